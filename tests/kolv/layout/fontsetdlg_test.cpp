// The font settings dialog under the offscreen platform, with a stand-in for
// the system font dialog.

#include "kolv/layout/fontsetdlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QLineEdit>

#include "common/messagesink.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

TEST(FontSetDlg, ChosenFontIsShownStoredAndWritten) {
    TestApp();
    TempDir dir;
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    FontSlots fonts;
    for (int k = 1; k <= 8; ++k) fonts[k] = FontSlot{9.0, "IPAGothic", 0, 0};
    RecordingSink sink;
    CFontSetDlg dialog(fonts, paths, sink);
    dialog.SetFontChooser([](QFont& font, QColor& color, QWidget*) {
        font.setPixelSize(14);  // 10.5 pt at 96 dpi
        font.setUnderline(true);
        color = QColor(255, 0, 0);
        return true;
    });
    dialog.ChooseSlotFont(3);
    EXPECT_EQ(dialog.SizeEdit(3)->text(), QStringLiteral(" 11     (10.5)"));
    EXPECT_EQ(fonts[3].Size, 9.0);  // nothing stored before OK
    dialog.accept();
    EXPECT_EQ(fonts[3].Size, 10.5);
    EXPECT_EQ(fonts[3].Color, 255);
    EXPECT_EQ(fonts[3].Underline, 1);
    const std::string text = ReadAll(paths.FontPaths[3]);
    EXPECT_EQ(text.substr(0, 6), "10.5\r\n");
    EXPECT_NE(text.find("\r\n255\r\n1\r\n"), std::string::npos);
    EXPECT_EQ(ReadAll(paths.FontPaths[1]), FontSettingFileText(fonts[1]));
    EXPECT_TRUE(sink.messages.empty());
}

// The system font dialog closed with OK and nothing changed writes the size
// the file held, not one read back from whole pixels.
TEST(FontSetDlg, AFontLeftAsItWasKeepsItsSize) {
    TestApp();
    TempDir dir;
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    FontSlots fonts;
    for (int k = 1; k <= 8; ++k) fonts[k] = FontSlot{7.0, "IPAGothic", 0, 0};
    RecordingSink sink;
    CFontSetDlg dialog(fonts, paths, sink);
    dialog.SetFontChooser([](QFont&, QColor&, QWidget*) { return true; });
    dialog.ChooseSlotFont(2);
    dialog.accept();
    EXPECT_EQ(fonts[2].Size, 7.0);
    EXPECT_EQ(ReadAll(paths.FontPaths[2]).substr(0, 5), "7.0\r\n");
}

TEST(FontSetDlg, CancelAsksOnlyAfterAFontWasChosen) {
    TestApp();
    TempDir dir;
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    FontSlots fonts;
    const FontSlots before = fonts;
    RecordingSink sink(MessageAnswer::No);
    {
        CFontSetDlg dialog(fonts, paths, sink);
        dialog.FamilyGroup()->button(1)->setChecked(true);
        dialog.ApplyStandardSet(2);
        EXPECT_EQ(dialog.Editing()[3].Size, 8.0);
        dialog.open();
        dialog.reject();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(sink.messages.empty());
    }
    {
        CFontSetDlg dialog(fonts, paths, sink);
        dialog.SetFontChooser([](QFont&, QColor&, QWidget*) { return true; });
        dialog.ChooseSlotFont(1);
        dialog.open();
        dialog.reject();  // the answer No keeps it open
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(sink.Ids(), std::vector<int>{131});
        dialog.done(QDialog::Rejected);
    }
    EXPECT_TRUE(fonts.Slots == before.Slots);
    EXPECT_FALSE(std::filesystem::exists(paths.FontPaths[1]));
}

// A slot holding a Windows face: the chooser starts on the installed face
// that stands in for it, and OK without another face writes the Windows face
// back as the file had it.
TEST(FontSetDlg, TheChooserStartsOnTheStandInAndAKeptFaceIsWrittenAsRead) {
    TestApp();
    TempDir dir;
    const ProgramPaths paths = ProgramPaths::Build(dir.Path());
    FontSlots fonts;
    const std::string mincho = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";  // the Windows Mincho, CP932
    for (int k = 1; k <= 8; ++k) fonts[k] = FontSlot{9.0, mincho, 0, 0};
    RecordingSink sink;
    CFontSetDlg dialog(fonts, paths, sink);
    QString offered;
    dialog.SetFontChooser([&](QFont& font, QColor&, QWidget*) {
        offered = font.family();
        return true;  // OK on the face it was given
    });
    dialog.ChooseSlotFont(4);
    EXPECT_EQ(offered, QStringLiteral("IPAMincho"));
    dialog.accept();
    EXPECT_EQ(fonts[4].Face, mincho);
    const std::string text = ReadAll(paths.FontPaths[4]);
    EXPECT_NE(text.find("\r\n" + mincho + "\r\n"), std::string::npos);
}
