// Pattern codes 8100 to 8700 (triangles, strokes and symbols of volcanic and
// other rocks), the layer marks 10000 to 10004, the vertical hatchings 10091
// to 10093 and the line sets 20001 to 20200.

#include <algorithm>
#include <initializer_list>

#include "common/layermarks.h"
#include "common/patternfamilies.h"
#include "common/patterntables.h"

namespace {

// A line of a layer mark: each end at x = x1 + u W + k c (c = W/6) and at
// depth1 (v 0) or depth2 (v 1).
struct MarkLine {
    double u1, k1, v1;
    double u2, k2, v2;
};

constexpr MarkLine kRisingPair[] = {{1, -1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 1}};
constexpr MarkLine kFallingDiagonal = {0, 0, 0, 1, 0, 1};
constexpr MarkLine kRisingDiagonal = {1, 0, 0, 0, 0, 1};
constexpr MarkLine kFallingPair[] = {{0, 0, 0, 1, -1, 1}, {0, 1, 0, 1, 0, 1}};

void PaintMarkLines(PatternCanvas& pc, const PatternBox& b, std::initializer_list<MarkLine> lines) {
    const double W = b.W();
    const double c = W / 6;
    const double h = b.depth2 - b.depth1;
    for (const MarkLine& m : lines) {
        pc.Line(b.x1 + m.u1 * W + m.k1 * c, b.depth1 + m.v1 * h, b.x1 + m.u2 * W + m.k2 * c,
                b.depth1 + m.v2 * h);
    }
}

void PaintMark10000(PatternCanvas& pc, const PatternBox& b) {
    PaintMarkLines(pc, b, {kFallingDiagonal, {0, 0, 1, 1, 0, 0}});
}
void PaintMark10001(PatternCanvas& pc, const PatternBox& b) {
    PaintMarkLines(pc, b, {kRisingPair[0], kRisingPair[1], kFallingDiagonal});
}
void PaintMark10002(PatternCanvas& pc, const PatternBox& b) {
    PaintMarkLines(pc, b, {kRisingPair[0], kRisingPair[1], kFallingPair[0], kFallingPair[1]});
}
void PaintMark10003(PatternCanvas& pc, const PatternBox& b) {
    PaintMarkLines(pc, b, {kRisingPair[0], kRisingPair[1]});
}
void PaintMark10004(PatternCanvas& pc, const PatternBox& b) {
    PaintMarkLines(pc, b, {kRisingDiagonal});
}

void PaintMarkDirect(PatternPainter paint, DrawDevice& dc, const WorldTransform& wt, double x1,
                     double depth1, double x2, double depth2, int penWidth, DevColor color) {
    const PatternBox box(x1, depth1, x2, depth2);
    if (box.IsTiny()) return;
    PatternCanvas pc(dc, wt, penWidth, color);
    paint(pc, box);
}

void Paint8100(PatternCanvas& pc, const PatternBox& b) { PaintTriangleRows(pc, b, 0); }

void Paint8200(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 6, a = W / 80, q = s / 4, xmin = b.x1 - 0.001;
    const double L = b.L(), R = b.R();
    TriangleRowSpec rowLayout;
    rowLayout.halfBase = 0.5;
    rowLayout.phaseColumns[0] = {2, 4};
    rowLayout.phaseColumns[1] = {3};
    // Ticks across the row, rising or falling, drawn when the left end lies
    // in the box.
    auto tick = [&](double x, double y, bool rising) {
        if (!(x - q >= xmin)) return;
        if (rising) {
            pc.Line(x - q, y + a, x + q, y);
        } else {
            pc.Line(x - q, y, x + q, y + a);
        }
    };
    PaintTriangleRowsWith(pc, b, rowLayout, [&](double y, int phase) {
        if (phase == 0) {
            tick(L + 3 * s, y, true);
        } else {
            tick(L + 2 * s, y, true);
            tick(L + 4 * s, y, true);
        }
        tick(L + s, y, false);
        tick(R - s, y, false);
    });
}

void Paint8300(PatternCanvas& pc, const PatternBox& b) {
    TriangleRowSpec rowLayout;
    rowLayout.rowStep = 1;
    rowLayout.halfBase = 0.4;
    rowLayout.height = 0.5;
    rowLayout.phaseColumns[0] = {1, 3, 5};
    rowLayout.phaseColumns[1] = {2, 4};
    rowLayout.extraWidth = 1;
    PaintTriangleRowsWith(pc, b, rowLayout);
}

void Paint8400(PatternCanvas& pc, const PatternBox& b) {
    // The same strokes twice over, which makes them darker where a device
    // blends its lines.
    PaintSlantedStrokeRows(pc, b);
    PaintSlantedStrokeRows(pc, b);
}

void Paint8500(PatternCanvas& pc, const PatternBox& b) { PaintOpeningStrokeRows(pc, b); }

// Codes 8600 and 8700: alternate rows of slashes and small symbols, rows
// `rowStep` apart from depth1 + rowStep/4, while Y + symbolHeight < depth2.
// A rows: slashes at L + s (falling right), L + 3s and L + 5s (falling left),
// symbols at L + 2s and L + 4s. B rows: slashes at L + 2s (falling left) and
// L + 4s (falling right), symbols at L + s, 3s, 5s. A slash of half width
// u = W/15 runs from slashTop to slashBottom below the row and is drawn when
// its left end lies right of x1 - 0.001. symbol(x, Y, rowA, xmin) draws and
// tests a symbol itself.
template <class Symbol>
void PaintSlashSymbolRows(PatternCanvas& pc, const PatternBox& b, double rowStep,
                          double symbolHeight, double slashTop, double slashBottom, Symbol symbol) {
    const double W = b.W();
    const double s = W / 6, u = W / 15, xmin = b.x1 - 0.001;
    const double L = b.L();
    auto slash = [&](double x, double y, bool fallingRight) {
        if (!(x - u > xmin)) return;
        if (fallingRight) {
            pc.Line(x - u, y + slashTop, x + u, y + slashBottom);
        } else {
            pc.Line(x + u, y + slashTop, x - u, y + slashBottom);
        }
    };
    ForEachRow(
        b.depth1 + rowStep / 4, rowStep, [&](double y) { return y + symbolHeight < b.depth2; },
        [&](double y, int row) {
            const bool rowA = row % 2 == 0;
            if (rowA) {
                slash(L + s, y, true);
                slash(L + 3 * s, y, false);
                slash(L + 5 * s, y, false);
                for (int k : {2, 4}) symbol(L + k * s, y, true, xmin);
            } else {
                slash(L + 2 * s, y, false);
                slash(L + 4 * s, y, true);
                for (int k : {1, 3, 5}) symbol(L + k * s, y, false, xmin);
            }
        });
}

void Paint8600(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double u = W / 15, h = W / 50;
    PaintSlashSymbolRows(pc, b, W / 30, h, W / 150, h,
                         [&](double x, double y, bool rowA, double xmin) {
                             // A pair stands or falls as one in A rows; in B rows each stroke
                             // is tested by itself.
                             const bool left = x - u > xmin;
                             const bool right = rowA ? left : x + u > xmin;
                             if (left) pc.Line(x - u, y, x - u, y + h);
                             if (right) pc.Line(x + u, y, x + u, y + h);
                         });
}

void Paint8700(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double a = W / 80, u = W / 15, c = W / 150;
    PaintSlashSymbolRows(pc, b, 2 * a, 2 * c, 0, 1.2 * a,
                         [&](double x, double y, bool, double xmin) {
                             if (!(x - u > xmin)) return;
                             pc.Line(x, y, x, y + 2 * c);
                             pc.Line(x - u, y + c, x + u, y + c);
                         });
}

// Vertical hatching: solid lines at L + solidStep, L + 2 solidStep, ... and
// dashed lines at L + W/8, L + W/8 + dashedStep, ... (a step of 0 leaves that
// kind out), each left of R and right of x1. Dashes are 0.6 W/60 long every
// W/60, the last one cut at depth2.
void PaintVerticalHatch(PatternCanvas& pc, const PatternBox& b, double solidStep,
                        double dashedStep) {
    const double W = b.W();
    const double L = b.L(), R = b.R();
    if (solidStep > 0) {
        ForEachColumnBefore(L + solidStep, solidStep, R, [&](double x, int) {
            if (b.Beyond(x, b.x1)) pc.Line(x, b.depth1, x, b.depth2);
        });
    }
    if (dashedStep > 0) {
        const double period = W / 60, dash = 0.6 * W / 60;
        ForEachColumnBefore(L + W / 8, dashedStep, R, [&](double x, int) {
            if (!b.Beyond(x, b.x1)) return;
            ForEachRow(
                b.depth1, period, [&](double y) { return y < b.depth2; },
                [&](double y, int) { pc.Line(x, y, x, std::min(y + dash, b.depth2)); });
        });
    }
}

void Paint10091(PatternCanvas& pc, const PatternBox& b) { PaintVerticalHatch(pc, b, b.W() / 8, 0); }
void Paint10092(PatternCanvas& pc, const PatternBox& b) {
    PaintVerticalHatch(pc, b, b.W() / 4, b.W() / 4);
}
void Paint10093(PatternCanvas& pc, const PatternBox& b) { PaintVerticalHatch(pc, b, 0, b.W() / 8); }

// Lines that fall from R to x1 by 0.1 fill W (and, with `crossed`, lines that
// rise the same way), every `spacing` from one spacing above depth1 down to
// depth2.
void PaintSlantedLineSet(PatternCanvas& pc, const PatternBox& b, double spacing, bool crossed) {
    const double drop = 0.1 * b.fill * b.W();
    const double R = b.R();
    ForEachRow(
        b.depth1 - spacing, spacing, [&](double y) { return y <= b.depth2; },
        [&](double y, int) {
            pc.Line(R, y, b.x1, y + drop);
            if (crossed) pc.Line(b.x1, y, R, y + drop);
        });
}

void Paint20001(PatternCanvas& pc, const PatternBox& b) {
    PaintSlantedLineSet(pc, b, 0.033 * b.W(), false);
}
void Paint20002(PatternCanvas& pc, const PatternBox& b) {
    PaintSlantedLineSet(pc, b, b.W() / 20, true);
}

void Paint20100(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 6, 4, 2, 1, 10, 0, 3, 2);
}

