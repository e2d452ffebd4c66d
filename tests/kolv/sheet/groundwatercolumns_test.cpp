// Daily water levels, groundwater logging results and the logging graph.
#include "kolv/sheet/groundwatercolumns.h"

#include <gtest/gtest.h>

#include "common/numtext.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Draws the daily water levels, the logging results and the logging graph onto a recording sheet
// and checks the texts, lines and clips that come out. A test first adds its column and fills
// table rows numbered from 1 as text, then calls the column's draw function and reads back the
// device's records; expected positions go through Px and Py, so they are compared in device units.
// A second case in the same test gets a new fixture, because records and tables would otherwise
// carry over. The page runs from 0 to 20 m unless SetPage moves its top, which has to happen
// before drawing.
void Day(RecordTable& t, int r, const char* depth, const char* date, const char* before = "",
         const char* after = "", const char* casing = "", const char* flags = "") {
    t.At(r, 1) = depth;
    t.At(r, 2) = date;
    t.At(r, 3) = before;
    t.At(r, 4) = after;
    t.At(r, 6) = casing;
    t.At(r, 8) = flags;
}

// Days above the collar stand one under the other from the top of the data
// area of a page from the surface, without a line, never in the headings
// above it, and the next day starts below them. On a page that starts
// higher a first day above the collar still has a metre above it.
TEST(DailyWaterLevels, DaysAboveTheCollarStandAtTheTopOfTheDataArea) {
    // The same four days go through each mode, which picks the field shown: 1 the date, 2 the
    // levels before and after work, 3 the casing. Stacking has to agree in all three, or the
    // columns of one day would stand at different heights.
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        SheetFixture f;
        const int row = f.AddColumn(3601, 20, 7);  // hanging from the top of the interval
        Day(f.tables.DailyWaterLevelTable, 1, "-0.5", "4/1", "+0.50", "+0.50", "0.10");
        Day(f.tables.DailyWaterLevelTable, 2, "-0.2", "4/2", "+0.20", "+0.20", "0.20");
        Day(f.tables.DailyWaterLevelTable, 3, "0.30", "4/3", "-0.30", "-0.30", "0.30");
        Day(f.tables.DailyWaterLevelTable, 4, "3.00", "4/4", "-3.00", "-3.00", "0.40");
        DrawDailyWaterLevelColumn(f.s, row, mode);
        // Height of one stacked day in metres of depth: two character heights, as mode 2 sets two
        // levels one under the other, plus the 0.04 gap at the top.
        const double room = 2 * f.s.CharHeight + 0.04;
        for (const DrawRecord& r : f.device.Records()) {
            for (const DevPoint& p : r.points) EXPECT_GE(p.y, f.Py(0)) << r.text;
        }
        // The third day lies within the room of the first two: it takes the
        // next room, and the fourth starts below it.
        const char* texts[][4] = {{"4/1", "4/2", "4/3", "4/4"},
                                  {" 0.50", " 0.20", "-0.30", "-3.00"},
                                  {" 0.10", " 0.20", " 0.30", " 0.40"}};
        // Mode 2 sets its upper text 0.04 below the top of the day's interval; the other modes
        // start right at it. Day 3 of mode 2 is thus expected at 2 * room + 0.04.
        const double top = mode == 2 ? 0.04 : 0;
        for (int day = 0; day < 4; ++day) {
            const DrawRecord* text = f.FindText(texts[mode - 1][day]);
            ASSERT_NE(text, nullptr) << day;
            EXPECT_EQ(text->points[0].y, f.Py(day * room + top)) << day;
        }
        // Days below the collar keep their line at their true depth, even where the text was
        // pushed down. A line at the end of the first room would belong to a day above the collar,
        // which has none.
        EXPECT_EQ(f.HorizontalLinesAt(f.Py(3.0)).size(), 1u);
        EXPECT_EQ(f.HorizontalLinesAt(f.Py(0.3)).size(), 1u);
        EXPECT_TRUE(f.HorizontalLinesAt(f.Py(room)).empty());
    }
    SheetFixture f;
    const int row = f.AddColumn(3601, 20, 7);
    f.SetPage(-5);
    Day(f.tables.DailyWaterLevelTable, 1, "-0.5", "4/1");
    DrawDailyWaterLevelColumn(f.s, row, 1);
    ASSERT_NE(f.FindText("4/1"), nullptr);
    // The page starts at -5, so there is space above the collar: the interval begins one metre
    // above the day, -0.5 - 1 = -1.5.
    EXPECT_EQ(f.FindText("4/1")->points[0].y, f.Py(-1.5));
}

