/*
 * Draws the column of water pressure tests in one of three forms: limit pressure and Lugeon value
 * as text, the Lugeon value alone, or a graph of pressure P against flow Q inside each test
 * section. DrawLugeonColumn walks the test records and picks the form by mode. For the graph,
 * LugeonDepthOf turns pressures into depths and LugeonOffsetOf turns flows into mm, and
 * LugeonGraph joins the results into lines and circles. A position that cannot be worked out is an
 * empty optional and leaves a gap.
 */
#include "kolv/sheet/lugeoncolumn.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "logstore/layoutrules.h"
#include "logstore/systemsettings.h"

namespace {

// The most test records drawn; further rows of the table are ignored.
constexpr int kLugeonRows = 30;
constexpr int kMaxPqPairs = 40;
constexpr double kMinScale = 0.1;      // a P or Q maximum below this is no scale
constexpr double kAxisLow = -100.0;    // results outside these are no position
constexpr double kAxisHigh = 9999.9;
constexpr double kPointRadius = 0.05;  // m
constexpr int kDefaultGraphWidth = 50;  // mm, for a width below 1
const char kAtLeast[] = "以上";

// A NaN fails both comparisons, so it is refused as well.
bool OnAxis(double v) { return v >= kAxisLow && v <= kAxisHigh; }

}  // namespace

// Pressure grows upward: 0 lies at the section's bottom and pMax at its top. For a section from 10
// to 15 m with pMax 1.0, p = 0.4 gives 10 + 5 * 0.6 = 13 m. A pressure above pMax still gets a
// depth, above the section's top.
std::optional<double> LugeonDepthOf(double p, double top, double bottom, double pMax) {
    // Written as a negation so that a NaN maximum is turned away along with one that is too small
    // to divide by.
    if (!(pMax >= kMinScale)) return std::nullopt;
    const double d = top + (bottom - top) * (pMax - p) / pMax;
    if (!OnAxis(d)) return std::nullopt;
    return d;
}

// Distance in mm from the column's left edge: q = 15 with qMax 60 and a width of 40 gives 10.
std::optional<double> LugeonOffsetOf(double q, double qMax, double width) {
    if (!(qMax >= kMinScale)) return std::nullopt;
    const double x = q / qMax * width;
    if (!OnAxis(x)) return std::nullopt;
    return x;
}

// Returns 0 when there is no position, which a caller cannot tell from a true depth of 0; the
// graph uses the optional form for that reason.
double LugeonAxisDepth(double p, double top, double bottom, double pMax) {
    return LugeonDepthOf(p, top, bottom, pMax).value_or(0.0);
}

double LugeonAxisOffset(double q, double qMax, double width) {
    return LugeonOffsetOf(q, qMax, width).value_or(0.0);
}

// The list alternates P and Q. Reading stops at the first pair that is incomplete or not numeric,
// so "0.1,5,0.2,9,0.3" gives two points and an empty list gives none.
std::vector<PqPoint> ReadPqList(std::string_view list) {
    std::vector<PqPoint> points;
    std::string p, q;
    for (int k = 1; k <= kMaxPqPairs; ++k) {
        if (GetCsvField(p, list, 2 * k - 1) != 1 || GetCsvField(q, list, 2 * k) != 1) break;
        if (IsNumericStart(p) < 1 || IsNumericStart(q) < 1) break;
        points.push_back({AtoF(p), AtoF(q)});
    }
    return points;
}

std::vector<PqPoint> ReadPqList(const TableNumbers& numbers, int row, int field) {
    std::vector<PqPoint> points;
    for (int k = 1; k <= kMaxPqPairs; ++k) {
        // A field the list does not have reads as blank: it ends the list too.
        const CellNumber& p = numbers.Csv(row, field, 2 * k - 1);
        const CellNumber& q = numbers.Csv(row, field, 2 * k);
        if (p.numericStart < 1 || q.numericStart < 1) break;
        points.push_back({p.f, q.f});
    }
    return points;
}

// Index of the highest pressure, which parts the rising from the falling half of the test. Among
// equal maxima the first wins: 0.2, 0.5, 0.8, 0.8, 0.4 gives 2. Pressures of -99.9 or less are
// passed over, and -1 means that no point is left.
int PqPeakIndex(const std::vector<PqPoint>& points) {
    int peak = -1;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i].p <= -99.9) continue;
        if (peak < 0 || points[i].p > points[peak].p) peak = i;
    }
    return peak;
}

