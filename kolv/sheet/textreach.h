#pragma once
// The pages reach every text that the last page cannot keep.
//
// The page rule (kolv/sheet/pagetexts.h) stands each text whole on one page.
// The last printed page has no page after it: it keeps a text that its foot
// would cut, ending on the foot, where that leaves the texts above it their
// room (notes above it move up as far as their column lets them). Where it
// cannot, because the texts above leave too little room, or the text is
// taller than that room or than a page, the pages reach the text: one more
// page, or as many as its lines need, as they reach a record below the last
// layer. The text then stands on the page below as at any page's top.
//
// How far that is depends on the sizes of the texts, so on the device's
// fonts. It is decided as the page rule decides: the last page is laid out
// on a device that stands in for the one drawn on (MeasuringDevice), its
// painters telling what the page cannot keep (PageTexts::WantPagesTo), and
// the paging grows until the last page keeps every text it should show; the
// texts add at most kMaxPrintJobPages pages. That is worked out once for a
// layout: the result is kept with what it depends on (the log's tables and
// title items, settings, fonts, scales, the pages' phase, the device's kind
// and resolution) and worked out again only when one of them changed, so a
// paint costs a comparison. The screen, the print and its preview, the
// window's print, --pdf and recordings all draw and count by it.

#include "kolv/sheet/sheetstate.h"

// While it lives the sheet may be laid out on a device that stands in for
// the one drawn on: it keeps what that changes of the view (the printing
// flag, the page, the screen's top, the device and its transform) and puts
// it back when it goes. The sink tells nothing meanwhile.
class StandInLayout {
public:
    explicit StandInLayout(SheetState& s);
    ~StandInLayout();
    StandInLayout(const StandInLayout&) = delete;
    StandInLayout& operator=(const StandInLayout&) = delete;

private:
    SheetState& s_;
    int printing_;
    int page_;
    double screenTop_;
    DrawDevice* device_;
    WorldTransform transform_;
    MessageSink* sink_;
};

// Sets s.DeepestDepth to the log's last depth (SetDeepestDepths), then
// s.TextsReach, and s.PagedDepth to the records' depth (DeepestPagedDepth)
// or TextsReach where deeper, for drawing on `device`
// in the paging of the page the state is set to draw (PrintingFlag,
// CurrentPage, ScreenTopDepth, PrintStartDepth). Call it before drawing and
// before counting pages, with the state's tables, settings, fonts and
// geometry set; it leaves the device, the transform and the view state as
// they were.
void ReachTheTexts(SheetState& s, DrawDevice& device);

// ReachTheTexts in the printed paging, from PrintStartDepth, on `device` or
// a device that stands in for the printer; the view state is left as it was.
void ReachThePrintedTexts(SheetState& s, DrawDevice& device);

// The pages of the log printed on `device`, or on a device that stands in
// for it: ReachThePrintedTexts, then CountPages (kolv/sheet/viewpaging.h).
int CountPrintedPages(SheetState& s, DrawDevice& device);
