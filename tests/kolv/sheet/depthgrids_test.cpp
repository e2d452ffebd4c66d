// The depth ruler and the grids of the graph columns.
#include "kolv/sheet/depthgrids.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include <algorithm>
#include <cmath>

#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Whole strings are compared, so "1" is not found in "10" or "-1"; the numbering tests depend on
// that when they look for "0".
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Ruler 10 mm wide at x 5..15, then a 30 mm column; the column area ends at 45.
struct RulerSheet : SheetFixture {
    // The order of the calls fixes the places: the ruler has to come first to start at x 5, where
    // LeftTick looks, and the 30 mm column ends at 45, where RightTick looks.
    RulerSheet() {
        AddColumn(1001, 10);
        AddColumn(1003, 30);
    }
    // Length in mm of the tick at the ruler's left edge at `depth`, 0 when none.
    double LeftTick(double depth) const {
        // Only a line whose first point lies on the ruler's left edge counts. Pixels are turned
        // into mm at 10 px a mm, so a tick 18 px long gives 1.8.
        for (const DrawRecord& r : HorizontalLinesAt(Py(depth))) {
            if (r.points[0].x == Px(5)) return (r.points[1].x - r.points[0].x) / 10.0;
        }
        return 0;
    }
    // The ticks at the right edge run inwards, from x 45 to the left, so the first point is the
    // one on the edge and the subtraction is turned round to keep the length positive.
    double RightTick(double depth) const {
        for (const DrawRecord& r : HorizontalLinesAt(Py(depth))) {
            if (r.points[0].x == Px(45)) return (r.points[0].x - r.points[1].x) / 10.0;
        }
        return 0;
    }
};

// The page covers 0 to 20 m. Labels are aligned by their top, so a label is centred on its metre
// by starting half a character height above it.
TEST(DepthRuler, APageFromTheSurfaceNumbersEveryMetreButZero) {
    RulerSheet f;
    DrawDepthRuler(f.s, 1001);
    const auto texts = f.Texts();
    for (int m = 1; m <= 20; ++m) EXPECT_TRUE(Contains(texts, std::to_string(m))) << m;
    EXPECT_FALSE(Contains(texts, "0"));
    // A metre above the page keeps its label there, where the clip hides it.
    EXPECT_EQ(f.FindText("-1")->points[0].y, f.Py(-1 - f.s.CharHeight / 2));
    // The last label is raised by its whole height instead of half, so that its foot ends on the
    // page's lower edge.
    EXPECT_EQ(f.FindText("20")->points[0].y, f.Py(20 - f.s.CharHeight));
    const DrawRecord* five = f.FindText("5");
    EXPECT_EQ(five->align, kAlignRight | kAlignTop);
    // The text ends at 14.5, half a millimetre inside the ruler's right edge at 15.
    EXPECT_EQ(five->points[0], (DevPoint{f.Px(14.5), f.Py(5 - f.s.CharHeight / 2)}));
}

// The page runs from 18 to 38 m and shows all three placements: the top label starts at its own
// depth, those between are raised by half a character height, the last by a whole one.
TEST(DepthRuler, ALaterPageNumbersItsTopMetreWithoutATick) {
    RulerSheet f;
    f.SetPage(18);
    DrawDepthRuler(f.s, 1001);
    const auto texts = f.Texts();
    for (int m = 18; m <= 38; ++m) EXPECT_TRUE(Contains(texts, std::to_string(m))) << m;
    // The first and last labels stand inside the page, not cut by its frame.
    EXPECT_EQ(f.FindText("18")->points[0].y, f.Py(18));
    EXPECT_EQ(f.FindText("38")->points[0].y, f.Py(38 - f.s.CharHeight));
    EXPECT_EQ(f.FindText("37")->points[0].y, f.Py(37 - f.s.CharHeight / 2));
    // No tick is drawn on either end of the page, while the first metre inside it has the usual
    // 1.8 mm.
    EXPECT_EQ(f.LeftTick(18), 0.0);
    EXPECT_EQ(f.LeftTick(38), 0.0);
    EXPECT_DOUBLE_EQ(f.LeftTick(19), 1.8);
}

// With subTicks 0 the tenths of a metre have ticks; with 1 they are left out, but half metres keep
// theirs.
struct TickCase {
    const char* name;
    int subTicks;
    double depth;
    double left;  // mm, 0 = none
    double right;
};

class RulerTicks : public ::testing::TestWithParam<TickCase> {};

