#pragma once
// Texts in a depth interval of a column: where a column writes one data text
// between a top and a bottom depth, chosen by the column's data placement
// code (field 20 of its display item), and the leader line that shows where
// a pushed-down text belongs. Every entry returns the depth below which the
// next text of the same column may start, so that crowded texts push each
// other down.
//
// Depths in m, x in mm; w is the character width (mm) and h the character
// height (m) of the font in use. A forced vertical alignment of 0 (top),
// 8 (bottom) or 24 (baseline) writes the text at the anchor depth whatever
// the placement code; -1 leaves the placement to the code.
//
// Placement codes: 0 and 99 left, bottom; 1-3 left, centre, right standing
// on the bottom; 4-6 vertically centred; 7-9 hanging from the top; 11-13
// written downwards at the top, middle, bottom; 15 downwards or, when the
// characters would crowd, one line; 21-23 wrapped from the top, centred, up
// to the bottom; 31 one line for a turned font; anything else writes nothing.

#include <string_view>

#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/sheetstate.h"

struct ColumnBox;

// In the column of display row `row` (1..50, laid out), with the row's text
// alignment and placement code; codes 99 of items 1023, 1025, 1026 and 3804
// are resolved by the text (ResolveAutoPlacement with 2 and 12). Returns 0.0
// and writes nothing for a row that is not on the sheet.
double DrawItemText(SheetState& s, int itemCode, int row, double top, double anchor, double bottom,
                    int forcedAlign, double w, double h, std::string_view text,
                    const TextRoom& room = {});

// The same in a box the caller gives: edges `left`..`right`, text x `x`
// (normally PlaceInInterval), horizontal alignment flags and placement code.
// On a page whose top or foot would cut the text, it is written whole on one
// page (kolv/sheet/pagetexts.h): a text in an interval inside the part of the
// interval the page shows, a text forced onto its anchor on the side of the
// anchor's line that the page has room on. A text in an interval moves at
// an edge within `room`, where its column keeps its texts apart: such a
// column's texts follow each other down, so a text its code would start
// above `room.top` (where the text above ended) by more than the blank of a
// line of figures starts there instead, and a line that runs on below its
// interval returns where it ends. The depth returned is the same on every
// page.
double DrawBoxText(SheetState& s, double left, double right, double x, double top, double anchor,
                   double bottom, int alignFlags, int placementCode, int forcedAlign, double w,
                   double h, std::string_view text, const TextRoom& room = {});

// DrawBoxText without the page rule: the text exactly where its code puts
// it, for painters that keep it whole on the page themselves.
double PlaceBoxText(SheetState& s, double left, double right, double x, double top, double anchor,
                    double bottom, int alignFlags, int placementCode, int forcedAlign, double w,
                    double h, std::string_view text);

// A main and a secondary text, kept on one page together: on two lines when the interval holds two
// character heights, else joined by one blank on one line. With `leader`
// a leader line from the bottom at the edges to the returned depth.
double DrawBoxTextPair(SheetState& s, double left, double right, double x, double top,
                       double anchor, double bottom, int alignFlags, int placementCode,
                       int forcedAlign, double w, double h, std::string_view mainText,
                       std::string_view secondText, bool leader, const TextRoom& room = {});

// One character under the other, centred across the box; mode 1 at the top,
// 2 in the middle, 3 at the bottom, 4 in the middle or, when the characters
// would overlap by more than 30 %, the whole text once on one line at the
// bottom. Long vowel marks become vertical bars. Returns the depth below the
// last character, at least `bottom`.
double DrawVerticalColumnText(SheetState& s, double left, double top, double right, double bottom,
                              double w, double h, std::string_view text, int mode);

// A line at the boundary that bends `bend` mm in from each edge to the
// depth where the text stands; straight when the text depth equals both
// edge depths.
void DrawLeaderLine(SheetState& s, double left, double right, double leftDepth, double textDepth,
                    double rightDepth, double bend, int penWidth);

// A leader line across the box bent 0.6 mm in from the edges, RuledLineWidth.
void BoxLeaderLine(SheetState& s, const ColumnBox& box, double edgeDepth, double textDepth);

// Code 99 with a text: `doubleByteCode` when the text starts with a
// double-byte character, else `singleByteCode`; other codes unchanged.
int ResolveAutoPlacement(int code, std::string_view text, int singleByteCode, int doubleByteCode);

// The depths (m) a text covers: from the top of its first line to the foot of
// its last. `written` is false where nothing would be written.
struct TextDepths {
    double top = 0;
    double bottom = 0;
    bool written = false;
};

// Where DrawBoxText, and DrawItemText in display row `row`, would write the
// text with these arguments, drawing nothing: a column that keeps its texts
// apart asks this before it writes, since the depth those functions return is
// where the next text may start, the bottom of the interval for most codes,
// not where the text ends.
TextDepths BoxTextDepths(SheetState& s, double left, double right, double top, double anchor,
                         double bottom, int placementCode, int forcedAlign, double h,
                         std::string_view text);
TextDepths ItemTextDepths(SheetState& s, int itemCode, int row, double top, double anchor,
                          double bottom, int forcedAlign, double h, std::string_view text);
