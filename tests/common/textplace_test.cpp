/*
 * Draws text through a transform into a RecordingDevice and checks where it lands, in device
 * pixels. The cases go from justified and vertical text to the callers that choose a layout by
 * alignment code, then to the helpers that turn such codes into positions. World x is in
 * millimetres and depth in metres; with round factors and no margins, an expected pixel is the
 * position times 10 or 1000, fraction cut off. Records pile up in the device, so a test that draws
 * twice clears it or counts both.
 */
#include "common/textplace.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/recordingdevice.h"

namespace {

// 10 pixels per mm across and 1000 per metre down, no margins; a 40-pixel
// font: single bytes 2 mm wide, double bytes 4 mm.
class TextPlacement : public testing::Test {
protected:
    void SetUp() override {
        // With zero pixels per mm the margins vanish, so 10 mm gives exactly 100.
        wt.PxPerMmX = 0;
        wt.PxPerMmY = 0;
        wt.HorizontalFactor = 10;
        wt.VerticalFactor = 1000;
        dc.SelectFont(FontSpec{40, 0, "F"});
    }

    std::vector<DrawRecord> Texts() const { return dc.RecordsOf(RecordKind::Text); }

    // Device x of each written piece, and the pieces.
    std::vector<int> Xs() const {
        std::vector<int> xs;
        // This is the reference point of the writing: for right-aligned text it is the right edge,
        // not the left.
        for (const DrawRecord& r : Texts()) xs.push_back(r.points[0].x);
        return xs;
    }
    std::vector<std::string> Pieces() const {
        std::vector<std::string> pieces;
        for (const DrawRecord& r : Texts()) pieces.push_back(r.text);
        return pieces;
    }

    WorldTransform wt;
    RecordingDevice dc;
};

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

TEST_F(TextPlacement, JustifiedDoubleByteTextFillsTheWidth) {
    // A different alignment is set beforehand to show that the call sets its own and does not
    // depend on what the device held.
    dc.SetTextAlign(kAlignRight);
    WorldTextJustified(dc, wt, 0, 40, 0, 1, 4, 0.5, "表示例題");
    // Step (40 - 4) / 6 = 6 mm per byte: characters at 0, 12, 24 and 36 mm.
    EXPECT_EQ(Xs(), (Ints{0, 120, 240, 360}));
    EXPECT_EQ(Pieces(), (Strings{"表", "示", "例", "題"}));
    for (const DrawRecord& r : Texts()) {
        EXPECT_EQ(r.points[0].y, 250);  // line centred: (0 + 1 - 0.5) / 2
        EXPECT_EQ(r.align, kAlignLeft | kAlignTop);
    }
}

TEST_F(TextPlacement, JustifiedOddByteCountStepsAsIfEven) {
    // Three bytes count as four, so the divisor is 4 - 2. With 3 - 2 the step would be 8 mm and
    // "c" would start at 16 mm, past the right edge.
    WorldTextJustified(dc, wt, 0, 10, 0, 1, 2, 0.4, "abc");
    EXPECT_EQ(Xs(), (Ints{0, 40, 80}));  // step (10 - 2) / 2 = 4
}

TEST_F(TextPlacement, JustifiedSpansAtLeastOneCharacterWidth) {
    // The edges are reversed, so the span falls back to the 4 mm character width. Two bytes would
    // give the divisor 2 - 2 = 0, hence the step of half the span.
    WorldTextJustified(dc, wt, 10, 5, 0, 1, 4, 0.4, "ab");
    EXPECT_EQ(Xs(), (Ints{100, 120}));  // span 4: step 4 / 2
}

TEST_F(TextPlacement, JustifiedCutsCharactersWhole) {
    // 0x95 0x5C and a lead byte with no trail byte at the end.
    WorldTextJustified(dc, wt, 0, 40, 0, 1, 4, 0.4, "a表\x95");
    // The trail byte 0x5C is also the ASCII backslash, so cutting byte by byte would split the
    // character in two.
    EXPECT_EQ(Pieces(), (Strings{"a", "表", "\x95"}));
    dc.Clear();
    WorldTextJustified(dc, wt, 0, 40, 0, 1, 4, 0.4, "");
    EXPECT_TRUE(dc.Records().empty());
}

TEST_F(TextPlacement, VerticalTextRunsDownAndShiftsSmallKana) {
    WorldTextVerticalKana(dc, wt, 0, 10, 1.0, 2.0, 5, 0.2, "カッタ");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    // Step 0.8 / 4 = 0.2 m per byte: 1.0, 1.4 and 1.8 m.
    EXPECT_NEAR(texts[0].points[0].y, 1000, 1);
    // One pixel of slack, because a product just under a whole number loses its fraction.
    EXPECT_NEAR(texts[1].points[0].y, 1400, 1);
    EXPECT_NEAR(texts[2].points[0].y, 1800, 1);
    // Centred across: (0 + 10 - 5) / 2 = 2.5 mm; the small kana 1 mm further right.
    EXPECT_EQ(Xs(), (Ints{25, 35, 25}));
    EXPECT_EQ(Pieces(), (Strings{"カ", "ッ", "タ"}));
}

TEST_F(TextPlacement, TextInRectCentresOnAZeroHeightBox) {
    WorldTextInRect(dc, wt, 1, 0.5, 9, 0.5, "ab");
    const auto boxes = dc.RecordsOf(RecordKind::TextInRect);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].format, 293);
    // Each edge moves in by one pixel. Both depths map to 500, so the top (501) ends up below the
    // bottom (499), and the box is passed on inverted.
    EXPECT_EQ(boxes[0].rect, (DevRect{11, 501, 89, 499}));
    EXPECT_FALSE(boxes[0].transparent) << "the background mode is left alone";
    // The text needs 7 x 20 = 140 pixels and the box has 100, so it breaks at the space. The
    // result is the height of the text, not of the 10-pixel box.
    EXPECT_EQ(WorldTextInRectFmt(dc, wt, 0, 0, 10, 0.01, "abc def", kDtWordBreak | kDtCalcRect),
              80);  // two lines of 40 pixels
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BoxCase {
    const char* name;
    int code;
    const char* text;
    Strings pieces;
    Ints xs;
    int align;  // of the first piece
    int boxes;  // TextInRect records
};

