#include "logstore/rowsort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void SetRow(RecordTable& table, int row, const std::vector<std::string>& fields) {
    for (size_t f = 0; f < fields.size(); ++f) table.At(row, static_cast<int>(f) + 1) = fields[f];
}

}  // namespace

TEST(SortRowsByDepth, AscendingWithNonNumericDepthsLastAndTiesKept) {
    RecordTable table('H', 100, 7);
    SetRow(table, 1, {"3.00", "a", "", "", "", "", "a7"});
    SetRow(table, 2, {"1.50", "b"});
    SetRow(table, 3, {"x", "c"});
    SetRow(table, 4, {"1.5", "d"});
    SortRowsByDepth(table, 4, 7);
    const char* expected[] = {"b", "d", "a", "c"};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(table.At(row, 2), expected[row - 1]) << row;
    EXPECT_EQ(table.At(3, 7), "a7");

    // -1 sorts the rows up to the first one without a numeric depth.
    RecordTable counted('J', 160, 11);
    SetRow(counted, 1, {"2.00", "a"});
    SetRow(counted, 2, {"1.00", "b"});
    SetRow(counted, 3, {""});
    SetRow(counted, 4, {"0.50", "c"});
    SortRowsByDepth(counted, -1, 11);
    EXPECT_EQ(counted.At(1, 2), "b");
    EXPECT_EQ(counted.At(4, 2), "c");
}

// The exchange sort moves each row's depth along with its fields: two equal
// depths before a shallower one end swapped, and a count beyond the bound is
// held to it.
TEST(SortRowsByDepth, ExchangeOrderOfEqualDepthsAndCountHeldToBound) {
    RecordTable table('H', 20, 7);
    SetRow(table, 1, {"3.00", "a"});
    SetRow(table, 2, {"3.0", "b"});
    SetRow(table, 3, {"1.00", "c"});
    SortRowsByDepth(table, 1000, 7);
    const char* expected[] = {"c", "b", "a"};
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(table.At(row, 2), expected[row - 1]) << row;
}