// Each tick that is drawn is 0.2 mm longer at the right edge than at the ruler. The depths lie
// well inside the page, as its two ends have no ticks.
TEST_P(RulerTicks, LengthsAtTheRulerAndAtTheRightEdge) {
    const TickCase& c = GetParam();
    RulerSheet f;
    f.settings.RulerSubTicks = c.subTicks;
    DrawDepthRuler(f.s, 1001);
    EXPECT_NEAR(f.LeftTick(c.depth), c.left, 1e-9);
    EXPECT_NEAR(f.RightTick(c.depth), c.right, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Depths, RulerTicks,
                         ::testing::Values(TickCase{"metre", 0, 3.0, 1.8, 2.0},
                                           TickCase{"half", 0, 3.5, 1.4, 1.6},
                                           TickCase{"tenth", 0, 3.2, 0.8, 1.0},
                                           TickCase{"tenth_off", 1, 3.2, 0, 0},
                                           TickCase{"half_with_ticks_off", 1, 3.5, 1.4, 1.6}),
                         [](const auto& info) { return std::string(info.param.name); });

// An N-value column 100 mm wide at x 5..105; solid grid pens (gap 0).
struct NGridSheet : SheetFixture {
    // Standard and fine pens get the same dash, gap and width, so the tests can tell the two kinds
    // of line apart by colour alone.
    NGridSheet() {
        AddColumn(3101, 100);
        settings.NGridStdDash = settings.NGridFineDash = 3;
        settings.NGridStdGap = settings.NGridFineGap = 0;
        settings.NGridStdWidth = settings.NGridFineWidth = 1;
    }
    // Gives offsets in mm from the column's left edge, in drawing order. In a column 100 mm wide
    // these equal the N values at full scale 100. A line drawn in two pieces would be listed
    // twice.
    std::vector<double> VerticalXs(DevColor color) const {
        std::vector<double> xs;
        for (const DrawRecord& r : Lines()) {
            if (r.points[0].x == r.points[1].x && r.pen.color == color) {
                xs.push_back((r.points[0].x - Px(5)) / 10.0);
            }
        }
        return xs;
    }
};

// The setting 2 selects the scale that ends at 100; it is not the maximum itself.
TEST(NGraphGrid, FullScale100HasMajorLinesEvery20AndFineOnesEvery2) {
    NGridSheet f;
    f.settings.NValueGraphMax = 2;
    DrawNGraphGrid(f.s, 3101, 0x111111, 0x222222, 0);
    EXPECT_EQ(f.VerticalXs(0x111111), (std::vector<double>{20, 40, 60, 80}));
    const auto fine = f.VerticalXs(0x222222);
    // Steps of 2 from 2 to 98 make 49 lines; the four at 20, 40, 60 and 80 are major ones, which
    // leaves 45. The jump from 18 to 22 below shows that a fine line is not drawn under a major
    // one.
    ASSERT_EQ(fine.size(), 45u);
    EXPECT_DOUBLE_EQ(fine[0], 2);
    EXPECT_DOUBLE_EQ(fine[8], 18);
    EXPECT_DOUBLE_EQ(fine[9], 22);
    // Metre lines strictly inside the page, tenths between them.
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(0)).size(), 0u);
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(1))[0].pen.color, 0x111111u);
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(1.5))[0].pen.color, 0x222222u);
}

// The last argument 1 removes the fine lines in both directions, the vertical ones and the tenths
// of a metre, and leaves the major lines where they were.
TEST(NGraphGrid, DivisionSwitchLeavesOutEveryFineLine) {
    NGridSheet f;
    DrawNGraphGrid(f.s, 3101, 0x111111, 0x222222, 1);
    EXPECT_EQ(f.VerticalXs(0x111111), (std::vector<double>{20, 40, 60, 80}));
    for (const DrawRecord& r : f.Lines()) EXPECT_NE(r.pen.color, 0x222222u);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(1.5)).empty());
}

// The cases stand on both sides of each limit: pages of 38 to 59 m are split, 37 and 60 m are not.
struct SplitCase {
    int depthPerPage;
    size_t piecesPerLine;
};

class GridSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(GridSplit, LongPagesDrawVerticalLinesInTwoHalves) {
    const SplitCase& c = GetParam();
    NGridSheet f;
    f.settings.DepthPerPage = c.depthPerPage;
    f.SetPage(0);
    DrawNGraphGrid(f.s, 3101, 0x111111, 0x222222, 1);
    // The major line for N 20 stands 20 mm into the column, at x 25.
    const auto pieces = f.VerticalLinesAt(f.Px(25));
    ASSERT_EQ(pieces.size(), c.piecesPerLine);
    EXPECT_EQ(pieces.front().points[0].y, f.Py(0));
    EXPECT_EQ(pieces.back().points[1].y, f.Py(c.depthPerPage));
    // The pieces meet at half the page depth, 19 m for a page of 38. The division is by 2.0
    // because an odd page such as 59 m is halved at 29.5.
    if (c.piecesPerLine == 2) { EXPECT_EQ(pieces[0].points[1].y, f.Py(c.depthPerPage / 2.0)); }