class TextInBoxCodes : public testing::TestWithParam<BoxCase> {};

TEST_P(TextInBoxCodes, PlacesByAlignmentCode) {
    const BoxCase& c = GetParam();
    WorldTransform wt;
    wt.PxPerMmX = 0;
    wt.HorizontalFactor = 10;
    wt.PxPerMmY = 0;
    wt.VerticalFactor = 1000;
    RecordingDevice dc;
    dc.SelectFont(FontSpec{40, 0, "F"});
    // Box 0..18.5 mm wide, 1.0..2.0 m; character 4 mm by 0.2 m; offsets 0.5 mm and 0.1 m.
    WorldTextInBox(dc, wt, c.code, 0, 18.5, 1.0, 2.0, 4, 0.2, 0.5, 0.1, c.text);
    Strings pieces;
    Ints xs;
    for (const DrawRecord& r : dc.RecordsOf(RecordKind::Text)) {
        pieces.push_back(r.text);
        xs.push_back(r.points[0].x);
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(xs, c.xs);
    // Rows without text have an align that is not looked at, and [0] must not be taken from an
    // empty list.
    if (!dc.RecordsOf(RecordKind::Text).empty()) {
        EXPECT_EQ(dc.RecordsOf(RecordKind::Text)[0].align, c.align);
    }
    EXPECT_EQ(static_cast<int>(dc.RecordsOf(RecordKind::TextInRect).size()), c.boxes);
    EXPECT_EQ(dc.TextAlign(), kAlignLeft | kAlignTop);
}

// With the 0.5 mm offsets the usable span is 0.5 to 18 mm, or 17.5 mm. Justified: two bytes step
// by half of it, so "b" is at 9.25 mm, cut to 92. Vertical: (0 + 18.5 - 4) / 2 = 7.25 mm.
// Squeezed: 20 bytes step by (17.5 - 4) / 18 = 0.75 mm, the last one at 14.75 mm.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextInBoxCodes,
    testing::Values(
        BoxCase{"NotWritten", -1, "ab", {}, {}, 0, 0}, BoxCase{"Centred", 2, "ab", {}, {}, 0, 1},
        BoxCase{"Right", 3, "ab", {"ab"}, {180}, kAlignRight, 0},
        BoxCase{"Justified", 4, "ab", {"a", "b"}, {5, 92}, 0, 0},
        BoxCase{"Vertical", 14, "ab", {"a", "b"}, {72, 72}, 0, 0},
        // 15 bytes are never measured, even when they run past the box.
        BoxCase{"ShortTextOverflows", 1, "abcdefghijklmno", {"abcdefghijklmno"}, {5}, 0, 0},
        BoxCase{"ShortTextUnknownCode", 7, "ab", {"ab"}, {5}, 0, 0},
        // 16 bytes and more that do not fit are spread into the box.
        BoxCase{
            "LongTextSqueezed",
            1,
            "abcdefghijklmnopqrst",
            {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
             "k", "l", "m", "n", "o", "p", "q", "r", "s", "t"},
            {5, 12, 20, 27, 35, 42, 50, 57, 65, 72, 80, 87, 95, 102, 110, 117, 125, 132, 140, 147},
            0,
            0}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(TextPlacement, TextInBoxKeepsALongTextThatFits) {
    // These 16 bytes take 32 mm of the 100 mm, so the text stays in one piece.
    WorldTextInBox(dc, wt, 1, 0, 100, 1.0, 2.0, 4, 0.2, 0.5, 0.1, "abcdefghijklmnop");
    EXPECT_EQ(Pieces(), (Strings{"abcdefghijklmnop"}));
}

TEST_F(TextPlacement, TextInBoxDepths) {
    WorldTextInBox(dc, wt, 3, 0, 20, 1.0, 2.0, 4, 0.2, 0.5, 0.1, "ab");
    WorldTextInBox(dc, wt, 14, 0, 20, 1.0, 2.0, 4, 0.2, 0.5, 0.1, "ab");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[0].points[0].y, 1400, 1);  // (1 + 2 - 0.2) / 2
    EXPECT_NEAR(texts[1].points[0].y, 1100, 1);  // from depth1 + offset
    EXPECT_NEAR(texts[2].points[0].y, 1500, 1);  // two bytes: a step of half the span
}

TEST_F(TextPlacement, FittedRightAlignedIsNeverUnderlined) {
    WorldTextFitted(dc, wt, 3, 2, 10, 50, 1.0, 4, 0.5, 0.25, "ab", 2);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (DevPoint{497, 1000}));  // x2 - offset
    EXPECT_EQ(texts[0].align, kAlignRight | kAlignBottom);
    EXPECT_TRUE(dc.RecordsOf(RecordKind::Line).empty());
    // The device ends on left alignment although the text was written right-aligned; the bottom
    // part stays.
    EXPECT_EQ(dc.TextAlign(), kAlignLeft | kAlignBottom);
}

