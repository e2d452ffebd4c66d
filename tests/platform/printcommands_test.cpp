// A print to a PDF file through the print command of the windows: the file is
// replaced only by a whole PDF, and a print whose writes failed keeps the old
// file and says so.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/printjoblimit.h"
#include "common/savejournal.h"
#include "common/scratchfolder.h"
#include "common/textfile.h"
#include "platform/printcommands.h"
#include "resources/savemessages.h"
#include "tests/platform/qtapp.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/ordinaryuser.h"
#include "tests/support/statehome.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Pages with enough lines that their PDF is far larger than a few kilobytes.
bool PaintPages(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int page = 0; page < 4; ++page) {
        if (page > 0) printer.newPage();
        for (int i = 0; i < 3000; ++i) painter.drawLine(i % 700, i / 5, (i * 7) % 900, i % 600);
    }
    return painter.end();
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

struct PdfPrint {
    QApplication& app = TestApp();  // before the printer
    TempDir dir;
    fs::path target = dir.Write("pages.pdf", "older pdf");
    QPrinter printer{QPrinter::HighResolution};
    RecordingSink sink;

    PdfPrint() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target.string()));
    }

    bool Print() {
        return PrintKeepingTheOldPdf(printer, [this] { return PaintPages(printer); }, sink);
    }
};

TEST(PrintToPdfFile, AWholePrintReplacesTheFileAndTheNameStaysTheUsers) {
    PdfPrint run;
    ASSERT_TRUE(run.Print());
    const std::string pdf = ReadAll(run.target);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
    EXPECT_EQ(run.printer.outputFileName().toStdString(), run.target.string());
    EXPECT_TRUE(run.sink.messages.empty());
    EXPECT_EQ(Entries(run.dir.Path()), std::vector<std::string>{"pages.pdf"});
}

// The PDF engine neither notices a write that fails nor keeps the old file:
// a disk that fills while the pages are written (here: the file-size limit)
// must leave the old file as it was and be told.
TEST(PrintToPdfFile, APrintCutShortKeepsTheOldFileAndSaysSo) {
    PdfPrint run;
    const bool printed = WithFileSizeLimit(8192, [&] { return run.Print(); });
    EXPECT_FALSE(printed);
    EXPECT_EQ(ReadAll(run.target), "older pdf");
    ASSERT_EQ(run.sink.Ids(), std::vector<int>{kMessagePrintFailedBecause});
    EXPECT_EQ(run.sink.messages[0].argument,
              PagesCutShortText(run.target.string(), ScratchFolder::SuiteFolder(fs::temp_directory_path())));
    EXPECT_EQ(Entries(run.dir.Path()), std::vector<std::string>{"pages.pdf"});
    // The printer still names the user's file for the next print.
    EXPECT_EQ(run.printer.outputFileName().toStdString(), run.target.string());
    // Qt's PDF engine keeps a failed write's error for the printer's life and
    // writes empty files from then on: such a print is told, never put in place.
    run.sink.messages.clear();
    if (run.Print()) {
        EXPECT_EQ(ReadAll(run.target).rfind("%PDF-", 0), 0u);
    } else {
        EXPECT_EQ(ReadAll(run.target), "older pdf");
        EXPECT_EQ(run.sink.Ids(), std::vector<int>{kMessagePrintFailedBecause});
    }
}

// Whole pages that cannot be put where the user asked say why, as a save does.
struct PlaceCase {
    const char* name;
    const char* target;   // within the test's folder
    const char* folder;   // made there first ("" none)
    int code;             // the reason's errno
};

