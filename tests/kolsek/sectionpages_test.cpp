// The pages of a section drawn on a painter device, which leaves out the
// borings and rulers a page cannot show, against the same pages drawn on a
// painter device that is given everything: the same pixels on every printed
// page and on the screen, for the sample section and the fixture of the
// reference pages (in its patterns and in bitmaps). And the pages a print
// takes of sections that the bundled sample becomes by one mistyped value:
// what stands far from the figure on pages of its own, a value beyond
// reason left out, the figure itself as it was.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "common/textfile.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectionsketch.h"
#include "kolsek/core/workfolder.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/platform/qtapp.h"
#include "tests/references/referencedraw.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDpi = 100;

fs::path Fixture(const char* name) {
    return fs::path(KOLV_SOURCE_DIR) / "tests/kolsek/fixtures" / name / "section.ksw";
}

fs::path Sample() { return fs::path(KOLV_SOURCE_DIR) / "samples" / "sample.ksw"; }

// The line `offset` lines after `marker` (after `then` below it, when given).
size_t LineAfter(const std::vector<std::string>& lines, const std::string& marker, int offset,
                 const std::string& then = "") {
    size_t at = std::find(lines.begin(), lines.end(), marker) - lines.begin();
    if (!then.empty()) at = std::find(lines.begin() + at, lines.end(), then) - lines.begin();
    return std::min(at + offset, lines.size() - 1);
}

// The section without boring block `block`: the blocks after it move up.
void RemoveBlock(std::vector<std::string>& lines, int block) {
    const size_t from = LineAfter(lines, "$$Z" + std::to_string(block), 0);
    size_t to = from + 1;
    while (to < lines.size() && lines[to].rfind("$$Z", 0) != 0) ++to;
    lines.erase(lines.begin() + from, lines.begin() + to);
    for (size_t k = from; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.size() > 3 && line.rfind("$$Z", 0) == 0 && std::isdigit(static_cast<unsigned char>(line[3]))) {
            lines[k] = "$$Z" + std::to_string(std::stoi(line.substr(3)) - 1);
        }
    }
}

// Comma-separated field `field` of `line` emptied.
std::string WithoutField(const std::string& line, int field) {
    size_t from = 0;
    for (int f = 1; f < field; ++f) from = line.find(',', from) + 1;
    const size_t to = line.find(',', from);
    return line.substr(0, from) + line.substr(to);
}

// Whether an image holds anything but white.
bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

// A painter device that draws whatever it is given, as a recording keeps it.
class GivenEverything : public QPainterDevice {
public:
    using QPainterDevice::QPainterDevice;
    bool LeavesOutWhatTheClipHides() const override { return false; }
};

class SectionPages : public ::testing::Test {
protected:
    // A data folder of its own: the settings and fonts as shipped, whatever
    // the window tests of this program changed in theirs.
    ScopedXdgFolders folders;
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

    // The section at `from` with `edit` made to its lines, written among the
    // test's files as `name`.
    fs::path Edited(const fs::path& from, const char* name,
                    const std::function<void(std::vector<std::string>&)>& edit) {
        std::vector<std::string> lines;
        EXPECT_TRUE(ReadTextLines(from, lines));
        edit(lines);
        std::string bytes;
        for (const std::string& line : lines) AppendLine(bytes, line);
        const fs::path path = files.Path() / name;
        EXPECT_TRUE(WriteFileAtomically(path, bytes));
        return path;
    }

