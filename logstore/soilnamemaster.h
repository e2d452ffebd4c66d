#pragma once
// The two files of the soil-name and pattern editor as rows of text cells:
// the soil-name master (WdtvKolv.mst) and the pattern table (PtnvcJG.ndx).
// Both are CP932, one row a line, every field followed by a comma, CR LF.
// Lines are read whole, whatever their length; the editor limits what can be
// typed instead (kMaxSoilNameBytes, kMaxSoilSymbolBytes), so every line it
// writes is read back as written.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class MessageSink;

// Longest name and symbol the editor accepts, in CP932 bytes.
inline constexpr int kMaxSoilNameBytes = 32;
inline constexpr int kMaxSoilSymbolBytes = 8;
// The largest line or bitmap pattern number the editor accepts.
inline constexpr long kLargestSoilPattern = 999999;

// One row of the soil-name grid. The class marks are "o" (the name takes the
// class) or "-" when edited, empty when the row came from a pattern field
// without the bit; a heading row uses `name` only.
struct SoilNameRow {
    std::string name;
    std::string symbol;
    std::string density;      // bit 0 of the class digit
    std::string consistency;  // bit 1 of the class digit
    std::string linePattern;  // "%ld" or empty
    std::string bitmapPattern;

    bool operator==(const SoilNameRow&) const = default;
};

// One row of the pattern table: number, colour, default colour, short
// display text, example geology.
using PatternTableRow = std::array<std::string, 5>;

// A group heading: the text holds "[" or "{" as a character.
bool IsSoilHeading(std::string_view text);

// The pattern number text ("%ld" of its integer value) of a pattern field and
// its class marks: bit 0 of the class digit sets `density` to "o", bit 1
// `consistency`; both are emptied first. A field that does not start
// numerically gives an empty number and no marks.
std::string SplitPatternCode(std::string_view field, std::string& density,
                             std::string& consistency);

// The class digit of a row: 1 for a density mark "o", plus 2 for a
// consistency mark "o".
int ClassDigitOf(const SoilNameRow& row);

// Reads the master: lines that hold nothing but their line end are skipped, a heading line
// keeps its field 1, an entry its four fields (pattern fields split as
// above; the class digit comes from the line pattern field). When the file
// cannot be read: message 32790 with the path, `rows` empty, false.
bool ReadSoilNameMaster(const std::filesystem::path& path, std::vector<SoilNameRow>& rows,
                        MessageSink& sink);

// The whole master file of the rows: a heading alone (", ,660," after it in
// the first line), an entry as name, symbol, line and bitmap pattern, each
// followed by a comma, a numeric pattern written "%ld.%d" with the row's
// class digit and any other pattern empty.
std::string SoilNameMasterText(const std::vector<SoilNameRow>& rows);

// Reads the pattern table: every line that holds more than its line end gives a row of its
// first five fields (missing ones empty). When the file cannot be read:
// message 32790 with the path, `rows` empty, false.
bool ReadPatternTable(const std::filesystem::path& path, std::vector<PatternTableRow>& rows,
                      MessageSink& sink);

// The whole pattern table: every row as its five cells each followed by a comma.
std::string PatternTableText(const std::vector<PatternTableRow>& rows);

// A colour text of the table read as C does with base prefix ("0x" hexadecimal,
// else decimal), and the form the table stores ("0x%06x").
long ColorTextValue(std::string_view text);
std::string ColorText(unsigned long color);
