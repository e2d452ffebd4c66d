/*
 * Carries a log style between the log's tables, a staged StyleContent and the text of a style
 * file, and works out the paths such files are opened from and saved to. OpenStyleFile checks and
 * converts the bytes, lays down the legend defaults, then sends every line through StyleLineParser
 * into the staged copy; the log changes only when CommitTo is called. SerializeStyleFile goes the
 * other way. The parser keeps its section and row from line to line, so lines must reach it in
 * file order.
 */
#include "logstore/stylefile.h"

#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/filekind.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "logstore/sectionlines.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"

const char* const kStyleFileKeyLine = "$$_KVSTL1";

namespace {

constexpr int kMessageNotFound = 32790;
constexpr int kMessageWrongContent = 915;
constexpr int kDefaultLegendRows = 6;
constexpr size_t kItemTextWidth = 24;
constexpr size_t kLastFolderBytes = 500;
constexpr int kStyleKindLines = 6;

// Copies field 0, row 0 and the row after the bound as well, the same range SameCells compares.
// The limits come from `from` alone, so both tables need the same shape.
void CopyCells(const RecordTable& from, RecordTable& to) {
    for (int r = 0; r <= from.RowBound() + 1; ++r)
        for (int f = 0; f <= from.FieldCount(); ++f) to.At(r, f) = from.At(r, f);
}

void FillRow(RecordTable& table, int row, std::string_view line) {
    const std::vector<std::string> fields = SplitCsvFields(line);
    for (int f = 1; f <= table.FieldCount(); ++f) table.At(row, f) = CsvFieldOf(fields, f);
}

std::string RowLine(const RecordTable& table, int row) {
    std::string line;
    for (int f = 1; f <= table.FieldCount(); ++f) {
        if (f > 1) line.push_back(',');
        line += ProtectCsvField(table.At(row, f));
    }
    // Applied to the joined line, not to each field, because "$$" is a marker only at the start of
    // a line.
    return ProtectLineStart(std::move(line));
}

bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           EqualsAsciiNoCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace

StyleContent StyleContent::From(const LogTables& tables) {
    StyleContent content;
    CopyCells(tables.DisplayItemTable, content.items);
    CopyCells(tables.LegendNoteTable, content.legend);
    return content;
}

void StyleContent::CommitTo(LogTables& tables) const {
    CopyCells(items, tables.DisplayItemTable);
    CopyCells(legend, tables.LegendNoteTable);
}

bool SameCells(const RecordTable& a, const RecordTable& b) {
    // Checked first because the loops below index both tables with the bounds of `a`.
    if (a.RowBound() != b.RowBound() || a.FieldCount() != b.FieldCount()) return false;
    for (int r = 0; r <= a.RowBound() + 1; ++r)
        for (int f = 0; f <= a.FieldCount(); ++f)
            if (a.At(r, f) != b.At(r, f)) return false;
    return true;
}

void StyleLineParser::ReadLine(std::string_view line) {
    // Counts markers and skipped lines too, so the number handed to RowRead is the line's place in
    // the file.
    ++linesRead_;
    if (line.substr(0, 2) == "$$") {
        // "$$X_" selects X. "$$_" and the key line select '_', which no case below handles, so the
        // lines after them are ignored until the next marker. A bare "$$" selects 0 with the same
        // effect.
        section_ = line.size() > 2 ? line[2] : 0;
        row_ = 1;
        return;
    }
    switch (section_) {
        case 'X': {
            if (row_ > kStyleItemRows) return;
            std::string first;
            GetCsvField(first, line, 1);
            if (IsNumericStart(first) < 1) return;
            // Done only once a usable line has been found, and again if a second X section starts.
            // Row 0 is left out, since it holds the header lines that the z section may already
            // have filled.
            if (row_ == 1) {
                for (int r = 1; r <= kStyleItemRows; ++r)
                    for (int f = 1; f <= kStyleItemFields; ++f) content_.items.At(r, f).clear();
            }
            FillRow(content_.items, row_, line);
            std::string& item = content_.items.At(row_, 1);
            // "12" gets 22 blanks added; a longer text is not cut. Padding also keeps field 1 from
            // being empty, which SerializeStyleFile would take as the end of the items.
            if (item.size() < kItemTextWidth) item.resize(kItemTextWidth, ' ');
            heldNumbers_.RowRead(content_.items, row_, linesRead_);
            ++row_;
            return;
        }
        case 't':
            if (row_ > kLegendRows) return;
            FillRow(content_.legend, row_++, line);
            return;
        case 'z':
            // The whole line is the value, commas included; it is not split into fields.
            if (row_ <= 2) content_.items.At(0, row_) = line;
            ++row_;
            return;
        default:
            return;
    }
}

StyleNumberCheck ParseStyleLines(const std::vector<std::string>& lines, StyleContent& content) {
    StyleLineParser parser(content);
    for (const std::string& line : lines) parser.ReadLine(line);
    return parser.HeldNumbers();
}

std::string SerializeStyleFile(const StyleContent& content) {
    std::string out;
    AppendLine(out, kStyleFileKeyLine);
    AppendLine(out, "$$z_");
    for (int f = 1; f <= kStyleHeaderLines; ++f)
        AppendLine(out, ProtectLineStart(ProtectOneLineValue(content.items.At(0, f))));
    AppendLine(out, "$$X_");
    // The first row with an empty field 1 ends the section, so rows after a gap are not written.
    for (int r = 1; r <= kStyleItemRows && !content.items.At(r, 1).empty(); ++r)
        AppendLine(out, RowLine(content.items, r));
    AppendLine(out, "$$t_");
    // Empty rows are written too: the parser numbers legend rows by counting lines, so leaving one
    // out would move the later rows up.
    for (int r = 1; r <= kLegendRows; ++r) AppendLine(out, RowLine(content.legend, r));
    AppendLine(out, "$$_");
    return out;
}

bool LoadLegendDefaults(const std::filesystem::path& path, RecordTable& legend) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return false;
    for (int k = 1; k <= kDefaultLegendRows && k <= static_cast<int>(lines.size()); ++k) {
        // Rows from the first empty line on keep what `legend` held before.
        if (lines[k - 1].empty()) break;
        FillRow(legend, k, lines[k - 1]);
    }
    return true;
}

