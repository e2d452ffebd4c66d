/*
 * Builds a made-up borehole log in memory and writes it to disk as test input, with a hand-kept
 * list of strings that follow from it. The writer loads form defaults into fresh tables first,
 * then lays the style, title items and sample rows over them, and saves the result. The list isn't
 * computed from the tables, so a changed cell may need a matching change there.
 */
#include "tests/kolv/view/recordcolumnslog.h"

#include <initializer_list>

#include "common/messagesink.h"
#include "common/text.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/startupfiles.h"

namespace {

// Width, heading and placement become fields 2, 3 and 20 of a style row. The widths below add up
// to 272, leaving 4 mm of the page, so another column or a wider one soon breaks the fit.
struct StyleColumn {
    const char* code;  // code and name, as field 1 holds them
    const char* width;
    const char* heading;
    const char* placement;
};

// Narrow columns: all of them fit across an A3 page in portrait (276 mm).
constexpr StyleColumn kColumns[] = {
    {"1001 標尺", "6", "標尺", "99 Auto"},
    {"1003 深度", "10", "深度", "2  HC_Btm"},
    {"1005 柱状図", "8", "柱状図", "5  HC_Mid"},
    {"1024 記事", "14", "記事", "21 Wb_Top"},
    {"2052 ケーシング", "6", "ケーシング", "2  HC_Btm"},
    {"3201 試験深度", "10", "試験深度", "2  HC_Btm"},
    {"3204 試験名", "10", "試験名", "8  HC_Top"},
    {"3202 試験結果", "10", "試験結果", "8  HC_Top"},
    {"3203 試験区間", "5", "区間", "2  HC_Btm"},
    {"3801 月日", "8", "月日", "2  HC_Btm"},
    {"3802 掘進速度", "8", "掘進速度", "2  HC_Btm"},
    {"3811 送水量", "10", "送水量", "2  HC_Btm"},
    {"3803 孔径", "10", "孔径", "2  HC_Btm"},
    {"3804 コアチューブ", "10", "コアチューブ", "99 Auto"},
    {"3301 試料深度", "10", "試料深度", "1  HL_Btm"},
    {"3302 試料番号", "10", "試料番号", "2  HC_Btm"},
    {"3303 採取方法", "10", "採取方法", "2  HC_Btm"},
    {"1043 室内試験", "10", "室内試験", "2  HC_Btm"},
    {"1027 孔内水位", "10", "孔内水位", "1  HL_Btm"},
    {"1026 地質時代", "10", "地質時代", "99 Auto"},
    {"1025 地層名", "8", "地層名", "99 Auto"},
    {"1041 破砕度", "7", "破砕度", "2  HC_Btm"},
    {"1081 計測機器", "10", "計測機器", "2  HC_Btm"},
    {"1023 空欄", "10", "空欄", "99 Auto"},
    {"1033 硬軟", "6", "硬軟", "5  HC_Mid"},
    {"1036 岩級区分", "6", "岩級", "5  HC_Mid"},
    {"3401 ルジオン", "14", "ルジオン", "2  HC_Btm"},
    {"3402 ルジオン値", "8", "ルジオン値", "2  HC_Btm"},
    {"3403 P-Q曲線", "18", "P-Q", "2  HC_Btm"},
};

// Fields count from 1. An empty string holds a place so that later values keep their field number;
// fields past the end of the list are left as they were.
void Row(RecordTable& table, int row, std::initializer_list<const char*> fields) {
    int field = 1;
    for (const char* text : fields) table.At(row, field++) = text;
}

// Row 0 carries the style name and the columns start at row 1, in array order, so the 29 entries
// fill rows 1 to 29.
void FillStyle(LogTables& tables) {
    RecordTable& x = tables.DisplayItemTable;
    x.At(0, 1) = "孔内試験・掘進・岩盤区分の例";
    int row = 1;
    for (const StyleColumn& c : kColumns) {
        // The fixed text supplies fields 4 to 19, which brings the line to exactly 21 fields. A
        // comma inside a code, width or heading would shift everything after it.
        const std::string line = std::string(c.code) + "," + c.width + "," + c.heading +
                                 ",14 V_Eq,1,12, ,-1 非表示,1,1, ,-1 非表示,1,1, ,-1 非表示,1,1,"
                                 "99_," + c.placement + ",0";
        for (int field = 1; field <= 21; ++field) GetCsvField(x.At(row, field), line, field);
        ++row;
    }
}

// Each layer gives one depth, so the second spans 3.40 to 10.25. The observation notes repeat
// these boundaries as from-to pairs and need to move with them.
void FillLayers(LogTables& tables) {
    RecordTable& a = tables.LayerTable;
    Row(a, 1, {"3.40", "シルト", "", "暗灰", "", "", "97", "", "0"});
    Row(a, 2, {"10.25", "砂", "", "灰", "", "", "97", "", "0"});
    Row(a, 3, {"22.00", "泥岩", "", "暗灰", "", "", "97", "", "0"});
}

void FillTestTables(LogTables& tables) {
    tables.TitleItems.at(101) = "1";  // "無孔" in plain-pipe sections
    RecordTable& t = tables.CasingTable;
    Row(t, 1, {"5.00", "有孔区間"});
    Row(t, 2, {"8.00", "無孔区間"});
    Row(t, 3, {"10.00", "遮水区間"});
    Row(t, 4, {"20.00", "保孔管なし"});

    // Lines at both ends, the bottom depth, the leader: 1 + 4 + 16 + 32 + 64.
    RecordTable& g = tables.InsituTestTable;
    Row(g, 1, {"4.00", "4.50", "LLT-1", "K=2.1E-5", "1", "", "", "117"});
    Row(g, 2, {"9.00", "9.60", "PMT-2", "E=35MPa", "2", "", "", "117"});
    // The fourth field is blank here, so one test has no result text.
    Row(g, 3, {"14.00", "14.80", "SCT-3", "", "3", "", "", "117"});

    RecordTable& j = tables.DrillingTable;
    Row(j, 1, {"1.00", "4/12", "25", "0.5", "120", "0.3", "30", "20", "40", "255"});
    Row(j, 2, {"3.00", "4/13", "18", "0.6", "100", "0.4", "35", "22", "45", "0"});
    Row(j, 3, {"6.00", "4/14", "", "0.6", "100", "0.4", "", "", "", "2"});
    Row(j, 4, {"10.00", "4/15", "12", "0.8", "90", "0.5", "40", "25", "50", "0"});

    RecordTable& h = tables.HoleWallTable;
    Row(h, 1, {"2.00", "86", "ケーシング", "崩壊防止", "", "T6-86", "6"});
    Row(h, 2, {"12.00", "66", "ベントナイト", "", "", "T2-66", "0"});

    RecordTable& lu = tables.LugeonTable;
    // The last field is a single cell of number pairs; Row stores it whole, so its commas don't
    // split it. This one has five pairs, the first numbers rising to 1.5 and falling back, while
    // the next row has three and ends in a comma.
    Row(lu, 1, {"12.00", "14.00", "2.5", "12.3", "0", "0", "2", "100", "11",
                "0.5,10,1.0,25,1.5,40,1.0,30,0.5,15"});
    Row(lu, 2, {"15.00", "17.00", "1.8", "150", "0", "0", "2", "100", "0",
                "0.5,60,1.0,120,1.5,170,"});
}

void FillDescriptiveTables(LogTables& tables) {
    RecordTable& k = tables.ObservationTable;
    Row(k, 1, {"0.00", "3.40", "", "NOTE-A silty\r\nsoft, wet\r\n", "1"});
    Row(k, 2, {"3.40", "10.25", "", "NOTE-B sand\r\n", "1"});
    Row(k, 3, {"10.25", "22.00", "", "NOTE-C mudstone,\r\nweathered to 12 m\r\n", "0"});

    RecordTable& e = tables.SampleTable;
    // The list of texts has "P-3" and "UD" for this row, not the joined "P-3@UD", and "Wn" apart
    // from "Gs".
    Row(e, 1, {"2.00", "2.80", "P-3@UD", "UD", "Wn Gs", "4"});
    Row(e, 2, {"6.00", "6.45", "T 1 2", "SPT", "PL", "0"});
    Row(e, 3, {"11.00", "11.80", "T-1", "RS", "qu", "0"});

    RecordTable& w = tables.WaterLevelTable;
    // The last field adds up flags: 11 is 8 + 2 + 1, and the rows below, with 1, lack the note
    // flag.
    Row(w, 1, {"-2.35", "4/12", "WL-A", "11"});  // note under the level (8)
    Row(w, 2, {"+0.50", "", "", "1"});
    Row(w, 3, {"+7.00", "", "TOO-HIGH", "1"});

    Row(tables.GeoAgeTable, 1, {"0.00", "8.00", "Holocene"});
    Row(tables.GeoAgeTable, 2, {"8.00", "22.00", "Pleistocene"});
    Row(tables.RockBodyTable, 1, {"0.00", "10.25", "Ac1"});
    Row(tables.RockBodyTable, 2, {"10.25", "22.00", "Dg"});
    Row(tables.FractureDegreeTable, 1, {"10.25", "14.00", "F2"});
    Row(tables.InstrumentTable, 1, {"5.00", "15.00", "INC-1"});
    Row(tables.BlankColumnTable, 1, {"3.00", "BLANK-1", "1"});

    // Rock class of the rows, with the value-1 depth marks on the first.
    RecordTable& s = tables.PropertyTable;
    Row(s, 1, {"12.00", "", "A", "", "", "", "", "CH", "1"});
    Row(s, 2, {"15.00", "", "B", "", "", "", "", "CM", "0"});
    Row(s, 3, {"18.00", "", "C～D", "", "", "", "", "CL", "0"});
}

}  // namespace

