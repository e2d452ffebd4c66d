#include "kolsek/core/sectionpaging.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionlayoutsheet.h"
#include "kolsek/core/sectionlogfiles.h"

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

namespace {

// The whole grid as one run, for a plan that prints every page of it.
SectionPrintPlan::Run WholeGrid(const SectionPrintPlan& plan) {
    SectionPrintPlan::Run run;
    run.bandCount = plan.bands;
    run.spans = {{0, plan.columns - 1}};
    run.perBand = plan.columns;
    return run;
}

long long PlannedPages(const SectionPrintPlan& plan) {
    if (plan.runs.empty()) return static_cast<long long>(plan.columns) * plan.bands;
    const SectionPrintPlan::Run& last = plan.runs.back();
    return last.firstPage + last.perBand * last.bandCount;
}

// The column and the band of printed page `page`, both from 0.
std::pair<int, int> CellOf(const SectionPrintPlan& plan, int page) {
    const long long index = std::clamp<long long>(page, 1, std::max(1, plan.Pages())) - 1;
    const SectionPrintPlan::Run whole = plan.runs.empty() ? WholeGrid(plan) : SectionPrintPlan::Run{};
    const SectionPrintPlan::Run* run = plan.runs.empty() ? &whole : &plan.runs.front();
    for (const SectionPrintPlan::Run& r : plan.runs) {
        if (r.firstPage <= index) run = &r;
    }
    const long long within = index - run->firstPage;
    const int band = run->firstBand + static_cast<int>(within / run->perBand);
    long long column = within % run->perBand;
    for (const auto& [first, last] : run->spans) {
        if (column <= last - first) return {first + static_cast<int>(column), band};
        column -= last - first + 1;
    }
    return {run->spans.back().second, band};
}

}  // namespace

int SectionPrintPlan::Pages() const {
    const long long pages = PlannedPages(*this);
    return pages >= INT_MAX ? INT_MAX : static_cast<int>(pages);
}

double SectionPrintPlan::LeftOf(int page) const {
    return firstLeft + CellOf(*this, page).first * columnStep;
}

double SectionPrintPlan::TopOf(int page) const {
    return firstTop - CellOf(*this, page).second * bandStep;
}

