// The Lugeon columns: texts, value, and the P-Q graph.
#include "kolv/sheet/lugeoncolumn.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Checks the drawing of Lugeon test columns by recording it and reading the records back, with no
// screen or printer. A sheet is built with one column and distinctive pen settings, rows are added
// through Test, and DrawLugeonColumn is run in mode 1, 2 or 3: limit pressure and value as texts,
// the value to one decimal, or the P-Q graph. Expected positions are given in millimetres across
// and metres down and turned into device units by Px and Py. The axis, text and list helpers are
// also called directly, without a sheet.
struct LugeonSheet : SheetFixture {
    int row;
    int tests = 0;
    LugeonSheet(int code, double width = 40, int placement = 1) {
        row = AddColumn(code, width, placement);  // x 5..45
        settings.LugeonDefinitionPressure = 1.0;
        settings.ColorMode = 0;
        settings.SheetColor[kLugeonPlotColor] = "0x0000FF";
        // The five line widths set here all differ, because LinesOfWidth knows a line only by its
        // width: 3 is the Lugeon line, 2 rising and 1 falling P-Q segments, 4 the Q axis and 5 the
        // P axis. Giving two of them the same width would mix their lines in the counts.
        settings.LugeonPlotWidth = 3;
        settings.PqIncreaseWidth = 2;
        settings.PqDecreaseWidth = 1;
        settings.PqDecreaseLineStyle = 1;
        settings.AreaLineWidthX = 4;
        settings.AreaLineWidthY = 5;
    }
    // Fields 1..10 in order; an absent one stays empty.
    void Test(std::vector<const char*> fields) {
        // Rows count from 1, so the counter goes up before it is used. As the tests use them,
        // fields 1 and 2 are the section's top and bottom depth, 3 the limit pressure, 4 the
        // Lugeon value, 5 and 6 the start of the Lugeon line, 7 the P scale, 8 the Q scale, 9 a
        // sum of flags and 10 the P-Q list.
        ++tests;
        for (size_t i = 0; i < fields.size(); ++i) tables.LugeonTable.At(tests, i + 1) = fields[i];
    }
    std::vector<DrawRecord> LinesOfWidth(int width) const {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : Lines()) {
            if (r.pen.width == width) out.push_back(r);
        }
        return out;
    }
    std::vector<DevPoint> Circles() const {
        std::vector<DevPoint> centres;
        for (const DrawRecord& r : device.Records()) {
            // A circle counts whether it was recorded as an ellipse or as an arc. The centre is
            // halved in whole device units, so it may be off by one; compare it with a tolerance.
            if (r.kind != RecordKind::Ellipse && r.kind != RecordKind::Arc) continue;
            centres.push_back({(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2});
        }
        return centres;
    }
};

// P runs upwards from the section's bottom: 0.5 of a scale of 2 over 10 to 12 m is 12 - 0.5 =
// 11.5. Q runs to the right: 25 of 100 over 40 mm is 10. The plain functions give 0 for what they
// cannot place, which looks like a real position; LugeonDepthOf and LugeonOffsetOf return an empty
// optional instead.
TEST(LugeonAxes, ZeroOutsideTheirRange) {
    EXPECT_DOUBLE_EQ(LugeonAxisDepth(0.5, 10, 12, 2.0), 11.5);
    EXPECT_DOUBLE_EQ(LugeonAxisDepth(1.0, 10, 12, 0.05), 0.0);   // no P scale
    EXPECT_DOUBLE_EQ(LugeonAxisDepth(1e7, 10, 12, 1.0), 0.0);    // far off the scale
    EXPECT_DOUBLE_EQ(LugeonAxisOffset(25, 100, 40), 10.0);
    EXPECT_DOUBLE_EQ(LugeonAxisOffset(25, 0.0, 40), 0.0);
    EXPECT_DOUBLE_EQ(LugeonAxisOffset(1e6, 100, 40), 0.0);
    EXPECT_FALSE(LugeonDepthOf(1e7, 10, 12, 1.0).has_value());
    EXPECT_FALSE(LugeonOffsetOf(-1e4, 100, 40).has_value());
}

