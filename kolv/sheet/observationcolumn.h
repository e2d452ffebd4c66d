#pragma once
// The observation-note column (item 1024): the multi-line remarks of
// ObservationTable, each from its top depth (never closer than 0.03 m below
// the end of the previous note), optionally underlined at its bottom depth
// or, when the text runs past it, bent down to the text's end.

#include "kolv/sheet/sheetstate.h"

// Written in the font the master selected (slot 4).
void DrawObservationColumn(SheetState& s, int row, int mode);
