// Pattern codes 4100 to 6900: splayed strokes, brick bonds, horizontal line
// sets, barred diamonds, dash rows, triangle rows with overlays, quarter-arc
// scale patterns, circles and flat ellipses.

#include <algorithm>

#include "common/patternfamilies.h"
#include "common/patterntables.h"
#include "common/rockfamilies.h"

namespace {

// Two strokes splaying downwards, W/120 high.
constexpr RockStroke kSplayedPair[] = {{-0.5, 0, -1.1, 1}, {0.5, 0, 1.1, 1}};

void Paint4100(PatternCanvas& pc, const PatternBox& b) {
    PaintRockSymbolRows(pc, b, b.W() / 120, kSplayedPair);
}

// Courses W/40 deep with vertical joints W/2 apart, every other course moved
// by W/4. A course that would cross depth2 gets shortened joints and no line.
void Paint4200(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double a = W / 40, q = W / 4;
    const double L = b.L(), R = b.R();
    ForEachRow(
        b.depth1, a, [&](double y0) { return y0 < b.depth2; },
        [&](double y0, int course) {
            const double length = y0 + a > b.depth2 ? std::max(b.depth2 - y0, 0.0) : a;
            const double first = course % 2 == 0 ? L + q : L + 2 * q;
            ForEachColumnBefore(first, 2 * q, R, [&](double x, int) {
                if (b.Reaches(x, b.x1)) pc.Line(x, y0, x, y0 + length);
            });
            if (y0 + a > b.depth2) return false;
            pc.Line(b.x1, y0 + a, R, y0 + a);
            return true;
        });
}

// Heavier lines W/80 apart (codes 4300 and 4800).
void PaintHeavyLines(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    ForEachRow(
        b.depth1 + W / 80, W / 80, [&](double y) { return y < b.depth2; },
        [&](double y, int) { pc.Line(b.x1, y, b.R(), y, 1); });
}

void Paint4400(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRows(pc, b, 7, 12, 1, 2, 26, 6, 1);
}

void Paint4500(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 8, 8, 2, 2, 26, 1, 4, 3);
}

// Rows of flat diamonds W/7 apart between full-width lines, rows and lines
// W/80 apart.
void Paint4600(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double a = W / 80, c = W / 26;
    const double L = b.L(), R = b.R();
    ForEachRow(
        b.depth1 + a, a, [&](double y) { return y < b.depth2; },
        [&](double y, int row) {
            if (row % 2 == 1) {
                pc.Line(b.x1, y, R, y);
                return;
            }
            for (int k = 1; k < kMaxPatternSteps; ++k) {
                const double x = L + k * W / 7;
                if (!(x <= R - c)) break;
                if (x >= b.x1) pc.Diamond(x, y, c, c / 10);
            }
        });
}

void Paint4700(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double u = W / 14;
    const DashRowSpec row = {5, 0, 3 * u, 2 * u, false};
    const DashRowSpec phases[2] = {row, row};
    PaintDashRows(pc, b, b.depth1 + W / 50, W / 40, phases, 0, [](double) {});
}

// Heavier dashes in staggered rows, each row underlined by a thin line.
void Paint4900(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 9;
    const DashRowSpec phases[2] = {{5, 0, 2 * s, s, false}, {4, s, 2 * s, s, false}};
    PaintDashRows(pc, b, b.depth1 + W / 50, W / 40, phases, 1, [&](double y) {
        if (y + W / 200 < b.depth2) pc.Line(b.x1, y + W / 200, b.R(), y + W / 200);
    });
}

// Triangles with a heavier line inside the base and a fan of lines from the
// apex to the base.
void Paint5000(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 6, r = W / 80, hw = 0.6 * s, w = hw / 3, xmin = b.x1 - 0.001;
    const double L = b.L();
    auto triangle = [&](double x, double y) {
        const double j = y + r;
        const double xl = x - hw;
        const double xr = x + hw;
        if (xl >= xmin) pc.Line(x, y, xl, j);
        if (!(x >= xmin)) return;
        pc.Line(x, y, xr, j);
        const double base = std::min(std::max(xl, xmin), xr);
        pc.Line(base, j, xr, j);
        pc.Line(base + w, j - w / 10, xr - w, j - w / 10, 1);
        ForEachColumnBefore(xl + w, w, xr, [&](double o, int) {
            if (o >= xmin - 0.001) pc.Line(x, y, o, j);
        });
    };
    ForEachRow(
        b.depth1 + r / 2, 2 * r, [&](double y) { return y < b.depth2 - r; },
        [&](double y, int row) {
            for (int k = row % 2 == 0 ? 1 : 2; k <= 5; k += 2) triangle(L + k * s, y);
        });
}

