// Jar-label rows from N-value tests: the texts, the layer of a sample and
// adding every test.

#include "kolmark/core/jarrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messagesink.h"

namespace {

struct Layer {
    const char* bottom;
    const char* name;
    const char* aux;
    const char* pattern;
    const char* auxPattern;
};

LabelLogTables LogWith(const std::vector<Layer>& layers,
                       const std::vector<std::pair<const char*, const char*>>& tests = {}) {
    LabelLogTables log;
    int r = 1;
    for (const Layer& l : layers) {
        log.Layers.At(r, 1) = l.bottom;
        log.Layers.At(r, 2) = l.name;
        log.Layers.At(r, 3) = l.aux;
        log.Layers.At(r, 5) = l.pattern;
        log.Layers.At(r, 6) = l.auxPattern;
        ++r;
    }
    r = 1;
    for (const auto& [depth, n] : tests) {
        log.NValues.At(r, 1) = depth;
        log.NValues.At(r, 2) = n;
        ++r;
    }
    return log;
}

const std::vector<Layer> kPlainLayers{{"2.00", "表土", "", "100.0", ""},
                                      {"6.00", "砂", "", "200.0", ""},
                                      {"9.50", "粘土", "", "300.0", ""}};

struct RowCase {
    const char* name;
    const char* depth;
    const char* nText;
    JarRowOptions options;
    double elevation;
    const char* sampling;
    const char* n;
    const char* soil;
    const char* range;
    const char* thickness;
};

class JarRowFromTest : public testing::TestWithParam<RowCase> {};

TEST_P(JarRowFromTest, FillsTheFiveFields) {
    const RowCase& c = GetParam();
    const auto row = MakeJarRow(LogWith(kPlainLayers), c.depth, c.nText, c.options, c.elevation, "m");
    EXPECT_EQ(row[kJarSamplingDepth], c.sampling);
    EXPECT_EQ(row[kJarNValue], c.n);
    EXPECT_EQ(row[kJarSoilName], c.soil);
    EXPECT_EQ(row[kJarLayerRange], c.range);
    EXPECT_EQ(row[kJarThickness], c.thickness);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JarRowFromTest,
    testing::Values(
        RowCase{"ShortPenetrationInMm", "5.15", "50/15", {}, 0, "5.15m ～ 5.30m", "50/150", "砂",
                "2.00m ～ 6.00m", "4.00m"},
        RowCase{"ShortPenetrationInCm", "5.15", "50/15", {true, false, false}, 0, "5.15m ～ 5.30m",
                "50/15", "砂", "2.00m ～ 6.00m", "4.00m"},
        RowCase{"FullPenetration", "5.15", "30", {}, 0, "5.15m ～ 5.45m", "30/300", "砂",
                "2.00m ～ 6.00m", "4.00m"},
        RowCase{"FirstLayerStartsAtZero", "1.15", "4", {}, 0, "1.15m ～ 1.45m", "4/300", "表土",
                "0.00m ～ 2.00m", "2.00m"},
        RowCase{"BelowTheDeepestLayer", "10.15", "30", {}, 0, "10.15m ～ 10.45m", "30/300", "", "", ""},
        RowCase{"BelowTheDeepestAsElevation", "10.15", "30", {false, true, true}, 25.0,
                "14.85m ～ 14.55m", "30/300", "", "", ""},
        RowCase{"SamplingAsElevation", "5.15", "30", {false, true, false}, 25.0, "19.85m ～ 19.55m",
                "30/300", "砂", "2.00m ～ 6.00m", "4.00m"},
        RowCase{"LayerAsElevation", "5.15", "30", {false, false, true}, 25.0, "5.15m ～ 5.45m",
                "30/300", "砂", "23.00m ～ 19.00m", "4.00m"},
        RowCase{"UnknownElevation", "5.15", "30", {false, true, true}, kUnknownElevation, "",
                "30/300", "砂", "", "4.00m"},
        RowCase{"SignOnly", "5.15", "-", {}, 0, "5.15m ～ 5.45m", "0/300", "砂", "2.00m ～ 6.00m",
                "4.00m"},
        RowCase{"PenetrationBeyondIntInMm", "5.15", "50/2147483648", {}, 0,
                "5.15m ～ 21474841.62m", "50/21474836470", "砂", "2.00m ～ 6.00m", "4.00m"},
        RowCase{"NotNumeric", "5.15", "貫入不能", {}, 0, "5.15m ～ 5.45m", "", "砂",
                "2.00m ～ 6.00m", "4.00m"}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST(JarRows, ElevationOfTitleItem13) {
    EXPECT_DOUBLE_EQ(ElevationFromItem("25.00"), 25.0);
    EXPECT_DOUBLE_EQ(ElevationFromItem(""), 0.0);
    EXPECT_DOUBLE_EQ(ElevationFromItem("不明"), kUnknownElevation);
}

// A run of layers with patterns 800..849 and an auxiliary name is one layer
// for the range; 850..899 give the single layer.
TEST(JarRows, RunsOfMixedLayersGiveTheRangeOfTheWholeRun) {
    const LabelLogTables log = LogWith({{"1.00", "表土", "", "100.0", ""},
                                        {"3.00", "砂礫", "混り", "810.0", "20.0"},
                                        {"5.00", "", "", "", ""},
                                        {"7.00", "砂礫", "混り", "810.0", "20.0"},
                                        {"8.00", "粘土", "", "300.0", ""},
                                        {"9.00", "礫", "混り", "860.0", "20.0"},
                                        {"10.00", "砂", "", "820.0", "20.0"}});
    const int n = CountLabelLayers(log);
    ASSERT_EQ(n, 7);
    const LayerAtDepth inRun = FindLayerAtDepth(log.Layers, n, 2.0);
    EXPECT_EQ(inRun.name, "砂礫");
    EXPECT_DOUBLE_EQ(inRun.top, 1.0);
    EXPECT_DOUBLE_EQ(inRun.bottom, 7.0);
    const LayerAtDepth single = FindLayerAtDepth(log.Layers, n, 8.5);
    EXPECT_EQ(single.name, "礫");
    EXPECT_DOUBLE_EQ(single.top, 8.0);
    EXPECT_DOUBLE_EQ(single.bottom, 9.0);
    // A run pattern without an auxiliary name: the layer itself.
    const LayerAtDepth plain = FindLayerAtDepth(log.Layers, n, 9.5);
    EXPECT_EQ(plain.name, "砂");
    EXPECT_DOUBLE_EQ(plain.top, 9.0);
    EXPECT_EQ(FindLayerGroup(log.Layers, n, 7).kind, 1);
    const LayerGroup run = FindLayerGroup(log.Layers, n, 2);
    EXPECT_EQ(run.kind, 2);
    EXPECT_EQ(run.first, 1);
    EXPECT_EQ(run.last, 4);
}

// The group of each layer row: kind 0 a plain layer, 1 a layer of its own
// range (or a run whose auxiliary pattern is no whole number of 0 or more),
// 2 a run or a single mixed layer of 850..899; `first` the row above the
// group, `last` its last row.
TEST(JarRows, EachLayerRowFindsItsGroup) {
    const LabelLogTables log = LogWith({{"1.00", "", "", "", ""},
                                        {"2.00", "シルト", "", "850", ""},
                                        {"3.00", "表土", "", "100", ""},
                                        {"4.00", "砂礫", "混り", "810", "0"},
                                        {"5.00", "", "", "", ""},
                                        {"6.00", "砂礫", "混り", "810", "20"},
                                        {"7.00", "粘土", "混り", "820", ""},
                                        {"8.00", "礫", "混り", "850", "20"},
                                        {"9.00", "礫", "混り", "810", "-1"},
                                        {"10.00", "礫", "混り", "810", "20"}});
    const struct {
        int row;
        LayerGroup group;
    } cases[] = {
        {2, {1, 0, 2}},   // its own range up to the first row with a name: none
        {3, {0, 2, 3}},   // plain
        {4, {2, 3, 6}},   // a run over a nameless row, auxiliary pattern 0
        {6, {2, 3, 6}},   // the same run from its last row
        {7, {1, 6, 7}},   // another name ends the run; no auxiliary pattern
        {8, {2, 7, 8}},   // 850 with an auxiliary name: a single layer
        {9, {1, 7, 10}},  // a negative auxiliary pattern; the run ends with the log
    };
    for (const auto& c : cases) {
        const LayerGroup group = FindLayerGroup(log.Layers, 10, c.row);
        EXPECT_EQ(group.kind, c.group.kind) << c.row;
        EXPECT_EQ(group.first, c.group.first) << c.row;
        EXPECT_EQ(group.last, c.group.last) << c.row;
    }
}

TEST(JarRows, AddAllAppendsEveryTestUntilTheTableIsFull) {
    std::vector<std::pair<const char*, const char*>> tests{{"1.15", "4"}, {"5.15", "50/15"}};
    const LabelLogTables log = LogWith(kPlainLayers, tests);
    JarLabelRows rows;
    rows.Rows[1][kJarSamplingDepth] = "typed";
    RecordingSink sink;
    EXPECT_EQ(AddAllJarRows(log, rows, "R6年5月", {}, 0, "m", sink), 2);
    EXPECT_EQ(rows.LastFilledRow(), 3);
    EXPECT_EQ(rows.Rows[2][kJarDate], "R6年5月");
    EXPECT_EQ(rows.Rows[3][kJarNValue], "50/150");
    EXPECT_TRUE(sink.messages.empty());

    rows.Rows[119][kJarSoilName] = "x";
    EXPECT_EQ(AddAllJarRows(log, rows, "", {}, 0, "m", sink), 1);
    EXPECT_EQ(rows.LastFilledRow(), 120);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageTestsWithoutLabel});
    EXPECT_EQ(sink.messages[0].argument, "1") << "the second test got no label";
}

// A test depth a label cannot show: "nan" would end the tests there and
// leave every later label blank, "-nan" would print as "-nan", and "1e300"
// as a number of 300 digits. Adding is refused with the row and the depth.
TEST(JarRows, ATestDepthThatIsNoUsableNumberIsRefusedWithItsRow) {
    struct Case {
        const char* depth;
        bool usable;
    };
    for (const Case& c : {Case{"5.15", true}, Case{"0", true}, Case{"19999.99", true},
                          Case{"20000", true}, Case{"-20000", true},
                          Case{"20000.01", false}, Case{"-20000.01", false},
                          Case{"nan", false}, Case{"-nan", false}, Case{"+inf", false},
                          Case{"1e300", false}, Case{"1e10", false}, Case{"abc", false},
                          Case{"", false}}) {
        EXPECT_EQ(IsUsableTestDepth(c.depth), c.usable) << c.depth;
        if (!*c.depth) continue;
        std::vector<std::pair<const char*, const char*>> tests{
            {"1.15", "4"}, {c.depth, "5"}, {"3.15", "6"}};
        const LabelLogTables log = LogWith(kPlainLayers, tests);
        JarLabelRows rows;
        RecordingSink sink;
        const int added = AddAllJarRows(log, rows, "", {}, 0, "m", sink);
        if (c.usable) {
            EXPECT_EQ(added, 3) << c.depth;
            EXPECT_TRUE(sink.messages.empty()) << c.depth;
            continue;
        }
        EXPECT_EQ(added, 0) << c.depth;
        EXPECT_EQ(rows.LastFilledRow(), 0) << c.depth;
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageUnusableTestDepth}) << c.depth;
        EXPECT_EQ(sink.messages[0].argument, std::string("2行目  ") + c.depth);
    }
    // A depth of more than 24 characters is named by its start.
    for (const size_t digits : {24, 25, 3000}) {
        const std::string depth(digits, '9');
        const LabelLogTables log = LogWith(kPlainLayers, {{"1.15", "4"}, {depth.c_str(), "5"}});
        RecordingSink sink;
        EXPECT_FALSE(CheckTestDepths(log, sink));
        EXPECT_EQ(sink.messages.at(0).argument,
                  "2行目  " + std::string(24, '9') + (digits > 24 ? "..." : ""));
    }
}

TEST(JarRows, AnElevationThatIsNoUsableNumberIsUnknown) {
    for (const char* item : {"nan", "+nan", "1e300", "-inf"}) {
        EXPECT_EQ(ElevationFromItem(item), kUnknownElevation) << item;
    }
    EXPECT_DOUBLE_EQ(ElevationFromItem("25.30"), 25.3);
    EXPECT_DOUBLE_EQ(ElevationFromItem(""), 0.0);
}

}  // namespace
