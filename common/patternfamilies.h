#pragma once
// The drawing routines that several pattern codes share, each with the
// numbers that make one code's picture out of it. All sizes follow from the
// box width W (see common/patterncanvas.h); L and R are the box's layout
// edges for its fill fraction.

#include <functional>
#include <initializer_list>
#include <vector>

#include "common/patterncanvas.h"

// Rows of small symbols. col = W/h is the column unit, ru = 0.1 W/l the row
// unit, hh = 0.1 W/r the symbol's half height and hw = W/r its half width.
// Rows run from depth1 + max(2 hh, ru) while above depth2 - hh, every ru x o;
// each row has `count` symbols from L + col, col x m apart, each drawn when
// right of x1. With `bar` 1 a symbol is a barred diamond (with a small circle
// inside when r <= 22), otherwise a diamond when r >= 20 and a circle of
// radius hh when r < 20.
void PaintSymbolRows(PatternCanvas& pc, const PatternBox& b, double h, double l, double m, double o,
                     double r, int count, int bar);

// As PaintSymbolRows, with rows alternating between `firstCount` symbols from
// L + col and `secondCount` symbols from L + 1.8 col.
void PaintSymbolRowsStaggered(PatternCanvas& pc, const PatternBox& b, double h, double l, double m,
                              double o, double r, int bar, int firstCount, int secondCount);

// Rows of flat ellipses: col = W/h, ru = 0.1 W/l, radii rx = W/r (mm) and
// ry = 0.09 rx (m). Rows from depth1 + max(2 ry, ru) while above depth2 - ry,
// every ru x o, alternating `secondCount` ellipses from L + 2.2 col and
// `firstCount` from L + col, col x m apart, each drawn when right of x1; in a
// row within 2 ry of depth2 only the upper halves are drawn.
void PaintEllipseRows(PatternCanvas& pc, const PatternBox& b, double h, double l, double m,
                      double o, double r, int firstCount, int secondCount);

// A triangle with its apex at (x, apexY) and its feet x -/+ halfBase on the
// line baseY, cut at xmin: the left side when the left foot lies right of
// xmin; when the apex is at or right of xmin the right side and the base,
// which starts at the left foot or at xmin, whichever lies further right.
void DrawClampedTriangle(PatternCanvas& pc, double x, double apexY, double halfBase, double baseY,
                         double xmin, int extraWidth = 0);

// Rows of triangles with s = W/6 and a = W/80: rows from depth1 + a/2 while
// above depth2 - a, every rowStep x a, alternating between two phases that
// start with `firstPhase`. A phase lists its triangles' apex positions in
// units of s from L. Triangles are halfBase x s wide on each side and
// height x a high, cut at x1 - 0.001. `afterRow(Y, phase)` runs after the
// triangles of each row, when given.
struct TriangleRowSpec {
    double rowStep = 2;
    double halfBase = 0.6;
    double height = 1;
    std::vector<double> phaseColumns[2];
    int firstPhase = 0;
    int extraWidth = 0;
};
void PaintTriangleRowsWith(PatternCanvas& pc, const PatternBox& b, const TriangleRowSpec& rowLayout,
                           const std::function<void(double, int)>& afterRow = {});

// Three triangles at L + s, 3s, 5s and two at L + 2s, 4s in alternate rows
// 2a apart, 0.6 s wide on each side and a high; `firstPhase` 0 begins with
// the row of three, 1 with the row of two.
void PaintTriangleRows(PatternCanvas& pc, const PatternBox& b, int firstPhase);

// Short slanted strokes in alternate rows: in each sixth of the width a long
// stroke falling to one side and a short stroke beside it.
void PaintSlantedStrokeRows(PatternCanvas& pc, const PatternBox& b);

// Pairs of strokes opening downwards, rows W/30 apart, every other row moved
// right by W/36.
void PaintOpeningStrokeRows(PatternCanvas& pc, const PatternBox& b);
