// Texts in a depth interval: placement codes, wrapping, vertical writing,
// automatic placement, text pairs and leader lines.
#include "kolv/sheet/itemtext.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/textplace.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Draws texts onto a recording device through the sheet's own functions, then compares the
// recorded alignments and pixel positions, and the depth each call returns, with worked
// expectations. Every test builds its own fixture, so no records carry over between tests; within
// one test they pile up until cleared. Expected positions go through the fixture's Px and Py, so
// both sides of a comparison are rounded to device pixels alike. The tables of cases give each
// placement code intervals both longer and shorter than the text, since the same code can switch
// alignment between them.
constexpr double kH = 0.3;
constexpr double kW = 2.0;

// One code in one interval. expectedDepth is not looked at when expectedAlign is -1, so those rows
// carry 0 there.
struct PlacementCase {
    const char* name;
    int code;
    double top;
    double bottom;
    int expectedAlign;     // -1: nothing written
    double expectedDepth;  // depth of the text's reference point
    double expectedResult;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, WritesTheTextWhereItsCodeSays) {
    const PlacementCase& c = GetParam();
    SheetFixture f;
    // The anchor x depends on the horizontal part of the flags, so the flags must be worked out
    // first and the same value passed on to the drawing call.
    const int flags = TextAlignForPlacement(c.code, 0);
    const double x = PlaceInInterval(flags, 5, 25);
    const double result =
        DrawBoxText(f.s, 5, 25, x, c.top, 0, c.bottom, flags, c.code, -1, kW, kH, "AB");
    // The result is checked before the branch because a code that writes nothing must still return
    // the interval's bottom.
    EXPECT_DOUBLE_EQ(result, c.expectedResult);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    if (c.expectedAlign < 0) {
        // TextRecords also holds texts written into a rectangle, so a code that wrongly wrapped
        // its text would be noticed here, which the plain Text records alone would miss.
        EXPECT_TRUE(f.TextRecords().empty());
        return;
    }
    // Must stop the test on failure, as the next lines index the first record.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].align, c.expectedAlign);
    EXPECT_EQ(texts[0].points[0], (DevPoint{f.Px(x), f.Py(c.expectedDepth)}));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Placement,
    ::testing::Values(
        PlacementCase{"code0_left_bottom", 0, 1.0, 2.0, kAlignLeft | kAlignBottom, 2.0, 2.0},
        PlacementCase{"code99_centre_bottom", 99, 1.0, 2.0, kAlignCenter | kAlignBottom, 2.0, 2.0},
        PlacementCase{"code2_on_bottom", 2, 1.0, 2.0, kAlignCenter | kAlignBottom, 2.0, 2.0},
        PlacementCase{"code2_short_on_baseline", 2, 1.0, 1.2, kAlignCenter | kAlignBaseline, 1.2,
                      1.2},
        PlacementCase{"code3_right", 3, 1.0, 2.0, kAlignRight | kAlignBottom, 2.0, 2.0},
        PlacementCase{"code5_centred", 5, 1.0, 2.0, kAlignCenter, 1.35, 2.0},
        PlacementCase{"code5_short_hangs_from_top", 5, 1.0, 1.2, kAlignCenter, 1.0, 1.2},
        PlacementCase{"code7_top", 7, 1.0, 2.0, kAlignLeft, 1.0, 2.0},
        PlacementCase{"code14_nothing", 14, 1.0, 2.0, -1, 0, 2.0},
        PlacementCase{"code_minus1_nothing", -1, 1.0, 2.0, -1, 0, 2.0},
        PlacementCase{"code40_nothing", 40, 1.0, 2.0, -1, 0, 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, AForcedAlignmentWritesAtTheAnchor) {
    SheetFixture f;
    // The depth 1.5 is the anchor, used because the forced alignment is not -1. A forced 0 returns
    // one character height past the bottom, 2.0 + 0.3 = 2.3, while a forced 8 returns the bottom
    // itself.
    EXPECT_DOUBLE_EQ(DrawBoxText(f.s, 5, 25, 5.2, 1.0, 1.5, 2.0, 0, 5, 0, kW, kH, "A"), 2.0 + kH);
    EXPECT_DOUBLE_EQ(DrawBoxText(f.s, 5, 25, 5.2, 1.0, 1.5, 2.0, 0, 5, 8, kW, kH, "A"), 2.0);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].points[0].y, f.Py(1.5));
    EXPECT_EQ(texts[1].align, kAlignBottom);
}