struct TextCase {
    const char* name;
    const char* value;
    bool atLeast;
    bool parens;
    const char* format;
    const char* expected;
};

class LugeonText : public ::testing::TestWithParam<TextCase> {};

// The suffix goes on first, then the parentheses, then the bracket format around both. A percent
// sign within the value must come out as it went in, so the value may not itself be used as a
// format.
TEST_P(LugeonText, AtLeastParenthesesAndBracket) {
    const TextCase& c = GetParam();
    EXPECT_EQ(LugeonValueText(c.value, c.atLeast, c.parens, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LugeonText,
    ::testing::Values(TextCase{"all_in_brackets", "2.5", true, true, "[%s]", "[(2.5以上)]"},
                      TextCase{"parenthesised", "12.3", false, true, "%s", "(12.3)"},
                      TextCase{"at_least", "12.3", true, false, "%s", "12.3以上"},
                      TextCase{"percent_in_the_value_stays", "5%d", false, false, "((%s))",
                               "((5%d))"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LugeonColumn, Mode1TextsAtSixtyAndThirtyPercent) {
    LugeonSheet f(3401);
    f.settings.BracketKind[kLimitPressureBracket] = "[ ]";
    f.Test({"10.00", "12.00", "2.5", "12.3", "", "", "", "", "11"});  // 1 + 2 + 8
    DrawLugeonColumn(f.s, f.row, 1);
    const DrawRecord* limit = f.FindText("[(2.5以上)]");
    const DrawRecord* value = f.FindText("(12.3)");
    ASSERT_TRUE(limit && value);
    // The section is 2 m long from 10 m, so 60 percent down is 10 + 1.2 = 11.2 m and 30 percent is
    // 10.6 m. Both texts start 0.2 mm inside the column's left edge at 5 mm.
    EXPECT_EQ(limit->points[0], (DevPoint{f.Px(5.2), f.Py(11.2)}));
    EXPECT_EQ(value->points[0], (DevPoint{f.Px(5.2), f.Py(10.6)}));
    EXPECT_EQ(limit->align, kAlignLeft | kAlignTop);
}

TEST(LugeonColumn, Mode2OneDecimal) {
    LugeonSheet f(3402);
    f.Test({"10.00", "12.00", "", "12"});
    // This row has both depths but no value: it adds no text.
    f.Test({"12.00", "14.00", "", ""});
    DrawLugeonColumn(f.s, f.row, 2);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"12.0"}));
    EXPECT_EQ(f.FindText("12.0")->points[0], (DevPoint{f.Px(5.2), f.Py(10)}));
}

TEST(LugeonColumn, ARowWithoutBothDepthsEndsTheColumn) {
    LugeonSheet f(3402);
    f.Test({"10.00", "12.00", "", "5"});
    f.Test({"12.00", "", "", "6"});
    // Complete in itself, yet not drawn: reading stops for good at the row above, which has no
    // bottom depth.
    f.Test({"14.00", "16.00", "", "7"});
    DrawLugeonColumn(f.s, f.row, 2);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"5.0"}));
}

TEST(LugeonGraph, LineCutAtTheRightEdge) {
    // P scale 2 over 10..12 m, Q scale 100 over 40 mm; start (P 0, Q 0) at
    // (5, 12); Lugeon value 150 at P 1.0 would lie at (65, 11): cut at x 45.
    LugeonSheet f(3403);
    f.Test({"10.00", "12.00", "", "150", "0", "0", "2", "100"});
    DrawLugeonColumn(f.s, f.row, 3);
    const auto lugeon = f.LinesOfWidth(3);
    ASSERT_EQ(lugeon.size(), 1u);
    EXPECT_EQ(lugeon[0].points[0], (DevPoint{f.Px(5), f.Py(12)}));
    // The uncut line goes 60 mm right while rising 1 m. Only 40 mm fit, so it ends 40/60 of the
    // way up, at about 11.33 m, and keeps its slope.
    EXPECT_EQ(lugeon[0].points[1], (DevPoint{f.Px(45), f.Py(12 - 1.0 * 40 / 60)}));
    EXPECT_EQ(lugeon[0].pen.color, 0x0000FFu);
}

