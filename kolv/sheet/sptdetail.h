#pragma once
// The details of the standard penetration tests beside the N-value graph, and
// the mini-ram sounding graph.
//
// Modes of DrawSptDetailColumn: 1 the N value as a number (3102), 2 the test
// depth with a line (3103), 3 blows over penetration in four quarter
// columns: the three 10-cm steps in the first three, the N text in the last,
// as the headings of 3104 have them (3104), 4 the penetration of the tests
// that sank without a blow (3109), 5 that of the tests that reached 50 blows
// (3108), 6 the N text as blows over penetration across the column (3105).

#include <string>
#include <string_view>

#include "kolv/sheet/sheetstate.h"

// The text of an N value in column 3102: whole values "%2d", others "%.1f",
// "-" above 3100 (a test that could not be scaled).
std::string NValueText(double n);

// The two texts of a blow-count text: the blows ("%3d" of the count before
// the "/", "0" when the text starts with it) and the penetration in mm
// ("300" when there is no "/"). A text that does not start with a number
// gives its first three bytes (a cut character as a blank) as the blows and no
// penetration.
struct BlowTexts {
    std::string Blows;
    std::string PenetrationMm;
    bool HasSlash = false;
    bool Numeric = false;
};
BlowTexts SplitBlowText(std::string_view text);

// One mode of the SPT details in the column of `row`. Tests whose depth lies
// outside `lower`..`upper` are left out; a lower bound that is not a number
// is not applied. The texts of tests closer together than their texts are
// high stand clear of each other (kolv/sheet/textsclear.h), a moved text's
// line bending to it.
void DrawSptDetailColumn(SheetState& s, int row, int mode, std::string_view lower,
                         std::string_view upper);

// The painter: modes 1 to 3 start at the N-value option depth (title item
// 100), modes 4 to 6 at any depth.
void SptDetailPainter(SheetState& s, int row, int mode);

// Column 1047: MiniRamTable as the N-value graph draws NValueTable, with 20
// cm as the reference penetration, full scale 50, field 4 "1" breaking the
// line and no remarks.
void DrawMiniRamGraph(SheetState& s, int row, int mode);