    // Every printed page of the plan, as the painter device draws it at `dpi`.
    std::vector<QImage> PrintedPages(int dpi = kDpi, int from = 1) {
        const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
        const QSize page(paper.width * dpi * 10 / 254, paper.height * dpi * 10 / 254);
        std::vector<QImage> pages;
        for (int n = from; n <= plan.Pages(); ++n) {
            QImage image(page, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            {
                QPainterDevice device(painter, dpi, dpi);
                device.SetFaceMapper(DrawingFaceName);
                DrawPrintedSectionPage(device, state, plan, n, context);
            }
            painter.end();
            pages.push_back(image);
        }
        return pages;
    }

    // The plan of the open section, whose figure's pages must be those of
    // `sample` and its window open where the sample's opens (`sampleWindow`),
    // with `farPages` pages after them.
    SectionPrintPlan ExpectTheFigureOf(const SectionPrintPlan& sample,
                                       const std::pair<double, double>& sampleWindow,
                                       int farPages) {
        const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
        EXPECT_EQ(plan.columns, sample.columns);
        EXPECT_EQ(plan.bands, sample.bands);
        EXPECT_DOUBLE_EQ(plan.firstLeft, sample.firstLeft);
        EXPECT_DOUBLE_EQ(plan.firstTop, sample.firstTop);
        EXPECT_EQ(plan.Pages(), sample.Pages() + farPages);
        EXPECT_EQ(WindowStart(), sampleWindow);
        return plan;
    }

    // Where the window opens on the section.
    std::pair<double, double> WindowStart() {
        SectionPageWindow window;
        window.ShowFigureStart(state, state.Line);
        return {window.ScreenPageStart, window.ScreenTopY};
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

// A title note placed a page or more away from the figure is printed whole
// on the page of the grid that holds it, after the figure's pages, and the
// pages between that would carry nothing are not printed; it is told. Both
// sections are our one-boring section (a boring at 10 m, rulers at 0 and
// 30 m) with a note "断面 A-A'" that the engineer placed where only the page
// start or the figure top shows it; 19 m and 27 m a page, as their settings
// line says (what A4 portrait holds; the paper is left out, whose margins
// other tests change). The window opens on the figure.
TEST_F(SectionPages, ANoteFarFromTheFigureIsPrintedWholeOnItsOwnPage) {
    const struct {
        const char* name;
        double firstLeft;
        int columns;
        double firstTop;
        int bands;
        double noteLeft;  // the note's page
        double noteTop;
    } cases[] = {
        // The page start at -40 m shows a note at -30 m: the figure's pages
        // from -2 m to the ruler at 30 m, then the page from -40 m; the one
        // from -21 m is not printed.
        {"note-before-the-page-start", -2, 2, 17, 1, -40, 17},
        // The figure top at 60 m shows a note at 50 m, far above the boring's
        // flag: the figure's band from its flags, then the page from 70 m;
        // the one from 43 m is not printed.
        {"note-above-the-figure-top", -2, 2, 16, 1, -2, 70},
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
        const int notePage = c.columns * c.bands + 1;
        ASSERT_EQ(plan.Pages(), notePage);
        EXPECT_DOUBLE_EQ(plan.LeftOf(notePage), c.noteLeft);
        EXPECT_DOUBLE_EQ(plan.TopOf(notePage), c.noteTop);
        ASSERT_EQ(plan.far.size(), 1u);
        EXPECT_EQ(plan.far[0].kind, FarFromFigure::Kind::Note);
        EXPECT_EQ(plan.far[0].number, 2);
        // The window opens on the print's first page, the figure's.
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
        EXPECT_EQ(whole, std::vector<int>{notePage});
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

// One boring's far value never takes the figure from the page. A water
// level typed 120 m above the collar (1,200 mm of paper at 1:100, past the
// 32,767 pixels of a measuring device at 720 dpi) and an N value row at
// -250 m are measured where they lie: the print is the sample's pages, the
// window opens where it opens on the sample, and the far part is printed
// after them on the page it stands on (the level's, the N value's point at
// -250 m; not the nine its curve only crosses on the way down to the
// figure), none of them blank, and told.
TEST_F(SectionPages, AFarValueOfOneBoringNeverTakesTheFigureFromThePage) {
    Open(Sample());
    const SectionPrintPlan sample = PlanSectionPrint(state, state.Line);
    const auto sampleWindow = WindowStart();
    const struct {
        const char* name;
        int farPages;
        double farTop;  // the highest elevation the far part reaches, at least
    } cases[] = {
        {"water-level-far-above-the-collar", 1, 632.35},
        {"n-value-row-far-above-the-ground", 1, 762.2},  // the point 15 cm below the row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Fixture(c.name));
        const SectionPrintPlan plan = ExpectTheFigureOf(sample, sampleWindow, c.farPages);
        const SectionBox& b1 = BoringDrawingBoxes(state)[1];
        EXPECT_TRUE(std::isfinite(b1.top) && std::isfinite(b1.bottom) && std::isfinite(b1.left) &&
                    std::isfinite(b1.right));
        EXPECT_LE(b1.top, -c.farTop);
        ASSERT_EQ(plan.far.size(), 1u);
        EXPECT_EQ(plan.far[0].kind, FarFromFigure::Kind::Boring);
        EXPECT_EQ(plan.far[0].number, 1);
        for (const QImage& page : PrintedPages(30, sample.Pages() + 1)) EXPECT_FALSE(Blank(page));
    }
    // The figure's pages are those of the boring without the level.
    Open(Fixture("water-level-far-above-the-collar"));
    const std::vector<QImage> pages = PrintedPages();
    Open(Edited(Fixture("water-level-far-above-the-collar"), "no-level.ksw",
                [](std::vector<std::string>& lines) { lines[LineAfter(lines, "$$Z1", 5)].clear(); }));
    const std::vector<QImage> without = PrintedPages();
    ASSERT_EQ(pages.size(), without.size() + 1);
    for (size_t n = 0; n < without.size(); ++n) EXPECT_TRUE(pages[n] == without[n]) << "page " << n + 1;
}

// A note typed 5 km off (along, above, below, or along and above) and a
// sketch point typed 5 km along: the figure's pages are the sample's, then
// only the page the note or the point stands on, carrying it (not the
// pages the sketch's line only crosses on its way there); the note or the
// point is told.
TEST_F(SectionPages, WhatStandsFarIsToldAndPrintedOnlyWhereItStands) {
    Open(Sample());
    const SectionPrintPlan sample = PlanSectionPrint(state, state.Line);
    const std::vector<QImage> samplePages = PrintedPages();
    const auto sampleWindow = WindowStart();
    const struct {
        const char* name;
        int farPages;
        FarFromFigure::Kind kind;
        int number;
        bool figureAsTheSample;  // a far note leaves the figure's pages as they were
    } cases[] = {
        {"note-five-km-along", 1, FarFromFigure::Kind::Note, 1, true},
        {"note-five-km-above", 1, FarFromFigure::Kind::Note, 1, true},
        {"note-five-km-below", 1, FarFromFigure::Kind::Note, 1, true},
        {"note-five-km-along-and-above", 1, FarFromFigure::Kind::Note, 1, true},
        // The line over the borings' ground from 35 m on to 5,060 m: the
        // page from 5,052 m in its band.
        {"sketch-point-five-km-along", 1, FarFromFigure::Kind::Point, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Fixture(c.name));
        const SectionPrintPlan plan = ExpectTheFigureOf(sample, sampleWindow, c.farPages);
        ASSERT_EQ(plan.far.size(), 1u);
        EXPECT_EQ(plan.far[0].kind, c.kind);
        EXPECT_EQ(plan.far[0].number, c.number);
        for (const QImage& page : PrintedPages(30, sample.Pages() + 1)) EXPECT_FALSE(Blank(page));
        if (!c.figureAsTheSample) continue;
        const std::vector<QImage> pages = PrintedPages();
        for (int n = 0; n < sample.Pages(); ++n) EXPECT_TRUE(pages[n] == samplePages[n]) << "page " << n + 1;
    }
}

// A value beyond reason is told with its boring and field, and neither
// stretches nor blanks the print: every page is that of the section without
// it, which for a boring's distance, elevation or depth is the section
// without that boring, and for a value of its log's copy the copy without
// the value. The window opens alike.
TEST_F(SectionPages, AValueBeyondReasonPrintsAsTheSectionWithoutIt) {
    using Edit = std::function<void(std::vector<std::string>&)>;
    const Edit withoutB1 = [](std::vector<std::string>& lines) { RemoveBlock(lines, 1); };
    const struct {
        const char* name;
        Edit without;
        int leftOut;  // the boring that takes no place; 0: none
    } cases[] = {
        {"depth-of-25-km", withoutB1, 1},
        {"elevation-of-30000-m", withoutB1, 1},
        {"elevation-of-1e300", withoutB1, 1},
        {"distance-of-1e8-m", [](std::vector<std::string>& lines) { RemoveBlock(lines, 3); }, 3},
        {"n-value-of-1e300",
         [](std::vector<std::string>& lines) {
             const size_t row = LineAfter(lines, "$$Z1", 1, "$$C");
             lines[row] = WithoutField(lines[row], 2);
         },
         0},
        {"layer-pattern-of-1e300",
         [](std::vector<std::string>& lines) {
             const size_t row = LineAfter(lines, "$$Z1", 1, "$$A");
             lines[row] = WithoutField(lines[row], 5);
         },
         0},
        // A note or sketch point beyond the section's reach: no page with
        // nothing on it, no distance of 300 digits told as far.
        {"note-along-at-1e300",
         [](std::vector<std::string>& lines) {
             lines[LineAfter(lines, "$$Z HY", 1)] = "-9999.90,-9999.90,,";
         },
         0},
        {"sketch-point-along-at-1e300",
         [](std::vector<std::string>& lines) {
             lines[LineAfter(lines, "$$Z PO", 3)] = "-9999.90,-9999.90,3";
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        Open(Fixture(c.name));
        EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageNumbersNotDrawable});
        // Not even measured where it cannot stand.
        if (c.leftOut != 0) {
            EXPECT_TRUE(BoringDrawingBoxes(state)[c.leftOut].empty);
        }
        const std::vector<QImage> pages = PrintedPages();
        const auto window = WindowStart();
        EXPECT_TRUE(PlanSectionPrint(state, state.Line).far.empty());
        sink.messages.clear();
        Open(Edited(Fixture(c.name), "without.ksw", c.without));
        EXPECT_TRUE(sink.messages.empty());
        const std::vector<QImage> without = PrintedPages();
        EXPECT_EQ(window, WindowStart());
        ASSERT_EQ(pages.size(), without.size());
        for (size_t n = 0; n < pages.size(); ++n) EXPECT_TRUE(pages[n] == without[n]) << "page " << n + 1;
    }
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
