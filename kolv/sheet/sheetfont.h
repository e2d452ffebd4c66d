#pragma once
// The fonts of the log sheet: one of the eight font slots made and selected
// as the drawing font, and the size of one character in world units.

#include "kolv/sheet/sheetstate.h"

struct SheetFontMetrics {
    double CharWidth = 0;   // mm
    double CharHeight = 0;  // units of the transform's vertical factor at the time
};

// Makes font slot `slot` (1..8) with its face and colour, `heightDivisor`
// 72 for its own size (45 gives 1.6 times, 120 gives 0.6 times), turned by
// `angleDegrees`, and selects it. Height in pixels trunc(DpiY x size /
// divisor); the character height is that over the current vertical factor
// and the width trunc(DpiX x size / divisor) over the horizontal factor.
// When the font cannot be made the previous one stays and the user is told
// once per drawing; the metrics are those of the font asked for.
SheetFontMetrics SelectSheetFont(SheetState& s, int slot, int heightDivisor = 72,
                                 int angleDegrees = 0);