// Overwrites only the cells it names and clears nothing, so rows already in the tables stay. The
// helpers write to separate cells and can run in any order.
void FillRecordColumnsLog(LogTables& tables) {
    FillStyle(tables);
    tables.TitleItems.at(5) = "RC-1";
    tables.TitleItems.at(13) = "100.00";
    FillLayers(tables);
    FillTestTables(tables);
    FillDescriptiveTables(tables);
}

// The sink is local, so messages from reading the defaults are dropped and the caller learns only
// success or failure.
bool WriteRecordColumnsLog(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& out) {
    LogTables tables;
    RecordingSink sink;
    // Must come before the fill, or defaults could replace the sample values. On failure the
    // output path is never touched.
    if (!ReadFormDefaults(dataFolder / "SyForm.ndx", tables, sink)) return false;
    FillRecordColumnsLog(tables);
    return WriteLogFile(out, tables);
}

// Several entries differ from the stored cells: "4/12" appears as "4" and "12", "-2.35" without
// its sign, and "150" as "150.0". Notes are listed by their first word only. "TOO-HIGH", "T 1 2"
// and "CL" are in the data but not here.
std::vector<std::string> RecordColumnsPageOneTexts() {
    return {
        "LLT-1",    "K=2.1E-5", "4.00",     "4.50",  // in-situ tests
        "4",        "12",       "25",       "30",    // drilling
        "T6-86",    "86",                            // hole wall
        "NOTE-A",   "NOTE-B",   "NOTE-C",            // observation notes
        "P-3",      "UD",       "2.80",     "SPT",   "Wn", "T-1",  // samples
        "2.35",     "+0.50",    "WL-A",              // water levels
        "Holocene", "Ac1",      "F2",       "INC-1", "BLANK-1",  // range texts
        "CH",       "CM",                            // rock properties
        "12.3",     "150.0",    "Q",                 // Lugeon
    };
}
