// The comparison of two PDF files that the print tests rest on: two files
// that draw the same compare equal, and a file on another paper, with a page
// fewer, a line moved, another text or another font is told apart.

#include "tests/platform/pdfpages.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

// Draws small PDFs with Qt and checks what ComparePdfPages and ReadPdfPages say about them. A
// Drawing holds what can vary in one file, and Write turns it into pages. The default Drawing is
// the expected side of every comparison, and a Case changes at most one field of it through With,
// so a report can be put down to that field. The numbers in the reading test rest on the same
// defaults.
struct Drawing {
    QPageSize::PageSizeId paper = QPageSize::A4;
    int pages = 2;
    int lineEnd = 3000;
    const char* text = "12.60";
    const char* family = "IPAMincho";
};

// The painter is declared after the writer and so is destroyed first, which ends the document; the
// file is whole only once this returns.
void Write(const std::filesystem::path& file, const Drawing& d) {
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(d.paper));
    QPainter painter(&writer);
    for (int page = 1; page <= d.pages; ++page) {
        // Painting starts on a first page already there, so two pages take one newPage.
        if (page > 1) writer.newPage();
        // The end's height follows the page number: flat at 100 on page 1, sloping to 200 on page
        // 2, so the two pages differ.
        painter.drawLine(100, 100, d.lineEnd, 100 * page);
        painter.drawRect(200, 300, 1500, 800);
        painter.setFont(QFont(QString::fromLatin1(d.family), 12));
        painter.drawText(400, 1500, QString::fromLatin1(d.text));
    }
}

struct Case {
    const char* name;
    Drawing drawing;
    const char* report;  // how the report starts; "" for the same pages
};

class ComparePdfPagesTest : public testing::TestWithParam<Case> {};

TEST_P(ComparePdfPagesTest, TellsTheFirstDifference) {
    TestApp();
    TempDir dir;
    const std::filesystem::path expected = dir.Path() / "expected.pdf";
    const std::filesystem::path actual = dir.Path() / "actual.pdf";
    Write(expected, Drawing{});
    Write(actual, GetParam().drawing);
    const std::string report = ComparePdfPages(expected, actual);
    const std::string start = GetParam().report;
    // An empty start would match any report as a prefix, so equal files need the exact comparison.
    if (start.empty()) {
        EXPECT_EQ(report, "");
    } else {
        EXPECT_EQ(report.substr(0, start.size()), start) << report;
    }
}

// Takes a plain function pointer, so the lambdas passed in cannot capture.
Drawing With(void (*change)(Drawing&)) {
    Drawing d;
    change(d);
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComparePdfPagesTest,
    testing::Values(
        Case{"TheSameDrawing", Drawing{}, ""},
        Case{"AnotherPaper", With([](Drawing& d) { d.paper = QPageSize::A3; }), "page 1 paper"},
        Case{"APageFewer", With([](Drawing& d) { d.pages = 1; }), "pages: 2 expected, 1"},
        Case{"ALineMoved", With([](Drawing& d) { d.lineEnd = 3001; }), "page 1 drawing"},
        Case{"AnotherText", With([](Drawing& d) { d.text = "12.61"; }), "page 1 drawing"},
        Case{"AnotherFont", With([](Drawing& d) { d.family = "IPAGothic"; }), "page 1 fonts"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ReadPdfPages, ReadsEveryPageWithItsPaperAndDrawing) {
    TestApp();
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "two.pdf";
    Write(file, Drawing{});
    std::vector<PdfPage> pages;
    std::string error;
    ASSERT_TRUE(ReadPdfPages(file, pages, error)) << error;
    // Stops the test here on a wrong count, before pages[0] and pages[1] are indexed.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].paper, "0 0 595.000000 842.000000");
    // The line starts where it was drawn (device pixels), and the text is shown.
    EXPECT_NE(pages[0].content.find("\n100 99.9500000 m\n3000 99.9500000 l\n"), std::string::npos)
        << pages[0].content;
    EXPECT_NE(pages[0].content.find(" Tj\n"), std::string::npos) << pages[0].content;
    EXPECT_NE(pages[1].fonts.find("IPAMincho"), std::string::npos) << pages[1].fonts;
}

TEST(ReadPdfPages, AFileThatIsNoPdfIsReported) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("notes.pdf", "shopping list\n");
    std::vector<PdfPage> pages;
    std::string error;
    EXPECT_FALSE(ReadPdfPages(file, pages, error));
    EXPECT_NE(error.find("notes.pdf"), std::string::npos) << error;
    // A file that cannot be read must not pass as equal, even to itself.
    EXPECT_NE(ComparePdfPages(file, file), "");
}

}  // namespace