void Paint5100(PatternCanvas& pc, const PatternBox& b) {
    PaintTriangleRows(pc, b, 0);
    PaintGapDiamonds(pc, b, b.W() / 100, 0.001);
}

// Triangle rows beginning with the row of two, and small arcs between them.
void Paint5200(PatternCanvas& pc, const PatternBox& b) {
    PaintTriangleRows(pc, b, 1);
    const double W = b.W();
    const double s = W / 6, p = W / 100, t = W / 10, xmin = b.x1 - 0.001;
    const double L = b.L(), R = b.R();
    // The arc of radius p around (c, cy) from (c + sdx, sy) to (c + edx, ey).
    auto arc = [&](double c, double cy, double sdx, double sy, double edx, double ey) {
        if (c - t > xmin) pc.Arc(c, cy, p, c + sdx, sy, c + edx, ey);
    };
    ForEachRow(
        b.depth1 + W / 160, W / 40, [&](double y) { return y + W / 80 < b.depth2; },
        [&](double y, int row) {
            const double u = y + p, v = y + 0.6 * p;
            if (row % 2 == 0) {
                arc(L + 0.7 * s, u, t, v, -t, v);
                arc(L + 3 * s, y, -t, y, t, y);
                arc(R - 0.7 * s, u, t, v, -t, v);
            } else {
                arc(L + 2.2 * s, u, t, y, -t, v);
                arc(R - 2.2 * s, u, t, v, -t, y);
            }
        });
}

// Quarter arcs of radius r = W/70 (depth units) that join into scales. LR is
// the lower-right quarter around (cx, cy), UL the upper-left one; each is
// drawn when its left end lies in the box.
struct QuarterArc {
    bool lowerRight;
    double column;  // centre at u0 + column t
    bool lowered;   // centre at the row top + r instead of the row top
};

struct QuarterArcPhases {
    std::span<const QuarterArc> phases[3];
    double rowKeep;  // rows while b + rowKeep r <= depth2
};

constexpr QuarterArc k6100Phase0[] = {{true, 1, false}, {false, 5, true}};
constexpr QuarterArc k6100Phase1[] = {{false, 1, true}, {true, 3, false}};
constexpr QuarterArc k6100Phase2[] = {{false, 3, true}, {true, 5, false}};
constexpr QuarterArc k6200Phase0[] = {
    {true, 1, false}, {true, 2, false}, {false, 5, true}, {false, 6, true}};
constexpr QuarterArc k6200Phase1[] = {
    {false, 1, true}, {false, 2, true}, {true, 3, false}, {true, 4, false}};
constexpr QuarterArc k6200Phase2[] = {
    {true, 0, false}, {false, 3, true}, {false, 4, true}, {true, 5, false}};

void PaintQuarterArcs(PatternCanvas& pc, const PatternBox& b, const QuarterArcPhases& rowLayout) {
    const double W = b.W();
    const double t = W / 7, r = W / 70, xmin = b.x1 - 0.001;
    const double u0 = b.L() + t / 2;
    ForEachRow(
        b.depth1, r, [&](double y) { return y + rowLayout.rowKeep * r <= b.depth2; },
        [&](double y, int row) {
            for (const QuarterArc& q : rowLayout.phases[row % 3]) {
                const double cx = u0 + q.column * t;
                const double cy = q.lowered ? y + r : y;
                if (q.lowerRight) {
                    if (cx >= xmin) pc.Arc(cx, cy, r, cx, cy + r, cx + t, cy);
                } else if (cx - t >= xmin) {
                    pc.Arc(cx, cy, r, cx, cy - r, cx - t, cy);
                }
            }
        });
}

constexpr QuarterArcPhases k6100Arcs = {{k6100Phase0, k6100Phase1, k6100Phase2}, 1.0};
constexpr QuarterArcPhases k6200Arcs = {{k6200Phase0, k6200Phase1, k6200Phase2}, 0.8};

