/*
 * Draws the inclination, bearing and slope dials onto a recording device and checks the recorded
 * lines, polygons and texts. Draw puts one dial into the box BoxOf gives for its kind, which lets
 * the tables of cases share one test body for ranges, arrow directions and the place of the
 * bearing's value. The last test fills the title items and goes through DrawDirectionBox,
 * expecting the same boxes. Several checks rely on the order of drawing: the arrow's shaft is the
 * last line, and the bearing's value follows the scale words.
 */
#include "kolv/sheet/directiondials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/kolv/sheet/frametestsheet.h"

namespace {

struct ValueTextCase {
    const char* name;
    const char* item;
    const char* expected;
};

class DialValueTextTest : public testing::TestWithParam<ValueTextCase> {};

// Decimals go only when all of them are zeros, so "90.00" becomes "90" while "30.05" stays whole.
// Text that is no number comes back unchanged.
TEST_P(DialValueTextTest, DropsOnlyZeroDecimals) {
    EXPECT_EQ(DialValueText(GetParam().item), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialValueTextTest,
                         testing::Values(ValueTextCase{"ZeroDecimal", "45.0", "45"},
                                         ValueTextCase{"TwoZeroDecimals", "90.00", "90"},
                                         ValueTextCase{"Zero", "0.0", "0"},
                                         ValueTextCase{"Whole", "30", "30"},
                                         ValueTextCase{"HalfDegree", "30.5", "30.5"},
                                         // Cutting at the first ".0" would show 30.
                                         ValueTextCase{"HundredthsKept", "30.05", "30.05"},
                                         ValueTextCase{"SmallValueKept", "0.05", "0.05"},
                                         ValueTextCase{"NineKept", "30.09", "30.09"},
                                         ValueTextCase{"Text", "abc", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class DialKind { Inclination, Bearing, Slope };

// Left and right edge in mm; the upper and lower edges are the same for the three dials, kY1 and
// kY2.
struct Box {
    double x1, x2;
};

// The edges have to agree with the boxes DrawDirectionBox uses, since the last test works out its
// expected places from the same 56, 80 and widths of 16 and 21. The slope is the default case, so
// every path returns a box.
Box BoxOf(DialKind k) {
    switch (k) {
        case DialKind::Inclination:
            return {56, 72};
        case DialKind::Bearing:
            return {80, 101};
        default:
            return {109, 125};
    }
}

// The box is 1.48 high, from which the tests take the dial's measure R = 0.26 x 1.48 = 0.3848.
constexpr double kY1 = -5.78;  // title rows 3 and 5 of the default geometry
constexpr double kY2 = -4.3;

// The text is handed on as it was entered, so reading it as a number and refusing it are left to
// the mark functions under test.
void Draw(FrameTestSheet& f, DialKind k, const char* text) {
    const Box b = BoxOf(k);
    switch (k) {
        case DialKind::Inclination:
            DrawInclinationMark(f.s, b.x1, kY1, b.x2, kY2, text);
            break;
        case DialKind::Bearing:
            DrawBearingMark(f.s, b.x1, kY1, b.x2, kY2, text);
            break;
        case DialKind::Slope:
            DrawSlopeMark(f.s, b.x1, kY1, b.x2, kY2, text);
            break;
    }
}

// Each range is 0 to 180, 360 or 90 with 0.1 allowed beyond either end: a bearing of 360.1 is
// drawn, 360.2 is not. Empty or non-numeric text must be told apart from 0, which is in range and
// would draw an arrow.
struct RangeCase {
    const char* name;
    DialKind kind;
    const char* text;
    bool drawn;
};

class DialRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(DialRangeTest, ArrowAndValueOnlyInRange) {
    const RangeCase& c = GetParam();
    FrameTestSheet f;
    Draw(f, c.kind, c.text);
    const bool arrow = !f.device.RecordsOf(RecordKind::Polygon).empty();
    const bool value = f.FindText(DialValueText(c.text) + "ﾟ") != nullptr;
    // Arrow and value are checked separately, so a dial that drops only one of the two for a
    // refused value fails.
    EXPECT_EQ(arrow, c.drawn);
    EXPECT_EQ(value, c.drawn);
    // The figure itself is always there.
    EXPECT_NE(f.FindText("90ﾟ"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialRangeTest,
    testing::Values(RangeCase{"InclinationZero", DialKind::Inclination, "0", true},
                    RangeCase{"InclinationUpright", DialKind::Inclination, "180", true},
                    RangeCase{"InclinationUpperBound", DialKind::Inclination, "180.1", true},
                    RangeCase{"InclinationBeyond", DialKind::Inclination, "181", false},
                    RangeCase{"InclinationLowerBound", DialKind::Inclination, "-0.1", true},
                    RangeCase{"InclinationNegative", DialKind::Inclination, "-1", false},
                    RangeCase{"InclinationEmpty", DialKind::Inclination, "", false},
                    RangeCase{"InclinationText", DialKind::Inclination, "鉛直", false},
                    RangeCase{"BearingFullTurn", DialKind::Bearing, "360", true},
                    RangeCase{"BearingUpperBound", DialKind::Bearing, "360.1", true},
                    RangeCase{"BearingBeyond", DialKind::Bearing, "360.2", false},
                    RangeCase{"BearingLowerBound", DialKind::Bearing, "-0.1", true},
                    RangeCase{"BearingNegative", DialKind::Bearing, "-0.2", false},
                    RangeCase{"SlopeVertical", DialKind::Slope, "90", true},
                    RangeCase{"SlopeUpperBound", DialKind::Slope, "90.1", true},
                    RangeCase{"SlopeBeyond", DialKind::Slope, "90.2", false},
                    RangeCase{"SlopeLowerBound", DialKind::Slope, "-0.1", true},
                    RangeCase{"SlopeNegative", DialKind::Slope, "-0.2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The three dials count from different directions. Inclination starts straight down and turns
// through right to up at 180, bearing starts up and turns clockwise, slope starts level to the
// right and ends down at 90.
struct DirectionCase {
    const char* name;
    DialKind kind;
    const char* text;
    int dx;  // sign of the arrow across: -1 left, 0 none, 1 right
    int dy;  // sign down the page: -1 up, 0 none, 1 down
};

class DialArrowTest : public testing::TestWithParam<DirectionCase> {};

TEST_P(DialArrowTest, PointsTheWayTheValueSays) {
    const DirectionCase& c = GetParam();
    FrameTestSheet f;
    Draw(f, c.kind, c.text);
    const auto polygons = f.device.RecordsOf(RecordKind::Polygon);
    // Exactly one head is allowed; the scale of the figure must not add polygons of its own.
    ASSERT_EQ(polygons.size(), 1u);
    // The shaft is the last line: from the dial's centre to the tip, which is
    // also the first point of the head.
    const DrawRecord shaft = f.Lines().back();
    const DevPoint from = shaft.points[0];
    const DevPoint tip = shaft.points[1];
    // The head has to start where the shaft ends, or the arrow would come apart.
    EXPECT_EQ(polygons[0].points[0], tip);
    const int dx = tip.x - from.x;
    const int dy = tip.y - from.y;
    // One pixel either way counts as none, since rounding to whole pixels can shift an arrow that
    // lies along an axis: -1 gives 0, -2 gives -1.
    auto sign = [](int v) { return std::abs(v) <= 1 ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(dx), c.dx) << dx;
    EXPECT_EQ(sign(dy), c.dy) << dy;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialArrowTest,
    testing::Values(DirectionCase{"InclinationZeroDown", DialKind::Inclination, "0", 0, 1},
                    DirectionCase{"InclinationNinetyRight", DialKind::Inclination, "90", 1, 0},
                    DirectionCase{"InclinationUpright", DialKind::Inclination, "180", 0, -1},
                    DirectionCase{"InclinationFortyFive", DialKind::Inclination, "45", 1, 1},
                    DirectionCase{"BearingNorth", DialKind::Bearing, "0", 0, -1},
                    DirectionCase{"BearingFullTurnNorth", DialKind::Bearing, "360", 0, -1},
                    DirectionCase{"BearingEast", DialKind::Bearing, "90", 1, 0},
                    DirectionCase{"BearingSouth", DialKind::Bearing, "180", 0, 1},
                    DirectionCase{"BearingWest", DialKind::Bearing, "270", -1, 0},
                    DirectionCase{"SlopeLevel", DialKind::Slope, "0", 1, 0},
                    DirectionCase{"SlopeVertical", DialKind::Slope, "90", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The bearing's value at 2.5 mm type (the dial's 7 pt): where it stands
// clear of 北 in its place over the 270 word it stays there; a longer value
// moves left of 北, in smaller type where the room needs it, on two lines
// only where even the smallest type is too wide. Never over 北 nor over the
// box's left rule.
struct BearingValueCase {
    // The field smaller means type below the 25 px selected in the test, and lines is the number
    // of texts the value is split into.
    const char* name;
    const char* item;
    bool inPlace;
    bool smaller;
    size_t lines;
};

class BearingValueTest : public testing::TestWithParam<BearingValueCase> {};

TEST_P(BearingValueTest, StandsClearOfNorth) {
    const BearingValueCase& c = GetParam();
    FrameTestSheet f;
    FontSpec dialType;
    // Selected before drawing, because the size of the written value is compared with it further
    // down. The sign is dropped there, so only the size counts.
    dialType.height = -25;  // 10 px a mm
    f.device.SelectFont(dialType);
    Draw(f, DialKind::Bearing, c.item);
    // Ink across of a text as the device lays it out.
    auto span = [](const DrawRecord& r) {
        // A separate device measures with the font stored in the record, which leaves the font and
        // the records of the sheet's device alone. The result is the left and right end of the
        // text's first line in pixels.
        RecordingDevice measure;
        measure.SelectFont(r.font);
        const int x = r.lines.at(0).x;
        return std::pair<int, int>{x, x + measure.TextExtent(r.lines[0].text).cx};
    };
    const DrawRecord* north = f.FindText("北");
    ASSERT_NE(north, nullptr);
    // The value is written after the eight scale words.
    std::vector<DrawRecord> value = f.device.RecordsOf(RecordKind::TextInRect);
    // Stops the test before the erase below, which would run past the end of the list with fewer
    // than eight texts.
    ASSERT_GE(value.size(), 8u);
    value.erase(value.begin(), value.begin() + 8);
    ASSERT_EQ(value.size(), c.lines);
    std::string joined;
    for (size_t k = 0; k < value.size(); ++k) {
        const DrawRecord& line = value[k];
        joined += line.text;
        // Lines one under the other.
        if (k > 0) EXPECT_GE(line.rect.top, value[k - 1].rect.bottom) << line.text;
        // The value may touch the left end of 北 but not pass it, while it has to stay strictly to
        // the right of the box's left rule at 80.
        EXPECT_LE(span(line).second, span(*north).first) << line.text;
        EXPECT_GT(span(line).first, f.Px(80)) << line.text;
        EXPECT_EQ(std::abs(line.font.height) < 25, c.smaller) << line.text;
    }
    // The pieces joined without a separator must give the whole value with its degree sign, so
    // splitting may neither lose nor repeat a character.
    EXPECT_EQ(joined, DialValueText(c.item) + "ﾟ");
    // In place: centred between the box's left rule and 6R left of the centre.
    const double r = 0.26 * (kY2 - kY1);
    // With R = 0.3848 the right edge in place is 80 + 10.5 - 2.31, about 88.19 mm. The comparison
    // works both ways: a value that has moved must miss this edge by more than one pixel.
    EXPECT_EQ(std::abs(value[0].rect.right - f.Px(80 + 0.5 * 21 - 6 * r)) <= 1, c.inPlace);
}

// The shown text decides, not the entered one: "360.00" is written as 360 and keeps its place.
// With growing length, "12.5" only moves, "129.77" also shrinks, and the ten decimals need a
// second line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BearingValueTest,
    testing::Values(BearingValueCase{"ThreeFigures", "225", true, false, 1},
                    BearingValueCase{"ThreeZeros", "000", true, false, 1},
                    BearingValueCase{"FullTurnWithZeroDecimals", "360.00", true, false, 1},
                    BearingValueCase{"TwoFiguresWithADecimal", "12.5", false, false, 1},
                    BearingValueCase{"ThreeFiguresWithDecimals", "129.77", false, true, 1},
                    BearingValueCase{"SouthWestWithDecimals", "256.46", false, true, 1},
                    BearingValueCase{"ManyDecimals", "0.0000000001", false, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The second check catches a value cut at its first ".0", which would leave a plausible but wrong
// 30.
TEST(Dials, ValueWithHundredthsIsShownWhole) {
    FrameTestSheet f;
    Draw(f, DialKind::Inclination, "30.05");
    EXPECT_NE(f.FindText("30.05ﾟ"), nullptr);
    EXPECT_EQ(f.FindText("30ﾟ"), nullptr);
}

// Items 24, 25 and 26 hold inclination, bearing and slope. The bearing is given as text that is no
// number, so that one refused value is seen to leave the other two dials as they are.
TEST(Dials, DirectionBoxReadsItemsIntoTheirBoxes) {
    FrameTestSheet f;
    f.tables.TitleItems[24] = "45.0";
    f.tables.TitleItems[25] = "abc";
    f.tables.TitleItems[26] = "10";
    DrawDirectionBox(f.s);
    // Inclination and slope values, no bearing value: two arrows.
    EXPECT_EQ(f.device.RecordsOf(RecordKind::Polygon).size(), 2u);
    const DrawRecord* inclination = f.FindText("45ﾟ");
    ASSERT_NE(inclination, nullptr);
    // At (cx + 10R, cy + R): cx = 56 + 0.36 x 16, R = 0.26 x 1.48.
    const double r = 0.26 * 1.48;
    // In numbers this is 61.76 + 3.848, about 65.61 mm.
    EXPECT_NEAR(inclination->points[0].x, f.Px(56 + 0.36 * 16 + 10 * r), 1);
    EXPECT_NE(f.FindText("10ﾟ"), nullptr);
    // The bearing's value stands over its 270 word, left of the dial.
    FrameTestSheet bearing;
    // A fresh sheet with only the bearing filled in keeps the records of the first one intact for
    // the last two checks.
    bearing.tables.TitleItems[25] = "225";
    DrawDirectionBox(bearing.s);
    const DrawRecord* value = bearing.FindText("225ﾟ");
    ASSERT_NE(value, nullptr);
    const double cx = 80 + 0.5 * 21;
    // The middle between the left rule at 80 and 90.5 - 2.31 = 88.19 is about 84.10 mm; one pixel
    // is allowed for rounding.
    EXPECT_NEAR((value->rect.left + value->rect.right) / 2.0, bearing.Px((80 + cx - 6 * r) / 2), 1);
    // Back on the first sheet: the dial's own words are written even though its bearing was
    // refused.
    EXPECT_NE(f.FindText("北"), nullptr);
    EXPECT_NE(f.FindText("水平"), nullptr);
}

}  // namespace
