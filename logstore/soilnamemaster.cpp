/*
 * Turns the soil-name master and the pattern table into rows of text cells, and rows back into
 * whole file texts. Both readers empty the caller's rows, fetch the non-empty lines through
 * ReadRowLines and split them by field; the text functions only build the file in memory. A
 * pattern field of the master holds a number and a class digit together: reading splits it into a
 * pattern cell and two class marks, writing joins them again.
 */
#include "logstore/soilnamemaster.h"

#include <cmath>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/geonamedictionary.h"
#include "resources/shellmessages.h"

namespace {

constexpr char kClassMark[] = "o";

// The first line's heading carries this in its field 3, which readers of the
// older masters took as the master's version.
constexpr int kFirstHeadingNumber = 660;

// Cell "120" with class digit 3 gives "120.3". A cell that does not start as a number gives an
// empty field, so the digit is not written without a number.
std::string PatternFieldText(const std::string& cell, int classDigit) {
    if (IsNumericStart(cell) < 1) return std::string();
    return StrPrintf("%ld.%d", AtoL(cell), classDigit);
}

// The lines of either file that hold more than their line end; message 32790
// with the path when the file cannot be read.
bool ReadRowLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                  MessageSink& sink) {
    if (!ReadTextLines(path, lines)) {
        sink.Show(msg::kFileNotFound, Utf8ToCp932(path.string()));
        return false;
    }
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    return true;
}

}  // namespace

bool IsSoilHeading(std::string_view text) {
    return MbcsFind(text, "[") != std::string_view::npos ||
           MbcsFind(text, "{") != std::string_view::npos;
}

std::string SplitPatternCode(std::string_view field, std::string& density,
                             std::string& consistency) {
    // Emptied before the numeric test, so that the early return leaves no marks of an earlier
    // field.
    density.clear();
    consistency.clear();
    if (IsNumericStart(field) < 1) return std::string();
    const int digit = PatternClassDigit(field);
    if (digit & 1) density = kClassMark;
    if (digit & 2) consistency = kClassMark;
    return StrPrintf("%ld", AtoL(field));
}

// Only "o" counts: "-" and an empty mark both add 0, so after a save and a new read both come back
// empty.
int ClassDigitOf(const SoilNameRow& row) {
    return (row.density == kClassMark ? 1 : 0) + (row.consistency == kClassMark ? 2 : 0);
}

bool ReadSoilNameMaster(const std::filesystem::path& path, std::vector<SoilNameRow>& rows,
                        MessageSink& sink) {
    rows.clear();
    std::vector<std::string> lines;
    if (!ReadRowLines(path, lines, sink)) return false;
    for (const std::string& line : lines) {
        SoilNameRow row;
        GetCsvField(row.name, line, 1);
        if (!IsSoilHeading(line)) {
            std::string linePattern;
            std::string bitmapPattern;
            GetCsvField(row.symbol, line, 2);
            GetCsvField(linePattern, line, 3);
            GetCsvField(bitmapPattern, line, 4);
            row.linePattern = SplitPatternCode(linePattern, row.density, row.consistency);
            // Both fields carry the same digit; the marks follow the line pattern.
            std::string density;
            std::string consistency;
            row.bitmapPattern = SplitPatternCode(bitmapPattern, density, consistency);
        }
        rows.push_back(std::move(row));
    }
    return true;
}

std::string SoilNameMasterText(const std::vector<SoilNameRow>& rows) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SoilNameRow& row = rows[i];
        if (IsSoilHeading(row.name)) {
            // Only a heading in row 0 gets the extra fields: "[A]" becomes "[A], ,660,", which
            // puts 660 in field 3. ReadSoilNameMaster keeps field 1 of a heading line, so the
            // addition does not pile up over repeated saves.
            AppendLine(text, i == 0 ? row.name + StrPrintf(", ,%d,", kFirstHeadingNumber) : row.name);
            continue;
        }
        const int digit = ClassDigitOf(row);
        AppendLine(text, row.name + "," + row.symbol + "," + PatternFieldText(row.linePattern, digit) +
                             "," + PatternFieldText(row.bitmapPattern, digit) + ",");
    }
    return text;
}

bool ReadPatternTable(const std::filesystem::path& path, std::vector<PatternTableRow>& rows,
                      MessageSink& sink) {
    rows.clear();
    std::vector<std::string> lines;
    if (!ReadRowLines(path, lines, sink)) return false;
    for (const std::string& line : lines) {
        PatternTableRow row;
        for (int f = 0; f < 5; ++f) GetCsvField(row[f], line, f + 1);
        rows.push_back(std::move(row));
    }
    return true;
}

std::string PatternTableText(const std::vector<PatternTableRow>& rows) {
    std::string text;
    for (const PatternTableRow& row : rows) {
        std::string line;
        for (const std::string& cell : row) line += cell + ",";
        AppendLine(text, line);
    }
    return text;
}

long ColorTextValue(std::string_view text) {
    size_t p = 0;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    const std::string_view rest = text.substr(p);
    // The prefix is tested here so that a leading zero alone does not select base 8: "010" goes to
    // AtoL and is 10, while "0x10" is 16.
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        return StrToLAuto(rest);
    }
    return AtoL(rest);
}

// Six digits are a minimum width: 255 gives "0x0000ff", and a value above 0xffffff is written
// longer, not cut.
std::string ColorText(unsigned long color) { return StrPrintf("0x%06lx", color); }
