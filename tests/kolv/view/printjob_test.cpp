// Printing without a screen: the command-line forms, and the built program
// rendering the bundled sample to PDF, refusing what it cannot read and
// leaving an older PDF whole when it cannot write; the window's print command
// and preview giving the same pages.

#include "kolv/printjob.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolv/kolvapp.h"
#include "kolv/kwview.h"
#include "kolv/mainframe.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/sheetonpaper.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/stylefile.h"
#include "platform/qtext.h"
#include "resources/savemessages.h"
#include "resources/strings.h"
#include "samples/columnslog.h"
#include "samples/samplelog.h"
#include "tests/kolv/pdfrun.h"
#include "tests/kolv/view/recordcolumnslog.h"
#include "tests/platform/pdfpages.h"
#include "tests/platform/qtapp.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace {

const QString kSample = QStringLiteral(KOLV_SOURCE_DIR "/samples/sample.kvw");

struct ParseCase {
    const char* name;
    std::vector<const char*> arguments;
    PrintJob::Kind kind;
    const char* logPath;
    const char* pdfPath;
};

class ParsePrintJobTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsePrintJobTest, RecognisesThePrintForms) {
    const ParseCase& c = GetParam();
    QStringList arguments;
    for (const char* a : c.arguments) arguments << QString::fromUtf8(a);
    const PrintJob job = ParsePrintJob(arguments);
    EXPECT_EQ(job.kind, c.kind);
    EXPECT_EQ(job.logPath, QString::fromUtf8(c.logPath));
    EXPECT_EQ(job.pdfPath, QString::fromUtf8(c.pdfPath));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePrintJobTest,
    testing::Values(
        ParseCase{"NoArguments", {}, PrintJob::Kind::None, "", ""},
        ParseCase{"AFileToOpen", {"a.kvw"}, PrintJob::Kind::None, "a.kvw", ""},
        ParseCase{"AFileNamedLikeAnOption", {"--", "-a.kvw"}, PrintJob::Kind::None, "-a.kvw", ""},
        ParseCase{"UnknownOption", {"--bogus"}, PrintJob::Kind::Invalid, "", ""},
        ParseCase{"TheLabelProgramsOption", {"--print", "--box", "a.kvw"}, PrintJob::Kind::Invalid,
                  "", ""},
        ParseCase{"TwoFilesToOpen", {"a.kvw", "b.kvw"}, PrintJob::Kind::Invalid, "", ""},
        ParseCase{"Print", {"--print", "a.kvw"}, PrintJob::Kind::Print, "a.kvw", ""},
        ParseCase{"Pdf", {"--pdf", "out.pdf", "a.kvw"}, PrintJob::Kind::Pdf, "a.kvw", "out.pdf"},
        ParseCase{"PrintWithoutFile", {"--print"}, PrintJob::Kind::Invalid, "", ""},
        ParseCase{"PdfWithoutFile", {"--pdf", "out.pdf"}, PrintJob::Kind::Invalid, "", ""},
        ParseCase{"PdfWithTooMany",
                  {"--pdf", "o.pdf", "a.kvw", "b.kvw"},
                  PrintJob::Kind::Invalid,
                  "",
                  ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(PrintJobRun, TheSampleRendersOnTheShippedPaperWithEachBoundaryOnItsPage) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Path() / "sample.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), kSample});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The shipped paper defaults apply A3 portrait at start: the 270 mm
    // title block fits, and the 30 m log takes a page and the start of another.
    ASSERT_EQ(PdfPages(pdf), 2);
    const std::vector<std::string> pageOne = {"1.20",  "3.40",  "5.10",  "7.80", "10.25",
                                              "12.60", "15.30", "18.45", "21.70", "24.10"};
    const std::string first = PdfText(pdf, 1);
    const std::string second = PdfText(pdf, 2);
    // A page's text layer holds what the page shows and nothing that its
    // clip hides: page 2 carries none of page 1's depths, page 1 none of
    // page 2's.
    for (const std::string& depth : pageOne) {
        EXPECT_NE(first.find(depth), std::string::npos) << depth;
        EXPECT_EQ(second.find(depth), std::string::npos) << depth;
    }
    // 27.35 lies below the 27 m of page one: its depth is written on page two.
    EXPECT_NE(second.find("27.35"), std::string::npos);
    EXPECT_EQ(first.find("27.35"), std::string::npos);
    EXPECT_NE(second.find("30.00"), std::string::npos);
}

TEST(PrintJobRun, ForeignLogsRenderWithEveryLayerBottom) {
    struct Case {
        const char* fixture;
        std::vector<std::string> bottoms;
    };
    const Case cases[] = {{"block-log/log.txt", {"1.20", "3.50", "6.00"}},
                          {"coded-log/log.txt", {"2.50", "3.20", "5.00", "8.00"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempDir dir;
        const std::filesystem::path pdf = dir.Path() / "foreign.pdf";
        const QString log = QStringLiteral(KOLV_SOURCE_DIR "/tests/logstore/fixtures/") +
                            QString::fromUtf8(c.fixture);
        const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), log});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(PdfPages(pdf), 1);
        const std::string text = PdfText(pdf, 1);
        for (const std::string& depth : c.bottoms)
            EXPECT_NE(text.find(depth), std::string::npos) << depth;
    }
}

// A damaged log whose title part (title item 81) is higher than the page
// would print pages with the title and none of its columns: it is refused.
TEST(PrintJobRun, ATitlePartHigherThanThePageIsRefusedWithItsMessage) {
    TempDir dir;
    std::string log = ReadAll(KOLV_SOURCE_DIR "/samples/sample.kvw");
    size_t at = log.find("\r\n$$Z_\r\n");
    ASSERT_NE(at, std::string::npos);
    at += 8;
    for (int item = 1; item < 81; ++item) at = log.find("\r\n", at) + 2;
    const size_t end = log.find("\r\n", at);
    ASSERT_EQ(log.substr(at, end - at), "11.0");
    log.replace(at, end - at, "99999");
    const std::filesystem::path path = dir.Write("title-higher-than-the-page.kvw", log);
    const std::filesystem::path pdf = dir.Path() / "out.pdf";
    const ProgramRun run =
        RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), ToQString(path.string())});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("99999"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(PrintJobRun, AForeignLogCutShortIsRefusedWithItsMessage) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Path() / "out.pdf";
    const ProgramRun run = RunKolv(
        {QStringLiteral("--pdf"), ToQString(pdf.string()),
         QStringLiteral(KOLV_SOURCE_DIR "/tests/logstore/fixtures/block-log-cut-short/log.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("block-log-cut-short"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The name column of the sample shows every layer's name on the page where
// the middle of the layer lies (27 m a page).
TEST(PrintJobRun, TheSampleShowsEveryLayerNameOnItsPage) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Path() / "sample.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), kSample});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string pages[] = {PdfText(pdf, 1), PdfText(pdf, 2)};

    GeoNameDictionary dictionary;
    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(LoadLogDocument(kSample.toStdString(), tables, LogLoadServices{dictionary, {}}, sink)
                    .loaded);
    ASSERT_EQ(tables.CountLayers(), 12);
    double top = 0;
    for (int row = 1; row <= tables.CountLayers(); ++row) {
        const double bottom = AtoF(tables.LayerTable.At(row, 1));
        const std::string name = ToQString(tables.LayerTable.At(row, 2)).toStdString();
        const int page = (top + bottom) / 2 < 27 ? 0 : 1;
        EXPECT_NE(pages[page].find(name), std::string::npos) << "layer " << row << " " << name;
        top = bottom;
    }
}

TEST(PrintJobRun, AFileThatIsNoLogIsRefusedAndNothingIsWritten) {
    TempDir dir;
    const std::filesystem::path log = dir.Write("notes.kvw", "shopping list\r\n");
    const std::filesystem::path pdf = dir.Path() / "out.pdf";
    const ProgramRun run =
        RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), ToQString(log.string())});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(PrintJobRun, AnOutputThatCannotBeWrittenFailsAndLeavesTheOldFile) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Write("locked/old.pdf", "older pdf");
    std::filesystem::permissions(pdf, std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir.Path() / "locked", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), kSample});
    std::filesystem::permissions(dir.Path() / "locked", std::filesystem::perms::owner_all);
    if (ReadAll(pdf) != "older pdf") GTEST_SKIP() << "the folder could be written (root)";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("old.pdf"), std::string::npos) << run.errors;
}

