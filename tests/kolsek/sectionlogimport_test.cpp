#include "kolsek/core/sectionlogimport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionlogorder.h"
#include "logstore/logdocument.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
#include "tests/support/damagedtext.h"
#include "tests/support/endswithin.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/stoppedsave.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

void Feed(SectionState& state, int kind, const std::vector<std::string>& lines, int row = -1) {
    SectionLogImporter importer(state);
    for (const std::string& line : lines) importer.ImportLogLine(kind, line, row);
}

TEST(SectionLogImport, EditorLinesFillTheTablesWithinBounds) {
    SectionState state;
    std::vector<std::string> lines{"$$A", "1.00,砂,,,,,,S,,,", "$$", "2.00,粘土,,,600.0,,,C,,,",
                                   "$$O", "1,90,,", "2,80,,"};
    Feed(state, kLogKindCurrent, lines);
    const SectionLogTables& logs = state.Logs;
    EXPECT_EQ(logs.Layers.At(2, 2), "粘土");  // "$$" alone changes no section
    EXPECT_EQ(logs.Layers.At(1, 5), "0.0");   // no soil names: pattern 0
    EXPECT_EQ(logs.CoreRecovery.At(1, 2), "90");
    EXPECT_EQ(logs.CoreRecovery.At(2, 2), "");  // one core recovery row only
}

TEST(SectionLogImport, SwedishLayersMergeByNameUntilTheClosingBit) {
    SectionState state;
    Feed(state, kLogKindSwedishJ,
         {"$$_SWJQUARN3", "$$A",
          "0.25,,0.50,,10,,,,砂,200,0", "0.50,,1.00,,20,,,,砂,200,0",
          "0.75,,1.50,,30,,,,砂,200,4",  // closes the layer here
          "1.00,,2.00,,40,,,,砂,200,0", "1.00,,2.50,,50,,,,粘土,600,1",
          "$$C", "1,n1,m1", "2,n2,m2"});
    const RecordTable& layers = state.Logs.Layers;
    EXPECT_EQ(layers.At(1, 1), "1.50");
    EXPECT_EQ(layers.At(1, 7), "20");
    EXPECT_EQ(layers.At(2, 1), "2.00");
    EXPECT_EQ(layers.At(2, 2), "砂");
    EXPECT_EQ(layers.At(2, 7), "4");
    EXPECT_EQ(layers.At(3, 2), "粘土");
    EXPECT_EQ(layers.At(3, 5), "600");
    EXPECT_EQ(layers.At(4, 1), "");
    const RecordTable& n = state.Logs.NValues;
    EXPECT_EQ(n.At(5, 1), "2.50");
    EXPECT_EQ(n.At(5, 4), "1.00");
    EXPECT_EQ(n.At(5, 5), "50");
    EXPECT_EQ(n.At(5, 6), "1");
    EXPECT_EQ(n.At(2, 2), "n2");
    EXPECT_EQ(n.At(2, 3), "m2");

    SectionState c;
    Feed(c, kLogKindSwedishC, {"$$A", "0.25,,0.50,,10,,ローム,900,,,0"});
    EXPECT_EQ(c.Logs.Layers.At(1, 2), "ローム");
    EXPECT_EQ(c.Logs.Layers.At(1, 5), "900");
}

TEST(SectionLogImport, ConeLayersGet247AndNdRows) {
    SectionState state;
    Feed(state, kLogKindCone, {"$$A", "1.00,砂,,,,,,,,,", "2.00,礫,,,,,5,,,,", "$$c", "0.1,3,4,5"});
    EXPECT_EQ(state.Logs.Layers.At(1, 7), "247");
    EXPECT_EQ(state.Logs.Layers.At(2, 7), "5");
    EXPECT_EQ(state.Logs.MiniRam.At(1, 4), "5");
}

