#pragma once
// The geology of the boring in two columns: the pattern column (items 1005,
// 1007, 1009) with each layer filled with its pattern and the layer
// boundaries, and the name column (1006, 1008, 1010) with each layer's soil
// or rock name; and the fault and fracture bands (FractureBandTable) drawn as
// hatched strips along the edges of the pattern column, with their depths
// marked in the depth and elevation columns.
//
// All are sheet painters, called as paint(state, row, mode) with the display
// row of their item; a row outside 1 to 49 draws nothing. The mode is not
// used.

#include <string_view>

#include "kolv/sheet/sheetstate.h"

void DrawGeologyPatternColumn(SheetState& s, int row, int mode);
void DrawFractureBands(SheetState& s, int row, int mode);
// Lines and depth and elevation texts of the bands' tops and bottoms in the
// depth column (1003) and the elevation column (1002); `row` is the pattern
// column's.
void DrawFractureBandDepths(SheetState& s, int row, int mode);
void DrawGeologyNameColumn(SheetState& s, int row, int mode);

// The hatching of a band from its character text (field 3): 1 for a text
// holding "角", else 2 for "砂", 3 for "粘", 4 for "シ", 5 for "マ", 6 for
// "カ", else the text as an integer. Below 1: no hatching.
int FractureHatchKind(std::string_view character);
// The same for a character whose AtoI is `number`.
int FractureHatchKind(std::string_view character, int number);
