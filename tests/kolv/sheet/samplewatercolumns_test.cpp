// The observation notes, the sample columns and the water levels.
#include "kolv/sheet/samplewatercolumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/numtext.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/observationcolumn.h"
#include "kolv/sheet/sheetpainters.h"
#include "logstore/stylenumbers.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// The recording device's default font: lines of 16 pixels, 0.16 m of depth.
constexpr double kLine = 0.16;

struct NoteSheet : SheetFixture {
    int row;
    int notes = 0;
    NoteSheet() { row = AddColumn(1024, 40); }  // x 5..45
    void Note(const char* top, const char* bottom, const char* text, const char* underline = "") {
        ++notes;
        tables.ObservationTable.At(notes, 1) = top;
        tables.ObservationTable.At(notes, 2) = bottom;
        tables.ObservationTable.At(notes, 4) = text;
        tables.ObservationTable.At(notes, 5) = underline;
    }
    std::vector<DrawRecord> Written() const {
        std::vector<DrawRecord> written;
        for (const DrawRecord& r : device.RecordsOf(RecordKind::TextInRect)) {
            if (!(r.format & kDtCalcRect)) written.push_back(r);
        }
        return written;
    }
};

TEST(ObservationColumn, TwoNotesAtOneDepthFollowEachOther) {
    NoteSheet f;
    // Three lines: the note ends three full lines down, at 2.00 + 0.48.
    f.Note("2.00", "2.20", "one\r\ntwo\r\nthree");
    f.Note("2.00", "4.00", "next");
    DrawObservationColumn(f.s, f.row, 0);
    const auto written = f.Written();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].rect.top, f.Py(2.00) + 1);
    EXPECT_EQ(written[0].rect.left, f.Px(5.2) + 1);
    EXPECT_EQ(written[0].format, kDtWordBreak | kDtNoClip | kDtExternalLeading);
    EXPECT_EQ(written[0].lines.size(), 3u);
    const double end = 2.00 + 3 * kLine;
    EXPECT_EQ(written[1].rect.top, f.Py(end + 0.03) + 1);  // 0.03 m below the first
    // The first underline bends from 2.20 down to the end of its text, the
    // second is straight at 4.00.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.2), f.Px(6), f.Py(end)), 1);
    EXPECT_EQ(f.CountLines(f.Px(6), f.Py(end), f.Px(44), f.Py(end)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(4), f.Px(45), f.Py(4)), 1);
}

TEST(ObservationColumn, ALineBreakIsAppendedOnlyWhenMissing) {
    NoteSheet f;
    f.Note("1.00", "2.00", "a");
    f.Note("3.00", "4.00", "b\r\n");
    DrawObservationColumn(f.s, f.row, 0);
    const auto written = f.Written();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].text, "a\r\n");
    EXPECT_EQ(written[1].text, "b\r\n");
}

TEST(ObservationColumn, UnderlineFlag) {
    struct Case {
        const char* flag;
        bool line;
    };
    for (const Case c :
         {Case{"", true}, Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"x", true}}) {
        NoteSheet f;
        f.Note("1.00", "2.00", "a", c.flag);
        DrawObservationColumn(f.s, f.row, 0);
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(45), f.Py(2)), c.line ? 1 : 0) << c.flag;
    }
}

// The ruler (item 1001) draws ticks up to 2 mm long inward from the right
// edge of the column area. A notes column that is the last one wraps its
// text clear of them; one inside the sheet wraps a little past its edge as
// before.
TEST(ObservationColumn, TextWrapsClearOfTheTicksAtTheRightEdgeOfTheArea) {
    for (const bool last : {true, false}) {
        NoteSheet f;  // notes at x 5..45
        if (!last) f.AddColumn(1005, 10);
        f.Note("1.00", "2.00", "a");
        DrawObservationColumn(f.s, f.row, 0);
        const auto written = f.Written();
        ASSERT_EQ(written.size(), 1u);
        if (last) {
            EXPECT_LE(written[0].rect.right, f.Px(45 - kAreaEdgeTickReach)) << last;
            EXPECT_GE(written[0].rect.right, f.Px(45 - kAreaEdgeTickReach - 0.5)) << last;
        } else {
            EXPECT_NEAR(written[0].rect.right, f.Px(45.8), 1) << last;
        }
    }
}

// A note taller than a page is written line by line, each line in the box
// the whole note is written in, a pixel inside the note's edges (399 of
// 401 pixels). Its characters, 16 pixels wide, stand 24 to a line, each
// line on its own, one under the other, and the note whole: laid out in
// the note's 401 pixels, 25 to a line, each line would wrap again where it
// is written, its last character over the first of the next line.
TEST(ObservationColumn, EachLineOfANoteTallerThanAPageStandsOnItsOwn) {
    SheetFixture f;
    // Written from x 5.2 to 45.3 mm; not the last column, so clear of no ticks.
    const int row = f.AddColumn(1024, 39.5);
    f.AddColumn(1005, 10);
    f.settings.DepthPerPage = 2;
    f.SetPage(0);
    std::string note;
    for (int k = 0; k < 25 * 20; ++k) note += "あ";
    RecordTable& notes = f.tables.ObservationTable;
    notes.At(1, 1) = "0.50";
    notes.At(1, 2) = "1.00";
    notes.At(1, 4) = note;
    DrawObservationColumn(f.s, row, 0);
    std::vector<DrawRecord> written;
    for (const DrawRecord& r : f.device.RecordsOf(RecordKind::TextInRect)) {
        if (!(r.format & kDtCalcRect)) written.push_back(r);
    }
    const std::vector<TextCell> cells = TextCells(written);
    std::string shown;
    for (size_t i = 0; i < cells.size(); ++i) {
        shown += cells[i].text;
        if (i + 1 < cells.size()) EXPECT_EQ(cells[i].text.size(), 48u) << i;
        // A row's rounding between two lines is none.
        if (i > 0) EXPECT_GE(cells[i].top, cells[i - 1].bottom - 1) << i;
    }
    EXPECT_EQ(shown, note);
}

struct SampleSheet : SheetFixture {
    int row;
    int samples = 0;
    SampleSheet(int code, int placement = 0, double width = 20) {
        row = AddColumn(code, width, placement);  // x 5..25
    }
    void Sample(const char* top, const char* bottom, const char* number = "",
                const char* method = "", const char* tests = "", const char* flags = "") {
        ++samples;
        RecordTable& t = tables.SampleTable;
        t.At(samples, 1) = top;
        t.At(samples, 2) = bottom;
        t.At(samples, 3) = number;
        t.At(samples, 4) = method;
        t.At(samples, 5) = tests;
        t.At(samples, 6) = flags;
    }
};

TEST(SampleColumn, IntervalWithLinesBarAndDepths) {
    SampleSheet f(3301);
    f.settings.SampleDepthLabelPos = 0;
    f.Sample("2.00", "2.80");
    DrawSampleColumn(f.s, f.row, 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(25), f.Py(2)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.8), f.Px(25), f.Py(2.8)), 1);
    const auto bars = f.device.RecordsOf(RecordKind::Rectangle);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].rect, (DevRect{f.Px(5), f.Py(2), f.Px(5.5), f.Py(2.8)}));
    EXPECT_FALSE(bars[0].brush.hollow);
    const DrawRecord* top = f.FindText("2.00");
    const DrawRecord* bottom = f.FindText("2.80");
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->align, kAlignLeft | kAlignBottom);  // room above: stands on the line
    EXPECT_EQ(bottom->align, kAlignLeft | kAlignBottom);
    EXPECT_EQ(bottom->points[0], (DevPoint{f.Px(5.2), f.Py(2.8)}));
}

TEST(SampleColumn, ATightSampleHangsItsTopLabelBelowTheLine) {
    SampleSheet f(3301);
    f.settings.SampleDepthLabelPos = 0;
    f.Sample("0.50", "0.95");
    f.Sample("1.00", "1.55");  // 0.05 m after the previous one, 0.55 m long
    DrawSampleColumn(f.s, f.row, 1);
    EXPECT_EQ(f.FindText("1.00")->align, kAlignLeft);
    EXPECT_EQ(f.FindText("1.55")->align, kAlignLeft | kAlignBottom);  // 0.55 >= 1.4 x 0.3
    EXPECT_EQ(f.FindText("1.55")->points[0].y, f.Py(1.55));
}

// The top depth of a sample after another that ends at 1.00: standing on
// its line with a character height (0.3 m) of room, on its baseline with 0.7
// of one, hanging below the line with less, and on its baseline again when
// the sample is shorter than a character and closer than 0.3 of one.
struct TopLabelCase {
    const char* name;
    const char* top;
    const char* bottom;
    int align;
};

