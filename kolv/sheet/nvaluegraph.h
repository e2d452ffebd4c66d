#pragma once
// The N-value graph (item 3101): one point per standard penetration test at
// the middle of its penetrated length, joined by lines, over the grid of
// DrawNGraphGrid. Values at or beyond the full scale and tests without blows
// get the overflow symbols of NValueOverflowSymbol; a remark stands beside
// its point.

#include <string_view>

#include "kolv/sheet/sheetstate.h"

// Full scale of the N-value graph for NValueGraphMax: 60 for 1, 100 for 2,
// else 50.
int NValueFullScale(int graphMax);

// A graph of penetration tests: rows of `Table` (up to MaxRows) with the
// depth in field 1 and the blow text in field 2, scaled to ReferenceCm; a
// "1" in BreakField leaves out the line into that row's point; the remark
// of RemarkField (0: none) stands beside its point. The column's width in
// whole mm (field 2 of its display item, 50 below 1) spans 0..FullScale.
struct PenetrationGraph {
    const RecordTable* Table = nullptr;
    int MaxRows = 0;
    int FullScale = 50;
    int ReferenceCm = 30;
    int BreakField = 0;
    int RemarkField = 0;
};
void DrawPenetrationGraph(SheetState& s, int row, const PenetrationGraph& graph);

// The graph of NValueTable in the column of `row`.
void DrawNValueGraph(SheetState& s, int row, int mode);

// The symbol of one test at (x, depth): a point, a dash for a test with no
// blows over its full penetration, an arrow at the right edge for N above
// the full scale, by NValueOverflowSymbol (0 points only, 1 symbols, 2
// symbols with the point on top).
void DrawNValuePoint(SheetState& s, double x, double depth, int penetrationCm, double n,
                     int fullScale);

// The remark left-aligned 3.0 mm right of x, or right-aligned 2.0 mm left of x.
void DrawNValueRemarkRight(SheetState& s, double x, double depth, std::string_view text);
void DrawNValueRemarkLeft(SheetState& s, double x, double depth, std::string_view text);
