// Texts at the break between two printed pages of a log: a boring whose
// colour, name, notes, samples, relative density and water level stand
// across the 27 m break of the shipped sheet, printed page by page as the
// print job prints it. Each page is a sheet of its own: no text is cut by
// a page's top or foot, and each stands whole on a page that shows it. Then
// borings whose texts crowd at a break or at the last page's foot: notes
// past the last foot, long colours, colours and penetration tests that a
// break moves among their neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/pagerecord.h"
#include "common/printjoblimit.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/documentdefaults.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/textreach.h"
#include "kolv/sheet/viewpaging.h"
#include "logstore/logtables.h"
#include "logstore/recorddepths.h"
#include "logstore/startupfiles.h"
#include "logstore/systemsetup.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

namespace fs = std::filesystem;

void Set(RecordTable& t, int row, std::initializer_list<const char*> fields) {
    int f = 1;
    for (const char* value : fields) t.At(row, f++) = value;
}

// The boring: 45 m in three layers, the second from 15 to 39 m, so that its
// name and its colour, written down their columns in the middle of the
// layer, stand on the break; a note, a sample with its number, method and
// depths, and a relative density around 27 m; a water level at 27.00 m.
void FillBoring(LogTables& tables) {
    RecordTable& layers = tables.LayerTable;
    // Boundary line (1), name leader (2), colour leader (32), boundary
    // texts (64), name shown (128).
    Set(layers, 1, {"15.00", "粘土", "", "灰", "", "", "227"});
    Set(layers, 2, {"39.00", "シルト質砂", "", "赤紫", "", "", "227"});
    Set(layers, 3, {"45.00", "砂礫", "", "暗青灰", "", "", "227"});
    RecordTable& notes = tables.ObservationTable;
    Set(notes, 1, {"20.00", "26.00", "", "細砂を挟む。", "1"});
    Set(notes, 2, {"26.60", "28.00", "", "含水大。\r\nシルト分増加。\r\n", "1"});
    Set(notes, 3, {"28.00", "31.00", "", "貝殻片を混入する。", "1"});
    RecordTable& samples = tables.SampleTable;
    Set(samples, 1, {"25.00", "25.45", "P-1", "D"});
    Set(samples, 2, {"26.85", "27.15", "P-2", "D"});
    Set(samples, 3, {"28.00", "28.45", "P-3", "D"});
    RecordTable& densities = tables.RelDensityTable;
    Set(densities, 1, {"15.00", "rd2", ""});
    Set(densities, 2, {"39.00", "rd3", ""});
    RecordTable& levels = tables.WaterLevelTable;
    Set(levels, 1, {"-27.00", "", "", "1"});
}

// A printed page of the boring, as the print job draws it at 600 dpi on A3.
struct PrintedPage {
    std::vector<DrawRecord> records;
    int top = 0;  // device rows of the page's top and foot depths
    int bottom = 0;
    double topDepth = 0;
    double footDepth = 0;
};

class BreakLog {
public:
    explicit BreakLog(const std::function<void(LogTables&)>& fill = FillBoring)
        : setup_(KOLV_SHIPPED_DATA_DIR, sink_) {
        setup_.LoadSystemSetup(0);
        // A sample's bottom depth stands on its line (it hangs below it, by
        // the shipped setting, where the next sample is far).
        setup_.Settings.SampleDepthLabelPos = 0;
        ReadFormDefaults(fs::path(KOLV_SHIPPED_DATA_DIR) / "SyForm.ndx", tables_, sink_);
        fill(tables_);
        SetUpPrintedSheet(sheet_, setup_, tables_, sink_, 600);
    }

    int DepthPerPage() const { return setup_.Settings.DepthPerPage; }
    SystemSettings& Settings() { return setup_.Settings; }
    LogTables& Tables() { return tables_; }
    const SheetState& Sheet() const { return sheet_; }
    // The pages the print job prints, the texts measured as on the pages.
    int Pages() {
        RecordingDevice device(600, 600);
        return CountPrintedPages(sheet_, device);
    }
    // The device columns of the column of item `code`, after a page was drawn.
    std::pair<int, int> Column(int code) const {
        const int row = sheet_.FindItem(code);
        return {sheet_.Transform.XToDevice(sheet_.EdgeX(row)),
                sheet_.Transform.XToDevice(sheet_.EdgeX(row + 1))};
    }

    PrintedPage Draw(int page) {
        RecordingDevice device(600, 600);
        DrawPrintedSheetPage(sheet_, device, page);
        PrintedPage p;
        p.records = device.Records();
        p.topDepth = sheet_.PageTop;
        p.footDepth = sheet_.PageBottom;
        p.top = sheet_.Transform.DepthToDevice(sheet_.PageTop);
        p.bottom = sheet_.Transform.DepthToDevice(sheet_.PageBottom);
        return p;
    }

private:
    RecordingSink sink_;
    SystemSetup setup_;
    LogTables tables_;
    SheetState sheet_;
};

// The cells of a page that its data area shows (that meet its rows).
std::vector<TextCell> ShownCells(const PrintedPage& page) {
    return CellsMeeting(page.records, page.top, page.bottom);
}

// The shown cells whose text starts with `text`.
std::vector<TextCell> Shown(const PrintedPage& page, const std::string& text) {
    std::vector<TextCell> found;
    for (const TextCell& c : ShownCells(page)) {
        if (c.text.rfind(text, 0) == 0) found.push_back(c);
    }
    return found;
}

class PageBreak : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BreakLog log;
        ASSERT_EQ(log.DepthPerPage(), 27);
        pages_ = {log.Draw(1), log.Draw(2)};
    }
    static const PrintedPage& Page(int k) { return pages_[k - 1]; }
    static std::vector<PrintedPage> pages_;
};

std::vector<PrintedPage> PageBreak::pages_;

// Whatever text a page's data area shows lies whole within it, a row of its
// cell aside.
TEST_F(PageBreak, NoTextIsCutByAPagesTopOrFoot) {
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        const PrintedPage& page = Page(k);
        for (const TextCell& c : ShownCells(page)) {
            EXPECT_GE(c.top, page.top - 1) << c.text << " cut by the top";
            EXPECT_LE(c.bottom, page.bottom + 1) << c.text << " cut by the foot";
        }
    }
}

