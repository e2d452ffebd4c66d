// The heading data dialog, its elevation options and command 1009 under the
// offscreen platform.

#include "kolv/layout/headingdlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <algorithm>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/layout/elevationoptiondlg.h"
#include "kolv/layoutcommands.h"
#include "logstore/programpaths.h"
#include "platform/qtext.h"
#include "resources/layouttexts.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

// A data folder whose person master has a 30-byte name; the other masters
// are missing.
struct HeadingFolder {
    HeadingFolder() {
        dir.Write("Mst/Man.mst", std::string(30, 'n') + ",No30\r\nshort,No5\r\n");
        dir.Write("Mst/Sks.mst", "drill A,\r\npump B,\r\n");
        paths = ProgramPaths::Build(dir.Path());
    }
    TempDir dir;
    ProgramPaths paths;
};

QLineEdit* EditOf(CHeadingDlg& dialog, int id) {
    return qobject_cast<QLineEdit*>(dialog.Control(id));
}

}  // namespace

TEST(HeadingDlg, ListsFillTheSlotLastVisited) {
    TestApp();
    RecordingSink sink;
    HeadingFolder folder;
    LogTables tables;
    HeadingData data;
    data.items[16] = "old";
    CHeadingDlg dialog(data, tables, folder.paths, 0, sink);
    // Hat.mst and Hyk.mst are missing: each named once, the dialog goes on.
    ASSERT_EQ(sink.Ids(), (std::vector<int>{32790, 32790}));
    ASSERT_EQ(dialog.PersonList()->count(), 2);
    EXPECT_EQ(dialog.PersonList()->item(0)->text(),
              QString(30, QLatin1Char('n')) + QStringLiteral(", ,No30"));
    EXPECT_EQ(dialog.Text(1003), "old");

    dialog.OnPersonChosen(1);  // no person edit had the focus: person 1
    EXPECT_EQ(dialog.Text(1003), "short");
    EXPECT_EQ(dialog.Text(1020), "No5");

    dialog.show();
    dialog.Control(1014)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialog.PersonSlot(), 3);
    dialog.Control(1057)->setFocus();  // the slot stays after the focus leaves
    QApplication::processEvents();
    dialog.OnPersonChosen(0);
    EXPECT_EQ(dialog.Text(1014), std::string(30, 'n'));
    EXPECT_EQ(dialog.Text(1037), "No30");
    dialog.Control(1026)->setFocus();
    QApplication::processEvents();
    dialog.OnMachineChosen(1);
    EXPECT_EQ(dialog.Text(1026), "pump B");
    dialog.hide();
}

// Every person title the boxes offer shows whole, from its first character:
// an editable box narrower than its text scrolls to the end and cuts the
// start (「ボーリング責任者」 lost its first characters so). The shown-only
// items have the dialog's Japanese captions.
TEST(HeadingDlg, PersonTitlesShowWholeAndCaptionsAreJapanese) {
    TestApp();
    RecordingSink sink;
    HeadingFolder folder;
    LogTables tables;
    HeadingData data;
    CHeadingDlg dialog(data, tables, folder.paths, 0, sink);
    dialog.show();
    // As small as the dialog lets itself be made.
    dialog.resize(dialog.minimumSizeHint());
    QApplication::processEvents();
    for (int id : {1017, 1018, 1031, 1032}) {
        auto* combo = qobject_cast<QComboBox*>(dialog.Control(id));
        ASSERT_NE(combo, nullptr) << id;
        QLineEdit* edit = combo->lineEdit();
        const QFontMetrics metrics(edit->font());
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            // The line edit keeps two pixels clear on either side of its text.
            EXPECT_LE(metrics.horizontalAdvance(combo->itemText(i)) + 4, edit->width())
                << id << " " << combo->itemText(i).toStdString();
        }
    }
    const QString version = ToQString(kHeadingTexts.xmlVersion);
    const QString kind = ToQString(kHeadingTexts.logKind);
    bool shown[2] = {false, false};
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        shown[0] = shown[0] || label->text() == version;
        shown[1] = shown[1] || label->text() == kind;
    }
    EXPECT_TRUE(shown[0] && shown[1]);
    for (const QString& caption : {version, kind}) {
        EXPECT_TRUE(std::any_of(caption.begin(), caption.end(),
                                [](QChar c) { return c.unicode() > 0x7f; }))
            << caption.toStdString();
    }
    dialog.hide();
}

