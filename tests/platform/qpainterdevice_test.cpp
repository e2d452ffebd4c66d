// The QPainter drawing device on an image and on a PDF file.

#include "platform/qpainterdevice.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/devprimitives.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "platform/qtext.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

// "Nihon" (Japan) in CP932.
const char kNihon[] = "\x93\xfa\x96\x7b";

class QPainterDeviceImage : public testing::Test {
protected:
    void SetUp() override {
        TestApp();
        image = QImage(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
    }

    bool IsWhite(int x, int y) const { return image.pixel(x, y) == qRgb(255, 255, 255); }
    bool IsDark(int x, int y) const { return qGray(image.pixel(x, y)) < 128; }

    // Bounding box of the dark pixels.
    QRect DarkArea() const {
        QRect area;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (IsDark(x, y)) area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }

    QImage image;
};

}  // namespace

TEST_F(QPainterDeviceImage, LineCoversItsPixelsButNotItsEnd) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        EXPECT_EQ(dc.DpiX(), 96);
        DrawDevLine(dc, 10, 50, 100, 50, kPenSolid, 1, 0);
        DrawDevLine(dc, 10, 80, 100, 80, kPenSolid, 0, 0);  // width 0: nothing
    }
    EXPECT_TRUE(IsDark(10, 50));
    EXPECT_TRUE(IsDark(55, 50));
    EXPECT_TRUE(IsDark(99, 50));
    EXPECT_TRUE(IsWhite(100, 50));
    EXPECT_TRUE(IsWhite(55, 49));
    EXPECT_TRUE(IsWhite(55, 51));
    EXPECT_TRUE(IsWhite(55, 80));
}

TEST_F(QPainterDeviceImage, PolygonFillPaintsInsideOnly) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        WorldTransform wt;  // x in pixels, 10 pixels per metre
        // An L: the notch at the top right stays white.
        const std::vector<double> xs = {20, 180, 180, 100, 100, 20};
        const std::vector<double> depths = {2, 2, 10, 10, 18, 18};
        WorldPolygonFill(dc, wt, xs, depths, 0x0000ff);  // red
    }
    EXPECT_EQ(image.pixel(50, 150), qRgb(255, 0, 0));  // in the foot of the L
    EXPECT_EQ(image.pixel(150, 50), qRgb(255, 0, 0));  // in its arm
    EXPECT_TRUE(IsWhite(150, 150));                    // the notch
    EXPECT_TRUE(IsWhite(10, 10));                      // outside
    EXPECT_TRUE(IsWhite(190, 190));
}

TEST_F(QPainterDeviceImage, JapaneseTextWithAnIpaFace) {
    QFontInfo info(QFont{});
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 40, "IPAGothic", 0));
        info = QFontInfo(dc.QtFont());
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        dc.SetTransparentBackground(true);
        dc.TextOut(20, 30, kNihon);
        const DevSize extent = dc.TextExtent(kNihon);
        EXPECT_NEAR(extent.cx, 80, 8);  // two full-width characters
        EXPECT_NEAR(extent.cy, 40, 2);  // the cell height asked for
    }
    EXPECT_TRUE(info.family().startsWith(QStringLiteral("IPA"))) << info.family().toStdString();
    const QRect ink = DarkArea();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 20);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.right(), 105);
    EXPECT_LE(ink.bottom(), 72);
    EXPECT_GT(ink.width(), 50);
}

TEST_F(QPainterDeviceImage, TurnedTextRunsDownwards) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 24, "IPAGothic", 270));
        dc.SetTransparentBackground(true);
        dc.TextOut(100, 20, "ABCDEFG");
    }
    const QRect ink = DarkArea();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_LE(ink.right(), 100);  // a quarter turn clockwise puts the cell left of x
    EXPECT_GE(ink.top(), 20);
}

TEST_F(QPainterDeviceImage, ImageAndKeepsWhatIsUnderItsWhitePixels) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        DrawDevRect(dc, 0, 0, 200, 200, kPenNull, 1, 0, 0x0000ff);  // red ground
        // Left column black, right column white; stretched over 100 x 100.
        const DevImage pattern{2, 1, {0x000000, 0xffffff}};
        dc.StretchImage(DevRect{50, 50, 150, 150}, pattern, DevRect{0, 0, 2, 1}, RasterOp::And);
        dc.StretchImage(DevRect{0, 160, 100, 200}, pattern, DevRect{0, 0, 2, 1}, RasterOp::Copy);
    }
    EXPECT_EQ(image.pixel(75, 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(125, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(25, 180), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(75, 180), qRgb(255, 255, 255));
}

TEST(QPainterDevicePdf, TextCanBeReadBack) {
    TestApp();
    TempDir dir;
    const QString path = QString::fromStdString((dir.Path() / "page.pdf").string());
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        QPainter painter(&writer);
        QPainterDevice dc(painter);
        EXPECT_EQ(dc.DpiY(), 600);
        WorldTransform wt;
        wt.SetDevice(dc.DpiX(), dc.DpiY(), 100, 100);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 0));
        dc.SetTransparentBackground(true);
        WorldLine(dc, wt, 0, 0, 100, 0, kPenSolid, 2, 0);
        WorldText(dc, wt, 10, 1.0, "12.50");
        WorldText(dc, wt, 10, 2.0, kNihon);
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("12.50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(ToQString(kNihon))) << text.toStdString();
}

// A printer keeps its engine from one print to the next, as a window's
// printer does: a black text drawn first in the second print (before any
// line, which waits on a PDF) is black, not the grey of the first print's
// last line.
TEST(QPainterDevicePdf, EachPrintOfAPrinterDrawsInItsOwnColours) {
    TestApp();
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setFullPage(true);
    const auto print = [&](const char* name, DevColor lineColor) {
        const QString path = QString::fromStdString((dir.Path() / name).string());
        printer.setOutputFileName(path);
        QPainter painter(&printer);
        QPainterDevice dc(painter);
        EXPECT_TRUE(CreateDrawFont(dc, 0, 200, "IPAMincho", 0));
        dc.SetTransparentBackground(true);
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        dc.TextOut(100, 100, "44");
        DrawDevLine(dc, 100, 400, 1000, 400, kPenSolid, 3, lineColor);
        return path;
    };
    print("first.pdf", 0x808080);
    const QString second = print("second.pdf", 0x808080);

    const QString png = QString::fromStdString((dir.Path() / "second").string());
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-x"),
                  QStringLiteral("100"), QStringLiteral("-y"), QStringLiteral("100"),
                  QStringLiteral("-W"), QStringLiteral("300"), QStringLiteral("-H"),
                  QStringLiteral("250"), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), second, png});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage text(png + QStringLiteral(".png"));
    ASSERT_FALSE(text.isNull());
    int darkest = 255;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) darkest = std::min(darkest, qGray(text.pixel(x, y)));
    }
    EXPECT_LT(darkest, 40) << "the text's darkest pixel";
}



