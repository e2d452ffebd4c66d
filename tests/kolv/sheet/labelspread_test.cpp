// Labels spread along the depth so that none overlaps another.
#include "kolv/sheet/labelspread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SpreadCase {
    const char* name;
    std::vector<DepthLabel> labels;
    double areaTop;
    double areaBottom;
    std::vector<double> tops;
};

class LabelSpread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(LabelSpread, MovesOnlyWhatOverlapsAndKeepsInTheArea) {
    const SpreadCase& c = GetParam();
    const std::vector<double> tops = SpreadAlongDepth(c.labels, c.areaTop, c.areaBottom);
    ASSERT_EQ(tops.size(), c.tops.size());
    for (size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], c.tops[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSpread,
    ::testing::Values(
        SpreadCase{"apart_stay", {{1.0, 0.3}, {2.0, 0.3}}, 0, 20, {1.0, 2.0}},
        SpreadCase{"touching_stay", {{1.0, 0.3}, {1.3, 0.3}}, 0, 20, {1.0, 1.3}},
        // 0.1 apart, 0.3 high: both move 0.1, one up and one down
        SpreadCase{"two_meet", {{1.7, 0.3}, {1.8, 0.3}}, 0, 20, {1.6, 1.9}},
        SpreadCase{"order_by_depth_not_by_row", {{1.8, 0.3}, {1.7, 0.3}}, 0, 20, {1.9, 1.6}},
        SpreadCase{"three_meet", {{5.0, 0.3}, {5.05, 0.3}, {5.1, 0.3}}, 0, 20, {4.75, 5.05, 5.35}},
        // a run that meets the run above joins it
        // the first two spread to 0.9 .. 1.5, where the third wants to start
        // clear of where they wanted to be: all three become one run
        SpreadCase{"runs_join",
                   {{1.0, 0.3}, {1.1, 0.3}, {1.45, 0.3}},
                   0,
                   20,
                   {2.65 / 3, 2.65 / 3 + 0.3, 2.65 / 3 + 0.6}},
        SpreadCase{"held_below_the_top", {{-0.2, 0.3}, {0.0, 0.3}}, 0, 20, {0.0, 0.3}},
        SpreadCase{"held_above_the_bottom", {{19.9, 0.3}}, 0, 20, {19.7}},
        SpreadCase{"longer_than_the_area_starts_at_its_top",
                   {{0.5, 0.6}, {0.6, 0.6}},
                   0,
                   1,
                   {0.0, 0.6}},
        SpreadCase{"none", {}, 0, 20, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Spread clear of stretches the labels must keep off: a label moves off a
// stretch to the nearer side, labels that do not fit between two stretches
// go past one, and nothing is placed when they fit nowhere.
struct ClearCase {
    const char* name;
    std::vector<DepthLabel> labels;
    std::vector<DepthSpan> keepClear;
    double areaBottom;
    std::vector<double> tops;  // empty: they do not fit
};

class LabelSpreadClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(LabelSpreadClear, KeepsOffTheStretchesAndMovesAsLittleAsItCan) {
    const ClearCase& c = GetParam();
    const std::vector<double> tops = SpreadClearOf(c.labels, c.keepClear, 0, c.areaBottom);
    ASSERT_EQ(tops.size(), c.tops.size());
    for (size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], c.tops[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSpreadClear,
    ::testing::Values(
        ClearCase{"clear_stays", {{1.0, 0.3}, {2.0, 0.3}}, {{1.4, 1.6}}, 20, {1.0, 2.0}},
        ClearCase{"without_stretches_as_spread", {{1.7, 0.3}, {1.8, 0.3}}, {}, 20, {1.6, 1.9}},
        ClearCase{"off_to_the_nearer_side_above", {{1.0, 0.3}}, {{1.2, 1.4}}, 20, {0.9}},
        ClearCase{"off_to_the_nearer_side_below", {{1.0, 0.3}}, {{0.9, 1.1}}, 20, {1.1}},
        // Both would fit above the stretch only far from where they want to
        // be: the second goes past it.
        ClearCase{"past_a_stretch", {{0.6, 0.3}, {0.65, 0.3}}, {{0.7, 0.9}}, 20, {0.4, 0.9}},
        ClearCase{"stretches_outside_the_area_count_for_nothing",
                  {{0.5, 0.3}},
                  {{-1.0, -0.5}, {21.0, 22.0}},
                  20,
                  {0.5}},
        ClearCase{"held_within_the_area", {{19.9, 0.3}}, {{25.0, 26.0}}, 20, {19.7}},
        ClearCase{"no_room", {{0.1, 0.3}, {0.2, 0.3}}, {{0.3, 0.8}}, 1.0, {}},
        ClearCase{"none", {}, {{1.0, 2.0}}, 20, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Spread by marks that labels may stand over at a cost: a label keeps off a
// mark where that moves labels less, in all, than the cost of the marks it
// would strike (each label striking a mark counts), and stands over marks
// where keeping off them would move the labels further. One run of labels
// stands over eight marks at most (a 30 m area here).
struct MarksCase {
    const char* name;
    std::vector<DepthLabel> labels;
    std::vector<DepthSpan> marks;
    double markCost;
    std::vector<double> tops;
};

class LabelSpreadByMarks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(LabelSpreadByMarks, TakesTheLayoutOfLeastCost) {
    const MarksCase& c = GetParam();
    const std::vector<double> tops = SpreadByMarks(c.labels, c.marks, 0, 30, c.markCost);
    ASSERT_EQ(tops.size(), c.tops.size());
    for (size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], c.tops[i], 1e-9) << i;
}

// Marks every metre, 0.2 m deep, from 0.4 m.
std::vector<DepthSpan> MarksEveryMetre(int count) {
    std::vector<DepthSpan> marks;
    for (int k = 0; k < count; ++k) marks.push_back({k + 0.4, k + 0.6});
    return marks;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSpreadByMarks,
    ::testing::Values(
        // A label of 0.5..1.5 m over a mark at 0.9..1.1: keeping off it
        // moves the label 0.6 m down.
        MarksCase{"struck_where_keeping_off_costs_more", {{0.5, 1.0}}, {{0.9, 1.1}}, 0.5, {0.5}},
        MarksCase{"kept_off_where_striking_costs_more", {{0.5, 1.0}}, {{0.9, 1.1}}, 0.7, {1.1}},
        MarksCase{"eight_marks_in_one_run", {{0.0, 8.0}}, MarksEveryMetre(20), 0.01, {0.0}},
        // A label of 9 m strikes nine marks anywhere among them: it stands
        // over the last eight, reaching past them into the free area.
        MarksCase{"not_nine", {{0.0, 9.0}}, MarksEveryMetre(20), 0.01, {11.6}},
        MarksCase{"longer_than_the_area", {{0.0, 20.0}, {1.0, 20.0}}, {}, 0.01, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
