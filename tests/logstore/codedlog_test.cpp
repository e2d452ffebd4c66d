/*
 * Feeds lists of coded records to ImportCodedLog and compares the rows it fills. Import puts the
 * "LXM 1.0" key line in front, so a test's list starts with the first real record. The number that
 * opens a record picks the header item or the block, and a block goes on until a record starts
 * another one. Rows count from 1, ExpectRow compares from column 1, and column 0 is checked apart.
 * Importing keeps rows in order of arrival; the last test also runs NormalizeAfterLoad, which
 * sorts them by depth and fills the flag columns.
 */
#include "logstore/codedlog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logstore/normalize.h"
#include "tests/logstore/foreigntestutil.h"

namespace {

using Lines = std::vector<std::string>;

// Gives fixed codes, so that the composition columns of a layer can be predicted: 砂岩 yields 3100
// and 0, stored as "3100.0", with "Ss" in column 8. Another name yields zeros and no letters,
// which shows up as "0.0". The second argument has no effect here.
LayerComposition ComposeForTest(const std::string& name, const std::string&) {
    if (name == "砂岩") return {3100, 0, "Ss"};
    if (name == "泥岩") return {3200, 1, "Ms"};
    return {0, 0, ""};
}

// Takes the list by value because it inserts the key line into it. Each call starts from new
// tables, so nothing carries over between two imports in one test.
LogTables Import(Lines records) {
    records.insert(records.begin(), "LXM 1.0");
    LogTables t;
    ImportCodedLog(records, t, ComposeForTest);
    return t;
}

// An underscore in a value becomes a blank, and "@" or -1 leaves the item empty. Record 1001 is
// appended to the title from 1000 with nothing in between, giving "調査 名(続き)".
TEST(CodedFormatHeader, CodesSetTitleItems) {
    const LogTables t = Import({"1000 調査_名", "1001 (続き)", "1002 事業", "1003 @", "1004 B-1",
                                "1005 現場", "1006 35 -1 12_5", "1007 139 45 30.2", "1008 発注者",
                                "1009 平成 10 4 12 -1 4 20", "1010 会社", "1011 012",
                                "1012 佐藤 鈴木 @ 田中", "1013 T.P.12.50 90 0 -1",
                                "1014 機械_A", "1015 エンジン 余り", "1016 ポンプ 余り", "1017 何も",
                                "1018 5339-45-12 3"});
    const auto& i = t.TitleItems;
    EXPECT_EQ(i[1], "調査 名(続き)");
    EXPECT_EQ(i[2], "事業");
    EXPECT_EQ(i[5], "B-1");
    EXPECT_EQ(i[3], "現場");
    // Items 51 to 56 take the three values of 1006 and then those of 1007. The -1 still uses up
    // its place, so "12 5" lands in item 53 and not in 52.
    const char* coordinates[] = {"35", "", "12 5", "139", "45", "30.2"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(i[51 + k], coordinates[k]) << 51 + k;
    ExpectSharedHeaderItems(i);
    EXPECT_EQ(i[20], "機械 A");
    // Only the first word of 1015 and 1016 is stored; "余り" is dropped.
    EXPECT_EQ(i[22], "エンジン");
    EXPECT_EQ(i[23], "ポンプ");
    EXPECT_EQ(i[27], "5339-45-12");
    EXPECT_EQ(i[28], "3");
    EXPECT_EQ(i[41], "");  // 19 header records: the header has not ended
}

TEST(CodedFormatHeader, EndsByCountOrByCodeAndSetsTheRolesOnlyThen) {
    // Twenty is the smallest count that ends the header here: the test above stops at 19 and finds
    // item 41 still empty.
    Lines twenty(20, "1017");
    twenty.push_back("1004 late");  // an ignored record after the header
    const LogTables byCount = Import(twenty);
    EXPECT_EQ(byCount.TitleItems[41], "主任技師");
    EXPECT_EQ(byCount.TitleItems[5], "");

    // Code 1100 ends the header after two records, and the roles are set at once. The later 1004
    // no longer counts, so item 5 keeps "B-1".
    const LogTables byCode = Import({"1004 B-1", "1100 x", "1004 late"});
    EXPECT_EQ(byCode.TitleItems[5], "B-1");
    EXPECT_EQ(byCode.TitleItems[42], "現　場代理人");

    // A 2000 record opens the layer block without the header having ended by count or by code, so
    // the role items stay empty.
    const LogTables byBlock = Import({"1004 B-1", "2000 1.0 砂岩"});
    EXPECT_EQ(byBlock.TitleItems[41], "");

    // The whole text goes to item 12 even when it has no digit; only item 13, which needs a
    // number, stays empty.
    const LogTables noDigit = Import({"1013 不明 90 0 0"});
    EXPECT_EQ(noDigit.TitleItems[12], "不明");
    EXPECT_EQ(noDigit.TitleItems[13], "");
}

TEST(CodedFormatLayers, RecordsAndLinesWithoutCodeBelongToTheBlock) {
    // Inside the block the leading number is not looked up as a header code: "0 4.00 泥岩" and "1004
    // 5.00 砂岩" both become layers.
    const LogTables t = Import({"2000 2.50 砂岩・泥岩互層", "", "2000 3.00 @", "0 4.00 泥岩",
                                "1004 5.00 砂岩", "2000 6.00 砂岩･泥岩互層"});
    // The name is split at the middle dot into columns 2 and 3, the closing 互層 is removed, and
    // column 11 keeps the dot as it was written, full or half width. Only the first name brings
    // its second number and its letters: "3100.0" and "Ss" against a plain "3200".
    ExpectRow(t.LayerTable, 1, {"2.50", "砂岩", "泥岩", "", "3100.0", "3200", "503", "Ss", "", "", "・"});
    // The blank line is no record: no row without a depth hides the rest.
    ExpectRow(t.LayerTable, 2, {"3.00", "", "", "", "", "", "144", ""});
    ExpectRow(t.LayerTable, 3, {"4.00", "泥岩", "", "", "3200.1", "", "247", "Ms"});
    ExpectRow(t.LayerTable, 4, {"5.00", "砂岩"});
    ExpectRow(t.LayerTable, 5, {"6.00", "砂岩", "泥岩", "", "3100.0", "3200", "503", "Ss", "", "", "･"});
    EXPECT_EQ(t.CountLayers(), 5);
}

TEST(CodedFormatRock, PropertiesColoursFracturesNotesAndClasses) {
    // The last value of a 2001 record says how many 2002 notes belong to it. With 2, 1 and -1, the
    // first two notes go to the property at 3.20, the third to 5.00 and none to 6.00.
    const LogTables t = Import({"2000 2.00 砂岩", "2000 5.00 泥岩",
                                "2001 3.20 @ 褐灰 B III 多 中 弱 1 2",
                                "2001 5.00 破砕_帯 暗灰 C IV 少 強 中 0 1",
                                "2001 6.00 @ @ A II 少 弱 弱 -1 -1",
                                "2002 亀裂多い", "2002 LXM社_記事", "2002 破砕質",
                                "3070 5.0005 CM", "3070 7.00 CH"});
    ExpectRow(t.PropertyTable, 1, {"3.20", "", "B", "III", "多", "中", "弱", "", "511"});
    // The rock class at 5.0005 joins the property at 5.00, so depths are matched with a small
    // tolerance and not as text. Column 9 was already 511 and does not change.
    ExpectRow(t.PropertyTable, 2, {"5.00", "", "C", "IV", "少", "強", "中", "CM", "511"});
    ExpectRow(t.PropertyTable, 3, {"6.00", "", "A", "II", "少", "弱", "弱", "", "511"});
    // No property lies at 7.00, so the rock class gets a row of its own, with 256 alone in column
    // 9.
    ExpectRow(t.PropertyTable, 4, {"7.00", "", "", "", "", "", "", "CH", "256"});
    // The counts have been taken; the row without notes keeps its (empty) count.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.PropertyTable.At(r, 0), "") << r;

    // Colours: a new layer for 3.20, the layer at 5.00 gets bit 32.
    ExpectRow(t.LayerTable, 2, {"5.00", "泥岩", "", "暗灰", "3200.1", "", "247"});
    // The colour row is added behind the layers and not sorted in, and holds bit 32 alone. The
    // layer at 5.00 still shows 247, since 247 already contains 32.
    ExpectRow(t.LayerTable, 3, {"3.20", "", "", "褐灰", "", "", "32"});
    // A fracture band starts at the depth of the property before it and ends at its own, here 3.20
    // to 5.00.
    ExpectRow(t.FractureBandTable, 1, {"3.20", "5.00", "破砕 帯", "63"});
    EXPECT_EQ(t.FractureBandTable.At(2, 1), "");

    ExpectRow(t.ObservationTable, 1, {"0.00", "3.20", "", "亀裂多い\r\nLXM社 記事\r\n", "0"});
    ExpectRow(t.ObservationTable, 2, {"3.20", "5.00", "", "破砕質\r\n", ""});
    // Completed at the first rock class: the property without notes.
    ExpectRow(t.ObservationTable, 3, {"5.00", "6.00", "", "", ""});
    EXPECT_EQ(t.ObservationTable.At(4, 1), "");
    EXPECT_EQ(t.TitleItems[37], "5.00");  // the deepest layer, not the colour row behind it
}

TEST(CodedFormatRock, FractureZonesStopAtTheBandTableBound) {
    Lines records;
    // Each record names a fracture zone, so 41 bands are asked for. The property rows all arrive,
    // but the band table stops at 40, and the zone from 40.00 to 41.00 is left out.
    for (int i = 1; i <= 41; ++i) records.push_back("2001 " + std::to_string(i) + ".00 破砕帯" + std::to_string(i));
    const LogTables t = Import(records);
    EXPECT_EQ(t.PropertyTable.CountPresent(), 41);
    ExpectRow(t.FractureBandTable, 40, {"39.00", "40.00", "破砕帯40", "63"});
    EXPECT_EQ(t.FractureBandTable.At(41, 1), "");
}

struct RecordCase {
    const char* record;
    // A pointer to member lets a case name its table before there are tables to point into; the
    // loop applies it to the result of each import.
    RecordTable LogTables::*table;
    std::vector<std::string> fields;
};

TEST(CodedFormatTests, RecordBecomesRow) {
    // Each record is imported alone, so its row is row 1. For 4000, parts of 10, 10 and 10 with
    // counts 3, 4 and 5 give the plain sum 12, while one part of 7 with count 30 gives "30/7" in
    // both the total and the first part. For 3020 the level changes sign, so 2.35 is stored as
    // "-2.35".
    const RecordCase cases[] = {
        {"3000 1.00 30 -1", &LogTables::CoreRqdTable, {"1.00", "30", "", "1"}},
        {"3010 1.00 95", &LogTables::CoreRecoveryTable, {"1.00", "95", "2", "0"}},
        {"3020 2.35 5 12", &LogTables::WaterLevelTable, {"-2.35", "5/12", "", "3"}},
        {"3030 6.00 孔内_載荷 ▲", &LogTables::InsituTestTable, {"6.00", "孔内 載荷", "▲", "", "", "3"}},
        {"3040 2.00 2.45 S-1", &LogTables::SampleTable, {"2.00", "2.45", "S-1"}},
        {"3050 0.00 8.00 新第三紀", &LogTables::GeoAgeTable, {"0.00", "8.00", "新第三紀"}},
        {"4000 5.15 0 10 10 10 3 4 5", &LogTables::NValueTable, {"5.15", "12", "3", "4", "5"}},
        {"4000 6.15 0 7 -1 -1 30 -1 -1", &LogTables::NValueTable, {"6.15", "30/7", "30/7", "", ""}},
        // Value 6 is the limit pressure, value 8 the P start.
        {"4010 6.00 7.00 1.0 2.5 0.1 3.0 1.2 0.9 2", &LogTables::LugeonTable,
         {"6.00", "7.00", "3.0", "1.2", "0.9", "0.1", "1.0", "2.5"}},
    };
    for (const RecordCase& c : cases) {
        const LogTables t = Import({c.record});
        SCOPED_TRACE(c.record);
        ExpectRow(t.*c.table, 1, c.fields);
    }
}

TEST(CodedFormatTests, WaterLevelThatIsNoNumberUsesNoRow) {
    // The first four records hold 9999, "@", nothing and "abc" as the level. None of them may
    // leave a gap, so 2.35 has to land in row 1. A negative level turns positive and gets two
    // decimals: -0.5 becomes "0.50".
    const LogTables t = Import({"3020 9999 5 12", "3020 @ 5 13", "3020", "3020 abc 5 14",
                                "3020 2.35 5 15", "3020 -0.5 5 16"});
    ExpectRow(t.WaterLevelTable, 1, {"-2.35", "5/15", "", "3"});
    ExpectRow(t.WaterLevelTable, 2, {"0.50", "5/16", "", "3"});
    EXPECT_EQ(t.WaterLevelTable.At(3, 1), "");
}

// A level of 9000 m or more was not measured, in the water-level and in the
// daily-level records alike; just below that it is a level.
TEST(CodedFormatTests, UnmeasuredLevelsStartAt9000) {
    const struct {
        const char* level;
        const char* kept;  // the level as stored, empty when it was not measured
    } cases[] = {
        {"8999.99", "-8999.99"}, {"9000", ""}, {"9000.00", ""}, {"9000.01", ""}, {"0.50", "-0.50"},
    };
    for (const auto& c : cases) {
        const std::string level = c.level;
        // The 5050 record also carries a second level of 1.00, which shows that an unmeasured
        // first level empties its own cell and not the row.
        const LogTables t = Import({"3020 " + level + " 5 12", "5050 2.00 5 11 " + level + " 1.00"});
        SCOPED_TRACE(level);
        EXPECT_EQ(t.WaterLevelTable.At(1, 1), c.kept);
        EXPECT_EQ(t.DailyWaterLevelTable.At(1, 3), c.kept);
        EXPECT_EQ(t.DailyWaterLevelTable.At(1, 4), "-1.00");
    }
}

TEST(CodedFormatTests, PqDataFollowItsLugeonRowUpTo80Values) {
    // The Lugeon rows come first, then the P-Q records of each in turn.
    Lines records = {"4010 6.00 7.00 1 2 3 4 5 6 2", "4010 8.00 9.00 1 2 3 4 5 6 50",
                     "4010 10.00 11.00 1 2 3 4 5 6 @",  // no count: one record
                     "4011 0.5 3.0", "4011 1.0 6.0"};
    // The second test announces 50 pairs and takes all of them, but keeps 40, which is 80 values.
    // If it stopped taking at 40, the other ten would go to the third test, which has to get
    // "7,8,".
    for (int i = 0; i < 50; ++i) records.push_back("4011 " + std::to_string(i) + " 9");
    records.push_back("4011 7 8");
    records.push_back("4011 9 9");  // a row without its Lugeon test
    const LogTables t = Import(records);
    const RecordTable& l = t.LugeonTable;
    EXPECT_EQ(l.At(1, 10), "0.5,3.0,1.0,6.0,");
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += std::to_string(i) + ",9,";
    EXPECT_EQ(l.At(2, 10), forty);
    EXPECT_EQ(l.At(3, 10), "7,8,");
    // The pair left over after three tests opens row 4, which has no 4010 record of its own.
    EXPECT_EQ(l.At(4, 10), "9,9,");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(l.At(r, 0), "") << r;
}

TEST(CodedFormatDrilling, RecordsAppendAfterTheRowsPresentAndMatchByDepth) {
    const LogTables t = Import({
        "5000 1.00 5 10 30 2.0 150 1.5 20 w2 18",
        "5000 3.00 5 12 @ @ @ @ @ @ @",
        "5010 1.00 86 B1 崩壊",
        "5010 2.0005 66",
        "5010 9.00",
        "5020 2.00 25 2.5 160",
        "5020 @ @ @ @",
        "5030 4.00 シングル",
        "5030",
        "5040 1.00 1.2 15 w3 12",
        "5040 7.00 @ @ @ @",
        "5040 8.00 1 2 3 4",
        "5050 2.00 5 11 2.10 9999",
        "5050 3.0001 -1 -1 x 1.5",
        "5050 9.50 -1 -1",
        "5060 1.00 76",
        "5060 5.00 66 B3",
        "6000 ignored",
        "5999 6.00 56 B4",
    });
    const RecordTable& d = t.DrillingTable;
    // Record 5040 at 1.00 finds this row and replaces columns 6 to 9. Its last two values are
    // stored the other way round: "w3 12" gives 12 in column 8 and w3 in column 9.
    ExpectRow(d, 1, {"1.00", "5/10", "30", "2.0", "150", "1.2", "15", "12", "w3"});
    ExpectRow(d, 2, {"3.00", "5/12", "", "", "", "", "", "", ""});
    // Row 3 comes from 5020, and the 5050 record at the same depth adds the date 5/11 to it.
    ExpectRow(d, 3, {"2.00", "5/11", "25", "2.5", "160"});
    ExpectRow(d, 4, {"8.00", "", "", "", "", "1", "2", "4", "3"});
    EXPECT_EQ(d.At(5, 1), "");  // 7.00 had no values; 9.50 no date

    const RecordTable& w = t.HoleWallTable;
    // Record 5060 replaces what 5010 stored at 1.00: 76 takes the place of 86, and B1 is cleared
    // because 5060 gives none. The remark in column 4 stays.
    ExpectRow(w, 1, {"1.00", "76", "", "崩壊"});
    ExpectRow(w, 2, {"2.0005", "66"});
    ExpectRow(w, 3, {"9.00", "", "", ""});
    ExpectRow(w, 4, {"4.00", "", "", "", "", "シングル"});
    ExpectRow(w, 5, {"5.00", "66", "B3"});
    EXPECT_EQ(w.At(6, 1), "");  // after the ignored block

    const RecordTable& daily = t.DailyWaterLevelTable;
    ExpectRow(daily, 1, {"2.00", "5/11", "-2.10", "", "", "", "", ""});
    // Without a date, column 2 holds a bare "/" and the drilling row at 3.00 keeps its 5/12. The
    // level "x" is no number and stays empty, while 1.5 is stored as "-1.50".
    ExpectRow(daily, 2, {"3.0001", "/", "", "-1.50"});
    ExpectRow(daily, 3, {"9.50", "/", "", ""});
}

TEST(CodedFormatMend, LaterKeyLinesAreData) {
    // The text LXM has a meaning only on the first line. Here it is part of a layer name, and the
    // 1004 line is a layer as well, since the 2000 block is still open.
    const LogTables t = Import({"2000 1.00 砂岩", "2000 2.00 LXM層", "1004 3.00 LXM"});
    EXPECT_EQ(t.CountLayers(), 3);
    EXPECT_EQ(t.LayerTable.At(2, 2), "LXM層");
    EXPECT_EQ(t.LayerTable.At(3, 2), "LXM");
}

TEST(CodedFormatNormalize, FlagsAndDepthOrder) {
    LogTables t = Import({"2000 8.00 砂岩", "2000 2.00 泥岩互層", "2001 5.00 @ 灰",
                          "5000 3.00 5 10 30", "5020 1.00 25", "5010 4.00 86 B1", "5030 2.00 ダブル"});
    NormalizeAfterLoad(3, t);
    // With no dot to split at, "泥岩互層" stays one name, and ComposeForTest does not know it, hence
    // "0.0".
    ExpectRow(t.LayerTable, 1, {"2.00", "泥岩互層", "", "", "0.0", "", "247", "", "98", " ", ""});
    ExpectRow(t.LayerTable, 2, {"5.00", "", "", "灰", "", "", "32"});
    ExpectRow(t.LayerTable, 3, {"8.00", "砂岩"});
    ExpectRow(t.DrillingTable, 1, {"1.00", "", "25", "", "", "", "", "", "", "2"});
    ExpectRow(t.DrillingTable, 2, {"3.00", "5/10", "30", "", "", "", "", "", "", "3"});
    ExpectRow(t.HoleWallTable, 1, {"2.00", "", "", "", "", "ダブル", "32"});
    // Column 7 follows the columns that are filled: 6 is 2 + 4 for columns 2 and 3, and the row
    // above has 32 for column 6 alone.
    ExpectRow(t.HoleWallTable, 2, {"4.00", "86", "B1", "", "", "", "6"});
    EXPECT_EQ(t.TitleItems[71], "1");
}

}  // namespace
