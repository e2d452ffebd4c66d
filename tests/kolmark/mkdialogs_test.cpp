// The label program's dialogs offscreen, run by their commands from the
// window: OK stores and the command takes the results back, Cancel leaves the
// labels and files as they were.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolmark/boxdatadlg.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/jardatadlg.h"
#include "kolmark/labelformdlgs.h"
#include "kolmark/mkmainframe.h"
#include "kolmark/mkview.h"
#include "kolmark/sheetsizedlg.h"
#include "kolmark/viewerdlg.h"
#include "platform/fontslotdialog.h"
#include "platform/keyoptiondialog.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/platform/gridcolumnfit.h"
#include "tests/platform/qtapp.h"
#include "tests/platform/windowsteps.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/tempdir.h"

namespace {

// Opens the dialogs through the commands of a real main window with the sample log loaded, and
// checks the document, the settings and the files afterwards. A command blocks in its dialog's
// modal loop until the dialog closes, so a test first registers the steps for that dialog with
// WhenModal or WhenShown and then calls the command, which runs them. Where a second window
// follows, its steps are registered before the first one is closed. The fixture gives a test its
// own data folders and window; a derived one adds a folder of logs for the open dialog.
const QString kSample = QStringLiteral(KOLV_SOURCE_DIR "/samples/sample.kvw");

// Gives an empty text when the id names no button, so that a missing button shows as a failed
// comparison and not as a crash.
QString ButtonText(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    return button != nullptr ? button->text() : QString();
}

// The dialogs write the program's settings, sheet and font files: each test
// has data folders of its own, so that the tests after it in the same process
// start from the shipped ones.
class LabelDialogs : public ::testing::Test {
protected:
    // Declared before the window, so the folders are redirected before the window is built and are
    // still there while it is destroyed.
    ScopedXdgFolders folders;
    void SetUp() override {
        // Qt needs its application object before the first widget, so this comes before the window
        // is built.
        TestApp();
        frame = std::make_unique<CMkMainFrame>(std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR));
        // A fatal failure here keeps the test body from running, so the tests may rely on the
        // sample being loaded.
        ASSERT_TRUE(frame->OpenDocumentFile(kSample));
    }
    std::unique_ptr<CMkMainFrame> frame;
};

TEST_F(LabelDialogs, JarDataOkStoresTheRowsAndTheTexts) {
    const int tests = CountLabelTests(frame->Document().Log);
    // With no tests in the log the comparisons below would hold for an empty table too.
    ASSERT_GT(tests, 0);
    // Starting in the other mode makes the mode check at the end prove that OK switched to the jar
    // labels.
    frame->View().SetMode(kBoxLabels);
    WhenModal<CJarDataDlg>([](CJarDataDlg& dialog) {
        // "↓追加", "↓上書き", "削除"
        EXPECT_EQ(ButtonText(dialog, gridid::kAdd), QString::fromUtf16(u"\u2193\u8ffd\u52a0"));
        EXPECT_EQ(ButtonText(dialog, gridid::kOverwrite), QString::fromUtf16(u"\u2193\u4e0a\u66f8\u304d"));
        EXPECT_EQ(ButtonText(dialog, gridid::kDelete), QString::fromUtf16(u"\u524a\u9664"));
        // Enter in the survey name is a new line, not OK, whatever the option.
        dialog.SurveyEdit()->setFocus();
        dialog.SurveyEdit()->setPlainText(QStringLiteral("A"));
        // setPlainText leaves the cursor at the start; without this move the Enter and the B would
        // land before the A.
        dialog.SurveyEdit()->moveCursor(QTextCursor::End);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog.SurveyEdit(), &enter);
        dialog.SurveyEdit()->insertPlainText(QStringLiteral("B"));
        EXPECT_TRUE(dialog.isVisible());
        qobject_cast<QLineEdit*>(dialog.Control(jarid::kBoringName))->setText(QStringLiteral("B-9"));
        Press(dialog, jarid::kAddAll);
        Press(dialog, gridid::kOk);
    });
    frame->View().OnJarData();
    const LabelDocument& document = frame->Document();
    // Rows count from 1 and 0 means none filled, so after add-all the last filled row equals the
    // number of tests.
    EXPECT_EQ(document.JarRows.LastFilledRow(), tests);
    EXPECT_EQ(document.Jar.Count, tests);
    // The line break typed in the edit field is stored as CR LF, as the program's text files have
    // it.
    EXPECT_EQ(document.Jar.SurveyName, "A\r\nB");
    EXPECT_EQ(document.Jar.BoringName, "B-9");
    EXPECT_EQ(frame->View().Mode(), kJarLabels);
}