// A log's copy and a cone file keep 150 mini-ram rows: the 150th is read,
// written into the copy and read back, the 151st is not.
TEST(SectionLogImport, MiniRamRowsUpToThe150th) {
    std::vector<std::string> lines{"$$c"};
    for (int row = 1; row <= 151; ++row) {
        lines.push_back(std::to_string(row) + ".00," + std::to_string(row) + ",,");
    }
    for (const int kind : {kLogKindCurrent, kLogKindCone}) {
        SCOPED_TRACE(kind);
        SectionState state;
        Feed(state, kind, lines);
        EXPECT_EQ(state.Logs.MiniRam.CountPresent(), 150);
        EXPECT_EQ(state.Logs.MiniRam.At(150, 2), "150");
        EXPECT_EQ(state.Logs.MiniRam.At(151, 1), "");

        SectionState back;
        Feed(back, kLogKindCurrent, SplitLines(EmbeddedLogText(state.Logs)));
        EXPECT_EQ(back.Logs.MiniRam.CountPresent(), 150);
        EXPECT_EQ(back.Logs.MiniRam.At(150, 1), "150.00");
    }
}

TEST(SectionLogImport, AlternationNamesArePrepared) {
    const struct {
        const char* name;
        const char* aux;
        const char* connector;
        const char* code;
        const char* flags;
        const char* f2;
        const char* f3;
        const char* f9;
        const char* f10;
        const char* f11;
        const char* f7;
    } cases[] = {
        {"砂・粘土互層", "", "", "", "1", "砂", "粘土", "49", "・", "互層", "257"},
        {"砂･粘土互層", "", "", "7", "", "砂", "粘土", "7", "･", "互層", "256"},
        {"互層", "", "", "", "", "互層", "", "98", " ", "", ""},
        {"砂", "礫", "(", "", "", "砂", "礫", "50", "(", ")", ""},
        {"砂", "礫", "（", "", "", "砂", "礫", "50", "（", "）", ""},
        {"砂", "礫", "・", "", "", "砂", "礫", "52", "・", "", ""},
    };
    for (const auto& c : cases) {
        SectionLogTables logs;
        RecordTable& t = logs.Layers;
        t.At(1, 1) = "1.00";
        t.At(1, 2) = c.name;
        t.At(1, 3) = c.aux;
        t.At(1, 7) = c.flags;
        t.At(1, 9) = c.code;
        t.At(1, 11) = c.connector;  // field 10 is taken from field 11 first
        PrepareSectionLayerNames(logs);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.At(1, 2), c.f2);
        EXPECT_EQ(t.At(1, 3), c.f3);
        EXPECT_EQ(t.At(1, 9), c.f9);
        EXPECT_EQ(t.At(1, 10), c.f10);
        EXPECT_EQ(t.At(1, 11), c.f11);
        EXPECT_EQ(t.At(1, 7), c.f7);
        // Rows split with a closing text stay as they are: the renderer
        // prepares at every drawing, and logs placed from the editor arrive
        // split already.
        if (std::string(c.f11).empty()) continue;
        const std::vector<std::string> once{t.At(1, 2), t.At(1, 3), t.At(1, 9), t.At(1, 10),
                                            t.At(1, 11), t.At(1, 7)};
        PrepareSectionLayerNames(logs);
        EXPECT_EQ((std::vector<std::string>{t.At(1, 2), t.At(1, 3), t.At(1, 9), t.At(1, 10),
                                            t.At(1, 11), t.At(1, 7)}),
                  once);
    }
}

TEST(SectionLogImport, EmbeddedCopyReadsBackThroughTheEditorParser) {
    SectionState state;
    SectionLogTables& logs = state.Logs;
    logs.Layers.At(1, 1) = "1.00";
    logs.Layers.At(1, 2) = "砂";
    logs.Layers.At(1, 5) = "200.0";
    logs.Layers.At(1, 8) = "S";
    logs.Layers.At(1, 11) = "a,b";
    logs.CoreRecovery.At(1, 1) = "1";
    logs.Lugeon.At(1, 1) = "5.00";
    logs.Lugeon.At(1, 9) = "nine";
    logs.Lugeon.At(1, 10) = "ten";
    const std::string text = EmbeddedLogText(logs);
    EXPECT_EQ(text.substr(0, 5), "$$A\r\n");
    EXPECT_NE(text.find("\r\n$$P\r\n5.00,,,,,,,,nine\r\n"), std::string::npos);
    EXPECT_EQ(text.find("ten"), std::string::npos);

    SectionState back;
    Feed(back, kLogKindCurrent, SplitLines(text));
    EXPECT_EQ(back.Logs.Layers.At(1, 11), "a,b");
    EXPECT_EQ(back.Logs.Layers.At(1, 5), "200.0");
    EXPECT_EQ(back.Logs.Lugeon.At(1, 9), "nine");
    EXPECT_EQ(back.Logs.CoreRecovery.At(1, 1), "1");
}

