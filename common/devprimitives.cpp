/*
 * Draws lines, rectangles, curves and text by turning plain integers into the pens, brushes,
 * points and boxes that a DrawDevice takes. The curves share CurveBox, which makes a bounding box
 * from a centre and radii; closed outlines go out as arcs, while the disc is an Ellipse with a
 * brush. Shapes bring their own pen with each call, but text depends on device state, so
 * CreateDrawFont has to come before the text that should use its font and colour.
 */
#include "common/devprimitives.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

DevPen MakePen(int style, int width, DevColor color) {
    return DrawDevice::EffectivePen(style, width, color);
}

// Positions reach the device held to -32767..32767, but a radius is a length
// that a damaged file can make anything int holds. Held to twice the
// device's span it still reaches past every page, and the curve's box is
// worked out without wrapping round.
constexpr long long kLargestRadius = 2 * 32767;

// One edge of a curve's box: side is -1 for left or top, 1 for right or bottom. The sum is done in
// long long and then clamped to int, so centre 100 with radius 1000000 gives 100 + 65534 = 65634.
// A negative radius keeps its sign, which swaps the two edges.
int CurveEdge(int centre, int radius, int side) {
    const long long r = std::clamp<long long>(radius, -kLargestRadius, kLargestRadius);
    return static_cast<int>(std::clamp<long long>(centre + side * r, INT_MIN, INT_MAX));
}

DevRect CurveBox(int cx, int cy, int rx, int ry) {
    return DevRect{CurveEdge(cx, rx, -1), CurveEdge(cy, ry, -1), CurveEdge(cx, rx, 1),
                   CurveEdge(cy, ry, 1)};
}

// The arc of a whole curve starts and ends at its rightmost point.
void DrawClosedCurve(DrawDevice& dc, int cx, int cy, int rx, int ry, const DevPen& pen) {
    // Taken through CurveEdge like the box, so the point stays on the box's edge when the radius
    // is clamped.
    const DevPoint right{CurveEdge(cx, rx, 1), cy};
    dc.Arc(pen, CurveBox(cx, cy, rx, ry), right, right);
}

}  // namespace

void DrawDevLine(DrawDevice& dc, int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                 DevColor color) {
    // Tested before MakePen, because the effective pen for width 0 would be one pixel wide.
    if (penWidth == 0) return;
    dc.Line(MakePen(penStyle, penWidth, color), x1, y1, x2, y2);
}

void DrawDevDashedLine(DrawDevice& dc, int x1, int y1, int x2, int y2, int dash, int gap,
                       int penWidth, DevColor color) {
    if (penWidth == 0) return;
    // The gap is tested before the dash, so a dash and gap of 0 together still give a solid line.
    if (gap <= 0) {
        DrawDevLine(dc, x1, y1, x2, y2, kPenSolid, penWidth, color);
        return;
    }
    if (dash <= 0) return;
    dc.DashedLine(MakePen(kPenSolid, penWidth, color), DevPoint{x1, y1}, DevPoint{x2, y2}, dash, gap);
}

void DrawDevRect(DrawDevice& dc, int left, int top, int right, int bottom, int penStyle,
                 int penWidth, DevColor penColor, DevColor fillColor) {
    dc.Rectangle(MakePen(penStyle, penWidth, penColor), DevBrush::Solid(fillColor),
                 DevRect{left, top, right, bottom});
}

void DrawDevCircle(DrawDevice& dc, int cx, int cy, int radius, int penStyle, int penWidth,
                   DevColor color) {
    DrawClosedCurve(dc, cx, cy, radius, radius, MakePen(penStyle, penWidth, color));
}

void DrawDevEllipse(DrawDevice& dc, int cx, int cy, int rx, int ry, int penStyle, int penWidth,
                    DevColor color) {
    DrawClosedCurve(dc, cx, cy, rx, ry, MakePen(penStyle, penWidth, color));
}

void DrawDevArc(DrawDevice& dc, int cx, int cy, int radius, int startX, int startY, int endX,
                int endY, int penStyle, int penWidth, DevColor color) {
    dc.Arc(MakePen(penStyle, penWidth, color), CurveBox(cx, cy, radius, radius),
           DevPoint{startX, startY}, DevPoint{endX, endY});
}

void DrawDevDisc(DrawDevice& dc, int cx, int cy, int radius, int penStyle, int penWidth,
                 DevColor penColor, DevColor fillColor) {
    dc.Ellipse(MakePen(penStyle, penWidth, penColor), DevBrush::Solid(fillColor),
               CurveBox(cx, cy, radius, radius));
}

int DrawDevTextInRect(DrawDevice& dc, int left, int top, int right, int bottom,
                      std::string_view text, int format) {
    dc.SetTransparentBackground(true);
    return dc.DrawText(TextRectInside(left, top, right, bottom), text, format);
}

DevRect TextRectInside(int left, int top, int right, int bottom) {
    // Corners are sorted before shrinking, since moving the edges of a reversed rectangle would
    // enlarge it. Corners (50, 10) and (10, 30) become 10, 10, 50, 30 and then 11, 11, 49, 29. A
    // side shorter than two pixels comes out negative.
    const DevRect rect = NormalizedRect(DevRect{left, top, right, bottom});
    return DevRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

bool CreateDrawFont(DrawDevice& dc, DevColor color, int height, std::string_view face,
                    int angleDegrees) {
    FontSpec font;
    font.height = height;
    // Escapement counts tenths of a degree: 270 becomes 2700.
    font.escapement = angleDegrees * 10;
    font.face.assign(face);
    // The colour waits for the font, so a failure leaves both as they were.
    if (!dc.SelectFont(font)) return false;
    dc.SetTextColor(color);
    return true;
}