// The label program's grids show their headings and the widest values of
// their fields whole: the jar rows' depth ranges ("14.15m ～ 14.45m" was
// cut), the box list and the sheet sizes of both label kinds.
TEST_F(LabelDialogs, EveryGridShowsItsHeadingsAndWidestValuesWhole) {
    // Cancel closes the dialog and ends the command, so a callback that has more to look at must
    // do so before it calls this.
    const auto check = [](GridDialog& dialog) {
        EXPECT_EQ(TextsCutInList(dialog), std::vector<std::string>{});
        Press(dialog, gridid::kCancel);
    };
    WhenModal<CJarDataDlg>([&check](CJarDataDlg& dialog) {
        // The tests of the log beside the rows: a depth and an N value.
        auto* tests = dialog.findChild<QTableWidget*>();
        ASSERT_NE(tests, nullptr);
        // The inner lists hold sample texts column by column: a depth for the first, an N value
        // for the second. The result lists the texts that do not fit, so an empty one is the pass.
        EXPECT_EQ(
            TextsCutInTable(*tests, {{QStringLiteral("3000.00")}, {QStringLiteral("999/29")}}),
            std::vector<std::string>{});
        check(dialog);
    });
    frame->View().OnJarData();
    WhenModal<CBoxDataDlg>(check);
    frame->View().OnBoxData();
    WhenModal<CSheetSizeDlg>(check);
    // Both sheet commands open the same dialog class, once for each label kind, so the steps have
    // to be registered anew before each command.
    frame->View().OnJarSheetSize();
    WhenModal<CSheetSizeDlg>(check);
    frame->View().OnBoxSheetSize();
}

TEST_F(LabelDialogs, JarDataCancelLeavesTheLabels) {
    // A copy, not a reference: a reference would follow the document and the comparison below
    // could not fail.
    const LabelTexts before = frame->Document().Jar;
    WhenModal<CJarDataDlg>([](CJarDataDlg& dialog) {
        Press(dialog, jarid::kAddAll);
        Press(dialog, gridid::kCancel);  // add-all alone asks nothing
    });
    frame->View().OnJarData();
    EXPECT_EQ(frame->Document().JarRows.LastFilledRow(), 0);
    EXPECT_EQ(frame->Document().Jar.Count, before.Count);
    EXPECT_EQ(frame->Document().Jar.BoringName, before.BoringName);
}

TEST_F(LabelDialogs, BoxDataOkStoresTheListAndSavesTheCompanyName) {
    WhenModal<CBoxDataDlg>([](CBoxDataDlg& dialog) {
        // "追加 →", "削除"
        EXPECT_EQ(ButtonText(dialog, gridid::kAdd), QString::fromUtf16(u"\u8ffd\u52a0 \u2192"));
        EXPECT_EQ(ButtonText(dialog, gridid::kDelete), QString::fromUtf16(u"\u524a\u9664"));
        dialog.SurveyEdit()->setPlainText(QStringLiteral("A\nB"));
        qobject_cast<QLineEdit*>(dialog.Control(boxid::kCompanyName))->setText(QStringLiteral("X"));
        qobject_cast<QLineEdit*>(dialog.Control(boxid::kEntry))->setText(QStringLiteral("B-7"));
        Press(dialog, gridid::kAdd);
        // The entry field still holds the name, so the second press adds the same one again and
        // makes the duplicate.
        Press(dialog, gridid::kAdd);
        // The two equal names are stored with a warning, which has to be closed.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->accept();
        });
        Press(dialog, gridid::kOk);
    });
    frame->View().OnBoxData();
    const LabelDocument& document = frame->Document();
    // The list counts from 1, so the second of the two equal names is at index 2; index 1 is the
    // first, which the cancel test expects to be empty.
    EXPECT_EQ(document.BoxBorings[2], "B-7");
    EXPECT_EQ(document.Box.Count, 2);
    EXPECT_EQ(document.Box.SurveyName, "A\r\nB");
    EXPECT_EQ(frame->Setup().Settings.CompanyName, "X");
    EXPECT_EQ(frame->View().Mode(), kBoxLabels);
    // The company name is a program setting, not a part of the log's labels, so OK has to write it
    // to the settings file as a line of its own.
    EXPECT_NE(ReadAll(frame->Setup().FilePath("SysM.ndx")).find("X\r\n"), std::string::npos);
}

