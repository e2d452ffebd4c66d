// Every grid of the three programs keeps room for the widest value each of
// its bounded fields can hold (depths and distances at their limits, pattern
// numbers with their class digit, codes and words from the program's lists,
// the items of the column-item master we ship, flags and attribute numbers
// with every bit set, dates, N values, percentages, colours) and for its
// heading. The widths the grids give were
// chosen for another font; here a fixed stand-in for the window's font, wider
// than that one, measures the texts: 7 px a half-width character and 13 px a
// full-width one, with 10 px of room in a cell and 16 px around a heading.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolmark/core/jardatagrid.h"
#include "kolmark/core/sheetsizegrid.h"
#include "kolsek/core/layersketchgrid.h"
#include "kolsek/core/placementgrid.h"
#include "kolsek/core/titlenotegrid.h"
#include "kolv/entry/model/blankcolumngrid.h"
#include "kolv/entry/model/casinggrid.h"
#include "kolv/entry/model/corerecoverygrid.h"
#include "kolv/entry/model/corerqdgrid.h"
#include "kolv/entry/model/dailywaterlevelgrid.h"
#include "kolv/entry/model/drillinggrid.h"
#include "kolv/entry/model/fracturebandgrid.h"
#include "kolv/entry/model/geologycolorgrid.h"
#include "kolv/entry/model/gwlogdatagrid.h"
#include "kolv/entry/model/gwlogresultgrid.h"
#include "kolv/entry/model/holeprotectgrid.h"
#include "kolv/entry/model/insitutestgrid.h"
#include "kolv/entry/model/lugeongrid.h"
#include "kolv/entry/model/materialclassgrid.h"
#include "kolv/entry/model/miniramgrid.h"
#include "kolv/entry/model/nvaluegrid.h"
#include "kolv/entry/model/observationnotegrid.h"
#include "kolv/entry/model/rangeclassgrid.h"
#include "kolv/entry/model/reldensitygrid.h"
#include "kolv/entry/model/rockpropertygrid.h"
#include "kolv/entry/model/samplegrid.h"
#include "kolv/entry/model/waterlevelgrid.h"
#include "kolv/layout/model/logstylegrid.h"
#include "kolv/layout/model/logstylerules.h"
#include "kolv/layout/model/soilnamepattern.h"
#include "logstore/columnitemmaster.h"

namespace {

int TextPx(const std::string& text) {
    int px = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            px += 13;
            ++i;
        } else {
            px += 7;
        }
    }
    return px;
}

int CellPx(const std::string& text) { return TextPx(text) + 10; }

// The values a bounded field holds at its widest, and the list columns that
// show such a field.
struct BoundedColumn {
    std::vector<int> columns;
    std::vector<std::string> values;
};

struct GridCase {
    const char* name;
    std::function<ListControl()> list;  // the grid's list before the window fits it
    std::vector<BoundedColumn> columns;
};

void PrintTo(const GridCase& grid, std::ostream* out) { *out << grid.name; }

// The list a grid's Load makes of its columns.
ListControl ListOf(const GridSpec& layout) {
    ListControl list;
    for (int c = 0; c < layout.ColumnCount(); ++c) {
        const GridColumnDef& def = layout.columns[c];
        InsertListColumn(list, c, def.widthPx, def.header, def.widest);
    }
    return list;
}

std::function<ListControl()> Grid(GridSpec (*layout)()) {
    return [layout] { return ListOf(layout()); };
}

// The column-item master we ship, whose items the log style list offers.
const ColumnItemDefs& ShippedItems() {
    static const ColumnItemDefs master = [] {
        ColumnItemDefs defs;
        RecordingSink sink;
        EXPECT_TRUE(LoadColumnItemMaster(
            defs, std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "Mst" / "ClmObj.mst", sink));
        return defs;
    }();
    return master;
}

// Each item of the shipped master as a row of the log style list shows it.
std::vector<std::string> ShippedItemCells() {
    std::vector<std::string> cells;
    for (const std::string& item : ListedItemTexts(ShippedItems())) {
        if (AtoI(item) >= 1) cells.push_back(PaddedItemText(item));
    }
    EXPECT_GT(cells.size(), 50u);
    return cells;
}

// The soil-name and pattern table editor opened without its files.
std::function<ListControl()> SoilEditorList(bool patterns) {
    return [patterns] {
        RecordingSink sink;
        SoilNamePatternEditor editor("/nonexistent/master", "/nonexistent/table", {}, sink);
        editor.Open();
        return patterns ? editor.PatternList() : editor.SoilList();
    };
}

