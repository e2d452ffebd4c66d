/*
 * Draws shapes given in sheet units by turning their positions into integer pixels with XToDevice
 * and DepthToDevice and handing the result to the DrawDev functions or, for the polygon and the
 * clip, straight to the device. Positions come back clamped to the device limits, while radii go
 * through WidthToDevice or HeightToDevice, which truncate without clamping. Pen widths and dash
 * lengths are passed on unscaled, so a change of scale leaves them alone. Nothing is kept between
 * calls, so a caller may change the transform from one shape to the next.
 */
#include "common/worldprimitives.h"

#include <algorithm>

#include "common/devprimitives.h"

// Each coordinate is clamped on its own, so an end beyond the device limits moves to the limit and
// the line's slope changes.
void WorldLine(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
               double depth2, int penStyle, int penWidth, DevColor color) {
    DrawDevLine(dc, wt.XToDevice(x1), wt.DepthToDevice(depth1), wt.XToDevice(x2),
                wt.DepthToDevice(depth2), penStyle, penWidth, color);
}

void WorldCrossMark(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
                    double halfWidth, double halfHeight, int penStyle, int penWidth,
                    DevColor color) {
    WorldLine(dc, wt, x - halfWidth, depth - halfHeight, x + halfWidth, depth + halfHeight,
              penStyle, penWidth, color);
    WorldLine(dc, wt, x - halfWidth, depth + halfHeight, x + halfWidth, depth - halfHeight,
              penStyle, penWidth, color);
}

void WorldDashedLine(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
                     double depth2, int dash, int gap, int penWidth, DevColor color) {
    DrawDevDashedLine(dc, wt.XToDevice(x1), wt.DepthToDevice(depth1), wt.XToDevice(x2),
                      wt.DepthToDevice(depth2), dash, gap, penWidth, color);
}

void WorldRect(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
               double depth2, int penStyle, int penWidth, DevColor penColor, DevColor fillColor) {
    DrawDevRect(dc, wt.XToDevice(x1), wt.DepthToDevice(depth1), wt.XToDevice(x2),
                wt.DepthToDevice(depth2), penStyle, penWidth, penColor, fillColor);
}

// The pointers carry no length, so both arrays must hold `count` entries; only null pointers and
// counts below 3 are turned away here.
void WorldPolygonFill(DrawDevice& dc, const WorldTransform& wt, const double* xs,
                      const double* depths, int count, DevColor color) {
    // The polygon itself is filled, all of it: a fill spreading from the mean
    // of the points leaked out of concave shapes and over whatever the outline
    // did not close.
    if (count < 3 || !xs || !depths) return;
    std::vector<DevPoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        points.push_back(DevPoint{wt.XToDevice(xs[i]), wt.DepthToDevice(depths[i])});
    }
    dc.Polygon(DrawDevice::EffectivePen(kPenSolid, 1, color), DevBrush::Solid(color), points);
}

void WorldPolygonFill(DrawDevice& dc, const WorldTransform& wt, const std::vector<double>& xs,
                      const std::vector<double>& depths, DevColor color) {
    // The shorter list decides: 5 xs with 4 depths give a polygon of 4 points.
    const size_t count = std::min(xs.size(), depths.size());
    WorldPolygonFill(dc, wt, xs.data(), depths.data(), static_cast<int>(count), color);
}

void WorldCircle(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radius,
                 int penStyle, int penWidth, DevColor color) {
    // The radius loses its fraction: 0.25 m at a VerticalFactor of 10 is 2.5 and becomes 2 pixels.
    DrawDevCircle(dc, wt.XToDevice(x), wt.DepthToDevice(depth), wt.HeightToDevice(radius), penStyle,
                  penWidth, color);
}

void WorldDisc(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radius,
               int penStyle, int penWidth, DevColor penColor, DevColor fillColor) {
    DrawDevDisc(dc, wt.XToDevice(x), wt.DepthToDevice(depth), wt.HeightToDevice(radius), penStyle,
                penWidth, penColor, fillColor);
}

void WorldDiamond(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
                  double halfWidth, double halfHeight, int penStyle, int penWidth, DevColor color) {
    // The corner and centre coordinates are mapped once and reused, so the four sides meet on the
    // same pixels. Each is truncated separately, so the two halves may differ by a pixel.
    const int left = wt.XToDevice(x - halfWidth);
    const int right = wt.XToDevice(x + halfWidth);
    const int cx = wt.XToDevice(x);
    const int top = wt.DepthToDevice(depth - halfHeight);
    const int bottom = wt.DepthToDevice(depth + halfHeight);
    const int cy = wt.DepthToDevice(depth);
    DrawDevLine(dc, left, cy, cx, top, penStyle, penWidth, color);
    DrawDevLine(dc, cx, top, right, cy, penStyle, penWidth, color);
    DrawDevLine(dc, right, cy, cx, bottom, penStyle, penWidth, color);
    DrawDevLine(dc, cx, bottom, left, cy, penStyle, penWidth, color);
}

void WorldDiamondWithBar(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
                         double halfWidth, double halfHeight, int penStyle, int penWidth,
                         DevColor color) {
    WorldDiamond(dc, wt, x, depth, halfWidth, halfHeight, penStyle, penWidth, color);
    // For a depth of 2 and a half height of 0.5 the bar runs from 1.6 to 2.4, inside the corners
    // at 1.5 and 2.5.
    WorldLine(dc, wt, x, depth - 0.8 * halfHeight, x, depth + 0.8 * halfHeight, penStyle, penWidth,
              color);
}

void WorldEllipse(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radiusX,
                  double radiusY, int penStyle, int penWidth, DevColor color) {
    DrawDevEllipse(dc, wt.XToDevice(x), wt.DepthToDevice(depth), wt.WidthToDevice(radiusX),
                   wt.HeightToDevice(radiusY), penStyle, penWidth, color);
}

void WorldArc(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radius,
              double startX, double startDepth, double endX, double endDepth, int penStyle,
              int penWidth, DevColor color) {
    // The start and end points go through the separate x and depth factors and need not land on
    // the circle, as they only give the directions of the two rays.
    DrawDevArc(dc, wt.XToDevice(x), wt.DepthToDevice(depth), wt.HeightToDevice(radius),
               wt.XToDevice(startX), wt.DepthToDevice(startDepth), wt.XToDevice(endX),
               wt.DepthToDevice(endDepth), penStyle, penWidth, color);
}

int ClipToWorldRect(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
                    double depth2) {
    // The clip only narrows: a second call leaves the overlap of both rectangles, not the newer
    // one.
    return dc.IntersectClip(DevRect{wt.XToDevice(x1), wt.DepthToDevice(depth1), wt.XToDevice(x2),
                                    wt.DepthToDevice(depth2)});
}