void Paint20200(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double R = b.R();
    // The verticals are laid out from L with no test against x1.
    ForEachColumnBefore(b.L() + W / 8, W / 8, R,
                        [&](double x, int) { pc.Line(x, b.depth1, x, b.depth2, 1); });
    ForEachRow(
        b.depth1 + W / 130, W / 130, [&](double y) { return y < b.depth2; },
        [&](double y, int) { pc.Line(b.x1, y, R, y, 1); });
}

const PatternEntry kMarkPatterns[] = {
    {8100, Paint8100},       {8200, Paint8200},       {8300, Paint8300},
    {8400, Paint8400},       {8500, Paint8500},       {8600, Paint8600},
    {8700, Paint8700},       {10000, PaintMark10000}, {10001, PaintMark10001},
    {10002, PaintMark10002}, {10003, PaintMark10003}, {10004, PaintMark10004},
    {10091, Paint10091},     {10092, Paint10092},     {10093, Paint10093},
    {20001, Paint20001},     {20002, Paint20002},     {20100, Paint20100},
    {20200, Paint20200},
};

}  // namespace

std::span<const PatternEntry> MarkPatternEntries() { return kMarkPatterns; }

void PaintLayerMark10000(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double, int penWidth, DevColor color) {
    PaintMarkDirect(PaintMark10000, dc, wt, x1, depth1, x2, depth2, penWidth, color);
}
void PaintLayerMark10001(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double, int penWidth, DevColor color) {
    PaintMarkDirect(PaintMark10001, dc, wt, x1, depth1, x2, depth2, penWidth, color);
}
void PaintLayerMark10002(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double, int penWidth, DevColor color) {
    PaintMarkDirect(PaintMark10002, dc, wt, x1, depth1, x2, depth2, penWidth, color);
}
void PaintLayerMark10003(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double, int penWidth, DevColor color) {
    PaintMarkDirect(PaintMark10003, dc, wt, x1, depth1, x2, depth2, penWidth, color);
}
void PaintLayerMark10004(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double, int penWidth, DevColor color) {
    PaintMarkDirect(PaintMark10004, dc, wt, x1, depth1, x2, depth2, penWidth, color);
}

void PaintLayerMark(int markIndex, DrawDevice& dc, const WorldTransform& wt, double x1,
                    double depth1, double x2, double depth2, double fill, int penWidth,
                    DevColor color) {
    using MarkPainter = void (*)(DrawDevice&, const WorldTransform&, double, double, double, double,
                                 double, int, DevColor);
    static const MarkPainter kMarks[] = {PaintLayerMark10000, PaintLayerMark10001,
                                         PaintLayerMark10002, PaintLayerMark10003,
                                         PaintLayerMark10004};
    if (markIndex < 0 || markIndex > 4) return;
    kMarks[markIndex](dc, wt, x1, depth1, x2, depth2, fill, penWidth, color);
}
