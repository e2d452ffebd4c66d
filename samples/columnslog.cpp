/*
 * Fills a LogTables with a complete boring, chooses its display columns and writes it to log
 * files. The sample log is the base, and the Fill helpers lay the density, mini-ram, core and
 * groundwater data over it, with Set writing one table row at a time. Data and display style are
 * kept apart, so one filled log can be written twice, first with style A and then with style B. A
 * separate fill loads the tables with up to 200 rows and joins both styles into one. Table rows
 * and fields count from 1; row 0 of the display table takes the style title.
 */
#include "samples/columnslog.h"

#include <string>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/startupfiles.h"
#include "samples/samplelog.h"

namespace {

// Pattern numbers of the sample's twelve layers; the decimal digit is the
// soil kind: 1 sandy, 2 clayey, 3 both.
const char* const kLayerPatterns[] = {"30",    "200.2", "220.3", "10.1", "20.1", "100.2",
                                      "300.2", "21.1",  "2",     "2100", "2200", "2100"};

// Writes the values to consecutive fields from field 1 and leaves later fields as they were. An
// empty string still takes up its place, so it is needed to reach a later field: the property rows
// pass five of them to put the flags in field 9.
void Set(RecordTable& t, int row, std::initializer_list<const char*> fields) {
    int f = 1;
    for (const char* value : fields) t.At(row, f++) = value;
}

// The first field of each row is a depth in metres, given as text and rising down the table. The
// property flags add up: "7" is 1 + 2 + 4, "3" is line and depth texts without the leader, and "0"
// is none of them.
void FillDensities(LogTables& tables) {
    RecordTable& e = tables.RelDensityTable;
    Set(e, 1, {"3.40", "rd1", "rc2"});
    Set(e, 2, {"7.80", "rd3", ""});
    Set(e, 3, {"10.25", "rd4", ""});
    Set(e, 4, {"12.60", "", "rc3"});
    Set(e, 5, {"15.35", "", "rc2"});
    RecordTable& s = tables.PropertyTable;
    // Hardness in field 3, the property text in field 2, the flags in 9:
    // line (1) and depth texts (2) in the depth columns, leader (4).
    Set(s, 1, {"12.60", "指圧で凹む", "中位", "", "", "", "", "", "7"});
    Set(s, 2, {"15.30", "腐植物混入", "軟", "", "", "", "", "", "4"});
    Set(s, 3, {"24.10", "指で崩せる", "軟岩", "", "", "", "", "", "3"});
    Set(s, 4, {"27.35", "ハンマーで割れる", "硬岩", "", "", "", "", "", "0"});
    RecordTable& i = tables.EngClassTable;
    Set(i, 1, {"5.10", "CL"});
    Set(i, 2, {"18.45", "SM"});
    Set(i, 3, {"30.00", "GW"});
}

// Ten soundings 0.20 m apart, from 0.20 to 2.00 m. The values mix plain counts with the "10/10"
// form, and only row 6 has its last field set to "1".
void FillMiniRam(LogTables& tables) {
    RecordTable& c = tables.MiniRamTable;
    const char* const nd[] = {"3", "4", "6", "5", "10/10", "12", "18", "25", "40", "60/10"};
    for (int r = 1; r <= 10; ++r) {
        Set(c, r, {StrPrintf("%.2f", 0.2 * r).c_str(), nd[r - 1], "", r == 6 ? "1" : "0"});
    }
}

// The recovery and RQD tables use the same eight depths, so row n of one matches row n of the
// other; the core mass table has only four of these depths.
void FillCores(LogTables& tables) {
    RecordTable& m = tables.CoreMassTable;
    Set(m, 1, {"22.00", "3"});
    Set(m, 2, {"24.10", "2.5"});
    Set(m, 3, {"27.35", "4"});
    Set(m, 4, {"30.00", "5"});
    RecordTable& o = tables.CoreRecoveryTable;
    // Recovery %, label position (0 above, 1 beside, 2 below), flags.
    Set(o, 1, {"22.00", "65", "0", "0"});
    Set(o, 2, {"23.00", "78", "2", "0"});
    Set(o, 3, {"24.10", "85", "1", "0"});
    Set(o, 4, {"25.00", "95", "0", "0"});
    Set(o, 5, {"26.00", "100", "0", "0"});
    Set(o, 6, {"27.35", "90", "0", "4"});
    Set(o, 7, {"28.50", "97", "0", "0"});
    Set(o, 8, {"30.00", "100", "0", "0"});
    RecordTable& q = tables.CoreRqdTable;
    // Maximum core length cm, RQD %, flags (8 step from 0, 16 back to 0).
    Set(q, 1, {"22.00", "8", "0", "8"});
    Set(q, 2, {"23.00", "12", "15", "0"});
    Set(q, 3, {"24.10", "20", "32", "0"});
    Set(q, 4, {"25.00", "35", "55", "0"});
    Set(q, 5, {"26.00", "42", "68", "0"});
    Set(q, 6, {"27.35", "30", "47", "4"});
    Set(q, 7, {"28.50", "55", "80", "0"});
    Set(q, 8, {"30.00", "62", "88", "16"});
}

// Fields 5 and 7 of the daily levels stay empty, which puts the casing depth in field 6 and the
// flags in field 8. The first day has no level before work.
void FillGroundwater(LogTables& tables) {
    RecordTable& w = tables.DailyWaterLevelTable;
    // Depth, date, level before and after the day's work, casing depth,
    // flags (1: the day's line dashed in the date column).
    Set(w, 1, {"4.00", "5/13", "", "2.10", "", "3.00", "", "0"});
    Set(w, 2, {"9.50", "5/14", "2.05", "2.40", "", "8.00", "", "1"});
    Set(w, 3, {"15.00", "5/15", "2.30", "2.55", "", "14.00", "", "0"});
    Set(w, 4, {"20.50", "5/16", "2.45", "2.70", "", "19.50", "", "0"});
    Set(w, 5, {"25.00", "5/17", "2.60", "2.80", "", "20.50", "", "0"});
    Set(w, 6, {"30.00", "5/20", "2.75", "2.85", "", "20.50", "", "0"});
    RecordTable& r = tables.LoggingResultTable;
    Set(r, 1, {"3.00", "5.00", "非検出"});
    Set(r, 2, {"7.00", "9.00", "流入検出"});
    Set(r, 3, {"10.00", "12.00", "上昇流状検出"});
    Set(r, 4, {"16.00", "17.00", "下降流状検出"});
    Set(r, 5, {"19.00", "20.50", "その他"});
    Set(r, 6, {"20.50", "22.00", "非検出"});
    RecordTable& d = tables.LoggingDataTable;
    // Depth, separator flag and a comma-separated list of readings. The five readings are the one
    // before the test, the one right after, and one for each of the three times "5,10,30" in title
    // item 73; change the number of times and readings together.
    Set(d, 1, {"3.00", "0", "120,100,80,60,40"});
    Set(d, 2, {"5.00", "0", "110,95,0,55,35"});
    Set(d, 3, {"7.00", "0", "125,115,100,90,70"});
    Set(d, 4, {"9.00", "0", "130,120,110,100,95"});
    Set(d, 5, {"11.00", "1", "120,90,60,30,15"});
    Set(d, 6, {"13.00", "0", "200,180,150,120,100"});
    Set(d, 7, {"16.00", "0", "210,160,110,70,50"});
    Set(d, 8, {"20.00", "0", "190,170,140,130,110"});
}

// The scale and elapsed times of the logging graph, the core graph
// placements and the N-value option depth.
void SetGraphTitleItems(LogTables& tables) {
    // Items 71 and 72 are the ends of the graph scale, 10 to 1000, and the sample's readings lie
    // between them except for the zero at 5.00 m. Item 73 lists the elapsed times, which
    // FillColumnsLogAtBounds replaces after calling this.
    auto& t = tables.TitleItems;
    t[70] = "min";
    t[71] = "10";
    t[72] = "1000";
    t[73] = "5,10,30";
    t[97] = "0";
    t[98] = "0";
    t[100] = "2.0";
}

// One display row: code and name, width, heading, heading alignment and its
// lines, data placement code and the group count of a group head.
struct StyleRow {
    // Code first, then the name; AddStyleRows compares only the number, so two rows with the same
    // code count as one column.
    const char* item;
    const char* width;
    const char* heading;
    const char* align;
    // First and last heading line. A column on its own takes 1 to 12; a group head takes 1 to 3
    // and its members 4 to 12 below it.
    const char* from;
    const char* to;
    const char* placement;
    // Number of rows after the head that belong to it, "0" for other rows. The members must follow
    // their head directly: 3100 has "7" and is followed by 3103 through 3101.
    const char* group;
};

// Appends from row r and leaves r at the next free row, so a second call carries on after the
// first. Rows past 50 are dropped without notice.
void AddStyleRows(LogTables& tables, int& r, std::initializer_list<StyleRow> rows) {
    RecordTable& x = tables.DisplayItemTable;
    for (const StyleRow& s : rows) {
        if (r > 50) return;
        bool present = false;
        // Looks only at rows already written. The first row with a code wins, with its width and
        // heading: after style A, the "岩種区分" heading of style B's 1006 is not used.
        for (int k = 1; k < r; ++k) present = present || AtoI(x.At(k, 1)) == AtoI(s.item);
        if (present) continue;
        // Writes 21 fields. Fields 3 to 6 are the heading's text, alignment and lines; the same
        // group of four repeats at 7 to 18 with a blank text and "-1 非表示" (not shown). The
        // placement code and group count end up in fields 20 and 21.
        Set(x, r++, {s.item,  s.width,     s.heading, s.align, s.from,      s.to,  " ",
                     "-1 非表示", "1",         "1",       " ",     "-1 非表示", "1",   "1",
                     " ",     "-1 非表示", "1",       "1",     "99_",       s.placement, s.group});
    }
}

// Clearing first matters because both styles are set on the same tables in turn; rows of a longer
// style A would otherwise remain below style B.
void SetStyle(LogTables& tables, const char* title, std::initializer_list<StyleRow> rows) {
    tables.ClearDisplayItems();
    tables.DisplayItemTable.At(0, 1) = title;
    int r = 1;
    AddStyleRows(tables, r, rows);
}

constexpr const char* kTurned = "14 V_Eq";
constexpr const char* kCentred = "2  HC";

const char* const kResults[] = {"流入検出", "上昇流状検出", "下降流状検出", "非検出", "その他"};
const char* const kNTexts[] = {"3", "12", "35", "50/12", "0/45", "8"};

std::string Depth(double d) { return StrPrintf("%.2f", d); }

}  // namespace

