// The windows of the descriptive columns, each run by its view command
// offscreen: open, type a row, add, OK, and the table holds the row; the log
// is marked changed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/datacommands.h"
#include "platform/griddialog.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"

namespace {

// Joins the cells of the data tables into one string, so that a single comparison shows a change
// in any of them, not just in the table a dialog edits.
std::string TableBytes(const LogTables& tables) {
    std::string bytes;
    for (RecordTable LogTables::*member : LogTables::DataTables()) {
        const RecordTable& table = tables.*member;
        // Starts at the header row and reads one row past the bound, field 0 included, so a change
        // outside the ordinary rows shows as well.
        for (int r = 0; r <= table.RowBound() + 1; ++r) {
            // The separator keeps cell borders visible: without it "1","2" and "12","" would give
            // the same bytes.
            for (int f = 0; f <= table.FieldCount(); ++f) bytes += table.At(r, f) + '\x1f';
        }
    }
    return bytes;
}

// The commands of the descriptive-column dialogs.
constexpr int kDescriptiveCommands[] = {datacmd::kBlankColumn,   datacmd::kRelDensity,
                                        datacmd::kGeoAge,        datacmd::kRockBody,
                                        datacmd::kFractureDegree, datacmd::kInstrument,
                                        datacmd::kEngClass,      datacmd::kCoreMass,
                                        datacmd::kObservation,   datacmd::kDrilling};

// Runs `steps` on the grid dialog once it runs modally.
void WhenShown(std::function<void(GridDialog&)> steps) {
    // A zero timer fires only when an event loop runs, here the dialog's own. So WhenShown must be
    // called before RunDataCommand, which blocks until the dialog closes, and the steps must end
    // with a button that closes it. They are captured by value because WhenShown has returned by
    // then.
    QTimer::singleShot(0, [steps] {
        // The cast gives null when no modal window is up or when it is some other window, such as
        // a message box.
        auto* dialog = dynamic_cast<GridDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}

// Types CP932 text into an edit or the edit of a combo box.
void Type(GridDialog& dialog, int id, const std::string& text) {
    QWidget* widget = dialog.Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(ToQString(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(ToQString(text));
    } else {
        // FAIL returns from the function, which gtest allows only where the return type is void.
        FAIL() << "no edit " << id;
    }
}

// click() does nothing on a disabled button, so such a press shows up only later, in the table or
// the flag.
void Click(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// The commands work on the tables inside state, so rows set there before a command are what its
// dialog opens with, and the result is read from the same place.
class DescriptiveDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt needs its application object before a widget can be made.
        TestApp();
        state.setup.LoadSystemSetup(0);
    }
    // Runs command `id`, adding one row from `fields` and pressing OK.
    void AddAndOk(int id, std::vector<std::pair<int, std::string>> fields) {
        // Cleared on each call, so that a second command in the same test has to set the flag
        // itself.
        state.DataChangedFlag = 0;
        // The steps are queued before the command starts the dialog. The fields must be typed
        // before Add, which takes the row from them, and OK then writes it to the table.
        WhenShown([fields](GridDialog& dialog) {
            for (const auto& [field, text] : fields) Type(dialog, field, text);
            Click(dialog, gridid::kAdd);
            Click(dialog, gridid::kOk);
        });
        EXPECT_TRUE(RunDataCommand(id, state, sink, nullptr)) << id;
        EXPECT_EQ(state.DataChangedFlag, 1) << id;
    }
    // Answers Yes to questions, which is what lets Cancel drop an added row. It is declared before
    // state, which is constructed with it.
    RecordingSink sink{MessageAnswer::Yes};
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
};

// This depth is stored as typed, "2.5", with no second decimal added, unlike the other depths in
// these tests. Field 3 gets "1" although nothing was typed for it.
TEST_F(DescriptiveDialogs, BlankColumn) {
    AddAndOk(datacmd::kBlankColumn, {{1018, "2.5"}, {1173, "abc"}});
    const RecordTable& t = state.tables.BlankColumnTable;
    EXPECT_EQ(t.At(1, 1), "2.5");
    EXPECT_EQ(t.At(1, 2), "abc");
    EXPECT_EQ(t.At(1, 3), "1");
}

// Here the depth is brought to two decimals, 1.5 to "1.50", and the two class texts go in
// unchanged.
TEST_F(DescriptiveDialogs, RelDensity) {
    AddAndOk(datacmd::kRelDensity, {{1018, "1.5"}, {1173, "rd2"}, {1174, "rc4"}});
    const RecordTable& t = state.tables.RelDensityTable;
    EXPECT_EQ(t.At(1, 1), "1.50");
    EXPECT_EQ(t.At(1, 2), "rd2");
    EXPECT_EQ(t.At(1, 3), "rc4");
}

// The four commands share their control ids and field order, so a pointer to the table member is
// enough to run them through one loop.
TEST_F(DescriptiveDialogs, RangeClassesInTheirFourModes) {
    const struct {
        int command;
        RecordTable LogTables::*table;
    } cases[] = {{datacmd::kGeoAge, &LogTables::GeoAgeTable},
                 {datacmd::kRockBody, &LogTables::RockBodyTable},
                 {datacmd::kFractureDegree, &LogTables::FractureDegreeTable},
                 {datacmd::kInstrument, &LogTables::InstrumentTable}};
    for (const auto& c : cases) {
        AddAndOk(c.command, {{1018, "0"}, {1019, "4"}, {1173, "class"}});
        const RecordTable& t = state.tables.*c.table;
        // Only the top depth gets two decimals; the bottom stays "4" as typed.
        EXPECT_EQ(t.At(1, 1), "0.00") << c.command;
        EXPECT_EQ(t.At(1, 2), "4") << c.command;
        EXPECT_EQ(t.At(1, 3), "class") << c.command;
    }
    EXPECT_TRUE(sink.messages.empty()) << "the shipped masters are all there";
}

// The same control, 1019, takes a class name in one mode and a number in the other; both are
// stored as typed.
TEST_F(DescriptiveDialogs, MaterialClassInItsTwoModes) {
    AddAndOk(datacmd::kEngClass, {{1018, "3"}, {1019, "GS"}});
    EXPECT_EQ(state.tables.EngClassTable.At(1, 1), "3.00");
    EXPECT_EQ(state.tables.EngClassTable.At(1, 2), "GS");
    AddAndOk(datacmd::kCoreMass, {{1018, "3"}, {1019, "2.4"}});
    EXPECT_EQ(state.tables.CoreMassTable.At(1, 2), "2.4");
    EXPECT_TRUE(sink.messages.empty());
}

// Both depths of the range get two decimals here, and field 5 is filled with "1" without being
// typed.
TEST_F(DescriptiveDialogs, ObservationNotes) {
    AddAndOk(datacmd::kObservation, {{1018, "0"}, {1019, "1.5"}});
    const RecordTable& t = state.tables.ObservationTable;
    EXPECT_EQ(t.At(1, 1), "0.00");
    EXPECT_EQ(t.At(1, 2), "1.50");
    EXPECT_EQ(t.At(1, 5), "1");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DescriptiveDialogs, Drilling) {
    // Set before the command runs, since the dialog formats the pressure by it: with 1 decimal,
    // "2" becomes "2.0".
    state.setup.Settings.DrillingPressureFormat = 1;
    AddAndOk(datacmd::kDrilling, {{1018, "4"}, {1019, "5/12"}, {1021, "2"}});
    const RecordTable& t = state.tables.DrillingTable;
    EXPECT_EQ(t.At(1, 1), "4.00");
    EXPECT_EQ(t.At(1, 2), "5/12");
    EXPECT_EQ(t.At(1, 4), "2.0") << "feed pressure with the set decimals";
    // Not typed: the add fills field 10 by itself.
    EXPECT_EQ(t.At(1, 10), "255");
    EXPECT_TRUE(sink.messages.empty());
}

// Cancel after an add, answered Yes: every table as it was, the log unchanged.
TEST_F(DescriptiveDialogs, CancelLeavesEveryTableAsItWas) {
    state.tables.BlankColumnTable.At(1, 1) = "1";  // opens underlined
    state.tables.GeoAgeTable.At(1, 1) = "0.5";
    // Taken after the two cells above are set, so they count as part of the state to be kept.
    const std::string before = TableBytes(state.tables);
    for (int id : kDescriptiveCommands) {
        WhenShown([](GridDialog& dialog) {
            Type(dialog, 1018, "9");
            // Some of these dialogs have no control 1019 or keep it hidden, so the null test has
            // to come first. Where it is used, 10 lies below the top of 9.
            if (dialog.Control(1019) && !dialog.Control(1019)->isHidden()) Type(dialog, 1019, "10");
            Click(dialog, gridid::kAdd);
            Click(dialog, gridid::kCancel);
        });
        // Emptied for each dialog, so that each must ask its own question, message 131, exactly
        // once.
        sink.messages.clear();
        EXPECT_FALSE(RunDataCommand(id, state, sink, nullptr)) << id;
        EXPECT_EQ(sink.Ids(), std::vector<int>{131}) << id;
    }
    EXPECT_EQ(state.DataChangedFlag, 0);
    EXPECT_EQ(TableBytes(state.tables), before);
}

}  // namespace
