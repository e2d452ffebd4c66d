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
#include "common/printjoblimit.h"
#include "common/recordingdevice.h"
#include "common/textfile.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectionsketch.h"
#include "kolsek/core/workfolder.h"
#include "kolsek/sectionprinting.h"
#include "logstore/fontslots.h"
#include "platform/qpainterdevice.h"
#include "platform/qtext.h"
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

// A sketch layer added as the first, right after the line that opens the
// layers (the last line of a section file that has none).
void AddSketchLayer(std::vector<std::string>& lines, const std::string& layer) {
    const auto at = std::find(lines.begin(), lines.end(), "$$Z SO");
    lines.insert(at == lines.end() ? at : at + 1, layer);
}

// Comma-separated field `field` of `line` set to `value`.
std::string WithField(const std::string& line, int field, const std::string& value) {
    size_t from = 0;
    for (int f = 1; f < field; ++f) from = line.find(',', from) + 1;
    const size_t to = line.find(',', from);
    return line.substr(0, from) + value + (to == std::string::npos ? "" : line.substr(to));
}

// Comma-separated field `field` of `line` emptied.
std::string WithoutField(const std::string& line, int field) {
    size_t from = 0;
    for (int f = 1; f < field; ++f) from = line.find(',', from) + 1;
    const size_t to = line.find(',', from);
    return line.substr(0, from) + line.substr(to);
}