TEST_F(LabelDialogs, BoxDataCancelLeavesTheListAndTheSettingsFile) {
    const std::filesystem::path settings = frame->Setup().FilePath("SysM.ndx");
    // The whole content is kept, so that a rewrite with any other setting changed is noticed too.
    const std::string before = ReadAll(settings);
    const LabelKind mode = frame->View().Mode();
    WhenModal<CBoxDataDlg>([](CBoxDataDlg& dialog) {
        qobject_cast<QLineEdit*>(dialog.Control(boxid::kCompanyName))->setText(QStringLiteral("Y"));
        Press(dialog, gridid::kCancel);
    });
    frame->View().OnBoxData();
    EXPECT_TRUE(frame->Document().BoxBorings[1].empty());
    EXPECT_NE(frame->Setup().Settings.CompanyName, "Y");
    EXPECT_EQ(frame->View().Mode(), mode);
    EXPECT_EQ(ReadAll(settings), before);
}

// Runs `steps` on the next modal window of the type once it is shown, also
// when it opens only after the window now open has closed; fails after 10 s.
template <typename Window>
void WhenShown(std::function<void(Window&)> steps) {
    // The timer has no parent and has to outlive this function, which returns at once; it deletes
    // itself when the window has come or the wait is over.
    auto* timer = new QTimer;
    // The slot's captures are constant inside it, so the count sits behind a shared pointer, which
    // also keeps it alive as long as the slot.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, steps] {
        // This is the modal window on top. While another type of window is still open the cast
        // gives null and the wait goes on, which lets steps be registered one window ahead.
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) {
            // 1000 ticks of 10 ms make the 10 s. Up to tick 999 the slot returns and waits; at
            // tick 1000 it records the failure and goes on to stop the timer.
            if (++*tries < 1000) return;
            ADD_FAILURE() << "no such window came";
        }
        // Stopped before the steps run: they may open a further modal window, and a timer still
        // running would fire in its event loop and start the same steps again.
        timer->stop();
        timer->deleteLater();
        if (window != nullptr) steps(*window);
    });
    timer->start(10);
}

// Closes the message box that comes next.
void CloseNextMessage() {
    // Returns at once, so it is called before the action that brings the box; that action blocks
    // until the box is accepted.
    WhenShown<QMessageBox>([](QMessageBox& box) { box.accept(); });
}

// Clicks the button of `role` (OK: accept, Cancel: reject) in the button row.
void PressButtonOfRole(QDialog& dialog, QDialogButtonBox::ButtonRole role) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
        // Searching by role keeps this independent of the button's text and position. The first
        // match is clicked, and the click runs the dialog's handler before it returns, so the
        // dialog may be closed afterwards.
        if (buttons->buttonRole(button) == role) return button->click();
    }
    FAIL() << "no button of role " << role;
}

void PressOk(QDialog& dialog) { PressButtonOfRole(dialog, QDialogButtonBox::AcceptRole); }
void PressCancel(QDialog& dialog) { PressButtonOfRole(dialog, QDialogButtonBox::RejectRole); }

// Types ASCII characters into the widget as key presses.
void TypeKeys(QWidget* widget, const char* text) {
    for (const char* c = text; *c != 0; ++c) {
        const QString ch = QString(QLatin1Char(*c));
        // The character code serves as the key code, which agrees with Qt's key values for digits
        // and capitals: '2' is 0x32, as is Qt::Key_2. Small letters differ, 'a' being 0x61 and
        // Qt::Key_A 0x41.
        QKeyEvent press(QEvent::KeyPress, ch.at(0).unicode(), Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, ch.at(0).unicode(), Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &release);
    }
}

// Takes either kind of text field, so that a test need not know which one a control id stands for.
// At most one of the casts succeeds; a null pointer or another widget is left alone without a
// failure, which then shows in the checks of the stored values.
void SetEdit(QWidget* widget, const char* text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(QString::fromUtf8(text));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setEditText(QString::fromUtf8(text));
}

