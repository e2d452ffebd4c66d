// The pattern dispatcher, the list of known codes, and the painters of codes
// 1 to 900 and 8100 to 20200, looked at in world units.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/layermarks.h"
#include "common/patterndispatch.h"
#include "common/patternfamilies.h"
#include "common/patternregistry.h"
#include "common/recordingdevice.h"
#include "tests/common/patterntestutil.h"

namespace {

using namespace patterntest;

void ExpectShape(const WorldShape& s, WorldShapeKind kind, double x, double y, double rx,
                 double ry = 0) {
    EXPECT_EQ(s.kind, kind);
    EXPECT_NEAR(s.x, x, kTol);
    EXPECT_NEAR(s.y, y, kTol);
    EXPECT_NEAR(s.rx, rx, kTol);
    EXPECT_NEAR(s.ry, ry, kTol);
}

bool SameShapes(const std::vector<WorldShape>& a, const std::vector<WorldShape>& b,
                double tolerance = kTol) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const WorldShape& p = a[i];
        const WorldShape& q = b[i];
        if (p.kind != q.kind || p.penWidth != q.penWidth) return false;
        for (auto [u, v] : {std::pair{p.x, q.x},
                            {p.y, q.y},
                            {p.x2, q.x2},
                            {p.y2, q.y2},
                            {p.rx, q.rx},
                            {p.ry, q.ry},
                            {p.sx, q.sx},
                            {p.sy, q.sy},
                            {p.ex, q.ex},
                            {p.ey, q.ey}}) {
            if (std::fabs(u - v) > tolerance) return false;
        }
    }
    return true;
}

// The codes whose painters live in this group of files.
// A device that only counts what it is asked to draw.
class CountingDevice : public DrawDevice {
public:
    long shapes = 0;
    int DpiX() const override { return 96; }
    int DpiY() const override { return 96; }

protected:
    void DoLine(const DevPen&, DevPoint, DevPoint) override { ++shapes; }
    void DoPolyline(const DevPen&, const std::vector<DevPoint>&) override { ++shapes; }
    void DoRectangle(const DevPen&, const DevBrush&, DevRect) override { ++shapes; }
    void DoEllipse(const DevPen&, const DevBrush&, DevRect) override { ++shapes; }
    void DoArc(const DevPen&, DevRect, double, double) override { ++shapes; }
    void DoPolygon(const DevPen&, const DevBrush&, const std::vector<DevPoint>&) override {
        ++shapes;
    }
    void DoStretchImage(DevRect, const DevImage&, DevRect, RasterOp) override {}
    bool DoSelectFont(const FontSpec&) override { return true; }
    void DoTextOut(int, int, std::string_view) override {}
    void DoDrawText(DevRect, std::string_view, int, const TextLayout&) override {}
    DevSize DoTextExtent(std::string_view) override { return {}; }
    DevTextMetrics DoTextMetrics() override { return {}; }
    void DoClipChanged() override {}
};

const std::vector<int> kOwnCodes = {
    1,    2,     3,     4,     5,     6,     7,     8,     10,    20,    30,    40,    50,   100,
    200,  300,   400,   500,   600,   700,   800,   900,   8100,  8200,  8300,  8400,  8500, 8600,
    8700, 10000, 10001, 10002, 10003, 10004, 10091, 10092, 10093, 20001, 20002, 20100, 20200};

}  // namespace

// --- Classes of pattern numbers ------------------------------------------

struct ClassCase {
    int number;
    int expected;
};

class PatternClassify : public testing::TestWithParam<ClassCase> {};

TEST_P(PatternClassify, NumberGivesItsClass) {
    EXPECT_EQ(ClassifyPatternCode(GetParam().number), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternClassify,
                         testing::Values(ClassCase{10000, 7}, ClassCase{10001, 8},
                                         ClassCase{10002, 9}, ClassCase{10003, 10},
                                         ClassCase{10004, 11}, ClassCase{10005, 4},
                                         ClassCase{19999, 4}, ClassCase{20100, 3},
                                         ClassCase{95000, 6}, ClassCase{90000, 6},
                                         ClassCase{99999, 6}, ClassCase{89999, 3}, ClassCase{5, 3},
                                         ClassCase{0, 3}, ClassCase{1234, 3}));

// --- The list of known codes ---------------------------------------------

TEST(PatternRegistry, EveryCodeIsRegisteredOnceInOrder) {
    const std::vector<int> codes = RegisteredPatternCodes();
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end())
        << "a code is registered twice";
    for (int code : kOwnCodes) {
        EXPECT_NE(FindPatternPainter(code), nullptr) << code;
    }
}

