/*
 * Writes small master files into a temporary directory, loads them with LoadColumnItemMaster and
 * looks at the records, which are stored from index 1. ItemLine builds a valid line, and Codes
 * turns the loaded records back into a list of numbers that can be compared. The tests cover how a
 * line is split, which records are added or skipped, the upper limit and a file that is not there.
 * The last test loads the shipped master and checks that its groups fit together.
 */
#include "logstore/columnitemmaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "tests/support/tempdir.h"

namespace {

// Builds one line of 21 fields in which only the code and the name vary. Fields 3 to 18 are four
// headings of text, alignment, start line and end line. The comma inside "a,b" would make 22
// fields if the quotes were ignored.
std::string ItemLine(int code, const std::string& name = "項目") {
    return std::to_string(code) + " " + name +
           ",12.5,見出し,2  HC,1,10,(m),2  HC,11,12, ,-1,1,1,\"a,b\",14 V_Eq,3.5,4,XX,22 "
           "Wb_Mid,0\r\n";
}

// Stops at the first record without item text, so a gap would hide whatever follows it.
std::vector<int> Codes(const ColumnItemDefs& defs) {
    std::vector<int> codes;
    // The bound has to be tested first, because with a full table the index would otherwise run
    // past the last record.
    for (int r = 1; r <= ColumnItemDefs::kMaxRecords && !defs.records[r].itemText.empty(); ++r) {
        codes.push_back(defs.records[r].Code());
    }
    return codes;
}

TEST(LoadColumnItemMaster, ReadsTheTwentyOneFields) {
    TempDir dir;
    ColumnItemDefs defs;
    RecordingSink sink;
    ASSERT_TRUE(LoadColumnItemMaster(defs, dir.Write("ClmObj.mst", ItemLine(1003, "深度")), sink));
    const ColumnItemDef& d = defs.records[1];
    EXPECT_EQ(d.itemText, "1003 深度");
    EXPECT_EQ(d.Code(), 1003);
    EXPECT_DOUBLE_EQ(d.width, 12.5);
    EXPECT_EQ(d.headings[0].text, "見出し");
    EXPECT_EQ(d.headings[0].alignment, "2  HC");
    EXPECT_DOUBLE_EQ(d.headings[0].startLine, 1);
    EXPECT_DOUBLE_EQ(d.headings[0].endLine, 10);
    EXPECT_EQ(d.headings[1].text, "(m)");
    // The third heading has a blank as its text and is still counted, so its alignment comes from
    // field 12.
    EXPECT_EQ(d.headings[2].alignment, "-1");
    EXPECT_EQ(d.headings[3].text, "a,b");  // quotes protect the comma
    EXPECT_DOUBLE_EQ(d.headings[3].startLine, 3.5);
    EXPECT_EQ(d.fixedText, "99_");  // field 19 of the master is not read
    EXPECT_EQ(d.placement, "22 Wb_Mid");
    EXPECT_EQ(d.groupCount, "0");
}

struct MasterCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int> codes;
};

class ColumnItemMasterTest : public testing::TestWithParam<MasterCase> {};

TEST_P(ColumnItemMasterTest, StoresTheRecordsInOrder) {
    std::string master;
    // The lines bring their own line ends, so they are joined as they are.
    for (const std::string& line : GetParam().lines) master += line;
    TempDir dir;
    ColumnItemDefs defs;
    RecordingSink sink;
    ASSERT_TRUE(LoadColumnItemMaster(defs, dir.Write("ClmObj.mst", master), sink));
    EXPECT_EQ(Codes(defs), GetParam().codes);
}

// Items 2021 and 2022 are added behind 1004, before 1005. A "$$2" on the second line prevents
// that; on the fourth line it is stored as a record with code 0, and the two items are added after
// all. An empty line is skipped, a -1 line ends the reading, and a listed 2021 gets 2022 behind
// it.
INSTANTIATE_TEST_SUITE_P(
    Masters, ColumnItemMasterTest,
    testing::Values(MasterCase{"BuiltInsFollowLayerThickness",
                               {ItemLine(1003), ItemLine(1004), ItemLine(1005)},
                               {1003, 1004, 2021, 2022, 1005}},
                    MasterCase{"MarkedMasterGetsNoBuiltIns",
                               {ItemLine(1003), "$$2\r\n", ItemLine(1004), ItemLine(1005)},
                               {1003, 1004, 1005}},
                    MasterCase{"MarkTooLateIsARecord",
                               {ItemLine(1001), ItemLine(1002), ItemLine(1003), "$$2 late\r\n",
                                ItemLine(1004)},
                               {1001, 1002, 1003, 0, 1004, 2021, 2022}},
                    MasterCase{"EndMarkerAndEmptyLines",
                               {ItemLine(1001), "\r\n", ItemLine(1002), "-1\r\n", ItemLine(1003)},
                               {1001, 1002}},
                    MasterCase{"ListedItem2021GetsItsTwin", {ItemLine(2021)}, {2021, 2022}}),
    [](const testing::TestParamInfo<MasterCase>& info) { return std::string(info.param.name); });