// A text of many words wraps onto several lines of 16 px (the recording
// device's default font) = 0.16 m each.
const char kLongText[] =
    "sandy gravel with cobbles up to 20 cm, some boulders, loose to medium dense, wet";

TEST(WrappedText, ATextLongerThanItsIntervalPushesTheNextOneDown) {
    SheetFixture f;
    // The interval is only 0.1 m high, less than a single line, so the returned depth has to come
    // from the measured text and not from the bottom of 1.1.
    const double result = DrawBoxText(f.s, 5, 25, 5.2, 1.0, 0, 1.1, 0, 21, -1, kW, kH, kLongText);
    const auto written = f.device.RecordsOf(RecordKind::TextInRect);
    ASSERT_EQ(written.size(), 1u);  // measuring draws nothing
    const size_t lines = written[0].lines.size();
    ASSERT_GT(lines, 1u);
    // Three lines, for example, would end at 1.0 + 3 * 0.16 = 1.48. One pixel is 0.01 m, so the
    // tolerance allows for one pixel of rounding.
    EXPECT_NEAR(result, 1.0 + lines * 0.16, 0.011);
    EXPECT_EQ(written[0].rect.top, f.Py(1.0) + 1);
}

TEST(WrappedText, ATextThatFitsReturnsTheBottomAndCode22CentresIt) {
    SheetFixture f;
    EXPECT_DOUBLE_EQ(DrawBoxText(f.s, 5, 25, 5.2, 1.0, 0, 5.0, 0, 22, -1, kW, kH, kLongText), 5.0);
    const auto written = f.device.RecordsOf(RecordKind::TextInRect);
    ASSERT_EQ(written.size(), 1u);
    const DevRect box = written[0].rect;
    // The interval 1.0 to 5.0 has its middle at 3.0. Dividing by 2.0 keeps the half pixel of a box
    // with an odd sum.
    EXPECT_NEAR((box.top + box.bottom) / 2.0, f.Py(3.0), 2);
}

TEST(WrappedText, Code23StandsOnTheBottomWhenItFits) {
    SheetFixture f;
    EXPECT_DOUBLE_EQ(DrawBoxText(f.s, 5, 25, 5.2, 1.0, 0, 5.0, 0, 23, -1, kW, kH, kLongText), 5.0);
    const auto written = f.device.RecordsOf(RecordKind::TextInRect);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NEAR(written[0].rect.bottom, f.Py(5.0), 2);
}

TEST(VerticalText, CrowdedCharactersAreWrittenOnceOnOneLine) {
    SheetFixture f;
    // Five characters of 0.3 m need 1.5 m and the interval has 1.0 m. With 4 as the last argument
    // they fall back to a single line one character height above the bottom, at 1.7.
    const double result = DrawVerticalColumnText(f.s, 5, 1.0, 25, 2.0, kW, kH, "ABCDE", 4);
    EXPECT_DOUBLE_EQ(result, 2.0);
    const auto texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ABCDE");
    EXPECT_EQ(texts[0].points[0], (DevPoint{f.Px(5), f.Py(2.0 - kH)}));
}

