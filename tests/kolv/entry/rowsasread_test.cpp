// A row that a data dialog cannot read (its depth no number, or no depth
// beside other values) survives every dialog of the editor: OK without edits
// saves it byte for byte where it stood, with every row after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/textfile.h"
#include "kolv/entry/model/blankcolumngrid.h"
#include "kolv/entry/model/casinggrid.h"
#include "kolv/entry/model/corerecoverygrid.h"
#include "kolv/entry/model/corerqdgrid.h"
#include "kolv/entry/model/dailywaterlevelgrid.h"
#include "kolv/entry/model/drillinggrid.h"
#include "kolv/entry/model/fracturebandgrid.h"
#include "kolv/entry/model/freenotegrid.h"
#include "kolv/entry/model/geologycolorgrid.h"
#include "kolv/entry/model/gwlogdatagrid.h"
#include "kolv/entry/model/gwlogresultgrid.h"
#include "kolv/entry/model/holeprotectgrid.h"
#include "kolv/entry/model/insitutestgrid.h"
#include "kolv/entry/model/lugeongrid.h"
#include "kolv/entry/model/materialclassgrid.h"
#include "kolv/entry/model/miniramgrid.h"
#include "kolv/entry/model/nvaluegrid.h"
#include "kolv/entry/model/observationnotegrid.h"
#include "kolv/entry/model/rangeclassgrid.h"
#include "kolv/entry/model/reldensitygrid.h"
#include "kolv/entry/model/rockpropertygrid.h"
#include "kolv/entry/model/samplegrid.h"
#include "kolv/entry/model/waterlevelgrid.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/logsections.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFullLog = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures/full-log/log.kvw";

const GeoNameDictionary& Dictionary() {
    static const GeoNameDictionary dictionary;
    return dictionary;
}

using MakeGrid = std::function<std::unique_ptr<ListGridEditor>(LogTables&, MessageSink&,
                                                               PointerCounter&)>;

template <typename Grid, typename... Extra>
MakeGrid Make(Extra... extra) {
    return [=](LogTables& t, MessageSink& s, PointerCounter& p) -> std::unique_ptr<ListGridEditor> {
        return std::make_unique<Grid>(t, s, p, extra...);
    };
}

template <typename Grid, typename... Extra>
MakeGrid MakeWithMode(int mode, Extra... extra) {
    return [=](LogTables& t, MessageSink& s, PointerCounter& p) -> std::unique_ptr<ListGridEditor> {
        return std::make_unique<Grid>(mode, t, s, p, extra...);
    };
}

struct DialogCase {
    const char* name;
    const char* marker;  // the section of the dialog's table in the log file
    int line;            // the line of the section (from 0) whose depth is spoilt
    MakeGrid make;
};

const fs::path kNoMaster;
const std::vector<fs::path> kNoMasters;

