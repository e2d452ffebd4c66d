// Logs printed as users set them up: under the shipped styles, on each
// paper the paper-defaults dialog offers or at a depth per page chosen by
// hand, page by page as the print job prints them. A real boring's 45 daily
// water levels crowd pages shorter than the shipped sheet: each level stands
// whole with its date on a printed page, clear of the other texts of its
// column. Rows a tenth of a metre apart at the pages' feet print every text
// of every column whole and clear; more of them than a page holds are told,
// column by column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/logsheet.h"
#include "kolv/sheet/sheetlayout.h"
#include "kolv/sheet/textreach.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/stylefile.h"
#include "logstore/systemsetup.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 600;

struct Paper {
    const char* name;
    int widthMm;
    int heightMm;
};
constexpr Paper kA3Portrait{"A3P", 297, 420};
constexpr Paper kA3Landscape{"A3L", 420, 297};
constexpr Paper kA4Portrait{"A4P", 210, 297};
constexpr Paper kA4Landscape{"A4L", 297, 210};

// A printed page: its records and the device rows of its data area.
struct PrintedSheet {
    std::vector<DrawRecord> records;
    int top = 0;
    int bottom = 0;
};

// A log read through the load path and printed on `paper` in the shipped
// style `style` (SyInit: the initial style), with a depth per page of
// `depthPerPage` m, or the paper's where 0.
class PrintedLog {
public:
    // `edit` changes the log's rows once it is read. A log file of our own
    // brings a style of its own: the style named replaces it, the initial
    // style too.
    PrintedLog(const fs::path& log, const std::string& style, const Paper& paper, int depthPerPage,
               const std::function<void(LogTables&)>& edit = {})
        : setup_(KOLV_SHIPPED_DATA_DIR, sink_) {
        setup_.LoadSystemSetup(0);
        setup_.Settings.DepthPerPage = depthPerPage;
        loaded_ = LoadLogDocument(log, tables_, MakeLogLoadServices(dictionary_), sink_).loaded;
        if (edit) edit(tables_);
        SetUpPrintedSheet(sheet_, setup_, tables_, sink_, kDpi, paper.widthMm, paper.heightMm);
        if (style != "SyInit" || log.extension() == ".kvw") {
            StyleContent content = StyleContent::From(tables_);
            styled_ = OpenStyleFile(fs::path(KOLV_SHIPPED_DATA_DIR) / (style + ".kvs"),
                                    fs::path(KOLV_SHIPPED_DATA_DIR) / "Mst" / "ClmObh.mst",
                                    content, sink_) == StyleOpenResult::Opened;
            content.CommitTo(tables_);
        }
    }

    bool Ready() const { return loaded_ && styled_; }
    const LogTables& Tables() const { return tables_; }
    int DepthPerPage() const { return setup_.Settings.DepthPerPage; }

    // The columns whose texts the printed pages have no room for.
    std::vector<CrowdedText> Crowded() {
        RecordingDevice device(kDpi, kDpi);
        return FindCrowdedTexts(sheet_, device, 1, CountPrintedPages(sheet_, device));
    }

    std::vector<PrintedSheet> Pages() {
        RecordingDevice counting(kDpi, kDpi);
        const int count = CountPrintedPages(sheet_, counting);
        std::vector<PrintedSheet> pages;
        for (int k = 1; k <= count; ++k) {
            RecordingDevice device(kDpi, kDpi);
            DrawPrintedSheetPage(sheet_, device, k);
            pages.push_back({device.Records(), sheet_.Transform.DepthToDevice(sheet_.PageTop),
                             sheet_.Transform.DepthToDevice(sheet_.PageBottom)});
        }
        return pages;
    }
    // The device columns of the column of item `code` (0, 0 where the style
    // has none), once a page was drawn.
    std::pair<int, int> Column(int code) const {
        const int row = sheet_.FindItem(code);
        if (row == 0) return {0, 0};
        return {sheet_.Transform.XToDevice(sheet_.EdgeX(row)),
                sheet_.Transform.XToDevice(sheet_.EdgeX(row + 1))};
    }

private:
    RecordingSink sink_;
    SystemSetup setup_;
    GeoNameDictionary dictionary_;
    LogTables tables_;
    SheetState sheet_;
    bool loaded_ = false;
    bool styled_ = true;
};