TEST(VerticalText, OneCharacterUnderTheOtherWithTheLongVowelTurned) {
    SheetFixture f;
    // The text is three characters but nine bytes in UTF-8, so it must be split by character and
    // not by byte.
    const double result = DrawVerticalColumnText(f.s, 5, 1.0, 25, 3.0, kW, kH, "ボーリ", 2);
    const auto texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "ボ");
    EXPECT_EQ(texts[1].text, "｜");
    EXPECT_EQ(texts[2].text, "リ");
    // Centred: 0.9 m of text in a 2 m interval starts at 1.55 m.
    EXPECT_EQ(texts[0].rect.top, f.Py(1.55) + 1);
    // The step between characters is the height passed in, 0.3 m or 30 px, and not the 16 px line
    // of the font. Subtracting Py(0) removes the sheet's origin.
    EXPECT_EQ(texts[1].rect.top - texts[0].rect.top, f.Py(kH) - f.Py(0));
    EXPECT_DOUBLE_EQ(result, 3.0);
}

TEST(VerticalText, ATextLongerThanItsIntervalReturnsItsEnd) {
    SheetFixture f;
    // Four characters need 1.2 m in an interval of 0.5 m. With 1 as the last argument they are not
    // gathered on one line but run on past the bottom, to 2.2.
    const double result = DrawVerticalColumnText(f.s, 5, 1.0, 25, 1.5, kW, kH, "ABCD", 1);
    EXPECT_NEAR(result, 1.0 + 4 * kH, 1e-9);
}

// Where a text would stand, asked before it is written, is where it is
// written: for every family of placement codes, in long and short intervals,
// and with a forced alignment. The character height is the device's line
// (16 px, 0.16 m), whose ascent is 13 px.
struct DepthsCase {
    const char* name;
    int code;
    double top;
    double bottom;
    // -1 leaves the alignment to the code; other values write at the anchor depth, which the test
    // sets to 1.5.
    int forcedAlign;
    const char* text;
};

class WrittenDepths : public ::testing::TestWithParam<DepthsCase> {};

TEST_P(WrittenDepths, AreThoseTheTextIsWrittenAt) {
    const DepthsCase& c = GetParam();
    constexpr double kLine = 0.16;
    SheetFixture f;
    const int flags = TextAlignForPlacement(c.code, 0);
    // Asked before anything is drawn, with the same interval, anchor, code and height as the
    // drawing call below. The two must be kept in step or the comparison means nothing.
    const TextDepths depths =
        BoxTextDepths(f.s, 5, 25, c.top, 1.5, c.bottom, c.code, c.forcedAlign, kLine, c.text);
    DrawBoxText(f.s, 5, 25, PlaceInInterval(flags, 5, 25), c.top, 1.5, c.bottom, flags, c.code,
                c.forcedAlign, kW, kLine, c.text);
    // The extremes start crossed, so top stays greater than bottom unless some text is covered.
    // The check of depths.written relies on this.
    int top = 1 << 30;
    int bottom = -(1 << 30);
    auto cover = [&](int from) {
        top = std::min(top, from);
        bottom = std::max(bottom, from + 16);
    };
    for (const DrawRecord& r : f.TextRecords()) {
        // A wrapped or downward text is covered line by line from the recorded line positions,
        // since its rectangle may be larger than the writing.
        if (r.kind == RecordKind::TextInRect) {
            for (const TextLine& line : r.lines) cover(line.y);
        } else if ((r.align & kAlignBaseline) == kAlignBaseline) {
            // The baseline's bits include the bottom's, so this case is compared in full and
            // tested before the bottom. Otherwise a baseline text would be placed 16 px above its
            // point instead of 13.
            cover(r.points[0].y - 13);
        } else {
            cover(r.align & kAlignBottom ? r.points[0].y - 16 : r.points[0].y);
        }
    }
    ASSERT_EQ(depths.written, top <= bottom);
    if (!depths.written) return;
    // Depths are exact while records are whole pixels, hence the tolerance of one.
    EXPECT_NEAR(f.Py(depths.top), top, 1);
    EXPECT_NEAR(f.Py(depths.bottom), bottom, 1);
}

