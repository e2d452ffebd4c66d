// The editor's main window on the offscreen platform: start-up, size, menus,
// tool bar, status bar, the close question, the help box, recent files, the
// one open entry point, dropped files and the paper defaults.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QToolBar>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolv/commandtable.h"
#include "kolv/helpdlg.h"
#include "kolv/kolvapp.h"
#include "kolv/kwdoc.h"
#include "kolv/kwview.h"
#include "kolv/mainframe.h"
#include "kolv/paperdefaults.h"
#include "platform/recentfilelist.h"
#include "logstore/programfolder.h"
#include "platform/aboutdlg.h"
#include "platform/programprinter.h"
#include "platform/qtext.h"
#include "resources/menus.h"
#include "resources/plaintexts.h"
#include "resources/strings.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Both paths come from the build, so the tests run from whatever folder they are started in.
const fs::path kShippedData = KOLV_SHIPPED_DATA_DIR;
const fs::path kFullLog = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures/full-log/log.kvw";

// Empties the editor's settings of the current user. Files remembered by one test would otherwise
// turn up in the next, and several tests expect an empty or exactly known list of recent files. It
// also wipes what an editor run by the same user has stored under these names.
void ClearStoredSettings() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QuarnLX"),
              QStringLiteral("Kolv"))
        .clear();
}

// Runs a whole editor inside a test. Start() has to come before Frame() and Action(), which reach
// through app_; tests that need other start arguments build a CKolvApp of their own.
class Shell : public testing::Test {
protected:
    // The application object comes first, as the widgets made later cannot exist without it. The
    // settings are cleared before each test and not after it, so leftovers of an aborted run do no
    // harm.
    void SetUp() override {
        TestApp();
        ClearStoredSettings();
    }

    // A started editor whose messages go to `sink`.
    CKolvApp& Start(MessageAnswer answer = MessageAnswer::Cancel) {
        // The sink is made first because the editor is handed a plain pointer to it. Call this
        // once in a test: a second call would destroy the sink while the first editor still
        // exists.
        sink_ = std::make_unique<RecordingSink>(answer);
        app_ = std::make_unique<CKolvApp>(sink_.get(), kShippedData);
        EXPECT_TRUE(app_->InitInstance(QStringList()));
        return *app_;
    }

    CMainFrame& Frame() { return *app_->MainFrame(); }
    // The first action of a command, or null if it has none. A command may have several, for
    // instance one in a menu and one on the tool bar.
    QAction* Action(int id) {
        const std::vector<QAction*> actions = Frame().CommandActions(id);
        return actions.empty() ? nullptr : actions.front();
    }

    // Declared before the editor, and so destroyed after it: messages sent while the editor closes
    // down still have somewhere to go.
    std::unique_ptr<RecordingSink> sink_;
    std::unique_ptr<CKolvApp> app_;
};

// The title a window manager shows: Qt's platform windows append the
// application's display name, when one was set, to every title that does not
// already end with it.
QString WindowManagerTitle(const QWidget& window) {
    const QString title = window.windowTitle();
    const QString display = QGuiApplication::applicationDisplayName();
    // Qt returns the application name as display name when none was set, so equal names mean that
    // nothing is appended.
    if (display == QCoreApplication::applicationName() || title.endsWith(display)) return title;
    return title + QStringLiteral(" \u2014 ") + display;
}

// The main window shows the program's title alone, or the file name and the
// title, with nothing added; so do the dialogs.
TEST_F(Shell, WindowTitlesAreExactlyTheProgramsOwn) {
    Start();
    EXPECT_EQ(WindowManagerTitle(Frame()), ToQString(MainWindowTitle()));
    ASSERT_TRUE(Frame().OpenDocumentFile(QString::fromStdString(kFullLog.string())));
    EXPECT_EQ(WindowManagerTitle(Frame()), QStringLiteral("log.kvw - ") + ToQString(MainWindowTitle()));
    // A dialog is checked as well, since a display name would be appended to the title of any
    // window, not just the main one.
    CAboutDlg about(ProductLine(), &Frame());
    EXPECT_FALSE(about.windowTitle().isEmpty());
    EXPECT_EQ(WindowManagerTitle(about), about.windowTitle());
}

