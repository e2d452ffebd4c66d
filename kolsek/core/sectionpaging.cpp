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
#include "common/printjoblimit.h"
#include "common/text.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionlayoutsheet.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionruler.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/recorddepths.h"

double LastBoringDistance(const BoringTable& borings) {
    int last = 0;
    for (int row = 1; row <= kMaxBorings; ++row) {
        // A row whose distance is no number or beyond reason (told when the
        // file opened) takes no place; the rows after it do.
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

// The paper a mark or a figure of a log's row may take about its depth.
constexpr double kFarPieceMarginMm = 5.0;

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

    static PageGrid Of(const SectionPrintPlan& plan) {
        return {plan.firstLeft, plan.firstTop,   plan.columnStep,
                plan.bandStep,  plan.columnSpan, plan.bandSpan};
    }

    // The columns of the pages that the distances from..to (m) reach.
    std::pair<double, double> Columns(double from, double to) const {
        return PagesReached(from, to, left, columnSpan, columnStep);
    }
    // The bands of those that the elevations high..low (m) reach.
    std::pair<double, double> Bands(double high, double low) const {
        return PagesReached(top - high, top - low, 0, bandSpan, bandStep);
    }
    // The page of `column` in `band`, in section coordinates.
    SectionBox Page(double band, double column) const {
        SectionBox page;
        page.Add(10 * (left + column * columnStep), -(top - band * bandStep));
        page.Add(10 * (left + column * columnStep + columnSpan),
                 -(top - band * bandStep) + bandSpan);
        return page;
    }
    // The pages (band, column) that `boxes` reach, each once, in print order.
    std::vector<std::pair<double, double>> Cells(const std::vector<SectionBox>& boxes) const {
        std::vector<std::pair<double, double>> cells;
        for (const SectionBox& box : boxes) {
            if (box.empty) continue;
            const auto [c0, c1] = Columns(box.left / 10, box.right / 10);
            const auto [b0, b1] = Bands(-box.top, -box.bottom);
            for (double band = b0; band <= b1 && cells.size() < kMostRuns; ++band) {
                for (double column = c0; column <= c1 && cells.size() < kMostRuns; ++column) {
                    cells.emplace_back(band, column);
                }
            }
        }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        return cells;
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

// What lies between two boxes along the section (x units) and down it (m);
// 0 where they meet.
double GapAcross(const SectionBox& a, const SectionBox& b) {
    return std::max(0.0, std::max(a.left, b.left) - std::min(a.right, b.right));
}
double GapDown(const SectionBox& a, const SectionBox& b) {
    return std::max(0.0, std::max(a.top, b.top) - std::min(a.bottom, b.bottom));
}

// How far down the elevation lines reach (section y of the first and the
// last line; x plays no part), as the drawing draws them: from the ruler's
// top by its step, at most 201 lines. Empty when none are drawn.
SectionBox ElevationLinesReach(const SectionState& state, const SectionSettingsLine& line) {
    SectionBox reach;
    if (state.System.ElevLineWidth < 1) return reach;
    const int step = line.RulerTop < line.RulerBottom ? -line.RulerStep : line.RulerStep;
    for (int k = 0; k < kRulerTickLimit; ++k) {
        const double y = -line.RulerTop + static_cast<double>(k) * step;
        if (y > -line.RulerBottom) break;
        reach.Add(0, y);
        if (step == 0) break;
    }
    return reach;
}

// Which placed rows make the figure. Borings stand together when no more
// than a page lies between them down the section (or the elevation lines,
// which run across every page of the figure, reach both), and when the
// pages between them along the section could be printed: more than a
// print's kMaxPrintJobPages columns of nothing but lines between two
// borings is no figure anyone prints, while borings a few pages apart, with
// the elevation lines and the sketched layers between them, are the usual
// section. The figure is the largest group (the first, of groups as large);
// a ruler is the figure's while it stands along the section as a boring of
// it would. Without a boring the rulers are the figure.
struct FigureRows {
    std::vector<bool> in;  // by row
    // By row, for a placed row apart from the figure: the field that sets
    // it apart, 1 its distance or 7 its elevation.
    std::vector<int> apartBy;
    SectionBox borings;  // what the figure's borings cover; empty without one
};

FigureRows GroupFigureRows(const SectionState& state, const SectionSettingsLine& line,
                           const std::vector<SectionBox>& covers,
                           const std::vector<RulerPlace>& rulers, int lastPlaced,
                           double columnStep) {
    const BoringTable& b = state.Borings;
    const size_t rows = static_cast<size_t>(lastPlaced + 1);
    FigureRows figure{std::vector<bool>(rows), std::vector<int>(rows), SectionBox{}};
    const double acrossLimit = 10.0 * columnStep * kMaxPrintJobPages;
    const double down = line.DepthPerPage;
    const SectionBox lines = ElevationLinesReach(state, line);
    const auto byLines = [&](const SectionBox& box) {
        return !lines.empty && GapDown(box, lines) <= down;
    };
    const auto together = [&](const SectionBox& a, const SectionBox& c) {
        return GapAcross(a, c) <= acrossLimit &&
               (GapDown(a, c) <= down || (byLines(a) && byLines(c)));
    };
    std::vector<int> borings;
    for (int row = 0; row <= lastPlaced; ++row) {
        if (b.HasLog(row) && BoringRowPlaced(b, row)) borings.push_back(row);
    }
    // Each group gathered from its first boring, the groups in row order.
    std::vector<int> group(rows, -1);
    std::vector<int> best;
    for (const int first : borings) {
        if (group[first] >= 0) continue;
        std::vector<int> members{first};
        group[first] = first;
        for (size_t k = 0; k < members.size(); ++k) {
            for (const int other : borings) {
                if (group[other] < 0 && together(covers[members[k]], covers[other])) {
                    group[other] = first;
                    members.push_back(other);
                }
            }
        }
        if (members.size() > best.size()) best = std::move(members);
    }
    for (const int row : best) {
        figure.in[row] = true;
        figure.borings.Add(covers[row]);
    }
    for (int row = 0; row <= lastPlaced; ++row) {
        if (!BoringRowPlaced(b, row) || figure.in[row]) continue;
        if (!b.HasLog(row)) {
            figure.in[row] =
                best.empty() || GapAcross(rulers[row].cover, figure.borings) <= acrossLimit;
            if (figure.in[row]) continue;
        }
        figure.apartBy[row] =
            GapAcross(b.HasLog(row) ? covers[row] : rulers[row].cover, figure.borings) > acrossLimit
                ? 1
                : 7;
    }
    return figure;
}

// What puts `piece` of boring `row`'s drawing far from its cover: the field of
// its row, or the row of its log, that the piece stands where it does by.
struct FarPieceCause {
    int field = 0;    // 4 the water mark's code, 5 its level; 0 none
    std::string row;  // the log's row, "NAME n 行目 (depth)"; empty for none
};

// The rows of the log that boring `row` is drawn from, each with the depths
// its drawing spans (m): `visit(command, log row, top, bottom, depths)`, a
// layer from the bottom of the one above it (or the collar) to its own, a
// row over an interval from its top to its bottom, any other row at its
// depth; `depths` are the depths the row holds. Nothing where the drawing
// holds no log for the row.
template <class Visit>
void ForEachDrawnRow(const SectionState& state, int row, Visit visit) {
    const SectionFigureData* d = state.Figure.Kept();
    if (d == nullptr || row < 0 || static_cast<size_t>(row) >= d->blocks.size()) return;
    const SectionLogTables* logs = d->blocks[static_cast<size_t>(row)].logs.get();
    if (logs == nullptr) return;
    for (const RecordTable* table : logs->CopiedTables()) {
        const LogTableDepths* entry = TableDepthsOfSection(table->Section());
        if (entry == nullptr) continue;
        double above = 0;  // the bottom of the layer above
        for (int n = 1; n <= table->RowBound() && IsNumericStart(table->At(n, 1)) >= 1; ++n) {
            std::vector<double> depths;
            for (int k = 0; k < entry->placingFields; ++k) {
                const std::string& text = table->At(n, entry->depthFields[k]);
                if (IsNumericStart(text) >= 1) depths.push_back(AtoF(text));
            }
            if (depths.empty()) continue;
            double top = *std::min_element(depths.begin(), depths.end());
            double bottom = *std::max_element(depths.begin(), depths.end());
            if (table == &logs->Layers) {
                top = std::min(top, above);
                bottom = std::max(bottom, above);
                above = depths.front();
            }
            visit(entry->command, n, top, bottom, depths);
        }
    }
}

// The field of the row (the water mark: 4 its code when the mark stands more
// than `acrossX` x units beside the boring, else 5 its level) or the row of
// the log that puts `piece` of boring `row`'s drawing where it is: of the
// log's rows whose drawing spans some of the piece (give or take the paper a
// mark or a figure takes about it: a layer's pattern between its top and
// bottom, a test at its depth), the one that reaches furthest down or up from
// the boring's cover, told by its depth furthest from it; the water mark
// where the piece holds it and no row reaches further. A mark drawn along
// with a far row names nothing.
FarPieceCause CauseOfFarPiece(const SectionState& state, int row, const SectionBox& piece,
                              const SectionBox& cover, const SectionTransform& st,
                              double acrossX) {
    const BoringTable& b = state.Borings;
    const double ground = SectionNumber(b.At(row, 7));
    const double margin = st.PaperMmToSectionY(kFarPieceMarginMm);
    FarPieceCause cause;
    double furthest = 0;
    ForEachDrawnRow(state, row,
                    [&](int command, int logRow, double top, double bottom,
                        const std::vector<double>& depths) {
                        if (bottom - ground < piece.top - margin ||
                            top - ground > piece.bottom + margin) {
                            return;
                        }
                        for (const double depth : depths) {
                            SectionBox at;
                            at.Add(cover.left, depth - ground);
                            const double gap = GapDown(at, cover);
                            if (gap <= furthest) continue;
                            furthest = gap;
                            cause.row = TableRowLine(command, logRow, FormatFixed(depth, 2));
                        }
                    });
    if (!ShowsWaterMark(b, row)) return cause;
    const FrameRow frames = LayOutFrameRow(b, row, state.System, st);
    const double x = frames.WaterMarkX(b, row, AtoI(b.At(row, 15)) != 0, st);
    const double y = -SectionNumber(b.At(row, 5)) - ground;
    if (!(x >= piece.left && x <= piece.right && y >= piece.top && y <= piece.bottom)) return cause;
    SectionBox mark;
    mark.Add(x, y);
    if (GapAcross(mark, cover) > acrossX) return FarPieceCause{4, std::string()};
    if (!cause.row.empty() && GapDown(mark, cover) < furthest) return cause;
    return FarPieceCause{5, std::string()};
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
    plan.columnSpan = line.DistancePerPage;
    plan.bandSpan = line.DepthPerPage;
    if (line.DistancePerPage <= 0 || line.DepthPerPage <= 0) return plan;
    // The boring table as the drawing reads it: the blocks of the main work
    // file, when they changed, bring it up to date as they are measured.
    const std::vector<std::vector<SectionBox>>& pieces = BoringDrawingPieces(state);
    const BoringTable& borings = state.Borings;
    // Every row that takes a place, whatever the rows before it hold.
    int lastPlaced = -1;
    for (int row = 0; row <= kBoringLastRow; ++row) {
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
        lastPlaced >= 0
            ? PlaceRulers(state, line, st, DrawingWithEachBoring(state, line, st, pieces))
            : std::vector<RulerPlace>{};

    // Each boring's frames, captions, flag and marks; which rows stand
    // together as the figure.
    std::vector<SectionBox> covers(static_cast<size_t>(lastPlaced + 1));
    for (int row = 0; row <= lastPlaced; ++row) {
        if (borings.HasLog(row) && BoringRowPlaced(borings, row)) {
            covers[row] = BoringCover(state, row, st, false);
        }
    }
    const FigureRows figureRows =
        GroupFigureRows(state, line, covers, rulers, lastPlaced, plan.columnStep);
    const auto inFigure = [&](int row) { return figureRows.in[static_cast<size_t>(row)]; };
    const bool anyBoring = !figureRows.borings.empty;

    // The figure's rows: its borings whole, its rulers along the section
    // beside them (their lines run on down to the ruler's foot, which the
    // borings' pages need not reach).
    SectionBox rows = figureRows.borings;
    double low = anyBoring ? -figureRows.borings.bottom : 0;
    for (int row = 0; row <= lastPlaced; ++row) {
        if (borings.HasLog(row) || !inFigure(row)) continue;
        const SectionBox& cover = rulers[row].cover;
        if (anyBoring) {
            rows.Add(cover.left, figureRows.borings.top);
            rows.Add(cover.right, figureRows.borings.top);
        } else {
            rows.Add(cover);
        }
    }
    // What lies within a page of them belongs to the figure; what lies
    // further is printed on pages of its own and told.
    const double acrossX = 10.0 * line.DistancePerPage;
    const double down = line.DepthPerPage;
    const auto near = [&](const SectionBox& part) {
        return rows.empty || part.Within(rows, acrossX, down);
    };
    SectionBox across = rows;                // along the section: the rows and all near them
    SectionBox figure = figureRows.borings;  // up: the borings and all near them
    struct FarPart {
        int row;
        SectionBox box;
        int field;
        std::string logRow;  // for a far part of a boring: the row of its log that sets it there
    };
    std::vector<FarPart> farRows;  // whole rows apart, then far parts of a boring's drawing
    std::vector<FarPart> farPieces;
    for (int row = 0; row <= lastPlaced; ++row) {
        if (!borings.HasLog(row) || !BoringRowPlaced(borings, row)) continue;
        const std::vector<SectionBox> none;
        const std::vector<SectionBox>& parts =
            row < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(row)] : none;
        if (!inFigure(row)) {
            farRows.push_back({row, covers[row], figureRows.apartBy[row], std::string()});
            for (const SectionBox& part : parts) {
                if (!part.empty) farPieces.push_back({row, part, -1, std::string()});
            }
            continue;
        }
        // A boring that draws anything has at least one piece.
        for (const SectionBox& part : parts) {
            if (part.empty) continue;
            if (near(part)) {
                across.Add(part);
                figure.Add(part);
            } else {
                FarPieceCause cause = CauseOfFarPiece(state, row, part, covers[row], st, acrossX);
                farPieces.push_back({row, part, cause.field, std::move(cause.row)});
            }
        }
    }
    int lastRow = -1;  // the figure's last row, as the view counts its pages to it
    for (int row = 0; row <= lastPlaced; ++row) {
        if (!inFigure(row)) {
            if (!borings.HasLog(row) && BoringRowPlaced(borings, row)) {
                farRows.push_back({row, rulers[row].cover, figureRows.apartBy[row], std::string()});
            }
            continue;
        }
        lastRow = row;
        if (!borings.HasLog(row) && anyBoring && rulers[row].moved) figure.Add(rulers[row].cover);
    }
    std::sort(farRows.begin(), farRows.end(),
              [](const FarPart& x, const FarPart& y) { return x.row < y.row; });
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
    // of the figure's last row as the view counts its pages, and on while a
    // row or the sketch near it reaches further.
    const double spanLeft = across.left / 10;
    const double spanRight = across.right / 10;
    double origin = line.PageStartDistance;
    if (!across.empty && spanLeft < origin) origin = std::floor(spanLeft);
    const auto [firstColumn, lastReached] = across.empty
                                                ? std::pair<double, double>{0, 0}
                                                : PagesReached(spanLeft, spanRight, origin,
                                                               line.DistancePerPage, plan.columnStep);
    const int viewPages =
        lastRow < 0
            ? 1
            : SectionPageCount(SectionNumber(borings.At(lastRow, 1)), static_cast<int>(origin),
                               line.DistancePerPage, line.DistanceOverlap);
    const double fromStart = std::max(0.0, firstColumn);
    plan.firstLeft = origin + fromStart * plan.columnStep;
    plan.columns = ClampCount(std::max({fromStart, lastReached, viewPages - 1.0}) - fromStart + 1);

    // Where no row of the figure stands along the section for more than
    // kColumnsApartAlong columns, the rows by where they begin.
    std::vector<std::pair<SectionBox, int>> along;
    for (int row = 0; row <= lastPlaced; ++row) {
        if (!inFigure(row) || !BoringRowPlaced(borings, row)) continue;
        const SectionBox& cover = borings.HasLog(row) ? covers[row] : rulers[row].cover;
        if (!cover.empty) along.emplace_back(cover, row);
    }
    std::stable_sort(along.begin(), along.end(), [](const auto& a, const auto& b) {
        return a.first.left < b.first.left;
    });
    size_t reach = 0;  // of the rows so far, the one that reaches furthest right
    for (size_t k = 1; k < along.size(); ++k) {
        // Whole columns, a gap of so many to the millionth of one as many.
        const double columns = std::floor(
            (along[k].first.left - along[reach].first.right) / (10.0 * plan.columnStep) + 1e-6);
        if (columns > kColumnsApartAlong) {
            plan.gaps.push_back({along[reach].second, along[k].second,
                                 static_cast<long long>(std::min(columns, 1e15))});
        }
        if (along[k].first.right > along[reach].first.right) reach = k;
    }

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

    // What stands far from the rows, on the grid's pages it reaches: a row
    // apart from the figure (a ruler on the figure's bands, as the figure's
    // own are printed), the far parts of a boring's drawing, notes, layers.
    const PageGrid grid = PageGrid::Of(plan);
    // The figure's bands down the section (x plays no part).
    SectionBox figureBands;
    figureBands.Add(0, -plan.firstTop);
    figureBands.Add(0, -(plan.firstTop - (plan.bands - 1) * plan.bandStep - line.DepthPerPage));
    PageRuns runs;
    for (const FarPart& far : farRows) {
        // The pages its cover and the pieces of its drawing reach (a line
        // out to a far piece counts by its ends), those it puts ink on: the
        // box of a boring's frames and flag holds pages that neither reaches.
        std::vector<SectionBox> reach{far.box};
        if (!borings.HasLog(far.row) && GapDown(far.box, figureBands) == 0) {
            reach[0].top = std::max(far.box.top, figureBands.top);
            reach[0].bottom = std::min(far.box.bottom, figureBands.bottom);
        }
        for (const FarPart& piece : farPieces) {
            if (piece.row == far.row) reach.push_back(piece.box);
        }
        const std::vector<std::pair<double, double>> cells = grid.Cells(reach);
        std::vector<SectionBox> pages;
        for (const auto& [band, column] : cells) pages.push_back(grid.Page(band, column));
        const std::vector<bool> ink = RowDrawsOn(state, far.row, rulers, pages);
        for (size_t k = 0; k < cells.size(); ++k) {
            if (ink[k]) runs.Add(cells[k].first, cells[k].second, cells[k].second);
        }
        plan.far.push_back({FarFromFigure::Kind::Boring, far.row, far.box, far.field});
    }
    for (const FarPart& far : farPieces) {
        // A row apart is told and printed whole, above; the far parts of a
        // boring of the figure one by one.
        if (far.field < 0) continue;
        runs.AddBox(grid, far.box);
        plan.far.push_back({FarFromFigure::Kind::Boring, far.row, far.box, far.field, far.logRow});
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

namespace {

// The elevation in m of section y `y`, never "-0.00" when written.
double Elevation(double y) { return 0.0 - y; }

// A row of the boring table as the messages name it: its row, and its
// boring's name when it has one.
std::string RowName(const BoringTable& borings, int row) {
    std::string name = StrPrintf("柱状図 %d 行目", row);
    if (!borings.At(row, 3).empty()) name += " 「" + TextForMessage(borings.At(row, 3)) + "」";
    return name;
}

// The last page of `plan` (from 1) that `box` reaches; 0 when it reaches none.
long long LastPageOf(const SectionPrintPlan& plan, const SectionBox& box) {
    if (box.empty) return 0;
    const PageGrid grid = PageGrid::Of(plan);
    const auto [c0, c1] = grid.Columns(box.left / 10, box.right / 10);
    const auto [b0, b1] = grid.Bands(-box.top, -box.bottom);
    long long last = 0;
    const double lastColumn = std::min(c1, plan.columns - 1.0);
    const double lastBand = std::min(b1, plan.bands - 1.0);
    if (std::max(c0, 0.0) <= lastColumn && std::max(b0, 0.0) <= lastBand) {
        last = static_cast<long long>(lastBand * plan.columns + lastColumn) + 1;
    }
    const long long figurePages = static_cast<long long>(plan.columns) * plan.bands;
    for (size_t k = 0; k < plan.beyond.size(); ++k) {
        const SectionPageRun& r = plan.beyond[k];
        if (r.band < b0 || r.band > b1 || r.last < c0 || r.first > c1) continue;
        const long long before = k == 0 ? 0 : plan.beyondEnds[k - 1];
        const long long reached = std::min(r.last, static_cast<long long>(c1)) - r.first;
        last = std::max(last, figurePages + before + reached + 1);
    }
    return last;
}

}  // namespace

std::string LeftOffThePrint(SectionState& state, const SectionPrintPlan& plan, int lastPrinted) {
    if (lastPrinted >= plan.Pages()) return std::string();
    SectionTransform st;
    st.DistanceScale = state.Line.DistanceScale;
    st.DepthScale = state.Line.DepthScale;
    // Each row by all it draws (a boring's far parts are on the plan's pages
    // too), each note by its text.
    const std::vector<std::vector<SectionBox>>& pieces = BoringDrawingPieces(state);
    const BoringTable& borings = state.Borings;
    const std::vector<RulerPlace> rulers =
        PlaceRulers(state, state.Line, st, DrawingWithEachBoring(state, state.Line, st, pieces));
    std::vector<std::string> lines;
    for (int row = 0; row <= kBoringLastRow; ++row) {
        if (!BoringRowPlaced(borings, row)) continue;
        long long last = 0;
        if (!borings.HasLog(row)) {
            last = LastPageOf(plan, rulers[row].cover);
        } else {
            last = LastPageOf(plan, BoringCover(state, row, st, false));
            if (row < static_cast<int>(pieces.size())) {
                for (const SectionBox& piece : pieces[row])
                    last = std::max(last, LastPageOf(plan, piece));
            }
        }
        if (last > lastPrinted) lines.push_back(RowName(borings, row));
    }
    const SketchReach& sketch = SketchDrawingParts(state);
    for (const SketchNoteReach& note : sketch.notes) {
        if (LastPageOf(plan, note.box) <= lastPrinted) continue;
        lines.push_back(StrPrintf("標題記事 %d 「%s」", note.note,
                                  TextForMessage(state.Notes[note.note].text).c_str()));
    }
    // A layer by its points, as its pages are counted: where its lines meet
    // a point left out, so is that part of the layer.
    const double penX = st.PaperMmToSectionX(kLayerPenMm);
    for (const SketchLayerReach& layer : sketch.layers) {
        std::string points;
        for (size_t k = 0; k < layer.points.size(); ++k) {
            SectionBox at;
            at.Add(layer.points[k].x - penX, layer.points[k].y);
            at.Add(layer.points[k].x + penX, layer.points[k].y);
            if (LastPageOf(plan, at) <= lastPrinted) continue;
            points += (points.empty() ? "" : ", ") + FormatInt(layer.numbers[k]);
        }
        if (!points.empty()) lines.push_back(StrPrintf("作図層 %d (作図点 ", layer.layer) + points + ")");
    }
    std::string text;
    for (size_t k = 0; k < lines.size() && k < kListedNumbers; ++k) {
        if (k > 0) text += "\n";
        text += lines[k];
    }
    if (lines.size() > kListedNumbers) {
        text += "\n" + StrPrintf("ほか %d 件", static_cast<int>(lines.size()) - kListedNumbers);
    }
    return text;
}

std::string FigureGapsText(const SectionState& state, const SectionPrintPlan& plan) {
    const auto at = [&](int row) {
        return RowName(state.Borings, row) +
               StrPrintf(" (距離 %.2f m)", SectionNumber(state.Borings.At(row, 1)));
    };
    std::string lines;
    int count = 0;
    for (const FigureGap& gap : plan.gaps) {
        if (++count > kListedNumbers) continue;
        if (!lines.empty()) lines += "\n";
        lines += at(gap.before) + " から " + at(gap.after) + " まで 横 " +
                 FormatInt(static_cast<long>(gap.columns)) + " ページ";
    }
    if (count > kListedNumbers) lines += "\n" + StrPrintf("ほか %d 件", count - kListedNumbers);
    return lines;
}

std::string FarFromFigureText(const SectionState& state, const SectionPrintPlan& plan) {
    std::string lines;
    int count = 0;
    for (const FarFromFigure& far : plan.far) {
        if (++count > kListedNumbers) continue;
        const SectionBox& b = far.box;
        std::string line;
        switch (far.kind) {
            case FarFromFigure::Kind::Boring: {
                // A whole row apart names the field that sets it apart; a
                // part of a boring's drawing is what it draws.
                line = RowName(state.Borings, far.number);
                if (far.field > 0) {
                    line +=
                        StrPrintf(" 項目 %d 「%s」", far.field,
                                  TextForMessage(state.Borings.At(far.number, far.field)).c_str());
                }
                if (!far.logRow.empty()) line += " " + far.logRow;
                if (far.field != 1 && far.field != 7) line += " の描く所";
                line += StrPrintf(" (距離 %.2f 〜 %.2f m, 標高 %.2f 〜 %.2f m)", b.left / 10,
                                  b.right / 10, Elevation(b.bottom), Elevation(b.top));
                break;
            }
            case FarFromFigure::Kind::Note: {
                const TitleNote& note = state.Notes[far.number];
                line = StrPrintf("標題記事 %d 「%s」 (距離 %.2f m, 標高 %.2f m)", far.number,
                                 TextForMessage(note.text).c_str(), note.x / 10, Elevation(note.y));
                break;
            }
            case FarFromFigure::Kind::Point:
                line = StrPrintf("作図点 %d (距離 %.2f m, 標高 %.2f m)", far.number, b.left / 10,
                                 Elevation(b.top));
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