// The cells of the level texts a page's data area shows in the columns
// left..right.
std::vector<TextCell> CellsIn(const PrintedSheet& page, std::pair<int, int> column) {
    std::vector<TextCell> cells;
    for (const TextCell& c : CellsMeeting(page.records, page.top, page.bottom)) {
        if (c.left >= column.first && c.right <= column.second) cells.push_back(c);
    }
    return cells;
}

// Whether text cell `a` stands over `b`: they share columns and more than a
// quarter of a line of depth. Lines that follow each other 0.9 of a line
// apart (a water level's texts) meet by a tenth of a line, their figures
// not at all.
bool StandsOver(const TextCell& a, const TextCell& b) {
    return std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > (a.bottom - a.top) / 4 &&
           std::min(a.right, b.right) > std::max(a.left, b.left);
}

struct PrintCase {
    const char* name;
    const char* style;
    Paper paper;
    int depthPerPage;  // 0: the paper's
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

// The first text of `cells` a line of `page` within `column` runs through
// (a mark, a leader, a rule), or nullptr: a line along a cell's edge, or
// within two device rows of it, runs through none.
const TextCell* TextUnderALine(const PrintedSheet& page, std::pair<int, int> column,
                               const std::vector<TextCell>& cells) {
    for (const DrawRecord& r : page.records) {
        if (r.kind != RecordKind::Line) continue;
        const DevPoint& p = r.points[0];
        const DevPoint& q = r.points[1];
        if (std::min(p.x, q.x) < column.first || std::max(p.x, q.x) > column.second) continue;
        for (const TextCell& c : cells) {
            for (int k = 0; k <= 64; ++k) {
                const double x = p.x + (q.x - p.x) * k / 64.0;
                const double y = p.y + (q.y - p.y) * k / 64.0;
                if (x > c.left + 2 && x < c.right - 2 && y > c.top + 2 && y < c.bottom - 2) {
                    return &c;
                }
            }
        }
    }
    return nullptr;
}

class CrowdedWaterLevels : public ::testing::TestWithParam<PrintCase> {};

// Each water level of the table, its value over the collar as the sheet
// writes it with its date on the line above, stands whole on a printed page:
// the two lines one under the other at the same place, inside the page's
// data area. No two texts of the column stand over each other, and no line
// of it (a mark, a leader, a rule) runs through a text, on the pages where
// the levels stand close together and on those that take texts carried from
// the page above.
TEST_P(CrowdedWaterLevels, EachStandsWholeWithItsDateOnAPrintedPage) {
    const PrintCase& c = GetParam();
    PrintedLog log(fs::path(KOLV_SOURCE_DIR) /
                       "tests/logstore/fixtures/exchange-real/"
                       "BOREHOLE_FUKUI_18000231451203601-BED0007.xml",
                   c.style, c.paper, c.depthPerPage);
    ASSERT_TRUE(log.Ready());
    const std::vector<PrintedSheet> pages = log.Pages();
    const std::pair<int, int> column = log.Column(1027);
    ASSERT_LT(column.first, column.second);

    // The levels and dates the table asks for, and those found on the pages.
    std::vector<std::pair<std::string, std::string>> wanted;
    const RecordTable& levels = log.Tables().WaterLevelTable;
    for (int r = 1; !levels.At(r, 1).empty(); ++r) {
        wanted.emplace_back(levels.At(r, 2), StrPrintf("%4.2f", -AtoF(levels.At(r, 1))));
    }
    ASSERT_EQ(wanted.size(), 45u);
    std::vector<std::pair<std::string, std::string>> found;
    for (size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        const PrintedSheet& page = pages[k];
        const std::vector<TextCell> cells = CellsIn(page, column);
        if (const TextCell* under = TextUnderALine(page, column, cells)) {
            ADD_FAILURE() << under->text << " under a line";
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            const TextCell& a = cells[i];
            EXPECT_GE(a.top, page.top - 1) << a.text << " cut by the top";
            EXPECT_LE(a.bottom, page.bottom + 1) << a.text << " cut by the foot";
            for (size_t j = i + 1; j < cells.size(); ++j) {
                EXPECT_FALSE(StandsOver(a, cells[j])) << a.text << " over " << cells[j].text;
            }
            for (const TextCell& below : cells) {
                if (below.left == a.left && below.top > a.top && below.top <= a.bottom) {
                    found.emplace_back(a.text, below.text);
                }
            }
        }
    }
    for (const auto& level : wanted) {
        const auto at = std::find(found.begin(), found.end(), level);
        EXPECT_NE(at, found.end()) << level.first << " " << level.second << " on no page";
        if (at != found.end()) found.erase(at);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StylesAndPapers, CrowdedWaterLevels,
    ::testing::Values(PrintCase{"initial_A3_portrait", "SyInit", kA3Portrait, 0},
                      PrintCase{"initial_A3_landscape", "SyInit", kA3Landscape, 0},
                      PrintCase{"initial_A4_portrait", "SyInit", kA4Portrait, 0},
                      PrintCase{"initial_A4_landscape", "SyInit", kA4Landscape, 0},
                      PrintCase{"initial_A3_portrait_20_m_a_page", "SyInit", kA3Portrait, 20},
                      PrintCase{"soil_all_core_A3_landscape", "Style02", kA3Landscape, 0},
                      PrintCase{"soil_all_core_A4_landscape", "Style02", kA4Landscape, 0},
                      PrintCase{"narrow_column_A3_portrait", "Style03", kA3Portrait, 0},
                      PrintCase{"narrow_column_A4_landscape", "Style03", kA4Landscape, 0},
                      PrintCase{"narrow_last_column_A3_portrait", "Style08", kA3Portrait, 0},
                      PrintCase{"narrow_last_column_A4_landscape", "Style08", kA4Landscape, 0},
                      PrintCase{"last_column_A3_landscape", "Style06", kA3Landscape, 0},
                      PrintCase{"last_column_A4_portrait", "Style06", kA4Portrait, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A text without the blanks a right-aligned format puts before it.
std::string TrimmedText(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Runs of rows a tenth of a metre apart or so, from `from` to `to` (m).
struct Run {
    double from;
    double to;
    double step;
};

// The texts a column must show, by its item code.
using ColumnTexts = std::map<int, std::vector<std::string>>;

// The sample log with rows at the depths of `runs` in every table whose
// column stacks its texts down the page (and, with `layers`, a layer ending
// at each), each row with texts of its own; the texts so written by the
// columns that show them.
ColumnTexts WriteRuns(LogTables& t, const std::vector<Run>& runs, bool layers) {
    std::vector<double> depths;
    for (const Run& run : runs) {
        for (double d = run.from; d <= run.to + 1e-9; d += run.step) {
            depths.push_back(std::round(d * 100) / 100);
        }
    }
    ColumnTexts shown;
    auto fill = [&](RecordTable& table, int rows,
                    const std::function<std::vector<std::string>(int, double)>& row) {
        table.Clear();
        for (int k = 0; k < std::min<int>(rows, static_cast<int>(depths.size())); ++k) {
            const std::vector<std::string> fields = row(k, depths[k]);
            for (size_t f = 0; f < fields.size(); ++f) {
                table.At(k + 1, static_cast<int>(f) + 1) = fields[f];
            }
        }
    };
    auto text = [](const char* prefix, int k) { return prefix + std::to_string(k); };
    auto depth = [](double d) { return StrPrintf("%.2f", d); };
    fill(t.NValueTable, 200, [&](int k, double d) {
        shown[3102].push_back(std::to_string(10 + k));
        shown[3103].push_back(depth(d));
        return std::vector<std::string>{depth(d), std::to_string(10 + k), "3", "4", "3", "0"};
    });
    fill(t.SampleTable, 200, [&](int k, double d) {
        shown[3302].push_back(text("Sn", k));
        shown[1043].push_back(text("Lt", k));
        return std::vector<std::string>{depth(d), depth(d + 0.05), text("Sn", k),
                                        "T",      text("Lt", k),   "6"};
    });
    fill(t.InsituTestTable, 100, [&](int k, double d) {
        for (int code : {1044, 1045}) shown[code].push_back(text("Na", k));
        shown[1046].push_back(text("Nb", k));
        return std::vector<std::string>{
            depth(d), depth(d + 0.05), text("Na", k), text("Nb", k), "1", "", "", "101"};
    });
    fill(t.DrillingTable, 160, [&](int k, double d) {
        shown[3802].push_back(text("Ds", k));
        shown[3805].push_back(text("Df", k));
        shown[3806].push_back(text("Dr", k));
        return std::vector<std::string>{depth(d),      StrPrintf("5/%d", 1 + k % 28),
                                        text("Ds", k), text("Df", k),
                                        text("Dr", k), text("Dp", k),
                                        text("Dw", k), text("Dx", k),
                                        text("Dy", k), "510"};
    });
    fill(t.HoleWallTable, 100, [&](int k, double d) {
        shown[3804].push_back(text("Hc", k));
        return std::vector<std::string>{depth(d), text("Hd", k), text("Hp", k), text("Hr", k),
                                        "",       text("Hc", k), "46"};
    });
    fill(t.PropertyTable, 200, [&](int k, double d) {
        const std::pair<int, const char*> classes[] = {{1033, "Ph"}, {1034, "Ps"}, {1035, "Pc"},
                                                       {1031, "Pw"}, {1032, "Pa"}, {1036, "Pr"}};
        std::vector<std::string> fields{depth(d), ""};
        for (const auto& [code, prefix] : classes) {
            shown[code].push_back(text(prefix, k));
            fields.push_back(text(prefix, k));
        }
        fields.push_back("504");
        return fields;
    });
    fill(t.FractureDegreeTable, 40, [&](int k, double d) {
        shown[1041].push_back(text("Fd", k));
        return std::vector<std::string>{depth(d), depth(d + 0.05), text("Fd", k)};
    });
    fill(t.InstrumentTable, 20, [&](int k, double d) {
        shown[1081].push_back(text("In", k));
        return std::vector<std::string>{depth(d), depth(d + 0.05), text("In", k)};
    });
    fill(t.RelDensityTable, 200, [&](int k, double d) {
        shown[1019].push_back(text("Rd", k));
        shown[1020].push_back(text("Rc", k));
        return std::vector<std::string>{depth(d), text("Rd", k), text("Rc", k)};
    });
    fill(t.CoreRecoveryTable, 200, [&](int k, double d) {
        shown[1037].push_back(std::to_string(10 + k));
        return std::vector<std::string>{depth(d), std::to_string(10 + k), "0", "0"};
    });
    if (layers) {
        depths.push_back(30.0);
        fill(t.LayerTable, 200, [&](int k, double d) {
            shown[1003].push_back(depth(d));
            return std::vector<std::string>{
                depth(d), text("Ly", k), "", text("Co", k), "", "", "227", "", "0"};
        });
    }
    return shown;
}

// Columns whose texts follow each other down the page, each at its row's
// depth or pushed below the one above.
constexpr int kStackingColumns[] = {
    1002, 1003, 1004, 1006, 1008, 1010, 1011, 1015, 1019, 1020, 1023, 1024, 1025, 1026, 1027,
    1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044,
    1045, 1046, 1081, 1090, 3102, 3103, 3104, 3105, 3108, 3109, 3201, 3301, 3302, 3303, 3701,
    3702, 3703, 3801, 3802, 3803, 3804, 3805, 3806, 3807, 3808, 3809, 3810, 3811};

// A column told, by its item code: the row first caught, its depth and page.
struct Told {
    int code;
    int row;
    std::string depth;
    int page;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& t, std::ostream* os) {
    *os << t.code << " row " << t.row << " at " << t.depth << " on page " << t.page;
}

struct RunsCase {
    const char* name;
    const char* style;
    Paper paper;
    std::vector<Run> runs;
    bool layers;
    std::vector<Told> told;
};

void PrintTo(const RunsCase& c, std::ostream* os) { *os << c.name; }

class StackedColumns : public ::testing::TestWithParam<RunsCase> {};

// Each text of a column that stacks its texts down the page stands whole on
// a printed page, clear of the others, or the print tells the column, with
// the first row whose texts the page has no room for.
TEST_P(StackedColumns, EachTextStandsWholeAndClearOnAPageOrIsTold) {
    const RunsCase& c = GetParam();
    ColumnTexts wanted;
    PrintedLog log(fs::path(KOLV_SOURCE_DIR) / "samples/sample.kvw", c.style, c.paper, 0,
                   [&](LogTables& t) { wanted = WriteRuns(t, c.runs, c.layers); });
    ASSERT_TRUE(log.Ready());
    const RecordTable& style = log.Tables().DisplayItemTable;
    std::vector<Told> told;
    for (const CrowdedText& crowded : log.Crowded()) {
        told.push_back({AtoI(style.At(crowded.displayRow, 1)), crowded.tableRow,
                        StrPrintf("%.2f", crowded.depth), crowded.page});
    }
    EXPECT_EQ(told, c.told);

    const std::vector<PrintedSheet> pages = log.Pages();
    for (const int code : kStackingColumns) {
        const std::pair<int, int> column = log.Column(code);
        const bool isTold =
            std::any_of(told.begin(), told.end(), [&](const Told& t) { return t.code == code; });
        if (column.first >= column.second || isTold) continue;
        SCOPED_TRACE("column " + std::to_string(code));
        std::vector<std::string> found;
        for (size_t k = 0; k < pages.size(); ++k) {
            const PrintedSheet& page = pages[k];
            const std::vector<TextCell> cells = CellsIn(page, column);
            for (size_t i = 0; i < cells.size(); ++i) {
                const TextCell& a = cells[i];
                const bool whole = a.top >= page.top - 1 && a.bottom <= page.bottom + 1;
                EXPECT_TRUE(whole) << a.text << " cut on page " << k + 1;
                if (whole) found.push_back(TrimmedText(a.text));
                for (size_t j = i + 1; j < cells.size(); ++j) {
                    EXPECT_FALSE(StandsOver(a, cells[j]))
                        << a.text << " over " << cells[j].text << " on page " << k + 1;
                }
            }
        }
        // Texts written down the column stand a character a cell.
        const int placement = AtoI(style.At(FindDisplayItem(style, code), 20));
        if (placement >= 11 && placement <= 15) continue;
        for (const std::string& text : wanted[code]) {
            EXPECT_NE(std::find(found.begin(), found.end(), text), found.end())
                << text << " on no page";
        }
    }
}

// Six rows a tenth of a metre apart ending a tenth above the feet of the
// pages of each paper (6, 12, 15 and 27 m) and at the log's last depth.
const std::vector<Run> kAtTheFeet{
    {5.4, 5.9, 0.1}, {11.5, 11.9, 0.1}, {14.4, 14.9, 0.1}, {26.4, 26.9, 0.1}, {29.5, 29.9, 0.1}};
// Thirty-one rows a tenth of a metre apart: more texts than a 6 m page holds,
// on the first page, and on the last (30 to 36 m: the sample's layers end at
// 30 m).
const std::vector<Run> kCrowded{{1.0, 4.0, 0.1}};
const std::vector<Run> kCrowdedAtTheEnd{{31.0, 34.0, 0.1}};
// Both: a column is told once, at the first page that has no room for it.
const std::vector<Run> kCrowdedTwice{{1.0, 4.0, 0.1}, {31.0, 34.0, 0.1}};

INSTANTIATE_TEST_SUITE_P(
    StylesAndPapers, StackedColumns,
    ::testing::Values(
        RunsCase{"initial_at_the_feet_A4_landscape", "SyInit", kA4Landscape, kAtTheFeet, false, {}},
        RunsCase{"initial_at_the_feet_A3_landscape", "SyInit", kA3Landscape, kAtTheFeet, false, {}},
        RunsCase{"initial_at_the_feet_A3_portrait", "SyInit", kA3Portrait, kAtTheFeet, false, {}},
        RunsCase{"rock_at_the_feet_A4_landscape", "Style01", kA4Landscape, kAtTheFeet, false, {}},
        RunsCase{"soil_all_core_at_the_feet_A4_landscape",
                 "Style02",
                 kA4Landscape,
                 kAtTheFeet,
                 false,
                 {}},
        RunsCase{"narrow_column_at_the_feet_A4_landscape",
                 "Style03",
                 kA4Landscape,
                 kAtTheFeet,
                 false,
                 {}},
        RunsCase{
            "core_graph_at_the_feet_A4_landscape", "Style04", kA4Landscape, kAtTheFeet, false, {}},
        RunsCase{
            "style05_at_the_feet_A4_landscape", "Style05", kA4Landscape, kAtTheFeet, false, {}},
        RunsCase{
            "drilling_at_the_feet_A4_landscape", "Style06", kA4Landscape, kAtTheFeet, false, {}},
        RunsCase{
            "drilling_at_the_feet_A3_landscape", "Style06", kA3Landscape, kAtTheFeet, false, {}},
        RunsCase{
            "style07_at_the_feet_A4_landscape", "Style07", kA4Landscape, kAtTheFeet, false, {}},
        RunsCase{
            "style08_at_the_feet_A4_landscape", "Style08", kA4Landscape, kAtTheFeet, false, {}},
        RunsCase{"thin_layers_at_the_feet_A4_landscape",
                 "Style04",
                 kA4Landscape,
                 kAtTheFeet,
                 true,
                 {{1015, 28, "29.90", 5}}},
        RunsCase{"initial_crowded_A4_landscape",
                 "SyInit",
                 kA4Landscape,
                 kCrowded,
                 false,
                 {{3102, 2, "1.10", 1},
                  {3103, 2, "1.10", 1},
                  {3104, 2, "1.10", 1},
                  {3301, 1, "1.05", 1},
                  {3302, 2, "1.10", 1},
                  {3303, 2, "1.10", 1},
                  {3201, 1, "1.05", 1}}},
        RunsCase{"initial_crowded_A3_portrait", "SyInit", kA3Portrait, kCrowded, false, {}},
        RunsCase{"rock_crowded_A4_landscape",
                 "Style01",
                 kA4Landscape,
                 kCrowded,
                 false,
                 {{1033, 25, "3.40", 1},
                  {1034, 25, "3.40", 1},
                  {1035, 25, "3.40", 1},
                  {1031, 25, "3.40", 1},
                  {1032, 25, "3.40", 1},
                  {1036, 25, "3.40", 1},
                  {3102, 2, "1.10", 1},
                  {3103, 2, "1.10", 1}}},
        RunsCase{"soil_all_core_crowded_A4_landscape",
                 "Style02",
                 kA4Landscape,
                 kCrowded,
                 false,
                 {{3301, 1, "1.05", 1}, {3302, 2, "1.10", 1}, {3303, 2, "1.10", 1}}},
        RunsCase{"drilling_crowded_A4_landscape",
                 "Style06",
                 kA4Landscape,
                 kCrowded,
                 false,
                 {{3301, 1, "1.05", 1}, {3302, 2, "1.10", 1}, {3201, 1, "1.05", 1}}},
        // The crowded page is the last.
        RunsCase{"narrow_column_crowded_at_the_end_A4_landscape",
                 "Style03",
                 kA4Landscape,
                 kCrowdedAtTheEnd,
                 false,
                 {{3103, 2, "31.10", 6}, {3104, 2, "31.10", 6}}},
        RunsCase{"narrow_column_crowded_twice_A4_landscape",
                 "Style03",
                 kA4Landscape,
                 kCrowdedTwice,
                 false,
                 {{3103, 2, "1.10", 1}, {3104, 2, "1.10", 1}}},
        RunsCase{"thin_layers_crowded_A4_landscape",
                 "Style04",
                 kA4Landscape,
                 kCrowded,
                 true,
                 {{1002, 25, "3.40", 1},
                  {1003, 25, "3.40", 1},
                  {1004, 25, "3.40", 1},
                  {1015, 13, "2.20", 1}}},
        RunsCase{"thin_layers_crowded_A3_portrait", "Style08", kA3Portrait, kCrowded, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