namespace {

// A page drawn by `draw` into a PDF at 600 dpi, and that page rendered back
// (the top left 1200 x 400 pixels, in grey), its content stream uncompressed
// and its text as pdftotext reads it, laid out and as it is stored (which
// keeps a turned text's characters together).
struct PdfPage {
    QImage rendered;
    QByteArray content;
    QString text;
    QString stored;
};

template <class Draw>
PdfPage DrawPdfPage(Draw draw) {
    TestApp();
    TempDir dir;
    const QString path = QString::fromStdString((dir.Path() / "page.pdf").string());
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QPainterDevice dc(painter);
        draw(dc);
    }
    PdfPage page;
    const QString png = QString::fromStdString((dir.Path() / "page").string());
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-x"),
                  QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("0"),
                  QStringLiteral("-W"), QStringLiteral("1200"), QStringLiteral("-H"),
                  QStringLiteral("400"), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), path, png});
    render.waitForFinished(60000);
    page.rendered = QImage(png + QStringLiteral(".png"));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    page.text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-raw"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    page.stored = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray pdf = file.readAll();
    // The page's content is its only stream of drawing operators; Qt
    // compresses it with zlib, which qUncompress reads after a size hint.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype end = pdf.indexOf("endstream", at);
        QByteArray packed("\x01\x00\x00\x00", 4);
        packed.append(pdf.mid(at + 7, end - at - 7));
        const QByteArray content = qUncompress(packed);
        if (content.contains(" cm")) page.content = content;
    }
    return page;
}

int CountOperator(const QByteArray& content, const char* name) {
    int count = 0;
    for (const QByteArray& token : content.simplified().split(' ')) {
        if (token == name) ++count;
    }
    return count;
}

bool DarkAt(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

}  // namespace

// A page clips away what it does not show; a text wholly outside the clip
// leaves nothing in the PDF's text layer, where a search would find it, nor
// does one whose cell reaches into the clip only with the blank above its
// glyphs or of whose glyphs it shows only a sliver, nor a line of an
// unclipped text box that lies wholly outside it. A text that the clip only
// cuts stays, as does one in a text box's own clip.
TEST(QPainterDevicePdf, TextOutsideTheClipIsNotInThePage) {
    const PdfPage page = DrawPdfPage([](QPainterDevice& dc) {
        ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 0));
        dc.SetTransparentBackground(true);
        dc.IntersectClip(DevRect{300, 0, 3000, 1000});
        dc.TextOut(400, 200, "INSIDE");
        dc.TextOut(400, 2000, "BELOW");
        dc.TextOut(4000, 200, "RIGHT");
        dc.TextOut(400, 950, "ACROSS");  // its cell reaches below the clip
        dc.TextOut(1400, 992, "BLANKIN");  // only the blank above its capitals is in the clip
        dc.TextOut(2200, 975, "SLIVER");   // only the top of its capitals is in the clip
        dc.SetTextAlign(kAlignRight);
        dc.TextOut(500, 400, "LEFTWARD");  // begins left of the clip
        dc.TextOut(400, 600, "CUTSHORT");  // the clip shows its last characters whole
        dc.SetTextAlign(kAlignLeft | kAlignBottom);
        dc.TextOut(400, -50, "ABOVE");
        dc.SetTextAlign(kAlignLeft);
        dc.DrawText(DevRect{400, 1500, 1500, 1700}, "BOXED", 0);
        // Unclipped text boxes: each line stays or goes as a text of its own.
        dc.DrawText(DevRect{400, 820, 3000, 820}, "KEPTLINE\r\nX\r\nDROPPEDLINE", kDtNoClip);
        dc.DrawText(DevRect{400, 2200, 3000, 2200}, "UNBOXEDBELOW", kDtNoClip);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 90));
        dc.TextOut(400, 3000, "TURNEDOUT");  // written upwards from below the clip
        dc.TextOut(400, 900, "TURNEDIN");
        dc.ResetClip();
        ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 0));
        dc.TextOut(400, 2500, "UNCLIPPED");
    });
    const QString& text = page.text;
    for (const char* shown :
         {"INSIDE", "ACROSS", "LEFTWARD", "CUTSHORT", "TURNEDIN", "UNCLIPPED", "KEPTLINE"}) {
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << " in " << text.toStdString();
    }
    for (const char* hidden : {"BELOW", "RIGHT", "BOXED", "TURNEDOUT", "BLANKIN", "SLIVER", "ABOVE",
                               "DROPPEDLINE", "UNBOXEDBELOW"}) {
        EXPECT_FALSE(text.contains(QLatin1String(hidden)))
            << hidden << " in " << text.toStdString();
    }
}

// Pages laid side by side and joined (a printed section) carry every text
// their clip cuts, however little of its glyphs it shows: the last glyph of
// a turned text that runs out of the clip, the top of a level one below it.
// A text none of whose glyphs the clip shows stays out all the same: one
// whose cell reaches in only with the blank above its capitals, or a turned
// one whose box, not its glyphs, reaches past the clip's corner. Apart,
// such slivers are left out.
TEST(QPainterDevicePdf, JoinedPagesCarryEveryTextTheirClipCuts) {
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined ? "joined" : "apart");
        const PdfPage page = DrawPdfPage([joined](QPainterDevice& dc) {
            dc.SetPagesJoined(joined);
            dc.SetTransparentBackground(true);
            dc.IntersectClip(DevRect{300, 200, 3000, 1000});
            ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 30));
            dc.SetTextAlign(kAlignRight | kAlignBaseline);
            dc.TextOut(330, 600, "TURNEDEND");  // ends 30 pixels into the clip
            dc.SetTextAlign(kAlignLeft | kAlignBaseline);
            dc.TextOut(150, 250, "CORNER");  // passes 37 pixels outside the corner at (300, 200)
            ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 0));
            dc.SetTextAlign(kAlignLeft | kAlignTop);
            dc.TextOut(1400, 992, "BLANKIN");  // only the blank above its capitals is in the clip
            dc.TextOut(2200, 975, "SLIVER");   // only the top of its capitals is in the clip
            dc.TextOut(400, 400, "INSIDE");
        });
        const QString& text = page.stored;
        EXPECT_TRUE(text.contains(QLatin1String("INSIDE"))) << text.toStdString();
        for (const char* sliver : {"TURNEDEND", "SLIVER"}) {
            EXPECT_EQ(text.contains(QLatin1String(sliver)), joined)
                << sliver << " in " << text.toStdString();
        }
        for (const char* hidden : {"BLANKIN", "CORNER"}) {
            EXPECT_FALSE(text.contains(QLatin1String(hidden)))
                << hidden << " in " << text.toStdString();
        }
    }
    // A turned text whose cell reaches into the clip past the end of its
    // glyphs (the blank after its period and below its line), but not its
    // glyphs: told apart by the clip's own edge, not by one of the text's.
    const PdfPage after = DrawPdfPage([](QPainterDevice& dc) {
        dc.SetPagesJoined(true);
        dc.SetTransparentBackground(true);
        dc.IntersectClip(DevRect{1002, 0, 1100, 800});
        ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 30));
        dc.SetTextAlign(kAlignRight | kAlignBaseline);
        dc.TextOut(1000, 700, "BLANKEND.");
    });
    EXPECT_FALSE(after.stored.contains(QLatin1String("BLANKEND"))) << after.stored.toStdString();
}

