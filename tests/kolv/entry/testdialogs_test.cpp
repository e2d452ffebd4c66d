// The windows of the in-situ test, groundwater logging, Lugeon and P-Q data
// dialogs, driven offscreen: each opens and closes through GridDialog, the
// phrase lists append to the notes, the times head the list, and the P-Q
// dialog runs from the Lugeon dialog with its graph window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/messagesink.h"
#include "kolv/entry/casingdlg.h"
#include "kolv/entry/gwlogdatadlg.h"
#include "kolv/entry/gwlogresultdlg.h"
#include "kolv/entry/insitutestdlg.h"
#include "kolv/entry/lugeondlg.h"
#include "kolv/entry/lugeonpqdlg.h"
#include "logstore/logtables.h"
#include "platform/qtext.h"
#include "resources/testdialogtexts.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

// Opens the test data dialogs as windows, works their controls by id and reads back what widgets
// and grids hold. Show makes a dialog visible and handles the pending events, and Click then
// presses a button in it. Dialogs opened this way do not block, so a test can go on step by step.
// The P-Q dialog is different: it runs modally inside a click on the Lugeon dialog, so its steps
// have to be queued before that click.
void Show(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
}

// Focus is moved first because click() alone leaves it where it was, and a field being left would
// not see its focus loss as it does with a mouse. A missing button ends only this function, not
// the calling test.
void Click(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    button->setFocus();
    button->click();
}

class TestDialogWindows : public ::testing::Test {
protected:
    // Qt widgets need a running application object. The members below are no widgets, so they may
    // be built before this.
    void SetUp() override { TestApp(); }
    TempDir dir;
    LogTables tables;
    RecordingSink sink{MessageAnswer::Yes};
};

TEST_F(TestDialogWindows, EachOpensAndClosesWithOkOrCancel) {
    const std::function<std::unique_ptr<GridDialog>(LogTables&, MessageSink&)> makers[] = {
        [this](LogTables& t, MessageSink& s) {
            // Neither phrase file is written in this test, so the dialog also has to open and
            // close without them.
            return std::make_unique<CInsituTestDlg>(t, s, GridOptions{}, dir.Path() / "Gen.mst",
                                                    dir.Path() / "Ge2.mst");
        },
        [](LogTables& t, MessageSink& s) {
            return std::make_unique<CGwLogResultDlg>(t, s, GridOptions{}, 0);
        },
        [](LogTables& t, MessageSink& s) {
            return std::make_unique<CGwLogDataDlg>(t, s, GridOptions{}, "", "1", "100", "5,10");
        },
        [](LogTables& t, MessageSink& s) {
            return std::make_unique<CLugeonDlg>(t, s, GridOptions{}, 0.98);
        },
        [](LogTables&, MessageSink& s) {
            return std::make_unique<CLugeonPqDlg>(s, GridOptions{}, 0.98,
                                                  PqInput{"1", "2", "", "", "", "", "0.1,1", "2", "10"});
        },
    };
    for (const auto& make : makers) {
        for (int button : {gridid::kOk, gridid::kCancel}) {
            // Each button gets a new dialog, so no result is left over from the run before. The
            // tables are shared by all ten runs, five dialogs with two buttons each.
            std::unique_ptr<GridDialog> dialog = make(tables, sink);
            Show(*dialog);
            Click(*dialog, button);
            EXPECT_EQ(dialog->result(), button == gridid::kOk ? QDialog::Accepted : QDialog::Rejected)
                << dialog->windowTitle().toStdString();
        }
    }
}

