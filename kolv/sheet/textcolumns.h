#pragma once
// Columns that write one text per data row between the previous row's text
// and the row's own depth, pushing crowded texts down, with a leader line
// where the row asks for one: the colour tone of the layers (1015), the
// property text (1030) and the engineering classification (1011). And the
// depths of the property rows marked in the depth and elevation columns
// while the style holds a rock-property column.

#include "kolv/sheet/sheetstate.h"

// Column 1015: LayerTable field 4; field 7 bit 5 (32) asks for the leader.
void DrawColourToneColumn(SheetState& s, int row, int mode);
// Column 1030: PropertyTable field 2; field 9 bit 2 (4) asks for the leader,
// which bends 0.5 mm from the edges.
void DrawPropertyTextColumn(SheetState& s, int row, int mode);
// Column 1011: EngClassTable field 2, always with a leader line.
void DrawEngClassColumn(SheetState& s, int row, int mode);
// PropertyTable field 9: bit 0 (1) a line at the row's depth across the
// depth and elevation columns, bit 1 (2) the depth and elevation texts.
void DrawPropertyDepthMarks(SheetState& s, int row, int mode);
