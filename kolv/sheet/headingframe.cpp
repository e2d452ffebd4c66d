#include "kolv/sheet/headingframe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "common/numtext.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/nvaluegraph.h"

namespace {

constexpr int kBlowCountItem = 3104;
constexpr int kLoggingGraphItem = 3501;
constexpr int kMiniRamItem = 1047;
// Column 3402 has no right border in the heading area: its heading runs on
// into the next column.
constexpr int kOpenHeadingItem = 3402;
constexpr int kLoggingFamily = 3500;

constexpr std::array<double, 3> kThreeSteps = {1, 2, 5};
constexpr std::array<double, 9> kNineSteps = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kMaxDecades = 1000;
// Positions closer than this to an end of the scale count as the end, so
// that log10(500) and log10(5) + 2 meet whatever their last bit.
constexpr double kLogTolerance = 1e-9;
constexpr double kLargestWholeLabel = 1e15;

bool IsGroupHead(int code) { return code >= 3100 && code <= 3800 && code % 100 == 0; }

int Family(int code) { return code / 100 * 100; }

bool HasUnderlinedTitle(int family) {
    return family == 3100 || family == 3200 || family == 3300 || family == 3400 || family == 3600 ||
           family == 3700 || family == 3800;
}

int CodeOfRow(const SheetState& s, int row) { return s.Numbers.For(s.Style()).I(row, 1); }

void Ruled(SheetState& s, double x1, double y1, double x2, double y2) {
    WorldLine(*s.Device, s.Transform, x1, y1, x2, y2, kPenSolid, s.Settings->RuledLineWidth, 0);
}

void Framed(SheetState& s, double x1, double y1, double x2, double y2) {
    WorldLine(*s.Device, s.Transform, x1, y1, x2, y2, kPenSolid, s.Settings->FrameLineWidth, 0);
}

// The group boxes and column borders, row by row. A group head opens a box
// over itself and the members its group count names; the box closes with a
// border from the top of the area down to the title underline.
void DrawColumnBorders(SheetState& s, double top, double yU, double yW) {
    const double logTop = s.HeadingRowY[12];
    const int lastRow = s.ColumnEdgeCount - 1;
    int previous = 0;
    int groupEnd = 0;
    for (int i = 1; i <= lastRow; ++i) {
        const int code = CodeOfRow(s, i);
        double borderTop = top;
        if (IsGroupHead(code)) {
            // A group count from a style file that reaches past the last
            // column ends the group there.
            const int members = std::clamp(s.Numbers.For(s.Style()).I(i, 21), 0, lastRow - i);
            groupEnd = i + members;
        }
        const int family = Family(code);
        if (HasUnderlinedTitle(family)) {
            Ruled(s, s.EdgeX(i), yU, s.EdgeX(i + 1), yU);
            borderTop = yU;
        } else if (family == kLoggingFamily) {
            Ruled(s, s.EdgeX(i), yW, s.EdgeX(i + 1), yW);
            borderTop = yW;
        }
        if (code == kOpenHeadingItem) borderTop = logTop;
        Ruled(s, s.EdgeX(i + 1), borderTop, s.EdgeX(i + 1), logTop);
        if (Family(previous) != family && !IsGroupHead(code) && groupEnd > 0) {
            Ruled(s, s.EdgeX(i), top, s.EdgeX(i), yU);
        }
        if (i == groupEnd && i + 1 < s.ColumnEdgeCount) {
            Ruled(s, s.EdgeX(i + 1), top, s.EdgeX(i + 1), borderTop);
            groupEnd = 0;
        }
        previous = code;
    }
}

}  // namespace

double HeadingSettingY(const SheetState& s, int setting) {
    const int line = std::clamp(setting + 1, 1, 13);
    return s.HeadingRowY[line - 1];
}

void DrawHeadingFrame(SheetState& s) {
    const SystemSettings& set = *s.Settings;
    const auto& y = s.HeadingRowY;
    const double top = s.Geometry.HeadingTop;
    const double left = s.EdgeX(1);
    const double right = s.EdgeX(s.ColumnEdgeCount);
    Framed(s, left, top, left, y[12]);
    Framed(s, right, top, right, y[12]);
    Framed(s, left, top, right, top);
    Ruled(s, left, y[12], right, y[12]);

    const double yU = HeadingSettingY(s, set.GroupTitleUnderlineRow);
    const double yM = HeadingSettingY(s, set.GwLogTitleMethodRow);
    const double yW = HeadingSettingY(s, set.GwLogTitleUnderlineRow);
    if (s.ColumnEdgeCount - 1 >= 2) DrawColumnBorders(s, top, yU, yW);

    // The method text of groundwater logging spans 3501 and the next column.
    const int loggingRow = s.FindItem(kLoggingGraphItem);
    if (s.ColumnDrawable(loggingRow)) {
        Ruled(s, s.EdgeX(loggingRow), yM, s.EdgeX(loggingRow + 2), yM);
    }

    // The quarters of the blow-count column: three for the blows per 100 mm
    // under their sub-heading, the last for the column's own heading.
    const int blowRow = s.FindItem(kBlowCountItem);
    if (s.ColumnDrawable(blowRow)) {
        const double x0 = s.EdgeX(blowRow);
        const double q = (s.EdgeX(blowRow + 1) - x0) / 4;
        const int u = std::clamp(set.GroupTitleUnderlineRow + 1, 1, 13);
        const double yQ = y[std::min(u + 2, 12)];
        Ruled(s, x0, yQ, x0 + 3 * q, yQ);
        Ruled(s, x0 + q, yQ, x0 + q, y[12]);
        Ruled(s, x0 + 2 * q, yQ, x0 + 2 * q, y[12]);
        Ruled(s, x0 + 3 * q, yU, x0 + 3 * q, y[12]);
    }
}

