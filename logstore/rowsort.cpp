/*
 * Orders table rows by the depth in field 1, working on depths parsed once beforehand and swapped
 * in step with the cells.
 */
#include "logstore/rowsort.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"

namespace {

constexpr double kNoDepth = 9999.9;

}  // namespace

void SortRowsByDepth(RecordTable& table, int count, int lastField) {
    const int n = std::min(count < 0 ? table.CountPresent() : count, table.RowBound());
    if (n < 2) return;
    // depths[r] is the depth of row r, moved along with the row's fields.
    std::vector<double> depths(static_cast<size_t>(n) + 1);
    for (int row = 1; row <= n; ++row) {
        // The table is not const, so even this read resets its revision.
        const std::string& text = table.At(row, 1);
        depths[row] = IsNumericStart(text) == 1 ? AtoF(text) : kNoDepth;
    }
    for (int a = 1; a < n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            // Equal depths are not exchanged directly, yet can end up reversed: with 3, 3, 1 the
            // first row swaps with the third.
            if (depths[a] > depths[b]) {
                std::swap(depths[a], depths[b]);
                for (int f = 1; f <= lastField; ++f) std::swap(table.At(a, f), table.At(b, f));
            }
        }
    }
}

void SortHoleWallRows(LogTables& t, int count) { SortRowsByDepth(t.HoleWallTable, count, 7); }

void SortDrillingRows(LogTables& t, int count) { SortRowsByDepth(t.DrillingTable, count, 11); }
