// The two foreign text logs through the one load path: what they load to,
// what is refused and leaves the open log as it was, and what they save as.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "logstore/filekind.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "tests/logstore/foreigntestutil.h"
#include "tests/support/logstyle.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures";

const GeoNameDictionary& Dictionary() {
    static const GeoNameDictionary dictionary;
    return dictionary;
}

LoadOutcome Load(const fs::path& path, LogTables& tables, RecordingSink& sink) {
    return LoadLogDocument(path, tables, LogLoadServices{Dictionary(), {}}, sink);
}

// A log that is open when a foreign file is loaded.
LogTables OpenLog(RecordingSink& sink) {
    LogTables tables;
    EXPECT_TRUE(Load(kFixtures / "full-log/log.kvw", tables, sink).loaded);
    return tables;
}

std::string WithLineEnds(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST(ForeignLoad, BlockLogLoadsIntoTheTablesAndKeepsTheStyle) {
    RecordingSink sink;
    LogTables tables = OpenLog(sink);
    const LogTables before = tables;
    const fs::path path = kFixtures / "block-log/log.txt";
    const LoadOutcome outcome = Load(path, tables, sink);
    ASSERT_TRUE(outcome.loaded) << (sink.messages.empty() ? 0 : sink.messages.back().id);
    EXPECT_EQ(outcome.kind, kFileBlockLog);
    EXPECT_EQ(sink.messages.size(), 0u);

    const auto& i = tables.TitleItems;
    EXPECT_EQ(i[1], "第2地区 地質調査業務(その2)");
    EXPECT_EQ(i[2], "県道改良 事業");
    EXPECT_EQ(i[5], "B-1");
    EXPECT_EQ(i[12], "T.P.");
    EXPECT_EQ(i[13], "12.50");
    EXPECT_EQ(i[39], "株式会社 川口地質");
    EXPECT_EQ(i[27], "5339-45-12");
    EXPECT_EQ(i[37], "6.00");
    EXPECT_EQ(i[60], "3 土質_標準貫入");
    EXPECT_EQ(i[71], "1");

    ExpectRow(tables.LayerTable, 1, {"1.20", "表土", "", "茶褐色", "0.0", "", "247", "", "", "", ""});
    ExpectRow(tables.LayerTable, 2, {"3.50", "砂岩", "泥岩", "灰色", "0.0", "0", "503", "", "52", "・", ""});
    ExpectRow(tables.LayerTable, 3, {"6.00", "砂", "礫混じり", "褐色", "0.0", "0", "247", "", "50", "(", ")"});
    EXPECT_EQ(tables.CountLayers(), 3);
    // The note that mentions the key is a note, not a new start.
    ExpectRow(tables.ObservationTable, 1, {"0.0", "1.20", "", "草木根混じり\r\n", "1"});
    ExpectRow(tables.ObservationTable, 2, {"1.20", "2.50", "", "RVM工法で掘削\r\n", "0"});
    ExpectRow(tables.ObservationTable, 3, {"2.50", "3.50", "", "亀裂多い\r\n風化部あり\r\n", "1"});
    ExpectRow(tables.ObservationTable, 4, {"3.50", "6.00", "", "", "1"});
    ExpectRow(tables.NValueTable, 1, {"2.15", "12", "3", "4", "5"});
    ExpectRow(tables.NValueTable, 2, {"4.15", "30/7", "30/7", "", ""});
    ExpectRow(tables.SampleTable, 1, {"2.00", "2.45", "S-1", "シンウォール", "粒度 含水比"});
    ExpectRow(tables.GeoAgeTable, 1, {"0.00", "6.00", "新第三紀"});
    ExpectRow(tables.DrillingTable, 2, {"6.00", "4/"});
    ExpectRow(tables.WaterLevelTable, 1, {"-2.35", "4/12", "", "3"});
    ExpectRow(tables.WaterLevelTable, 2, {"0.0", "4/13", "", "2"});
    ExpectRow(tables.InsituTestTable, 1, {"4.00", "4.50", "孔内水平載荷試験", "LLT", "", "", "", "85"});

    // No style of its own: the style in use stays.
    ASSERT_GT(before.CountDisplayItems(), 0);
    EXPECT_EQ(StyleLines(tables), StyleLines(before));
    EXPECT_EQ(tables.DisplayItemTable.At(0, 2), path.string());
    EXPECT_EQ(RouteSaveCommand(path, sink), SaveRoute::SaveAs);
}

TEST(ForeignLoad, CodedLogLoadsNormalisedIntoTheTables) {
    RecordingSink sink;
    LogTables tables = OpenLog(sink);
    const LoadOutcome outcome = Load(kFixtures / "coded-log/log.txt", tables, sink);
    ASSERT_TRUE(outcome.loaded);
    EXPECT_EQ(outcome.kind, kFileCodedLog);
    // The rock class of a depth that has no property row goes after the
    // others, as the import places it; the column would draw it between the
    // wrong depths, and the load says so.
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageDepthsOutOfOrder});
    EXPECT_EQ(sink.messages[0].argument,
              "( " + (kFixtures / "coded-log/log.txt").string() + " )\n性状 4 行目 (6.50 < 8.00)");

    const auto& i = tables.TitleItems;
    EXPECT_EQ(i[1], "第3地区 岩盤調査業務(その1)");
    EXPECT_EQ(i[12], "EL.");
    EXPECT_EQ(i[13], "245.30");
    EXPECT_EQ(i[55], "");
    EXPECT_EQ(i[28], "3");
    EXPECT_EQ(i[37], "8.00");
    EXPECT_EQ(i[41], "");  // the header ended at a block code
    EXPECT_EQ(i[60], "1 岩盤柱状図");

    // Layers in depth order, the colour of 3.20 a layer of its own.
    const char* depths[] = {"2.50", "3.20", "5.00", "8.00"};
    ASSERT_EQ(tables.CountLayers(), 4);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(tables.LayerTable.At(r, 1), depths[r - 1]) << r;
    ExpectRow(tables.LayerTable, 2, {"3.20", "", "", "褐灰", "", "", "32"});
    ExpectRow(tables.LayerTable, 4, {"8.00", "砂岩", "泥岩", "灰", "0.0", "0", "503", "", "52", "・", ""});

    ExpectRow(tables.PropertyTable, 1, {"3.20", "", "B", "III", "多", "中", "弱", "CM", "511"});
    ExpectRow(tables.PropertyTable, 4, {"6.50", "", "", "", "", "", "", "CH", "256"});
    ExpectRow(tables.FractureBandTable, 1, {"3.20", "5.00", "破砕帯", "63"});
    ExpectRow(tables.ObservationTable, 1, {"0.00", "3.20", "", "LXM社の記事 亀裂多い\r\n風化部あり\r\n", "0"});
    ExpectRow(tables.ObservationTable, 3, {"5.00", "8.00", "", "", ""});
    ExpectRow(tables.WaterLevelTable, 1, {"-2.35", "5/12", "", "3"});
    EXPECT_EQ(tables.WaterLevelTable.At(2, 1), "");
    ExpectRow(tables.LugeonTable, 1,
              {"6.00", "7.00", "3.0", "1.2", "0.9", "0.1", "1.0", "2.5", "", "0.5,3.0,1.0,6.0,"});
    ExpectRow(tables.DrillingTable, 1, {"1.00", "5/10", "30", "2.0", "150", "1.2", "15", "12", "w3", "255"});
    ExpectRow(tables.DrillingTable, 2, {"2.00", "5/11", "25", "2.5", "160", "", "", "", "", "15"});
    ExpectRow(tables.HoleWallTable, 1, {"1.00", "86", "B1", "崩壊", "", "", "14"});
    ExpectRow(tables.HoleWallTable, 2, {"3.00", "", "", "", "", "シングル", "32"});
    ExpectRow(tables.HoleWallTable, 3, {"4.00", "66", "B3", "", "", "", "6"});
    ExpectRow(tables.DailyWaterLevelTable, 1, {"2.00", "5/11", "-2.10", "-2.40"});
}

