#pragma once
// Shapes in sheet coordinates: x in mm, depths in m, through a WorldTransform
// onto a DrawDevice. Pen styles, widths (pixels) and colours (0x00BBGGRR) as
// in common/devprimitives.h. Every call maps its points with the transform
// values current at the time of the call and draws once.

#include <vector>

#include "common/drawdevice.h"
#include "common/worldtransform.h"

void WorldLine(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
               double depth2, int penStyle, int penWidth, DevColor color);

// The two diagonals of the box of half width `halfWidth` (mm) and half height
// `halfHeight` (m) around the point.
void WorldCrossMark(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
                    double halfWidth, double halfHeight, int penStyle, int penWidth,
                    DevColor color);

// Dash and gap in pixels; see DrawDevDashedLine.
void WorldDashedLine(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
                     double depth2, int dash, int gap, int penWidth, DevColor color);

void WorldRect(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
               double depth2, int penStyle, int penWidth, DevColor penColor, DevColor fillColor);

// The polygon through all the points (xs[i], depths[i]), i < count, filled
// with the colour and outlined in it with a one-pixel pen; nothing for fewer
// than 3 points (or when the arrays are shorter than `count`).
void WorldPolygonFill(DrawDevice& dc, const WorldTransform& wt, const double* xs,
                      const double* depths, int count, DevColor color);
void WorldPolygonFill(DrawDevice& dc, const WorldTransform& wt, const std::vector<double>& xs,
                      const std::vector<double>& depths, DevColor color);

// Radii in metres, scaled with VerticalFactor in both directions, so a circle
// stays round whatever the two scales.
void WorldCircle(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radius,
                 int penStyle, int penWidth, DevColor color);
void WorldDisc(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radius,
               int penStyle, int penWidth, DevColor penColor, DevColor fillColor);

// Four lines: left corner to top, top to right, right to bottom, bottom to left.
void WorldDiamond(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
                  double halfWidth, double halfHeight, int penStyle, int penWidth, DevColor color);
// The diamond and a vertical bar through its centre over 0.8 of its half height
// up and down.
void WorldDiamondWithBar(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
                         double halfWidth, double halfHeight, int penStyle, int penWidth,
                         DevColor color);

// x radius in mm (HorizontalFactor), y radius in m (VerticalFactor).
void WorldEllipse(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radiusX,
                  double radiusY, int penStyle, int penWidth, DevColor color);

// Counter-clockwise from the ray through the start point to the ray through
// the end point, radius in metres (VerticalFactor).
void WorldArc(DrawDevice& dc, const WorldTransform& wt, double x, double depth, double radius,
              double startX, double startDepth, double endX, double endDepth, int penStyle,
              int penWidth, DevColor color);

// Intersects the device's clipping region with the mapped rectangle (corners
// given left, top, right, bottom); returns what DrawDevice::IntersectClip does.
int ClipToWorldRect(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
                    double depth2);