TEST_F(TestDialogWindows, InsituPhrasePicksAppendToTheNote) {
    CInsituTestDlg dialog(tables, sink, GridOptions{}, dir.Write("Gen.mst", "SPT\r\n"),
                          dir.Write("Ge2.mst", "N\r\n"));
    Show(dialog);
    auto* phrases = qobject_cast<QListWidget*>(dialog.Control(insituid::kNote1Phrases));
    ASSERT_NE(phrases, nullptr);
    ASSERT_EQ(phrases->count(), 1);
    phrases->setCurrentRow(0);
    // Selecting the row that is already current signals no change, so the selection is cleared in
    // between. Clearing must add nothing itself: two picks give "SPTSPT", not three entries.
    phrases->setCurrentRow(-1);  // no pick
    phrases->setCurrentRow(0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(insituid::kNote1))->text(),
              QStringLiteral("SPTSPT"));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TestDialogWindows, DeleteButtonsSayDeleteWhereTheirDialogsDoSo) {
    CCasingDlg casing(tables, sink, GridOptions{}, 0);
    CGwLogResultDlg result(tables, sink, GridOptions{}, 0);
    // The casts give both pointers one type, which the braced list needs.
    for (GridDialog* dialog : {static_cast<GridDialog*>(&casing), static_cast<GridDialog*>(&result)}) {
        Show(*dialog);
        auto* button = qobject_cast<QAbstractButton*>(dialog->Control(gridid::kDelete));
        EXPECT_EQ(button->text(), ToQString(kTextDeleteButton));
    }
    // Checked only after Show, since every widget counts as not visible until its window is shown.
    // The control exists, but the user can neither see nor use it.
    QWidget* spare = casing.Control(casingid::kSpare);
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->isVisible());
    EXPECT_FALSE(spare->isEnabled());
    EXPECT_FALSE(result.Control(gwresultid::kDataButton)->isVisible());
}

TEST_F(TestDialogWindows, AppliedTimesHeadTheList) {
    CGwLogDataDlg dialog(tables, sink, GridOptions{}, "", "1", "100", "");
    Show(dialog);
    // The dialog starts with no times. The preset has to be chosen before it is applied, and the
    // headings are read from the list's model, where column 4 carries the unit and column 11 a
    // leading space.
    Click(dialog, gwdataid::kPreset2);
    Click(dialog, gwdataid::kApplyTimes);
    QAbstractItemModel* model = dialog.ListView()->model();
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("1 min"));
    EXPECT_EQ(model->headerData(11, Qt::Horizontal).toString(), QStringLiteral(" 10"));
    EXPECT_EQ(dialog.Grid().WalkColumns(), 17);
}

TEST_F(TestDialogWindows, PqDataRunFromTheLugeonDialog) {
    CLugeonDlg dialog(tables, sink, GridOptions{}, 0.98);
    Show(dialog);
    qobject_cast<QLineEdit*>(dialog.Control(lugeonid::kTop))->setText(QStringLiteral("5"));
    qobject_cast<QLineEdit*>(dialog.Control(lugeonid::kPMax))->setText(QStringLiteral("2"));
    qobject_cast<QLineEdit*>(dialog.Control(lugeonid::kQMax))->setText(QStringLiteral("10"));
    bool graphShown = false;
    // Queued now because the click on the P-Q button below returns only when that dialog closes.
    // The timer fires inside its event loop, where it is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* pq = dynamic_cast<CLugeonPqDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(pq, nullptr);
        EXPECT_EQ(pq->GraphWindow(), nullptr);
        pq->Grid().List().SetItemText(0, 0, "0.5");
        pq->Grid().List().SetItemText(0, 1, "3");
        Click(*pq, pqid::kDraw);
        // Noted before OK closes the P-Q dialog, and kept outside the lambda to be checked after
        // the click returns.
        graphShown = pq->GraphWindow() != nullptr && pq->GraphWindow()->isVisible();
        Click(*pq, gridid::kOk);
    });
    Click(dialog, lugeonid::kPqData);
    EXPECT_TRUE(graphShown);
    // OK hands the P-Q rows back as one text, pressure cell first: 0.5 and 3 become "0.5,3".
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(lugeonid::kPqList))->text(),
              QStringLiteral("0.5,3"));
    EXPECT_EQ(dialog.Grid().Cell(0, 13), "0.5,3") << "the current empty row takes the fields";
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