std::vector<LogScaleLabel> LogScaleLabels(double a, double b, bool nine) {
    std::vector<LogScaleLabel> labels;
    // The ends come from title items: an end that is no finite number has no
    // decades to label.
    if (!std::isfinite(a) || !std::isfinite(b)) return labels;
    if (a < 0.000001) return labels;
    a = std::fabs(a);
    b = std::fabs(b);
    if (b < a) std::swap(a, b);
    // After the swap the low end may be the one that is 0: no scale then.
    if (a < 0.000001) return labels;
    const double low = std::log10(a);
    const double high = std::log10(b);
    const int exponent = static_cast<int>(low);
    const double scale = std::pow(10.0, exponent);
    const int count = nine ? 9 : 3;
    const double* mantissas = nine ? kNineSteps.data() : kThreeSteps.data();
    int k = 1;
    int decade = 0;
    double factor = 1;
    for (;;) {
        if (k > count) {
            ++decade;
            factor *= 10;
            k = 1;
        }
        if (decade > kMaxDecades) break;
        const double m = mantissas[k - 1];
        const double position = std::log10(m) + decade + exponent;
        if (position >= high - kLogTolerance) break;
        if (position > low + kLogTolerance) {
            const double value = factor * m * scale;
            // Whole values print as integers; the small rounding of the
            // power of ten must not turn 3 into 2. Beyond what a long holds
            // exactly they print as powers of ten, as the small ones do.
            const bool whole = value >= 1 - kLogTolerance && value < kLargestWholeLabel;
            const std::string text =
                whole ? StrPrintf("%ld", static_cast<long>(std::floor(value + kLogTolerance)))
                      : StrPrintf("%.g", value);
            labels.push_back({position, text});
        }
        ++k;
    }
    return labels;
}

void DrawLogScaleLabels(SheetState& s, double xa, double xb, double y, double a, double b,
                        bool nine) {
    const std::vector<LogScaleLabel> labels = LogScaleLabels(a, b, nine);
    if (labels.empty()) return;
    const double low = std::log10(std::fabs(a));
    const double high = std::log10(std::fabs(b));
    s.Device->SetTextAlign(kAlignBottom | kAlignCenter);
    for (const LogScaleLabel& label : labels) {
        const double x = InterpolateLinear(label.position, low, high, xa, xb);
        WorldText(*s.Device, s.Transform, x, y, label.text);
    }
}

namespace {

// How far the full-scale label of a graph scale ends inside the column's
// right border (mm).
constexpr double kScaleLabelInset = 0.4;
// The least space between an inner label and the full-scale label (mm).
constexpr double kScaleLabelGap = 0.5;

// The labels 0, step, ... full of a linear graph scale across x0..x1, standing
// on y. Each value below the full scale is written "%2d", centred on its grid
// line: the blank before the single "0" keeps that digit off the left border.
// The full scale ends 0.4 mm inside the right border: centred there, as the
// grid line would have it, half of it would stand over the next column. An
// inner label is left out where it would reach past a border of the column
// or run into the full-scale label, which stands left of its grid line.
void DrawScaleLabels(SheetState& s, double x0, double x1, double y, int full, int step) {
    DrawDevice& dc = *s.Device;
    auto widthMm = [&](std::string_view text) {
        return dc.TextExtent(text).cx / s.Transform.HorizontalFactor;
    };
    const std::string last = StrPrintf("%d", full);
    const double lastStart = x1 - kScaleLabelInset - widthMm(last) - kScaleLabelGap;
    dc.SetTextAlign(kAlignBottom | kAlignCenter);
    for (int v = 0; v < full; v += step) {
        const std::string text = StrPrintf("%2d", v);
        const double x = x0 + v * (x1 - x0) / full;
        const double half = widthMm(text) / 2;
        if (v > 0 && (x - half < x0 || x + half > std::min(x1, lastStart))) continue;
        WorldText(dc, s.Transform, x, y, text);
    }
    dc.SetTextAlign(kAlignBottom | kAlignRight);
    WorldText(dc, s.Transform, x1 - kScaleLabelInset, y, last);
    dc.SetTextAlign(kAlignBottom | kAlignCenter);
}

}  // namespace

void DrawGraphScales(SheetState& s) {
    DrawDevice& dc = *s.Device;
    const double y = s.HeadingRowY[12];
    dc.SetTextAlign(kAlignBottom | kAlignCenter);

    // The mini-ram graph is read on the N-value graph's scale, always to 50.
    for (const auto& [code, full] : {std::pair{3101, NValueFullScale(s.Settings->NValueGraphMax)},
                                     std::pair{kMiniRamItem, 50}}) {
        const int row = s.FindItem(code);
        if (!s.ColumnDrawable(row)) continue;
        const double x0 = s.EdgeX(row);
        const double x1 = s.EdgeX(row + 1);
        DrawScaleLabels(s, x0, x1, y, full, full == 100 ? 20 : 10);
    }
    for (int code : {2301, 2302}) {
        const int row = s.FindItem(code);
        if (!s.ColumnDrawable(row)) continue;
        DrawScaleLabels(s, s.EdgeX(row), s.EdgeX(row + 1), y, 100, 20);
    }
    const int logRow = s.FindItem(kLoggingGraphItem);
    if (s.ColumnDrawable(logRow)) {
        DrawLogScaleLabels(s, s.EdgeX(logRow), s.EdgeX(logRow + 1), y, s.TitleNumber(71).f,
                           s.TitleNumber(72).f, false);
    }
    dc.SetTextAlign(kAlignLeft);
}

void HeadingFramePainter(SheetState& s, int, int) { DrawHeadingFrame(s); }

void GraphScalesPainter(SheetState& s, int, int) { DrawGraphScales(s); }
