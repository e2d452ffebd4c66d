// A print to a PDF file through the print command of the windows: the file is
// replaced only by a whole PDF, and a print whose writes failed keeps the old
// file and says so.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "platform/printcommands.h"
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
    ASSERT_EQ(run.sink.Ids(), std::vector<int>{61701});
    EXPECT_EQ(run.sink.messages[0].argument, run.target.string());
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
        EXPECT_EQ(run.sink.Ids(), std::vector<int>{61701});
    }
}

}  // namespace
