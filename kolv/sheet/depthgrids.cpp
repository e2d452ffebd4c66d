/*
 * Draws the depth ruler and the grids that lie behind the graph columns. A painter takes its
 * column's left and right edges, derives the spacing across from them, then walks the whole metres
 * of the page for the lines down it. In all of it x is in millimetres and y is a depth in metres,
 * which the sheet's transform turns into device positions. The grids' colours come from the
 * caller, their dash, gap and width from the settings.
 */
#include "kolv/sheet/depthgrids.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/numtext.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"

namespace {

// Filled by position as dash, gap, width, so the order of the fields must stay as it is.
struct GridPen {
    int dash = 0;
    int gap = 0;
    int width = 0;
};

// The first whole metre a grid starts at: one above the page top.
int FirstMetre(double pageTop) { return static_cast<int>(pageTop) - 1; }

// A vertical grid line down the page; pages of 38 to 59 m get it in two
// halves that meet at the middle depth.
void VerticalGridLine(SheetState& s, double x, const GridPen& pen, DevColor color) {
    const double top = s.PageTop;
    const double bottom = s.PageBottom;
    const int perPage = s.DepthPerPage();
    if (perPage >= 38 && perPage <= 59) {
        const double middle = (top + bottom) / 2;
        WorldDashedLine(*s.Device, s.Transform, x, top, x, middle, pen.dash, pen.gap, pen.width,
                        color);
        WorldDashedLine(*s.Device, s.Transform, x, middle, x, bottom, pen.dash, pen.gap, pen.width,
                        color);
    } else {
        WorldDashedLine(*s.Device, s.Transform, x, top, x, bottom, pen.dash, pen.gap, pen.width,
                        color);
    }
}

void HorizontalGridLine(SheetState& s, double left, double right, double depth, const GridPen& pen,
                        DevColor color) {
    WorldDashedLine(*s.Device, s.Transform, left, depth, right, depth, pen.dash, pen.gap, pen.width,
                    color);
}

// Both ends are excluded, so a page from 0 to 20 m gets metre lines at 1 to 19 and none on its top
// or bottom edge.
bool StrictlyOnPage(const SheetState& s, double depth) {
    return depth > s.PageTop && depth < s.PageBottom;
}

}  // namespace

// Does not clamp: a value outside a..b lands outside xa..xb, and a may be larger than b. Value 5
// on 0..10 between x 20 and 40 gives 30. The 0.0 for a collapsed range is no position between xa
// and xb, so callers rule that case out first.
double InterpolateLinear(double value, double a, double b, double xa, double xb) {
    if (std::fabs(b - a) < 1e-6) return 0.0;
    return xa + (xb - xa) * (value - a) / (b - a);
}

// With the area's right edge at 180 mm and a ruler in the style, text may reach 177.7 mm.
double RightClearOfAreaEdgeTicks(const SheetState& s) {
    constexpr double kTextClearance = 0.3;
    const double areaRight = s.EdgeX(s.ColumnEdgeCount);
    if (!s.ColumnDrawable(s.FindItem(1001))) return areaRight;
    return areaRight - kAreaEdgeTickReach - kTextClearance;
}

