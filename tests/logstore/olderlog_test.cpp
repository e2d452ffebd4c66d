/*
 * Checks that files of the four older kinds, 480, 490, 500 and 600, end up in the current table
 * layout. ReadOlderLog splits the lines into sections at their $$ markers and stores the rows;
 * NormalizeAfterLoad then rearranges and completes them, and must be given the same kind. The
 * fixture cases run both steps over whole files, while the reader cases, apart from the casing
 * one, stop after the first and use short lists of lines. Soil names are composed through a
 * callback, so the expected values do not depend on a real dictionary.
 */
#include "logstore/olderlog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/textfile.h"
#include "logstore/normalize.h"
#include "tests/support/tempdir.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures";

// Stands in for the soil-name dictionary's stored-pattern set.
LayerComposition ComposeForTest(const std::string& name, const std::string&) {
    // The two numbers are joined with a dot into layer field 5 and the text goes to field 8: 表土
    // gives 10000.0 and Ts. A name not listed here composes to 0.0 with an empty field 8, as the
    // soil log's layers show.
    if (name == "表土") return {10000, 0, "Ts"};
    if (name == "砂岩・泥岩互層") return {91113, 0, "Ss/Ms"};
    return {0, 0, ""};
}

std::vector<std::string> FixtureLines(const char* name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(kFixtures / name, lines)) << name;
    return lines;
}

// Reads and normalises an older file as the load path does.
LogTables LoadOlder(int kind, const std::vector<std::string>& lines) {
    LogTables t;
    EXPECT_TRUE(ReadOlderLog(kind, lines, t, ComposeForTest));
    NormalizeAfterLoad(kind, t);
    return t;
}

// Checks just the listed leading fields. Later fields of the row are not looked at, so a field
// that must be empty has to be written out.
void ExpectRow(const RecordTable& table, int row, const std::vector<std::string>& fields) {
    for (size_t f = 0; f < fields.size(); ++f) {
        EXPECT_EQ(table.At(row, static_cast<int>(f) + 1), fields[f])
            << "section " << table.Section() << " row " << row << " field " << f + 1;
    }
}

// Reads as kind 500 with no name composer and without normalising, so the fields appear as the
// reader stored them.
LogTables ReadLines(const std::vector<std::string>& lines) {
    LogTables t;
    EXPECT_TRUE(ReadOlderLog(500, lines, t));
    return t;
}

}  // namespace