TEST_F(LabelDialogs, SheetSizeOkPutsTheClickedSheetInUseAndWritesItsFile) {
    frame->View().SetMode(kJarLabels);
    const std::filesystem::path jarFile = frame->Setup().FilePath("Stylec.ndx");
    // The two label kinds keep their sheets in separate files; the jar file is read first to show
    // that the box command does not write it.
    const std::string jarBefore = ReadAll(jarFile);
    WhenModal<CSheetSizeDlg>([](CSheetSizeDlg& dialog) {
        EXPECT_EQ(dialog.Grid().Mode(), kBoxLabels);
        QTableView* list = dialog.ListView();
        // Model rows count from 0 and the table's rows from 1, so the click on model row 1 selects
        // Rows[2] below.
        emit list->clicked(list->model()->index(1, 0));  // as a click on the row reports it
        Press(dialog, gridid::kOk);
    });
    frame->View().OnBoxSheetSize();
    const LabelSheetTable& box = frame->Setup().BoxSheets;
    EXPECT_EQ(box.InUse(), box.Rows[2]);
    EXPECT_EQ(frame->View().Mode(), kBoxLabels);
    // The file separates the fields of a sheet by commas, so the comma after the field makes sure
    // that it was written whole.
    EXPECT_NE(ReadAll(frame->Setup().FilePath("Stylek.ndx")).find(box.Rows[2][1] + ","),
              std::string::npos);
    EXPECT_EQ(ReadAll(jarFile), jarBefore);
}

TEST_F(LabelDialogs, SheetSizeComesAgainWhileThePitchIsBelowTheLabelAndCancelLeavesAll) {
    const std::filesystem::path jarFile = frame->Setup().FilePath("Stylec.ndx");
    // Copies of the table and the file, since the first half of the test changes the table and the
    // second half needs the starting state again.
    const LabelSheetTable before = frame->Setup().JarSheets;
    const std::string fileBefore = ReadAll(jarFile);
    int shown = 0;
    // The counter is captured by reference down through the nested steps. That holds because they
    // all run inside OnJarSheetSize, while the local variable still exists.
    WhenModal<CSheetSizeDlg>([&shown](CSheetSizeDlg& dialog) {
        ++shown;
        // A width above the horizontal pitch in the fields of the sheet in use.
        qobject_cast<QLineEdit*>(dialog.Control(sheetid::kWidth))->setText(QStringLiteral("99"));
        // 4010, then the dialog again.
        WhenShown<QMessageBox>([&shown](QMessageBox& box) {
            // Registered before the message box is accepted: the dialog comes back only after
            // that, and by then nothing else in the test could reach it.
            WhenShown<CSheetSizeDlg>([&shown](CSheetSizeDlg& again) {
                ++shown;
                // The refused width is still in the field, so the user can correct it instead of
                // typing the sheet again.
                EXPECT_EQ(qobject_cast<QLineEdit*>(again.Control(sheetid::kWidth))->text(),
                          QStringLiteral("99"));
                Press(again, gridid::kCancel);
            });
            box.accept();
        });
        Press(dialog, gridid::kOk);
    });
    frame->View().OnJarSheetSize();
    EXPECT_EQ(shown, 2);
    // The first OK has already put 99 into the table in memory, and cancelling the second dialog
    // does not take it back. So the table and the file are reset before Cancel is tried alone.
    EXPECT_EQ(frame->Setup().JarSheets.InUse()[kSheetLabelWidth], "99");

    // Cancel alone changes neither the tables nor the file.
    frame->Setup().JarSheets = before;
    WriteFileAtomically(jarFile, fileBefore);
    WhenModal<CSheetSizeDlg>([](CSheetSizeDlg& dialog) {
        qobject_cast<QLineEdit*>(dialog.Control(sheetid::kWidth))->setText(QStringLiteral("11"));
        Press(dialog, gridid::kCancel);
    });
    frame->View().OnJarSheetSize();
    EXPECT_EQ(frame->Setup().JarSheets.InUse(), before.InUse());
    EXPECT_EQ(ReadAll(jarFile), fileBefore);
}

TEST_F(LabelDialogs, JarItemNamesOkStoresAndAnEmptyUnitBecomesFullWidth) {
    frame->View().SetMode(kBoxLabels);
    WhenModal<CJarItemNameDlg>([](CJarItemNameDlg& dialog) {
        SetEdit(dialog.Control(1041), "No.");
        SetEdit(dialog.Control(1051), "");
        auto* frameWidth = qobject_cast<QSpinBox*>(dialog.Control(1039));
        frameWidth->setFocus();
        // Selected so that the typed digits replace the old value instead of being added to it.
        frameWidth->selectAll();
        // Sent as key presses because the range has to hold while typing; setValue would just
        // clamp the number. After the '2' the '1' would make 21, which the field must not take.
        TypeKeys(frameWidth, "21");
        // 21 is beyond the field's range: it cannot be entered.
        EXPECT_LE(frameWidth->value(), kPenWidthMax);
        EXPECT_TRUE(dialog.isVisible());
        frameWidth->setValue(5);
        PressOk(dialog);
    });
    frame->View().OnJarItemNames();
    const LabelSettings& settings = frame->Setup().Settings;
    // The checks tie the control ids to the settings: 1041 is item name 2, 1039 the frame's pen
    // width and 1051 the depth unit.
    EXPECT_EQ(settings.JarItemNames[2], "No.");
    EXPECT_EQ(settings.JarFramePenWidth, 5);
    EXPECT_EQ(settings.DepthUnitText, "\x82\x8d");  // the full-width letter
    EXPECT_EQ(frame->View().Mode(), kJarLabels);
    EXPECT_NE(ReadAll(frame->Setup().FilePath("SysM.ndx")).find("No.\r\n"), std::string::npos);
}

