#include "kolv/sheet/groundwatercolumns.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/patterndispatch.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"

namespace {

constexpr int kDailyRows = 50;
constexpr int kResultRows = 40;
constexpr int kLoggingRows = 30;
constexpr int kElapsedTimes = 25;
constexpr double kSmallestReading = 0.000001;
constexpr int kNotDetectedPattern = 20200;
// Dashes of the daily line that asks for them, device pixels.
constexpr int kDailyDash = 4;

// Where a level written after the day's work stands on its baseline instead
// of its bottom, so that it keeps clear of the level written before it.
constexpr double kTightDay = 0.6;
// How far below the start of its day the level before the day's work hangs.
constexpr double kBeforeDrop = 0.04;

bool IsNumber(std::string_view text) { return IsNumericStart(text) >= 1; }

bool PainterRow(const SheetState& s, int row) {
    return row >= 1 && row <= kMaxDisplayRows - 1 && s.ColumnDrawable(row);
}

struct ResultMark {
    const char* text;
    int kind;
};
// Searched in this order; the first found decides. "上" comes before "流",
// so that an upward flow is not taken for an inflow.
const ResultMark kResultMarks[] = {{"→", 1}, {"↑", 2}, {"↓", 3}, {"■", 4}, {"上", 2},
                                   {"下", 3}, {"流", 1}, {"非", 4}, {"そ", 9}};
const char* const kResultArrows[] = {"", "→", "↑", "↓"};

const char kBackgroundLabel[] = "B.G.";
const char kStartLabel[] = "0";

std::string CsvField(const std::string& line, int n) {
    std::string field;
    if (GetCsvField(field, line, n) != 1) field.clear();
    return field;
}

}  // namespace

void DrawDailyWaterLevelColumn(SheetState& s, int row, int mode) {
    if (!PainterRow(s, row)) return;
    const TableNumbers& days = s.Numbers.For(s.Tables->DailyWaterLevelTable);
    const RecordTable& dayTexts = s.Tables->DailyWaterLevelTable;
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const int placement = s.Numbers.For(s.Style()).I(row, 20);
    const int flags = StyleTextAlign(s, row, 0);
    const double x = PlaceInInterval(flags, x1, x2);
    const double w = s.CharWidth;
    const double h = s.CharHeight;
    const int pen = s.Settings->RuledLineWidth;

    // A day above the page's top (a level above the collar, as imported
    // files give them) would stand in the headings above the data area: on a
    // page from the surface such days stand one under the other from the top
    // of the data area, each in room for two lines and without a line of its
    // own, and the days after them start below them.
    const bool fromSurface = s.PageTop < 0.01;
    const double room = 2 * h + kBeforeDrop;
    double held = s.PageTop;  // where the days held in the data area end
    double previous = 0.0;
    if (days.IsNumber(1, 1) && days.F(1, 1) < 0) previous = days.F(1, 1) - 1.0;
    const int last = std::min(kDailyRows, dayTexts.RowBound());
    for (int r = 1; r <= last && days.IsNumber(r, 1); ++r) {
        const double d = days.F(r, 1);
        const bool above = fromSurface && d < s.PageTop;
        // A day whose depth lies within the room the days above took.
        const bool pressed = fromSurface && !above && d < held;
        double top = previous;
        double bottom = d;
        if (above || pressed) {
            top = held;
            bottom = held + room;
            held = bottom;
        }
        if (above) {
            // No line: its depth lies above the data area.
        } else if (mode == 1 && (days.I(r, 8) & 1)) {
            WorldDashedLine(*s.Device, s.Transform, x1, d, x2, d, kDailyDash, kDailyDash, pen, 0);
        } else {
            WorldLine(*s.Device, s.Transform, x1, d, x2, d, kPenSolid, pen, 0);
        }
        auto box = [&](double anchor, int forced, const std::string& text) {
            DrawBoxText(s, x1, x2, x, top, anchor, bottom, flags, placement, forced, w, h, text);
        };
        if (mode == 1) {
            box(bottom, -1, dayTexts.At(r, 2));
        } else if (mode == 2) {
            if (days.IsNumber(r, 3)) {
                box(top + kBeforeDrop, kAlignTop, StrPrintf("%5.2f", days.F(r, 3)));
            }
            if (days.IsNumber(r, 4)) {
                const bool tight = DepthLess(bottom - top, kTightDay);
                box(bottom, tight ? kAlignBaseline : kAlignBottom,
                    StrPrintf("%5.2f", days.F(r, 4)));
            }
        } else if (mode == 3 && days.IsNumber(r, 6)) {
            box(bottom, -1, StrPrintf("%5.2f", days.F(r, 6)));
        }
        previous = above || pressed ? held : d;
    }
}

int LoggingResultClass(std::string_view result) {
    std::string head;
    MbcsMid(head, result, 1, 8);
    for (const ResultMark& mark : kResultMarks) {
        if (MbcsFind(head, mark.text) != std::string_view::npos) return mark.kind;
    }
    return 0;
}

