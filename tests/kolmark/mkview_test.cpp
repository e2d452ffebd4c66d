// The label window offscreen: the title, a log opened into the view, paging
// by key within the label pages, File New, printing that leaves the view on
// the last page printed, and the window's print drawing what the print form
// draws.

#include "kolmark/mkview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "kolmark/boxdatadlg.h"
#include "kolmark/core/labeljob.h"
#include "kolmark/core/labelsetup.h"
#include "kolmark/jardatadlg.h"
#include "kolmark/labelprinting.h"
#include "kolmark/mkmainframe.h"
#include "kolmark/mkprintjob.h"
#include "platform/programprinter.h"
#include "platform/qtext.h"
#include "resources/labeltexts.h"
#include "resources/menus.h"
#include "resources/messagetext.h"
#include "resources/strings.h"
#include "tests/platform/headlessrun.h"
#include "tests/platform/pdfpages.h"
#include "tests/platform/plainpage.h"
#include "tests/platform/qtapp.h"
#include "tests/platform/windowsteps.h"
#include "tests/support/tempdir.h"

namespace {

const QString kSample = QStringLiteral(KOLV_SOURCE_DIR "/samples/sample.kvw");

TEST(LabelWindow, OpensALogPagesAndPrintsThroughOnePath) {
    TestApp();
    CMkMainFrame frame{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
    EXPECT_EQ(frame.windowTitle(), ToQString(LabelWindowTitle()));
    // The printer is made on the first print, not with the window.
    EXPECT_FALSE(frame.PrinterSettings().Made());
    // The tool bar shows images, as the editor's does, named by their tips.
    const auto* tools = frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
    ASSERT_NE(tools, nullptr);
    int buttons = 0;
    for (const QAction* action : tools->actions()) {
        if (action->isSeparator()) continue;
        ++buttons;
        EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
        EXPECT_FALSE(action->toolTip().contains(QLatin1Char('&'))) << action->toolTip().toStdString();
    }
    EXPECT_EQ(buttons, 4);  // new, open, print, about
    // The paging prompt is a pane of its own, which no menu's status tip wipes.
    const auto* idle = frame.statusBar()->findChild<QLabel*>(QStringLiteral("messagePane"));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->text(), ToQString(StringText(kIdleMessageStringId, Program::Kolmark)));
    EXPECT_NE(frame.statusBar()->findChild<QLabel*>(QStringLiteral("pane59137")), nullptr);
    ASSERT_TRUE(frame.OpenDocumentFile(kSample));
    // The title names the log, as the editor's does.
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("sample.kvw - ") + ToQString(LabelWindowTitle()));
    CMkView& view = frame.View();
    EXPECT_EQ(frame.Document().Jar.BoringName, "B-1");
    EXPECT_EQ(frame.Document().Box.Count, 2);

    // The jar rows of every test, as the jar data dialog's add-all makes them.
    frame.Document().Jar.Count = 16;
    EXPECT_EQ(view.PageCount(), 2);
    EXPECT_FALSE(view.OnKeyDown(Qt::Key_A));
    EXPECT_TRUE(view.OnKeyDown(Qt::Key_PageDown));
    EXPECT_EQ(view.CurrentPage(), 2);
    view.OnKeyDown(Qt::Key_Down);
    EXPECT_EQ(view.CurrentPage(), 2);
    view.OnKeyDown(Qt::Key_Up);
    EXPECT_EQ(view.CurrentPage(), 1);

    TempDir temp;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((temp.Path() / "p.pdf").string()));
    ASSERT_TRUE(view.PrintPages(printer, 1, 2));
    EXPECT_EQ(view.CurrentPage(), 2);
    EXPECT_GT(std::filesystem::file_size(temp.Path() / "p.pdf"), 1000u);

    frame.OnFileNew();
    EXPECT_EQ(frame.Document().Jar.Count, 0);
    EXPECT_EQ(frame.Document().Box.Count, 2);
    EXPECT_EQ(view.PageCount(), 1);
}

