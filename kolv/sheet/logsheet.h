#pragma once
// The sheet master: draws one page of the borehole log sheet on the device of
// the state, the same way for the screen, the preview and the printer.
//
// Call once per paint or printed page, after SheetState::SetUpForDevice and
// with the view state (PrintingFlag, CurrentPage, ScreenTopDepth,
// PrintStartDepth, DeepestDepth, scales, SheetRightEdgeMm) set. It decides the
// order of everything on the page: the sheet title and headline rows, the
// title block, the heading area, the frame and column borders, the grids,
// the columns in their fixed order, the free notes and the page footer, and
// the groundwater-logging graph last. It lays the columns out into
// ColumnEdgeX and writes the other "set by the master" values of the state.
// While printing it sets ScreenTopDepth to PrintStartDepth. The device gets
// its previous font back at the end; the transform is left in its depth-part
// state.

#include "kolv/sheet/sheetpainters.h"
#include "kolv/sheet/sheetstate.h"

void DrawLogSheet(SheetState& s, const SheetPainters& painters = DefaultSheetPainters());

// Page `page` as printing draws it on `device`: the texts reached for the
// device (ReachTheTexts, kolv/sheet/textreach.h), the state set up for it,
// the background transparent, the printing flag on for the page and off
// again after it.
void DrawPrintedSheetPage(SheetState& s, DrawDevice& device, int page);

// The depth at the top of the page: on screen ScreenTopDepth; while printing
// PrintStartDepth + (DepthPerPage - PageOverlap) x (CurrentPage - 1).
double SheetPageTop(const SheetState& s);

// The headline rows of the title part (survey name, project name, purpose),
// with their underlines; the font of slot 1 must be selected, its metrics
// given. Exposed for tests.
void DrawHeadlineRows(SheetState& s, double charWidth, double charHeight);