// A layer of 15 to 39 m writes its name and its colour on each page, whole
// in the part of the layer that page shows; the colour is written down its
// column, a character a line, and reads 赤紫 on both pages, not 赤 on one
// and 紫 on the other.
TEST_F(PageBreak, ALongLayersNameAndColourStandWholeOnBothPages) {
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        const PrintedPage& page = Page(k);
        const std::vector<TextCell> red = Shown(page, "赤");
        const std::vector<TextCell> purple = Shown(page, "紫");
        ASSERT_EQ(red.size(), 1u);
        ASSERT_EQ(purple.size(), 1u);
        EXPECT_EQ(purple[0].x, red[0].x);
        EXPECT_EQ(purple[0].top, red[0].bottom) << "紫 right under 赤";
        EXPECT_EQ(Shown(page, "シルト質砂").size(), 1u);
    }
}

// The texts that stand on the break each stand whole on one page only: the
// lines of the note together, the sample's number at the foot of page 1,
// where most of it stood, its bottom depth 27.15 hanging below its line on
// page 2, the water level at 27.00 m at the foot of page 1.
TEST_F(PageBreak, TextsOnTheBreakStandWholeOnOnePage) {
    struct Case {
        const char* text;
        int page;
    };
    const Case cases[] = {
        {"含水大。", 1}, {"シルト分増加。", 1}, {"P-2", 1}, {"27.15", 2}, {"27.00", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shown(Page(c.page), c.text).size(), 1u);
        EXPECT_TRUE(Shown(Page(3 - c.page), c.text).empty());
    }
    // The two lines of the note stand one under the other.
    const TextCell first = Shown(Page(1), "含水大。").at(0);
    const TextCell second = Shown(Page(1), "シルト分増加。").at(0);
    EXPECT_EQ(second.x, first.x);
    EXPECT_GT(second.top, first.top);
    // The depth hangs from its line, on the page that holds the depth.
    const PrintedPage& page2 = Page(2);
    const int line = page2.top + (page2.bottom - page2.top) * 15 / 2700;
    EXPECT_NEAR(Shown(page2, "27.15").at(0).top, line, 1);
}

// Every page the print job prints, each page's cells in the column of
// `code` that its data area shows, whole (a row of the cell aside).
struct ColumnPages {
    std::vector<std::vector<TextCell>> cells;
    std::vector<PrintedPage> pages;
    int left = 0;  // device columns of the column
    int right = 0;
};

ColumnPages PrintColumn(const std::function<void(LogTables&)>& fill, int code) {
    BreakLog log(fill);
    ColumnPages out;
    const int pages = log.Pages();
    for (int k = 1; k <= pages; ++k) {
        out.pages.push_back(log.Draw(k));
        const PrintedPage& page = out.pages.back();
        const auto [left, right] = log.Column(code);
        out.left = left;
        out.right = right;
        std::vector<TextCell> cells;
        for (const TextCell& c : ShownCells(page)) {
            if (c.x < left || c.x >= right) continue;
            EXPECT_GE(c.top, page.top - 1) << c.text << " cut by the top of page " << k;
            EXPECT_LE(c.bottom, page.bottom + 1) << c.text << " cut by the foot of page " << k;
            cells.push_back(c);
        }
        std::sort(cells.begin(), cells.end(),
                  [](const TextCell& a, const TextCell& b) { return a.top < b.top; });
        // Texts that overprint each other: one under the other at the same
        // place across the column (its left edge, its middle or its right).
        for (size_t i = 0; i < cells.size(); ++i) {
            for (size_t j = i + 1; j < cells.size(); ++j) {
                if (std::abs(cells[i].x - cells[j].x) > 2) continue;
                EXPECT_LE(cells[i].bottom, cells[j].top + 1)
                    << cells[i].text << " over " << cells[j].text << " on page " << k;
            }
        }
        out.cells.push_back(cells);
    }
    return out;
}

// A depth (m) on a page, from the device row.
double DepthOn(const PrintedPage& page, int row) {
    return page.topDepth + (page.footDepth - page.topDepth) * (row - page.top) /
                               static_cast<double>(page.bottom - page.top);
}

// A boring of three notes crowding down to 26.50 m, the last of four lines
// from 26.05 m, pushed down by the notes above to run past the 27 m foot;
// its layers end at `deepest`.
std::function<void(LogTables&)> CrowdedNotes(const char* deepest) {
    return [deepest](LogTables& tables) {
        Set(tables.LayerTable, 1, {"10.00", "粘土", "", "灰", "", "", "227"});
        Set(tables.LayerTable, 2, {deepest, "砂", "", "暗灰", "", "", "227"});
        RecordTable& notes = tables.ObservationTable;
        Set(notes, 1, {"24.00", "25.00", "", "細砂を挟む。\r\n含水大。\r\n貝殻片を混入する。\r\n", "1"});
        Set(notes, 2,
            {"25.00", "26.05", "", "シルト分増加。\r\n礫を混入する。\r\n腐植物を含む。\r\n下部で硬い。\r\n", "1"});
        Set(notes, 3, {"26.05", "26.50", "", "一行目。\r\n二行目。\r\n三行目。\r\n四行目。\r\n", "1"});
    };
}

struct LastNoteCase {
    const char* name;
    const char* deepest;
    int pages;
    int lastNotePage;  // where the last note's lines stand
};

class LastNote : public ::testing::TestWithParam<LastNoteCase> {};

