// Renders every registered pattern code into build/pattern_catalogue.pdf for
// people to look at: one set of pages per sheet scale (1:100, 1:200) and fill
// fraction (1, 0.5), each code in a 20 mm column under its number, drawn the
// way the geology column draws it (at the fixed pattern scale).

#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <string>
#include <vector>

#include "common/devprimitives.h"
#include "common/numtext.h"
#include "common/patterndispatch.h"
#include "common/patternregistry.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "platform/qpainterdevice.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"

namespace {

// Paper layout in mm.
constexpr double kCellPitchX = 27;
constexpr double kBoxWidth = 20;
constexpr double kLabelHeight = 6;
constexpr double kBoxHeight = 34;
constexpr double kCellPitchY = 44;
constexpr int kColumns = 7;
constexpr int kRows = 6;

struct Sheet {
    int verticalScale;
    double fill;
};

// Draws one page of cells starting with code index `first`.
void DrawPage(QPainterDevice& dc, const Sheet& sheet, const std::vector<int>& codes, int first) {
    WorldTransform wt;
    wt.LeftMm = 10;
    wt.TopMm = 8;
    wt.SetDevice(dc.DpiX(), dc.DpiY(), 100, sheet.verticalScale);
    // Metres of depth per millimetre of paper at this scale.
    const double perMm = sheet.verticalScale / 1000.0;
    const int textHeight = -static_cast<int>(3.0 * wt.PxPerMmY);
    CreateDrawFont(dc, 0, textHeight, "DejaVu Sans", 0);
    dc.SetTransparentBackground(true);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    WorldText(dc, wt, 0, 0,
              "scale 1:" + FormatInt(sheet.verticalScale) + "   fill " + FormatG(sheet.fill));
    for (int i = 0; i < kColumns * kRows && first + i < static_cast<int>(codes.size()); ++i) {
        const int code = codes[first + i];
        const double x = (i % kColumns) * kCellPitchX;
        const double top = 6 + (i / kColumns) * kCellPitchY;
        WorldText(dc, wt, x, top * perMm, FormatInt(code));
        const double d1 = (top + kLabelHeight) * perMm;
        const double d2 = (top + kLabelHeight + kBoxHeight) * perMm;
        WorldRect(dc, wt, x, d1, x + kBoxWidth, d2, kPenDot, 1, 0x808080, 0xFFFFFF);
        DrawPatternElementScaled(dc, wt, code, x, d1, x + kBoxWidth, d2, sheet.fill, 1, 0, 0);
    }
}

}  // namespace

TEST(PatternCatalogue, RendersEveryCodeAtTwoScalesAndTwoFills) {
    TestApp();
    const std::vector<int> codes = RegisteredPatternCodes();
    ASSERT_FALSE(codes.empty());
    const QString path = QStringLiteral(KOLV_BINARY_DIR "/pattern_catalogue.pdf");
    QFile::remove(path);
    const int pagesPerSheet =
        (static_cast<int>(codes.size()) + kColumns * kRows - 1) / (kColumns * kRows);
    const Sheet sheets[] = {{100, 1.0}, {100, 0.5}, {200, 1.0}, {200, 0.5}};
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        QPainterDevice dc(painter);
        bool firstPage = true;
        for (const Sheet& sheet : sheets) {
            for (int page = 0; page < pagesPerSheet; ++page) {
                // The lines that wait belong to the page before.
                dc.Flush();
                if (!firstPage) writer.newPage();
                firstPage = false;
                DrawPage(dc, sheet, codes, page * kColumns * kRows);
            }
        }
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    ASSERT_TRUE(pages.hasMatch()) << out.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), 4 * pagesPerSheet);
}