TEST_F(Shell, StartsTitledAndSizedToTheScreen) {
    CKolvApp& app = Start();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Frame().windowTitle(), ToQString(MainWindowTitle()));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Frame().acceptDrops());
    EXPECT_EQ(app.State().ScreenWidthPx, screen->geometry().width());
    const QRect geometry = Frame().geometry();
    // The size follows the whole screen but the centre follows the available area, so a panel
    // shifts the window without shrinking it. The division is in integers and rounds down, as in
    // the program.
    EXPECT_EQ(geometry.width(), screen->geometry().width() * 86 / 100);
    EXPECT_EQ(geometry.height(), screen->geometry().height() * 80 / 100);
    EXPECT_EQ(geometry.center(), screen->availableGeometry().center());
    EXPECT_TRUE(sink_->messages.empty());
}

// Screen size and work area are separate inputs because the size comes from the first and the
// position from the second.
struct GeometryCase {
    const char* name;
    QSize screen;
    QRect workArea;
    QRect frame;
};

class FrameGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(FrameGeometry, EightySixByEightyPercentCentred) {
    const GeometryCase& c = GetParam();
    EXPECT_EQ(MainFrameGeometry(c.screen, c.workArea), c.frame);
}

// For 1280 x 1024 the width is 1280 x 86 / 100 = 1100 and the height 1024 x 80 / 100 = 819, both
// cut to whole pixels. That leaves 90 at the left and 102 at the top. With the panel the height is
// still 80 percent of 1080, 864, but it is centred in 1040, which gives 88.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameGeometry,
    testing::Values(
        GeometryCase{"Screen1280x1024", {1280, 1024}, {0, 0, 1280, 1024}, {90, 102, 1100, 819}},
        GeometryCase{"Screen800x600", {800, 600}, {0, 0, 800, 600}, {56, 60, 688, 480}},
        // A panel at the bottom: the frame is centred on what is left.
        GeometryCase{"PanelBelow", {1920, 1080}, {0, 0, 1920, 1040}, {134, 88, 1651, 864}}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST_F(Shell, MenusAreBuiltFromTheResourceTables) {
    Start();
    const QList<QAction*> bar = Frame().menuBar()->actions();
    // Sizes are asserted before the loops, since the tables and the actions are walked by the same
    // index.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(EditorMenus().size()));
    for (size_t m = 0; m < EditorMenus().size(); ++m) {
        const MenuDef& def = EditorMenus()[m];
        EXPECT_EQ(bar[m]->text(), ToQString(def.title));
        const QList<QAction*> actions = bar[m]->menu()->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(def.items.size())) << m;
        for (size_t i = 0; i < def.items.size(); ++i) {
            const MenuItemDef& item = def.items[i];
            // An id of 0 in the table stands for a separator, which still takes up a place in the
            // menu.
            if (item.id == 0) {
                EXPECT_TRUE(actions[i]->isSeparator()) << m << " " << i;
                continue;
            }
            EXPECT_EQ(actions[i]->data().toInt(), item.id);
            EXPECT_EQ(actions[i]->text(), ToQString(item.text)) << item.id;
        }
    }
}

