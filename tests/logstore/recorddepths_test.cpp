// The depths a log's records stand at: the bound past which a depth belongs
// to no boring, the drilled length, how deep the pages reach and which rows
// are told.
#include "logstore/recorddepths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "logstore/tablenumbers.h"

namespace {

TEST(RecordDepths, AnAbsurdDepthIsBeyondAnyBoringOrNoFiniteNumber) {
    const struct {
        double depth;
        bool absurd;
    } cases[] = {{0, false},
                 {28.15, false},
                 {-9999, false},  // the exchange files' level "not measured"
                 {20000, false},
                 {-20000, false},
                 {20000.01, true},
                 {-20000.01, true},
                 {1e300, true},
                 {std::numeric_limits<double>::infinity(), true},
                 {-std::numeric_limits<double>::infinity(), true},
                 {std::numeric_limits<double>::quiet_NaN(), true}};
    for (const auto& c : cases) EXPECT_EQ(IsAbsurdDepth(c.depth), c.absurd) << c.depth;
}

TEST(RecordDepths, TheDrilledLengthIsAPlausibleNumberAboveZero) {
    const struct {
        const char* item;
        double length;  // 0: none
    } cases[] = {{"32.00", 32}, {" 32", 32},  {"", 0},     {"abc", 0},  {"0", 0},
                 {"-5", 0},     {"1e300", 0}, {"+inf", 0}, {"nan", 0}, {"20000", 20000}};
    for (const auto& c : cases) {
        LogTables tables;
        tables.TitleItems[kDrilledLengthItem] = c.item;
        const std::optional<double> length = DrilledLength(tables);
        EXPECT_EQ(length.has_value(), c.length != 0) << c.item;
        if (length) {
            EXPECT_DOUBLE_EQ(*length, c.length) << c.item;
        }
    }
}

// Pages of 27 m, as the shipped sheet prints them.
constexpr double kPageDepth = 27;

// A log of layers ending at 25.95 m with one more record of `table` at
// `fields`, in a boring drilled to `drilled` m.
struct ReachCase {
    const char* name;
    const char* drilled;
    RecordTable LogTables::*table;
    std::vector<std::string> fields;  // of row 1
    double reach;
};

class PagedDepth : public testing::TestWithParam<ReachCase> {};

TEST_P(PagedDepth, ReachesTheDeepestRecordInsideTheDrilledLength) {
    const ReachCase& c = GetParam();
    LogTables tables;
    tables.LayerTable.At(1, 1) = "10.00";
    tables.LayerTable.At(2, 1) = "25.95";
    tables.TitleItems[kDrilledLengthItem] = c.drilled;
    RecordTable& table = tables.*(c.table);
    const int row = table.CountPresent() + 1;
    for (size_t f = 0; f < c.fields.size(); ++f) {
        table.At(row, static_cast<int>(f) + 1) = c.fields[f];
    }
    TableNumbersCache numbers;
    EXPECT_DOUBLE_EQ(DeepestPagedDepth(tables, numbers, kPageDepth), c.reach);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PagedDepth,
    testing::Values(
        ReachCase{"TestBelowTheLastLayer", "32.00", &LogTables::NValueTable, {"28.15", "29"}, 28.15},
        ReachCase{"NoDrilledLength", "", &LogTables::NValueTable, {"28.15", "29"}, 28.15},
        ReachCase{"TestAtTheDrilledLength", "28.15", &LogTables::NValueTable, {"28.15"}, 28.15},
        ReachCase{"TestBelowTheDrilledLength", "27.00", &LogTables::NValueTable, {"28.15"}, 25.95},
        ReachCase{"ASlipFarBelow", "51.15", &LogTables::NValueTable, {"452.15"}, 25.95},
        ReachCase{"SampleByItsBottom", "32.00", &LogTables::SampleTable, {"28.00", "28.45"}, 28.45},
        ReachCase{"SampleBottomBelowTheDrilledLength", "28.30", &LogTables::SampleTable,
                  {"28.00", "28.45"}, 28.00},
        ReachCase{"InsituTest", "32.00", &LogTables::InsituTestTable, {"29.00", "29.50"}, 29.50},
        ReachCase{"WaterLevelBelowTheCollar", "32.00", &LogTables::WaterLevelTable, {"-30.10"}, 30.10},
        ReachCase{"WaterLevelAboveTheCollar", "32.00", &LogTables::WaterLevelTable, {"+30.10"}, 25.95},
        ReachCase{"NoteByItsBottom", "32.00", &LogTables::ObservationTable, {"26.00", "31.00"}, 31.00},
        ReachCase{"DailyLevelsByTheDaysDepthAlone", "32.00", &LogTables::DailyWaterLevelTable,
                  {"27.00", "5/3", "30.50", "30.60", "", "31.00"}, 27.00},
        ReachCase{"CoreRecovery", "", &LogTables::CoreRecoveryTable, {"27.50", "90"}, 27.50},
        ReachCase{"AbsurdDepthWithoutDrilledLength", "", &LogTables::NValueTable, {"1e300"}, 25.95},
        ReachCase{"AbsurdDrilledLengthIsNone", "1e300", &LogTables::NValueTable, {"40.15"}, 40.15},
        // The last layer counts a little below the drilled length.
        ReachCase{"LayerBelowTheDrilledLength", "20.00", &LogTables::LayerTable, {"30.00"}, 30.00},
        // A backward last layer does not hide the deeper one before it.
        ReachCase{"BackwardLastLayer", "", &LogTables::LayerTable, {"12.00"}, 25.95},
        ReachCase{"NoDepthIsNoRecord", "", &LogTables::NValueTable, {"abc", "29"}, 25.95},
        ReachCase{"FreeNotesStandByPage", "", &LogTables::FreeNoteTable, {"3", "100"}, 25.95}),
    [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST(RecordDepths, TheFirstAbsurdDepthOfEachTableIsNamed) {
    LogTables tables;
    tables.LayerTable.At(1, 1) = "10.00";
    tables.WaterLevelTable.At(1, 1) = "-2.85";
    tables.WaterLevelTable.At(2, 1) = "1e300";
    tables.WaterLevelTable.At(3, 1) = "-1e300";
    tables.SampleTable.At(1, 1) = "1.00";
    tables.SampleTable.At(1, 2) = "25000";  // the bottom
    tables.CoreRecoveryTable.At(1, 1) = "+inf";
    tables.DailyWaterLevelTable.At(1, 1) = "2.00";
    tables.DailyWaterLevelTable.At(1, 3) = "1e300";  // the level before the day's work
    tables.NValueTable.At(1, 1) = "20000.00";        // deep, but a depth a boring reaches
    tables.NValueTable.At(1, 2) = "1e300";           // no depth
    EXPECT_EQ(RowsWithAbsurdDepth(tables),
              "室内試験 試料 1 行目 (25000)\n水位 2 行目 (1e300)\n"
              "作業日毎の水位 1 行目 (1e300)\nコア 採取率 1 行目 (+inf)");

    tables.TitleItems[kDrilledLengthItem] = std::string(300, '9');
    EXPECT_EQ(RowsWithAbsurdDepth(tables).substr(RowsWithAbsurdDepth(tables).rfind('\n') + 1),
              "総削孔長 (" + std::string(24, '9') + "...)");

    // Each depth of a daily water level: the day's depth, the levels before
    // and after the day's work, the casing depth.
    for (const int field : {1, 3, 4, 6}) {
        LogTables daily;
        daily.DailyWaterLevelTable.At(1, 1) = "2.00";
        daily.DailyWaterLevelTable.At(1, 2) = "5/3";
        daily.DailyWaterLevelTable.At(1, 5) = "1e300";  // the note
        daily.DailyWaterLevelTable.At(1, field) = "-1e300";
        EXPECT_EQ(RowsWithAbsurdDepth(daily), "作業日毎の水位 1 行目 (-1e300)") << field;
    }

    LogTables plain;
    plain.WaterLevelTable.At(1, 1) = "-9999.00";
    plain.TitleItems[kDrilledLengthItem] = "32.00";
    EXPECT_EQ(RowsWithAbsurdDepth(plain), "");
}

// A layer before the last typed a thousand times too deep (10250.00 for
// 10.25) stretched a 30 m log to 380 pages: it stands below the drilled
// length like any row there, and is told as one on no page. Without a
// drilled length it lies far below every other row, and is told so.
TEST(RecordDepths, ALayerBeforeTheLastFarBelowTheDrilledLengthIsNotPagedTo) {
    LogTables tables;
    tables.LayerTable.At(1, 1) = "7.80";
    tables.LayerTable.At(2, 1) = "10250.00";
    tables.LayerTable.At(3, 1) = "30.00";
    tables.TitleItems[kDrilledLengthItem] = "30.00";
    TableNumbersCache numbers;
    EXPECT_DOUBLE_EQ(DeepestPagedDepth(tables, numbers, kPageDepth), 30.00);
    EXPECT_EQ(RowsBelowDrilledLength(tables, 54), "総削孔長 30.00 m\n地質 色調 2 行目 (10250.00)");
    tables.TitleItems[kDrilledLengthItem] = "";
    TableNumbersCache again;
    EXPECT_DOUBLE_EQ(DeepestPagedDepth(tables, again, kPageDepth), 30.00);
    EXPECT_EQ(RowFarBelowTheOthers(tables, again, kPageDepth),
              "ほかの行の最深深度 30.00 m\n地質 色調 2 行目 (10250.00)");
}

// The exchange reader sorts the layers, so a layer typed far too deep, in
// any row, becomes the last one. With a drilled length, the last layer is
// paged to where it runs on past it by a page's depth at most, and beyond
// that stands as any row below the drilled length; without one, the deepest
// row is paged to unless it lies more than ten pages' depth below every
// other row.
struct LastLayerCase {
    const char* name;
    const char* drilled;
    const char* last;  // the last layer's bottom, after layers at 6.20 and 18.60 m
    const char* test;  // a penetration test's depth, or none
    double pageDepth;
    double reach;
    const char* told;  // what RowsBelowDrilledLength (with the pages that
                       // reach `reach`) or RowFarBelowTheOthers tells, after
                       // its first line
};

class LastLayer : public testing::TestWithParam<LastLayerCase> {};

TEST_P(LastLayer, IsPagedToUnlessItLiesFarBelowTheBoring) {
    const LastLayerCase& c = GetParam();
    LogTables tables;
    tables.LayerTable.At(1, 1) = "6.20";
    tables.LayerTable.At(2, 1) = "18.60";
    tables.LayerTable.At(3, 1) = c.last;
    if (*c.test) tables.NValueTable.At(1, 1) = c.test;
    tables.TitleItems[kDrilledLengthItem] = c.drilled;
    TableNumbersCache numbers;
    EXPECT_DOUBLE_EQ(DeepestPagedDepth(tables, numbers, c.pageDepth), c.reach);
    const double pagesEnd =
        c.pageDepth > 0 ? c.pageDepth * (std::floor(c.reach / c.pageDepth) + 1) : c.reach;
    const std::string told = *c.drilled ? RowsBelowDrilledLength(tables, pagesEnd)
                                        : RowFarBelowTheOthers(tables, numbers, c.pageDepth);
    EXPECT_EQ(told.empty() ? "" : told.substr(told.find('\n') + 1), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LastLayer,
    testing::Values(
        LastLayerCase{"AtTheDrilledLength", "27", "27.00", "", 27, 27.00, ""},
        LastLayerCase{"ALittlePastTheDrilledLength", "27", "27.35", "", 27, 27.35, ""},
        LastLayerCase{"APagePastTheDrilledLength", "27", "54.00", "", 27, 54.00, ""},
        LastLayerCase{"MoreThanAPagePast", "27", "54.01", "", 27, 18.60, "地質 色調 3 行目 (54.01)"},
        LastLayerCase{"AThousandTimesTooDeep", "27", "11550.00", "26.15", 27, 26.15,
                      "地質 色調 3 行目 (11550.00)"},
        LastLayerCase{"AsDeepAsABoringCanBe", "27", "20000", "", 27, 18.60,
                      "地質 色調 3 行目 (20000.00)"},
        // Pages of 10 m: the last layer may run on 10 m past.
        LastLayerCase{"APageOfTenPast", "27", "37.00", "", 10, 37.00, ""},
        LastLayerCase{"MoreThanAPageOfTenPast", "27", "37.01", "", 10, 18.60,
                      "地質 色調 3 行目 (37.01)"},
        // No depth per page yet: nothing to measure by, the last layer counts.
        LastLayerCase{"NoPageDepth", "27", "11550.00", "", 0, 11550.00, ""},
        // Without a drilled length, ten pages of 27 m below the test at 26.15 m.
        LastLayerCase{"TenPagesBelowTheOthers", "", "296.15", "26.15", 27, 296.15, ""},
        LastLayerCase{"MoreThanTenPagesBelow", "", "296.16", "26.15", 27, 26.15,
                      "地質 色調 3 行目 (296.16)"},
        LastLayerCase{"FarBelowWithoutDrilledLength", "", "5000.00", "", 27, 18.60,
                      "地質 色調 3 行目 (5000.00)"},
        LastLayerCase{"NoPageDepthWithoutDrilledLength", "", "5000.00", "", 0, 5000.00, ""}),
    [](const testing::TestParamInfo<LastLayerCase>& info) { return info.param.name; });

// Without a drilled length any row may be the one far below the others (a
// water level of the exchange files' "not measured", 9999 m below the
// collar; a note's bottom, its top still paged to); a row with no other row
// to measure by (or only rows above the collar) is the boring's, and a row as
// deep as another is no slip.
TEST(RecordDepths, TheRowFarBelowEveryOtherRowIsNotPagedTo) {
    const struct {
        const char* name;
        std::function<void(LogTables&)> fill;  // after a layer to 27.00 m
        double reach;
        const char* told;  // by RowFarBelowTheOthers
    } cases[] = {
        {"level not measured",
         [](LogTables& t) { t.WaterLevelTable.At(1, 1) = "-9999.00"; }, 27.00,
         "ほかの行の最深深度 27.00 m\n水位 1 行目 (9999.00)"},
        {"one row alone",
         [](LogTables& t) { t.LayerTable.At(1, 1) = "5000.00"; }, 5000.00, ""},
        // A row above the collar is none of the rows to measure by: the
        // layer is not far below a level typed 5000 m above the collar.
        {"level far above the collar",
         [](LogTables& t) { t.WaterLevelTable.At(1, 1) = "5000.00"; }, 27.00, ""},
        {"two rows agreeing",
         [](LogTables& t) {
             t.LayerTable.At(2, 1) = "5000.00";
             t.ObservationTable.At(1, 1) = "27.00";
             t.ObservationTable.At(1, 2) = "5000.00";
         },
         5000.00, ""},
        {"note's bottom",
         [](LogTables& t) {
             t.ObservationTable.At(1, 1) = "20.00";
             t.ObservationTable.At(1, 2) = "5000.00";
         },
         27.00, "ほかの行の最深深度 27.00 m\n記事 1 行目 (5000.00)"},
        // Its top below every other row as well: told by its deeper end.
        {"note below the others",
         [](LogTables& t) {
             t.ObservationTable.At(1, 1) = "30.00";
             t.ObservationTable.At(1, 2) = "5000.00";
         },
         30.00, "ほかの行の最深深度 27.00 m\n記事 1 行目 (5000.00)"},
        // With a drilled length the rows below it are told by their own rule.
        {"drilled length",
         [](LogTables& t) {
             t.TitleItems[kDrilledLengthItem] = "27.00";
             t.WaterLevelTable.At(1, 1) = "-9999.00";
         },
         27.00, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogTables tables;
        tables.LayerTable.At(1, 1) = "27.00";
        c.fill(tables);
        TableNumbersCache numbers;
        EXPECT_DOUBLE_EQ(DeepestPagedDepth(tables, numbers, kPageDepth), c.reach);
        EXPECT_EQ(RowFarBelowTheOthers(tables, numbers, kPageDepth), c.told);
    }
}

// A copy of a log that holds some of its tables under their section letters
// and no title items (a section embeds one for each boring, its tables with
// bounds of their own) follows the rule of a log without a drilled length:
// the row far below every other row, of whichever table, is found and left
// off the pages; a table of no data section counts for nothing.
TEST(RecordDepths, SomeTablesOfALogFollowTheRuleOfALogWithoutADrilledLength) {
    RecordTable layers{'A', 250, 14, 11};
    RecordTable nValues{'C', 250, 6};
    RecordTable samples{'E', 100, 6};
    RecordTable notALogTable{'Z', 10, 2};
    layers.At(1, 1) = "12.00";
    layers.At(2, 1) = "30.00";
    nValues.At(1, 1) = "29.15";
    notALogTable.At(1, 1) = "90000";
    const RecordTable* const tables[] = {&layers, &nValues, &samples, &notALogTable};
    const struct {
        const char* name;
        const char* top;     // of sample 1
        const char* bottom;
        double reach;
        int farRow;  // of the samples; 0: none
        double others;
    } cases[] = {
        {"no sample", "", "", 30.00, 0, 0},
        {"ten pages below the rest", "300.00", "", 300.00, 0, 0},
        {"just beyond", "300.01", "", 30.00, 1, 30.00},
        {"by its bottom", "2.00", "20000", 30.00, 1, 30.00},
        {"beyond reason", "20000.01", "", 30.00, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        samples.At(1, 1) = c.top;
        samples.At(1, 2) = c.bottom;
        EXPECT_DOUBLE_EQ(DeepestPagedDepth(tables, kPageDepth), c.reach);
        const std::optional<RowFarBelow> far = FindRowFarBelowTheOthers(tables, kPageDepth);
        ASSERT_EQ(far.has_value(), c.farRow != 0);
        if (!far) continue;
        EXPECT_EQ(far->table, &samples);
        EXPECT_EQ(TableName(far->command), "室内試験 試料");
        EXPECT_EQ(far->row, c.farRow);
        EXPECT_DOUBLE_EQ(far->depth, AtoF(*c.bottom ? c.bottom : c.top));
        EXPECT_DOUBLE_EQ(far->others, c.others);
        // No page to measure by: nothing lies far.
        EXPECT_FALSE(FindRowFarBelowTheOthers(tables, 0).has_value());
    }
}

TEST(RecordDepths, RecordsBelowTheDrilledLengthAndThePagesAreNamed) {
    LogTables tables;
    tables.LayerTable.At(1, 1) = "25.95";
    tables.NValueTable.At(1, 1) = "28.15";
    tables.NValueTable.At(2, 1) = "281.50";
    tables.NValueTable.At(3, 1) = "300.00";
    tables.SampleTable.At(1, 1) = "40.00";  // below the drilled length, on the last page
    tables.SampleTable.At(1, 2) = "50.00";
    // A water level is named by the depth below the collar it stands at, as
    // the sheet writes it, not by the level above the collar the table holds.
    tables.WaterLevelTable.At(1, 1) = "-56.00";
    tables.WaterLevelTable.At(2, 1) = "1e300";  // absurd: told when the log is loaded
    tables.CoreRecoveryTable.At(1, 1) = "1e300";
    tables.TitleItems[kDrilledLengthItem] = "32.00";
    EXPECT_EQ(RowsBelowDrilledLength(tables, 54),
              "総削孔長 32.00 m\nＮ値 2 行目 (281.50)\n水位 1 行目 (56.00)");
    EXPECT_EQ(RowsBelowDrilledLength(tables, 39.99),
              "総削孔長 32.00 m\nＮ値 2 行目 (281.50)\n室内試験 試料 1 行目 (40.00)\n"
              "水位 1 行目 (56.00)");
    // A page that reaches a record: nothing; a log without a drilled length
    // has pages that reach all of its records.
    EXPECT_EQ(RowsBelowDrilledLength(tables, 10000), "");
    tables.TitleItems[kDrilledLengthItem] = "";
    EXPECT_EQ(RowsBelowDrilledLength(tables, 54), "");
}

// A row over an interval whose top stands on a page but whose bottom lies
// below the drilled length and the pages (a sample typed 5.00-505.00 m) is
// told by its bottom: the text centred in its interval stands on no page.
struct IntervalCase {
    const char* name;
    RecordTable LogTables::*table;
    const char* top;
    int field;          // the other depth's: 2, an interval's bottom
    const char* other;  // its value
    const char* told;   // the row's line after the drilled length's, or empty
};

class IntervalBelowTheDrilledLength : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalBelowTheDrilledLength, IsToldByTheDeeperOfItsEnds) {
    const IntervalCase& c = GetParam();
    LogTables tables;
    tables.LayerTable.At(1, 1) = "10.00";
    tables.TitleItems[kDrilledLengthItem] = "10.00";
    (tables.*c.table).At(1, 1) = c.top;
    (tables.*c.table).At(1, c.field) = c.other;
    const std::string told = RowsBelowDrilledLength(tables, 27);
    EXPECT_EQ(told, *c.told ? std::string("総削孔長 10.00 m\n") + c.told : "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IntervalBelowTheDrilledLength,
    testing::Values(IntervalCase{"SampleBottomBelowThePages", &LogTables::SampleTable, "5.00", 2,
                                 "505.00", "室内試験 試料 1 行目 (505.00)"},
                    IntervalCase{"NoteBottomBelowThePages", &LogTables::ObservationTable, "8.00", 2,
                                 "27.01", "記事 1 行目 (27.01)"},
                    IntervalCase{"TopBelowThePagesIsNamed", &LogTables::InsituTestTable, "30.00", 2,
                                 "31.00", "原位置試験 1 行目 (30.00)"},
                    // The last page still shows the whole interval.
                    IntervalCase{"BottomOnTheLastPage", &LogTables::SampleTable, "5.00", 2, "27.00",
                                 ""},
                    // Told when the log is loaded (61304).
                    IntervalCase{"AbsurdBottom", &LogTables::SampleTable, "5.00", 2, "1e300", ""},
                    // Field 2 of an N value holds its blows.
                    IntervalCase{"NotAnInterval", &LogTables::NValueTable, "5.00", 2, "505", ""},
                    // A daily water level stands at its day's depth; the levels
                    // beside it do not place it.
                    IntervalCase{"DailyLevelBeside", &LogTables::DailyWaterLevelTable, "5.00", 3,
                                 "505.00", ""}),
    [](const testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

}  // namespace