void Paint6100(PatternCanvas& pc, const PatternBox& b) { PaintQuarterArcs(pc, b, k6100Arcs); }
void Paint6200(PatternCanvas& pc, const PatternBox& b) { PaintQuarterArcs(pc, b, k6200Arcs); }

// The scales of 6100 crossed by short falling strokes in two slanted
// sub-rows per block.
void Paint6300(PatternCanvas& pc, const PatternBox& b) {
    PaintQuarterArcs(pc, b, k6100Arcs);
    const double W = b.W();
    const double q = W / 30, xmin = b.x1 - 0.001;
    const double L = b.L(), R = b.R();
    ForEachRow(
        b.depth1, 3 * W / 70, [&](double y) { return y < b.depth2; },
        [&](double y0, int) {
            for (double x0 : {R, (L + R) / 2}) {
                for (int i = 0; i <= 5; ++i) {
                    const double x = x0 - i * W / 12;
                    const double y = y0 + i * W / 140;
                    if (y > b.depth2) break;
                    if (y + q / 10 <= b.depth2 && x - q >= xmin) pc.Line(x, y, x - q, y + q / 10);
                }
            }
        });
}

// Short strokes in a six-row cycle with a course line every third row. Each
// row lists its stroke positions k (at L + k W/8) and whether a course line
// opens it; the cycle's first row only has its line when it repeats.
struct StrokeCourse {
    bool line;
    int strokes[3];
    int count;
};
constexpr StrokeCourse kStrokeCycle[] = {
    {true, {2}, 1},     {false, {1, 3}, 2},   {true, {1, 3, 5}, 3},
    {false, {2, 4}, 2}, {true, {2, 4, 6}, 3}, {false, {1, 3, 5}, 3},
};

void Paint6400(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double q = W / 8, a = W / 80, rise = W / 160;
    const double L = b.L(), R = b.R();
    ForEachRow(
        b.depth1, a, [](double) { return true; },
        [&](double y, int row) {
            const StrokeCourse& c = kStrokeCycle[row % 6];
            if (c.line && row > 0) {
                if (y > b.depth2) return false;
                pc.Line(b.x1, y, R, y);
            }
            if (y + rise > b.depth2) return false;
            for (int i = 0; i < c.count; ++i) {
                const double x = L + c.strokes[i] * q;
                if (b.Reaches(x, b.x1)) pc.Line(x, y, x + q / 2, y + rise);
            }
            return true;
        });
}

// Large circles and small ones below and left of them; near depth2 the large
// ones shrink to their upper halves and the small ones to their lower halves.
void Paint6800(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double p = W / 60;
    const double d = b.L() + 2 * W / 3, e = b.L() + W / 4;
    ForEachRow(
        b.depth1 + p / 2, 3 * p, [&](double y) { return y < b.depth2; },
        [&](double j, int) {
            if (d > b.x1) {
                if (j + 2 * p <= b.depth2) {
                    pc.Circle(d, j + p, p);
                } else if (j + p <= b.depth2) {
                    pc.UpperHalf(d, j + p, p, W / 6);
                }
            }
            if (e > b.x1) {
                const double m = j + 2.2 * p;
                if (m + 0.6 * p < b.depth2) {
                    pc.Circle(e, m, 0.6 * p);
                } else if (m < b.depth2) {
                    pc.LowerHalf(e, m, 0.6 * p, 0.1 * W);
                }
            }
        });
}

void Paint6900(PatternCanvas& pc, const PatternBox& b) {
    PaintEllipseRows(pc, b, 3, 8, 2, 2, 6, 1, 1);
}

const PatternEntry kRockStrokePatterns[] = {
    {4100, Paint4100}, {4200, Paint4200}, {4300, PaintHeavyLines}, {4400, Paint4400},
    {4500, Paint4500}, {4600, Paint4600}, {4700, Paint4700},       {4800, PaintHeavyLines},
    {4900, Paint4900}, {5000, Paint5000}, {5100, Paint5100},       {5200, Paint5200},
    {6100, Paint6100}, {6200, Paint6200}, {6300, Paint6300},       {6400, Paint6400},
    {6800, Paint6800}, {6900, Paint6900},
};

}  // namespace

std::span<const PatternEntry> RockStrokePatternEntries() { return kRockStrokePatterns; }
