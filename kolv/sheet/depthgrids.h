#pragma once
// The depth ruler and the background grids of the graph columns, drawn before
// the data columns so that curves and points lie on top. Each painter finds
// its column by item code and draws nothing when the style lacks it; it draws
// over the page's depths (PageTop .. PageBottom of the state) and leaves
// cutting at the page to the clipping the sheet master has set.

#include "kolv/sheet/sheetstate.h"

// 1001: metre numbers right-aligned in the ruler column, and ticks at the
// tenths, half metres and metres on the ruler column's left edge and on the
// right edge of the column area (those 0.2 mm longer).
void DrawDepthRuler(SheetState& s, int code);

// How far the longest of those ticks, at the metres, reaches into the last
// column from the right edge of the column area (mm): what is written in
// that column keeps clear of it.
inline constexpr double kAreaEdgeTickReach = 2.0;

// The x (mm) up to which a text in the last column may reach and stay 0.3 mm
// clear of those ticks; the column area's right edge when the style has no
// ruler, so no ticks stand there.
double RightClearOfAreaEdgeTicks(const SheetState& s);

// 3101 and 3403: the N-value grid, full scale 50, 60 or 100 (NValueGraphMax
// 0, 1, 2); fine lines in `fineColor` unless `division` is 1.
void DrawNGraphGrid(SheetState& s, int code, DevColor standardColor, DevColor fineColor,
                    int division);

// 2301, 2302, 3202, 3204, 3205: ten divisions across, metre and half-metre
// lines down; the fine ones left out when `division` is 1.
void DrawTenDivisionGrid(SheetState& s, int code, DevColor standardColor, DevColor fineColor,
                         int division);

// 3501: a logarithmic grid across from title item 71 to item 72, and the
// metre lines.
void DrawGwLogGrid(SheetState& s, int code, DevColor metreColor, DevColor scaleColor);

// xa + (xb - xa) (value - a) / (b - a); 0.0 when a and b are closer than 1e-6.
double InterpolateLinear(double value, double a, double b, double xa, double xb);

// Vertical dashed lines from y1 to y2 at 1, 2, .., 9 x 10^k between the
// values a (at xa) and b (at xb) on a logarithmic scale, ends excluded.
// Nothing unless both values are at least 1e-6 apart and from 0.
void DrawLogScaleGrid(SheetState& s, double xa, double xb, double y1, double y2, double a, double b,
                      int dash, int gap, int penWidth, DevColor color);
