// The view's rules without a window: page counts, paging by key and command,
// page depths, scroll sizes, the printer's page and the derived depth per
// page, and the drawing set-up of the world transform.

#include "kolv/sheet/viewpaging.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/depthperpage.h"
#include "kolv/sheet/logsheet.h"
#include "logstore/logtables.h"
#include "logstore/systemsettings.h"
#include "resources/strings.h"

namespace {

void SetLayerBottoms(LogTables& tables, const std::vector<std::string>& bottoms) {
    tables.LayerTable.Clear();
    for (size_t i = 0; i < bottoms.size(); ++i) {
        tables.LayerTable.At(static_cast<int>(i) + 1, 1) = bottoms[i];
    }
}

SystemSettings PagedSettings(int depthPerPage, int overlap) {
    SystemSettings settings;
    settings.SetDefaultSettings();
    settings.DepthPerPage = depthPerPage;
    settings.PageOverlap = overlap;
    return settings;
}

TEST(DeepestDataDepth, IsTheBottomOfTheLastLayerBeforeTheFirstAbsentRow) {
    LogTables tables;
    EXPECT_DOUBLE_EQ(DeepestDataDepth(tables), 0.0);
    SetLayerBottoms(tables, {"1.20", "4.85", "12.40", "", "30.00"});
    EXPECT_DOUBLE_EQ(DeepestDataDepth(tables), 12.40);
    SetLayerBottoms(tables, {"abc", "5.00"});
    EXPECT_DOUBLE_EQ(DeepestDataDepth(tables), 0.0);
}

struct PageCountCase {
    const char* name;
    std::string deepest;  // bottom of the only layer; empty: no layers
    double start;
    int depthPerPage;
    int overlap;
    int pages;
};

class CountPagesTest : public testing::TestWithParam<PageCountCase> {};

TEST_P(CountPagesTest, CountsFromTheStartDepthByTheStep) {
    const PageCountCase& c = GetParam();
    LogTables tables;
    if (!c.deepest.empty()) SetLayerBottoms(tables, {c.deepest});
    SheetState view;
    view.PrintStartDepth = c.start;
    EXPECT_EQ(CountPages(view, tables, PagedSettings(c.depthPerPage, c.overlap)), c.pages);
    EXPECT_DOUBLE_EQ(view.DeepestDepth, c.deepest.empty() ? 0.0 : AtoF(c.deepest));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountPagesTest,
    testing::Values(PageCountCase{"NoLayers", "", 0, 20, 0, 1},
                    PageCountCase{"FortyMetresTwentyPerPage", "40.00", 0, 20, 0, 3},
                    PageCountCase{"JustShortOfAPage", "39.99", 0, 20, 0, 2},
                    PageCountCase{"OverlapShortensTheStep", "40.00", 0, 20, 2, 3},
                    PageCountCase{"ThirtyMetresEighteenStep", "30.50", 0, 20, 2, 2},
                    PageCountCase{"StartDepthCounts", "40.00", 10, 20, 0, 2},
                    PageCountCase{"StartBelowTheLastLayer", "10.00", 35, 20, 0, 1},
                    PageCountCase{"StepOfZero", "40.00", 0, 0, 0, 1},
                    PageCountCase{"OverlapAsLargeAsThePage", "40.00", 0, 10, 10, 1},
                    PageCountCase{"OverlapLargerThanThePage", "40.00", 0, 10, 12, 1},
                    PageCountCase{"DeepestPlausibleDepth", "20000", 0, 20, 0, 1001},
                    // A depth no boring reaches is told when the log is
                    // loaded and stands on no page.
                    PageCountCase{"BeyondThePlausibleDepth", "20000.01", 0, 20, 0, 1},
                    PageCountCase{"BeyondDouble", "1e300", 0, 20, 0, 1},
                    PageCountCase{"Infinity", "+inf", 0, 20, 0, 1},
                    PageCountCase{"StartFarAboveHeldAtIntMax", "40.00", -1e12, 20, 0, 2147483647}),
    [](const testing::TestParamInfo<PageCountCase>& info) { return info.param.name; });

// Layers ending at 25.95 m in a boring drilled to 32 m, with a test at
// 28.15 m below them: the pages reach the test. Records below the drilled
// length do not lengthen the log; those that stand below its last page are
// named for the print to tell.
TEST(CountPages, ReachTheDeepestRecordInsideTheDrilledLength) {
    const struct {
        const char* name;
        const char* drilled;
        std::vector<std::string> tests;
        int depthPerPage, overlap;
        double start;
        int pages;
        std::string off;  // what RowsOffThePages names after the drilled length
    } cases[] = {
        {"TestBelowTheLastLayer", "32.00", {"28.15"}, 27, 0, 0, 2, ""},
        {"NoDrilledLength", "", {"28.15", "281.50"}, 27, 0, 0, 11, ""},
        {"TestBelowTheDrilledLength", "27.00", {"28.15"}, 27, 0, 0, 1, "Ｎ値 1 行目 (28.15)"},
        {"SlipFarBelow", "32.00", {"28.15", "281.50"}, 27, 0, 0, 2, "Ｎ値 2 行目 (281.50)"},
        // 18 m a step: two pages, 0 .. 20 and 18 .. 38 m.
        {"OnTheLastPage", "32.00", {"28.15", "37.90"}, 20, 2, 0, 2, ""},
        {"BelowTheLastPage", "32.00", {"28.15", "38.10"}, 20, 2, 0, 2, "Ｎ値 2 行目 (38.10)"},
        // One page from 10 m: 10 .. 30 m.
        {"FromTheStartDepth", "32.00", {"28.15", "33.00"}, 20, 0, 10, 1, "Ｎ値 2 行目 (33.00)"},
        {"OnThePageFromTheStartDepth", "20.00", {"18.15", "24.00"}, 20, 0, 10, 1, ""},
        // A paper too short for a step: one page, 0 .. 20 m.
        {"NoStep", "32.00", {"28.15", "40.00"}, 20, 20, 0, 1, "Ｎ値 2 行目 (40.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogTables tables;
        SetLayerBottoms(tables, {"10.00", "25.95"});
        tables.TitleItems[37] = c.drilled;
        for (size_t i = 0; i < c.tests.size(); ++i) {
            tables.NValueTable.At(static_cast<int>(i) + 1, 1) = c.tests[i];
            tables.NValueTable.At(static_cast<int>(i) + 1, 2) = "29";
        }
        const SystemSettings settings = PagedSettings(c.depthPerPage, c.overlap);
        SheetState view;
        view.PrintStartDepth = c.start;
        EXPECT_EQ(CountPages(view, tables, settings), c.pages);
        EXPECT_DOUBLE_EQ(view.DeepestDepth, 25.95);
        const std::string off = RowsOffThePages(view, tables, settings).rows;
        EXPECT_EQ(off, c.off.empty() ? "" : "総削孔長 " + std::string(c.drilled) + " m\n" + c.off);
    }
}

// A sample typed 5.00-505.00 m in a boring drilled to 30 m: its top stands
// on the first page, so its bar prints there, while its bottom, and the
// number centred in the interval, stand on none. The row is named by its
// bottom, and the print's message (61705) is as true of it as of a row that
// stands below the pages whole: such a row prints not at all, or in part.
TEST(CountPages, ARowWhoseBottomAloneIsBelowThePagesIsToldAsPrintedInPart) {
    LogTables tables;
    SetLayerBottoms(tables, {"10.00", "30.00"});
    tables.TitleItems[37] = "30.00";
    tables.SampleTable.At(1, 1) = "5.00";
    tables.SampleTable.At(1, 2) = "505.00";
    tables.SampleTable.At(1, 3) = "P-1";
    const SystemSettings settings = PagedSettings(27, 0);
    SheetState view;
    EXPECT_EQ(CountPages(view, tables, settings), 2);
    EXPECT_EQ(FormatMessage(61705, RowsOffThePages(view, tables, settings).rows),
              "総削孔長より深く、どのページにも載らない深度のある行があります. "
              "その行は印刷されないか、一部だけ印刷されます\n"
              "総削孔長 30.00 m\n室内試験 試料 1 行目 (505.00)");
}

// A log without a drilled length whose last layer was typed a thousand
// times too deep: the pages end at the rows of the boring, and the print's
// message names the row and how deep the others reach.
TEST(CountPages, ARowFarBelowEveryOtherOfALogWithoutDrilledLengthIsTold) {
    LogTables tables;
    SetLayerBottoms(tables, {"6.20", "18.60", "27.00", "11550.00"});
    const SystemSettings settings = PagedSettings(27, 0);
    SheetState view;
    EXPECT_EQ(CountPages(view, tables, settings), 2);
    const RowsOffPages off = RowsOffThePages(view, tables, settings);
    EXPECT_EQ(off.message, kMessageRowFarBelowTheOthers);
    EXPECT_EQ(FormatMessage(off.message, off.rows),
              "ほかのどの行よりもはるかに深く、どのページにも載らない深度のある行があります. "
              "その行は印刷されないか、一部だけ印刷されます\n"
              "ほかの行の最深深度 27.00 m\n地質 色調 4 行目 (11550.00)");
}

// The screen pages down to the records below the last layer as the print does.
TEST(Paging, TheScreenPagesDownToTheRecordsBelowTheLastLayer) {
    LogTables tables;
    SetLayerBottoms(tables, {"25.95"});
    tables.TitleItems[37] = "90.00";
    tables.NValueTable.At(1, 1) = "80.15";
    tables.NValueTable.At(1, 2) = "29";
    const SystemSettings settings = PagedSettings(20, 2);
    SheetState view;
    view.ScreenTopDepth = 72;
    view.CurrentPage = 5;
    EXPECT_TRUE(PageByKey(view, tables, settings, PagingKey::Down));
    EXPECT_DOUBLE_EQ(view.ScreenTopDepth, 90);
    EXPECT_TRUE(PageByKey(view, tables, settings, PagingKey::Down));
    EXPECT_DOUBLE_EQ(view.ScreenTopDepth, 90) << "past the test by more than 5 m";
    // The next-page command keeps to the depth of the last drawing.
    EXPECT_DOUBLE_EQ(view.PagedDepth, 80.15);
    view.ScreenTopDepth = 72;
    EXPECT_TRUE(NextPage(view, settings));
    EXPECT_DOUBLE_EQ(view.ScreenTopDepth, 90);
}

// A print job prints at most kMaxPrintJobPages pages from its first.
TEST(CapPrintJobLast, HoldsAJobToTheMostPages) {
    struct Case {
        int first, last, printedLast;
    };
    const Case cases[] = {
        {1, 3, 3},          {1, 1000, 1000},  {1, 1001, 1000},      {1, 500001, 1000},
        {5, 2000, 1004},    {1, 2147483647, 1000}, {2147483000, 2147483647, 2147483647},
        {3, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CapPrintJobLast(c.first, c.last), c.printedLast) << c.first << ".." << c.last;
    }
}

// One key or command from a given view state.
enum class Move { KeyUp, KeyDown, KeyOther, NextCommand, PreviousCommand };

struct PagingCase {
    const char* name;
    Move move;
    double deepest;
    double top;
    int page;
    int printing;
    double expectTop;
    int expectPage;
    bool expectRedraw;
};

class PagingTest : public testing::TestWithParam<PagingCase> {};

TEST_P(PagingTest, MovesTheScreenPage) {
    const PagingCase& c = GetParam();
    LogTables tables;
    if (c.deepest > 0) SetLayerBottoms(tables, {FormatFixed(c.deepest, 2)});
    const SystemSettings settings = PagedSettings(20, 2);  // a step of 18 m
    SheetState view;
    view.DeepestDepth = c.deepest;
    view.PagedDepth = c.deepest;
    view.ScreenTopDepth = c.top;
    view.CurrentPage = c.page;
    view.PrintingFlag = c.printing;
    bool redraw = false;
    switch (c.move) {
        case Move::KeyUp:
            redraw = PageByKey(view, tables, settings, PagingKey::Up);
            break;
        case Move::KeyDown:
            redraw = PageByKey(view, tables, settings, PagingKey::Down);
            break;
        case Move::KeyOther:
            redraw = PageByKey(view, tables, settings, PagingKey::Other);
            break;
        case Move::NextCommand:
            redraw = NextPage(view, settings);
            break;
        case Move::PreviousCommand:
            redraw = PreviousPage(view, settings);
            break;
    }
    EXPECT_DOUBLE_EQ(view.ScreenTopDepth, c.expectTop);
    EXPECT_EQ(view.CurrentPage, c.expectPage);
    EXPECT_EQ(redraw, c.expectRedraw);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PagingTest,
    testing::Values(
        PagingCase{"DownMovesOneStep", Move::KeyDown, 30, 0, 1, 0, 18, 2, true},
        PagingCase{"UpMovesOneStep", Move::KeyUp, 30, 36, 3, 0, 18, 2, true},
        PagingCase{"UpAtTheTopStaysOnPageOne", Move::KeyUp, 30, 0, 1, 0, 0, 1, true},
        PagingCase{"UpPastTheTopGoesToPageOne", Move::KeyUp, 30, 10, 4, 0, 0, 1, true},
        PagingCase{"EmptyLogPagesDownToFifty", Move::KeyDown, 0, 36, 3, 0, 54, 4, true},
        PagingCase{"EmptyLogStopsPastFifty", Move::KeyDown, 0, 54, 4, 0, 54, 4, true},
        PagingCase{"DeepLogStopsFiveMetresPast", Move::KeyDown, 80, 90, 6, 0, 90, 6, true},
        PagingCase{"DeepLogPagesOnAboveTheLimit", Move::KeyDown, 80, 72, 5, 0, 90, 6, true},
        PagingCase{"StalePageNumberStartsAgain", Move::KeyOther, 30, 0, 40, 0, 0, 1, false},
        PagingCase{"OtherKeyDoesNotPage", Move::KeyOther, 30, 18, 2, 0, 18, 2, false},
        PagingCase{"KeyWhilePrintingChangesNothing", Move::KeyDown, 30, 0, 1, 1, 0, 1, false},
        PagingCase{"NextCommandPages", Move::NextCommand, 30, 18, 2, 0, 36, 3, true},
        PagingCase{"NextCommandWhilePrinting", Move::NextCommand, 30, 18, 2, 1, 18, 2, false},
        PagingCase{"PreviousCommandKeepsThePageNumber", Move::PreviousCommand, 30, 10, 3, 0, 0, 2,
                   true},
        PagingCase{"PreviousCommandWhilePrinting", Move::PreviousCommand, 30, 36, 3, 1, 36, 3,
                   false}),
    [](const testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST(Paging, AStepOfZeroNeverMovesThePage) {
    LogTables tables;
    SetLayerBottoms(tables, {"30.00"});
    const SystemSettings settings = PagedSettings(10, 10);
    SheetState view;
    view.ScreenTopDepth = 5;
    view.CurrentPage = 2;
    EXPECT_TRUE(PageByKey(view, tables, settings, PagingKey::Down));
    EXPECT_TRUE(PageByKey(view, tables, settings, PagingKey::Up));
    EXPECT_TRUE(NextPage(view, settings));
    EXPECT_TRUE(PreviousPage(view, settings));
    EXPECT_DOUBLE_EQ(view.ScreenTopDepth, 5);
    EXPECT_EQ(view.CurrentPage, 2);
}

TEST(PageDepths, PrintedPagesFollowThePageNumberAndTheScreenItsTop) {
    const SystemSettings settings = PagedSettings(20, 2);
    SheetState view;
    view.Settings = &settings;
    view.ScreenTopDepth = 7.5;
    view.CurrentPage = 3;
    EXPECT_DOUBLE_EQ(SheetPageTop(view), 7.5);
    view.PrintingFlag = 1;
    EXPECT_DOUBLE_EQ(SheetPageTop(view), 36);
    view.PrintStartDepth = 1.5;
    EXPECT_DOUBLE_EQ(SheetPageTop(view), 37.5);
}

struct ScrollCase {
    const char* name;
    int screenWidth;
    int depthPerPage;
    ScrollSizes sizes;
};

class ScrollSizesTest : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollSizesTest, FollowTheScreenWidthAndTheDepthPerPage) {
    const ScrollCase& c = GetParam();
    const ScrollSizes s = ComputeScrollSizes(c.screenWidth, c.depthPerPage);
    EXPECT_EQ(s.widthPx, c.sizes.widthPx);
    EXPECT_EQ(s.heightPx, c.sizes.heightPx);
    EXPECT_EQ(s.pageWidthPx, c.sizes.pageWidthPx);
    EXPECT_EQ(s.pageHeightPx, c.sizes.pageHeightPx);
    EXPECT_EQ(s.lineWidthPx, c.sizes.lineWidthPx);
    EXPECT_EQ(s.lineHeightPx, c.sizes.lineHeightPx);
    EXPECT_DOUBLE_EQ(s.sheetRightEdgeMm, c.sizes.sheetRightEdgeMm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollSizesTest,
    testing::Values(
        ScrollCase{"WideScreenTwentyMetres", 1280, 20, {1337, 2267, 167, 283, 41, 70, 350}},
        ScrollCase{"NarrowScreen", 999, 20, {1133, 2267, 141, 283, 35, 70, 290}},
        ScrollCase{"FortyMetres", 1280, 40, {1337, 3401, 167, 425, 41, 106, 350}},
        ScrollCase{"HundredMetres", 1280, 100, {1337, 4535, 167, 566, 41, 141, 350}},
        ScrollCase{"HundredFiftyMetres", 1280, 150, {1337, 7559, 167, 944, 41, 236, 350}},
        ScrollCase{"TwoHundredMetres", 1280, 200, {1337, 9070, 167, 1133, 41, 283, 350}},
        // Either side of each step of the sheet's height.
        ScrollCase{"ThirtySevenMetres", 1280, 37, {1337, 2267, 167, 283, 41, 70, 350}},
        ScrollCase{"ThirtyEightMetres", 1280, 38, {1337, 3401, 167, 425, 41, 106, 350}},
        ScrollCase{"SeventySevenMetres", 1280, 77, {1337, 3401, 167, 425, 41, 106, 350}},
        ScrollCase{"SeventyEightMetres", 1280, 78, {1337, 4535, 167, 566, 41, 141, 350}},
        ScrollCase{"HundredSevenMetres", 1280, 107, {1337, 4535, 167, 566, 41, 141, 350}},
        ScrollCase{"HundredEightMetres", 1280, 108, {1337, 7559, 167, 944, 41, 236, 350}},
        ScrollCase{"HundredEightySevenMetres", 1280, 187, {1337, 7559, 167, 944, 41, 236, 350}},
        ScrollCase{"HundredEightyEightMetres", 1280, 188, {1337, 9070, 167, 1133, 41, 283, 350}}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

TEST(PaperPage, ComesFromThePhysicalPageOrIsTheFallback) {
    const PaperPage none = PaperFromDevicePage(0, 0, 0, 0);
    EXPECT_EQ(none.WidthMm, 280);
    EXPECT_EQ(none.HeightMm, 280);
    EXPECT_EQ(none.DrawLengthMm, 248);
    // A4 at 600 dpi: 4961 x 7016 pixels.
    const PaperPage a4 = PaperFromDevicePage(4961, 7016, 600, 600);
    EXPECT_EQ(a4.WidthMm, 210);
    EXPECT_EQ(a4.HeightMm, 297);
    EXPECT_EQ(a4.DrawLengthMm, 265);
}

TEST(DeriveDepthPerPage, FillsAMissingDepthPerPageFromThePaperAndResetsThePaging) {
    SystemSettings settings = PagedSettings(0, 3);
    settings.TopMarginMm = 5;
    settings.TitleHeightUnit = 0;
    SheetState view;
    view.PrintStartDepth = 4;
    view.ScreenTopDepth = 22;
    view.CurrentPage = 3;
    const PaperPage a4{210, 297, 265};
    // 265 - 5 (margin) - 20 (free notes) - 110 (title 11.0 at 1:100) = 130 mm: 13 m.
    DeriveDepthPerPage(settings, view, a4, 11.0, 20);
    EXPECT_EQ(settings.DepthPerPage, 13);
    EXPECT_EQ(settings.PageOverlap, 0);
    EXPECT_DOUBLE_EQ(view.PrintStartDepth, 0);
    EXPECT_DOUBLE_EQ(view.ScreenTopDepth, 0);
    EXPECT_EQ(view.CurrentPage, 1);

    // A set depth per page is kept with everything else.
    settings.PageOverlap = 2;
    view.ScreenTopDepth = 9;
    DeriveDepthPerPage(settings, view, a4, 11.0, 20);
    EXPECT_EQ(settings.DepthPerPage, 13);
    EXPECT_EQ(settings.PageOverlap, 2);
    EXPECT_DOUBLE_EQ(view.ScreenTopDepth, 9);
}

// A3 at 1:100 with an 11.0 title: 388 - 5 - 110 mm = 27 m without free
// notes, 24 m with a free-note area of 30 mm.
struct A3Case {
    const char* name;
    int stored;                // the settings' depth per page at start
    std::vector<int> areas;    // the free-note areas of the logs drawn in turn
    std::vector<int> perPage;  // the depth per page each of them is drawn with
};

class DeriveForEachLog : public ::testing::TestWithParam<A3Case> {};

TEST_P(DeriveForEachLog, FitsTheLogDrawn) {
    const A3Case& c = GetParam();
    SystemSettings settings = PagedSettings(c.stored, 0);
    settings.TopMarginMm = 5;
    SheetState view;
    const PaperPage a3 = PaperFromDevicePage(7016, 9921, 600, 600);
    for (size_t i = 0; i < c.areas.size(); ++i) {
        DeriveDepthPerPage(settings, view, a3, 11.0, c.areas[i]);
        EXPECT_EQ(settings.DepthPerPage, c.perPage[i]) << "log " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeriveForEachLog,
    ::testing::Values(
        // The first update of a window or print job sees no log; the log read
        // after it has free notes 30 mm high.
        A3Case{"worked_out_again_for_each_log", 0, {0, 30, 0}, {27, 24, 27}},
        A3Case{"chosen_and_fitting_is_kept", 20, {0, 30, 0}, {20, 20, 20}},
        A3Case{"chosen_too_deep_is_held_to_what_fits_while_it_must", 27, {0, 30, 0}, {27, 24, 27}},
        A3Case{"chosen_ten_metres_deeper_is_no_longer_kept", 34, {0}, {27}}),
    [](const auto& info) { return std::string(info.param.name); });

// The print dialog and the preview give the printer other papers from print
// to print: A3 portrait holds 27 m at 1:100 under an 11.0 title, A4 portrait
// 15 m, A4 landscape 6 m. A depth per page worked out from the paper follows
// each; one the user chose is held to what a shorter paper holds, its
// overlap dropped where it would step no page on, and both come back on a
// paper they fit.
struct PaperTurnCase {
    const char* name;
    int stored;
    int overlap;
    std::vector<const char*> papers;          // drawn on in turn
    std::vector<std::pair<int, int>> paging;  // depth per page and overlap on each
};

PaperPage PaperNamed(const std::string& name) {
    if (name == "A3P") return PaperFromDevicePage(7016, 9921, 600, 600);
    if (name == "A4P") return PaperFromDevicePage(4961, 7016, 600, 600);
    return PaperFromDevicePage(7016, 4961, 600, 600);  // A4L
}

class DeriveForEachPaper : public ::testing::TestWithParam<PaperTurnCase> {};

TEST_P(DeriveForEachPaper, FitsThePaperAndKeepsTheUsersChoice) {
    const PaperTurnCase& c = GetParam();
    SystemSettings settings = PagedSettings(c.stored, c.overlap);
    settings.TopMarginMm = 5;
    SheetState view;
    for (size_t i = 0; i < c.papers.size(); ++i) {
        DeriveDepthPerPage(settings, view, PaperNamed(c.papers[i]), 11.0, 0);
        EXPECT_EQ(std::make_pair(settings.DepthPerPage, settings.PageOverlap), c.paging[i])
            << c.papers[i] << ", paper " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeriveForEachPaper,
    ::testing::Values(
        PaperTurnCase{
            "worked_out_for_each", 0, 0, {"A3P", "A4L", "A3P"}, {{27, 0}, {6, 0}, {27, 0}}},
        PaperTurnCase{"chosen_comes_back_where_it_fits",
                      20,
                      2,
                      {"A3P", "A4L", "A4P", "A3P"},
                      {{20, 2}, {6, 2}, {15, 2}, {20, 2}}},
        PaperTurnCase{"overlap_that_would_step_no_page_on_comes_back_with_it",
                      27,
                      10,
                      {"A3P", "A4L", "A4L", "A3P"},
                      {{27, 10}, {6, 0}, {6, 0}, {27, 10}}},
        PaperTurnCase{"overlap_as_deep_as_what_fits_steps_no_page_on",
                      27,
                      6,
                      {"A4L", "A3P"},
                      {{6, 0}, {27, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the user sets while a short paper holds the depth per page lower
// (a depth or an overlap in the settings read anew, or the scale command,
// even with the same number) is the user's choice from then on; so is what
// the user sets once the choice came back.
TEST(DeriveDepthPerPage, ValuesSetWhileHeldLowerAreTheUsersChoice) {
    enum class Set { Depth, Overlap, ByCommand, AfterComingBack };
    for (const Set set : {Set::Depth, Set::Overlap, Set::ByCommand, Set::AfterComingBack}) {
        SCOPED_TRACE(static_cast<int>(set));
        SystemSettings settings = PagedSettings(20, 2);
        settings.TopMarginMm = 5;
        SheetState view;
        DeriveDepthPerPage(settings, view, PaperNamed("A4L"), 11.0, 0);
        ASSERT_EQ(settings.DepthPerPage, 6);
        int depth = 6;
        int overlap = 2;
        switch (set) {
            case Set::Depth:
                settings.DepthPerPage = depth = 5;
                break;
            case Set::Overlap:
                settings.PageOverlap = overlap = 1;
                break;
            case Set::ByCommand: {
                ScaleDepthValues v{100, 100, 0, 210, 6, 0, 0.0, 6, 2};
                RecordingSink quiet;
                TakeScaleDepth(v, settings, view, PaperNamed("A4L"), 11.0, 0, quiet);
                break;
            }
            case Set::AfterComingBack:
                DeriveDepthPerPage(settings, view, PaperNamed("A3P"), 11.0, 0);
                ASSERT_EQ(settings.DepthPerPage, 20);
                settings.DepthPerPage = 6;  // as the short paper held it
                break;
        }
        DeriveDepthPerPage(settings, view, PaperNamed("A3P"), 11.0, 0);
        EXPECT_EQ(settings.DepthPerPage, depth);
        EXPECT_EQ(settings.PageOverlap, overlap);
    }
}

// Worked out again, the depth per page keeps the paging the user moved to.
TEST(DeriveDepthPerPage, WorkedOutAgainKeepsThePaging) {
    SystemSettings settings = PagedSettings(0, 0);
    settings.TopMarginMm = 5;
    SheetState view;
    const PaperPage a3 = PaperFromDevicePage(7016, 9921, 600, 600);
    DeriveDepthPerPage(settings, view, a3, 11.0, 0);
    view.PrintStartDepth = 3;
    settings.PageOverlap = 2;
    DeriveDepthPerPage(settings, view, a3, 11.0, 30);
    EXPECT_EQ(settings.DepthPerPage, 24);
    EXPECT_DOUBLE_EQ(view.PrintStartDepth, 3);
    EXPECT_EQ(settings.PageOverlap, 2);
}

// Settings read anew (another data folder) hold a depth per page of their
// own: it is the user's, also when it equals the number worked out before.
TEST(DeriveDepthPerPage, SettingsReadAnewKeepTheirOwnDepthPerPage) {
    SystemSettings settings = PagedSettings(0, 0);
    settings.TopMarginMm = 5;
    SheetState view;
    const PaperPage a3 = PaperFromDevicePage(7016, 9921, 600, 600);
    DeriveDepthPerPage(settings, view, a3, 11.0, 30);
    ASSERT_EQ(settings.DepthPerPage, 24);
    settings.DepthPerPage = 20;
    DeriveDepthPerPage(settings, view, a3, 11.0, 0);
    EXPECT_EQ(settings.DepthPerPage, 20);
    settings.DepthPerPage = 24;
    DeriveDepthPerPage(settings, view, a3, 11.0, 0);
    EXPECT_EQ(settings.DepthPerPage, 24);
}

TEST(DeriveDepthPerPage, AFreeNoteAreaFarBelowZeroGivesAtMostThePapersLength) {
    // The area's height of a damaged log: the page is the whole draw length,
    // 265 mm at 1:100.
    for (const int area : {INT_MIN, -1000000}) {
        SystemSettings settings = PagedSettings(0, 0);
        SheetState view;
        DeriveDepthPerPage(settings, view, PaperPage{210, 297, 265}, 11.0, area);
        EXPECT_EQ(settings.DepthPerPage, 26) << area;
    }
}

TEST(DeriveDepthPerPage, APaperTooShortGivesZeroAndStillOnePage) {
    SystemSettings settings = PagedSettings(0, 0);
    SheetState view;
    DeriveDepthPerPage(settings, view, PaperPage{100, 100, 68}, 11.0, 0);
    EXPECT_EQ(settings.DepthPerPage, 0);
    LogTables tables;
    SetLayerBottoms(tables, {"30.00"});
    EXPECT_EQ(CountPages(view, tables, settings), 1);
}

struct SetUpCase {
    const char* name;
    int dpi;
    int horizontalScale;
    int verticalScale;
    double horizontalFactor;
    double verticalFactor;
    int tenMillimetresPx;  // x = 10 mm on the device
};

class DeviceSetUpTest : public testing::TestWithParam<SetUpCase> {};

TEST_P(DeviceSetUpTest, TakesTheMarginsTheResolutionTheScalesAndTheTitleHeight) {
    const SetUpCase& c = GetParam();
    SystemSettings settings = PagedSettings(20, 0);
    settings.LeftMarginMm = 7;
    settings.TopMarginMm = 9;
    SheetState view;
    view.Settings = &settings;
    view.HorizontalScale = c.horizontalScale;
    view.VerticalScale = c.verticalScale;
    view.Geometry = TitleBlockGeometry{12.5, -8.0, -4.3, -4.0};
    RecordingDevice device(c.dpi, c.dpi);
    view.SetUpForDevice(device);
    EXPECT_EQ(view.Device, &device);
    EXPECT_DOUBLE_EQ(view.Transform.LeftMm, 7);
    EXPECT_DOUBLE_EQ(view.Transform.TopMm, 9);
    EXPECT_NEAR(view.Transform.HorizontalFactor, c.horizontalFactor, 1e-9);
    EXPECT_NEAR(view.Transform.VerticalFactor, c.verticalFactor, 1e-9);
    EXPECT_DOUBLE_EQ(view.Transform.DepthOrigin, 12.5);
    EXPECT_DOUBLE_EQ(view.Transform.HeadingHeight, 12.5);
    EXPECT_EQ(view.Transform.WidthToDevice(10), c.tenMillimetresPx);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceSetUpTest,
    testing::Values(
        SetUpCase{"Screen96AtOneHundred", 96, 100, 100, 3.779527559055118, 37.79527559055118, 37},
        SetUpCase{"Printer600AtOneHundred", 600, 100, 100, 23.62204724409449, 236.2204724409449,
                  236},
        SetUpCase{"Screen96AtTwoHundred", 96, 200, 200, 1.889763779527559, 18.89763779527559, 18},
        SetUpCase{"Printer600AtFifty", 600, 50, 50, 47.24409448818898, 472.4409448818898, 472}),
    [](const testing::TestParamInfo<SetUpCase>& info) { return info.param.name; });

}  // namespace
