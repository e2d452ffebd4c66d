// Every data dialog of the editor holds as many rows as its record table: a
// full table opens and is stored whole, and one row more is refused (902).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/numtext.h"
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
#include "tests/listgrid/gridtesting.h"

namespace {

namespace fs = std::filesystem;

// The depth of every dialog's add is control 1018, the bottom of a range 1019.
constexpr int kDepthId = 1018;
constexpr int kBottomId = 1019;

using Opener = std::function<std::unique_ptr<ListGridEditor>(GridWorld&)>;

// One dialog with the table it edits and the number of rows both must hold. A new data dialog is
// covered by adding a case to the list at the end.
struct LimitCase {
    const char* name;
    // Called after the table has been filled, because the grid reads the table when it loads.
    Opener open;
    // Names the table without a LogTables at hand; it is applied to the world of the running test.
    RecordTable LogTables::*table;
    // Has to be the exact limit. One too small and the extra add is accepted instead of refused;
    // one too large and not all the rows filled in are counted.
    int rows;
    bool ranges;    // field 2 holds the bottom of each row's range
    // Where false, the refusal is not tried, and the test checks only that a full table loads and
    // is stored.
    bool addable;   // the dialog has an add button
    // Put before the depth when the table is filled, when the extra row is typed and when the
    // stored text is compared, so the three agree.
    const char* sign = "";  // water levels below the ground are negative
};

// GoogleTest finds this by the type of its argument and uses it in its messages; without it the
// case would be printed as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

template <class Grid>
Opener Plain() {
    // Serves the dialogs whose constructor takes nothing but tables, sink and pointer.
    return [](GridWorld& w) { return std::make_unique<Grid>(w.tables, w.sink, w.pointer); };
}

template <class Grid>
Opener WithMaster() {
    // The master does not exist, which costs a message on opening but no rows; the test clears
    // that message.
    return [](GridWorld& w) {
        return std::make_unique<Grid>(w.tables, w.sink, w.pointer, fs::path("missing.mst"));
    };
}

template <class Grid>
Opener ModeWithMaster(int mode) {
    // The mode is captured by value, since the opener is called long after this function has
    // returned.
    return [mode](GridWorld& w) {
        return std::make_unique<Grid>(mode, w.tables, w.sink, w.pointer, fs::path("missing.mst"));
    };
}

// Lives at namespace scope so that it outlasts the grids that are given it.
const GeoNameDictionary kNoNames;

class RowLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(RowLimit, AFullTableIsKeptAndOneRowMoreRefused) {
    const LimitCase& c = GetParam();
    GridWorld world;
    RecordTable& table = world.tables.*c.table;
    // Depths are 1.00, 2.00 and so on, in ascending order and without repeats, so the rows are in
    // order and distinct from the start. A range ends half a metre below its top, 1.00 to 1.50,
    // then 2.00 to 2.50, and so never touches the next.
    for (int r = 1; r <= c.rows; ++r) {
        table.At(r, 1) = c.sign + FormatFixed(r, 2);
        if (c.ranges) table.At(r, 2) = FormatFixed(r + 0.5, 2);
    }
    // Declared after world, so the grid is gone before the tables it works on.
    std::unique_ptr<ListGridEditor> grid = c.open(world);
    grid->Load({});
    world.sink.messages.clear();  // a missing phrase master is reported
    EXPECT_EQ(grid->CountFilledRows(), c.rows);
    if (c.addable) {
        // The new depth lies beyond the last one, 31.00 for a table of 30. It repeats no row and
        // overlaps no range, which leaves the full table as the reason for refusing it.
        Type(*grid, {{kDepthId, c.sign + FormatFixed(c.rows + 1, 2)}});
        if (c.ranges) Type(*grid, {{kBottomId, FormatFixed(c.rows + 1.5, 2)}});
        grid->OnControlClicked(gridid::kAdd);
        // Comparing the whole list also shows that no other message came with the 902.
        EXPECT_EQ(world.sink.Ids(), std::vector<int>{902});
    }
    world.sink.messages.clear();
    grid->OnOK();
    // A dialog that stayed open would have left the table as the test filled it, and the check
    // after this would pass without anything having been stored.
    ASSERT_EQ(grid->CloseResult(), GridClose::Ok);
    // The last record is the one a limit set too low would lose; for water levels it is "-50.00".
    EXPECT_EQ(table.At(c.rows, 1), c.sign + FormatFixed(c.rows, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, RowLimit,
    testing::Values(
        LimitCase{"Casing", Plain<CasingGrid>(), &LogTables::CasingTable, 30, false, true},
        LimitCase{"CoreRecovery", Plain<CoreRecoveryGrid>(), &LogTables::CoreRecoveryTable, 200,
                  false, true},
        LimitCase{"CoreRqd", Plain<CoreRqdGrid>(), &LogTables::CoreRqdTable, 200, false, true},
        LimitCase{"DailyWaterLevel", Plain<DailyWaterLevelGrid>(),
                  &LogTables::DailyWaterLevelTable, 50, false, true},
        LimitCase{"Drilling",
                  [](GridWorld& w) {
                      // Written out here because this constructor takes one argument more than the
                      // shared openers pass.
                      return std::make_unique<DrillingGrid>(w.tables, w.sink, w.pointer,
                                                            fs::path("missing.mst"), 2);
                  },
                  &LogTables::DrillingTable, 160, false, true},
        LimitCase{"FractureBand", Plain<FractureBandGrid>(), &LogTables::FractureBandTable, 40,
                  true, true},
        LimitCase{"FreeNote", Plain<FreeNoteGrid>(), &LogTables::FreeNoteTable, 25, false, false},
        LimitCase{"GeologyColor",
                  [](GridWorld& w) {
                      // The dictionary comes second in this constructor, so the shared openers do
                      // not fit.
                      return std::make_unique<GeologyColorGrid>(w.tables, kNoNames, w.sink,
                                                                w.pointer, fs::path("missing.mst"));
                  },
                  &LogTables::LayerTable, 200, false, true},
        LimitCase{"GwLogData", Plain<GwLogDataGrid>(), &LogTables::LoggingDataTable, 30, false,
                  false},
        LimitCase{"GwLogResult", Plain<GwLogResultGrid>(), &LogTables::LoggingResultTable, 40,
                  true, true},
        LimitCase{"HoleProtect",
                  [](GridWorld& w) {
                      // An empty list of masters is enough, as the test fills in depths and no
                      // phrases.
                      return std::make_unique<HoleProtectGrid>(w.tables, w.sink, w.pointer,
                                                               std::vector<fs::path>{});
                  },
                  &LogTables::HoleWallTable, 100, false, true},
        LimitCase{"InsituTest",
                  [](GridWorld& w) {
                      // This dialog takes two masters, and both are missing here.
                      return std::make_unique<InsituTestGrid>(w.tables, w.sink, w.pointer,
                                                              fs::path("missing.mst"),
                                                              fs::path("missing.mst"));
                  },
                  &LogTables::InsituTestTable, 100, true, true},
        LimitCase{"Lugeon",
                  [](GridWorld& w) {
                      // The runner is left empty: the test types a row, presses add and closes
                      // with OK.
                      return std::make_unique<LugeonGrid>(w.tables, w.sink, w.pointer,
                                                          LugeonGrid::PqRunner{});
                  },
                  &LogTables::LugeonTable, 30, true, true},
        LimitCase{"EngineeringClass", ModeWithMaster<MaterialClassGrid>(0),
                  &LogTables::EngClassTable, 25, false, true},
        LimitCase{"CoreMass", ModeWithMaster<MaterialClassGrid>(1), &LogTables::CoreMassTable,
                  100, false, true},
        LimitCase{"MiniRam", Plain<MiniRamGrid>(), &LogTables::MiniRamTable, 120, false, true},
        LimitCase{"NValue", WithMaster<NValueGrid>(), &LogTables::NValueTable, 200, false, true},
        LimitCase{"ObservationNote", WithMaster<ObservationNoteGrid>(),
                  &LogTables::ObservationTable, 200, true, true},
        LimitCase{"GeologicAge", ModeWithMaster<RangeClassGrid>(0), &LogTables::GeoAgeTable, 30,
                  true, true},
        LimitCase{"RockBody", ModeWithMaster<RangeClassGrid>(1), &LogTables::RockBodyTable, 30,
                  true, true},
        LimitCase{"FractureDegree", ModeWithMaster<RangeClassGrid>(2),
                  &LogTables::FractureDegreeTable, 40, true, true},
        LimitCase{"Instrument", ModeWithMaster<RangeClassGrid>(3), &LogTables::InstrumentTable,
                  20, true, true},
        LimitCase{"RelDensity", Plain<RelDensityGrid>(), &LogTables::RelDensityTable, 200, false,
                  true},
        LimitCase{"RockProperty",
                  [](GridWorld& w) {
                      // Takes a list of masters like the hole protection dialog, again left empty.
                      return std::make_unique<RockPropertyGrid>(w.tables, w.sink, w.pointer,
                                                                std::vector<fs::path>{});
                  },
                  &LogTables::PropertyTable, 200, false, true},
        LimitCase{"Sample", WithMaster<SampleGrid>(), &LogTables::SampleTable, 200, true, true},
        LimitCase{"WaterLevel", Plain<WaterLevelGrid>(), &LogTables::WaterLevelTable, 50, false,
                  true, "-"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
