// What every dialog of the layers, water levels, samples, properties and hole
// wall shares: OK on an unchanged log writes back exactly what was loaded,
// and Cancel after a change leaves the table byte for byte as it was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "kolv/entry/model/dailywaterlevelgrid.h"
#include "kolv/entry/model/geologycolorgrid.h"
#include "kolv/entry/model/holeprotectgrid.h"
#include "kolv/entry/model/rockpropertygrid.h"
#include "kolv/entry/model/samplegrid.h"
#include "kolv/entry/model/waterlevelgrid.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilereader.h"
#include "logstore/logfilewriter.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/logsections.h"
#include "tests/support/tempdir.h"

namespace {

using MakeGrid = std::function<std::unique_ptr<ListGridEditor>(LogTables&, MessageSink&,
                                                               PointerCounter&)>;

// One dialog as the shared tests need it: a name for failure messages, the table it edits, and a
// function that builds its grid over given tables. The grid comes back as its base class, so one
// loop can drive all of them.
struct LayerDialog {
    const char* name;
    RecordTable LogTables::*table;
    MakeGrid make;
};

// Built at the first call and kept until the program ends, so a grid or reader that refers to it
// never outlives it. No master is loaded into it.
const GeoNameDictionary& Dictionary() {
    static const GeoNameDictionary dictionary;
    return dictionary;
}

// The dialogs, each without masters (their lists stay empty).
std::vector<LayerDialog> LayerDialogs() {
    // Both the unchanged-OK test and the Cancel test loop over this list, so a dialog entered here
    // is covered by both, provided FullLog fills its table with at least two rows.
    return {
        {"WaterLevel", &LogTables::WaterLevelTable,
         [](LogTables& t, MessageSink& s, PointerCounter& p) {
             return std::make_unique<WaterLevelGrid>(t, s, p);
         }},
        {"DailyWaterLevel", &LogTables::DailyWaterLevelTable,
         [](LogTables& t, MessageSink& s, PointerCounter& p) {
             return std::make_unique<DailyWaterLevelGrid>(t, s, p);
         }},
        {"Sample", &LogTables::SampleTable,
         [](LogTables& t, MessageSink& s, PointerCounter& p) {
             return std::make_unique<SampleGrid>(t, s, p, std::filesystem::path());
         }},
        {"RockProperty", &LogTables::PropertyTable,
         [](LogTables& t, MessageSink& s, PointerCounter& p) {
             return std::make_unique<RockPropertyGrid>(t, s, p,
                                                       std::vector<std::filesystem::path>());
         }},
        {"HoleProtect", &LogTables::HoleWallTable,
         [](LogTables& t, MessageSink& s, PointerCounter& p) {
             return std::make_unique<HoleProtectGrid>(t, s, p,
                                                      std::vector<std::filesystem::path>());
         }},
        {"GeologyColor", &LogTables::LayerTable,
         [](LogTables& t, MessageSink& s, PointerCounter& p) {
             return std::make_unique<GeologyColorGrid>(t, Dictionary(), s, p,
                                                       std::filesystem::path());
         }},
    };
}

// The first row and first field of the list go to row 1 and field 1 of the table, whose index 0
// stays untouched. Fields that a short row leaves out are not changed either.
void Fill(RecordTable& table, const std::vector<std::vector<std::string>>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t f = 0; f < rows[r].size(); ++f) {
            table.At(static_cast<int>(r) + 1, static_cast<int>(f) + 1) = rows[r][f];
        }
    }
}

