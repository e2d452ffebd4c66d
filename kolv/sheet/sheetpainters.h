#pragma once
// What the sheet master calls, as data: the frame painters of the title and
// heading area and the column painters in their fixed order, each column
// painter with the item codes it draws and the mode each code asks for.
// A painter not yet written is DrawNothing; docs/sheet-painters.md lists
// which are built. Adding a painter is replacing DrawNothing on its line in
// sheetpainters.cpp.
//
// Every painter is called as paint(state, row, mode): the display row of the
// code (1..50), or 0 for a step that has no row, and the mode of the code.
// The metrics, page depths, collar elevation, angle and the rows of the depth
// and elevation columns are in the state.

#include <functional>
#include <string_view>
#include <vector>

#include "kolv/sheet/sheetstate.h"

using SheetPainter = std::function<void(SheetState& s, int row, int mode)>;

// A painter that draws nothing.
void DrawNothing(SheetState& s, int row, int mode);

struct ColumnCall {
    int code = 0;
    int mode = 0;
};

enum class StepRows {
    EachCode,      // the painter once for every call whose code is in the style
    FirstPresent,  // once, for the first call whose code is in the style
    NoRow,         // once, with row 0 and the mode of the first call (if any)
};

struct SheetStep {
    std::string_view painter;  // its name, as the docs list it
    std::vector<ColumnCall> calls;
    SheetPainter paint;
    StepRows rows = StepRows::EachCode;
    // Only when the style holds a rock-property column.
    bool onlyWithPropertyColumns = false;
};

struct SheetPainters {
    // Title and heading part, title units, with the metrics of the font the
    // master selected in StepCharWidth / StepCharHeight; row 0 unless said.
    SheetPainter TitleBlock;    // font slot 1
    SheetPainter HeadingFrame;  // font slot 2
    SheetPainter
        ColumnHeadings;         // font slot 2; mode: 0, or the turned pass (slot 2 at 270 degrees)
    SheetPainter DirectionBox;  // font slot 8
    SheetPainter GraphScales;   // font slot 8
    SheetPainter QualificationLabels;  // font slot 1 at 0.6 times its size
    // Depth part.
    SheetPainter DensityClasses;     // derives the density classes of the layers before the columns
    SheetPainter ObservationColumn;  // row of 1024, font slot 4
    std::vector<SheetStep> Columns;  // font slot 3, in order
    SheetPainter LoggingDataGraph;   // row of 3501, mode 1, font slot 5
};

// The painters of the editor.
const SheetPainters& DefaultSheetPainters();

// The clip steps between the columns: the page from T to B (also before the
// water levels, which keep to the data area); the page from -2 m (N values,
// SPT columns) when it starts at the surface; no clipping.
void ClipToPage(SheetState& s, int row, int mode);
void ClipToPageFromWaterLevels(SheetState& s, int row, int mode);
void ClipToPageFromNValues(SheetState& s, int row, int mode);
void ClipNone(SheetState& s, int row, int mode);
