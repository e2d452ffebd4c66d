#include "kolv/sheet/textreach.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "common/depthcompare.h"
#include "common/measuringdevice.h"
#include "common/printjoblimit.h"
#include "kolv/sheet/keptlayouts.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/recorddepths.h"

// What ReachTheTexts worked out, with what it depends on: one layout for
// each device kind met lately (the screen, the printer, a recording).
struct TextsReachMemo {
    // What the log's last depth and the depth its records reach are read
    // from: its tables, its drilled length and the depth per page. They are
    // the same for every page and every device, so a page takes them for a
    // comparison instead of reading every row of every table again.
    struct Records {
        std::vector<unsigned long long> revisions;  // of every table of the log
        std::string drilledLength;
        int depthPerPage = 0;
        bool operator==(const Records&) const = default;
    };
    struct RecordDepths {
        double deepest = 0;  // SheetState::DeepestDepth
        double paged = 0;    // SheetState::PagedDepth by the records alone
    };
    KeptLayouts<Records, RecordDepths> records{1};

    struct Inputs {
        std::vector<unsigned long long> revisions;  // of every table of the log
        std::array<std::string, 121> titleItems;
        int freeNoteAreaHeight = 0;
        SystemSettings settings;
        FontSlots fonts;
        TitleBlockGeometry geometry;
        int horizontalScale = 0;
        int verticalScale = 0;
        double sheetRightEdge = 0;
        double lastTop = 0;  // the last page's top by the records: the pages' phase
        std::type_index device = typeid(void);
        int dpiX = 0;
        int dpiY = 0;
        bool operator==(const Inputs&) const = default;
    };
    // What was worked out, SheetState::TextsReach, for a few devices met by
    // turns: the screen, the printer, a recording.
    KeptLayouts<Inputs, double> layouts{4};
};

namespace {

// Rounds of laying the last page out before the paging is taken as it
// stands: each round adds the pages that the texts of the last one wanted,
// and a note taller than many pages needs a few, since each page it runs
// onto takes the line its foot would cut to the next page's top.
constexpr int kMaxRounds = 32;

std::vector<unsigned long long> RevisionsOf(const LogTables& tables) {
    std::vector<unsigned long long> revisions;
    for (RecordTable LogTables::*table : LogTables::DataTables()) {
        revisions.push_back((tables.*table).Revision());
    }
    revisions.push_back(tables.LegendNoteTable.Revision());
    revisions.push_back(tables.DisplayItemTable.Revision());
    return revisions;
}

TextsReachMemo::Inputs InputsOf(const SheetState& s, const DrawDevice& device,
                                std::vector<unsigned long long> revisions, double lastTop) {
    TextsReachMemo::Inputs m;
    m.revisions = std::move(revisions);
    m.titleItems = s.Tables->TitleItems;
    m.freeNoteAreaHeight = s.Tables->FreeNoteAreaHeight;
    m.settings = *s.Settings;
    m.fonts = *s.Fonts;
    m.geometry = s.Geometry;
    m.horizontalScale = s.HorizontalScale;
    m.verticalScale = s.VerticalScale;
    m.sheetRightEdge = s.SheetRightEdgeMm;
    m.lastTop = lastTop;
    m.device = std::type_index(typeid(device));
    m.dpiX = device.DpiX();
    m.dpiY = device.DpiY();
    return m;
}

// The top of the last page whose top lies at or above `reach`, in the phase
// of the page at `pageTop`: as PageTexts::LastFoot counts.
double LastTop(double reach, double pageTop, int step) {
    return pageTop + std::floor((reach - pageTop) / step + kDepthTolerance) * step;
}

// Lays the page from `lastTop` out on a device that stands in for `device`,
// with the pages reaching `reach`, and returns the depth the pages must
// reach for the texts it cannot keep (-infinity: none).
double WantedByTheLastPage(SheetState& s, DrawDevice& device, double reach, double lastTop) {
    // Only what the painters want of the pages is read from this drawing,
    // so they may leave out, as on a printer, what lies beyond the clip.
    MeasuringDevice meter(device, true);
    s.PagedDepth = reach;
    s.PrintingFlag = 0;
    s.ScreenTopDepth = lastTop;
    s.SetUpForDevice(meter);
    s.TextsWantPagesTo = -std::numeric_limits<double>::infinity();
    DrawLogSheet(s);
    return s.TextsWantPagesTo;
}

// The depth the texts need the pages to reach, from the records' `records`.
double WorkOutReach(SheetState& s, DrawDevice& device, double records, double pageTop, int step) {
    double reach = records;
    {
        const StandInLayout kept(s);
        for (int round = 0; round < kMaxRounds; ++round) {
            if ((reach - records) / step >= kMaxPrintJobPages) break;
            const double wanted =
                WantedByTheLastPage(s, device, reach, LastTop(reach, pageTop, step));
            if (!DepthGreater(wanted, reach)) break;
            reach = std::min(wanted, records + static_cast<double>(step) * kMaxPrintJobPages);
        }
    }
    s.TextsWantPagesTo = -std::numeric_limits<double>::infinity();
    return reach;
}

}  // namespace

