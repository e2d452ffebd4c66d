// A print to a PDF file through the print command of the windows: the file is
// replaced only by a whole PDF, and a print whose writes failed keeps the old
// file and says so.

#include <gtest/gtest.h>

#include <cerrno>

#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "platform/printcommands.h"
#include "resources/savemessages.h"
#include "tests/platform/qtapp.h"
#include "tests/support/filesizelimit.h"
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
              PagesCutShortText(run.target.string(), fs::temp_directory_path()));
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
    const bool placed = PutPdfInPlace(pages, QString::fromStdString(target.string()), sink);
    if (c.code == EACCES) fs::permissions(dir.Path() / c.folder, fs::perms::owner_all);
    if (c.code == EACCES && placed) GTEST_SKIP() << "the folder could be written (root)";
    EXPECT_FALSE(placed);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessagePrintFailedBecause});
    EXPECT_EQ(sink.messages[0].argument, SaveFailureText(FileError{target.string(), "", c.code}));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, PlacePdf,
    ::testing::Values(PlaceCase{"missing_folder", "missing/out.pdf", "", ENOENT},
                      PlaceCase{"folder_in_its_place", "out.pdf", "out.pdf", EISDIR},
                      PlaceCase{"no_permission", "locked/out.pdf", "locked", EACCES}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
