// Pattern codes 1100 to 3800: rows of small triangles, slanted strokes,
// staggered dashes, diamonds and dots, and the small rock symbols (plus,
// cross, T, L, V and their kin) in alternate rows of three and two.

#include <algorithm>

#include "common/patternfamilies.h"
#include "common/patterntables.h"
#include "common/rockfamilies.h"

namespace {

// The rock symbols of codes 2100 to 3100 are W/75 high (h) with their middle
// at h/2; strokes in units of the half width u and of h.
constexpr double kThird = 1.0 / 3.0;
constexpr double kSixth = 1.0 / 6.0;
constexpr RockStroke kPlus[] = {{0, 0, 0, 1}, {-1, 0.5, 1, 0.5}};
constexpr RockStroke kCross[] = {{-1, 0, 1, 1}, {-1, 1, 1, 0}};
constexpr RockStroke kDoubleBar[] = {
    {-kThird, 0, -kThird, 1}, {kThird, 0, kThird, 1}, {-1, 0.5, 1, 0.5}};
constexpr RockStroke kDoubleCrossBar[] = {
    {0, 0, 0, 1}, {-1, 0.5 - kSixth, 1, 0.5 - kSixth}, {-1, 0.5 + kSixth, 1, 0.5 + kSixth}};
constexpr RockStroke kTee[] = {{0, 0, 0, 1}, {-1, 0, 1, 0}};
constexpr RockStroke kInvertedTee[] = {{0, 0, 0, 1}, {-1, 1, 1, 1}};
constexpr RockStroke kEll[] = {{-1, 0, -1, 1}, {-1, 1, 1, 1}};
constexpr RockStroke kVee[] = {{0, 1, -1, 0}, {0, 1, 1, 0}};
constexpr RockStroke kInvertedVee[] = {{0, 0, -1, 1}, {0, 0, 1, 1}};

template <const auto& Strokes>
void PaintRockSymbol(PatternCanvas& pc, const PatternBox& b) {
    PaintRockSymbolRows(pc, b, b.W() / 75, Strokes);
}

void Paint1100(PatternCanvas& pc, const PatternBox& b) { PaintTriangleRows(pc, b, 0); }

void Paint1200(PatternCanvas& pc, const PatternBox& b) { PaintSlantedStrokeRows(pc, b); }

// Staggered dashes W/5 long with gaps of W/15, like courses of bricks.
void Paint1300(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double a = W / 80, u = W / 15;
    if (b.depth2 <= b.depth1 + a) return;
    const DashRowSpec phases[2] = {{4, 0, 4 * u, 3 * u, false}, {3, 2 * u, 4 * u, 3 * u, true}};
    PaintDashRows(pc, b, b.depth1 + a, 2 * a, phases, 0, [](double) {});
}

void Paint1400(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 10.5, 6, 2, 1, 26, 1, 5, 5);
}

void Paint1500(PatternCanvas& pc, const PatternBox& b) {
    const double h = b.W() / 24;
    PaintLargeSmallRows(
        b, 0.06 * h,
        [&](double x, double y) {
            if (x > b.x1 + h) pc.Diamond(x, y, h, h / 10);
        },
        [&](double x, double y) {
            if (x >= b.x1 + h) pc.Diamond(x, y, 0.6 * h, 0.06 * h);
        });
}

void Paint1600(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    PaintLargeSmallRows(
        b, W / 120,
        [&](double x, double y) {
            if (b.Beyond(x, b.x1 + W / 26)) pc.Diamond(x, y, W / 26, W / 260);
        },
        [&](double x, double y) {
            if (b.Reaches(x, b.x1 + W / 12)) pc.Circle(x, y, W / 120);
        });
}

void Paint1700(PatternCanvas& pc, const PatternBox& b) { PaintOpeningStrokeRows(pc, b); }

// Plus signs with small diamonds in their gaps.
void Paint2200(PatternCanvas& pc, const PatternBox& b) {
    PaintRockSymbol<kPlus>(pc, b);
    PaintGapDiamonds(pc, b, b.W() / 260, 0);
}

// Short level and slightly tilted strokes in a fixed sequence of eleven
// twelfths, two sub-rows per course, each course 2a deep; the pattern stops
// at the first stroke row that would lie below depth2.
void Paint2600(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 12, a = W / 40, t = W / 120, xmin = b.x1 - 0.001;
    const double L = b.L();
    // A stroke from L + from s at y to L + to s at y + dy, drawn when its
    // start lies at or right of `limit`.
    auto stroke = [&](double from, double y, double to, double dy, double limit) {
        if (L + from * s >= limit) pc.Line(L + from * s, y, L + to * s, y + dy);
    };
    ForEachRow(
        b.depth1, 2 * a, [&](double y0) { return y0 < b.depth2; },
        [&](double y0, int) {
            const double y1 = y0 + a;
            const double ym = y1 - t;
            if (ym > b.depth2) return false;
            stroke(1, ym, 3, 0, xmin);
            const double ext = ym + a > b.depth2 ? std::max(b.depth2 - ym, 0.0) : a;
            stroke(5, ym, 6, ext, xmin);
            stroke(6, ym, 7, ext, xmin - 0.001);
            stroke(8, ym, 10, -t, xmin);
            if (y1 > b.depth2) return false;
            stroke(1, y1, 3, 0, xmin);
            stroke(8, y1, 10, -t, xmin);
            const double y2 = y0 + 2 * a + t;
            if (y2 > b.depth2) return false;
            stroke(2, y2, 4, -t, xmin);
            stroke(9, y2, 11, 0, xmin);
            const double next = y0 + 2 * a;
            if (next > b.depth2) return false;
            stroke(2, next, 4, -t, xmin);
            stroke(9, next, 11, 0, xmin);
            return true;
        });
}

void Paint3300(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 6, 8, 2, 2, 10, 0, 3, 2);
}
void Paint3400(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 6.5, 8, 2, 2, 11, 0, 3, 3);
}
void Paint3500(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 8.5, 8, 2, 2, 13, 0, 4, 4);
}
void Paint3600(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 6.5, 8, 2, 2, 20, 1, 3, 3);
}
void Paint3800(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 8.5, 6, 2, 1, 22, 1, 4, 4);
}

const PatternEntry kRockSymbolPatterns[] = {
    {1100, Paint1100},
    {1200, Paint1200},
    {1300, Paint1300},
    {1400, Paint1400},
    {1500, Paint1500},
    {1600, Paint1600},
    {1700, Paint1700},
    {2100, PaintRockSymbol<kPlus>},
    {2200, Paint2200},
    {2300, PaintRockSymbol<kCross>},
    {2400, PaintRockSymbol<kDoubleBar>},
    {2500, PaintRockSymbol<kDoubleCrossBar>},
    {2600, Paint2600},
    {2700, PaintRockSymbol<kTee>},
    {2800, PaintRockSymbol<kInvertedTee>},
    {2900, PaintRockSymbol<kEll>},
    {3000, PaintRockSymbol<kVee>},
    {3100, PaintRockSymbol<kInvertedVee>},
    {3300, Paint3300},
    {3400, Paint3400},
    {3500, Paint3500},
    {3600, Paint3600},
    {3800, Paint3800},
};

}  // namespace

std::span<const PatternEntry> RockSymbolPatternEntries() { return kRockSymbolPatterns; }