struct RefusedCase {
    const char* name;
    std::function<fs::path(const TempDir&)> file;
    int message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ForeignRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ForeignRefused, LeavesTheOpenLogByteIdentical) {
    TempDir dir;
    const fs::path path = GetParam().file(dir);
    RecordingSink sink;
    LogTables tables = OpenLog(sink);
    const std::string before = SerializeLogFile(tables);
    const std::string pathBefore = tables.DisplayItemTable.At(0, 2);
    EXPECT_FALSE(Load(path, tables, sink).loaded);
    ASSERT_EQ(sink.Ids(), std::vector<int>{GetParam().message});
    EXPECT_EQ(sink.messages[0].argument, path.string());
    EXPECT_EQ(SerializeLogFile(tables), before);
    EXPECT_EQ(tables.DisplayItemTable.At(0, 2), pathBefore);
}

std::string FixtureWithNul(const char* name) {
    std::string bytes = ReadAll(kFixtures / name);
    bytes.insert(bytes.size() / 2, 1, '\0');
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignRefused,
    ::testing::Values(
        RefusedCase{"BlockCutShort",
                    [](const TempDir&) { return kFixtures / "block-log-cut-short/log.txt"; },
                    kMessageLogFileDamaged},
        RefusedCase{"BlockKeyLineAlone",
                    [](const TempDir& d) { return d.Write("key.txt", "RVM\r\n"); },
                    kMessageLogFileDamaged},
        RefusedCase{"BlockWithoutDataRows",
                    [](const TempDir&) { return kFixtures / "foreign-logs-without-data/block.txt"; },
                    kMessageForeignLogEmpty},
        RefusedCase{"CodedWithoutDataRows",
                    [](const TempDir&) { return kFixtures / "foreign-logs-without-data/coded.txt"; },
                    kMessageForeignLogEmpty},
        RefusedCase{"BlockWithNul",
                    [](const TempDir& d) { return d.Write("nul.txt", FixtureWithNul("block-log/log.txt")); },
                    kMessageLogFileDamaged},
        RefusedCase{"CodedWithNul",
                    [](const TempDir& d) { return d.Write("nul.txt", FixtureWithNul("coded-log/log.txt")); },
                    kMessageLogFileDamaged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForeignLoad, TestsWithoutLayersLoadWithAWarning) {
    TempDir dir;
    const fs::path path = dir.Write("n.txt", WithLineEnds({"LXM", "4000 5.15 0 10 10 10 3 4 5"}));
    RecordingSink sink;
    // Nothing of the block log loaded before carries into this file.
    LogTables tables;
    ASSERT_TRUE(Load(kFixtures / "block-log/log.txt", tables, sink).loaded);
    EXPECT_TRUE(Load(path, tables, sink).loaded);
    EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageForeignLogWithoutLayers});
    EXPECT_EQ(tables.NValueTable.At(1, 2), "12");
    EXPECT_EQ(tables.NValueTable.At(2, 1), "");
    EXPECT_EQ(tables.ObservationTable.At(1, 1), "");
    EXPECT_EQ(tables.TitleItems[1], "");
    EXPECT_EQ(tables.TitleItems[60], LogKindName(1));
}

