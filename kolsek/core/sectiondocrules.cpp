/*
 * Settles which path a section is saved under and keeps the small last-folder file.
 * RouteSectionSave judges the open document's path, ProposeSectionSaveAsPath suggests a name, and
 * SectionSaveAsTarget checks the one chosen. Nothing is held between calls: results go back by
 * value, and messages go to the sink as numbers.
 */
#include "kolsek/core/sectiondocrules.h"

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/text.h"
#include "common/textfile.h"
#include "resources/sectiontexts.h"

namespace fs = std::filesystem;

namespace {

// The extension after the last "." of the file name; nullopt without a ".".
std::optional<std::string> ExtensionOf(const fs::path& path) {
    const std::string name = path.filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    // "plan." gives an empty text, not nullopt, so callers can tell a final dot from no dot at
    // all.
    return name.substr(dot + 1);
}

}  // namespace

SectionSaveRoute RouteSectionSave(const fs::path& documentPath, MessageSink& sink) {
    const std::optional<std::string> ext = ExtensionOf(documentPath);
    if (documentPath.empty() || !ext || ext->size() < 2) return SectionSaveRoute::SaveAs;
    if (EqualsAsciiNoCase(*ext, "ksw")) return SectionSaveRoute::Write;
    sink.Show(4017);
    return SectionSaveRoute::SaveAs;
}

fs::path ProposeSectionSaveAsPath(const fs::path& documentPath) {
    std::string text = documentPath.string();
    // More than four bytes means that something stands before the extension; a bare ".jsw" stays
    // as it is.
    if (text.size() > 4) {
        const std::string tail = text.substr(text.size() - 4);
        for (const char* old : {".XML", ".jsw", ".gsw", ".ssw"}) {
            if (EqualsAsciiNoCase(tail, old)) return fs::path(text.substr(0, text.size() - 4) + ".ksw");
        }
    }
    return documentPath;
}

std::optional<fs::path> SectionSaveAsTarget(const fs::path& chosen, MessageSink& sink) {
    std::string text = chosen.string();
    // Only one dot goes: "plan.." becomes "plan.", whose empty extension is then refused below.
    if (!text.empty() && text.back() == '.') text.pop_back();
    fs::path path(text);
    const std::optional<std::string> ext = ExtensionOf(path);
    if (!ext) return fs::path(text + ".ksw");
    if (EqualsAsciiNoCase(*ext, "ksw")) return path;
    sink.Show(4017);
    sink.Show(4005);
    return std::nullopt;
}

LastSectionFolder ReadLastSectionFolder(const fs::path& file) {
    LastSectionFolder last;
    std::vector<std::string> lines;
    // A file that can't be read gives two empty fields, which UntitledSectionPath takes as no
    // folder.
    if (!ReadTextLines(file, lines)) return last;
    if (lines.size() > 0) last.folder = lines[0];
    if (lines.size() > 1) last.carried = lines[1];
    return last;
}

bool WriteLastSectionFolder(const fs::path& file, const LastSectionFolder& last) {
    std::string text;
    AppendLine(text, last.folder);
    AppendLine(text, last.carried);
    return WriteFileAtomically(file, text);
}

fs::path UntitledSectionPath(const LastSectionFolder& last) {
    const std::string untitled = Cp932ToUtf8(SectionUntitledName());
    if (last.folder.size() <= 1) return fs::path(untitled);
    return fs::path(Cp932ToUtf8(last.folder)) / untitled;
}
