#include "logstore/patterncolors.h"

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "resources/shellmessages.h"

std::uint32_t PatternColorTable::ColorOf(long pattern) const {
    for (int i = 0; i < count; ++i) {
        if (entries[i].pattern == pattern) return static_cast<std::uint32_t>(entries[i].color);
    }
    return 0;
}

void ParsePatternColors(const std::vector<std::string>& lines, PatternColorTable& table,
                        int limit) {
    table = PatternColorTable{};
    if (limit > PatternColorTable::kMaxCapacity) limit = PatternColorTable::kMaxCapacity;
    for (const std::string& line : lines) {
        if (table.count >= limit) break;
        // The line reader has already removed the line end, so no character
        // of the data is dropped here.
        if (line.size() <= 1) continue;
        // Section and comment lines are known by "[" or "{" as characters:
        // the same bytes inside a double-byte name (ゼ, ボ) do not count.
        if (MbcsFind(line, "[") != std::string::npos || MbcsFind(line, "{") != std::string::npos) {
            continue;
        }
        std::string pattern;
        std::string color;
        GetCsvField(pattern, line, 1);
        if (IsNumericStart(pattern) < 1) continue;
        GetCsvField(color, line, 2);
        table.entries[table.count++] = {AtoL(pattern), StrToLAuto(color)};
    }
}

bool LoadPatternColors(PatternColorTable& table, const std::filesystem::path& path,
                       MessageSink& sink) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        sink.Show(msg::kFileNotFound, Utf8ToCp932(path.string()));
        return false;
    }
    ParsePatternColors(lines, table);
    return true;
}