class SampleTopLabel : public ::testing::TestWithParam<TopLabelCase> {};

TEST_P(SampleTopLabel, ByTheRoomAboveTheSample) {
    const TopLabelCase& c = GetParam();
    SampleSheet f(3301);
    f.settings.SampleDepthLabelPos = 2;
    f.Sample("0.50", "1.00");
    f.Sample(c.top, c.bottom);
    DrawSampleColumn(f.s, f.row, 1);
    const DrawRecord* top = f.FindText(c.top);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->align, c.align);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, SampleTopLabel,
    ::testing::Values(TopLabelCase{"a_line_of_room", "1.30", "2.30", kAlignLeft | kAlignBottom},
                      TopLabelCase{"just_short_of_a_line", "1.29", "2.29",
                                   kAlignLeft | kAlignBaseline},
                      TopLabelCase{"seven_tenths", "1.21", "2.21", kAlignLeft | kAlignBaseline},
                      TopLabelCase{"under_seven_tenths", "1.20", "2.20", kAlignLeft},
                      TopLabelCase{"short_and_close", "1.08", "1.28", kAlignLeft | kAlignBaseline},
                      TopLabelCase{"short_at_three_tenths", "1.09", "1.29", kAlignLeft}),
    [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
    const char* name;
    int pos;
    const char* secondTop;  // of the following sample
    int firstBottomAlign;   // -1: not written
    int lastBottomAlign;
};

class SampleDepthLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SampleDepthLabels, ByTheLabelPositionSetting) {
    const LabelCase& c = GetParam();
    SampleSheet f(3301);
    f.settings.SampleDepthLabelPos = c.pos;
    f.Sample("2.00", "2.80");
    f.Sample(c.secondTop, "6.00");
    DrawSampleColumn(f.s, f.row, 1);
    const DrawRecord* first = f.FindText("2.80");
    const DrawRecord* last = f.FindText("6.00");
    EXPECT_EQ(first ? first->align : -1, c.firstBottomAlign);
    EXPECT_EQ(last ? last->align : -1, c.lastBottomAlign);
    EXPECT_NE(f.FindText("2.00"), nullptr);  // the top depth in every case
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SampleDepthLabels,
    ::testing::Values(LabelCase{"above", 0, "3.00", kAlignBottom, kAlignBottom},
                      LabelCase{"below_far_apart", 1, "3.50", kAlignTop, kAlignTop},
                      LabelCase{"below_close", 1, "3.00", kAlignBottom, kAlignTop},
                      // 1.8 character heights (0.54 m) to the next sample: room below.
                      LabelCase{"below_with_just_room", 1, "3.34", kAlignTop, kAlignTop},
                      LabelCase{"below_just_short_of_room", 1, "3.33", kAlignBottom, kAlignTop},
                      LabelCase{"none", 2, "3.00", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// One sample listed twice (once per laboratory test, as exchange files do):
// its depths are written once, where a single sample would have them, and not
// a second time over each other inside the interval.
TEST(SampleColumn, ARepeatedIntervalIsDrawnOnce) {
    SampleSheet f(3301);
    f.settings.SampleDepthLabelPos = 1;
    f.Sample("0.30", "0.60", "4-2-1");
    f.Sample("0.30", "0.60", "4-2-1");
    f.Sample("1.60", "1.90", "4-2-2");
    DrawSampleColumn(f.s, f.row, 1);
    const std::vector<std::string> texts = f.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.30"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.60"), 1);
    EXPECT_EQ(f.FindText("0.30")->align, kAlignLeft | kAlignBottom);  // above its line
    EXPECT_EQ(f.FindText("0.60")->align, kAlignTop);                  // below its line
    EXPECT_EQ(f.FindText("1.90")->align, kAlignTop);
}

TEST(SampleColumn, RowsUpToTheFirstWithoutBothDepthsAndWithinTheWindows) {
    SampleSheet f(3301);
    f.SetPage(10);               // 10 .. 30 m
    f.Sample("3.00", "4.00");    // 6 m above the page top: skipped
    f.Sample("5.50", "6.00");    // 4 m above: drawn (and clipped by the master)
    f.Sample("32.50", "33.00");  // 2.5 m below the bottom: skipped on this page
    f.Sample("12.00", "13.00");  // out of order after it: drawn
    DrawSampleColumn(f.s, f.row, 1);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"5.50", "6.00", "12.00", "13.00"}));

    SampleSheet g(3301);
    g.Sample("1.00", "2.00");
    g.Sample("3.00", "");
    g.Sample("5.00", "6.00");
    DrawSampleColumn(g.s, g.row, 1);
    EXPECT_EQ(g.Texts(), (std::vector<std::string>{"1.00", "2.00"}));
}

struct NumberCase {
    const char* name;
    const char* number;
    const char* bottom;
    std::vector<std::pair<std::string, double>> lines;  // text and its depth
};

class SampleNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SampleNumber, SplitAtTheAtSignOrBlanks) {
    const NumberCase& c = GetParam();
    SampleSheet f(3302, 2);
    f.Sample("2.00", c.bottom, c.number);
    DrawSampleColumn(f.s, f.row, 2);
    ASSERT_EQ(f.TextRecords().size(), c.lines.size());
    for (const auto& [text, depth] : c.lines) {
        const DrawRecord* r = f.FindText(text);
        ASSERT_NE(r, nullptr) << text;
        EXPECT_EQ(r->points[0], (DevPoint{f.Px(15), f.Py(depth)})) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SampleNumber,
    ::testing::Values(NumberCase{"at_sign", "P-3@UD", "3.00", {{"P-3", 2.7}, {"UD", 3.0}}},
                      NumberCase{
                          "two_blanks", "T 1 2", "3.00", {{"T", 2.4}, {"1", 2.7}, {"2", 3.0}}},
                      NumberCase{"one_blank", "T 1", "3.00", {{"T", 2.7}, {"1", 3.0}}},
                      NumberCase{"trailing_blank", "T 1 ", "3.00", {{"T", 2.7}, {"1", 3.0}}},
                      NumberCase{"whole_in_the_middle", "T-1", "3.00", {{"T-1", 2.65}}},
                      NumberCase{"whole_on_a_short_bottom", "T-1", "2.20", {{"T-1", 2.2}}},
                      // 機 is 0x8B 0x40: its second byte is no "@".
                      NumberCase{"at_byte_inside_a_character", "機1", "3.00", {{"機1", 2.65}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleColumn, MethodInACircleAtTheQuarterPoint) {
    SampleSheet f(3303, 1);  // left-aligned: a quarter in from the left
    f.Sample("2.00", "3.00", "", "UD");
    DrawSampleColumn(f.s, f.row, 3);
    const DrawRecord* text = f.FindText("UD");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->align, kAlignCenter | kAlignBottom);
    EXPECT_EQ(text->points[0], (DevPoint{f.Px(10), f.Py(2.65)}));
    auto circles = f.device.RecordsOf(RecordKind::Ellipse);
    for (const DrawRecord& arc : f.device.RecordsOf(RecordKind::Arc)) circles.push_back(arc);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR((circles[0].rect.left + circles[0].rect.right) / 2.0, f.Px(10), 1);
    EXPECT_NEAR((circles[0].rect.top + circles[0].rect.bottom) / 2.0, f.Py(2.5), 1);
    EXPECT_NEAR(circles[0].rect.bottom - circles[0].rect.top, 2 * 0.15 * 100, 2);
}

TEST(SampleColumn, LaboratoryTestsChainWithTheirLeaders) {
    SampleSheet f(1043, 21);
    f.Sample("1.00", "1.10", "", "", "A", "4");  // wraps past 1.10 to 1.16
    f.Sample("1.12", "2.00", "", "", "B", "2");  // starts at 1.16: top leader bent
    DrawSampleColumn(f.s, f.row, 4);
    EXPECT_EQ(f.FindText("B")->rect.top, f.Py(1.16) + 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.1), f.Px(5.6), f.Py(1.16)), 1);   // bottom of A
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.12), f.Px(5.6), f.Py(1.16)), 1);  // top of B
}

// Samples closer together than their texts are high, lines of 0.3 m
// standing on their baselines 0.24 m below their tops in intervals shorter
// than a line: the number, or the method in its circle, of the second
// stands where it would alone while it meets the first's by no more than a
// device row, and moves clear of it where they meet by more.
struct CloseSamplesCase {
    const char* name;
    int kind;
    const char* top;  // of the second sample, 0.10 m long
    const char* bottom;
    double at;  // where its text stands (its baseline; a number's first line)
    const char* number = "T-2";
    const char* firstLine = "T-2";
};

