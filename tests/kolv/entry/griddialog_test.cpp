// The grid dialogs' windows, driven offscreen: OK writes the rows into their
// table and Cancel leaves it as it was, a cell edit walked with Enter, OK
// during a cell edit, and the Enter-key modes outside a cell edit.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

#include "common/messagesink.h"
#include "kolv/entry/corerecoverydlg.h"
#include "kolv/entry/corerqddlg.h"
#include "kolv/entry/miniramdlg.h"
#include "kolv/entry/nvaluedlg.h"
#include "logstore/logtables.h"
#include "resources/dialogtexts.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

// Shown and active, so that focus changes report as they do for a user.
void Show(QDialog& dialog) {
    // activateWindow only asks for the activation. Processing the events here delivers the pending
    // show and focus events before the test goes on.
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
}

// The field takes the focus before its text changes, so a later SetText or Click elsewhere makes
// it report being left. An id that names no line edit fails the assertion, which returns from this
// helper alone; the test itself runs on.
void SetText(GridDialog& dialog, int id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->setText(QString::fromLatin1(text));
}

void Click(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    button->setFocus();  // a click takes the focus, so the field left reports it
    button->click();
}

// Sends one key press and no release, straight to the widget, so the key arrives even if the focus
// is elsewhere. sendEvent is synchronous: the effects are there when this returns.
void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void DoubleClickCell(GridDialog& dialog, int row, int column) {
    QTableView* list = dialog.ListView();
    // Row and column count from 0. visualRect answers in viewport coordinates, so the event has to
    // go to the viewport and not to the view around it.
    const QPoint at = list->visualRect(list->model()->index(row, column)).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &click);
}

void ClickCell(GridDialog& dialog, int row, int column) {
    QTableView* list = dialog.ListView();
    const QPoint at = list->visualRect(list->model()->index(row, column)).center();
    const QPoint global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The release names the left button as its cause but reports no button held, as Qt does once
    // the button is up.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QApplication::sendEvent(list->viewport(), &release);
}

// Reads the dialog's own rows, which can differ from the table until OK writes them back.
std::string CellText(GridDialog& dialog, int row, int column) {
    return dialog.Model().Cell(row, column);
}

class GridWindows : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, and each test here builds a
    // dialog.
    void SetUp() override { TestApp(); }
    LogTables tables;
    // Answers Yes to each question a dialog asks and records the message ids, so tests can check
    // both what was asked and what followed.
    RecordingSink sink{MessageAnswer::Yes};
};

TEST_F(GridWindows, OkStoresTheRowsInTheirTable) {
    CCoreRecoveryDlg dialog(tables, sink, GridOptions{}, 0);
    Show(dialog);
    // Right after opening the first empty row is current: leaving the fields
    // writes them into it.
    SetText(dialog, corerecid::kDepth, "2");
    SetText(dialog, corerecid::kRate, "95");
    // Clicking list row 1 leaves the fields for row 0, which takes 2.00 and 95. The next two texts
    // then belong to row 1.
    ClickCell(dialog, 1, 0);
    EXPECT_EQ(CellText(dialog, 0, 0), "2.00");
    SetText(dialog, corerecid::kDepth, "1");
    SetText(dialog, corerecid::kRate, "80");
    Click(dialog, gridid::kOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty());
    // List cells count from 0, table rows and fields from 1. OK sorts by depth: 1.00 was typed
    // second but is stored as row 1, and 2.00 moves to row 2.
    const RecordTable& table = tables.CoreRecoveryTable;
    EXPECT_EQ(table.At(1, 1), "1.00");
    EXPECT_EQ(table.At(1, 2), "80");
    EXPECT_EQ(table.At(2, 1), "2.00");
    // The test never sets a position, so this word and the "1" in field 4 are what the dialog
    // gives a new row by itself.
    EXPECT_EQ(table.At(2, 3), kCoreRecoveryPositionWords[2]);
    EXPECT_EQ(table.At(2, 4), "1");
}

TEST_F(GridWindows, CancelLeavesTheTableAsItWas) {
    // The row has to be in the table before the dialog is built, since the dialog shows what it
    // finds there.
    tables.MiniRamTable.At(1, 1) = "0.20";
    tables.MiniRamTable.At(1, 2) = "4";
    CMiniRamDlg dialog(tables, sink, GridOptions{}, 0);
    Show(dialog);
    DoubleClickCell(dialog, 0, 1);
    dialog.CellEditWidget()->setText(QString::fromLatin1("9"));
    // One Esc does two things: it ends the cell edit with the 9 kept in the list, then cancels the
    // dialog. As the list has changed, question 131 comes up, and the sink's Yes lets the dialog
    // close.
    Key(dialog.CellEditWidget(), Qt::Key_Escape);
    EXPECT_EQ(CellText(dialog, 0, 1), "9") << "Esc keeps the typed text";
    EXPECT_EQ(sink.Ids(), std::vector<int>{131});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(tables.MiniRamTable.At(1, 2), "4");
}