// The sample as it was tried: a title note over B-1 and a small sketch, a
// line over the three borings' grounds.
void AddNoteAndSketch(std::vector<std::string>& lines) {
    lines[LineAfter(lines, "$$Z HY", 1)] = "100.00,-515.00,A-A',1";
    lines[LineAfter(lines, "$$Z PO", 1)] = "100.00,-512.35,1";
    lines[LineAfter(lines, "$$Z PO", 2)] = "350.00,-509.80,2";
    lines[LineAfter(lines, "$$Z PO", 3)] = "600.00,-510.90,3";
    AddSketchLayer(lines, "1,0x0000ff,1,1,1,2,3,");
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

// A print's target that puts nothing on paper: it counts the pages and calls
// `atPage`, when given, while each is printed.
class PagesOnly : public SectionPageTarget {
public:
    explicit PagesOnly(PaperMm paper, std::function<void()> atPage = {})
        : paper_(paper), atPage_(std::move(atPage)) {}
    PaperMm Paper() const override { return paper_; }
    int Dpi() const override { return kDpi; }
    bool Begin(MessageSink&) override { return true; }
    void DrawPage(const std::function<void(DrawDevice&)>&) override {
        ++pages;
        if (atPage_) atPage_();
    }
    bool End(MessageSink&) override { return true; }
    int pages = 0;

private:
    PaperMm paper_;
    std::function<void()> atPage_;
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

    // What message `id` said (UTF-8) after the file it names, or nothing.
    std::string Told(int id) const {
        for (const Message& m : sink.messages) {
            if (m.id != id) continue;
            const std::string told = ToQString(m.argument).toStdString();
            return told.starts_with("( ") ? told.substr(told.find('\n') + 1) : told;
        }
        return std::string();
    }

    // The printed pages of the plan on which `holds` a text drawn there,
    // given the page's clip.
    std::vector<int> PagesWhere(
        const std::function<bool(const DrawRecord&, const DevRect&)>& holds) {
        const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
        std::vector<int> pages;
        for (int page = 1; page <= plan.Pages(); ++page) {
            RecordingDevice dc(kDpi, kDpi);
            DrawPrintedSectionPage(dc, state, plan, page, context);
            DevRect clip{};
            for (const DrawRecord& r : dc.Records()) {
                if (r.kind == RecordKind::Clip) clip = r.rect;
                if (r.kind != RecordKind::Text || !holds(r, clip)) continue;
                if (pages.empty() || pages.back() != page) pages.push_back(page);
            }
        }
        return pages;
    }

    // Those that draw a text holding `part` with its point inside the page.
    std::vector<int> PagesDrawing(const std::string& part) {
        return PagesWhere([&](const DrawRecord& r, const DevRect& clip) {
            const DevPoint p = r.points[0];
            return r.text.find(part) != std::string::npos && clip.left <= p.x && p.x < clip.right &&
                   clip.top <= p.y && p.y < clip.bottom;
        });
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
        const std::vector<int> whole = PagesWhere([](const DrawRecord& r, const DevRect& clip) {
            // The note's text in the file's code page ends so.
            if (!r.text.ends_with(" A-A'")) return false;
            const DevPoint p = r.points[0];
            const int right = p.x + static_cast<int>(r.text.size()) * r.font.height / 2;
            return clip.left <= p.x && right <= clip.right && clip.top <= p.y &&
                   p.y + r.font.height <= clip.bottom;
        });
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

// One boring's far value never takes the figure from the page, and what
// is told of it names the value that sets it there. A water level typed
// 120 m above the collar (1,200 mm of paper at 1:100, past the 32,767
// pixels of a measuring device at 720 dpi), an N value's row typed 250.15
// for 25.15 and the last layer's bottom typed 250.00 for 30.00 (both less
// than ten pages below the rest of the log, so its pages would reach them)
// are measured where they lie: the print is the sample's pages, the window
// opens where it opens on the sample, and the far part is printed after
// them on the pages it stands on (the level's; the N value's point, not the
// eight its curve only crosses on the way down from the figure; the
// column's pattern as far down as it is drawn and the end of its outline),
// none of them blank. It is told by the
// level's field, or by the row of the log: not by the water level drawn
// along with the column.
TEST_F(SectionPages, AFarValueOfOneBoringNeverTakesTheFigureFromThePage) {
    Open(Sample());
    const SectionPrintPlan sample = PlanSectionPrint(state, state.Line);
    const auto sampleWindow = WindowStart();
    const struct {
        const char* name;
        fs::path section;
        int farPages;
        double highest;  // the elevation the far part reaches up to, at least
        double lowest;   // and down to, at most
        size_t parts;    // the far parts told
        int field;
        const char* logRow;
    } cases[] = {
        {"water-level-far-above-the-collar", Fixture("water-level-far-above-the-collar"), 1,
         632.35, 482.35, 1, 5, ""},
        {"n-value-row-250.15", Edited(Sample(), "n.ksw",
                                      [](std::vector<std::string>& lines) {
                                          const size_t row = LineAfter(lines, "$$Z1", 25, "$$C");
                                          lines[row] = WithField(lines[row], 1, "250.15");
                                      }),
         1, 512.35, 262.2, 1, 0, "\uff2e\u5024 25 \u884c\u76ee (250.15)"},
        {"last-layer-250.00", Edited(Sample(), "layer.ksw",
                                     [](std::vector<std::string>& lines) {
                                         const size_t row = LineAfter(lines, "$$Z1", 12, "$$A");
                                         lines[row] = WithField(lines[row], 1, "250.00");
                                     }),
         4, 512.35, 262.35, 2, 0, "\u5730\u8cea \u8272\u8abf 12 \u884c\u76ee (250.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.section);
        const SectionPrintPlan plan = ExpectTheFigureOf(sample, sampleWindow, c.farPages);
        const SectionBox& b1 = BoringDrawingBoxes(state)[1];
        EXPECT_TRUE(std::isfinite(b1.top) && std::isfinite(b1.bottom) && std::isfinite(b1.left) &&
                    std::isfinite(b1.right));
        EXPECT_LE(b1.top, -c.highest);
        EXPECT_GE(b1.bottom, -c.lowest);
        ASSERT_EQ(plan.far.size(), c.parts);
        for (const FarFromFigure& far : plan.far) {
            EXPECT_EQ(far.kind, FarFromFigure::Kind::Boring);
            EXPECT_EQ(far.number, 1);
            EXPECT_EQ(far.field, c.field);
            EXPECT_EQ(ToQString(far.logRow).toStdString(), c.logRow);
        }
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
        // The ruler that closes the section, the last row placed, sizes no plan.
        {"closing-ruler-at-50000.01-m",
         [](std::vector<std::string>& lines) { RemoveBlock(lines, 4); }, 4},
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

// A row whose distance is no number (a word, "nan", "inf", an empty field,
// the start ruler's too) is told with the text found there and left out: every
// other row prints as it would without it, the title note and the sketch
// over the borings with them, none of them told as far from the figure.
TEST_F(SectionPages, ARowWhoseDistanceIsNoNumberIsLeftOutAndTheRestPrints) {
    const struct {
        const char* name;
        int block;
        const char* told;
    } cases[] = {
        {"distance-a-word", 1,
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u9805\u76ee 1 \u300cabc\u300d"},
        {"distance-nan", 1,
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u9805\u76ee 1 \u300cnan\u300d"},
        {"distance-inf", 1,
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u9805\u76ee 1 \u300cinf\u300d"},
        {"start-ruler-without-a-distance", 0,
         "\u67f1\u72b6\u56f3 0 \u884c\u76ee \u9805\u76ee 1 \u300c\u300d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        Open(Edited(Fixture(c.name), "with.ksw", AddNoteAndSketch));
        EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageNumbersNotDrawable});
        EXPECT_EQ(Told(kMessageNumbersNotDrawable), c.told);
        EXPECT_TRUE(PlanSectionPrint(state, state.Line).far.empty());
        const std::vector<QImage> pages = PrintedPages();
        const auto window = WindowStart();
        Open(Edited(Fixture(c.name), "without.ksw", [&](std::vector<std::string>& lines) {
            RemoveBlock(lines, c.block);
            AddNoteAndSketch(lines);
        }));
        const std::vector<QImage> without = PrintedPages();
        EXPECT_EQ(window, WindowStart());
        ASSERT_EQ(pages.size(), without.size());
        for (size_t n = 0; n < pages.size(); ++n)
            EXPECT_TRUE(pages[n] == without[n]) << "page " << n + 1;
    }
}

// A value inside the rules that sets a boring, a ruler, a mark, a note or a
// sketch point more than a page apart from the rest: the figure's pages are
// the sample's, where the window opens as on the sample; what stands apart
// is printed after them on pages of its own, each carrying it, and is told
// by the field that sets it apart; a field that holds no number (read as 0)
// is told when the file opens. No page is without ink.
TEST_F(SectionPages, WhatAValueSetsApartIsPrintedAfterTheFigureAndTold) {
    Open(Sample());
    const SectionPrintPlan sample = PlanSectionPrint(state, state.Line);
    const auto sampleWindow = WindowStart();
    using K = FarFromFigure::Kind;
    struct Apart {
        K kind;
        int number;
        int field;
    };
    const struct {
        const char* name;
        int farPages;
        std::vector<Apart> apart;
        const char* toldOnOpening;  // nothing: no message
        const char* printedThere;   // a text of what stands apart, on its pages only
    } cases[] = {
        // B-1 typed 5123.5 for 512.35, or 20,000 m up, or without an
        // elevation: whole, on the two bands its 30 m take.
        {"elevation-of-5123.5-m", 2, {{K::Boring, 1, 7}}, nullptr, "No.B-1"},
        {"elevation-of-20000-m", 2, {{K::Boring, 1, 7}}, nullptr, "No.B-1"},
        {"elevation-empty",
         2,
         {{K::Boring, 1, 7}},
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u9805\u76ee 7 \u300c\u300d",
         "No.B-1"},
        // 20 km before the section's start: its page, before the figure's.
        {"distance-of-minus-20000.1-m", 2, {{K::Boring, 1, 1}}, nullptr, "No.B-1"},
        // B-2 placed at 30 km, and the ruler the placement closes the
        // section with 10 m after it: their pages on the figure's bands.
        {"boring-placed-at-30000-m", 2, {{K::Boring, 3, 1}, {K::Boring, 4, 1}}, nullptr, "No.B-2"},
        // The same without an elevation: B-2 at 0 m on the two bands there,
        // the ruler on the figure's.
        {"boring-without-an-elevation-placed-at-30000-m",
         4,
         {{K::Boring, 3, 1}, {K::Boring, 4, 1}},
         "\u67f1\u72b6\u56f3 3 \u884c\u76ee \u300cB-2\u300d \u9805\u76ee 7 \u300c\u300d",
         "No.B-2"},
        {"closing-ruler-at-50000-m", 2, {{K::Boring, 4, 1}}, nullptr, nullptr},
        // A water-mark code of 0.999999: the mark 10 km to the left.
        {"water-mark-code-0.999999", 1, {{K::Boring, 1, 4}}, nullptr, nullptr},
        // A note and a sketch point without a height, at 0 m.
        {"note-without-a-height",
         1,
         {{K::Note, 1, 0}},
         "\u6a19\u984c\u8a18\u4e8b 1 Y \u300c\u300d",
         "A-A"},
        {"sketch-point-without-a-height",
         1,
         {{K::Point, 2, 0}},
         "\u4f5c\u56f3\u70b9 2 Y \u300c\u300d",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        Open(Fixture(c.name));
        EXPECT_EQ(Told(kMessageNumbersNotDrawable), c.toldOnOpening ? c.toldOnOpening : "");
        const SectionPrintPlan plan = ExpectTheFigureOf(sample, sampleWindow, c.farPages);
        ASSERT_EQ(plan.far.size(), c.apart.size());
        for (size_t k = 0; k < c.apart.size(); ++k) {
            EXPECT_EQ(plan.far[k].kind, c.apart[k].kind) << k;
            EXPECT_EQ(plan.far[k].number, c.apart[k].number) << k;
            EXPECT_EQ(plan.far[k].field, c.apart[k].field) << k;
        }
        for (const QImage& page : PrintedPages(30)) EXPECT_FALSE(Blank(page));
        if (!c.printedThere) continue;
        const std::vector<int> there = PagesDrawing(c.printedThere);
        ASSERT_FALSE(there.empty());
        EXPECT_GT(there.front(), sample.Pages());
    }
}

// What the pages after a print's last leave out is named by its row or
// note: on the sample's 8 pages, the ruler that closes the section reaches
// the last; B-1 typed 5123.5 m high, printed on pages 9 and 10, the last; a
// note on page 9 alone; a sketch layer by its point on page 9 alone, before
// a note on page 10.
TEST_F(SectionPages, WhatThePagesAfterTheLastCarryIsNamed) {
    const fs::path pointThenNote =
        Edited(Fixture("sketch-point-five-km-along"), "point-then-note.ksw",
               [](std::vector<std::string>& lines) {
                   lines[LineAfter(lines, "$$Z HY", 1)] = "100000.00,-512.00,A-A',1";
               });
    const struct {
        fs::path section;
        int last;  // the last page printed
        const char* named;
    } cases[] = {
        {Sample(), 7, "\u67f1\u72b6\u56f3 4 \u884c\u76ee"},
        {Sample(), 8, ""},
        {Fixture("elevation-of-5123.5-m"), 9, "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d"},
        {Fixture("elevation-of-5123.5-m"), 10, ""},
        // A note 5 km along alone on page 9.
        {Fixture("note-five-km-along"), 8,
         "\u6a19\u984c\u8a18\u4e8b 1 \u300cA-A\u65ad\u9762\u300d"},
        {Fixture("note-five-km-along"), 9, ""},
        // A sketch layer's point 5 km along alone on page 9, the last page
        // printed or the one after it, and a note 10 km along on page 10.
        {pointThenNote, 8,
         "\u6a19\u984c\u8a18\u4e8b 1 \u300cA-A'\u300d\n"
         "\u4f5c\u56f3\u5c64 1 (\u4f5c\u56f3\u70b9 3)"},
        {pointThenNote, 9, "\u6a19\u984c\u8a18\u4e8b 1 \u300cA-A'\u300d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " " << c.last);
        Open(c.section);
        const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
        EXPECT_EQ(ToQString(LeftOffThePrint(state, plan, c.last)).toStdString(), c.named);
    }
}

// Row `n` of the table that `marker` ("$$C") opens in boring block `block`.
size_t LogRow(const std::vector<std::string>& lines, int block, const char* marker, int n) {
    return LineAfter(lines, "$$Z" + std::to_string(block), n, marker);
}

// A row of a boring's log that no page of the log would carry, as the editor
// pages a log (the row far below every other row: ten pages of 27 m below
// the rest) or above its collar (a depth below 0), is told with its boring,
// table, row and value when the file opens, and the section prints as it
// would without that row, its window opening alike: a sample or a fracture
// band's top typed 20000 for 2.00 or 10.20, an N value 270.01 m below the
// layers' 30.00 m, a last layer typed 11550.00 for 30.00, rows typed -0.01
// and -5000.00, such rows in two tables of one log at once, and the first of
// a log of two rows typed -5000.00 and 30.00 (a row above the collar is none
// the other lies far below). Nothing else is told (not as far from the
// figure).
TEST_F(SectionPages, ARowOfALogOnNoPageIsToldAndPrintsAsTheSectionWithoutIt) {
    using Edit = std::function<void(std::vector<std::string>&)>;
    // Rows `from` to `to` of the table taken out.
    const auto removeRows = [](int block, const char* marker, int from, int to) -> Edit {
        return [=](std::vector<std::string>& lines) {
            const auto first =
                lines.begin() + static_cast<long>(LogRow(lines, block, marker, from));
            lines.erase(first, first + (to - from + 1));
        };
    };
    const auto removeRow = [&](int block, const char* marker, int n) {
        return removeRows(block, marker, n, n);
    };
    const auto both = [](Edit first, Edit then) -> Edit {
        return [=](std::vector<std::string>& lines) {
            first(lines);
            then(lines);
        };
    };
    const auto setRow = [](int block, const char* marker, int n, const char* depth) -> Edit {
        return [=](std::vector<std::string>& lines) {
            const size_t row = LogRow(lines, block, marker, n);
            lines[row] = WithField(lines[row], 1, depth);
        };
    };
    const auto addRow = [](int block, const char* marker, const char* row) -> Edit {
        return [=](std::vector<std::string>& lines) {
            lines.insert(lines.begin() + static_cast<long>(LogRow(lines, block, marker, 1)), row);
        };
    };
    const Edit nothing = [](std::vector<std::string>&) {};
    const struct {
        const char* name;
        Edit with;
        Edit without;
        const char* told;  // after the file's line
    } cases[] = {
        // "柱状図 1 行目 「B-1」 室内試験 試料 1 行目 (20000.00) ほかの行の最深 30.00 m"
        {"sample typed 20000 for 2.00", addRow(1, "$$E", "20000,2.45,T-1,,,"), nothing,
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u5ba4\u5185\u8a66\u9a13 "
         "\u8a66\u6599 1 \u884c\u76ee (20000.00) \u307b\u304b\u306e\u884c\u306e\u6700\u6df1 30.00 m"},
        // "... 破砕帯 1 行目 (20000.00) ..."
        {"fracture band's top typed 20000 for 10.20", addRow(1, "$$V", "20000,10.50,,"), nothing,
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u7834\u7815\u5e2f 1 \u884c\u76ee "
         "(20000.00) \u307b\u304b\u306e\u884c\u306e\u6700\u6df1 30.00 m"},
        // Just beyond ten pages below the rest.
        {"N value at 300.01", setRow(1, "$$C", 25, "300.01"), removeRow(1, "$$C", 25),
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \uff2e\u5024 25 \u884c\u76ee "
         "(300.01) \u307b\u304b\u306e\u884c\u306e\u6700\u6df1 30.00 m"},
        // B-2's last layer, as a real exchange file had one; its N values
        // reach 29.15 m.
        {"last layer typed 11550.00 for 30.00", setRow(2, "$$A", 12, "11550.00"),
         removeRow(2, "$$A", 12),
         "\u67f1\u72b6\u56f3 2 \u884c\u76ee \u300cB-2\u300d \u5730\u8cea \u8272\u8abf 12 "
         "\u884c\u76ee (11550.00) \u307b\u304b\u306e\u884c\u306e\u6700\u6df1 29.15 m"},
        // "... Ｎ値 1 行目 (-0.01) 深度が 0 より小さい"
        {"N value at -0.01", setRow(1, "$$C", 1, "-0.01"), removeRow(1, "$$C", 1),
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \uff2e\u5024 1 \u884c\u76ee "
         "(-0.01) \u6df1\u5ea6\u304c 0 \u3088\u308a\u5c0f\u3055\u3044"},
        {"SW-1's first layer at -5000.00", setRow(3, "$$A", 1, "-5000.00"), removeRow(3, "$$A", 1),
         "\u67f1\u72b6\u56f3 3 \u884c\u76ee \u300cSW-1\u300d \u5730\u8cea \u8272\u8abf 1 "
         "\u884c\u76ee (-5000.00) \u6df1\u5ea6\u304c 0 \u3088\u308a\u5c0f\u3055\u3044"},
        // In two tables at once: each left out of its own table only, each
        // told once.
        {"N value at 300.01 and a layer at -1.20",
         both(setRow(1, "$$C", 25, "300.01"), setRow(1, "$$A", 1, "-1.20")),
         both(removeRow(1, "$$C", 25), removeRow(1, "$$A", 1)),
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \uff2e\u5024 25 \u884c\u76ee "
         "(300.01) \u307b\u304b\u306e\u884c\u306e\u6700\u6df1 30.00 m\n"
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u5730\u8cea \u8272\u8abf 1 "
         "\u884c\u76ee (-1.20) \u6df1\u5ea6\u304c 0 \u3088\u308a\u5c0f\u3055\u3044"},
        // A row above the collar is none of the rows the last lies far below:
        // B-1's log of two layers, -5000.00 and 30.00, without N values.
        {"a log of two rows, -5000.00 and 30.00",
         both(both(removeRows(1, "$$A", 2, 11), removeRows(1, "$$C", 1, 29)),
              setRow(1, "$$A", 1, "-5000.00")),
         both(removeRows(1, "$$A", 1, 11), removeRows(1, "$$C", 1, 29)),
         "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u5730\u8cea \u8272\u8abf 1 "
         "\u884c\u76ee (-5000.00) \u6df1\u5ea6\u304c 0 \u3088\u308a\u5c0f\u3055\u3044"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        Open(Edited(Sample(), "with.ksw", c.with));
        EXPECT_EQ(Told(kMessageRowsOnNoPage), c.told);
        const std::vector<int> ids = sink.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageRowsOnNoPage), 1);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageDepthsNotDrawn), 0);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageDepthsShortOfLogs), 0);
        EXPECT_TRUE(PlanSectionPrint(state, state.Line).far.empty());
        const std::vector<QImage> pages = PrintedPages();
        const auto window = WindowStart();
        sink.messages.clear();
        Open(Edited(Sample(), "without.ksw", c.without));
        EXPECT_EQ(Told(kMessageRowsOnNoPage), "");
        const std::vector<QImage> without = PrintedPages();
        EXPECT_EQ(window, WindowStart());
        ASSERT_EQ(pages.size(), without.size());
        for (size_t n = 0; n < pages.size(); ++n) EXPECT_TRUE(pages[n] == without[n]) << "page " << n + 1;
    }
}

// A section set up for larger paper, 40 m a page (what A3 holds at 1:100),
// prints on A4's 27 m a page what its open told and its window draws, on
// each page: B-1's last layer typed 300.00 for 30.00, or an N value typed
// 300.01 for 25.15, lies within ten pages of 40 m of the rest and is drawn,
// told by its row as far from the figure; B-1's depth typed 60.00 lies
// within a page of 40 m beyond its log and is drawn as typed; a last layer
// typed 5000.00 is left out, as the open told. The print tells nothing the
// open told again.
TEST_F(SectionPages, APrintOnSmallerPaperLeavesOutAndDrawsWhatTheOpenTold) {
    using Edit = std::function<void(std::vector<std::string>&)>;
    const auto setRow = [](const char* marker, int n, const char* depth) -> Edit {
        return [=](std::vector<std::string>& lines) {
            const size_t row = LogRow(lines, 1, marker, n);
            lines[row] = WithField(lines[row], 1, depth);
        };
    };
    const struct {
        const char* name;
        Edit edit;
        bool leftOut;        // told as on no page when the file opens
        const char* farRow;  // told by the print as far from the figure; null: nothing far
        double drawn;        // B-1's depth as drawn
    } cases[] = {
        {"last layer at 300.00", setRow("$$A", 12, "300.00"), false,
         "\u5730\u8cea \u8272\u8abf 12 \u884c\u76ee (300.00)", 30.00},
        {"N value at 300.01", setRow("$$C", 25, "300.01"), false,
         "\uff2e\u5024 25 \u884c\u76ee (300.01)", 30.00},
        {"depth of 60.00",
         [](std::vector<std::string>& lines) { lines[LineAfter(lines, "$$Z1", 8)] = "60.00"; },
         false, nullptr, 60.00},
        {"last layer at 5000.00", setRow("$$A", 12, "5000.00"), true, nullptr, 30.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        const fs::path section = Edited(Sample(), "a3.ksw", [&](std::vector<std::string>& lines) {
            const size_t line = LineAfter(lines, "$$_ZKOLVZ100", 1);
            lines[line] = WithField(lines[line], 10, "40");
            c.edit(lines);
        });
        // Opened as the window opens it, its page spans its own.
        ASSERT_TRUE(OpenSectionFile(section, state.Work, state, sink));
        LoadSketchData(state, state.Work);
        paper = SectionStartPaperMm(state.System);
        ApplyPaperMm(state, paper.width, paper.height);
        ASSERT_EQ(state.Line.DepthPerPage, 40);
        std::vector<int> ids = sink.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageRowsOnNoPage), c.leftOut ? 1 : 0);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageDepthsNotDrawn), 0);
        // B-1 as the window draws it.
        const auto drawn = [&] {
            const SectionLogTables& logs = *SectionFigure(state).blocks.at(1).logs;
            return std::vector<double>{static_cast<double>(logs.Layers.CountPresent()),
                                       static_cast<double>(logs.NValues.CountPresent()),
                                       BoringDepthAsDrawn(state, 1)};
        };
        const std::vector<double> shown = drawn();
        EXPECT_DOUBLE_EQ(shown[2], c.drawn);

        sink.messages.clear();
        const int reads = state.Figure.Reads();
        PagesOnly target(paper, [&] { EXPECT_EQ(drawn(), shown); });
        ASSERT_TRUE(PrintSection(target, state, 1, kMaxPrintJobPages, sink));
        // Nor is the section read again for the paper.
        EXPECT_EQ(state.Figure.Reads(), reads);
        EXPECT_EQ(target.pages, SectionPrintPageCount(state, paper));
        ids = sink.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageRowsOnNoPage), 0);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageDepthsNotDrawn), 0);
        const std::string far = Told(kMessageFarFromFigure);
        if (c.farRow) {
            EXPECT_NE(far.find(std::string("\u300cB-1\u300d ") + c.farRow), std::string::npos)
                << far;
        } else {
            EXPECT_EQ(far, "");
        }
        // The window draws the same afterwards.
        EXPECT_EQ(drawn(), shown);
    }
}

