/*
 * Draws the sketch layers and the editing overlay of a section on a DrawDevice, keeping no state
 * of its own. A layer's outline text is walked into point numbers, the placed points among them
 * are mapped to device pixels by the SectionTransform, and the result becomes an open line or a
 * hatched polygon. Markers and the drag cross pass the same placement test, so an empty or far-off
 * position draws nothing. The transform must already hold the factors and origins of the page.
 */
#include "kolsek/core/sectionsketch.h"

#include <string>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionprimitives.h"

namespace {

// The values read 0xBBGGRR, with blue in the high byte and red in the low one.
constexpr DevColor kMarkerPen = 0xFF0000;     // blue
constexpr DevColor kMarkerFill = 0xFFFF00;    // cyan
constexpr DevColor kChosenInMove = 0x00FFFF;  // yellow
constexpr DevColor kChosen = 0x0000FF;        // red
constexpr DevColor kDragCross = 0x808080;     // grey
// Half the drag cross's arms (0.5 mm of the paper) and its pen.
constexpr double kCrossHalfMm = 0.5;
constexpr int kCrossPenWidth = 2;

// The limit itself still counts as placed, the stored empty mark -9999.9 does not. A NaN fails the
// comparisons and is not placed either.
bool IsPlaced(double x, double y) {
    return x >= kEmptyCoordinateLimit && y >= kEmptyCoordinateLimit && WithinSectionReach(x, y);
}

// The placed points an outline names, mapped to the device.
std::vector<DevPoint> OutlinePoints(const SectionTransform& st, const SectionState& state,
                                    std::string_view outline) {
    std::vector<DevPoint> points;
    for (const SketchPoint& p : OutlineSectionPoints(state, outline)) {
        points.push_back({st.XToDevice(p.x), st.YToDevice(p.y)});
    }
    return points;
}

void Marker(DrawDevice& dc, const SectionTransform& st, double x, double y, double r,
            DevColor fill) {
    SectionDisc(dc, st, x, y, r, kPenSolid, 2, kMarkerPen, fill);
}

}  // namespace

std::vector<SketchPoint> OutlineSectionPoints(const SectionState& state, std::string_view outline) {
    std::vector<SketchPoint> points;
    for (const int number : OutlinePointNumbers(state, outline)) points.push_back(state.Points[number]);
    return points;
}

std::vector<int> OutlinePointNumbers(const SectionState& state, std::string_view outline) {
    std::vector<int> points;
    std::string field;
    std::string_view rest = outline;
    while (true) {
        const int used = NextCsvField(field, rest);
        const int number = AtoI(field);
        if (number < 1 || number > kSketchPointCount) break;
        const SketchPoint& p = state.Points[number];
        // An empty point is passed over without ending the list: "3,4,12," with point 4 empty
        // gives 3 and 12.
        if (IsPlaced(p.x, p.y)) points.push_back(number);
        // Without progress in the text the same field would be read again for ever.
        if (used <= 0) break;
        rest.remove_prefix(static_cast<size_t>(used));
    }
    return points;
}

int PresentSketchLayers(const SketchLayerTable& layers) {
    int rows = 0;
    // The bound is tested first, so no row past the 20th is asked for. Rows after a gap do not
    // count: a No. in rows 1, 2 and 4 gives 2.
    while (rows < kSketchLayerCount && IsNumericStart(layers.At(rows + 1, 1)) == 1 &&
           AtoI(layers.At(rows + 1, 1)) > 0) {
        ++rows;
    }
    return rows;
}

int SketchLayerHatch(int code) {
    switch (code) {
        case 0:
            return kHatchSolid;
        case 1:
            return kHatchBackwardDiagonal;
        case 2:
            return kHatchForwardDiagonal;
        case 3:
            return kHatchDiagonalCross;
        case 4:
            return kHatchCross;
        case 5:
            return kHatchHorizontal;
        case 6:
            return kHatchVertical;
        default:
            return kHatchHorizontal;
    }
}

bool SketchLayerFilled(const SketchLayerTable& layers, int row) {
    return IsNumericStart(layers.At(row, 3)) == 1 && AtoI(layers.At(row, 4)) != 1;
}

