// The phrase master editor's window: it opens on category 1, a master that
// cannot be written keeps its edits and the dialog open, and the full-width
// check reports the phrases of the list.

#include "kolv/layout/phrasemasterdlg.h"
#include "kolv/layout/model/fullwidthcheck.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include "common/messagesink.h"
#include "logstore/programpaths.h"
#include "platform/qtext.h"
#include "resources/phrasemastertexts.h"
#include "tests/platform/qtapp.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace {

class PhraseMasterDlg : public ::testing::Test {
protected:
    PhraseMasterDlg() {
        TestApp();
        PhraseMasterGrid::ResetDeleteQuestionForTests();
        dir.Write("Mst/Col.mst", kColours);
        dir.Write("Mst/Man.mst", "Tanaka,1\r\n");
    }
    void TypeIntoFirstRow(CPhraseMasterDlg& dialog, const std::string& text) {
        PhraseMasterGrid& grid = dialog.Grid();
        grid.OnGridDblClk(0, 0);
        grid.Editor().text = text;
        grid.OnDialogMouseDown();
    }
    void Click(CPhraseMasterDlg& dialog, int id) {
        qobject_cast<QAbstractButton*>(dialog.Control(id))->click();
    }
    static constexpr const char* kColours = "red,\r\nblue,\r\n";
    TempDir dir;
    ProgramPaths paths = ProgramPaths::Build(dir.Path());
    RecordingSink sink{MessageAnswer::Yes};
};

TEST_F(PhraseMasterDlg, OpensOnTheFirstCategoryAndSwitchesByRadio) {
    CPhraseMasterDlg dialog(paths, sink, GridOptions{});
    dialog.show();
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.Control(1071))->isChecked());
    EXPECT_EQ(FromQString(qobject_cast<QLineEdit*>(dialog.Control(1116))->text()),
              PathText(paths.MasterPath("Col")));
    EXPECT_EQ(dialog.Grid().Cell(1, 0), "blue");
    EXPECT_FALSE(dialog.Control(1082)->isVisible());
    EXPECT_EQ(FromQString(qobject_cast<QAbstractButton*>(dialog.Control(1161))->text()),
              kPhraseMasterTexts.deleteRow);

    Click(dialog, 1084);  // persons: two fields
    EXPECT_EQ(dialog.Grid().Category(), 10);
    EXPECT_EQ(dialog.Grid().Cell(0, 1), "1");
    EXPECT_EQ(dialog.Grid().List().Column(0).widthPx, 140);
    Click(dialog, 1107);  // hole-wall protection shows its note
    EXPECT_TRUE(dialog.Control(1082)->isVisible());
    EXPECT_TRUE(sink.messages.size() >= 1 && sink.messages.back().id == 32790)
        << "Scs.mst is missing";
    dialog.close();
}

// A master that cannot be written: one message naming it, the edits kept and
// marked, the dialog open, the old file as it was. Once the file can be
// written again, OK saves and closes.
TEST_F(PhraseMasterDlg, FailedSaveKeepsTheEditsAndTheDialogOpen) {
    CPhraseMasterDlg dialog(paths, sink, GridOptions{});
    dialog.show();
    TypeIntoFirstRow(dialog, "a phrase longer than the few bytes the disk still takes");
    WithFileSizeLimit(4, [&] {
        Click(dialog, 1);
        return true;
    });
    ASSERT_EQ(sink.Ids(), std::vector<int>{61910});
    EXPECT_EQ(sink.messages[0].argument, PathText(paths.MasterPath("Col")));
    EXPECT_EQ(dialog.Grid().CloseResult(), GridClose::None);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Grid().Modified());
    EXPECT_EQ(ReadAll(paths.MasterPath("Col")), kColours);

    // Yes to "save?" on switching fails the same way: the edits stay on screen.
    WithFileSizeLimit(4, [&] {
        Click(dialog, 1084);
        return true;
    });
    EXPECT_EQ(dialog.Grid().Category(), 1);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.Control(1071))->isChecked());
    EXPECT_EQ(dialog.Grid().Cell(0, 0), "a phrase longer than the few bytes the disk still takes");

    Click(dialog, 1);
    EXPECT_EQ(dialog.Grid().CloseResult(), GridClose::Ok);
    EXPECT_EQ(ReadAll(paths.MasterPath("Col")),
              "a phrase longer than the few bytes the disk still takes,\r\nblue,\r\n");
}

TEST_F(PhraseMasterDlg, FullWidthCheckReportsTheListOnly) {
    CPhraseMasterDlg dialog(paths, sink, GridOptions{});
    sink.messages.clear();
    dialog.OnCheckFullWidth();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, PhraseFullWidthReport({"red", "blue"}));
    EXPECT_FALSE(dialog.Grid().Modified());
}

}  // namespace