// The PDF engine does not notice a write that fails: pages cut short in the
// scratch folder (a full temporary folder; here the file-size limit the job
// inherits, above every data file and below the sample's PDF) are not put in
// place of the old file.
TEST(PrintJobRun, PagesCutShortLeaveTheOldFile) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Write("old.pdf", "older pdf");
    const ProgramRun run = WithFileSizeLimit(32768, [&] {
        return RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), kSample});
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("old.pdf"), std::string::npos) << run.errors;
    EXPECT_EQ(ReadAll(pdf), "older pdf");
}

TEST(PrintJobRun, AnOutputFolderThatDoesNotExistFails) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Path() / "missing" / "out.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), kSample});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("out.pdf"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(PrintJobRun, AWrongCommandLineShowsTheUsage) {
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), QStringLiteral("out.pdf")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("usage"), std::string::npos);
}

TEST(PrintJobRun, PrintingWithoutADefaultPrinterSaysSo) {
    TestApp();
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    const ProgramRun run = RunKolv({QStringLiteral("--print"), kSample});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.errors.empty());
}

TEST(PrintJobRun, TheSampleNotesPrint) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Path() / "sample.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), kSample});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    LogTables sample;
    FillSampleLog(sample);
    const std::string first = PdfText(pdf, 1);
    // The first three characters of each note above 27 m: a note wraps in its
    // column, so only its start is sure to stand together in the text.
    for (int r = 1; r <= 11; ++r) {
        const QString note = ToQString(sample.ObservationTable.At(r, 4)).left(3);
        EXPECT_NE(first.find(note.toStdString()), std::string::npos) << r;
    }
}

TEST(PrintJobRun, EveryRecordColumnPrintsItsValues) {
    TempDir dir;
    const std::filesystem::path log = dir.Path() / "record-columns.kvw";
    ASSERT_TRUE(WriteRecordColumnsLog(KOLV_BINARY_DIR "/share/quarnlx/data", log));
    // Left in the build folder for people to look at.
    const std::filesystem::path pdf = KOLV_BINARY_DIR "/record_columns.pdf";
    const ProgramRun run =
        RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), ToQString(log.string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string first = PdfText(pdf, 1);
    for (const std::string& text : RecordColumnsPageOneTexts())
        EXPECT_NE(first.find(text), std::string::npos) << text;
    EXPECT_EQ(first.find("TOO-HIGH"), std::string::npos);  // 7 m above the collar
}

