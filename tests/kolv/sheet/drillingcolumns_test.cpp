// The drilling-condition and hole-wall columns.
#include "kolv/sheet/drillingcolumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "common/numtext.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// One column 10 mm wide at x 5..15. The recording device's default font is
// 16 pixels high, 0.16 m of depth: a wrapped text of one line ends 0.16 m
// below its top.
struct DrillingSheet : SheetFixture {
    int row;
    int rows = 0;
    DrillingSheet(int code, int placement) { row = AddColumn(code, 10, placement); }
    void Row(const char* depth, std::initializer_list<std::pair<int, const char*>> fields,
             RecordTable& table) {
        ++rows;
        table.At(rows, 1) = depth;
        for (const auto& [field, text] : fields) table.At(rows, field) = text;
    }
    void Drilling(const char* depth, std::initializer_list<std::pair<int, const char*>> fields) {
        Row(depth, fields, tables.DrillingTable);
    }
    void HoleWall(const char* depth, std::initializer_list<std::pair<int, const char*>> fields) {
        Row(depth, fields, tables.HoleWallTable);
    }
};

TEST(DrillingColumn, CrowdedTextsPushTheNextOnesDown) {
    DrillingSheet f(3802, 21);  // wrapped from the top
    f.Drilling("1.00", {{3, "A"}});
    f.Drilling("1.10", {{3, "B"}});              // starts at 1.00, ends at 1.16
    f.Drilling("1.15", {{3, "C"}, {10, "2"}});   // starts at 1.16, leader bit 2
    DrawDrillingColumn(f.s, f.row, 2);
    const DrawRecord* b = f.FindText("B");
    const DrawRecord* c = f.FindText("C");
    ASSERT_TRUE(b && c);
    EXPECT_EQ(b->rect.top, f.Py(1.00) + 1);
    EXPECT_EQ(c->rect.top, f.Py(1.16) + 1);
    // The leader of C bends from its depth 1.15 down to where C ends, 1.32.
    const double end = 1.00 + 0.16 + 0.16;
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.15), f.Px(5.6), f.Py(end)), 1);
    EXPECT_EQ(f.CountLines(f.Px(14.4), f.Py(end), f.Px(15), f.Py(1.15)), 1);
}

// Rows at one depth (a day's drilling ended where the next day's began, as
// exchange files record it) and rows closer together than a line: each
// text stands clear below the one above it, whatever the column's
// placement, and the texts after it follow; the leader of a row whose text
// moved bends down to it.
struct StackedCase {
    const char* name;
    int code;
    int kind;
    int placement;
    int dateFormat;
    int field;  // of the text; a pair's main text, the secondary one in field 9
    std::vector<const char*> depths;
};

class TextsOfCloseRows : public ::testing::TestWithParam<StackedCase> {};

TEST_P(TextsOfCloseRows, StandOneBelowTheOther) {
    const StackedCase& c = GetParam();
    DrillingSheet f(c.code, c.placement);
    f.settings.DrillingDateFormat = c.dateFormat;
    const bool holeWall = c.code == 3701;
    const char* const texts[] = {"6/11", "6/12", "6/13"};
    for (size_t i = 0; i < c.depths.size(); ++i) {
        // Leader bits: every field's.
        if (holeWall) {
            f.HoleWall(c.depths[i], {{c.field, texts[i]}, {7, "255"}});
        } else {
            f.Drilling(c.depths[i], {{c.field, texts[i]}, {9, c.field == 7 ? "5" : ""}, {10, "255"}});
        }
    }
    if (holeWall) {
        DrawHoleWallColumn(f.s, f.row, c.kind);
    } else {
        DrawDrillingColumn(f.s, f.row, c.kind);
    }
    const std::vector<TextCell> cells = TextCells(f.TextRecords());
    ASSERT_GE(cells.size(), c.depths.size());
    for (size_t i = 1; i < cells.size(); ++i) {
        EXPECT_GE(cells[i].top, cells[i - 1].bottom - 1) << cells[i].text << " over "
                                                         << cells[i - 1].text;
    }
    // The last row's leader bends from its depth at the column's edge down
    // to its text, which moved below it.
    const int last = f.Py(AtoF(c.depths.back()));
    const std::vector<DrawRecord> lines = f.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& l) {
        return l.points[0] == DevPoint{f.Px(5), last} && l.points[1].x == f.Px(5.6) &&
               l.points[1].y > last;
    }));
}