// The last note stands on a printed page, whole, clear of the notes above:
// on the last page, ending above its foot (the notes above it making room),
// or on the page that follows where there is one.
TEST_P(LastNote, StandsOnAPrintedPage) {
    const LastNoteCase& c = GetParam();
    const ColumnPages printed = PrintColumn(CrowdedNotes(c.deepest), 1024);
    ASSERT_EQ(static_cast<int>(printed.cells.size()), c.pages);
    const std::vector<std::string> lines = {"細砂を挟む。", "含水大。", "貝殻片を混入する。",
                                            "シルト分増加。", "礫を混入する。", "腐植物を含む。",
                                            "下部で硬い。", "一行目。", "二行目。",
                                            "三行目。", "四行目。"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        int shown = 0;
        for (size_t k = 0; k < printed.cells.size(); ++k) {
            for (const TextCell& cell : printed.cells[k]) {
                if (cell.text != line) continue;
                ++shown;
                if (line.find("行目") != std::string::npos) {
                    EXPECT_EQ(static_cast<int>(k) + 1, c.lastNotePage);
                }
            }
        }
        EXPECT_EQ(shown, 1);
    }
    // No underline runs through a line of a note: where a note moved up over
    // the bottom depth of the one before, that one's underline bends up.
    for (size_t k = 0; k < printed.pages.size(); ++k) {
        for (const DrawRecord& r : printed.pages[k].records) {
            if (r.kind != RecordKind::Line || r.points[0].y != r.points[1].y) continue;
            const int y = r.points[0].y;
            if (std::max(r.points[0].x, r.points[1].x) <= printed.left ||
                std::min(r.points[0].x, r.points[1].x) >= printed.right) {
                continue;
            }
            for (const TextCell& cell : printed.cells[k]) {
                EXPECT_FALSE(y > cell.top + 1 && y < cell.bottom - 1)
                    << "a line at row " << y << " through " << cell.text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Notes, LastNote,
                         ::testing::Values(LastNoteCase{"on_the_last_page", "26.50", 1, 1},
                                           LastNoteCase{"a_page_follows", "40.00", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Colours written down their column at a break, each a character a line.
struct ColourCase {
    const char* name;
    std::vector<std::vector<const char*>> layers;  // bottom depth and colour
    const char* colour;                            // the colour looked at
    int page;                                      // the page it stands on
    double layerTop;                               // within these depths
    double layerBottom;
    // Where a page's part of the layer holds the colour, its middle stands
    // in the middle of that part, as in a layer that ended there (0: not
    // looked at).
    double partMiddle = 0;
};

// The runs of characters standing one under the other in `cells`, read
// downwards, with the rows of their first and last cells.
struct CharRun {
    std::string text;
    int top = 0;
    int bottom = 0;
    int cell = 0;  // rows of a character's cell: the size of its type
};

std::vector<CharRun> Runs(const std::vector<TextCell>& cells) {
    std::vector<CharRun> runs;
    for (const TextCell& c : cells) {
        if (!runs.empty() && std::abs(runs.back().bottom - c.top) <= 1) {
            runs.back().text += c.text;
            runs.back().bottom = c.bottom;
        } else {
            runs.push_back({c.text, c.top, c.bottom, c.bottom - c.top});
        }
    }
    return runs;
}

// Whether `run` reads as whole texts of `texts` one after another (texts
// crowded together stand one under the other without a gap).
bool MadeOfWholeTexts(std::string_view run, const std::vector<std::string>& texts) {
    if (run.empty()) return true;
    for (const std::string& text : texts) {
        if (run.substr(0, text.size()) == text && MadeOfWholeTexts(run.substr(text.size()), texts)) {
            return true;
        }
    }
    return false;
}

class ColoursAtABreak : public ::testing::TestWithParam<ColourCase> {};

// Every colour reads whole on each page that shows it, none overprints
// another (PrintColumn), and the colour looked at stands on the page whose
// part of its layer holds it, within its layer, in the column's type (that
// of the first layer's colour, far from the break).
TEST_P(ColoursAtABreak, StandWholeInTheirLayersClearOfEachOther) {
    const ColourCase& c = GetParam();
    const ColumnPages printed = PrintColumn(
        [&](LogTables& tables) {
            int r = 0;
            for (const auto& layer : c.layers) {
                ++r;
                Set(tables.LayerTable, r, {layer[0], "砂", "", layer[1], "", "", "227"});
            }
        },
        1015);
    std::string colour = c.colour;
    // Written downwards, a long vowel mark stands as a vertical bar.
    for (size_t at = colour.find("ー"); at != std::string::npos; at = colour.find("ー")) {
        colour.replace(at, std::string("ー").size(), "｜");
    }
    std::vector<std::string> wanted;
    for (const auto& layer : c.layers) {
        std::string text = layer[1];
        for (size_t at = text.find("ー"); at != std::string::npos; at = text.find("ー")) {
            text.replace(at, std::string("ー").size(), "｜");
        }
        wanted.push_back(text);
    }
    const int columnType = Runs(printed.cells.at(0)).at(0).cell;
    int found = 0;
    for (size_t k = 0; k < printed.cells.size(); ++k) {
        for (const CharRun& run : Runs(printed.cells[k])) {
            SCOPED_TRACE("page " + std::to_string(k + 1) + ": " + run.text);
            EXPECT_TRUE(MadeOfWholeTexts(run.text, wanted));
            if (run.text != colour) continue;
            ++found;
            EXPECT_EQ(static_cast<int>(k) + 1, c.page);
            EXPECT_EQ(run.cell, columnType);
            const PrintedPage& page = printed.pages[k];
            EXPECT_GE(DepthOn(page, run.top), c.layerTop - 0.01);
            EXPECT_LE(DepthOn(page, run.bottom), c.layerBottom + 0.01);
            if (c.partMiddle != 0) {
                EXPECT_NEAR((DepthOn(page, run.top) + DepthOn(page, run.bottom)) / 2, c.partMiddle,
                            0.05);
            }
        }
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColoursAtABreak,
    ::testing::Values(
        // 2.7 m of colour in a layer of 20.50 to 28.70 m: page 1 shows 6.5 m of
        // the layer, page 2 only 1.7 m; the last layer's colour, too long for
        // it, must not drag it onto page 2.
        ColourCase{"a_long_colour_with_room_on_page_one",
                   {{"5.00", "灰"}, {"20.50", "暗灰"}, {"28.70", "淡黄・灰白・灰オリーブ"}, {"29.50", "暗青灰色"}},
                   "淡黄・灰白・灰オリーブ", 1, 20.50, 27.00},
        // As placed in the whole of its layer of 24.00 to 28.70 m it would
        // stand across the break: page 1's part holds it, in its middle, page
        // 2's does not; the three crowded colours below it, set in smaller type to end at
        // the hole's end, neither drag it onto page 2 nor shrink it.
        ColourCase{"a_long_colour_in_page_ones_part",
                   {{"5.00", "灰"}, {"24.00", "暗灰"}, {"28.70", "淡黄・灰白・灰オリーブ"}, {"29.10", "暗青灰色"},
                    {"29.30", "黄灰色"}, {"29.50", "暗オリーブ灰色"}},
                   "淡黄・灰白・灰オリーブ", 1, 24.00, 27.00, 25.50},
        // Neither part of 26.60 to 27.50 m holds 茶褐〜乳灰〜淡褐, most of which
        // would stand below the break: down it would run 1.5 m past its
        // layer's bottom, so it ends on page 1's foot, where there is room.
        ColourCase{"not_down_past_its_layer",
                   {{"20.00", "灰"}, {"26.60", "暗灰"}, {"27.50", "茶褐〜乳灰〜淡褐"}, {"35.00", "灰"}},
                   "茶褐〜乳灰〜淡褐", 1, 25.00, 27.00},
        // The layer ends 0.23 m above the hole's end at 27.43 m.
        ColourCase{"a_colour_near_the_holes_end",
                   {{"5.00", "灰"}, {"24.50", "暗灰"}, {"27.20", "茶褐〜乳灰〜淡褐"}, {"27.43", "灰"}},
                   "茶褐〜乳灰〜淡褐", 1, 24.50, 27.20},
        // Neither page's part of 26.25 to 27.80 m holds 暗茶〜黒灰: it starts
        // on page 2 and the next layer's 淡灰 follows it down.
        ColourCase{"moved_down_the_next_follows",
                   {{"25.90", "灰"}, {"26.25", "茶褐灰"}, {"27.80", "暗茶〜黒灰"}, {"28.20", "淡灰"},
                    {"35.00", "灰"}},
                   "淡灰", 2, 27.80, 29.00},
        // 茶褐灰〜暗灰 of 26.20 to 27.70 m has no room above it on page 1, where
        // 茶褐灰 stands: it goes to page 2 instead of over 茶褐灰.
        ColourCase{"no_room_to_move_up",
                   {{"25.40", "灰"}, {"26.20", "茶褐灰"}, {"27.70", "茶褐灰〜暗灰"}, {"28.90", "淡灰"},
                    {"35.00", "灰"}},
                   "茶褐灰〜暗灰", 2, 27.00, 28.50}),
    [](const auto& info) { return std::string(info.param.name); });

// Penetration tests at a break: the blows of a test that a page's top pushes
// down, or that a page's foot pulls up, push or pull the texts of the test
// next to them along, so that no blow or penetration overprints another.
struct TestsCase {
    const char* name;
    std::vector<std::vector<const char*>> tests;  // depth, N text, the three steps
};

class PenetrationTestsAtABreak : public ::testing::TestWithParam<TestsCase> {};

TEST_P(PenetrationTestsAtABreak, KeepClearOfEachOther) {
    const TestsCase& c = GetParam();
    const ColumnPages printed = PrintColumn(
        [&](LogTables& tables) {
            Set(tables.LayerTable, 1, {"35.00", "砂", "", "灰", "", "", "227"});
            int r = 0;
            for (const auto& test : c.tests) {
                ++r;
                Set(tables.NValueTable, r, {test[0], test[1], test[2], test[3], test[4], "0"});
            }
        },
        3104);
    ASSERT_EQ(printed.cells.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, PenetrationTestsAtABreak,
    ::testing::Values(
        // 50 blows over 200 mm at 27.00 m, pushed below page 2's top, and 50
        // over 100 mm at 28.00 m.
        TestsCase{"pushed_down_at_the_top",
                  {{"26.00", "12", "4", "4", "4"}, {"27.00", "50/20", "20", "25", "5/5"},
                   {"28.00", "50/10", "50/10", "", ""}}},
        // 30 blows at 26.85 m, pulled up at page 1's foot, and 50 over 150 mm
        // at 26.45 m above it.
        TestsCase{"pulled_up_at_the_foot",
                  {{"26.45", "50/15", "50/15", "", ""}, {"26.85", "30", "10", "10", "10"},
                   {"28.00", "12", "4", "4", "4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every printed page's text cells in the column of `code` that its data
// area shows, each checked whole on its page and clear of the others there
// (their glyphs' rows and columns meeting by no more than a device pixel).
std::vector<std::vector<TextCell>> PrintedCells(BreakLog& log, int code) {
    std::vector<std::vector<TextCell>> pages;
    const int count = log.Pages();
    for (int k = 1; k <= count; ++k) {
        const PrintedPage page = log.Draw(k);
        const auto [left, right] = log.Column(code);
        std::vector<TextCell> shown;
        for (const TextCell& b : ShownCells(page)) {
            if (b.right <= left || b.left >= right) continue;
            EXPECT_GE(b.top, page.top - 1) << b.text << " cut by the top of page " << k;
            EXPECT_LE(b.bottom, page.bottom + 1) << b.text << " cut by the foot of page " << k;
            for (const TextCell& other : shown) {
                const bool rows = std::min(b.bottom, other.bottom) - std::max(b.top, other.top) > 1;
                const bool across =
                    std::min(b.right, other.right) - std::max(b.left, other.left) > 1;
                EXPECT_FALSE(rows && across)
                    << b.text << " over " << other.text << " on page " << k;
            }
            shown.push_back(b);
        }
        pages.push_back(shown);
    }
    return pages;
}

// The pages (from 1) that show `text`.
std::vector<int> PagesShowing(const std::vector<std::vector<TextCell>>& pages,
                              const std::string& text) {
    std::vector<int> found;
    for (size_t k = 0; k < pages.size(); ++k) {
        for (const TextCell& b : pages[k]) {
            if (b.text == text) found.push_back(static_cast<int>(k) + 1);
        }
    }
    return found;
}

// Three in-situ tests at the last page's 27 m foot, each one's note 2 on
// the line of its top and its note below that: the second's note, pushed
// below its note 2 and the first's note, runs over the foot with most of it
// above it, and the third's texts are pushed past the foot. Ending the
// second's note on the foot would put it over its note 2.
class InsituNoteAtTheLastFoot : public ::testing::TestWithParam<const char*> {};

// The note stands whole on the page below, where the last page has no room
// for it, as at any page's foot; the third test's texts follow it there, and
// no text of the column overprints another.
TEST_P(InsituNoteAtTheLastFoot, StandsOnAPrintedPageClearOfTheTestAbove) {
    BreakLog log([](LogTables& tables) {
        Set(tables.LayerTable, 1, {GetParam(), "砂", "", "灰", "", "", "227"});
        Set(tables.InsituTestTable, 1, {"26.30", "26.50", "LLT-1", "K=1", "1", "", "", "0"});
        Set(tables.InsituTestTable, 2, {"26.55", "26.60", "LLT-2", "K=2", "1", "", "", "0"});
        Set(tables.InsituTestTable, 3, {"26.75", "26.80", "LLT-3", "K=3", "1", "", "", "0"});
    });
    const auto pages = PrintedCells(log, 1044);
    ASSERT_EQ(pages.size(), 2u);
    for (const char* text : {"K=1", "LLT-1", "K=2"}) {
        EXPECT_EQ(PagesShowing(pages, text), std::vector<int>{1}) << text;
    }
    for (const char* text : {"LLT-2", "K=3", "LLT-3"}) {
        EXPECT_EQ(PagesShowing(pages, text), std::vector<int>{2}) << text;
    }
}

// The boring ends with the tests, on one page, or runs on to 40 m.
INSTANTIATE_TEST_SUITE_P(Borings, InsituNoteAtTheLastFoot, ::testing::Values("26.80", "40.00"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "no_page_after_it"
                                                                : "a_page_after_it");
                         });

// A note of `count` lines, each `prefix` and its number.
std::string NumberedLines(int count, const std::string& prefix) {
    std::string text;
    for (int k = 1; k <= count; ++k) text += prefix + std::to_string(k) + "\r\n";
    return text;
}

// Notes that the last page cannot keep above its foot without overlapping.
struct NotesCase {
    const char* name;
    const char* deepest;                          // the layers' bottom
    std::vector<std::vector<const char*>> notes;  // top, bottom, prefix of its lines
    std::vector<int> lines;                       // how many lines each has
    int pages;
};

class NotesAtTheLastFoot : public ::testing::TestWithParam<NotesCase> {};

// Every line of every note stands once on a printed page, whole and clear of
// the others, and the lines of each note read down the pages in order.
TEST_P(NotesAtTheLastFoot, EveryLineStandsOnAPrintedPage) {
    const NotesCase& c = GetParam();
    BreakLog log([&](LogTables& tables) {
        Set(tables.LayerTable, 1, {c.deepest, "砂", "", "灰", "", "", "227"});
        for (size_t k = 0; k < c.notes.size(); ++k) {
            const std::string text = NumberedLines(c.lines[k], c.notes[k][2]);
            Set(tables.ObservationTable, static_cast<int>(k) + 1,
                {c.notes[k][0], c.notes[k][1], "", text.c_str(), "1"});
        }
    });
    const auto pages = PrintedCells(log, 1024);
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    for (size_t k = 0; k < c.notes.size(); ++k) {
        std::pair<int, int> before{0, 0};  // the page and row of the line before
        for (int line = 1; line <= c.lines[k]; ++line) {
            const std::string text = c.notes[k][2] + std::to_string(line);
            const std::vector<int> on = PagesShowing(pages, text);
            ASSERT_EQ(on.size(), 1u) << text;
            for (const TextCell& b : pages[on[0] - 1]) {
                if (b.text != text) continue;
                EXPECT_LT(before, std::make_pair(on[0], b.top)) << text;
                before = {on[0], b.top};
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notes, NotesAtTheLastFoot,
    ::testing::Values(
        // 85 lines from 1 m leave the 30 lines from 26.05 m too little room
        // above the foot, even moved up to the page's top: the 30 lines go
        // to the next page, which a boring of 26.50 m prints for them.
        NotesCase{"taller_than_the_room_no_page_after_it",
                  "26.50",
                  {{"1.00", "20.00", "a"}, {"26.05", "26.50", "b"}},
                  {85, 30},
                  2},
        NotesCase{"taller_than_the_room_a_page_after_it",
                  "40.00",
                  {{"1.00", "20.00", "a"}, {"26.05", "26.50", "b"}},
                  {85, 30},
                  2},
        // 130 lines from 20 m in a boring of 26.50 m: the pages reach its
        // last line, the foot passing between two of its lines.
        NotesCase{"taller_than_a_page", "26.50", {{"20.00", "26.50", "c"}}, {130}, 2},
        // A page holds 109 lines. The four lines from 26.05 m run past the
        // foot: 105 lines above leave them room once moved up to the page's
        // top; 106 leave them a line too little, and they go to the next page.
        NotesCase{"room_once_the_note_above_moves_up",
                  "26.50",
                  {{"1.00", "20.00", "a"}, {"26.05", "26.50", "b"}},
                  {105, 4},
                  1},
        NotesCase{"a_line_short_of_room",
                  "26.50",
                  {{"1.00", "20.00", "a"}, {"26.05", "26.50", "b"}},
                  {106, 4},
                  2},
        // Lines from 20 m: the last page laid out first (page 1) reaches
        // their end as one piece, 137 lines to 53.64 m and 138 to 53.88 m;
        // on the page added for them the line its top takes from page 1's
        // foot moves the rest down by half a line, past 54 m for 138 lines,
        // which a second round of laying out finds and pages to.
        NotesCase{"reached_in_one_round", "26.50", {{"20.00", "26.50", "c"}}, {137}, 2},
        NotesCase{"reached_in_two_rounds", "26.50", {{"20.00", "26.50", "c"}}, {138}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The pages a text needs are worked out again after the log changes, not
// kept from the layout before: a note made shorter needs no page of its own,
// made longer again it does.
TEST(NotesAtTheLastFootEdited, ArePagedAgain) {
    BreakLog log([](LogTables& tables) {
        Set(tables.LayerTable, 1, {"26.50", "砂", "", "灰", "", "", "227"});
        Set(tables.ObservationTable, 1, {"1.00", "20.00", "", NumberedLines(85, "a").c_str(), "1"});
        Set(tables.ObservationTable, 2,
            {"26.05", "26.50", "", NumberedLines(30, "b").c_str(), "1"});
    });
    EXPECT_EQ(log.Pages(), 2);
    log.Tables().ObservationTable.At(2, 4) = NumberedLines(2, "b");
    EXPECT_EQ(log.Pages(), 1);
    log.Tables().ObservationTable.At(2, 4) = NumberedLines(30, "b");
    EXPECT_EQ(log.Pages(), 2);
}

// The depth the records reach and the log's last depth are read from the
// log once for what they are read from and taken by every page after: an
// edit of the records, the drilled length or the depth per page between two
// prints is paged and drawn as by a print of a log never printed before.
struct RecordsEdit {
    const char* name;
    std::function<void(LogTables&)> fill;
    std::function<void(LogTables&, SystemSettings&)> edit;
};

class RecordsEdited : public ::testing::TestWithParam<RecordsEdit> {};

TEST_P(RecordsEdited, ArePrintedAsAFreshPrintPrintsThem) {
    const RecordsEdit& c = GetParam();
    auto filled = [&](LogTables& tables) {
        FillBoring(tables);
        c.fill(tables);
    };
    // The pages, then the last of them as printed: the depths the sheet was
    // given for it and what it drew.
    auto printed = [](BreakLog& log) {
        const int pages = log.Pages();
        const std::string drawn = WritePageRecord({}, log.Draw(pages).records);
        return std::tuple(pages, log.Sheet().DeepestDepth, log.Sheet().PagedDepth, drawn);
    };
    BreakLog log(filled);
    const auto before = printed(log);
    EXPECT_EQ(printed(log), before);
    c.edit(log.Tables(), log.Settings());
    const auto after = printed(log);

    BreakLog fresh(filled);
    c.edit(fresh.Tables(), fresh.Settings());
    const auto freshly = printed(fresh);
    EXPECT_NE(std::get<2>(after), std::get<2>(before));
    EXPECT_EQ(std::get<0>(after), std::get<0>(freshly));
    // The painters are given the last layer's bottom, whatever the records reach.
    EXPECT_EQ(std::get<1>(after), DeepestDataDepth(log.Tables()));
    EXPECT_EQ(std::get<1>(after), std::get<1>(freshly));
    EXPECT_EQ(std::get<2>(after), std::get<2>(freshly));
    EXPECT_TRUE(std::get<3>(after) == std::get<3>(freshly)) << "the last page drawn differs";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RecordsEdited,
    ::testing::Values(
        RecordsEdit{"last_layer", [](LogTables&) {},
                    [](LogTables& t, SystemSettings&) { t.LayerTable.At(3, 1) = "60.00"; }},
        RecordsEdit{"record_below_the_last_layer", [](LogTables&) {},
                    [](LogTables& t, SystemSettings&) {
                        Set(t.SampleTable, 4, {"59.00", "59.45"});
                    }},
        // The drilled length leaves out the sample below it.
        RecordsEdit{
            "drilled_length",
            [](LogTables& t) {
                Set(t.SampleTable, 4, {"59.00", "59.45"});
            },
            [](LogTables& t, SystemSettings&) { t.TitleItems[kDrilledLengthItem] = "45.00"; }},
        // A sample far below the others: within ten pages of the boring's
        // depth until the pages grow shorter.
        RecordsEdit{"depth_per_page",
                    [](LogTables& t) {
                        Set(t.SampleTable, 4, {"200.00", "200.45"});
                    },
                    [](LogTables&, SystemSettings& settings) { settings.DepthPerPage = 12; }},
        RecordsEdit{"emptied", [](LogTables&) {},
                    [](LogTables& t, SystemSettings&) { t.ClearAllTables(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A note a thousand times too long (30,000 lines, some 7 km of text) in a
// boring of 26.50 m: the pages reach its last line; one ten times longer
// still is printed on no more pages than the print job's bound allows
// beyond the boring's own.
TEST(NoteFarTallerThanAPage, ThePagesReachItsLastLineWithinTheBound) {
    auto boring = [](int lines) {
        return [lines](LogTables& tables) {
            Set(tables.LayerTable, 1, {"26.50", "砂", "", "灰", "", "", "227"});
            Set(tables.ObservationTable, 1,
                {"20.00", "26.50", "", NumberedLines(lines, "c").c_str(), "1"});
        };
    };
    BreakLog log(boring(30000));
    const int pages = log.Pages();
    EXPECT_GT(pages, 270);
    const PrintedPage last = log.Draw(pages);
    bool shown = false;
    for (const TextCell& c : CellsMeeting(last.records, last.top, last.bottom)) {
        if (c.text != "c30000") continue;
        shown = true;
        EXPECT_LE(c.bottom, last.bottom + 1);
    }
    EXPECT_TRUE(shown);
    BreakLog longer(boring(300000));
    EXPECT_EQ(longer.Pages(), 1 + kMaxPrintJobPages);
}

// Texts of a column that follow each other down, each from where the one
// above it ended, crowding at the 27 m foot: eight rows 0.1 m apart, each
// text a line high (about 0.25 m), so that they push each other down. The
// column writes wrapped text from the top of each interval. From the first
// row's depth one of the texts stands over the foot with most of it above
// it, where ending it on the foot would run it into the text above, and
// those after it are pushed past the foot.
struct ChainCase {
    std::string name;
    int code;
    double first;  // m, the first row's depth
    // Fills row r (1..8) at depth d (m) with text `text`.
    std::function<void(LogTables&, int r, const std::string& d, const std::string& text)> row;
    const char* deepest = nullptr;  // the layers' bottom
};

class ChainedTextsAtTheLastFoot : public ::testing::TestWithParam<ChainCase> {};

// Each text stands once on a printed page, whole and clear of the others:
// where the last page cannot keep them above its foot the pages reach them,
// and the texts after one moved onto the next page follow it.
TEST_P(ChainedTextsAtTheLastFoot, EachStandsOnAPrintedPageClearOfTheOthers) {
    const ChainCase& c = GetParam();
    BreakLog log([&](LogTables& tables) {
        Set(tables.LayerTable, 1, {c.deepest, "砂", "", "灰", "", "", "227"});
        RecordTable& style = tables.DisplayItemTable;
        Set(style, 1, {"1001 item", "6", "item", "2"});
        Set(style, 2, {"1003 item", "10", "item", "2"});
        Set(style, 3, {StrPrintf("%d item", c.code).c_str(), "12", "item", "2"});
        style.At(3, 20) = "21";
        for (int r = 1; r <= 8; ++r) {
            c.row(tables, r, StrPrintf("%.2f", c.first + 0.1 * (r - 1)), StrPrintf("%d", 10 + r));
        }
    });
    const auto pages = PrintedCells(log, c.code);
    ASSERT_EQ(pages.size(), 2u);
    for (int r = 1; r <= 8; ++r) {
        const std::string text = StrPrintf("%d", 10 + r);
        EXPECT_EQ(PagesShowing(pages, text).size(), 1u) << text;
    }
}

std::vector<ChainCase> ChainCases() {
    using Tables = LogTables;
    auto above = [](const std::string& d) { return StrPrintf("%.2f", AtoF(d) - 0.1); };
    // Intervals of 0.1 m above each row's depth; rows of a depth alone,
    // whose texts start at the depth or where the text above ended; rows
    // whose first text stands at the log's top and the others from the row
    // above.
    constexpr double kIntervals = 25.95;
    constexpr double kDepths = 26.10;
    const std::vector<ChainCase> columns = {
        {"fracture_degree", 1041, kIntervals,
         [=](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.FractureDegreeTable, r, {above(d).c_str(), d.c_str(), text.c_str()});
         }},
        {"geological_age", 1026, kIntervals,
         [=](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.GeoAgeTable, r, {above(d).c_str(), d.c_str(), text.c_str()});
         }},
        {"blank_column", 1023, kDepths,
         [](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.BlankColumnTable, r, {d.c_str(), text.c_str(), "1"});
         }},
        // Weathering, with its leader line (bit 64).
        {"rock_property", 1031, kDepths,
         [](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.PropertyTable, r, {d.c_str(), "", "", "", "", text.c_str(), "", "", "64"});
         }},
        // Laboratory tests with a leader line at the sample's bottom (bit 4).
        {"laboratory_tests", 1043, kIntervals,
         [=](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.SampleTable, r, {above(d).c_str(), d.c_str(), "", "", text.c_str(), "4"});
         }},
        {"drilling", 3802, kDepths,
         [](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.DrillingTable, r, {d.c_str(), "", text.c_str()});
         }},
        // The relative density of a rock-property row, and one of a row of
        // relative densities that no property row pairs.
        {"property_density", 1042, kDepths,
         [](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.PropertyTable, r, {d.c_str(), "", text.c_str()});
         }},
        {"unpaired_density", 1042, kDepths,
         [](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.RelDensityTable, r, {d.c_str(), "", text.c_str()});
         }},
        {"core_recovery", 1037, kDepths,
         [](Tables& t, int r, const std::string& d, const std::string& text) {
             Set(t.CoreRecoveryTable, r, {d.c_str(), text.c_str()});
         }},
    };
    std::vector<ChainCase> cases;
    for (const ChainCase& c : columns) {
        // The boring ends with them, on one page, or runs on to 40 m.
        cases.push_back({c.name + "_no_page_after_it", c.code, c.first, c.row, "26.90"});
        cases.push_back({c.name + "_a_page_after_it", c.code, c.first, c.row, "40.00"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Columns, ChainedTextsAtTheLastFoot, ::testing::ValuesIn(ChainCases()),
                         [](const auto& info) { return info.param.name; });

// A fracture degree of four lines over 26.10 to 26.20 m runs over the last
// page's 27 m foot, and the last page keeps it, ending on the foot, where it
// leaves the rows above room; the next row's text, which starts where the
// four lines ended before they moved, is pushed past the foot. The pages
// reach it.
TEST(TextPushedPastTheLastFoot, StandsOnThePageAfter) {
    BreakLog log([](LogTables& tables) {
        Set(tables.LayerTable, 1, {"26.90", "砂", "", "灰", "", "", "227"});
        RecordTable& style = tables.DisplayItemTable;
        Set(style, 1, {"1001 item", "6", "item", "2"});
        Set(style, 2, {"1041 item", "12", "item", "2"});
        style.At(2, 20) = "21";
        Set(tables.FractureDegreeTable, 1, {"26.10", "26.20", "F1\r\nF2\r\nF3\r\nF4"});
        Set(tables.FractureDegreeTable, 2, {"26.30", "26.40", "G"});
    });
    const auto pages = PrintedCells(log, 1041);
    ASSERT_EQ(pages.size(), 2u);
    for (const char* text : {"F1", "F2", "F3", "F4"}) {
        EXPECT_EQ(PagesShowing(pages, text), std::vector<int>{1}) << text;
    }
    EXPECT_EQ(PagesShowing(pages, "G"), std::vector<int>{2});
}

// Fracture degrees of 40 lines each (about 9.8 m), 0.02 m apart from 26.02
// m, each pushed below the one before, and one line "G" at 26.50 m after
// them, in a boring of 26.90 m: two push the third text, "G", to 46.6 m,
// less than a page past the last page's 27 m foot; three push the third
// to start page 3 at 54 m and "G" below it, more than a page past. The pages
// reach them, each text whole on a page, in order, clear of the others.
class TextsPushedPastTheLastFoot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TextsPushedPastTheLastFoot, StandOnThePagesAfter) {
    const auto [texts, pageCount] = GetParam();
    constexpr int kLines = 40;
    auto line = [](int text, int k) { return StrPrintf("%c%d", 'a' + text - 1, k); };
    BreakLog log([&, texts = texts](LogTables& tables) {
        Set(tables.LayerTable, 1, {"26.90", "砂", "", "灰", "", "", "227"});
        RecordTable& style = tables.DisplayItemTable;
        Set(style, 1, {"1001 item", "6", "item", "2"});
        Set(style, 2, {"1041 item", "12", "item", "2"});
        style.At(2, 20) = "21";
        for (int r = 1; r <= texts; ++r) {
            std::string lines;
            for (int k = 1; k <= kLines; ++k) lines += line(r, k) + (k < kLines ? "\r\n" : "");
            Set(tables.FractureDegreeTable, r,
                {StrPrintf("%.2f", 26.0 + 0.02 * r).c_str(),
                 StrPrintf("%.2f", 26.01 + 0.02 * r).c_str(), lines.c_str()});
        }
        Set(tables.FractureDegreeTable, texts + 1, {"26.50", "26.51", "G"});
    });
    const auto pages = PrintedCells(log, 1041);
    ASSERT_EQ(static_cast<int>(pages.size()), pageCount);
    std::pair<int, int> before{0, 0};  // the page and row of the line before
    auto expectNext = [&](const std::string& text) {
        const std::vector<int> on = PagesShowing(pages, text);
        ASSERT_EQ(on.size(), 1u) << text;
        for (const TextCell& b : pages[on[0] - 1]) {
            if (b.text != text) continue;
            EXPECT_LT(before, std::make_pair(on[0], b.top)) << text;
            before = {on[0], b.top};
        }
    };
    for (int r = 1; r <= texts; ++r) {
        for (int k = 1; k <= kLines; ++k) expectNext(line(r, k));
    }
    expectNext("G");
    EXPECT_EQ(PagesShowing(pages, "G"), std::vector<int>{pageCount});
}

INSTANTIATE_TEST_SUITE_P(Texts, TextsPushedPastTheLastFoot,
                         ::testing::Values(std::make_pair(2, 2), std::make_pair(3, 3)),
                         [](const auto& info) {
                             return info.param.first == 2 ? std::string("less_than_a_page_past")
                                                          : std::string("more_than_a_page_past");
                         });

// A fracture degree of 130 lines from 20 m runs on past the last page's
// foot, taller than a page: the pages reach its last line.
TEST(TextTallerThanAPageAtTheLastFoot, ReachesAPageWithItsLastLine) {
    std::string lines;
    for (int k = 1; k <= 130; ++k) lines += "L" + std::to_string(k) + (k < 130 ? "\r\n" : "");
    BreakLog log([&](LogTables& tables) {
        Set(tables.LayerTable, 1, {"26.90", "砂", "", "灰", "", "", "227"});
        RecordTable& style = tables.DisplayItemTable;
        Set(style, 1, {"1001 item", "6", "item", "2"});
        Set(style, 2, {"1041 item", "12", "item", "2"});
        style.At(2, 20) = "21";
        Set(tables.FractureDegreeTable, 1, {"20.00", "20.10", lines.c_str()});
    });
    ASSERT_EQ(log.Pages(), 2);
    const PrintedPage last = log.Draw(2);
    bool shown = false;
    for (const TextCell& c : ShownCells(last)) shown = shown || c.text == "L130";
    EXPECT_TRUE(shown);
}

}  // namespace

// Rows of the penetration-test, sample and in-situ columns closer together
// than their texts are high (0.07 to 0.15 m apart, texts about 0.25 m
// high): in the middle of a page, across a page's foot, at a page's top and
// at the last page's foot.
struct CloseRowsCase {
    const char* name;
    const char* deepest = nullptr;  // the layers' bottom
    std::vector<std::vector<const char*>> tests;    // depth, N text, the three steps
    std::vector<std::vector<const char*>> samples;  // top, bottom, number, method
    std::vector<std::vector<const char*>> insitu;   // top, bottom, name, result
    // Texts of the columns of tests (N values, 3102), samples (numbers,
    // 3302) and in-situ tests (names, 1044) each shown once.
    std::vector<const char*> once;
};

class CloseRows : public ::testing::TestWithParam<CloseRowsCase> {};

// Every text of each of those columns stands whole on a printed page, clear
// of the others there (PrintedCells), and none is lost: each N value, sample
// number and test name stands on one page once.
TEST_P(CloseRows, StandClearOfEachOther) {
    const CloseRowsCase& c = GetParam();
    BreakLog log([&](LogTables& tables) {
        Set(tables.LayerTable, 1, {c.deepest, "砂", "", "灰", "", "", "227"});
        int r = 0;
        for (const auto& t : c.tests) {
            ++r;
            Set(tables.NValueTable, r, {t[0], t[1], t[2], t[3], t[4], "0"});
        }
        r = 0;
        for (const auto& t : c.samples) Set(tables.SampleTable, ++r, {t[0], t[1], t[2], t[3]});
        r = 0;
        // Lines at the top in both columns, and the bottom depth (bits 0, 2, 5).
        for (const auto& t : c.insitu) {
            Set(tables.InsituTestTable, ++r, {t[0], t[1], t[2], t[3], "", "", "", "37"});
        }
    });
    std::vector<std::vector<std::vector<TextCell>>> columns;
    for (const int code : {3102, 3103, 3104, 3301, 3302, 3303, 3201, 1044}) {
        SCOPED_TRACE(code);
        columns.push_back(PrintedCells(log, code));
        // No line across the column runs through one of its texts: a line
        // moved with its text bends to it. (The ticks of the depth scale
        // at the column area's right edge are not lines across a column.)
        const auto [left, right] = log.Column(code);
        for (size_t k = 0; k < columns.back().size(); ++k) {
            const PrintedPage page = log.Draw(static_cast<int>(k) + 1);
            for (const DrawRecord& r : page.records) {
                if (r.kind != RecordKind::Line || r.points[0].y != r.points[1].y) continue;
                const int y = r.points[0].y;
                const int x1 = std::max(std::min(r.points[0].x, r.points[1].x), left);
                const int x2 = std::min(std::max(r.points[0].x, r.points[1].x), right);
                if (2 * (x2 - x1) < right - left) continue;
                for (const TextCell& cell : columns.back()[k]) {
                    EXPECT_FALSE(y > cell.top + 1 && y < cell.bottom - 1 && x1 < cell.right &&
                                 x2 > cell.left)
                        << "a line at row " << y << " through " << cell.text << " on page " << k + 1;
                }
            }
        }
    }
    for (const char* text : c.once) {
        int shown = 0;
        for (const auto& pages : columns) shown += static_cast<int>(PagesShowing(pages, text).size());
        EXPECT_EQ(shown, 1) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CloseRows,
    ::testing::Values(
        // The tests of 9.85, 10.13 and 10.20 m, and a refusal at 28.45 m whose
        // 10 cm blows and penetrations stood under the row of the 29.00 m test;
        // samples and in-situ tests 0.05 m apart.
        CloseRowsCase{"mid_page",
                      "40.00",
                      {{"9.85", "21", "6", "7", "8"},
                       {"10.13", "27", "9", "9", "9"},
                       {"10.20", "24", "8", "8", "8"},
                       {"28.45", "50/25", "10/10", "10/10", "30/5"},
                       {"29.00", "50/10", "50/10", "", ""}},
                      {{"5.00", "5.10", "T-1", "○"},
                       {"5.15", "5.25", "T-2", "○"},
                       {"5.30", "5.40", "T-3", "○"}},
                      {{"12.00", "12.10", "試験A", "結果A"}, {"12.15", "12.25", "試験B", "結果B"}},
                      {"21", "27", "24", "60", "150", "T-1", "T-2", "T-3", "試験A", "試験B"}},
        CloseRowsCase{"at_a_foot",
                      "40.00",
                      {{"26.55", "12", "4", "4", "4"},
                       {"26.70", "8", "2", "3", "3"},
                       {"26.85", "50/10", "50/10", "", ""},
                       {"26.95", "9", "3", "3", "3"}},
                      {{"26.60", "26.70", "T-1", "○"}, {"26.80", "26.90", "T-2", "○"}},
                      {{"26.70", "26.80", "試験A", "結果A"}, {"26.85", "26.95", "試験B", "結果B"}},
                      {"12", " 8", "150", " 9", "T-1", "T-2", "試験A", "試験B"}},
        CloseRowsCase{"at_a_top",
                      "40.00",
                      {{"27.05", "10", "3", "3", "4"},
                       {"27.20", "11", "3", "4", "4"},
                       {"27.35", "50/20", "20", "30/10", ""}},
                      {{"27.00", "27.10", "T-1", "○"}, {"27.15", "27.25", "T-2", "○"}},
                      {{"27.05", "27.15", "試験A", "結果A"}, {"27.20", "27.30", "試験B", "結果B"}},
                      {"10", "11", "75", "T-1", "T-2", "試験A", "試験B"}},
        CloseRowsCase{"at_the_last_foot",
                      "26.95",
                      {{"26.25", "7", "2", "2", "3"},
                       {"26.40", "12", "4", "4", "4"},
                       {"26.55", "8", "2", "3", "3"},
                       {"26.70", "50/10", "50/10", "", ""}},
                      {{"26.30", "26.40", "T-1", "○"},
                       {"26.45", "26.55", "T-2", "○"},
                       {"26.60", "26.70", "T-3", "○"}},
                      {{"26.35", "26.45", "試験A", "結果A"}, {"26.50", "26.60", "試験B", "結果B"}},
                      {" 7", "12", " 8", "150", "T-1", "T-2", "T-3", "試験A", "試験B"}}),
    [](const auto& info) { return std::string(info.param.name); });
