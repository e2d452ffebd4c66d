/*
 * Turns pointer positions and keys into changes of the section's points, notes, page window and
 * settings. SectionMouseEditor works on the shared SectionState: Press picks or places an item for
 * the current edit mode, Move follows a drag, and Release stores the result, each handing back the
 * effects the window has to carry out. The held flag set by Press decides what Move and Release
 * may do, so the three belong in that order. The key and move functions keep no state; they test
 * the limits first and change the page window or settings line only when the step is allowed.
 */
#include "kolsek/core/sectionediting.h"

#include <cmath>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionpaging.h"

namespace {

// How far a click may lie from a point or note: 0.8 mm of the paper each way.
constexpr double kHitMmX = 0.008;
// An x unit is a tenth of a metre and a y unit a metre, hence the factor of ten between the two
// limits: at 1:1000, 0.8 mm of paper is 0.8 m, which is 8 x units or 0.8 y units.
constexpr double kHitMmY = 0.0008;
constexpr double kNoScore = 99999.99;
// Points within this many x units of a section end land on it.
constexpr double kSnapX = 1.2;
// Size messages of the window's creation and first layout.
constexpr int kQuietSizeMessages = 7;

template <typename Item, size_t N>
int HitTest(const std::array<Item, N>& items, double x, double y, int distanceScale, int depthScale) {
    double best = kNoScore;
    int found = 0;
    // Slot 0 is never looked at, which leaves 0 free to mean that nothing was hit.
    for (size_t n = 1; n < N; ++n) {
        const Item& item = items[n];
        if (item.x < kEmptyCoordinateLimit || item.y < kEmptyCoordinateLimit) continue;
        const double dx = std::fabs(x - item.x);
        const double dy = std::fabs(y - item.y);
        if (dx >= kHitMmX * distanceScale || dy >= kHitMmY * depthScale) continue;
        // Ten times dy brings both distances to tenths of a metre, so neither axis outweighs the
        // other. The strict comparison below keeps the earlier item on a tie.
        const double score = dx + 10.0 * dy;
        if (score < best) {
            best = score;
            found = static_cast<int>(n);
        }
    }
    return found;
}

bool IsPointNo(int n) { return n >= 1 && n <= kSketchPointCount; }
bool IsNoteNo(int n) { return n >= 1 && n <= kTitleNoteCount; }

}  // namespace

double DeviceToSection(double pixel, double scroll, double marginMm, double pixelsPerMm,
                       double factor, double origin) {
    if (factor <= 0.001) return 0.0;
    // Solves pixel = (value + origin) * factor - scroll + margin for the value. Pixel 150 with
    // scroll 50, a margin of 10 mm at 5 pixels per mm, factor 2 and origin 20 gives 50 - 20 + 25 =
    // 55.
    return (pixel - marginMm * pixelsPerMm) / factor - origin + scroll / factor;
}

int HitTestSketchPoint(const std::array<SketchPoint, kSketchPointCount + 1>& points, double x,
                       double y, int distanceScale, int depthScale) {
    return HitTest(points, x, y, distanceScale, depthScale);
}

int HitTestTitleNote(const std::array<TitleNote, kTitleNoteCount + 1>& notes, double x, double y,
                     int distanceScale, int depthScale) {
    return HitTest(notes, x, y, distanceScale, depthScale);
}

double SnapToBoringDistance(const BoringTable& borings, double x) {
    // The walk ends at the first row whose distance is no number, so rows after a gap are not
    // tried. The first row within reach wins, even if a later one lies nearer.
    for (int row = 0; row <= kBoringLastRow && IsNumericStart(borings.At(row, 1)) > 0; ++row) {
        if (borings.HasLog(row)) continue;
        const double d = 10.0 * AtoF(borings.At(row, 1));
        if (std::fabs(x - d) < kSnapX) return d;
    }
    return x;
}

int CountSketchPoints(const std::array<SketchPoint, kSketchPointCount + 1>& points) {
    // Searching from the top counts gaps in: with points 1, 2 and 5 placed the result is 5, not 3.
    for (int n = kSketchPointCount; n >= 1; --n) {
        if (!points[n].IsEmpty()) return n;
    }
    return 0;
}