TEST_F(GridWindows, EnterWalksTheCellsAndOkDuringAnEditOnlyEndsIt) {
    tables.MiniRamTable.At(1, 1) = "1.00";
    CMiniRamDlg dialog(tables, sink, GridOptions{}, 0);
    Show(dialog);
    DoubleClickCell(dialog, 0, 1);
    QLineEdit* cell = dialog.CellEditWidget();
    ASSERT_TRUE(cell->isVisible());
    cell->setText(QString::fromLatin1("7"));
    Key(cell, Qt::Key_Return);
    EXPECT_EQ(CellText(dialog, 0, 1), "7");
    // Enter in the Nd column opens the depth of the next row with a proposal.
    ASSERT_TRUE(cell->isVisible());
    // Row 0 holds depth 1.00, and the proposal for the row below it is 1.20. It is text in the
    // editor at this point, not yet a cell.
    EXPECT_EQ(cell->text(), QString::fromLatin1("1.20"));
    // curRow counts from 1, so 2 is the row that CellText calls 1.
    EXPECT_EQ(dialog.Model().State().curRow, 2);

    // The first OK takes the proposed 1.20 into its cell and ends the edit. It takes the second OK
    // to store the rows and close.
    Click(dialog, gridid::kOk);
    EXPECT_TRUE(dialog.isVisible()) << "OK during a cell edit keeps the dialog open";
    EXPECT_EQ(CellText(dialog, 1, 0), "1.20");
    Click(dialog, gridid::kOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tables.MiniRamTable.At(1, 2), "7");
    EXPECT_EQ(tables.MiniRamTable.At(2, 1), "1.20");
}

// One Enter-key mode with its expected outcome: whether Enter closes the dialog, and whether it
// moves the focus when the dialog stays open.
struct ModeCase {
    const char* name;
    int mode;
    bool closes;
    bool focusMoves;
};

// The parameter comes in through WithParamInterface because GridWindows is already a Test;
// TestWithParam would bring in that base a second time.
class EnterModes : public GridWindows, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EnterModes, OutsideACellEdit) {
    CCoreRqdDlg dialog(tables, sink, GridOptions{GetParam().mode, 0}, 0);
    Show(dialog);
    QWidget* depth = dialog.Control(corerqdid::kDepth);
    depth->setFocus();
    QApplication::processEvents();
    Key(depth, Qt::Key_Return);
    // Closing counts when the dialog is both accepted and hidden, so neither sign alone passes for
    // it.
    EXPECT_EQ(dialog.result() == QDialog::Accepted && !dialog.isVisible(), GetParam().closes);
    // Once the dialog has closed, the focus tells nothing about the mode, so it is compared just
    // for the modes that stay open.
    if (!GetParam().closes) {
        EXPECT_EQ(QApplication::focusWidget() != depth, GetParam().focusMoves);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterModes,
                         ::testing::Values(ModeCase{"standard", 0, true, false},
                                           ModeCase{"next_field", 1, false, true},
                                           ModeCase{"confirm_only", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridWindows, NValueWordsAndRowsComeBackOnOk) {
    TempDir dir;
    // "sw" and "rf" are the words the dialog starts with. The first is left alone and must come
    // back unchanged; the second is overwritten below.
    CNValueDlg dialog(tables, sink, GridOptions{}, dir.Path() / "Kjn.mst", "sw", "rf", "");
    Show(dialog);
    Click(dialog, nvalueid::kKind100);
    SetText(dialog, nvalueid::kDepth, "1");
    SetText(dialog, nvalueid::kBlows10, "10");
    SetText(dialog, nvalueid::kBlows20, "12");
    SetText(dialog, nvalueid::kBlows30, "15");
    Click(dialog, gridid::kAdd);
    SetText(dialog, nvalueid::kRefusalWord, "none");
    Click(dialog, gridid::kOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tables.NValueTable.At(1, 1), "1.00");
    // Field 2 is the sum of the three counts: 10 + 12 + 15 = 37. The last count itself is in field
    // 5.
    EXPECT_EQ(tables.NValueTable.At(1, 2), "37");
    EXPECT_EQ(tables.NValueTable.At(1, 5), "15");
    EXPECT_EQ(dialog.SelfWeightText(), "sw");
    EXPECT_EQ(dialog.RefusalText(), "none");
}

}  // namespace