TEST_F(LabelDialogs, ItemNameStandardThenCancelChangesNothing) {
    const std::string before = ReadAll(frame->Setup().FilePath("SysM.ndx"));
    // A copy, so that it keeps the old names whatever the dialogs do to the settings in use.
    const LabelSettings settings = frame->Setup().Settings;
    const LabelKind mode = frame->View().Mode();
    WhenModal<CJarItemNameDlg>([](CJarItemNameDlg& dialog) {
        SetEdit(dialog.Control(1017), "X");
        // Called after the X was typed, so Cancel has to discard both a typed text and the
        // standard values.
        dialog.OnStandard();
        PressCancel(dialog);
    });
    frame->View().OnJarItemNames();
    WhenModal<CBoxItemNameDlg>([](CBoxItemNameDlg& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("standard"))->click();
        // Shows that the button did fill in the standard values, so that there is something for
        // Cancel to discard.
        EXPECT_EQ(qobject_cast<QSpinBox*>(dialog.Control(1010))->value(), 17);
        PressCancel(dialog);
    });
    frame->View().OnBoxItemNames();
    EXPECT_EQ(frame->Setup().Settings.JarItemNames, settings.JarItemNames);
    EXPECT_EQ(frame->Setup().Settings.BoxSurveyNameLabel, settings.BoxSurveyNameLabel);
    EXPECT_EQ(frame->View().Mode(), mode);
    EXPECT_EQ(ReadAll(frame->Setup().FilePath("SysM.ndx")), before);
}

TEST_F(LabelDialogs, BoxItemNamesOkStoresTheWidthsAndShowsTheSheetWidth) {
    frame->View().SetMode(kJarLabels);
    const std::string width = frame->Setup().BoxSheets.InUse()[kSheetLabelWidth];
    WhenModal<CBoxItemNameDlg>([width](CBoxItemNameDlg& dialog) {
        // The dialog shows the label width of the box sheet in use, which belongs to the sheet
        // table and not to the settings stored below.
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(1008))->text().toStdString(), width);
        qobject_cast<QSpinBox*>(dialog.Control(1011))->setValue(60);
        SetEdit(dialog.Control(1043), "Date");
        PressOk(dialog);
    });
    frame->View().OnBoxItemNames();
    EXPECT_EQ(frame->Setup().Settings.BoxBoringLabelWidth, 60);
    EXPECT_EQ(frame->Setup().Settings.BoxDateLabel, "Date");
    EXPECT_EQ(frame->View().Mode(), kBoxLabels);
}

TEST_F(LabelDialogs, CompanyNameOkSavesAndKeepsTheMode) {
    frame->View().SetMode(kBoxLabels);
    WhenModal<CCompanyNameDlg>([](CCompanyNameDlg& dialog) {
        dialog.NameEdit()->setText(QStringLiteral("Firm"));
        PressOk(dialog);
    });
    frame->View().OnCompanyName();
    EXPECT_EQ(frame->Setup().Settings.CompanyName, "Firm");
    // Unlike the item name dialogs, which switch to their own label kind on OK, this one belongs
    // to neither kind and leaves the mode alone.
    EXPECT_EQ(frame->View().Mode(), kBoxLabels);
    EXPECT_NE(ReadAll(frame->Setup().FilePath("SysM.ndx")).find("Firm\r\n"), std::string::npos);

    // Cancel keeps the name and the file.
    const std::string file = ReadAll(frame->Setup().FilePath("SysM.ndx"));
    WhenModal<CCompanyNameDlg>([](CCompanyNameDlg& dialog) {
        dialog.NameEdit()->setText(QStringLiteral("Other"));
        PressCancel(dialog);
    });
    frame->View().OnCompanyName();
    EXPECT_EQ(frame->Setup().Settings.CompanyName, "Firm");
    EXPECT_EQ(ReadAll(frame->Setup().FilePath("SysM.ndx")), file);
}

