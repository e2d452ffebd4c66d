#pragma once
// The numbers of a log style's display items that place things on the log
// sheet: a column's width (field 2, in mm) and the heading lines its heading
// texts stand between (fields 5, 6, 9, 10, 13, 14, 17, 18, lines of the
// 12-line heading grid). The ranges the sheet draws them in, and the telling
// of a number beyond its range where a style is read (a log file, the
// initial style, a style file opened in the style editor).
//
// These numbers are typed by hand and exchanged in files; one mistyped width
// of 99999999999999999999999 would put every column after it so far across
// the sheet that no step taken there moves a position any more.

#include <string>
#include <vector>

#include "logstore/recordtable.h"

class MessageSink;

// The widest column the sheet can use: the sheet is at most 354 mm wide (the
// width the view scrolls over, wider than any paper the log is printed on).
inline constexpr double kWidestColumnMm = 354.0;

// The heading lines a heading text can stand between: 1 is the top line of
// the heading area, 13 the foot of its twelfth line (where the log begins);
// a fraction lies between two lines. The style editor takes 0 .. 13, 0
// standing at the top line.
inline constexpr int kFirstHeadingLine = 1;
inline constexpr int kLastHeadingLine = 13;

// The width the sheet lays a column out with: a negative width, one wider
// than kWidestColumnMm, or no finite number ("+nan", "1e999") is held to the
// nearest end of 0 .. kWidestColumnMm (0 for a nan).
double DrawnColumnWidth(double width);

// The heading line the sheet draws a heading text at: held to
// kFirstHeadingLine .. kLastHeadingLine, no finite number the first line.
double DrawnHeadingLine(double line);

// A style holds a number the sheet cannot use; the sheet draws it held to
// its range. %1 is "( the file )" and one line for each such number
// (see StyleNumberCheck::Tell).
inline constexpr int kMessageStyleNumbersHeld = 61305;

// Gathers the numbers beyond their ranges as a reader fills the display rows.
class StyleNumberCheck {
public:
    // Display row `row` of `items` has just been filled from line `line`
    // (1-based) of the file. A field that does not start like a number is
    // none and untold: a width so ends the layout at its row, a heading line
    // stands at the top line, as they always have. A heading line is told
    // beyond the editor's 0 .. kLastHeadingLine; the lines of a hidden
    // heading text (alignment -1) are not drawn and not looked at.
    void RowRead(const RecordTable& items, int row, int line);

    // Shows kMessageStyleNumbersHeld for `pathText` when a number was found:
    // one line per number beyond its range, "N 行目 2 番目 (幅 TEXT → HELD mm)"
    // or "N 行目 5 番目 (見出し行 TEXT → HELD)", with the file's line numbers
    // moved on by `lineOffset` (the lines a caller read before it gave the
    // reader its first line).
    void Tell(MessageSink& sink, const std::string& pathText, int lineOffset = 0) const;

private:
    bool Empty() const { return lines_.empty(); }
    std::string Lines(int lineOffset) const;
    void Check(const RecordTable& items, int row, int field, int line);

    struct Found {
        int line;
        int field;
        std::string text;
        double held;
    };
    std::vector<Found> lines_;
};
