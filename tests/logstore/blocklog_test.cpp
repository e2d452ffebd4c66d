/*
 * Builds block-format log files in memory and checks the tables the importer fills from them. A
 * test sets the blocks it cares about in a BlockFile, Import joins them into lines and runs
 * ImportBlockLog with a small fixed name dictionary, and the expectations read table cells by row
 * and field, both counted from 1. The blocks carry no names in the file, so their order and their
 * "-1" end lines tell them apart; several tests therefore check that odd or surplus records do not
 * shift what follows. One test goes on to normalize the imported tables.
 */
#include "logstore/blocklog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logstore/normalize.h"
#include "tests/logstore/foreigntestutil.h"

namespace {

using Lines = std::vector<std::string>;

// Stands in for the soil-name dictionary's stored-pattern set.
LayerComposition ComposeForTest(const std::string& name, const std::string&) {
    // Names are compared whole, so "風化 泥岩" does not match 泥岩 and falls through to the zero pattern
    // and empty symbol at the end.
    if (name == "砂岩") return {3100, 0, "Ss"};
    if (name == "泥岩") return {3200, 1, "Ms"};
    if (name == "砂") return {200, 0, "S"};
    return {0, 0, ""};
}

// One file in parts. A test that leaves a block empty still gets that block's end line, so the
// blocks after it keep their place.
struct BlockFile {
    // The header has no end line; it is found by position, so a test that replaces it must supply
    // 20 lines.
    Lines header = Lines(20, "");
    Lines layers, nValues, samples, ages, drilling, coded;
    bool drillingEnd = true;