// A log holding every table these dialogs edit, in the forms they store,
// with texts that need the writer's protection (commas, quotes, "$$").
LogTables FullLog() {
    // The rows of each table rise by their first field, so a dialog that sorts on OK leaves them
    // where they are. Depths such as 3.5 and 4.125 are there on purpose beside two-decimal ones:
    // OK must not reformat a text nobody edited.
    LogTables t;
    Fill(t.LayerTable, {{"1.20", "表土", "", "暗褐", "10002.0", "", "247", "Ts", "50", "", ""},
                        {"5.50", "砂岩", "泥岩", "灰", "3000", "3100", "247", "Ss", "50", "", "互層"},
                        {"8.00", "粘土, 砂混じり", "", "", "200.1", "", "0", "C", "", "", ""}});
    // "$$Z_" has the form of a section mark like "$$A_", so as plain field text it would break the
    // file if it were written bare.
    Fill(t.WaterLevelTable, {{"-2.30", "4/12", "無水掘", "7"}, {"+0.125", "5/1", "$$Z_", "10"}});
    Fill(t.DailyWaterLevelTable, {{"3.5", "4/12", "-1.20", "-1.10", "認められず", "3.0", "2024", "0"},
                                  {"6.00", "4/13", "", "", "a, b", "", "", "1"}});
    Fill(t.SampleTable, {{"2.00", "2.45", "D-1", "D", "土粒子, 含水比", "1"},
                         {"4.125", "4.80", "T-1", "T", "\"一軸\"", "6"}});
    Fill(t.PropertyTable, {{"1.00", "", "硬い", "棒状", "", "", "", "CM", "267"},
                           {"3.50", "x", "", "", "密, 開口", "", "", "", "4"}});
    Fill(t.HoleWallTable, {{"0.00", "116", "CS", "崩壊", "", "T6", "62"},
                           {"10.50", "86", "M", "", "清水", "", "1"}});
    return t;
}

TEST(LayerDialogsRoundTrip, OkOnAnUnchangedLogSavesItBackByteIdentical) {
    LogTables original = FullLog();
    const std::string bytes = SerializeLogFile(original);
    LogTables loaded;
    LogFileReader reader(loaded, Dictionary());
    // The log goes through the writer and the reader before a dialog sees it, so the grids load
    // what opening a file would give them.
    for (const std::string& line : SplitLines(bytes)) reader.ReadLine(line);
    RecordingSink sink;
    MemoryPointerCounter pointer;
    // The dialogs run one after another on the same log. The single comparison at the end then
    // also catches a dialog that changes a table other than its own.
    for (const LayerDialog& dialog : LayerDialogs()) {
        auto grid = dialog.make(loaded, sink, pointer);
        grid->Load({});
        sink.messages.clear();  // the masters, which these runs do not have
        grid->OnOK();
        EXPECT_EQ(grid->CloseResult(), GridClose::Ok) << dialog.name;
        EXPECT_TRUE(sink.messages.empty()) << dialog.name;
    }
    // Comparing the written form checks all tables together, along with the protection of commas
    // and quotes.
    EXPECT_EQ(SerializeLogFile(loaded), bytes);
}

