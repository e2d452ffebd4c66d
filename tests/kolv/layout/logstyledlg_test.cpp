// The log style editor under the offscreen platform: the style-file commands
// work on the staged style, so only OK changes the log.

#include "kolv/layout/logstyledlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/savejournal.h"
#include "common/textfile.h"
#include "kolv/appstate.h"
#include "kolv/layout/model/logstylerules.h"
#include "kolv/layoutcommands.h"
#include "kolv/sheet/viewpaging.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"
#include "resources/savemessages.h"
#include "tests/support/statehome.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Runs the style command and does `steps` with its dialog, then closes it
// with OK (`ok`) or Cancel.
bool RunStyleCommand(AppState& state, MessageSink& sink,
                     const std::function<void(CLogStyleDlg&)>& steps, bool ok) {
    QTimer::singleShot(0, [&steps, ok] {
        auto* dialog = dynamic_cast<CLogStyleDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
        const int button = ok ? gridid::kOk : gridid::kCancel;
        qobject_cast<QAbstractButton*>(dialog->Control(button))->click();
    });
    PaperPage paper;
    paper.WidthMm = 297;
    return OnLogStyle(state, sink, paper, nullptr);
}

std::string StyleFileText() {
    return "$$_KVSTL1\r\n$$z_\r\nfile title\r\n\r\n\r\n\r\n$$X_\r\n"
           "1001 a,10,h,2  HC,1,12,,,,,,,,,,,,,99_,2,0\r\n"
           "1024 b,50,k,2  HC,1,12,,,,,,,,,,,,,99_,21,0\r\n$$t_\r\nlegend,,,,,,,,,@1\r\n$$_\r\n";
}

}  // namespace

// The item column shows every item of the shipped column-item master whole,
// as a row shows it once chosen (1021 and 3104 have long names).
TEST(LogStyleDlg, TheItemColumnHoldsEveryShippedItem) {
    TestApp();
    RecordingSink sink(MessageAnswer::Yes);
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.setup.LoadSystemSetup(0);  // the data folder made from the shipped one, its masters
    RunStyleCommand(
        state, sink,
        [](CLogStyleDlg& dialog) {
            auto* view = static_cast<QAbstractItemView*>(dialog.ListView());
            ListControl& list = dialog.Grid().List();
            const std::vector<std::string> items =
                dialog.Grid().Form().entries[styleid::kItemList];
            std::vector<int> codes;
            std::vector<std::string> cut;
            for (const std::string& item : items) {
                if (AtoI(item) < 1) continue;
                codes.push_back(AtoI(item));
                list.SetItemText(0, 0, PaddedItemText(item));
                if (view->sizeHintForColumn(0) > dialog.ListView()->columnWidth(0)) {
                    cut.push_back(std::to_string(AtoI(item)));
                }
            }
            EXPECT_NE(std::find(codes.begin(), codes.end(), 1021), codes.end());
            EXPECT_NE(std::find(codes.begin(), codes.end(), 3104), codes.end());
            EXPECT_EQ(cut, std::vector<std::string>{});
        },
        false);
}

TEST(LogStyleDlg, CancelAfterOpenExampleAndSaveLeavesTheLogAlone) {
    TestApp();
    RecordingSink sink(MessageAnswer::Yes);
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.tables.DisplayItemTable.At(1, 1) = "1001 old";
    state.tables.DisplayItemTable.At(1, 2) = "20";
    state.tables.LegendNoteTable.At(1, 1) = "old legend";
    const RecordTable items = state.tables.DisplayItemTable;
    const RecordTable legend = state.tables.LegendNoteTable;
    TempDir dir;
    const fs::path file = dir.Write("a.kvs", StyleFileText());
    state.DataChangedFlag = 0;
    const bool accepted = RunStyleCommand(
        state, sink,
        [&](CLogStyleDlg& dialog) {
            dialog.askOpenPath = [&] { return file; };
            dialog.OpenStyleFile();
            EXPECT_EQ(dialog.Title(), "file title");
            dialog.Grid().Form().SetText(styleid::kExamples, "3 x");
            dialog.LoadExampleStyle();
            dialog.askSavePath = [](const fs::path&) { return fs::path(); };
            dialog.SaveStyleFileAs();
        },
        false);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(SameCells(state.tables.DisplayItemTable, items));
    EXPECT_TRUE(SameCells(state.tables.LegendNoteTable, legend));
    EXPECT_EQ(state.DataChangedFlag, 0);
}

