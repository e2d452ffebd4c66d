// The title block layout dialog and its command under the offscreen platform.

#include "kolv/layout/titlelayoutdlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/layoutcommands.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

// The dialogs constructed directly in the tests below start from these positions, which amount to
// heights of 28, 2, 37, 3 and 40.
TitleLayout StandardLayout() {
    TitleLayout layout;
    layout.positions = {"11.0", "8.2", "-8.0", "-4.3", "-4.0"};
    layout.underlineMode = 1;
    return layout;
}

}  // namespace

TEST(TitleLayoutDlg, ShowsHeightsAndGivesThePositionsBack) {
    TestApp();
    RecordingSink sink;
    TempDir dir;
    CTitleLayoutDlg dialog(StandardLayout(), dir.Path() / "SyForm.ndx", 0, sink);
    const char* shown[] = {"28.0", "2.0", "37.0", "3.0", "40.0"};
    for (int band = 0; band < 5; ++band)
        EXPECT_EQ(dialog.HeightEdit(band)->text(), QString::fromLatin1(shown[band]));
    dialog.accept();
    // The untouched heights have to turn back into the very same strings, sign and single decimal
    // included, because text is compared here and not numbers.
    EXPECT_EQ(dialog.Layout().positions, StandardLayout().positions);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(TitleLayoutDlg, RefusedHeightTakesItsReferenceAndThinBandsWarn) {
    TestApp();
    RecordingSink sink;
    TempDir dir;
    CTitleLayoutDlg dialog(StandardLayout(), dir.Path() / "SyForm.ndx", 0, sink);
    // The first band must be above 1, so 1 itself is refused with message 903 and 28 comes back.
    // The 0 given to the second band passes silently, since that band is a blank.
    dialog.HeightEdit(0)->setText(QStringLiteral("1"));
    dialog.CheckHeight(0);
    EXPECT_EQ(dialog.HeightEdit(0)->text(), QStringLiteral("28"));
    dialog.HeightEdit(1)->setText(QStringLiteral("0"));
    dialog.CheckHeight(1);
    EXPECT_EQ(dialog.HeightEdit(1)->text(), QStringLiteral("0"));
    dialog.HeightEdit(0)->setText(QStringLiteral("13.9"));
    // 13.9 is just under 14, half of 28, which brings message 1111. The first position is the sum
    // of all heights over ten: (13.9 + 0 + 37 + 3 + 40) / 10 = 9.39, stored as 9.4.
    dialog.accept();
    EXPECT_EQ(sink.Ids(), (std::vector<int>{903, 1111}));
    EXPECT_EQ(dialog.Layout().positions[0], "9.4");  // stored although thin
}

TEST(TitleLayoutDlg, SavesTheDefaultsAfterTheQuestion) {
    TestApp();
    TempDir dir;
    const auto path = dir.Path() / "SyForm.ndx";
    // No has to come first: both rounds share one path, and a file written after Yes would still
    // exist in the No round.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        RecordingSink sink(answer);
        CTitleLayoutDlg dialog(StandardLayout(), path, 0, sink);
        dialog.OnFormatExample(2);
        EXPECT_EQ(dialog.UnderlineGroup()->checkedId(), 4);
        dialog.SaveFormDefaults();
        EXPECT_EQ(sink.Ids(), std::vector<int>{1204});
        EXPECT_EQ(std::filesystem::exists(path), answer == MessageAnswer::Yes);
    }
}

TEST(TitleLayoutDlg, CommandRepairsAndMarksTheLogAsChanged) {
    TestApp();
    RecordingSink sink;
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.DataChangedFlag = 0;
    // Queued before the command is called, because the command does not return while its modal
    // dialog is open; the timer fires inside that dialog's event loop and closes it.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CTitleLayoutDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->HeightEdit(4)->setText(QStringLiteral("-5"));  // H3 below zero: P85 above 0
        dialog->accept();
    });
    ASSERT_TRUE(OnTitleLayout(state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 1);
    // A height of -5 would put this position at 0.5; the command leaves -4.0 in the item instead.
    EXPECT_EQ(state.tables.TitleItems[85], "-4.0");
}
