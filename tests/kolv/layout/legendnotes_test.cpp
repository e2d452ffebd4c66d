#include "kolv/layout/model/legendnotes.h"

#include <gtest/gtest.h>

#include "logstore/recordtable.h"

TEST(LegendNoteDlg, RecordNamesSkipTheLetterI) {
    EXPECT_EQ(LegendRecordName(1), "@A");
    EXPECT_EQ(LegendRecordName(8), "@H");
    EXPECT_EQ(LegendRecordName(9), "@J");
    EXPECT_EQ(LegendRecordName(12), "@M");
    EXPECT_EQ(LegendRecordName(13), "");
}

TEST(LegendNoteDlg, LineCountsAtOpeningAndMarkers) {
    RecordTable legend('t', 12, 10);
    for (int line = 1; line <= 3; ++line) legend.At(1, line) = "x";
    legend.At(2, 1) = "y";
    legend.At(2, 10) = "@0";
    legend.At(9, 5) = "z";
    FillLegendLineCounts(legend);
    EXPECT_EQ(legend.At(1, 10), "@3");
    EXPECT_EQ(legend.At(2, 10), "@0");  // a count the user set is kept
    EXPECT_EQ(legend.At(3, 10), "@0");
    EXPECT_EQ(legend.At(9, 10), "@5");
    EXPECT_EQ(LegendMarker(legend, 1), "@A@3");
    EXPECT_EQ(LegendMarker(legend, 9), "@J@5");
    legend.At(4, 2) = "w";
    legend.At(4, 10) = "";
    EXPECT_EQ(LegendMarker(legend, 4), "@D@2");
    EXPECT_EQ(MarkerLineCount("@A@3"), 3);
    EXPECT_EQ(MarkerLineCount("@B@0"), 0);
    EXPECT_EQ(MarkerLineCount("@B"), 0);
}
