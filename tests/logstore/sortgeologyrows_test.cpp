/*
 * Checks the sort of the layer table by the depth in field 1. Each test fills rows from 1 on,
 * sorts a given number of them and reads the cells back to see which moved. Between them they
 * cover depths that are not numbers, equal depths, and counts that are too small or larger than
 * the rows filled.
 */
#include "logstore/sortgeologyrows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logstore/logtables.h"

namespace {

// Rows count from 1, so element 0 of the result is row 1.
std::vector<std::string> Column(const LogTables& t, int field, int n) {
    std::vector<std::string> out;
    for (int row = 1; row <= n; ++row) out.push_back(t.LayerTable.At(row, field));
    return out;
}

TEST(SortGeologyRows, SortsByDepthAndLeavesDerivedFields) {
    LogTables t;
    const char* depths[] = {"3.00", "abc", "1.50", "2.0"};
    for (int row = 1; row <= 4; ++row) {
        t.LayerTable.At(row, 1) = depths[row - 1];
        // Fields 2 to 11 carry their row's depth text, so "1.50/11" in row 1 shows that the field
        // travelled with its depth. Fields 12 to 14 carry the row number instead and must still
        // read d1 to d4 after the sort.
        for (int f = 2; f <= 11; ++f)
            t.LayerTable.At(row, f) = std::string(depths[row - 1]) + "/" + std::to_string(f);
        for (int f = 12; f <= 14; ++f) t.LayerTable.At(row, f) = "d" + std::to_string(row);
    }
    EXPECT_EQ(SortGeologyRows(t, 4), 0);
    EXPECT_EQ(Column(t, 1, 4), (std::vector<std::string>{"1.50", "2.0", "3.00", "abc"}));
    EXPECT_EQ(Column(t, 11, 4),
              (std::vector<std::string>{"1.50/11", "2.0/11", "3.00/11", "abc/11"}));
    EXPECT_EQ(Column(t, 12, 4), (std::vector<std::string>{"d1", "d2", "d3", "d4"}));
    EXPECT_EQ(Column(t, 14, 4), (std::vector<std::string>{"d1", "d2", "d3", "d4"}));
}

TEST(SortGeologyRows, EmptyDepthGoesLastAndOnlyNRowsMove) {
    LogTables t;
    t.LayerTable.At(1, 1) = "3.00";
    t.LayerTable.At(2, 1) = "";
    t.LayerTable.At(3, 1) = "1.50";
    t.LayerTable.At(4, 1) = "0.50";  // beyond n
    SortGeologyRows(t, 3);
    EXPECT_EQ(Column(t, 1, 4), (std::vector<std::string>{"1.50", "3.00", "", "0.50"}));
    // A depth above 9999.9 still sorts after a missing one.
    t.LayerTable.At(1, 1) = "10000";
    // The first sort left "3.00" in this row, so it has to be emptied again.
    t.LayerTable.At(2, 1) = "";
    SortGeologyRows(t, 2);
    EXPECT_EQ(Column(t, 1, 2), (std::vector<std::string>{"", "10000"}));
}

// The two depths stand in the wrong order, so an exchange under any of these counts would show.
TEST(SortGeologyRows, FewerThanTwoRowsDoNothing) {
    LogTables t;
    t.LayerTable.At(1, 1) = "5.00";
    t.LayerTable.At(2, 1) = "1.00";
    SortGeologyRows(t, 1);
    SortGeologyRows(t, 0);
    SortGeologyRows(t, -1);
    EXPECT_EQ(Column(t, 1, 2), (std::vector<std::string>{"5.00", "1.00"}));
}

// "2.00" and "2.0" differ as text but are the same number; field 2 tells which row is which.
TEST(SortGeologyRows, EqualDepthsAreNotExchanged) {
    LogTables t;
    t.LayerTable.At(1, 1) = "2.00";
    t.LayerTable.At(1, 2) = "first";
    t.LayerTable.At(2, 1) = "2.0";
    t.LayerTable.At(2, 2) = "second";
    SortGeologyRows(t, 2);
    EXPECT_EQ(Column(t, 2, 2), (std::vector<std::string>{"first", "second"}));
}

TEST(SortGeologyRows, ACountAboveTheBoundStopsAtIt) {
    LogTables t;
    // Row 1 gets 200 and row 200 gets 1, so the depths are fully reversed and both end cells come
    // right only if the sort reaches row 200.
    for (int row = 1; row <= 200; ++row) t.LayerTable.At(row, 1) = std::to_string(201 - row);
    SortGeologyRows(t, 500);
    EXPECT_EQ(t.LayerTable.At(1, 1), "1");
    EXPECT_EQ(t.LayerTable.At(200, 1), "200");
}

}  // namespace
