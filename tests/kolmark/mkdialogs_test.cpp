// The label program's dialogs offscreen, run by their commands from the
// window: OK stores and the command takes the results back, Cancel leaves the
// labels and files as they were.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

#include "kolmark/boxdatadlg.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/jardatadlg.h"
#include "kolmark/mkmainframe.h"
#include "kolmark/mkview.h"
#include "tests/platform/qtapp.h"

namespace {

const QString kSample = QStringLiteral(KOLV_SOURCE_DIR "/samples/sample.kvw");

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Dialog>
void WhenModal(std::function<void(Dialog&)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}

void Press(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class LabelDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        frame = std::make_unique<CMkMainFrame>(std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR));
        ASSERT_TRUE(frame->OpenDocumentFile(kSample));
    }
    std::unique_ptr<CMkMainFrame> frame;
};

TEST_F(LabelDialogs, JarDataOkStoresTheRowsAndTheTexts) {
    const int tests = CountLabelTests(frame->Document().Log);
    ASSERT_GT(tests, 0);
    frame->View().SetMode(kBoxLabels);
    WhenModal<CJarDataDlg>([](CJarDataDlg& dialog) {
        // Enter in the survey name is a new line, not OK, whatever the option.
        dialog.SurveyEdit()->setFocus();
        dialog.SurveyEdit()->setPlainText(QStringLiteral("A"));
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
    EXPECT_EQ(document.JarRows.LastFilledRow(), tests);
    EXPECT_EQ(document.Jar.Count, tests);
    EXPECT_EQ(document.Jar.SurveyName, "A\r\nB");
    EXPECT_EQ(document.Jar.BoringName, "B-9");
    EXPECT_EQ(frame->View().Mode(), kJarLabels);
}

TEST_F(LabelDialogs, JarDataCancelLeavesTheLabels) {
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
        dialog.SurveyEdit()->setPlainText(QStringLiteral("A\nB"));
        qobject_cast<QLineEdit*>(dialog.Control(boxid::kCompanyName))->setText(QStringLiteral("X"));
        qobject_cast<QLineEdit*>(dialog.Control(boxid::kEntry))->setText(QStringLiteral("B-7"));
        Press(dialog, gridid::kAdd);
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
    EXPECT_EQ(document.BoxBorings[2], "B-7");
    EXPECT_EQ(document.Box.Count, 2);
    EXPECT_EQ(document.Box.SurveyName, "A\r\nB");
    EXPECT_EQ(frame->Setup().Settings.CompanyName, "X");
    EXPECT_EQ(frame->View().Mode(), kBoxLabels);
    EXPECT_NE(ReadFile(frame->Setup().FilePath("SysM.ndx")).find("X\r\n"), std::string::npos);
}

TEST_F(LabelDialogs, BoxDataCancelLeavesTheListAndTheSettingsFile) {
    const std::filesystem::path settings = frame->Setup().FilePath("SysM.ndx");
    const std::string before = ReadFile(settings);
    const LabelKind mode = frame->View().Mode();
    WhenModal<CBoxDataDlg>([](CBoxDataDlg& dialog) {
        qobject_cast<QLineEdit*>(dialog.Control(boxid::kCompanyName))->setText(QStringLiteral("Y"));
        Press(dialog, gridid::kCancel);
    });
    frame->View().OnBoxData();
    EXPECT_TRUE(frame->Document().BoxBorings[1].empty());
    EXPECT_NE(frame->Setup().Settings.CompanyName, "Y");
    EXPECT_EQ(frame->View().Mode(), mode);
    EXPECT_EQ(ReadFile(settings), before);
}

}  // namespace