// A page draws what belongs to the pages before and after it under a clip of
// its own: shapes wholly outside the clip leave the page as if never drawn,
// while one that the clip only cuts is drawn up to its edge.
TEST(QPainterDevicePdf, ShapesOutsideTheClipAreNotInThePage) {
    auto draw = [](bool outside) {
        return DrawPdfPage([outside](QPainterDevice& dc) {
            dc.IntersectClip(DevRect{100, 0, 1100, 300});
            DrawDevLine(dc, 200, 100, 1000, 100, kPenSolid, 2, 0);
            DrawDevLine(dc, 600, 150, 600, 2000, kPenSolid, 2, 0);  // cut at the clip's foot
            if (outside) {
                DrawDevLine(dc, 200, 340, 1000, 340, kPenSolid, 20, 0);  // below, its width too
                DrawDevLine(dc, 1200, 100, 1500, 200, kPenSolid, 1, 0);
                DrawDevDashedLine(dc, 200, 900, 1000, 900, 20, 10, 1, 0);
                DrawDevRect(dc, 1150, 50, 1190, 250, kPenSolid, 1, 0, 0x0000ff);
                DrawDevCircle(dc, 600, 700, 200, kPenSolid, 1, 0);
                DrawDevArc(dc, 50, 150, 30, 80, 150, 80, 150, kPenSolid, 1, 0);
            }
            dc.ResetClip();
            DrawDevLine(dc, 200, 380, 1000, 380, kPenSolid, 2, 0);
        });
    };
    const PdfPage with = draw(true);
    const PdfPage without = draw(false);
    ASSERT_FALSE(without.content.isEmpty());
    EXPECT_EQ(with.content, without.content);
    EXPECT_TRUE(DarkAt(with.rendered, 600, 100));
    EXPECT_TRUE(DarkAt(with.rendered, 600, 290));   // the cut line, inside
    EXPECT_FALSE(DarkAt(with.rendered, 600, 320));  // and not below the clip
    EXPECT_TRUE(DarkAt(with.rendered, 600, 380));   // drawn after the clip is gone
}

// The lines of one pen are written together with the pen set once: those
// along an axis as one path, the slanted ones as another (a viewer snaps the
// thin lines of a path to its pixels only when all of them run along an
// axis); a line that goes on from the one before continues its polyline, one
// that goes on in its direction lengthens it. A text that the lines do not
// reach does not cut them apart.
TEST(QPainterDevicePdf, LinesOfOnePenAreOnePath) {
    const PdfPage page = DrawPdfPage([](QPainterDevice& dc) {
        ASSERT_TRUE(CreateDrawFont(dc, 0, 60, "IPAMincho", 0));
        dc.SetTransparentBackground(true);
        for (int k = 0; k < 10; ++k) {
            DrawDevLine(dc, 100, 100 + 20 * k, 1100, 100 + 20 * k, kPenSolid, 1, 0);
            DrawDevLine(dc, 100 + 100 * k, 50, 100 + 100 * k, 350, kPenSolid, 1, 0);
            dc.TextOut(2000, 100 + 100 * k, "FAR");
        }
        // A chain of slanted lines is one polyline, a line drawn on in
        // pieces one line.
        DrawDevLine(dc, 100, 380, 300, 360, kPenSolid, 1, 0);
        DrawDevLine(dc, 300, 360, 500, 380, kPenSolid, 1, 0);
        DrawDevLine(dc, 100, 390, 300, 390, kPenSolid, 1, 0);
        DrawDevLine(dc, 300, 390, 500, 390, kPenSolid, 1, 0);
    });
    ASSERT_FALSE(page.content.isEmpty());
    EXPECT_EQ(CountOperator(page.content, "S"), 2);
    EXPECT_EQ(CountOperator(page.content, "m"), 22);
    EXPECT_EQ(CountOperator(page.content, "l"), 23);
    // The texts' pen and the lines' pen, each set once.
    EXPECT_LE(CountOperator(page.content, "w"), 2);
    ASSERT_FALSE(page.rendered.isNull());
    EXPECT_TRUE(DarkAt(page.rendered, 600, 100));   // a horizontal line
    EXPECT_TRUE(DarkAt(page.rendered, 300, 300));   // a vertical one
    EXPECT_FALSE(DarkAt(page.rendered, 150, 110));  // between them
    EXPECT_TRUE(DarkAt(page.rendered, 450, 390));   // the line drawn on
}

// What a page of ruled lines is written as: each case draws lines in the
// first 1200 x 400 pixels and names how many path operators (m and l) and
// pen widths (w) the page holds, and where the rendered page must show ink.
struct JoinedLines {
    const char* name;
    void (*draw)(QPainterDevice&);
    int moves;
    int lines;
    int maxPens;
    std::vector<QPoint> inked;
};

class QPainterDeviceJoinedLines : public ::testing::TestWithParam<JoinedLines> {};

