#include "kolsek/core/sectionpaging.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionlayoutsheet.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionrenderer.h"

double LastBoringDistance(const BoringTable& borings) {
    int last = 0;
    for (int row = 1; row <= kMaxBorings && IsNumericStart(borings.At(row, 1)) == 1; ++row) {
        last = row;
    }
    return AtoFInRange(borings.At(last, 1), -1e9, 1e9, 0.0);
}

int SectionPageCount(double last, int start, int perPage, int overlap) {
    const double advance = static_cast<double>(perPage) - overlap;
    // An edited file can hold an overlap as long as the page: the pages would
    // never advance, so the figure is one page.
    if (advance <= 0) return 1;
    const double pages = (last - start) / advance + 0.01;
    if (!(pages > 0)) return 1;
    if (pages > 100000) return 100000;
    return static_cast<int>(pages) + 1;
}

namespace {

// Metres from one printed page to the next: the span less its overlap, or
// the whole span when the overlap would leave no step.
double PageStep(int span, int overlap) {
    return span - overlap > 0 ? static_cast<double>(span) - overlap : static_cast<double>(span);
}

// A count of pages held between 1 and what an int holds.
int ClampCount(double v) {
    if (!(v >= 1)) return 1;
    if (v >= INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

// Numbers of the boring table as the renderer reads them.
double BoringNumber(const std::string& text) { return SectionNumber(text); }

}  // namespace

double PrintedFigureTop(double storedTop, double figureTop, int depthPerPage) {
    if (storedTop >= figureTop && storedTop - figureTop < depthPerPage) return storedTop;
    return std::ceil(figureTop);
}

int SectionPrintPlan::Pages() const {
    const double pages = static_cast<double>(columns) * bands;
    return pages >= INT_MAX ? INT_MAX : static_cast<int>(pages);
}

namespace {

// Page `page` (from 1), held to the pages there are, counted from 0: its
// column is the index modulo the columns, its band the index over them.
long long PageIndex(const SectionPrintPlan& plan, int page) {
    return std::clamp<long long>(page, 1, std::max(1, plan.Pages())) - 1;
}

}  // namespace

double SectionPrintPlan::LeftOf(int page) const {
    return firstLeft + static_cast<double>(PageIndex(*this, page) % columns) * columnStep;
}

double SectionPrintPlan::TopOf(int page) const {
    return firstTop - static_cast<double>(PageIndex(*this, page) / columns) * bandStep;
}

namespace {

// The first and the last of the pages `step` apart, `span` long, the first
// starting at `origin`, that an extent from `from` to `to` reaches: the
// first whose far edge lies beyond `from`, the last whose near edge lies
// before `to` (an extent ending on a page's edge reaches no page of nothing,
// and one of no length the page it lies on). May be negative.
std::pair<double, double> PagesReached(double from, double to, double origin, double span,
                                       double step) {
    constexpr double kEdge = 1e-6;
    const double first = std::floor((from - origin - span) / step + kEdge) + 1;
    const double last = std::max(first, std::ceil((to - origin) / step - kEdge) - 1);
    return {first, last};
}

// The figure's extent in m: along the section every row whole (each boring
// with all it draws, each ruler with its ticks, labels and title) and the
// sketch with the title notes; up, the highest point that the borings with
// the rulers moved beside them reach, or without a boring the rulers'.
struct FigureSpan {
    double left = 0;
    double right = 0;
    SectionBox cover;
};

FigureSpan SpanOfFigure(const SectionState& state, const SectionSettingsLine& line, int last,
                        const std::vector<SectionBox>& drawn, const SectionBox& sketch) {
    SectionBox across = sketch;
    SectionBox figure;
    if (last >= 0) {
        SectionTransform st;
        st.DistanceScale = line.DistanceScale;
        st.DepthScale = line.DepthScale;
        const std::vector<RulerPlace> rulers = PlaceRulers(state, line, st, drawn);
        figure = FigureCover(state, rulers, last, st, drawn);
        across.Add(figure);
        for (int row = 0; row <= last; ++row) {
            if (!state.Borings.HasLog(row)) across.Add(rulers[row].cover);
        }
    }
    return FigureSpan{across.left / 10, across.right / 10, figure};
}

}  // namespace

std::optional<double> FigureTopOf(const SectionBox& borings, const SectionBox& sketch) {
    SectionBox figure = borings;
    figure.Add(sketch);
    if (figure.empty) return std::nullopt;
    return -figure.top;
}

SectionPrintPlan PlanSectionPrint(SectionState& state, const SectionSettingsLine& line) {
    SectionPrintPlan plan;
    plan.firstLeft = line.PageStartDistance;
    plan.firstTop = line.FigureTopElevation;
    plan.columnStep = PageStep(line.DistancePerPage, line.DistanceOverlap);
    plan.bandStep = PageStep(line.DepthPerPage, line.DepthOverlap);
    if (line.DistancePerPage <= 0 || line.DepthPerPage <= 0) return plan;
    // The boring table as the drawing reads it: the blocks of the main work
    // file, when they changed, bring it up to date as they are measured.
    const std::vector<SectionBox>& drawn = BoringDrawingBoxes(state);
    const BoringTable& borings = state.Borings;
    int last = -1;
    for (int row = 0; row <= kBoringLastRow && IsNumericStart(borings.At(row, 1)) == 1; ++row) {
        last = row;
    }
    // Every page draws the sketch and the title notes over the rows, so the
    // pages reach them as they reach the borings: a note the window shows is
    // never left off the print.
    const SectionBox& sketch = SketchDrawingBox(state);
    if (last < 0 && sketch.empty) return plan;

    bool anyBoring = false;
    double low = 0;
    for (int row = 0; row <= last; ++row) {
        if (!borings.HasLog(row)) continue;
        const double bottom = BoringNumber(borings.At(row, 7)) - BoringNumber(borings.At(row, 8));
        low = anyBoring ? std::min(low, bottom) : bottom;
        anyBoring = true;
    }
    if (!sketch.empty) low = anyBoring ? std::min(low, -sketch.bottom) : -sketch.bottom;

    // Columns k = 0, 1, ... from the page start, back to the whole metre
    // before the figure when it begins before the start; up to the column
    // of the last row as the view counts its pages, and on while a row or
    // the sketch reaches further.
    const FigureSpan span = SpanOfFigure(state, line, last, drawn, sketch);
    double origin = line.PageStartDistance;
    if (span.left < origin) origin = std::floor(span.left);
    const auto [firstColumn, lastReached] =
        PagesReached(span.left, span.right, origin, line.DistancePerPage, plan.columnStep);
    const int viewPages =
        last < 0 ? 1
                 : SectionPageCount(BoringNumber(borings.At(last, 1)), static_cast<int>(origin),
                                    line.DistancePerPage, line.DistanceOverlap);
    const double lastRow = viewPages - 1;
    const double fromStart = std::max(0.0, firstColumn);
    plan.firstLeft = origin + fromStart * plan.columnStep;
    plan.columns = ClampCount(std::max({fromStart, lastReached, lastRow}) - fromStart + 1);

    // Bands k = 0, 1, ... down from the top the print starts at, the last
    // holding the deepest bottom. Without a boring or a sketch the band at
    // the figure top is the figure.
    const std::optional<double> figureTop =
        FigureTopOf(anyBoring ? span.cover : SectionBox{}, sketch);
    if (!figureTop) return plan;
    plan.hasTop = true;
    plan.figureTop = *figureTop;
    const double top = PrintedFigureTop(line.FigureTopElevation, *figureTop, line.DepthPerPage);
    const double lastBand = std::max(0.0, std::ceil((top - line.DepthPerPage - low) / plan.bandStep));
    plan.firstTop = top;
    plan.bands = ClampCount(lastBand + 1);
    return plan;
}

PaperMm SectionStartPaperMm(const SectionSystemSettings& system) {
    const bool sizeKnown = system.PaperSize == 0 || system.PaperSize == 1;
    const bool orientationKnown = system.PaperOrientation == 0 || system.PaperOrientation == 1;
    if (system.ApplyPaperAtStart != 1 || !sizeKnown || !orientationKnown) return PaperMm{210, 297};
    PaperMm paper = system.PaperSize == 0 ? PaperMm{297, 420} : PaperMm{210, 297};
    if (system.PaperOrientation == 1) std::swap(paper.width, paper.height);
    return paper;
}

SectionSettingsLine LineForPaper(const SectionSettingsLine& line,
                                 const SectionSystemSettings& system, PaperMm paper) {
    SectionSettingsLine lowered = line;
    LowerPageRangesToPaper(lowered, system, paper.width, paper.height);
    return lowered;
}

void ApplyPaperMm(SectionState& state, int widthMm, int heightMm) {
    state.SectionPaperWidthMm = widthMm;
    state.SectionPaperHeightMm = heightMm;
    FillPerPageValues(state.Line, state.System, widthMm, heightMm);
}

bool ApplyPrinterPage(SectionState& state, int pageWidthPx, int pageHeightPx, int dpiX, int dpiY,
                      MessageSink* sink) {
    if (dpiX <= 0 || dpiY <= 0 || pageWidthPx <= 0 || pageHeightPx <= 0) {
        if (sink) sink->ShowText("デバイス情報読み込みエラー");
        ApplyPaperMm(state, kFallbackPaperMm, kFallbackPaperMm);
        return false;
    }
    ApplyPaperMm(state, static_cast<int>(pageWidthPx * 25.4 / dpiX),
                 static_cast<int>(pageHeightPx * 25.4 / dpiY));
    return true;
}

int SectionScrollSide(int screenWidthPx) {
    const int mm = screenWidthPx < 800 ? 440 : screenWidthPx < 1000 ? 500 : 600;
    return static_cast<int>(mm * 3.779527559055118);
}

ScrollSizes SectionScrollSizes(int side) { return ScrollSizes{side, side / 4, side / 16}; }