TEST(OlderLogFixture, RockLogReadsIntoTheCurrentLayout) {
    LogTables t;
    // A style and a legend note are set before reading, to see whether they survive. LoadOlder
    // cannot be used here because it starts from empty tables.
    t.DisplayItemTable.At(0, 1) = "現行様式";
    t.DisplayItemTable.At(1, 1) = "1000 深度";
    t.LegendNoteTable.At(1, 1) = "現行凡例";
    ASSERT_TRUE(ReadOlderLog(480, FixtureLines("older-rock-log/log.gdw"), t, ComposeForTest));
    NormalizeAfterLoad(480, t);

    EXPECT_EQ(t.TitleItems[1], "岩盤調査業務");
    EXPECT_EQ(t.TitleItems[13], "12.35");
    const char* coordinates[] = {"35", "40", "12.5", "139", "45", "30.2"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t.TitleItems[51 + i], coordinates[i]);
    EXPECT_EQ(t.TitleItems[71], "1");
    EXPECT_EQ(t.TitleItems[72], "1000");

    // Layers: names completed, the alternation split, the colour of the
    // property at 2.0 merged into the layer at 2.00, the one at 3.25 added as
    // a layer, all in depth order.
    EXPECT_EQ(t.CountLayers(), 4);
    ExpectRow(t.LayerTable, 1,
              {"1.50", "表土", "", "茶褐色", "10000.0", "", "0", "Ts", "", "", ""});
    // Field 7 collects bits: the merged colour accounts for the 32 at 2.00 and the split
    // alternation for the 256 at 4.00. The layer added for 3.25 gets neither.
    ExpectRow(t.LayerTable, 2,
              {"2.00", "泥岩", "", "暗灰色", "1310.0", "", "32", "Ms", "", "", ""});
    ExpectRow(t.LayerTable, 3, {"3.25", "", "", "灰白色", "", "", "", "", "", "", ""});
    ExpectRow(t.LayerTable, 4,
              {"4.00", "砂岩", "泥岩", "灰色", "91113.0", "", "256", "Ss/Ms", "49", "・", "互層"});

    ExpectRow(t.PropertyTable, 1, {"2.0", "暗灰色", "B", "III", "b", "w2", "h1", "CM", "0"});
    ExpectRow(t.PropertyTable, 2, {"3.25", "灰白色", "A", "IX～X"});

    // Drilling: the older fields moved left, the drilling water taken from the
    // hole wall (1.0 matches 1.00; 3.00 becomes a row of its own), flags rebuilt.
    EXPECT_EQ(t.DrillingTable.CountPresent(), 3);
    // Field 10 adds up the filled fields 2 to 9, worth 1 to 128. All eight filled gives 255, a row
    // without water 127, and a row made from water alone 128.
    ExpectRow(t.DrillingTable, 1,
              {"1.00", "4/12", "30", "2.0", "150", "1.5", "20", "18", "w2", "255", "7"});
    ExpectRow(t.DrillingTable, 2,
              {"2.00", "4/13", "25", "2.5", "160", "1.0", "15", "12", "", "127", "7"});
    ExpectRow(t.DrillingTable, 3, {"3.00", "", "", "", "", "", "", "", "w3", "128"});

    ExpectRow(t.HoleWallTable, 1, {"1.0", "86", "B1", "", "w2", "シングル", "54"});
    ExpectRow(t.HoleWallTable, 2, {"3.00", "66", "B3", "", "w3", "ダブル", "54"});
    ExpectRow(t.InsituTestTable, 1, {"5.00", "6.00", "透水試験", "", "", "▲", "2", "85"});
    ExpectRow(t.SampleTable, 1, {"2.50", "2.80", "S-1", "", "粒度", "7"});

    // The note runs to the "@" line; a full-width blank (0x81 0x40) is text.
    ExpectRow(t.ObservationTable, 1, {"1.00", "2.00", "", "亀裂多い\r\n　風化部あり\r\n", "1"});
    ExpectRow(t.GeoAgeTable, 1, {"0.00", "5.00", "新第三紀"});
    ExpectRow(t.RockBodyTable, 1, {"0.00", "5.00", "新第三紀"});
    ExpectRow(t.CoreRecoveryTable, 1, {"1.00", "95", "2", ""});
    ExpectRow(t.CoreRecoveryTable, 2, {"1.50", "90", "0", ""});
    ExpectRow(t.CoreRqdTable, 1, {"1.00", "30", "45", "1"});
    // The values after the ninth field are gathered into one cell, each followed by a comma, so
    // the list also ends with one.
    ExpectRow(t.LugeonTable, 1,
              {"6.00", "7.00", "1.0", "2.5", "0.1", "1.2", "0.9", "5.0", "0", "0.1,1.2,0.5,3.0,"});
    EXPECT_EQ(t.TitleItems[73], "1,2,5,10");
    ExpectRow(t.LoggingDataTable, 1, {"3.00", "0", "12.5,10.1,8.0,"});
    ExpectRow(t.LoggingDataTable, 2, {"4.00", "0", "11.0,"});
    EXPECT_EQ(t.TitleItems[80], "回復法");
    ExpectRow(t.LoggingResultTable, 1, {"3.00", "4.00", "良好"});
    ExpectRow(t.BlankColumnTable, 1, {"2.00", "メモ", "1"});
    // Row 0 is not a note: its second field carries the area height, which is also kept as a
    // number in FreeNoteAreaHeight.
    ExpectRow(t.FreeNoteTable, 0, {"", "45", "", "", ""});
    ExpectRow(t.FreeNoteTable, 1, {"1", "20.0", "", "30.0", "注記"});
    EXPECT_EQ(t.FreeNoteAreaHeight, 45);

    // The older files carry no style and no legend notes: those in use stay.
    EXPECT_EQ(t.DisplayItemTable.At(0, 1), "現行様式");
    EXPECT_EQ(t.DisplayItemTable.At(1, 1), "1000 深度");
    EXPECT_EQ(t.LegendNoteTable.At(1, 1), "現行凡例");
}

