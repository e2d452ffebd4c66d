// A bitmap pattern laid over a vector pattern with the AND raster operation
// must look the same on every device: white bitmap pixels leave what lies
// under them, black ones darken it. Checked on an image (screen and preview)
// and on a PDF file (printing), read back as pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStringList>
#include <functional>

#include "common/devprimitives.h"
#include "common/patternbitmap.h"
#include "platform/qpainterdevice.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

// A red ground, a 2 x 1 image (black left, white right) ANDed over the middle
// of it, and a copy of the same image below.
void DrawOverlay(DrawDevice& dc, int unit) {
    DrawDevRect(dc, 0, 0, 20 * unit, 20 * unit, kPenNull, 1, 0, 0x0000ff);
    const DevImage image{2, 1, {0x000000, 0xffffff}};
    TilePatternImage(dc, image, 5 * unit, 5 * unit, 10 * unit, 5 * unit, RasterOp::And);
    TilePatternImage(dc, image, 5 * unit, 12 * unit, 10 * unit, 5 * unit, RasterOp::Copy);
}

bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool IsBlack(QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; }
bool IsWhite(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

// Pixel checks in units of the drawing: (x, y) is the centre of a unit cell.
void ExpectOverlay(const std::function<QRgb(double, double)>& at) {
    EXPECT_TRUE(IsBlack(at(7.5, 7.5)));   // black AND red
    EXPECT_TRUE(IsRed(at(12.5, 7.5)));    // white AND red keeps the red
    EXPECT_TRUE(IsRed(at(2.5, 2.5)));     // outside the image
    EXPECT_TRUE(IsBlack(at(7.5, 14.5)));  // the copy replaces the ground
    EXPECT_TRUE(IsWhite(at(12.5, 14.5)));
}

TEST(BitmapOverlay, AndKeepsTheGroundOnAnImage) {
    TestApp();
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        DrawOverlay(dc, 10);
    }
    ExpectOverlay([&](double x, double y) { return image.pixel(int(x * 10), int(y * 10)); });
}

TEST(BitmapOverlay, AndKeepsTheGroundInAPdf) {
    TestApp();
    TempDir dir;
    const QString pdf = QString::fromStdString((dir.Path() / "overlay.pdf").string());
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        QPainter painter(&writer);
        QPainterDevice dc(painter);
        DrawOverlay(dc, 60);
    }
    const QString stem = QString::fromStdString((dir.Path() / "overlay").string());
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, stem});
    ASSERT_TRUE(pdftoppm.waitForFinished(30000));
    QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    ExpectOverlay([&](double x, double y) { return page.pixel(int(x * 60), int(y * 60)); });
}

}  // namespace