void PrintTo(const StackedCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Columns, TextsOfCloseRows,
    ::testing::Values(
        StackedCase{"dates_at_one_depth_on_the_bottom", 3801, 1, 2, 0, 2, {"2.00", "2.00", "2.00"}},
        StackedCase{"dates_a_little_apart_on_the_bottom", 1090, 1, 1, 0, 2, {"2.00", "2.05", "2.10"}},
        StackedCase{"dates_at_one_depth_month_over_day", 3801, 1, 2, 1, 2, {"2.00", "2.00"}},
        StackedCase{"values_at_one_depth_centred_between", 3802, 2, 5, 0, 3, {"2.00", "2.00", "2.00"}},
        StackedCase{"values_at_one_depth_from_the_top", 3805, 3, 8, 0, 4, {"2.00", "2.00"}},
        StackedCase{"pairs_at_one_depth", 3811, 9, 2, 0, 7, {"2.00", "2.00"}},
        StackedCase{"hole_diameters_at_one_depth", 3701, 2, 2, 0, 2, {"2.00", "2.00"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrillingColumn, AnEmptyFieldDrawsOnlyItsLeader) {
    DrillingSheet f(3802, 1);
    f.Drilling("1.00", {{3, ""}, {10, "2"}});  // nothing above: straight
    f.Drilling("2.00", {{3, ""}});             // no bit: nothing
    DrawDrillingColumn(f.s, f.row, 2);
    EXPECT_EQ(f.Lines().size(), 1u);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1), f.Px(15), f.Py(1)), 1);
    EXPECT_TRUE(f.TextRecords().empty());
}

TEST(DrillingColumn, AnEmptyFieldAfterALongTextBendsDownToItsEnd) {
    DrillingSheet f(3802, 21);
    f.Drilling("1.00", {{3, "A"}});
    f.Drilling("1.05", {{3, "B"}});             // runs to 1.16
    f.Drilling("1.10", {{3, ""}, {10, "2"}});   // leader from 1.10 to 1.16
    DrawDrillingColumn(f.s, f.row, 2);
    EXPECT_EQ(f.CountLines(f.Px(5.6), f.Py(1.16), f.Px(14.4), f.Py(1.16)), 1);
}

TEST(DrillingColumn, RowsAfterAnEmptyDepthAreNotDrawn) {
    DrillingSheet f(3806, 1);
    f.Drilling("1.00", {{5, "60"}});
    f.Drilling("", {{5, "70"}});
    f.Drilling("3.00", {{5, "80"}});
    DrawDrillingColumn(f.s, f.row, 4);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"60"}));
}

struct DateCase {
    const char* name;
    int format;
    const char* date;
    std::vector<std::string> texts;
    bool fractionLine;
};

class DrillingDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(DrillingDate, MonthOverDayOnlyInThatFormWithASlash) {
    const DateCase& c = GetParam();
    DrillingSheet f(3801, 1);
    f.settings.DrillingDateFormat = c.format;
    f.Drilling("2.00", {{2, c.date}});
    DrawDrillingColumn(f.s, f.row, 1);
    EXPECT_EQ(f.Texts(), c.texts);
    // Left-aligned column: the slanted line over the first 1.1 character widths.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2 - 0.3), f.Px(5 + 2.2), f.Py(2 - 0.33)),
              c.fractionLine ? 1 : 0);
    if (c.fractionLine) {
        EXPECT_EQ(f.FindText("4")->points[0], (DevPoint{f.Px(5.2), f.Py(1.7)}));
        EXPECT_EQ(f.FindText("12")->points[0], (DevPoint{f.Px(5.2), f.Py(2)}));
        EXPECT_EQ(f.FindText("12")->align, kAlignLeft | kAlignBottom);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DrillingDate,
    ::testing::Values(DateCase{"month_over_day", 1, "4/12", {"4", "12"}, true},
                      DateCase{"as_entered", 0, "4/12", {"4/12"}, false},
                      DateCase{"no_slash", 1, "4月12日", {"4月12日"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrillingDate, FractionLineOfACentredColumnStaysAtTheText) {
    DrillingSheet f(3801, 2);
    f.settings.DrillingDateFormat = 1;
    f.Drilling("2.00", {{2, "4/12"}, {10, "1"}});
    DrawDrillingColumn(f.s, f.row, 1);
    EXPECT_EQ(f.CountLines(f.Px(10 - 1.2), f.Py(1.7), f.Px(10 + 1.2), f.Py(1.67)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(15), f.Py(2)), 1);  // leader, straight
}

// A drilling date in the last column, 10..18 mm after the depth ruler,
// whose ticks reach 2 mm into it from its right edge: a date that would
// reach among them (4 mm wide, centred at 14 mm or ending at 17.8 mm) stands
// left of them, 0.3 mm off their reach, as the month and the day written one
// over the other do, one under the other and with the slanted line between
// them moved as far; one that stays clear of them (the month over the day
// centred), and every date where no ticks run (a column after it, no
// ruler), stands where the column places it.
struct TicksCase {
    const char* name;
    bool ruler;
    bool last;
    int placement;
    int format;
    const char* date;
    double right;  // where the date's widest text ends (mm)
};

class DrillingDateInTheLastColumn : public ::testing::TestWithParam<TicksCase> {};

TEST_P(DrillingDateInTheLastColumn, KeepsLeftOfTheRulersTicks) {
    const TicksCase& c = GetParam();
    SheetFixture f;
    f.AddColumn(c.ruler ? 1001 : 1003, 5);
    const int row = f.AddColumn(1090, 8, c.placement);
    if (!c.last) f.AddColumn(1003, 5);
    f.settings.DrillingDateFormat = c.format;
    f.tables.DrillingTable.At(1, 1) = "2.00";
    f.tables.DrillingTable.At(1, 2) = c.date;
    DrawDrillingColumn(f.s, row, 1);
    const std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), c.format == 1 ? 2u : 1u);
    int widest = 0;
    for (const DrawRecord& t : texts) {
        const int width = 8 * static_cast<int>(t.text.size());
        const int x = t.points[0].x;
        const int right = (t.align & kAlignCenter) == kAlignCenter ? x + width / 2
                          : (t.align & kAlignRight)                ? x
                                                                   : x + width;
        widest = std::max(widest, right);
        EXPECT_EQ(x, texts[0].points[0].x) << t.text;
    }
    EXPECT_EQ(widest, f.Px(c.right));
    if (c.format == 1 && c.placement == 3) {
        // The slanted line over the last 1.1 character widths (2.2 mm) of
        // where the texts end.
        EXPECT_EQ(f.CountLines(f.Px(c.right + 0.2 - 2.2), f.Py(2 - 0.3), f.Px(c.right + 0.2),
                               f.Py(2 - 0.33)),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, DrillingDateInTheLastColumn,
    ::testing::Values(TicksCase{"centred", true, true, 2, 0, "12/22", 15.7},
                      TicksCase{"right_aligned", true, true, 3, 0, "12/22", 15.7},
                      TicksCase{"right_aligned_month_over_day", true, true, 3, 1, "12/22", 15.7},
                      TicksCase{"centred_month_over_day_clear", true, true, 2, 1, "12/22", 14.8},
                      TicksCase{"centred_month_over_a_long_day", true, true, 2, 1, "1/22222", 15.7},
                      TicksCase{"centred_before_another_column", true, false, 2, 0, "12/22", 16},
                      TicksCase{"centred_without_a_ruler", false, true, 2, 0, "12/22", 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrillingColumn, WaterFedAndDrillingWaterAsAPair) {
    DrillingSheet f(3811, 1);
    f.Drilling("2.00", {{7, "20"}, {9, "15"}});  // 2 m: room for two lines
    f.Drilling("2.20", {{7, "30"}, {9, "25"}});  // 0.2 m: one line
    DrawDrillingColumn(f.s, f.row, 9);
    EXPECT_EQ(f.FindText("20")->points[0].y, f.Py(2.0 - 0.3));
    EXPECT_EQ(f.FindText("15")->points[0].y, f.Py(2.0));
    EXPECT_NE(f.FindText("30 25"), nullptr);
}

TEST(HoleWallColumn, PairLeaderFollowsEitherField) {
    DrillingSheet f(3803, 1);
    f.HoleWall("2.00", {{2, "86"}, {3, "ケーシング"}, {7, "4"}});  // bit of field 3
    f.HoleWall("4.00", {{2, "66"}, {3, ""}, {7, "0"}});
    DrawHoleWallColumn(f.s, f.row, 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(15), f.Py(2)), 1);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(4)).empty());
    EXPECT_NE(f.FindText("66"), nullptr);
}

TEST(HoleWallColumn, CoreTubeTextsResolveTheAutomaticPlacement) {
    DrillingSheet f(3804, 99);
    f.HoleWall("2.00", {{6, "単管"}});   // kanji: written downwards, one character each
    f.HoleWall("4.00", {{6, "T6-86"}});  // Latin: centred on the bottom
    DrawHoleWallColumn(f.s, f.row, 6);
    EXPECT_NE(f.FindText("単"), nullptr);
    EXPECT_NE(f.FindText("管"), nullptr);
    const DrawRecord* latin = f.FindText("T6-86");
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(latin->align, kAlignCenter | kAlignBottom);
    EXPECT_EQ(latin->points[0], (DevPoint{f.Px(10), f.Py(4)}));
}

TEST(HoleWallColumn, SingleFieldsWithTheirOwnLeaderBits) {
    struct Case {
        int kind;
        int field;
        const char* bit;
    };
    for (const Case c : {Case{2, 2, "2"}, Case{3, 3, "4"}, Case{4, 4, "8"}}) {
        DrillingSheet f(3701 + c.kind - 2, 1);
        f.HoleWall("2.00", {{c.field, "X"}, {7, c.bit}});
        f.HoleWall("3.00", {{c.field, "Y"}, {7, "1"}});  // bit 1 belongs to none of them
        DrawHoleWallColumn(f.s, f.row, c.kind);
        EXPECT_EQ(f.Texts(), (std::vector<std::string>{"X", "Y"})) << c.kind;
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(15), f.Py(2)), 1) << c.kind;
        EXPECT_TRUE(f.HorizontalLinesAt(f.Py(3)).empty()) << c.kind;
    }
}

}  // namespace