const JoinedLines kJoinedLines[] = {
    {"BoxOfFourLinesIsOneClosedPolyline",
     [](QPainterDevice& dc) {
         DrawDevLine(dc, 100, 100, 500, 100, kPenSolid, 1, 0);
         DrawDevLine(dc, 500, 300, 500, 100, kPenSolid, 1, 0);
         DrawDevLine(dc, 100, 300, 500, 300, kPenSolid, 1, 0);
         DrawDevLine(dc, 100, 100, 100, 300, kPenSolid, 1, 0);
     },
     1, 4, 1, {{300, 100}, {500, 200}, {300, 300}, {100, 200}}},
    {"LineDrawnTwiceAndInOverlappingPiecesIsOneLine",
     [](QPainterDevice& dc) {
         DrawDevLine(dc, 100, 100, 900, 100, kPenSolid, 1, 0);
         DrawDevLine(dc, 900, 100, 100, 100, kPenSolid, 1, 0);
         DrawDevLine(dc, 100, 200, 400, 200, kPenSolid, 1, 0);
         DrawDevLine(dc, 300, 200, 700, 200, kPenSolid, 1, 0);
         DrawDevLine(dc, 700, 200, 900, 200, kPenSolid, 1, 0);
     },
     2, 2, 1, {{150, 100}, {850, 100}, {150, 200}, {500, 200}, {850, 200}}},
    {"PensThatTakeTurnsAreEachSetOnce",
     [](QPainterDevice& dc) {
         for (int k = 0; k < 10; ++k) {
             DrawDevLine(dc, 100 + 50 * k, 50, 100 + 50 * k, 350, kPenSolid, 1, 0);
             DrawDevLine(dc, 80, 60 + 30 * k, 1000, 60 + 30 * k, kPenSolid, 3, 0);
         }
     },
     20, 20, 2, {{100, 200}, {550, 200}, {900, 60}, {900, 330}}},
    {"DashedLinesOfOnePatternSetTheirPenOnce",
     [](QPainterDevice& dc) {
         // An opaque background would stroke the gaps white first.
         dc.SetTransparentBackground(true);
         for (int k = 0; k < 10; ++k) {
             dc.DashedLine(DevPen{kPenSolid, 1, 0}, DevPoint{100, 50 + 30 * k},
                           DevPoint{1100, 50 + 30 * k}, 30, 30);
         }
     },
     10, 10, 1, {{110, 50}, {110, 320}}},
    {"OutlinesOfTheLinesColourDoNotCutThem",
     [](QPainterDevice& dc) {
         for (int k = 0; k < 5; ++k) {
             DrawDevLine(dc, 100 + 200 * k, 200, 300 + 200 * k, 200, kPenSolid, 1, 0);
             DrawDevCircle(dc, 300 + 200 * k, 200, 20, kPenSolid, 2, 0);
         }
     },
     6, 1, 2, {{200, 200}, {900, 200}, {300, 180}}},
    {"SlantedLinesWalkFromAnEndWhereAnOddNumberMeet",
     [](QPainterDevice& dc) {
         // Three lines meet at (100, 200), the first end of all: each is
         // walked from there, one after another; the triangle is one round.
         DrawDevLine(dc, 300, 100, 100, 200, kPenSolid, 3, 0);
         DrawDevLine(dc, 100, 200, 320, 380, kPenSolid, 3, 0);
         DrawDevLine(dc, 500, 120, 100, 200, kPenSolid, 3, 0);
         DrawDevLine(dc, 700, 100, 900, 150, kPenSolid, 3, 0);
         DrawDevLine(dc, 900, 150, 800, 350, kPenSolid, 3, 0);
         DrawDevLine(dc, 800, 350, 700, 100, kPenSolid, 3, 0);
     },
     4, 6, 1, {{200, 150}, {210, 290}, {300, 160}, {800, 125}, {850, 250}, {750, 225}}},
};

