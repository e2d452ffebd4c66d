// The view's commands of the test and core dialogs: OK marks the log changed
// and copies the title items and settings back; Cancel leaves everything.

#include "kolv/datacommands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "platform/griddialog.h"
#include "tests/platform/qtapp.h"

namespace {

// Presses the button `id` of the grid dialog once it runs modally.
void PressWhenShown(int id) {
    QTimer::singleShot(0, [id] {
        auto* dialog = dynamic_cast<GridDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        qobject_cast<QAbstractButton*>(dialog->Control(id))->click();
    });
}

class DataCommands : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        state.setup.LoadSystemSetup(0);
    }
    RecordingSink sink{MessageAnswer::Yes};
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
};

TEST_F(DataCommands, OkMarksTheLogChangedAndCopiesTheItemsBack) {
    state.tables.TitleItems[99] = "";
    PressWhenShown(gridid::kOk);
    EXPECT_TRUE(RunDataCommand(datacmd::kMiniRam, state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 1);
    EXPECT_EQ(state.tables.TitleItems[99], "0") << "an empty item opens as 0 and goes back so";

    state.tables.TitleItems[100] = "12";
    PressWhenShown(gridid::kOk);
    EXPECT_TRUE(RunDataCommand(datacmd::kNValue, state, sink, nullptr));
    EXPECT_EQ(state.tables.TitleItems[100], "") << "the N value command always empties item 100";
    // The settings it saves go to the test's own data folder, never the shipped one.
    EXPECT_EQ(state.setup.Paths().SystemSettingsPath.string().find(KOLV_SHIPPED_DATA_DIR),
              std::string::npos);
}

TEST_F(DataCommands, CancelChangesNothing) {
    state.tables.TitleItems[97] = "1";
    PressWhenShown(gridid::kCancel);
    EXPECT_FALSE(RunDataCommand(datacmd::kCoreRecovery, state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 0);
    EXPECT_EQ(state.tables.TitleItems[97], "1");
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace

namespace {

// Casing and fracture bands: the casing option goes back to item 101 as a
// number on OK only; Cancel leaves the tables as they were.
TEST_F(DataCommands, CasingAndFractureBands) {
    state.tables.TitleItems[101] = "1";
    state.tables.CasingTable.At(1, 1) = "7.5";
    state.tables.CasingTable.At(1, 2) = "screen";
    state.tables.FractureBandTable.At(1, 1) = "2.00";
    state.tables.FractureBandTable.At(1, 4) = "3";
    const LogTables before = state.tables;
    for (int id : {datacmd::kCasing, datacmd::kFractureBand}) {
        PressWhenShown(gridid::kCancel);
        EXPECT_FALSE(RunDataCommand(id, state, sink, nullptr));
    }
    EXPECT_EQ(state.DataChangedFlag, 0);
    EXPECT_EQ(state.tables.CasingTable.At(1, 1), "7.5");
    EXPECT_EQ(state.tables.TitleItems, before.TitleItems);

    PressWhenShown(gridid::kOk);
    EXPECT_TRUE(RunDataCommand(datacmd::kCasing, state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 1);
    EXPECT_EQ(state.tables.TitleItems[101], "1");
    EXPECT_EQ(state.tables.CasingTable.At(1, 1), "7.50");
    EXPECT_EQ(state.tables.CasingTable.At(1, 2), "screen");

    state.DataChangedFlag = 0;
    PressWhenShown(gridid::kOk);
    EXPECT_TRUE(RunDataCommand(datacmd::kFractureBand, state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 1);
    EXPECT_EQ(state.tables.FractureBandTable.At(1, 4), "3");
}

}  // namespace

namespace {

// Free notes: OK takes the area height from the table's header row.
TEST_F(DataCommands, FreeNotesSetTheAreaHeightOnOk) {
    state.tables.FreeNoteTable.At(0, 2) = "35";
    state.tables.FreeNoteTable.At(1, 1) = "1";
    state.tables.FreeNoteTable.At(1, 5) = "a, b";
    PressWhenShown(gridid::kCancel);
    EXPECT_FALSE(RunDataCommand(datacmd::kFreeNote, state, sink, nullptr));
    EXPECT_EQ(state.tables.FreeNoteAreaHeight, 0);
    EXPECT_EQ(state.tables.FreeNoteTable.At(1, 5), "a, b");
    PressWhenShown(gridid::kOk);
    EXPECT_TRUE(RunDataCommand(datacmd::kFreeNote, state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 1);
    EXPECT_EQ(state.tables.FreeNoteAreaHeight, 35);
    EXPECT_EQ(state.tables.FreeNoteTable.At(1, 5), "a\x81\x43 b");
}

}  // namespace