const std::vector<std::string> kDepth = {"3000.00", "-1.00"};
const std::vector<std::string> kKeptDepth = {"3000.000", "-1.000"};
const std::vector<std::string> kDate = {"12/31"};
const std::vector<std::string> kFlag = {"1", "0"};
const std::vector<std::string> kUnderline = {"_", "."};
const std::vector<std::string> kPercent = {"100"};
// A bitmap number of the soil-name master (up to 999999) and the special
// codes from 10000, with the class digit of both classes.
const std::vector<std::string> kPattern = {"999999.3", "10000.0", "99999.3"};
const std::vector<std::string> kAlignments = {"1  HL",         "2  HC",    "3  HR",    "4  HE",
                                              "11 V_Top",      "12 V_Mid", "13 V_Btm", "14 V_Eq",
                                              "99 Auto  自動", "31 E_Top", "-1 非表示"};

const std::vector<GridCase>& Cases() {
    static const std::vector<GridCase> cases = {
        // The editor's data dialogs.
        {"blank column", Grid(BlankColumnGridSpec), {{{0}, kDepth}, {{2}, kFlag}}},
        {"casing", Grid(CasingGridSpec), {{{0}, kKeptDepth}}},
        {"core recovery",
         Grid(CoreRecoveryGridSpec),
         {{{0}, kDepth}, {{1}, kPercent}, {{2}, {"0 上", "1 横", "2 下"}}, {{3}, {"7"}}}},
        {"core RQD",
         Grid(CoreRqdGridSpec),
         {{{0}, kDepth}, {{2}, kPercent}, {{3}, {"-"}}, {{4}, {"_"}}, {{5}, {"o"}}, {{6}, {"63"}}}},
        {"daily water level",
         Grid(DailyWaterLevelGridSpec),
         {{{0, 2, 3, 5}, {"3000.00", "-99.00"}}, {{1}, kDate}, {{6}, {"2024"}}, {{7}, kFlag}}},
        {"drilling",
         Grid(DrillingGridSpec),
         {{{0}, kDepth},
          {{1}, kDate},
          {{2, 4, 6, 8, 10, 12, 14, 16}, kUnderline},
          {{17}, {"255"}}}},
        {"fracture bands",
         Grid(FractureBandGridSpec),
         {{{0, 3}, kKeptDepth},
          {{1, 4, 7, 8}, kUnderline},
          {{2, 5}, {"o"}},
          {{6},
           {"角礫状", "砂礫混じり粘土状", "粘土状", "シュードタキライト", "マイロナイト",
            "カタクラサイト"}},
          {{9}, {"63"}}}},
        {"geology and colour",
         Grid(GeologyColorGridSpec),
         {{{0}, kDepth},
          {{1, 3, 5, 7, 9, 11}, kUnderline},
          {{8, 10}, kPattern},
          {{13}, kPercent},
          {{14}, {"と ", "（", "／"}},
          {{15}, {"の互層", "互層", "）"}},
          {{16}, {"511"}}}},
        {"groundwater logging data", Grid(GwLogDataGridSpec), {{{0}, kKeptDepth}, {{1}, kFlag}}},
        {"groundwater logging result",
         Grid(GwLogResultGridSpec),
         {{{0, 1}, kKeptDepth},
          {{2}, {"流入検出", "上昇流状検出", "下降流状検出", "非検出", "その他"}}}},
        {"hole wall",
         Grid(HoleProtectGridSpec),
         {{{0}, kKeptDepth}, {{2, 4, 6, 10}, kUnderline}, {{11}, {"63"}}}},
        {"in-situ tests",
         Grid(InsituTestGridSpec),
         {{{0, 4}, kDepth},
          {{1, 2, 5, 6}, kUnderline},
          {{7}, {"o"}},
          {{10}, {"0  （無し）", "1  ／", "2  ×", "3  ○"}},
          {{11}, {"◎", "■", "▲"}},
          {{12}, {"上", "中", "下"}},
          {{13}, {"117"}}}},
        {"Lugeon",
         Grid(LugeonGridSpec),
         {{{0, 1}, kDepth}, {{3, 6}, {"以上"}}, {{4, 7}, {"( )"}}, {{12}, {"15"}}}},
        {"material class", [] { return ListOf(MaterialClassGridSpec(0)); }, {{{0}, kKeptDepth}}},
        {"core mass", [] { return ListOf(MaterialClassGridSpec(1)); }, {{{0}, kKeptDepth}}},
        {"mini-ram", Grid(MiniRamGridSpec), {{{0}, kDepth}, {{3}, kFlag}}},
        {"N value",
         Grid(NValueGridSpec),
         {{{0}, kKeptDepth}, {{1}, {"999/29", "50"}}, {{2, 3, 4}, {"99/10"}}, {{6}, kFlag}}},
        {"observation notes", Grid(ObservationNoteGridSpec), {{{0, 1}, kKeptDepth}, {{3}, kFlag}}},
        {"depth-range class", [] { return ListOf(RangeClassGridSpec(0)); }, {{{0, 1}, kKeptDepth}}},
        {"relative density", Grid(RelDensityGridSpec), {{{0}, kKeptDepth}}},
        {"rock and core properties",
         Grid(RockPropertyGridSpec),
         {{{0}, kKeptDepth}, {{1, 6, 8, 10, 12, 14, 16}, {"_"}}, {{2}, {"o"}}, {{17}, {"511"}}}},
        {"samples",
         Grid(SampleGridSpec),
         {{{0, 1}, kKeptDepth},
          {{3}, {"T", "D", "-", "F", "A"}},
          {{4}, kFlag},
          {{6, 7}, {"-", "."}},
          {{8}, {"7"}}}},
        {"water levels",
         Grid(WaterLevelGridSpec),
         {{{0}, {"-3000.000", "+100.00"}}, {{1, 3}, {"o"}}, {{2}, kDate}, {{5}, {"2"}}}},
        // The editor's style and soil-name tables.
        {"log style",
         [] { return ListOf(LogStyleGridSpec(ShippedItems())); },
         {{{0}, ShippedItemCells()},
          {{1}, {"354.0"}},
          {{3, 7, 11, 15}, kAlignments},
          {{4, 5, 8, 9, 12, 13, 16, 17}, {"13", "0"}},
          {{19}, {"-1 NoDsp 非表示", "23 Wb_Btm", "99 Auto", "31 E_Top", "1  HL_Btm"}},
          {{20}, {"49"}}}},
        {"soil names", SoilEditorList(false), {{{2, 3}, {"o", "-"}}, {{4, 5}, {"999999"}}}},
        {"pattern table",
         SoilEditorList(true),
         {{{0}, {"99999"}}, {{1, 2}, {"0x00ffffff", "0x00FFFFFF"}}}},
        // The section program.
        {"log placement",
         Grid(PlacementGridSpec),
         {{{0}, {"30000.00", "-0.10"}},
          {{3}, {"5.100", "0.9"}},
          {{4}, {"-3000.00  12/31"}},
          {{6}, {"-3999.99"}},
          {{7}, kDepth},
          {{8}, {"698", "510"}},
          {{9, 10, 11, 12}, {"柱状図", "岩級", "グラフ１", "グラフ２"}},
          {{13}, {"7"}},
          {{14}, kFlag},
          {{15, 16}, {"8"}}}},
        // A note's X is ten times its distance along the section.
        {"title notes",
         Grid(TitleNoteGridSpec),
         {{{1}, {"300000.00", "-9999.00"}}, {{2}, {"-9999.00", "3999.99"}}, {{3}, {"1", "2"}}}},
        {"layer sketch",
         Grid(LayerSketchGridSpec),
         {{{0}, {"20"}},
          {{2}, {"0xffffff", "0xFFFFFF"}},
          {{3}, {"1 ／", "2 ＼", "3 ×", "4 ┼", "5 ─", "6 │", "0 ■"}},
          {{4}, kFlag}}},
        // The label program.
        {"jar data",
         Grid(JarDataGridSpec),
         {{{1, 4}, {"3000.00m ～ 3000.00m", "-3000.00m ～ -3000.00m"}},
          {{3}, {"999/300"}},
          {{5}, {"3000.00m"}}}},
        {"sheet sizes", Grid(SheetSizeGridSpec), {{{7, 8}, {"100"}}}},
    };
    return cases;
}

class BoundedColumns : public testing::TestWithParam<GridCase> {};

TEST_P(BoundedColumns, HoldTheirWidestValuesAndHeadings) {
    const GridCase& grid = GetParam();
    ListControl list = grid.list();
    const ListTextMeasure measure{
        [&list](int column) { return TextPx(list.Column(column).header) + 16; }, CellPx};
    FitListColumns(list, measure);
    for (const BoundedColumn& bounded : grid.columns) {
        for (const int c : bounded.columns) {
            ASSERT_LT(c, list.ColumnCount()) << grid.name;
            const ListColumn& column = list.Column(c);
            ASSERT_GT(column.widthPx, kHiddenColumnPx) << grid.name << " column " << c;
            EXPECT_GE(column.widthPx, measure.headingPx(c)) << grid.name << " column " << c;
            for (const std::string& value : bounded.values) {
                EXPECT_GE(column.widthPx, CellPx(value))
                    << grid.name << " column " << c << " cuts " << value;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGrid, BoundedColumns, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<GridCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace
