/*
 * Lists which painter draws what on the log sheet and in which order, as one constant table handed
 * out by DefaultSheetPainters. The order of the column steps carries meaning: a later step draws
 * over an earlier one, and a clip step governs the steps after it until the next clip step. The
 * steps work through the SheetState passed to each, from which the clip steps take the page's
 * depths and the transform. Both must be set for the depth part before the column steps run.
 */
#include "kolv/sheet/sheetpainters.h"

#include "common/worldprimitives.h"
#include "kolv/sheet/casinginsitu.h"
#include "kolv/sheet/columnheadings.h"
#include "kolv/sheet/corecolumns.h"
#include "kolv/sheet/densitycolumns.h"
#include "kolv/sheet/directiondials.h"
#include "kolv/sheet/drillingcolumns.h"
#include "kolv/sheet/geologycolumns.h"
#include "kolv/sheet/groundwatercolumns.h"
#include "kolv/sheet/headingframe.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/lugeoncolumn.h"
#include "kolv/sheet/nvaluegraph.h"
#include "kolv/sheet/observationcolumn.h"
#include "kolv/sheet/rangetextcolumns.h"
#include "kolv/sheet/samplewatercolumns.h"
#include "kolv/sheet/sptdetail.h"
#include "kolv/sheet/textcolumns.h"
#include "kolv/sheet/titleblock.h"

void DrawNothing(SheetState&, int, int) {}