TEST(LugeonGraph, AxesAndLabelsAlways) {
    LugeonSheet f(3403);
    f.Test({"10.00", "12.00", "", "12", "0", "0", "", "100", "", "0.5,10"});
    DrawLugeonColumn(f.s, f.row, 3);
    const auto qAxis = f.LinesOfWidth(4);
    const auto pAxis = f.LinesOfWidth(5);
    ASSERT_EQ(qAxis.size(), 1u);
    ASSERT_EQ(pAxis.size(), 1u);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(12), f.Px(45), f.Py(12)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(10), f.Px(5), f.Py(12)), 1);
    // No P scale: neither the Lugeon line nor the points.
    EXPECT_EQ(f.Lines().size(), 2u);
    EXPECT_TRUE(f.Circles().empty());
    EXPECT_EQ(f.FindText("P")->points[0], (DevPoint{f.Px(5.8), f.Py(10.15)}));
    EXPECT_EQ(f.FindText("Q")->points[0], (DevPoint{f.Px(45), f.Py(11.7)}));
    EXPECT_EQ(f.FindText("100")->points[0], (DevPoint{f.Px(45), f.Py(12)}));
    EXPECT_EQ(f.FindText("100")->align, kAlignRight | kAlignTop);

    // The reverse case: a P scale but no Q scale. Both axes and the letter P remain, while the Q
    // label, its scale figure and the Lugeon line are gone.
    LugeonSheet g(3403);
    g.Test({"10.00", "12.00", "", "12", "0", "0", "2", ""});
    DrawLugeonColumn(g.s, g.row, 3);
    EXPECT_EQ(g.Texts(), (std::vector<std::string>{"P"}));
    EXPECT_EQ(g.Lines().size(), 2u);
}

struct ListCase {
    const char* name;
    const char* list;
};

class PqList : public ::testing::TestWithParam<ListCase> {};