TEST_P(QPainterDeviceJoinedLines, PathAndInk) {
    const JoinedLines& c = GetParam();
    const PdfPage page = DrawPdfPage(c.draw);
    ASSERT_FALSE(page.content.isEmpty());
    EXPECT_EQ(CountOperator(page.content, "m"), c.moves);
    EXPECT_EQ(CountOperator(page.content, "l"), c.lines);
    EXPECT_LE(CountOperator(page.content, "w"), c.maxPens);
    ASSERT_FALSE(page.rendered.isNull());
    for (const QPoint& p : c.inked) {
        EXPECT_TRUE(DarkAt(page.rendered, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, QPainterDeviceJoinedLines, ::testing::ValuesIn(kJoinedLines),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of another colour keeps its place between the lines drawn before
// and after it: black under red, then black over red where they cross.
TEST(QPainterDevicePdf, LinesOfAnotherColourKeepTheirOrder) {
    const PdfPage page = DrawPdfPage([](QPainterDevice& dc) {
        DrawDevLine(dc, 100, 100, 900, 100, kPenSolid, 9, 0);
        DrawDevLine(dc, 500, 50, 500, 350, kPenSolid, 9, 0x0000ff);
        DrawDevLine(dc, 100, 300, 900, 300, kPenSolid, 9, 0);
    });
    ASSERT_FALSE(page.rendered.isNull());
    const int red = qGray(qRgb(255, 0, 0));
    EXPECT_NEAR(qGray(page.rendered.pixel(500, 100)), red, 20);  // red over black
    EXPECT_LT(qGray(page.rendered.pixel(500, 300)), 20);         // black over red
    EXPECT_LT(qGray(page.rendered.pixel(300, 100)), 20);
}

// A small round mark is written with fewer curves than a large one, and its
// outline still lies on the round: ink on it, none in the middle.
TEST(QPainterDevicePdf, SmallRoundsTakeFewerCurves) {
    const PdfPage small = DrawPdfPage(
        [](QPainterDevice& dc) { DrawDevCircle(dc, 200, 200, 20, kPenSolid, 2, 0); });
    EXPECT_EQ(CountOperator(small.content, "c"), 2);
    const PdfPage large = DrawPdfPage(
        [](QPainterDevice& dc) { DrawDevCircle(dc, 600, 200, 190, kPenSolid, 2, 0); });
    EXPECT_EQ(CountOperator(large.content, "c"), 3);
    ASSERT_FALSE(small.rendered.isNull());
    ASSERT_FALSE(large.rendered.isNull());
    for (const auto& [page, cx, r] : {std::tuple{&small, 200, 20}, std::tuple{&large, 600, 190}}) {
        for (const QPoint& d : {QPoint(r, 0), QPoint(0, r), QPoint(-r, 0), QPoint(0, -r)}) {
            EXPECT_TRUE(DarkAt(page->rendered, cx + d.x(), 200 + d.y())) << r;
        }
        // Halfway between the marks of two curves, 45 degrees round.
        const int diagonal = static_cast<int>(std::lround(r / std::sqrt(2.0)));
        bool inked = false;
        for (int k = -1; k <= 1; ++k) {
            inked = inked || DarkAt(page->rendered, cx + diagonal + k, 200 - diagonal + k);
        }
        EXPECT_TRUE(inked) << r;
        EXPECT_FALSE(DarkAt(page->rendered, cx, 200)) << r;
    }
}

// A clip is written when something is drawn under it, once while it stays:
// set, dropped and set again around the drawing, it is written once, and a
// clip that nothing is drawn under is not written at all.
TEST(QPainterDevicePdf, AClipIsWrittenOnceWhileItStays) {
    const PdfPage page = DrawPdfPage([](QPainterDevice& dc) {
        for (int k = 0; k < 5; ++k) {
            dc.IntersectClip(DevRect{0, 0, 600, 400});
            DrawDevLine(dc, 100, 100 + 40 * k, 1100, 100 + 40 * k, kPenSolid, 1, 0);
            dc.ResetClip();
        }
        dc.IntersectClip(DevRect{0, 0, 300, 400});
        dc.ResetClip();
    });
    EXPECT_EQ(CountOperator(page.content, "W*") + CountOperator(page.content, "W"), 1);
    ASSERT_FALSE(page.rendered.isNull());
    EXPECT_TRUE(DarkAt(page.rendered, 500, 260));
    EXPECT_FALSE(DarkAt(page.rendered, 700, 260));  // clipped away
}

// Lines that wait are drawn before anything that covers them and under the
// clip they were drawn in.
TEST(QPainterDevicePdf, WaitingLinesKeepTheirOrderAndClip) {
    const PdfPage page = DrawPdfPage([](QPainterDevice& dc) {
        DrawDevLine(dc, 100, 100, 1100, 100, kPenSolid, 3, 0);
        DrawDevRect(dc, 500, 50, 700, 150, kPenNull, 0, 0, 0xffffff);  // white over the line
        dc.IntersectClip(DevRect{0, 0, 600, 400});
        DrawDevLine(dc, 100, 200, 1100, 200, kPenSolid, 1, 0);
        dc.ResetClip();
        DrawDevLine(dc, 100, 345, 1100, 345, kPenSolid, 1, 0);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 100, "IPAMincho", 0));
        dc.SetTransparentBackground(false);  // a text boxed in white
        dc.TextOut(800, 250, "WW");  // the line lies in the cell, below the letters
    });
    ASSERT_FALSE(page.rendered.isNull());
    EXPECT_TRUE(DarkAt(page.rendered, 300, 100));
    EXPECT_FALSE(DarkAt(page.rendered, 600, 100));  // under the white box
    EXPECT_TRUE(DarkAt(page.rendered, 300, 200));
    EXPECT_FALSE(DarkAt(page.rendered, 900, 200));  // clipped away
    EXPECT_TRUE(DarkAt(page.rendered, 300, 345));
    // The text's white cell covers the line it was drawn after.
    bool lineUnderText = false;
    for (int x = 800; x < 850; ++x) lineUnderText = lineUnderText || DarkAt(page.rendered, x, 345);
    EXPECT_FALSE(lineUnderText);
}

namespace {

// Where the ink of "HHH" (40-pixel cell) lies around the reference point
// (100, 100) for each text alignment: -1 wholly before the point on that axis,
// 1 wholly after it, 0 across it.
struct AlignInk {
    const char* name;
    int align;
    int escapement;
    int sideX;
    int sideY;
};

int SideOf(int low, int high, int point) {
    if (high < point) return -1;
    if (low >= point) return 1;
    return 0;
}

class QPainterDeviceAlign : public testing::TestWithParam<AlignInk> {};

}  // namespace

TEST_P(QPainterDeviceAlign, InkLiesWhereTheAlignmentPutsIt) {
    TestApp();
    const AlignInk& c = GetParam();
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        ASSERT_TRUE(dc.SelectFont(FontSpec{40, c.escapement, "IPAGothic"}));
        dc.SetTransparentBackground(true);
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 100, "HHH");
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(SideOf(ink.left(), ink.right(), 100), c.sideX) << ink.left() << ".." << ink.right();
    EXPECT_EQ(SideOf(ink.top(), ink.bottom(), 100), c.sideY) << ink.top() << ".." << ink.bottom();
    if (c.sideX == 0 && c.escapement == 0) {
        // Centred: as much ink on either side, to within a pixel or two.
        EXPECT_NEAR(100 - ink.left(), ink.right() + 1 - 100, 3);
    }
    if (c.align == (kAlignLeft | kAlignBaseline)) {
        EXPECT_GE(ink.bottom(), 97) << "capitals stand on the baseline";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QPainterDeviceAlign,
    testing::Values(AlignInk{"LeftTop", kAlignLeft | kAlignTop, 0, 1, 1},
                    AlignInk{"RightTop", kAlignRight | kAlignTop, 0, -1, 1},
                    AlignInk{"CentreTop", kAlignCenter | kAlignTop, 0, 0, 1},
                    AlignInk{"LeftBottom", kAlignLeft | kAlignBottom, 0, 1, -1},
                    AlignInk{"RightBottom", kAlignRight | kAlignBottom, 0, -1, -1},
                    AlignInk{"LeftBaseline", kAlignLeft | kAlignBaseline, 0, 1, -1},
                    // Turned a quarter clockwise: the text runs down from the point,
                    // its top faces right, so the cell lies left of the point.
                    AlignInk{"TurnedLeftTop", kAlignLeft | kAlignTop, 2700, -1, 1},
                    AlignInk{"TurnedRightTop", kAlignRight | kAlignTop, 2700, -1, -1},
                    AlignInk{"TurnedLeftBottom", kAlignLeft | kAlignBottom, 2700, 1, 1}),
    [](const testing::TestParamInfo<AlignInk>& info) { return std::string(info.param.name); });

TEST_F(QPainterDeviceImage, ArcRunsCounterClockwiseFromTheStartRay) {
    auto quadrantsInked = [this]() {
        // Upper right, upper left, lower left, lower right of the centre (100, 100).
        std::vector<bool> inked(4, false);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!IsDark(x, y) || std::abs(x - 100) < 4 || std::abs(y - 100) < 4) continue;
                const int q = y < 100 ? (x > 100 ? 0 : 1) : (x < 100 ? 2 : 3);
                inked[q] = true;
            }
        }
        return inked;
    };
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        // From the ray to the right to the ray upwards: the upper right quarter.
        DrawDevArc(dc, 100, 100, 50, 180, 100, 100, 0, kPenSolid, 2, 0);
    }
    EXPECT_EQ(quadrantsInked(), (std::vector<bool>{true, false, false, false}));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        // From upwards round to the right: the other three quarters.
        DrawDevArc(dc, 100, 100, 50, 100, 60, 120, 100, kPenSolid, 2, 0);
    }
    EXPECT_EQ(quadrantsInked(), (std::vector<bool>{false, true, true, true}));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        DrawDevArc(dc, 100, 100, 50, 100, 10, 100, 90, kPenSolid, 2, 0);  // one ray: all of it
    }
    EXPECT_EQ(quadrantsInked(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(IsWhite(100, 100)) << "an arc leaves the inside as it is";
}

TEST_F(QPainterDeviceImage, ClipKeepsShapesAndBoxedTextInside) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        dc.IntersectClip(DevRect{20, 20, 120, 120});
        dc.IntersectClip(DevRect{50, 0, 200, 100});  // now 50..120 by 20..100
        DrawDevRect(dc, 0, 0, 200, 200, kPenNull, 1, 0, 0x0000ff);
        // A clipped DrawText keeps the device's clip once it is done.
        ASSERT_TRUE(CreateDrawFont(dc, 0, 40, "IPAGothic", 0));
        DrawDevTextInRect(dc, 60, 30, 70, 60, "HHHH", kDtLeft | kDtSingleLine);
        DrawDevRect(dc, 0, 0, 200, 200, kPenNull, 1, 0, 0x00ff00);
        dc.ResetClip();
        DrawDevRect(dc, 0, 150, 200, 200, kPenNull, 1, 0, 0xff0000);
    }
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(119, 99), qRgb(0, 255, 0));
    EXPECT_TRUE(IsWhite(49, 50));
    EXPECT_TRUE(IsWhite(120, 50));
    EXPECT_TRUE(IsWhite(80, 19));
    EXPECT_TRUE(IsWhite(80, 100));
    EXPECT_EQ(image.pixel(10, 190), qRgb(0, 0, 255));  // no clip after the reset
}

