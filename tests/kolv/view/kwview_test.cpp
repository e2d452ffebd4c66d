// The log view over Qt on the offscreen platform: the first update, the
// printer's page, paging by key and command, screen drawing switched off,
// and printing every page through the one drawing path.

#include "kolv/kwview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <filesystem>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "kolv/appstate.h"
#include "logstore/logdocument.h"
#include "platform/programprinter.h"
#include "platform/qpainterdevice.h"
#include "platform/qtext.h"
#include "tests/platform/plainpage.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

const std::filesystem::path kSample = std::filesystem::path(KOLV_SOURCE_DIR) / "samples/sample.kvw";

class ViewTest : public testing::Test {
protected:
    ViewTest() : state_(KOLV_SHIPPED_DATA_DIR, sink_), view_((TestApp(), state_), sink_) {}

    // The sample log loaded the way a file arrives: settings first, then the
    // load, then the update.
    void LoadSample() {
        view_.OnUpdate();
        ASSERT_TRUE(
            LoadLogDocument(kSample, state_.tables, LogLoadServices{state_.dictionary, {}}, sink_)
                .loaded);
        view_.OnUpdate();
    }

    void PressKey(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view_, &press);
    }

    RecordingSink sink_;
    AppState state_;
    CKwView view_;
};

TEST_F(ViewTest, WithoutAPrinterThePageIsTheFallbackAndTheDepthPerPageFollowsIt) {
    LoadSample();
    EXPECT_EQ(view_.Paper().WidthMm, 280);
    EXPECT_EQ(view_.Paper().HeightMm, 280);
    EXPECT_EQ(view_.Paper().DrawLengthMm, 248);
    // 248 - 5 (top margin) - 110 (title 11.0 at 1:100) = 133 mm: 13 m a page.
    EXPECT_EQ(state_.setup.Settings.DepthPerPage, 13);
    EXPECT_EQ(view_.CountPages(), 3);
    // The log style came with the file, the title layout was kept.
    EXPECT_EQ(state_.tables.CountDisplayItems(), 15);
    EXPECT_EQ(state_.tables.TitleItems[81], "11.0");
}

TEST_F(ViewTest, ThePrinterSettingsGiveTheirPaperWhetherThePrinterIsMadeOrNot) {
    // Before the first print the settings alone give the page, and asking
    // for it does not make the printer.
    for (const bool made : {false, true}) {
        SCOPED_TRACE(made ? "made as a PDF printer" : "not made");
        ProgramPrinter printer;
        if (made) {
            printer.Printer().setOutputFormat(QPrinter::PdfFormat);
            printer.Printer().setOutputFileName(QStringLiteral("unused.pdf"));
        }
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Portrait);
        view_.SetPrinter(&printer);
        LoadSample();
        EXPECT_EQ(printer.Made(), made);
        EXPECT_EQ(view_.Paper().WidthMm, 297);
        EXPECT_EQ(view_.Paper().HeightMm, 420);
        EXPECT_EQ(view_.Paper().DrawLengthMm, 388);
        // 388 - 5 - 110 = 273 mm: 27 m a page, so 30 m take two pages.
        EXPECT_EQ(state_.setup.Settings.DepthPerPage, 27);
        EXPECT_EQ(view_.CountPages(), 2);
        view_.SetPrinter(nullptr);
    }
}