// Every data dialog of the editor that stores rows by their depth, with the
// line of its second row in the full log (whose rows are in the order the
// dialogs store them).
std::vector<DialogCase> Dialogs() {
    return {
        {"GeologyColor", "$$A_", 1,
         [](LogTables& t, MessageSink& s, PointerCounter& p) -> std::unique_ptr<ListGridEditor> {
             return std::make_unique<GeologyColorGrid>(t, Dictionary(), s, p, kNoMaster);
         }},
        {"NValue", "$$C_", 1, Make<NValueGrid>(kNoMaster)},
        {"MiniRam", "$$c_", 1, Make<MiniRamGrid>()},
        {"Sample", "$$E_", 1, Make<SampleGrid>(kNoMaster)},
        {"RelDensity", "$$e_", 1, Make<RelDensityGrid>()},
        {"InsituTest", "$$G_", 1, Make<InsituTestGrid>(kNoMaster, kNoMaster)},
        {"HoleProtect", "$$H_", 1, Make<HoleProtectGrid>(kNoMasters)},
        {"EngClass", "$$I_", 1, MakeWithMode<MaterialClassGrid>(0, kNoMaster)},
        {"Drilling", "$$J_", 1, Make<DrillingGrid>(kNoMaster, 1)},
        {"ObservationNote", "$$K_", 8, Make<ObservationNoteGrid>(kNoMaster)},
        // A first row without a top is no empty table to fill from the layers.
        {"ObservationNoteFirstRow", "$$K_", 0, Make<ObservationNoteGrid>(kNoMaster)},
        {"BlankColumn", "$$k_", 1, Make<BlankColumnGrid>(kNoMaster)},
        {"GeoAge", "$$N_", 1, MakeWithMode<RangeClassGrid>(0, kNoMaster)},
        {"RockBody", "$$n_", 1, MakeWithMode<RangeClassGrid>(1, kNoMaster)},
        {"CoreMass", "$$m_", 1, MakeWithMode<MaterialClassGrid>(1, kNoMaster)},
        {"CoreRecovery", "$$O_", 1, Make<CoreRecoveryGrid>()},
        {"CoreRqd", "$$o_", 1, Make<CoreRqdGrid>()},
        {"Lugeon", "$$P_", 1, Make<LugeonGrid>(LugeonGrid::PqRunner())},
        {"GwLogResult", "$$R_", 1, Make<GwLogResultGrid>()},
        {"GwLogData", "$$r_", 1, Make<GwLogDataGrid>()},
        {"RockProperty", "$$S_", 1, Make<RockPropertyGrid>(kNoMasters)},
        {"Casing", "$$T_", 1, Make<CasingGrid>()},
        {"Instrument", "$$U_", 1, MakeWithMode<RangeClassGrid>(3, kNoMaster)},
        {"FractureBand", "$$V_", 1, Make<FractureBandGrid>()},
        {"FractureDegree", "$$v_", 1, MakeWithMode<RangeClassGrid>(2, kNoMaster)},
        {"WaterLevel", "$$W_", 1, Make<WaterLevelGrid>()},
        {"DailyWaterLevel", "$$w_", 1, Make<DailyWaterLevelGrid>()},
    };
}

// The full log with the depth (the text before the first comma) of line
// `line` of the section replaced by `depth`.
std::string SpoiltLog(const char* marker, int line, const std::string& depth) {
    std::string bytes = ReadAll(kFullLog);
    size_t at = bytes.find(std::string(marker) + "\r\n");
    EXPECT_NE(at, std::string::npos) << marker;
    at = bytes.find("\r\n", at) + 2;
    for (int i = 0; i < line; ++i) at = bytes.find("\r\n", at) + 2;
    const size_t end = bytes.find_first_of(",\r", at);
    bytes.replace(at, end - at, depth);
    return bytes;
}

struct World {
    LogTables tables;
    RecordingSink sink;
    MemoryPointerCounter pointer;
};

// Loads the log through the load path, as the editor opens it.
void LoadLog(World& world, const std::string& bytes) {
    TempDir dir;
    const fs::path path = dir.Write("spoilt.kvw", bytes);
    ASSERT_TRUE(LoadLogDocument(path, world.tables, MakeLogLoadServices(Dictionary()), world.sink).loaded);
    world.sink.messages.clear();  // the warning of the rows after the spoilt one
}

class RowsAsRead : public ::testing::TestWithParam<std::string> {};

TEST_P(RowsAsRead, OkWithoutEditsSavesTheRowByteForByte) {
    for (const DialogCase& dialog : Dialogs()) {
        SCOPED_TRACE(dialog.name);
        const std::string bytes = SpoiltLog(dialog.marker, dialog.line, GetParam());
        World world;
        LoadLog(world, bytes);
        auto grid = dialog.make(world.tables, world.sink, world.pointer);
        ASSERT_TRUE(grid->Load({}));
        world.sink.messages.clear();  // the masters, which these runs do not have
        grid->OnOK();
        EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
        EXPECT_TRUE(world.sink.messages.empty());
        EXPECT_EQ(SectionLines(SerializeLogFile(world.tables), dialog.marker),
                  SectionLines(bytes, dialog.marker));
    }
}

