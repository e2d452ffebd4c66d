#pragma once
// Helpers of the tests of the two foreign text logs.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "logstore/recordtable.h"

// Fields 1.. of one row.
inline void ExpectRow(const RecordTable& table, int row, const std::vector<std::string>& fields) {
    for (size_t f = 0; f < fields.size(); ++f) {
        EXPECT_EQ(table.At(row, static_cast<int>(f) + 1), fields[f])
            << "section " << table.Section() << " row " << row << " field " << f + 1;
    }
}

// Both header tests give the same client, period, contractor, persons and
// elevation: "発注者", "平成 10 4 12 -1 4 20", "会社", "012",
// "佐藤 鈴木 @ 田中", "T.P.12.50 90 0 -1".
inline void ExpectSharedHeaderItems(const std::array<std::string, 121>& i) {
    EXPECT_EQ(i[4], "発注者");
    EXPECT_EQ(i[34], "平成");
    const char* dates[] = {"10", "4", "12", "", "4", "20"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(i[6 + k], dates[k]) << 6 + k;
    EXPECT_EQ(i[39], "会社");
    EXPECT_EQ(i[40], "012");
    const char* persons[] = {"佐藤", "鈴木", "", "田中"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(i[16 + k], persons[k]) << 16 + k;
    EXPECT_EQ(i[12], "T.P.");
    EXPECT_EQ(i[13], "12.50");
    EXPECT_EQ(i[24], "90");
    EXPECT_EQ(i[25], "0");
    EXPECT_EQ(i[26], "");
}
