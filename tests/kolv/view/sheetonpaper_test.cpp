// What a paper leaves off the log sheet, kept at its scale: the shipped
// styles on the papers the paper-defaults dialog offers, with the layout
// sheet's left margins and the scale command's horizontal scale. The sheet
// of the initial style reaches 275 mm of sheet x (its title block and its
// last column alike); a PDF's page draws from its 10 pt margin, so that
// sheet ends 283.5 mm from the paper's left edge with the margin of 5 mm.

#include "kolv/sheet/sheetonpaper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "logstore/stylefile.h"

namespace {

namespace fs = std::filesystem;

// The PDF writer's page margin, 10 points, where its pages draw from.
constexpr double kPdfOriginMm = 10 * 25.4 / 72;

const PrintPaper kA3Portrait{"A3", false, 297, 420, kPdfOriginMm};
const PrintPaper kA3Landscape{"A3", true, 420, 297, kPdfOriginMm};
const PrintPaper kA4Portrait{"A4", false, 210, 297, kPdfOriginMm};
const PrintPaper kA4Landscape{"A4", true, 297, 210, kPdfOriginMm};
// A paper no dialog names, wider than the narrowest style's columns and
// narrower than the title block.
const PrintPaper kUnnamed260{"", false, 260, 380, kPdfOriginMm};
// A3 portrait printed from the paper's very edge (a printer in full-page mode).
const PrintPaper kA3PortraitFromTheEdge{"A3", false, 297, 420, 0};

RecordTable ShippedStyle(const char* name) {
    StyleContent style;
    RecordingSink sink;
    const fs::path data = KOLV_SHIPPED_DATA_DIR;
    EXPECT_EQ(OpenStyleFile(data / name, {}, style, sink), StyleOpenResult::Opened) << name;
    return style.items;
}

const char kContractor[] = "ジビル調査設計株式会社";

struct OffCase {
    const char* name;
    const char* style;
    PrintPaper paper;
    int leftMargin;
    int horizontalScale;
    const char* contractor;
    double offMm;                      // 0: the sheet fits
    std::vector<std::string> columns;  // left to right
    bool firstPartly;
    bool titleBlock;
    bool contractorName;
    // A change to the style: display row `row`'s width becomes `width` (mm).
    int row = 0;
    const char* width = "";
};

class SheetOffPaperRule : public testing::TestWithParam<OffCase> {};

TEST_P(SheetOffPaperRule, NamesWhatLiesBeyondThePaper) {
    const OffCase& c = GetParam();
    RecordTable style = ShippedStyle(c.style);
    if (c.row > 0) style.At(c.row, 2) = c.width;
    const SheetOffPaper off =
        FindSheetOffPaper(style, c.contractor, c.leftMargin, c.horizontalScale, c.paper);
    EXPECT_NEAR(off.offMm, c.offMm, 0.01);
    EXPECT_EQ(off.Fits(), c.offMm == 0);
    EXPECT_EQ(off.columns, c.columns);
    EXPECT_EQ(off.firstColumnPartly, c.firstPartly);
    EXPECT_EQ(off.titleBlockCut, c.titleBlock);
    EXPECT_EQ(off.contractorNameCut, c.contractorName);
    EXPECT_EQ(SheetOffPaperText(off, c.paper, c.leftMargin).empty(), c.offMm == 0);
}

const std::vector<std::string> kInitialRightColumns = {"N値グラフ", "試験深度", "原位置試験(図番)",
                                                       "採取区間", "試料番号", "採取方法"};

INSTANTIATE_TEST_SUITE_P(
    Papers, SheetOffPaperRule,
    testing::Values(
        OffCase{"InitialStyleOnA3Portrait", "SyInit.kvs", kA3Portrait, 5, 100, kContractor, 0, {},
                false, false, false},
        OffCase{"InitialStyleOnA3Landscape", "SyInit.kvs", kA3Landscape, 5, 100, kContractor, 0,
                {}, false, false, false},
        OffCase{"InitialStyleOnA4Landscape", "SyInit.kvs", kA4Landscape, 5, 100, kContractor, 0,
                {}, false, false, false},
        // The right quarter: the N-value graph from 192.5 mm on, the in-situ
        // tests and the samples; the group heads of width 0 are no columns.
        OffCase{"InitialStyleOnA4Portrait", "SyInit.kvs", kA4Portrait, 5, 100, kContractor,
                73.53, kInitialRightColumns, true, true, true},
        // 296.5 mm: on the paper, however close to its edge.
        OffCase{"LeftMargin18OnA3Portrait", "SyInit.kvs", kA3Portrait, 18, 100, kContractor, 0,
                {}, false, false, false},
        // The right frame 0.5 mm past the edge: the last column in part,
        // while the contractor's name ends 3 mm left of the frame.
        OffCase{"LeftMargin19OnA3Portrait", "SyInit.kvs", kA3Portrait, 19, 100, kContractor,
                0.53, {"採取方法"}, true, true, false},
        OffCase{"LargestLeftMarginOnA3Portrait", "SyInit.kvs", kA3Portrait, 100, 100, kContractor,
                81.53, kInitialRightColumns, true, true, true},
        OffCase{"LargestLeftMarginOnA3Landscape", "SyInit.kvs", kA3Landscape, 100, 100,
                kContractor, 0, {}, false, false, false},
        // Ending on the paper's edge is on the paper.
        OffCase{"EndingAtTheEdgeFromTheEdge", "SyInit.kvs", kA3PortraitFromTheEdge, 22, 100,
                kContractor, 0, {}, false, false, false},
        OffCase{"OneMillimetrePastFromTheEdge", "SyInit.kvs", kA3PortraitFromTheEdge, 23, 100,
                kContractor, 1, {"採取方法"}, true, true, false},
        // The scale the user chose is the sheet's: at 1:200 across it is
        // half as wide and fits A4 portrait.
        OffCase{"HalfTheWidthOnA4Portrait", "SyInit.kvs", kA4Portrait, 5, 200, kContractor, 0,
                {}, false, false, false},
        // A name that starts with digits keeps them; a column 0.5 mm over
        // the edge is named as partly left off.
        OffCase{"StyleThreeOnA4Portrait", "Style03.kvs", kA4Portrait, 5, 100, kContractor, 73.53,
                {"10cmごとの打撃回数", "N値グラフ"}, true, true, true},
        OffCase{"StyleSevenOnA4Portrait", "Style07.kvs", kA4Portrait, 5, 100, kContractor, 73.53,
                {"コア採取率・RQDグラフ", "記事"}, true, true, true},
        // Columns ending at 253.5 mm on a 260 mm paper: only the title
        // block reaches past it.
        OffCase{"StyleSevenOnAPaperNarrowerThanTheTitleBlock", "Style07.kvs", kUnnamed260, 5,
                100, kContractor, 23.53, {}, false, true, false},
        OffCase{"NoContractorNameToCut", "SyInit.kvs", kA4Portrait, 5, 100, "", 73.53,
                kInitialRightColumns, true, true, false},
        // The last column widened from 6 to 26 mm: the columns reach past
        // A3 portrait while the title block stays on it.
        OffCase{"ColumnsWiderThanTheTitleBlock", "SyInit.kvs", kA3Portrait, 5, 100, kContractor,
                6.53, {"採取方法"}, true, false, true, 23, "26"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message names the paper with its size, the margin, where the sheet
// ends and how much of it the paper leaves off, then what lies there.
TEST(SheetOffPaperText, NamesThePaperTheMarginAndWhatIsLeftOff) {
    struct Case {
        const char* style;
        PrintPaper paper;
        int leftMargin;
        const char* text;
    };
    const Case cases[] = {
        {"SyInit.kvs", kA4Portrait, 5,
         "用紙 A4 縦 (210 × 297 mm), 左マージン 5 mm\n"
         "柱状図の右端は用紙の左端から 283.5 mm, 用紙に入らない幅 73.5 mm\n"
         "用紙に入らない列: N値グラフ (一部), 試験深度, 原位置試験(図番), 採取区間, 試料番号, "
         "採取方法\n"
         "用紙に入らないほかの部分: 標題部の右側, 調査業者名"},
        {"Style07.kvs", kUnnamed260, 5,
         "用紙 縦 (260 × 380 mm), 左マージン 5 mm\n"
         "柱状図の右端は用紙の左端から 283.5 mm, 用紙に入らない幅 23.5 mm\n"
         "用紙に入らないほかの部分: 標題部の右側"},
        {"SyInit.kvs", PrintPaper{"Letter", true, 279.4, 215.9, kPdfOriginMm}, 5,
         "用紙 Letter 横 (279.4 × 215.9 mm), 左マージン 5 mm\n"
         "柱状図の右端は用紙の左端から 283.5 mm, 用紙に入らない幅 4.1 mm\n"
         "用紙に入らない列: 採取方法 (一部)\n"
         "用紙に入らないほかの部分: 標題部の右側, 調査業者名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const SheetOffPaper off =
            FindSheetOffPaper(ShippedStyle(c.style), kContractor, c.leftMargin, 100, c.paper);
        EXPECT_EQ(SheetOffPaperText(off, c.paper, c.leftMargin), c.text);
    }
}

}  // namespace
