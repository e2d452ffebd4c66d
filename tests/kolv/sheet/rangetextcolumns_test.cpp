// The range columns, the blank column and the rock-property columns.
#include "kolv/sheet/rangetextcolumns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numtext.h"
#include "kolv/sheet/textcolumns.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Wrapped texts of the recording device's default font: 0.16 m a line.
struct RangeSheet : SheetFixture {
    int row;
    int rows = 0;
    RangeSheet(int code, int placement) { row = AddColumn(code, 10, placement); }  // x 5..15
    void Range(RecordTable& t, const char* top, const char* bottom, const char* text) {
        ++rows;
        t.At(rows, 1) = top;
        t.At(rows, 2) = bottom;
        t.At(rows, 3) = text;
    }
};

using RangePainter = void (*)(SheetState&, int, int);

struct RangeCase {
    const char* name;
    int code;
    RangePainter paint;
    RecordTable LogTables::*table;
};

class RangeColumns : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeColumns, BoundariesStraightWhenTheTextsFit) {
    const RangeCase& c = GetParam();
    RangeSheet f(c.code, 1);
    f.Range(f.tables.*c.table, "0.00", "2.00", "A");
    f.Range(f.tables.*c.table, "2.00", "4.00", "B");
    c.paint(f.s, f.row, 0);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(0), f.Px(15), f.Py(0)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(15), f.Py(2)), 2);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(4), f.Px(15), f.Py(4)), 1);
    EXPECT_EQ(f.FindText("B")->points[0], (DevPoint{f.Px(5.2), f.Py(4)}));
}

TEST_P(RangeColumns, APushedTextBendsTheNextUpperBoundary) {
    const RangeCase& c = GetParam();
    RangeSheet f(c.code, 21);
    f.Range(f.tables.*c.table, "0.00", "0.30", "1\r\n2\r\n3");  // needs 0.48 m
    f.Range(f.tables.*c.table, "0.30", "2.00", "B");
    c.paint(f.s, f.row, 0);
    EXPECT_EQ(f.FindText("B")->rect.top, f.Py(0.48) + 1);
    // Lower boundary of the first range and upper one of the second: both
    // bent from 0.30 down to 0.48.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(0.3), f.Px(5.6), f.Py(0.48)), 2);
    EXPECT_EQ(f.CountLines(f.Px(5.6), f.Py(0.48), f.Px(14.4), f.Py(0.48)), 2);
}

// Ranges shorter than a line (of 0.16 m), their texts centred (code 5):
// each hangs from the top of its range and runs on past its bottom, and the
// next stands below it rather than over it, the boundary between them bent
// down to where it starts. At the foot of a page (20 m) the second would
// start at 19.96 m: the foot cuts it, so it starts on the next page's top,
// and the third follows it there, below its end.
TEST_P(RangeColumns, TextsOfRangesShorterThanALineStandOneBelowTheOther) {
    const RangeCase& c = GetParam();
    struct Case {
        double first;    // the first range's top, each range 0.05 m
        double pageTop;  // of the page drawn
        double top;      // where the first text the page shows stands
        size_t shown;
    };
    for (const Case k : {Case{1.00, 0, 1.00, 3}, Case{19.80, 20, 20.00, 2}}) {
        RangeSheet f(c.code, 5);
        f.s.CharHeight = 0.16;
        for (const char* text : {"A", "B", "C"}) {
            const double top = k.first + 0.05 * f.rows;
            f.Range(f.tables.*c.table, StrPrintf("%.2f", top).c_str(),
                    StrPrintf("%.2f", top + 0.05).c_str(), text);
        }
        f.SetPage(k.pageTop);
        c.paint(f.s, f.row, 0);
        const std::vector<TextCell> cells =
            CellsMeeting(f.TextRecords(), f.Py(k.pageTop), f.Py(k.pageTop + 20));
        ASSERT_EQ(cells.size(), k.shown) << k.first;
        EXPECT_EQ(cells[0].top, f.Py(k.top)) << k.first;
        for (size_t i = 1; i < cells.size(); ++i) {
            EXPECT_GE(cells[i].top, cells[i - 1].bottom - 1) << k.first << " " << cells[i].text;
        }
        if (k.pageTop == 0) {
            EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.05), f.Px(5.6), f.Py(1.16)), 2);
        }
    }
}