class CloseSamples : public ::testing::TestWithParam<CloseSamplesCase> {};

TEST_P(CloseSamples, MoveClearOnlyWhereTheirTextsMeet) {
    const CloseSamplesCase& c = GetParam();
    SampleSheet f(c.kind == 2 ? 3302 : 3303, 2);
    f.Sample("2.00", "2.10", "T-1", "M");
    f.Sample(c.top, c.bottom, c.number, "U");
    DrawSampleColumn(f.s, f.row, c.kind);
    const DrawRecord* second = f.FindText(c.kind == 2 ? c.firstLine : "U");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->points[0].y, f.Py(c.at), 1);
    EXPECT_EQ(second->align & kAlignBaseline, kAlignBaseline);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, CloseSamples,
    ::testing::Values(
        // The first number stands from 1.86 to 2.16 m.
        CloseSamplesCase{"numbers_meeting", 2, "2.30", "2.40", 2.40},
        CloseSamplesCase{"numbers_over", 2, "2.25", "2.35", 2.40},
        // A number on two lines, the first a line above the bottom, 2.10 m.
        CloseSamplesCase{"numbers_of_two_lines_over", 2, "2.30", "2.40", 2.40, "P-2@UD", "P-2"},
        // The first method's circle reaches up to 1.80 m, its text down to
        // 2.16 m.
        CloseSamplesCase{"methods_meeting", 3, "2.36", "2.46", 2.46},
        CloseSamplesCase{"methods_over", 3, "2.30", "2.40", 2.46}),
    [](const auto& info) { return std::string(info.param.name); });

// A sample of 0.10 m: its bottom depth, on its baseline inside the
// interval, would stand over its top depth standing on the top line; it
// stands on its own line below it, the line bending to it, while the bar
// keeps to the interval.
TEST(SampleColumn, DepthsOfAShortSampleStandOneUnderTheOther) {
    SampleSheet f(3301);
    f.settings.SampleDepthLabelPos = 0;
    f.Sample("2.00", "2.10");
    DrawSampleColumn(f.s, f.row, 1);
    const DrawRecord* top = f.FindText("2.00");
    const DrawRecord* bottom = f.FindText("2.10");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->points[0].y, f.Py(2.0));
    EXPECT_EQ(bottom->align, kAlignLeft | kAlignBottom);
    EXPECT_EQ(bottom->points[0].y, f.Py(2.3));
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.0), f.Px(25), f.Py(2.0)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.1), f.Px(5.6), f.Py(2.3)), 1);
    const auto bars = f.device.RecordsOf(RecordKind::Rectangle);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].rect.top, f.Py(2.0));
    EXPECT_EQ(bars[0].rect.bottom, f.Py(2.1));
}

// A sample listed once per laboratory test writes its number and method
// once; a row of the same interval with another number writes it below.
TEST(SampleColumn, ARepeatedNumberIsWrittenOnce) {
    SampleSheet f(3302);
    f.Sample("2.00", "2.30", "P-1");
    f.Sample("2.00", "2.30", "P-1");
    f.Sample("2.00", "2.30", "P-2");
    DrawSampleColumn(f.s, f.row, 2);
    ASSERT_EQ(f.Texts(), (std::vector<std::string>{"P-1", "P-2"}));
    EXPECT_EQ(f.FindText("P-2")->points[0].y, f.FindText("P-1")->points[0].y + f.Py(0.3));
}

struct LevelSheet : SheetFixture {
    int row;
    int levels = 0;
    // Left-aligned in 5..25 mm: the mark at x 10. With `ruler`, the depth
    // ruler stands in 5..10 mm before it, and its ticks reach into the
    // levels' column, the last, from its right edge.
    explicit LevelSheet(double width = 20, int placement = 1, bool ruler = false) {
        if (ruler) AddColumn(1001, 5);
        row = AddColumn(1027, width, placement);
    }
    void Level(const char* level, const char* bits, const char* date = "", const char* note = "") {
        ++levels;
        RecordTable& t = tables.WaterLevelTable;
        t.At(levels, 1) = level;
        t.At(levels, 2) = date;
        t.At(levels, 3) = note;
        t.At(levels, 4) = bits;
    }
    // Device rows of a baseline-aligned line of text.
    std::pair<int, int> Rows(const DrawRecord& text) const {
        const double H = s.CharHeight;
        const int y = text.points[0].y;
        if ((text.align & kAlignBaseline) == kAlignBaseline) {
            return {y - (Py(0.8 * H) - Py(0)), y + (Py(0.2 * H) - Py(0))};
        }
        return {y, y + Py(H) - Py(0)};
    }
    // The marks drawn: the point of each triangle (device pixels).
    std::vector<DevPoint> Marks() const {
        std::vector<DevPoint> points;
        const std::vector<DrawRecord> lines = Lines();
        for (const DrawRecord& a : lines) {
            for (const DrawRecord& b : lines) {
                // The two sides of a triangle meet at its point, 0.16 m below
                // the ends of its top side.
                if (a.points[0] == b.points[0] && a.points[1].x < a.points[0].x &&
                    b.points[1].x > b.points[0].x && a.points[1].y == b.points[1].y &&
                    std::abs(a.points[0].y - a.points[1].y - (Py(0.16) - Py(0))) <= 1) {
                    points.push_back(a.points[0]);
                }
            }
        }
        return points;
    }
    // Every text clear of every mark: no mark (0.16 m above its point to
    // 0.08 m below, 1.6 mm either side) over any text (8 px a byte) nor
    // within 0.2 mm beside it, and every text within the page.
    void ExpectNoMarkOnAText() const {
        const std::vector<DevPoint> marks = Marks();
        for (const DrawRecord& t : TextRecords()) {
            const auto [top, bottom] = Rows(t);
            EXPECT_GE(top, Py(s.PageTop)) << t.text << " above the data area";
            EXPECT_LE(bottom, Py(s.PageTop + s.DepthPerPage())) << t.text << " below the page";
            const int left = t.points[0].x;
            const int right = left + 8 * static_cast<int>(t.text.size());
            for (const DevPoint& m : marks) {
                const bool across = left - 2 < m.x + 16 && m.x - 16 < right + 2;
                const bool along =
                    top < m.y + (Py(0.08) - Py(0)) && m.y - (Py(0.16) - Py(0)) < bottom;
                EXPECT_FALSE(across && along) << t.text << " under the mark at " << m.y;
            }
        }
    }
    // No line (a leader, a mark) runs through the cell of a text (8 px a
    // byte; a line along its edge, as between two texts one under the other,
    // is none), nor does a text reach within 0.2 mm of the column's edges.
    void ExpectNoLineThroughAText() const {
        const double left = s.EdgeX(row);
        const double right = s.EdgeX(row + 1);
        for (const DrawRecord& t : TextRecords()) {
            const auto [top, bottom] = Rows(t);
            const int width = 8 * static_cast<int>(t.text.size());
            const int anchor = t.points[0].x;
            const int from = (t.align & kAlignCenter) == kAlignCenter ? anchor - width / 2
                             : (t.align & kAlignRight)                ? anchor - width
                                                                      : anchor;
            EXPECT_GE(from, Px(left + 0.2)) << t.text;
            EXPECT_LE(from + width, Px(right - 0.2)) << t.text;
            for (const DrawRecord& l : Lines()) {
                for (int k = 0; k <= 64; ++k) {
                    const DevPoint& p = l.points[0];
                    const DevPoint& q = l.points[1];
                    const double x = p.x + (q.x - p.x) * k / 64.0;
                    const double y = p.y + (q.y - p.y) * k / 64.0;
                    // A pixel's rounding at the cell's edge is no crossing.
                    const bool inside =
                        x > from + 1 && x < from + width - 1 && y > top + 1 && y < bottom - 1;
                    EXPECT_FALSE(inside) << "a line from (" << p.x << ", " << p.y << ") to (" << q.x
                                         << ", " << q.y << ") through " << t.text;
                    if (inside) break;
                }
            }
        }
    }
};

// Each level has its mark, a triangle on its point at the level with three
// lines under it, and its level text just above the mark. A level above the
// collar stands at the top of the data area, never above it, with its
// level text under its mark; a level more than 6 m above is left out.
struct LevelCase {
    const char* name;
    const char* level;
    const char* text;  // nullptr: nothing drawn
    double mark;       // where the mark stands
    bool textBelow;
};

class WaterLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WaterLevels, MarkAndLevelTextByTheSideOfTheCollar) {
    const LevelCase& c = GetParam();
    LevelSheet f;
    f.Level(c.level, "1");
    DrawWaterLevelColumn(f.s, f.row, 0);
    if (!c.text) {
        EXPECT_TRUE(f.device.Records().empty());
        return;
    }
    const double H = f.s.CharHeight;
    const DrawRecord* text = f.FindText(c.text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->align, kAlignLeft | kAlignBaseline);
    const double baseline = c.textBelow ? c.mark + 0.08 + 0.8 * H : c.mark - 0.16 - 0.2 * H;
    EXPECT_EQ(text->points[0], (DevPoint{f.Px(5.2), f.Py(baseline)}));
    const double d = c.mark;
    EXPECT_EQ(f.CountLines(f.Px(10), f.Py(d), f.Px(9.2), f.Py(d - 0.16)), 1);
    EXPECT_EQ(f.CountLines(f.Px(8.4), f.Py(d), f.Px(11.6), f.Py(d)), 1);
    EXPECT_EQ(f.CountLines(f.Px(9.2), f.Py(d + 0.04), f.Px(10.8), f.Py(d + 0.04)), 1);
    EXPECT_EQ(f.CountLines(f.Px(9.8), f.Py(d + 0.08), f.Px(10.2), f.Py(d + 0.08)), 1);
    EXPECT_EQ(f.Lines().size(), 6u);  // the mark alone: the text stands by it
    f.ExpectNoMarkOnAText();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WaterLevels,
    ::testing::Values(LevelCase{"below_the_collar", "-2.35", "2.35", 2.35, false},
                      LevelCase{"at_the_collar", "0.00", "0.00", 0.16, true},
                      LevelCase{"above_the_collar", "+0.50", "+0.50", 0.16, true},
                      LevelCase{"six_metres_above", "+6.00", "+6.00", 0.16, true},
                      LevelCase{"just_too_high", "+6.01", nullptr, 0, false},
                      LevelCase{"too_high", "+7.00", nullptr, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A level belongs to the page that holds it, and a level at a page's foot
// to that page: its mark and its text stand above the level, at the foot
// of the page, as those of a level just above it do; the next page, whose
// top it is, shows nothing of it.
struct FootCase {
    const char* name;
    const char* level;
    double pageTop;
    double mark;  // where its mark's point stands; < 0: not on this page
};

class LevelAtAPageEdge : public ::testing::TestWithParam<FootCase> {};

TEST_P(LevelAtAPageEdge, StandsOnThePageWhoseFootOrInsideItIs) {
    const FootCase& c = GetParam();
    LevelSheet f;
    f.SetPage(c.pageTop);
    f.Level(c.level, "1");
    DrawWaterLevelColumn(f.s, f.row, 0);
    const std::string text = StrPrintf("%4.2f", -AtoF(c.level));
    if (c.mark < 0) {
        EXPECT_TRUE(f.device.Records().empty());
        return;
    }
    ASSERT_NE(f.FindText(text), nullptr);
    const std::vector<DevPoint> marks = f.Marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].y, f.Py(c.mark));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelAtAPageEdge,
    ::testing::Values(FootCase{"just_above_the_foot", "-19.95", 0, 19.92},
                      FootCase{"at_the_foot", "-20.00", 0, 19.92},
                      FootCase{"at_the_top_of_the_next_page", "-20.00", 20, -1},
                      FootCase{"just_below_the_foot", "-20.01", 0, -1},
                      FootCase{"just_below_the_top_of_the_next_page", "-20.01", 20, 20.16}),
    [](const auto& info) { return std::string(info.param.name); });

// Several levels above the collar: nothing of them reaches above the data
// area (the column headings), one mark stands at its top, and every level
// keeps its value, date and note under it. Their texts reach past the mark of
// 1.20 m, which steps aside for them.
TEST(WaterLevelColumn, LevelsAboveTheCollarStandAtTheTopOfTheDataArea) {
    LevelSheet f;
    f.Level("+0.50", "3", "11/14", "清水位");
    f.Level("+0.55", "3", "11/15", "清水位");
    f.Level("+0.60", "3", "11/16", "清水位");
    f.Level("-1.20", "3", "11/17", "清水位");
    ClipToPageFromWaterLevels(f.s, 0, 0);
    EXPECT_EQ(f.device.ClipRect().top, f.Py(0));
    DrawWaterLevelColumn(f.s, f.row, 0);
    for (const DrawRecord& r : f.device.Records()) {
        for (const DevPoint& p : r.points) EXPECT_GE(p.y, f.Py(0)) << r.text;
    }
    const std::vector<DevPoint> marks = f.Marks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], (DevPoint{f.Px(10), f.Py(0.16)}));
    EXPECT_EQ(marks[1].y, f.Py(1.2));
    for (const char* text : {"+0.50", "+0.55", "+0.60", "11/14", "11/15", "11/16", "1.20"}) {
        EXPECT_NE(f.FindText(text), nullptr) << text;
    }
    f.ExpectNoMarkOnAText();
}

TEST(WaterLevelColumn, EveryRowOfAFullTableIsDrawn) {
    LevelSheet f;
    const int rows = f.tables.WaterLevelTable.RowBound();
    for (int k = 1; k <= rows; ++k) f.Level(StrPrintf("-%.2f", 0.3 * k).c_str(), "1");
    DrawWaterLevelColumn(f.s, f.row, 0);
    EXPECT_EQ(f.Marks().size(), static_cast<size_t>(rows));
    EXPECT_EQ(f.TextRecords().size(), static_cast<size_t>(rows));
}

// The lines above a mark, top down: a note, the date, the level; a note
// takes the lowest line the level and its date leave free. A note asked
// below the mark stands under it: under its lines (bit 8) or hanging from
// 0.2 m below the level (bit 16); bit 8 wins.
TEST(WaterLevelColumn, DateAndTheThreeNotePositions) {
    LevelSheet f;
    f.Level("-2.00", "2", "4/12", "N1");
    f.Level("-4.00", "8", "", "N2");
    f.Level("-6.00", "16", "", "N3");
    f.Level("-8.00", "24", "", "N4");
    f.Level("-10.00", "1", "", "N5");
    f.Level("-12.00", "3", "4/13", "N6");
    DrawWaterLevelColumn(f.s, f.row, 0);
    const double H = f.s.CharHeight;
    const double pitch = 0.9 * H;
    auto above = [&](double level, int line) { return level - 0.16 - 0.2 * H - line * pitch; };
    struct Expect {
        const char* text;
        double depth;
        int align;
    };
    for (const Expect e :
         {Expect{"N1", above(2, 0), kAlignBaseline}, Expect{"4/12", above(2, 1), kAlignBaseline},
          Expect{"N2", 4.08 + 0.8 * H, kAlignBaseline}, Expect{"N3", 6.2, kAlignTop},
          Expect{"N4", 8.08 + 0.8 * H, kAlignBaseline},
          Expect{"10.00", above(10, 0), kAlignBaseline}, Expect{"N5", above(10, 1), kAlignBaseline},
          Expect{"12.00", above(12, 0), kAlignBaseline},
          Expect{"4/13", above(12, 1), kAlignBaseline},
          Expect{"N6", above(12, 2), kAlignBaseline}}) {
        const DrawRecord* r = f.FindText(e.text);
        ASSERT_NE(r, nullptr) << e.text;
        EXPECT_EQ(r->points[0].x, f.Px(5.2)) << e.text;
        EXPECT_NEAR(r->points[0].y, f.Py(e.depth), 1) << e.text;
        EXPECT_EQ(r->align, kAlignLeft | e.align) << e.text;
    }
    f.ExpectNoMarkOnAText();
}

