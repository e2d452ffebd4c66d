// The view's settings commands: OK stores the dialog's values in the settings
// block and rewrites Sys.ndx without marking the log as changed; Cancel
// changes nothing.

#include "kolv/settingscommands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolv/appstate.h"
#include "platform/keyoptiondialog.h"
#include "tests/platform/qtapp.h"

namespace {

class SettingsCommands : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        state.setup.LoadSystemSetup(0);
    }
    // The lines of Sys.ndx as written.
    std::vector<std::string> SettingsLines() const {
        std::vector<std::string> lines;
        ReadTextLines(state.setup.Paths().SystemSettingsPath, lines, nullptr);
        return lines;
    }
    RecordingSink sink{MessageAnswer::Yes};
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
};

TEST_F(SettingsCommands, KeyOptionsOkSavesBothSettings) {
    for (bool ok : {false, true}) {
        state.setup.Settings.EnterKeyMode = 1;
        state.setup.Settings.ScrollListToLastRow = 1;
        QTimer::singleShot(0, [ok] {
            auto* dialog = dynamic_cast<KeyOptionDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->ModeRadio(2)->click();
            dialog->ScrollCheck()->click();
            ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(OnKeyOptions(state, nullptr), ok);
        EXPECT_EQ(state.setup.Settings.EnterKeyMode, ok ? 2 : 1);
        EXPECT_EQ(state.setup.Settings.ScrollListToLastRow, ok ? 0 : 1);
        EXPECT_EQ(state.DataChangedFlag, 0);
    }
    const std::vector<std::string> lines = SettingsLines();
    ASSERT_GT(lines.size(), 111u);
    EXPECT_EQ(lines[110], "2");
    EXPECT_EQ(lines[111], "0");
}

}  // namespace
