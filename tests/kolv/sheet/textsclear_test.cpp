// Texts of a column kept clear of each other.
#include "kolv/sheet/textsclear.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/drawdevice.h"

namespace {

using Spans = std::vector<std::pair<double, double>>;

// Texts a metre high, where a quarter of a metre of two may meet.
struct ColumnTextsCase {
    const char* name;
    Spans texts;
    double top;  // of the page
    double foot;
    bool fits;
    Spans after;
    // Where they could not be kept clear: the first text that stands over
    // the one above it or off the page as they stood.
    size_t caught = 0;
};

class TextsClear : public ::testing::TestWithParam<ColumnTextsCase> {};

TEST_P(TextsClear, MoveOnlyWhereTheyMeet) {
    const ColumnTextsCase& c = GetParam();
    Spans texts = c.texts;
    auto moveBy = [&](size_t k, double by) {
        texts[k].first += by;
        texts[k].second += by;
    };
    const bool fits = KeepTextsClear(
        texts.size(), [&](size_t k) { return texts[k]; },
        [&](size_t k, double top) { moveBy(k, top - texts[k].first); },
        [&](size_t k, double bottom) { moveBy(k, bottom - texts[k].second); },
        -std::numeric_limits<double>::infinity(), c.top, c.foot, 0.25);
    EXPECT_EQ(fits, c.fits);
    if (!c.fits) {
        EXPECT_EQ(FirstTextNotClear(
                      c.texts.size(), [&](size_t k) { return c.texts[k]; }, c.top, c.foot, 0.25),
                  c.caught);
        return;
    }
    // Kept clear: none is caught.
    EXPECT_EQ(FirstTextNotClear(
                  texts.size(), [&](size_t k) { return texts[k]; }, c.top, c.foot, 0.25),
              texts.size());
    ASSERT_EQ(texts.size(), c.after.size());
    for (size_t k = 0; k < texts.size(); ++k) {
        EXPECT_DOUBLE_EQ(texts[k].first, c.after[k].first) << k;
        EXPECT_DOUBLE_EQ(texts[k].second, c.after[k].second) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextsClear,
    ::testing::Values(
        ColumnTextsCase{"meeting_or_sharing_a_quarter",
                        {{0, 1}, {1, 2}, {1.75, 2.75}},
                        0,
                        10,
                        true,
                        {{0, 1}, {1, 2}, {1.75, 2.75}}},
        ColumnTextsCase{"a_run_pushed_along",
                        {{0, 1}, {0.2, 1.2}, {0.4, 1.4}, {5, 6}},
                        0,
                        10,
                        true,
                        {{0, 1}, {1, 2}, {2, 3}, {5, 6}}},
        // The last, pushed past the foot at 2.8, ends on it and pulls the
        // one above it up, which then meets the first by less than a
        // quarter.
        ColumnTextsCase{"pulled_up_at_the_foot",
                        {{0, 1}, {1.1, 2.1}, {1.5, 2.5}},
                        0,
                        2.8,
                        true,
                        {{0, 1}, {0.8, 1.8}, {1.8, 2.8}}},
        // With the foot at 2.5 the first would be pulled above the top; as
        // they stand, the third is over the second.
        ColumnTextsCase{
            "more_than_the_page", {{0, 1}, {1.1, 2.1}, {1.5, 2.5}}, 0, 2.5, false, {}, 2},
        // Clear of each other but the last past the foot, with no room to
        // pull them up: the last is caught.
        ColumnTextsCase{
            "the_last_past_the_foot", {{0, 1}, {1, 2}, {1.8, 2.8}}, 0, 2.5, false, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A depth moved clear takes the side of its line that the depth it moved
// away from stands on; the last one at the foot the side nearer its own
// depth. Lines a metre high, baselines 0.8 m below their tops.
TEST(LabelsClear, TakeTheSideOfTheLabelTheyMovedAwayFrom) {
    struct Case {
        LineLabel first;
        LineLabel second;
        double foot;
        LineLabel moved;  // the second afterwards
    };
    const Case cases[] = {
        // Standing on 1.0; the second, standing on 1.3, stands on 2.0.
        {{1.0, kAlignBottom, 1.0}, {1.3, kAlignBottom, 1.3}, 10, {1.3, kAlignBottom, 2.0}},
        // Hanging from 1.0; the second, standing on 1.5, hangs from 2.0.
        {{1.0, kAlignTop, 1.0}, {1.5, kAlignBottom, 1.5}, 10, {1.5, kAlignTop, 2.0}},
        // Hanging from 2.9 past the foot at 3.0: standing on the foot is
        // nearer its depth than hanging from 2.0.
        {{1.0, kAlignTop, 1.0}, {2.9, kAlignTop, 2.9}, 3.0, {2.9, kAlignBottom, 3.0}},
        // Astride 1.5, the first reaching down to 1.2: astride 2.0.
        {{0.4, kAlignBaseline, 1.0}, {1.5, kAlignBaseline, 1.5}, 10, {1.5, kAlignBaseline, 2.0}},
    };
    for (const Case& c : cases) {
        LineLabel first = c.first;
        LineLabel second = c.second;
        KeepLabelsClear({&first, &second}, 1.0, 0.8, 0, c.foot);
        EXPECT_EQ(second.align, c.moved.align) << c.second.depth;
        EXPECT_DOUBLE_EQ(second.line, c.moved.line) << c.second.depth;
    }
}

// Labels that need more room than the page stay where they stood, and the
// first that stands over the one above it is named. Lines a metre high
// standing on 1.0, 1.2 and 1.4 above a foot at 2.5.
TEST(LabelsClear, StayWhereTheyStoodWhereThePageIsTooShort) {
    std::vector<LineLabel> labels{
        {1.0, kAlignBottom, 1.0}, {1.2, kAlignBottom, 1.2}, {1.4, kAlignBottom, 1.4}};
    std::vector<LineLabel*> column;
    for (LineLabel& label : labels) column.push_back(&label);
    EXPECT_EQ(KeepLabelsClear(column, 1.0, 0.8, 0, 2.5), std::optional<size_t>(1));
    for (const LineLabel& label : labels) EXPECT_DOUBLE_EQ(label.line, label.depth);
    // With the foot at 3.5 they fit.
    EXPECT_EQ(KeepLabelsClear(column, 1.0, 0.8, 0, 3.5), std::nullopt);
    EXPECT_DOUBLE_EQ(labels[2].line, 3.0);
}

}  // namespace