// A note wider than the column (5..25 mm, 19.6 mm for text; 1.6 mm a
// character) is written in lines that fit it, in reading order, one pitch
// apart, above the date when it stands above the mark and below the mark
// when asked there.
TEST(WaterLevelColumn, ANoteWiderThanTheColumnIsWrittenInLinesThatFitIt) {
    LevelSheet f;
    const std::string note = "清水位、被圧、掘削終了後の孔内水位";  // 17 characters
    f.Level("-4.00", "3", "4/12", note.c_str());
    f.Level("-12.00", "9", "", note.c_str());
    DrawWaterLevelColumn(f.s, f.row, 0);
    const double H = f.s.CharHeight;
    for (const double level : {4.0, 12.0}) {
        std::vector<DrawRecord> parts;
        for (const DrawRecord& r : f.TextRecords()) {
            if (r.text != "4.00" && r.text != "4/12" && r.text != "12.00" &&
                std::abs(r.points[0].y - f.Py(level)) < f.Py(1.5) - f.Py(0)) {
                parts.push_back(r);
            }
        }
        ASSERT_EQ(parts.size(), 2u) << level;
        EXPECT_EQ(parts[0].text + parts[1].text, note);
        for (const DrawRecord& r : parts) {
            EXPECT_LE(r.points[0].x + 16 * static_cast<int>(r.text.size()) / 2, f.Px(24.8));
        }
        EXPECT_NEAR(parts[1].points[0].y - parts[0].points[0].y, f.Py(0.9 * H) - f.Py(0), 1);
        const bool below = level == 12.0;
        EXPECT_EQ(parts[0].points[0].y > f.Py(level), below) << level;
    }
    const DrawRecord* date = f.FindText("4/12");
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(date->points[0].y, f.Py(4 - 0.16 - 0.2 * H - 0.9 * H), 1);
    f.ExpectNoMarkOnAText();
}

// The ruler (item 1001) draws ticks up to 2 mm long inward from the right
// edge of the column area. A note in the last column is wrapped clear of
// them (10 of its 12 characters, 1.6 mm each, fit between 10.2 and 27.7 mm);
// in a column inside the sheet, or without a ruler, it keeps the column's
// width (19.6 mm: one line).
TEST(WaterLevelColumn, ANoteInTheLastColumnWrapsClearOfTheRulerTicks) {
    struct Case {
        const char* name;
        bool ruler;
        bool last;
        size_t lines;
    };
    for (const Case& c : {Case{"last_with_ruler", true, true, 2}, Case{"inside", true, false, 1},
                          Case{"no_ruler", false, true, 1}}) {
        SheetFixture f;
        f.AddColumn(c.ruler ? 1001 : 1005, 5);
        const int row = f.AddColumn(1027, 20, 1);  // x 10..30
        if (!c.last) f.AddColumn(1005, 10);
        f.tables.WaterLevelTable.At(1, 1) = "-4.00";
        f.tables.WaterLevelTable.At(1, 3) = "掘進終了後の孔内水位と";  // 12 characters
        f.tables.WaterLevelTable.At(1, 4) = "8";
        DrawWaterLevelColumn(f.s, row, 0);
        const std::vector<DrawRecord> texts = f.TextRecords();
        ASSERT_EQ(texts.size(), c.lines) << c.name;
        for (const DrawRecord& r : texts) {
            const int right = r.points[0].x + 16 * static_cast<int>(r.text.size()) / 2;
            EXPECT_LE(right, f.Px(c.ruler && c.last ? 30 - kAreaEdgeTickReach : 29.8)) << c.name;
        }
    }
}

// Levels close together, in many arrangements: no text stands on a mark or
// runs into another text; marks that would run into each other stand side
// by side, each at its own level; a text that had to move leads back to its
// mark, which it faces, and a text that stands by its mark has no such line.
struct DenseCase {
    const char* name;
    std::vector<const char*> levels;
    double pageTop;
};

class DenseWaterLevels : public ::testing::TestWithParam<DenseCase> {};

// Where the mark of a level stands: at its level, but whole on its page.
double MarkDepth(const char* level, double pageTop, double depthPerPage) {
    return std::clamp(-AtoF(level), pageTop + 0.16, pageTop + depthPerPage - 0.08);
}

TEST_P(DenseWaterLevels, NoTextOnAMarkAndEachMovedTextLedBack) {
    const DenseCase& c = GetParam();
    LevelSheet f;
    f.SetPage(c.pageTop);
    for (const char* level : c.levels) f.Level(level, "3", "6/01", "静水位");
    DrawWaterLevelColumn(f.s, f.row, 0);
    const double H = f.s.CharHeight;
    const std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 3 * c.levels.size());
    f.ExpectNoMarkOnAText();
    // No two lines come closer than the pitch of the lines of one level.
    const int pitch = f.Py(0.9 * H) - f.Py(0) - 1;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GE(std::abs(texts[i].points[0].y - texts[j].points[0].y), pitch)
                << texts[i].text << " over " << texts[j].text;
        }
    }
    // Each level has its mark at its level, and no two marks overlap.
    const std::vector<DevPoint> marks = f.Marks();
    for (const char* level : c.levels) {
        const double d = MarkDepth(level, c.pageTop, f.s.DepthPerPage());
        const bool found = std::any_of(marks.begin(), marks.end(),
                                       [&](const DevPoint& m) { return m.y == f.Py(d); });
        EXPECT_TRUE(found) << level;
    }
    for (size_t i = 0; i < marks.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            const bool across = std::abs(marks[i].x - marks[j].x) < f.Px(3.2) - f.Px(0);
            const bool along = std::abs(marks[i].y - marks[j].y) < f.Py(0.24) - f.Py(0);
            EXPECT_FALSE(across && along) << "marks at " << marks[i].y << " and " << marks[j].y;
        }
    }
    // Each level text stands by its mark (its baseline 0.16 m and a fifth
    // of a line above the mark's point) or has a line that leads from the
    // column's left edge at its mark to its texts.
    for (const char* level : c.levels) {
        const double d = MarkDepth(level, c.pageTop, f.s.DepthPerPage());
        const double value = 0.0 - AtoF(level);
        const DrawRecord* text =
            f.FindText(value >= 0 ? StrPrintf("%4.2f", value) : StrPrintf("%+4.2f", -value));
        ASSERT_NE(text, nullptr) << level;
        const int byMark = f.Py(d - 0.16 - 0.2 * H);
        if (std::abs(text->points[0].y - byMark) <= 1) continue;
        bool led = false;
        for (const DrawRecord& line : f.Lines()) {
            led = led ||
                  (line.points[0] == DevPoint{f.Px(5), f.Py(d)} && line.points[1].x == f.Px(5.6));
        }
        EXPECT_TRUE(led) << level << " moved without a line back to its mark";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readings, DenseWaterLevels,
    ::testing::Values(DenseCase{"close_together", {"-3.27", "-3.35", "-3.60", "-4.19"}, 0},
                      DenseCase{"five_centimetres_apart", {"-3.95", "-4.00", "-4.05"}, 0},
                      DenseCase{"out_of_order", {"-5.30", "-5.01", "-5.16"}, 0},
                      DenseCase{"near_the_surface", {"-0.10", "-0.30"}, 0},
                      DenseCase{"at_and_above_the_surface",
                                {"0.00", "0.00", "+0.20", "-0.45", "-0.46", "-0.81", "-0.92"},
                                0},
                      DenseCase{"near_the_top_of_a_page", {"-20.05", "-20.20"}, 20},
                      DenseCase{"at_the_foot_of_a_page", {"-39.70", "-39.95"}, 20},
                      DenseCase{"marks_between_the_texts",
                                {"-2.00", "-2.30", "-2.60", "-2.90", "-3.20", "-3.50", "-3.80",
                                 "-4.10", "-4.40", "-4.70", "-5.00"},
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// More readings than the column can keep off their marks: the texts keep
// their order and clear of each other and stay on the page; they stand over
// the places of marks rather than far below them, and those marks step aside
// where the column leaves room, so that none stands on a text.
TEST(WaterLevelColumn, TextsThatCannotAllKeepOffTheMarksStayOnThePage) {
    LevelSheet f;
    const int levels = 20;
    for (int k = 0; k < levels; ++k) {
        f.Level(StrPrintf("-%.2f", 2.0 + 0.3 * k).c_str(), "3", "6/01", "静水位");
    }
    DrawWaterLevelColumn(f.s, f.row, 0);
    const double H = f.s.CharHeight;
    const std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 3u * levels);
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto [top, bottom] = f.Rows(texts[i]);
        EXPECT_GE(top, f.Py(0)) << texts[i].text;
        EXPECT_LE(bottom, f.Py(f.s.DepthPerPage())) << texts[i].text;
        if (i > 0) {
            EXPECT_GE(texts[i].points[0].y - texts[i - 1].points[0].y, f.Py(0.9 * H) - f.Py(0) - 1);
        }
    }
    EXPECT_EQ(f.Marks().size(), static_cast<size_t>(levels));
    f.ExpectNoMarkOnAText();
    f.ExpectNoLineThroughAText();
}

// Daily levels whose texts need more room than their page: 4 m pages hold
// seven levels with their dates (0.57 m each), and ten lie between 3.00
// and 3.45 m. The three the first page has no room for go on at the top of
// the next, in their order, each with its date; that page's own level
// follows below them. Their marks stand on the page above: where the page's
// own mark stands beside them (5.00 m), clear of them, each below the top
// leads back up to it, so that none reads as the level of that mark; where
// no mark stands beside them (7.50 m) they stand as they are, with no line.
// The last page asks for the page after it.
struct CarriedCase {
    const char* name;
    const char* level;  // the next page's own level
    bool lead;
};

class LevelsCarriedOn : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(LevelsCarriedOn, TextsAPageHasNoRoomForGoOnAtTheNextPagesTop) {
    const CarriedCase& c = GetParam();
    LevelSheet f;
    f.settings.DepthPerPage = 4;
    for (int k = 0; k < 10; ++k) {
        f.Level(StrPrintf("-%.2f", 3.0 + 0.05 * k).c_str(), "3", StrPrintf("6/%02d", k + 1).c_str());
    }
    f.Level(c.level, "3", "7/01");
    const double H = f.s.CharHeight;
    const double block = 0.9 * H + H;

    f.SetPage(0);
    DrawWaterLevelColumn(f.s, f.row, 0);
    std::vector<std::string> first;
    for (const DrawRecord& r : f.TextRecords()) first.push_back(r.text);
    EXPECT_EQ(first, (std::vector<std::string>{"6/01", "3.00", "6/02", "3.05", "6/03", "3.10",
                                               "6/04", "3.15", "6/05", "3.20", "6/06", "3.25",
                                               "6/07", "3.30"}));
    f.ExpectNoMarkOnAText();
    EXPECT_EQ(f.Marks().size(), 10u);
    EXPECT_EQ(f.s.TextsWantPagesTo, -std::numeric_limits<double>::infinity());

    f.device.Clear();
    f.SetPage(4);
    DrawWaterLevelColumn(f.s, f.row, 0);
    const std::vector<DrawRecord> next = f.TextRecords();
    ASSERT_EQ(next.size(), 8u);
    const char* const carried[] = {"6/08", "3.35", "6/09", "3.40", "6/10", "3.45"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(next[i].text, carried[i]);
        const double line = 4.0 + (i / 2) * block + (i % 2) * 0.9 * H + 0.8 * H;
        EXPECT_NEAR(next[i].points[0].y, f.Py(line), 1) << carried[i];
        // Off the leaders' edge where lines lead from them.
        EXPECT_EQ(next[i].points[0].x, f.Px(c.lead ? 5.8 : 5.2)) << carried[i];
    }
    EXPECT_EQ(next[6].text, "7/01");
    EXPECT_GE(next[6].points[0].y, f.Py(4.0 + 3 * block + 0.8 * H) - 1);
    EXPECT_EQ(next[7].text, StrPrintf("%4.2f", -AtoF(c.level)));
    // The one mark is the page's own. The first carried text stands at the
    // page's top; the lines of the others bend up to it from their tops.
    EXPECT_EQ(f.Marks().size(), 1u);
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(4.0)).size(), 0u);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(4.0), f.Px(5.6), f.Py(4.0 + k * block)),
                  c.lead ? 1 : 0)
            << k;
    }
    f.ExpectNoMarkOnAText();
    f.ExpectNoLineThroughAText();

    // No page follows the first: it asks for one.
    f.device.Clear();
    f.s.PagedDepth = 3.9;
    f.SetPage(0);
    DrawWaterLevelColumn(f.s, f.row, 0);
    EXPECT_GE(f.s.TextsWantPagesTo, 4.0);
}

