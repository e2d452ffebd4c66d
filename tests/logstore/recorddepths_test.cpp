// The depths a log's records stand at: the bound past which a depth belongs
// to no boring, and which rows are told.
#include "logstore/recorddepths.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>


namespace {

TEST(RecordDepths, AnAbsurdDepthIsBeyondAnyBoringOrNoFiniteNumber) {
    const struct {
        double depth;
        bool absurd;
    } cases[] = {{0, false},
                 {28.15, false},
                 {-9999, false},  // the exchange files' level "not measured"
                 {20000, false},
                 {-20000, false},
                 {20000.01, true},
                 {-20000.01, true},
                 {1e300, true},
                 {std::numeric_limits<double>::infinity(), true},
                 {-std::numeric_limits<double>::infinity(), true},
                 {std::numeric_limits<double>::quiet_NaN(), true}};
    for (const auto& c : cases) EXPECT_EQ(IsAbsurdDepth(c.depth), c.absurd) << c.depth;
}

TEST(RecordDepths, TheFirstAbsurdDepthOfEachTableIsNamed) {
    LogTables tables;
    tables.LayerTable.At(1, 1) = "10.00";
    tables.WaterLevelTable.At(1, 1) = "-2.85";
    tables.WaterLevelTable.At(2, 1) = "1e300";
    tables.WaterLevelTable.At(3, 1) = "-1e300";
    tables.SampleTable.At(1, 1) = "1.00";
    tables.SampleTable.At(1, 2) = "25000";  // the bottom
    tables.CoreRecoveryTable.At(1, 1) = "+inf";
    tables.DailyWaterLevelTable.At(1, 1) = "2.00";
    tables.DailyWaterLevelTable.At(1, 3) = "1e300";  // the level before the day's work
    tables.NValueTable.At(1, 1) = "20000.00";        // deep, but a depth a boring reaches
    tables.NValueTable.At(1, 2) = "1e300";           // no depth
    EXPECT_EQ(RowsWithAbsurdDepth(tables),
              "室内試験 試料 1 行目 (25000)\n水位 2 行目 (1e300)\n"
              "作業日毎の水位 1 行目 (1e300)\nコア 採取率 1 行目 (+inf)");

    tables.TitleItems[kDrilledLengthItem] = std::string(300, '9');
    EXPECT_EQ(RowsWithAbsurdDepth(tables).substr(RowsWithAbsurdDepth(tables).rfind('\n') + 1),
              "総削孔長 (" + std::string(24, '9') + "...)");

    LogTables plain;
    plain.WaterLevelTable.At(1, 1) = "-9999.00";
    plain.TitleItems[kDrilledLengthItem] = "32.00";
    EXPECT_EQ(RowsWithAbsurdDepth(plain), "");
}

}  // namespace
