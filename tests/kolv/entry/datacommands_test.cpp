// The view's commands of the test and core dialogs: OK marks the log changed
// and copies the title items and settings back; Cancel leaves everything.

#include "kolv/datacommands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "platform/griddialog.h"
#include "kolv/entry/model/gwlogdatagrid.h"
#include "kolv/layoutcommands.h"
#include "kolv/sheet/viewpaging.h"
#include "kolv/settingscommands.h"
#include "tests/platform/gridcolumnfit.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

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

namespace {

// Runs `steps` on the grid dialog once it runs modally.
void WhenShown(std::function<void(GridDialog&)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* dialog = dynamic_cast<GridDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}

void TypeInto(GridDialog& dialog, int id, const std::string& text) {
    QWidget* control = dialog.Control(id);
    ASSERT_NE(control, nullptr) << id;
    control->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
    qobject_cast<QLineEdit*>(control)->setText(QString::fromUtf8(text.c_str()));
}

void Press(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    button->setFocus();
    button->click();
}

// Types the fields, adds the row and closes with OK.
void AddAndOk(std::vector<std::pair<int, std::string>> fields) {
    WhenShown([fields](GridDialog& dialog) {
        for (const auto& [id, text] : fields) TypeInto(dialog, id, text);
        Press(dialog, gridid::kAdd);
        Press(dialog, gridid::kOk);
    });
}

constexpr int kTop = 1018;
constexpr int kBottom = 1019;

TEST_F(DataCommands, LoggingItemsGoBackOnOkOnly) {
    std::string* items = &state.tables.TitleItems[70];
    items[0] = "min.";
    items[1] = "1";
    items[2] = "100";
    items[3] = "5,10";
    WhenShown([](GridDialog& dialog) {
        TypeInto(dialog, 1027, "1,2");
        TypeInto(dialog, 1174, "5000");
        Press(dialog, gridid::kCancel);
    });
    EXPECT_FALSE(RunDataCommand(datacmd::kGwLogData, state, sink, nullptr));
    EXPECT_EQ(items[3], "5,10");
    EXPECT_EQ(items[2], "100");
    WhenShown([](GridDialog& dialog) {
        TypeInto(dialog, 1027, "1,2");
        Press(dialog, gridid::kOk);
    });
    EXPECT_TRUE(RunDataCommand(datacmd::kGwLogData, state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 1);
    EXPECT_EQ((std::vector<std::string>{items[0], items[1], items[2], items[3]}),
              (std::vector<std::string>{"min.", "1", "100", "1,2"}));

    const struct {
        const char* in;
        const char* out;
    } methods[] = {{"", "0"}, {"2", "2"}, {"7", "-1"}};
    for (const auto& m : methods) {
        state.tables.TitleItems[80] = m.in;
        PressWhenShown(gridid::kOk);
        EXPECT_TRUE(RunDataCommand(datacmd::kGwLogResult, state, sink, nullptr));
        EXPECT_EQ(state.tables.TitleItems[80], m.out) << m.in;
    }
    EXPECT_TRUE(sink.messages.empty());
}

// The tables of a loaded log: the four commands closed with Cancel change no
// byte of what a save writes, and OK marks the log changed.
TEST_F(DataCommands, CancelLeavesALoadedLogAsItWas) {
    TempDir dir;
    LogTables& t = state.tables;
    t.InsituTestTable.At(1, 1) = "1.00";
    t.InsituTestTable.At(1, 3) = "SPT";
    t.LoggingResultTable.At(1, 1) = "2.00";
    t.LoggingDataTable.At(1, 1) = "3.00";
    t.LoggingDataTable.At(1, 3) = "1,2,";
    t.LugeonTable.At(1, 1) = "4.00";
    t.LugeonTable.At(1, 10) = "0.1,2,";
    const std::filesystem::path path = dir.Path() / "log.kvw";
    ASSERT_TRUE(SaveLogDocument(path, t, state.dictionary, sink));
    ASSERT_TRUE(LoadLogDocument(path, t, MakeLogLoadServices(state.dictionary), sink).loaded);
    const std::string before = SerializeLogFile(t);
    for (int id : {datacmd::kInsituTest, datacmd::kGwLogResult, datacmd::kGwLogData,
                   datacmd::kLugeon}) {
        WhenShown([](GridDialog& dialog) {
            dialog.Model().List().SetItemText(0, 1, "9");  // a change, then Cancel and Yes
            dialog.Model().State().modified = 1;
            Press(dialog, gridid::kCancel);
        });
        EXPECT_FALSE(RunDataCommand(id, state, sink, nullptr)) << id;
        EXPECT_EQ(SerializeLogFile(t), before) << id;
    }
    EXPECT_EQ(state.DataChangedFlag, 0);
    for (int id : {datacmd::kInsituTest, datacmd::kLugeon}) {
        PressWhenShown(gridid::kOk);
        EXPECT_TRUE(RunDataCommand(id, state, sink, nullptr)) << id;
    }
    EXPECT_EQ(state.DataChangedFlag, 1);
}

// Free texts holding a comma, double quotes and a line break go through the
// dialogs, a save and a load, and come back in their fields in the file's
// protected form.
TEST_F(DataCommands, FreeTextsComeBackFromTheFileInTheirFields) {
    const std::string typed = "a,b \"c\"\nd";
    const std::string reloaded = "a,b \xFA\x57" "c\xFA\x57 d";
    LogTables& t = state.tables;
    AddAndOk({{kTop, "1"}, {1020, typed}, {1021, typed}});
    EXPECT_TRUE(RunDataCommand(datacmd::kInsituTest, state, sink, nullptr));
    AddAndOk({{kTop, "2"}, {1173, typed}});
    EXPECT_TRUE(RunDataCommand(datacmd::kCasing, state, sink, nullptr));
    AddAndOk({{kTop, "3"}, {kBottom, "4"}, {1173, typed}});
    EXPECT_TRUE(RunDataCommand(datacmd::kFractureBand, state, sink, nullptr));
    AddAndOk({{kTop, "5"}, {kBottom, "6"}, {1173, typed}});
    EXPECT_TRUE(RunDataCommand(datacmd::kGwLogResult, state, sink, nullptr));
    AddAndOk({{kTop, "7"}, {1020, typed}, {1021, "12"}});
    EXPECT_TRUE(RunDataCommand(datacmd::kLugeon, state, sink, nullptr));
    EXPECT_EQ(t.InsituTestTable.At(1, 3), typed) << "the table keeps the text as typed";

    TempDir dir;
    const std::filesystem::path path = dir.Path() / "log.kvw";
    ASSERT_TRUE(SaveLogDocument(path, t, state.dictionary, sink));
    ASSERT_TRUE(LoadLogDocument(path, t, MakeLogLoadServices(state.dictionary), sink).loaded);
    const struct {
        const RecordTable* table;
        int field;
        const char* depth;
    } fields[] = {{&t.InsituTestTable, 3, "1.00"},    {&t.InsituTestTable, 4, "1.00"},
                  {&t.CasingTable, 2, "2.00"},        {&t.FractureBandTable, 3, "3.00"},
                  {&t.LoggingResultTable, 3, "5.00"}, {&t.LugeonTable, 3, "7.00"}};
    for (const auto& f : fields) {
        EXPECT_EQ(f.table->At(1, 1), f.depth);
        EXPECT_EQ(f.table->At(1, f.field), reloaded) << f.depth << " field " << f.field;
    }
    EXPECT_EQ(t.LugeonTable.At(1, 4), "12") << "the fields after it stay in place";
    EXPECT_EQ(t.InsituTestTable.At(1, 7), "1");
}

// Every grid dialog of the editor, data, style and phrase master alike,
// shows its headings and the widest values of its fields whole.
TEST_F(DataCommands, EveryGridShowsItsHeadingsAndWidestValuesWhole) {
    const auto checkWhenShown = [](std::string name) {
        QTimer::singleShot(0, [name] {
            auto* dialog = dynamic_cast<GridDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << name;
            EXPECT_EQ(TextsCutInList(*dialog), std::vector<std::string>{}) << name;
            qobject_cast<QAbstractButton*>(dialog->Control(gridid::kCancel))->click();
        });
    };
    for (const int id : datacmd::kAll) {
        checkWhenShown("command " + std::to_string(id));
        RunDataCommand(id, state, sink, nullptr);
    }
    checkWhenShown("log style");
    OnLogStyle(state, sink, PaperPage{}, nullptr);
    checkWhenShown("phrase master");
    OnPhraseMaster(state, sink, nullptr);
}

// A list whose fitted columns leave the dialog on the screen shows them all
// without scrolling sideways (the list is as wide as its fitted columns),
// and a heading the dialog sets as it runs (the logging times) widens its
// column too.
TEST_F(DataCommands, ListsHoldTheirFittedColumnsAndFitHeadingsSetAnew) {
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<GridDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ListView()->horizontalScrollBar()->maximum(), 0);
        qobject_cast<QAbstractButton*>(dialog->Control(gridid::kCancel))->click();
    });
    RunDataCommand(datacmd::kBlankColumn, state, sink, nullptr);

    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<GridDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        qobject_cast<QLineEdit*>(dialog->Control(gwdataid::kTimes))
            ->setText(QStringLiteral("12345.67,2"));
        qobject_cast<QAbstractButton*>(dialog->Control(gwdataid::kApplyTimes))->click();
        EXPECT_EQ(TextsCutInList(*dialog), std::vector<std::string>{});
        qobject_cast<QAbstractButton*>(dialog->Control(gridid::kCancel))->click();
    });
    RunDataCommand(datacmd::kGwLogData, state, sink, nullptr);
}

}  // namespace
