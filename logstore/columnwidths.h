#pragma once
// The width of a column of the log sheet as a log style gives it (display
// item field 2, in mm), the range the sheet lays it out in, and the telling
// of a width beyond that range where a style is read (a log file, the
// initial style, a style file opened in the style editor).
//
// A width is typed by hand and exchanged in files; one mistyped width of
// 99999999999999999999999 would put every column after it so far across the
// sheet that no step taken there moves a position any more.

#include <string>
#include <vector>

#include "logstore/recordtable.h"

class MessageSink;

// The widest column the sheet can use: the sheet is at most 354 mm wide (the
// width the view scrolls over, wider than any paper the log is printed on).
inline constexpr double kWidestColumnMm = 354.0;

// The width the sheet lays a column out with: a negative width, one wider
// than kWidestColumnMm, or no finite number ("+nan", "1e999") is held to the
// nearest end of 0 .. kWidestColumnMm (0 for a nan).
double DrawnColumnWidth(double width);

// A style holds a column width the sheet cannot use; the sheet draws it held
// to its range. %1 is "( the file )" and one line for each such width
// (ColumnWidthCheck::Lines).
inline constexpr int kMessageColumnWidthsHeld = 61305;

// Gathers the widths beyond the range as a reader fills the display rows.
class ColumnWidthCheck {
public:
    // Display row `row` of `items` has just been filled from line `line`
    // (1-based) of the file. A width that does not start like a number is
    // none: the layout ends at its row, as it always has.
    void RowRead(const RecordTable& items, int row, int line);

    bool Empty() const { return lines_.empty(); }
    // One line per width beyond the range, "N 行目 2 番目 (幅 TEXT → HELD mm)",
    // with the file's line numbers moved on by `lineOffset` (the lines a
    // caller read before it gave the reader its first line).
    std::string Lines(int lineOffset = 0) const;
    // Shows kMessageColumnWidthsHeld for `pathText` when a width was found.
    void Tell(MessageSink& sink, const std::string& pathText, int lineOffset = 0) const;

private:
    struct Found {
        int line;
        std::string text;
        double held;
    };
    std::vector<Found> lines_;
};