void DrawSketchLayer(DrawDevice& dc, const SectionTransform& st, const SectionState& state,
                     int row) {
    const SketchLayerTable& layers = state.Layers;
    const DevColor color = static_cast<DevColor>(StrToLAuto(layers.At(row, 2)));
    const std::string& hatchText = layers.At(row, 3);
    const int code = AtoI(hatchText);
    int width = (code >= 0 && code <= 6) ? code : 1;
    if (IsNumericStart(hatchText) != 1) width = 1;
    const std::vector<DevPoint> points = OutlinePoints(st, state, layers.At(row, 5));
    if (!SketchLayerFilled(layers, row)) {
        SectionDevPolyline(dc, points, kPenSolid, width, color);
    } else if (points.size() >= 2) {
        SectionDevPolyPolygon(dc, {points}, SketchLayerHatch(code), color);
    }
}

void DrawSketchLayers(DrawDevice& dc, const SectionTransform& st, const SectionState& state) {
    const int present = PresentSketchLayers(state.Layers);
    for (int row = 1; row <= present; ++row) DrawSketchLayer(dc, st, state, row);
}

void DrawEditMarkers(DrawDevice& dc, const SectionTransform& st, const SectionState& state,
                     int mode, int chosenPoint) {
    // A length in metres of y: at a depth scale of 1:200 it is 200 x 1.5 x 0.001 = 0.3, again 1.5
    // mm on paper.
    const double r = st.PaperMmToSectionY(1.5);
    switch (mode) {
        case 1:
        case 3:
        case 4:
        case 8:
            for (int n = 1; n <= kTitleNoteCount; ++n) {
                const TitleNote& note = state.Notes[n];
                if (IsPlaced(note.x, note.y)) Marker(dc, st, note.x, note.y, r, kMarkerFill);
            }
            return;
        case 11:
        case 12:
        case 13:
        case 18:
        case 21:
        case 25: {
            const bool pointModes = mode < 20;
            for (int n = 1; n <= kSketchPointCount; ++n) {
                const SketchPoint& p = state.Points[n];
                if (!IsPlaced(p.x, p.y)) continue;
                DevColor fill = kMarkerFill;
                // Modes 11, 12, 13 and 18 single out the chosen point, yellow in 18 and red in the
                // others; 21 and 25 show the points alike.
                if (pointModes && n == chosenPoint) fill = mode == 18 ? kChosenInMove : kChosen;
                Marker(dc, st, p.x, p.y, r, fill);
                SectionText(dc, st, p.x, p.y, FormatInt(n));
            }
            return;
        }
        default:
            return;  // 99 and every other mode: no markers
    }
}

void DrawDragCross(DrawDevice& dc, const SectionTransform& st, double x, double y) {
    if (!IsPlaced(x, y)) return;
    // The axes have different units, so equal arms on paper need two lengths: at 1:100 both ways,
    // 0.5 x units (5 cm) and 0.05 m of y.
    const double hx = st.PaperMmToSectionX(kCrossHalfMm);
    const double hy = st.PaperMmToSectionY(kCrossHalfMm);
    SectionLine(dc, st, x - hx, y, x + hx, y, kPenSolid, kCrossPenWidth, kDragCross);
    SectionLine(dc, st, x, y - hy, x, y + hy, kPenSolid, kCrossPenWidth, kDragCross);
}

DevRect DragCrossDeviceRect(const SectionTransform& st, double x, double y) {
    if (!IsPlaced(x, y)) return DevRect{};
    const double hx = st.PaperMmToSectionX(kCrossHalfMm);
    const double hy = st.PaperMmToSectionY(kCrossHalfMm);
    // A pixel of rounding and the pen's width on every side.
    const int pad = kCrossPenWidth + 1;
    // Arms ending at device x 100 and 120 give 97 to 124 with the pad of 3. The arm lengths must
    // stay those of DrawDragCross, or the rectangle no longer covers the cross.
    return DevRect{st.XToDevice(x - hx) - pad, st.YToDevice(y - hy) - pad,
                   st.XToDevice(x + hx) + pad + 1, st.YToDevice(y + hy) + pad + 1};
}
