// Columns that walk rows by depth and skip rows off the page: a row listed
// out of depth order (9.00 m after 32.50 m) is drawn on its own page, and the
// row off the page before it ends nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "kolv/sheet/casinginsitu.h"
#include "kolv/sheet/geologycolumns.h"
#include "kolv/sheet/groundwatercolumns.h"
#include "kolv/sheet/samplewatercolumns.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// The rows of every case: one on the first page, one on the second, then
// one on the first again, out of order.
const std::vector<double> kDepths = {1.00, 32.50, 9.00};

struct ColumnCase {
    const char* name;
    int code;
    // Fills the column's table with one row at each depth, each drawing a line
    // across the column at that depth.
    std::function<void(LogTables&, int row, double depth)> addRow;
    std::function<void(SheetState&, int row)> paint;
};

class RowsOutOfOrder : public testing::TestWithParam<ColumnCase> {};

TEST_P(RowsOutOfOrder, AreDrawnOnTheirOwnPage) {
    const ColumnCase& c = GetParam();
    for (const double top : {0.0, 20.0}) {
        SheetFixture f;
        const int row = f.AddColumn(c.code, 20);
        for (size_t i = 0; i < kDepths.size(); ++i) {
            c.addRow(f.tables, static_cast<int>(i) + 1, kDepths[i]);
        }
        f.SetPage(top);  // 0 .. 20 m, then 20 .. 40 m
        c.paint(f.s, row);
        for (const double depth : kDepths) {
            const bool onThePage = depth >= top && depth <= top + 20;
            if (!onThePage) continue;
            EXPECT_FALSE(f.HorizontalLinesAt(f.Py(depth)).empty())
                << "page from " << top << ": no line at " << depth;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, RowsOutOfOrder,
    testing::Values(
        ColumnCase{"Samples", 3301,
                   [](LogTables& t, int r, double d) {
                       t.SampleTable.At(r, 1) = FormatFixed(d, 2);
                       t.SampleTable.At(r, 2) = FormatFixed(d + 0.45, 2);
                   },
                   [](SheetState& s, int row) { DrawSampleColumn(s, row, 1); }},
        ColumnCase{"LoggingResults", 3502,
                   [](LogTables& t, int r, double d) {
                       t.LoggingResultTable.At(r, 1) = FormatFixed(d, 2);
                       t.LoggingResultTable.At(r, 2) = FormatFixed(d + 0.5, 2);
                       t.LoggingResultTable.At(r, 3) = "その他";  // lines at top and bottom
                   },
                   [](SheetState& s, int row) { DrawLoggingResultColumn(s, row, 0); }},
        ColumnCase{"LayerBoundaries", 1005,
                   [](LogTables& t, int r, double d) {
                       t.LayerTable.At(r, 1) = FormatFixed(d, 2);
                       t.LayerTable.At(r, 2) = "砂";
                       t.LayerTable.At(r, 7) = "4";  // a boundary line at the bottom
                   },
                   [](SheetState& s, int row) { DrawGeologyPatternColumn(s, row, 0); }},
        ColumnCase{"InsituTests", 3201,
                   [](LogTables& t, int r, double d) {
                       t.InsituTestTable.At(r, 1) = FormatFixed(d, 2);
                       t.InsituTestTable.At(r, 2) = FormatFixed(d + 0.5, 2);
                       t.InsituTestTable.At(r, 8) = "1";  // a line at the top
                   },
                   [](SheetState& s, int row) { DrawInsituColumn(s, row, 0); }}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

}  // namespace