void DrawDepthRuler(SheetState& s, int code) {
    const int row = s.FindItem(code);
    if (!s.ColumnDrawable(row)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const double left = s.EdgeX(row);
    const double rulerRight = s.EdgeX(row + 1);
    const double areaRight = s.EdgeX(s.ColumnEdgeCount);
    const int pen = s.Settings->RuledLineWidth;
    // One call draws the pair of ticks of a depth: rightwards from the ruler column's left edge
    // and leftwards from the area's right edge.
    auto ticks = [&](double depth, double length) {
        WorldLine(dc, wt, left, depth, left + length, depth, kPenSolid, pen, 0);
        WorldLine(dc, wt, areaRight, depth, areaRight - (length + 0.2), depth, kPenSolid, pen, 0);
    };
    // With right alignment the x given to a label is its right end, which keeps numbers of one,
    // two or three digits flush 0.5 mm inside the column.
    dc.SetTextAlign(kAlignRight | kAlignTop);
    const bool topAtSurface = std::fabs(s.PageTop) < 0.001;
    // Starting a metre early matters for a top above the surface: -0.5 truncates to 0, yet the
    // tenths from -0.4 on belong to metre -1.
    for (int m = FirstMetre(s.PageTop); m <= s.PageBottom; ++m) {
        for (int k = 1; k <= 9; ++k) {
            if (k == 5) {
                ticks(m + 0.1 * k, 1.4);
            } else if (s.Settings->RulerSubTicks == 0) {
                ticks(m + 0.1 * k, 0.8);
            }
        }
        // The number 0 is left out on a page that begins at the surface.
        if (!(m == 0 && topAtSurface)) {
            // Centred on its metre; the label of a metre at the top or
            // bottom of the page is kept inside it, not cut by the frame.
            double y = m - s.CharHeight / 2;
            // Only metres on the page are moved. Otherwise the label of metre 9 would be pushed
            // down onto that of metre 10 on a page starting at 10.
            if (m >= s.PageTop && m <= s.PageBottom) {
                // CharHeight counts as metres of depth here. With 0.4 and a page bottom of 20,
                // label 20 moves from 19.8 up to 19.6. The top limit is applied last and wins if
                // both cannot be met.
                y = std::max(s.PageTop, std::min(y, s.PageBottom - s.CharHeight));
            }
            WorldText(dc, wt, rulerRight - 0.5, y, StrPrintf("%d", m));
        }
        // The right-hand tick adds 0.2, so passing the reach less 0.2 makes it end exactly at
        // kAreaEdgeTickReach, on which RightClearOfAreaEdgeTicks relies.
        if (StrictlyOnPage(s, m)) ticks(m, kAreaEdgeTickReach - 0.2);
    }
}

void DrawNGraphGrid(SheetState& s, int code, DevColor standardColor, DevColor fineColor,
                    int division) {
    const int row = s.FindItem(code);
    if (!s.ColumnDrawable(row)) return;
    const SystemSettings& set = *s.Settings;
    const GridPen standard{set.NGridStdDash, set.NGridStdGap, set.NGridStdWidth};
    const GridPen fine{set.NGridFineDash, set.NGridFineGap, set.NGridFineWidth};
    // A fine pen width below 1 switches the fine lines off, whatever the division.
    const bool drawFine = division == 0 && set.NGridFineWidth >= 1;
    const int fullScale = set.NValueGraphMax == 1 ? 60 : set.NValueGraphMax == 2 ? 100 : 50;
    const int step = set.NValueGraphMax == 2 ? 20 : 10;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const double unit = (right - left) / fullScale;

    // Each pass covers one division from i to i + step: nine fine lines, then the standard line at
    // its end. On a scale of 100 the step is 20, so the fine lines stand at 2, 4, .. 18. The last
    // division gets no end line, as that would fall on the column's right edge.
    for (int i = 0; i < fullScale; i += step) {
        if (drawFine) {
            for (int j = 1; j <= 9; ++j) {
                VerticalGridLine(s, left + (i + step * j / 10.0) * unit, fine, fineColor);
            }
        }
        if (i + step < fullScale)
            VerticalGridLine(s, left + (i + step) * unit, standard, standardColor);
    }
    for (int m = FirstMetre(s.PageTop); m <= s.PageBottom; ++m) {
        if (drawFine) {
            for (int k = 1; k <= 9; ++k) {
                if (StrictlyOnPage(s, m + 0.1 * k)) {
                    HorizontalGridLine(s, left, right, m + 0.1 * k, fine, fineColor);
                }
            }
        }
        if (StrictlyOnPage(s, m)) HorizontalGridLine(s, left, right, m, standard, standardColor);
    }
}

// Pens and colours are crossed here: the tenths take the standard pen in the fine colour, the
// metre lines the fine pen in the standard colour. Only the centre line has both standard.
void DrawTenDivisionGrid(SheetState& s, int code, DevColor standardColor, DevColor fineColor,
                         int division) {
    const int row = s.FindItem(code);
    if (!s.ColumnDrawable(row)) return;
    const SystemSettings& set = *s.Settings;
    const GridPen standard{set.CoreGridStdDash, set.CoreGridStdGap, set.CoreGridStdWidth};
    const GridPen fine{set.CoreGridFineDash, set.CoreGridFineGap, set.CoreGridFineWidth};
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const double tenth = (right - left) / 10;

    if (division == 0) {
        for (int k = 1; k <= 9; ++k) {
            if (k != 5) VerticalGridLine(s, left + k * tenth, standard, fineColor);
        }
    }
    VerticalGridLine(s, left + 5 * tenth, standard, standardColor);
    // Half metres are tested against the top only. With a bottom of 20.3 the line at 20.5 is still
    // issued and left to the clipping.
    for (int m = static_cast<int>(s.PageTop - 1); m < s.PageBottom; ++m) {
        if (division == 0 && m + 0.5 > s.PageTop) {
            HorizontalGridLine(s, left, right, m + 0.5, fine, fineColor);
        }
        if (m > s.PageTop) HorizontalGridLine(s, left, right, m, fine, standardColor);
    }
}

void DrawGwLogGrid(SheetState& s, int code, DevColor metreColor, DevColor scaleColor) {
    const int row = s.FindItem(code);
    if (!s.ColumnDrawable(row)) return;
    const SystemSettings& set = *s.Settings;
    const GridPen fine{set.CoreGridFineDash, set.CoreGridFineGap, set.CoreGridFineWidth};
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    DrawLogScaleGrid(s, left, right, s.PageTop, s.PageBottom, s.TitleNumber(71).f,
                     s.TitleNumber(72).f, fine.dash, fine.gap, fine.width, scaleColor);
    // No extra metre above is needed, since only whole metres below the top are drawn.
    for (int m = static_cast<int>(s.PageTop); m < s.PageBottom; ++m) {
        if (m > s.PageTop) HorizontalGridLine(s, left, right, m, fine, metreColor);
    }
}

void DrawLogScaleGrid(SheetState& s, double xa, double xb, double y1, double y2, double a, double b,
                      int dash, int gap, int penWidth, DevColor color) {
    // The ends come from title items: one that is no finite number has no
    // decades to draw.
    if (!std::isfinite(a) || !std::isfinite(b)) return;
    a = std::fabs(a);
    b = std::fabs(b);
    // The x positions are swapped along with the values, so each value stays at its own edge and a
    // scale falling from left to right is drawn mirrored.
    if (b < a) {
        std::swap(a, b);
        std::swap(xa, xb);
    }
    // Keeps zero out of the logarithms and a collapsed range out of the interpolation.
    if (a < 1e-6 || b < 1e-6 || b - a < 1e-6) return;
    const double low = std::log10(a);
    const double high = std::log10(b);
    const int exponent = static_cast<int>(low);
    for (int decade = 0; decade <= 1000; ++decade) {
        bool reachedEnd = false;
        // i is ten times the leading figure, and only its multiples of ten draw. From 1 to 100,
        // decade 0 draws 2 to 9, decade 1 draws 10 to 90, and decade 2 meets the end at its first
        // step and stops the outer loop.
        for (int i = 10; i <= 99; i += i < 50 ? 1 : 2) {
            const double pos = std::log10(i / 10.0) + decade + exponent;
            if (pos >= high) reachedEnd = true;
            if (pos > low && pos < high && i % 10 == 0) {
                // Interpolates between the logarithms, not the values: on a scale from 1 to 100
                // the line for 10 stands midway.
                const double x = InterpolateLinear(pos, low, high, xa, xb);
                WorldDashedLine(*s.Device, s.Transform, x, y1, x, y2, dash, gap, penWidth, color);
            }
        }
        if (reachedEnd) break;
    }
}
