// The scale dialog: the largest depth per page follows the depth scale when
// its edit is left, and OK refuses a value outside its range.

#include "kolv/layout/scaledepthdlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/messagesink.h"
#include "resources/scaledepthtexts.h"
#include "resources/strings.h"
#include "tests/platform/qtapp.h"
#include "tests/platform/windowsteps.h"

namespace {

// The values are given by position, so a change in the member order of ScaleDepthValues changes
// their meaning here. The depth per page starts at 15.
ScaleDepthValues A4AtOneToHundred() { return ScaleDepthValues{100, 100, 0, 297, 15, 0, 0.0, 15, 0}; }

TEST(ScaleDepthDlg, LeavingTheDepthScaleRecomputesTheLargestDepth) {
    TestApp();
    RecordingSink sink;
    CScaleDepthDlg dialog(ScaleDepthContext{11.0, 0, 5, 0}, 0, sink);
    // The members are set before OnInitDialog so that the edits start from them.
    dialog.values = A4AtOneToHundred();
    dialog.OnInitDialog();
    dialog.Edit(1013)->setText(QStringLiteral("200"));
    dialog.RecalcMaxDepth();
    EXPECT_EQ(dialog.Edit(1064)->text(), QStringLiteral("41"));
    EXPECT_TRUE(sink.messages.empty());

    // With 120 in this field no length is left to draw in, so the largest depth becomes 0 and one
    // message is sent. The earlier recalculation to 41 was silent.
    dialog.Edit(1061)->setText(QStringLiteral("120"));
    dialog.Edit(1013)->setText(QStringLiteral("50"));
    dialog.RecalcMaxDepth();
    EXPECT_EQ(dialog.Edit(1064)->text(), QStringLiteral("0"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, kTextNoDrawLength);
}

TEST(ScaleDepthDlg, OkRefusesAValueOutsideItsRangeAndKeepsTheMembers) {
    TestApp();
    RecordingSink sink;
    CScaleDepthDlg dialog(ScaleDepthContext{11.0, 0, 5, 0}, 0, sink);
    dialog.values = A4AtOneToHundred();
    dialog.OnInitDialog();
    // 401 is one above the upper end of the range 1 to 400. The refusal leaves depthPerPage at 15
    // and the dialog without a result, so the same dialog can be corrected and accepted below.
    dialog.Edit(1063)->setText(QStringLiteral("401"));
    dialog.accept();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, FormatMessage(61714, "1", "400"));
    EXPECT_EQ(dialog.values.depthPerPage, 15);
    EXPECT_EQ(dialog.result(), 0);

    dialog.Edit(1063)->setText(QStringLiteral("30"));
    // The start depth may be negative, unlike the depth per page.
    dialog.Edit(1062)->setText(QStringLiteral("-2.5"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.values.depthPerPage, 30);
    EXPECT_DOUBLE_EQ(dialog.values.startDepth, -2.5);
}

TEST(ScaleDepthDlg, EveryShortcutOfALabelLeadsToItsField) {
    TestApp();
    RecordingSink sink;
    CScaleDepthDlg dialog(ScaleDepthContext{11.0, 0, 5, 0}, 0, sink);
    EXPECT_EQ(LabelsWithoutBuddy(dialog), QStringList());
}

}  // namespace
