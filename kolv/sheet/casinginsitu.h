#pragma once
// The casing column (item 2052), the in-situ test columns (3201, 3202, 3204,
// 3205, 1044 to 1046) and the in-situ bars (3203).

#include <string_view>

#include "kolv/sheet/sheetstate.h"

// How the casing column draws one section, from its kind text: the pattern
// code (0 paints nothing) and the short text; `known` is false for a kind
// that gets nothing but its boundary lines.
struct CasingKind {
    bool known = false;
    int pattern = 0;
    const char* text = "";
    bool plainPipe = false;  // the kind that may carry its text
};
CasingKind ClassifyCasingKind(std::string_view kind);

// CasingTable section by section, each filled with the pattern of its kind
// and closed by a line at both ends; title item 101 writes the text into
// plain-pipe sections longer than 0.4 m.
void DrawCasingColumn(SheetState& s, int row, int mode);

// InsituTestTable: mode 0 the depths, 1 note 1, 2 note 2, 3 note 1 with note 2
// on the top line. The texts of tests close together stand clear of each
// other, the line of a test whose texts moved bending to them.
void DrawInsituColumn(SheetState& s, int row, int mode);

// InsituTestTable intervals filled by the test's figure number: 1, 2 and 3
// the patterns 20001, 20002 and 20100.
void DrawInsituBars(SheetState& s, int row, int mode);