TEST_F(Shell, CommandsWithoutCodeAreDisabled) {
    Start();
    // Brings the enabled state of the actions up to date before it is compared.
    Frame().UpdateCommandStates();
    for (const MenuDef& menu : EditorMenus()) {
        for (const MenuItemDef& item : menu.items) {
            if (item.id == 0) continue;
            // Goes through all actions of the command, so a button cannot stay enabled while its
            // menu entry is grey.
            for (QAction* action : Frame().CommandActions(item.id)) {
                EXPECT_EQ(action->isEnabled(), IsCommandEnabled(item.id)) << item.id;
            }
        }
    }
    // Commands whose code has not landed stay disabled, and the command that
    // never had a handler is disabled for good.
    for (const int id : {3012}) {
        for (QAction* action : Frame().CommandActions(id)) EXPECT_FALSE(action->isEnabled()) << id;
    }
    // Written out instead of taken from IsCommandEnabled, so that a command dropped from there by
    // mistake is noticed.
    for (const int id : {57600, 57601, 57603, 57604, 57606, 57607, 57609, 57610, 57664, 57665, 1012,
                         4040, 4041, 59392, 59393, 59394, 59395}) {
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    }
    EXPECT_EQ(Action(57600)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

TEST_F(Shell, ToolBarAndStatusBar) {
    Start();
    std::vector<int> ids;
    for (QAction* action : Frame().ToolBar()->actions()) {
        // Separators are listed as 0, the way the tool bar table writes them, so one comparison
        // covers both the commands and the grouping.
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    }
    EXPECT_EQ(ids, std::vector<int>(EditorToolBar().begin(), EditorToolBar().end()));
    // A button's text is its menu text without mnemonic, accelerator or "...".
    for (QAction* action : Frame().ToolBar()->actions()) {
        const QString text = action->text();
        if (action->data().toInt() == cmd::kFileNew) {
            EXPECT_FALSE(text.isEmpty());
        }
        for (const QString& mark : {QStringLiteral("&"), QStringLiteral("("), QStringLiteral("\t"),
                                   QStringLiteral("...")}) {
            EXPECT_FALSE(text.contains(mark)) << text.toStdString();
        }
    }
    // The tool tip and the status text of a command are both present and are two different texts.
    const QAction* next = Frame().CommandActions(cmd::kNextPage).back();
    EXPECT_FALSE(next->toolTip().isEmpty());
    EXPECT_FALSE(next->statusTip().isEmpty());
    EXPECT_NE(next->toolTip(), next->statusTip());

    ASSERT_EQ(Frame().StatusPanes().size(), 5u);
    EXPECT_EQ(Frame().StatusPanes()[0]->text(), StringQ(kIdleMessageStringId));
    EXPECT_EQ(Frame().StatusPanes()[2]->accessibleName(), QStringLiteral("CAP"));
}

// The settings and master commands of the options menu: each is enabled and
// opens its own dialog, which the test closes again with Cancel.
TEST_F(Shell, SettingsAndMasterCommandsOpenTheirDialogs) {
    Start();
    Frame().UpdateCommandStates();
    const std::pair<int, const char*> commands[] = {
        {3006, "CPhraseMasterDlg"}, {3009, "CSoilNamePatternDlg"}, {3005, "CPSYosik"},
        {3001, "CScaleDepthDlg"},   {3008, "CSetupDlg"},           {3011, "KeyOptionDialog"},
    };
    for (const auto& [id, dialogName] : commands) {
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_TRUE(action->isEnabled()) << id;
        std::vector<QString> opened;
        // Triggering the command opens a modal dialog, and trigger() returns only once that is
        // closed. The timer therefore has to run already: it fires inside the dialog's own event
        // loop, notes the name and rejects it. While no dialog is up it does nothing, so a command
        // that opens none leaves the list empty instead of hanging.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened.push_back(dialog->objectName());
                dialog->reject();
            }
        });
        closer.start(0);
        action->trigger();
        closer.stop();
        // Compares the whole list, so a second dialog following the first fails the test as well
        // as a wrong or absent one.
        EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(dialogName)}) << id;
    }
}

// One attempt to close the window; the sink gives the same answer to every message.
struct CloseCase {
    const char* name;
    int dataChanged;
    MessageAnswer answer;
    bool closes;
    std::vector<const char*> texts;  // the texts shown, in order
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// testing::Test beside the one of Shell.
class CloseQuestion : public Shell, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, AsksOnlyWhenDataChanged) {
    const CloseCase& c = GetParam();
    CKolvApp& app = Start(c.answer);
    app.State().DataChangedFlag = c.dataChanged;
    EXPECT_EQ(Frame().close(), c.closes);
    EXPECT_EQ(Frame().isVisible(), !c.closes);
    // The count is asserted first, which makes the indexing below valid and fails on an extra
    // message.
    ASSERT_EQ(sink_->messages.size(), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
        EXPECT_EQ(sink_->messages[i].text, c.texts[i]) << i;
    }
    if (!c.texts.empty()) {
        EXPECT_EQ(sink_->messages[0].buttons, MessageButtons::YesNoCancel);
    }
}