TEST_F(TextPlacement, FittedLeftUnderlinesToTheEndOfTheText) {
    WorldTextFitted(dc, wt, 1, 2, 10, 50, 1.0, 4, 0.5, 0.25, "ab", 3);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (DevPoint{102, 1000}));
    EXPECT_EQ(texts[0].align, kAlignLeft | kAlignBottom);
    const auto lines = dc.RecordsOf(RecordKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // x1 to x1 + offset + 4 mm of text, on the baseline, solid black, 3 pixels.
    EXPECT_EQ(lines[0].points[0], (DevPoint{100, 1000}));
    EXPECT_EQ(lines[0].points[1], (DevPoint{142, 1000}));
    EXPECT_EQ(lines[0].pen, (DevPen{kPenSolid, 3, 0}));
}

TEST_F(TextPlacement, FittedJustifiedUnderlinesTheWholeWidth) {
    WorldTextFitted(dc, wt, 4, 2, 10, 50, 1.0, 4, 0.5, 0.25, "ab", 1);
    // The span is 49.75 - 10.25 = 39.5 mm, so "b" starts 19.75 mm after "a", at 30 mm.
    EXPECT_EQ(Xs(), (Ints{102, 300}));  // spread over x1 + offset .. x2 - offset
    for (const DrawRecord& r : Texts()) EXPECT_EQ(r.points[0].y, 500);  // baseline - height
    const auto lines = dc.RecordsOf(RecordKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (DevPoint{100, 1000}));
    EXPECT_EQ(lines[0].points[1], (DevPoint{500, 1000}));
    EXPECT_EQ(dc.TextAlign(), kAlignLeft | kAlignTop);
}