TEST_P(RowsAsRead, FreeNotesKeepTheRowAfterTheNoteItFollowed) {
    // The notes are stored by page and position: the row kept as read goes
    // with the note before it, and no note is lost.
    const std::string bytes = SpoiltLog("$$F_", 2, GetParam());
    const std::vector<std::string> read = SectionLines(bytes, "$$F_");
    World world;
    LoadLog(world, bytes);
    FreeNoteGrid grid(world.tables, world.sink, world.pointer);
    ASSERT_TRUE(grid.Load({}));
    grid.OnOK();
    EXPECT_EQ(grid.CloseResult(), GridClose::Ok);
    const std::vector<std::string> saved = SectionLines(SerializeLogFile(world.tables), "$$F_");
    ASSERT_EQ(saved.size(), read.size());
    const auto kept = std::find(saved.begin(), saved.end(), read[2]);
    ASSERT_NE(kept, saved.end());
    ASSERT_NE(kept, saved.begin());
    EXPECT_EQ(*(kept - 1), read[1]);
}

TEST_P(RowsAsRead, AWaterLevelRowShownInTheFieldsStaysAsRead) {
    // Leaving the level field signs a level; a text that is no level stays,
    // so the row is not written over with a level of 0.
    const std::string bytes = SpoiltLog("$$W_", 1, GetParam());
    World world;
    LoadLog(world, bytes);
    WaterLevelGrid grid(world.tables, world.sink, world.pointer);
    ASSERT_TRUE(grid.Load({}));
    ClickRow(grid, 1);
    grid.OnControlKillFocus(waterid::kLevel);
    grid.OnControlKillFocus(waterid::kDate);
    world.sink.messages.clear();
    grid.OnOK();
    EXPECT_EQ(grid.CloseResult(), GridClose::Ok);
    EXPECT_EQ(SectionLines(SerializeLogFile(world.tables), "$$W_"), SectionLines(bytes, "$$W_"));
}

TEST_P(RowsAsRead, AWaterLevelRowMovedUpStaysAsRead) {
    const std::string bytes = SpoiltLog("$$W_", 1, GetParam());
    const std::vector<std::string> read = SectionLines(bytes, "$$W_");
    World world;
    LoadLog(world, bytes);
    WaterLevelGrid grid(world.tables, world.sink, world.pointer);
    ASSERT_TRUE(grid.Load({}));
    ClickRow(grid, 1);
    grid.OnControlClicked(waterid::kMoveUp);
    world.sink.messages.clear();
    grid.OnOK();
    EXPECT_EQ(grid.CloseResult(), GridClose::Ok);
    const std::vector<std::string> saved = SectionLines(SerializeLogFile(world.tables), "$$W_");
    ASSERT_EQ(saved.size(), read.size());
    EXPECT_EQ(saved[0], read[1]);
    EXPECT_EQ(saved[1], read[0]);
}

INSTANTIATE_TEST_SUITE_P(Depths, RowsAsRead, ::testing::Values("abc", ""),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.empty() ? std::string("no_depth") : info.param;
                         });

// A logging result whose interval has no bottom is refused when typed; one
// read so from the file is kept with the rest of its row.
TEST(RowsAsReadGwLogResult, ARowWithoutABottomIsKeptAsRead) {
    World world;
    RecordTable& results = world.tables.LoggingResultTable;
    const std::vector<std::vector<std::string>> rows = {
        {"1.00", "2.00", "a"}, {"abc", "", "b"}, {"3.00", "4.00", "c"}};
    for (int r = 1; r <= 3; ++r) {
        for (int f = 1; f <= 3; ++f) results.At(r, f) = rows[r - 1][f - 1];
    }
    GwLogResultGrid grid(world.tables, world.sink, world.pointer);
    ASSERT_TRUE(grid.Load({}));
    grid.OnOK();
    EXPECT_EQ(grid.CloseResult(), GridClose::Ok);
    EXPECT_TRUE(world.sink.messages.empty());
    for (int r = 1; r <= 3; ++r) {
        for (int f = 1; f <= 3; ++f) EXPECT_EQ(results.At(r, f), rows[r - 1][f - 1]) << r << "," << f;
    }
}

}  // namespace
