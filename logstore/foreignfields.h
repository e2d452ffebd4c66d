#pragma once
// Routines that the readers of the two foreign text logs share: the "RVM"
// block format (blocklog.h) and the "LXM" coded format (codedlog.h).
//
// Their records are blank-separated fields; a field cannot hold a blank, so
// "_" stands for one, "@" alone for an empty text and a value of -1 for a
// missing number. Every search here walks whole CP932 characters: "_", "]",
// and the half-width separators also occur as trail bytes of kanji.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "logstore/sectionlines.h"  // LayerNameComposer

struct LogTables;
class RecordTable;

// Field n (from 1) of a blank-separated text into `out`: blanks (0x20) before
// and between fields are skipped in runs, a line feed ends the text. 1 when
// field n exists, 0 when it does not, -1 for an empty text; `out` is empty
// unless the result is 1.
int SplitBlankField(std::string& out, std::string_view text, int n);
// The same, returning the field (empty when absent).
std::string BlankField(std::string_view text, int n);

// The blank-separated fields of one text split once, as SplitBlankField reads
// them; the views point into the text, which must outlive this.
class BlankFields {
public:
    explicit BlankFields(std::string_view text);
    // The whole text.
    std::string_view Text() const { return text_; }
    // Field n (from 1); empty when the text has fewer.
    std::string_view operator[](int n) const;
    int Count() const { return count_; }

private:
    // Records rarely hold more fields than these; the rest go to `more_`, so
    // that a record costs no allocation.
    static constexpr int kHeld = 16;
    std::string_view text_;
    std::array<std::string_view, kHeld> held_{};
    std::vector<std::string_view> more_;
    int count_ = 0;
};

// A text of two or more characters whose integer value is -1 marks a missing
// value and becomes empty; anything else stays.
std::string MinusOneToEmpty(std::string_view text);
// Every "_" becomes a blank.
std::string UnderscoresToBlanks(std::string_view text);
// "@" alone and the empty text become empty; otherwise UnderscoresToBlanks.
std::string FieldToText(std::string_view text);

// MinusOneToEmpty of `blows`, followed by "/" and `penetration` unless the
// integer value of `penetration` is -1 or 10 (a full 10-cm step).
std::string BlowsWithPenetration(std::string_view blows, std::string_view penetration);

// The N-value text of three 10-cm steps: blows added up (held to -9..999) and
// penetrations added up (10 for a step without "/"). "%2d" when the
// penetration is exactly 30, else "%2d/%d"; empty when no step starts
// numerically.
std::string FormatBlowCount(std::string_view first, std::string_view second,
                            std::string_view third);

// ObservationTable rows from row 1 while `field` starts numerically, at most 200.
int CountObservationRows(const LogTables& tables, int field);

// Splits the name in LayerTable field 2 of `row` at the first separator of the
// list "･", "(", "､", "・", "（", "、" (list order, not position in the name)
// that the name holds: field 2 keeps the text before it; when text follows,
// it goes to field 3 (cut before a "互層" that does not begin it, and without
// the closing parenthesis of a "(" or "（") and the separator to field 11.
// True when a "互層" followed the separator.
bool SplitLayerName(RecordTable& layers, int row);

// The layer record steps both formats share, after fields 1 and 2 of `row`
// are set: the name split, pattern and symbol from the composer (fields 5, 6,
// 8), the display flags (field 7: 144 without a name, else 247, +256 for an
// alternation), and a previous layer of the same name and second name made a
// plain boundary ("16"). Without a composer the patterns are left empty.
void CompleteForeignLayerRow(RecordTable& layers, int row, const LayerNameComposer& composer);

// An elevation text such as "T.P.12.50" cut at its first digit: the kind of
// elevation before it (title item 12) and the elevation from it on (item 13).
struct ElevationParts {
    std::string kind;
    std::string elevation;
    bool hasDigit = false;  // false: `kind` is the whole text
};
ElevationParts SplitElevationText(std::string_view text);

// True when the text reads as a number: after leading blanks an optional sign
// and at least one digit (before or after a decimal point).
bool ReadsAsNumber(std::string_view text);

// Minus the number, "%.2f": how both formats turn a level below the ground
// into a depth.
std::string NegatedLevel(std::string_view text);

// The texts of the four person roles of the heading that both formats set
// when their header is complete (title items 41..44).
void SetPersonRoleTitles(LogTables& tables);

// True when any data table of `tables` has a present row.
bool HasAnyDataRow(const LogTables& tables);