TEST_F(LabelDialogs, KeyOptionHasThreeRadiosAndNoScrollOption) {
    WhenModal<KeyOptionDialog>([](KeyOptionDialog& dialog) {
        EXPECT_EQ(dialog.ScrollCheck(), nullptr);
        // The radio's index is the value stored as the Enter key mode, so this click has to give 2
        // below.
        dialog.ModeRadio(2)->click();
        dialog.accept();
    });
    frame->View().OnKeyOption();
    EXPECT_EQ(frame->Setup().Settings.EnterKeyMode, 2);
    WhenModal<KeyOptionDialog>([](KeyOptionDialog& dialog) {
        // A choice other than the stored 2; clicking the same radio again could not show whether
        // reject discards it.
        dialog.ModeRadio(0)->click();
        dialog.reject();
    });
    frame->View().OnKeyOption();
    EXPECT_EQ(frame->Setup().Settings.EnterKeyMode, 2);
}

TEST_F(LabelDialogs, AFontIsChosenWithItsColourAndWritten) {
    frame->View().SetMode(kBoxLabels);
    WhenModal<QFontDialog>([](QFontDialog& dialog) {
        QFont font = dialog.currentFont();
        font.setPointSize(12);
        font.setUnderline(true);
        font.setBold(true);
        dialog.setCurrentFont(font);
        // The colour dialog follows once the font dialog is accepted, so its steps are registered
        // before that accept.
        WhenShown<QColorDialog>([](QColorDialog& colors) {
            colors.setCurrentColor(QColor(0, 0, 255));
            colors.accept();
        });
        dialog.accept();
    });
    frame->View().OnJarFont();
    const LabelFontSlot& slot = frame->Setup().Fonts[1];
    EXPECT_DOUBLE_EQ(slot.PointSize, 12.0);
    // The colour is kept with blue in the high byte and red in the low one: blue 255 gives 255 *
    // 65536 = 0xFF0000, which the file has in decimal as 16711680.
    EXPECT_EQ(slot.Color, 0xFF0000);
    EXPECT_EQ(slot.Underline, 1);
    EXPECT_EQ(frame->View().Mode(), kJarLabels);
    // Position 0 means that the file starts with the point size; the colour and the underline flag
    // are looked for as two neighbouring lines further on.
    EXPECT_EQ(ReadAll(frame->Setup().FilePath("MFontM1.ndx")).find("12.0\r\n"), 0u);
    EXPECT_NE(ReadAll(frame->Setup().FilePath("MFontM1.ndx")).find("\r\n16711680\r\n1\r\n"),
              std::string::npos);

    // Cancel keeps the slot, its file and the mode.
    const std::string file = ReadAll(frame->Setup().FilePath("MFontM2.ndx"));
    WhenModal<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    frame->View().OnBoxItemFont();
    // The command belongs to the box labels, but a cancelled one must not switch to them, so the
    // mode is still that of the jar font before.
    EXPECT_EQ(frame->View().Mode(), kJarLabels);
    EXPECT_EQ(ReadAll(frame->Setup().FilePath("MFontM2.ndx")), file);
}

// OK with nothing changed leaves the font's file byte for byte (its 7.0
// points are not read back from the 9 pixels the dialog showed them at).
TEST_F(LabelDialogs, AFontLeftAsItWasKeepsItsFile) {
    const std::filesystem::path path = frame->Setup().FilePath("MFontM1.ndx");
    // The lines are point size, face, colour and underline. The slot in memory is given the same
    // values below, so that the file and the dialog's starting font agree.
    ASSERT_TRUE(WriteFileAtomically(path, "7.0\r\nIPAMincho\r\n0\r\n0\r\n"));
    LabelFontSlot& slot = frame->Setup().Fonts[1];
    slot.PointSize = 7.0;
    slot.FaceName = "IPAMincho";
    slot.Color = 0;
    slot.Underline = 0;
    const std::string before = ReadAll(path);
    WhenModal<QFontDialog>([](QFontDialog& dialog) {
        // The colour is asked for even when the font was not changed, and is accepted here as it
        // stands.
        WhenShown<QColorDialog>([](QColorDialog& colors) { colors.accept(); });
        dialog.accept();
    });
    frame->View().OnJarFont();
    // At 96 dots per inch 7 points are 9.33 pixels, shown as 9, and 9 pixels read back would be
    // 6.75 points. An exact 7.0 shows that the stored size was kept.
    EXPECT_DOUBLE_EQ(frame->Setup().Fonts[1].PointSize, 7.0);
    EXPECT_EQ(ReadAll(path), before);
}