INSTANTIATE_TEST_SUITE_P(NextPages, LevelsCarriedOn,
                         ::testing::Values(CarriedCase{"beside_a_mark", "-5.00", true},
                                           CarriedCase{"above_the_marks", "-7.50", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts carried to the top of a page whose own level stands just below its
// top (its mark at the top of the data area, 4.00 to 4.24 m) in an 8 mm
// column, which leaves the marks no room beside the dates (4 mm, from 0.8
// mm in; the first page, whose texts keep off its ten marks, carries five
// levels on): they start below the mark, in their order, and the page's own
// texts follow them there.
TEST(WaterLevelColumn, CarriedTextsKeepOffAMarkTheColumnLeavesNoRoomBesideThem) {
    LevelSheet f(8);
    f.settings.DepthPerPage = 4;
    for (int k = 0; k < 10; ++k) {
        f.Level(StrPrintf("-%.2f", 3.0 + 0.05 * k).c_str(), "3",
                StrPrintf("06/%02d", k + 1).c_str());
    }
    f.Level("-4.05", "3", "07/01");
    f.SetPage(4);
    DrawWaterLevelColumn(f.s, f.row, 0);
    std::vector<std::string> texts;
    for (const DrawRecord& r : f.TextRecords()) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"06/06", "3.25", "06/07", "3.30", "06/08", "3.35",
                                               "06/09", "3.40", "06/10", "3.45", "07/01", "4.05"}));
    const DrawRecord* first = f.FindText("06/06");
    ASSERT_NE(first, nullptr);
    EXPECT_GE(f.Rows(*first).first, f.Py(4.24) - 1);
    ASSERT_EQ(f.Marks().size(), 1u);
    EXPECT_EQ(f.Marks()[0].y, f.Py(4.16));
    f.ExpectNoMarkOnAText();
    f.ExpectNoLineThroughAText();
}

// A level whose texts are taller than a page (a note of 96 characters and
// the level, on pages of 1 m that hold three lines) goes on from page to
// page between two of its lines, every line whole on a page and once. The
// note as wide as the column (11 characters a line) leaves its mark no room
// beside it, and the mark's page no room for three lines clear of it: it is
// wrapped to leave the mark its room (9 characters a line), and its first
// lines stand on the mark's page.
TEST(WaterLevelColumn, TextsTallerThanAPageGoOnBetweenTwoOfTheirLines) {
    LevelSheet f;
    f.settings.DepthPerPage = 1;
    std::string note;
    for (int k = 0; k < 8 * 12; ++k) note += k % 12 == 0 ? "一" : "水";
    f.Level("-0.50", "1", "", note.c_str());
    std::string shown;
    size_t lines = 0;
    for (int page = 0; page < 4; ++page) {
        f.device.Clear();
        f.SetPage(page);
        DrawWaterLevelColumn(f.s, f.row, 0);
        const std::vector<DrawRecord> texts = f.TextRecords();
        EXPECT_EQ(texts.size(), 3u) << page;
        f.ExpectNoMarkOnAText();
        for (const DrawRecord& t : texts) {
            EXPECT_GE(t.points[0].y, f.Py(page)) << page;
            EXPECT_LE(t.points[0].y, f.Py(page + 1)) << page;
            shown += t.text;
        }
        lines += texts.size();
    }
    EXPECT_EQ(lines, 12u);
    EXPECT_EQ(shown, note + "0.50");
}

// A level whose one line is taller than its page (1.5 m of type on pages of
// 1 m) stands from the top of the page that holds it, on every page: it can
// stand nowhere clear of the page's foot, and going on would not help.
TEST(WaterLevelColumn, ALineTallerThanItsPageStandsFromTheTopOfItsPage) {
    for (const double top : {0.0, 10.0}) {
        LevelSheet f;
        f.settings.DepthPerPage = 1;
        f.s.CharHeight = 1.5;
        f.Level(StrPrintf("-%.2f", top + 0.5).c_str(), "1");
        f.SetPage(top);
        DrawWaterLevelColumn(f.s, f.row, 0);
        const std::vector<DrawRecord> texts = f.TextRecords();
        ASSERT_EQ(texts.size(), 1u) << top;
        EXPECT_EQ(texts[0].text, StrPrintf("%4.2f", top + 0.5));
        EXPECT_EQ(texts[0].points[0].y, f.Py(top + 0.8 * 1.5)) << top;
        ASSERT_EQ(f.Marks().size(), 1u) << top;
        EXPECT_EQ(f.Marks()[0].y, f.Py(top + 0.5)) << top;
    }
}

// Ten daily levels, two of them above the collar, in a column too short to
// keep every text off every mark: the texts start at the top of the page, not
// below the lowest mark; each stands by its mark or as near it as the texts
// before it allow, right under them; a moved one leads back to its mark from
// the edge on its side; marks that texts stand over step aside; and no line
// runs through a text nor does a text touch the column's edges, on whichever
// side the column writes.
class DailyWaterLevels : public ::testing::TestWithParam<int> {};