int InsertSketchPoint(std::array<SketchPoint, kSketchPointCount + 1>& points, int n, double x,
                      double y) {
    // There is no slot beyond the last number: such an insert is refused.
    if (!IsPointNo(n)) return 1;
    if (points[n].IsEmpty()) {
        points[n] = SketchPoint{x, y};
        return 0;
    }
    const int last = CountSketchPoints(points);
    // With the highest slot taken the shift below would write past the table, so the insert stops
    // here even when a lower slot is empty.
    if (last == kSketchPointCount) return 1;
    // Copies from the top down so that no point is overwritten before it has moved: inserting at 2
    // among points 1 to 4 moves 4 to 5, 3 to 4, then 2 to 3. Empty slots in between move along.
    for (int k = last; k >= n; --k) points[k + 1] = points[k];
    points[n] = SketchPoint{x, y};
    return 0;
}

void DeleteSketchPoint(std::array<SketchPoint, kSketchPointCount + 1>& points, int n) {
    if (IsPointNo(n)) points[n] = SketchPoint{kNoDragPosition, kNoDragPosition};
}

void AppendOutlinePoint(std::string& outline, int n) {
    outline += (outline.empty() || outline.back() == ',') ? FormatInt(n) : "," + FormatInt(n);
}

PointerEffects SectionMouseEditor::Press(double x, double y) {
    PointerEffects fx;
    // Cleared first, so a press that hits nothing can't leave an earlier hold for Move or Release
    // to act on.
    held_ = false;
    const int mode = state_.MouseEditMode;
    switch (mode) {
        case editmode::kPlaceNote:
            held_ = true;
            if (IsNoteNo(state_.CurrentNoteNo)) {
                TitleNote& note = state_.Notes[state_.CurrentNoteNo];
                note.x = x;
                note.y = y;
                note.text = state_.CurrentNoteText;
                note.fontNo = state_.CurrentNoteFont;
                state_.Modified = true;
            }
            break;
        case editmode::kMoveNote:
        case editmode::kMovePoint: {
            const int n = mode == editmode::kMoveNote
                              ? HitTestTitleNote(state_.Notes, x, y, state_.Line.DistanceScale,
                                                 state_.Line.DepthScale)
                              : HitTestSketchPoint(state_.Points, x, y, state_.Line.DistanceScale,
                                                   state_.Line.DepthScale);
            if (n >= 1) {
                // The hit item's number becomes the current one, because Release moves whatever
                // the current number names. A miss leaves that number alone but still captures the
                // pointer.
                held_ = true;
                (mode == editmode::kMoveNote ? state_.CurrentNoteNo : state_.CurrentPointNo) = n;
                fx.cursor = PointerEffects::Cursor::Cross;
            } else {
                ClearDrag();
            }
            break;
        }
        case editmode::kAddPoint: {
            held_ = true;
            // A new point goes after the highest placed one and fills no gap: with 1, 2 and 5
            // placed it becomes 6.
            const int n = CountSketchPoints(state_.Points) + 1;
            if (n <= kSketchPointCount) {
                state_.Points[n] = SketchPoint{SnapToBoringDistance(state_.Borings, x), y};
                // The next add follows; the number stays a point's number.
                state_.CurrentPointNo = std::min(n + 1, kSketchPointCount);
                state_.Modified = true;
            }
            break;
        }
        case editmode::kInsertPoint:
            held_ = true;
            // The current number doesn't advance after an insert, so the next insert at the same
            // number pushes this point one place up.
            if (CountSketchPoints(state_.Points) < kSketchPointCount &&
                InsertSketchPoint(state_.Points, state_.CurrentPointNo,
                                  SnapToBoringDistance(state_.Borings, x), y) == 0) {
                state_.Modified = true;
            }
            break;
        case editmode::kDeletePoint: {
            const int n = HitTestSketchPoint(state_.Points, x, y, state_.Line.DistanceScale,
                                             state_.Line.DepthScale);
            if (n >= 1) {
                held_ = true;
                // Nothing is deleted yet: the press only marks the point, and Release asks the
                // question.
                state_.CurrentPointNo = n;
                fx.cursor = PointerEffects::Cursor::Cross;
            }
            break;
        }
        case editmode::kPickOutline: {
            const int n = HitTestSketchPoint(state_.Points, x, y, state_.Line.DistanceScale,
                                             state_.Line.DepthScale);
            if (n >= 1) {
                held_ = true;
                AppendOutlinePoint(state_.LayerOutlineText, n);
            }
            break;
        }
        case editmode::kRepaintAll:
            state_.MouseEditMode = editmode::kNone;
            fx.repaint = PointerEffects::Repaint::Plain;
            // Returns before the capture is set: this press only ends the repaint mode and starts
            // no edit.
            return fx;
        default:
            return fx;
    }
    fx.capture = true;
    return fx;
}

