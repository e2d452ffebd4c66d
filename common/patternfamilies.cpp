/*
 * Draws rows of small shapes down a box. Each painter works out its sizes from the box width, then
 * gives ForEachRow a start depth, a step, a test for going on and a body that draws one row; the
 * row number picks between two alternating arrangements. Shapes are tested against the left edge
 * x1 only, so the counts and columns chosen must keep a row inside the right edge. No state is
 * kept between calls.
 */
#include "common/patternfamilies.h"

#include <algorithm>

namespace {

// Entry 0 of both arrays serves the even rows and entry 1 the odd ones.
struct SymbolRowLayout {
    double h, l, m, o, r;
    int bar;
    int counts[2];
    double startColumns[2];  // first symbol of a row at L + this x col
};

void PaintSymbolRowLayout(PatternCanvas& pc, const PatternBox& b, const SymbolRowLayout& s) {
    const double W = b.W();
    const double col = W / s.h;
    // Depth sizes carry a factor of 0.1 that widths lack: with W = 100 and r = 20, hh is 0.5 and
    // hw is 5.
    const double ru = 0.1 * W / s.l;
    const double hh = 0.1 * W / s.r;
    const double hw = W / s.r;
    const double L = b.L();
    ForEachRow(
        b.depth1 + std::max(2 * hh, ru), ru * s.o, [&](double y) { return y < b.depth2 - hh; },
        [&](double y, int row) {
            const int phase = row % 2;
            for (int i = 0; i < s.counts[phase]; ++i) {
                const double x = L + s.startColumns[phase] * col + i * col * s.m;
                if (!b.Beyond(x, b.x1)) continue;
                if (s.bar == 1) {
                    pc.DiamondWithBar(x, y, hw, hh);
                    // A larger r means a smaller symbol, so 22 still gets the inner circle and 26
                    // does not.
                    if (s.r <= 22) pc.Circle(x, y, 0.8 * hh);
                } else if (s.r >= 20) {
                    pc.Diamond(x, y, hw, hh);
                } else {
                    pc.Circle(x, y, hh);
                }
            }
        });
}

}  // namespace

void PaintSymbolRows(PatternCanvas& pc, const PatternBox& b, double h, double l, double m, double o,
                     double r, int count, int bar) {
    PaintSymbolRowLayout(pc, b, SymbolRowLayout{h, l, m, o, r, bar, {count, count}, {1.0, 1.0}});
}

void PaintSymbolRowsStaggered(PatternCanvas& pc, const PatternBox& b, double h, double l, double m,
                              double o, double r, int bar, int firstCount, int secondCount) {
    // With h = 6, m = 2 and counts 3 and 2, symbols stand at 1, 3 and 5 col, then at 1.8 and 3.8
    // col.
    PaintSymbolRowLayout(
        pc, b, SymbolRowLayout{h, l, m, o, r, bar, {firstCount, secondCount}, {1.0, 1.8}});
}

void PaintEllipseRows(PatternCanvas& pc, const PatternBox& b, double h, double l, double m,
                      double o, double r, int firstCount, int secondCount) {
    const double W = b.W();
    const double col = W / h;
    const double ru = 0.1 * W / l;
    const double rx = W / r;
    const double ry = 0.09 * rx;
    const double L = b.L();
    ForEachRow(
        b.depth1 + std::max(2 * ry, ru), ru * o, [&](double y) { return y < b.depth2 - ry; },
        [&](double y, int row) {
            const bool first = row % 2 == 0;
            // Even rows take secondCount here, the reverse of the staggered symbol rows.
            const int count = first ? secondCount : firstCount;
            const double start = first ? L + 2.2 * col : L + col;
            for (int i = 0; i < count; ++i) {
                const double x = start + i * col * m;
                if (!b.Beyond(x, b.x1)) continue;
                // With W = 100, r = 10 and depth2 = 50, ry is 0.9: rows go on until 49.1, and
                // those below 48.2 become upper halves. UpperHalf takes ry before rx, Ellipse the
                // other way round.
                if (y > b.depth2 - 2 * ry) {
                    pc.UpperHalf(x, y, ry, rx);
                } else {
                    pc.Ellipse(x, y, rx, ry);
                }
            }
        });
}

void DrawClampedTriangle(PatternCanvas& pc, double x, double apexY, double halfBase, double baseY,
                         double xmin, int extraWidth) {
    const double xl = x - halfBase;
    const double xr = x + halfBase;
    // A side is dropped whole, never shortened; only the base is cut. With x = 10, halfBase = 3
    // and xmin = 9 the left foot is at 7, so the left side is left out and the base runs from 9 to
    // 13.
    if (xl > xmin) pc.Line(x, apexY, xl, baseY, extraWidth);
    if (x >= xmin) {
        pc.Line(x, apexY, xr, baseY, extraWidth);
        const double baseStart = std::min(std::max(xl, xmin), xr);
        pc.Line(baseStart, baseY, xr, baseY, extraWidth);
    }
}

