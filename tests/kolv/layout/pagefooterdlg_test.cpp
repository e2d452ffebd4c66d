// The page footer dialog under the offscreen platform, with the Enter-key option.

#include "kolv/layout/pagefooterdlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/layoutcommands.h"
#include "kolv/sheet/viewpaging.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"

namespace {

// Both margins are filled in, so the dialog keeps them and does not put the standard position in
// their place.
PageFooter SomeFooter() {
    PageFooter f;
    f.prefix = "(";
    f.firstPage = "1";
    f.suffix = ")";
    f.topMargin = "30";
    f.leftMargin = "20";
    return f;
}

}  // namespace

TEST(PageFooterDlg, OpensWithTheStandardPositionWhenNoMarginIsSet) {
    TestApp();
    RecordingSink sink;
    // The empty footer gets the standard position for 297 by 420. Its vertical origin of 1 leaves
    // the below-log field open for typing and locks the top margin.
    CPageFooterDlg dialog(PageFooter{}, 297, 420, 0, sink);
    EXPECT_EQ(dialog.HalfWidthEdit()->text(), QStringLiteral("148"));
    EXPECT_EQ(dialog.TopMarginEdit()->text(), QStringLiteral("404"));
    EXPECT_EQ(dialog.LeftMarginEdit()->text(), QStringLiteral("148"));
    EXPECT_EQ(dialog.VerticalGroup()->checkedId(), 1);
    EXPECT_FALSE(dialog.TopMarginEdit()->isEnabled());
    EXPECT_TRUE(dialog.BelowLogEdit()->isEnabled());
    EXPECT_FALSE(dialog.LeftMarginEdit()->isEnabled());

    CPageFooterDlg kept(SomeFooter(), 297, 420, 0, sink);
    EXPECT_EQ(kept.TopMarginEdit()->text(), QStringLiteral("30"));
    EXPECT_EQ(kept.PreviewEdit()->text(), QStringLiteral("(1)"));
    kept.PrefixCombo()->setEditText(QStringLiteral("-"));
    kept.SuffixCombo()->setEditText(QString());
    // Setting the combo texts from code does not stand for the user leaving the field, so the
    // handler is called directly. It fills the empty suffix with "-" and renews the preview.
    kept.OnPrefixDone();
    EXPECT_EQ(kept.SuffixCombo()->currentText(), QStringLiteral("-"));
    EXPECT_EQ(kept.PreviewEdit()->text(), QStringLiteral("-1-"));
}

// Enter in a line edit: mode 0 closes with OK, 1 moves on, 2 does nothing.
TEST(PageFooterDlg, EnterKeyByTheOption) {
    TestApp();
    const struct {
        int mode;
        bool closesWithOk;
        bool focusMoves;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RecordingSink sink;
        CPageFooterDlg dialog(SomeFooter(), 297, 420, c.mode, sink);
        // open() returns at once, unlike exec(), so the test can go on to send the key itself.
        dialog.open();
        QApplication::setActiveWindow(&dialog);
        dialog.FirstPageEdit()->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the result and the focus can be read
        // straight after it.
        QApplication::sendEvent(dialog.FirstPageEdit(), &enter);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closesWithOk);
        EXPECT_EQ(dialog.isVisible(), !c.closesWithOk);
        if (!c.closesWithOk) {
            EXPECT_EQ(dialog.focusWidget() != dialog.FirstPageEdit(), c.focusMoves);
        }
        dialog.reject();
    }
}

// The command copies items 61..69 back and marks the log as changed; Cancel
// leaves both alone.
TEST(PageFooterDlg, CommandMarksTheLogAsChanged) {
    TestApp();
    for (bool ok : {true, false}) {
        RecordingSink sink;
        AppState state{KOLV_SHIPPED_DATA_DIR, sink};
        state.DataChangedFlag = 0;
        state.tables.TitleItems[62] = "1";
        // The timer has to be set before OnPageFooter, which blocks in the modal dialog. It fires
        // inside that dialog's event loop, edits the first page and closes the dialog, and so lets
        // the command return.
        QTimer::singleShot(0, [ok] {
            auto* dialog = dynamic_cast<CPageFooterDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->FirstPageEdit()->setText(QStringLiteral("7"));
            ok ? dialog->accept() : dialog->reject();
        });
        PaperPage paper;
        paper.WidthMm = 297;
        paper.HeightMm = 420;
        EXPECT_EQ(OnPageFooter(state, sink, paper, nullptr), ok);
        EXPECT_EQ(state.DataChangedFlag, ok ? 1 : 0);
        EXPECT_EQ(state.tables.TitleItems[62], ok ? "7" : "1");
        // Nobody typed item 69: it is half of the 297 paper width, cut to 148. After Cancel it
        // must still be empty, so the computed values do not leak into the log either.
        EXPECT_EQ(state.tables.TitleItems[69], ok ? "148" : "");
    }
}
