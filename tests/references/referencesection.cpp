#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/boringdetail.h"
#include "kolsek/core/layersketchgrid.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionplacement.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "samples/samplelog.h"
#include "tests/references/referencedraw.h"

namespace fs = std::filesystem;

namespace {

void Row(RecordTable& table, int row, std::initializer_list<const char*> fields) {
    int field = 1;
    for (const char* text : fields) table.At(row, field++) = text;
}

// The sample boring with its sixth layer an alternation of sand and clay,
// fracture bands of every strip symbol, and samples and in-situ tests for
// their marks, rock classes, RQD and core
// lengths, Lugeon tests and mini-ram soundings for the rock-class frame and
// every curve of the graphs.
bool WriteAlternationLog(const fs::path& path) {
    LogTables tables;
    FillSampleLog(tables);
    tables.LayerTable.At(6, 2) = "砂・粘土互層";
    tables.LayerTable.At(6, 5).clear();
    tables.LayerTable.At(6, 9) = "99";  // the widest share the first soil may take
    // A fracture band of each strip symbol, with and without its boundary lines.
    const char* const bands[][4] = {
        {"5.20", "5.90", "角", "16"}, {"6.40", "7.10", "砂", "32"}, {"7.60", "8.40", "粘", "48"},
        {"9.00", "9.70", "シ", "0"},  {"10.20", "11.00", "マ", "0"}, {"11.50", "12.60", "カ", "0"},
    };
    for (int r = 0; r < 6; ++r) {
        for (int f = 0; f < 4; ++f) tables.FractureBandTable.At(r + 1, f + 1) = bands[r][f];
    }
    Row(tables.PropertyTable, 1, {"3.00", "", "", "", "", "", "", "D", "256"});
    Row(tables.PropertyTable, 2, {"8.00", "", "", "", "", "", "", "CL～CM", "0"});
    Row(tables.PropertyTable, 3, {"12.00", "", "", "", "", "", "", "CM～", "256"});
    Row(tables.PropertyTable, 4, {"16.00", "", "", "", "", "", "", "CHNCM", "0"});
    Row(tables.PropertyTable, 5, {"22.00", "", "", "", "", "", "", "N", "256"});
    Row(tables.PropertyTable, 6, {"25.00", "", "", "", "", "", "", "CLN", "256"});
    Row(tables.PropertyTable, 7, {"27.00", "", "", "", "", "", "", "", "256"});
    // An N value between the two full scales of the graph (50 and 60).
    tables.NValueTable.At(12, 2) = "58";
    for (int k = 1; k <= 12; ++k) {
        const std::string depth = StrPrintf("%.2f", 1.0 + 2.0 * k);
        tables.CoreRqdTable.At(k, 1) = depth;
        // Rows 3 and 4 hold the RQD on both sides of the value whose figure
        // turns to the other side of its point.
        tables.CoreRqdTable.At(k, 2) = FormatInt((k * 17) % 100);
        tables.CoreRqdTable.At(k, 3) = FormatInt(5 + (k * 13) % 60);
        // Flags: the RQD step from the zero side (8) and closed at its bottom
        // (16); the core length at the row's depth (2) and a break before it (4).
        const char* const flags[] = {"1", "1", "1", "1", "9", "17", "3", "1", "5", "1", "1", "1"};
        tables.CoreRqdTable.At(k, 4) = flags[k - 1];
        if (k == 3 || k == 4) tables.CoreRqdTable.At(k, 3) = k == 3 ? "80" : "81";
        tables.MiniRamTable.At(k, 1) = StrPrintf("%.2f", 0.5 * k);
        // One Nd stopped short of its 20 cm.
        tables.MiniRamTable.At(k, 2) = k == 5 ? "" : k == 10 ? "40/10" : FormatInt(3 + (k * 11) % 40);
        tables.MiniRamTable.At(k, 4) = k == 8 ? "1" : "0";
    }
    Row(tables.SampleTable, 1, {"2.00", "2.80", "P-1", "UD", "Wn", "0"});
    Row(tables.SampleTable, 2, {"6.00", "6.45", "T-1", "SPT", "", "1"});
    Row(tables.SampleTable, 3, {"11.00", "11.80", "T-2", "RS", "qu", "0"});
    // In-situ tests: a symbol at each of its positions (below, centred on
    // and above its depth), each range kind that has a strip, one beyond
    // them and one range that ends where it starts.
    Row(tables.InsituTestTable, 1, {"4.00", "4.50", "LLT-1", "K=2E-5", "1", "LLT", "0", "117"});
    Row(tables.InsituTestTable, 2, {"9.00", "9.60", "PMT-2", "E=35", "2", "PMT", "1", "117"});
    Row(tables.InsituTestTable, 3, {"14.00", "14.80", "SCT-3", "", "3", "SCT", "2", "0"});
    Row(tables.InsituTestTable, 4, {"17.00", "18.00", "", "", "4", "孔内", "1", "1"});
    Row(tables.InsituTestTable, 5, {"20.00", "20.00", "", "", "1", "点", "1", "0"});
    Row(tables.LugeonTable, 1, {"12.00", "14.00", "2.5", "12.3", "0", "0", "2", "100", "11",
                                "0.5,10,1.0,25,1.5,40,1.0,30,0.5,15"});
    Row(tables.LugeonTable, 2, {"18.00", "20.00", "1.8", "150", "0", "0", "2", "100", "0",
                                "0.5,60,1.0,120,1.5,170,"});
    // Values on both sides of the one whose figure turns to the other side.
    Row(tables.LugeonTable, 3, {"21.00", "22.00", "", "40", "0", "0", "2", "100", "0", ""});
    Row(tables.LugeonTable, 4, {"23.00", "24.00", "", "41", "0", "0", "2", "100", "0", ""});
    // A test without a value ends the steps: the one after it is not drawn.
    Row(tables.LugeonTable, 5, {"25.00", "26.00", "", "", "0", "0", "2", "100", "0", ""});
    Row(tables.LugeonTable, 6, {"27.00", "28.00", "", "30", "0", "0", "2", "100", "0", ""});
    return WriteLogFile(path, tables);
}

// A simple dynamic cone sounding to 6 m: its heading, three layers and an Nd
// every 0.2 m, one reading without a value and one that starts a new curve.
bool WriteConeLog(const fs::path& path) {
    std::string text;
    AppendLine(text, "$$_PDCQUARN");
    AppendLine(text, "$$Z_");
    for (int n = 1; n <= 49; ++n) {
        const char* value = n == 1 ? "簡易動的コーン貫入試験" : n == 5 ? "C-1" : n == 12 ? "T.P." :
                            n == 13 ? "510.40" : n == 16 ? "6.00" : "";
        AppendLine(text, value);
    }
    AppendLine(text, "$$A_");
    AppendLine(text, "1.40,盛土,,,,,,,,,");
    AppendLine(text, "3.60,砂,,,,,,,,,");
    AppendLine(text, "6.00,粘土,,,,,5,,,,");
    AppendLine(text, "$$c_");
    for (int k = 1; k <= 30; ++k) {
        const std::string nd = k == 7 ? "" : FormatInt(2 + (k * 7) % 23);
        AppendLine(text, StrPrintf("%.2f,%s,,%s", 0.2 * k, nd.c_str(), k == 16 ? "1" : "0"));
    }
    return WriteFileAtomically(path, text);
}

// Every layer mark, alone, with a second name that has a pattern and with one
// that has none; an unnamed layer without a pattern; two names sharing a
// layer with the boundary under one part, the other or both, at shares
// inside and outside 1..99; over the sample's tests.
bool WritePatternLog(const fs::path& path) {
    LogTables tables;
    FillSampleLog(tables);
    RecordTable& a = tables.LayerTable;
    for (int row = 1; row <= a.RowBound(); ++row) {
        for (int f = 1; f <= a.FieldCount(); ++f) a.At(row, f).clear();
    }
    const struct {
        const char* bottom;
        const char* name;
        const char* second;
        const char* share;
        const char* flags;  // 4: the boundary under the (first) name, 16: under the second
    } layers[] = {
        {"1.00", "旧表土", "", "", "4"},       {"2.00", "表土", "砂", "60", "4"},
        {"3.00", "", "", "", "0"},           {"4.50", "耕作土", "", "", "4"},
        {"6.00", "埋土", "コンクリート", "70", "4"}, {"8.00", "盛土", "", "", "4"},
        {"11.00", "砂礫", "", "", "4"},       {"14.00", "粘土", "シルト", "30", "4"},
        {"17.00", "砂", "粘土", "0", "16"},   {"20.00", "礫", "砂", "99", "20"},
        {"25.00", "シルト", "砂", "100", "20"}, {"30.00", "泥岩", "", "", "4"},
    };
    int row = 1;
    for (const auto& l : layers) {
        Row(a, row++, {l.bottom, l.name, l.second, "", "", "", l.flags, "", l.share});
    }
    return WriteLogFile(path, tables);
}

// The sample Swedish sounding with a reading that has no load (the curve
// breaks there) and a step drawn back to the zero side above and below it.
bool WriteSwedishLog(const fs::path& path, std::string& error) {
    std::string text;
    if (!ReadFileBytes(SourcePath("samples/sample.sdw"), text)) {
        error = "cannot read samples/sample.sdw";
        return false;
    }
    const struct {
        const char* from;
        const char* to;
    } changes[] = {
        {"1.00,,2.50,,4,,,,シルト,500,0", ",,2.50,,,,,,シルト,500,0"},
        {"1.00,,3.25,,60,,,,砂,200,0", "1.00,,3.25,,60,,,,砂,200,3"},
    };
    for (const auto& c : changes) {
        const size_t at = text.find(c.from);
        if (at == std::string::npos) {
            error = std::string("samples/sample.sdw no longer holds ") + c.from;
            return false;
        }
        text.replace(at, std::string_view(c.from).size(), c.to);
    }
    return WriteFileAtomically(path, text);
}

}  // namespace