TEST(ForeignLoad, OverFullBlocksLoadToTheEndOfTheFile) {
    std::vector<std::string> lines = {"RVM"};
    lines.resize(21);
    for (int i = 1; i <= 205; ++i) {
        lines.push_back(std::to_string(i) + ".00 砂");
        lines.push_back("-1");
    }
    lines.push_back("-1");
    for (int block = 0; block < 2; ++block) lines.push_back("-1");
    for (int i = 1; i <= 31; ++i) lines.push_back(std::to_string(i) + ".0 " + std::to_string(i) + ".5 age");
    lines.insert(lines.end(), {"-1", "1.00 4 12", "-1", "1200 2.35 5 12"});
    TempDir dir;
    const fs::path path = dir.Write("full.txt", WithLineEnds(lines));
    RecordingSink sink;
    LogTables tables;
    ASSERT_TRUE(Load(path, tables, sink).loaded);
    EXPECT_EQ(tables.CountLayers(), 200);
    EXPECT_EQ(tables.GeoAgeTable.CountPresent(), 30);
    EXPECT_EQ(tables.DrillingTable.At(1, 2), "4/12");
    EXPECT_EQ(tables.WaterLevelTable.At(1, 1), "-2.35");
}

// Rows of a file that their table cannot hold: loading names each table that
// lost rows and how many, as for a log file, and a record that would have
// gone into a row already left out is not told twice.
struct LeftOutCase {
    const char* name;
    const char* fixture;
    // Lines put after the fixture's line (or lines) `after`, in file order.
    std::vector<std::pair<std::string, std::vector<std::string>>> insertions;
    std::string told;  // the message's lines; empty when nothing is told
};

