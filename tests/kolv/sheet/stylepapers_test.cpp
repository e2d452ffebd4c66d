// Logs printed as users set them up: under the shipped styles, on each
// paper the paper-defaults dialog offers or at a depth per page chosen by
// hand, page by page as the print job prints them. A real boring's 45 daily
// water levels crowd pages shorter than the shipped sheet: each level stands
// whole with its date on a printed page, clear of the other texts of its
// column.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/recordingdevice.h"
#include "kolv/sheet/logsheet.h"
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
    PrintedLog(const fs::path& log, const std::string& style, const Paper& paper,
               int depthPerPage)
        : setup_(KOLV_SHIPPED_DATA_DIR, sink_) {
        setup_.LoadSystemSetup(0);
        setup_.Settings.DepthPerPage = depthPerPage;
        loaded_ = LoadLogDocument(log, tables_, MakeLogLoadServices(dictionary_), sink_).loaded;
        SetUpPrintedSheet(sheet_, setup_, tables_, sink_, kDpi, paper.widthMm, paper.heightMm);
        if (style != "SyInit") {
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

struct PrintCase {
    const char* name;
    const char* style;
    Paper paper;
    int depthPerPage;  // 0: the paper's
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class CrowdedWaterLevels : public ::testing::TestWithParam<PrintCase> {};

// Each water level of the table, its value over the collar as the sheet
// writes it with its date on the line above, stands whole on a printed page:
// the two lines one under the other at the same place, inside the page's
// data area. No two texts of the column stand over each other.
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
        for (size_t i = 0; i < cells.size(); ++i) {
            const TextCell& a = cells[i];
            EXPECT_GE(a.top, page.top - 1) << a.text << " cut by the top";
            EXPECT_LE(a.bottom, page.bottom + 1) << a.text << " cut by the foot";
            for (size_t j = i + 1; j < cells.size(); ++j) {
                const TextCell& b = cells[j];
                // Lines of a level's texts follow each other 0.9 of a line
                // apart: their cells meet by a tenth of a line, their
                // figures not at all.
                const bool over =
                    std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > (a.bottom - a.top) / 4 &&
                    std::min(a.right, b.right) > std::max(a.left, b.left);
                EXPECT_FALSE(over) << a.text << " over " << b.text;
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
                      PrintCase{"narrow_column_A4_landscape", "Style03", kA4Landscape, 0},
                      PrintCase{"last_column_A3_landscape", "Style06", kA3Landscape, 0},
                      PrintCase{"last_column_A4_portrait", "Style06", kA4Portrait, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