TEST_P(DailyWaterLevels, StandNearTheirMarks) {
    const int placement = GetParam();
    LevelSheet f(20, placement);
    const std::vector<const char*> levels = {"+0.20", "+0.10", "-0.35", "-0.80", "-1.20",
                                             "-1.85", "-2.40", "-3.10", "-3.90", "-4.65"};
    for (size_t k = 0; k < levels.size(); ++k) {
        f.Level(levels[k], "3", StrPrintf("11/%02d", static_cast<int>(10 + k)).c_str());
    }
    DrawWaterLevelColumn(f.s, f.row, 0);
    // Texts moved: every text keeps the leaders' bend (0.6 mm) off the edges
    // where they run, besides its 0.2 mm.
    for (const DrawRecord& t : f.TextRecords()) {
        const int width = 8 * static_cast<int>(t.text.size());
        const int x = t.points[0].x;
        const int from = placement == 2 ? x - width / 2 : placement == 3 ? x - width : x;
        if (placement != 3) {
            EXPECT_GE(from, f.Px(5.8)) << t.text;
        }
        if (placement != 1) {
            EXPECT_LE(from + width, f.Px(24.2)) << t.text;
        }
    }
    const double H = f.s.CharHeight;
    const int pitch = f.Py(0.9 * H) - f.Py(0);
    const std::vector<DrawRecord> lines = f.Lines();
    // The value line of the level before: for the first, one pitch above
    // the baseline of a line at the top of the page.
    int previous = f.Py(0.8 * H) - pitch;
    // Room too small to hold a level's two lines and a mark.
    const int room = f.Py(0.24 + H) - f.Py(0) + pitch;
    for (const char* level : levels) {
        const double value = 0.0 - AtoF(level);
        const double mark = std::max(value, 0.16);
        const DrawRecord* text =
            f.FindText(value >= 0 ? StrPrintf("%4.2f", value) : StrPrintf("%+4.2f", -value));
        ASSERT_NE(text, nullptr) << level;
        const int y = text->points[0].y;
        EXPECT_GT(y, previous) << level;
        // Right under the texts before it: no room for it between them.
        EXPECT_LE(y - previous, 2 * pitch + room) << level;
        if (std::abs(y - f.Py(mark - 0.16 - 0.2 * H)) > 1) {
            bool led = false;
            for (const DrawRecord& l : lines) {
                const DevPoint& p = l.points[0];
                const DevPoint& q = l.points[1];
                const bool fromLeft = p == DevPoint{f.Px(5), f.Py(mark)} && q.x == f.Px(5.6);
                const bool fromRight = q == DevPoint{f.Px(25), f.Py(mark)} && p.x == f.Px(24.4);
                led = led || (placement == 3 ? fromRight : fromLeft);
            }
            EXPECT_TRUE(led) << level << " moved without a line back to its mark";
        }
        previous = y;
    }
    EXPECT_EQ(f.Marks().size(), 9u);  // the two levels above the collar share the top one
    f.ExpectNoMarkOnAText();
    f.ExpectNoLineThroughAText();
}

INSTANTIATE_TEST_SUITE_P(Sides, DailyWaterLevels, ::testing::Values(1, 2, 3), [](const auto& info) {
    return std::string(info.param == 1 ? "left" : info.param == 2 ? "centre" : "right");
});

// Marks close together under texts as wide as most of the column (5..29
// mm, places for marks at 11, 14.4, 17.8, 21.2 and 24.6 mm, texts from 5.8 to
// 16.2 mm): a mark a text stands over steps aside clear of the texts,
// keeping 0.2 mm from them (so not to 17.8), and where the room beside the
// texts is taken by other marks (1.20, 1.30 and 1.40 m), it stands over a
// mark rather than over a text.
TEST(WaterLevelColumn, MarksStepAsideClearOfWideTexts) {
    LevelSheet f(24);
    for (const char* level : {"+0.20", "+0.10", "-0.35", "-0.45", "-0.55", "-0.80", "-1.20",
                              "-1.30", "-1.40", "-1.85"}) {
        f.Level(level, "3", "6/01", "清水位、被圧m");
    }
    DrawWaterLevelColumn(f.s, f.row, 0);
    EXPECT_EQ(f.Marks().size(), 9u);
    f.ExpectNoMarkOnAText();
    f.ExpectNoLineThroughAText();
}

// Daily levels a fifth of a metre apart in columns as narrow as the example
// styles give them (a date or a level is 4 mm wide, 0.8 mm in from the
// left edge once texts moved off their marks; a mark is 3.2 mm wide and
// keeps 0.2 mm from a text): every mark stands at its level, and no mark,
// leader or rule runs through a text. A mark the texts stand beside steps
// to the first place clear of them: in 9 mm just beside them, which the
// quarter-point steps miss; in the last column clear of the ruler's ticks
// where it leaves room (11 mm; left of centred texts in 14 mm, as near as
// right of them), among them where it does not (10 mm); in a column with
// no room beside the texts (8 mm) the texts keep off the marks instead,
// each page's texts still on it. A note too wide to leave a mark its room
// beside it (five characters, 8 mm) is wrapped to leave it (3.4 mm), rather
// than keep the texts off the marks.
struct NarrowCase {
    const char* name;
    double width;
    int placement;
    bool lastWithRuler;
    bool clearOfTicks;  // every mark left of the ticks' reach
    const char* note = "";
};

class LevelsInANarrowColumn : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(LevelsInANarrowColumn, MarksStayAtTheirLevelsClearOfEveryText) {
    const NarrowCase& c = GetParam();
    LevelSheet f(c.width, c.placement, c.lastWithRuler);
    std::vector<double> depths;
    for (int k = 0; k < 12; ++k) {
        depths.push_back(2.0 + 0.2 * k);
        f.Level(StrPrintf("-%.2f", depths.back()).c_str(), "3", StrPrintf("6/%02d", 10 + k).c_str(),
                c.note);
    }
    DrawWaterLevelColumn(f.s, f.row, 0);
    if (*c.note != '\0') {
        EXPECT_EQ(f.TextRecords().size(), 4 * depths.size());
        for (const DrawRecord& t : f.TextRecords()) {
            const int width = 8 * static_cast<int>(t.text.size());
            if (c.placement == 3) {
                EXPECT_GE(t.points[0].x - width, f.Px(f.s.EdgeX(f.row) + 3.4)) << t.text;
            } else {
                EXPECT_LE(t.points[0].x + width, f.Px(f.s.EdgeX(f.row + 1) - 3.4)) << t.text;
            }
        }
    } else {
        EXPECT_EQ(f.TextRecords().size(), 2 * depths.size());
    }
    std::set<int> marked;
    for (const DevPoint& m : f.Marks()) {
        marked.insert(m.y);
        if (c.clearOfTicks) {
            EXPECT_LE(m.x + 16, f.Px(f.s.EdgeX(f.row + 1) - kAreaEdgeTickReach)) << m.y;
        }
    }
    for (const double d : depths) EXPECT_EQ(marked.count(f.Py(d)), 1u) << d;
    f.ExpectNoMarkOnAText();
    f.ExpectNoLineThroughAText();
}

INSTANTIATE_TEST_SUITE_P(
    Widths, LevelsInANarrowColumn,
    ::testing::Values(
        NarrowCase{"nine_mm_just_beside_the_texts", 9, 1, false, false},
        NarrowCase{"ten_mm_last_among_the_ticks", 10, 1, true, false},
        NarrowCase{"eleven_mm_last_clear_of_the_ticks", 11, 1, true, true},
        NarrowCase{"fourteen_mm_centred_last_left_of_the_texts", 14, 2, true, true},
        NarrowCase{"eight_mm_texts_keep_off_the_marks", 8, 1, false, false},
        NarrowCase{"nine_mm_right_aligned", 9, 3, false, false},
        NarrowCase{"eight_mm_centred", 8, 2, false, false},
        NarrowCase{"ten_mm_notes_wrapped_beside_the_marks", 10, 1, false, false, "清水位被圧"},
        NarrowCase{"ten_mm_notes_wrapped_right_aligned", 10, 3, false, false, "清水位被圧"}),
    [](const auto& info) { return std::string(info.param.name); });

// On pages of 1 m the texts of a level at 0.50 m with its date have no room
// clear of its mark (0.34 to 0.58 m): in a 9 mm column they stand over it,
// from the page's top, and the mark stands just beside the line it meets,
// 0.2 mm off the 3.2 mm of the level's value (5.8 mm in from the left edge,
// or 3.2 mm where the texts stand on the right), though the date above it
// is wider. Centred in the last column (14 mm, the ruler's ticks reaching
// 2.3 mm in with their room) it stands left of them, as near the middle as
// the place right of them, which lies among the ticks. The mark of a level
// too close to stand below it (0.52 m, its value alone in the line below)
// finds no place beside the texts clear of that one: it stands over it there
// rather than drive the texts off the page (in 9.8 mm the place at the edge
// would still run into it).
struct BesideCase {
    const char* name;
    double width;
    int placement;
    bool ruler;
    bool second;                // the level at 0.52 m too
    std::vector<double> marks;  // mm in from the column's left edge, by level
};