TEST_F(QPainterDeviceImage, OpaqueTextFillsItsCellWhiteTransparentTextDoesNot) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        DrawDevRect(dc, 0, 0, 200, 200, kPenNull, 1, 0, 0x0000ff);  // red ground
        ASSERT_TRUE(CreateDrawFont(dc, 0, 40, "IPAGothic", 0));
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        dc.SetTransparentBackground(false);
        dc.TextOut(10, 10, "H H");
        // The ground above was filled while the background was opaque; a
        // transparent text must not take that mode over.
        dc.SetTransparentBackground(true);
        dc.TextOut(10, 110, "H H");
    }
    // Between the two letters, inside the cell.
    const int mid = 10 + 40 / 2 + 12;
    EXPECT_TRUE(IsWhite(mid, 30));
    EXPECT_EQ(image.pixel(mid, 130), qRgb(255, 0, 0));
}

TEST_F(QPainterDeviceImage, DashedPenShowsGapsOnlyWhenOnePixelWide) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        DrawDevLine(dc, 10, 50, 190, 50, kPenDash, 1, 0);
        DrawDevLine(dc, 10, 100, 190, 100, kPenDash, 3, 0);  // wider: solid
    }
    int gaps = 0;
    int solidGaps = 0;
    for (int x = 10; x < 189; ++x) {
        if (IsDark(x, 50) && IsWhite(x + 1, 50)) ++gaps;
        if (IsDark(x, 100) && IsWhite(x + 1, 100)) ++solidGaps;
    }
    EXPECT_GE(gaps, 3);
    EXPECT_EQ(solidGaps, 0);
    EXPECT_TRUE(IsDark(10, 50));
}

// A dashed line is one stroke with the dash pattern, and it looks as the
// dashes drawn one by one do: the same pixels inked, widths 1 and 3, across
// and slanted.
TEST_F(QPainterDeviceImage, DashedLineLooksLikeItsDashesDrawnOneByOne) {
    struct Case {
        DevPoint from, to;
        int dash, gap, width;
    };
    for (const Case& c : {Case{{10, 20}, {190, 20}, 7, 5, 1}, Case{{20, 190}, {20, 10}, 12, 6, 3},
                          Case{{10, 40}, {180, 170}, 9, 4, 1}}) {
        QImage byDash(200, 200, QImage::Format_RGB32);
        byDash.fill(Qt::white);
        image.fill(Qt::white);
        const DevPen pen{kPenSolid, c.width, 0};
        {
            QPainter painter(&image);
            QPainterDevice dc(painter);
            dc.DashedLine(pen, c.from, c.to, c.dash, c.gap);
        }
        {
            QPainter painter(&byDash);
            QPainterDevice dc(painter);
            for (const DevSegment& s : DashSegments(c.from, c.to, c.dash, c.gap)) {
                dc.Line(pen, s.from.x, s.from.y, s.to.x, s.to.y);
            }
        }
        // Ink in one image with no ink within a pixel of it in the other.
        auto dark = [](const QImage& i, int x, int y) {
            return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qGray(i.pixel(x, y)) < 128;
        };
        auto near = [&](const QImage& i, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dark(i, x + dx, y + dy)) return true;
                }
            }
            return false;
        };
        int inked = 0;
        int differ = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (dark(byDash, x, y)) ++inked;
                if (dark(byDash, x, y) && !near(image, x, y)) ++differ;
                if (dark(image, x, y) && !near(byDash, x, y)) ++differ;
            }
        }
        // Only a dash's ends may differ: a line leaves out its last pixel, a
        // stroke keeps it, and on a slant each dash starts where its rounded
        // point is rather than on the exact line.
        const int dashes = static_cast<int>(DashSegments(c.from, c.to, c.dash, c.gap).size());
        EXPECT_GT(inked, 50);
        EXPECT_LE(differ, 2 * dashes + 2) << c.from.x << "," << c.from.y << " width " << c.width;
    }
}

// A page of grid lines stays small in a PDF: each dashed line is one stroke,
// not one path per dash.
TEST(QPainterDevicePdf, DashedLinesAreOneStrokeEach) {
    TestApp();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        QPainter painter(&writer);
        QPainterDevice dc(painter);
        // 200 lines of 6000 pixels in dashes of 6 and gaps of 6: 100,000 dashes.
        for (int i = 0; i < 200; ++i) {
            dc.DashedLine(DevPen{kPenSolid, 1, 0}, DevPoint{100 + 20 * i, 100},
                          DevPoint{100 + 20 * i, 6100}, 6, 6);
        }
    }
    EXPECT_LT(buffer.size(), 30000);
}

namespace {

struct ScreenText {
    int x;
    int y;
    int height;
    DevColor color;
    const char* text;
};

// Latin, Japanese ("Nihon") and both mixed, the same text in two fonts, and
// a text cut by the image's edge.
const ScreenText kScreenTexts[] = {
    {5, 5, 12, 0, "N=12.5"},
    {5, 25, 16, 0x0000ff, "50/12 (125)"},
    {5, 50, 24, 0, "\x93\xfa\x96\x7b 2.85m"},
    {80, 90, 13, 0x008000, "N=12.5"},
    {10, 120, 40, 0, "\x93\xfa\x96\x7b" "AB"},
    {150, 180, 16, 0, "cut by the edge"},
};

}  // namespace

// On screen, texts are drawn from glyphs shaped once and kept: the pixels
// must be those Qt's own drawText gives, on the first paint and on a repaint
// by a new device.
TEST_F(QPainterDeviceImage, ScreenTextLooksAsQtDrawsIt) {
    QImage expected(image.size(), image.format());
    expected.fill(Qt::white);
    for (int paint = 0; paint < 2; ++paint) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterDevice dc(painter);
        dc.SetTransparentBackground(true);
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        QPainter reference(&expected);
        for (const ScreenText& t : kScreenTexts) {
            ASSERT_TRUE(CreateDrawFont(dc, t.color, t.height, "IPAGothic", 0));
            dc.TextOut(t.x, t.y, t.text);
            if (paint == 0) {
                reference.setFont(dc.QtFont());
                reference.setPen(QColor(static_cast<int>(t.color & 0xff),
                                        static_cast<int>((t.color >> 8) & 0xff),
                                        static_cast<int>((t.color >> 16) & 0xff)));
                const QFontMetricsF metrics(dc.QtFont(), &expected);
                reference.drawText(QPointF(t.x, t.y + metrics.ascent()), ToQString(t.text));
            }
        }
        painter.end();
        EXPECT_EQ(image, expected) << "paint " << paint;
    }
}