    f.device.Clear();
    // The new column follows the first one, so it starts at 105 and its middle line is at 105 +
    // 25. The device is cleared before this so that only the second grid's lines are counted.
    f.AddColumn(2301, 50);
    f.settings.CoreGridStdDash = 3;
    f.settings.CoreGridStdWidth = 1;
    DrawTenDivisionGrid(f.s, 2301, 0x111111, 0x222222, 1);
    EXPECT_EQ(f.VerticalLinesAt(f.Px(105 + 25)).size(), c.piecesPerLine);
}

INSTANTIATE_TEST_SUITE_P(Pages, GridSplit,
                         ::testing::Values(SplitCase{37, 1}, SplitCase{38, 2}, SplitCase{40, 2},
                                           SplitCase{59, 2}, SplitCase{60, 1}),
                         [](const auto& info) {
                             return "depth_per_page_" + std::to_string(info.param.depthPerPage);
                         });

// The column covers x 5 to 55 and is divided every 5 mm: the line at 10 is the first division and
// the one at 30 the middle.
TEST(TenDivisionGrid, MiddleLineInTheStandardColourAndHalfMetreLines) {
    SheetFixture f;
    f.AddColumn(2301, 50);
    f.settings.CoreGridStdDash = f.settings.CoreGridFineDash = 3;
    f.settings.CoreGridStdWidth = f.settings.CoreGridFineWidth = 1;
    DrawTenDivisionGrid(f.s, 2301, 0x111111, 0x222222, 0);
    const auto middle = f.VerticalLinesAt(f.Px(30));
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(middle[0].pen.color, 0x111111u);
    EXPECT_EQ(f.VerticalLinesAt(f.Px(10))[0].pen.color, 0x222222u);
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(3.5))[0].pen.color, 0x222222u);
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(3.0))[0].pen.color, 0x111111u);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(0)).empty());
}

// The sheet holds only a 1003 column, so each of the items asked for below has no place to be
// drawn in.
TEST(Grids, AMissingItemDrawsNothing) {
    SheetFixture f;
    f.AddColumn(1003, 20);
    DrawDepthRuler(f.s, 1001);
    DrawNGraphGrid(f.s, 3101, 0, 0, 0);
    DrawTenDivisionGrid(f.s, 2301, 0, 0, 0);
    DrawGwLogGrid(f.s, 3501, 0, 0);
    EXPECT_TRUE(f.device.Records().empty());
}

TEST(LogScaleGrid, LinesOnEveryMantissaInsideTheRange) {
    SheetFixture f;
    f.settings.CoreGridFineDash = 3;
    f.settings.CoreGridFineWidth = 1;
    DrawLogScaleGrid(f.s, 0, 90, 0, 10, 1, 1000, 3, 0, 1, 0);
    const auto lines = f.Lines();
    // That is 8 + 9 + 9 lines; the ends 1 and 1000 themselves get none. Three decades share 90 mm,
    // so each takes 30 mm.
    ASSERT_EQ(lines.size(), 26u);                // 2..9, 10..90, 100..900
    EXPECT_EQ(lines[8].points[0].x, f.Px(30));   // 10
    EXPECT_EQ(lines[17].points[0].x, f.Px(60));  // 100
    f.device.Clear();
    // A lower end of 0 has no logarithm, so no line can be placed.
    DrawLogScaleGrid(f.s, 0, 90, 0, 10, 0, 1000, 3, 0, 1, 0);
    EXPECT_TRUE(f.Lines().empty());
    // Ends read as "1e999" or "nan" from the title items.
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite or NaN end gives no finite number of decades to step through, so the grid has to
    // stay empty whichever end it is.
    for (const auto& [a, b] : {std::pair{1.0, inf}, std::pair{inf, 1.0},
                               std::pair{std::numeric_limits<double>::quiet_NaN(), 1000.0}}) {
        f.device.Clear();
        DrawLogScaleGrid(f.s, 0, 90, 0, 10, a, b, 3, 0, 1, 0);
        EXPECT_TRUE(f.Lines().empty()) << a << " " << b;
    }
}

// Halfway from 0 to 10 gives the value halfway from 100 to 200. With equal ends the division would
// be by zero, and the result is 0, not one of the end values.
TEST(InterpolateLinear, EqualEndsGiveZero) {
    EXPECT_DOUBLE_EQ(InterpolateLinear(5, 0, 10, 100, 200), 150);
    EXPECT_DOUBLE_EQ(InterpolateLinear(5, 3, 3, 100, 200), 0.0);
}

}  // namespace
