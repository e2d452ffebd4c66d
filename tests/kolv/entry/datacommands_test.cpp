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
