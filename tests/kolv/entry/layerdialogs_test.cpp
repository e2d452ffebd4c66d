// The windows of the layer, water level, sample, property and hole-wall
// dialogs, each run by its view command offscreen: open, type a row, add,
// OK, and the table holds the row and the log is marked changed; Cancel
// leaves both as they were.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/commandtable.h"
#include "kolv/datacommands.h"
#include "kolv/entry/model/dailywaterlevelgrid.h"
#include "kolv/entry/model/geologycolorgrid.h"
#include "kolv/entry/model/holeprotectgrid.h"
#include "kolv/entry/model/rockpropertygrid.h"
#include "kolv/entry/model/samplegrid.h"
#include "kolv/entry/model/waterlevelgrid.h"
#include "tests/kolv/entry/gridwindowtesting.h"
#include "tests/platform/qtapp.h"

namespace {

using Fields = std::vector<std::pair<int, std::string>>;

class LayerDialogWindows : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        state.setup.LoadSystemSetup(0);
    }
    // Runs command `id`: types `fields`, presses add, then OK.
    bool AddAndOk(int id, const Fields& fields) {
        // The steps are queued before the command starts, since RunDataCommand returns only after
        // the dialog has closed. The fields are captured by value because the steps run later,
        // from the event loop.
        WhenShown([fields](GridDialog& dialog) {
            for (const auto& [field, text] : fields) TypeInto(dialog, field, text);
            ClickControl(dialog, gridid::kAdd);
            ClickControl(dialog, gridid::kOk);
        });
        // True after OK; a cancelled dialog gives false, as the Cancel tests below check.
        return RunDataCommand(id, state, sink, nullptr);
    }
    // Must stand before the state, whose constructor is given this sink.
    RecordingSink sink{MessageAnswer::Yes};
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
};

TEST_F(LayerDialogWindows, WaterLevelAddsASignedLevel) {
    ASSERT_TRUE(IsCommandEnabled(datacmd::kWaterLevel));
    EXPECT_TRUE(AddAndOk(datacmd::kWaterLevel, {{waterid::kLevel, "1.5"}, {waterid::kDate, "4/1"}}));
    EXPECT_EQ(state.DataChangedFlag, 1);
    const RecordTable& table = state.tables.WaterLevelTable;
    // The level was typed as 1.5 without a sign and is stored negative with two decimals.
    EXPECT_EQ(table.At(1, 1), "-1.50");
    EXPECT_EQ(table.At(1, 2), "4/1");
    EXPECT_EQ(table.At(1, 4), "7") << "both shown, standard position";
}

// One dialog of the row test. The table is given as a member pointer, so a case can be written
// before any log exists and is applied to each test's own state.
struct WindowCase {
    const char* name;
    int command;
    Fields fields;
    RecordTable LogTables::*table;
    std::vector<std::string> row1;  // fields 1.. of the stored row
};

class LayerDialogWindow : public LayerDialogWindows,
                          public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LayerDialogWindow, OpenAddOkAndTheTableHoldsTheRow) {
    const WindowCase& c = GetParam();
    ASSERT_TRUE(IsCommandEnabled(c.command));
    EXPECT_TRUE(AddAndOk(c.command, c.fields));
    EXPECT_EQ(state.DataChangedFlag, 1);
    const RecordTable& table = state.tables.*c.table;
    // Compares just the leading fields that the case lists; fields beyond them are not checked.
    for (size_t f = 0; f < c.row1.size(); ++f) {
        EXPECT_EQ(table.At(1, static_cast<int>(f) + 1), c.row1[f]) << f + 1;
    }
}

// Each case types a few fields and expects the whole start of the row. Depths come back with two
// decimals, 3 as 3.00, while the daily level -1.5 stays as typed. The trailing numbers, such as
// 511 or 247, were not typed: they are what the dialog stores when its options are left alone. The
// names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, LayerDialogWindow,
    ::testing::Values(
        WindowCase{"DailyWaterLevel", datacmd::kDailyWaterLevel,
                   {{dailyid::kDepth, "3"}, {dailyid::kBefore, "-1.5"}},
                   &LogTables::DailyWaterLevelTable, {"3.00", "", "-1.5"}},
        WindowCase{"Sample", datacmd::kSample,
                   {{sampleid::kTop, "2"}, {sampleid::kBottom, "2.45"}, {sampleid::kNumber, "D-1"}},
                   &LogTables::SampleTable, {"2.00", "2.45", "D-1", "", "", "0"}},
        WindowCase{"RockProperty", datacmd::kRockProperty,
                   {{rockid::kDepth, "4"}, {rockid::kRockClass, "CM"}},
                   &LogTables::PropertyTable, {"4.00", "", "", "", "", "", "", "CM", "511"}},
        WindowCase{"HoleProtect", datacmd::kHoleProtect,
                   {{holeid::kDepth, "0"}, {holeid::kDiameter, "116"}},
                   &LogTables::HoleWallTable, {"0.00", "116", "", "", "", "", "62"}},
        WindowCase{"GeologyColor", datacmd::kGeologyColor,
                   {{geologyid::kDepth, "1.2"}, {geologyid::kName, "sand"}},
                   &LogTables::LayerTable, {"1.20", "sand", "", "", "", "", "247"}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(LayerDialogWindows, LayerOptionsComeBackAsTitleItems) {
    // The two items start out different, which shows that the click changes item 50 and leaves
    // item 49 as it was.
    state.tables.TitleItems[49] = "1";
    state.tables.TitleItems[50] = "";
    WhenShown([](GridDialog& dialog) {
        ClickControl(dialog, geologyid::kAlternationLines);
        ClickControl(dialog, gridid::kCancel);
    });
    EXPECT_FALSE(RunDataCommand(datacmd::kGeologyColor, state, sink, nullptr));
    EXPECT_EQ(state.tables.TitleItems[50], "") << "Cancel leaves the items";
    // This dialog opens anew from the items, where 50 is still empty after the Cancel. One click
    // therefore switches the lines on; had the first click been kept, it would switch them off.
    WhenShown([](GridDialog& dialog) {
        ClickControl(dialog, geologyid::kAlternationLines);
        ClickControl(dialog, gridid::kOk);
    });
    EXPECT_TRUE(RunDataCommand(datacmd::kGeologyColor, state, sink, nullptr));
    EXPECT_EQ(state.tables.TitleItems[49], "1");
    EXPECT_EQ(state.tables.TitleItems[50], "1");
}

TEST_F(LayerDialogWindows, CancelLeavesTheLogAsItWas) {
    state.tables.WaterLevelTable.At(1, 1) = "-2.00";
    // A full copy taken before the command, since the dialog works on the tables in the state.
    const LogTables before = state.tables;
    WhenShown([](GridDialog& dialog) {
        TypeInto(dialog, waterid::kLevel, "3");
        ClickControl(dialog, gridid::kAdd);
        ClickControl(dialog, gridid::kCancel);
    });
    EXPECT_FALSE(RunDataCommand(datacmd::kWaterLevel, state, sink, nullptr));
    // The added row counts as a change, so Cancel asks 131 first. The sink answers Yes, and that
    // lets the dialog close.
    EXPECT_EQ(sink.Ids(), std::vector<int>{131});
    EXPECT_EQ(state.DataChangedFlag, 0);
    // Compares each cell, row 0 and field 0 included, so a trace left outside the stored rows
    // would show up too.
    EXPECT_EQ(TableCells(state.tables.WaterLevelTable), TableCells(before.WaterLevelTable));
}

}  // namespace