TEST(OlderLogFixture, LandslideLevelWithoutValueIsDroppedAndLaterLevelsKept) {
    const LogTables t = LoadOlder(490, FixtureLines("older-landslide-log-level-gap/log.bdw"));

    // Every level as read stays in the daily table, the one without a value included.
    ExpectRow(t.DailyWaterLevelTable, 1, {"5.00", "4/12", "2.35", "", "朝"});
    // The daily table is filled before the conversion drops levels without a value, so this is
    // where the note 欠測 survives.
    ExpectRow(t.DailyWaterLevelTable, 2, {"6.00", "4/13", "", "", "欠測"});
    ExpectRow(t.DailyWaterLevelTable, 3, {"7.00", "4/14", "3.10", "", "夕"});
    // A blank level would end the table at row 2 and hide the level of 4/14.
    EXPECT_EQ(t.WaterLevelTable.CountPresent(), 2);
    ExpectRow(t.WaterLevelTable, 1, {"-2.35", "4/12", "朝", "7", "朝"});
    ExpectRow(t.WaterLevelTable, 2, {"-3.10", "4/14", "夕", "7", "夕"});
    ExpectRow(t.WaterLevelTable, 3, {"", "", "", "", "", "", "", ""});

    ExpectRow(t.LayerTable, 1, {"3.00", "崩積土", "", "黄褐色", "0.0", "", "32"});
    EXPECT_EQ(t.PropertyTable.At(1, 4), "II");
    // Fields 2 to 5 are filled and field 6 is empty: 2 + 4 + 8 + 16 = 30. The water w5 is also
    // copied into the drilling row at the same depth, which completes its 255.
    ExpectRow(t.HoleWallTable, 1, {"2.00", "86", "B2", "崩壊防止", "w5", "", "30"});
    ExpectRow(t.DrillingTable, 1,
              {"2.00", "4/12", "30", "2.0", "150", "1.5", "20", "18", "w5", "255", "7"});
    ExpectRow(t.InsituTestTable, 1, {"8.00", "9.00", "孔内載荷", "", "", "▼", "1", "85"});
    ExpectRow(t.SampleTable, 1, {"4.00", "4.50", "T-1", "", "一軸", "6"});
}

TEST(OlderLogFixture, SoilLogKeepsItsDrillingRowsBesideTheHoleWallDates) {
    const LogTables t = LoadOlder(500, FixtureLines("older-soil-log-drilling-kept/log.jdw"));

    // The dated hole-wall rows join the drilling row read from the file
    // instead of overwriting it, in depth order.
    EXPECT_EQ(t.DrillingTable.CountPresent(), 3);
    // The rows from the hole wall carry 1, the bit for a date. The row at 3.00 has a date too, yet
    // its field 10 stays empty: for kind 500 the flags of rows read from the file are not rebuilt.
    ExpectRow(t.DrillingTable, 1, {"1.00", "4/12", "", "", "", "", "", "", "", "1"});
    ExpectRow(t.DrillingTable, 2, {"2.00", "4/13", "", "", "", "", "", "", "", "1"});
    ExpectRow(t.DrillingTable, 3, {"3.00", "4/15", "", "", "", "", "", "", "", ""});
    ExpectRow(t.HoleWallTable, 1, {"1.00", ""});
    ExpectRow(t.HoleWallTable, 2, {"2.00", ""});

    ExpectRow(t.InsituTestTable, 1, {"3.00", "g7", "g3", "g2", "g8", "g5", "g6", "85"});
    ExpectRow(t.LayerTable, 1, {"2.00", "粘土", "", "灰色", "0.0", "", "", "", "", "", ""});
    ExpectRow(t.LayerTable, 2, {"5.00", "砂", "細粒", "灰色", "0.0", "", "", "", "50", "(", ")"});
    ExpectRow(t.NValueTable, 1, {"1.15", "12", "4", "4", "4", "1", ""});
    EXPECT_EQ(t.TitleItems[71], "1");
    EXPECT_EQ(t.TitleItems[72], "1000");
}

