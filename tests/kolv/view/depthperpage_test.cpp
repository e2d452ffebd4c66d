// The depth-per-page rules of the scale dialog and command: the largest depth
// that fits a paper, the correction of a depth per page that does not fit,
// and the same rule when a run starts.

#include "kolv/sheet/depthperpage.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "logstore/layoutrules.h"
#include "logstore/systemsettings.h"

namespace {

struct UsableCase {
    const char* name;
    int length;
    double title;
    int scale;
    int unit;
    int freeNote;
    int usable;
};

class UsableDrawLengthRule : public ::testing::TestWithParam<UsableCase> {};

TEST_P(UsableDrawLengthRule, Millimetres) {
    const UsableCase& c = GetParam();
    EXPECT_EQ(UsableDrawLength(c.length, c.title, c.scale, c.unit, 5, c.freeNote), c.usable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsableDrawLengthRule,
    ::testing::Values(UsableCase{"title_at_the_depth_scale", 248, 11.0, 100, 0, 0, 248 - 5 - 110},
                      UsableCase{"free_notes_taken_off", 248, 11.0, 100, 0, 20, 248 - 5 - 20 - 110},
                      UsableCase{"unit_flag_title_in_cm", 248, 11.0, 400, 1, 0, 248 - 5 - 110},
                      UsableCase{"scale_0_counts_as_100", 248, 11.0, 0, 0, 0, 248 - 5 - 110},
                      UsableCase{"a4_at_1_200", 297 - 32, 11.0, 200, 0, 0, 205},
                      UsableCase{"nothing_left", 100, 11.0, 50, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LargestDepthPerPage, FromThePaperLength) {
    // 1:200 on a 297 mm page: 205 mm left, 41 m.
    EXPECT_EQ(LargestDepthPerPage(297, 11.0, 200, 0, 5, 0), 41);
    EXPECT_EQ(LargestDepthPerPage(297, 11.0, 100, 0, 5, 0), 15);
    EXPECT_EQ(LargestDepthPerPage(120, 11.0, 50, 0, 5, 0), 0);
}

// A page deeper than what fits would put the log's foot, its free-note area
// and the footer off the paper, however few metres it is deeper.
TEST(KeptDepthPerPage, NoDeeperThanWhatFits) {
    EXPECT_EQ(KeptDepthPerPage(40, 41), 40);
    EXPECT_EQ(KeptDepthPerPage(41, 41), 41);
    EXPECT_EQ(KeptDepthPerPage(42, 41), 41);
    EXPECT_EQ(KeptDepthPerPage(400, 15), 15);
    // Nothing fits: the value stays, and printing refuses the page.
    EXPECT_EQ(KeptDepthPerPage(20, 0), 20);
}

struct RangeCase {
    const char* name;
    void (*change)(ScaleDepthValues&);
    int controlId;
    int messageId;
};

class ScaleDepthRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ScaleDepthRanges, FirstRefusal) {
    ScaleDepthValues v{100, 100, 0, 297, 15, 0, 0.0, 15, 0};
    GetParam().change(v);
    const RangeRefusal refusal = CheckScaleDepthRanges(v);
    EXPECT_EQ(refusal.controlId, GetParam().controlId);
    EXPECT_EQ(refusal.messageId, GetParam().messageId);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ScaleDepthRanges,
    ::testing::Values(
        RangeCase{"all_fit", [](ScaleDepthValues&) {}, 0, 0},
        RangeCase{"scale_24", [](ScaleDepthValues& v) { v.horizontalScale = 24; }, 1012, 61714},
        RangeCase{"depth_scale_1001", [](ScaleDepthValues& v) { v.depthScale = 1001; }, 1013, 61714},
        RangeCase{"nothing_fits", [](ScaleDepthValues& v) { v.largestDepth = 0; }, 1064, 61714},
        RangeCase{"start_above_3000", [](ScaleDepthValues& v) { v.startDepth = 3000.5; }, 1062, 61715},
        RangeCase{"start_minus_10", [](ScaleDepthValues& v) { v.startDepth = -10; }, 0, 0},
        RangeCase{"per_page_401", [](ScaleDepthValues& v) { v.depthPerPage = 401; }, 1063, 61714},
        RangeCase{"overlap_11", [](ScaleDepthValues& v) { v.overlap = 11; }, 1065, 61714},
        RangeCase{"first_in_order_wins",
                  [](ScaleDepthValues& v) {
                      v.overlap = 11;
                      v.depthScale = 5;
                  },
                  1013, 61714}),
    [](const auto& info) { return std::string(info.param.name); });

struct TakeFixture {
    SystemSettings settings;
    SheetState view;
    PaperPage a4{210, 297, 265};
    RecordingSink sink;
    TakeFixture() { settings.TopMarginMm = 5; }
};

TEST(TakeScaleDepth, OverlapNotBelowTheDepthPerPageAsksForASecondRun) {
    TakeFixture f;
    ScaleDepthValues v{100, 200, 0, 297, 41, 0, 2.5, 10, 10};
    EXPECT_TRUE(TakeScaleDepth(v, f.settings, f.view, f.a4, 11.0, 0, f.sink));
    EXPECT_EQ(f.settings.PageOverlap, 0);
    EXPECT_EQ(v.overlap, 0);
    EXPECT_EQ(f.settings.DepthPerPage, 10);
    EXPECT_EQ(f.view.VerticalScale, 200);
    EXPECT_DOUBLE_EQ(f.view.ScreenTopDepth, 2.5);
    EXPECT_TRUE(f.sink.messages.empty());
}

// A depth per page beyond the paper becomes what fits, with the message,
// and a fresh start (the paper at the start scale) keeps the same number.
TEST(TakeScaleDepth, TooDeepAPageBecomesWhatFitsAndStaysSoAfterARestart) {
    TakeFixture f;
    ScaleDepthValues v{100, 100, 0, 297, 15, 0, 0.0, 400, 0};
    EXPECT_FALSE(TakeScaleDepth(v, f.settings, f.view, f.a4, 11.0, 0, f.sink));
    EXPECT_EQ(f.settings.DepthPerPage, 15);
    EXPECT_EQ(v.depthPerPage, 15);
    ASSERT_EQ(f.sink.messages.size(), 1u);
    EXPECT_NE(f.sink.messages[0].text.find("15"), std::string::npos);

    for (int stored : {14, 15, 16, 25, 400}) {
        SystemSettings restarted;
        restarted.TopMarginMm = 5;
        restarted.DepthPerPage = stored;
        SheetState fresh;  // 1:100, as every run starts
        DeriveDepthPerPage(restarted, fresh, f.a4, 11.0, 0);
        ScaleDepthValues command{100, 100, 0, 297, 15, 0, 0.0, stored, 0};
        SystemSettings byCommand;
        byCommand.TopMarginMm = 5;
        RecordingSink quiet;
        TakeScaleDepth(command, byCommand, f.view, f.a4, 11.0, 0, quiet);
        EXPECT_EQ(restarted.DepthPerPage, byCommand.DepthPerPage) << stored;
    }
}

// After the command the depth per page is the user's, even where it is the
// number worked out before: the next log keeps it where it fits, cut to what
// fits otherwise, instead of getting one worked out from the paper again
// (27 m on A3).
TEST(TakeScaleDepth, TheDepthPerPageTakenIsNoLongerWorkedOutFromThePaper) {
    TakeFixture f;
    f.settings.DepthPerPage = 0;
    DeriveDepthPerPage(f.settings, f.view, f.a4, 11.0, 0);
    ASSERT_EQ(f.settings.DepthPerPage, 15);
    ScaleDepthValues v{100, 100, 0, 297, 15, 0, 0.0, 15, 0};
    TakeScaleDepth(v, f.settings, f.view, f.a4, 11.0, 0, f.sink);
    DeriveDepthPerPage(f.settings, f.view, f.a4, 11.0, 20);  // 13 m fit
    EXPECT_EQ(f.settings.DepthPerPage, 13);
    DeriveDepthPerPage(f.settings, f.view, PaperPage{297, 420, 388}, 11.0, 0);
    EXPECT_EQ(f.settings.DepthPerPage, 15);
}

}  // namespace