// The system font dialog lists faces under the names the font database
// gives them (on a Japanese desktop the Japanese names of the installed
// faces). A face given under another name, here the alias "monospace",
// starts the dialog on the face as listed and comes back under the name it
// was given when the user leaves it, so that the stored name is kept.
TEST_F(LabelDialogs, AFaceLeftAsItWasComesBackUnderTheNameItWasGiven) {
    QFont font(QStringLiteral("monospace"));
    // QFontInfo tells the face that Qt really uses for the request, which for an alias has another
    // name.
    const QString listed = QFontInfo(font).family();
    if (listed == font.family()) GTEST_SKIP() << "no alias resolves to another face here";
    WhenModal<QFontDialog>([listed](QFontDialog& dialog) {
        EXPECT_EQ(dialog.currentFont().family(), listed);
        WhenShown<QColorDialog>([](QColorDialog& colors) { colors.accept(); });
        dialog.accept();
    });
    QColor color;
    // The font is both input and result: it goes in under the alias and is read again below, after
    // the dialog has worked with the listed name.
    ASSERT_TRUE(AskSystemFont(font, color, nullptr));
    EXPECT_EQ(font.family(), QStringLiteral("monospace"));
}

TEST_F(LabelDialogs, HelpListsTheLinesUnderThePathAndSaysWhenNothingOpensIt) {
    RecordingSink sink;
    const std::filesystem::path help = frame->Setup().FilePath("HelpM.txt");
    // The last argument stands in for opening the file and reports that nothing could, which has
    // to bring message 4032. The dialog is not run modally here, so its handler is called
    // directly.
    CLabelHelpDlg dialog(help, sink, nullptr, [](const QUrl&) { return false; });
    EXPECT_EQ(dialog.PathEdit()->text().toStdString(), help.string());
    EXPECT_GT(dialog.Lines()->count(), 0);
    dialog.OnOpenHelpFile();
    EXPECT_EQ(sink.Ids(), std::vector<int>{4032});

    TempDir temp;
    RecordingSink missing;
    CLabelHelpDlg none(temp.Path() / "HelpM.txt", missing);
    // The file does not exist in the empty folder, and the message is there as soon as the dialog
    // is constructed.
    EXPECT_EQ(missing.Ids(), std::vector<int>{32790});
    EXPECT_EQ(none.Lines()->count(), 0);
}

TEST_F(LabelDialogs, ARecentLogThatNoLongerLoadsSaysSoAndLeavesTheList) {
    TempDir temp;
    // A copy of the sample, which the test can delete without touching the shipped one.
    const std::filesystem::path gone = temp.Write("gone.kvw", ReadAll(kSample.toStdString()));
    const QString entry = QString::fromStdString(gone.string());
    ASSERT_TRUE(frame->OpenDocumentFile(entry));
    const QString title = frame->windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("gone.kvw - "))) << title.toStdString();
    // Copied before the failing open, so that it can be compared with the title items left in the
    // document.
    const std::string survey = frame->Document().Log.TitleItems[1];
    std::filesystem::remove(gone);

    CloseNextMessage();  // 32790 with the path
    EXPECT_FALSE(frame->OpenRecentFile(entry));
    EXPECT_FALSE(frame->RecentFiles().Files().contains(entry));
    // The sample was opened by the fixture and still exists; removing the dead entry must not take
    // it along.
    EXPECT_TRUE(frame->RecentFiles().Files().contains(kSample));
    // The labels and the title are still those of the log read before.
    EXPECT_EQ(frame->Document().Log.TitleItems[1], survey);
    EXPECT_EQ(frame->windowTitle(), title);
}

