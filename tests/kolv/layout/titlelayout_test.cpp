/*
 * Tests the title block's arithmetic and its defaults text without a window. Five band heights and
 * five positions are converted into each other, heights are range-checked singly and then judged
 * together for thinness, and the two format examples are applied to one layout in turn. The last
 * test goes full circle: title items become a layout, the layout becomes text, and the text is
 * read from a temporary file into fresh tables.
 */
#include "kolv/layout/model/titlelayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "logstore/startupfiles.h"
#include "tests/support/tempdir.h"

TEST(TitleLayoutDlg, HeightsAndPositionsRoundTrip) {
    const BandPositions positions = {11.0, 8.2, -8.0, -4.3, -4.0};
    const BandHeights heights = HeightsFromPositions(positions);
    // Each height is ten times the step between neighbouring positions taken without their signs,
    // and the last one reaches down to zero: (11.0 - 8.2) * 10 = 28, (8.2 - 8.0) * 10 = 2, 4.0 *
    // 10 = 40.
    const double expected[] = {28, 2, 37, 3, 40};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(heights[i], expected[i], 1e-9) << i;
    const BandPositions back = PositionsFromHeights(heights);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FormatFixed(back[i], 1), FormatFixed(positions[i], 1));
}

TEST(TitleLayoutDlg, RangesAndThinBands) {
    EXPECT_TRUE(HeightInRange(1, 0));    // a blank may be 0
    EXPECT_FALSE(HeightInRange(0, 1));   // H1 must be above 1
    EXPECT_TRUE(HeightInRange(0, 1.1));
    EXPECT_FALSE(HeightInRange(3, -0.1));
    RecordingSink sink;
    EXPECT_TRUE(WarnThinBands({13.9, 2, 37, 3, 40}, sink));
    EXPECT_TRUE(WarnThinBands({28, 2, 27.7, 3, 40}, sink));
    EXPECT_TRUE(WarnThinBands({28, 2, 37, 3, 19.9}, sink));
    EXPECT_FALSE(WarnThinBands({28, 2, 37, 3, 40}, sink));
    // Half of 28, three quarters of 37 and half of 40 are still wide enough.
    EXPECT_FALSE(WarnThinBands({14, 2, 27.75, 3, 20}, sink));
    // One message for each of the three thin sets; the two sets that pass add none.
    EXPECT_EQ(sink.Ids(), (std::vector<int>{1111, 1111, 1111}));
}

TEST(TitleLayoutDlg, FormatExamples) {
    TitleLayout layout;
    ApplyFormatExample2(layout);
    EXPECT_EQ(layout.nameOffset, "30");
    EXPECT_EQ(layout.underlineMode, 4);
    EXPECT_EQ(layout.alignments[4], "14  縦均等");  // example 1's alignments stay
    ApplyFormatExample1(layout);
    EXPECT_EQ(layout.nameOffset, "0");
    EXPECT_EQ(layout.underlineMode, 1);
}

// The defaults file reads back into the same title items.
TEST(TitleLayoutDlg, FormDefaultsReadBackAsTheItems) {
    LogTables tables;
    const char* values[] = {"5", "41", "46", "1 HL", "1 HL", "4 HE", "1 HL", "14 VE"};
    const int items[] = {88, 89, 90, 91, 93, 94, 95, 96};
    for (int i = 0; i < 8; ++i) tables.TitleItems[items[i]] = values[i];
    for (int i = 0; i < 5; ++i) tables.TitleItems[81 + i] = FormatFixed(11.0 - i, 1);
    tables.TitleItems[86] = "4";
    tables.TitleItems[87] = "200";
    const TitleLayout layout = TitleLayout::FromItems(tables);
    TempDir dir;
    const auto file = dir.Write("SyForm.ndx", FormDefaultsText(layout));
    LogTables read;
    RecordingSink sink;
    ASSERT_TRUE(ReadFormDefaults(file, read, sink));
    for (int item = 81; item <= 96; ++item) {
        // Item 92 gets no value above and stays out of the comparison.
        if (item == 92) continue;
        EXPECT_EQ(read.TitleItems[item], tables.TitleItems[item]) << item;
    }
    const std::string text = ReadAll(file);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
}