class PlacePdf : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacePdf, AFileThatCannotBeWrittenSaysWhy) {
    const PlaceCase& c = GetParam();
    TestApp();
    TempDir dir;
    const fs::path pages = dir.Write("scratch/pages.pdf", "%PDF-1.4\n%%EOF\n");
    if (*c.folder != '\0') fs::create_directories(dir.Path() / c.folder);
    if (c.code == EACCES) fs::permissions(dir.Path() / c.folder, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path target = dir.Path() / c.target;
    RecordingSink sink;
    const bool placed = AsOrdinaryUser(
        [&] { return PutPdfInPlace(pages, QString::fromStdString(target.string()), sink); });
    if (c.code == EACCES) fs::permissions(dir.Path() / c.folder, fs::perms::owner_all);
    EXPECT_FALSE(placed);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessagePrintFailedBecause});
    // A folder that refused is named beside the file.
    const std::string folder = c.code == EISDIR ? std::string() : target.parent_path().string();
    EXPECT_EQ(sink.messages[0].argument, SaveFailureText(FileError{target.string(), "", c.code, folder}));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, PlacePdf,
    ::testing::Values(PlaceCase{"missing_folder", "missing/out.pdf", "", ENOENT},
                      PlaceCase{"folder_in_its_place", "out.pdf", "out.pdf", EISDIR},
                      PlaceCase{"no_permission", "locked/out.pdf", "locked", EACCES}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A PDF printed over a file with a second name, where no record of the save
// can be kept: the file is replaced rather than overwritten, and told so as
// a save tells it (61923); the other name keeps the older PDF.
TEST(PrintToPdfFile, AFileReplacedInsteadOfOverwrittenIsToldSo) {
    TestApp();
    TempDir dir;
    ScopedStateHome home(dir.Path() / "state");
    fs::create_directories(SaveStateFolder());
    ::chmod(SaveStateFolder().c_str(), 0777);
    const fs::path pages = dir.Write("scratch/pages.pdf", "%PDF-1.4\n%%EOF\n");
    const fs::path target = dir.Write("out.pdf", "older pdf");
    fs::create_hard_link(target, dir.Path() / "linked.pdf");
    RecordingSink sink;
    ASSERT_TRUE(PutPdfInPlace(pages, QString::fromStdString(target.string()), sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSavedByReplacing});
    EXPECT_EQ(sink.messages[0].argument.rfind("( " + target.string() + " )\n", 0), 0u);
    EXPECT_EQ(ReadAll(target), "%PDF-1.4\n%%EOF\n");
    EXPECT_EQ(ReadAll(dir.Path() / "linked.pdf"), "older pdf");
}

// /proc is there and takes no new file from anyone, root included, whose
// new file it answers with "no such file": a print to a file there tells the
// folder as one that cannot be written, not as missing.
TEST(PrintToPdfFile, AFolderThatTakesNoFileIsNotToldMissing) {
    TestApp();
    TempDir dir;
    const fs::path pages = dir.Write("scratch/pages.pdf", "%PDF-1.4\n%%EOF\n");
    const fs::path target = "/proc/out.pdf";
    RecordingSink sink;
    EXPECT_FALSE(PutPdfInPlace(pages, QString::fromStdString(target.string()), sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessagePrintFailedBecause});
    const std::string missing =
        SaveFailureReason(FileError{"", "", ENOENT, (dir.Path() / "gone").string()});
    EXPECT_EQ(sink.messages[0].argument.find(missing.substr(0, missing.find(" ( "))),
              std::string::npos);
    EXPECT_NE(sink.messages[0].argument.find("( /proc )"), std::string::npos);
}

// In a window the print dialog takes the file's name. A name that cannot be
// written is told with the reason the command line gives (61704), not only
// as "not writable", and the dialog stays open for another name; a name that
// can be written prints.
struct DialogCase {
    const char* name;
    const char* file;    // within the test's folder
    const char* folder;  // made there first, without write permission ("" none)
    int code;
};

class PrintDialogName : public ::testing::TestWithParam<DialogCase> {};

TEST_P(PrintDialogName, ThatCannotBeWrittenIsToldWhy) {
    const DialogCase& c = GetParam();
    TestApp();
    TempDir dir;
    if (*c.folder != '\0') {
        fs::create_directory(dir.Path() / c.folder);
        fs::permissions(dir.Path() / c.folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const fs::path refused = dir.Path() / c.file;
    const fs::path written = dir.Path() / "out.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(refused.string()));
    RecordingSink sink;
    // A box the dialog shows itself is recorded and closed, so that a test
    // without the check ends instead of waiting for a click.
    QStringList dialogBoxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogBoxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            dialogBoxes << box->text();
            box->reject();
        }
    });
    closer.start(50);
    bool stayedOpen = false;
    int printed = 0;
    AsOrdinaryUser([&] {
        RunPrintCommand(
            printer, [](QPrinter&) { return 1; }, nullptr,
            [&](QPrinter& p, int, int) {
                ++printed;
                return PaintPages(p);
            },
            [&](QPrintDialog& dialog) {
                // The dialog offers its file printer once it is shown.
                dialog.show();
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
                auto* buttons = dialog.findChild<QDialogButtonBox*>();
                EXPECT_TRUE(name && name->isEnabled() && buttons);
                if (!name || !buttons) return false;
                buttons->button(QDialogButtonBox::Ok)->click();
                stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
                name->setText(QString::fromStdString(written.string()));
                buttons->button(QDialogButtonBox::Ok)->click();
                return dialog.result() == QDialog::Accepted;
            },
            sink);
        return 0;
    });
    FileError error;
    EXPECT_FALSE(AsOrdinaryUser([&] { return CanWriteFile(refused, &error); }));
    if (*c.folder != '\0') fs::permissions(dir.Path() / c.folder, fs::perms::owner_all);
    EXPECT_TRUE(dialogBoxes.isEmpty()) << dialogBoxes.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessagePrintFailedBecause});
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.folder, refused.parent_path().string());
    EXPECT_EQ(sink.messages[0].argument, SaveFailureText(error));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(ReadAll(written).rfind("%PDF-", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, PrintDialogName,
    ::testing::Values(DialogCase{"missing_folder", "missing/out.pdf", "", ENOENT},
                      DialogCase{"folder_without_permission", "locked/out.pdf", "locked", EACCES}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// The print dialog opens on A4 portrait, where a document takes 3 pages; its
// properties may turn the paper to landscape, where it takes 7. The pages
// printed are those of the paper chosen, the range typed counting them.
struct RangeCase {
    const char* name;
    bool landscape;   // the paper turned in the dialog's properties
    int from, to;     // the range typed; 0 0: every page
    int first, last;  // the pages printed; 0 0: none, and 61707 told
};

class RangeOnThePaperChosen : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeOnThePaperChosen, CountsThePagesOfThatPaper) {
    const RangeCase& c = GetParam();
    TestApp();
    QPrinter printer{QPrinter::HighResolution};
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    const auto pagesOn = [](QPrinter& p) {
        return p.pageLayout().orientation() == QPageLayout::Landscape ? 7 : 3;
    };
    int dialogMax = 0;
    std::vector<std::pair<int, int>> printed;
    RecordingSink sink;
    RunPrintCommand(
        printer, pagesOn, nullptr,
        [&](QPrinter&, int first, int last) {
            printed.emplace_back(first, last);
            return true;
        },
        [&](QPrintDialog& dialog) {
            dialogMax = dialog.maxPage();
            if (c.landscape) printer.setPageOrientation(QPageLayout::Landscape);
            if (c.from != 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(c.from, c.to);
            }
            return true;
        },
        sink);
    // Any page of any paper can be typed, up to the job's cap.
    EXPECT_EQ(dialogMax, kMaxPrintJobPages);
    if (c.first == 0) {
        EXPECT_TRUE(printed.empty());
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRangeOffThePages});
        EXPECT_EQ(sink.messages[0].argument, std::to_string(c.from) + " - " + std::to_string(c.to) +
                                                 " / " + std::to_string(pagesOn(printer)));
        return;
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(printed, (std::vector<std::pair<int, int>>{{c.first, c.last}}));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeOnThePaperChosen,
    ::testing::Values(RangeCase{"every_page_as_opened", false, 0, 0, 1, 3},
                      RangeCase{"every_page_of_landscape", true, 0, 0, 1, 7},
                      RangeCase{"range_beyond_portrait_on_landscape", true, 5, 6, 5, 6},
                      RangeCase{"range_held_to_the_last_page", true, 6, 9, 6, 7},
                      RangeCase{"range_held_to_portrait", false, 2, 6, 2, 3},
                      RangeCase{"range_from_the_first_page", true, 1, 2, 1, 2},
                      RangeCase{"range_past_every_page", false, 5, 6, 0, 0},
                      RangeCase{"range_just_past_the_last_page", false, 4, 4, 0, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

}  // namespace