TEST(DailyWaterLevels, LevelAfterWorkStandsOnItsBaselineInATightDay) {
    // Only the depth differs between the two cases. At 0.50 the two levels are tight and the lower
    // one is set by its baseline; at 0.60 there is room to set it by the bottom of its box. Both
    // are anchored at the day's depth.
    for (const auto& [depth, align] :
         {std::pair{"0.50", kAlignBaseline}, std::pair{"0.60", kAlignBottom}}) {
        SheetFixture f;
        const int row = f.AddColumn(3602, 20);
        Day(f.tables.DailyWaterLevelTable, 1, depth, "4/1", "1.2", "0.355");
        DrawDailyWaterLevelColumn(f.s, row, 2);
        const DrawRecord* before = f.FindText(" 1.20");
        // 0.355 shows as 0.35, since the nearest double lies just under it.
        const DrawRecord* after = f.FindText(" 0.35");
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr) << depth;
        EXPECT_EQ(before->align, kAlignTop);
        EXPECT_EQ(before->points[0].y, f.Py(0.04));
        EXPECT_EQ(after->align, align) << depth;
        EXPECT_EQ(after->points[0].y, f.Py(AtoF(depth)));
    }
}

TEST(DailyWaterLevels, OnlyTheDateColumnDrawsTheDashedLine) {
    for (int mode : {1, 3}) {
        SheetFixture f;
        const int row = f.AddColumn(3601, 20);
        // The last argument is field 8, whose "1" asks for the dashed line. Mode 3 reads the same
        // row and still has to draw a solid one.
        Day(f.tables.DailyWaterLevelTable, 1, "2.00", "4/1", "", "", "1.5", "1");
        DrawDailyWaterLevelColumn(f.s, row, mode);
        // A dashed line is many short lines; a solid one is one line.
        const auto lines = f.HorizontalLinesAt(f.Py(2.0));
        if (mode == 1) {
            EXPECT_GT(lines.size(), 1u);
            EXPECT_NE(f.FindText("4/1"), nullptr);
        } else {
            EXPECT_EQ(lines.size(), 1u);
            EXPECT_NE(f.FindText(" 1.50"), nullptr);
        }
    }
}

// The characters take two bytes each here, so eight bytes hold four of them. In "abcdef上" the
// deciding character fills bytes 7 and 8 and gives 2; one letter more cuts it in half and the
// class falls to 0. "その他" is a class of its own, 9, not the 0 of unrecognised text.
TEST(LoggingResults, ClassByTheFirstEightBytes) {
    const std::pair<const char*, int> cases[] = {
        {"流入検出", 1}, {"上昇流状検出", 2}, {"下降流状検出", 3}, {"非検出", 4}, {"その他", 9},
        {"→", 1},        {"■", 4},            {"", 0},             {"abcdefg上", 0},
        {"abcdef上", 2}};
    for (const auto& [text, kind] : cases) EXPECT_EQ(LoggingResultClass(text), kind) << text;
}

struct LoggingSheet : SheetFixture {
    int row;
    int results = 0;
    LoggingSheet() { row = AddColumn(3502, 20); }
    // Appends a row; the counter is raised first because table rows start at 1. The order of the
    // calls is the order of the rows.
    void Result(const char* top, const char* bottom, const char* text) {
        ++results;
        tables.LoggingResultTable.At(results, 1) = top;
        tables.LoggingResultTable.At(results, 2) = bottom;
        tables.LoggingResultTable.At(results, 3) = text;
    }
};