void PaintTriangleRowsWith(PatternCanvas& pc, const PatternBox& b, const TriangleRowSpec& rowLayout,
                           const std::function<void(double, int)>& afterRow) {
    const double W = b.W();
    const double s = W / 6;
    const double a = W / 80;
    const double xmin = b.x1 - 0.001;
    const double L = b.L();
    // The test leaves room for a depth of a whatever the height, so a height above 1 would put
    // feet below depth2.
    ForEachRow(
        b.depth1 + a / 2, rowLayout.rowStep * a, [&](double y) { return y < b.depth2 - a; },
        [&](double y, int row) {
            const int phase = (rowLayout.firstPhase + row) % 2;
            for (double column : rowLayout.phaseColumns[phase]) {
                DrawClampedTriangle(pc, L + column * s, y, rowLayout.halfBase * s, y + rowLayout.height * a,
                                    xmin, rowLayout.extraWidth);
            }
            // Passing the phase rather than the row number keeps added marks in step with the
            // columns when firstPhase is 1. Calling an empty std::function throws, hence the test.
            if (afterRow) afterRow(y, phase);
        });
}

void PaintTriangleRows(PatternCanvas& pc, const PatternBox& b, int firstPhase) {
    TriangleRowSpec rowLayout;
    // Apexes 2 s apart with half bases of 0.6 s leave gaps of 0.8 s, and the other phase centres
    // its triangles on them.
    rowLayout.phaseColumns[0] = {1, 3, 5};
    rowLayout.phaseColumns[1] = {2, 4};
    rowLayout.firstPhase = firstPhase;
    PaintTriangleRowsWith(pc, b, rowLayout);
}

void PaintSlantedStrokeRows(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 6;
    const double r = W / 60;
    const double v = W / 60;
    const double a = W / 48;
    const double xmin = b.x1 - 0.001;
    const double L = b.L();
    // A short stroke from (start + from, Y) to (start + to, Y + v), drawn
    // when its end at 3a lies at or right of xmin.
    auto shortStroke = [&](double y, double start, double from, double to) {
        // Whichever way the stroke leans, 3a is its left end.
        if (start + 3 * a >= xmin) pc.Line(start + from * a, y, start + to * a, y + v);
    };
    ForEachRow(
        b.depth1 + r / 2, 2 * r, [&](double y) { return y < b.depth2 - v; },
        [&](double y, int row) {
            const bool rowA = row % 2 == 0;
            for (int i = 0; i < 3; ++i) {
                // As s is 8a, a long stroke from a to 7a keeps a margin of a on both sides of its
                // sixth. With W = 48 the first one in row A falls from L + 15 to L + 9.
                const double H = rowA ? L + s + 2 * i * s : L + 2 * i * s;
                if (!(H + a >= xmin)) continue;
                if (rowA) {
                    pc.Line(H + 7 * a, y + 0.3 * r, H + a, y + v - 0.3 * r);
                } else {
                    pc.Line(H + a, y + 0.3 * r, H + 7 * a, y + v - 0.3 * r);
                }
            }
            // Short strokes fill the sixths that the long ones leave free.
            const double first = rowA ? 0 : s;
            shortStroke(y, L + first, 5, 3);
            shortStroke(y, L + first + 2 * s, 5, 3);
            shortStroke(y, L + first + 4 * s, 3, 5);
        });
}

void PaintOpeningStrokeRows(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 6;
    const double r = W / 60;
    const double q = W / 36;
    const double xmin = b.x1 - 0.001;
    ForEachRow(
        b.depth1 + r / 2, 2 * r, [&](double y) { return y + r < b.depth2; },
        [&](double y, int row) {
            // A pair takes 12q, with tops at 4q and 7q and feet at q and 10q. In a shifted row the
            // last foot is at q + 24q + 10q = 35q, still short of W = 36q.
            const double x0 = row % 2 == 0 ? b.L() : b.L() + q;
            for (int k = 0; k < 3; ++k) {
                const double x = x0 + 2 * k * s;
                if (x > xmin) pc.Line(x + 4 * q, y, x + q, y + r);
                // The strokes are tested separately, so the right one can stand alone at the left
                // edge.
                if (x + 9 * q > xmin) pc.Line(x + 7 * q, y, x + 10 * q, y + r);
            }
        });
}