namespace {

// Spans the sheet from x = 0 to its right edge and from `top` down to the page's bottom, in
// depths, so the transform must be in its depth-part state. The old clip goes first, so that the
// result does not depend on which clip step ran before.
void ClipFrom(SheetState& s, double top) {
    s.Device->ResetClip();
    ClipToWorldRect(*s.Device, s.Transform, 0, top, s.SheetRightEdgeMm, s.PageBottom);
}

// A step's name may repeat, so it cannot serve as a key. DrawPropertyDepthMarks lists code 0 only
// to carry mode 1, as a NoRow step looks up no code; its closing `true` leaves it out of styles
// without a rock-property column. Codes 1090 and 3801 share mode 1, so a style holding both has
// the same painter called alike for two rows.
SheetPainters MakeDefaultPainters() {
    using R = StepRows;
    SheetPainters p;
    p.TitleBlock = TitleBlockPainter;
    p.HeadingFrame = HeadingFramePainter;
    p.ColumnHeadings = ColumnHeadingsPainter;
    p.DirectionBox = DirectionBoxPainter;
    p.GraphScales = GraphScalesPainter;
    p.QualificationLabels = QualificationLabelsPainter;
    p.DensityClasses = DensityClassesPainter;
    p.ObservationColumn = DrawObservationColumn;
    p.LoggingDataGraph = DrawLoggingDataGraph;
    // The nine steps before the first clip step run under the clip the caller left, those after
    // ClipNone under none. A code in two steps is drawn twice in its row: for 1021
    // DrawDerivedDensityColumn comes first, then DrawLayerBoundaries over it in mode 4.
    // FirstPresent steps draw one row only: with 1005 and 1009 both in the style, 1005 is taken.
    // The pattern, band and band-depth steps must list the same codes in the same order, or they
    // would settle on different rows.
    p.Columns = {
        {"DrawDerivedDensityColumn", {{1021, 0}}, DrawDerivedDensityColumn},
        {"DrawLayerBoundaries", {{1021, 4}}, DrawLayerBoundaries},
        {"DrawDerivedConsistencyColumn", {{1022, 0}}, DrawDerivedConsistencyColumn},
        {"DrawLayerBoundaries", {{1022, 5}}, DrawLayerBoundaries},
        {"DrawDerivedDensityColumn", {{2021, 1}}, DrawDerivedDensityColumn},
        {"DrawLayerBoundaries", {{2021, 4}}, DrawLayerBoundaries},
        {"DrawDerivedConsistencyColumn", {{2022, 1}}, DrawDerivedConsistencyColumn},
        {"DrawLayerBoundaries", {{2022, 5}}, DrawLayerBoundaries},
        {"DrawPropertyTextColumn", {{1030, 0}}, DrawPropertyTextColumn},
        {"ClipToPage", {}, ClipToPage, R::NoRow},
        {"DrawRockPropertyColumn",
         {{1033, 3}, {1034, 4}, {1035, 5}, {1031, 6}, {1032, 7}, {1036, 8}},
         DrawRockPropertyColumn},
        {"DrawPropertyDepthMarks", {{0, 1}}, DrawPropertyDepthMarks, R::NoRow, true},
        {"DrawFractureDegreeColumn", {{1041, 0}}, DrawFractureDegreeColumn},
        {"DrawEngClassColumn", {{1011, 0}}, DrawEngClassColumn},
        {"DrawSampleColumn", {{1043, 4}}, DrawSampleColumn},
        {"DrawRockBodyColumn", {{1025, 0}}, DrawRockBodyColumn},
        {"DrawGeoAgeColumn", {{1026, 0}}, DrawGeoAgeColumn},
        {"DrawBlankColumn", {{1023, 0}}, DrawBlankColumn},
        {"DrawRelDensityColumn", {{1019, 2}, {1020, 3}}, DrawRelDensityColumn},
        {"DrawPropertyDensityColumn", {{1042, 0}}, DrawPropertyDensityColumn},
        {"DrawLugeonColumn", {{3401, 1}, {3402, 2}, {3403, 3}}, DrawLugeonColumn},
        {"DrawCoreValueColumn", {{1037, 1}, {1038, 2}, {1039, 3}}, DrawCoreValueColumn},
        {"DrawCoreMassColumn", {{1040, 0}}, DrawCoreMassColumn},
        {"DrawDrillingColumn",
         {{1090, 1},
          {3801, 1},
          {3802, 2},
          {3805, 3},
          {3806, 4},
          {3807, 5},
          {3808, 6},
          {3809, 7},
          {3810, 8},
          {3811, 9}},
         DrawDrillingColumn},
        {"DrawHoleWallColumn",
         {{3803, 1}, {3701, 2}, {3702, 3}, {3703, 4}, {3804, 6}},
         DrawHoleWallColumn},
        {"ClipToPageFromWaterLevels", {}, ClipToPageFromWaterLevels, R::NoRow},
        {"DrawWaterLevelColumn", {{1027, 0}}, DrawWaterLevelColumn},
        {"ClipToPageFromNValues", {}, ClipToPageFromNValues, R::NoRow},
        {"DrawNValueGraph", {{3101, 0}}, DrawNValueGraph},
        {"DrawSptDetailColumn", {{3102, 1}, {3103, 2}, {3104, 3}}, SptDetailPainter},
        {"DrawSptDetailColumn", {{3109, 4}, {3108, 5}, {3105, 6}}, SptDetailPainter},
        {"DrawMiniRamGraph", {{1047, 0}}, DrawMiniRamGraph},
        {"DrawSampleColumn", {{3301, 1}, {3302, 2}, {3303, 3}}, DrawSampleColumn},
        {"DrawCoreGraph", {{2301, 1}, {2302, 3}}, DrawCoreGraph},
        {"DrawDailyWaterLevelColumn",
         {{3601, 1}, {3602, 2}, {3603, 3}},
         DrawDailyWaterLevelColumn},
        {"DrawInstrumentColumn", {{1081, 0}}, DrawInstrumentColumn},
        {"ClipNone", {}, ClipNone, R::NoRow},
        {"DrawLoggingResultColumn", {{3502, 0}, {2051, 0}}, DrawLoggingResultColumn},
        {"DrawCasingColumn", {{2052, 0}}, DrawCasingColumn},
        {"DrawGeologyPatternColumn",
         {{1005, 0}, {1007, 0}, {1009, 0}},
         DrawGeologyPatternColumn,
         R::FirstPresent},
        {"DrawFractureBands",
         {{1005, 0}, {1007, 0}, {1009, 0}},
         DrawFractureBands,
         R::FirstPresent},
        {"DrawFractureBandDepths",
         {{1005, 0}, {1007, 0}, {1009, 0}},
         DrawFractureBandDepths,
         R::FirstPresent},
        {"DrawGeologyNameColumn",
         {{1006, 0}, {1008, 0}, {1010, 0}},
         DrawGeologyNameColumn,
         R::FirstPresent},
        {"DrawLayerBoundaries", {{1002, 1}, {1003, 2}, {1004, 6}}, DrawLayerBoundaries},
        {"DrawColourToneColumn", {{1015, 0}}, DrawColourToneColumn},
        {"DrawInsituBars", {{3203, 0}}, DrawInsituBars},
        {"DrawInsituColumn",
         {{3201, 0}, {3204, 1}, {3205, 2}, {3202, 3}, {1045, 1}, {1046, 2}, {1044, 3}},
         DrawInsituColumn},
    };
    return p;
}

}  // namespace

void ClipToPage(SheetState& s, int, int) { ClipFrom(s, s.PageTop); }

void ClipToPageFromWaterLevels(SheetState& s, int, int) {
    // The levels above the collar stand at the top of the data area: nothing
    // of the column reaches into the headings above it.
    ClipFrom(s, s.PageTop);
}

void ClipToPageFromNValues(SheetState& s, int, int) {
    // Any page top under 0.01 m counts as the surface, which opens the clip to 2 m above it for
    // what is drawn over depth 0; a page starting at 10 m is clipped at 10 m.
    ClipFrom(s, s.PageTop < 0.01 ? -2.0 : s.PageTop);
}

void ClipNone(SheetState& s, int, int) { s.Device->ResetClip(); }

// The table is built on the first call and kept until the program ends, so the reference stays
// valid and all sheets share it. Values that belong to one drawing must therefore live in
// SheetState, not in a painter.
const SheetPainters& DefaultSheetPainters() {
    static const SheetPainters painters = MakeDefaultPainters();
    return painters;
}