TEST(HeadingDlg, MeshCodeQualificationAndSecondLine) {
    TestApp();
    RecordingSink sink;
    HeadingFolder folder;
    LogTables tables;
    HeadingData data;
    data.items[103] = "x";
    CHeadingDlg dialog(data, tables, folder.paths, 0, sink);
    EXPECT_FALSE(dialog.Control(1138)->isEnabled());  // item 48 empty
    dialog.OnTwoLineSurvey();
    EXPECT_TRUE(dialog.Control(1138)->isEnabled());

    const char* coordinates[] = {"35", "42", "36", "139", "42", "36"};
    for (int i = 0; i < 6; ++i) EditOf(dialog, kCoordinateEdits[i])->setText(QLatin1String(coordinates[i]));
    EXPECT_EQ(dialog.Text(1033), "53394556");  // the change of the seconds of longitude
    EditOf(dialog, 1056)->setText(QStringLiteral("0"));
    dialog.UpdateMeshCode();
    EXPECT_EQ(dialog.Text(1033), "53394556");  // no code: the last one stays shown
    EXPECT_EQ(dialog.Text(1035), "");         // never copied by itself

    dialog.OnQualificationShown(true);
    const std::string shown = dialog.Text(1131);
    EXPECT_FALSE(shown.empty());
    dialog.OnQualificationShown(false);
    EXPECT_EQ(dialog.Text(1131), "");
}

TEST(HeadingDlg, ElevationOptionsHoldEvenAfterCancel) {
    TestApp();
    RecordingSink sink;
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.tables.TitleItems[38] = "0";
    state.tables.TitleItems[36] = "1";
    state.tables.TitleItems[1] = "survey";
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CHeadingDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->runElevationOptions = [](CElevationOptionDlg& options) {
            EXPECT_EQ(options.Display(), 0);
            EXPECT_EQ(options.Rounding(), 1);
            options.DisplayGroup()->button(1)->setChecked(true);
            options.RoundingGroup()->button(0)->setChecked(true);
            return true;
        };
        dialog->OnElevationOptions();
        EXPECT_EQ(dialog->Text(headingid::kElevationDisplay), "1");
        EXPECT_EQ(dialog->Text(headingid::kElevationRounding), "0");
        dialog->SetText(1000, "changed");
        dialog->reject();
    });
    EXPECT_FALSE(OnHeading(state, sink, nullptr));
    EXPECT_EQ(state.tables.TitleItems[38], "1");
    EXPECT_EQ(state.tables.TitleItems[36], "0");
    EXPECT_EQ(state.tables.TitleItems[1], "survey");
    EXPECT_EQ(state.DataChangedFlag, 0);
}

TEST(HeadingDlg, OkStoresEvenABadElevationAfterTheWarning) {
    TestApp();
    RecordingSink sink;
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.tables.TitleItems[1] = "line 1\r\nline 2";
    QTimer::singleShot(0, [&sink] {
        auto* dialog = dynamic_cast<CHeadingDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sink.messages.clear();  // the masters of the test's data folder
        dialog->SetText(headingid::kCollarElevation, "abc");
        dialog->SetText(1004, "B-1");
        dialog->accept();
    });
    EXPECT_TRUE(OnHeading(state, sink, nullptr));
    EXPECT_EQ(state.DataChangedFlag, 1);
    EXPECT_EQ(sink.Ids(), (std::vector<int>{32791}));
    EXPECT_EQ(state.tables.TitleItems[13], "abc");
    EXPECT_EQ(state.tables.TitleItems[5], "B-1");
    EXPECT_EQ(state.tables.TitleItems[1], "line 1\r\nline 2");  // line breaks kept
    // The qualification was not touched: it stays empty, the labels shown.
    EXPECT_EQ(state.tables.TitleItems[103], "");
}

// Unticking the qualification check and OK hides the labels.
TEST(HeadingDlg, UntickingTheQualificationHidesIt) {
    TestApp();
    RecordingSink sink;
    AppState state{KOLV_SHIPPED_DATA_DIR, sink};
    state.tables.TitleItems[103] = QualificationText(true);
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CHeadingDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* check = dialog->findChild<QCheckBox*>();
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(check->isChecked());
        check->click();
        dialog->accept();
    });
    EXPECT_TRUE(OnHeading(state, sink, nullptr));
    EXPECT_TRUE(state.tables.TitleItems[103].find(QualificationText(true)) == std::string::npos);
    EXPECT_FALSE(state.tables.TitleItems[103].empty());
}

TEST(HeadingDlg, ArrowKeysInTheMachineListChooseToo) {
    TestApp();
    RecordingSink sink;
    HeadingFolder folder;
    LogTables tables;
    CHeadingDlg dialog(HeadingData{}, tables, folder.paths, 0, sink);
    dialog.MachineList()->setCurrentRow(1);
    EXPECT_EQ(dialog.Text(1062), "pump B");  // machine slot 1 before any focus
    dialog.MachineList()->setCurrentRow(0);
    EXPECT_EQ(dialog.Text(1062), "drill A");
}
