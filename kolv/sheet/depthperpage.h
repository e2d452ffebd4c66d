#pragma once
// The scale and depth-per-page rules of the scale dialog and of the view's
// scale command, without a window. Depths in whole metres unless said;
// lengths in mm; scales are denominators (1:x).

#include <string>

#include "common/fieldrange.h"
#include "kolv/sheet/viewpaging.h"

class MessageSink;

// The largest depth per page that fits on a paper whose page is `paperLengthMm`
// long: scale x UsableDrawLength(length - 32, ...) / 1000, truncated.
int LargestDepthPerPage(int paperLengthMm, double titleHeight, int depthScale,
                        int titleHeightUnit, int topMarginMm, int freeNoteAreaHeightMm);

// The depth per page kept for `largest` metres that fit: a deeper one becomes
// `largest`, since the log's foot, its free-note area and the page footer
// below them would leave the paper; when not even one metre fits the value is
// kept (printing then refuses the page). The scale command and every view
// update apply it, so a stored depth per page means the same after a restart
// as after the command.
int KeptDepthPerPage(int depthPerPage, int largest);

// The values of the scale dialog (integers unless said).
struct ScaleDepthValues {
    int horizontalScale = 0;
    int depthScale = 0;
    int depthPartOnly = 0;  // the title-height unit flag
    int paperLengthMm = 0;
    int largestDepth = 0;
    int freeNoteHeightMm = 0;
    double startDepth = 0;  // m
    int depthPerPage = 0;
    int overlap = 0;
};

// Control ids of the scale dialog.
namespace scaleid {
inline constexpr int kHorizontalScale = 1012;
inline constexpr int kDepthScale = 1013;
inline constexpr int kDepthPartOnly = 1044;
inline constexpr int kPaperLength = 1061;
inline constexpr int kLargestDepth = 1064;
inline constexpr int kFreeNoteHeight = 1022;
inline constexpr int kStartDepth = 1062;
inline constexpr int kDepthPerPage = 1063;
inline constexpr int kOverlap = 1065;
}  // namespace scaleid

// The first field, in the dialog's order, whose value is outside its range
// (scales 25..1000, largest depth 1..1000, start depth -10..3000, depth per
// page 1..400, overlap 0..10); controlId 0 when all fit.
RangeRefusal CheckScaleDepthRanges(const ScaleDepthValues& values);

// What the view does after OK of the scale dialog: the scales, start depth
// and unit flag go into the view and the settings, the depth per page and
// overlap into the settings. An overlap not below the depth per page becomes
// 0 (in both) and the dialog is to run once more (true). A depth per page
// beyond what fits becomes what fits, in both, with the message "about %d m
// per page". The depth per page is the user's from then on, no longer one
// the view works out from the paper.
bool TakeScaleDepth(ScaleDepthValues& dialog, SystemSettings& settings, SheetState& view,
                    const PaperPage& paper, double titleHeight, int freeNoteAreaHeightMm,
                    MessageSink& sink);