// The screen draws on the page of a program without a printer until a
// command makes the printer, so that opening and painting the window never
// asks the print system; from then on it draws on the printer's paper.
// The label window shows the ink of the same page drawn without the
// screen's short cuts (tests/platform/plainpage.h).
TEST(LabelWindow, TheScreenShowsTheInkOfThePageDrawnWithoutItsShortCuts) {
    TestApp();
    CMkMainFrame frame{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
    ASSERT_TRUE(frame.OpenDocumentFile(kSample));
    CMkView& view = frame.View();
    const ScreenAndPlainInk ink =
        InkOnScreenAndPlain(QSize(1337, 1100), [&view](DrawDevice& dc) { view.OnDraw(dc); });
    EXPECT_TRUE(ScreenCarriesThePlainInk(ink));
}

TEST(LabelWindow, ScreenPageFollowsThePrinterOnceMade) {
    TestApp();
    CMkMainFrame frame{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
    CMkView& view = frame.View();
    view.viewport()->grab();  // a paint
    EXPECT_FALSE(frame.PrinterSettings().Made());
    EXPECT_EQ(view.PaintState().Page.width, 209);
    EXPECT_EQ(view.PaintState().Page.height, 296);

    frame.Printer().setPageLayout(
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
    view.viewport()->grab();
    // 210 x 148 mm less the 2 % allowance, truncated.
    EXPECT_EQ(view.PaintState().Page.width, 205);
    EXPECT_EQ(view.PaintState().Page.height, 145);
    frame.OnFileNew();
    EXPECT_EQ(view.PaintState().Page.width, 205);
}

// A drawing record as text, everything a page shows of it.
std::string Describe(const DrawRecord& r) {
    std::ostringstream out;
    out << static_cast<int>(r.kind);
    for (const DevPoint& p : r.points) out << " (" << p.x << "," << p.y << ")";
    out << " [" << r.rect.left << "," << r.rect.top << "," << r.rect.right << "," << r.rect.bottom
        << "] pen " << r.pen.style << "/" << r.pen.width << "/" << r.pen.color << " text '"
        << r.text << "' format " << r.format << " font " << r.font.height << "/" << r.font.face
        << "/" << r.font.underline << " colour " << r.textColor;
    for (const TextLine& line : r.lines) out << " line " << line.x << "," << line.y << " " << line.text;
    return out.str();
}

// Every page of a print as the recording device draws it at `dpi`.
std::vector<std::vector<std::string>> PrintedRecords(LabelPaintState state, int dpi) {
    std::vector<std::vector<std::string>> pages;
    const int count = LabelPageCount(*state.Setup, *state.Document, state.Mode);
    for (int page = 1; page <= count; ++page) {
        RecordingDevice device(dpi, dpi);
        DrawLabelPrintPage(device, state, page);
        std::vector<std::string>& records = pages.emplace_back();
        for (const DrawRecord& r : device.Records()) records.push_back(Describe(r));
    }
    return pages;
}

// The labels a user makes in the window before printing: the jar data
// dialog's add-all, or the box data dialog's boring name added twice (the
// warning on the repeated name closed).
void MakeLabelsInTheWindow(CMkView& view, LabelKind mode) {
    if (mode == kJarLabels) {
        WhenModal<CJarDataDlg>([](CJarDataDlg& dialog) {
            Press(dialog, jarid::kAddAll);
            Press(dialog, gridid::kOk);
        });
        view.OnJarData();
        return;
    }
    WhenModal<CBoxDataDlg>([](CBoxDataDlg& dialog) {
        Press(dialog, gridid::kAdd);
        Press(dialog, gridid::kAdd);
        WhenModal<QMessageBox>([](QMessageBox& box) { box.accept(); });
        Press(dialog, gridid::kOk);
    });
    view.OnBoxData();
}

// The window's print command into a PDF file and the print form draw one
// file alike: the same pages, record for record, at the same resolution; and
// the built program's print form, which writes without the print system,
// writes the window's file: the same pages, paper, drawing and fonts.
TEST(LabelWindowPrint, DrawsWhatThePrintFormDraws) {
    TestApp();
    for (const LabelKind mode : {kJarLabels, kBoxLabels}) {
        SCOPED_TRACE(mode == kJarLabels ? "jar labels" : "box labels");
        TempDir temp;
        const QString headless = QString::fromStdString((temp.Path() / "form.pdf").string());
        QStringList arguments{QStringLiteral("--pdf"), headless};
        if (mode == kBoxLabels) arguments << QStringLiteral("--box");
        arguments << kSample;
        const LabelPrintJob job = ParseLabelPrintJob(arguments);
        LabelSetup jobSetup{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
        LabelDocument jobDocument;
        LabelPaintState jobState;
        RecordingSink sink;
        ProgramPrinter jobPrinter;
        ASSERT_EQ(PrepareLabelPrintJob(job, jobPrinter, jobSetup, jobDocument, jobState, sink),
                  kLabelJobPrinted);

        CMkMainFrame frame{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
        ASSERT_TRUE(frame.OpenDocumentFile(kSample));
        CMkView& view = frame.View();
        MakeLabelsInTheWindow(view, mode);
        ASSERT_EQ(view.Mode(), mode);
        QPrinter& printer = frame.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((temp.Path() / "window.pdf").string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
        view.OnFilePrint();
        ASSERT_TRUE(std::filesystem::exists(temp.Path() / "window.pdf"));

        EXPECT_EQ(printer.resolution(), jobPrinter.Resolution());
        const auto fromWindow = PrintedRecords(view.PaintState(), printer.resolution());
        const auto fromForm = PrintedRecords(jobState, jobPrinter.Resolution());
        ASSERT_EQ(fromWindow.size(), fromForm.size());
        ASSERT_FALSE(fromForm.empty());
        for (size_t page = 0; page < fromForm.size(); ++page) {
            const auto& a = fromWindow[page];
            const auto& b = fromForm[page];
            EXPECT_EQ(a.size(), b.size()) << "page " << page + 1;
            const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
            if (differ.first != a.end()) {
                ADD_FAILURE() << "page " << page + 1 << " record " << differ.first - a.begin()
                              << ":\n window " << *differ.first << "\n form   "
                              << (differ.second != b.end() ? *differ.second : std::string());
            }
        }

        // Run for the same user as the window: the same settings and sheets.
        const ProgramRun run = RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/kolmark"), arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(ComparePdfPages(temp.Path() / "window.pdf", temp.Path() / "form.pdf"), "");
    }
}

// A sheet and what the check says of it against A4: the window's print and
// preview and the print form show the same message, and either both print
// the same pages or neither prints.
struct SheetCase {
    const char* name;
    LabelSheetRow sheet;
    int message;  // shown before the direction it names, if any
    bool printed;
};

class LabelSheetPrint : public ::testing::TestWithParam<SheetCase> {};

// The sheet row as its file holds it.
std::string SheetLine(const LabelSheetRow& row) {
    std::string line;
    for (int f = 1; f <= kSheetFieldCount; ++f) line += (f > 1 ? "," : "") + row[f];
    return line;
}

// The sample's 29 jar labels, one per N-value test from 1.15 to 29.15 m. On a
// sheet that the check refuses nothing is printed, where the window used to
// print after the message: 2147483647 labels down put 21 labels on the paper
// and left 22.15 to 29.15 m off without a word, while the print form refused
// the sheet.
TEST_P(LabelSheetPrint, TheWindowAndThePrintFormPrintTheSameOrNeither) {
    const SheetCase& c = GetParam();
    TestApp();
    TempDir temp;
    Message told;
    told.id = c.message;
    const std::string expected = Cp932ToUtf8(MessageText(told, Program::Kolmark));

    CMkMainFrame frame{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
    ASSERT_TRUE(frame.OpenDocumentFile(kSample));
    CMkView& view = frame.View();
    MakeLabelsInTheWindow(view, kJarLabels);
    ASSERT_EQ(frame.Document().Jar.Count, 29);
    frame.Setup().JarSheets.Rows[0] = c.sheet;
    QPrinter& printer = frame.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path window = temp.Path() / "window.pdf";
    printer.setOutputFileName(QString::fromStdString(window.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    bool asked = false;
    view.SetPrintDialogRunner([&asked](QPrintDialog&) { return asked = true; });
    bool previewed = false;
    view.SetPreviewRunner([&previewed](QPrintPreviewDialog&) { previewed = true; });
    for (const auto command : {&CMkView::OnFilePrint, &CMkView::OnFilePrintPreview}) {
        QString shown;
        WhenModal<QMessageBox>([&shown](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
        (view.*command)();
        EXPECT_EQ(shown.toStdString().substr(0, expected.size()), expected);
    }
    EXPECT_EQ(asked, c.printed);
    EXPECT_EQ(previewed, c.printed);
    EXPECT_EQ(std::filesystem::exists(window), c.printed);

    temp.Write("share/QuarnLX/Kolmark1/Stylec.ndx", "$$M_700 x\r\n" + SheetLine(c.sheet) + "\r\n");
    const std::filesystem::path form = temp.Path() / "form.pdf";
    const ProgramRun run = RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/kolmark"),
                                       {QStringLiteral("--pdf"), QString::fromStdString(form.string()), kSample},
                                       temp.Path());
    EXPECT_EQ(run.exitCode, c.printed ? 0 : 1) << run.errors;
    EXPECT_NE(run.errors.find(expected), std::string::npos) << run.errors;
    EXPECT_EQ(std::filesystem::exists(form), c.printed);
    if (!c.printed) return;
    // Both on two pages of 21 labels, the last on the second.
    for (const auto& pdf : {window, form}) {
        EXPECT_EQ(PdfPages(pdf), 2) << pdf;
        EXPECT_NE(PdfText(pdf, 1).find("18.15"), std::string::npos) << pdf;
        EXPECT_NE(PdfText(pdf, 2).find("29.15"), std::string::npos) << pdf;
    }
}

LabelSheetRow Sheet(std::initializer_list<const char*> fields) {
    LabelSheetRow row{};
    int f = 1;
    for (const char* field : fields) row[f++] = field;
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, LabelSheetPrint,
    ::testing::Values(
        SheetCase{"RowsBeyondAnySheet",
                  Sheet({"A4", "20", "20", "46", "56", "36", "48", "2147483647", "3"}), 4008, false},
        SheetCase{"PitchBelowTheLabel", Sheet({"A4", "20", "20", "30", "56", "36", "48", "5", "3"}),
                  4010, false},
        SheetCase{"NoNumbers", Sheet({"A4"}), 4011, false},
        // Margins that the sheet-size dialog refuses, read from the sheet file:
        // the first row or column off the paper, or every label.
        SheetCase{"TopMarginBelowZero", Sheet({"A4", "-5", "20", "46", "56", "36", "48", "5", "3"}),
                  61904, false},
        SheetCase{"LeftMarginFarBelowZero",
                  Sheet({"A4", "20", "-300", "46", "56", "36", "48", "5", "3"}), 61904, false},
        // No label within the paper: nothing to print but blank pages.
        SheetCase{"TopMarginPastThePaper", Sheet({"A4", "300", "20", "46", "56", "36", "48", "5", "3"}),
                  61905, false},
        // Seven rows of three, the seventh beyond the page: told, and printed.
        SheetCase{"BeyondThePage", Sheet({"A4", "20", "20", "46", "56", "36", "48", "7", "3"}), 4009,
                  true}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// The sample's 29 jar labels on a sheet checked against A4 portrait, where it
// fits; the print dialog's properties or the preview's orientation button
// then turn the paper to landscape. The print checks the sheet again on that
// paper, as the print form checks it on its own: a fifth row past the
// paper's foot is told (4009) and printed, a sheet with no label on the paper
// is told (61905) and nothing printed; either is told once, however often
// the preview draws.
struct TurnedCase {
    const char* name;
    bool preview;         // turned in the preview, else in the print dialog
    LabelSheetRow sheet;  // empty: the shipped sheet, five rows of three
    int message;
    bool printed;
};

class LabelPaperTurned : public ::testing::TestWithParam<TurnedCase> {};

TEST_P(LabelPaperTurned, ChecksTheSheetOnThePaperPrintedOn) {
    const TurnedCase& c = GetParam();
    TestApp();
    TempDir temp;
    CMkMainFrame frame{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
    ASSERT_TRUE(frame.OpenDocumentFile(kSample));
    CMkView& view = frame.View();
    MakeLabelsInTheWindow(view, kJarLabels);
    if (!c.sheet[1].empty()) frame.Setup().JarSheets.Rows[0] = c.sheet;
    QPrinter& printer = frame.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path window = temp.Path() / "window.pdf";
    printer.setOutputFileName(QString::fromStdString(window.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);

    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(20);
    if (c.preview) {
        view.SetPreviewRunner([&printer](QPrintPreviewDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            preview->setLandscapeOrientation();
            preview->updatePreview();
            EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
            preview->print();
        });
        view.OnFilePrintPreview();
    } else {
        view.SetPrintDialogRunner([&printer](QPrintDialog&) {
            printer.setPageOrientation(QPageLayout::Landscape);  // the dialog's properties
            return true;
        });
        view.OnFilePrint();
    }
    closer.stop();

    Message told;
    told.id = c.message;
    const std::string expected = Cp932ToUtf8(MessageText(told, Program::Kolmark));
    ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(shown[0].toStdString().substr(0, expected.size()), expected);
    EXPECT_EQ(std::filesystem::exists(window), c.printed);
    if (!c.printed) return;
    // Fifteen labels a page, the rows that stand on the paper printed.
    EXPECT_EQ(PdfPages(window), 2);
    EXPECT_NE(PdfText(window, 2).find("16.15"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, LabelPaperTurned,
    ::testing::Values(TurnedCase{"FifthRowPastTheFootInTheDialog", false, {}, 4009, true},
                      TurnedCase{"FifthRowPastTheFootInThePreview", true, {}, 4009, true},
                      TurnedCase{"NoLabelOnThePaperInTheDialog", false,
                                 Sheet({"A4", "180", "20", "46", "56", "36", "48", "1", "3"}),
                                 61905, false},
                      TurnedCase{"NoLabelOnThePaperInThePreview", true,
                                 Sheet({"A4", "180", "20", "46", "56", "36", "48", "1", "3"}),
                                 61905, false}),
    [](const ::testing::TestParamInfo<TurnedCase>& info) { return std::string(info.param.name); });

}  // namespace