// Twelve borings 6 m apart: eight of the alternation log, the pattern log
// second, and the second sample, with the flag, the sample and in-situ marks
// and the water mark each at another of their positions, every third one
// reversed and every other one with its frames in another order and every
// curve in its graphs, then a Swedish sounding and the cone, and a last
// ruler moved clear of the cone; over them a sketch layer of each hatch and
// three drawn as lines, a layer after the end of the list, and three title
// notes.
bool WriteSectionFixture(const fs::path& folder, fs::path& file, std::string& error) {
    const fs::path alternation = folder / "alternation.kvw";
    const fs::path patterns = folder / "patterns.kvw";
    const fs::path swedish = folder / "swedish.sdw";
    const fs::path cone = folder / "cone.txt";
    if (!WriteSwedishLog(swedish, error)) return false;
    if (!WriteAlternationLog(alternation) || !WritePatternLog(patterns) || !WriteConeLog(cone)) {
        error = "cannot write the fixture's logs in " + folder.string();
        return false;
    }
    RecordingSink sink;
    SectionState state;
    const fs::path work = folder / "work";
    fs::create_directories(work);
    state.Work = SectionWorkFiles::In(work);
    const fs::path master = fs::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
    LoadSectionSoilNames(state.GeoNames, master, 0, sink);
    LoadSectionSoilNames(state.GeoNames, master, 1, sink);

    std::vector<PlacedRow> rows;
    for (int i = 0; i < 12; ++i) {
        const fs::path log = i == 1 ? patterns : i < 9 ? alternation
                             : i == 9 ? SourcePath("samples/sample2.kvw")
                             : i == 10 ? swedish
                                       : cone;
        PlacedRow row = PlaceLog(log, 6.0 * i + 2, state.System, state.Line, sink);
        row[14] = FormatInt(i % 8);
        row[15] = i % 3 == 2 ? "1" : "0";
        if (i < 10) {
            if (i % 2 == 0) {
                // Every curve the log's graphs can draw, one reversed graph.
                const char* curves1[] = {"N値", "RQD", "最大コア長", "Nd"};
                const char* maxima1[] = {"50", "100", "100", "50"};
                for (int k = 0; k < 4; ++k) {
                    row[19 + k] = curves1[k];
                    row[23 + k] = maxima1[k];
                }
                row[18] = i % 4 == 2 ? "1" : "0";
                row[36] = i % 4 == 0 ? "1" : "0";
                row[37] = "ルジオン値";
                row[38] = "Nd";
                row[41] = "50";
                row[42] = "50";
                // Graph 2's grid and both its scale lines, the second with
                // a step of its own.
                const char* scale2[] = {"25", "Lu", "0", "50", "10", "Nd", "0", "50", "25"};
                for (int k = 0; k < 9; ++k) row[45 + k] = scale2[k];
                row[10] = "柱状図";
                row[11] = "岩級";
                row[12] = "グラフ１";
                row[13] = "グラフ２";
            } else {
                row[10] = "グラフ１";
                row[11] = "岩級";
                row[12] = "柱状図";
                row[13] = "グラフ２";
            }
            row[16] = FormatInt(i % 9);
            row[17] = FormatInt((i + 4) % 9);
            // Every water-mark place, and of the reversed borings (2, 5, 8)
            // the places 3, 0 and 2, whose sides swap.
            const int waterPlace[] = {0, 1, 3, 2, 4, 0, 5, 3, 2, 1};
            row[4] = WaterMarkFromDialog(waterPlace[i], "1.5", "40");
            if (IsNumericStart(row[5]) != 1) row[5] = " 2.40  ";
            // The deepest layer (to 30.00 m) is drawn down to a boring depth
            // up to 1.01 m below it, not to one further down.
            if (i == 4) row[8] = "31.01";
            if (i == 6) row[8] = "31.02";
            // Figures of the first graph every 2 from 0 to 50: more than the
            // scale holds, so it ends at its last figure.
            if (i == 1) {
                row[29] = "0";
                row[30] = "50";
                row[31] = "2";
            }
        } else if (i == 10) {
            // The Swedish scale and curve at their smallest maximum.
            row[24] = "200";
            row[34] = "200";
        } else {
            // The cone's Nd figures alternate between two places.
            row[36] = "1";
        }
        rows.push_back(row);
    }
    // A ruler after the cone, on its graph: it stands beside it, its labels
    // to its right, and it is the last row, so no other ruler follows.
    PlacedRow ruler{};
    ruler[1] = "69";
    rows.push_back(ruler);
    StoreBoringRows(rows, state.Borings);
    state.Line.RulerTitle = "標高(m)";
    FillPerPageValues(state.Line, state.System, 210, 297);

    // Layer k: four points over the borings, the hatch of entry k; the last
    // three drawn as lines, whose width is their hatch code where it is one
    // of the list (6, the widest) and 1 where it is not (7).
    const char* const lineHatches[] = {"6 │", "7", "0 ■"};
    int point = 1;
    for (int k = 0; k < 10; ++k) {
        const double x0 = 10 * (6.8 * k + 3);
        const double corners[4][2] = {{x0, -508}, {x0 + 50, -507}, {x0 + 45, -503}, {x0 + 5, -504}};
        std::string outline;
        for (const auto& c : corners) {
            state.Points[point] = SketchPoint{c[0], c[1]};
            outline += FormatInt(point++) + ",";
        }
        SketchLayerTable& layers = state.Layers;
        layers.At(k + 1, 1) = FormatInt(k + 1);
        layers.At(k + 1, 2) = StrPrintf("0x%06X", 0x203040 * (k + 1) & 0xffffff);
        layers.At(k + 1, 3) = k < 7 ? kHatchEntries[k] : lineHatches[k - 7];
        layers.At(k + 1, 4) = k < 7 ? "0" : "1";
        layers.At(k + 1, 5) = outline;
    }
    // A row numbered 0 ends the layers: the one after it is not drawn.
    state.Layers.At(11, 1) = "0";
    for (int f = 2; f <= 5; ++f) state.Layers.At(12, f) = state.Layers.At(1, f);
    state.Layers.At(12, 1) = "12";
    state.Notes[1] = TitleNote{40, -520, "断面図　A-A'", "1"};
    state.Notes[2] = TitleNote{300, -490, "縮尺 1:100", "2"};
    // A note without a font number takes the first font.
    state.Notes[3] = TitleNote{440, -513, "A'", ""};

    file = folder / "fixture.ksw";
    if (!RebuildSectionWorkFiles(state, sink) || !WriteTitleNotes(state, state.Work, sink) ||
        !WriteSketchPointsLayers(state, state.Work, sink) ||
        !SaveSectionFile(file, state.Work, state, sink)) {
        error = "cannot write the section fixture in " + folder.string();
        return false;
    }
    return true;
}

