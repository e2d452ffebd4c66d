#pragma once
// Columns of short class texts against depth: the range columns (geological
// age 1026, rock body 1025, fracture degree 1041, instrument 1081) that write
// a class over a depth range between an upper and a lower boundary, the blank
// column (1023) with notes at single depths, and the rock-property columns
// (1031 to 1036) of PropertyTable. Each text starts no higher than where the
// previous text of its column ended.

#include "kolv/sheet/sheetstate.h"

void DrawGeoAgeColumn(SheetState& s, int row, int mode);
void DrawRockBodyColumn(SheetState& s, int row, int mode);
void DrawFractureDegreeColumn(SheetState& s, int row, int mode);
void DrawInstrumentColumn(SheetState& s, int row, int mode);
void DrawBlankColumn(SheetState& s, int row, int mode);

// Kind 3 hardness, 4 core shape, 5 cracks, 6 weathering, 7 alteration,
// 8 rock class: field `kind` of PropertyTable. The rows' depths in the
// depth and elevation columns are DrawPropertyDepthMarks' (textcolumns.h).
void DrawRockPropertyColumn(SheetState& s, int row, int kind);
