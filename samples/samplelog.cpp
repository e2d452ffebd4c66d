/*
 * Builds a sample boring log in memory from constant tables and writes it to a file.
 * WriteSampleLog reads the form defaults and the style into one LogTables, FillSampleLog puts the
 * sample's values over them, and the log writer saves the result. Layer tops, test depths, blow
 * totals and N-value texts are derived while the rows are filled, so the constant tables hold only
 * the raw readings. RepeatSampleLayers stands apart from that path and copies rows of an already
 * filled log in rotation.
 */
#include "samples/samplelog.h"

#include <string>
#include <string_view>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/startupfiles.h"

namespace {

// Entries must run downwards: FillLayers takes each layer's top from the bottom of the entry
// before it.
struct SampleLayer {
    const char* bottom;
    const char* name;
    const char* colour;
    const char* note;  // observation over the layer
};

// Bottom depths in m, names from the soil-name master, colour tones.
constexpr SampleLayer kLayers[] = {
    {"1.20", "盛土", "褐灰", "礫混じり砂質土を主体とする。\r\nコンクリート片を混入する。"},
    {"3.40", "シルト", "暗灰", "含水比は高く、指圧で容易に凹む。"},
    {"5.10", "砂質シルト", "暗灰", "細砂を不規則に挟む。"},
    {"7.80", "細砂", "灰", "粒径は均一で、貝殻片を混入する。"},
    {"10.25", "砂", "暗灰", "中砂主体、下部ほど粗くなる。"},
    {"12.60", "粘土", "青灰", "均質で粘性が強い。"},
    {"15.30", "有機質粘土", "黒灰", "腐植物を多く混入し、臭気あり。"},
    {"18.45", "砂礫", "灰褐", "礫径2～30mm、亜円礫主体。"},
    {"21.70", "礫", "灰褐", "最大礫径60mm程度、締まりは良い。"},
    {"24.10", "泥岩", "黄褐", "風化が進み、指で崩せる。"},
    {"27.35", "砂岩", "灰", "中粒、亀裂が少なく硬質。"},
    {"30.00", "泥岩", "暗灰", "塊状で新鮮、ハンマーで割れる。"},
};

// Blows of the three 10 cm steps of the test at each metre from 1.15 m.
// A step written "n/c" stopped after c cm; a test stops at 50 blows.
struct SampleTest {
    const char* first;
    const char* second;
    const char* third;
};

// Position sets the depth, entry 1 at 1.15 m and entry 29 at 29.15 m, so an inserted entry moves
// the later ones down a metre.
constexpr SampleTest kTests[] = {
    {"2", "3", "3"},      {"1", "1", "1"},    {"1", "1", "2"},    {"2", "1", "2"},
    {"2", "2", "3"},      {"3", "4", "4"},    {"4", "5", "6"},    {"5", "6", "6"},
    {"6", "7", "8"},      {"4", "4", "5"},    {"2", "2", "2"},    {"2", "2", "3"},
    {"1", "1", "2"},      {"1", "2", "2"},    {"2", "2", "2"},    {"8", "10", "12"},
    {"10", "13", "15"},   {"12", "15", "17"}, {"15", "17", "18"}, {"18", "20", "12/6"},
    {"16", "19", "15/8"}, {"12", "14", "16"}, {"15", "17", "18"}, {"20", "30/7", ""},
    {"25", "25/6", ""},   {"30", "20/4", ""}, {"50/9", "", ""},   {"50/6", "", ""},
    {"50/5", "", ""},
};

// Relies on AtoI stopping at the slash: "12/6" counts as 12 blows.
int Blows(std::string_view step) { return AtoI(step); }

// Centimetres driven in one step: "12" has no slash and gives the full 10, "12/6" gives 6.
int Penetration(std::string_view step) {
    const size_t slash = step.find('/');
    return slash == std::string_view::npos ? 10 : AtoI(step.substr(slash + 1));
}

// Slots not assigned here, such as 14, 15 and 25, keep what the tables already held.
void FillTitle(LogTables& tables) {
    auto& t = tables.TitleItems;
    t[1] = "令和6年度　北原川護岸改修に伴う地質調査業務";
    t[2] = "北原川護岸改修工事";
    t[3] = "長野県北原市川端町三丁目地内";
    t[4] = "北原市　建設部　河川課";
    t[5] = "B-1";
    t[6] = "6";
    t[7] = "5";
    t[8] = "13";
    t[9] = "6";
    t[10] = "5";
    t[11] = "22";
    t[12] = "T.P.";
    t[13] = "512.35";
    t[16] = "山田　太郎";
    t[17] = "佐藤　次郎";
    t[18] = "鈴木　花子";
    t[19] = "高橋　健一";
    t[20] = "ロータリー式油圧フィード型";
    t[21] = "半自動落下装置";
    t[22] = "ディーゼル　7.4kW";
    t[23] = "三連プランジャー式";
    t[24] = "0";
    t[26] = "0";
    t[34] = "令和";
    t[35] = "令和";
    t[36] = "0";
    // Same depth as the last bottom in kLayers; neither is derived from the other, so change both
    // together.
    t[37] = "30.00";
    t[39] = "北原地質調査株式会社";
    t[40] = "0263-00-1234";
    t[51] = "36";
    t[52] = "14";
    t[53] = "25.30";
    t[54] = "137";
    t[55] = "58";
    t[56] = "12.80";
    t[74] = "護岸基礎の支持層の確認";
    t[75] = "地盤の土質構成と地下水位";
    t[76] = "第12345号";
    t[77] = "第23456号";
    t[78] = "第34567号";
    t[79] = "第45678号";
}

void FillLayers(LogTables& tables) {
    int row = 1;
    std::string top = "0.00";
    for (const SampleLayer& layer : kLayers) {
        RecordTable& a = tables.LayerTable;
        a.At(row, 1) = layer.bottom;
        a.At(row, 2) = layer.name;
        a.At(row, 4) = layer.colour;
        // Boundary line (1), leader line under the name (2), colour-tone
        // leader (32), boundary texts (64) and the name shown (128).
        a.At(row, 7) = "227";
        a.At(row, 9) = "0";

        RecordTable& k = tables.ObservationTable;
        k.At(row, 1) = top;
        k.At(row, 2) = layer.bottom;
        k.At(row, 4) = std::string(layer.note) + "\r\n";
        k.At(row, 5) = "1";
        // Carried into the next row, so the notes join without a gap: 0.00 to 1.20, then 1.20 to
        // 3.40.
        top = layer.bottom;
        ++row;
    }
}

// Sums the steps of each test: "18", "20", "12/6" make 50 blows over 10 + 10 + 6 = 26 cm, stored
// as "50/26", while "2", "3", "3" reach 30 cm and give " 8", padded to two places.
void FillTests(LogTables& tables) {
    RecordTable& c = tables.NValueTable;
    int row = 1;
    for (const SampleTest& test : kTests) {
        const std::string depth = StrPrintf("%d.15", row);
        int blows = 0;
        int cm = 0;
        for (const char* step : {test.first, test.second, test.third}) {
            // An empty step has no slash, so Penetration would count it as 10 cm and turn "50/5"
            // into "50/25".
            if (*step == '\0') continue;
            blows += Blows(step);
            cm += Penetration(step);
        }
        // As the N-value dialog stores it: "%2d", or "%2d/%d" when the test
        // stopped short of 30 cm.
        const std::string n = cm < 30 ? StrPrintf("%2d/%d", blows, cm) : StrPrintf("%2d", blows);
        c.At(row, 1) = depth;
        c.At(row, 2) = n;
        c.At(row, 3) = test.first;
        c.At(row, 4) = test.second;
        c.At(row, 5) = test.third;
        c.At(row, 6) = "0";
        ++row;
    }
    // The loop leaves row one past the last test, so this marks row 29.
    c.At(row - 1, 7) = "打止め";
}

void FillWaterLevels(LogTables& tables) {
    RecordTable& w = tables.WaterLevelTable;
    w.At(1, 1) = "-2.85";
    w.At(1, 2) = "5/22";
    w.At(1, 3) = "掘進終了後";
    // Mark and level (1) and the date (2).
    w.At(1, 4) = "3";
}

}  // namespace