// A layer typed by name alone (not picked from the name lists) has no
// pattern or symbol in the dialog; the save completes it from the soil-name
// master as the reader does, so the log settles at its first save: opened
// again and saved without edits, it writes the same bytes.
TEST(LayerDialogsRoundTrip, ANameTypedAloneSettlesAtTheFirstSave) {
    // This test loads a master and so needs its own dictionary; the shared one is const and stays
    // without names.
    GeoNameDictionary dictionary;
    RecordingSink masterSink;
    // Without the master the save would have nothing to complete the name from, so the test stops
    // here if loading fails.
    ASSERT_TRUE(LoadGeoNameMaster(
        dictionary, std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst", 1, masterSink));
    GridWorld world;
    GeologyColorGrid grid(world.tables, dictionary, world.sink, world.pointer,
                          std::filesystem::path());
    grid.Load({});
    // No row is current, so the add below makes a new one.
    grid.State().curRow = 0;
    AddRow(grid,
           {{geologyid::kDepth, "31.5"}, {geologyid::kName, "粘土"}, {geologyid::kColor, "灰"}});
    grid.OnOK();
    ASSERT_EQ(grid.CloseResult(), GridClose::Ok);
    // After OK the pattern field is still empty. This shows that the 600.2 found later comes from
    // the save and not from the dialog.
    ASSERT_EQ(world.tables.LayerTable.At(1, 5), "");

    TempDir dir;
    const std::filesystem::path path = dir.Path() / "typed.kvw";
    ASSERT_TRUE(SaveLogDocument(path, world.tables, dictionary, world.sink));
    // Field 5, the pattern 600.2, and field 8, the symbol C, were filled in from the name alone.
    // The depth 31.5 is stored as 31.50, and 247 is the dialog's own default.
    EXPECT_EQ(SectionLines(ReadAll(path), "$$A_"),
              std::vector<std::string>{"31.50,粘土,,灰,600.2,,247,C,,,"});
    // The open log holds what its file holds.
    EXPECT_EQ(world.tables.LayerTable.At(1, 5), "600.2");
    EXPECT_EQ(world.tables.LayerTable.At(1, 8), "C");
    // Read now, because the second save below writes to the same path.
    const std::string first = ReadAll(path);

    LogTables reopened;
    // Opened into fresh tables, so nothing of the first log's state can help the second save.
    ASSERT_TRUE(
        LoadLogDocument(path, reopened, MakeLogLoadServices(dictionary), world.sink).loaded);
    ASSERT_TRUE(SaveLogDocument(path, reopened, dictionary, world.sink));
    EXPECT_EQ(SectionLines(ReadAll(path), "$$A_"), SectionLines(first, "$$A_"));
}

// The parameter is the answer given to the question that Cancel asks after a change.
class LayerDialogCancel : public ::testing::TestWithParam<MessageAnswer> {};

TEST_P(LayerDialogCancel, AsksAfterAChangeAndYesLeavesTheTableAsItWas) {
    for (const LayerDialog& dialog : LayerDialogs()) {
        SCOPED_TRACE(dialog.name);
        GridWorld world(GetParam());
        world.tables = FullLog();
        // A copy, not a reference: the grid works on the table in the world, and the comparison
        // needs the cells as they were before it.
        const RecordTable before = world.tables.*dialog.table;
        auto grid = dialog.make(world.tables, world.sink, world.pointer);
        grid->Load({});
        world.sink.messages.clear();  // the masters, which these runs do not have
        // With nothing changed, Cancel closes without asking, so the answer under test plays no
        // part yet.
        grid->OnCancel();
        EXPECT_TRUE(world.sink.messages.empty()) << "nothing changed: no question";
        EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);

        // Loading again starts the second half on the same grid. The None expected after a No also
        // shows that the Cancel result from above does not linger.
        grid->Load({});
        world.sink.messages.clear();
        // Two kinds of change are made, a cell edit and a deleted row. The mouse press ends the
        // edit first, so that 9.99 is taken into the list before the second row is clicked and
        // deleted.
        EditCell(*grid, 0, 0, "9.99");
        grid->OnDialogMouseDown();
        ClickRow(*grid, 1);
        grid->OnControlClicked(gridid::kDelete);
        grid->OnCancel();
        EXPECT_EQ(world.sink.Ids(), std::vector<int>{131});
        // Yes closes the dialog and No keeps it open with no result. The table must be untouched
        // in both cases, as it is written on OK alone.
        EXPECT_EQ(grid->CloseResult(),
                  GetParam() == MessageAnswer::Yes ? GridClose::Cancel : GridClose::None);
        const RecordTable& after = world.tables.*dialog.table;
        // The loops take in row 0, field 0 and one row past the bound, so a write just outside the
        // stored rows is found as well.
        for (int r = 0; r <= after.RowBound() + 1; ++r) {
            for (int f = 0; f <= after.FieldCount(); ++f) {
                ASSERT_EQ(after.At(r, f), before.At(r, f)) << r << "," << f;
            }
        }
    }
}

// Each answer runs as a test of its own, through all dialogs of the list.
INSTANTIATE_TEST_SUITE_P(Answers, LayerDialogCancel,
                         ::testing::Values(MessageAnswer::Yes, MessageAnswer::No));

}  // namespace
