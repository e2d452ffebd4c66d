/*
 * Checks the mapping from world positions to device pixels and back, then the shapes drawn through
 * it. A position is multiplied by its factor, shifted by the margin and, for depths, by the
 * heading block and depth origin, then cut to a whole pixel and held within limits. The shape
 * tests draw into a RecordingDevice and compare its records with corners worked out from the same
 * transform. Expected values depend on truncation, so rounding instead would shift many of them by
 * one.
 */
#include "common/worldtransform.h"

#include <gtest/gtest.h>

#include "common/recordingdevice.h"
#include "common/worldprimitives.h"

namespace {

// A 96 dpi screen at 1:100 both ways with 5 mm margins.
WorldTransform Screen96(int horizontalScale = 100, int verticalScale = 100) {
    WorldTransform wt;
    // 96 dpi is 96 / 25.4 = 3.7795 pixels per mm. At 1:100 a metre of depth takes 10 mm of paper,
    // hence 37.795 pixels per metre.
    wt.SetDevice(96, 96, horizontalScale, verticalScale);
    return wt;
}

}  // namespace

TEST(WorldTransform, InitialValuesMapOneToOneAndTenPerMetre) {
    const WorldTransform wt;
    EXPECT_EQ(wt.XToDevice(10), 10);
    EXPECT_EQ(wt.DepthToDevice(1), 10);
}

TEST(WorldTransform, ScreenAtOneToHundred) {
    const WorldTransform wt = Screen96();
    EXPECT_DOUBLE_EQ(wt.PxPerMmX, 3.779527559055118);
    EXPECT_DOUBLE_EQ(wt.HorizontalFactor, 3.779527559055118);
    EXPECT_DOUBLE_EQ(wt.VerticalFactor, 37.79527559055118);
    EXPECT_EQ(wt.XToDevice(10), 56);       // trunc(18.8976 + 37.795)
    EXPECT_EQ(wt.DepthToDevice(1.0), 56);  // trunc(37.795 + 18.898)
}

struct ScaleCase {
    int horizontalScale;
    int verticalScale;
    int x10;     // XToDevice(10)
    int depth1;  // DepthToDevice(1.0)
};

class WorldTransformScales : public testing::TestWithParam<ScaleCase> {};