    Lines Build() const {
        Lines lines = {"RVM"};
        lines.insert(lines.end(), header.begin(), header.end());
        for (const Lines* block : {&layers, &nValues, &samples, &ages}) {
            lines.insert(lines.end(), block->begin(), block->end());
            // This ends the block. The "-1" lines inside layers are different: each closes the
            // notes of one layer, so the layer block finishes with two in a row.
            lines.push_back("-1");
        }
        lines.insert(lines.end(), drilling.begin(), drilling.end());
        if (drillingEnd) lines.push_back("-1");
        lines.insert(lines.end(), coded.begin(), coded.end());
        return lines;
    }
};

// Hands back the filled tables; reachedEnd, when given, receives the importer's result, which is
// false for a file that stops before the drilling block's end.
LogTables Import(const BlockFile& file, bool* reachedEnd = nullptr) {
    LogTables t;
    const bool end = ImportBlockLog(file.Build(), t, ComposeForTest);
    if (reachedEnd) *reachedEnd = end;
    return t;
}

struct RecordCase {
    const char* record;
    std::vector<std::string> fields;
};

// Blanks separate the fields, "_" is a blank inside one and "@" an empty one. A name with "・" or
// "(" is split there: the sign goes to field 11, the closing 互層 or ")" is dropped, and the second
// name is looked up by itself, which gives 3200 for 泥岩 and 0 for the unknown 礫混じり.
TEST(BlockFormatLayers, RecordBecomesNameColourPatternAndFlags) {
    const RecordCase cases[] = {
        {"2.50 砂岩・泥岩互層 灰色",
         {"2.50", "砂岩", "泥岩", "灰色", "3100.0", "3200", "503", "Ss", "", "", "・"}},
        {"2.50 砂(礫混じり) 灰色", {"2.50", "砂", "礫混じり", "灰色", "200.0", "0", "247", "S", "", "", "("}},
        {"2.50 @ 灰色", {"2.50", "", "", "灰色", "", "", "144", "", "", "", ""}},
        {"1.50   砂   褐", {"1.50", "砂", "", "褐", "200.0", "", "247", "S"}},
        {"3.00 風化_泥岩", {"3.00", "風化 泥岩", "", "", "0.0", "", "247", ""}},
    };
    for (const RecordCase& c : cases) {
        BlockFile file;
        file.layers = {c.record, "-1"};
        const LogTables t = Import(file);
        SCOPED_TRACE(c.record);
        ExpectRow(t.LayerTable, 1, c.fields);
    }
}

// A row's boundary depends on the layer below it. Rows 1 and 2 share both names, so row 1 becomes
// 16; row 3 shares just the first name with row 2, so row 2 keeps 503.
TEST(BlockFormatLayers, SameNamesInARowMakeThePreviousBoundaryPlain) {
    BlockFile file;
    file.layers = {"1.00 砂岩・泥岩互層 灰", "-1", "2.00 砂岩・泥岩互層 灰", "-1",
                   "3.00 砂岩 灰", "-1"};
    const LogTables t = Import(file);
    EXPECT_EQ(t.LayerTable.At(1, 7), "16");
    EXPECT_EQ(t.LayerTable.At(2, 7), "503");  // no second name below: stays
    EXPECT_EQ(t.LayerTable.At(3, 7), "247");
}

// Notes before a bracket belong to the row above its depth. The layer from 2.0 to 5.0 is cut at
// 3.50: the first part ends inside the layer and gets underline "0", the second ends at 5.0 and
// gets "1". The "@" line stays as an empty line of text.
TEST(BlockFormatLayers, NotesAndDepthLinesMakeObservationRows) {
    BlockFile file;
    file.layers = {"2.0 砂", "-1",
                   "5.0 泥岩", "上部_軟質", "[3.5]礫混じり", "@", "-1",
                   "6.0 砂", "[0.005]浅すぎ", "[2000]深すぎ", "[]空", "[1.5", "-1"};
    bool end = false;
    const LogTables t = Import(file, &end);
    EXPECT_TRUE(end);
    ExpectRow(t.ObservationTable, 1, {"0.0", "2.0", "", "", "1"});
    ExpectRow(t.ObservationTable, 2, {"2.0", "3.50", "", "上部 軟質\r\n", "0"});
    ExpectRow(t.ObservationTable, 3, {"3.50", "5.0", "", "礫混じり\r\n\r\n", "1"});
    // Bracket lines out of range or without a closing "]" are note lines.
    ExpectRow(t.ObservationTable, 4,
              {"5.0", "6.0", "", "[0.005]浅すぎ\r\n[2000]深すぎ\r\n[]空\r\n[1.5\r\n", "1"});
    EXPECT_EQ(t.ObservationTable.At(5, 1), "");
    // Both items take the depth of the last layer as it was written.
    EXPECT_EQ(t.TitleItems[37], "6.0");
    EXPECT_EQ(t.TitleItems[45], "6.0");
}

// A bracketed depth starts a note row from 0.01 m to 1999 m; outside that it
// is a note line. A note row ends on a layer boundary, and takes its
// underline, when its bottom is within 0.002 m of the layer's depth.
TEST(BlockFormatLayers, NoteDepthsAndBoundariesAtTheirBounds) {
    const struct {
        const char* line;
        bool startsRow;
    } depths[] = {{"[0.009]x", false}, {"[0.01]x", true}, {"[1999]x", true}, {"[1999.01]x", false}};
    for (const auto& c : depths) {
        BlockFile file;
        // The layer reaches down to 2000 m so that a bracket at 1999 m still falls inside it.
        file.layers = {"2000.0 砂", c.line, "-1"};
        const LogTables t = Import(file);
        // Field 1 of the second row is filled when the bracket opened a row; otherwise the line
        // joined the first row's notes and there is no second row.
        EXPECT_EQ(t.ObservationTable.At(2, 1).empty(), !c.startsRow) << c.line;
    }
    // A row of notes ends at the bracket of the next one, 2.00 m, near the
    // first layer's depth.
    const struct {
        const char* layer;
        const char* underline;
    } ends[] = {{"2.0015", "1"}, {"1.9985", "1"}, {"2.0025", "0"}, {"1.9975", "0"}};
    for (const auto& c : ends) {
        BlockFile file;
        file.layers = {std::string(c.layer) + " 砂", "上部", "[2.00]下部", "-1", "5.0 泥岩", "-1"};
        const LogTables t = Import(file);
        EXPECT_EQ(t.ObservationTable.At(1, 2), "2.00") << c.layer;
        EXPECT_EQ(t.ObservationTable.At(1, 5), c.underline) << c.layer;
    }
}

TEST(BlockFormatLayers, EachObservationRowTakesAtMost97Or96NoteLines) {
    BlockFile file;
    file.layers = {"5.0 砂"};
    for (int i = 1; i <= 100; ++i) file.layers.push_back("a" + std::to_string(i));
    file.layers.push_back("[2.0]b0");
    for (int i = 1; i <= 100; ++i) file.layers.push_back("b" + std::to_string(i));
    file.layers.push_back("-1");
    file.layers.push_back("6.0 泥岩");
    file.layers.push_back("-1");
    const LogTables t = Import(file);
    std::string first;
    for (int i = 1; i <= 97; ++i) first += "a" + std::to_string(i) + "\r\n";
    // The text behind the bracket is already one line, so 96 more bring this row to the same 97
    // lines as the first.
    std::string second = "b0\r\n";
    for (int i = 1; i <= 96; ++i) second += "b" + std::to_string(i) + "\r\n";
    EXPECT_EQ(t.ObservationTable.At(1, 4), first);
    EXPECT_EQ(t.ObservationTable.At(2, 4), second);
    // The lines beyond are dropped, not read as layers: the next layer follows.
    EXPECT_EQ(t.CountLayers(), 2);
    ExpectRow(t.LayerTable, 2, {"6.0", "泥岩"});
    ExpectRow(t.ObservationTable, 3, {"5.0", "6.0", "", "", "1"});
}

// N values come as pairs of count and length. A length of 10 is left out and the counts add up, 3
// + 4 + 5 = 12; the length 7 is kept, giving "30/7" in the total too. A "-1" stands for no value,
// so a drilling record without either part leaves a bare "/".
TEST(BlockFormatBlocks, TestsSamplesAgesAndDrilling) {
    BlockFile file;
    file.layers = {"6.00 砂", "-1"};
    file.nValues = {"4.00 0 30 7 -1 -1 -1 -1", "5.00 0 3 10 4 10 5 10", "6.00 x -1 -1 -1 -1 -1 -1"};
    file.samples = {"2.00 2.45 S_1 シンウォール"};
    file.ages = {"0.00 6.00 新第三紀"};
    file.drilling = {"1.00 4 12", "2.00 -1 -1", "3.00 4 -1"};
    const LogTables t = Import(file);
    ExpectRow(t.NValueTable, 1, {"4.00", "30/7", "30/7", "", ""});
    ExpectRow(t.NValueTable, 2, {"5.00", "12", "3", "4", "5"});
    ExpectRow(t.NValueTable, 3, {"6.00", "", "", "", ""});
    ExpectRow(t.SampleTable, 1, {"2.00", "2.45", "S 1", "シンウォール"});
    ExpectRow(t.GeoAgeTable, 1, {"0.00", "6.00", "新第三紀"});
    ExpectRow(t.DrillingTable, 1, {"1.00", "4/12"});
    ExpectRow(t.DrillingTable, 2, {"2.00", "/"});
    ExpectRow(t.DrillingTable, 3, {"3.00", "4/"});
}

// The leading number picks the table. Repeated 1100 records fill items 27 and 28 in turn, and 1400
// records go to the samples in order, so "@" uses up sample 2 without writing to it. Water depths
// are stored negated, 2.35 as "-2.35", but one that is no number is kept as read.
TEST(BlockFormatCoded, RecordsAfterTheBlocks) {
    BlockFile file;
    file.layers = {"6.00 砂", "-1"};
    file.samples = {"1.00 1.45 S-1", "3.00 3.45 S-2"};
    file.coded = {"1100 0 5339-45-12", "1100 0 3", "1100 0 ignored",
                  "1200 2.35 5 12", "1200 9999 5 13", "1200 x -1 -1",
                  "1300 4.00 4.50 孔内_載荷 LLT",
                  "1400 粒度", "1400 @", "1400 含水比",
                  "9000 unknown"};
    const LogTables t = Import(file);
    EXPECT_EQ(t.TitleItems[27], "5339-45-12");
    EXPECT_EQ(t.TitleItems[28], "3");
    ExpectRow(t.WaterLevelTable, 1, {"-2.35", "5/12", "", "3"});
    ExpectRow(t.WaterLevelTable, 2, {"0.0", "5/13", "", "2"});
    ExpectRow(t.WaterLevelTable, 3, {"x", "/", "", "3"});
    ExpectRow(t.InsituTestTable, 1, {"4.00", "4.50", "孔内 載荷", "LLT", "", "", "", "85"});
    EXPECT_EQ(t.SampleTable.At(1, 5), "粒度");
    EXPECT_EQ(t.SampleTable.At(2, 5), "");
    EXPECT_EQ(t.SampleTable.At(3, 5), "含水比");  // a row of its own, beyond the samples
}

// A water level above 9990 m stands for a hole without water.
TEST(BlockFormatCoded, WaterLevelsAboveNineThousandNineHundredNinetyMetresAreDry) {
    BlockFile file;
    file.layers = {"6.00 砂", "-1"};
    file.coded = {"1200 9989.5 5 12", "1200 9990.5 5 13"};
    const LogTables t = Import(file);
    ExpectRow(t.WaterLevelTable, 1, {"-9989.50", "5/12", "", "3"});
    ExpectRow(t.WaterLevelTable, 2, {"0.0", "5/13", "", "2"});
}

// The first two lines are joined into item 1. The two coordinate lines are split into items 51 to
// 56, where "-1" leaves item 55 empty.
TEST(BlockFormatHeader, LinesAndTheirPartsGoToTitleItems) {
    BlockFile file;
    file.header = {"調査_名", "(続き)", "事業名", "@", "B-1", "現場", "35 40 12.5",
                   "139 -1 30_2", "発注者", "平成 10 4 12 -1 4 20", "会社", "012",
                   "佐藤 鈴木 @ 田中", "T.P.12.50 90 0 -1", "機械", "ハンマー", "エンジン",
                   "ポンプ", "line19", "line20"};
    file.layers = {"1.0 砂", "-1"};
    const LogTables t = Import(file);
    const auto& i = t.TitleItems;
    EXPECT_EQ(i[1], "調査 名(続き)");
    EXPECT_EQ(i[2], "事業名");
    EXPECT_EQ(i[5], "B-1");
    EXPECT_EQ(i[3], "現場");
    EXPECT_EQ(i[14], "35 40 12.5");  // the raw line; the writer rebuilds it
    const char* coordinates[] = {"35", "40", "12.5", "139", "", "30 2"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(i[51 + k], coordinates[k]) << 51 + k;
    ExpectSharedHeaderItems(i);
    const char* machines[] = {"機械", "ハンマー", "エンジン", "ポンプ"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(i[20 + k], machines[k]) << 20 + k;
    // These two titles stand in no header line; the importer supplies them.
    EXPECT_EQ(i[41], "主任技師");
    EXPECT_EQ(i[44], "ボーリング責任者");

    // Without a digit to split at, the whole word goes to item 12 and item 13 stays empty.
    file.header[13] = "不明 90 0 0";
    const LogTables noDigit = Import(file);
    EXPECT_EQ(noDigit.TitleItems[12], "不明");
    EXPECT_EQ(noDigit.TitleItems[13], "");
}

// The key counts on the first line alone. A note that begins with the same letters must not be
// taken for the start of another file.
TEST(BlockFormatMend, LaterKeyLinesAreData) {
    BlockFile file;
    file.layers = {"2.0 砂", "RVM工法で掘削", "-1", "4.0 RVM層", "-1"};
    file.samples = {"1.0 1.5 RVM-1"};
    const LogTables t = Import(file);
    EXPECT_EQ(t.CountLayers(), 2);
    EXPECT_EQ(t.ObservationTable.At(1, 4), "RVM工法で掘削\r\n");
    EXPECT_EQ(t.LayerTable.At(2, 2), "RVM層");
    EXPECT_EQ(t.SampleTable.At(1, 3), "RVM-1");
}

// The tables hold 200 layers and 30 ages. Record 201 and age 31 are dropped but still read through
// to their end lines; otherwise the leftover lines would be taken for the next block and the N
// value, drilling and water records would be lost.
TEST(BlockFormatMend, FullBlocksStillEndAtTheirEndRecord) {
    BlockFile file;
    for (int i = 1; i <= 201; ++i) {
        file.layers.push_back(std::to_string(i) + ".00 砂");
        file.layers.push_back("-1");
    }
    for (int i = 1; i <= 31; ++i) file.ages.push_back(std::to_string(i) + ".0 " + std::to_string(i + 1) + ".0 age");
    file.nValues = {"1.15 0 3 10 4 10 5 10"};
    file.drilling = {"1.00 4 12"};
    file.coded = {"1200 2.35 5 12"};
    bool end = false;
    const LogTables t = Import(file, &end);
    EXPECT_TRUE(end);
    EXPECT_EQ(t.CountLayers(), 200);
    EXPECT_EQ(t.ObservationTable.CountPresent(), 200);
    EXPECT_EQ(t.ObservationTable.At(200, 2), "200.00");
    EXPECT_EQ(t.CountNValues(), 1);
    EXPECT_EQ(t.GeoAgeTable.CountPresent(), 30);
    EXPECT_EQ(t.GeoAgeTable.At(30, 1), "30.0");
    EXPECT_EQ(t.DrillingTable.CountPresent(), 1);
    EXPECT_EQ(t.WaterLevelTable.At(1, 1), "-2.35");
    // Taken from the last layer kept, not from the dropped one at 201.
    EXPECT_EQ(t.TitleItems[37], "200.00");
}

// An empty line and one of blanks are both passed over, and neither ends the block nor takes up a
// table row.
TEST(BlockFormatMend, BlankRecordLinesLeaveNoGap) {
    BlockFile file;
    file.layers = {"1.0 砂", "-1", "", "2.0 泥岩", "-1"};
    file.nValues = {"1.15 0 3 10 4 10 5 10", "  ", "2.15 0 3 10 4 10 5 10"};
    const LogTables t = Import(file);
    EXPECT_EQ(t.CountLayers(), 2);
    EXPECT_EQ(t.CountNValues(), 2);
}

TEST(BlockFormatImport, FileWithoutTheDrillingEndIsCutShort) {
    BlockFile file;
    file.layers = {"2.0 砂", "[1.0]x", "-1"};
    file.drilling = {"1.00 4 12"};
    file.drillingEnd = false;
    // Starts as true so that the false below must come from the import.
    bool end = true;
    const LogTables t = Import(file, &end);
    EXPECT_FALSE(end);
    // The total depth, "2.0" here, is not filled in when the file is cut short.
    EXPECT_EQ(t.TitleItems[37], "");
}

// The depths run from 3.0 to 2.0, so any sorting would show. Normalizing moves the joining sign
// from field 11 to field 10, puts the closing ")" in field 11 where the sign was "(", and fills
// field 9, which the import left empty.
TEST(BlockFormatNormalize, NamePartsAreCompletedAndNothingIsSorted) {
    BlockFile file;
    file.layers = {"3.0 砂岩・泥岩互層 灰", "-1", "2.0 砂(礫混じり)", "-1"};
    LogTables t = Import(file);
    NormalizeAfterLoad(2, t);
    ExpectRow(t.LayerTable, 1, {"3.0", "砂岩", "泥岩", "灰", "3100.0", "3200", "503", "Ss", "52", "・", ""});
    ExpectRow(t.LayerTable, 2, {"2.0", "砂", "礫混じり", "", "200.0", "0", "247", "S", "50", "(", ")"});
    EXPECT_EQ(t.TitleItems[71], "1");
    EXPECT_EQ(t.TitleItems[72], "1000");
}

}  // namespace
