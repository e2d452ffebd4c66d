// The pages of a section drawn on a painter device, which leaves out the
// borings and rulers a page cannot show, against the same pages drawn on a
// painter device that is given everything: the same pixels on every printed
// page and on the screen, for the sample section and the fixture of the
// reference pages (in its patterns and in bitmaps).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "common/messagesink.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectionsketch.h"
#include "kolsek/core/workfolder.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"
#include "tests/platform/qtapp.h"
#include "tests/references/referencedraw.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDpi = 100;

// A painter device that draws whatever it is given, as a recording keeps it.
class GivenEverything : public QPainterDevice {
public:
    using QPainterDevice::QPainterDevice;
    bool LeavesOutWhatTheClipHides() const override { return false; }
};

class SectionPages : public ::testing::Test {
protected:
    TempDir files;
    RecordingSink sink;
    std::unique_ptr<SectionSetup> setup;
    std::unique_ptr<WorkFolder> work = WorkFolder::CreatePrivate();
    SectionState state;
    SectionDrawContext context;
    PaperMm paper;

    void SetUp() override {
        TestApp();
        setup = std::make_unique<SectionSetup>(fs::path(KOLSEK_SHIPPED_DATA_DIR),
                                               fs::path(KOLV_SHIPPED_DATA_DIR), sink);
        setup->LoadSystemSetup(state, false);
        ASSERT_TRUE(work);
        state.Work = SectionWorkFiles::In(work->Path());
    }

    void Open(const fs::path& section) {
        ASSERT_TRUE(OpenSectionFile(section, state.Work, state, sink));
        LoadSketchData(state, state.Work);
        paper = SectionStartPaperMm(state.System);
        ApplyPaperMm(state, paper.width, paper.height);
        state.Line = LineForPaper(state.Line, state.System, paper);
    }

    // Draws into an image of `size` whose device origin lies at `scroll`.
    template <class Device>
    QImage Draw(QSize size, QPoint scroll, const std::function<void(DrawDevice&)>& draw) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-scroll);
        {
            Device device(painter, kDpi, kDpi);
            device.SetFaceMapper(DrawingFaceName);
            draw(device);
        }
        painter.end();
        return image;
    }

    // Every printed page and a screen page at a few scroll positions, with
    // and without leaving out: the same pixels.
    void ExpectTheSamePixels() {
        const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
        const QSize page(paper.width * kDpi * 10 / 254, paper.height * kDpi * 10 / 254);
        for (int n = 1; n <= plan.Pages(); ++n) {
            const auto draw = [&](DrawDevice& dc) { DrawPrintedSectionPage(dc, state, plan, n, context); };
            EXPECT_TRUE(Draw<QPainterDevice>(page, QPoint(), draw) ==
                        Draw<GivenEverything>(page, QPoint(), draw))
                << "page " << n;
        }

        context.Window.ResetFrom(state.Line);
        context.Window.ScreenPageStart = plan.LeftOf(1);
        context.Window.ScreenTopY = -plan.TopOf(1);
        for (const QPoint scroll : {QPoint(0, 0), QPoint(300, 200), QPoint(500, 700)}) {
            const auto draw = [&](DrawDevice& dc) {
                SectionTransform st;
                SetSectionDevice(st, state, kDpi, kDpi);
                DrawSection(dc, state, st, context);
            };
            EXPECT_TRUE(Draw<QPainterDevice>(QSize(400, 300), scroll, draw) ==
                        Draw<GivenEverything>(QSize(400, 300), scroll, draw))
                << scroll.x() << "," << scroll.y();
        }
    }
};

TEST_F(SectionPages, TheSampleSectionDrawsTheSamePixels) {
    Open(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw");
    ExpectTheSamePixels();
}

// Its first column's boring goes deep enough to need a second band, which
// the shallow boring of the last column does not reach: that page holds only
// elevation lines and the ruler that closes the section, and is printed all
// the same, as the pages are taped together.
TEST_F(SectionPages, TheSampleSectionPrintsEveryPageOfItsGrid) {
    Open(fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw");
    const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
    ASSERT_EQ(plan.columns, 4);
    ASSERT_EQ(plan.bands, 2);
    ASSERT_EQ(plan.Pages(), 8);
    EXPECT_DOUBLE_EQ(plan.LeftOf(4), plan.firstLeft + 3 * plan.columnStep);
    EXPECT_DOUBLE_EQ(plan.TopOf(4), plan.firstTop);
    EXPECT_DOUBLE_EQ(plan.LeftOf(8), plan.firstLeft + 3 * plan.columnStep);
    EXPECT_DOUBLE_EQ(plan.TopOf(8), plan.firstTop - plan.bandStep);
}

TEST_F(SectionPages, TheFixtureDrawsTheSamePixelsInPatternsAndInBitmaps) {
    fs::path file;
    std::string error;
    ASSERT_TRUE(WriteSectionFixture(files.Path(), file, error)) << error;
    Open(file);
    state.System.NValueTextPos = 1;
    state.System.RqdValueShown = 1;
    state.System.CoreLengthValueShown = 1;
    state.System.LugeonValueMode = 2;
    ExpectTheSamePixels();
    state.System.PatternSource = 3;
    context.LoadBitmap = StripeBitmap;
    ExpectTheSamePixels();
}

}  // namespace