StandInLayout::StandInLayout(SheetState& s)
    : s_(s),
      printing_(s.PrintingFlag),
      page_(s.CurrentPage),
      screenTop_(s.ScreenTopDepth),
      device_(s.Device),
      transform_(s.Transform),
      sink_(s.Sink) {
    s.Sink = nullptr;
}

StandInLayout::~StandInLayout() {
    s_.PrintingFlag = printing_;
    s_.CurrentPage = page_;
    s_.ScreenTopDepth = screenTop_;
    s_.Device = device_;
    s_.Transform = transform_;
    s_.Sink = sink_;
}

void ReachTheTexts(SheetState& s, DrawDevice& device) {
    if (!s.TextsReachMemory) s.TextsReachMemory = std::make_shared<TextsReachMemo>();
    TextsReachMemo& memo = *s.TextsReachMemory;
    // The layout below places the last texts above the log's last depth, so
    // that depth is the log's own, not one left from before an open or edit.
    s.TextsReach = 0;
    std::vector<unsigned long long> revisions = RevisionsOf(*s.Tables);
    const TextsReachMemo::Records read{revisions, s.Tables->TitleItems[kDrilledLengthItem],
                                       s.Settings->DepthPerPage};
    const TextsReachMemo::RecordDepths depths = memo.records.For(read, [&] {
        SetDeepestDepths(s, *s.Tables, *s.Settings);
        return TextsReachMemo::RecordDepths{s.DeepestDepth, s.PagedDepth};
    });
    s.DeepestDepth = depths.deepest;
    s.PagedDepth = depths.paged;
    const double records = s.PagedDepth;
    const int step = PagingStep(*s.Settings);
    // Without a step the log prints on one page, whatever its texts.
    if (step <= 0 || !std::isfinite(records)) return;
    const double pageTop = SheetPageTop(s);
    const double lastTop = LastTop(records, pageTop, step);
    const double reach = memo.layouts.For(InputsOf(s, device, std::move(revisions), lastTop), [&] {
        return WorkOutReach(s, device, records, pageTop, step);
    });
    if (DepthGreater(reach, records)) s.TextsReach = reach;
    s.PagedDepth = std::max(records, s.TextsReach);
}

void ReachThePrintedTexts(SheetState& s, DrawDevice& device) {
    const int printing = s.PrintingFlag;
    const int page = s.CurrentPage;
    s.PrintingFlag = 1;
    s.CurrentPage = 1;
    ReachTheTexts(s, device);
    s.PrintingFlag = printing;
    s.CurrentPage = page;
}

int CountPrintedPages(SheetState& s, DrawDevice& device) {
    ReachThePrintedTexts(s, device);
    return CountPages(s, *s.Tables, *s.Settings);
}