// The suffix goes inside the parentheses and the format goes around both: "1.5" with both flags
// and the format "[%s]" becomes "[(1.5以上)]". A format without "%s" is dropped and the text
// returned bare.
std::string LugeonValueText(std::string_view value, bool atLeast, bool parenthesised,
                            std::string_view format) {
    std::string t(value);
    if (atLeast) t += kAtLeast;
    if (parenthesised) t = "(" + t + ")";
    // The format is put together by hand, never handed to printf: it comes
    // from a setting.
    const size_t at = format.find("%s");
    if (at == std::string_view::npos) return t;
    return std::string(format.substr(0, at)) + t + std::string(format.substr(at + 2));
}

namespace {

// Plotting context of one test section. It is filled by position in DrawLugeonColumn, so the order
// of the fields must match that call.
struct LugeonGraph {
    SheetState& s;
    double left, right, top, bottom;
    double width;  // mm of the Q scale
    DevColor color;

    void Line(double x1, double d1, double x2, double d2, int style, int pen) {
        WorldLine(*s.Device, s.Transform, x1, d1, x2, d2, style, pen, color);
    }

    // Draws the line from the start point (q0, p0) to the Lugeon value at the pressure `pe`.
    void LugeonLine(double p0, double q0, double lugeon, double pe, double pMax, double qMax) {
        const auto x1 = LugeonOffsetOf(q0, qMax, width);
        const auto d1 = LugeonDepthOf(p0, top, bottom, pMax);
        const auto d2 = LugeonDepthOf(pe, top, bottom, pMax);
        if (!x1 || !d1 || !d2) return;
        // Worked out without the axis range: a value far beyond the scale is
        // cut back to the right edge below, not dropped to the left edge.
        double x2 = lugeon / qMax * width;
        double end = *d2;
        // Cuts the line at the right edge and keeps its slope. From 0 mm at 15 m towards 100 mm at
        // 10 m with a width of 50, it ends at 50 mm and 12.5 m. The 0.1 mm minimum keeps the
        // divisor away from zero.
        if (lugeon > qMax && x2 - *x1 > 0.1) {
            const double edge = width;
            end = *d1 + (end - *d1) * (edge - *x1) / (x2 - *x1);
            x2 = edge;
        }
        if (!std::isfinite(x2) || !std::isfinite(end)) return;
        Line(left + *x1, *d1, left + x2, end, kPenSolid, s.Settings->LugeonPlotWidth);
    }

    void Points(const std::vector<PqPoint>& points, double pMax, double qMax) {
        const int n = static_cast<int>(points.size());
        const int peak = PqPeakIndex(points);
        struct At {
            bool ok;
            double x, d;
        };
        std::vector<At> at;
        for (const PqPoint& pt : points) {
            const auto x = LugeonOffsetOf(pt.q, qMax, width);
            const auto d = LugeonDepthOf(pt.p, top, bottom, pMax);
            // Points off the scale keep their place in the list, so that its indices still match
            // `peak`.
            at.push_back({x && d, x ? left + *x : 0, d ? *d : 0});
        }
        const SystemSettings& set = *s.Settings;
        for (int j = 1; j < n; ++j) {
            // A point off its scale breaks the line on both sides.
            if (!at[j - 1].ok || !at[j].ok) continue;
            // j is the end of the segment, so the one arriving at the peak still counts as rising.
            // With a peak of -1 every segment is drawn as falling.
            if (j <= peak) {
                Line(at[j - 1].x, at[j - 1].d, at[j].x, at[j].d, kPenSolid, set.PqIncreaseWidth);
            } else {
                Line(at[j - 1].x, at[j - 1].d, at[j].x, at[j].d, set.PqDecreaseLineStyle,
                     set.PqDecreaseWidth);
            }
        }
        // The last of several points gets no circle, while a lone point does, as it would
        // otherwise leave no trace. With no points this is -1 and the loop does not run.
        const int circles = n == 1 ? 1 : n - 1;
        for (int i = 0; i < circles; ++i) {
            if (!at[i].ok) continue;
            WorldCircle(*s.Device, s.Transform, at[i].x, at[i].d, kPointRadius, kPenSolid,
                        set.PqIncreaseWidth, color);
        }
    }
};

}  // namespace

