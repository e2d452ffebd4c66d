#include "kolsek/core/sectionrenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/boundsdevice.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectioncolumn.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectiongraphs.h"
#include "kolsek/core/sectionlogimport.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionpaint.h"
#include "kolsek/core/sectionprimitives.h"
#include "kolsek/core/sectionruler.h"
#include "kolsek/core/sectionsketch.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/layernames.h"

namespace {

constexpr DevColor kPageFrameColor = 0xFFFF00;  // cyan
constexpr double kNoBody = -9999.9;
constexpr double kEndless = std::numeric_limits<double>::infinity();
constexpr double kMmPerPoint = 25.4 / 72;
// Paper around where a row reaches within which it is still drawn: the
// pixels a device rounds differently, the width of its pens.
constexpr double kReachMarginMm = 2.0;
// An edit mode in which the column leaves its bitmaps out.
constexpr int kBitmapsLeftOutMode = 1;

// True when `box`, widened by the margins, meets `view`.
bool Near(const SectionBox& box, const SectionBox& view, double marginX, double marginY) {
    return !box.empty && box.left - marginX < view.right && view.left < box.right + marginX &&
           box.top - marginY < view.bottom && view.top < box.bottom + marginY;
}

// A boring's log tables put in the state's place for its drawing, and given
// back after it.
class LogsOfBlock {
public:
    LogsOfBlock(SectionState& state, SectionBlock& block) : state_(state), block_(block) {
        std::swap(state_.Logs, *block_.logs);
    }
    ~LogsOfBlock() { std::swap(state_.Logs, *block_.logs); }
    LogsOfBlock(const LogsOfBlock&) = delete;
    LogsOfBlock& operator=(const LogsOfBlock&) = delete;

private:
    SectionState& state_;
    SectionBlock& block_;
};

double Num(const std::string& text) { return SectionNumber(text); }

// The body of a boring that the elevation lines leave out.
struct Body {
    double left = kNoBody;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

int PenStyleOfGrid(int setting) {
    if (setting == 1) return kPenDot;
    if (setting == 2) return kPenDash;
    return kPenSolid;
}

class SectionDrawing;
std::vector<bool> InkOfRow(SectionState& s, SectionFigureData& figure, int row,
                           const std::vector<RulerPlace>& rulers,
                           const std::vector<SectionBox>& pages);
std::vector<SectionBox> MeasureBorings(SectionState& s, SectionFigureData& figure,
                                       DrawDevice& metrics, SectionTransform st,
                                       BoundsDevice::TextReach textReach,
                                       std::vector<std::vector<SectionBox>>* pieces = nullptr);
SketchReach MeasureSketch(SectionState& s);

class SectionDrawing {
public:
    SectionDrawing(SectionPaint& p) : p_(p), s_(p.state), sys_(p.state.System), line_(p.state.Line) {
        rulerStep_ = line_.RulerStep;
        if (line_.RulerTop < line_.RulerBottom) rulerStep_ = -rulerStep_;
    }

    void Run();

private:
    friend std::vector<SectionBox> MeasureBorings(SectionState& s, SectionFigureData& figure,
                                                  DrawDevice& metrics, SectionTransform st,
                                                  BoundsDevice::TextReach textReach,
                                                  std::vector<std::vector<SectionBox>>* pieces);
    friend SketchReach MeasureSketch(SectionState& s);
    friend std::vector<bool> InkOfRow(SectionState& s, SectionFigureData& figure, int row,
                                      const std::vector<RulerPlace>& rulers,
                                      const std::vector<SectionBox>& pages);
    // The rulers' places, worked out once for the settings they stand on.
    const std::vector<RulerPlace>& Rulers(SectionFigureData& figure);
    // Where each boring's drawing reaches, measured once on a device of this
    // resolution for the settings it stands on.
    const std::vector<SectionBox>& Reach(SectionFigureData& figure);
    // What of the section this drawing can show: the page, and on a screen
    // the part of it in sight.
    SectionBox ViewBox() const;
    // Each row takes its place in the figure (the elevation lines' reach,
    // the cuts the borings make in them, the figure's extent); it is drawn
    // only when `shown`.
    void DrawRuler(int row, bool shown = true);
    void DrawBoring(int row, bool shown = true);
    void ScaleFigures(int kind, const std::string& title, double from, double to, double step,
                      double y, bool reversed, double xl, double xr, bool swedishAllowed);
    void SwedishScale(double to, double xl, double xr, double figureY, double top, double bottom);
    void Curves(int frame, double xl, double xr, double E, double h3, int logKind, int row);
    void ElevationLines();
    // The title notes, or only note `only` (1..50) when it is given.
    void TitleNotes(int only = 0);

