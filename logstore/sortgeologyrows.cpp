#include "logstore/sortgeologyrows.h"

#include "logstore/logtables.h"
#include "logstore/rowsort.h"

namespace {

// The derived fields 12 to 14 stay in place, to be recomputed.
constexpr int kSortedFields = 11;

}  // namespace

int SortGeologyRows(LogTables& tables, int n) {
    SortRowsByDepth(tables.LayerTable, n < 2 ? 0 : n, kSortedFields);
    return 0;
}