TEST_P(RangeColumns, EmptyBottomSkipsTheRowEmptyTopEndsTheColumn) {
    const RangeCase& c = GetParam();
    RangeSheet f(c.code, 1);
    f.Range(f.tables.*c.table, "0.00", "", "A");
    f.Range(f.tables.*c.table, "1.00", "2.00", "B");
    f.Range(f.tables.*c.table, "", "3.00", "C");
    f.Range(f.tables.*c.table, "3.00", "4.00", "D");
    c.paint(f.s, f.row, 0);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"B"}));
}

TEST_P(RangeColumns, EveryRowOfAFullTableIsDrawn) {
    const RangeCase& c = GetParam();
    RangeSheet f(c.code, 1);
    RecordTable& table = f.tables.*c.table;
    std::vector<std::string> texts;
    for (int r = 1; r <= table.RowBound(); ++r) {
        texts.push_back("r" + std::to_string(r));
        f.Range(table, StrPrintf("%.2f", 0.4 * (r - 1)).c_str(), StrPrintf("%.2f", 0.4 * r).c_str(),
                texts.back().c_str());
    }
    c.paint(f.s, f.row, 0);
    EXPECT_EQ(f.Texts(), texts);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, RangeColumns,
    ::testing::Values(RangeCase{"geological_age", 1026, DrawGeoAgeColumn, &LogTables::GeoAgeTable},
                      RangeCase{"rock_body", 1025, DrawRockBodyColumn, &LogTables::RockBodyTable},
                      RangeCase{"fracture_degree", 1041, DrawFractureDegreeColumn,
                                &LogTables::FractureDegreeTable},
                      RangeCase{"instrument", 1081, DrawInstrumentColumn,
                                &LogTables::InstrumentTable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RangeColumns, AgeAndRockBodyResolveTheAutomaticPlacement) {
    RangeSheet f(1026, 99);
    f.Range(f.tables.GeoAgeTable, "0.00", "4.00", "沖積");  // kanji: downwards
    f.Range(f.tables.GeoAgeTable, "4.00", "8.00", "Ac");    // Latin: centred on the bottom
    DrawGeoAgeColumn(f.s, f.row, 0);
    EXPECT_NE(f.FindText("沖"), nullptr);
    EXPECT_EQ(f.FindText("Ac")->align, kAlignCenter | kAlignBottom);
}

struct BlankSheet : RangeSheet {
    BlankSheet() : RangeSheet(1023, 21) {}
    void Note(const char* depth, const char* text, const char* underline) {
        ++rows;
        tables.BlankColumnTable.At(rows, 1) = depth;
        tables.BlankColumnTable.At(rows, 2) = text;
        tables.BlankColumnTable.At(rows, 3) = underline;
    }
};

TEST(BlankColumn, EveryRowOfAFullTableIsDrawn) {
    BlankSheet f;
    std::vector<std::string> texts;
    for (int r = 1; r <= f.tables.BlankColumnTable.RowBound(); ++r) {
        texts.push_back("n" + std::to_string(r));
        f.Note(StrPrintf("%.2f", 0.5 * r).c_str(), texts.back().c_str(), "0");
    }
    DrawBlankColumn(f.s, f.row, 0);
    EXPECT_EQ(f.Texts(), texts);
}

TEST(BlankColumn, UnderlineBentDownToWhereThePushedNoteStarts) {
    BlankSheet f;
    f.Note("2.80", "1\r\n2", "0");  // from 2.80 to 3.12
    f.Note("3.00", "X", "1");
    DrawBlankColumn(f.s, f.row, 0);
    const double end = 2.80 + 0.32;
    EXPECT_EQ(f.FindText("X")->rect.top, f.Py(end) + 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3), f.Px(5.6), f.Py(end)), 1);
    EXPECT_EQ(f.CountLines(f.Px(14.4), f.Py(end), f.Px(15), f.Py(3)), 1);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(2.8)).empty());  // flag 0: no underline
}

TEST(BlankColumn, UnderlineStraightWithoutAnEarlierNote) {
    BlankSheet f;
    f.Note("3.00", "X", "1");
    DrawBlankColumn(f.s, f.row, 0);
    EXPECT_EQ(f.Lines().size(), 1u);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3), f.Px(15), f.Py(3)), 1);
}

