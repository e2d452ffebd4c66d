#pragma once
// The rules of the log view that need no window: how deep the log goes, how
// many pages it prints on, how the keys and the two page commands move the
// page shown, the scroll sizes of the view, and the paper page the printer
// offers. (The top of the page drawn is the sheet master's SheetPageTop.)
//
// The view state they move (CurrentPage, ScreenTopDepth, PrintStartDepth,
// DeepestDepth, PagedDepth, PrintingFlag, the scales) lives in the SheetState that the
// view hands to the sheet master. Depths are in metres; the depth per page
// and the page overlap are whole metres from the settings.

#include <string>

#include "common/printjoblimit.h"
#include "kolv/sheet/sheetstate.h"

struct LogTables;
struct SystemSettings;

// The bottom depth (LayerTable field 1) of the last layer, walking from row 1
// while field 1 starts numerically; 0.0 when row 1 does not.
double DeepestDataDepth(const LogTables& tables);

// Metres from one page top to the next: DepthPerPage - PageOverlap.
int PagingStep(const SystemSettings& settings);

// Stores the bottom of the last layer in view.DeepestDepth and the depth the
// pages reach (DeepestPagedDepth, logstore/recorddepths.h: the deepest layer
// or record of the boring, none that lies below it, in pages of the
// settings' depth per page; view.TextsReach where deeper, as the texts of
// the last page were last laid out) in view.PagedDepth.
void SetDeepestDepths(SheetState& view, const LogTables& tables, const SystemSettings& settings);

// The number of printed pages from PrintStartDepth down to the depth the
// pages reach, trunc((reach - start) / step) + 1; sets the two depths as
// SetDeepestDepths does. Screen paging, print, preview and the print job all
// count by it. Always at least 1: a step of 0 or less (an overlap not
// below the depth per page, or a paper too short for any depth) gives one
// page instead of dividing by zero, and so does a start below that depth.
// A count beyond int (a depth of no finite number set in a dialog) is held
// at INT_MAX; the print job caps what it prints (kMaxPrintJobPages).
int CountPages(SheetState& view, const LogTables& tables, const SystemSettings& settings);

// "総削孔長より深く、どのページにも載らない深度のある行があります. ...\n%1"
inline constexpr int kMessageRowsBelowTheDrilledLength = 61705;
// "ほかのどの行よりもはるかに深く、どのページにも載らない深度のある行があります. ...\n%1"
inline constexpr int kMessageRowFarBelowTheOthers = 61706;

// The rows of the log that stand below the last of those pages, and the
// message that tells them: records deeper than the boring's drilled length
// (61705), as RowsBelowDrilledLength (logstore/recorddepths.h) names them,
// or in a log without one the row far below every other (61706,
// RowFarBelowTheOthers); `rows` empty when every record stands on a page.
struct RowsOffPages {
    int message = 0;
    std::string rows;
};
RowsOffPages RowsOffThePages(SheetState& view, const LogTables& tables,
                             const SystemSettings& settings);

enum class PagingKey {
    Up,    // Page Up or the up arrow
    Down,  // Page Down or the down arrow
    Other  // any other key: no paging
};

// The view's key handler. While printing nothing happens (false). Otherwise
// the pages are counted first (the depths are refreshed) and a CurrentPage
// more than 10 pages past the end becomes 1; then Up moves one step up
// (at the top: depth 0 and page 1) and Down one step down while the top is
// above max(PagedDepth + 5, 50). True when the view is to be drawn again.
// With a step of 0 or less the page shown never moves.
bool PageByKey(SheetState& view, const LogTables& tables, const SystemSettings& settings,
               PagingKey key);

// The next-page command: the Down rule with the PagedDepth of the last
// drawing. Nothing while printing; false then.
bool NextPage(SheetState& view, const SystemSettings& settings);
// The previous-page command: one step up, the top kept at 0 or below, and the
// page number lowered by one when above 1 (not forced to 1 at the top).
bool PreviousPage(SheetState& view, const SystemSettings& settings);

// The scroll sizes of the view in screen pixels, at a fixed 96 pixels per
// inch whatever the screen: the sheet is 354 mm wide on a screen at least
// 1000 pixels wide (then the drawing area ends at 350 mm), else 300 mm (290);
// its height grows with the depth per page. A page is an eighth of the total
// and a line a thirty-second.
struct ScrollSizes {
    int widthPx = 0;
    int heightPx = 0;
    int pageWidthPx = 0;
    int pageHeightPx = 0;
    int lineWidthPx = 0;
    int lineHeightPx = 0;
    double sheetRightEdgeMm = 0;
};
ScrollSizes ComputeScrollSizes(int screenWidthPx, int depthPerPage);

// The printer's page in whole millimetres and the length left for drawing
// (the page height less 32 mm). Without a printer the page is 280 x 280 mm
// with 248 mm to draw on.
struct PaperPage {
    int WidthMm = 280;
    int HeightMm = 280;
    int DrawLengthMm = 248;
};
// The physical page of a device, given in device pixels at its resolution.
// A resolution of 0 or less gives the page without a printer.
PaperPage PaperFromDevicePage(int widthPx, int heightPx, int dpiX, int dpiY);

// Whether the page leaves room for the depth part below the title part and
// within the margins: a title height (title item 81) or a margin as large as
// the page in a damaged log would leave every page without its columns.
bool DepthPartFitsOnPaper(const SystemSettings& settings, const PaperPage& paper,
                          double titleHeight, int depthScale, int freeNoteAreaHeightMm);

// The depth per page for the log about to be drawn, whose free-note area is
// `freeNoteAreaHeightMm` high; `titleHeight` is TitleBlockGeometry's.
// A depth per page of 0 or less is worked out from the paper: the usable
// drawing length at the vertical scale, in whole metres; the print start,
// screen top and overlap then go back to 0 and the page to 1. One worked out
// so for an earlier log (view.DerivedDepthPerPage) is worked out again for
// this one, the paging kept: the first update of a window or a print job sees
// no log yet, and a log with a higher free-note area has less room. A depth
// per page the user chose is kept while it fits and otherwise becomes what
// fits (KeptDepthPerPage), as after the scale command, so that the log, its
// free-note area and the page footer below them stay on the paper; an
// overlap not below what fits becomes 0 with it. The print dialog and the
// preview change the paper from print to print, so the user's choice is kept
// (view.ChosenDepthPerPage) and comes back on a paper it fits, unless the
// user set other values in between.
void DeriveDepthPerPage(SystemSettings& settings, SheetState& view, const PaperPage& paper,
                        double titleHeight, int freeNoteAreaHeightMm);