TEST_F(ViewTest, KeysAndCommandsPageAndEveryUpdateStartsAtTheTop) {
    LoadSample();  // 13 m a page
    SheetState& sheet = view_.Sheet();
    PressKey(Qt::Key_PageDown);
    PressKey(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(sheet.ScreenTopDepth, 26);
    EXPECT_EQ(sheet.CurrentPage, 3);
    PressKey(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(sheet.ScreenTopDepth, 13);
    PressKey(Qt::Key_Home);
    EXPECT_DOUBLE_EQ(sheet.ScreenTopDepth, 13);
    view_.OnNextPage();
    EXPECT_DOUBLE_EQ(sheet.ScreenTopDepth, 26);
    view_.OnPreviousPage();
    view_.OnPreviousPage();
    view_.OnPreviousPage();
    EXPECT_DOUBLE_EQ(sheet.ScreenTopDepth, 0);
    EXPECT_EQ(sheet.CurrentPage, 1);
    view_.OnNextPage();
    view_.OnUpdate();
    EXPECT_DOUBLE_EQ(sheet.ScreenTopDepth, 0);
    EXPECT_EQ(sheet.CurrentPage, 1);
}

// A log opened shows the top of page 1, whatever was scrolled to before.
TEST_F(ViewTest, AnUpdateScrollsBackToTheTopOfThePage) {
    view_.resize(300, 300);
    LoadSample();
    view_.verticalScrollBar()->setValue(view_.verticalScrollBar()->maximum());
    view_.horizontalScrollBar()->setValue(view_.horizontalScrollBar()->maximum());
    ASSERT_GT(view_.verticalScrollBar()->value(), 0);
    ASSERT_GT(view_.horizontalScrollBar()->value(), 0);
    view_.OnUpdate();
    EXPECT_EQ(view_.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view_.horizontalScrollBar()->value(), 0);
}

TEST_F(ViewTest, ScreenDrawingOffLeavesTheScreenBlankButPrintingDraws) {
    LoadSample();
    RecordingDevice screen(96, 96);
    view_.OnDraw(screen);
    EXPECT_FALSE(screen.Records().empty());
    // The screen page starts at its top depth; the transform is the screen's.
    EXPECT_NEAR(view_.Sheet().Transform.HorizontalFactor, 3.7795, 1e-4);

    view_.OnToggleScreenDrawing();
    RecordingDevice blank(96, 96);
    view_.OnDraw(blank);
    EXPECT_TRUE(blank.Records().empty());

    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setOutputFileName(ToQString((dir.Path() / "pages.pdf").string()));
    ASSERT_TRUE(view_.PrintPages(printer, 1, view_.CountPages()));
    const std::string pdf = ReadAll(dir.Path() / "pages.pdf");
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
    // After printing the screen shows page 1 and nothing is left printing.
    EXPECT_EQ(view_.Sheet().CurrentPage, 1);
    EXPECT_EQ(view_.Sheet().PrintingFlag, 0);
}

// The window's page shows the ink of the same page drawn without the
// screen's short cuts (tests/platform/plainpage.h).
TEST_F(ViewTest, TheScreenShowsTheInkOfThePageDrawnWithoutItsShortCuts) {
    LoadSample();
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const ScreenAndPlainInk ink =
            InkOnScreenAndPlain(QSize(1337, 1100), [this](DrawDevice& dc) { view_.OnDraw(dc); });
        EXPECT_TRUE(ScreenCarriesThePlainInk(ink));
        PressKey(Qt::Key_PageDown);
    }
}

// On the screen a water level's text stands clear of its column's rule,
// with a free pixel between them, as the print shows it 0.2 mm inside the
// edge: 0.2 mm in is less than a pixel there, and the text started on the
// rule, which hid the side of its first digit ("6.20" read as "5.20").
TEST_F(ViewTest, AWaterLevelTextStandsClearOfItsColumnRuleOnTheScreen) {
    LoadSample();
    RecordTable& levels = state_.tables.WaterLevelTable;
    levels.At(1, 1) = "-6.20";
    levels.At(1, 2) = "";
    levels.At(1, 3) = "";
    levels.At(1, 4) = "1";
    QImage screen(QSize(1337, 1100), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        QPainterDevice device(painter, 96, 96);
        device.SetFaceMapper(DrawingFaceName);
        view_.OnDraw(device);
    }
    const SheetState& sheet = view_.Sheet();
    const int column = sheet.FindItem(1027);
    ASSERT_GT(column, 1);
    const int rule = sheet.Transform.XToDevice(sheet.EdgeX(column));
    // The text stands in the lines above its mark, whose top is 0.16 m above
    // the level.
    const int markTop = sheet.Transform.DepthToDevice(6.20 - 0.16);
    const int textTop = markTop - sheet.Transform.HeightToDevice(3 * sheet.CharHeight);
    int textInk = 0;
    for (int y = textTop; y < markTop; ++y) {
        EXPECT_LT(qGray(screen.pixel(rule, y)), 100) << "the rule at row " << y;
        EXPECT_GE(qGray(screen.pixel(rule + 1, y)), 240) << "ink beside the rule at row " << y;
        for (int x = rule + 2; x < rule + 6; ++x) textInk += qGray(screen.pixel(x, y)) < 200;
    }
    EXPECT_GT(textInk, 3);  // the first digit, just past the free pixel
}

// The texts of a page are laid out above the log's last depth. The first
// paint after a log is opened or edited draws by the log's own depth, not
// by one left from before (0 before any log), as a paint after the pages
// were counted does.
TEST_F(ViewTest, TheFirstPaintAfterAnOpenOrEditDrawsByTheLogsOwnDepth) {
    auto texts = [](const RecordingDevice& dc) {
        std::vector<std::pair<std::string, DevRect>> out;
        for (const DrawRecord& r : dc.Records()) {
            if (r.kind == RecordKind::Text)
                out.emplace_back(r.text, DevRect{r.points[0].x, r.points[0].y, 0, 0});
            if (r.kind == RecordKind::TextInRect) out.emplace_back(r.text, r.rect);
        }
        return out;
    };
    auto paintAndRepaint = [&](double depth) {
        SCOPED_TRACE(depth);
        RecordingDevice first(96, 96);
        view_.OnDraw(first);
        EXPECT_DOUBLE_EQ(view_.Sheet().DeepestDepth, depth);
        view_.CountPages();
        RecordingDevice counted(96, 96);
        view_.OnDraw(counted);
        EXPECT_EQ(texts(first), texts(counted));
    };
    LoadSample();
    paintAndRepaint(30.0);
    // The log edited down to its first four layers, a boring stopped at
    // 7.80 m on the page shown, the last with a colour tone longer than its
    // layer: the tone moves up to end at 7.80 m, not at the 30 m the log had.
    RecordTable& layers = state_.tables.LayerTable;
    ASSERT_EQ(layers.At(4, 1), "7.80");
    for (int row = 5; row <= layers.RowBound(); ++row) layers.At(row, 1).clear();
    layers.At(4, 4) = "dark grey, olive grey and pale brown in thin bands";
    view_.OnUpdate();
    paintAndRepaint(7.80);
}

TEST_F(ViewTest, APrinterThatCannotOpenIsReported) {
    LoadSample();
    QPrinter printer(QPrinter::HighResolution);
    // A paper the sample's sheet fits, so that the failure is all there is to tell.
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/pages.pdf"));
    sink_.messages.clear();
    EXPECT_FALSE(view_.PrintPages(printer, 1, 1));
    ASSERT_EQ(sink_.Ids(), (std::vector<int>{kMessagePrintFailed}));
    EXPECT_EQ(sink_.messages[0].argument, "/nonexistent-folder/pages.pdf");
}

}  // namespace