// Just within the rule a row is drawn where it stands, as the editor pages
// to it: an N value ten pages of 27 m below the layers' 30.00 m, printed on
// its own page after the figure's and told by its row as far from the
// figure; one at 0.00; a log of one row only, typed 11550.00 for 30.00,
// which has no other row to lie far below (its boring drawn as deep as its
// depth says, which the log reaches), told by its row wherever its column
// is printed.
TEST_F(SectionPages, ARowWithinTheRuleIsDrawnWhereItStands) {
    Open(Sample());
    const SectionPrintPlan sample = PlanSectionPrint(state, state.Line);
    const auto sampleWindow = WindowStart();
    const struct {
        const char* name;
        std::function<void(std::vector<std::string>&)> edit;
        int farPages;
        const char* logRow;  // naming every far part; none: nothing far
    } cases[] = {
        {"N value at 300.00",
         [](std::vector<std::string>& lines) {
             const size_t row = LogRow(lines, 1, "$$C", 25);
             lines[row] = WithField(lines[row], 1, "300.00");
         },
         1, "\uff2e\u5024 25 \u884c\u76ee (300.00)"},
        {"N value at 0.00",
         [](std::vector<std::string>& lines) {
             const size_t row = LogRow(lines, 1, "$$C", 1);
             lines[row] = WithField(lines[row], 1, "0.00");
         },
         0, nullptr},
        {"a log of one row",
         [](std::vector<std::string>& lines) {
             const size_t layers = LogRow(lines, 1, "$$A", 0);
             const size_t last = LogRow(lines, 1, "$$A", 12);
             lines[last] = WithField(lines[last], 1, "11550.00");
             lines.erase(lines.begin() + static_cast<long>(layers) + 1,
                         lines.begin() + static_cast<long>(last));
             const size_t tests = LogRow(lines, 1, "$$C", 0);
             lines.erase(lines.begin() + static_cast<long>(tests) + 1,
                         lines.begin() + static_cast<long>(LogRow(lines, 1, "$$c", 0)));
         },
         4, "\u5730\u8cea \u8272\u8abf 1 \u884c\u76ee (11550.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        Open(Edited(Sample(), "within.ksw", c.edit));
        const std::vector<int> ids = sink.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageRowsOnNoPage), 0);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMessageDepthsNotDrawn), 0);
        EXPECT_DOUBLE_EQ(BoringDepthAsDrawn(state, 1), 30.00);
        const SectionPrintPlan plan = ExpectTheFigureOf(sample, sampleWindow, c.farPages);
        EXPECT_EQ(plan.far.empty(), c.logRow == nullptr);
        for (const FarFromFigure& far : plan.far) {
            EXPECT_EQ(far.number, 1);
            EXPECT_EQ(ToQString(far.logRow).toStdString(), c.logRow);
        }
        for (const QImage& page : PrintedPages(30, sample.Pages() + 1)) EXPECT_FALSE(Blank(page));
    }

    // The rule goes by the section's depth per page: the N value at 300.01 m,
    // left out with pages of 27 m, lies within ten pages of 28 m of the rest
    // and is drawn where it stands once the pages are 28 m deep.
    Open(Edited(Sample(), "beyond.ksw", [](std::vector<std::string>& lines) {
        const size_t row = LogRow(lines, 1, "$$C", 25);
        lines[row] = WithField(lines[row], 1, "300.01");
    }));
    EXPECT_TRUE(PlanSectionPrint(state, state.Line).far.empty());
    state.Line.DepthPerPage = 28;
    const SectionPrintPlan deeper = PlanSectionPrint(state, state.Line);
    ASSERT_EQ(deeper.far.size(), 1u);
    EXPECT_EQ(ToQString(deeper.far[0].logRow).toStdString(), "\uff2e\u5024 25 \u884c\u76ee (300.01)");
}

