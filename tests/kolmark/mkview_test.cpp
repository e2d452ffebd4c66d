// The label window offscreen: the title, a log opened into the view, paging
// by key within the label pages, File New, and printing that leaves the view
// on the last page printed.

#include "kolmark/mkview.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>

#include "kolmark/core/labelsetup.h"
#include "kolmark/mkmainframe.h"
#include "platform/qtext.h"
#include "resources/labeltexts.h"
#include "tests/platform/qtapp.h"
#include "tests/support/tempdir.h"

namespace {

const QString kSample = QStringLiteral(KOLV_SOURCE_DIR "/samples/sample.kvw");

TEST(LabelWindow, OpensALogPagesAndPrintsThroughOnePath) {
    TestApp();
    CMkMainFrame frame{std::filesystem::path(KOLMARK_SHIPPED_DATA_DIR)};
    EXPECT_EQ(frame.windowTitle(), ToQString(LabelWindowTitle()));
    ASSERT_TRUE(frame.OpenDocumentFile(kSample));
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

}  // namespace