// With a line of 0.16 m, three characters downwards take 0.48 m, so code 12 starts at 1.0 + (1.0 -
// 0.48) / 2 = 1.26. An empty text counts as not written, just like a code that writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, WrittenDepths,
    ::testing::Values(DepthsCase{"code0_on_the_bottom", 0, 1.0, 2.0, -1, "AB"},
                      DepthsCase{"code99_on_the_bottom", 99, 1.0, 2.0, -1, "AB"},
                      DepthsCase{"code2_short_on_its_baseline", 2, 1.0, 1.1, -1, "AB"},
                      DepthsCase{"code3_long", 3, 1.0, 2.0, -1, "AB"},
                      DepthsCase{"code5_centred", 5, 1.0, 2.0, -1, "AB"},
                      DepthsCase{"code6_short_from_the_top", 6, 1.0, 1.1, -1, "AB"},
                      DepthsCase{"code8_from_the_top", 8, 1.0, 2.0, -1, "AB"},
                      DepthsCase{"code11_downwards_at_the_top", 11, 1.0, 2.0, -1, "ABC"},
                      DepthsCase{"code12_downwards_in_the_middle", 12, 1.0, 2.0, -1, "ABC"},
                      DepthsCase{"code13_downwards_at_the_bottom", 13, 1.0, 2.0, -1, "ABC"},
                      DepthsCase{"code15_crowded_on_one_line", 15, 1.0, 1.2, -1, "ABCDE"},
                      DepthsCase{"code21_wrapped_past_the_bottom", 21, 1.0, 1.1, -1, kLongText},
                      DepthsCase{"code22_centred", 22, 1.0, 3.0, -1, "AB"},
                      DepthsCase{"code23_on_the_bottom", 23, 1.0, 3.0, -1, "AB"},
                      DepthsCase{"code23_past_the_bottom", 23, 1.0, 1.1, -1, kLongText},
                      DepthsCase{"forced_top", 5, 1.0, 2.0, kAlignTop, "AB"},
                      DepthsCase{"forced_bottom", 5, 1.0, 2.0, kAlignBottom, "AB"},
                      DepthsCase{"forced_baseline", 5, 1.0, 2.0, kAlignBaseline, "AB"},
                      DepthsCase{"code14_nothing", 14, 1.0, 2.0, -1, "AB"},
                      DepthsCase{"empty_text_nothing", 5, 1.0, 2.0, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoPlacement, KanjiStandsDownwardsAndDigitsOnTheBottom) {
    // Only code 99 is resolved: to the last argument for kanji and to the one before it for
    // digits. An empty text leaves 99 as it is, and a code already chosen, such as 5, is kept
    // whatever the text.
    EXPECT_EQ(ResolveAutoPlacement(99, "砂礫", 2, 12), 12);
    EXPECT_EQ(ResolveAutoPlacement(99, "12A", 2, 12), 2);
    EXPECT_EQ(ResolveAutoPlacement(99, "", 2, 12), 99);
    EXPECT_EQ(ResolveAutoPlacement(5, "砂礫", 2, 12), 5);

    SheetFixture f;
    const int blank = f.AddColumn(1023, 20, 99);
    DrawItemText(f.s, 1023, blank, 1.0, 0, 3.0, -1, kW, kH, "砂礫");
    const auto characters = f.device.RecordsOf(RecordKind::TextInRect);
    ASSERT_EQ(characters.size(), 2u);  // one per character
    // In the middle: 0.6 m of text in 1.0..3.0 starts at 1.7 m.
    EXPECT_NEAR(characters[0].rect.top, f.Py(1.7), 1);
    // The depths asked for a column must resolve code 99 in the same way as the drawing does, or
    // they would describe another placement.
    EXPECT_DOUBLE_EQ(ItemTextDepths(f.s, 1023, blank, 1.0, 0, 3.0, -1, kH, "砂礫").top, 1.7);
    // Without this the kanji's records would remain beside those of the digits.
    f.device.Clear();
    DrawItemText(f.s, 1023, blank, 1.0, 0, 3.0, -1, kW, kH, "12");
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].align, kAlignCenter | kAlignBottom);
}