void SetOtherSectionOptions(SectionState& state) {
    SectionSystemSettings& s = state.System;
    s.FlagShowNo = 0;
    s.NValueGraphMax = 1;  // N values above 60 drawn as beyond the scale
    s.NValueOverflowSymbol = 2;
    s.NValueCircleRadius = "0.6";
    s.RockClassVertical = 1;
    s.OverMaxLabel = 1;
    s.NValueTextPos = 4;
    s.RqdValueShown = 1;
    s.CoreLengthValueShown = 1;
    s.LugeonValueMode = 1;
    s.InsituPatternRange = 1;
    // Black and white: the elevation lines dashed, the grids dotted and dashed.
    s.ColorMode = 1;
    s.ElevLineDash = 24;
    s.ElevLineGap = 12;
    s.Graph1GridStyle = 1;
    s.Graph2GridStyle = 2;
    s.Graph2GridWidth = 2;
    s.UndisturbedSampleMark = 0;
    s.DisturbedSampleMark = 1;
    s.RulerLineWidth = 2;
    s.RulerDoubleLine = 1;
    s.ElevLineAcrossGraphs = 0;
    s.WaterMarkLineWidth = 2;
    s.PatternMono = 1;
    s.PatternLineWidthChoice = 1;
    s.PatternMixMarks = 1;
    // Each font slot of its own size, so that every text shows its slot, and
    // the scale figures in a colour.
    const double sizes[] = {0, 12, 7, 6.5, 7.5, 5.5, 10, 9};
    for (int slot = 1; slot <= 7; ++slot) state.Fonts[slot].Size = sizes[slot];
    state.Fonts[4].Color = 0x800000;
    state.Fonts[1].Underline = 1;
    SectionSettingsLine& line = state.Line;
    line.SplitTopsoil = 1;
    line.AlternationLines = 1;
    line.SwedishOverMaxMode = 3;
    line.SwedishInvalidMode = 0;
    line.SoundingPlotPosition = 1;
}
