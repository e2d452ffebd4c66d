// The rock patterns (codes 1100 to 6900) looked at in world units: the worked
// cases of each pattern and the first rows of each drawing routine, worked
// out by hand from the pattern's measures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/patterndispatch.h"
#include "common/recordingdevice.h"
#include "tests/common/patterntestutil.h"

namespace {

using namespace patterntest;

// Every rock code is known to the dispatcher.
std::vector<WorldShape> DrawKnown(int code, const PatternBox& box, int penWidth = 1) {
    int result = 0;
    std::vector<WorldShape> log = Draw(code, box, penWidth, &result);
    EXPECT_EQ(result, 1);
    return log;
}

// A circle, diamond or ellipse at (x, y) with radii or half sizes rx, ry.
struct Sh {
    WorldShapeKind kind;
    double x, y, rx, ry;
};

void ExpectShapes(const std::vector<WorldShape>& log, const std::vector<Sh>& shapes) {
    ASSERT_EQ(log.size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        EXPECT_EQ(log[i].kind, shapes[i].kind);
        EXPECT_NEAR(log[i].x, shapes[i].x, kTol);
        EXPECT_NEAR(log[i].y, shapes[i].y, kTol);
        EXPECT_NEAR(log[i].rx, shapes[i].rx, kTol);
        EXPECT_NEAR(log[i].ry, shapes[i].ry, kTol);
    }
}

// An arc around (x, y) of radius r from the ray through (sx, sy) to the ray
// through (ex, ey).
struct Ac {
    double x, y, r, sx, sy, ex, ey;
};

void ExpectArcs(const std::vector<WorldShape>& log, const std::vector<Ac>& arcs) {
    ASSERT_EQ(log.size(), arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i) {
        SCOPED_TRACE("arc " + std::to_string(i));
        const WorldShape& s = log[i];
        EXPECT_EQ(s.kind, WorldShapeKind::Arc);
        EXPECT_NEAR(s.x, arcs[i].x, kTol);
        EXPECT_NEAR(s.y, arcs[i].y, kTol);
        EXPECT_NEAR(s.rx, arcs[i].r, kTol);
        EXPECT_NEAR(s.sx, arcs[i].sx, kTol);
        EXPECT_NEAR(s.sy, arcs[i].sy, kTol);
        EXPECT_NEAR(s.ex, arcs[i].ex, kTol);
        EXPECT_NEAR(s.ey, arcs[i].ey, kTol);
    }
}

// The plus signs of code 2100 at e = 1, W = 12: half width 0.8, height 0.16,
// at x1 + 2, 6, 10 in the first row (0.075 below depth1) and x1 + 4, 8 in
// the next, 0.3 lower.
TEST(RockSymbolRows, PlusSignsOfTheFirstTwoRows) {
    const auto log = DrawKnown(2100, PatternBox(0, 0, 12, 0.6));
    std::vector<Ln> want;
    for (double x : {2.0, 6.0, 10.0}) {
        want.push_back({x, 0.075, x, 0.235});
        want.push_back({x - 0.8, 0.155, x + 0.8, 0.155});
    }
    for (double x : {4.0, 8.0}) {
        want.push_back({x, 0.375, x, 0.535});
        want.push_back({x - 0.8, 0.455, x + 0.8, 0.455});
    }
    // A third row at 0.675 would reach below depth2 and is left out.
    ExpectLines(log, want);
}

// Half the fill moves the layout left by 6: the first row's symbols fall at
// x1 - 4, x1 and x1 + 4, and only the one at x1 + 4 lies wholly inside.
TEST(RockSymbolRows, HalfFillKeepsOnlyWholeSymbols) {
    const auto log = DrawKnown(2100, PatternBox(0, 0, 12, 0.3, 0.5));
    ExpectLines(log, {{4, 0.075, 4, 0.235}, {3.2, 0.155, 4.8, 0.155}});
}

// A triangle of code 1100 whose apex lies in the box but whose left foot does
// not shows its right side and a base that starts at x1 less 0.001.
TEST(TriangleRows, TriangleCutByTheFillFraction) {
    // W = 12, e = 0.55: L = -5.4, s = 2, a = 0.15; first row at 0.075 with
    // apexes at -3.4, 0.6 and 4.6 and feet 1.2 to each side.
    const auto log = DrawKnown(1100, PatternBox(0, 0, 12, 0.3, 0.55));
    ExpectLines(log, {
                         {0.6, 0.075, 1.8, 0.225},
                         {-0.001, 0.225, 1.8, 0.225},
                         {4.6, 0.075, 3.4, 0.225},
                         {4.6, 0.075, 5.8, 0.225},
                         {3.4, 0.225, 5.8, 0.225},
                     });
}

// Code 4200 with W = 8: courses 0.2 deep, joints at x1 + 2 and 6 in one
// course and x1 + 4 alone in the next (x1 + 8 is the right edge); the course
// that crosses depth2 gets shortened joints and no course line.
TEST(BrickBond, CoursesAlternateTheirJoints) {
    const auto log = DrawKnown(4200, PatternBox(0, 0, 8, 0.5));
    ExpectLines(log, {
                         {2, 0, 2, 0.2},
                         {6, 0, 6, 0.2},
                         {0, 0.2, 8, 0.2},
                         {4, 0.2, 4, 0.4},
                         {0, 0.4, 8, 0.4},
                         {2, 0.4, 2, 0.5},
                         {6, 0.4, 6, 0.5},
                     });
}

// The quarter arcs of 6100 with W = 14 (t = 2, r = 0.2, u0 = 1): the first
// two rows, phases 0 and 1; a third row would need depth2 >= 0.6.
TEST(QuarterArcs, FirstTwoPhases) {
    const auto log = DrawKnown(6100, PatternBox(0, 0, 14, 0.5));
    ExpectArcs(log, {
                        {3, 0, 0.2, 3, 0.2, 5, 0},
                        {11, 0.2, 0.2, 11, 0, 9, 0.2},
                        {3, 0.4, 0.2, 3, 0.2, 1, 0.4},
                        {7, 0.2, 0.2, 7, 0.4, 9, 0.2},
                    });
}

TEST(QuarterArcs, BoxLowerThanTheRadiusDrawsNothing) {
    EXPECT_TRUE(DrawKnown(6100, PatternBox(0, 0, 14, 0.19)).empty());
}

// Code 6400 with W = 16 (q = 2, a = 0.2, strokes 0.1 high): the six-row
// cycle, and on the seventh row the course line that begins the next cycle,
// whose stroke no longer fits.
TEST(StrokeCourses, OneCycleAndTheNextLine) {
    const auto log = DrawKnown(6400, PatternBox(0, 0, 16, 1.25));
    auto st = [](double k, double y) { return Ln{2 * k, y, 2 * k + 1, y + 0.1}; };
    ExpectLines(log, {
                         st(2, 0),
                         st(1, 0.2),
                         st(3, 0.2),
                         {0, 0.4, 16, 0.4},
                         st(1, 0.4),
                         st(3, 0.4),
                         st(5, 0.4),
                         st(2, 0.6),
                         st(4, 0.6),
                         {0, 0.8, 16, 0.8},
                         st(2, 0.8),
                         st(4, 0.8),
                         st(6, 0.8),
                         st(1, 1.0),
                         st(3, 1.0),
                         st(5, 1.0),
                         {0, 1.2, 16, 1.2},
                     });
}

TEST(StrokeCourses, BoxJustHigherThanAStrokeDrawsOneStroke) {
    ExpectLines(DrawKnown(6400, PatternBox(0, 0, 16, 0.12)), {{4, 0, 5, 0.1}});
}

// Code 6800 with W = 12 (p = 0.2; large circle at x1 + 8, small at x1 + 3):
// near depth2 the large circle becomes its upper half, the small one its
// lower half.
struct CircleCase {
    const char* name;
    double depth2;
    std::vector<Sh> shapes;
    std::vector<Ac> arcs;
};

class CirclesNearTheBottom : public testing::TestWithParam<CircleCase> {};

TEST_P(CirclesNearTheBottom, ShrinkToHalves) {
    const auto log = DrawKnown(6800, PatternBox(0, 0, 12, GetParam().depth2));
    ExpectShapes(OfKind(log, WorldShapeKind::Circle), GetParam().shapes);
    ExpectArcs(OfKind(log, WorldShapeKind::Arc), GetParam().arcs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CirclesNearTheBottom,
    testing::Values(CircleCase{"LargeUpperHalf", 0.45, {}, {{8, 0.3, 0.2, 10, 0.3, 6, 0.3}}},
                    CircleCase{"SmallLowerHalf",
                               0.6,
                               {{WorldShapeKind::Circle, 8, 0.3, 0.2, 0}},
                               {{3, 0.54, 0.12, 1.8, 0.54, 4.2, 0.54}}},
                    CircleCase{"BothWhole",
                               0.7,
                               {{WorldShapeKind::Circle, 8, 0.3, 0.2, 0},
                                {WorldShapeKind::Circle, 3, 0.54, 0.12, 0}},
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Code 4900 with W = 18 (s = 2): the first row's five heavier dashes and the
// thin line W/200 below them, which is left out when it would meet depth2.
TEST(DashRows, HeavierDashesAndThinLine) {
    std::vector<Ln> dashes;
    for (double x : {0.0, 4.0, 8.0, 12.0, 16.0}) dashes.push_back({x, 0.36, x + 2, 0.36, 2});
    std::vector<Ln> withLine = dashes;
    withLine.push_back({0, 0.45, 18, 0.45, 1});
    ExpectLines(DrawKnown(4900, PatternBox(0, 0, 18, 0.5)), withLine);
    ExpectLines(DrawKnown(4900, PatternBox(0, 0, 18, 0.44)), dashes);
}

// Code 1300 with W = 15 (a = 0.1875, u = 1): dashes 3 long, four from x1 in
// the first row and three from x1 + 2 in the next.
TEST(DashRows, StaggeredDashes) {
    const auto log = DrawKnown(1300, PatternBox(0, 0, 15, 0.6));
    ExpectLines(log, {
                         {0, 0.1875, 3, 0.1875},
                         {4, 0.1875, 7, 0.1875},
                         {8, 0.1875, 11, 0.1875},
                         {12, 0.1875, 15, 0.1875},
                         {2, 0.5625, 5, 0.5625},
                         {6, 0.5625, 9, 0.5625},
                         {10, 0.5625, 13, 0.5625},
                     });
}

// Code 1500 with W = 24 (s = 4, h = 1): the first row has large diamonds at
// x1 + 8 and 16 and small ones at x1 + 4, 12 and 20, 0.3 below depth1.
TEST(LargeSmallRows, FirstRow) {
    ExpectShapes(DrawKnown(1500, PatternBox(0, 0, 24, 0.5)),
                 {
                     {WorldShapeKind::Diamond, 8, 0.3, 1, 0.1},
                     {WorldShapeKind::Diamond, 16, 0.3, 1, 0.1},
                     {WorldShapeKind::Diamond, 4, 0.3, 0.6, 0.06},
                     {WorldShapeKind::Diamond, 12, 0.3, 0.6, 0.06},
                     {WorldShapeKind::Diamond, 20, 0.3, 0.6, 0.06},
                 });
}

// Code 2200 with W = 26: diamonds 1 by 0.1 half a row below the plus signs,
// in the gaps at L + 2s and L + 4s (s = 26/6).
TEST(GapDiamonds, SitInTheGapsHalfARowLower) {
    const auto log = DrawKnown(2200, PatternBox(0, 0, 26, 0.6));
    const double s = 26.0 / 6;
    ExpectShapes(OfKind(log, WorldShapeKind::Diamond),
                 {
                     {WorldShapeKind::Diamond, 2 * s, 0.325, 1, 0.1},
                     {WorldShapeKind::Diamond, 4 * s, 0.325, 1, 0.1},
                 });
    EXPECT_EQ(OfKind(log, WorldShapeKind::Line).size(), 6u);  // one row of three plus signs
}

// Code 5000 with W = 12 (s = 2, r = 0.15, hw = 1.2, w = 0.4): the first
// triangle at x1 + 2 with its sides, base, heavier inner line and fan.
TEST(FannedTriangles, FirstTriangle) {
    const auto log = DrawKnown(5000, PatternBox(0, 0, 12, 0.3));
    ASSERT_EQ(log.size(), 27u);
    const std::vector<WorldShape> first(log.begin(), log.begin() + 9);
    ExpectLines(first, {
                           {2, 0.075, 0.8, 0.225, 1},
                           {2, 0.075, 3.2, 0.225, 1},
                           {0.8, 0.225, 3.2, 0.225, 1},
                           {1.2, 0.185, 2.8, 0.185, 2},
                           {2, 0.075, 1.2, 0.225},
                           {2, 0.075, 1.6, 0.225},
                           {2, 0.075, 2.0, 0.225},
                           {2, 0.075, 2.4, 0.225},
                           {2, 0.075, 2.8, 0.225},
                       });
}

// Code 2600 with W = 12 (s = 1, a = 0.3, t = 0.1) in a box 0.35 deep: the
// first course's strokes, the slanted pair cut at depth2, and nothing of the
// sub-row at 0.7.
TEST(IrregularStrokes, FirstCourseCutAtTheBottom) {
    ExpectLines(DrawKnown(2600, PatternBox(0, 0, 12, 0.35)), {
                                                            {1, 0.2, 3, 0.2},
                                                            {5, 0.2, 6, 0.35},
                                                            {6, 0.2, 7, 0.35},
                                                            {8, 0.2, 10, 0.1},
                                                            {1, 0.3, 3, 0.3},
                                                            {8, 0.3, 10, 0.2},
                                                        });
}

// Codes 4300 and 4800 draw the same lines, one pixel heavier than the pen.
TEST(HeavyLines, BothCodesDrawHeavierLines) {
    const PatternBox box(0, 0, 8, 0.35);  // W/80 = 0.1
    const auto a = DrawKnown(4300, box, 2);
    const auto b = DrawKnown(4800, box, 2);
    ExpectLines(a, {{0, 0.1, 8, 0.1, 3}, {0, 0.2, 8, 0.2, 3}, {0, 0.3, 8, 0.3, 3}});
    ExpectLines(b, {{0, 0.1, 8, 0.1, 3}, {0, 0.2, 8, 0.2, 3}, {0, 0.3, 8, 0.3, 3}});
}

// Code 6900: one flat ellipse per row (half axes W/6 and 0.015 W), first at
// L + 2.2 W/3, then at L + W/3, rows W/40 apart from 0.03 W; a row within
// 2 x 0.015 W of depth2 gets the upper half only.
TEST(EllipseRows, OneEllipsePerRowAlternating) {
    const auto log = DrawKnown(6900, PatternBox(0, 0, 12, 1.0));
    ExpectShapes(log, {
                          {WorldShapeKind::Ellipse, 8.8, 0.36, 2, 0.18},
                          {WorldShapeKind::Arc, 4, 0.66, 0.18, 0},
                      });
}

}  // namespace
