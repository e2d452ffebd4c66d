// The soil-name master and pattern table as the editor reads and writes them:
// round trips as tables, the class digits, lines of any length, and the data
// folder we ship staying readable by the editor and by the start-up readers.

#include "logstore/soilnamemaster.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/patterndispatch.h"
#include "common/textfile.h"
#include "logstore/geonamedictionary.h"
#include "logstore/patterncolors.h"
#include "tests/support/tempdir.h"

namespace {

struct RoundTrip {
    const char* name;
    const char* input;
    const char* expected;  // as the editor writes it back
};

class SoilNameMaster : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(SoilNameMaster, ReadsAndWritesBack) {
    TempDir dir;
    const auto path = dir.Write("WdtvKolv.mst", GetParam().input);
    std::vector<SoilNameRow> rows;
    RecordingSink sink;
    ASSERT_TRUE(ReadSoilNameMaster(path, rows, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(SoilNameMasterText(rows), GetParam().expected);
}

// A name of 32 bytes and a symbol of 8: the longest the editor accepts.
#define LONGEST_NAME "花崗閃緑岩花崗閃緑岩花崗閃緑岩砂"
#define LONGEST_SYMBOL "Gd-Gd-Gd"
static_assert(sizeof(LONGEST_NAME) - 1 == kMaxSoilNameBytes);
static_assert(sizeof(LONGEST_SYMBOL) - 1 == kMaxSoilSymbolBytes);

INSTANTIATE_TEST_SUITE_P(
    Cases, SoilNameMaster,
    ::testing::Values(
        RoundTrip{"HeadingInTheFirstLineGets660",
                  "[第1群 土質]\r\n砂,S,200.1,200.1,\r\n[第2群 混じり], ,660,\r\n[終了]\r\n",
                  "[第1群 土質], ,660,\r\n砂,S,200.1,200.1,\r\n[第2群 混じり]\r\n[終了]\r\n"},
        RoundTrip{"ClassDigitsZeroToThree",
                  "a,A,101.0,101.0,\r\nb,B,101.1,101,\r\nc,C,101.2,,\r\nd,D,101.3,101,\r\n",
                  "a,A,101.0,101.0,\r\nb,B,101.1,101.1,\r\nc,C,101.2,,\r\nd,D,101.3,101.3,\r\n"},
        RoundTrip{"MissingFinalCommaAndLfOnly", "砂,S,200.1,200.1\n粘土,C,600.2,600.2",
                  "砂,S,200.1,200.1,\r\n粘土,C,600.2,600.2,\r\n"},
        RoundTrip{"NonNumericPatternsBecomeEmpty", "x,X,abc,,\r\n\r\ny,Y,,7.0,\r\n",
                  "x,X,,,\r\ny,Y,,7.0,\r\n"},
        RoundTrip{"NamesAtTheLengthLimit", LONGEST_NAME "," LONGEST_SYMBOL ",3400.1,3400.1,\r\n",
                  LONGEST_NAME "," LONGEST_SYMBOL ",3400.1,3400.1,\r\n"},
        // Longer than the 78 bytes older editors read: nothing is cut.
        RoundTrip{"LineLongerThanOldBuffers",
                  LONGEST_NAME LONGEST_NAME LONGEST_NAME "," LONGEST_SYMBOL ",1.0,1.0,\r\n",
                  LONGEST_NAME LONGEST_NAME LONGEST_NAME "," LONGEST_SYMBOL ",1.0,1.0,\r\n"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(SoilNameMasterRows, LineDigitSetsBothMarks) {
    TempDir dir;
    const auto path = dir.Write("WdtvKolv.mst", "ローム,Lm,101.3,101,\r\n[第2群]\r\n");
    std::vector<SoilNameRow> rows;
    RecordingSink sink;
    ASSERT_TRUE(ReadSoilNameMaster(path, rows, sink));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (SoilNameRow{"ローム", "Lm", "o", "o", "101", "101"}));
    EXPECT_EQ(rows[1], (SoilNameRow{"[第2群]", "", "", "", "", ""}));
    EXPECT_EQ(ClassDigitOf(rows[0]), 3);
}

TEST(SoilNameMasterRows, MissingFileNamesItAndGivesNoRows) {
    TempDir dir;
    std::vector<SoilNameRow> rows{SoilNameRow{"x", "", "", "", "", ""}};
    RecordingSink sink;
    EXPECT_FALSE(ReadSoilNameMaster(dir.Path() / "none.mst", rows, sink));
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(sink.Ids(), std::vector<int>{32790});
    EXPECT_NE(sink.messages[0].argument.find("none.mst"), std::string::npos);
}

TEST(PatternTable, LinesWithoutFinalCommaAreReadTheSameAndWrittenWithOne) {
    TempDir dir;
    const auto path = dir.Write("PtnvcJG.ndx",
                                "[砂]\r\n200,0x0060a0,0x0060a0,S,砂\r\n300,0x204060\r\n\r\n"
                                "400,0x000000,0x204060,C,粘土,\r\n");
    std::vector<PatternTableRow> rows;
    RecordingSink sink;
    ASSERT_TRUE(ReadPatternTable(path, rows, sink));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (PatternTableRow{"200", "0x0060a0", "0x0060a0", "S", "砂"}));
    EXPECT_EQ(PatternTableText(rows),
              "[砂],,,,,\r\n200,0x0060a0,0x0060a0,S,砂,\r\n300,0x204060,,,,\r\n"
              "400,0x000000,0x204060,C,粘土,\r\n");
}

TEST(PatternTable, ColourTextsReadHexWithPrefixElseDecimal) {
    const std::pair<const char*, long> cases[] = {
        {"0x0000ff", 255}, {"0X10", 16}, {" 0x204060", 0x204060}, {"255", 255},
        {"010", 10},       {"", 0},      {"abc", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ColorTextValue(text), value) << text;
    EXPECT_EQ(ColorText(0x204060), "0x204060");
    EXPECT_EQ(ColorText(255), "0x0000ff");
}

// The masters we ship: the editor writes the soil-name master back byte for
// byte, the start-up reader finds its three groups before "[終了]" in what the
// editor wrote, and the pattern table keeps its colours through the editor
// and has a colour for every line pattern step the master draws.
TEST(ShippedMasters, StayReadableByTheEditorAndTheStartUpReaders) {
    const std::filesystem::path data = KOLV_SHIPPED_DATA_DIR;
    RecordingSink sink;
    std::vector<SoilNameRow> rows;
    ASSERT_TRUE(ReadSoilNameMaster(data / "WdtvKolv.mst", rows, sink));
    std::string original;
    ASSERT_TRUE(ReadFileBytes(data / "WdtvKolv.mst", original));
    EXPECT_EQ(SoilNameMasterText(rows), original);

    TempDir dir;
    const auto rewritten = dir.Write("WdtvKolv.mst", SoilNameMasterText(rows));
    GeoNameDictionary shipped;
    GeoNameDictionary edited;
    for (int set = 0; set <= 1; ++set) {
        ASSERT_TRUE(LoadGeoNameMaster(shipped, data / "WdtvKolv.mst", set, sink));
        ASSERT_TRUE(LoadGeoNameMaster(edited, rewritten, set, sink));
        for (int group = 1; group <= 3; ++group) {
            const auto range = edited.GroupRange(set, group);
            EXPECT_GT(range.last, 0) << "set " << set << " group " << group;
            EXPECT_EQ(range.first, shipped.GroupRange(set, group).first);
            EXPECT_EQ(range.last, shipped.GroupRange(set, group).last);
        }
    }

    std::vector<PatternTableRow> table;
    ASSERT_TRUE(ReadPatternTable(data / "PtnvcJG.ndx", table, sink));
    const auto tablePath = dir.Write("PtnvcJG.ndx", PatternTableText(table));
    PatternColorTable before;
    PatternColorTable after;
    ASSERT_TRUE(LoadPatternColors(before, data / "PtnvcJG.ndx", sink));
    ASSERT_TRUE(LoadPatternColors(after, tablePath, sink));
    ASSERT_EQ(after.count, before.count);
    std::set<long> coloured;
    for (int i = 0; i < after.count; ++i) {
        EXPECT_EQ(after.entries[i].pattern, before.entries[i].pattern);
        EXPECT_EQ(after.entries[i].color, before.entries[i].color);
        coloured.insert(after.entries[i].pattern);
    }
    EXPECT_TRUE(sink.messages.empty());

    // A layered number is drawn as its thousands and hundreds, then its tens
    // and its ones; any other number as itself.
    for (const SoilNameRow& row : rows) {
        if (row.linePattern.empty()) continue;
        const long n = std::stol(row.linePattern);
        std::vector<long> steps{n};
        if (ClassifyPatternCode(static_cast<int>(n)) == kPatternLayered) {
            steps = {n / 100 * 100, n % 100 / 10 * 10, n % 10};
        }
        for (long step : steps) {
            if (step != 0) {
                EXPECT_TRUE(coloured.count(step)) << row.linePattern << " step " << step;
            }
        }
    }
}

}  // namespace
