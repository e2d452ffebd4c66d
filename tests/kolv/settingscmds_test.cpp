// The view's settings commands: OK stores the dialog's values in the settings
// block and rewrites Sys.ndx without marking the log as changed; Cancel
// changes nothing.

#include "kolv/settingscommands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolv/appstate.h"
#include "kolv/kwview.h"
#include "kolv/layout/layoutsheetdlg.h"
#include "kolv/layout/model/layoutsheet.h"
#include "kolv/layout/scaledepthdlg.h"
#include "kolv/layout/setupdlg.h"
#include "kolv/layout/soilnamepatterndlg.h"
#include "logstore/programfolder.h"
#include "resources/plaintexts.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"
#include "platform/keyoptiondialog.h"
#include "tests/platform/qtapp.h"
#include "tests/platform/windowsteps.h"

namespace {

// GoogleTest builds a new fixture for each test, so changes to the settings, the dictionary or the
// recorded messages in memory do not carry over. The location file is outside the fixture, so a
// test that writes it also removes it.
class SettingsCommands : public ::testing::Test {
protected:
    // GoogleTest calls this after the members are constructed. TestApp() has to precede the
    // dialogs in the test bodies, because Qt widgets need an application object.
    void SetUp() override {
        TestApp();
        state.setup.LoadSystemSetup(0);
    }
    // The lines of Sys.ndx as written.
    std::vector<std::string> SettingsLines() const {
        // Reads the file again on each call, so a check sees what reached the disk and not the
        // settings in memory. Elements count from 0: lines[110] is the 111th line of the file.
        std::vector<std::string> lines;
        ReadTextLines(state.setup.Paths().SystemSettingsPath, lines, nullptr);
        return lines;
    }
    // Must stay declared above state, which is constructed from it: members are initialised in the
    // order of their declaration.
    RecordingSink sink{MessageAnswer::Yes};
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
};

TEST_F(SettingsCommands, KeyOptionsOkSavesBothSettings) {
    // Cancel goes first and OK last, so the file checked after the loop is the one OK left behind.
    for (bool ok : {false, true}) {
        state.setup.Settings.EnterKeyMode = 1;
        state.setup.Settings.ScrollListToLastRow = 1;
        // Queued before the command is called, because OnKeyOptions does not return until its
        // dialog closes. The timer fires once the dialog's event loop runs.
        QTimer::singleShot(0, [ok] {
            auto* dialog = dynamic_cast<KeyOptionDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->ModeRadio(2)->click();
            // A click toggles the box: from the starting value 1 it goes to 0, the value expected
            // after OK.
            dialog->ScrollCheck()->click();
            ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(OnKeyOptions(state, nullptr), ok);
        EXPECT_EQ(state.setup.Settings.EnterKeyMode, ok ? 2 : 1);
        EXPECT_EQ(state.setup.Settings.ScrollListToLastRow, ok ? 0 : 1);
        EXPECT_EQ(state.DataChangedFlag, 0);
    }
    const std::vector<std::string> lines = SettingsLines();
    // Index 111 is read below, so at least 112 lines are needed. ASSERT ends the test here instead
    // of letting it read past the end.
    ASSERT_GT(lines.size(), 111u);
    EXPECT_EQ(lines[110], "2");
    EXPECT_EQ(lines[111], "0");
}

// Set-up: the new folder is written to the location file, everything is read
// from it at once, and a fresh start of the program finds it.
TEST_F(SettingsCommands, SetupWritesTheLocationFileAndAFreshStartFindsTheFolder) {
    TempDir folder;
    folder.Write("Sys.ndx", "500\r\n");
    WhenModal<CSetupDlg>([&](CSetupDlg& dialog) {
        dialog.FolderEdit()->setText(QString::fromStdString(folder.Path().string()));
        dialog.accept();
    });
    EXPECT_TRUE(OnSetup(state, sink, nullptr));
    EXPECT_EQ(state.setup.Paths().ProgramFolder, folder.Path());
    // The file holds the folder's path and one CR LF, nothing more.
    EXPECT_EQ(ReadAll(PathPointerFile()), folder.Path().string() + "\r\n");

    RecordingSink freshSink;
    // The second state gets the same shipped data directory as the first, so only the location
    // file can lead it to the temporary folder.
    AppState fresh{KOLV_SHIPPED_DATA_DIR, freshSink};
    fresh.setup.LoadSystemSetup(0);
    EXPECT_EQ(fresh.setup.Paths().ProgramFolder, folder.Path());
    // The test of refused folders expects no location file to exist, so none may be left behind.
    std::filesystem::remove(PathPointerFile());
}

// A location file that cannot be written: message 4005, the old file byte for
// byte, and the run goes on with the folder chosen.
TEST_F(SettingsCommands, SetupThatCannotWriteTheLocationFileKeepsTheOldOne) {
    TempDir before;
    // SetUp has already loaded the settings, so this only puts an old file in place and does not
    // move state to that folder.
    ASSERT_TRUE(WritePathPointer(PathPointerFile(), before.Path()));
    const std::string old = ReadAll(PathPointerFile());
    TempDir folder;
    folder.Write("Sys.ndx", "500\r\n");
    WhenModal<CSetupDlg>([&](CSetupDlg& dialog) {
        dialog.FolderEdit()->setText(QString::fromStdString(folder.Path().string()));
        dialog.accept();
    });
    // Only the command runs under the limit; both the old location file and the new folder's
    // Sys.ndx were written before it.
    const bool done = WithFileSizeLimit(4, [&] { return OnSetup(state, sink, nullptr); });

    EXPECT_TRUE(done);
    // Then the reload names what the bare folder lacks.
    const std::vector<int> ids = sink.Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 4005);
    // Message 4005 has to come first and only once. The messages after it depend on what the
    // folder lacks and are not fixed here.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4005), 1);
    EXPECT_EQ(ReadAll(PathPointerFile()), old);
    EXPECT_EQ(state.setup.Paths().ProgramFolder, folder.Path());
    std::filesystem::remove(PathPointerFile());
}

TEST_F(SettingsCommands, SetupRefusesAFolderThatIsNoAbsolutePath) {
    const std::filesystem::path before = state.setup.Paths().ProgramFolder;
    // The root "/" is refused as well, although it is an absolute path.
    for (const char* text : {"", "relative/folder", "/"}) {
        // The sink is shared by the three passes. Without clearing, back() could return the
        // message of an earlier pass and hide a missing one.
        sink.messages.clear();
        WhenModal<CSetupDlg>([text](CSetupDlg& dialog) {
            dialog.FolderEdit()->setText(QString::fromLatin1(text));
            dialog.accept();
        });
        EXPECT_FALSE(OnSetup(state, sink, nullptr)) << text;
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.back().text, kTextBadPathName) << text;
        EXPECT_EQ(state.setup.Paths().ProgramFolder, before);
        EXPECT_FALSE(std::filesystem::exists(PathPointerFile())) << text;
    }
}

TEST_F(SettingsCommands, SetupStandardButtonGivesTheDefaultDataFolder) {
    RecordingSink quiet;
    CSetupDlg dialog(DefaultInstallFolder(), quiet);
    // Starts from a folder that differs from the default, so the final comparison can only hold if
    // the button replaced it.
    dialog.folder = "/somewhere/else";
    dialog.OnInitDialog();
    dialog.OnStandard();
    dialog.accept();
    EXPECT_EQ(dialog.folder, DefaultInstallFolder());
}

// The layout sheet: OK stores the pages' settings with the standard contractor
// name for an empty one and rewrites Sys.ndx; Cancel leaves both as they were.
TEST_F(SettingsCommands, LayoutSheetOkSavesAndCancelChangesNothing) {
    const std::string fileBefore = ReadAll(state.setup.Paths().SystemSettingsPath);
    const SystemSettings settingsBefore = state.setup.Settings;
    for (bool ok : {false, true}) {
        WhenModal<CPSYosik>([ok](CPSYosik& sheet) {
            // QTabWidget counts from 0, so index 2 is the third tab, while Page is asked for
            // number 3.
            sheet.Tabs()->setCurrentIndex(2);
            sheet.Page(3)->Edit(sheetid::kContractorName)->clear();
            sheet.Page(3)->Edit(sheetid::kTopMargin)->setText(QStringLiteral("12"));
            ok ? sheet.accept() : sheet.reject();
        });
        EXPECT_EQ(OnLayoutSheet(state, sink, nullptr), ok);
        EXPECT_EQ(state.DataChangedFlag, 0);
        // Checked on the first pass only; the OK pass changes both the settings and the file, so
        // the copies taken above no longer match.
        if (!ok) {
            EXPECT_EQ(state.setup.Settings, settingsBefore);
            EXPECT_EQ(ReadAll(state.setup.Paths().SystemSettingsPath), fileBefore);
        }
    }
    // The expected name comes from the defaults themselves, so this test follows when the standard
    // contractor name changes.
    SystemSettings standard;
    standard.SetDefaultSettings();
    EXPECT_EQ(state.setup.Settings.ContractorName, standard.ContractorName);
    EXPECT_EQ(state.setup.Settings.TopMarginMm, 12);
    const std::vector<std::string> lines = SettingsLines();
    ASSERT_GT(lines.size(), 42u);
    EXPECT_EQ(lines[39], standard.ContractorName);
    EXPECT_EQ(lines[42], "12");
}

// The scale command: an overlap not below the depth per page runs the dialog
// a second time, and only the second OK saves.
TEST_F(SettingsCommands, ScaleDepthRunsOnceMoreAfterABadOverlap) {
    CKwView view(state, sink);
    view.OnUpdate();
    const std::string settingsBefore = ReadAll(state.setup.Paths().SystemSettingsPath);
    int runs = 0;
    // The function captures itself by reference so that it can queue itself again; it and the
    // counter must outlive the OnScaleDepth call.
    std::function<void()> answer = [&] {
        auto* dialog = dynamic_cast<CScaleDepthDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ++runs;
        if (runs == 1) {
            EXPECT_EQ(dialog->Edit(1064)->text(), QString::number(dialog->values.largestDepth));
            // Equal values are the edge case: an overlap of 5 is not below a depth of 5, so it is
            // refused.
            dialog->Edit(1063)->setText(QStringLiteral("5"));
            dialog->Edit(1065)->setText(QStringLiteral("5"));
            dialog->accept();
            // Queues the answer for the second dialog, which would otherwise stay open and block
            // the test.
            QTimer::singleShot(0, answer);
        } else {
            // The refused 5 is not offered again; the overlap is back at 0. Only the overlap is
            // entered this time, so the depth of 5 checked at the end was carried over from the
            // first run.
            EXPECT_EQ(dialog->Edit(1065)->text(), QStringLiteral("0"));
            dialog->Edit(1065)->setText(QStringLiteral("1"));
            dialog->accept();
        }
    };
    QTimer::singleShot(0, answer);
    OnScaleDepth(state, view, sink, nullptr);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(state.setup.Settings.DepthPerPage, 5);
    EXPECT_EQ(state.setup.Settings.PageOverlap, 1);
    const std::vector<std::string> lines = SettingsLines();
    ASSERT_GT(lines.size(), 44u);
    EXPECT_EQ(lines[43], "5");
    EXPECT_EQ(lines[44], "1");
}

// The soil-name and pattern editor: OK keeps its options in the settings
// and the view draws at once with the names and colours it wrote; Cancel
// changes nothing.
TEST_F(SettingsCommands, SoilNamePatternOkSavesOptionsAndReloadsTheMasters) {
    // Deleting the first name of the group moves the second one up, so this name is expected at
    // position 1 after OK.
    const std::string secondName = state.dictionary.Entry(0, 2).name;
    const std::string masterBefore = ReadAll(state.setup.Paths().SoilNameMasterPath);
    const int useModeBefore = state.setup.Settings.PatternUseMode;
    // The checks below need a start that differs from the result: a mode other than 3, and
    // all-black off so that one click turns it on.
    ASSERT_NE(useModeBefore, 3);
    ASSERT_EQ(state.setup.Settings.PatternAllBlack, 0);
    for (bool ok : {false, true}) {
        WhenModal<CSoilNamePatternDlg>([ok](CSoilNamePatternDlg& dialog) {
            qobject_cast<QAbstractButton*>(dialog.Control(soilid::kUseModeFirst + 3))->click();
            qobject_cast<QAbstractButton*>(dialog.Control(soilid::kAllBlack))->click();
            dialog.Run([&dialog] {
                SoilNamePatternEditor& editor = dialog.Editor();
                editor.OnSoilRowClicked(1);  // the first name of group 1
                editor.OnControlClicked(soilid::kDelete);
                // Finds the pattern by the text in column 0, so the test does not depend on its
                // row.
                for (int r = 0; r < editor.PatternList().ItemCount(); ++r) {
                    if (editor.PatternList().ItemText(r, 0) == "200") editor.OnPatternRowClicked(r);
                }
                editor.Form().SetText(soilid::kColor, "0x0000ff");
                editor.OnControlClicked(soilid::kPatternOverwrite);
            });
            ok ? dialog.accept() : dialog.reject();
        });
        EXPECT_EQ(OnSoilNamePattern(state, sink, nullptr), ok);
        EXPECT_EQ(state.setup.Settings.PatternUseMode, ok ? 3 : useModeBefore);
        EXPECT_EQ(state.setup.Settings.PatternAllBlack, ok ? 1 : 0);
        // Comparing with ok tests both passes: the colour must be 0xff after OK and something else
        // after Cancel, so the shipped data must not already give pattern 200 that colour.
        EXPECT_EQ(state.patternColors.ColorOf(200) == 0xff, ok);
        EXPECT_EQ(state.dictionary.Entry(0, 1).name == secondName, ok);
        EXPECT_EQ(state.dictionary.Entry(1, 1).name == secondName, ok);
        // The master file must stay the same after Cancel, even though the name was already
        // deleted in the editor, and must differ after OK.
        EXPECT_EQ(ReadAll(state.setup.Paths().SoilNameMasterPath) == masterBefore, !ok);
        EXPECT_EQ(state.DataChangedFlag, 0);
    }
    const std::vector<std::string> lines = SettingsLines();
    ASSERT_GT(lines.size(), 47u);
    EXPECT_EQ(lines[46], "3");
    EXPECT_EQ(lines[47], "1");
}

}  // namespace