TEST(PatternRegistry, ScanFindsExactlyTheCodesOfTheTable) {
    // The code table of the pattern library, every group.
    const std::vector<int> table = {
        1,     2,     3,     4,     5,     6,     7,     8,     10,    20,   30,    40,
        50,    100,   200,   300,   400,   500,   600,   700,   800,   900,  1100,  1200,
        1300,  1400,  1500,  1600,  1700,  2100,  2200,  2300,  2400,  2500, 2600,  2700,
        2800,  2900,  3000,  3100,  3300,  3400,  3500,  3600,  3800,  4100, 4200,  4300,
        4400,  4500,  4600,  4700,  4800,  4900,  5000,  5100,  5200,  6100, 6200,  6300,
        6400,  6800,  6900,  8100,  8200,  8300,  8400,  8500,  8600,  8700, 10000, 10001,
        10002, 10003, 10004, 10091, 10092, 10093, 20001, 20002, 20100, 20200};
    std::vector<int> found;
    for (int code = -5; code <= 100000; ++code) {
        if (FindPatternPainter(code)) found.push_back(code);
    }
    EXPECT_EQ(found, table);
}

class PatternUnknownCode : public testing::TestWithParam<int> {};

TEST_P(PatternUnknownCode, DrawsNothingAndGivesZero) {
    RecordingDevice dc;
    const WorldTransform wt;
    EXPECT_EQ(DrawPatternElement(dc, wt, GetParam(), 0, 0, 20, 5, 1, 1, 0, 0), 0);
    EXPECT_TRUE(dc.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternUnknownCode,
                         testing::Values(9, 60, 1000, 3200, 3700, 7000, 9000, 10005, 0, -1));

// --- Worked cases ---------------------------------------------------------

TEST(PatternCode1, RowsOfCirclesStepLeftAndDown) {
    const std::vector<WorldShape> log = Draw(1, PatternBox(0, 0, 12, 10));
    ASSERT_GE(log.size(), 7u);
    const double xs[] = {11, 9, 7, 5, 3, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ExpectShape(log[i], WorldShapeKind::Circle, xs[i], 0.1 + 0.2 * i, 12.0 / 130);
    }
    // The next row starts 0.13 W = 1.56 lower, again at the right.
    ExpectShape(log[6], WorldShapeKind::Circle, 11, 1.66, 12.0 / 130);
    // Rows at 0.1, 1.66, ..., 9.46; the last one stops where y would pass
    // depth2 - radius.
    EXPECT_NEAR(log.back().y, 9.46 + 0.4, kTol);
}

TEST(PatternCode1, FlagMovesTheFirstRowDown) {
    const std::vector<WorldShape> log = Draw(1, PatternBox(0, 0, 12, 10, 1.0, 1));
    ASSERT_FALSE(log.empty());
    ExpectShape(log[0], WorldShapeKind::Circle, 11, 0.85, 12.0 / 130);
}

TEST(PatternCode1, HalfFillKeepsTheRightPartOfTheLayoutInTheLeftHalf) {
    const std::vector<WorldShape> log = Draw(1, PatternBox(0, 0, 12, 10, 0.5));
    ASSERT_GE(log.size(), 4u);
    ExpectShape(log[0], WorldShapeKind::Circle, 5, 0.1, 12.0 / 130);
    ExpectShape(log[1], WorldShapeKind::Circle, 3, 0.3, 12.0 / 130);
    ExpectShape(log[2], WorldShapeKind::Circle, 1, 0.5, 12.0 / 130);
    ExpectShape(log[3], WorldShapeKind::Circle, 5, 1.66, 12.0 / 130);
}

TEST(PatternCode5, LinesFallOneTenthOfTheWidthAndStopAtTheBottom) {
    // Rows at 0, 1.3, 2.6 and 3.9; the last starts 0.4 above depth2.
    ExpectLines(Draw(5, PatternBox(0, 0, 10, 4.3)),
                {{10, 0, 0, 1}, {10, 1.3, 0, 2.3}, {10, 2.6, 0, 3.6}, {10, 3.9, 6, 4.3}});
}

TEST(PatternCode100, CircleNearTheBottomBecomesItsUpperHalf) {
    // W = 40: p = 0.4, rows at 0.5, 1.5, 2.5; depth2 2.7 lies within p of 2.5.
    const std::vector<WorldShape> log = Draw(100, PatternBox(0, 0, 40, 2.7));
    ASSERT_EQ(log.size(), 6u);
    ExpectShape(log[0], WorldShapeKind::Circle, 80.0 / 9, 0.5, 0.4);
    ExpectShape(log[1], WorldShapeKind::Circle, 240.0 / 9, 0.5, 0.4);
    ExpectShape(log[2], WorldShapeKind::Circle, 160.0 / 9, 1.5, 0.4);
    ExpectShape(log[3], WorldShapeKind::Circle, 320.0 / 9, 1.5, 0.4);
    ExpectShape(log[4], WorldShapeKind::Arc, 80.0 / 9, 2.5, 0.4);
    EXPECT_NEAR(log[4].sx, 80.0 / 9 + 4, kTol);  // from the right ...
    EXPECT_NEAR(log[4].ex, 80.0 / 9 - 4, kTol);  // ... to the left: the upper half
    EXPECT_NEAR(log[4].sy, 2.5, kTol);
}

TEST(PatternCode600, FullWidthLinesWhateverTheFlag) {
    const std::vector<WorldShape> plain = Draw(600, PatternBox(2, 0, 42, 4));
    ExpectLines(plain,
                {{2, 0.5, 42, 0.5}, {2, 1.5, 42, 1.5}, {2, 2.5, 42, 2.5}, {2, 3.5, 42, 3.5}});
    EXPECT_TRUE(SameShapes(plain, Draw(600, PatternBox(2, 0, 42, 4, 1.0, 1))));
}

TEST(PatternCode900, ShortArmIsDrawnOnlyWhenItFitsInTheBox) {
    // W = 60, s = 10, fill 0.85: L = x1 - 9, so the first element of a row
    // stands at x1 + 1. Its short arm would reach to x1 - 2: left out. The
    // other two arms and the elements further right are drawn whole.
    const std::vector<WorldShape> log = Draw(900, PatternBox(0, 0, 60, 1.2, 0.85));
    const double y = 0.75, h = 0.375;
    ASSERT_GE(log.size(), 8u);
    ExpectLine(log[0], {1, y, 8, y - h});
    ExpectLine(log[1], {1, y, 1, y + h});
    ExpectLine(log[2], {21, y, 18, y - h});
    ExpectLine(log[3], {21, y, 28, y - h});
    ExpectLine(log[4], {21, y, 21, y + h});
}

TEST(PatternLayerMarks, WorkedLines) {
    const PatternBox box(0, 0, 12, 10);
    ExpectLines(Draw(10003, box), {{10, 0, 0, 10}, {12, 0, 2, 10}});
    ExpectLines(Draw(10002, box), {{10, 0, 0, 10}, {12, 0, 2, 10}, {0, 0, 10, 10}, {2, 0, 12, 10}});
    ExpectLines(Draw(10001, box), {{10, 0, 0, 10}, {12, 0, 2, 10}, {0, 0, 12, 10}});
    ExpectLines(Draw(10000, box), {{0, 0, 12, 10}, {0, 10, 12, 0}});
    ExpectLines(Draw(10004, box), {{12, 0, 0, 10}});
}

TEST(PatternLayerMarks, FillFractionChangesNothing) {
    for (int code = 10000; code <= 10004; ++code) {
        EXPECT_TRUE(SameShapes(Draw(code, PatternBox(3, 1, 15, 11, 0.3)),
                               Draw(code, PatternBox(3, 1, 15, 11, 1.0))))
            << code;
    }
}

TEST(PatternLayerMarks, DirectPaintersDrawTheSameAsTheDispatcherWithoutClip) {
    using Direct = void (*)(DrawDevice&, const WorldTransform&, double, double, double, double,
                            double, int, DevColor);
    const Direct direct[] = {PaintLayerMark10000, PaintLayerMark10001, PaintLayerMark10002,
                             PaintLayerMark10003, PaintLayerMark10004};
    WorldTransform wt;
    wt.SetDevice(96, 96, 100, 100);
    for (int i = 0; i < 5; ++i) {
        RecordingDevice viaDispatcher;
        DrawPatternElement(viaDispatcher, wt, 10000 + i, 2, 1, 14, 3, 0.3, 2, 0x0000FF, 0);
        RecordingDevice viaDirect;
        direct[i](viaDirect, wt, 2, 1, 14, 3, 0.0, 2, 0x0000FF);
        const auto a = viaDispatcher.RecordsOf(RecordKind::Line);
        const auto b = viaDirect.RecordsOf(RecordKind::Line);
        ASSERT_EQ(a.size(), b.size()) << i;
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].points, b[k].points);
            EXPECT_EQ(a[k].pen, b[k].pen);
        }
        EXPECT_TRUE(viaDirect.RecordsOf(RecordKind::Clip).empty());
        RecordingDevice tiny;
        direct[i](tiny, wt, 2, 1, 2.0009, 3, 1.0, 2, 0);
        EXPECT_TRUE(tiny.Records().empty());
    }
}