// Yes closes despite the changes. No keeps the window open and adds a second text about the save
// commands, while Cancel keeps it open without another word.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseQuestion,
    testing::Values(CloseCase{"Unchanged", 0, MessageAnswer::Cancel, true, {}},
                    CloseCase{"ChangedYes", 1, MessageAnswer::Yes, true, {kTextConfirmExit}},
                    CloseCase{"ChangedNo",
                              1,
                              MessageAnswer::No,
                              false,
                              {kTextConfirmExit, kTextSaveWithSaveCommands}},
                    CloseCase{
                        "ChangedCancel", 1, MessageAnswer::Cancel, false, {kTextConfirmExit}}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(Shell, HelpBoxListsWholeLinesEachAfterABlank) {
    TempDir folder;
    // Far longer than a line of the box, to show that a line is neither cut nor wrapped into two
    // entries.
    const std::string longLine(300, 'a');
    // CP932 bytes of a Japanese word whose second byte is a backslash.
    const std::string japanese = "\x95\x5c\x8e\xa6";
    // Five lines in all: the empty one counts, and so does the last, which has no line end.
    folder.Write("Help.txt", "Kolv help\r\n" + longLine + "\r\n" + japanese + "\r\n\r\nlast");
    RecordingSink sink;
    CHelpDlg dialog(folder.Path() / "Help.txt", sink);
    const QListWidget* list = dialog.List();
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral(" Kolv help"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral(" ") + QString::fromStdString(longLine));
    EXPECT_EQ(list->item(2)->text(), ToQString(" " + japanese));
    EXPECT_EQ(list->item(3)->text(), QStringLiteral(" "));
    EXPECT_EQ(list->item(4)->text(), QStringLiteral(" last"));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Shell, HelpBoxWithoutHelpFileSaysWhereItLooked) {
    TempDir folder;
    RecordingSink sink;
    CHelpDlg dialog(folder.Path() / "Help.txt", sink);
    EXPECT_EQ(dialog.List()->count(), 0);
    // The list stays empty and the path tried is passed along as the message's argument.
    ASSERT_EQ(sink.Ids(), std::vector<int>{32790});
    EXPECT_EQ(sink.messages[0].argument, (folder.Path() / "Help.txt").string());
}

TEST_F(Shell, HelpCommandListsTheShippedHelp) {
    Start();
    // Taken from the started editor's settings, so the test covers the path it really uses and not
    // just the presence of a shipped file.
    const fs::path help = app_->State().setup.Paths().HelpPath;
    EXPECT_TRUE(fs::exists(help)) << help;
    RecordingSink sink;
    CHelpDlg dialog(help, sink);
    EXPECT_GT(dialog.List()->count(), 0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Shell, HelpFileOpensThroughAFileUrl) {
    TempDir folder;
    const fs::path help = folder.Write("Help.txt", "x\r\n");
    for (const bool opens : {true, false}) {
        RecordingSink sink;
        QUrl asked;
        // Stands in for the desktop's own opener, so that no outside program starts. It keeps the
        // address asked for and reports success or failure as the case demands; only failure may
        // lead to message 4032.
        CHelpDlg dialog(help, sink, nullptr, [&](const QUrl& url) {
            asked = url;
            return opens;
        });
        dialog.OnOpenHelpFile();
        EXPECT_EQ(asked, QUrl::fromLocalFile(QString::fromStdString(help.string())));
        EXPECT_EQ(sink.Ids(), opens ? std::vector<int>{} : std::vector<int>{4032});
    }
}

TEST_F(Shell, RecentFilesKeepTheLastFourNewestFirst) {
    TempDir folder;
    RecentFileList list;
    std::vector<QString> paths;
    for (const char* name : {"a.kvw", "b.kvw", "c.kvw", "d.kvw", "e.kvw"}) {
        paths.push_back(QString::fromStdString((folder.Path() / name).string()));
        list.Add(paths.back());
    }
    // Five were added and four are kept, so the oldest, a.kvw, has dropped out.
    EXPECT_EQ(list.Files(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    list.Add(paths[2]);  // opened again: moves up, not listed twice
    EXPECT_EQ(list.Files(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));

    // No save call comes before this: adding a file has to store the list by itself, or a fresh
    // one would load nothing.
    RecentFileList reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.Files(), list.Files());
}

TEST_F(Shell, OpenWithoutLoaderChangesNothing) {
    Start();
    // An empty function stands for no loader at all. Opening then has to report message 32793 and
    // return false, and the file must not be remembered.
    Frame().SetDocumentLoader({});
    EXPECT_FALSE(Frame().OpenDocumentFile(QStringLiteral("/tmp/x.kvw")));
    EXPECT_EQ(sink_->Ids(), std::vector<int>{32793});
    EXPECT_TRUE(app_->RecentFiles().Files().isEmpty());
}

TEST_F(Shell, CommandLineOpensTheLogFile) {
    // Made here and not by Start(), which passes no arguments to InitInstance.
    RecordingSink sink;
    CKolvApp app(&sink, kShippedData);
    ASSERT_TRUE(app.InitInstance(QStringList{QString::fromStdString(kFullLog.string())}));
    EXPECT_TRUE(sink.messages.empty());
    // Filling the tables from a file does not count as a change, or closing at once would ask
    // about it.
    EXPECT_EQ(app.State().DataChangedFlag, 0);
    EXPECT_GT(app.State().tables.CountLayers(), 0);
    EXPECT_EQ(app.RecentFiles().Files(), QStringList{QString::fromStdString(kFullLog.string())});
}

// The message says why, and the window opens all the same, with the empty log.
TEST_F(Shell, CommandLineFileThatDoesNotOpenLeavesTheWindowWithAnEmptyLog) {
    RecordingSink sink;
    CKolvApp app(&sink, kShippedData);
    EXPECT_TRUE(app.InitInstance(QStringList{QStringLiteral("/tmp/missing.kvw")}));
    EXPECT_EQ(sink.Ids(), std::vector<int>{32790});
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.State().tables.CountLayers(), 0);
    EXPECT_EQ(app.MainFrame()->windowTitle(), DocumentWindowTitle({}));
    EXPECT_TRUE(app.RecentFiles().Files().isEmpty());
}

// One attempt to open a file over the present data, with the ids of the messages expected in
// order.
struct ReplaceCase {
    const char* name;
    int dataChanged;
    MessageAnswer answer;
    bool loads;
    std::vector<int> ids;
};

class OpenOverChangedData : public Shell, public testing::WithParamInterface<ReplaceCase> {};

// Opening another log replaces the tables, so unsaved changes are asked about first.
TEST_P(OpenOverChangedData, AsksBeforeChangesAreReplaced) {
    const ReplaceCase& c = GetParam();
    CKolvApp& app = Start(c.answer);
    app.State().DataChangedFlag = c.dataChanged;
    int loads = 0;
    // Counts its calls and always succeeds, so the result of opening depends only on the question
    // and its answer. No real file is needed.
    Frame().SetDocumentLoader([&](const fs::path&) { return ++loads > 0; });
    EXPECT_EQ(Frame().OpenDocumentFile(QStringLiteral("/tmp/other.kvw")), c.loads);
    EXPECT_EQ(loads, c.loads ? 1 : 0);
    EXPECT_EQ(sink_->Ids(), c.ids);
}

// The answers work as they do on closing: Yes goes on, Cancel stops, and No stops with a second
// message, whose id is 0. Unchanged data is replaced without a question, so the No held ready
// there is never used.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenOverChangedData,
    testing::Values(ReplaceCase{"Unchanged", 0, MessageAnswer::No, true, {}},
                    ReplaceCase{"ChangedYes", 1, MessageAnswer::Yes, true, {61100}},
                    ReplaceCase{"ChangedNo", 1, MessageAnswer::No, false, {61100, 0}},
                    ReplaceCase{"ChangedCancel", 1, MessageAnswer::Cancel, false, {61100}}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST_F(Shell, OnlyFilesThatLoadEnterTheRecentMenu) {
    Start();
    bool loads = true;
    std::vector<fs::path> asked;
    Frame().SetDocumentLoader([&](const fs::path& path) {
        asked.push_back(path);
        // Returned by reference to the variable above, so the same loader succeeds for the first
        // file and fails for the second.
        return loads;
    });
    EXPECT_TRUE(Frame().OpenDocumentFile(QStringLiteral("/tmp/good.kvw")));
    loads = false;
    EXPECT_FALSE(Frame().OpenDocumentFile(QStringLiteral("/tmp/bad.kvw")));
    EXPECT_EQ(asked, (std::vector<fs::path>{"/tmp/good.kvw", "/tmp/bad.kvw"}));
    EXPECT_EQ(app_->RecentFiles().Files(), QStringList{QStringLiteral("/tmp/good.kvw")});

    QStringList shown;
    for (QAction* action : Frame().FileMenu()->actions()) {
        // Entries for recent files are recognised by a text that begins with the mnemonic mark
        // before their number. Unused places are hidden and so skipped.
        if (action->isVisible() && action->text().startsWith(QLatin1Char('&'))) {
            shown.append(action->text());
        }
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("&1 /tmp/good.kvw")});
}

TEST_F(Shell, DroppedFileGoesToTheOpenEntryPoint) {
    Start();
    std::vector<fs::path> asked;
    Frame().SetDocumentLoader([&](const fs::path& path) {
        asked.push_back(path);
        return true;
    });
    QMimeData mime;
    // The web address comes first on purpose: it has to be passed over for the first local file.
    // Only that one is opened, and the second local file is ignored.
    mime.setUrls({QUrl(QStringLiteral("https://example.invalid/x.kvw")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/dropped.kvw")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/second.kvw"))});
    EXPECT_TRUE(Frame().OnDropFiles(&mime));
    EXPECT_EQ(asked, std::vector<fs::path>{"/tmp/dropped.kvw"});

    QMimeData remoteOnly;
    remoteOnly.setUrls({QUrl(QStringLiteral("https://example.invalid/x.kvw"))});
    // With no local file among the addresses the drop is refused and the loader is not called.
    EXPECT_FALSE(Frame().OnDropFiles(&remoteOnly));
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(Shell, ViewTogglesFollowTheSettings) {
    CKolvApp& app = Start();
    QAction* drawing = Action(cmd::kToggleScreenDrawing);
    QAction* confirm = Action(cmd::kToggleLayoutConfirm);
    Frame().UpdateCommandStates();
    EXPECT_EQ(app.State().setup.ScreenDrawingOn, 1);  // on after the first settings load
    EXPECT_TRUE(drawing->isChecked());
    // Read and not assumed, so the test holds whichever way the shipped settings have it.
    const int confirmBefore = app.State().setup.Settings.ConfirmLayoutChange;
    EXPECT_EQ(confirm->isChecked(), confirmBefore != 0);

    drawing->trigger();
    EXPECT_EQ(app.State().setup.ScreenDrawingOn, 0);
    EXPECT_FALSE(drawing->isChecked());
    drawing->trigger();
    EXPECT_EQ(app.State().setup.ScreenDrawingOn, 1);
    EXPECT_TRUE(drawing->isChecked());
    // Switching the drawing is reported each time, once for off and once for on.
    ASSERT_EQ(sink_->messages.size(), 2u);
    EXPECT_EQ(sink_->messages[0].text, kTextScreenDrawingOff);
    EXPECT_EQ(sink_->messages[1].text, kTextScreenDrawingOn);

    confirm->trigger();
    EXPECT_EQ(app.State().setup.Settings.ConfirmLayoutChange, confirmBefore == 0 ? 1 : 0);
    EXPECT_EQ(confirm->isChecked(), confirmBefore == 0);
    EXPECT_EQ(sink_->messages.size(), 2u);  // switched silently
}

// The three settings and the paper and orientation the printer should have afterwards.
struct PaperCase {
    const char* name;
    int apply, size, orientation;
    QPageSize::PageSizeId page;
    QPageLayout::Orientation layout;
};

class PaperDefaults : public testing::TestWithParam<PaperCase> {};

TEST_P(PaperDefaults, SetTheProgramsOwnPrinter) {
    // This suite does not use the Shell fixture, so it has to see to the application object itself
    // before it makes a printer.
    TestApp();
    const PaperCase& c = GetParam();
    QPrinter printer;
    // A paper none of the settings gives, so that "unchanged" shows.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    ApplyPaperDefaults(printer, c.apply, c.size, c.orientation);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), c.page);
    EXPECT_EQ(printer.pageLayout().orientation(), c.layout);
}

// Size 0 is A3 and 1 is A4; orientation 0 is portrait and 1 landscape. The settings act together
// or not at all: size 1 with orientation 2 leaves even the paper at Letter. With apply at 0 valid
// values are ignored too.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperDefaults,
    testing::Values(
        PaperCase{"A3Landscape", 1, 0, 1, QPageSize::A3, QPageLayout::Landscape},
        PaperCase{"A4Portrait", 1, 1, 0, QPageSize::A4, QPageLayout::Portrait},
        PaperCase{"OrientationTwoChangesNothing", 1, 1, 2, QPageSize::Letter,
                  QPageLayout::Portrait},
        PaperCase{"SizeTwoChangesNothing", 1, 2, 0, QPageSize::Letter, QPageLayout::Portrait},
        PaperCase{"NotAppliedAtStart", 0, 0, 1, QPageSize::Letter, QPageLayout::Portrait}),
    [](const testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

TEST_F(Shell, StartAppliesThePaperDefaultsOfSysNdx) {
    // A data folder of its own whose Sys.ndx asks for A3 landscape at start.
    TempDir folder;
    // The folder needs the other data files as well, since the editor is to start from it; only
    // Sys.ndx is then replaced.
    ASSERT_TRUE(CopyMissingFiles(kShippedData, folder.Path()));
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(folder.Path() / "Sys.ndx", lines));
    // The lines changed below have the indexes 31 to 33, so at least 34 must be there.
    ASSERT_GT(lines.size(), 33u);
    // In the order of the arguments of ApplyPaperDefaults: apply, size, orientation. 1, 0, 1 asks
    // for A3 landscape.
    lines[31] = "1";
    lines[32] = "0";
    lines[33] = "1";
    std::string text;
    for (const std::string& line : lines) AppendLine(text, line);
    folder.Write("Sys.ndx", text);
    // Leads the start to the temporary folder instead of the shipped one; the ProgramFolder check
    // below confirms that it was followed.
    ASSERT_TRUE(WritePathPointer(PathPointerFile(), folder.Path()));

    RecordingSink sink;
    CKolvApp app(&sink, kShippedData);
    // The result is kept and asserted only after the pointer file is gone. A failing assert
    // returns at once, and the file left behind would send later starts to a folder that no longer
    // exists.
    const bool started = app.InitInstance(QStringList());
    fs::remove(PathPointerFile());
    ASSERT_TRUE(started);
    EXPECT_EQ(app.State().setup.Paths().ProgramFolder, folder.Path());
    // The window's start leaves the print system alone: the printer is made
    // with the paper of the settings when something first asks for it.
    EXPECT_FALSE(app.PrinterSettings().Made());
    // Asking for the printer is what makes it, so this has to come after the check that none was
    // made.
    EXPECT_EQ(app.Printer().pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(app.Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

}  // namespace