TEST(OlderLogFixture, HarbourLogKeepsItsDrillingRowsAndDropsGeologyOptions) {
    const LogTables t = LoadOlder(600, FixtureLines("older-harbour-log-drilling-kept/log.hdw"));

    EXPECT_EQ(t.TitleItems[1], "港湾調査");
    EXPECT_EQ(t.TitleItems[48], "");
    EXPECT_EQ(t.TitleItems[49], "");
    EXPECT_EQ(t.TitleItems[50], "");

    EXPECT_EQ(t.DrillingTable.CountPresent(), 3);
    // The hole-wall date at 4.00 has to sort between the two rows read from the file; a plain
    // append would leave it after 6.00.
    ExpectRow(t.DrillingTable, 1, {"2.00", "5/1"});
    ExpectRow(t.DrillingTable, 2, {"4.00", "5/2", "", "", "", "", "", "", "", "1"});
    ExpectRow(t.DrillingTable, 3, {"6.00", "5/3"});
    EXPECT_EQ(t.HoleWallTable.At(1, 2), "");

    ExpectRow(t.InsituTestTable, 1, {"1.00", "g7", "g2", "g3", "", "g5", "g6", "85"});
}

// Every older kind keeps its casing sections whole, the depth and the kind
// of pipe, which the casing column draws its pattern from.
TEST(OlderLogReader, CasingRowsKeepTheirKindOfPipe) {
    const std::pair<int, const char*> kinds[] = {
        {480, "$$_PGQUARN5"}, {490, "$$_BQUARN1"}, {500, "$$_JQUARN5"}, {600, "$$_HQUARN1"}};
    for (const auto& [kind, key] : kinds) {
        SCOPED_TRACE(key);
        // The $$U_ line has to close the casing section. Its row also starts with a number and
        // would otherwise count as a fourth casing.
        const LogTables t = LoadOlder(kind, {key, "$$T_", "2.00,無孔区間", "5.50,有孔区間",
                                             "8.00,遮水区間", "$$U_", "1.00,2.00,傾斜計"});
        ExpectRow(t.CasingTable, 1, {"2.00", "無孔区間"});
        ExpectRow(t.CasingTable, 2, {"5.50", "有孔区間"});
        ExpectRow(t.CasingTable, 3, {"8.00", "遮水区間"});
        EXPECT_EQ(t.CasingTable.CountPresent(), 3);
        ExpectRow(t.InstrumentTable, 1, {"1.00", "2.00", "傾斜計"});
    }
}

TEST(OlderLogReader, OnlyTheOlderKindsAreRead) {
    for (int kind : {0, 2, 3, 110, 204, 509, 510}) {
        LogTables t;
        // Refusal has to come before anything is stored, or the x would show up as title item 1.
        EXPECT_FALSE(ReadOlderLog(kind, {"$$_JQUARN5", "$$Z_", "x"}, t)) << kind;
        EXPECT_EQ(t.TitleItems[1], "") << kind;
    }
}

TEST(OlderLogReader, LoggingDataTakesTheTimesLineAndTwentyNineRows) {
    std::vector<std::string> lines = {"$$_JQUARN5", "$$Q_", "1,2,3"};
    // Thirty data lines, 2.00 to 31.00, follow the line of times. That is one more than the table
    // takes, so 30.00 is the last one kept, in row 29.
    for (int i = 2; i <= 31; ++i) lines.push_back(std::to_string(i) + ".00,5,6");
    const LogTables t = ReadLines(lines);
    EXPECT_EQ(t.TitleItems[73], "1,2,3");
    EXPECT_EQ(t.LoggingDataTable.CountPresent(), 29);
    ExpectRow(t.LoggingDataTable, 29, {"30.00", "0", "5,6,"});
    EXPECT_EQ(t.LoggingDataTable.At(30, 1), "");
}

TEST(OlderLogReader, ListsStopAtTheirLimits) {
    // Nine fixed fields come before the list, so of the 82 values after them the last two are cut
    // off. The logging line has one depth and then 27 values, of which 25 stay.
    std::string lugeon = "1.00,2.00,a,b,c,d,e,f,g";
    for (int i = 1; i <= 82; ++i) lugeon += "," + std::to_string(i);
    std::string logging = "3.00";
    for (int i = 1; i <= 27; ++i) logging += "," + std::to_string(i);
    const LogTables t = ReadLines({"$$_JQUARN5", "$$P_", lugeon, "$$Q_", "times", logging});
    std::string lugeon80;
    for (int i = 1; i <= 80; ++i) lugeon80 += std::to_string(i) + ",";
    EXPECT_EQ(t.LugeonTable.At(1, 10), lugeon80);
    std::string logging25;
    for (int i = 1; i <= 25; ++i) logging25 += std::to_string(i) + ",";
    EXPECT_EQ(t.LoggingDataTable.At(1, 3), logging25);
}