namespace {

// The first and the last of the pages `step` apart, `span` long, the first
// starting at `origin`, that an extent from `from` to `to` reaches: the
// first whose far edge lies beyond `from`, the last whose near edge lies
// before `to` (an extent ending on a page's edge reaches no page of nothing,
// and one of no length the page it lies on). May be negative or lie past the
// last page.
std::pair<double, double> PagesReached(double from, double to, double origin, double span,
                                       double step) {
    constexpr double kEdge = 1e-6;
    const double first = std::floor((from - origin - span) / step + kEdge) + 1;
    const double last = std::max(first, std::ceil((to - origin) / step - kEdge) - 1);
    return {first, last};
}

// The pages of the grid that hold a part: per run of bands that the same
// parts reach, the columns they reach, joined where they touch.
std::vector<SectionPrintPlan::Run> PrintedRuns(const SectionPrintPlan& plan,
                                               const SectionSettingsLine& line,
                                               const std::vector<SectionBox>& parts) {
    struct Cells {
        int c0, c1, b0, b1;
    };
    std::vector<Cells> cells;
    std::vector<int> cuts;
    for (const SectionBox& part : parts) {
        if (part.empty) continue;
        const auto [c0, c1] = PagesReached(part.left / 10, part.right / 10, plan.firstLeft,
                                           line.DistancePerPage, plan.columnStep);
        // Bands counted down from the first band's top.
        const auto [b0, b1] = PagesReached(plan.firstTop + part.top, plan.firstTop + part.bottom,
                                           0, line.DepthPerPage, plan.bandStep);
        // Off the grid it reaches no page.
        if (!(c1 >= 0 && c0 <= plan.columns - 1 && b1 >= 0 && b0 <= plan.bands - 1)) continue;
        const Cells c{static_cast<int>(std::max(c0, 0.0)),
                      static_cast<int>(std::min(c1, plan.columns - 1.0)),
                      static_cast<int>(std::max(b0, 0.0)),
                      static_cast<int>(std::min(b1, plan.bands - 1.0))};
        cells.push_back(c);
        cuts.push_back(c.b0);
        cuts.push_back(c.b1 + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<SectionPrintPlan::Run> runs;
    long long printed = 0;
    for (size_t k = 0; k + 1 < cuts.size() && printed < INT_MAX; ++k) {
        std::vector<std::pair<int, int>> reached;
        for (const Cells& c : cells) {
            if (c.b0 <= cuts[k] && cuts[k] <= c.b1) reached.emplace_back(c.c0, c.c1);
        }
        if (reached.empty()) continue;
        std::sort(reached.begin(), reached.end());
        SectionPrintPlan::Run run;
        run.firstBand = cuts[k];
        run.bandCount = cuts[k + 1] - cuts[k];
        run.firstPage = printed;
        for (const auto& [first, last] : reached) {
            if (!run.spans.empty() && first <= run.spans.back().second + 1) {
                run.spans.back().second = std::max(run.spans.back().second, last);
            } else {
                run.spans.emplace_back(first, last);
            }
        }
        for (const auto& [first, last] : run.spans) run.perBand += last - first + 1;
        printed += run.perBand * run.bandCount;
        runs.push_back(std::move(run));
    }
    return runs;
}

// The figure's extent in m: along the section its borings with their
// frames, captions, flags and marks, and the rulers placed beside them
// (without a boring the rulers are the figure); up, the highest point they
// reach. Empty when no row is placed. With it the parts a printed page must
// hold one of: the figure's, and the sketch layers and title notes drawn over it.
struct FigureSpan {
    bool any = false;
    double left = 0;
    double right = 0;
    double top = 0;
    std::vector<SectionBox> parts;
};

FigureSpan SpanOfFigure(const SectionState& state, const SectionSettingsLine& line, int last) {
    SectionTransform st;
    st.DistanceScale = line.DistanceScale;
    st.DepthScale = line.DepthScale;
    FigureSpan span;
    span.parts = FigureParts(state, PlaceRulers(state, line, st), last, st);
    SectionBox figure;
    for (const SectionBox& part : span.parts) figure.Add(part);
    span.any = !figure.empty;
    span.left = figure.left / 10;
    span.right = figure.right / 10;
    span.top = -figure.top;
    const std::vector<SectionBox> drawnOver = SketchAndNoteCovers(state, st);
    span.parts.insert(span.parts.end(), drawnOver.begin(), drawnOver.end());
    return span;
}

}  // namespace

SectionPrintPlan PlanSectionPrint(const SectionState& state, const SectionSettingsLine& line) {
    const BoringTable& borings = state.Borings;
    SectionPrintPlan plan;
    plan.firstLeft = line.PageStartDistance;
    plan.firstTop = line.FigureTopElevation;
    plan.columnStep = PageStep(line.DistancePerPage, line.DistanceOverlap);
    plan.bandStep = PageStep(line.DepthPerPage, line.DepthOverlap);
    if (line.DistancePerPage <= 0 || line.DepthPerPage <= 0) return plan;
    int last = -1;
    for (int row = 0; row <= kMaxBorings && IsNumericStart(borings.At(row, 1)) == 1; ++row) last = row;
    if (last < 0) return plan;

    bool anyBoring = false;
    double low = 0;
    for (int row = 0; row <= last; ++row) {
        if (!borings.HasLog(row)) continue;
        const double bottom = BoringNumber(borings.At(row, 7)) - BoringNumber(borings.At(row, 8));
        low = anyBoring ? std::min(low, bottom) : bottom;
        anyBoring = true;
    }

    // Columns k = 0, 1, ... from the page start, as many as hold a part of
    // the figure: a ruler that stands apart from the borings is printed on
    // their pages but opens none of its own. A figure that begins before the
    // page start moves the start back to the whole metre before it, so that
    // its first boring is printed whole.
    const FigureSpan span = SpanOfFigure(state, line, last);
    double origin = line.PageStartDistance;
    if (span.left < origin) origin = std::floor(span.left);
    const auto [firstColumn, lastColumn] =
        PagesReached(span.left, span.right, origin, line.DistancePerPage, plan.columnStep);
    const double fromStart = std::max(0.0, firstColumn);
    plan.firstLeft = origin + fromStart * plan.columnStep;
    plan.columns = ClampCount(std::max(fromStart, lastColumn) - fromStart + 1);

    // Bands k = 0, 1, ... down from the top the print starts at, the last
    // holding the deepest bottom. Without a boring the band at the figure
    // top is the figure.
    if (!anyBoring) return plan;
    plan.hasBoring = true;
    plan.figureTop = span.top;
    const double top = PrintedFigureTop(line.FigureTopElevation, span.top, line.DepthPerPage);
    const double lastBand = std::max(0.0, std::ceil((top - line.DepthPerPage - low) / plan.bandStep));
    plan.firstTop = top;
    plan.bands = ClampCount(lastBand + 1);
    plan.runs = PrintedRuns(plan, line, span.parts);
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