    SectionPaint& p_;
    SectionState& s_;
    const SectionSystemSettings& sys_;
    const SectionSettingsLine& line_;
    int rulerStep_ = 1;
    DevColor colorA_ = 0;
    DevColor colorB_ = 0;
    int grid1Style_ = kPenSolid;
    int grid2Style_ = kPenSolid;
    std::array<double, 5> xl_{};
    std::array<double, 5> xr_{};
    FrameRow frames_;
    std::vector<RulerPlace> rulers_;
    std::vector<Body> bodies_;
    double firstX_ = 0;
    double lastX_ = 0;
    bool anyRow_ = false;
};

// A box of the device in section coordinates of `st`: a side the device
// found without end lies at infinity.
SectionBox ToSection(const DevBounds& b, const SectionTransform& st) {
    SectionBox box;
    if (b.empty) return box;
    box.empty = false;
    box.left = std::isfinite(b.left) ? st.DeviceToX(static_cast<int>(b.left)) : -kEndless;
    box.right = std::isfinite(b.right) ? st.DeviceToX(static_cast<int>(b.right)) : kEndless;
    box.top = std::isfinite(b.top) ? st.DeviceToY(static_cast<int>(b.top)) : -kEndless;
    box.bottom = std::isfinite(b.bottom) ? st.DeviceToY(static_cast<int>(b.bottom)) : kEndless;
    return box;
}

// A drawing made aside, only to measure what it reaches: as no page or edit
// mode draws it, without the bitmaps (which stay in the column their frame
// outlines), the state's printing flag, edit mode and the maxima the
// drawing keeps given back afterwards.
class DrawnAside {
public:
    explicit DrawnAside(SectionState& s)
        : s_(s),
          printing_(s.PrintingFlag),
          mode_(s.MouseEditMode),
          maxElevation_(s.SectionMaxElevation),
          maxBottom_(s.SectionMaxBottom) {
        s.PrintingFlag = 0;
        s.MouseEditMode = kBitmapsLeftOutMode;
    }
    ~DrawnAside() {
        s_.PrintingFlag = printing_;
        s_.MouseEditMode = mode_;
        s_.SectionMaxElevation = maxElevation_;
        s_.SectionMaxBottom = maxBottom_;
    }
    DrawnAside(const DrawnAside&) = delete;
    DrawnAside& operator=(const DrawnAside&) = delete;

private:
    SectionState& s_;
    int printing_;
    int mode_;
    double maxElevation_;
    double maxBottom_;
};

// What `bounds` was given since it last forgot, in section coordinates of
// `st`, and its pieces when `pieces` is given. The device forgets it.
SectionBox TakeBounds(BoundsDevice& bounds, const SectionTransform& st,
                      std::vector<SectionBox>* pieces = nullptr) {
    const SectionBox box = ToSection(bounds.Bounds(), st);
    if (pieces) {
        pieces->clear();
        for (const DevBounds& piece : bounds.Pieces()) pieces->push_back(ToSection(piece, st));
    }
    bounds.Forget();
    return box;
}

// Paper between two parts of a boring's drawing that keeps them apart as
// pieces: far less than any page.
constexpr double kPieceGapMm = 20.0;

// Each boring of the figure drawn once as it is drawn on a page, onto a
// device that keeps only the box of it (and its pieces, when `pieces` is
// given), its texts measured as `metrics` measures them: at the device's
// origin, on a transform that holds nothing short of kMeasuringDeviceLimit,
// so that all the boring draws within reason is measured where it lies;
// without any clip, without the bitmaps (which stay in the column). By row;
// an empty box for a ruler or a row that takes no place in the figure. The
// state is left as it was.
std::vector<SectionBox> MeasureBorings(SectionState& s, SectionFigureData& figure,
                                       DrawDevice& metrics, SectionTransform st,
                                       BoundsDevice::TextReach textReach,
                                       std::vector<std::vector<SectionBox>>* pieces) {
    std::vector<SectionBox> boxes(figure.blocks.size());
    if (pieces) pieces->assign(figure.blocks.size(), {});
    st.DeviceLimit = kMeasuringDeviceLimit;
    BoundsDevice bounds(metrics, textReach, 0,
                        pieces ? kPieceGapMm * st.PixelsPerMmY : 0.0);
    const SectionDrawContext quiet;
    const SectionPageRect everywhere{-1e12, -1e12, 1e12, 1e12};
    const DrawnAside aside(s);
    for (size_t n = 0; n < figure.blocks.size(); ++n) {
        SectionBlock& block = figure.blocks[n];
        const int row = static_cast<int>(n);
        if (!block.logs || !BoringRowPlaced(s.Borings, row)) continue;
        st.XOrigin = -10 * Num(s.Borings.At(row, 1));
        st.YOrigin = Num(s.Borings.At(row, 7));
        SectionPaint paint{bounds, s, st, quiet, everywhere};
        LogsOfBlock logs(s, block);
        SectionDrawing(paint).DrawBoring(row);
        boxes[n] = TakeBounds(bounds, st, pieces ? &(*pieces)[n] : nullptr);
    }
    return boxes;
}

// The resolution the borings are measured at apart from any device: a
// font's pixels are then ten times its points.
constexpr int kMeasureDpi = 720;

constexpr double kInkBeyondTheEdgeMm = 0.2;

// Which of `pages` row `row` puts ink on, drawn as a page draws it (a boring
// from its block's log tables, a ruler at its place among `rulers`) onto a
// device that only watches them, at the resolution the borings are measured
// at, with the origin at the row. The state is left as it was.
std::vector<bool> InkOfRow(SectionState& s, SectionFigureData& figure, int row,
                           const std::vector<RulerPlace>& rulers,
                           const std::vector<SectionBox>& pages) {
    if (row < 0 || row >= static_cast<int>(figure.blocks.size()) ||
        !BoringRowPlaced(s.Borings, row)) {
        return std::vector<bool>(pages.size());
    }
    SectionBlock& block = figure.blocks[static_cast<size_t>(row)];
    SectionTransform st;
    SetSectionDevice(st, s, kMeasureDpi, kMeasureDpi);
    st.DeviceLimit = kMeasuringDeviceLimit;
    st.XOrigin = -10 * Num(s.Borings.At(row, 1));
    st.YOrigin = block.logs ? Num(s.Borings.At(row, 7)) : s.Line.RulerTop;
    RecordingDevice metrics(kMeasureDpi, kMeasureDpi);
    BoundsDevice ink(metrics, BoundsDevice::TextReach::TheCell, 0);
    // Ink that reaches less than a fifth of a millimetre onto a page (a line
    // ending on its edge, as the pixels of a device round) shows nothing there.
    const double edgeX = kInkBeyondTheEdgeMm * st.PixelsPerMmX;
    const double edgeY = kInkBeyondTheEdgeMm * st.PixelsPerMmY;
    std::vector<DevBounds> windows;
    for (const SectionBox& page : pages) {
        windows.push_back(DevBounds{st.XToDevice(page.left) + edgeX, st.YToDevice(page.top) + edgeY,
                                    st.XToDevice(page.right) - edgeX,
                                    st.YToDevice(page.bottom) - edgeY, false});
    }
    ink.Watch(std::move(windows));
    const SectionDrawContext quiet;
    const SectionPageRect everywhere{-1e12, -1e12, 1e12, 1e12};
    {
        const DrawnAside aside(s);
        SectionPaint paint{ink, s, st, quiet, everywhere};
        SectionDrawing drawing(paint);
        if (block.logs) {
            LogsOfBlock logs(s, block);
            drawing.DrawBoring(row);
        } else {
            drawing.rulers_ = rulers;
            drawing.DrawRuler(row);
        }
    }
    return ink.Met();
}

const std::vector<SectionBox>& DrawnBorings(SectionState& s, SectionFigureData& figure) {
    // How a boring is drawn does not depend on where the pages lie.
    SectionSettingsLine line = s.Line;
    line.PageStartDistance = line.DistancePerPage = line.DistanceOverlap = 0;
    line.DepthPerPage = line.DepthOverlap = 0;
    line.FigureTopElevation = 0;
    line.PageStartDistanceReal = line.NegatedFigureTop = 0;
    const SectionDrawingInputs inputs{s.System, s.Fonts, line, 0, 0};
    if (figure.drawnInputs == inputs) return figure.drawn;
    RecordingDevice metrics(kMeasureDpi, kMeasureDpi);
    SectionTransform st;
    SetSectionDevice(st, s, kMeasureDpi, kMeasureDpi);
    // Texts by their cells, as the figure's places take them.
    figure.drawn = MeasureBorings(s, figure, metrics, st, BoundsDevice::TextReach::TheCell,
                                  &figure.drawnPieces);
    figure.drawnInputs = inputs;
    return figure.drawn;
}

// The device pixels a measured drawing may reach from the transform's origin
// before they come near the device's limit, where the transform holds them.
constexpr double kMeasuredReachPx = 30000;

// The measuring transform at `dpi` with its origin at (x, y), without margins.
SectionTransform MeasuringTransform(const SectionState& s, int dpi, double x, double y) {
    SectionTransform st;
    SetSectionDevice(st, s, dpi, dpi);
    st.LeftMarginMm = 0;
    st.TopMarginMm = 0;
    st.XOrigin = -x;
    st.YOrigin = -y;
    return st;
}

// The sketch layers and the title notes drawn as a page draws them (the edit
// markers are the screen's alone), each on its own onto a device that keeps
// only its box, with the origin at it: a note at its point, at the
// resolution the borings are measured at; a layer at the middle of its
// points, at the highest resolution that holds them all within the device's
// reach (a layer has no text to measure). A note or point at no finite
// place or beyond the section's reach (told when the file opens) draws
// nothing, so it has no box.
SketchReach MeasureSketch(SectionState& s) {
    SketchReach sketch;
    const SectionTransform probe = MeasuringTransform(s, kMeasureDpi, 0, 0);
    if (!(probe.HorizontalFactor > 0 && probe.VerticalFactor > 0) ||
        !std::isfinite(probe.HorizontalFactor) || !std::isfinite(probe.VerticalFactor)) {
        return sketch;
    }
    const auto held = [](SectionBox box) {
        if (box.empty) return box;
        box.left = std::clamp(box.left, -kFarthestX, kFarthestX);
        box.right = std::clamp(box.right, -kFarthestX, kFarthestX);
        box.top = std::clamp(box.top, -kFarthestY, kFarthestY);
        box.bottom = std::clamp(box.bottom, -kFarthestY, kFarthestY);
        return box;
    };
    const SectionDrawContext quiet;
    const SectionPageRect everywhere{-1e12, -1e12, 1e12, 1e12};
    {
        RecordingDevice metrics(kMeasureDpi, kMeasureDpi);
        BoundsDevice bounds(metrics, BoundsDevice::TextReach::TheCell);
        for (int n = 1; n <= kTitleNoteCount; ++n) {
            const TitleNote& note = s.Notes[n];
            SectionTransform st = MeasuringTransform(s, kMeasureDpi, note.x, note.y);
            SectionPaint paint{bounds, s, st, quiet, everywhere};
            SectionDrawing(paint).TitleNotes(n);
            const SectionBox box = held(TakeBounds(bounds, st));
            if (box.empty) continue;
            sketch.notes.push_back({n, box});
            sketch.all.Add(box);
        }
    }
    const SketchLayerTable& layers = s.Layers;
    const int present = PresentSketchLayers(layers);
    for (int row = 1; row <= present; ++row) {
        SketchLayerReach layer;
        layer.layer = row;
        layer.numbers = OutlinePointNumbers(s, layers.At(row, 5));
        for (const int number : layer.numbers) layer.points.push_back(s.Points[number]);
        SectionBox points;
        for (const SketchPoint& p : layer.points) points.Add(p.x, p.y);
        if (points.empty) continue;
        const double halfPx = std::max((points.right - points.left) / 2 * probe.HorizontalFactor,
                                       (points.bottom - points.top) / 2 * probe.VerticalFactor);
        const int dpi = halfPx <= kMeasuredReachPx
                            ? kMeasureDpi
                            : static_cast<int>(std::max(1.0, kMeasureDpi * kMeasuredReachPx / halfPx));
        RecordingDevice metrics(dpi, dpi);
        BoundsDevice bounds(metrics, BoundsDevice::TextReach::TheCell);
        const SectionTransform st = MeasuringTransform(s, dpi, (points.left + points.right) / 2,
                                                       (points.top + points.bottom) / 2);
        DrawSketchLayer(bounds, st, s, row);
        layer.box = held(TakeBounds(bounds, st));
        if (layer.box.empty) continue;
        sketch.all.Add(layer.box);
        sketch.layers.push_back(std::move(layer));
    }
    return sketch;
}

void SectionDrawing::Run() {
    DrawDevice& dc = p_.dc;
    SectionTransform& st = p_.st;
    dc.SetTransparentBackground(true);
    const SectionPageRect& page = p_.page;
    st.XOrigin = -page.X0;
    st.YOrigin = -page.Ytop;
    // Printing draws as no edit mode would, without leaving the mode changed.
    const int mode = s_.PrintingFlag ? 0 : s_.MouseEditMode;
    if (!s_.PrintingFlag) {
        SectionRectOutline(dc, st, page.X0, page.Ytop, page.X1, page.Ybot, kPenSolid,
                           sys_.FrameLineWidth, kPageFrameColor);
        if ((mode == 3 || mode == 13) && p_.context.ButtonHeld) {
            DrawDragCross(dc, st, p_.context.DragX, p_.context.DragY);
            if (FigureExtent* figure = p_.context.Figure) {
                figure->LastDistanceForPaging = LastBoringDistance(s_.Borings);
            }
            return;
        }
    }
    p_.ClipToPage();
    DrawSketchLayers(dc, st, s_);
    dc.ResetClip();
    p_.SelectFont(7);
    DrawEditMarkers(dc, st, s_, mode, s_.CurrentPointNo);

    colorA_ = p_.SettingColor(sys_.ElevLineColor);
    colorB_ = p_.SettingColor(sys_.GridLineColor);
    if (sys_.ColorMode == 1) {
        grid1Style_ = PenStyleOfGrid(sys_.Graph1GridStyle);
        grid2Style_ = PenStyleOfGrid(sys_.Graph2GridStyle);
    }

    // The blocks of the main work file, read and imported once a change.
    SectionFigureData& figure = SectionFigure(s_);
    if (figure.read) {
        s_.SectionMaxElevation = 0;
        s_.SectionMaxBottom = 0;
        rulers_ = Rulers(figure);
        // Where the device leaves out what the page's clip hides, the rows
        // that cannot show are not drawn at all.
        const bool leaveOut = dc.LeavesOutWhatTheClipHides();
        const SectionBox view = ViewBox();
        const std::vector<SectionBox>* reach = leaveOut ? &Reach(figure) : nullptr;
        const double marginX = st.PaperMmToSectionX(kReachMarginMm);
        const double marginY = st.PaperMmToSectionY(kReachMarginMm);
        const double emX = st.PaperMmToSectionX(s_.Fonts[2].Size * kMmPerPoint);
        for (size_t n = 0; n < figure.blocks.size(); ++n) {
            const int row = static_cast<int>(n);
            SectionBlock& block = figure.blocks[n];
            // A row beyond reason (told when the file opened) takes no place.
            if (!BoringRowPlaced(s_.Borings, row)) continue;
            if (block.logs) {
                const bool shown = !reach || Near((*reach)[n], view, marginX, marginY);
                LogsOfBlock logs(s_, block);
                DrawBoring(row, shown);
            } else {
                // Its texts are taken by their size: two ems more either way.
                const bool shown = !leaveOut || Near(rulers_[n].cover, view, marginX + 2 * emX,
                                                     marginY);
                DrawRuler(row, shown);
            }
        }
    }

    // Rows with a body leave the elevation lines out there.
    ElevationLines();
    TitleNotes();

    if (FigureExtent* extent = p_.context.Figure) {
        if (anyRow_) {
            extent->FirstDistance = firstX_ / 10;
            extent->LastDistance = lastX_ / 10;
        }
        extent->RulerTop = line_.RulerTop;
        extent->RulerBottom = line_.RulerBottom;
        extent->LastDistanceForPaging = LastBoringDistance(s_.Borings);
        // How high the figure reaches, which the keys show and the move
        // commands keep on the page, as the print's first band holds it.
        const int last = LastBoringRow(s_.Borings);
        bool anyBoring = false;
        for (int row = 0; row <= last; ++row) anyBoring = anyBoring || s_.Borings.HasLog(row);
        SectionBox borings;
        if (anyBoring && !rulers_.empty()) {
            borings = FigureCover(s_, rulers_, last, st, DrawnBorings(s_, figure));
        }
        const std::optional<double> top = FigureTopOf(borings, SketchDrawingBox(s_));
        extent->HasTop = top.has_value();
        if (top) extent->Top = *top;
    }
}

const std::vector<RulerPlace>& SectionDrawing::Rulers(SectionFigureData& figure) {
    const SectionDrawingInputs inputs{sys_, s_.Fonts, line_, 0, 0};
    if (figure.rulerInputs != inputs) {
        DrawnBorings(s_, figure);
        figure.rulers = PlaceRulers(s_, line_, p_.st,
                                    DrawingWithEachBoring(s_, line_, p_.st, figure.drawnPieces));
        figure.rulerInputs = inputs;
    }
    return figure.rulers;
}

const std::vector<SectionBox>& SectionDrawing::Reach(SectionFigureData& figure) {
    const SectionDrawingInputs inputs{sys_, s_.Fonts, line_, p_.dc.DpiX(), p_.dc.DpiY()};
    if (figure.reachInputs == inputs) return figure.reach;
    figure.reach = MeasureBorings(s_, figure, p_.dc, p_.st, BoundsDevice::TextReach::AroundTheCell);
    figure.reachInputs = inputs;
    return figure.reach;
}

SectionBox SectionDrawing::ViewBox() const {
    const SectionPageRect& page = p_.page;
    SectionBox view{page.X0, page.Ytop, page.X1, page.Ybot, false};
    DevRect area;
    if (p_.dc.VisibleArea(area)) {
        view.left = std::max(view.left, p_.st.DeviceToX(area.left));
        view.right = std::min(view.right, p_.st.DeviceToX(area.right));
        view.top = std::max(view.top, p_.st.DeviceToY(area.top));
        view.bottom = std::min(view.bottom, p_.st.DeviceToY(area.bottom));
    }
    return view;
}

void SectionDrawing::DrawRuler(int row, bool shown) {
    DrawDevice& dc = p_.dc;
    const SectionTransform& st = p_.st;
    // Where a boring stands on it, the ruler stands beside the boring.
    const double x = row < static_cast<int>(rulers_.size()) ? rulers_[row].x
                                                             : 10 * Num(s_.Borings.At(row, 1));
    if (!anyRow_) firstX_ = x;
    anyRow_ = true;
    lastX_ = x;
    if (static_cast<int>(bodies_.size()) <= row) bodies_.resize(row + 1);
    bodies_[row] = Body{};
    if (!shown) return;
    p_.SelectFont(2);
    const double h2 = p_.FontY(2);
    p_.ClipToPage();
    double xs = x;
    if (sys_.RulerDoubleLine == 1) {
        xs = row == 0 ? x - st.PaperMmToSectionX(1.2) : x + st.PaperMmToSectionX(1.2);
    }
    const int width = sys_.RulerLineWidth;
    SectionLine(dc, st, x, -line_.RulerTop, x, -line_.RulerBottom, kPenSolid, width, 0);
    if (std::fabs(xs - x) > 0.0001 && width >= 1) {
        SectionLine(dc, st, xs, -line_.RulerTop, xs, -line_.RulerBottom, kPenSolid, width + 1, 0);
    }
    dc.SetTextAlign(kAlignCenter | kAlignBottom);
    SectionText(dc, st, x, -line_.RulerTop - h2, line_.RulerTitle);
    for (int k = 0; k < kRulerTickLimit; ++k) {
        const double elevation = line_.RulerTop - static_cast<double>(k) * rulerStep_;
        const double y = -elevation;
        if (y > -line_.RulerBottom) break;
        const std::string label = StrPrintf("%2d", static_cast<int>(elevation));
        if (row == 0) {
            SectionLine(dc, st, xs - 0.5, y, x, y, kPenSolid, width, 0);
            dc.SetTextAlign(kAlignRight | kAlignTop);
            SectionText(dc, st, xs - 0.8, y - h2 / 2, label);
        } else {
            SectionLine(dc, st, x, y, xs + 0.5, y, kPenSolid, width, 0);
            dc.SetTextAlign(kAlignLeft | kAlignTop);
            SectionText(dc, st, xs + 0.9, y - h2 / 2, label);
        }
        if (rulerStep_ == 0) break;
    }
    dc.ResetClip();
}

void SectionDrawing::DrawBoring(int row, bool shown) {
    DrawDevice& dc = p_.dc;
    SectionTransform& st = p_.st;
    const BoringTable& b = s_.Borings;
    const double XB = 10 * Num(b.At(row, 1));
    if (!anyRow_) firstX_ = XB;
    anyRow_ = true;
    lastX_ = XB;
    const double h4 = p_.FontY(4);
    p_.SelectFont(2);
    const double h2 = p_.FontY(2);
    const double E = Num(b.At(row, 7));
    const double top = -E;
    const double bottom = BoringDepthAsDrawn(s_, row) - E;
    s_.SectionMaxBottom = std::max(s_.SectionMaxBottom, bottom);
    s_.SectionMaxElevation = std::max(s_.SectionMaxElevation, E);
    const int logKind = AtoI(b.At(row, 9));

    frames_ = LayOutFrameRow(b, row, sys_, st);
    xl_ = frames_.xl;
    xr_ = frames_.xr;
    const std::array<bool, 5>& placed = frames_.placed;
    const int firstKind = frames_.firstKind;
    const int lastKind = frames_.lastKind;
    Body body;
    if (sys_.ElevLineAcrossGraphs == 1) {
        body.left = xl_[1];
        body.right = xr_[1];
    } else if (firstKind != 0) {
        body.left = xl_[firstKind];
        body.right = xr_[lastKind];
    } else {
        body.left = body.right = XB;
    }
    body.top = top;
    body.bottom = bottom;
    if (static_cast<int>(bodies_.size()) <= row) bodies_.resize(row + 1);
    bodies_[row] = body;
    if (!shown) return;

    // The layer names and patterns were made ready as the block was read.
    if (xr_[1] - xl_[1] > 1.0) DrawBoringColumn(p_, xl_[1], xr_[1], row, E, line_.SplitTopsoil);

    p_.ClipToPage();
    for (int k = 1; k <= 4; ++k) {
        if (!placed[k]) continue;
        SectionRectOutline(dc, st, xl_[k], top, xr_[k], bottom, kPenSolid, sys_.FrameLineWidth, 0);
        if (k != 3 && k != 4) continue;
        const int gridWidth = k == 3 ? sys_.Graph1GridWidth : sys_.Graph2GridWidth;
        const int base = k == 3 ? 27 : 45;
        const double s = (xr_[k] - xl_[k]) * Num(b.At(row, base)) / 100;
        if (gridWidth > 0 && std::fabs(s) > 0.001 && s > 0) {
            for (int n = 1; n <= 100 && xl_[k] + n * s < xr_[k]; ++n) {
                SectionLine(dc, st, xl_[k] + n * s, top, xl_[k] + n * s, bottom,
                            k == 3 ? grid1Style_ : grid2Style_, gridWidth, colorB_);
            }
        }
        dc.SetTextAlign(kAlignLeft | kAlignBottom);
        SectionText(dc, st, xl_[k], top - 2 * h4 - h2, b.At(row, base + 1));
        SectionText(dc, st, xl_[k], top - h4, b.At(row, base + 5));
    }
    if (placed[2]) {
        DrawRockClassFrame(p_, xl_[2], xr_[2], E, h2, sys_.RockClassVertical,
                           sys_.BoundaryLineWidth);
    }

    // The flag.
    const Flag flag = LayOutFlag(b, row, sys_, st);
    const bool reversedFlag = flag.reversed;
    SectionLine(dc, st, XB, top, XB, flag.poleTop, kPenSolid, sys_.FrameLineWidth, 0);
    SectionLine(dc, st, XB, flag.poleTop, flag.endX, flag.endY, kPenSolid, sys_.FrameLineWidth, 0);
    p_.SelectFont(2, flag.angle);
    dc.SetTextAlign((reversedFlag ? kAlignRight : kAlignLeft) | kAlignBottom);
    for (int line = 0; line < 3; ++line) {
        SectionText(dc, st, flag.textX[line], flag.textY[line], flag.texts[line]);
    }

    // Scale figures.
    p_.SelectFont(4);
    dc.SetTextAlign(kAlignCenter | kAlignBottom);
    if (placed[3]) {
        const bool rev = AtoI(b.At(row, 18)) != 0;
        ScaleFigures(3, b.At(row, 28), Num(b.At(row, 29)), Num(b.At(row, 30)), Num(b.At(row, 31)),
                     top - (h2 + h4), rev, xl_[3], xr_[3], true);
        ScaleFigures(3, b.At(row, 32), Num(b.At(row, 33)), Num(b.At(row, 34)), Num(b.At(row, 35)),
                     top, rev, xl_[3], xr_[3], true);
        for (int lineNo = 0; lineNo < 2; ++lineNo) {
            const std::string& title = b.At(row, lineNo == 0 ? 28 : 32);
            if (title.find("sw") != std::string::npos) {
                SwedishScale(Num(b.At(row, lineNo == 0 ? 30 : 34)), xl_[3], xr_[3],
                             lineNo == 0 ? top - (h2 + h4) : top, top, bottom);
            }
        }
    }
    if (placed[4]) {
        const bool rev = AtoI(b.At(row, 36)) != 0;
        ScaleFigures(4, b.At(row, 46), Num(b.At(row, 47)), Num(b.At(row, 48)), Num(b.At(row, 49)),
                     top - (h2 + h4), rev, xl_[4], xr_[4], false);
        ScaleFigures(4, b.At(row, 50), Num(b.At(row, 51)), Num(b.At(row, 52)), Num(b.At(row, 53)),
                     top, rev, xl_[4], xr_[4], false);
    }

    // Curves.
    p_.SelectFont(3);
    const double h3 = p_.FontY(3);
    if (placed[3]) Curves(3, xl_[3], xr_[3], E, h3, logKind, row);
    if (placed[4]) Curves(4, xl_[4], xr_[4], E, h3, logKind, row);

    // Sample and in-situ marks, beside the edge their code names.
    const double g16 = st.PaperMmToSectionX(0.16 * sys_.GraphGapMm);
    const double g70 = st.PaperMmToSectionX(0.7 * sys_.GraphGapMm);
    // An empty position reads as 0, the left edge of the pattern column.
    const int samplePos = AtoI(b.At(row, 16));
    if (samplePos >= 0 && samplePos <= 7) {
        const double edge = frames_.MarkEdge(samplePos, reversedFlag);
        const bool onLeft = FrameRow::MarkOnLeft(samplePos, reversedFlag);
        const double x1 = onLeft ? edge - g16 : edge + g16;
        const double x2 = onLeft ? x1 - g70 : x1 + g70;
        DrawSampleMarks(p_, x1, x2, E, logKind);
    }
    const int insituPos = AtoI(b.At(row, 17));
    if (insituPos >= 0 && insituPos <= 7) {
        p_.SelectFont(5);
        const double w5 = p_.FontX(5);
        const double h5 = p_.FontY(5);
        const double edge = frames_.MarkEdge(insituPos, reversedFlag);
        const bool onLeft = FrameRow::MarkOnLeft(insituPos, reversedFlag);
        if (onLeft) {
            DrawInsituMarks(p_, edge, edge - w5, edge - g16, edge - g16 - g70, E, h5, kAlignRight,
                            logKind);
        } else {
            DrawInsituMarks(p_, edge, edge + w5, edge + g16, edge + g16 + g70, E, h5, kAlignLeft,
                            logKind);
        }
    }

    // The water mark.
    if (ShowsWaterMark(b, row)) {
        DrawWaterMark(dc, st, frames_.WaterMarkX(b, row, reversedFlag, st), E, b.At(row, 5),
                      sys_.WaterMarkLineWidth);
    }
    dc.ResetClip();
}

void SectionDrawing::ScaleFigures(int kind, const std::string& title, double from, double to,
                                  double step, double y, bool reversed, double xl, double xr,
                                  bool swedishAllowed) {
    (void)kind;
    if (swedishAllowed && title.find("sw") != std::string::npos) return;
    if (!(step > 0) || from == to) return;
    if (from > to) step = -step;
    double spacing = step / (to - from) * (xr - xl);
    double start = xl;
    if (reversed) {
        spacing = -spacing;
        start = xr;
    }
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    for (int k = 0; k <= 20; ++k) {
        const double v = from + k * step;
        if (v < lo - 1e-9 || v > hi + 1e-9) break;
        SectionText(p_.dc, p_.st, start + k * spacing, y,
                    StrPrintf(reversed ? "%d" : "%2d", static_cast<int>(std::lround(v))));
    }
}

void SectionDrawing::SwedishScale(double to, double xl, double xr, double figureY, double top,
                                  double bottom) {
    // The scale takes the curve's maximum, so figures, grid and curve agree.
    const int m = SwedishScaleMaximum(to);
    auto isFigure = [](int v) { return v == 0 || v == 100 || v == 200 || v == 400 || v == 800; };
    SectionText(p_.dc, p_.st, LinearMap(SwedishScalePosition(0, m), 0, 0.98, xl, xr), figureY,
                "0");
    for (int v = 0; v <= 800; v += 100) {
        if (v > 0 && v > m) break;
        if (isFigure(v)) {
            SectionText(p_.dc, p_.st, LinearMap(SwedishScalePosition(v + 100, m), 0, 1.02, xl, xr),
                        figureY, FormatInt(v));
        }
    }
    if (sys_.Graph1GridWidth <= 0) return;
    for (int v = 0; v <= 800 && v < m; v += 100) {
        if (!isFigure(v)) continue;
        const double x = LinearMap(SwedishScalePosition(v + 100, m), 0, 1.0, xl, xr);
        SectionLine(p_.dc, p_.st, x, top, x, bottom, grid1Style_, sys_.Graph1GridWidth,
                    colorB_);
    }
}

void SectionDrawing::Curves(int frame, double xl, double xr, double E, double h3, int logKind,
                            int row) {
    const BoringTable& b = s_.Borings;
    const int nameField = frame == 3 ? 19 : 37;
    const int maxField = frame == 3 ? 23 : 41;
    const bool reversed = AtoI(b.At(row, frame == 3 ? 18 : 36)) != 0;
    for (int k = 0; k < 4; ++k) {
        const int kind = GraphKindFromText(b.At(row, nameField + k));
        GraphFrame g{xl, xr, Num(b.At(row, maxField + k)), reversed, E, h3};
        // A curve without a positive maximum would put every point at infinity.
        if (kind == 0 || !(g.v > 0)) continue;
        switch (kind) {
            case 1:
                DrawGraphN(p_, g, sys_.NValueTextPos, sys_.NValuePlotWidth, logKind,
                           line_.SoundingPlotPosition);
                break;
            case 2: DrawGraphRqd(p_, g, sys_.RqdValueShown, sys_.RqdPlotWidth); break;
            case 3:
                DrawGraphCoreLength(p_, g, sys_.CoreLengthValueShown, sys_.CoreLengthPlotWidth);
                break;
            case 4: DrawGraphLugeon(p_, g, sys_.LugeonValueMode, sys_.LugeonPlotWidth); break;
            case 5:
                if (frame == 4 || logKind == 27) {
                    DrawGraphConeNd(p_, g, sys_.NValueTextPos, sys_.NValuePlotWidth,
                                    AtoI(b.At(row, 36)));
                } else {
                    DrawGraphNd(p_, g, sys_.NValueTextPos, sys_.NValuePlotWidth);
                }
                break;
            case 6:
                if (frame == 3) {
                    DrawGraphSwedish(p_, g, line_.SwedishOverMaxMode, line_.SwedishInvalidMode,
                                     sys_.SwedishPlotWidth);
                }
                break;
            default: break;
        }
    }
}

void SectionDrawing::ElevationLines() {
    if (sys_.ElevLineWidth < 1 || !anyRow_) return;
    p_.ClipToPage();
    for (int k = 0; k < kRulerTickLimit; ++k) {
        const double y = -line_.RulerTop + static_cast<double>(k) * rulerStep_;
        if (y > -line_.RulerBottom) break;
        // The parts of the line between the bodies that it passes.
        std::vector<std::pair<double, double>> cuts;
        for (const Body& body : bodies_) {
            if (body.left == kNoBody) continue;
            if (y >= body.top && y <= body.bottom) cuts.emplace_back(body.left, body.right);
        }
        std::sort(cuts.begin(), cuts.end());
        double from = std::min(firstX_, lastX_);
        const double to = std::max(firstX_, lastX_);
        const auto segment = [&](double a, double b) {
            if (b <= a) return;
            if (sys_.ColorMode == 1) {
                SectionDashedLine(p_.dc, p_.st, a, y, b, y, sys_.ElevLineDash, sys_.ElevLineGap,
                                  sys_.ElevLineWidth, kSectionBlack);
            } else {
                SectionLine(p_.dc, p_.st, a, y, b, y, kPenSolid, sys_.ElevLineWidth, colorA_);
            }
        };
        for (const auto& [a, b] : cuts) {
            segment(from, std::min(a, to));
            from = std::max(from, b);
        }
        segment(from, to);
        if (rulerStep_ == 0) break;
    }
    p_.dc.ResetClip();
}

void SectionDrawing::TitleNotes(int only) {
    p_.ClipToPage();
    // The notes' point is the top-left corner of their text.
    for (int pass = 0; pass < 2; ++pass) {
        const int slot = pass == 0 ? 1 : 6;
        p_.SelectFont(slot, 0, s_.Fonts[slot].Underline != 0);
        p_.dc.SetTextAlign(kAlignLeft | kAlignTop);
        for (int n = 1; n <= kTitleNoteCount; ++n) {
            const TitleNote& note = s_.Notes[n];
            if ((only != 0 && n != only) || !(note.x > -9999 && note.y > -9999) ||
                !WithinSectionReach(note.x, note.y)) {
                continue;
            }
            const int font = AtoI(note.fontNo);
            if ((pass == 0 && font <= 1) || (pass == 1 && font == 2)) {
                SectionText(p_.dc, p_.st, note.x, note.y, note.text);
            }
        }
    }
    p_.dc.ResetClip();
}

}  // namespace

void DrawWaterMark(DrawDevice& dc, const SectionTransform& st, double x, double groundElevation,
                   const std::string& levelText, int lineWidth) {
    if (IsNumericStart(levelText) != 1) return;
    const double y = -Num(levelText) - groundElevation;
    const double d = st.PaperMmToSectionX(0.8);
    const double t = st.PaperMmToSectionX(0.3);
    const double g = st.PaperMmToSectionY(0.4);
    const double e = st.PaperMmToSectionY(1.4);
    const auto line = [&](double ax, double ay, double bx, double by) {
        SectionLine(dc, st, ax, ay, bx, by, kPenSolid, lineWidth, kSectionBlack);
    };
    line(x, y, x - d, y - e);
    line(x, y, x + d, y - e);
    line(x - 1.1 * d, y - e, x + 1.1 * d, y - e);
    line(x - 2 * d, y, x + 2 * d, y);
    line(x - d, y + g, x + d, y + g);
    line(x - t, y + 2 * g, x + t, y + 2 * g);
}

const std::vector<SectionBox>& BoringDrawingBoxes(SectionState& state) {
    return DrawnBorings(state, SectionFigure(state));
}

const SketchReach& SketchDrawingParts(SectionState& state) {
    // Kept beside the blocks without reading them: the sketch does not stand on them.
    SectionFigureData& figure = state.Figure.Data();
    SketchDrawingInputs inputs{state.Notes,  state.Points,          state.Layers.Revision(),
                               state.System, state.Fonts,           state.Line.DistanceScale,
                               state.Line.DepthScale};
    if (figure.sketchInputs != inputs) {
        figure.sketch = MeasureSketch(state);
        figure.sketchInputs = std::move(inputs);
    }
    return figure.sketch;
}

const SectionBox& SketchDrawingBox(SectionState& state) { return SketchDrawingParts(state).all; }

std::vector<bool> RowDrawsOn(SectionState& state, int row, const std::vector<RulerPlace>& rulers,
                             const std::vector<SectionBox>& pages) {
    return InkOfRow(state, SectionFigure(state), row, rulers, pages);
}

const std::vector<std::vector<SectionBox>>& BoringDrawingPieces(SectionState& state) {
    SectionFigureData& figure = SectionFigure(state);
    DrawnBorings(state, figure);
    return figure.drawnPieces;
}

void SetSectionDevice(SectionTransform& st, const SectionState& state, int dpiX, int dpiY) {
    st.SetDevice(dpiX, dpiY, state.Line.DistanceScale, state.Line.DepthScale,
                 state.System.LeftMarginMm, state.System.TopMarginMm);
}

void DrawPrintedSectionPage(DrawDevice& dc, SectionState& state, const SectionPrintPlan& plan,
                            int page, const SectionDrawContext& context) {
    state.PrintingFlag = 1;
    state.CurrentPage = page;
    state.PrintedLeft = plan.LeftOf(page);
    state.PrintedTop = plan.TopOf(page);
    SectionTransform st;
    SetSectionDevice(st, state, dc.DpiX(), dc.DpiY());
    DrawSection(dc, state, st, context);
    state.PrintingFlag = 0;
}

SectionPageRect CurrentPageRect(const SectionState& state, const SectionPageWindow& window) {
    SectionPageRect r;
    const double left = state.PrintingFlag ? state.PrintedLeft : window.ScreenPageStart;
    r.X0 = 10 * left;
    r.X1 = r.X0 + 10.0 * state.Line.DistancePerPage;
    r.Ytop = state.PrintingFlag ? -state.PrintedTop : window.ScreenTopY;
    r.Ybot = r.Ytop + state.Line.DepthPerPage;
    return r;
}

void DrawSection(DrawDevice& dc, SectionState& state, SectionTransform& st,
                 const SectionDrawContext& context) {
    SectionPaint paint{dc, state, st, context, CurrentPageRect(state, context.Window)};
    const FontSpec before = dc.Font();
    // A printed section is taped together from its pages: a text that runs
    // over a page's edge is drawn on each page it reaches, cut at its edge.
    const bool joined = dc.PagesJoined();
    dc.SetPagesJoined(true);
    SectionDrawing(paint).Run();
    dc.ResetClip();
    dc.SelectFont(before);
    dc.SetPagesJoined(joined);
}