TEST_P(WorldTransformScales, BothScalesApplySeparately) {
    const ScaleCase& c = GetParam();
    const WorldTransform wt = Screen96(c.horizontalScale, c.verticalScale);
    EXPECT_EQ(wt.XToDevice(10), c.x10);
    EXPECT_EQ(wt.DepthToDevice(1.0), c.depth1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldTransformScales,
                         testing::Values(ScaleCase{100, 100, 56, 56},
                                         // 18.8976 + 18.8976 and 75.59 + 18.898
                                         ScaleCase{200, 50, 37, 94},
                                         // 18.8976 + 75.59 and 18.898 + 18.898
                                         ScaleCase{50, 200, 94, 37}));

TEST(WorldTransform, HeadingBlockAndDepthOriginShiftTheDepthPart) {
    WorldTransform wt = Screen96();
    // The heading has its own factor, apart from the depth scale: 11 x 37.795 = 415.75 pixels.
    wt.HeadingHeight = 11.0;
    wt.HeadingHeightFactor = wt.PxPerMmY * 10;  // heading height in cm of paper
    // The origin is added to the depth, so it is the negative of the page's first depth: 20 +
    // (-20) = 0.
    wt.DepthOrigin = -20.0;                     // a page that starts at 20 m
    // 0 + 18.898 + 415.75
    EXPECT_EQ(wt.DepthToDevice(20.0), 434);
    EXPECT_NEAR(wt.DeviceToDepth(434), 20.0, 1.0 / wt.VerticalFactor);
}

// The limits are the same size on both sides, so the lowest value is -32767 and not -32768. A
// depth of 3276.8 gives 32768, one too many. For 1e300 the limit has to apply before the
// conversion to int, which is undefined for a double out of range.
struct ClampCase {
    double depth;
    int expected;
};

class WorldTransformClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(WorldTransformClamp, PositionsOffTheSheetStopAtTheLimits) {
    const WorldTransform wt;  // 10 pixels per metre, no margin
    EXPECT_EQ(wt.DepthToDevice(GetParam().depth), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldTransformClamp,
                         testing::Values(ClampCase{4000.0, 32767}, ClampCase{-4000.0, -32767},
                                         ClampCase{3276.8, 32767}, ClampCase{-3276.75, -32767},
                                         ClampCase{1e300, 32767}, ClampCase{-1e300, -32767},
                                         ClampCase{-0.05, 0}));  // truncation toward zero

TEST(WorldTransform, XIsClampedToo) {
    WorldTransform wt;
    EXPECT_EQ(wt.XToDevice(40000), 32767);
    EXPECT_EQ(wt.XToDevice(-40000), -32767);
}

TEST(WorldTransform, InversesReturnWithinOneDeviceUnit) {
    WorldTransform wt = Screen96(200, 50);
    wt.HeadingHeight = 11.0;
    wt.HeadingHeightFactor = wt.VerticalFactor;
    wt.DepthOrigin = -36.0;
    for (double d : {36.0, 37.25, 41.5, 55.99}) {
        // Truncation drops less than one pixel, so the way back may be off by up to one pixel's
        // worth of depth: 1 / 75.59 m at 1:50.
        EXPECT_NEAR(wt.DeviceToDepth(wt.DepthToDevice(d)), d, 1.0 / wt.VerticalFactor) << d;
    }
    for (double x : {0.0, 12.3, 250.0}) {
        EXPECT_NEAR(wt.DeviceToX(wt.XToDevice(x)), x, 1.0 / wt.HorizontalFactor) << x;
    }
}

TEST(WorldTransform, InversesGiveZeroForVanishingFactors) {
    WorldTransform wt = Screen96();
    wt.VerticalFactor = 0;
    // Not zero, but small enough to count as such. Dividing by it would put pixel 500 at about 4.8
    // million mm.
    wt.HorizontalFactor = 0.0001;
    EXPECT_EQ(wt.DeviceToDepth(500), 0.0);
    EXPECT_EQ(wt.DeviceToX(500), 0.0);
}

// A pattern is drawn with the 1:100 factor while the page here is at 1:200, so the distance from
// the page's first depth has to be halved. For 31.5 m that is 11.5 m x 18.898 = 217.3 pixels on
// the page, and 5.75 m x 37.795 = 217.3 in the pattern.
TEST(WorldTransform, PatternDepthLandsOnTheSameRowAtTheDesignScale) {
    WorldTransform wt = Screen96(100, 200);
    wt.DepthOrigin = -20.0;
    for (double d : {20.0, 23.37, 31.5}) {
        const int row = wt.DepthToDevice(d);
        WorldTransform pattern = wt;
        pattern.VerticalFactor = wt.PxPerMmY * 10;
        // Both rows are truncated separately, so they may differ by one.
        EXPECT_NEAR(pattern.DepthToDevice(wt.ToPatternDepth(d)), row, 1) << d;
    }
}

TEST(WorldPrimitives, CircleRadiusUsesTheVerticalFactorBothWays) {
    // The horizontal scale differs from the vertical one on purpose: a radius taken from the
    // horizontal factor would not give 18 pixels across.
    const WorldTransform wt = Screen96(200, 100);
    RecordingDevice dc;
    WorldCircle(dc, wt, 10.0, 1.0, 0.5, kPenSolid, 1, 0);
    const auto arcs = dc.RecordsOf(RecordKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    const int cx = wt.XToDevice(10.0);
    const int cy = wt.DepthToDevice(1.0);
    // trunc(0.5 x 37.795) = 18 across as well as down
    EXPECT_EQ(arcs[0].rect, (DevRect{cx - 18, cy - 18, cx + 18, cy + 18}));
    EXPECT_EQ(arcs[0].sweepDegrees, 360.0);
}

TEST(WorldPrimitives, EllipseScalesItsRadiiSeparately) {
    const WorldTransform wt = Screen96();
    RecordingDevice dc;
    WorldEllipse(dc, wt, 10.0, 1.0, 2.0, 0.5, kPenSolid, 1, 0);
    const auto arcs = dc.RecordsOf(RecordKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    const int cx = wt.XToDevice(10.0);
    const int cy = wt.DepthToDevice(1.0);
    // The first radius is in mm and the second in metres: 2 x 3.78 = 7.56 is cut to 7, and 0.5 x
    // 37.795 to 18.
    EXPECT_EQ(arcs[0].rect, (DevRect{cx - 7, cy - 18, cx + 7, cy + 18}));
}

// The two points only give directions from the centre; they need not lie on the circle, as the one
// at x = 20 is beyond the radius. Angles start at the right and grow upwards, towards smaller
// depths, so swapping the points gives the rest of the circle: 360 - 90 = 270.
TEST(WorldPrimitives, ArcRunsCounterClockwiseFromStartRayToEndRay) {
    const WorldTransform wt = Screen96();
    RecordingDevice dc;
    // From the point right of the centre to the point above it: a quarter turn.
    WorldArc(dc, wt, 10.0, 1.0, 0.5, 20.0, 1.0, 10.0, 0.5, kPenSolid, 1, 0);
    // And back: three quarters.
    WorldArc(dc, wt, 10.0, 1.0, 0.5, 10.0, 0.5, 20.0, 1.0, kPenSolid, 1, 0);
    const auto arcs = dc.RecordsOf(RecordKind::Arc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(arcs[0].startDegrees, 0.0, 1e-9);
    EXPECT_NEAR(arcs[0].sweepDegrees, 90.0, 1e-9);
    EXPECT_NEAR(arcs[1].startDegrees, 90.0, 1e-9);
    EXPECT_NEAR(arcs[1].sweepDegrees, 270.0, 1e-9);
}

TEST(WorldPrimitives, DiamondAndCrossMarkDrawTheirCorners) {
    WorldTransform wt;  // x in pixels, 10 pixels per metre
    RecordingDevice dc;
    // The sizes are half extents: 10 pixels to each side and 2.5 m x 10 = 25 pixels up and down.
    // The bar takes 0.8 x 25 = 20, so it runs from 30 to 70.
    WorldDiamondWithBar(dc, wt, 50, 5, 10, 2.5, kPenSolid, 1, 0);
    WorldCrossMark(dc, wt, 50, 5, 10, 2.5, kPenSolid, 1, 0);
    const auto lines = dc.RecordsOf(RecordKind::Line);
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<std::pair<DevPoint, DevPoint>> expected = {
        {{40, 50}, {50, 25}}, {{50, 25}, {60, 50}}, {{60, 50}, {50, 75}},
        {{50, 75}, {40, 50}}, {{50, 30}, {50, 70}},  // bar over 0.8 of the half height
        {{40, 25}, {60, 75}}, {{40, 75}, {60, 25}}};
    // The order of the lines and the direction of each one count too, since start and end are
    // compared separately.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].points[0], expected[i].first) << i;
        EXPECT_EQ(lines[i].points[1], expected[i].second) << i;
    }
}

TEST(WorldPrimitives, PolygonFillFillsThePolygonThroughAllItsPoints) {
    WorldTransform wt;
    RecordingDevice dc;
    // An L shape of 12 points (a concave outline with a notch): the mean of its
    // points lies outside it, and every point counts.
    const std::vector<double> xs = {0, 10, 20, 30, 40, 40, 20, 20, 20, 10, 0, 0};
    const std::vector<double> depths = {0, 0, 0, 0, 0, 2, 2, 4, 6, 6, 6, 3};
    WorldPolygonFill(dc, wt, xs, depths, 0x0000ff);
    const auto polygons = dc.RecordsOf(RecordKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].points.size(), 12u);
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(polygons[0].points[i],
                  (DevPoint{static_cast<int>(xs[i]), static_cast<int>(depths[i] * 10)}));
    }
    EXPECT_EQ(polygons[0].brush, DevBrush::Solid(0x0000ff));
    // The outline has the colour of the fill, so no edge in another colour shows around it.
    EXPECT_EQ(polygons[0].pen, (DevPen{kPenSolid, 1, 0x0000ff}));
    EXPECT_EQ(dc.Records().size(), 1u);  // nothing else is painted
}

TEST(WorldPrimitives, PolygonFillNeedsThreePoints) {
    WorldTransform wt;
    RecordingDevice dc;
    // The count is passed separately from the arrays, so the same two points serve for two, one
    // and none.
    const double xs[] = {0, 10};
    const double depths[] = {0, 1};
    WorldPolygonFill(dc, wt, xs, depths, 2, 0);
    WorldPolygonFill(dc, wt, xs, depths, 1, 0);
    WorldPolygonFill(dc, wt, xs, depths, 0, 0);
    EXPECT_TRUE(dc.Records().empty());
}

// Each call narrows the clip already set instead of replacing it: 50 to 150 within 0 to 100 leaves
// 50 to 100. The result is 2 while an area remains and 1 once it is empty, and ResetClip is what
// lifts the clip again.
TEST(WorldPrimitives, ClipToWorldRectIntersects) {
    WorldTransform wt;
    RecordingDevice dc;
    EXPECT_EQ(ClipToWorldRect(dc, wt, 0, 0, 100, 10), 2);
    EXPECT_EQ(dc.ClipRect(), (DevRect{0, 0, 100, 100}));
    EXPECT_EQ(ClipToWorldRect(dc, wt, 50, 5, 150, 20), 2);
    EXPECT_EQ(dc.ClipRect(), (DevRect{50, 50, 100, 100}));
    EXPECT_EQ(ClipToWorldRect(dc, wt, 200, 0, 300, 1), 1);  // nothing left
    dc.ResetClip();
    EXPECT_FALSE(dc.HasClip());
}
