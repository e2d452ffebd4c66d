#pragma once
// The texts of a column written one per row, each in the interval from where
// the text above it ended down to its row's depth, so that a text longer than
// its interval pushes the ones below it down: the colour tones, the layer
// names, the property texts and the engineering classes.
//
// Pushed down without end, such texts would run past the log's last depth
// or over the foot of a page into the part of the log the next page shows.
// So a text ends at or above the first bound below where it starts: the log's
// last depth and the foot of every page (the current page's foot and those a
// whole paging step away, so that every page lays the texts out alike). The
// texts that would cross a bound move up together, as far as needed and no
// higher than the top of their page's part of the log; where even that is
// too little room, they are set in smaller type, down to kSmallestColumnType
// of the column's. A row's leader line then runs between its text and the
// next. Texts that cross no bound stand where the push-down puts them.
//
// A text whose interval runs on over a page's foot may still stand across
// it: each page writes it whole (kolv/sheet/pagetexts.h), in the part of its
// interval the page shows where that part holds it, else moved onto one
// page within the room the texts above and below it leave.
//
// Depths in m, as everywhere on the sheet.

#include <string>
#include <string_view>
#include <vector>

#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/sheetstate.h"

class StackedTexts {
public:
    // Written in `box` with the state's character width and height.
    StackedTexts(SheetState& s, const ColumnBox& box);

    // Texts that run past their row's depth, where a leader bent `bend` mm in
    // from the column's edges goes round them, are set that far in from both
    // edges so that the leader's slanted ends pass beside them, not through
    // them. Before the first Add.
    void KeepClearOfLeaders(double bend) { leaderBend_ = bend; }

    // Where the next row's text starts when nothing moves.
    double Next() const { return next_; }
    // The next row: its depth and text. With `advances` false the row after
    // it starts where this one started.
    void Add(double depth, std::string_view text, bool advances = true);
    // Lays the texts out; once, after the last Add.
    void LayOut();
    // Draws row k's text (rows counted from 0 in the order added) and
    // returns the depth that a leader line at the row's depth bends to.
    double Draw(size_t k);

private:
    struct Row {
        double top = 0;    // where its interval begins, pushed down
        double depth = 0;  // where it ends
        std::string text;
        double end = 0;        // where the next row's interval begins
        bool written = false;  // the text covers some depth
        double textTop = 0;    // what it covers, m
        double textBottom = 0;
        double scale = 1.0;  // of the column's type
        double shift = 0;    // moved by, m
        double inset = 0;    // from both edges, mm
    };
    void Measure(Row& row, double scale);
    void MeasureOnce(Row& row, double scale);
    double DrawText(const Row& row);
    // Between the texts above and below row k, as laid out.
    TextRoom RoomOf(size_t k) const;
    void LayOutPart(size_t first, size_t last, double partTop, double partBottom);

    SheetState& s_;
    ColumnBox box_;
    std::vector<Row> rows_;
    double next_ = 0;
    double leaderBend_ = 0;
    bool moved_ = false;  // some text moved or took smaller type
};