TEST(ItemText, TheFiftiethColumnIsWrittenAndARowOffTheSheetIsNot) {
    SheetFixture f;
    // Adds 49 columns, so the next one added is the fiftieth.
    for (int r = 1; r < 50; ++r) f.AddColumn(1041, 4);
    const int last = f.AddColumn(1023, 4, 1);
    EXPECT_DOUBLE_EQ(DrawItemText(f.s, 1023, last, 1.0, 0, 2.0, -1, kW, kH, "A"), 2.0);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The 49 columns of width 4 take 196. From the sheet's left edge at 5 the last column begins
    // at 201, and its text stands 0.2 inside.
    EXPECT_EQ(texts[0].points[0].x, f.Px(201.2));

    // Column rows count from 1, so both 51 and 0 are off the sheet. They return 0.0, not the
    // interval's bottom, and the count below shows that neither wrote a text.
    EXPECT_DOUBLE_EQ(DrawItemText(f.s, 1023, 51, 1.0, 0, 2.0, -1, kW, kH, "A"), 0.0);
    EXPECT_DOUBLE_EQ(DrawItemText(f.s, 1023, 0, 1.0, 0, 2.0, -1, kW, kH, "A"), 0.0);
    EXPECT_EQ(f.device.RecordsOf(RecordKind::Text).size(), 1u);
}

TEST(TextPair, TwoTextsShareOneLineInAShortInterval) {
    SheetFixture f;
    // The interval of 0.5 m cannot hold two lines of 0.3 m, so the texts are joined with a space.
    DrawBoxTextPair(f.s, 5, 25, 5.2, 1.0, 0, 1.5, 0, 1, -1, kW, kH, "main", "second", false);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"main second"}));
}

TEST(TextPair, TwoLinesInALongIntervalAndTheLeaderToTheSecond) {
    SheetFixture f;
    const double result =
        DrawBoxTextPair(f.s, 5, 25, 5.2, 1.0, 0, 2.0, 0, 7, -1, kW, kH, "main", "second", true);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"main", "second"}));
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    // The first text stands 0.05 m below the top and the second one character height below the
    // top, at 1.3.
    EXPECT_EQ(texts[0].points[0].y, f.Py(1.05));
    EXPECT_EQ(texts[1].points[0].y, f.Py(1.0 + kH));
    EXPECT_DOUBLE_EQ(result, 2.0);
    // The second text ends above the bottom, so the leader is one straight line along the
    // boundary.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.0), f.Px(25), f.Py(2.0)), 1);
}

struct LeaderCase {
    const char* name;
    double textDepth;
    int expectedLines;
};

class Leader : public ::testing::TestWithParam<LeaderCase> {};

TEST_P(Leader, StraightAtTheBoundaryOrBentToTheText) {
    const LeaderCase& c = GetParam();
    SheetFixture f;
    // The value 0.6 is how far in from each side the leader bends: 5 + 0.6 = 5.6 on the left and
    // 25 - 0.6 = 24.4 on the right.
    DrawLeaderLine(f.s, 5, 25, 2.0, c.textDepth, 2.0, 0.6, 1);
    const auto lines = f.Lines();
    ASSERT_EQ(static_cast<int>(lines.size()), c.expectedLines);
    // A bent leader is recorded as three lines in order: from the boundary to the text's depth,
    // along it, and back to the boundary.
    if (c.expectedLines == 3) {
        EXPECT_EQ(lines[0].points[0], (DevPoint{f.Px(5), f.Py(2.0)}));
        EXPECT_EQ(lines[0].points[1], (DevPoint{f.Px(5.6), f.Py(c.textDepth)}));
        EXPECT_EQ(lines[1].points[1], (DevPoint{f.Px(24.4), f.Py(c.textDepth)}));
        EXPECT_EQ(lines[2].points[1], (DevPoint{f.Px(25), f.Py(2.0)}));
    }
}

// Text on either side of the boundary bends the leader, so one depth below 2.0 and one above it
// are both tried.
INSTANTIATE_TEST_SUITE_P(Depths, Leader,
                         ::testing::Values(LeaderCase{"text_on_boundary", 2.0, 1},
                                           LeaderCase{"text_pushed_down", 2.4, 3},
                                           LeaderCase{"text_above", 1.7, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