TEST(LoggingResults, ArrowHatchAndBoundaryLines) {
    LoggingSheet f;
    f.Result("1.00", "2.00", "上昇流状検出");
    DrawLoggingResultColumn(f.s, f.row, 0);
    EXPECT_EQ(f.Texts(), std::vector<std::string>{"↑"});
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.0), f.Px(25), f.Py(1.0)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.0), f.Px(25), f.Py(2.0)), 1);

    // Class 9 has neither arrow nor hatch, which leaves just the two boundary lines.
    LoggingSheet g;
    g.Result("1.00", "2.00", "その他");
    DrawLoggingResultColumn(g.s, g.row, 0);
    EXPECT_TRUE(g.Texts().empty());
    EXPECT_EQ(g.Lines().size(), 2u);

    LoggingSheet h;
    h.Result("1.00", "2.00", "非検出");
    DrawLoggingResultColumn(h.s, h.row, 0);
    EXPECT_TRUE(h.Texts().empty());
    EXPECT_FALSE(h.Lines().empty());
    const auto clips = h.device.RecordsOf(RecordKind::Clip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().rect.left, h.Px(5));
    // The clip ends 0.1 mm short of the column's right edge at 25.
    EXPECT_EQ(clips.front().rect.right, h.Px(24.9));
    EXPECT_EQ(clips.front().rect.top, h.Py(1.0));
    for (const DrawRecord& r : h.Lines()) {
        for (const DevPoint& p : r.points) {
            // Recorded points are the ones passed to the device, so the hatch has to keep to the
            // interval in height by itself; one pixel is allowed for rounding.
            EXPECT_GE(p.y, h.Py(1.0) - 1);
            EXPECT_LE(p.y, h.Py(2.0) + 1);
        }
    }
}

TEST(LoggingResults, AnIntervalEndingBelowThePageStopsTheColumn) {
    LoggingSheet f;  // page 0 .. 20
    // The interval starts on the page but ends 0.01 m below it. It is left out whole, boundary
    // line at 19.00 included, and the row after it is not drawn either.
    f.Result("19.00", "20.01", "流入検出");
    f.Result("20.01", "20.50", "その他");
    DrawLoggingResultColumn(f.s, f.row, 0);
    EXPECT_TRUE(f.device.Records().empty());

    LoggingSheet g;
    g.SetPage(10);  // 10 .. 30: the interval is drawn, the hatch clipped to the page
    // Starting above the page does not leave an interval out: 12.00 lies within 10 to 30, so the
    // part from 10 down is drawn.
    g.Result("5.00", "12.00", "非検出");
    DrawLoggingResultColumn(g.s, g.row, 0);
    const auto clips = g.device.RecordsOf(RecordKind::Clip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().rect.top, g.Py(10.0));
    EXPECT_EQ(clips.front().rect.bottom, g.Py(12.0));
}

// A 30 mm logarithmic graph at x 5..35 from 1 to 1000: 10 mm a decade.
struct LogGraphSheet : SheetFixture {
    int row;
    LogGraphSheet() {
        row = AddColumn(3501, 30);
        // Title items 70 to 72 hold the unit of the times and the low and high ends of the scale.
        // With 1 to 1000, a reading of 10 falls on x 15, 100 on x 25 and 1000 on the right edge at
        // 35.
        tables.TitleItems[70] = "min";
        tables.TitleItems[71] = "1";
        tables.TitleItems[72] = "1000";
        settings.SheetColor[kGwLogPlotColor] = "0x0000FF";
        settings.AreaLineWidthX = 1;
        settings.GwLogPlotWidth = 1;
    }
    // The readings are a comma-separated list with one value per time, so the same place in
    // successive rows forms one curve. A divider of "1" ends the segment at that row, and the next
    // row starts a new one.
    void Data(int r, const char* depth, const char* divider, const char* readings) {
        tables.LoggingDataTable.At(r, 1) = depth;
        tables.LoggingDataTable.At(r, 2) = divider;
        tables.LoggingDataTable.At(r, 3) = readings;
    }
};

