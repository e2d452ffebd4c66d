#include "kolv/sheet/viewpaging.h"

#include "kolv/sheet/depthperpage.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/layoutrules.h"
#include "logstore/logtables.h"
#include "logstore/recorddepths.h"
#include "logstore/systemsettings.h"

namespace {

// The view's scroll sizes are fixed screen pixels: 96 per inch.
constexpr double kScreenPixelsPerMm = 3.779527559055118;
// A page is an eighth of the scroll size, a line a thirty-second.
constexpr int kPagesPerSheet = 8;
constexpr int kLinesPerSheet = 32;
// Page Down stops once the top passes the depth the pages reach by this much,
// and never before this depth, so that an empty log can still be paged through.
constexpr double kPagingMarginBelowLast = 5.0;
constexpr double kPagingLeastLimit = 50.0;
// A page number this far past the last page is taken for a stale one.
constexpr int kStalePageMargin = 10;
// What the printer's page loses to its unprintable edges and the footer.
constexpr int kPaperUndrawnMm = 32;

void StepDown(SheetState& view, double deepest, int step) {
    if (step <= 0) return;
    const double limit = std::max(deepest + kPagingMarginBelowLast, kPagingLeastLimit);
    if (view.ScreenTopDepth < limit) {
        view.CurrentPage += 1;
        view.ScreenTopDepth += step;
    }
}

}  // namespace

double DeepestDataDepth(const LogTables& tables) {
    const RecordTable& layers = tables.LayerTable;
    double deepest = 0.0;
    for (int row = 1; row <= layers.RowBound() && IsNumericStart(layers.At(row, 1)) > 0; ++row) {
        deepest = AtoF(layers.At(row, 1));
    }
    return deepest;
}

int PagingStep(const SystemSettings& settings) {
    return settings.DepthPerPage - settings.PageOverlap;
}

void SetDeepestDepths(SheetState& view, const LogTables& tables, const SystemSettings& settings) {
    view.DeepestDepth = DeepestDataDepth(tables);
    view.PagedDepth =
        std::max(DeepestPagedDepth(tables, view.Numbers, settings.DepthPerPage), view.TextsReach);
}

