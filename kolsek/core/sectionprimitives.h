#pragma once
// The drawing calls of the section figure: shapes in section coordinates
// (see kolsek/core/sectiontransform.h) mapped onto the device, and the few
// device-pixel calls whose rules differ from the editor's sheet.
//
// Pen styles and widths (pixels) and colours (0x00BBGGRR) as in
// common/devprimitives.h. Radii and text heights are metres of y, scaled by
// the vertical factor.

#include <string_view>
#include <vector>

#include "common/drawdevice.h"
#include "kolsek/core/sectiontransform.h"

class MessageSink;

inline constexpr DevColor kSectionBlack = 0x000000;

// Device calls. A line of width 0 is one pixel wide (the section tests the
// width before it gets here); a polyline needs two points.
void SectionDevLine(DrawDevice& dc, int x1, int y1, int x2, int y2, int style, int width,
                    DevColor color);
void SectionDevRectOutline(DrawDevice& dc, int left, int top, int right, int bottom, int style,
                           int width, DevColor color);
void SectionDevPolyline(DrawDevice& dc, const std::vector<DevPoint>& points, int style, int width,
                        DevColor color);
// Each polygon filled by the alternate (even-odd) rule: hatch 0..5 a hatched
// brush of that style in the colour, any other value a solid brush; the
// outline in `outline` (the device's default pen is black, one pixel).
void SectionDevPolyPolygon(DrawDevice& dc, const std::vector<std::vector<DevPoint>>& polygons,
                           int hatch, DevColor color,
                           const DevPen& outline = DevPen{kPenSolid, 1, kSectionBlack});

// Shapes in section coordinates.
// Nothing when the width is below 1.
void SectionLine(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                 double y2, int style, int width, DevColor color);
void SectionRectOutline(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                        double y2, int style, int width, DevColor color);
// Dash and gap in pixels (see DrawDevDashedLine).
void SectionDashedLine(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                       double y2, int dash, int gap, int width, DevColor color);
void SectionDisc(DrawDevice& dc, const SectionTransform& st, double x, double y, double radius,
                 int style, int width, DevColor penColor, DevColor fillColor);
void SectionFilledRect(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                       double y2, DevColor color);
// The text with its reference point at (x, y), aligned as the device says.
void SectionText(DrawDevice& dc, const SectionTransform& st, double x, double y,
                 std::string_view text);
// DrawText in the mapped rectangle (corners in any order); the result in pixels.
int SectionTextInRect(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                      double y2, std::string_view text, int format);

// Intersects the clip with the mapped rectangle (corners in any order).
int ClipToSectionRect(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                      double y2);

// Makes and selects the section's font: height in pixels, the stored face
// (the device maps it to a face to draw with), angle in degrees counter-
// clockwise, underline. On success the text colour becomes `color`. When the
// font cannot be made the sink is told "Can't create font" and the device
// keeps the font it had; returns whether it was made.
bool CreateSectionFont(DrawDevice& dc, DevColor color, int heightPx, std::string_view face,
                       int angleDegrees, bool underline, MessageSink* sink);
