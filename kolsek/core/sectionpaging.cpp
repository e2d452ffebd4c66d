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
#include "kolsek/core/sectiontext.h"
#include "kolsek/core/sectionlayoutsheet.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionrenderer.h"

double LastBoringDistance(const BoringTable& borings) {
    int last = 0;
    for (int row = 1; row <= kMaxBorings && IsNumericStart(borings.At(row, 1)) == 1; ++row) {
        // A row beyond reason (told when the file opened) takes no place.
        if (BoringRowPlaced(borings, row)) last = row;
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

// The paper a sketch layer's pen may reach beyond its points.
constexpr double kLayerPenMm = 1.0;

}  // namespace

double PrintedFigureTop(double storedTop, double figureTop, int depthPerPage) {
    if (storedTop >= figureTop && storedTop - figureTop < depthPerPage) return storedTop;
    return std::ceil(figureTop);
}

int SectionPrintPlan::Pages() const {
    const double pages = static_cast<double>(columns) * bands +
                         (beyondEnds.empty() ? 0.0 : static_cast<double>(beyondEnds.back()));
    return pages >= INT_MAX ? INT_MAX : static_cast<int>(pages);
}

namespace {

// The column and band of page `page` (from 1, held to the pages there are),
// counted from the figure's first: the figure's pages band by band, then
// those beyond it.
std::pair<long long, long long> PageCell(const SectionPrintPlan& plan, int page) {
    const long long index = std::clamp<long long>(page, 1, std::max(1, plan.Pages())) - 1;
    const long long figure = static_cast<long long>(plan.columns) * plan.bands;
    if (index < figure || plan.beyondEnds.empty()) {
        return {index % plan.columns, index / plan.columns};
    }
    const long long k = index - figure;
    const size_t run = static_cast<size_t>(
        std::upper_bound(plan.beyondEnds.begin(), plan.beyondEnds.end(), k) -
        plan.beyondEnds.begin());
    const SectionPageRun& r = plan.beyond[std::min(run, plan.beyond.size() - 1)];
    const long long before = run == 0 ? 0 : plan.beyondEnds[run - 1];
    return {r.first + (k - before), r.band};
}

}  // namespace

double SectionPrintPlan::LeftOf(int page) const {
    return firstLeft + static_cast<double>(PageCell(*this, page).first) * columnStep;
}

double SectionPrintPlan::TopOf(int page) const {
    return firstTop - static_cast<double>(PageCell(*this, page).second) * bandStep;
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

// How many runs of pages beyond the figure a plan keeps: past them a print
// is far beyond what is printed of it (kMaxPrintJobPages) all the same.
constexpr size_t kMostRuns = 200000;

// The grid of a plan's pages, to place what stands far from the figure on it.
struct PageGrid {
    double left = 0;  // the figure's first column's left edge (m)
    double top = 0;   // its first band's top (m)
    double columnStep = 1;
    double bandStep = 1;
    double columnSpan = 1;  // the page's width (m) and height (m)
    double bandSpan = 1;

    // The columns of the pages that the distances from..to (m) reach.
    std::pair<double, double> Columns(double from, double to) const {
        return PagesReached(from, to, left, columnSpan, columnStep);
    }
    // The bands of those that the elevations high..low (m) reach.
    std::pair<double, double> Bands(double high, double low) const {
        return PagesReached(top - high, top - low, 0, bandSpan, bandStep);
    }
};

// Runs of pages, gathered and put in print order.
class PageRuns {
public:
    void Add(double band, double first, double last) {
        if (runs_.size() >= kMostRuns) return;
        const auto held = [](double v) { return static_cast<long long>(std::clamp(v, -1e15, 1e15)); };
        runs_.push_back({held(band), held(first), held(std::max(first, last))});
    }
    // Every page a box of the section reaches.
    void AddBox(const PageGrid& grid, const SectionBox& box) {
        if (box.empty) return;
        const auto [c0, c1] = grid.Columns(box.left / 10, box.right / 10);
        const auto [b0, b1] = grid.Bands(-box.top, -box.bottom);
        for (double band = b0; band <= b1 && runs_.size() < kMostRuns; ++band) {
            Add(band, c0, c1);
            if (band + 1 == band) break;  // so far off that the next band is the same number
        }
    }
    // The pages of a layer far from the figure: those its points stand on,
    // widened by `margin` x units for its pen. Its lines are printed where
    // they cross those pages and the figure's; a page that only a line
    // crosses on its way out to a mistyped point carries nothing to read,
    // and a point some kilometres off would fill the print with such pages.
    void AddLayer(const PageGrid& grid, const SketchLayerReach& layer, double margin) {
        for (const SketchPoint& p : layer.points) {
            if (runs_.size() >= kMostRuns) return;
            SectionBox at;
            at.Add(p.x - margin, p.y);
            at.Add(p.x + margin, p.y);
            AddBox(grid, at);
        }
    }
    // The runs in print order, joined where they meet and without the
    // figure's pages (columns 0..columns-1 of bands 0..bands-1).
    std::vector<SectionPageRun> Beyond(int columns, int bands) {
        std::sort(runs_.begin(), runs_.end(), [](const SectionPageRun& a, const SectionPageRun& b) {
            return a.band != b.band ? a.band < b.band : a.first < b.first;
        });
        std::vector<SectionPageRun> joined;
        for (const SectionPageRun& r : runs_) {
            if (!joined.empty() && joined.back().band == r.band && r.first <= joined.back().last + 1) {
                joined.back().last = std::max(joined.back().last, r.last);
            } else {
                joined.push_back(r);
            }
        }
        std::vector<SectionPageRun> beyond;
        for (const SectionPageRun& r : joined) {
            if (r.band < 0 || r.band >= bands || r.last < 0 || r.first >= columns) {
                beyond.push_back(r);
                continue;
            }
            if (r.first < 0) beyond.push_back({r.band, r.first, -1});
            if (r.last >= columns) beyond.push_back({r.band, columns, r.last});
        }
        return beyond;
    }

private:
    std::vector<SectionPageRun> runs_;
};

// Whether `part` lies within `rows` widened by `acrossX` x units and `down` m.
bool Within(const SectionBox& part, const SectionBox& rows, double acrossX, double down) {
    return part.left >= rows.left - acrossX && part.right <= rows.right + acrossX &&
           part.top >= rows.top - down && part.bottom <= rows.bottom + down;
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
    const std::vector<std::vector<SectionBox>>& pieces = BoringDrawingPieces(state);
    const BoringTable& borings = state.Borings;
    int lastPlaced = -1;
    for (int row = 0; row <= kBoringLastRow && IsNumericStart(borings.At(row, 1)) == 1; ++row) {
        if (BoringRowPlaced(borings, row)) lastPlaced = row;
    }
    // Every page draws the sketch and the title notes over the rows, so the
    // pages reach them as they reach the borings: a note the window shows is
    // never left off the print.
    const SketchReach& sketch = SketchDrawingParts(state);
    if (lastPlaced < 0 && sketch.all.empty) return plan;

    SectionTransform st;
    st.DistanceScale = line.DistanceScale;
    st.DepthScale = line.DepthScale;
    const std::vector<RulerPlace> rulers =
        lastPlaced >= 0 ? PlaceRulers(state, line, st, drawn) : std::vector<RulerPlace>{};

    // The rows themselves: each boring's frames, captions, flag and marks,
    // each ruler whole.
    SectionBox rows;
    std::vector<SectionBox> covers(static_cast<size_t>(lastPlaced + 1));
    bool anyBoring = false;
    double low = 0;
    for (int row = 0; row <= lastPlaced; ++row) {
        if (!BoringRowPlaced(borings, row)) continue;
        if (!borings.HasLog(row)) {
            rows.Add(rulers[row].cover);
            continue;
        }
        covers[row] = BoringCover(state, row, st, false);
        rows.Add(covers[row]);
        const double bottom = SectionNumber(borings.At(row, 7)) - SectionNumber(borings.At(row, 8));
        low = anyBoring ? std::min(low, bottom) : bottom;
        anyBoring = true;
    }
    // What lies within a page of them belongs to the figure; what lies
    // further is printed on pages of its own and told.
    const double acrossX = 10.0 * line.DistancePerPage;
    const double down = line.DepthPerPage;
    const auto near = [&](const SectionBox& part) {
        return rows.empty || Within(part, rows, acrossX, down);
    };
    SectionBox across = rows;  // along the section: the rows and all near them
    SectionBox figure;         // up: the borings and all near them
    std::vector<std::pair<int, SectionBox>> farBorings;
    for (int row = 0; row <= lastPlaced; ++row) {
        if (!borings.HasLog(row) || !BoringRowPlaced(borings, row)) continue;
        figure.Add(covers[row]);
        // A boring that draws anything has at least one piece.
        if (row >= static_cast<int>(pieces.size())) continue;
        for (const SectionBox& part : pieces[row]) {
            if (part.empty) continue;
            if (near(part)) {
                across.Add(part);
                figure.Add(part);
            } else {
                farBorings.emplace_back(row, part);
            }
        }
    }
    for (int row = 0; row <= lastPlaced; ++row) {
        if (borings.HasLog(row) || !BoringRowPlaced(borings, row)) continue;
        if (anyBoring && rulers[row].moved) figure.Add(rulers[row].cover);
    }
    SectionBox sketchNear;
    for (const SketchNoteReach& note : sketch.notes) {
        if (near(note.box)) sketchNear.Add(note.box);
    }
    for (const SketchLayerReach& layer : sketch.layers) {
        if (near(layer.box)) sketchNear.Add(layer.box);
    }
    across.Add(sketchNear);
    if (!sketchNear.empty) low = anyBoring ? std::min(low, -sketchNear.bottom) : -sketchNear.bottom;

    // Columns k = 0, 1, ... from the page start, back to the whole metre
    // before the figure when it begins before the start; up to the column
    // of the last row as the view counts its pages, and on while a row or
    // the sketch near it reaches further.
    const double spanLeft = across.left / 10;
    const double spanRight = across.right / 10;
    double origin = line.PageStartDistance;
    if (!across.empty && spanLeft < origin) origin = std::floor(spanLeft);
    const auto [firstColumn, lastReached] = across.empty
                                                ? std::pair<double, double>{0, 0}
                                                : PagesReached(spanLeft, spanRight, origin,
                                                               line.DistancePerPage, plan.columnStep);
    const int viewPages =
        lastPlaced < 0 ? 1
                       : SectionPageCount(SectionNumber(borings.At(lastPlaced, 1)),
                                          static_cast<int>(origin), line.DistancePerPage,
                                          line.DistanceOverlap);
    const double lastRow = viewPages - 1;
    const double fromStart = std::max(0.0, firstColumn);
    plan.firstLeft = origin + fromStart * plan.columnStep;
    plan.columns = ClampCount(std::max({fromStart, lastReached, lastRow}) - fromStart + 1);

    // Bands k = 0, 1, ... down from the top the print starts at, the last
    // holding the deepest bottom. Without a boring or a sketch near the rows
    // the band at the figure top is the figure.
    const std::optional<double> figureTop = FigureTopOf(figure, sketchNear);
    if (figureTop) {
        plan.hasTop = true;
        plan.figureTop = *figureTop;
        const double top =
            PrintedFigureTop(line.FigureTopElevation, *figureTop, line.DepthPerPage);
        const double lastBand =
            std::max(0.0, std::ceil((top - line.DepthPerPage - low) / plan.bandStep));
        plan.firstTop = top;
        plan.bands = ClampCount(lastBand + 1);
    }

    // What stands far from the rows, on the grid's pages it reaches.
    const PageGrid grid{plan.firstLeft, plan.firstTop, plan.columnStep,
                        plan.bandStep,  static_cast<double>(line.DistancePerPage),
                        static_cast<double>(line.DepthPerPage)};
    PageRuns runs;
    for (const auto& [row, part] : farBorings) {
        runs.AddBox(grid, part);
        plan.far.push_back({FarFromFigure::Kind::Boring, row, part});
    }
    for (const SketchNoteReach& note : sketch.notes) {
        if (near(note.box)) continue;
        runs.AddBox(grid, note.box);
        plan.far.push_back({FarFromFigure::Kind::Note, note.note, note.box});
    }
    const double penX = st.PaperMmToSectionX(kLayerPenMm);
    for (const SketchLayerReach& layer : sketch.layers) {
        if (!near(layer.box)) runs.AddLayer(grid, layer, penX);
    }
    for (int n = 1; n <= kSketchPointCount && !rows.empty; ++n) {
        const SketchPoint& p = state.Points[n];
        if (p.IsEmpty() || !(p.y >= kEmptyCoordinateLimit) || !WithinSectionReach(p.x, p.y)) {
            continue;
        }
        SectionBox at;
        at.Add(p.x, p.y);
        if (!near(at)) plan.far.push_back({FarFromFigure::Kind::Point, n, at});
    }
    plan.beyond = runs.Beyond(plan.columns, plan.bands);
    long long pages = 0;
    for (const SectionPageRun& r : plan.beyond) {
        pages += r.last - r.first + 1;
        plan.beyondEnds.push_back(pages);
    }
    return plan;
}

std::string FarFromFigureText(const SectionState& state, const SectionPrintPlan& plan) {
    std::string lines;
    int count = 0;
    for (const FarFromFigure& far : plan.far) {
        if (++count > kListedNumbers) continue;
        const SectionBox& b = far.box;
        std::string line;
        switch (far.kind) {
            case FarFromFigure::Kind::Boring:
                line = StrPrintf("柱状図 %d 行目 「%s」 の描く所 (距離 %.2f 〜 %.2f m, 標高 %.2f 〜 %.2f m)",
                                 far.number, TextForMessage(state.Borings.At(far.number, 3)).c_str(),
                                 b.left / 10, b.right / 10, -b.bottom, -b.top);
                break;
            case FarFromFigure::Kind::Note: {
                const TitleNote& note = state.Notes[far.number];
                line = StrPrintf("標題記事 %d 「%s」 (距離 %.2f m, 標高 %.2f m)", far.number,
                                 TextForMessage(note.text).c_str(), note.x / 10, -note.y);
                break;
            }
            case FarFromFigure::Kind::Point:
                line = StrPrintf("作図点 %d (距離 %.2f m, 標高 %.2f m)", far.number, b.left / 10,
                                 -b.top);
                break;
        }
        if (!lines.empty()) lines += "\n";
        lines += line;
    }
    if (count > kListedNumbers) lines += "\n" + StrPrintf("ほか %d 件", count - kListedNumbers);
    return lines;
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