// The sample data must go in first, since the later steps replace parts of it: field 5 of the
// twelve layers and the third N-value test.
void FillColumnsLog(LogTables& tables) {
    FillSampleLog(tables);
    for (int r = 1; r <= 12; ++r) tables.LayerTable.At(r, 5) = kLayerPatterns[r - 1];
    // A test that sank under the weight of the rods, for the column of
    // penetrations without blows.
    Set(tables.NValueTable, 3, {"3.15", "0/45", "0/15", "0/15", "0/15", "0"});
    FillDensities(tables);
    FillMiniRam(tables);
    FillCores(tables);
    FillGroundwater(tables);
    SetGraphTitleItems(tables);
}

// The 25 rows of style A. At namespace scope the array behind the list lives as long as the
// program, so the list can be passed around freely.
const std::initializer_list<StyleRow> kStyleARows = {{"1001 標尺", "5", "標尺", kTurned, "1", "12", "99 Auto", "0"},
              {"1002 標高", "10", "標高", kTurned, "1", "12", "2  HC_Btm", "0"},
              {"1003 深度", "10", "深度", kTurned, "1", "12", "2  HC_Btm", "0"},
              {"1005 柱状図", "10", "柱状図", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1006 土質区分", "14", "土質区分", kTurned, "1", "12", "22 Wb_Mid", "0"},
              {"1015 色調", "7", "色調", kTurned, "1", "12", "12 V_Mid", "0"},
              {"1011 工学的分類", "8", "工学的分類", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"2021 相対密度(N値から)", "9", "相対密度", kTurned, "1", "12", "22 Wb_Mid", "0"},
              {"2022 相対稠度(N値から)", "9", "相対稠度", kTurned, "1", "12", "22 Wb_Mid", "0"},
              {"1021 相対密度記号", "6", "密度記号", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1022 相対稠度記号", "6", "稠度記号", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1019 相対密度", "7", "相対密度", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1020 相対稠度", "7", "相対稠度", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1030 性状", "12", "性状", kTurned, "1", "12", "21 Wb_Top", "0"},
              {"1031 岩級", "6", "岩級", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1042 硬さ・稠度", "12", "硬さ", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"3100 標準貫入試験", "0", "標準貫入試験", kCentred, "1", "3", "99 Auto", "7"},
              {"3103 試験深度", "9", "深度", kTurned, "4", "12", "2  HC_Btm", "0"},
              {"3104 10cmごとの打撃回数", "16", "打撃回数", kTurned, "4", "12", "2  HC_Btm", "0"},
              {"3102 N値", "7", "N値", kTurned, "4", "12", "5  HC_Mid", "0"},
              {"3105 打撃回数/貫入量", "9", "回数/貫入", kTurned, "4", "12", "2  HC_Btm", "0"},
              {"3108 50回貫入量", "7", "50回貫入", kTurned, "4", "12", "5  HC_Mid", "0"},
              {"3109 自沈量", "7", "自沈", kTurned, "4", "12", "5  HC_Mid", "0"},
              {"3101 N値グラフ", "25", "N値", kCentred, "4", "12", "99 Auto", "0"},
              {"1047 ミニラム", "20", "Nd値", kCentred, "1", "12", "99 Auto", "0"}};

// The 18 rows of style B. Codes 1001, 1003, 1005 and 1006 are also in style A; no group head or
// member is, so joining the styles keeps the group counts right.
const std::initializer_list<StyleRow> kStyleBRows = {{"1001 標尺", "5", "標尺", kTurned, "1", "12", "99 Auto", "0"},
              {"1003 深度", "10", "深度", kTurned, "1", "12", "2  HC_Btm", "0"},
              {"1005 柱状図", "10", "柱状図", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1006 土質区分", "14", "岩種区分", kTurned, "1", "12", "22 Wb_Mid", "0"},
              {"1040 コア形状", "8", "コア形状", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1037 コア採取率", "8", "採取率", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1038 最大コア長", "8", "最大コア長", kTurned, "1", "12", "5  HC_Mid", "0"},
              {"1039 RQD", "8", "RQD", kCentred, "1", "12", "5  HC_Mid", "0"},
              {"2301 コア採取率グラフ", "25", "採取率", kCentred, "1", "12", "99 Auto", "0"},
              {"2302 RQDグラフ", "30", "RQD", kCentred, "1", "12", "99 Auto", "0"},
              {"3600 日々の水位", "0", "日々の水位", kCentred, "1", "3", "99 Auto", "3"},
              {"3601 月日", "10", "月日", kTurned, "4", "12", "5  HC_Mid", "0"},
              {"3602 水位", "12", "水位", kTurned, "4", "12", "2  HC_Btm", "0"},
              {"3603 ケーシング深度", "10", "ケーシング", kTurned, "4", "12", "2  HC_Btm", "0"},
              {"3500 地下水検層", "0", "地下水検層", kCentred, "1", "3", "99 Auto", "2"},
              {"3501 検層グラフ", "30", "検層", kCentred, "4", "12", "99 Auto", "0"},
              {"3502 判定", "10", "判定", kTurned, "4", "12", "5  HC_Mid", "0"},
              {"2051 判定結果", "10", "判定", kTurned, "1", "12", "5  HC_Mid", "0"}};

void SetColumnsStyleA(LogTables& tables) {
    SetStyle(tables, "土質柱状図（相対密度・性状・標準貫入試験詳細）", kStyleARows);
}

void SetColumnsStyleB(LogTables& tables) {
    SetStyle(tables, "岩盤柱状図（コア・日々の水位・地下水検層）", kStyleBRows);
}

// The form defaults are read before the fill, so the title items set by the fill come last.
// Between the two writes only the display items change. If the second write fails, outA has
// already been written.
bool WriteColumnsLogs(const std::filesystem::path& dataFolder, const std::filesystem::path& outA,
                      const std::filesystem::path& outB) {
    LogTables tables;
    RecordingSink sink;
    if (!ReadFormDefaults(dataFolder / "SyForm.ndx", tables, sink)) return false;
    FillColumnsLog(tables);
    SetColumnsStyleA(tables);
    if (!WriteLogFile(outA, tables)) return false;
    SetColumnsStyleB(tables);
    return WriteLogFile(outB, tables);
}

// Row counts and steps are paired so that the tables reach 30 m, for example 200 × 0.15, 120 ×
// 0.25 and 40 × 0.75. Change a count and its step together.
void FillColumnsLogAtBounds(LogTables& tables) {
    FillSampleLog(tables);
    tables.LayerTable.Clear();
    for (int r = 1; r <= 200; ++r) {
        Set(tables.LayerTable, r,
            {Depth(0.15 * r).c_str(), "砂質粘土", "", "褐灰", r % 2 ? "20.1" : "100.3", "", "97"});
        // Tests lie 0.10 m above each layer depth, from 0.05 to 29.90 m.
        const double d = 0.15 * r - 0.1;
        const char* n = kNTexts[r % 6];
        Set(tables.NValueTable, r, {Depth(d).c_str(), n, "2", "3/8", n, "0", r % 10 ? "" : "remark"});
        Set(tables.RelDensityTable, r, {Depth(0.15 * r).c_str(), "rd2", "rc3"});
        // Shifted by 0.02 m so that these depths do not coincide with the layer depths.
        Set(tables.PropertyTable, r,
            {Depth(0.15 * r + 0.02).c_str(), "指圧で凹む", "中位", "", "", "", "", "", "7"});
        Set(tables.CoreRecoveryTable, r,
            {Depth(0.15 * r).c_str(), r % 3 ? "95" : "60", "1", r % 7 ? "0" : "4"});
        // Every fourth RQD is "x", which is not a number, and every fifth row has flags 20, that
        // is 16 + 4.
        Set(tables.CoreRqdTable, r,
            {Depth(0.15 * r).c_str(), "45", r % 4 ? "70" : "x", r % 5 ? "8" : "20"});
    }
    for (int r = 1; r <= 120; ++r) {
        Set(tables.MiniRamTable, r, {Depth(0.25 * r).c_str(), r % 4 ? "10/10" : "60", "", "0"});
    }
    for (int r = 1; r <= 100; ++r) Set(tables.CoreMassTable, r, {Depth(0.3 * r).c_str(), "2.5"});
    for (int r = 1; r <= 25; ++r) Set(tables.EngClassTable, r, {Depth(1.2 * r).c_str(), "B"});
    for (int r = 1; r <= 50; ++r) {
        Set(tables.DailyWaterLevelTable,
            r, {Depth(0.6 * r).c_str(), "5/13", "2.10", "2.40", "", "1.50", "", r % 2 ? "1" : "0"});
    }
    for (int r = 1; r <= 40; ++r) {
        // Each interval starts where the one before ended, from 0.00 to 30.00 m without gaps.
        Set(tables.LoggingResultTable, r,
            {Depth(0.75 * (r - 1)).c_str(), Depth(0.75 * r).c_str(), kResults[r % 5]});
    }
    std::string readings;
    // 25 readings, 15 to 255, against 23 times, 5 to 115: the two extra are the readings before
    // and right after the test.
    for (int k = 1; k <= 25; ++k) readings += StrPrintf(k > 1 ? ",%d" : "%d", 10 * k + 5);
    std::string times;
    for (int k = 1; k <= 23; ++k) times += StrPrintf(k > 1 ? ",%d" : "%d", 5 * k);
    for (int r = 1; r <= 30; ++r) {
        Set(tables.LoggingDataTable, r, {Depth(r).c_str(), r % 6 ? "0" : "1", readings.c_str()});
    }
    SetGraphTitleItems(tables);
    // Must follow SetGraphTitleItems, which sets this item to three times only.
    tables.TitleItems[73] = times;
    tables.ClearDisplayItems();
    tables.DisplayItemTable.At(0, 1) = "all columns";
    int r = 1;
    // Both calls share r, so style B continues below style A. Its four repeated codes are skipped,
    // which gives 25 + 14 = 39 rows, within the limit of 50.
    AddStyleRows(tables, r, kStyleARows);
    AddStyleRows(tables, r, kStyleBRows);
}
