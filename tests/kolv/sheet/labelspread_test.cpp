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

}  // namespace