// The window prints through its own print command (the dialog accepted as it
// stands) into a PDF file; the print form of the command line, which writes
// without the print system, must give the same pages: as many, each on the
// same paper, with the same drawing and text in the same order and the same
// fonts.
TEST(WindowPrint, GivesThePagesOfThePrintForm) {
    TempDir dir;
    const std::filesystem::path headless = dir.Path() / "headless.pdf";
    const ProgramRun run =
        RunKolv({QStringLiteral("--pdf"), ToQString(headless.string()), kSample});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    RecordingSink sink;
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({kSample}));
    const std::filesystem::path window = dir.Path() / "window.pdf";
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(ToQString(window.string()));
    CKwView& view = *app.MainFrame()->View();
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    view.OnFilePrint();

    const int pages = PdfPages(headless);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(ComparePdfPages(window, headless), "");
    ASSERT_EQ(PdfPages(window), pages);
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(PdfText(window, page), PdfText(headless, page)) << "page " << page;
    }
}

// A print from the window whose file cannot be written is told and leaves
// nothing where it was aimed; the next print of the same window to a file
// that can be written gives the same pages as one before it.
TEST(WindowPrint, APrintThatCannotWriteItsFileLeavesTheNextOneWhole) {
    TempDir dir;
    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({kSample}));
    CKwView& view = *app.MainFrame()->View();
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    const auto printTo = [&](const std::filesystem::path& pdf) {
        sink.messages.clear();
        app.Printer().setOutputFileName(ToQString(pdf.string()));
        view.OnFilePrint();
    };
    const std::filesystem::path before = dir.Path() / "before.pdf";
    printTo(before);
    ASSERT_TRUE(sink.messages.empty());
    ASSERT_GE(PdfPages(before), 2);

    const std::filesystem::path folderInItsPlace = dir.Path() / "folder.pdf";
    std::filesystem::create_directory(folderInItsPlace);
    const std::pair<std::filesystem::path, int> unwritables[] = {
        {dir.Path() / "missing" / "pages.pdf", ENOENT}, {folderInItsPlace, EISDIR}};
    for (const auto& [unwritable, why] : unwritables) {
        SCOPED_TRACE(unwritable.string());
        printTo(unwritable);
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessagePrintFailedBecause});
        const std::string folder = why == ENOENT ? unwritable.parent_path().string() : std::string();
        EXPECT_EQ(sink.messages[0].argument,
                  SaveFailureText(FileError{unwritable.string(), "", why, folder}));
        EXPECT_FALSE(std::filesystem::is_regular_file(unwritable));

        const std::filesystem::path after = dir.Path() / "after.pdf";
        printTo(after);
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_EQ(ComparePdfPages(before, after), "");
        EXPECT_EQ(view.Sheet().PrintingFlag, 0);
    }
}

// A log whose free notes take 30 mm below the log, with the page footer
// "P-3", "P-4", ... 2 mm below them: the footer stands on every page, printed
// from the command line and from a window that started with no log, each
// working the depth per page out from this log (24 m on A3 at 1:100, where
// the 27 m of a log without free notes would put the footer off the sheet).
TEST(WindowPrint, TheFooterBelowHighFreeNotesPrintsOnEveryPage) {
    const QString log =
        QStringLiteral(KOLV_SOURCE_DIR "/tests/kolv/view/fixtures/footer-below-free-notes/log.kvw");
    TempDir dir;
    const std::filesystem::path headless = dir.Path() / "headless.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(headless.string()), log});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({log}));
    const std::filesystem::path window = dir.Path() / "window.pdf";
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(ToQString(window.string()));
    CKwView& view = *app.MainFrame()->View();
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    view.OnFilePrint();
    EXPECT_EQ(app.State().setup.Settings.DepthPerPage, 24);

    for (const std::filesystem::path& pdf : {headless, window}) {
        SCOPED_TRACE(pdf.filename().string());
        ASSERT_EQ(PdfPages(pdf), 2);
        EXPECT_NE(PdfText(pdf, 1).find("P-3"), std::string::npos);
        EXPECT_NE(PdfText(pdf, 2).find("P-4"), std::string::npos);
    }
}

