#pragma once
// The device-pixel drawing calls of the sheet: one shape with a pen (and
// brush) of its own per call, and the one font that every sheet text uses.
//
// Pen styles and widths follow DrawDevice::EffectivePen: a width of 0 is a
// one-pixel pen, except for DrawDevLine and DrawDevDashedLine, which then draw
// nothing. Colours are 0x00BBGGRR.

#include <string_view>

#include "common/drawdevice.h"

void DrawDevLine(DrawDevice& dc, int x1, int y1, int x2, int y2, int penStyle, int penWidth,
                 DevColor color);

// Dashes of `dash` pixels and gaps of `gap` pixels along the line from
// (x1, y1) to (x2, y2), in any direction, in a solid pen. The pattern starts
// at the first point and is cut at the second: no dash runs past the end, and
// a line whose pattern ends in a dash ends exactly at the end point. A gap of
// 0 or less draws one solid line; a dash of 0 or less or a width of 0 draws
// nothing.
void DrawDevDashedLine(DrawDevice& dc, int x1, int y1, int x2, int y2, int dash, int gap,
                       int penWidth, DevColor color);

void DrawDevRect(DrawDevice& dc, int left, int top, int right, int bottom, int penStyle,
                 int penWidth, DevColor penColor, DevColor fillColor);

// Outlines; the inside is left as it is.
void DrawDevCircle(DrawDevice& dc, int cx, int cy, int radius, int penStyle, int penWidth,
                   DevColor color);
void DrawDevEllipse(DrawDevice& dc, int cx, int cy, int rx, int ry, int penStyle, int penWidth,
                    DevColor color);

// Counter-clockwise from the ray through the start point to the ray through
// the end point; the whole circle when both rays are the same.
void DrawDevArc(DrawDevice& dc, int cx, int cy, int radius, int startX, int startY, int endX,
                int endY, int penStyle, int penWidth, DevColor color);

void DrawDevDisc(DrawDevice& dc, int cx, int cy, int radius, int penStyle, int penWidth,
                 DevColor penColor, DevColor fillColor);

// The text in the rectangle (corners in any order, shrunk by one pixel on
// each side) with the DrawText flags; sets a transparent background, which
// stays. Returns what DrawDevice::DrawText returns.
int DrawDevTextInRect(DrawDevice& dc, int left, int top, int right, int bottom,
                      std::string_view text, int format);

// The rectangle a text is written in: corners put in order, then one pixel
// in from each side.
DevRect TextRectInside(int left, int top, int right, int bottom);

// Makes and selects the drawing font: `height` in pixels (negative: character
// height, positive: cell height), face in CP932 (cut to 31 bytes), angle in
// degrees counter-clockwise (0, or 270 for text running downwards). On
// success the font stays selected and the text colour becomes `color`; when
// the font cannot be made the device keeps its font and colour. Returns whether the font was made;
// on false the caller tells the user with kTextCantCreateFont (resources/plaintexts.h) and draws on
// with the font it had.
bool CreateDrawFont(DrawDevice& dc, DevColor color, int height, std::string_view face,
                    int angleDegrees);