TEST(OlderLogReader, RowsBeyondABoundAreIgnored) {
    std::vector<std::string> lines = {"$$_JQUARN5", "$$r_"};
    for (int i = 1; i <= 21; ++i) lines.push_back(std::to_string(i) + ".00,text,0");
    lines.push_back("$$R_");
    // The first line of this section is the method and not a row, so forty data lines follow it,
    // one more than the 39 that fit.
    lines.push_back("method");
    for (int i = 1; i <= 40; ++i) lines.push_back(std::to_string(i) + ".00,x,y");
    // Observation notes of several lines each, two more than the table takes.
    lines.push_back("$$K_");
    for (int i = 1; i <= 202; ++i) {
        // A note takes six lines: two depths, a third field, the text, the @ that ends it and the
        // last field. Skipping an excess note has to consume all six, or the rest would be taken
        // for further notes and spoil the count.
        for (const char* line : {"1.00", "2.00", "", "note", "@", "1"}) lines.push_back(line);
    }
    LogTables t;
    LeftOutRows leftOut;
    ASSERT_TRUE(ReadOlderLog(500, lines, t, {}, &leftOut));
    EXPECT_EQ(t.BlankColumnTable.CountPresent(), 20);
    EXPECT_EQ(t.BlankColumnTable.At(20, 1), "20.00");
    EXPECT_EQ(t.BlankColumnTable.At(21, 1), "");
    EXPECT_EQ(t.LoggingResultTable.CountPresent(), 39);
    EXPECT_EQ(t.LoggingResultTable.At(40, 1), "");
    EXPECT_EQ(t.ObservationTable.At(200, 4), "note\r\n");
    // Each entry gives the table's section letter, the number of rows left out and the bound. The
    // blank column is reported as k although its marker in the file is $$r_.
    const std::vector<LeftOutRows::Table> counted = {{'k', 1, 20}, {'R', 1, 39}, {'K', 2, 200}};
    EXPECT_EQ(leftOut.Tables(), counted);
}

TEST(OlderLogReader, MarkersOpenSectionsOnlyAtTheStartOfALine) {
    // The empty line before the header is skipped. The \x07 line ends a note just as @ does, so
    // the 0 after it is field 5 and the next note starts at 3.00.
    const LogTables t = ReadLines({"", "$$_JQUARN5", "$$K_", "1.00", "2.00", "", "費用$$A_込み",
                                   "\x07", "0", "$$", "3.00", "4.00", "", "@", "1"});
    ExpectRow(t.ObservationTable, 1, {"1.00", "2.00", "", "費用$$A_込み\r\n", "0"});
    // A bare "$$" opens nothing and is not data.
    ExpectRow(t.ObservationTable, 2, {"3.00", "4.00", "", "", "1"});
}

TEST(OlderLogReader, LongLinesAreReadWhole) {
    // Lines far longer than any fixed read buffer: a property text of 3000
    // bytes and an observation line of 1500 double-byte characters.
    const std::string text(3000, 'x');
    std::string note;
    for (int i = 0; i < 1500; ++i) note += "岩";
    // The short row at 2.00 follows the long one on purpose: a long line cut into pieces would add
    // or shift rows, which the count of two would show.
    const std::string file = "$$_JQUARN5\r\n$$S_\r\n1.00," + text + ",A\r\n2.00,b\r\n$$K_\r\n" +
                             "1.00\r\n2.00\r\n\r\n" + note + "\r\n@\r\n1\r\n";
    TempDir dir;
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir.Write("long.jdw", file), lines));
    const LogTables t = ReadLines(lines);
    EXPECT_EQ(t.PropertyTable.CountPresent(), 2);
    ExpectRow(t.PropertyTable, 1, {"1.00", text, "A"});
    ExpectRow(t.PropertyTable, 2, {"2.00", "b"});
    ExpectRow(t.ObservationTable, 1, {"1.00", "2.00", "", note + "\r\n", "1"});
}