// A boring's depth below 0, or more than a page (27 m) beyond the deepest row
// of its log, is told with its row, field and value when the file opens, and
// the boring is drawn as far as its log reaches: the print's pages and where
// the window opens are the sample's, the flag writing the depth as typed.
// A depth a page beyond the log at most is drawn as it stands without a
// word; so is one beyond a log that reaches nothing, whose boring is drawn at
// its ground. A depth short of its log by more than the 1.01 m a last layer
// may run on (5.00 or 0.00 typed for 30.00) is drawn as it stands, the log
// below its frames, and told in the same words; by 1.01 m it is not.
TEST_F(SectionPages, ADepthBelow0OrAPageBeyondItsLogIsToldAndDrawnAsFarAsTheLog) {
    Open(Sample());
    const SectionPrintPlan sample = PlanSectionPrint(state, state.Line);
    const auto sampleWindow = WindowStart();
    const double sampleBottom = BoringDrawingBoxes(state)[1].bottom;
    const auto depth = [](const char* typed) {
        return [=](std::vector<std::string>& lines) { lines[LineAfter(lines, "$$Z1", 8)] = typed; };
    };
    constexpr int kNotDrawn = kMessageDepthsNotDrawn;
    constexpr int kShort = kMessageDepthsShortOfLogs;
    const struct {
        const char* typed;
        std::function<void(std::vector<std::string>&)> edit;
        int told;  // the message; 0: none
        double drawn;
    } cases[] = {
        {"5000.00", depth("5000.00"), kNotDrawn, 30.00},
        {"-5000.00", depth("-5000.00"), kNotDrawn, 30.00},
        {"-30.00", depth("-30.00"), kNotDrawn, 30.00},
        {"-0.01", depth("-0.01"), kNotDrawn, 30.00},
        {"57.01", depth("57.01"), kNotDrawn, 30.00},
        {"57.00", depth("57.00"), 0, 57.00},
        {"5.00", depth("5.00"), kShort, 5.00},
        {"0.00", depth("0.00"), kShort, 0.00},
        {"28.98", depth("28.98"), kShort, 28.98},
        {"28.99", depth("28.99"), 0, 28.99},
        // Every row of its log beyond reason (and left out): a log that
        // reaches nothing.
        {"30.00",
         [](std::vector<std::string>& lines) {
             for (const char* marker : {"$$A", "$$C"}) {
                 for (size_t row = LogRow(lines, 1, marker, 1);
                      row < lines.size() && lines[row].rfind("$$", 0) != 0; ++row) {
                     lines[row] = WithField(lines[row], 1, "1e300");
                 }
             }
         },
         kNotDrawn, 0.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sink.messages.clear();
        Open(Edited(Sample(), "depth.ksw", c.edit));
        EXPECT_DOUBLE_EQ(BoringDepthAsDrawn(state, 1), c.drawn);
        for (const int id : {kNotDrawn, kShort}) {
            if (id != c.told) EXPECT_EQ(Told(id), "") << id;
        }
        if (c.told == 0) continue;
        // "柱状図 1 行目 「B-1」 項目 8 「TYPED」 データの最深 D m"
        const bool reachesNothing = c.told == kNotDrawn && c.drawn == 0;
        EXPECT_EQ(Told(c.told),
                  "\u67f1\u72b6\u56f3 1 \u884c\u76ee \u300cB-1\u300d \u9805\u76ee 8 \u300c" +
                      std::string(c.typed) + "\u300d \u30c7\u30fc\u30bf\u306e\u6700\u6df1 " +
                      (reachesNothing ? "0.00" : "30.00") + " m");
        if (reachesNothing) continue;
        ExpectTheFigureOf(sample, sampleWindow, 0);
        // Drawn to its log's end: the frames' edge there, or the column's.
        if (c.told == kNotDrawn) {
            EXPECT_DOUBLE_EQ(BoringDrawingBoxes(state)[1].bottom, sampleBottom);
        }
        EXPECT_NEAR(BoringDrawingBoxes(state)[1].bottom, sampleBottom, 0.01);
        EXPECT_FALSE(PagesDrawing(std::string(c.typed) + "m").empty());
    }
}

// The print's 1,000 pages never leave out a boring, a note or a sketch
// layer without naming it: B-2 placed 12,000 m along stands with the rest
// (fewer than a print's pages of columns apart) and the figure takes 633
// columns on its two bands; the pages after the 1,000th carry B-2's lower
// part, a note beside it and the point there of a layer drawn from B-1's
// ground, which are named after the cap's message (the layer by its point
// there). What the first pages hold whole is not; the point at B-1 is not.
TEST_F(SectionPages, ThePageCapNamesWhatItLeavesOut) {
    Open(Edited(Sample(), "long.ksw", [](std::vector<std::string>& lines) {
        lines[LineAfter(lines, "$$Z2", 1)] = "12000.00";
        lines[LineAfter(lines, "$$Z HY", 1)] = "120050.00,-485.00,A-A',1";
        lines[LineAfter(lines, "$$Z PO", 1)] = "100.00,-512.35,1";
        lines[LineAfter(lines, "$$Z PO", 2)] = "120000.00,-485.00,2";
        AddSketchLayer(lines, "1,0x0000ff,1,1,1,2,");
    }));
    const SectionPrintPlan plan = PlanSectionPrint(state, state.Line);
    ASSERT_GT(plan.Pages(), kMaxPrintJobPages);
    EXPECT_EQ(plan.bands, 2);
    EXPECT_TRUE(plan.far.empty());
    const std::string named =
        ToQString(LeftOffThePrint(state, plan, kMaxPrintJobPages)).toStdString();
    EXPECT_EQ(named,
              "\u67f1\u72b6\u56f3 2 \u884c\u76ee \u300cB-2\u300d\n\u6a19\u984c\u8a18\u4e8b 1 "
              "\u300cA-A'\u300d\n\u4f5c\u56f3\u5c64 1 (\u4f5c\u56f3\u70b9 2)");
    EXPECT_EQ(LeftOffThePrint(state, plan, plan.Pages()), "");

    // The print tells them: the rows far apart along the section, the pages
    // it prints, then what they leave out.
    PagesOnly target(paper);
    sink.messages.clear();
    ASSERT_TRUE(PrintSection(target, state, 1, plan.Pages(), sink));
    EXPECT_EQ(sink.Ids(),
              (std::vector<int>{kMessageFigureGaps, 61702, kMessageLeftOffByPageCap}));
    EXPECT_EQ(Told(kMessageLeftOffByPageCap), named);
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