void DrawLoggingResultColumn(SheetState& s, int row, int) {
    if (!PainterRow(s, row)) return;
    DrawDevice& dc = *s.Device;
    const RecordTable& results = s.Tables->LoggingResultTable;
    const TableNumbers& numbers = s.Numbers.For(results);
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const double T = s.PageTop;
    const double B = s.PageBottom;
    const int ruled = s.Settings->RuledLineWidth;
    const int hatchPen = std::max(2, s.Settings->PatternPenWidthIndex + 1);
    auto across = [&](double d) {
        WorldLine(dc, s.Transform, x1, d, x2, d, kPenSolid, ruled, 0);
    };
    const int last = std::min(kResultRows, results.RowBound());
    for (int r = 1; r <= last; ++r) {
        if (!numbers.IsNumber(r, 1) || !numbers.IsNumber(r, 2)) return;
        const double top = numbers.F(r, 1);
        const double bottom = numbers.F(r, 2);
        // This row belongs to a later page. A row out of depth order may
        // follow it, so the rows after it are still looked at.
        if (bottom > B) continue;
        const int kind = LoggingResultClass(results.At(r, 3));
        if (kind >= 1 && kind <= 3) {
            ClipToWorldRect(dc, s.Transform, 0, T, s.SheetRightEdgeMm, B);
            const double end = DrawItemText(s, 0, row, top, bottom, bottom, -1, s.CharWidth,
                                            s.CharHeight, kResultArrows[kind]);
            across(top);
            DrawLeaderLine(s, x1, x2, bottom, end, bottom, 0.6, ruled);
            dc.ResetClip();
        } else if (kind == 4) {
            if (top < B && bottom > T) {
                ClipToWorldRect(dc, s.Transform, x1, std::max(top, T), x2 - 0.1,
                                std::min(bottom, B));
                DrawPatternElementScaled(dc, s.Transform, kNotDetectedPattern, x1, top, x2, bottom,
                                         1.0, hatchPen, 0, 0);
                dc.ResetClip();
            }
        } else if (kind == 9) {
            across(top);
            across(bottom);
        }
    }
}

void DrawLoggingDataGraph(SheetState& s, int row, int) {
    if (!PainterRow(s, row)) return;
    DrawDevice& dc = *s.Device;
    const double low = s.TitleNumber(71).f;
    const double high = s.TitleNumber(72).f;
    // An empty, zero or reversed scale has no logarithmic width to draw on.
    if (!(low > kSmallestReading && high > kSmallestReading && high > low)) return;
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const double logLow = std::log10(low);
    const double logHigh = std::log10(high);
    auto xOf = [&](double v) { return InterpolateLinear(std::log10(v), logLow, logHigh, x1, x2); };
    const DevColor colour = static_cast<DevColor>(s.SheetColorValue(kGwLogPlotColor));
    dc.SetTextAlign(kAlignRight | kAlignTop);
    ClipToWorldRect(dc, s.Transform, x1, s.PageTop, x2, s.PageBottom);

    const RecordTable& data = s.Tables->LoggingDataTable;
    const TableNumbers& numbers = s.Numbers.For(data);
    std::vector<double> depths;
    std::vector<bool> starts;
    const int last = std::min(kLoggingRows, data.RowBound());
    for (int r = 1; r <= last && numbers.IsNumber(r, 1); ++r) {
        const bool divider = numbers.I(r, 2) == 1;
        const bool start = r == 1 || numbers.I(r - 1, 2) == 1;
        const double d = numbers.F(r, 1);
        depths.push_back(d);
        starts.push_back(start);
        if (divider || start) {
            WorldLine(dc, s.Transform, x1, d, x2, d, kPenSolid, s.Settings->AreaLineWidthX,
                      colour);
        }
    }
    const int n = static_cast<int>(depths.size());
    // The reading of elapsed time k in row i, or a negative value when there is none.
    auto reading = [&](int i, int k) {
        const CellNumber& v = numbers.Csv(i + 1, 3, k);
        if (!v.IsNumber()) return -1.0;
        const double value = v.f;
        return value < kSmallestReading ? -1.0 : value;
    };

    for (int k = 1; k <= kElapsedTimes; ++k) {
        bool open = false;
        double px = 0, py = 0;
        for (int i = 0; i < n; ++i) {
            const double v = reading(i, k);
            if (v < 0) {
                open = false;
                continue;
            }
            if (starts[i]) open = false;
            const double x = xOf(v);
            if (open) {
                WorldLine(dc, s.Transform, px, py, x, depths[i], kPenSolid,
                          s.Settings->GwLogPlotWidth, colour);
            }
            px = x;
            py = depths[i];
            open = true;
        }
    }

    for (int k = 1; k <= kElapsedTimes; ++k) {
        std::string label = k == 1   ? std::string(kBackgroundLabel)
                            : k == 2 ? std::string(kStartLabel)
                                     : CsvField(s.TitleItem(73), k - 2);
        if (label.empty()) break;
        // The elapsed times of item 73 carry their unit; the background
        // reading and the start do not.
        if (k >= 3 && IsNumber(label)) label += s.TitleItem(70);
        for (int i = 0; i < n; ++i) {
            if (!starts[i]) continue;
            const double v = reading(i, k);
            if (v >= 0) WorldTextOnPage(s, xOf(v), depths[i], label);
        }
    }
    dc.ResetClip();
}