StyleOpenResult OpenStyleFile(const std::filesystem::path& path,
                              const std::filesystem::path& legendDefaults, StyleContent& content,
                              MessageSink& sink) {
    std::string bytes;
    FileError error;
    // A style is a document of the user's as a log is: what a killed save of
    // it left is told as every open of a document tells it.
    if (!UseSaveLeftoversBeforeOpening(path, sink)) return StyleOpenResult::NotFound;
    if (!ReadFileBytes(path, bytes, &error, KilledSaves::UsedAlready, kLargestTextFile)) {
        if (!ShowFileRefusal(sink, error)) sink.Show(kMessageNotFound, PathText(path));
        return StyleOpenResult::NotFound;
    }
    // May convert `bytes`, so the kind test and the line splitting have to come after it.
    if (!TakeDocumentText(sink, path, bytes)) return StyleOpenResult::NotFound;
    const FileKindCode kind = DetectFileKind(bytes, nullptr, kStyleKindLines);
    if (kind != kFileStyle && kind != kFileLog) {
        sink.Show(kMessageWrongContent);
        return StyleOpenResult::WrongKind;
    }
    TellLastLineWithoutItsEnd(sink, path, bytes);
    // Runs after every check that can fail, so a refused file leaves `content` unchanged, and
    // before the parsing, so the legend lines of the style replace the defaults. The result is
    // ignored: without a readable defaults file the style still opens.
    if (!legendDefaults.empty()) LoadLegendDefaults(legendDefaults, content.legend);
    ParseStyleLines(SplitLines(bytes), content).Tell(sink, PathText(path));
    return StyleOpenResult::Opened;
}

std::string ProposedStyleFileName(std::string_view pathText) {
    std::string name(pathText);
    if (name.find('*') != std::string::npos) return std::string();
    // Five bytes means at least one before the ending: "a.kvw" becomes "a.kvs", while ".kvw" alone
    // stays as it is.
    if (name.size() >= 5 && (EndsWithNoCase(name, ".kvw") || EndsWithNoCase(name, ".jdw")))
        name.replace(name.size() - 4, 4, ".kvs");
    return name;
}

std::filesystem::path StyleSavePath(const std::filesystem::path& chosen) {
    std::string text = chosen.string();
    // Removes one dot only: "site." becomes "site" and then "site.kvs". "site.." keeps a dot,
    // which counts as an extension other than ".kvs", and gives an empty path.
    if (!text.empty() && text.back() == '.') text.pop_back();
    std::filesystem::path path(text);
    const std::string extension = path.extension().string();
    if (extension.empty()) return path.concat(".kvs");
    if (!EqualsAsciiNoCase(extension, ".kvs")) return {};
    return path;
}

std::string ReadLastStyleFolder(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    // A file that cannot be read and one without lines both give an empty folder.
    if (!ReadTextLines(path, lines) || lines.empty()) return std::string();
    return lines[0];
}

bool WriteLastStyleFile(const std::filesystem::path& path, const std::filesystem::path& chosen) {
    std::string folder = PathText(chosen.parent_path());
    if (folder.size() > kLastFolderBytes) folder.resize(kLastFolderBytes);
    std::string out;
    AppendLine(out, folder);
    AppendLine(out, PathText(chosen.filename()));
    return WriteFileAtomically(path, out);
}

std::filesystem::path ExampleStylePath(const std::filesystem::path& folder, std::string_view text) {
    // The number comes from the entry's text, not its place in the list: "3 ..." gives
    // Style03.kvs.
    const int number = AtoI(std::string(text));
    if (number < 1 || number > 8) return {};
    return ResolveNoCase(folder, "Style0" + std::to_string(number) + ".kvs");
}

// The separator shifts the later entries: "5" stands at index 4 but "6" at index 6. Each name must
// therefore keep its leading number, which ExampleStylePath reads.
std::vector<std::string> ExampleStyleNames() {
    return {"1 岩盤柱状図",           "2 土質オールコア",
            "3 土質標準貫入試験",     "4 地すべりオールコア",
            "5 地すべり標準貫入",     " 　-",
            "6 旧要領_土質",          "7 旧要領_岩盤.標準貫入",
            "8 旧要領_岩盤.ルジオン"};
}