TEST(LoadColumnItemMaster, StoresNinetyEightRecordsAtMost) {
    std::string master;
    // The codes run from 5001 to 5120, so neither 1004 nor 2021 occurs and no added items disturb
    // the count. The load still succeeds when it leaves out the last 22.
    for (int i = 1; i <= 120; ++i) master += ItemLine(5000 + i);
    TempDir dir;
    ColumnItemDefs defs;
    RecordingSink sink;
    ASSERT_TRUE(LoadColumnItemMaster(defs, dir.Write("ClmObj.mst", master), sink));
    const std::vector<int> codes = Codes(defs);
    ASSERT_EQ(codes.size(), 98u);
    EXPECT_EQ(codes.back(), 5098);
}

TEST(LoadColumnItemMaster, AMissingMasterChangesNothing) {
    TempDir dir;
    ColumnItemDefs defs;
    RecordingSink sink;
    // The first load puts in a record whose loss would show if the failed load cleared the table
    // before opening the file.
    ASSERT_TRUE(LoadColumnItemMaster(defs, dir.Write("ClmObj.mst", ItemLine(1001)), sink));
    EXPECT_FALSE(LoadColumnItemMaster(defs, dir.Path() / "Mst" / "none.mst", sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{32790});
    EXPECT_EQ(Codes(defs), std::vector<int>{1001});
}

TEST(ShippedColumnItemMaster, HasEveryItemTheSheetDraws) {
    ColumnItemDefs defs;
    RecordingSink sink;
    ASSERT_TRUE(LoadColumnItemMaster(
        defs, std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "Mst" / "ClmObj.mst", sink));
    EXPECT_TRUE(sink.messages.empty());
    const std::vector<int> codes = Codes(defs);
    const std::vector<int> drawn = {
        1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1015, 1019, 1020,
        1021, 1022, 1023, 1024, 1025, 1026, 1027, 1030, 1031, 1032, 1033, 1034, 1035, 1036,
        1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1081, 1090, 2021,
        2022, 2051, 2052, 2301, 2302, 3101, 3102, 3103, 3104, 3105, 3108, 3109, 3201, 3202,
        3203, 3204, 3205, 3301, 3302, 3303, 3401, 3402, 3403, 3501, 3502, 3601, 3602, 3603,
        3701, 3702, 3703, 3801, 3802, 3803, 3804, 3805, 3806, 3807, 3808, 3809, 3810, 3811};
    for (int code : drawn) {
        // Exactly one is required, so a code listed twice fails just as a missing one does.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 1) << code;
    }
    // Group heads carry a group count that stays inside the master's family.
    for (size_t i = 0; i < codes.size(); ++i) {
        // Codes starts its list at 0 while the records start at 1, so codes[i] belongs to
        // records[i + 1].
        const ColumnItemDef& d = defs.records[i + 1];
        // A code that divides by 100 is a group head and must have width 0; the others need a
        // width above 0.
        if (codes[i] % 100 != 0) {
            EXPECT_GT(d.width, 0) << codes[i];
            continue;
        }
        const int members = std::stoi(d.groupCount);
        // Both limits have to hold before codes[i + members] is read. A head 3100 with group count
        // 5, for example, needs five more records behind it, and the fifth must again be a 31xx
        // code.
        ASSERT_GE(members, 1) << codes[i];
        ASSERT_LE(i + members, codes.size() - 1) << codes[i];
        EXPECT_EQ(codes[i + members] / 100, codes[i] / 100) << codes[i];
        EXPECT_DOUBLE_EQ(d.width, 0) << codes[i];
    }
}

}  // namespace