struct PropertySheet : SheetFixture {
    int row;
    int rows = 0;
    int depthRow = 0;
    int elevationRow = 0;
    explicit PropertySheet(bool depthColumn = true, bool elevationColumn = true,
                           int placement = 1) {
        if (elevationColumn) elevationRow = AddColumn(1002, 10);  // x 5..15
        if (depthColumn) depthRow = AddColumn(1003, 10);
        row = AddColumn(1033, 10, placement);
    }
    double Left() const { return s.EdgeX(row); }
    double Right() const { return s.EdgeX(row + 1); }
    void Property(const char* depth, const char* hardness, const char* flags) {
        ++rows;
        tables.PropertyTable.At(rows, 1) = depth;
        tables.PropertyTable.At(rows, 3) = hardness;
        tables.PropertyTable.At(rows, 9) = flags;
    }
};

TEST(RockPropertyColumn, TextsChainFromThePreviousEnd) {
    PropertySheet f(true, true, 21);
    f.Property("1.00", "A", "");
    f.Property("1.10", "B", "");     // 1.00 .. 1.16
    f.Property("1.12", "", "");      // no class, no bit: nothing, end unchanged
    f.Property("3.00", "C～D", "");  // written as it is, from 1.16
    DrawRockPropertyColumn(f.s, f.row, 3);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"A", "B", "C～D"}));
    EXPECT_EQ(f.FindText("C～D")->rect.top, f.Py(1.16) + 1);
    EXPECT_TRUE(f.Lines().empty());
}

TEST(RockPropertyColumn, EmptyClassWithItsLeaderBit) {
    PropertySheet f(true, true, 21);
    f.Property("2.00", "", "8");  // straight at its depth
    f.Property("3.00", "A", "");
    f.Property("3.05", "B", "");   // 3.00 .. 3.16
    f.Property("3.10", "", "8");   // bent down to the end of B
    f.Property("4.00", "", "16");  // the bit of another class: nothing here
    DrawRockPropertyColumn(f.s, f.row, 3);
    const double l = f.Left(), r = f.Right();
    EXPECT_EQ(f.CountLines(f.Px(l), f.Py(2), f.Px(r), f.Py(2)), 1);
    EXPECT_EQ(f.CountLines(f.Px(l), f.Py(3.1), f.Px(l + 0.6), f.Py(3.16)), 1);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(4)).empty());
}

// Classes of rows closer together than the text is high, written in the
// middle of their intervals (placement 5): the texts move apart along the
// depth, keep their order and stay on the page, and each row's line runs
// from its depth at the edges to between its text and the next.
TEST(RockPropertyColumn, DenseRowsMoveApartWithTheirLinesBetween) {
    struct Row {
        const char* depth;
        const char* text;
    };
    const Row rows[] = {{"0.05", "A"}, {"5.00", "B"}, {"5.08", "C"},
                        {"5.25", "D"}, {"5.33", "E"}, {"8.00", "F"}};
    PropertySheet f(true, true, 5);
    for (const Row& r : rows) f.Property(r.depth, r.text, "8");
    DrawRockPropertyColumn(f.s, f.row, 3);
    const std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(f.Texts(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    const int lineHeight = f.Py(f.s.CharHeight) - f.Py(0);
    EXPECT_GE(texts[0].points[0].y, f.Py(0)) << "rises above the page";
    for (size_t i = 1; i < texts.size(); ++i) {
        EXPECT_GE(texts[i].points[0].y - texts[i - 1].points[0].y, lineHeight - 1)
            << texts[i].text << " overprints " << texts[i - 1].text;
    }
    // F has room in its interval and stands in its middle, as before.
    EXPECT_EQ(texts[5].points[0].y, f.Py((5.33 + 8.00) / 2 - f.s.CharHeight / 2));
    const double l = f.Left();
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].text);
        const int d = f.Py(AtoF(rows[i].depth));
        const int below = texts[i].points[0].y + lineHeight;  // foot of this row's text
        const int next = texts[i + 1].points[0].y;            // head of the next one
        int bend = -1;
        for (const DrawRecord& line : f.Lines()) {
            if (line.points[0] == DevPoint{f.Px(l), d} && line.points[1].x == f.Px(l + 0.6)) {
                bend = line.points[1].y;
            }
            if (line.points[0] == DevPoint{f.Px(l), d} &&
                line.points[1] == DevPoint{f.Px(f.Right()), d}) {
                bend = d;
            }
        }
        ASSERT_NE(bend, -1) << "no line from the row's depth";
        EXPECT_GE(bend, below - 1);
        EXPECT_LE(bend, next + 1);
    }
}

