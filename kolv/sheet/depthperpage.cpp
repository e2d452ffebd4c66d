/*
 * Works out how many metres of log fit on a page and carries the scale dialog's values into the
 * settings and the view. CheckScaleDepthRanges only reports the first value out of range;
 * TakeScaleDepth does not repeat that check. It stores the values, computes the depth that fits
 * from the scale just stored, and shortens the depth per page through KeptDepthPerPage.
 */
#include "kolv/sheet/depthperpage.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "logstore/layoutrules.h"
#include "logstore/systemsettings.h"
#include "resources/scaledepthtexts.h"

namespace {

// The part of the paper's length that is never drawn on.
constexpr int kPaperUndrawnMm = 32;

}  // namespace

// Paper millimetres times the scale give millimetres of ground, hence the division by 1000. At
// 1:100 a usable length of 205 mm is 20.5 m, cut to 20.
int LargestDepthPerPage(int paperLengthMm, double titleHeight, int depthScale,
                        int titleHeightUnit, int topMarginMm, int freeNoteAreaHeightMm) {
    const int usable = UsableDrawLength(paperLengthMm - kPaperUndrawnMm, titleHeight, depthScale,
                                        titleHeightUnit, topMarginMm, freeNoteAreaHeightMm);
    // In 64 bits: a scale of 1000 on a long paper must not wrap round.
    return static_cast<int>(static_cast<long long>(depthScale) * usable / 1000);
}

// With 20 m fitting, 25 becomes 20 and 15 stays. With 0 fitting, 25 stays 25.
int KeptDepthPerPage(int depthPerPage, int largest) {
    return largest >= 1 && depthPerPage > largest ? largest : depthPerPage;
}

RangeRefusal CheckScaleDepthRanges(const ScaleDepthValues& v) {
    RangeRefusal r = FirstIntRefusal({
        {scaleid::kHorizontalScale, v.horizontalScale, 25, 1000},
        {scaleid::kDepthScale, v.depthScale, 25, 1000},
        {scaleid::kLargestDepth, v.largestDepth, 1, 1000},
    });
    if (r.Refused()) return r;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(v.startDepth >= -10 && v.startDepth <= 3000))
        return {scaleid::kStartDepth, kMessageRealRange, "-10", "3000"};
    return FirstIntRefusal({
        {scaleid::kDepthPerPage, v.depthPerPage, 1, 400},
        {scaleid::kOverlap, v.overlap, 0, 10},
    });
}

bool TakeScaleDepth(ScaleDepthValues& dialog, SystemSettings& settings, SheetState& view,
                    const PaperPage& paper, double titleHeight, int freeNoteAreaHeightMm,
                    MessageSink& sink) {
    view.HorizontalScale = dialog.horizontalScale;
    view.VerticalScale = dialog.depthScale;
    view.PrintStartDepth = dialog.startDepth;
    view.ScreenTopDepth = dialog.startDepth;
    settings.TitleHeightUnit = dialog.depthPartOnly;
    // Must follow the assignments above, because it reads the new depth scale and title-height
    // unit.
    const int fits = LargestDepthPerPage(paper.HeightMm, titleHeight, view.VerticalScale,
                                         settings.TitleHeightUnit, settings.TopMarginMm,
                                         freeNoteAreaHeightMm);
    settings.PageOverlap = dialog.overlap;
    settings.DepthPerPage = dialog.depthPerPage;
    view.DerivedDepthPerPage = 0;
    view.ChosenDepthPerPage = 0;
    bool runAgain = false;
    // An overlap of 5 on a depth per page of 5 would leave no new depth on the following page.
    if (settings.PageOverlap >= settings.DepthPerPage) {
        settings.PageOverlap = 0;
        dialog.overlap = 0;
        runAgain = true;
    }
    // Shortening the depth shows the message but does not by itself ask for another run of the
    // dialog.
    const int kept = KeptDepthPerPage(settings.DepthPerPage, fits);
    if (kept != settings.DepthPerPage) {
        sink.ShowText(StrPrintf(kTextDepthPerPageFits, fits));
        dialog.depthPerPage = kept;
        settings.DepthPerPage = kept;
    }
    return runAgain;
}