TEST(SectionLogImport, TheEditorsLogFileGoesThroughItsLoadPath) {
    SectionState state;
    RecordingSink sink;
    int kind = kLogKindCurrent;
    ASSERT_TRUE(ReadLogIntoSection(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw", kind,
                                   state, sink));
    EXPECT_EQ(kind, kLogKindCurrent);
    EXPECT_GT(state.Logs.Layers.CountPresent(), 0);
    EXPECT_TRUE(sink.messages.empty());

    kind = kLogKindCurrent;
    EXPECT_FALSE(ReadLogIntoSection("/nonexistent/x.kvw", kind, state, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

// A log whose layers and tests run backwards, or whose water level stands
// at a depth no boring reaches, is drawn as it stands, wrongly: the section
// tells it with the log's name, as the editor does.
TEST(SectionLogImport, RowsDrawnWronglyAreToldWithTheLogsName) {
    const struct {
        const char* fixture;
        int id;
        const char* firstRow;
        RecordTable SectionLogTables::*table;
        const char* keptAsRead;  // field 1 of row 1 of that table
    } cases[] = {
        {"depths-run-backwards", kMessageDepthsOutOfOrder, "地質 色調 2 行目",
         &SectionLogTables::Layers, "30.00"},
        {"absurd-depths", kMessageAbsurdDepths, "水位 1 行目 (1e300)",
         &SectionLogTables::WaterLevels, "1e300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path log =
            fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures" / c.fixture / "log.kvw";
        SectionState state;
        RecordingSink sink;
        int kind = kLogKindCurrent;
        ASSERT_TRUE(ReadLogIntoSection(log, kind, state, sink));
        ASSERT_EQ(sink.Ids(), std::vector<int>{c.id});
        EXPECT_EQ(sink.messages[0].argument.rfind("( " + log.string() + " )\n" + c.firstRow, 0), 0u);
        EXPECT_EQ((state.Logs.*(c.table)).At(1, 1), c.keptAsRead);
    }
}

// Rows of a placed log that the section's tables do not hold are told with
// the log's name, in the editor's words: the editor's load leaves out the
// rows beyond its tables' bounds (205 samples, 53 water levels), and the
// section keeps fewer samples than the editor (100), so those two add up.
// Tables the section does not draw (161 drilling rows) and the P-Q values
// it keeps none of (82 in a Lugeon test) are not named. A sounding file
// beyond its tables' bounds is told the same way.
TEST(SectionLogImport, RowsTheSectionDoesNotHoldAreToldWithTheLogsName) {
    TempDir dir;
    std::string swedish = "$$_SWJQUARN3\r\n$$A\r\n";
    for (int row = 1; row <= 252; ++row) {
        swedish += "0.25,," + std::to_string(row * 0.25) + ",,10,,,,砂,200,0\r\n";
    }
    std::string cone = "$$_PDCQUARN\r\n$$A\r\n40.00,砂,,,,,,,,,\r\n$$c\r\n";
    for (int row = 1; row <= 153; ++row) cone += std::to_string(row * 0.25) + ",3,,1\r\n";
    const struct {
        fs::path log;
        int kind;
        const char* told;
        RecordTable SectionLogTables::*table;
        int kept;
    } cases[] = {
        {fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures/log-over-the-bounds/log.kvw",
         kLogKindCurrent, "室内試験 試料 105 行 ( 上限 100 行 )\n水位 3 行 ( 上限 50 行 )",
         &SectionLogTables::Samples, 100},
        {dir.Write("long.sdw", swedish), kLogKindSwedishJ, "Ｎ値 2 行 ( 上限 250 行 )",
         &SectionLogTables::NValues, 250},
        {dir.Write("long.pdw", cone), kLogKindCone, "その他試験 3 行 ( 上限 150 行 )",
         &SectionLogTables::MiniRam, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log.string());
        SectionState state;
        RecordingSink sink;
        int kind = c.kind;
        ASSERT_TRUE(ReadLogIntoSection(c.log, kind, state, sink));
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRowsLeftOut});
        EXPECT_EQ(sink.messages[0].argument, "( " + c.log.string() + " )\n" + c.told);
        EXPECT_EQ((state.Logs.*(c.table)).CountPresent(), c.kept);
    }
}

// A log that a save stopped between its write and its truncate left half
// written is placed with that save's whole content, and the user is told,
// whichever of its names was placed (a hard link beside it or in another
// folder, a symbolic link).
TEST(SectionLogImport, ALogASaveWasStoppedInIsReadWholeAndSaysSo) {
    for (const char* name : {"a.kvw", "link.kvw", "other/link.kvw", "other/symlink.kvw"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        std::string sample;
        ASSERT_TRUE(ReadFileBytes(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw", sample));
        const fs::path path = dir.Write("a.kvw", sample);
        fs::create_hard_link(path, dir.Path() / "link.kvw");
        fs::create_directories(dir.Path() / "other");
        fs::create_hard_link(path, dir.Path() / "other/link.kvw");
        fs::create_symlink(path, dir.Path() / "other/symlink.kvw");
        std::string whole;
        ASSERT_TRUE(ReadFileBytes(
            fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures/hand-written-log/log.kvw", whole));
        ASSERT_LT(whole.size(), sample.size());
        if (!KilledAtTruncate([&] { WriteFileAtomically(path, whole); })) {
            GTEST_SKIP() << "this system cannot stop a process at its truncate";
        }
        SectionState state;
        RecordingSink sink;
        int kind = kLogKindCurrent;
        ASSERT_TRUE(ReadLogIntoSection(dir.Path() / name, kind, state, sink));
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSaveLeftoverRestored});
        EXPECT_NE(sink.messages[0].argument.find(name), std::string::npos);
        std::string now;
        ASSERT_TRUE(ReadFileBytes(path, now));
        EXPECT_EQ(now, whole);
        SectionState expected;
        RecordingSink quiet;
        int expectedKind = kLogKindCurrent;
        ASSERT_TRUE(ReadLogIntoSection(dir.Write("whole.kvw", whole), expectedKind, expected, quiet));
        EXPECT_EQ(state.Logs.Layers.CountPresent(), expected.Logs.Layers.CountPresent());
        EXPECT_EQ(state.Logs.Layers.At(1, 1), expected.Logs.Layers.At(1, 1));
    }
}

// A placed log or sounding saved again as UTF-8 is placed as the file is,
// and one cut inside its last line as it stands, each told as the editor
// tells it; one cut inside a character is refused by its line, not as a file
// not found.
struct PlacedFile {
    const char* name;
    int kind;
};

void PrintTo(const PlacedFile& file, std::ostream* os) { *os << file.name; }

class DamagedPlacedLog
    : public ::testing::TestWithParam<std::tuple<PlacedFile, TextDamage>> {};

TEST_P(DamagedPlacedLog, IsToldAsTheEditorTellsIt) {
    const auto& [file, damage] = GetParam();
    const std::string whole = ReadAll(fs::path(KOLV_SOURCE_DIR) / "samples" / file.name);
    TempDir dir;
    SectionState expected;
    RecordingSink quiet;
    int kind = file.kind;
    ASSERT_TRUE(ReadLogIntoSection(dir.Write(std::string("whole-") + file.name, whole), kind,
                                   expected, quiet));

    const std::string bytes = Damaged(whole, damage);
    const fs::path path = dir.Write(file.name, bytes);
    SectionState state;
    RecordingSink sink;
    kind = file.kind;
    const bool placed = ReadLogIntoSection(path, kind, state, sink);
    const std::string fileAndLine = FileAndLastLine(path.string(), bytes);
    switch (damage) {
        case TextDamage::SavedAsUtf8:
            ASSERT_TRUE(placed);
            ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageReadFromUtf8});
            EXPECT_EQ(sink.messages[0].argument, path.string());
            EXPECT_EQ(EmbeddedLogText(state.Logs), EmbeddedLogText(expected.Logs));
            break;
        case TextDamage::CutInsideTheLastLine:
            ASSERT_TRUE(placed);
            ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageLastLineWithoutItsEnd});
            EXPECT_EQ(sink.messages[0].argument, fileAndLine);
            break;
        case TextDamage::CutInsideACharacter:
            EXPECT_FALSE(placed);
            ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageCutInsideACharacter});
            EXPECT_EQ(sink.messages[0].argument, fileAndLine);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedPlacedLog,
    ::testing::Combine(::testing::Values(PlacedFile{"sample.kvw", kLogKindCurrent},
                                         PlacedFile{"sample.sdw", kLogKindSwedishJ}),
                       ::testing::Values(TextDamage::SavedAsUtf8,
                                         TextDamage::CutInsideTheLastLine,
                                         TextDamage::CutInsideACharacter)),
    [](const auto& info) {
        std::ostringstream name;
        name << (std::get<0>(info.param).kind == kLogKindCurrent ? "Log" : "Sounding") << "_";
        PrintTo(std::get<1>(info.param), &name);
        return name.str();
    });