class MarkBesideTheTexts : public ::testing::TestWithParam<BesideCase> {};

TEST_P(MarkBesideTheTexts, StandsJustClearOfThem) {
    const BesideCase& c = GetParam();
    LevelSheet f(c.width, c.placement, c.ruler);
    f.settings.DepthPerPage = 1;
    f.Level("-0.50", "3", "06/10");
    if (c.second) f.Level("-0.52", "1");
    DrawWaterLevelColumn(f.s, f.row, 0);
    EXPECT_EQ(f.TextRecords().size(), c.second ? 3u : 2u);
    std::vector<DevPoint> marks = f.Marks();
    std::sort(marks.begin(), marks.end(),
              [](const DevPoint& a, const DevPoint& b) { return a.y < b.y; });
    ASSERT_EQ(marks.size(), c.marks.size());
    for (size_t k = 0; k < marks.size(); ++k) {
        EXPECT_NEAR(marks[k].x, f.Px(f.s.EdgeX(f.row) + c.marks[k]), 1) << marks[k].y;
    }
    f.ExpectNoMarkOnAText();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MarkBesideTheTexts,
    ::testing::Values(BesideCase{"left", 9, 1, false, false, {5.8}},
                      BesideCase{"right", 9, 3, false, false, {3.2}},
                      BesideCase{"centred_in_the_last_column", 14, 2, true, false, {3.6}},
                      BesideCase{"over_a_mark_not_a_text", 9.8, 1, false, true, {5.8, 5.8}}),
    [](const auto& info) { return std::string(info.param.name); });

// Marks of levels too close to stand one under the other stand side by side
// as far across the column as it leaves room: in the widest column the whole
// table's 50 levels each find a place of their own.
TEST(WaterLevelColumn, TheWholeTableOfLevelsCloseTogetherStandsSideBySide) {
    LevelSheet f(kWidestColumnMm);
    for (int i = 0; i < 50; ++i) f.Level(StrPrintf("-%.3f", 2.0 + 0.004 * i).c_str(), "1");
    DrawWaterLevelColumn(f.s, f.row, 0);
    std::set<int> places;
    for (const DevPoint& mark : f.Marks()) places.insert(mark.x);
    EXPECT_EQ(places.size(), 50u);
}

// A column whose edges lie far across the sheet (a style's widths no longer
// reach it so, but nothing else bounds where a mark may look for room) is
// drawn in bounded time: a step added to such a position no longer moves it,
// and a column as wide as that would hold more places than memory.
struct FarColumnCase {
    const char* name;
    double left;
    double right;
};

class WaterLevelsInAFarColumn : public ::testing::TestWithParam<FarColumnCase> {};

TEST_P(WaterLevelsInAFarColumn, AreDrawnInBoundedTime) {
    const FarColumnCase& c = GetParam();
    LevelSheet f;
    for (const char* level : {"-2.85", "-2.90", "-2.95"}) f.Level(level, "3", "5/22", "note");
    f.s.ColumnEdgeX[f.row] = c.left;
    f.s.ColumnEdgeX[f.row + 1] = c.right;
    DrawWaterLevelColumn(f.s, f.row, 0);
    for (const char* text : {"2.85", "2.90", "2.95"}) EXPECT_NE(f.FindText(text), nullptr) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, WaterLevelsInAFarColumn,
    ::testing::Values(FarColumnCase{"far_right", 1e23, 1e23 + 20},
                      FarColumnCase{"as_wide_as_far", 5, 1e23},
                      FarColumnCase{"from_far_left", -1e23, 25},
                      FarColumnCase{"nan", std::nan(""), std::nan("")}),
    [](const auto& info) { return std::string(info.param.name); });

// A level typed far too deep (told when the log is read) stands on no page
// the texts are carried down to, and the column is drawn in bounded time
// with its other levels: pages that far down are not counted one by one.
class LevelFarTooDeep : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelFarTooDeep, LeavesTheOtherLevelsAsTheyStand) {
    LevelSheet f;
    f.Level("-2.00", "3", "5/22");
    f.Level(GetParam(), "3", "5/23");
    DrawWaterLevelColumn(f.s, f.row, 0);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"5/22", "2.00"}));
}

INSTANTIATE_TEST_SUITE_P(Depths, LevelFarTooDeep,
                         ::testing::Values("-1e17", "-1e23", "-1e300", "-inf", "-nan"));

// In a centred column whose texts moved, a long note keeps the leaders' bend
// off both edges: 24 bytes, one line across the whole column (19.6 mm), are
// two lines within 18.4 mm.
TEST(WaterLevelColumn, ANoteInACentredColumnKeepsOffTheLeadersAtBothEdges) {
    LevelSheet f(20, 2);
    f.Level("-2.00", "3", "6/01", "清水位、被圧、掘削終了後");
    f.Level("-2.10", "3", "6/02");
    DrawWaterLevelColumn(f.s, f.row, 0);
    const std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 6u);  // the note on two lines
    for (const DrawRecord& t : texts) {
        const int half = 4 * static_cast<int>(t.text.size());
        EXPECT_GE(t.points[0].x - half, f.Px(5.8)) << t.text;
        EXPECT_LE(t.points[0].x + half, f.Px(24.2)) << t.text;
    }
}

// A level's texts stand clear of the column's rule on every device: on a
// screen 0.2 mm is less than a pixel, and a text written there would start
// on the rule's own pixel, which hides the side of its first digit ("6.20"
// reads as "5.20"). One pixel is left free between them; where 0.2 mm
// leaves more, the texts stay 0.2 mm inside the edge.
struct RuleCase {
    const char* name;
    double before;  // width of a column before the level's (0: it comes first)
    int placement;  // 1 left, 3 right
    int dpi;
    int ruledPen;
};

class LevelTextsBesideTheRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LevelTextsBesideTheRule, LeaveAPixelFreeOfIt) {
    const RuleCase& c = GetParam();
    SheetFixture f;
    f.settings.RuledLineWidth = c.ruledPen;
    if (c.before > 0) f.AddColumn(1003, c.before);
    const int row = f.AddColumn(1027, 10, c.placement);
    f.AddColumn(1003, 10);
    WorldTransform& wt = f.s.Transform;
    wt.LeftMm = 5;  // as the view sets it
    wt.PxPerMmX = c.dpi / 25.4;
    wt.HorizontalFactor = wt.PxPerMmX;
    RecordTable& levels = f.tables.WaterLevelTable;
    levels.At(1, 1) = "-6.20";
    levels.At(1, 2) = "5/22";
    levels.At(1, 4) = "3";
    DrawWaterLevelColumn(f.s, row, 0);
    ASSERT_NE(f.FindText("6.20"), nullptr);
    ASSERT_NE(f.FindText("5/22"), nullptr);
    const bool left = c.placement == 1;
    const double edge = left ? f.s.EdgeX(row) : f.s.EdgeX(row + 1);
    const int pen = row == 1 && left ? f.settings.FrameLineWidth : c.ruledPen;
    // A rule of w pixels at device x covers x - w/2 to x + (w - 1)/2.
    const int rule = f.Px(edge);
    for (const DrawRecord& t : f.TextRecords()) {
        if (left) {
            const int firstFree = rule + (pen - 1) / 2 + 1;
            EXPECT_EQ(t.points[0].x, std::max(f.Px(edge + 0.2), firstFree + 1)) << t.text;
        } else {
            const int lastFree = rule - pen / 2 - 1;
            EXPECT_EQ(t.points[0].x, std::min(f.Px(edge - 0.2), lastFree)) << t.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LevelTextsBesideTheRule,
    ::testing::Values(
        // 162 mm in: the rule at pixel 631.2, 0.2 mm further still pixel 631.
        RuleCase{"screen_0_2_mm_on_the_rule", 157, 1, 96, 1},
        RuleCase{"screen_0_2_mm_on_the_next_pixel", 157.2, 1, 96, 1},
        RuleCase{"screen_a_wide_rule", 157, 1, 96, 3},
        RuleCase{"screen_the_frame_of_the_first_column", 0, 1, 96, 1},
        RuleCase{"screen_right_aligned", 157, 3, 96, 1},
        RuleCase{"screen_right_aligned_wide_rule", 157.1, 3, 96, 2},
        RuleCase{"print_left", 157, 1, 1200, 1},
        RuleCase{"print_right", 157, 3, 1200, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
