#pragma once
// The three dials in the lower rows of the title block: the boring's
// inclination from the vertical (title item 24), its compass direction (25)
// and the slope of the ground at the collar (26). Each is a fixed figure with
// its scale words; an arrow and the value text are added when the item holds
// a number in the dial's range.
//
// y in title units, x in mm. The radius R of a dial is a title-unit length;
// across the sheet the figure uses 10 x R mm (one title unit being 1 cm).

#include <string>
#include <string_view>

#include "kolv/sheet/sheetstate.h"

// The value text of a dial: the item without a decimal part that is all
// zeros ("45.0" and "45.00" give "45"); any other text as entered, so
// "30.05" stays "30.05".
std::string DialValueText(std::string_view item);

// The number a dial draws, when the item starts numerically and its value lies
// in -0.1 .. upper (both inclusive); false otherwise.
bool DialValue(std::string_view item, double upper, double& value);

// The dial figures with arrows and values from the title items, in the title
// rows 3 to 5.
void DrawDirectionBox(SheetState& s);

void DrawInclinationMark(SheetState& s, double x1, double y1, double x2, double y2,
                         std::string_view text);
void DrawBearingMark(SheetState& s, double x1, double y1, double x2, double y2,
                     std::string_view text);
void DrawSlopeMark(SheetState& s, double x1, double y1, double x2, double y2,
                   std::string_view text);

// A line from (x0, y0) at `angle` radians (counter-clockwise from the right)
// of lengths lx (mm) across and ly (title units) down, with a filled head of
// hx by hy whose barbs stand 18 degrees either side of the shaft.
void DrawArrow(SheetState& s, double x0, double y0, double angle, double lx, double ly, double hx,
               double hy);

// DrawDirectionBox as a painter of the sheet master.
void DirectionBoxPainter(SheetState& s, int row, int mode);