TEST(LogStyleDlg, OkAfterOpeningTakesTheStyle) {
    TestApp();
    RecordingSink sink(MessageAnswer::No);
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    TempDir dir;
    const fs::path file = dir.Write("a.kvs", StyleFileText());
    ASSERT_TRUE(RunStyleCommand(
        state, sink,
        [&](CLogStyleDlg& dialog) {
            dialog.askOpenPath = [&] { return file; };
            dialog.OpenStyleFile();
        },
        true));
    EXPECT_EQ(state.DataChangedFlag, 1);
    EXPECT_EQ(AtoI(state.tables.DisplayItemTable.At(2, 1)), 1024);
    EXPECT_EQ(state.tables.DisplayItemTable.At(2, 4), "2  HC");
    EXPECT_EQ(state.tables.LegendNoteTable.At(1, 1), "legend");
    EXPECT_EQ(state.tables.TitleItems[120], "file title ___");
}

// Saving writes the staged list; a wrong extension is refused with 4007.
TEST(LogStyleDlg, SaveAsWritesTheListAndRefusesOtherExtensions) {
    TestApp();
    RecordingSink sink(MessageAnswer::No);
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.tables.DisplayItemTable.At(1, 1) = "1001 a";
    state.tables.DisplayItemTable.At(1, 2) = "10";
    state.tables.DisplayItemTable.At(1, 3) = "x,y";
    TempDir dir;
    RunStyleCommand(
        state, sink,
        [&](CLogStyleDlg& dialog) {
            dialog.askSavePath = [&](const fs::path&) { return dir.Path() / "s.txt"; };
            dialog.SaveStyleFileAs();
            dialog.askSavePath = [&](const fs::path&) { return dir.Path() / "s"; };
            dialog.SaveStyleFileAs();
        },
        false);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir.Path() / "s.kvs", lines));
    EXPECT_FALSE(fs::exists(dir.Path() / "s.txt"));
    StyleContent read;
    ParseStyleLines(lines, read);
    EXPECT_EQ(AtoI(read.items.At(1, 1)), 1001);
    EXPECT_EQ(read.items.At(1, 3), "x\x81\x43y");  // the full-width comma in CP932
    const std::vector<int> ids = sink.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4007), 1);
    EXPECT_EQ(state.tables.DisplayItemTable.At(1, 3), "x,y");  // the log keeps its own
}

// A style file with a second name, saved where no record of the save can be
// kept (a state folder others may write): the file is replaced rather than
// overwritten, and the user is told so, as a log's save tells it (61923);
// the other name keeps the old style.
TEST(LogStyleDlg, AStyleSavedByReplacingIsToldSo) {
    TestApp();
    RecordingSink sink(MessageAnswer::No);
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.tables.DisplayItemTable.At(1, 1) = "1001 a";
    state.tables.DisplayItemTable.At(1, 2) = "10";
    TempDir dir;
    ScopedStateHome home(dir.Path() / "state");
    fs::create_directories(SaveStateFolder());
    ::chmod(SaveStateFolder().c_str(), 0777);
    const fs::path file = dir.Write("s.kvs", StyleFileText());
    fs::create_hard_link(file, dir.Path() / "t.kvs");
    RunStyleCommand(
        state, sink,
        [&](CLogStyleDlg& dialog) {
            dialog.askSavePath = [&](const fs::path&) { return file; };
            dialog.SaveStyleFileAs();
        },
        false);
    const std::vector<int> ids = sink.Ids();
    ASSERT_EQ(std::count(ids.begin(), ids.end(), kMessageSavedByReplacing), 1);
    const Message& told = *std::find_if(sink.messages.begin(), sink.messages.end(), [](const Message& m) {
        return m.id == kMessageSavedByReplacing;
    });
    EXPECT_EQ(told.argument.rfind("( " + file.string() + " )\n", 0), 0u);
    EXPECT_NE(ReadAll(file), StyleFileText());
    EXPECT_EQ(ReadAll(dir.Path() / "t.kvs"), StyleFileText());
}

