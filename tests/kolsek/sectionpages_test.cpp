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
#include "common/recordingdevice.h"
#include "common/textfile.h"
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

// A title note the window shows is printed whole on a page of the grid,
// which reaches it as it reaches the borings. Both sections are our
// one-boring section (a boring at 10 m, rulers at 0 and 30 m) with a note
// "断面 A-A'" that the engineer placed where only the page start or the figure
// top shows it; 19 m and 27 m a page, as their settings line says (what A4
// portrait holds; the paper is left out, whose margins other tests change).
TEST_F(SectionPages, ANoteTheWindowShowsIsPrintedWhole) {
    const struct {
        const char* name;
        double firstLeft;
        int columns;
        double firstTop;
        int bands;
    } cases[] = {
        // The page start at -40 m shows a note at -30 m: the pages count from
        // there, 4 of them to the ruler at 30 m, as the window pages.
        {"note-before-the-page-start", -40, 4, 17, 1},
        // The figure top at 60 m shows a note at 50 m, far above the boring's
        // flag: the bands start at that top, 3 of them down to the boring's
        // bottom at -7.7 m.
        {"note-above-the-figure-top", -2, 2, 60, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path section = fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures" / c.name / "section.ksw";
        ASSERT_TRUE(OpenSectionFile(section, state.Work, state, sink));
        LoadSketchData(state, state.Work);
        const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
        EXPECT_DOUBLE_EQ(plan.firstLeft, c.firstLeft);
        EXPECT_EQ(plan.columns, c.columns);
        EXPECT_DOUBLE_EQ(plan.firstTop, c.firstTop);
        EXPECT_EQ(plan.bands, c.bands);
        // The window opens on the print's first page.
        SectionPageWindow window;
        window.ShowFigureStart(state, state.Line);
        EXPECT_DOUBLE_EQ(window.ScreenPageStart, c.firstLeft);
        EXPECT_DOUBLE_EQ(window.ScreenTopY, -c.firstTop);

        // The pages whose clip holds the note's text whole, by the recording
        // device's metrics (half the font's height a byte).
        std::vector<int> whole;
        for (int page = 1; page <= plan.Pages(); ++page) {
            RecordingDevice dc(kDpi, kDpi);
            DrawPrintedSectionPage(dc, state, plan, page, context);
            DevRect clip{};
            for (const DrawRecord& r : dc.Records()) {
                if (r.kind == RecordKind::Clip) clip = r.rect;
                // The note's text in the file's code page ends so.
                if (r.kind != RecordKind::Text || !r.text.ends_with(" A-A'")) continue;
                const DevPoint p = r.points[0];
                const int right = p.x + static_cast<int>(r.text.size()) * r.font.height / 2;
                if (clip.left <= p.x && right <= clip.right && clip.top <= p.y &&
                    p.y + r.font.height <= clip.bottom) {
                    whole.push_back(page);
                }
            }
        }
        EXPECT_EQ(whole, std::vector<int>{1});
    }
}

// A water level no boring reaches (1e300 m, told when the file opens) shows
// no mark and stretches no page: the section prints the pages of the same
// boring without a level, not its 1,000-page bound. Both copies give their
// pages' spans (19 m and 27 m), which a line without them takes from the
// paper and the section opened before.
TEST_F(SectionPages, AnAbsurdWaterLevelOpensNoPage) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(
        fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures/absurd-depths-in-a-log/section.ksw",
        bytes));
    const std::string line = "100,100,12,-8,1,-2,0,0,17.00,0,0,,0,0,2,1,0,  Ro5\r\n";
    const std::string spans = "100,100,12,-8,1,-2,19,0,17.00,27,0,,0,0,2,1,0,  Ro5\r\n";
    const std::string level = "\r\nB-1\r\n1.0\r\n1e300\r\n";
    const size_t lineAt = bytes.find(line);
    const size_t levelAt = bytes.find(level);
    ASSERT_NE(lineAt, std::string::npos);
    ASSERT_NE(levelAt, std::string::npos);
    auto copy = [&](const char* name, const std::string& levelText) {
        const fs::path path = files.Path() / name;
        EXPECT_TRUE(WriteFileAtomically(
            path, bytes.substr(0, lineAt) + spans +
                      bytes.substr(lineAt + line.size(), levelAt - lineAt - line.size()) +
                      "\r\nB-1\r\n1.0\r\n" + levelText + "\r\n" +
                      bytes.substr(levelAt + level.size())));
        return path;
    };
    auto plan = [&](const fs::path& section) {
        Open(section);
        return PlanSectionPrint(state, state.Line);
    };
    const SectionPrintPlan got = plan(copy("absurd.ksw", "1e300"));
    const SectionPrintPlan expected = plan(copy("without-a-level.ksw", ""));
    EXPECT_EQ(got.columns, expected.columns);
    EXPECT_EQ(got.bands, expected.bands);
    EXPECT_DOUBLE_EQ(got.firstTop, expected.firstTop);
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