TEST_F(TextPlacement, FittedOtherCodesAndModes) {
    WorldTextFitted(dc, wt, -1, 2, 10, 50, 1.0, 4, 0.5, 0.25, "ab", 1);
    EXPECT_TRUE(dc.Records().empty());
    WorldTextFitted(dc, wt, 2, 2, 10, 50, 1.0, 4, 0.5, 0.25, "ab", 1);
    ASSERT_EQ(dc.RecordsOf(RecordKind::TextInRect).size(), 1u);
    // Centred text gets a box of no height on the baseline, from x1 to x2; the 0.25 mm offset
    // plays no part.
    EXPECT_EQ(dc.RecordsOf(RecordKind::TextInRect)[0].rect, (DevRect{101, 1001, 499, 999}));
    EXPECT_TRUE(dc.RecordsOf(RecordKind::Line).empty());
    dc.Clear();
    WorldTextFitted(dc, wt, 1, 1, 10, 50, 1.0, 4, 0.5, 0.25, "ab", 1);  // mode 1: no line here
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_TRUE(dc.RecordsOf(RecordKind::Line).empty());
}

TEST(PlaceInInterval, EdgesAndMiddle) {
    // Code 6 gives the middle; 2 and 0 give the right and left ends, 0.2 inside the interval. Code
    // 8 also falls to the middle.
    EXPECT_DOUBLE_EQ(PlaceInInterval(6, 10, 30), 20);
    EXPECT_DOUBLE_EQ(PlaceInInterval(2, 10, 30), 29.8);
    EXPECT_DOUBLE_EQ(PlaceInInterval(0, 10, 30), 10.2);
    EXPECT_DOUBLE_EQ(PlaceInInterval(8, 10, 30), 20);
}

// A log style with field 20 (the data placement code) set on some rows.
struct FakeDisplayItems {
    std::map<int, std::string> placement;
    std::string At(int row, int field) const {
        // Other fields come back empty, so a lookup of the wrong field would fail the rows that
        // expect a nonzero result.
        if (field != 20) return std::string();
        auto it = placement.find(row);
        return it == placement.end() ? std::string() : it->second;
    }
};

// A raw of 1 asks for the stored number itself, 0 for the alignment derived from it: 0, 2 or 6,
// codes that PlaceInInterval also takes.
struct AlignCase {
    int row;
    int raw;
    int expected;
};

class ColumnTextAlignRows : public testing::TestWithParam<AlignCase> {};

TEST_P(ColumnTextAlignRows, FromThePlacementCode) {
    // Row 0 holds "2" so that its expected 0, even with raw set, shows that the entry is not used.
    const FakeDisplayItems items{{{1, "99"},
                                  {2, "3"},
                                  {3, "12"},
                                  {4, "21"},
                                  {5, "-1"},
                                  {6, ""},
                                  {7, "abc"},
                                  {0, "2"},
                                  {50, "9"}}};
    const AlignCase& c = GetParam();
    EXPECT_EQ(ColumnTextAlign(items, c.row, c.raw), c.expected) << c.row;
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnTextAlignRows,
                         testing::Values(AlignCase{1, 0, 6}, AlignCase{1, 1, 99},
                                         AlignCase{2, 0, 2}, AlignCase{3, 0, 6}, AlignCase{4, 0, 0},
                                         AlignCase{5, 0, 0}, AlignCase{5, 1, -1},
                                         AlignCase{6, 0, 0}, AlignCase{7, 0, 0},
                                         AlignCase{50, 0, 2}, AlignCase{0, 0, 0},
                                         AlignCase{0, 1, 0}, AlignCase{51, 1, 0}));

}  // namespace