TEST(PatternCode20001, LinesStartOneStepAboveTheBox) {
    ExpectLines(Draw(20001, PatternBox(0, 0, 10, 1)), {{10, -0.33, 0, 0.67},
                                                       {10, 0, 0, 1},
                                                       {10, 0.33, 0, 1.33},
                                                       {10, 0.66, 0, 1.66},
                                                       {10, 0.99, 0, 1.99}});
}

TEST(PatternCode20200, VerticalsFromTheLayoutEdgeHorizontalsFromTheBoxEdge) {
    // W = 16, fill 0.5: L = -8, R = 8; verticals every 2 from -6, one pixel heavier.
    const std::vector<WorldShape> log = Draw(20200, PatternBox(0, 0, 16, 0.2, 0.5), 2);
    std::vector<double> verticals;
    for (const WorldShape& s : log) {
        EXPECT_EQ(s.penWidth, 3);
        if (s.x == s.x2) {
            verticals.push_back(s.x);
            EXPECT_NEAR(s.y, 0, kTol);
            EXPECT_NEAR(s.y2, 0.2, kTol);
        } else {
            EXPECT_NEAR(s.x, 0, kTol);
            EXPECT_NEAR(s.x2, 8, kTol);
        }
    }
    const std::vector<double> expected = {-6, -4, -2, 0, 2, 4, 6};
    ASSERT_EQ(verticals.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(verticals[i], expected[i], kTol);
    // Horizontals every 16/130 from 16/130 while above 0.2: one row only.
    EXPECT_EQ(log.size(), expected.size() + 1);
}

// --- One case per family, worked out by hand ------------------------------

TEST(PatternFamilies, SymbolRowsCode200) {
    // W = 8: col 1, circles of radius W/130 at 1, 3, 5, 7, first row W/65,
    // rows W/40 apart.
    const std::vector<WorldShape> log = Draw(200, PatternBox(0, 0, 8, 0.5));
    ASSERT_EQ(log.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        ExpectShape(log[k], WorldShapeKind::Circle, 1 + 2 * k, 8.0 / 65, 8.0 / 130);
        ExpectShape(log[4 + k], WorldShapeKind::Circle, 1 + 2 * k, 8.0 / 65 + 0.2, 8.0 / 130);
    }
}

TEST(PatternFamilies, StaggeredRowsCode300) {
    // W = 12: col 2, barred diamonds 0.5 by 0.05 (no circle: r = 24), rows
    // W/80 apart from 0.15; three at 2, 6, 10, then two at 3.6, 7.6.
    const std::vector<WorldShape> log = Draw(300, PatternBox(0, 0, 12, 0.4));
    ASSERT_EQ(log.size(), 5u);
    const double xs[] = {2, 6, 10, 3.6, 7.6};
    for (int k = 0; k < 5; ++k) {
        ExpectShape(log[k], WorldShapeKind::DiamondWithBar, xs[k], k < 3 ? 0.15 : 0.3, 0.5, 0.05);
    }
}

TEST(PatternFamilies, BarredDiamondsWithCirclesWhenNarrow) {
    // r = 22: each barred diamond gets a circle of 0.8 of its half height.
    const std::vector<WorldShape> log =
        DrawWith(PatternBox(0, 0, 22, 0.4), [](PatternCanvas& pc, const PatternBox& b) {
            PaintSymbolRows(pc, b, 11, 10, 2, 1, 22, 1, 1);
        });
    ASSERT_EQ(log.size(), 2u);
    ExpectShape(log[0], WorldShapeKind::DiamondWithBar, 2, 0.22, 1, 0.1);
    ExpectShape(log[1], WorldShapeKind::Circle, 2, 0.22, 0.08);
}

TEST(PatternFamilies, EllipseRows) {
    // W = 12, (3, 8, 2, 2, 6; 1, 1): col 4, rx 2, ry 0.18, rows 0.3 apart
    // from 0.36; one ellipse at 8.8, then one at 4; a row within 2 ry of the
    // bottom gets the upper half only.
    const std::vector<WorldShape> log =
        DrawWith(PatternBox(0, 0, 12, 1.2), [](PatternCanvas& pc, const PatternBox& b) {
            PaintEllipseRows(pc, b, 3, 8, 2, 2, 6, 1, 1);
        });
    ASSERT_EQ(log.size(), 3u);
    ExpectShape(log[0], WorldShapeKind::Ellipse, 8.8, 0.36, 2, 0.18);
    ExpectShape(log[1], WorldShapeKind::Ellipse, 4, 0.66, 2, 0.18);
    ExpectShape(log[2], WorldShapeKind::Arc, 8.8, 0.96, 0.18);
    EXPECT_NEAR(log[2].sx, 10.8, kTol);
    EXPECT_NEAR(log[2].ex, 6.8, kTol);
}

TEST(PatternFamilies, TriangleRowsCode8100) {
    // W = 12: s 2, a 0.15; apexes at 2, 6, 10 on 0.075, feet 1.2 either side.
    const std::vector<WorldShape> log = Draw(8100, PatternBox(0, 0, 12, 0.3));
    ExpectLines(log, {{2, 0.075, 0.8, 0.225},
                      {2, 0.075, 3.2, 0.225},
                      {0.8, 0.225, 3.2, 0.225},
                      {6, 0.075, 4.8, 0.225},
                      {6, 0.075, 7.2, 0.225},
                      {4.8, 0.225, 7.2, 0.225},
                      {10, 0.075, 8.8, 0.225},
                      {10, 0.075, 11.2, 0.225},
                      {8.8, 0.225, 11.2, 0.225}});
    EXPECT_TRUE(SameShapes(
        log, DrawWith(PatternBox(0, 0, 12, 0.3), [](PatternCanvas& pc, const PatternBox& b) {
            PaintTriangleRows(pc, b, 0);
        })));
}

TEST(PatternFamilies, TriangleCutAtTheLeftEdge) {
    // Fill 0.9: L = -1.2, the first apex at 0.8 with its left foot at -0.4:
    // no left side; the base starts at x1 - 0.001.
    const std::vector<WorldShape> log = Draw(8100, PatternBox(0, 0, 12, 0.3, 0.9));
    ASSERT_GE(log.size(), 2u);
    ExpectLine(log[0], {0.8, 0.075, 2.0, 0.225});
    ExpectLine(log[1], {-0.001, 0.225, 2.0, 0.225});
}

TEST(PatternFamilies, SlashAndPlusRowsCode8700) {
    // W = 15: s 2.5, u 1, a 0.1875, c 0.1; the first row at a/2.
    const double y = 0.09375, d = 0.225;
    const std::vector<WorldShape> log = Draw(8700, PatternBox(0, 0, 15, 0.35));
    ExpectLines(log, {{1.5, y, 3.5, y + d},
                      {8.5, y, 6.5, y + d},
                      {13.5, y, 11.5, y + d},
                      {5, y, 5, y + 0.2},
                      {4, y + 0.1, 6, y + 0.1},
                      {10, y, 10, y + 0.2},
                      {9, y + 0.1, 11, y + 0.1}});
}

TEST(PatternFamilies, OpeningStrokesCode8500) {
    // W = 36: s 6, r 0.6, q 1; rows 1.2 apart from 0.3, every other one moved by q.
    const std::vector<WorldShape> log = Draw(8500, PatternBox(0, 0, 36, 2.2));
    ASSERT_EQ(log.size(), 12u);
    ExpectLine(log[0], {4, 0.3, 1, 0.9});
    ExpectLine(log[1], {7, 0.3, 10, 0.9});
    ExpectLine(log[2], {16, 0.3, 13, 0.9});
    ExpectLine(log[6], {5, 1.5, 2, 2.1});
}

TEST(PatternFamilies, VerticalHatchCode10092) {
    // W = 8: solid lines at 2, 4, 6 (8 is R and not drawn), dashed ones at
    // 1, 3, 5, 7 with dashes 0.08 long every 2/15, the last cut at 0.45.
    const std::vector<WorldShape> log = Draw(10092, PatternBox(0, 0, 8, 0.45));
    ASSERT_EQ(log.size(), 3u + 4u * 4u);
    ExpectLine(log[0], {2, 0, 2, 0.45});
    ExpectLine(log[2], {6, 0, 6, 0.45});
    ExpectLine(log[3], {1, 0, 1, 0.08});
    ExpectLine(log[4], {1, 2.0 / 15, 1, 2.0 / 15 + 0.08});
    ExpectLine(log[6], {1, 0.4, 1, 0.45});
    ExpectLine(log.back(), {7, 0.4, 7, 0.45});
}

TEST(PatternFamilies, Code8400IsThePictureOfTheSlantedStrokesTwice) {
    const PatternBox box(0, 0, 24, 1.5, 0.8);
    std::vector<WorldShape> once = DrawWith(
        box, [](PatternCanvas& pc, const PatternBox& b) { PaintSlantedStrokeRows(pc, b); });
    ASSERT_FALSE(once.empty());
    std::vector<WorldShape> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_TRUE(SameShapes(Draw(8400, box), twice));
    // First A row of W = 24: s 4, r = v = 0.4, a 0.5; the long stroke of the
    // first cell from (H + 7a, Y + 0.3r) to (H + a, Y + v - 0.3r), H = L + s.
    const std::vector<WorldShape> full =
        DrawWith(PatternBox(0, 0, 24, 1.5),
                 [](PatternCanvas& pc, const PatternBox& b) { PaintSlantedStrokeRows(pc, b); });
    ExpectLine(full[0], {7.5, 0.32, 4.5, 0.48});
    ExpectLine(full[3], {2.5, 0.2, 1.5, 0.6});
}

// --- Every code, a few boxes ----------------------------------------------

struct BoxCase {
    const char* name;
    PatternBox box;
};

const BoxCase kBoxes[] = {
    {"column", PatternBox(10, 2, 30, 12)},
    {"half_fill", PatternBox(10, 2, 30, 12, 0.5, 1)},
    {"preview", PatternBox(-5, -1, 55, 4)},
    {"thin_layer", PatternBox(0, 3, 15, 3.05, 0.99)},
};

class EveryPattern : public testing::TestWithParam<int> {};

TEST_P(EveryPattern, DrawsInsideItsClipAndRestoresTheCallersClip) {
    WorldTransform wt;
    wt.SetDevice(96, 96, 100, 100);
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        RecordingDevice dc;
        const DevRect callerClip{-1000, -1000, 30000, 30000};
        dc.IntersectClip(callerClip);
        dc.Clear();
        const PatternBox& b = c.box;
        ASSERT_EQ(DrawPatternElement(dc, wt, GetParam(), b.x1, b.depth1, b.x2, b.depth2, b.fill, 1,
                                     0x112233, b.flag),
                  1);
        const std::vector<DrawRecord>& records = dc.Records();
        ASSERT_GE(records.size(), 2u);
        const DevRect boxRect{wt.XToDevice(b.x1), wt.DepthToDevice(b.depth1), wt.XToDevice(b.x2),
                              wt.DepthToDevice(b.depth2)};
        EXPECT_EQ(records.front().kind, RecordKind::Clip);
        EXPECT_EQ(records.front().rect, boxRect);
        for (size_t i = 1; i + 2 < records.size(); ++i) {
            EXPECT_NE(records[i].kind, RecordKind::Clip);
            EXPECT_NE(records[i].kind, RecordKind::ResetClip);
        }
        EXPECT_TRUE(dc.HasClip());
        EXPECT_EQ(dc.ClipRect(), callerClip);
    }
}