void FillSampleLog(LogTables& tables) {
    FillTitle(tables);
    FillLayers(tables);
    FillTests(tables);
    FillWaterLevels(tables);
}

bool WriteSampleLog(const std::filesystem::path& dataFolder, const std::filesystem::path& out) {
    LogTables tables;
    RecordingSink sink;
    // A failed read returns before the output path is touched, and the caller learns of it from
    // the result, not from the local sink.
    if (!ReadFormDefaults(dataFolder / "SyForm.ndx", tables, sink)) return false;
    InitialStyleReader style;
    if (!style.Read(dataFolder / "Style03.kvs", tables, sink)) return false;
    // Has to follow both reads, or their values could replace the sample's.
    FillSampleLog(tables);
    return WriteLogFile(out, tables);
}

void RepeatSampleLayers(const LogTables& sample, LogTables& t, int rows, double thickness) {
    // Both counts are divisors below, so the sample needs at least one layer and one test.
    const int layers = sample.CountLayers();
    const int tests = sample.CountNValues();
    auto depth = [](double d) { return StrPrintf("%.2f", d); };
    for (int r = 1; r <= rows; ++r) {
        // With 12 layers, row 12 copies layer 12 and row 13 starts again at layer 1.
        const int from = (r - 1) % layers + 1;
        for (int f = 1; f <= 11; ++f) t.LayerTable.At(r, f) = sample.LayerTable.At(from, f);
        t.LayerTable.At(r, 1) = depth(thickness * r);
        for (int f = 1; f <= 5; ++f) t.ObservationTable.At(r, f) = sample.ObservationTable.At(from, f);
        t.ObservationTable.At(r, 1) = depth(thickness * (r - 1));
        t.ObservationTable.At(r, 2) = depth(thickness * r);
        const int test = (r - 1) % tests + 1;
        for (int f = 2; f <= 6; ++f) t.NValueTable.At(r, f) = sample.NValueTable.At(test, f);
        t.NValueTable.At(r, 1) = depth(thickness * (r - 1) + 1.15);
        // Field 7 is not copied from the sample; clearing it removes an end mark that the target
        // may hold from an earlier fill, as in row 29.
        t.NValueTable.At(r, 7).clear();
    }
}