TEST(LoggingGraph, NothingWithoutAScaleThatHasWidth) {
    // An empty or zero low end has no logarithm, and equal ends would leave no width to divide by.
    // Reversed ends draw nothing here, although LogScaleLabels accepts them for the heading.
    for (const auto& [low, high] : {std::pair{"", "1000"}, std::pair{"10", "10"},
                                    std::pair{"100", "10"}, std::pair{"0", "10"}}) {
        LogGraphSheet f;
        f.tables.TitleItems[71] = low;
        f.tables.TitleItems[72] = high;
        f.Data(1, "1.00", "", "10,100");
        DrawLoggingDataGraph(f.s, f.row, 1);
        EXPECT_TRUE(f.device.Records().empty()) << low << ".." << high;
    }
}

TEST(LoggingGraph, CurvesBreakAtZeroAndStartAgainBelowADivider) {
    LogGraphSheet f;
    f.Data(1, "1.00", "", "10,100");
    // Zero cannot be placed on a logarithmic scale, so it breaks the first curve alone; the second
    // has 100 in this row and runs on.
    f.Data(2, "2.00", "", "0,100");
    f.Data(3, "3.00", "", "10,100");
    f.Data(4, "4.00", "", "10,100");
    f.Data(5, "5.00", "1", "10,100");
    f.Data(6, "6.00", "", "100,1000");
    DrawLoggingDataGraph(f.s, f.row, 1);
    // Depth lines at the first row and on both sides of the divider.
    for (double d : {1.0, 5.0, 6.0}) {
        ASSERT_EQ(f.CountLines(f.Px(5), f.Py(d), f.Px(35), f.Py(d)), 1) << d;
    }
    // A gap in one curve is not the start of a segment, so row 2 gets no depth line.
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(2.0)).size(), 0u);
    // Time 1 (x 15): broken at row 2, joined 3-4-5, not 5-6.
    EXPECT_EQ(f.CountLines(f.Px(15), f.Py(1.0), f.Px(15), f.Py(3.0)), 0);
    EXPECT_EQ(f.CountLines(f.Px(15), f.Py(3.0), f.Px(15), f.Py(4.0)), 1);
    // From 10 at row 5 to 100 at row 6 a joined curve would slant from x 15 to x 25; the divider
    // prevents it.
    EXPECT_EQ(f.CountLines(f.Px(15), f.Py(5.0), f.Px(25), f.Py(6.0)), 0);
    // Time 2 (x 25): joined 1-2-3-4-5.
    EXPECT_EQ(f.CountLines(f.Px(25), f.Py(1.0), f.Px(25), f.Py(2.0)), 1);
    for (const DrawRecord& r : f.Lines()) EXPECT_EQ(r.pen.color, 0x0000FFu);
}

TEST(LoggingGraph, LabelsAtEverySegmentStartUntilTheTimesRunOut) {
    LogGraphSheet f;
    // Title item 73 lists the times after the first two labels, which are fixed: "B.G." and "0".
    // Two times make four labels, so the fifth and sixth of the six readings stay unlabelled.
    f.tables.TitleItems[73] = "5,10";
    f.Data(1, "1.00", "1", "1,2,3,4,5,6");
    f.Data(2, "2.00", "", "1,2,3,4,5,6");
    DrawLoggingDataGraph(f.s, f.row, 1);
    const std::vector<std::string> labels = {"B.G.", "0", "5min", "10min"};
    // Rows 1 and 2 both start a segment (row 1's divider).
    std::vector<std::string> want;
    // Each label comes twice in a row because the curves are drawn one after the other, each over
    // both rows, rather than row by row.
    for (const auto& l : labels) {
        want.push_back(l);
        want.push_back(l);
    }
    EXPECT_EQ(f.Texts(), want);
    const DrawRecord* bg = f.FindText("B.G.");
    // The first reading is 1, the low end of the scale, so its point lies on the left edge at x 5.
    // The label ends at that point and hangs below it.
    EXPECT_EQ(bg->points[0], (DevPoint{f.Px(5), f.Py(1.0)}));
    EXPECT_EQ(bg->align, kAlignRight | kAlignTop);
}

}  // namespace