struct MarkCase {
    const char* name;
    bool depthColumn;
    bool elevationColumn;
};

class PropertyDepthMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(PropertyDepthMarks, InTheDepthAndElevationColumnsThatAreThere) {
    const MarkCase& c = GetParam();
    PropertySheet f(c.depthColumn, c.elevationColumn);
    f.Property("2.00", "A", "1");
    f.Property("3.00", "B", "8");
    DrawRockPropertyColumn(f.s, f.row, 3);
    DrawPropertyDepthMarks(f.s, 0, 1);
    auto across = [&](int row, double d) {
        return f.CountLines(f.Px(f.s.EdgeX(row)), f.Py(d), f.Px(f.s.EdgeX(row + 1)), f.Py(d));
    };
    if (c.depthColumn) {
        EXPECT_EQ(across(f.depthRow, 2), 1);
    }
    if (c.elevationColumn) {
        EXPECT_EQ(across(f.elevationRow, 2), 1);
    }
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(2)).size(),
              static_cast<size_t>(c.depthColumn + c.elevationColumn));
}

INSTANTIATE_TEST_SUITE_P(Marks, PropertyDepthMarks,
                         ::testing::Values(MarkCase{"both", true, true},
                                           MarkCase{"depth_only", true, false},
                                           MarkCase{"elevation_only", false, true},
                                           MarkCase{"neither", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A class wider than its 6 mm column is set in smaller type down to the
// legible floor, then on two lines of that type; it never runs into the next
// column and nothing of it is left out. A class that fits keeps the type.
struct FitCase {
    const char* name;
    const char* text;
    size_t lines;
    bool smaller;
};

class RockPropertyFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(RockPropertyFit, StaysInsideItsColumn) {
    const FitCase& c = GetParam();
    SheetFixture f;
    const FontSpec columnType{30, 0, "font", false};  // a full-width character 3 mm
    f.device.SelectFont(columnType);
    const int row = f.AddColumn(1033, 6, 5);  // centred in the middle of the interval
    f.tables.PropertyTable.At(1, 1) = "2.00";
    f.tables.PropertyTable.At(1, 3) = c.text;
    f.tables.PropertyTable.At(2, 1) = "4.00";
    f.tables.PropertyTable.At(2, 3) = "B";
    DrawRockPropertyColumn(f.s, row, 3);
    std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), c.lines + 1);
    const std::string whole = f.ExpectFittedToColumn(texts, c.lines, row, columnType, c.smaller);
    for (size_t i = 0; i < c.lines; ++i) {
        EXPECT_GE(texts[i].points[0].y, f.Py(0));
        EXPECT_LE(texts[i].points[0].y + texts[i].font.height, f.Py(2.0));
    }
    EXPECT_EQ(whole, c.text);
    EXPECT_EQ(texts.back().font, columnType);  // the next class in the column's own type
}

INSTANTIATE_TEST_SUITE_P(Classes, RockPropertyFit,
                         ::testing::Values(FitCase{"fits", "CM", 1, false},
                                           FitCase{"class_range", "CH～CM", 1, true},
                                           FitCase{"short_range", "A～B", 1, true},
                                           FitCase{"long_word", "非常に硬い", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RockPropertyColumn, EachKindReadsItsOwnField) {
    for (int kind = 3; kind <= 8; ++kind) {
        PropertySheet f;
        f.tables.PropertyTable.At(1, 1) = "1.00";
        for (int field = 3; field <= 8; ++field) {
            f.tables.PropertyTable.At(1, field) = "F" + std::to_string(field);
        }
        DrawRockPropertyColumn(f.s, f.row, kind);
        EXPECT_EQ(f.Texts(), (std::vector<std::string>{"F" + std::to_string(kind)}));
    }
}

}  // namespace