TEST_P(EveryPattern, DrawsSomethingInAColumn) {
    const std::vector<WorldShape> log = Draw(GetParam(), PatternBox(10, 2, 30, 12));
    EXPECT_FALSE(log.empty());
    // The pen asked for, or one pixel heavier for the patterns drawn so.
    for (const WorldShape& s : log) EXPECT_TRUE(s.penWidth == 1 || s.penWidth == 2);
}

TEST_P(EveryPattern, TinyBoxDrawsNothing) {
    for (const PatternBox& box : {PatternBox(0, 0, 0.0009, 10), PatternBox(0, 0, 20, 0.0009),
                                  PatternBox(20, 0, 0, 10), PatternBox(0, 10, 20, 0)}) {
        RecordingDevice dc;
        const WorldTransform wt;
        std::vector<WorldShape> log;
        PatternCanvas pc(dc, wt, 1, 0, &log);
        EXPECT_EQ(DrawPatternOnCanvas(pc, GetParam(), box), 1);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(dc.Records().empty());
    }
}

TEST_P(EveryPattern, AbsurdBoxStillEnds) {
    // A thousandth of a millimetre wide and a kilometre deep: millions of
    // rows if nothing stopped them.
    CountingDevice dc;
    const WorldTransform wt;
    EXPECT_EQ(DrawPatternElement(dc, wt, GetParam(), 0, 0, 0.001, 1000, 1, 1, 0, 0), 1);
    EXPECT_GT(dc.shapes, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, EveryPattern, testing::ValuesIn(RegisteredPatternCodes()));

// The shapes moved so that the box starts at (0, 0) and scaled to a box one
// unit wide.
std::vector<WorldShape> InUnitBox(std::vector<WorldShape> log, const PatternBox& box) {
    const double W = box.W();
    auto point = [&](double& x, double& y) {
        x = (x - box.x1) / W;
        y = (y - box.depth1) / W;
    };
    for (WorldShape& s : log) {
        point(s.x, s.y);
        if (s.kind == WorldShapeKind::Line) point(s.x2, s.y2);
        if (s.kind == WorldShapeKind::Arc) {
            point(s.sx, s.sy);
            point(s.ex, s.ey);
        }
        s.rx /= W;
        s.ry /= W;
    }
    return log;
}

class PatternMovedOrWidened : public testing::TestWithParam<int> {};

// Every size and spacing follows from the width, so a box moved across the
// sheet or made wider shows the same picture, moved and scaled. Many element
// positions meet x1, L or R exactly; such an element must not come and go
// with where the column stands or how wide it is.
TEST_P(PatternMovedOrWidened, DrawsTheSamePicture) {
    // Heights that no row spacing divides, so only the layout across is tried.
    constexpr double kHeightPerWidth = 1.71373;
    for (double fill : {1.0, 0.75, 0.5, 0.3}) {
        const PatternBox reference(0, 0, 12, 12 * kHeightPerWidth, fill);
        const std::vector<WorldShape> expected = InUnitBox(Draw(GetParam(), reference), reference);
        for (double x1 : {0.3, 3.0, 27.0, 162.0, 250.1, 1000.3}) {
            for (double W : {7.0, 13.7, 20.0, 33.0}) {
                const PatternBox box(x1, 10.313, x1 + W, 10.313 + W * kHeightPerWidth, fill);
                // A few limits lie 0.001 mm outside the box whatever its width.
                EXPECT_TRUE(SameShapes(InUnitBox(Draw(GetParam(), box), box), expected, 0.002 / W))
                    << "fill " << fill << ", x1 " << x1 << ", W " << W;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, PatternMovedOrWidened, testing::ValuesIn(kOwnCodes));
// Rock codes whose elements can fall exactly on x1: 1600 at fill 0.75,
// 4200 and 6400 at fill 0.5.
INSTANTIATE_TEST_SUITE_P(RockCodes, PatternMovedOrWidened, testing::Values(1600, 4200, 6400));

// Codes that the painters' own descriptions give as the picture of another.
struct AliasCase {
    int code;
    int sameAs;
    int repeats;  // the picture of `sameAs` drawn this many times
};

class PatternAlias : public testing::TestWithParam<AliasCase> {};

TEST_P(PatternAlias, DrawsLikeItsOriginal) {
    const AliasCase& c = GetParam();
    if (!FindPatternPainter(c.code) || !FindPatternPainter(c.sameAs)) {
        GTEST_SKIP() << "not both registered yet";
    }
    for (const BoxCase& box : kBoxes) {
        std::vector<WorldShape> expected;
        const std::vector<WorldShape> once = Draw(c.sameAs, box.box);
        for (int i = 0; i < c.repeats; ++i)
            expected.insert(expected.end(), once.begin(), once.end());
        // Two painters that draw nothing would also be alike.
        if (std::string_view(box.name) == "column") { EXPECT_FALSE(once.empty()) << c.sameAs; }
        EXPECT_TRUE(SameShapes(Draw(c.code, box.box), expected)) << box.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternAlias,
                         testing::Values(AliasCase{8100, 1100, 1}, AliasCase{1700, 8500, 1},
                                         AliasCase{4800, 4300, 1}, AliasCase{8400, 1200, 2}));

// --- Scaled dispatch --------------------------------------------------------

class ScaledDispatch : public testing::TestWithParam<int> {};

TEST_P(ScaledDispatch, RestoresTheVerticalFactorExactly) {
    WorldTransform wt;
    wt.SetDevice(96, 96, 100, 200);
    wt.DepthOrigin = -20;
    const double before = wt.VerticalFactor;
    RecordingDevice dc;
    DrawPatternElementScaled(dc, wt, GetParam(), 0, 20, 20, 30, 1, 1, 0, 0);
    EXPECT_EQ(wt.VerticalFactor, before);
}

INSTANTIATE_TEST_SUITE_P(Codes, ScaledDispatch, testing::Values(600, 1, 10003, 9, 3200, 10005));

// Device y positions of the horizontal lines of code 600 in a 40 mm box
// from depth 0 to 10, at a vertical scale of 1:`scale`.
std::vector<int> RowsOf600(int scale, bool scaled, DevRect* clip = nullptr) {
    WorldTransform wt;
    wt.SetDevice(96, 96, 100, scale);
    RecordingDevice dc;
    if (scaled) {
        DrawPatternElementScaled(dc, wt, 600, 0, 0, 40, 10, 1, 1, 0, 0);
    } else {
        DrawPatternElement(dc, wt, 600, 0, 0, 40, 10, 1, 1, 0, 0);
    }
    if (clip) *clip = dc.RecordsOf(RecordKind::Clip).front().rect;
    std::vector<int> ys;
    for (const DrawRecord& r : dc.RecordsOf(RecordKind::Line)) ys.push_back(r.points[0].y);
    return ys;
}

TEST(ScaledDispatchRows, KeepTheirSpacingOnPaperAtAnyScale) {
    // One row per metre at the pattern scale: 10 mm of paper, 37.8 pixels.
    DevRect clip100, clip200, clip200Scaled;
    const std::vector<int> at100 = RowsOf600(100, false, &clip100);
    const std::vector<int> at200 = RowsOf600(200, false, &clip200);
    const std::vector<int> at200Scaled = RowsOf600(200, true, &clip200Scaled);
    ASSERT_GE(at100.size(), 2u);
    ASSERT_GE(at200.size(), 2u);
    ASSERT_GE(at200Scaled.size(), 2u);
    EXPECT_NEAR(at100[1] - at100[0], 37.8, 1);
    EXPECT_NEAR(at200[1] - at200[0], 18.9, 1);
    EXPECT_NEAR(at200Scaled[1] - at200Scaled[0], 37.8, 1);
    // The scaled element covers the same device rows as the box at the sheet scale.
    EXPECT_NEAR(clip200Scaled.top, clip200.top, 1);
    EXPECT_NEAR(clip200Scaled.bottom, clip200.bottom, 1);
    EXPECT_EQ(at200Scaled.size(), at200.size() / 2);
}
