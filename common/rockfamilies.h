#pragma once
// Drawing routines shared by the rock patterns (codes 1100 to 6900), each
// laid out from the box width W like every pattern (common/patterncanvas.h).

#include <span>

#include "common/patterncanvas.h"

// One stroke of a small rock symbol at column x and row top Y: from
// (x + dx1 u, Y + dy1 h) to (x + dx2 u, Y + dy2 h), with u the symbol's half
// width and h its height.
struct RockStroke {
    double dx1, dy1, dx2, dy2;
};

// Small rock symbols in alternate rows: s = W/6, a = W/80, u = W/15. Rows Y
// from depth1 + a/2 while Y + h < depth2, every 2a; the first row has
// symbols at L + s, 3s, 5s, the next at L + 2s, 4s, and so on. A symbol is
// drawn when x - u >= x1 - 0.001. `symbolHeight` is h (depth units).
void PaintRockSymbolRows(PatternCanvas& pc, const PatternBox& b, double symbolHeight,
                         std::span<const RockStroke> strokes);

// Diamonds W/26 wide and W/260 high on each side in the gaps of the rock
// symbols, half a row lower: rows Y from depth1 + W/80 while
// Y < depth2 - bottomMargin, every W/40; the first row at L + 2s and L + 4s,
// the next at L + s, 3s, 5s (s = W/6). Each is drawn when
// x > x1 + W/26 - slack.
void PaintGapDiamonds(PatternCanvas& pc, const PatternBox& b, double bottomMargin, double slack);

// One row phase of a dash pattern: `count` dashes from L + start, `spacing`
// apart, each (x, Y)-(x + length, Y). A dash is drawn when x >= x1 - 0.001,
// or, with `strictlyInside`, when x > x1.
struct DashRowSpec {
    int count = 0;
    double start = 0;
    double spacing = 0;
    double length = 0;
    bool strictlyInside = false;
};

// Rows Y from `first` while Y < depth2, every `step`, alternating the two
// phases (give the same phase twice for rows all alike). Dashes take
// `extraWidth` pixels on top of the pen width. `afterRow(Y)`, when given,
// draws what a row adds after its dashes.
template <class AfterRow>
void PaintDashRows(PatternCanvas& pc, const PatternBox& b, double first, double step,
                   const DashRowSpec (&phases)[2], int extraWidth, AfterRow afterRow) {
    const double L = b.L();
    ForEachRow(
        first, step, [&](double y) { return y < b.depth2; },
        [&](double y, int row) {
            const DashRowSpec& p = phases[row % 2];
            for (int k = 0; k < p.count; ++k) {
                const double x = L + p.start + k * p.spacing;
                const bool inside = p.strictlyInside ? x > b.x1 : x >= b.x1 - 0.001;
                if (inside) pc.Line(x, y, x + p.length, y, extraWidth);
            }
            afterRow(y);
        });
}

// Rows of large and small symbols that swap places from row to row: s = W/6,
// a = W/80; rows Y from depth1 + a while Y < depth2 - bottomMargin, every
// 2a. The first row has large symbols at L + 2s, 4s and small ones at
// L + s, 3s, 5s; the next the other way round. large(x, Y) and small(x, Y)
// test and draw one symbol each.
template <class Large, class Small>
void PaintLargeSmallRows(const PatternBox& b, double bottomMargin, Large large, Small small) {
    const double s = b.W() / 6, a = b.W() / 80, L = b.L();
    ForEachRow(
        b.depth1 + a, 2 * a, [&](double y) { return y < b.depth2 - bottomMargin; },
        [&](double y, int row) {
            const bool rowA = row % 2 == 0;
            for (int k = rowA ? 2 : 1; k <= 5; k += 2) large(L + k * s, y);
            for (int k = rowA ? 1 : 2; k <= 5; k += 2) small(L + k * s, y);
        });
}
