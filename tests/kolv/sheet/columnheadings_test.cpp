/*
 * Checks how column headings, legend notes, legend symbols and blow count sub-headings come out on
 * a sheet. Most tests fill the tables and settings of a FrameTestSheet, call one drawing function
 * and then read the draw records that its device kept, so all input has to be in place before the
 * call. Expected places are computed in millimetres across and title units down, and f.Px and f.Py
 * turn them into device pixels for the comparison. The last argument of the heading calls picks
 * the pass, 0 for ordinary headings and 1 for turned ones, and a heading of the other kind leaves
 * no record. ParseLegendReference and ParseLegendSymbol are tested directly on strings, without a
 * sheet.
 */
#include "kolv/sheet/columnheadings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/kolv/sheet/frametestsheet.h"

namespace {

// Many expected places below are offsets in multiples of this height, so 0.15 * kH is 0.03 and
// 0.65 * kH is 0.13 title units.
constexpr double kH = 0.2;  // character height, title units
constexpr double kW = 2.0;  // character width, mm
constexpr double kStep = 1.0 / 3;

double Line(int n) { return -4.0 + (n - 1) * kStep; }  // heading line n (1..13)

// The form the first records should take: nothing, the whole heading at a point, the whole heading
// in a rectangle, single characters side by side, or single characters one below the other.
enum class Shape { None, Text, Rect, Spread, Down };

struct AlignCase {
    const char* name;
    const char* align;
    int turnedPass;
    Shape shape;
    double x;  // expected x of the first record, mm
    double y;  // expected y of the first record, title units
};

class HeadingAlignTest : public testing::TestWithParam<AlignCase> {};

// A column 5..25 mm with the heading "深度" from line 2 to line 4.
TEST_P(HeadingAlignTest, PlacesByCode) {
    const AlignCase& c = GetParam();
    FrameTestSheet f;
    f.AddHeadingColumn(1003, 20, "深度", c.align, "2", "4");
    // The result is 1 for the hidden and skipped headings too: it tells that the column was found,
    // not that something was drawn. MissingCodeDrawsNothing has the 0.
    EXPECT_EQ(DrawColumnHeading(f.s, 1003, kW, kH, c.turnedPass), 1);
    const auto& records = f.device.Records();
    if (c.shape == Shape::None) {
        EXPECT_TRUE(f.Texts().empty());
        return;
    }
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(records.empty());
    const DrawRecord& r = records.front();
    switch (c.shape) {
        case Shape::Rect:
            ASSERT_EQ(r.kind, RecordKind::TextInRect);
            EXPECT_EQ(r.text, "深度");
            // The text rectangle lies one pixel inside the cell on the left and at the top, hence
            // the + 1. GroupSpanTest expects the same inset on the right as - 1.
            EXPECT_EQ(r.rect.left, f.Px(c.x) + 1);
            EXPECT_EQ(r.rect.top, f.Py(c.y) + 1);
            break;
        case Shape::Text:
            ASSERT_EQ(r.kind, RecordKind::Text);
            EXPECT_EQ(r.text, "深度");
            EXPECT_EQ(r.points[0].x, f.Px(c.x));
            // The x has to match to the pixel, while y may be one pixel off, since thirds of a
            // unit seldom fall on whole pixels.
            EXPECT_NEAR(r.points[0].y, f.Py(c.y), 1);
            break;
        case Shape::Spread:
        case Shape::Down: {
            ASSERT_EQ(r.kind, RecordKind::Text);
            EXPECT_EQ(r.text, "深");
            EXPECT_EQ(r.points[0].x, f.Px(c.x));
            EXPECT_NEAR(r.points[0].y, f.Py(c.y), 1);
            const DrawRecord& second = records[1];
            EXPECT_EQ(second.text, "度");
            if (c.shape == Shape::Spread) {
                // Equal y values mean one row of characters. The Down branch turns this round:
                // equal x, growing y.
                EXPECT_EQ(second.points[0].y, r.points[0].y);
            } else {
                EXPECT_EQ(second.points[0].x, r.points[0].x);
                EXPECT_GT(second.points[0].y, r.points[0].y);
            }
            break;
        }
        // Only Shape::None is left here, and it has already returned above.
        default:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingAlignTest,
    testing::Values(
        AlignCase{"Left", "1 HL", 0, Shape::Text, 5.5, Line(2) - 0.35 * kH},
        AlignCase{"Centred", "2 HC", 0, Shape::Rect, 5, Line(2) + 0.15 * kH},
        AlignCase{"Right", "3 HR", 0, Shape::Text, 24.5, Line(2) - 0.35 * kH},
        AlignCase{"Spread", "4 HE", 0, Shape::Spread, 5.1, (Line(2) + Line(4) + 0.3 * kH - kH) / 2},
        AlignCase{"VerticalEven", "14 VE", 0, Shape::Down, 14, Line(2) + 0.65 * kH},
        AlignCase{"Automatic", "99 Auto", 0, Shape::Down, 14, Line(2) + 0.65 * kH},
        AlignCase{"Hidden", "-1", 0, Shape::None, 0, 0},
        AlignCase{"TurnedSkippedInNormalPass", "31 E_Top", 0, Shape::None, 0, 0},
        AlignCase{"TurnedPass", "31 E_Top", 1, Shape::Text, 15 + 5 * kH, Line(2) + 0.65 * kH},
        AlignCase{"TurnedMiddleNeverDrawn", "32", 1, Shape::None, 0, 0},
        AlignCase{"TurnedBottomNeverDrawn", "33", 0, Shape::None, 0, 0},
        AlignCase{"OrdinarySkippedInTurnedPass", "2 HC", 1, Shape::None, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class VerticalHeadingTest : public testing::TestWithParam<const char*> {};

// A vertical heading from line 2 to line 4 runs from 0.65 character heights
// below line 2 down to its last character, whose top lies one character
// height above line 4 + 0.5 character heights, however many bytes its
// characters have.
TEST_P(VerticalHeadingTest, StaysInTheHeadingCell) {
    FrameTestSheet f;
    f.AddHeadingColumn(1003, 20, GetParam(), "14 V_Eq", "2", "4");
    DrawColumnHeading(f.s, 1003, kW, kH, 0);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_GE(texts.size(), 2u);
    // Worked out, the first top is -3.667 + 0.13 = -3.537 and the last is -3 + 0.1 - 0.2 = -3.1.
    // Two characters therefore stand 0.437 apart, and four share the same way in steps of 0.146.
    EXPECT_NEAR(texts.front().points[0].y, f.Py(Line(2) + 0.65 * kH), 1);
    EXPECT_NEAR(texts.back().points[0].y, f.Py(Line(4) + 0.5 * kH - kH), 1);
    // Strictly growing tops show that no two characters land on the same spot.
    for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_GT(texts[i].points[0].y, texts[i - 1].points[0].y) << i;
    }
}

// The texts mix one-byte Latin letters with characters of several bytes, so a step reckoned from
// the byte count would miss the expected last place.
INSTANTIATE_TEST_SUITE_P(Texts, VerticalHeadingTest,
                         testing::Values("深度", "RQD", "P-Q", "RQD値", "N値N"));

TEST(ColumnHeading, VerticalFromTheTopUsesTheColumnTextPlacement) {
    FrameTestSheet f;
    f.AddHeadingColumn(1003, 20, "深度", "11 V_Top", "2", "12");
    DrawColumnHeading(f.s, 1003, kW, kH, 0);
    // One character a strip, from the top of the box down.
    const auto strips = f.device.RecordsOf(RecordKind::TextInRect);
    // An ASSERT, because the lines below index both strips.
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].text, "深");
    EXPECT_EQ(strips[1].text, "度");
    EXPECT_GE(strips[0].rect.top, f.Py(Line(2)));
    EXPECT_LT(strips[0].rect.top, f.Py(Line(3)));
    EXPECT_GT(strips[1].rect.top, strips[0].rect.top);
}

// With equal lines the cell has no height, so the text is centred on the line itself, moved down
// by the usual 0.15 * kH: -2.667 + 0.03 = -2.637.
TEST(ColumnHeading, SameStartAndEndLineCentresOnThatLine) {
    FrameTestSheet f;
    f.AddHeadingColumn(1003, 20, "深度", "2", "5", "5");
    DrawColumnHeading(f.s, 1003, kW, kH, 0);
    const DrawRecord* r = f.FindText("深度");
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR((r->rect.top + r->rect.bottom) / 2.0, f.Py(Line(5) + 0.15 * kH), 1);
}

TEST(ColumnHeading, MissingCodeDrawsNothing) {
    FrameTestSheet f;
    f.AddHeadingColumn(1003, 20, "深度", "2", "1", "2");
    // The sheet has column 1003 only, so a search for 1004 finds nothing and returns 0.
    EXPECT_EQ(DrawColumnHeading(f.s, 1004, kW, kH, 0), 0);
    EXPECT_TRUE(f.device.Records().empty());
}

// A group 3100 over columns 5..15, 15..45, 45..50, 50..55, then 55..75.
struct GroupSheet : FrameTestSheet {
    // Columns are placed in the order they are added, starting at 5 mm, so these calls fix the
    // millimetre limits that the span tests expect. The count covers the columns after the group's
    // own: 3 takes in 3101, 3102 and 3103 but not 1027.
    explicit GroupSheet(int groupCount, const char* from = "1", const char* to = "2") {
        AddHeadingColumn(3100, 10, "標準貫入試験", "2", from, to, groupCount);
        AddColumn(3101, 30);
        AddColumn(3102, 5);
        AddColumn(3103, 5);
        AddColumn(1027, 20);
    }
};

struct SpanCase {
    const char* name;
    int groupCount;
    // The right edge of the last column covered. Three members give 5 + 10 + 30 + 5 + 5 = 55, and
    // none gives the end of the own column, 15.
    double right;  // mm
};

class GroupSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(GroupSpanTest, SpansItsMembers) {
    GroupSheet f(GetParam().groupCount);
    DrawColumnHeading(f.s, 3100, kW, kH, 0);
    const DrawRecord* r = f.FindText("標準貫入試験");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rect.left, f.Px(5) + 1);
    EXPECT_EQ(r->rect.right, f.Px(GetParam().right) - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupSpanTest,
                         testing::Values(SpanCase{"OwnAndNextThree", 3, 55},
                                         SpanCase{"NoMembers", 0, 15},
                                         // From a style file: past the last column, and below 0.
                                         SpanCase{"CountPastTheSheetEndsAtItsEdge", 40, 75},
                                         SpanCase{"NegativeCountIsOwnColumn", -3, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count is kept as text, so it can hold a number that no int can.
TEST(GroupSpan, ACountBeyondIntEndsAtTheSheetEdge) {
    GroupSheet f(3);
    // Field 21 holds the group count. It is overwritten directly because the constructor takes an
    // int, and 2147483648 is one more than a 32-bit int can hold. It has to act like any count
    // that is too large, not wrap to a negative one, which would shrink the span to the own
    // column.
    f.tables.DisplayItemTable.At(f.s.FindItem(3100), 21) = "2147483648";
    DrawColumnHeading(f.s, 3100, kW, kH, 0);
    const DrawRecord* r = f.FindText("標準貫入試験");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rect.right, f.Px(75) - 1);
}

struct LinesCase {
    const char* name;
    const char* from;
    const char* to;
    // Unshifted line positions in title units; the test adds the 0.15 * kH shift and the one pixel
    // inset itself.
    double top;
    double bottom;
};

class HeadingLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(HeadingLinesTest, StayInTheHeadingArea) {
    const LinesCase& c = GetParam();
    GroupSheet f(3, c.from, c.to);
    DrawColumnHeading(f.s, 3100, kW, kH, 0);
    const DrawRecord* r = f.FindText("標準貫入試験");
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->rect.top, f.Py(c.top + 0.15 * kH) + 1, 1);
    EXPECT_NEAR(r->rect.bottom, f.Py(c.bottom + 0.15 * kH) - 1, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingLinesTest,
    testing::Values(LinesCase{"Fraction", "1", "5.5", Line(1), Line(5) + 0.5 * kStep},
                    LinesCase{"EndThirteenIsLogTop", "2", "13", Line(2), 0.0},
                    LinesCase{"BelowOneIsTopLine", "0", "3", Line(1), Line(3)},
                    LinesCase{"NegativeIsTopLine", "-3", "3", Line(1), Line(3)},
                    LinesCase{"FarPastIsLogTop", "2", "40", Line(2), 0.0},
                    LinesCase{"NoNumberIsTopLine", "nan", "3", Line(1), Line(3)},
                    LinesCase{"InfinityIsTopLine", "-inf", "3", Line(1), Line(3)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReferenceCase {
    const char* name;
    const char* heading;
    int note;
    int lines;
};

class LegendReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(LegendReferenceTest, Parses) {
    const LegendReference r = ParseLegendReference(GetParam().heading);
    EXPECT_EQ(r.note, GetParam().note);
    // A line count has meaning only when a note was found, so the 0 in the cases without a note is
    // not compared.
    if (GetParam().note != 0) { EXPECT_EQ(r.lines, GetParam().lines); }
}

// Letters count from A = 1 but leave out I, so H is 8, J is 9 and M is 12. N gives 13, one past
// the last note, which marks a hidden heading. A line count outside 1 to 10, or none at all,
// becomes 10.
INSTANTIATE_TEST_SUITE_P(Cases, LegendReferenceTest,
                         testing::Values(ReferenceCase{"NoteAndLines", "凡例@B@4", 2, 4},
                                         ReferenceCase{"NoLinesIsTen", "凡例@B", 2, 10},
                                         ReferenceCase{"ZeroLinesIsTen", "凡例@B@0", 2, 10},
                                         ReferenceCase{"TooManyLinesIsTen", "@A@11", 1, 10},
                                         ReferenceCase{"LetterIIsNotUsed", "@J", 9, 10},
                                         ReferenceCase{"LastNote", "@M@1", 12, 1},
                                         ReferenceCase{"HiddenNote", "凡例@N", 13, 10},
                                         ReferenceCase{"UnknownLetter", "凡例@Z", 0, 0},
                                         ReferenceCase{"NoAt", "凡例", 0, 0},
                                         ReferenceCase{"AtAtTheEnd", "凡例@", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LegendSheet : FrameTestSheet {
    explicit LegendSheet(const char* heading, const char* align = "1 HL") {
        AddHeadingColumn(1003, 20, heading, align, "1", "9");
        const char* lines[] = {"砂", "粘土", "礫", "シルト", "玉石"};
        // Rows and fields start at 1. Row 2 is note B, whose fields 1 to 5 are filled here.
        for (int i = 0; i < 5; ++i) tables.LegendNoteTable.At(2, i + 1) = lines[i];
    }
};

TEST(LegendNotes, DrawsTheNamedLinesInEqualSubRows) {
    LegendSheet f("凡例@B@4");
    DrawColumnHeading(f.s, 1003, kW, kH, 0);
    const std::vector<std::string> expected = {"砂", "粘土", "礫", "シルト"};
    // The fifth line, "玉石", is filled but must not appear, because the reference asks for four.
    EXPECT_EQ(f.Texts(), expected);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    // Each sub-row is 2.667 / 4 = 0.667 high, so the texts stand at -4.07, -3.403, -2.737 and
    // -2.07.
    const double sub = (Line(9) - Line(1)) / 4;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(texts[i].points[0].y, f.Py(Line(1) - 0.35 * kH + i * sub), 1) << i;
        EXPECT_EQ(texts[i].points[0].x, f.Px(5.5));
    }
}

TEST(LegendNotes, WithoutCountTenSubRows) {
    // Alignment 2 centres the lines, so they are recorded as TextInRect and not as Text.
    LegendSheet f("凡例@B", "2");
    DrawColumnHeading(f.s, 1003, kW, kH, 0);
    const auto rects = f.device.RecordsOf(RecordKind::TextInRect);
    ASSERT_EQ(rects.size(), 5u);  // the five filled lines of ten
    const double sub = (Line(9) - Line(1)) / 10;
    // Empty lines draw nothing but still take their room: the fifth text stands 4 * 0.267 = 1.067
    // below the first, as a tenth of the height demands, not a fifth.
    EXPECT_NEAR(rects[4].rect.top, f.Py(Line(1) + 0.15 * kH + 4 * sub) + 1, 1);
}

// M is the last of the twelve notes, N hides the heading, and a letter that
// names no note leaves the heading as it is written.
TEST(LegendNotes, LastNoteHiddenNoteAndUnknownLetter) {
    const struct {
        const char* heading;
        std::vector<std::string> texts;
    } cases[] = {{"凡例@M@1", {"玉石"}}, {"凡例@N", {}}, {"凡例@Z", {"凡例@Z"}}};
    for (const auto& c : cases) {
        LegendSheet f(c.heading);
        // Note M is row 12 of the table. The constructor fills only row 2, so this line is needed
        // for the first case.
        f.tables.LegendNoteTable.At(12, 1) = "玉石";
        DrawColumnHeading(f.s, 1003, kW, kH, 0);
        EXPECT_EQ(f.Texts(), c.texts) << c.heading;
    }
}

struct SymbolCase {
    const char* name;
    const char* line;
    bool isSymbol;
    int kind;
    int from;
    int to;
};

class LegendSymbolParseTest : public testing::TestWithParam<SymbolCase> {};

TEST_P(LegendSymbolParseTest, Parses) {
    const SymbolCase& c = GetParam();
    const LegendSymbolSpec symbol = ParseLegendSymbol(c.line);
    EXPECT_EQ(symbol.isSymbol, c.isSymbol);
    // For a plain line, kind and percentages are not part of the result, so they stay unchecked.
    if (!c.isSymbol) return;
    EXPECT_EQ(symbol.kind, c.kind);
    EXPECT_EQ(symbol.fromPercent, c.from);
    EXPECT_EQ(symbol.toPercent, c.to);
}

// A start alone is mirrored to the other side, so 40 gives 40 to 60, and with no numbers the range
// is 0 to 99. The start is held between 0 and 99 and the end at no more than 100. An end before
// the start becomes start + 1, as 80%20 gives 80 to 81, while an equal end stays. So 150 becomes
// 99 with the end at 100, and a hugely negative start becomes 0, mirrored to 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegendSymbolParseTest,
    testing::Values(SymbolCase{"FromTo", "採取率:凡例20%80採取", true, 1, 20, 80},
                    SymbolCase{"FromIsCentred", ":凡例40採取", true, 1, 40, 60},
                    SymbolCase{"WholeWidth", ":凡例コア", true, 2, 0, 99},
                    SymbolCase{"WideColon", "：凡例RQD", true, 3, 0, 99},
                    SymbolCase{"NValue", ":凡例N値", true, 4, 0, 99},
                    SymbolCase{"WideNValue", ":凡例Ｎ値", true, 4, 0, 99},
                    SymbolCase{"SelfPump", ":凡例自汲", true, 5, 0, 99},
                    SymbolCase{"SelfPumpSlash", ":凡例自/汲", true, 6, 0, 99},
                    SymbolCase{"SelfPumpWideSlash", ":凡例自／汲", true, 7, 0, 99},
                    SymbolCase{"NoKind", ":凡例", true, 0, 0, 99},
                    SymbolCase{"EndBeforeStart", ":凡例80%20採取", true, 1, 80, 81},
                    SymbolCase{"EndAtStart", ":凡例50%50採取", true, 1, 50, 50},
                    SymbolCase{"StartPastWidth", ":凡例150採取", true, 1, 99, 100},
                    SymbolCase{"EndPastWidth", ":凡例10%300採取", true, 1, 10, 100},
                    SymbolCase{"StartBeyondInt", ":凡例-99999999999採取", true, 1, 0, 100},
                    SymbolCase{"PlainLine", "砂質土", false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegendSymbols, CoreRecoveryLineAndCrossInItsColour) {
    FrameTestSheet f;
    f.settings.SheetColor[kCoreRecoveryPlotColor] = "0x0000ff";
    f.settings.CoreRecoveryPlotWidth = 3;
    // An empty result tells the caller that no words are left to print. The box is 20 mm wide, so
    // 20 and 80 percent lie at 10 + 4 = 14 and 10 + 16 = 26 mm, and the line runs at half height,
    // -2.5.
    EXPECT_EQ(DrawLegendSymbol(f.s, 10, -3, 30, -2, kW, kH, ":凡例20%80採取"), "");
    const auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 3u);  // the line and the two strokes of the cross
    EXPECT_EQ(lines[0].points[0], (DevPoint{f.Px(14), f.Py(-2.5)}));
    EXPECT_EQ(lines[0].points[1], (DevPoint{f.Px(26), f.Py(-2.5)}));
    for (const DrawRecord& r : lines) {
        EXPECT_EQ(r.pen.color, 0x0000ffu);
        EXPECT_EQ(r.pen.width, 3);
    }
    EXPECT_TRUE(f.Texts().empty());
}

// The core length symbol: its line and, in the middle, a disc of 0.055 m
// filled in its colour (drawn here at 1000 px a metre, so the radius shows
// to the millimetre).
TEST(LegendSymbols, CoreLengthLineAndDiscInItsColour) {
    FrameTestSheet f;
    // At the usual 100 pixels a unit the radius would be 5.5 pixels, too coarse to tell from a
    // slightly wrong one. Here it is 55.
    f.s.Transform.VerticalFactor = 1000;
    f.settings.SheetColor[kCoreLengthPlotColor] = "0x00ff00";
    f.settings.CoreLengthPlotWidth = 3;
    EXPECT_EQ(DrawLegendSymbol(f.s, 10, -3, 30, -2, kW, kH, ":凡例20%80コア"), "");
    const auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (DevPoint{f.Px(14), f.Py(-2.5)}));
    EXPECT_EQ(lines[0].points[1], (DevPoint{f.Px(26), f.Py(-2.5)}));
    EXPECT_EQ(lines[0].pen.color, 0x00ff00u);
    EXPECT_EQ(lines[0].pen.width, 3);
    const auto discs = f.device.RecordsOf(RecordKind::Ellipse);
    ASSERT_EQ(discs.size(), 1u);
    const DevRect& box = discs[0].rect;
    EXPECT_NEAR((box.left + box.right) / 2.0, f.Px(20), 1);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, f.Py(-2.5), 1);
    EXPECT_NEAR(box.bottom - box.top, 2 * 55, 1);
    EXPECT_EQ(discs[0].pen.color, 0x00ff00u);
    // The width setting belongs to the line alone; the outline of the disc stays one pixel wide.
    EXPECT_EQ(discs[0].pen.width, 1);
    EXPECT_EQ(discs[0].brush, DevBrush::Solid(0x00ff00));
}

// The RQD symbol: a step down at the middle, from the upper line on the left
// to the lower one on the right.
TEST(LegendSymbols, RqdStepInItsColour) {
    FrameTestSheet f;
    f.settings.SheetColor[kRqdPlotColor] = "0x00ff00";
    f.settings.RqdPlotWidth = 2;
    DrawLegendSymbol(f.s, 10, -3, 30, -2, kW, kH, ":凡例20%80RQD");
    const auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The step is 0.12 units high around the middle of the box. Since y grows downwards, the
    // smaller value is the upper line.
    const int upper = f.Py(-2.5 - 0.06);
    const int lower = f.Py(-2.5 + 0.06);
    // The three strokes share their corner points, so the step has no gap. Its drop is at 20 mm,
    // half way between 14 and 26.
    const DevPoint expected[3][2] = {{{f.Px(14), upper}, {f.Px(20), upper}},
                                     {{f.Px(20), upper}, {f.Px(20), lower}},
                                     {{f.Px(20), lower}, {f.Px(26), lower}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].points[0], expected[i][0]) << i;
        EXPECT_EQ(lines[i].points[1], expected[i][1]) << i;
        EXPECT_EQ(lines[i].pen.color, 0x00ff00u);
        EXPECT_EQ(lines[i].pen.width, 2);
    }
}

TEST(LegendSymbols, PlainLineIsReturnedAndNothingDrawn) {
    FrameTestSheet f;
    // The text comes back unchanged, so the caller can still print it as an ordinary note line.
    EXPECT_EQ(DrawLegendSymbol(f.s, 10, -3, 30, -2, kW, kH, "砂質土"), "砂質土");
    EXPECT_TRUE(f.device.Records().empty());
}

TEST(LegendSymbols, SelfPumpMarkCirclesByTitleItem80) {
    struct Case {
        const char* mode;
        // No value means that neither character is circled, as for an empty or unknown item.
        std::optional<std::string> circled;
    };
    for (const Case& c :
         {Case{"0", "自"}, Case{"1", "汲"}, Case{"", std::nullopt}, Case{"2", std::nullopt}}) {
        FrameTestSheet f;
        f.tables.TitleItems[80] = c.mode;
        DrawLegendSymbol(f.s, 10, -3, 30, -2, kW, kH, ":凡例自／汲");
        EXPECT_NE(f.FindText("自"), nullptr);
        EXPECT_NE(f.FindText("汲"), nullptr);
        EXPECT_NE(f.FindText("／"), nullptr);
        const auto circles = f.device.RecordsOf(RecordKind::Arc);
        if (!c.circled) {
            EXPECT_TRUE(circles.empty()) << c.mode;
            continue;
        }
        ASSERT_EQ(circles.size(), 1u) << c.mode;
        const DrawRecord* ch = f.FindText(*c.circled);
        // The circle is compared with the character's anchor point. This works only because the
        // text is centred on that point, which the check of align below confirms.
        EXPECT_NEAR((circles[0].rect.left + circles[0].rect.right) / 2.0, ch->points[0].x, 1);
        // The circle's radius is the text height over 1.7.
        EXPECT_NEAR((circles[0].rect.bottom - circles[0].rect.top) / 2.0, kH / 1.7 * 100, 1);
        EXPECT_EQ(ch->align, kAlignCenter);
    }
}

TEST(LegendSymbols, NValueDotFilledBySetting) {
    FrameTestSheet f;
    f.settings.NValueFilledDots = 1;
    DrawLegendSymbol(f.s, 10, -3, 30, -2, kW, kH, ":凡例N値");
    const auto dots = f.device.RecordsOf(RecordKind::Ellipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_FALSE(dots[0].brush.hollow);

    // A second sheet keeps the records of the two settings apart. Unfilled, the dot is an Arc and
    // leaves no Ellipse record at all.
    FrameTestSheet open;
    DrawLegendSymbol(open.s, 10, -3, 30, -2, kW, kH, ":凡例N値");
    EXPECT_TRUE(open.device.RecordsOf(RecordKind::Ellipse).empty());
    EXPECT_EQ(open.device.RecordsOf(RecordKind::Arc).size(), 1u);
}

TEST(LegendNotes, SymbolLinesPrintNoWords) {
    LegendSheet f("凡例@B@2");
    // The first line turns into a symbol, and even the word before its colon is not printed. The
    // second line still stands as text, and the count of 2 keeps out the rest.
    f.tables.LegendNoteTable.At(2, 1) = "コア:凡例コア";
    DrawColumnHeading(f.s, 1003, kW, kH, 0);
    EXPECT_EQ(f.Texts(), std::vector<std::string>{"粘土"});
    EXPECT_EQ(f.device.RecordsOf(RecordKind::Ellipse).size(), 1u);
}

// Columns 5..15 (1003) and 15..55 (3104, quarters of 10 mm).
struct BlowCountSheet : FrameTestSheet {
    // Column 3104 is 40 mm wide from x = 15, so its quarters begin at 15, 25, 35 and 45 mm.
    BlowCountSheet() {
        AddColumn(1003, 10);
        AddHeadingColumn(3104, 40, "打撃", "2", "1", "3");
    }
};

TEST(BlowCountSubHeading, QuarterLimitsAndCaption) {
    BlowCountSheet f;
    // DrawColumnHeadings is given the height before the width, while DrawColumnHeading gets the
    // width first. Both are doubles, so the compiler does not notice a swap.
    DrawColumnHeadings(f.s, kH, kW, 0);
    // The caption is searched for in the joined text, so the test does not depend on how it is
    // split into records.
    const std::string all = f.JoinedText();
    EXPECT_NE(all.find("100mmごと"), std::string::npos);
    EXPECT_NE(all.find("の打撃回数"), std::string::npos);
    // The column's own heading uses only its last quarter.
    const DrawRecord* own = f.FindText("打撃");
    ASSERT_NE(own, nullptr);
    // The last quarter begins at 15 + 3 * 10 = 45 mm, which leaves the first three to the limits.
    EXPECT_EQ(own->rect.left, f.Px(45) + 1);
    int limits = 0;
    for (const DrawRecord& r : f.device.RecordsOf(RecordKind::TextInRect)) {
        // The whole text has to match, so the caption's "100mmごと" is not counted as a limit.
        if (r.text == "100" || r.text == "200") ++limits;
    }
    EXPECT_EQ(limits, 4);  // each inner limit ends one quarter and starts the next
}

TEST(BlowCountSubHeading, TurnedPassDrawsRangeMarks) {
    BlowCountSheet f;
    DrawColumnHeadings(f.s, kH, kW, 1);
    // The range marks are all that this pass draws; the caption, the limits and the column's own
    // heading belong to pass 0.
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"～", "～", "～"}));
}

TEST(BlowCountSubHeading, AbsentWithoutTheColumn) {
    FrameTestSheet f;
    f.AddHeadingColumn(1003, 10, "深度", "2", "1", "3");
    // Both passes draw on the same sheet and the records add up, so a single "深度" shows that pass
    // 1 added nothing.
    DrawColumnHeadings(f.s, kH, kW, 0);
    DrawColumnHeadings(f.s, kH, kW, 1);
    EXPECT_EQ(f.Texts(), std::vector<std::string>{"深度"});
}

// DrawColumnHeadings has to reach code 1047 by itself, as the test names no column in the call.
TEST(ColumnHeadings, TheMiniRamGraphHasItsHeading) {
    FrameTestSheet f;
    f.AddHeadingColumn(1047, 20, "Nd", "2", "1", "3");
    DrawColumnHeadings(f.s, kH, kW, 0);
    EXPECT_NE(f.FindText("Nd"), nullptr);
}

// A heading of a rock-property column (1031..1036) tells the sheet that
// the property columns are there.
TEST(ColumnHeadings, PropertyColumnHeadingSetsTheFlag) {
    // 1030 and 1037 lie just outside the range on either side, and 1031 and 1036 are its ends.
    for (const auto& [code, present] : {std::pair{1030, 0}, std::pair{1031, 1},
                                        std::pair{1036, 1}, std::pair{1037, 0}}) {
        FrameTestSheet f;
        f.AddHeadingColumn(code, 10, "硬さ", "2", "1", "3");
        // Cleared first, so that a 1 can only come from the drawing call.
        f.s.PropertyColumnsPresent = 0;
        DrawColumnHeadings(f.s, kH, kW, 0);
        EXPECT_EQ(f.s.PropertyColumnsPresent, present) << code;
    }
}

}  // namespace