// Five points make four segments, two up to the peak and two down from it. Each segment puts a
// circle at its start, so the last point has none. The first circle is at Q 10, 5 + 4 = 9 mm, and
// P 0.5, 11.5 m. A comma at the end of the list must not add a sixth point.
TEST_P(PqList, RisingThenFallingWithCirclesAtSegmentStarts) {
    LugeonSheet f(3403);
    f.Test({"10.00", "12.00", "", "", "", "", "2", "100", "", GetParam().list});
    DrawLugeonColumn(f.s, f.row, 3);
    const auto rising = f.LinesOfWidth(2);
    const auto falling = f.LinesOfWidth(1);
    ASSERT_EQ(rising.size(), 2u);
    ASSERT_EQ(falling.size(), 2u);
    EXPECT_EQ(rising[0].pen.style, kPenSolid);
    EXPECT_EQ(falling[0].pen.style, kPenDash);
    // P 1.5 (the peak) at 12 - 1.5 = 10.5 m, Q 40 at 5 + 16 mm.
    EXPECT_EQ(rising[1].points[1], (DevPoint{f.Px(21), f.Py(10.5)}));
    EXPECT_EQ(falling[0].points[0], (DevPoint{f.Px(21), f.Py(10.5)}));
    const auto circles = f.Circles();
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_NEAR(circles[0].x, f.Px(9), 1);
    EXPECT_NEAR(circles[0].y, f.Py(11.5), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, PqList,
                         ::testing::Values(ListCase{"plain", "0.5,10,1.0,25,1.5,40,1.0,30,0.5,15"},
                                           ListCase{"final_comma",
                                                    "0.5,10,1.0,25,1.5,40,1.0,30,0.5,15,"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pair with a missing or unreadable number ends the list, even if good pairs follow: in
// "1,2,x,4,5,6" the 5,6 is not read.
TEST(PqList, ReadsUpToFortyPairsAndStopsAtTheFirstIncompletePair) {
    std::string list;
    for (int k = 0; k < 45; ++k) list += "1," + std::to_string(k) + ",";
    EXPECT_EQ(ReadPqList(list).size(), 40u);
    EXPECT_EQ(ReadPqList("1,2,3").size(), 1u);
    EXPECT_EQ(ReadPqList("1,2,x,4,5,6").size(), 1u);
    EXPECT_TRUE(ReadPqList("").empty());
}

// With equal largest pressures the first one counts, which decides where the line changes from the
// rising to the falling pen. The result is -1 if no point has a pressure.
TEST(PqList, PeakIsTheFirstLargestPressure) {
    EXPECT_EQ(PqPeakIndex({{1, 0}, {2, 0}, {2, 0}, {1, 0}}), 1);
    EXPECT_EQ(PqPeakIndex({{-100, 0}, {-99.95, 0}}), -1);
    // -99.9 and below stand for no pressure; just above it is one.
    EXPECT_EQ(PqPeakIndex({{-99.9, 0}}), -1);
    EXPECT_EQ(PqPeakIndex({{-99.9, 0}, {-99.85, 0}}), 1);
    EXPECT_EQ(PqPeakIndex({{-100, 0}, {0.5, 0}}), 1);
}

TEST(LugeonGraph, APointOffItsScaleIsLeftOutAndBreaksTheLine) {
    LugeonSheet f(3403);
    f.Test({"10.00", "12.00", "", "", "", "", "2", "100", "", "0,0,10000000,10,1,20,2,30"});
    DrawLugeonColumn(f.s, f.row, 3);
    // Segments 1-2 and 2-3 touch the lost point; only 3-4 is drawn, falling
    // as it comes after the peak (the lost point's P is still the largest).
    EXPECT_TRUE(f.LinesOfWidth(2).empty());
    const auto falling = f.LinesOfWidth(1);
    ASSERT_EQ(falling.size(), 1u);
    EXPECT_EQ(falling[0].points[0], (DevPoint{f.Px(13), f.Py(11)}));
    const auto circles = f.Circles();
    ASSERT_EQ(circles.size(), 2u);  // points 1 and 3
    // A lost point must not be drawn at depth 0, the value LugeonAxisDepth gives for it.
    for (const DevPoint& c : circles) EXPECT_NE(c.y, f.Py(0));
}

TEST(LugeonGraph, LinesAndPointsAreClippedToTheTestSection) {
    LugeonSheet f(3403);
    f.Test({"10.00", "12.00", "", "", "", "", "2", "100", "", "0,0,3,50"});  // P 3 above the top
    DrawLugeonColumn(f.s, f.row, 3);
    const auto clips = f.device.RecordsOf(RecordKind::Clip);
    ASSERT_FALSE(clips.empty());
    const DevRect& clip = clips.back().rect;
    // The clip reaches 0.05 m beyond the section at top and bottom and past both side edges, so
    // what lies on the border still shows.
    EXPECT_EQ(clip.top, f.Py(9.95));
    EXPECT_EQ(clip.bottom, f.Py(12.05));
    EXPECT_LT(clip.left, f.Px(5));
    EXPECT_GT(clip.right, f.Px(45));
    // The clip must be gone after drawing, or it would cut whatever is drawn next.
    EXPECT_FALSE(f.device.HasClip());
}

TEST(LugeonGraph, AWidthOfZeroGivesFiftyMillimetres) {
    LugeonSheet f(3403, 40);
    // A width below 1 mm counts as zero. The graph is then 50 mm wide, so Q 100 on a scale of 100
    // stands at 5 + 50 = 55 mm, far beyond the column's own edge at 5.5 mm.
    f.tables.DisplayItemTable.At(f.row, 2) = "0.5";
    f.s.ColumnEdgeX[2] = 5.5;
    f.Test({"10.00", "12.00", "", "", "", "", "2", "100", "", "1,100,2,50"});
    DrawLugeonColumn(f.s, f.row, 3);
    const auto rising = f.LinesOfWidth(2);
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_EQ(rising[0].points[0].x, f.Px(55));
}

}  // namespace