// The view paints a window onto the sheet through a translated painter, and
// what lies outside the window is not drawn at all: the window must show
// exactly the pixels of the whole sheet drawn at once.
TEST_F(QPainterDeviceImage, AWindowShowsWhatTheWholeSheetShows) {
    const auto drawSheet = [](DrawDevice& dc) {
        dc.SetTransparentBackground(true);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 14, "IPAGothic", 0));
        for (int row = 0; row < 12; ++row) {
            const int y = 10 + row * 30;
            dc.SetTextAlign(row % 3 == 0 ? kAlignLeft : row % 3 == 1 ? kAlignRight : kAlignCenter);
            dc.TextOut(40 + row * 25, y, "row " + std::to_string(row) + " " + kNihon);
            DrawDevLine(dc, 0, y + 20, 400, y + 22, kPenSolid, 1 + row % 3, 0);
            // Wholly inside or outside the window: Qt starts the dashes of
            // a line cut by the window's edge afresh there.
            DrawDevDashedLine(dc, 140, y + 5, 240, y + 5, 6, 4, 1, 0);
            dc.Ellipse(DevPen{kPenSolid, 2, 0x0000ff}, DevBrush::None(),
                       DevRect{row * 33, y - 8, row * 33 + 24, y + 16});
        }
        dc.Rectangle(DevPen{kPenSolid, 1, 0}, DevBrush::Solid(0x00c0c0),
                     DevRect{100, 100, 260, 170});
        dc.Polyline(DevPen{kPenSolid, 3, 0x00ff00}, {{5, 390}, {140, 150}, {395, 380}});
    };
    QImage whole(400, 400, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        QPainterDevice dc(painter);
        drawSheet(dc);
    }
    const QRect window(130, 110, 120, 90);
    QImage shown(window.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        painter.translate(-window.left(), -window.top());
        QPainterDevice dc(painter);
        drawSheet(dc);
    }
    EXPECT_EQ(shown, whole.copy(window));
}

namespace {

// Paints `draw` on `target` through a device whose painter shows the page
// from `offset` (a window), under `clip` when there is one.
void PaintPage(QImage& target, QPoint offset, std::optional<DevRect> clip,
               const std::function<void(DrawDevice&)>& draw) {
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.translate(-offset.x(), -offset.y());
    QPainterDevice dc(painter);
    if (clip) dc.IntersectClip(*clip);
    draw(dc);
}

// The page's pixels inside `clip`, white elsewhere.
QImage InsideClip(const QImage& whole, DevRect clip) {
    QImage kept(whole.size(), whole.format());
    kept.fill(Qt::white);
    QPainter(&kept).drawImage(
        QPoint(clip.left, clip.top), whole,
        QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    return kept;
}

}  // namespace

// Texts turned up and down the page that a window or a clip cuts, and some
// that lie wholly outside either: the window shows the pixels of the whole
// page, and under a clip they are the pixels of the unclipped texts there.
TEST_F(QPainterDeviceImage, TurnedTextsShowWhereAWindowOrAClipCutsThem) {
    const auto drawTexts = [](DrawDevice& dc) {
        dc.SetTransparentBackground(true);
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        for (int k = 0; k < 9; ++k) {
            ASSERT_TRUE(CreateDrawFont(dc, 0, 16, "IPAGothic", k % 2 ? 90 : 270));
            dc.TextOut(15 + k * 42, 20 + (k % 3) * 125, std::string("turned ") + kNihon);
        }
    };
    QImage whole(400, 400, QImage::Format_RGB32);
    PaintPage(whole, QPoint(0, 0), std::nullopt, drawTexts);
    const QRect window(130, 110, 120, 90);
    QImage shown(window.size(), QImage::Format_RGB32);
    PaintPage(shown, window.topLeft(), std::nullopt, drawTexts);
    EXPECT_EQ(shown, whole.copy(window));

    const DevRect clip{120, 60, 260, 230};
    QImage clipped(400, 400, QImage::Format_RGB32);
    PaintPage(clipped, QPoint(0, 0), clip, drawTexts);
    EXPECT_EQ(clipped, InsideClip(whole, clip));
}

// Level texts of every alignment under a clip that leaves the window's left
// edge out, as a page clips a column: the texts inside show with the pixels
// of the unclipped page, in a window as on the whole page.
TEST_F(QPainterDeviceImage, LevelTextsShowUnderAClipAwayFromTheWindowsEdge) {
    const int aligns[] = {kAlignLeft | kAlignTop,        kAlignRight | kAlignBottom,
                          kAlignCenter | kAlignBaseline, kAlignLeft | kAlignBottom,
                          kAlignCenter | kAlignTop,      kAlignRight | kAlignBaseline};
    const auto drawTexts = [&](DrawDevice& dc) {
        dc.SetTransparentBackground(true);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 14, "IPAGothic", 0));
        int k = 0;
        for (const int align : aligns) {
            dc.SetTextAlign(align);
            dc.TextOut(190, 70 + k * 28, std::string("12.45 ") + kNihon);
            ++k;
        }
    };
    QImage whole(400, 300, QImage::Format_RGB32);
    PaintPage(whole, QPoint(0, 0), std::nullopt, drawTexts);
    const DevRect clip{130, 40, 330, 260};
    const QImage expected = InsideClip(whole, clip);
    int ink = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) ink += qGray(expected.pixel(x, y)) < 128;
    }
    ASSERT_GT(ink, 100) << "the texts reach into the clip";
    QImage clipped(400, 300, QImage::Format_RGB32);
    PaintPage(clipped, QPoint(0, 0), clip, drawTexts);
    EXPECT_EQ(clipped, expected);
    const QRect window(100, 30, 260, 250);
    QImage shown(window.size(), QImage::Format_RGB32);
    PaintPage(shown, window.topLeft(), clip, drawTexts);
    EXPECT_EQ(shown, expected.copy(window));
}

