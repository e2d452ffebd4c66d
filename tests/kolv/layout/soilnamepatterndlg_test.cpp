// The soil-name and pattern editor's window: it opens with both grids, draws
// line patterns and bitmap files in its previews (a bitmap it cannot read
// shows nothing), and a file that cannot be written keeps it open.

#include "kolv/layout/soilnamepatterndlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>

#include "common/messagesink.h"
#include "logstore/programpaths.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "tests/platform/gridcolumnfit.h"
#include "tests/platform/qtapp.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace {

const char kMaster[] = "[1],\r\nsand,S,200.1,200.1,\r\nclay,C,600.2,,\r\n";
const char kTable[] = "200,0x0000ff,0x0060a0,S,s,\r\n600,0x204060,0x204060,C,c,\r\n";

// A 16 x 8 BMP file filled with one colour, as an image program saves it.
std::string BmpBytes(QColor color) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

int CountPixels(const QImage& image, QRgb rgb) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff);
    }
    return n;
}

class SoilNamePatternDlg : public ::testing::Test {
protected:
    SoilNamePatternDlg() {
        TestApp();
        dir.Write("WdtvKolv.mst", kMaster);
        dir.Write("PtnvcJG.ndx", kTable);
        const std::string bmp = BmpBytes(Qt::red);
        dir.Write("Jbptn/J200.bmp", bmp);
        dir.Write("Jbptn/J300.bmp", bmp.substr(0, bmp.size() / 2));  // cut short
        dir.Write("Jbptn01/J200.bmp", bmp);
        dir.Write("Jbptn01/J300.bmp", bmp);
        options.colorFolder = PathText(dir.Path() / "Jbptn");
        options.monoFolder = options.colorFolder + "01";
    }
    void Click(CSoilNamePatternDlg& dialog, int id) {
        qobject_cast<QAbstractButton*>(dialog.Control(id))->click();
    }
    TempDir dir;
    RecordingSink sink{MessageAnswer::Yes};
    SoilNamePatternOptions options;
};

TEST_F(SoilNamePatternDlg, OpensWithBothGridsAndPreviewsALinePattern) {
    CSoilNamePatternDlg dialog(dir.Path() / "WdtvKolv.mst", dir.Path() / "PtnvcJG.ndx", options, sink);
    dialog.show();
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(dialog.SoilTable()->rowCount(), 3);
    EXPECT_EQ(dialog.SoilTable()->item(1, 4)->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.PatternTable()->rowCount(), 2);
    EXPECT_FALSE(dialog.Control(soilid::kBitmapPattern)->isEnabled());
    EXPECT_EQ(qobject_cast<QAbstractButton*>(dialog.Control(2))->text(),
              ToQString(kTextCancelButton));

    dialog.Run([&] { dialog.Editor().OnPatternRowClicked(0); });
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(soilid::kColor))->text(),
              QStringLiteral("0x0000ff"));
    // Pattern 200 drawn in its table colour (0x0000ff is red).
    const QImage preview = dialog.RenderPreview(soilid::kPatternPreview, 80, 80);
    EXPECT_GT(CountPixels(preview, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(CountPixels(preview, qRgb(0, 0, 255)), 0);

    dialog.grab().save(QString::fromStdString((dir.Path() / "window.png").string()));
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

// Both tables show their headings and their widest values whole: pattern
// numbers of five digits and colour codes as the table file may hold them
// (which hex digit is widest depends on the font).
TEST_F(SoilNamePatternDlg, TheTablesShowTheirHeadingsAndWidestValuesWhole) {
    CSoilNamePatternDlg dialog(dir.Path() / "WdtvKolv.mst", dir.Path() / "PtnvcJG.ndx", options,
                               sink);
    dialog.show();
    const QStringList number = {QStringLiteral("99999")};
    const QStringList colour = {QStringLiteral("0x00000000"), QStringLiteral("0x00bbbbbb"),
                                QStringLiteral("0x00dddddd")};
    EXPECT_EQ(TextsCutInTable(*dialog.SoilTable(), {{}, {}, {}, {}, number, number}),
              std::vector<std::string>{});
    EXPECT_EQ(TextsCutInTable(*dialog.PatternTable(), {number, colour, colour}),
              std::vector<std::string>{});
}

TEST_F(SoilNamePatternDlg, PreviewsABitmapAndNothingOfATruncatedOne) {
    CSoilNamePatternDlg dialog(dir.Path() / "WdtvKolv.mst", dir.Path() / "PtnvcJG.ndx", options, sink);
    Click(dialog, soilid::kBitmapKind);
    EXPECT_TRUE(dialog.Control(soilid::kBitmapPattern)->isEnabled());
    const struct {
        int index;  // in the colour bitmap list: J200.bmp, J300.bmp, j10000...
        bool drawn;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        dialog.Run([&] { dialog.Editor().OnBitmapListSelected(soilid::kColorBitmaps, c.index); });
        const QImage preview = dialog.RenderPreview(soilid::kPatternPreview, 80, 80);
        // 16 x 8 stretched to 80 x 40, centred.
        EXPECT_EQ(CountPixels(preview, qRgb(255, 0, 0)), c.drawn ? 80 * 40 : 0) << c.index;
        EXPECT_EQ(preview.pixel(40, 5) & 0xffffff, 0xffffffu);
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SoilNamePatternDlg, OkThatCannotWriteStaysOpenWithTheEdits) {
    CSoilNamePatternDlg dialog(dir.Path() / "WdtvKolv.mst", dir.Path() / "PtnvcJG.ndx", options, sink);
    dialog.show();
    dialog.SoilTable()->selectRow(1);
    Click(dialog, soilid::kDelete);
    ASSERT_EQ(dialog.SoilTable()->rowCount(), 2);
    WithFileSizeLimit(8, [&] {
        Click(dialog, 1);
        return 0;
    });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(sink.Ids(), (std::vector<int>{1109, 61910}));
    EXPECT_EQ(ReadAll(dir.Path() / "WdtvKolv.mst"), kMaster);
    EXPECT_EQ(dialog.SoilTable()->rowCount(), 2);

    Click(dialog, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadAll(dir.Path() / "WdtvKolv.mst"), "[1], ,660,\r\nclay,C,600.2,,\r\n");
}

}  // namespace