class LogFiles : public ::testing::Test {
protected:
    TempDir dir;
    SectionState state;
    RecordingSink sink;
    void SetUp() override { state.Work = SectionWorkFiles::In(dir.Path()); }
    void Place(int row, const char* distance, std::string log, const char* elevation,
               const char* depth) {
        state.Borings.At(row, 1) = distance;
        state.Borings.At(row, 2) = std::move(log);
        state.Borings.At(row, 7) = elevation;
        state.Borings.At(row, 8) = depth;
        state.Borings.At(row, 9) = "510";
    }
};

TEST_F(LogFiles, AutomaticRulerAndTrailingDummy) {
    const std::string log = (fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw").string();
    Place(1, "10.00", log, "12.3", "30.00");
    Place(2, "50.00", log, "8.0", "29.50");
    state.Line.DistanceScale = 200;
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    EXPECT_EQ(state.Line.RulerTop, 12);
    EXPECT_EQ(state.Line.RulerBottom, -22);
    EXPECT_DOUBLE_EQ(state.Line.FigureTopElevation, 17.0);
    EXPECT_EQ(state.Line.PageStartDistance, -2);
    EXPECT_EQ(state.Borings.At(0, 1), "0");
    EXPECT_EQ(state.Borings.At(3, 1), "70.00");
    EXPECT_EQ(state.Borings.At(3, 2), "");

    std::vector<std::string> main;
    ASSERT_TRUE(ReadTextLines(state.Work.Main, main));
    EXPECT_EQ(main[0], "$$_ZKOLVZ100");
    EXPECT_EQ(main[1], "3");
    EXPECT_EQ(main.back(), "$$Z END");
    std::vector<std::string> settings;
    ASSERT_TRUE(ReadTextLines(state.Work.Settings, settings));
    EXPECT_EQ(settings[0], state.Line.Text());

    // Once set up, the ruler stays the user's.
    state.Line.RulerTop = 40;
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    EXPECT_EQ(state.Line.RulerTop, 40);
    EXPECT_TRUE(sink.messages.empty());
}

// A depth typed 5000.00 for 30.00 is told at the placement, with the row,
// field and value, and the ruler set up for a section not yet drawn reaches
// the boring as it is drawn, as far as its log (30.00 m below 12.30 m), not
// five kilometres down. A depth typed 5.00 for 30.00 is drawn as typed, the
// ruler set up to it, and told as short of its log in the same words.
TEST_F(LogFiles, TheAutomaticRulerReachesTheBoringsAsTheyAreDrawn) {
    const std::string log = (fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw").string();
    const struct {
        const char* typed;
        int told;
        int rulerBottom;
        double deepest;  // below elevation 0 (m)
    } cases[] = {{"5000.00", kMessageDepthsNotDrawn, -18, 30.00 - 12.30},
                 {"5.00", kMessageDepthsShortOfLogs, 0, 0.00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        state.SectionMaxElevation = 0;
        state.SectionMaxBottom = 0;
        state.Borings.ClearAll();
        sink.messages.clear();
        Place(1, "10.00", log, "12.30", c.typed);
        state.Borings.At(1, 3) = "B-1";
        state.Line.DepthPerPage = 27;
        ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
        EXPECT_EQ(state.Line.RulerTop, 12);
        EXPECT_EQ(state.Line.RulerBottom, c.rulerBottom);
        EXPECT_DOUBLE_EQ(state.SectionMaxBottom, c.deepest);
        ASSERT_EQ(sink.Ids(), std::vector<int>{c.told});
        EXPECT_EQ(sink.messages[0].argument,
                  "柱状図 1 行目 「B-1」 項目 8 「" + std::string(c.typed) + "」 データの最深 30.00 m");
    }
}

TEST_F(LogFiles, TheAutomaticRulerReadsAbsurdElevationsAsTheDrawingDoes) {
    // Elevation and depth come from the logs' headings as written there. A
    // boring whose elevation or depth is beyond reason (or no finite number)
    // takes no place in the figure and sets up no ruler.
    struct Case {
        const char* elevation;
        const char* depth;
        int top;
        int bottom;
    };
    const Case cases[] = {
        {"1e300", "20", 0, 0},    {"inf", "20", 0, 0},        {"12.3", "1e300", 0, 0},
        {"-1e300", "5", 0, 0},    {"12.3", "nan", 0, 0},      {"20000", "20", 20000, 0},
        {"-3000", "5000", 0, -8000},
    };
    const std::string log = (fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.elevation) + " " + c.depth);
        state.SectionMaxElevation = 0;
        state.SectionMaxBottom = 0;
        state.Borings.ClearAll();
        Place(1, "10.00", log, c.elevation, c.depth);
        ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
        EXPECT_EQ(state.Line.RulerTop, c.top);
        EXPECT_EQ(state.Line.RulerBottom, c.bottom);
        EXPECT_DOUBLE_EQ(state.Line.FigureTopElevation, c.top + 5.0);
    }
}

TEST_F(LogFiles, NoTrailingDummyWhenTheLastBoringHasNoLogAndOneWhenThereIsNone) {
    Place(1, "10.00", "", "1", "5");
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    EXPECT_EQ(state.Borings.At(2, 1), "");
    EXPECT_EQ(state.Borings.At(1, 7), "");  // a row without a log keeps fields 1 and 2

    state.Borings.ClearAll();
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    EXPECT_EQ(state.Borings.At(1, 1), "10.00");  // DistanceScale 100 x 0.1 m
}

// A log the section names that is no file (a folder; a FIFO nobody writes to
// would hold the placement for ever) or holds a line no row fills is told by
// name, as every open tells it, and the section keeps going without it.
TEST_F(LogFiles, ALogThatIsNoFileOrHasALineNoRowFillsIsNamed) {
    std::string longLog = ReadAll(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw");
    longLog.insert(longLog.find("$$A_\r\n") + 6,
                   "1.00," + std::string(kLongestTextLine, 'x') + "\r\n");
    const fs::path folder = dir.Path() / "folders";
    fs::create_directories(folder / "folder.kvw");
    fs::create_directories(folder / "folder.sdw");
    const struct {
        const char* name;
        fs::path log;
        int kind;
        int message;
    } cases[] = {
        {"fifo_log", MakeFifo(dir.Path() / "fifo.kvw"), kLogKindCurrent, kMessageNotARegularFile},
        {"fifo_sounding", MakeFifo(dir.Path() / "fifo.sdw"), kLogKindSwedishJ,
         kMessageNotARegularFile},
        {"long_line", dir.Write("long.kvw", longLog), kLogKindCurrent, kMessageLineTooLong},
        // A folder in the words every program has for one.
        {"folder_log", folder / "folder.kvw", kLogKindCurrent, kMessageFolderNotAFile},
        {"folder_sounding", folder / "folder.sdw", kLogKindSwedishJ, kMessageFolderNotAFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(1, "10.00", c.log.string(), "12.3", "20");
        state.Borings.At(1, 9) = std::to_string(c.kind);
        sink.messages.clear();
        ASSERT_TRUE(EndsWithin(20, [&] { RebuildSectionWorkFiles(state, sink); }));
        EXPECT_TRUE(RebuildSectionWorkFiles(state, sink));
        ASSERT_EQ(sink.Ids(), std::vector<int>{c.message});
        EXPECT_NE(sink.messages[0].argument.find(c.log.string()), std::string::npos);
        EXPECT_EQ(state.Logs.Layers.CountPresent(), 0);
    }
}

TEST_F(LogFiles, AVanishedLogKeepsItsPreviousCopy) {
    const fs::path log = dir.Write("moved.kvw", ReadAll(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw"));
    Place(1, "10.00", log.string(), "5", "30.00");
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    const std::string before = ReadAll(state.Work.Main);
    ASSERT_NE(before.find("$$A\r\n"), std::string::npos);
    fs::remove(log);
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    EXPECT_EQ(ReadAll(state.Work.Main), before);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

TEST_F(LogFiles, APlacementWhoseWorkFileCannotBeWrittenIsStillDrawnAndSaved) {
    // Whichever of the two files the placement writes fails, the section goes
    // on from the new placement: it is what the drawing reads, what a later
    // placement takes the old log copies from, and what Save writes.
    const fs::path sample = fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw";
    const fs::path log = dir.Write("moved.kvw", ReadAll(sample));
    const std::pair<const char*, fs::path SectionWorkFiles::*> blocked[] = {
        {"main", &SectionWorkFiles::Main}, {"settings", &SectionWorkFiles::Settings}};
    for (const auto& [name, member] : blocked) {
        SCOPED_TRACE(name);
        state.Borings.ClearAll();
        state.Unwritten = UnwrittenWorkTexts{};
        Place(1, "10.00", sample.string(), "12.3", "30.00");
        state.Line.DistanceScale = 100;
        ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));

        const fs::path file = state.Work.*member;
        fs::path older = file;
        older += ".older";
        fs::rename(file, older);
        fs::create_directory(file);
        Place(2, "50.00", log.string(), "8.0", "29.50");
        state.Line.DistanceScale = 250;
        sink.messages.clear();
        EXPECT_FALSE(RebuildSectionWorkFiles(state, sink));
        ASSERT_EQ(sink.Ids(), std::vector<int>{4011});
        EXPECT_EQ(sink.messages[0].argument, PathText(file));
        fs::remove(file);
        fs::rename(older, file);

        std::vector<std::string> main;
        ASSERT_TRUE(ReadMainWorkLines(state, state.Work, main));
        EXPECT_NE(std::find(main.begin(), main.end(), log.string()), main.end());

        // The moved log is gone: the next placement keeps the copy that the
        // failed write held.
        fs::rename(log, dir.Path() / "away.kvw");
        sink.messages.clear();
        EXPECT_TRUE(RebuildSectionWorkFiles(state, sink));
        EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
        fs::rename(dir.Path() / "away.kvw", log);
        std::vector<std::string> rebuilt;
        ASSERT_TRUE(ReadTextLines(state.Work.Main, rebuilt));
        EXPECT_EQ(rebuilt, main);

        // A move that fails to be written, then Save: the file holds the move.
        fs::rename(file, older);
        fs::create_directory(file);
        state.Borings.At(2, 1) = "60.00";
        state.Line.DistanceScale = 300;
        EXPECT_FALSE(RebuildSectionWorkFiles(state, sink));
        fs::remove(file);
        fs::rename(older, file);
        const fs::path out = dir.Path() / "out.ksw";
        ASSERT_TRUE(SaveSectionFile(out, state.Work, state, sink));
        TempDir otherDir;
        SectionState reopened;
        ASSERT_TRUE(OpenSectionFile(out, SectionWorkFiles::In(otherDir.Path()), reopened, sink));
        EXPECT_EQ(reopened.Borings.At(1, 1), "10.00");
        EXPECT_EQ(reopened.Borings.At(2, 1), "60.00");
        EXPECT_EQ(reopened.Borings.At(2, 2), log.string());
        EXPECT_EQ(reopened.Line.DistanceScale, 300);
    }
}

// Where a boring's log is read from, the program started in a folder of its
// own: a relative path beside the section file first, then from that folder;
// nothing else is made of a path.
TEST(LogPathOfASection, ARelativePathIsFoundBesideTheSectionFile) {
    TempDir dir;
    const fs::path section = dir.Path() / "site";
    for (const char* name : {"beside.kvw", "both.kvw", "logs/deeper.kvw", "up.kvw"}) {
        dir.Write(std::string(name) == "up.kvw" ? std::string(name) : "site/" + std::string(name), "x");
    }
    fs::create_directories(section / "folder.kvw");
    const fs::path elsewhere = dir.Write("elsewhere/beside.kvw", "x");
    WorkingFolder started;
    const fs::path here = fs::current_path();
    for (const char* name : {"both.kvw", "here.kvw"}) {
        std::ofstream(here / name) << "x";
    }
    struct Case {
        fs::path log;
        fs::path folder;
        fs::path expected;
    };
    const Case cases[] = {
        {"beside.kvw", section, section / "beside.kvw"},
        {"logs/deeper.kvw", section, section / "logs/deeper.kvw"},
        {"../up.kvw", section, section / "../up.kvw"},
        // Beside the section before the folder the program was started in.
        {"both.kvw", section, section / "both.kvw"},
        {"here.kvw", section, "here.kvw"},
        {"nowhere.kvw", section, "nowhere.kvw"},
        {"folder.kvw", section, "folder.kvw"},
        {elsewhere, section, elsewhere},
        // A section not yet saved anywhere.
        {"beside.kvw", fs::path(), "beside.kvw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log.string() + " in " + c.folder.string());
        EXPECT_EQ(ResolveLogPath(c.log, c.folder), c.expected);
    }
}

TEST_F(LogFiles, ASectionsRelativeLogsAreReadBesideItWhereverTheProgramStarted) {
    const std::string sample = ReadAll(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.kvw");
    const fs::path section = dir.Path() / "site";
    dir.Write("site/B-1.kvw", sample);
    dir.Write("site/logs/B-2.kvw", sample);
    WorkingFolder started;
    Place(1, "10.00", "B-1.kvw", "12.3", "30.00");
    Place(2, "50.00", "logs/B-2.kvw", "8.0", "29.50");
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink, section));
    EXPECT_EQ(sink.Ids(), std::vector<int>{});
    // The borings keep the paths as written, so the section and its logs can
    // move together; each has the copy of its log.
    EXPECT_EQ(state.Borings.At(1, 2), "B-1.kvw");
    EXPECT_EQ(state.Borings.At(2, 2), "logs/B-2.kvw");
    const std::string main = ReadAll(state.Work.Main);
    size_t copies = 0;
    for (size_t at = main.find("$$A\r\n1.20,"); at != std::string::npos;
         at = main.find("$$A\r\n1.20,", at + 1)) {
        ++copies;
    }
    EXPECT_EQ(copies, 2u) << main;

    // Without a section file they are looked for only where the program
    // started, and told by the path as written.
    ASSERT_TRUE(RebuildSectionWorkFiles(state, sink));
    EXPECT_EQ(sink.Ids(), (std::vector<int>{4010, 4010}));
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages[0].argument, "B-1.kvw");
}

TEST(PerPageValues, FilledFromThePaperWhenUnset) {
    SectionSettingsLine line;
    SectionSystemSettings system;
    line.DistanceScale = 200;
    FillPerPageValues(line, system, 210, 297);
    EXPECT_EQ(line.DistancePerPage, 200 * (210 - 10 - 10) / 1000);
    EXPECT_EQ(line.DepthPerPage, 100 * (297 - 10 - 10) / 1000);
    EXPECT_EQ(line.PageStartDistance, -2);
    EXPECT_DOUBLE_EQ(line.FigureTopElevation, 5.0);
    line.DepthPerPage = 7;
    line.FigureTopElevation = 3;
    FillPerPageValues(line, system, 210, 297);
    EXPECT_EQ(line.DepthPerPage, 7);
    EXPECT_DOUBLE_EQ(line.FigureTopElevation, 3.0);
}

}  // namespace
