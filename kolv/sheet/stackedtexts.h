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
// A text whose interval runs on over a page's foot and that would stand
// across it is laid out whole on a page as the rows are added, so that the
// texts after it follow it down as they follow any text
// (kolv/sheet/pagetexts.h): in the part of its interval that a page shows,
// where that part holds it (on both pages where both parts do: a long
// layer's text on each); else moved whole onto one page, up to end on the
// foot where the text above leaves it the room and most of it stands above
// the foot, or where moving it down would run it past its own depth; else
// down to start on the next page's top. The last printed page has no page
// after it: there the text stands above the foot, and the texts above it
// make room as they do at the log's last depth.
//
// Each page lays the column out as it would alone, and what it draws does
// not hang on the pages drawn before it. A row is measured in the page's own
// rows where it lies near the page, and from its own top where it lies far
// from it, which is the same on every page: such rows are laid out once for
// the column's layout and taken as they are by every page far from them
// (SheetState::StackedTextsMemory). A page draws only the texts that can
// show on it.
//
// Depths in m, as everywhere on the sheet.

#include <limits>
#include <string>
#include <string_view>
#include <utility>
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
    // The next row: the row of its table (from 1), its depth and text. With
    // `advances` false the row after it starts where this one started.
    void Add(int tableRow, double depth, std::string_view text, bool advances = true);
    // Lays the texts out; once, after the last Add.
    void LayOut();
    // Draws row k's text (rows counted from 0 in the order added) and
    // returns the depth that a leader line at the row's depth bends to.
    double Draw(size_t k);

private:
    friend struct StackedTextsMemo;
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
        // Where a page's foot runs through its interval and its text: the
        // interval it is placed in (all of its own, or the part one page
        // shows), how far it moved whole onto a page, and the part above
        // the foot that also shows it.
        double placeTop = 0;
        double placeDepth = 0;
        double moved = 0;
        bool atBreak = false;    // laid out whole on a page at a foot
        double heldAbove = 0;    // the foot its text ends above, 0: none
        // Held above the last page's foot into the text above it, which
        // must make room.
        bool crowds = false;
        bool alsoAbove = false;  // written in the part above the foot too
        double aboveTop = 0;
        double aboveDepth = 0;
        int tableRow = 0;
    };
    void Measure(Row& row, double scale);
    void MeasureOnce(Row& row, double scale);
    // Whether a text placed in the interval from..to is measured from its
    // own top, far from the page, rather than in the page's rows.
    bool FarFromPage(double from, double to) const;
    // The rows laid out for this column before, by the row's index: none
    // where the column's layout is not known yet.
    struct KeptRows;
    KeptRows* Kept();
    double DrawText(const Row& row);
    // Lays row's text out whole on a page where a foot runs through its
    // interval and would cut it.
    void KeepWholeAtAFoot(Row& row);
    // Between the texts above and below row k, as laid out.
    TextRoom RoomOf(size_t k) const;
    // `onThisPage`: the part is the page drawn's, whose texts, where they
    // need more room than it has, are told (kolv/sheet/crowdedtexts.h).
    void LayOutPart(size_t first, size_t last, double partTop, double partBottom, bool onThisPage);

    SheetState& s_;
    ColumnBox box_;
    std::vector<Row> rows_;
    double next_ = 0;
    double leaderBend_ = 0;
    bool moved_ = false;  // some text moved or took smaller type
    // The bottom of the last text written so far, as laid out row by row.
    double lastTextBottom_ = -std::numeric_limits<double>::infinity();
    // While a row is added: where it was measured, and whether any of it
    // was measured near the page.
    std::vector<std::pair<double, double>> measuredAt_;
    bool measuredNear_ = false;
    KeptRows* kept_ = nullptr;
    bool keptLooked_ = false;
};