void DrawLugeonColumn(SheetState& s, int row, int mode) {
    if (!ColumnPainterRow(s, row) || mode < 1 || mode > 3) return;
    const RecordTable& tests = s.Tables->LugeonTable;
    const TableNumbers& numbers = s.Numbers.For(tests);
    const SystemSettings& set = *s.Settings;
    const ColumnBox box = ColumnBoxOf(s, row);
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    dc.SetTextAlign(box.flags | kAlignBottom);
    int width = s.Numbers.For(s.Style()).I(row, 2);
    // This width only scales the flow axis; the axis line itself runs across the column box.
    if (width < 1) width = kDefaultGraphWidth;
    const DevColor color = s.SheetColorValue(kLugeonPlotColor);
    const std::string limitFormat = BracketFormatFor(set.BracketKind[kLimitPressureBracket]);

    for (int r = 1; r <= std::min(kLugeonRows, tests.RowBound()); ++r) {
        // The first record without two numeric depths ends the table, so a blank row hides the
        // rows after it.
        if (numbers.NumericStart(r, 1) < 1 || numbers.NumericStart(r, 2) < 1) break;
        const double top = numbers.F(r, 1);
        const double bottom = numbers.F(r, 2);
        // Bits 1 and 2 add the suffix and the parentheses to the limit pressure, bits 4 and 8 do
        // the same for the Lugeon value: 6 means a limit in parentheses and a value with the
        // suffix.
        const int bits = numbers.I(r, 9);
        const std::string& limit = tests.At(r, 3);
        const std::string& lugeon = tests.At(r, 4);
        const CellNumber& lugeonValue = numbers.At(r, 4);
        if (mode == 1) {
            dc.SetTextAlign(box.flags);
            if (numbers.NumericStart(r, 3) >= 1) {
                // The limit stands lower than the Lugeon value so that both fit: in a section from
                // 10 to 15 m they are at 13 and 11.5 m.
                WorldTextOnPage(s, box.x, top + 0.6 * (bottom - top),
                                LugeonValueText(limit, bits & 1, bits & 2, limitFormat));
            }
            if (lugeonValue.numericStart >= 1) {
                WorldTextOnPage(s, box.x, top + 0.3 * (bottom - top),
                                LugeonValueText(lugeon, bits & 4, bits & 8, "%s"));
            }
            continue;
        }
        if (mode == 2) {
            if (lugeonValue.numericStart >= 1) {
                dc.SetTextAlign(box.flags);
                // Written from the parsed number with one decimal, whereas mode 1 shows the text
                // as entered.
                WorldTextOnPage(s, box.x, top, StrPrintf("%.1f", lugeonValue.f));
            }
            continue;
        }

        const double pMax = numbers.F(r, 7);
        const double qMax = numbers.F(r, 8);
        LugeonGraph g{s, box.left, box.right, top, bottom, static_cast<double>(width), color};
        // Without usable maxima the axes and the letter P are still drawn, but no line or points.
        const bool scaled = pMax >= kMinScale && qMax >= kMinScale;
        // The lines and points stay in their column and test section, a
        // circle's radius beyond it so that a point on an axis shows whole.
        const double rx = kPointRadius * wt.VerticalFactor / wt.HorizontalFactor;
        auto clipToSection = [&] {
            // Held by a pointer in the calling block, so that the clip covers the curves but not
            // the axes and letters drawn between the two uses.
            return std::make_unique<SheetClipScope>(s, box.left - rx, top - kPointRadius,
                                                    box.right + rx, bottom + kPointRadius);
        };
        if (scaled && lugeonValue.numericStart >= 1 && numbers.NumericStart(r, 5) >= 1) {
            const auto clip = clipToSection();
            g.LugeonLine(numbers.F(r, 5), numbers.F(r, 6), lugeonValue.f,
                         set.LugeonDefinitionPressure, pMax, qMax);
        }
        // The flow axis runs along the section's bottom, the pressure axis up the column's left
        // edge.
        g.Line(box.left, bottom, box.right, bottom, kPenSolid, set.AreaLineWidthX);
        g.Line(box.left, top, box.left, bottom, kPenSolid, set.AreaLineWidthY);
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        WorldTextOnPage(s, box.left + 0.8, top + 0.5 * s.CharHeight, "P");
        dc.SetTextAlign(kAlignRight | kAlignTop);
        if (numbers.NumericStart(r, 8) >= 1) {
            // The axis and its greatest flow stand together.
            DrawWholeOnPage(s, bottom - s.CharHeight, bottom + s.CharHeight, [&](double shift) {
                // The letter stands just above the axis and the maximum just below it; both take
                // the same shift so that they stay a pair.
                WorldText(*s.Device, wt, box.right, bottom + shift - s.CharHeight, "Q");
                WorldText(*s.Device, wt, box.right, bottom + shift, tests.At(r, 8));
            });
        }
        if (scaled) {
            const auto clip = clipToSection();
            g.Points(ReadPqList(numbers, r, 10), pMax, qMax);
        }
    }
}