// The sample in the sixth shipped style, whose water levels stand in the
// last column beside the ruler's ticks: the window prints the pages the
// print form writes, and the note of the water level is wrapped clear of
// the ticks on both, its first line shorter than the note.
TEST(WindowPrint, TheSampleInStyleSixGivesThePagesOfThePrintForm) {
    TempDir dir;
    LogTables tables;
    RecordingSink sink;
    GeoNameDictionary dictionary;
    ASSERT_TRUE(LoadLogDocument(KOLV_SOURCE_DIR "/samples/sample.kvw", tables,
                                MakeLogLoadServices(dictionary), sink)
                    .loaded);
    StyleContent style = StyleContent::From(tables);
    ASSERT_EQ(OpenStyleFile(std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "Style06.kvs",
                            std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "Mst" / "ClmObh.mst",
                            style, sink),
              StyleOpenResult::Opened);
    style.CommitTo(tables);
    const std::filesystem::path log = dir.Path() / "style6.kvw";
    ASSERT_TRUE(WriteLogFile(log, tables));
    const QString note = ToQString(tables.WaterLevelTable.At(1, 3));
    ASSERT_GE(note.size(), 5);

    const std::filesystem::path headless = dir.Path() / "headless.pdf";
    const ProgramRun run =
        RunKolv({QStringLiteral("--pdf"), ToQString(headless.string()), ToQString(log.string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({ToQString(log.string())}));
    const std::filesystem::path window = dir.Path() / "window.pdf";
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(ToQString(window.string()));
    CKwView& view = *app.MainFrame()->View();
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    view.OnFilePrint();

    EXPECT_EQ(ComparePdfPages(window, headless), "");
    const QString first = QString::fromStdString(PdfText(headless, 1));
    EXPECT_TRUE(first.contains(note.left(3)));
    EXPECT_FALSE(first.contains(note));
}

// Eleven samples whose fifth (9.00 m) follows a fourth at 32.50 m, on page
// two: the samples after it stand on page one, where their depths are.
TEST(PrintJobRun, SamplesAfterABackwardRowPrintOnTheirPage) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Path() / "samples.pdf";
    const ProgramRun run = RunKolv(
        {QStringLiteral("--pdf"), ToQString(pdf.string()),
         QStringLiteral(KOLV_SOURCE_DIR
                        "/tests/kolv/view/fixtures/samples-after-a-backward-row/log.kvw")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(PdfPages(pdf), 2);
    const std::string first = PdfText(pdf, 1);
    const std::string second = PdfText(pdf, 2);
    for (int sample = 1; sample <= 11; ++sample) {
        const std::string number = "P-" + std::to_string(sample) + "\n";
        const std::string& page = sample == 4 ? second : first;
        EXPECT_NE(page.find(number), std::string::npos) << number;
    }
    EXPECT_NE(first.find("19.45"), std::string::npos);
}

// Layers ending at 25.95 m in a boring drilled to 32 m, a test at 28.15 m
// (29 blows) below them and one at 281.50 m below the drilled length: the
// pages reach the first, and the command line, the window's print and its
// preview all count two pages and tell the second once each.
TEST(WindowPrint, PagesReachTheRecordsBelowTheLastLayerAndTellThoseBelowTheDrilledLength) {
    const QString log =
        QStringLiteral(KOLV_SOURCE_DIR "/tests/kolv/view/fixtures/test-below-the-last-layer/log.kvw");
    TempDir dir;
    const std::filesystem::path headless = dir.Path() / "headless.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(headless.string()), log});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("32.00 m\n"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(" 27 "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("(281.50)"), std::string::npos) << run.errors;
    ASSERT_EQ(PdfPages(headless), 2);
    EXPECT_EQ(PdfText(headless, 1).find("28.15"), std::string::npos);
    EXPECT_NE(PdfText(headless, 2).find("28.15"), std::string::npos);
    EXPECT_EQ(PdfText(headless).find("281.50"), std::string::npos);

    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({log}));
    ASSERT_TRUE(sink.messages.empty());
    const std::filesystem::path window = dir.Path() / "window.pdf";
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(ToQString(window.string()));
    CKwView& view = *app.MainFrame()->View();
    EXPECT_EQ(view.CountPages(), 2);
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    view.OnFilePrint();
    EXPECT_EQ(ComparePdfPages(window, headless), "");
    view.SetPreviewRunner([](QPrintPreviewDialog&) {});
    view.OnFilePrintPreview();
    ASSERT_EQ(sink.Ids(), (std::vector<int>{kMessageRowsBelowTheDrilledLength, kMessageRowsBelowTheDrilledLength}));
    const std::string& told = sink.messages[0].argument;
    EXPECT_EQ(told.substr(told.size() - 8), "(281.50)") << told;
}

// Borings whose last texts stand at the last page's foot. A boring of
// 26.50 m whose last note (26.05 to 26.50 m, four lines) the notes above it
// push past the 27 m foot: no page follows, so the last page keeps it,
// ending above its foot, the notes above making room. Borings whose last
// texts the last page cannot keep clear of the texts above its foot: a note
// of 30 lines after one of 85, which leaves it too little room; three
// in-situ tests whose last notes the tests above push over the foot and
// past it. No page followed, so those texts were lost or overprinted; now
// the pages reach them. The command line, the window's page count, its
// screen's pages and its print agree.
struct PagesReachCase {
    const char* fixture;
    int pages;
    std::vector<std::string> page1;  // texts that end the first page
    std::vector<std::string> page2;  // texts the second page takes
};

class PagesReachTheLastTexts : public testing::TestWithParam<PagesReachCase> {};

// The words of `text`, split at blanks and line ends.
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.insert(w);
    return words;
}

// The words a drawing of the sheet wrote on its page's data area: those it
// wrote beyond it, the clip cuts.
std::set<std::string> WordsOnThePage(const RecordingDevice& device, const SheetState& sheet) {
    const int top = sheet.Transform.DepthToDevice(sheet.PageTop);
    const int bottom = sheet.Transform.DepthToDevice(sheet.PageBottom);
    auto onPage = [&](int y) { return y >= top && y <= bottom; };
    std::string texts;
    for (const DrawRecord& r : device.Records()) {
        if (r.kind == RecordKind::Text && onPage(r.points[0].y)) texts += r.text + "\n";
        if (r.kind != RecordKind::TextInRect) continue;
        for (const TextLine& line : r.lines) {
            if (onPage(line.y)) texts += line.text + "\n";
        }
    }
    return Words(texts);
}

TEST_P(PagesReachTheLastTexts, StandOnTheSamePageOnEveryDevice) {
    const PagesReachCase& c = GetParam();
    const QString log = ToQString(std::string(KOLV_SOURCE_DIR "/tests/kolv/view/fixtures/") +
                                  c.fixture + "/log.kvw");
    TempDir dir;
    const std::filesystem::path headless = dir.Path() / "headless.pdf";
    const ProgramRun run = RunKolv({QStringLiteral("--pdf"), ToQString(headless.string()), log});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(PdfPages(headless), c.pages);
    const std::set<std::string> printed[] = {Words(PdfText(headless, 1)),
                                             c.pages > 1 ? Words(PdfText(headless, 2)) : Words("")};

    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({log}));
    ASSERT_TRUE(sink.messages.empty());
    CKwView& view = *app.MainFrame()->View();
    // The screen decides on its own device, before any page is counted.
    RecordingDevice screen1(96, 96);
    view.OnDraw(screen1);
    const std::set<std::string> shown1 = WordsOnThePage(screen1, view.Sheet());
    view.OnNextPage();
    RecordingDevice screen2(96, 96);
    view.OnDraw(screen2);
    const std::set<std::string> shown[] = {shown1, WordsOnThePage(screen2, view.Sheet())};
    EXPECT_EQ(view.CountPages(), c.pages);
    for (int page = 0; page < 2; ++page) {
        for (const std::string& text : page == 0 ? c.page1 : c.page2) {
            SCOPED_TRACE(text);
            EXPECT_EQ(printed[page].count(text), 1u) << "printed on page " << page + 1;
            EXPECT_EQ(printed[1 - page].count(text), 0u) << "printed on page " << 2 - page;
            EXPECT_EQ(shown[page].count(text), 1u) << "on screen page " << page + 1;
            EXPECT_EQ(shown[1 - page].count(text), 0u) << "on screen page " << 2 - page;
        }
    }
    const std::filesystem::path window = dir.Path() / "window.pdf";
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(ToQString(window.string()));
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    view.OnFilePrint();
    EXPECT_EQ(ComparePdfPages(window, headless), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PagesReachTheLastTexts,
    testing::Values(PagesReachCase{"note-past-the-last-foot", 1, {"W1", "W2", "W3", "W4"}, {}},
                    PagesReachCase{"note-taller-than-the-room-at-the-last-foot",
                                   2,
                                   {"a1", "a84", "a85"},
                                   {"b1", "b2", "b29", "b30"}},
                    PagesReachCase{"insitu-note-without-room-at-the-last-foot",
                                   2,
                                   {"K=1", "LLT-1", "K=2"},
                                   {"LLT-2", "K=3", "LLT-3"}}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// A sample typed 5.00-505.00 m in a boring drilled to 30 m: its number, in
// the middle of its interval, stands on neither of the two pages, and the run
// tells the row by its bottom.
TEST(PrintJobRun, ASampleEndingBelowTheDrilledLengthAndThePagesIsTold) {
    TempDir dir;
    const std::filesystem::path pdf = dir.Path() / "samples.pdf";
    const ProgramRun run = RunKolv(
        {QStringLiteral("--pdf"), ToQString(pdf.string()),
         QStringLiteral(KOLV_SOURCE_DIR
                        "/tests/kolv/view/fixtures/sample-bottom-below-the-drilled-length/log.kvw")});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("30.00 m\n"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(" 3 "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("(505.00)"), std::string::npos) << run.errors;
    ASSERT_EQ(PdfPages(pdf), 2);
    const std::string text = PdfText(pdf);
    EXPECT_EQ(text.find("P-3\n"), std::string::npos);
    EXPECT_NE(text.find("P-4\n"), std::string::npos);
}

// A real exchange file of a boring drilled to 27 m, whose third layer's
// bottom was typed 11550.00 for 17.60. The reader sorts the layers, so the
// slip became the last layer, which the pages always reached: 428 pages, all
// but two showing nothing but that layer, with no word. The pages now end
// at the boring's 27 m, as the file without the slip prints them, and the
// row is told; so too for the deepest depth a boring can have, or a slip in
// the first row. A last layer that runs on past the drilled length by a
// page's depth at most is still printed down to its bottom.
struct SlipCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;  // first occurrence, replacement
    int pages;
    const char* told;  // the row's depth as told, or none
};

class LayerTypedFarTooDeep : public testing::TestWithParam<SlipCase> {};

TEST_P(LayerTypedFarTooDeep, PrintsTheBoringAndTellsTheRow) {
    const SlipCase& c = GetParam();
    std::string xml;
    ASSERT_TRUE(ReadFileBytes(std::filesystem::path(KOLV_SOURCE_DIR) /
                                  "tests/kolv/view/fixtures/layer-typed-far-too-deep/log.xml",
                              xml));
    for (const auto& [from, to] : c.changes) {
        const size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    }
    TempDir dir;
    const std::filesystem::path log = dir.Path() / "log.xml";
    ASSERT_TRUE(WriteFileAtomically(log, xml));
    const std::filesystem::path pdf = dir.Path() / "log.pdf";
    const ProgramRun run =
        RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), ToQString(log.string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(PdfPages(pdf), c.pages);
    if (*c.told) {
        EXPECT_NE(run.errors.find("27.00 m\n"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(" 6 "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.told), std::string::npos) << run.errors;
    } else {
        EXPECT_EQ(run.errors.find(" m\n"), std::string::npos) << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slips, LayerTypedFarTooDeep,
    testing::Values(
        SlipCase{"a_thousand_times_too_deep", {}, 2, "(11550.00)"},
        SlipCase{"as_deep_as_a_boring_can_be", {{"11550.00", "20000.00"}}, 2, "(20000.00)"},
        SlipCase{"in_the_first_row", {{"11550.00", "017.60"}, {">006.20<", ">5000.00<"}}, 2,
                 "(5000.00)"},
        // The file without the slip, its last layer (the first 027.00)
        // running on past the drilled length by a page's depth, or more.
        SlipCase{"last_layer_a_little_past", {{"11550.00", "017.60"}, {">027.00<", ">027.35<"}},
                 2, ""},
        SlipCase{"last_layer_a_page_past", {{"11550.00", "017.60"}, {">027.00<", ">054.00<"}}, 3,
                 ""},
        SlipCase{"last_layer_more_than_a_page_past",
                 {{"11550.00", "017.60"}, {">027.00<", ">054.01<"}},
                 2,
                 "(54.01)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Dark pixels in the upper fifth of an image: the title block and headings
// of a sheet page.
int DarkPixelsAtTheTop(const QImage& image) {
    int dark = 0;
    for (int y = image.height() / 20; y < image.height() / 5; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++dark;
        }
    }
    return dark;
}

// The preview shows every page whole: page 2 has its title block and
// headings as page 1 has them, not only the depth part.
TEST(WindowPrint, ThePreviewDrawsEveryPageWhole) {
    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({kSample}));
    CKwView& view = *app.MainFrame()->View();
    int pages = 0;
    std::vector<int> dark;
    view.SetPreviewRunner([&](QPrintPreviewDialog& dialog) {
        dialog.resize(700, 1000);
        dialog.show();
        QCoreApplication::processEvents();
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview->updatePreview();
        pages = preview->pageCount();
        for (int page = 1; page <= pages; ++page) {
            preview->setCurrentPage(page);
            preview->fitInView();
            QCoreApplication::processEvents();
            dark.push_back(DarkPixelsAtTheTop(preview->grab().toImage()));
        }
        dialog.close();
    });
    view.OnFilePrintPreview();
    ASSERT_EQ(pages, 2);
    ASSERT_EQ(dark.size(), 2u);
    EXPECT_GT(dark[0], 0);
    EXPECT_GT(dark[1], dark[0] / 2) << dark[0];
}

// A home whose data folder's Sys.ndx asks for `paper` at start ("A3P",
// "A4L", ...) and has the left margin `leftMargin` (mm); the run copies the
// other shipped files in beside it.
std::filesystem::path HomeWithPaper(const TempDir& dir, const std::string& paper, int leftMargin) {
    const std::filesystem::path home = dir.Path() / "home";
    const std::filesystem::path folder = home / "share" / "QuarnLX" / "Kolvia1";
    std::filesystem::create_directories(folder);
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextLines(std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "Sys.ndx", lines));
    lines.resize(std::max<size_t>(lines.size(), 43));
    lines[31] = "1";
    lines[32] = paper.substr(0, 2) == "A3" ? "0" : "1";
    lines[33] = paper[2] == 'P' ? "0" : "1";
    lines[41] = std::to_string(leftMargin);
    std::string text;
    for (const std::string& line : lines) AppendLine(text, line);
    EXPECT_TRUE(WriteFileAtomically(folder / "Sys.ndx", text));
    return home;
}

// Where a run's messages first tell message `id` (the first line of its
// text), npos where they do not; told more than once fails the test.
size_t ToldOnceAt(const std::string& errors, int id) {
    const std::string message = Cp932ToUtf8(StringText(id));
    const std::string firstLine = message.substr(0, message.find('\n'));
    const size_t at = errors.find(firstLine);
    if (at != std::string::npos) {
        EXPECT_EQ(errors.find(firstLine, at + 1), std::string::npos) << errors;
    }
    return at;
}

// The sample (its columns end at 252 mm of sheet x, its title block at
// 275 mm) printed by the print form on each paper the paper-defaults dialog
// offers, with the layout sheet's left margins: the print keeps the sheet's
// scale and tells once, before its pages, what the paper leaves off; a
// paper the sheet fits prints with no word, as before.
struct PaperCase {
    const char* name;
    const char* paper;
    int leftMargin;
    std::vector<std::string> told;  // ASCII parts of the message; none when the sheet fits
};

class SheetOnThePaper : public testing::TestWithParam<PaperCase> {};

TEST_P(SheetOnThePaper, IsToldOncePerPrintWhereThePaperLeavesItOff) {
    const PaperCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path home = HomeWithPaper(dir, c.paper, c.leftMargin);
    const std::filesystem::path pdf = dir.Path() / "sample.pdf";
    const ProgramRun run =
        RunHeadless(kProgram, {QStringLiteral("--pdf"), ToQString(pdf.string()), kSample}, home);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GE(PdfPages(pdf), 1);
    const size_t at = ToldOnceAt(run.errors, kMessageSheetOffThePaper);
    if (c.told.empty()) {
        EXPECT_EQ(at, std::string::npos) << run.errors;
        return;
    }
    ASSERT_NE(at, std::string::npos) << run.errors;
    for (const std::string& part : c.told) {
        EXPECT_NE(run.errors.find(part, at), std::string::npos) << part << "\n" << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, SheetOnThePaper,
    testing::Values(PaperCase{"A3PortraitAsShipped", "A3P", 5, {}},
                    PaperCase{"A3Landscape", "A3L", 5, {}},
                    PaperCase{"A4Landscape", "A4L", 5, {}},
                    PaperCase{"A4Portrait", "A4P", 5, {" A4 ", " 5 mm\n", " 283.5 mm", " 73.5 mm"}},
                    // The right frame 0.5 mm past A3 portrait's edge.
                    PaperCase{"LeftMargin19OnA3Portrait", "A3P", 19, {" A3 ", " 19 mm\n", " 0.5 mm"}},
                    PaperCase{"LargestLeftMarginOnA3Landscape", "A3L", 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's printer set to write `pdf` on A4 in `orientation`, its print
// dialog confirmed at once.
CKwView& PrintingToPdf(CKolvApp& app, QPageLayout::Orientation orientation,
                       const std::filesystem::path& pdf) {
    app.Printer().setPageSize(QPageSize(QPageSize::A4));
    app.Printer().setPageOrientation(orientation);
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(ToQString(pdf.string()));
    CKwView& view = *app.MainFrame()->View();
    view.SetPrintDialogRunner([](QPrintDialog&) { return true; });
    return view;
}

// Opens the window's preview, draws its pages again, and then lets `more`
// change its page set-up and draw them.
void PreviewDrawnAgain(CKwView& view, std::function<void(QPrintPreviewWidget&)> more = nullptr) {
    view.SetPreviewRunner([more = std::move(more)](QPrintPreviewDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        preview->updatePreview();
        if (more) more(*preview);
    });
    view.OnFilePrintPreview();
}

// The window's print and its preview on A4 portrait tell once each what the
// paper leaves off, as the print form does; the preview drawn again on the
// same paper, or turned to landscape (where the sheet fits) and back, tells
// nothing more.
TEST(WindowPrint, PrintAndPreviewTellOnceWhatThePaperLeavesOff) {
    TempDir dir;
    const std::filesystem::path home = HomeWithPaper(dir, "A4P", 5);
    const ProgramRun run = RunHeadless(
        kProgram, {QStringLiteral("--pdf"), ToQString((dir.Path() / "job.pdf").string()), kSample},
        home);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({kSample}));
    ASSERT_TRUE(sink.messages.empty());
    CKwView& view = PrintingToPdf(app, QPageLayout::Portrait, dir.Path() / "window.pdf");
    view.OnFilePrint();
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSheetOffThePaper});
    EXPECT_NE(run.errors.find(Cp932ToUtf8(FormatMessage(kMessageSheetOffThePaper,
                                                        sink.messages[0].argument))),
              std::string::npos)
        << run.errors;

    sink.messages.clear();
    PreviewDrawnAgain(view, [](QPrintPreviewWidget& preview) {
        preview.setLandscapeOrientation();
        preview.updatePreview();
        preview.setPortraitOrientation();
        preview.updatePreview();
    });
    EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageSheetOffThePaper});
}

// The sample with its tests a tenth of a metre apart from 7 to 10 m: more
// texts of the test columns than the second page of A4 landscape (6 to 12 m)
// holds.
std::filesystem::path CrowdedSample(const TempDir& dir) {
    LogTables tables;
    GeoNameDictionary dictionary;
    RecordingSink sink;
    EXPECT_TRUE(LoadLogDocument(FromQString(kSample), tables, MakeLogLoadServices(dictionary), sink)
                    .loaded);
    tables.NValueTable.Clear();
    for (int k = 0; k <= 30; ++k) {
        tables.NValueTable.At(k + 1, 1) = FormatFixed(7.0 + 0.1 * k, 2);
        tables.NValueTable.At(k + 1, 2) = FormatInt(10 + k);
    }
    const std::filesystem::path log = dir.Path() / "crowded.kvw";
    EXPECT_TRUE(WriteLogFile(log, tables));
    return log;
}

// The print form tells once, before its pages, the columns whose texts a
// page has no room for, with the first row caught, its depth and page, and
// prints every page; the window's print and its preview tell once each, a
// preview drawn again nothing more. A page that holds its texts tells
// nothing.
TEST(WindowPrint, PrintAndPreviewTellOnceTheColumnsAPageHasNoRoomFor) {
    TempDir dir;
    const std::filesystem::path log = CrowdedSample(dir);
    for (const char* paper : {"A4L", "A3P"}) {
        const ProgramRun run =
            RunHeadless(kProgram,
                        {QStringLiteral("--pdf"), ToQString((dir.Path() / "job.pdf").string()),
                         ToQString(log.string())},
                        HomeWithPaper(dir, paper, 5));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const size_t at = ToldOnceAt(run.errors, kMessageCrowdedTexts);
        if (std::string(paper) == "A3P") {
            EXPECT_EQ(at, std::string::npos) << run.errors;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << run.errors;
        // The depth and blows columns, each at its second test (7.10 m) on
        // page 2.
        size_t lines = 0;
        for (size_t from = run.errors.find("(7.10 m, 2 ", at); from != std::string::npos;
             from = run.errors.find("(7.10 m, 2 ", from + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 2u) << run.errors;
        EXPECT_GE(PdfPages(dir.Path() / "job.pdf"), 5);
    }

    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({ToQString(log.string())}));
    ASSERT_TRUE(sink.messages.empty());
    CKwView& view = PrintingToPdf(app, QPageLayout::Landscape, dir.Path() / "window.pdf");
    view.OnFilePrint();
    EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageCrowdedTexts});

    sink.messages.clear();
    PreviewDrawnAgain(view);
    EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageCrowdedTexts});
}

// The depths of the sample's penetration tests and layer bottoms, as the
// sheet writes them.
std::vector<std::string> SampleTestAndLayerDepths() {
    LogTables tables;
    GeoNameDictionary dictionary;
    RecordingSink sink;
    EXPECT_TRUE(LoadLogDocument(FromQString(kSample), tables, MakeLogLoadServices(dictionary), sink)
                    .loaded);
    std::vector<std::string> depths;
    for (int row = 1; IsNumericStart(tables.NValueTable.At(row, 1)) == 1; ++row) {
        depths.push_back(tables.NValueTable.At(row, 1));
    }
    for (int row = 1; row <= tables.CountLayers(); ++row) {
        depths.push_back(tables.LayerTable.At(row, 1));
    }
    return depths;
}

QPageLayout::Orientation OrientationOf(const std::string& paper) {
    return paper[2] == 'L' ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void SetPaper(QPrinter& printer, const std::string& paper) {
    printer.setPageSize(QPageSize(paper.substr(0, 2) == "A3" ? QPageSize::A3 : QPageSize::A4));
    printer.setPageOrientation(OrientationOf(paper));
}

// The messages that tell what a print leaves off, as the print form wrote
// them and as the window told them.
std::vector<int> LeftOffToldBy(const std::string& errors) {
    std::vector<int> told;
    for (int id :
         {kMessageSheetOffThePaper, kMessageCrowdedTexts, kMessageRowsBelowTheDrilledLength}) {
        if (ToldOnceAt(errors, id) != std::string::npos) told.push_back(id);
    }
    return told;
}

// The window's pages were first counted on one paper (the printer's when the
// print dialog or the preview opens); the print dialog's properties, or the
// preview's orientation buttons and page set-up, then give the printer
// another. What the window prints, and the pages its preview shows, are the
// print form's on that paper, with the same messages: every test depth and
// layer bottom of the sample stands on some page.
struct ChangedPaperCase {
    const char* name;
    bool preview;        // changed in the preview, else in the print dialog
    const char* opened;  // the printer's paper as the command starts
    const char* chosen;  // the paper changed to there
};

class PaperChangedAfterTheCount : public testing::TestWithParam<ChangedPaperCase> {};

TEST_P(PaperChangedAfterTheCount, PrintsThePrintFormsPagesOfThatPaper) {
    const ChangedPaperCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path headless = dir.Path() / "headless.pdf";
    const ProgramRun run =
        RunHeadless(kProgram, {QStringLiteral("--pdf"), ToQString(headless.string()), kSample},
                    HomeWithPaper(dir, c.chosen, 5));
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    RecordingSink sink;
    TestApp();
    CKolvApp app(&sink, KOLV_SHIPPED_DATA_DIR);
    ASSERT_TRUE(app.InitInstance({kSample}));
    const std::filesystem::path window = dir.Path() / "window.pdf";
    QPrinter& printer = app.Printer();
    SetPaper(printer, c.opened);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(window.string()));
    CKwView& view = *app.MainFrame()->View();
    if (c.preview) {
        int shown = 0;
        view.SetPreviewRunner([&](QPrintPreviewDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            preview->updatePreview();
            // The orientation buttons turn the printer's paper; the page
            // set-up gives it another size. Either draws the pages again.
            if (OrientationOf(c.chosen) == QPageLayout::Landscape) {
                preview->setLandscapeOrientation();
            } else {
                preview->setPortraitOrientation();
            }
            SetPaper(printer, c.chosen);
            preview->updatePreview();
            shown = preview->pageCount();
            preview->print();
        });
        view.OnFilePrintPreview();
        EXPECT_EQ(shown, PdfPages(headless));
    } else {
        view.SetPrintDialogRunner([&](QPrintDialog&) {
            SetPaper(printer, c.chosen);  // the dialog's properties
            return true;
        });
        view.OnFilePrint();
    }

    EXPECT_EQ(ComparePdfPages(headless, window), "");
    const std::string text = PdfText(window);
    for (const std::string& depth : SampleTestAndLayerDepths()) {
        EXPECT_NE(text.find(depth), std::string::npos) << depth;
    }
    std::vector<int> told;
    for (int id : sink.Ids()) {
        if (id == kMessageSheetOffThePaper || id == kMessageCrowdedTexts ||
            id == kMessageRowsBelowTheDrilledLength) {
            told.push_back(id);
        }
    }
    // The preview drew its pages on the paper it opened with first, and told
    // what that paper leaves off.
    if (c.preview) {
        for (int id : LeftOffToldBy(run.errors)) {
            EXPECT_NE(std::find(told.begin(), told.end(), id), told.end()) << id;
        }
    } else {
        EXPECT_EQ(told, LeftOffToldBy(run.errors)) << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperChangedAfterTheCount,
                         testing::Values(ChangedPaperCase{"DialogToLandscape", false, "A4P", "A4L"},
                                         ChangedPaperCase{"DialogToA4", false, "A3P", "A4P"},
                                         ChangedPaperCase{"DialogToA3", false, "A4L", "A3P"},
                                         ChangedPaperCase{"PreviewToLandscape", true, "A4P", "A4L"},
                                         ChangedPaperCase{"PreviewToA4", true, "A3P", "A4P"},
                                         ChangedPaperCase{"PreviewToPortrait", true, "A3L", "A3P"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The two logs of samples/columnslog through the built program: every
// density, text, SPT detail, core and groundwater column prints its values.
TEST(PrintJobRun, TheColumnLogsPrintTheValuesOfEachColumn) {
    TempDir dir;
    const std::filesystem::path logA = dir.Path() / "a.kvw";
    const std::filesystem::path logB = dir.Path() / "b.kvw";
    ASSERT_TRUE(WriteColumnsLogs(KOLV_SHIPPED_DATA_DIR, logA, logB));
    struct Case {
        std::filesystem::path log;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {logA,
         {"rd1", "rc2",                  // 1019, 1020 as entered
          "rd2", "rd3", "rc3",           // 1021, 1022 from the N values
          "CL", "SM", "GW",              // 1011
          "57.7", "107.1", " 8",         // 3102
          "2.15", "4.15",                // 3103
          "450", "260", "300"}},         // 3109, 3108, 3104 and 3105
        {logB,
         {"2.5", "4.0", "65", "78", "62", "88",  // 1040, 1037 to 1039 and the core graphs
          "5/14", "2.05", "2.85", "19.50",       // 3601 to 3603
          "B.G.", "5min", "30min"}},             // 3501
    };
    for (const Case& c : cases) {
        const std::filesystem::path pdf = c.log.string() + ".pdf";
        const ProgramRun run =
            RunKolv({QStringLiteral("--pdf"), ToQString(pdf.string()), ToQString(c.log.string())});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::string text;
        for (int page = 1; page <= PdfPages(pdf); ++page) text += PdfText(pdf, page);
        for (const std::string& value : c.values) {
            EXPECT_NE(text.find(value), std::string::npos) << c.log << ": " << value;
        }
    }
}