// Opening a style file remembers its folder in the data folder's FileU.ndx;
// with no data folder known it says so and writes nothing, least of all into
// the current folder.
TEST(LogStyleDlg, RemembersTheOpenedFolderOnlyInTheDataFolder) {
    TestApp();
    for (const bool known : {false, true}) {
        RecordingSink sink(MessageAnswer::Yes);  // Cancel's question: discard the opened style
        AppState state{KOLV_SHIPPED_DATA_DIR, sink};
        TempDir data;
        if (known) {
            state.setup.SetInstallFolder(data.Path());
            state.setup.LoadSystemSetup(0);
        }
        TempDir styles;
        const fs::path file = styles.Write("a.kvs", StyleFileText());
        WorkingFolder cwd;
        RunStyleCommand(
            state, sink,
            [&](CLogStyleDlg& dialog) {
                dialog.askOpenPath = [&] { return file; };
                dialog.OpenStyleFile();
            },
            false);
        EXPECT_TRUE(cwd.Entries().empty()) << known;
        const std::vector<int> ids = sink.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 61040), known ? 0 : 1);
        std::vector<std::string> lines;
        EXPECT_EQ(ReadTextLines(data.Path() / "FileU.ndx", lines), known);
        if (known) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], styles.Path().string());
            EXPECT_EQ(lines[1], "a.kvs");
        }
    }
}

// The example styles show by their whole names, in the list that drops down
// and in the box once one is chosen: cut to the box's width, the list showed
// each as "1 ..." and the end of its name, and the box the end alone, so two
// examples read alike.
TEST(LogStyleDlg, TheExampleStylesShowByTheirWholeNames) {
    TestApp();
    RecordingSink sink(MessageAnswer::Yes);
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    RunStyleCommand(
        state, sink,
        [](CLogStyleDlg& dialog) {
            auto* examples = qobject_cast<QComboBox*>(dialog.Control(styleid::kExamples));
            ASSERT_NE(examples, nullptr);
            ASSERT_EQ(examples->count(), 9);  // the eight and the separator between them
            QLineEdit* box = examples->lineEdit();
            // At the narrowest the dialog's layout may make it, as on a
            // screen no wider than the list and the fields beside it.
            examples->resize(std::max(examples->minimumWidth(), examples->minimumSizeHint().width()),
                             examples->height());
            // Every list of the dialog drops down showing its items whole,
            // the alignments' ("11 V_Top. ...") too.
            for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
                if (!combo->isVisible()) continue;
                combo->showPopup();
                QAbstractItemView* list = combo->view();
                for (int i = 0; i < combo->count(); ++i) {
                    EXPECT_GE(list->viewport()->width(),
                              list->sizeHintForIndex(list->model()->index(i, 0)).width())
                        << FromQString(combo->itemText(i));
                }
                combo->hidePopup();
            }
            for (int i = 0; i < examples->count(); ++i) {
                const QString name = examples->itemText(i);
                // Chosen, the name stands in the box from its first character
                // to its last.
                box->setText(name);
                const QRect inside = box->contentsRect();
                const int middle = inside.center().y();
                box->end(false);
                EXPECT_EQ(box->cursorPositionAt(QPoint(inside.left() + 1, middle)), 0) << i;
                box->home(false);
                EXPECT_EQ(box->cursorPositionAt(QPoint(inside.right() - 1, middle)), name.size())
                    << i;
            }
        },
        false);
}