namespace {

// What QPainterDevice gives Qt for a pen: one-pixel pens end flat, wider ones round.
QPen QtPenOf(const DevPen& pen) {
    QPen q(QColor(static_cast<int>(pen.color & 0xff), static_cast<int>((pen.color >> 8) & 0xff),
                  static_cast<int>((pen.color >> 16) & 0xff)));
    q.setWidth(pen.width);
    q.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    q.setJoinStyle(pen.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    return q;
}

struct ScreenShape {
    enum Kind { kLine, kCircle, kDisc } kind;
    DevPen pen;
    DevRect at;  // the line's ends (left, top to right, bottom) or the round's box
};

// Lines along both axes in both directions, of no length and slanted, and
// round marks of thin and wider pens, hollow and filled, some cut by the clip.
const ScreenShape kScreenShapes[] = {
    {ScreenShape::kLine, {kPenSolid, 1, 0}, {10, 10, 190, 10}},
    {ScreenShape::kLine, {kPenSolid, 1, 0x0000ff}, {190, 14, 10, 14}},
    {ScreenShape::kLine, {kPenSolid, 1, 0}, {20, 5, 20, 195}},
    {ScreenShape::kLine, {kPenSolid, 1, 0x008000}, {24, 195, 24, 5}},
    {ScreenShape::kLine, {kPenSolid, 1, 0}, {60, 60, 60, 60}},
    {ScreenShape::kLine, {kPenSolid, 1, 0}, {-20, 40, 30, 40}},
    {ScreenShape::kLine, {kPenSolid, 1, 0}, {30, 30, 90, 70}},
    {ScreenShape::kLine, {kPenSolid, 2, 0}, {30, 80, 180, 80}},
    {ScreenShape::kCircle, {kPenSolid, 1, 0}, {100, 100, 111, 111}},
    {ScreenShape::kCircle, {kPenSolid, 2, 0}, {120, 100, 131, 111}},
    {ScreenShape::kCircle, {kPenSolid, 2, 0x0000ff}, {140, 96, 155, 107}},
    {ScreenShape::kCircle, {kPenSolid, 2, 0}, {2, 150, 16, 164}},
    {ScreenShape::kCircle, {kPenSolid, 3, 0}, {160, 100, 177, 117}},
    {ScreenShape::kDisc, {kPenSolid, 2, 0x0000ff}, {100, 130, 109, 139}},
    {ScreenShape::kDisc, {kPenSolid, 1, 0}, {120, 130, 133, 143}},
};

}  // namespace

// On screen, lines along an axis are filled rather than stroked and round
// marks are drawn from an image of one: the pixels must be those Qt's own
// strokes give, under the view's translation and a clip.
TEST_F(QPainterDeviceImage, ScreenShapesLookAsQtStrokesThem) {
    QImage expected(image.size(), image.format());
    for (int paint = 0; paint < 2; ++paint) {
        image.fill(Qt::white);
        expected.fill(Qt::white);
        const QPoint scroll(3, -4);
        const QRect clip(5, 2, 180, 190);
        {
            QPainter painter(&image);
            painter.translate(scroll);
            QPainterDevice dc(painter);
            dc.IntersectClip(DevRect{clip.left(), clip.top(), clip.left() + clip.width(),
                                     clip.top() + clip.height()});
            for (const ScreenShape& s : kScreenShapes) {
                const DevRect& r = s.at;
                if (s.kind == ScreenShape::kLine) {
                    dc.Line(s.pen, r.left, r.top, r.right, r.bottom);
                } else if (s.kind == ScreenShape::kCircle) {
                    dc.Ellipse(s.pen, DevBrush::None(), r);
                } else {
                    dc.Ellipse(s.pen, DevBrush::Solid(0x00c0c0), r);
                }
            }
        }
        QPainter reference(&expected);
        reference.translate(scroll);
        reference.setClipRect(clip);
        for (const ScreenShape& s : kScreenShapes) {
            const DevRect& r = s.at;
            reference.setPen(QtPenOf(s.pen));
            reference.setBrush(s.kind == ScreenShape::kDisc ? QBrush(QColor(0xc0, 0xc0, 0))
                                                            : QBrush(Qt::NoBrush));
            if (s.kind == ScreenShape::kLine) {
                reference.drawLine(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
            } else {
                reference.drawEllipse(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
            }
        }
        reference.end();
        EXPECT_EQ(image, expected) << "paint " << paint;
    }
}

// A text sets the painter's pen to its colour: a dashed line after it, with
// the pattern of the one before, is dashed again rather than drawn solid.
TEST_F(QPainterDeviceImage, DashedLineAfterATextKeepsItsGaps) {
    {
        QPainter painter(&image);
        QPainterDevice dc(painter);
        dc.SetTransparentBackground(true);
        ASSERT_TRUE(CreateDrawFont(dc, 0, 12, "IPAGothic", 0));
        dc.DashedLine(DevPen{kPenSolid, 1, 0}, DevPoint{10, 20}, DevPoint{190, 20}, 4, 4);
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        dc.TextOut(10, 60, "N=12");
        dc.DashedLine(DevPen{kPenSolid, 1, 0}, DevPoint{10, 120}, DevPoint{190, 120}, 4, 4);
    }
    for (const int y : {20, 120}) {
        int gaps = 0;
        for (int x = 10; x < 190; ++x) gaps += IsWhite(x, y) ? 1 : 0;
        EXPECT_NEAR(gaps, 90, 4) << "line at " << y;
    }
}

// Fonts are kept by what they are made from: an underlined font is another
// font than the plain one of the same face and height, in either order.
TEST(QPainterDeviceFonts, UnderlineMakesAnotherFont) {
    TestApp();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterDevice dc(painter);
    for (const bool underline : {false, true, false, true}) {
        ASSERT_TRUE(dc.SelectFont(FontSpec{20, 0, "IPAGothic", underline}));
        EXPECT_EQ(dc.QtFont().underline(), underline);
    }
}

// The metrics a device reports are those Qt's own font metrics give for the
// font it draws with, on a screen and on a 600 dpi PDF, for every face and
// height: a positive height is the cell, which Qt measures at that height.
TEST(QPainterDeviceFonts, MetricsAreThoseQtGivesForTheFontItDrawsWith) {
    TestApp();
    QImage image(10, 10, QImage::Format_RGB32);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    for (QPaintDevice* device : std::initializer_list<QPaintDevice*>{&image, &pdf}) {
        QPainter painter(device);
        QPainterDevice dc(painter);
        // Nimbus Roman has a leading of its own.
        for (const char* face :
             {"IPAMincho", "IPAGothic", "IPAPMincho", "Nimbus Roman", "NoSuchFace", ""}) {
            for (int height = -60; height <= 120; height += height < -9 || height > 30 ? 7 : 1) {
                ASSERT_TRUE(dc.SelectFont(FontSpec{height, 0, face, false}));
                const QFont drawn = dc.QtFont();
                const QFontMetricsF metrics(drawn, device);
                const DevTextMetrics m = dc.TextMetrics();
                const std::string at = std::string(face) + " at " + std::to_string(height);
                EXPECT_EQ(m.ascent, std::lround(metrics.ascent())) << at;
                EXPECT_EQ(m.descent, std::lround(metrics.descent())) << at;
                EXPECT_EQ(m.externalLeading, std::lround(metrics.leading())) << at;
                EXPECT_EQ(dc.TextExtent(kNihon).cy, std::lround(metrics.height())) << at;
                if (height > 0) {
                    QFont cell = drawn;
                    cell.setPixelSize(height);
                    const double measured = QFontMetricsF(cell, device).height();
                    // at least one pixel
                    EXPECT_EQ(drawn.pixelSize(), std::max(1L, std::lround(height * height / measured)))
                        << at;
                }
            }
        }
    }
}

// What a screen shows of the painter's coordinates: the image under the
// painter's translation. A turned painter or a PDF tells nothing, so
// painters leave nothing out there.
TEST(QPainterDeviceVisibleArea, IsTheWindowOfAScreenAndUnknownElsewhere) {
    TestApp();
    QImage image(200, 100, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.translate(-30, -40);
        QPainterDevice dc(painter);
        DevRect area;
        ASSERT_TRUE(dc.VisibleArea(area));
        EXPECT_EQ(area, (DevRect{30, 40, 230, 140}));
        painter.rotate(90);
        EXPECT_FALSE(dc.VisibleArea(area)) << "the painter turned after the device was made";
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    QPainter painter(&pdf);
    QPainterDevice dc(painter);
    DevRect area;
    EXPECT_FALSE(dc.VisibleArea(area));
}
