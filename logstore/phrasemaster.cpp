/*
 * Splits the lines of a master into pairs of fields, and joins such pairs into the text of a whole
 * master again. The list function takes one field of each pair, and the text function only builds
 * the bytes, which its caller has to store.
 */
#include "logstore/phrasemaster.h"

#include "common/messagesink.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/programpaths.h"

bool ReadPhraseMaster(const std::filesystem::path& path, std::vector<PhraseLine>& lines,
                      MessageSink* sink, int maxLines) {
    // Emptied before the read, so a failure leaves no phrases of an earlier master behind.
    lines.clear();
    std::vector<std::string> text;
    if (!ReadTextLines(path, text)) {
        if (sink) sink->Show(32790, PathText(path));
        return false;
    }
    for (const std::string& line : text) {
        if (maxLines > 0 && static_cast<int>(lines.size()) >= maxLines) break;
        PhraseLine entry;
        GetCsvField(entry.phrase, line, 1);
        GetCsvField(entry.second, line, 2);
        lines.push_back(std::move(entry));
    }
    return true;
}

std::vector<std::string> PhraseListEntries(const std::filesystem::path& path, int field,
                                           MessageSink* sink) {
    std::vector<PhraseLine> lines;
    std::vector<std::string> entries;
    // The result can be ignored: a failed read leaves `lines` empty, and so the list too.
    ReadPhraseMaster(path, lines, sink);
    for (PhraseLine& line : lines) {
        // Any `field` other than 2 gives the phrase.
        entries.push_back(field == 2 ? std::move(line.second) : std::move(line.phrase));
    }
    return entries;
}

namespace {

// A field that holds a comma is written in double quotes, which GetCsvField
// drops again when the master is read; unquoted it would come back split.
std::string CsvField(const std::string& field) {
    if (field.find(',') == std::string::npos || field.find('"') != std::string::npos) return field;
    return "\"" + field + "\"";
}

}  // namespace

std::string PhraseMasterText(const std::vector<PhraseLine>& lines) {
    std::string text;
    for (const PhraseLine& line : lines) {
        // The comma is written even when field 2 is empty: "abc" alone becomes "abc,".
        AppendLine(text, CsvField(line.phrase) + "," + CsvField(line.second));
    }
    return text;
}