int CountPages(SheetState& view, const LogTables& tables, const SystemSettings& settings) {
    SetDeepestDepths(view, tables, settings);
    const int step = PagingStep(settings);
    if (step <= 0) return 1;
    const double pages = std::trunc((view.PagedDepth - view.PrintStartDepth) / step) + 1.0;
    // Written so that NaN gives one page and no value beyond int is converted.
    if (!(pages >= 1.0)) return 1;
    if (pages >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(pages);
}

RowsOffPages RowsOffThePages(SheetState& view, const LogTables& tables,
                             const SystemSettings& settings) {
    const int pages = CountPages(view, tables, settings);
    const double step = std::max(0, PagingStep(settings));
    const double end = view.PrintStartDepth + step * (pages - 1.0) + settings.DepthPerPage;
    if (DrilledLength(tables)) {
        return {kMessageRowsBelowTheDrilledLength, RowsBelowDrilledLength(tables, end)};
    }
    return {kMessageRowFarBelowTheOthers,
            RowFarBelowTheOthers(tables, view.Numbers, settings.DepthPerPage)};
}

bool PageByKey(SheetState& view, const LogTables& tables, const SystemSettings& settings,
               PagingKey key) {
    if (view.PrintingFlag != 0) return false;
    const int pages = CountPages(view, tables, settings);
    if (view.CurrentPage > pages + kStalePageMargin) view.CurrentPage = 1;
    const int step = PagingStep(settings);
    switch (key) {
        case PagingKey::Up:
            if (step <= 0) return true;
            view.ScreenTopDepth -= step;
            if (view.ScreenTopDepth < 0) {
                view.ScreenTopDepth = 0;
                view.CurrentPage = 1;
            } else if (view.CurrentPage > 1) {
                view.CurrentPage -= 1;
            }
            return true;
        case PagingKey::Down:
            StepDown(view, view.PagedDepth, step);
            return true;
        case PagingKey::Other:
            break;
    }
    return false;
}

bool NextPage(SheetState& view, const SystemSettings& settings) {
    if (view.PrintingFlag != 0) return false;
    StepDown(view, view.PagedDepth, PagingStep(settings));
    return true;
}

bool PreviousPage(SheetState& view, const SystemSettings& settings) {
    if (view.PrintingFlag != 0) return false;
    const int step = PagingStep(settings);
    if (step <= 0) return true;
    view.ScreenTopDepth -= step;
    if (view.ScreenTopDepth < 0) view.ScreenTopDepth = 0;
    if (view.CurrentPage > 1) view.CurrentPage -= 1;
    return true;
}

ScrollSizes ComputeScrollSizes(int screenWidthPx, int depthPerPage) {
    ScrollSizes sizes;
    double widthMm = 300;
    sizes.sheetRightEdgeMm = 290;
    if (screenWidthPx >= 1000) {
        widthMm = 354;
        sizes.sheetRightEdgeMm = 350;
    }
    double heightMm = 2400;
    if (depthPerPage < 38) {
        heightMm = 600;
    } else if (depthPerPage < 78) {
        heightMm = 900;
    } else if (depthPerPage < 108) {
        heightMm = 1200;
    } else if (depthPerPage < 188) {
        heightMm = 2000;
    }
    sizes.widthPx = static_cast<int>(widthMm * kScreenPixelsPerMm);
    sizes.heightPx = static_cast<int>(heightMm * kScreenPixelsPerMm);
    sizes.pageWidthPx = sizes.widthPx / kPagesPerSheet;
    sizes.pageHeightPx = sizes.heightPx / kPagesPerSheet;
    sizes.lineWidthPx = sizes.widthPx / kLinesPerSheet;
    sizes.lineHeightPx = sizes.heightPx / kLinesPerSheet;
    return sizes;
}

PaperPage PaperFromDevicePage(int widthPx, int heightPx, int dpiX, int dpiY) {
    PaperPage paper;
    if (dpiX <= 0 || dpiY <= 0 || widthPx <= 0 || heightPx <= 0) return paper;
    paper.WidthMm = static_cast<int>(widthPx * 25.4 / dpiX);
    paper.HeightMm = static_cast<int>(heightPx * 25.4 / dpiY);
    paper.DrawLengthMm = paper.HeightMm - kPaperUndrawnMm;
    return paper;
}

bool DepthPartFitsOnPaper(const SystemSettings& settings, const PaperPage& paper,
                          double titleHeight, int depthScale, int freeNoteAreaHeightMm) {
    return UsableDrawLength(paper.DrawLengthMm, titleHeight, depthScale, settings.TitleHeightUnit,
                            settings.TopMarginMm, freeNoteAreaHeightMm) > 0;
}

void DeriveDepthPerPage(SystemSettings& settings, SheetState& view, const PaperPage& paper,
                        double titleHeight, int freeNoteAreaHeightMm) {
    const int fits =
        LargestDepthPerPage(paper.HeightMm, titleHeight, view.VerticalScale,
                            settings.TitleHeightUnit, settings.TopMarginMm, freeNoteAreaHeightMm);
    // What a shorter paper held lower is the user's choice again, unless the
    // user has set other values since.
    if (view.ChosenDepthPerPage > 0 && settings.DepthPerPage == view.HeldDepthPerPage &&
        settings.PageOverlap == view.HeldPageOverlap) {
        settings.DepthPerPage = view.ChosenDepthPerPage;
        settings.PageOverlap = view.ChosenPageOverlap;
    }
    view.ChosenDepthPerPage = 0;
    const bool derivedBefore =
        view.DerivedDepthPerPage > 0 && settings.DepthPerPage == view.DerivedDepthPerPage;
    if (settings.DepthPerPage > 0 && !derivedBefore) {
        // The scale command's rule, so the stored value means the same after
        // a restart as after the command.
        const int kept = KeptDepthPerPage(settings.DepthPerPage, fits);
        if (kept != settings.DepthPerPage) {
            view.ChosenDepthPerPage = settings.DepthPerPage;
            view.ChosenPageOverlap = settings.PageOverlap;
            settings.DepthPerPage = kept;
            // An overlap not below the depth per page would step no page on:
            // the whole log would print on its first page.
            if (settings.PageOverlap >= kept) settings.PageOverlap = 0;
            view.HeldDepthPerPage = settings.DepthPerPage;
            view.HeldPageOverlap = settings.PageOverlap;
        }
        view.DerivedDepthPerPage = 0;
        return;
    }
    if (settings.DepthPerPage <= 0) {
        view.PrintStartDepth = 0;
        view.ScreenTopDepth = 0;
        settings.PageOverlap = 0;
        view.CurrentPage = 1;
    }
    settings.DepthPerPage = fits;
    view.DerivedDepthPerPage = fits;
}