// A name that is no file (a FIFO nobody writes to would hold the window in
// its open for ever) is refused at once; the message box names it, and the
// labels stay those of the log read before.
TEST_F(LabelDialogs, ANameThatIsNoFileIsRefusedAndTheMessageNamesIt) {
    TempDir temp;
    const QString fifo = QString::fromStdString(MakeFifo(temp.Path() / "x.kvw").string());
    const std::string survey = frame->Document().Log.TitleItems[1];
    QString shown;
    // The text is copied out while the box is open, because the box may be gone once
    // OpenDocumentFile returns.
    WhenShown<QMessageBox>([&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    EXPECT_FALSE(frame->OpenDocumentFile(fifo));
    EXPECT_TRUE(shown.contains(fifo)) << shown.toStdString();
    EXPECT_EQ(frame->Document().Log.TitleItems[1], survey);
}

class ViewerOpenWindow : public LabelDialogs {
protected:
    void SetUp() override {
        // The base part goes first: the path of the last-folder file comes from the window's
        // setup.
        LabelDialogs::SetUp();
        lastFile = frame->Setup().FilePath("MFileMv.ndx");
        // The two lines are the folder and the file pattern the dialog starts with. The folder
        // ends in a slash here, so the tests can tell whether it was written back as given or
        // tidied.
        WriteFileAtomically(lastFile, temp.Path().string() + "/\r\n*.kvw\r\n");
        std::filesystem::copy_file(kSample.toStdString(), temp.Path() / "log.kvw");
        temp.Write("notes.txt", "no log\r\n");
    }
    TempDir temp;
    std::filesystem::path lastFile;
};

TEST_F(ViewerOpenWindow, ChoosesALogByItsPreviewAndKeepsTheFolderAndPattern) {
    // Starts from a new document, so that the N value found at the end comes from the chosen log
    // and not from the sample opened by the fixture.
    frame->OnFileNew();
    WhenModal<CViewerOpenDlg>([this](CViewerOpenDlg& dialog) {
        EXPECT_EQ(LabelsWithoutBuddy(dialog), QStringList());
        dialog.FolderEdit()->setText(QString::fromStdString(temp.Path().string() + "/"));
        // setText does not send the signal for a finished edit, so the handler is called directly;
        // it also drops the slash at the end of the folder.
        dialog.OnFolderEdited();
        EXPECT_EQ(dialog.FolderEdit()->text().toStdString(), temp.Path().string());
        dialog.OnFileTypeChosen(3);  // every file
        // The wider pattern lists both files, log.kvw in row 0 and notes.txt in row 1; with *.kvw
        // the second would be left out.
        ASSERT_EQ(dialog.Files()->count(), 2);
        dialog.Files()->setCurrentRow(1);  // notes.txt: no log, OK does nothing
        EXPECT_EQ(dialog.Preview(1022)->text(), QString());
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        dialog.Files()->setCurrentRow(0);
        EXPECT_EQ(dialog.Preview(1022)->text(), QStringLiteral("510"));
        dialog.accept();
    });
    frame->OnFileOpenViewer();
    EXPECT_GT(frame->Document().Log.NValues.At(1, 1).size(), 0u);
    // Both lines have changed from what the fixture wrote: the folder has lost its slash and the
    // pattern is the one chosen in the dialog.
    EXPECT_EQ(ReadAll(lastFile), temp.Path().string() + "\r\n*.*\r\n");
}

TEST_F(ViewerOpenWindow, AFileGoneBeforeOkSaysSoKeepsTheLogAndStillKeepsTheFolder) {
    const std::string survey = frame->Document().Log.TitleItems[1];
    WhenModal<CViewerOpenDlg>([this](CViewerOpenDlg& dialog) {
        dialog.Files()->setCurrentRow(0);
        // Removed after it was selected, so the dialog still has it in its list and the failure
        // comes only on OK.
        std::filesystem::remove(temp.Path() / "log.kvw");
        CloseNextMessage();  // 32790 with the path
        dialog.accept();
    });
    frame->OnFileOpenViewer();
    EXPECT_EQ(frame->Document().Log.TitleItems[1], survey);
    // The folder was not edited in this test, so it keeps the slash that the fixture wrote.
    EXPECT_EQ(ReadAll(lastFile), temp.Path().string() + "/\r\n*.kvw\r\n");
}

TEST_F(ViewerOpenWindow, CancelLeavesTheLogAndTheLastFolderFile) {
    const std::string before = ReadAll(lastFile);
    const std::string survey = frame->Document().Log.TitleItems[1];
    WhenModal<CViewerOpenDlg>([](CViewerOpenDlg& dialog) {
        // Selecting a log previews it in the dialog; this must not reach the document unless OK
        // follows.
        dialog.Files()->setCurrentRow(0);
        dialog.reject();
    });
    frame->OnFileOpenViewer();
    EXPECT_EQ(ReadAll(lastFile), before);
    EXPECT_EQ(frame->Document().Log.TitleItems[1], survey);
}

}  // namespace
