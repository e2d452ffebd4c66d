#include "logstore/sortgeologyrows.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"

namespace {

constexpr double kNoDepth = 9999.9;
constexpr int kSortedFields = 11;

double LayerDepth(const RecordTable& layers, int row) {
    const std::string& depth = layers.At(row, 1);
    return IsNumericStart(depth) == 1 ? AtoF(depth) : kNoDepth;
}

}  // namespace

int SortGeologyRows(LogTables& tables, int n) {
    RecordTable& layers = tables.LayerTable;
    n = std::min(n, layers.RowBound());
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (LayerDepth(layers, j) < LayerDepth(layers, i)) {
                for (int f = 1; f <= kSortedFields; ++f)
                    std::swap(layers.At(i, f), layers.At(j, f));
            }
        }
    }
    return 0;
}