PointerEffects SectionMouseEditor::Move(double x, double y) {
    PointerEffects fx;
    if (Dragging()) {
        // The raw position is kept here; snapping waits until Release stores the point.
        dragX_ = x;
        dragY_ = y;
        fx.repaint = PointerEffects::Repaint::Plain;
    }
    return fx;
}

PointerEffects SectionMouseEditor::Release(double x, double y) {
    PointerEffects fx;
    const int mode = state_.MouseEditMode;
    switch (mode) {
        case editmode::kPlaceNote:
        case editmode::kAddPoint:
        case editmode::kInsertPoint:
            fx.release = true;
            fx.repaint = PointerEffects::Repaint::Erase;
            break;
        case editmode::kMoveNote:
        case editmode::kMovePoint:
            // Without a hold the press found nothing, and the current number still names an
            // earlier item that must not jump to this position.
            if (held_) {
                if (mode == editmode::kMoveNote && IsNoteNo(state_.CurrentNoteNo)) {
                    state_.Notes[state_.CurrentNoteNo].x = x;
                    state_.Notes[state_.CurrentNoteNo].y = y;
                    state_.Modified = true;
                } else if (mode == editmode::kMovePoint && IsPointNo(state_.CurrentPointNo)) {
                    state_.Points[state_.CurrentPointNo] =
                        SketchPoint{SnapToBoringDistance(state_.Borings, x), y};
                    state_.Modified = true;
                }
                // Empties the drag position before the repaint it asks for, so the stored item is
                // drawn without a leftover drag.
                ClearDrag();
                fx.repaint = PointerEffects::Repaint::Erase;
            }
            fx.cursor = PointerEffects::Cursor::Arrow;
            fx.release = true;
            break;
        case editmode::kDeletePoint:
            // The order of the tests matters: the question appears only when the press hit a
            // point. Whatever the answer, the cursor and the capture are given back below.
            if (held_ && IsPointNo(state_.CurrentPointNo) &&
                sink_.Show(130, std::string(), MessageButtons::YesNo) == MessageAnswer::Yes) {
                DeleteSketchPoint(state_.Points, state_.CurrentPointNo);
                state_.Modified = true;
                fx.repaint = PointerEffects::Repaint::Erase;
            }
            fx.cursor = PointerEffects::Cursor::Arrow;
            fx.release = true;
            break;
        case editmode::kPickOutline:
            fx.outlineChanged = true;
            fx.release = true;
            fx.repaint = PointerEffects::Repaint::Erase;
            break;
        case editmode::kRepaintAll:
            state_.MouseEditMode = editmode::kNone;
            fx.repaint = PointerEffects::Repaint::Erase;
            break;
        default:
            break;
    }
    // Ends the hold in every mode, so Dragging() is false once the button is up.
    held_ = false;
    return fx;
}

PointerEffects SectionMouseEditor::CursorOverView() {
    PointerEffects fx;
    if (state_.MouseEditMode == editmode::kRepaintAll) {
        state_.MouseEditMode = editmode::kNone;
        fx.repaint = PointerEffects::Repaint::Erase;
    }
    return fx;
}

void SectionMouseEditor::SizeMessage() {
    // The count is tested before it grows: the seventh message sees 6 and changes nothing, the
    // eighth sees 7. From then on a resize replaces whatever edit mode was set.
    if (sizeMessages_ >= kQuietSizeMessages) state_.MouseEditMode = editmode::kRepaintAll;
    ++sizeMessages_;
}

void SectionPageWindow::ResetFrom(const SectionSettingsLine& line) {
    ScreenPageStart = line.PageStartDistance;
    // Section y is the negated elevation: a figure top at 120 m gives -120.
    ScreenTopY = -line.FigureTopElevation;
}

void SectionPageWindow::ShowFigureStart(SectionState& state, const SectionSettingsLine& line) {
    ResetFrom(line);
    // The plan's first page replaces the start taken from the settings. The top does so only when
    // the plan has one; otherwise the value ResetFrom stored stays.
    const SectionPrintPlan plan = PlanSectionPrint(state, line);
    ScreenPageStart = plan.LeftOf(1);
    if (plan.hasTop) ScreenTopY = -plan.TopOf(1);
}

bool OnSectionKey(SectionKey key, SectionPageWindow& page, const SectionSettingsLine& line,
                  const FigureExtent& figure) {
    const double storedTop = -line.FigureTopElevation;
    const double pageStep = line.DistancePerPage - line.DistanceOverlap;
    switch (key) {
        case SectionKey::Up:
        case SectionKey::PageUp: {
            // Up to the stored top, or to the whole metre above the figure
            // where it reaches above that top (where prints start then).
            const double highest =
                figure.HasTop && figure.Top > -storedTop ? -std::ceil(figure.Top) : storedTop;
            if (page.ScreenTopY <= highest + 0.0001) return false;
            page.ScreenTopY = std::max(page.ScreenTopY - 10.0, highest);
            return true;
        }
        case SectionKey::Down:
        case SectionKey::PageDown:
            // The page goes down no further once its top has passed the
            // ruler's lower end.
            if (-page.ScreenTopY <= line.RulerBottom) return false;
            page.ScreenTopY += 20.0;
            return true;
        case SectionKey::Left:
            // A screen that starts before the page start (a figure that
            // begins there) goes no further left and never jumps right.
            if (page.ScreenPageStart <= line.PageStartDistance + 0.0001) return false;
            page.ScreenPageStart =
                std::max(page.ScreenPageStart - pageStep, static_cast<double>(line.PageStartDistance));
            return true;
        case SectionKey::Right:
            // Asks the same test as the page button, so the key and the button agree on the last
            // page.
            if (!NextPageEnabled(page, line, figure)) return false;
            page.ScreenPageStart += pageStep;
            return true;
        default:
            return false;
    }
}

bool PreviousPageEnabled(const SectionPageWindow& page) { return page.ScreenPageStart > 0.0; }

bool NextPageEnabled(const SectionPageWindow& page, const SectionSettingsLine& line,
                     const FigureExtent& figure) {
    // The last boring counts as cut off from 1 m inside the page's right edge: on a page from 0 to
    // 100 m, one at 99 m already allows another page.
    return figure.LastDistanceForPaging + 1.0 >= page.ScreenPageStart + line.DistancePerPage;
}

bool MoveFigure(FigureMove move, SectionPageWindow& page, SectionSettingsLine& line,
                const FigureExtent& figure, int step, MessageSink& sink) {
    const double top = -page.ScreenTopY;
    bool allowed = false;
    switch (move) {
        case FigureMove::Left:
            // Moving the figure left raises the page start, so the test looks at the figure's
            // right end: more than 5 m of it must lie beyond the start before the step. The other
            // directions keep a like margin at the opposite end.
            allowed = page.ScreenPageStart < figure.LastDistance - 5.0;
            break;
        case FigureMove::Right:
            allowed = figure.FirstDistance + 5.0 < page.ScreenPageStart + line.DistancePerPage;
            break;
        case FigureMove::Up:
            // The figure goes no higher than keeps its top on the page.
            allowed = top > figure.RulerBottom + 5.0 &&
                      (!figure.HasTop || top - step >= figure.Top);
            break;
        case FigureMove::Down:
            allowed = figure.RulerTop - 5.0 > top - line.DepthPerPage;
            break;
    }
    if (!allowed) {
        sink.Show(4031);
        return false;
    }
    switch (move) {
        case FigureMove::Left:
        case FigureMove::Right: {
            const double shifted = page.ScreenPageStart + (move == FigureMove::Left ? step : -step);
            // The settings hold whole metres, cut towards zero: 12.6 plus 4 is stored as 16. The
            // screen then takes the stored value, so both stay equal.
            line.PageStartDistance = static_cast<int>(std::trunc(shifted));
            page.ScreenPageStart = line.PageStartDistance;
            break;
        }
        case FigureMove::Up:
        case FigureMove::Down:
            line.FigureTopElevation = top + (move == FigureMove::Up ? -step : step);
            page.ScreenTopY = -line.FigureTopElevation;
            break;
    }
    // Must follow the change of page start or top, which the line's derived values are refreshed
    // from.
    line.RefreshDerived();
    return true;
}
