#pragma once
// The drilling-condition columns (DrillingTable: date, speed, pressures,
// water) and the hole-wall columns (HoleWallTable: diameter, protection,
// reason, core tube and bit). Each value stands in the interval from where
// the previous text of its column ended down to its row's depth, and a
// leader bit of the row's flags underlines it back to that depth.

#include "kolv/sheet/sheetstate.h"

// Kind 1 the date, 2..8 fields 3..9, 9 fields 7 and 9 as a pair.
void DrawDrillingColumn(SheetState& s, int row, int kind);

// Kind 1 fields 2 and 3 as a pair, 2..4 fields 2..4, 6 field 6.
void DrawHoleWallColumn(SheetState& s, int row, int kind);