void PrintTo(const LeftOutCase& c, std::ostream* os) { *os << c.name; }

// The lines of `patterns` for the numbers from..from+count-1, a "#" in a
// line replaced by the number.
std::vector<std::string> Numbered(std::vector<std::string> patterns, int from, int count) {
    std::vector<std::string> lines;
    for (int n = from; n < from + count; ++n) {
        for (std::string line : patterns) {
            const size_t mark = line.find('#');
            if (mark != std::string::npos) line.replace(mark, 1, std::to_string(n));
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ForeignRowsLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

TEST_P(ForeignRowsLeftOut, AreToldByTableAndCount) {
    const LeftOutCase& c = GetParam();
    // The coded fixture's rock class that stands after the deeper property
    // rows is told as well (CodedLogLoadsNormalisedIntoTheTables): not the
    // matter here.
    const auto toldLeftOut = [](const RecordingSink& sink) {
        std::vector<int> ids;
        for (const int id : sink.Ids()) {
            if (id != kMessageDepthsOutOfOrder) ids.push_back(id);
        }
        return ids;
    };
    std::string bytes = ReadAll(kFixtures / c.fixture);
    for (const auto& [after, lines] : c.insertions) {
        const size_t at = bytes.find("\r\n" + after + "\r\n");
        ASSERT_NE(at, std::string::npos) << after;
        bytes.insert(at + after.size() + 4, WithLineEnds(lines));
    }
    TempDir dir;
    const fs::path path = dir.Write("long.txt", bytes);
    RecordingSink sink;
    LogTables tables;
    ASSERT_TRUE(Load(path, tables, sink).loaded);
    if (c.told.empty()) {
        EXPECT_TRUE(toldLeftOut(sink).empty());
    } else {
        ASSERT_EQ(toldLeftOut(sink), std::vector<int>{kMessageRowsLeftOut});
        EXPECT_EQ(sink.messages[0].argument, c.told);
    }
}

const char kBlock[] = "block-log/log.txt";
const char kCoded[] = "coded-log/log.txt";
// The block fixture's last layer with its end line, and its three layers
// with four observation rows.
const char kBlockLastLayer[] = "6.00 砂(礫混じり) 褐色\r\n-1";
// The coded fixture's last property row, whose notes end on the third note
// record's row; its 2001 records announce 2, 1 and no note records.
const char kCodedLastProperty[] = "2001 8.00 @ 灰 A II 少 弱 弱 0 -1";

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignRowsLeftOut,
    ::testing::Values(
        // Each layer opens an observation row, and a "[depth]" line one more:
        // the notes are full one layer before the layers. A row is told once
        // however many note lines it has.
        LeftOutCase{"BlockLayersAndTheirNotes",
                    kBlock,
                    {{kBlockLastLayer, Numbered({"#.00 砂 灰", "記事", "-1"}, 7, 198)}},
                    "記事 2 行 ( 上限 200 行 )\n地質 色調 1 行 ( 上限 200 行 )"},
        LeftOutCase{"BlockLayersWithinTheBound",
                    kBlock,
                    {{kBlockLastLayer, Numbered({"#.00 砂 灰", "記事", "-1"}, 7, 196)}},
                    ""},
        // The "[depth]" line of layer 199 opens observation row 201.
        LeftOutCase{"BlockRowOfADepthLine",
                    kBlock,
                    {{kBlockLastLayer,
                      Numbered({"#.00 砂 灰", "記事", "-1"}, 7, 195) +
                          std::vector<std::string>{"202.00 砂 灰", "上部", "[201.5]下部", "-1"}}},
                    "記事 1 行 ( 上限 200 行 )"},
        LeftOutCase{"BlockAges",
                    kBlock,
                    {{"0.00 6.00 新第三紀", Numbered({"#.00 7.00 第四紀"}, 1, 30)}},
                    "地質時代 1 行 ( 上限 30 行 )"},
        LeftOutCase{"BlockWaterLevelRecords",
                    kBlock,
                    {{"1200 2.35 4 12", Numbered({"1200 #.50 4 12"}, 1, 49)}},
                    "水位 1 行 ( 上限 50 行 )"},
        // The colour of 3.20 m makes a layer of its own.
        LeftOutCase{"CodedLayersAndALayerOfAColour",
                    kCoded,
                    {{"2000 5.00 泥岩", Numbered({"2000 #.00 砂岩"}, 10, 198)}},
                    "地質 色調 2 行 ( 上限 200 行 )"},
        LeftOutCase{"CodedColourOfALayerLeftOut",
                    kCoded,
                    {{"2000 5.00 泥岩", Numbered({"2000 #.00 砂岩"}, 10, 197) +
                                            std::vector<std::string>{"2000 3.20 砂岩"}}},
                    "地質 色調 1 行 ( 上限 200 行 )"},
        LeftOutCase{"CodedLayersWithinTheBound",
                    kCoded,
                    {{"2000 5.00 泥岩", Numbered({"2000 #.00 砂岩"}, 10, 196)}},
                    ""},
        // Property 201 announces three note records, which make one row; the
        // record after them another. Its depth takes the class of 6.50 m.
        LeftOutCase{
            "CodedPropertiesTheirNotesAndClasses",
            kCoded,
            {{kCodedLastProperty, Numbered({"2001 #.00 @ @ @ @ @ @ @ 0 1"}, 10, 197) +
                                      std::vector<std::string>{"2001 6.50 @ @ @ @ @ @ @ 0 3"}},
             {"2002 破砕質", Numbered({"2002 記事#"}, 3, 198) +
                                 std::vector<std::string>{"2002 a", "2002 b", "2002 c", "2002 d"}}},
            "性状 1 行 ( 上限 200 行 )\n記事 2 行 ( 上限 200 行 )"},
        // Drilling rows 161 and 162 lie at 2.00 m and 3.50 m. The drilling
        // speed of 2.00 m makes a row of its own, also left out; the dates of
        // 2.00 m and the drilling water of 3.50 m would go into the rows of
        // their depths.
        LeftOutCase{"CodedDrillingRowsByDepth",
                    kCoded,
                    {{"5000 1.00 5 10 30 2.0 150 1.5 20 w2 18",
                      Numbered({"5000 #.00 5 10"}, 10, 159) +
                          std::vector<std::string>{"5000 2.00 5 10", "5000 3.50 5 10"}},
                     {"5040 1.00 1.2 15 w3 12", {"5040 3.50 1.2 15 w3 12"}}},
                    "削孔状況 3 行 ( 上限 160 行 )"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForeignLoad, SavedAsLogFileReloadsToTheSameTablesWithoutFieldZero) {
    for (const char* fixture : {"block-log/log.txt", "coded-log/log.txt"}) {
        SCOPED_TRACE(fixture);
        TempDir dir;
        // A property row whose notes never came keeps its count in field 0,
        // and so does a Lugeon row whose P-Q records never came.
        const fs::path source = dir.Write("in.txt", ReadAll(kFixtures / fixture));
        RecordingSink sink;
        LogTables imported;
        ASSERT_TRUE(Load(source, imported, sink).loaded);
        imported.PropertyTable.At(5, 0) = "987.0";
        imported.LugeonTable.At(2, 0) = "654";

        const fs::path saved = SaveLogDocumentAs(dir.Path() / "out", imported, Dictionary(), sink);
        ASSERT_EQ(saved, dir.Path() / "out.kvw");
        const std::string text = ReadAll(saved);
        EXPECT_EQ(text.find("987"), std::string::npos);
        EXPECT_EQ(text.find("654"), std::string::npos);

        LogTables reloaded;
        ASSERT_TRUE(Load(saved, reloaded, sink).loaded);
        EXPECT_EQ(reloaded.PropertyTable.At(5, 0), "");
        EXPECT_EQ(reloaded.LugeonTable.At(2, 0), "");
        reloaded.TitleItems[60] = imported.TitleItems[60];
        EXPECT_EQ(SerializeLogFile(reloaded), SerializeLogFile(imported));
        // The coded log's rock class after the deeper rows is told at the
        // import and again when the saved file is read: it was saved as read.
        const bool coded = std::string(fixture) == "coded-log/log.txt";
        EXPECT_EQ(sink.Ids(), coded ? std::vector<int>(2, kMessageDepthsOutOfOrder) : std::vector<int>{});
    }
}

}  // namespace
