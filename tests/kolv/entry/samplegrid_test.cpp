// The sample grid: the flag columns, the depth formats, the refusal of a
// bottom depth that is not a number, the copy of the penetration test depths
// and the laboratory test list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/samplegrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

// Drives the sample grid through its model, without a window. A test fills the sample and N value
// tables, calls Open to build and load the grid, then acts as the user would and reads back cells,
// form fields and messages; the table shows the result once OnOK has run. Table rows and fields
// count from 1, grid cells from 0, so Cell(0, 8) and At(1, 6) hold the same stored flags. The
// parameterised fixtures add the flag cases and the answer given to a question.
class SampleDlgGrid : public ::testing::Test {
protected:
    explicit SampleDlgGrid(MessageAnswer answer = MessageAnswer::Yes) : world(answer) {}
    // Tables and sitPath must be set before this call, which builds a new grid from them. A second
    // call replaces the grid and its form, but the tables and the messages in the sink carry over.
    void Open() {
        grid = std::make_unique<SampleGrid>(world.tables, world.sink, world.pointer, sitPath);
        grid->Load({});
    }
    void Row(int r, std::vector<std::string> fields) {
        for (size_t f = 0; f < fields.size(); ++f)
            table().At(r, static_cast<int>(f) + 1) = fields[f];
    }
    void NValue(int r, const std::string& depth, const std::string& n) {
        world.tables.NValueTable.At(r, 1) = depth;
        world.tables.NValueTable.At(r, 2) = n;
    }
    RecordTable& table() { return world.tables.SampleTable; }
    TempDir dir;
    // Needs dir built first, since the file is written while the members are being constructed.
    std::filesystem::path sitPath = dir.Write("Sit.mst", "A,\r\nB,\r\n");
    GridWorld world;
    // Last member, so it is destroyed first, while the tables, sink and pointer it was given still
    // exist.
    std::unique_ptr<SampleGrid> grid;
};

// Stored flags -> the display columns 5, 7, 8 and the radios and checks of
// the row; the same checks written back give the stored value again.
struct SampleFlagCase {
    std::string stored;
    std::string disturbed, topLine, bottomLine;  // columns 5, 7, 8
    // The stored text as a number: 1 is disturbed, 2 the top line, 4 the bottom line. So 6 = 2 + 4
    // marks both lines with "-" and leaves the sample undisturbed; an empty text and "x" count as
    // 0.
    int flags;
};

class SampleDlgFlags : public SampleDlgGrid, public ::testing::WithParamInterface<SampleFlagCase> {};

TEST_P(SampleDlgFlags, StoredValueMarksAndChecks) {
    const SampleFlagCase& c = GetParam();
    Row(1, {"1.00", "1.30", "S-1", "T", "", c.stored});
    Open();
    EXPECT_EQ(grid->Cell(0, 4), c.disturbed);
    EXPECT_EQ(grid->Cell(0, 6), c.topLine);
    EXPECT_EQ(grid->Cell(0, 7), c.bottomLine);
    EXPECT_EQ(grid->Cell(0, 8), c.stored) << "column 9 shows the field as stored";
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Checked(sampleid::kDisturbed), c.flags & 1);
    EXPECT_EQ(grid->Form().Checked(sampleid::kUndisturbed), 1 - (c.flags & 1));
    EXPECT_EQ(grid->Form().Checked(sampleid::kTopLine), (c.flags >> 1) & 1);
    EXPECT_EQ(grid->Form().Checked(sampleid::kBottomLine), (c.flags >> 2) & 1);
    // The handler is called with the checks left as loaded, so the number must come back from them
    // alone. A stored "x" is still shown as "x" before this call and turns into "0" with it.
    grid->OnControlClicked(sampleid::kTopLine);  // the fields rewrite the row
    EXPECT_EQ(grid->Cell(0, 8), std::to_string(c.flags));
    grid->OnOK();
    EXPECT_EQ(table().At(1, 6), std::to_string(c.flags));
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleDlgFlags,
                         ::testing::Values(SampleFlagCase{"0", "0", ".", ".", 0},
                                           SampleFlagCase{"1", "1", ".", ".", 1},
                                           SampleFlagCase{"2", "0", "-", ".", 2},
                                           SampleFlagCase{"4", "0", ".", "-", 4},
                                           SampleFlagCase{"6", "0", "-", "-", 6},
                                           SampleFlagCase{"7", "1", "-", "-", 7},
                                           SampleFlagCase{"", "0", ".", ".", 0},
                                           SampleFlagCase{"x", "0", ".", ".", 0}));

TEST_F(SampleDlgGrid, OnlyColumnNineIsStored) {
    Row(1, {"1.00", "1.30", "", "", "", "4"});
    Open();
    // Column 5 only mirrors the disturbed flag. Were the typed "1" taken over, the stored 4 would
    // become 5.
    EditCell(*grid, 0, 4, "1");  // a display column typed in place is lost
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 6), "4");
}

TEST_F(SampleDlgGrid, NewRowTakesTheChecksAndBothDepthsTwoDecimals) {
    Open();
    grid->State().curRow = 0;
    grid->Form().SetChecked(sampleid::kBottomLine, 1);
    grid->Form().SetChecked(sampleid::kDisturbed, 1);
    grid->OnControlClicked(sampleid::kDisturbed);
    AddRow(*grid, {{sampleid::kTop, "2"}, {sampleid::kBottom, "2.5"}, {sampleid::kTests, "t, u"}});
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->Form().Checked(sampleid::kUndisturbed), 1) << "an add resets the radios";
    EXPECT_EQ(grid->Form().Checked(sampleid::kBottomLine), 1) << "but keeps the checks";
    // The second row is typed straight into the cells and does not pass through the entry fields,
    // which is where the first row's "2" and "2.5" became 2.00 and 2.50.
    EditCell(*grid, 1, 0, "3.125");
    grid->OnDialogMouseDown();
    EditCell(*grid, 1, 1, "3.3");
    grid->OnDialogMouseDown();
    grid->OnOK();
    // The flags are 5 = 1 (disturbed) + 4 (bottom line): the row took the checks before the add
    // set the radios back to undisturbed.
    const std::vector<std::string> first = {"2.00", "2.50", "", "", "t, u", "5"};
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(table().At(1, f), first[f - 1]) << f;
    EXPECT_EQ(table().At(2, 1), "3.125") << "three decimals typed in place stay";
    EXPECT_EQ(table().At(2, 2), "3.3") << "the bottom is stored as shown";
}

// A bottom depth that is missing or not a number refuses the entry, which
// would otherwise be stored with the bottom 0.00.
TEST_F(SampleDlgGrid, BottomThatIsNotANumberIsRefused) {
    for (const char* bottom : {"", "abc"}) {
        Open();
        grid->State().curRow = 0;
        // The sink outlives the grid of each pass; without clearing it, the second pass would find
        // 903 twice.
        world.sink.messages.clear();
        AddRow(*grid, {{sampleid::kTop, "2"}, {sampleid::kBottom, bottom}});
        EXPECT_EQ(world.sink.Ids(), std::vector<int>{903}) << bottom;
        EXPECT_EQ(grid->CountFilledRows(), 0) << bottom;
        EXPECT_EQ(grid->Form().Text(sampleid::kBottom), bottom) << "the field keeps its text";
    }
}

TEST_F(SampleDlgGrid, CopyOfPenetrationDepthsMarksTheSamplesDisturbed) {
    NValue(1, "3.15", "50/15");
    NValue(2, "4.15", "12");
    Row(1, {"1.00", "1.30", "S-1", "T", "", "0"});
    Open();
    grid->OnControlClicked(sampleid::kCopyNValueDepths);
    EXPECT_TRUE(world.sink.messages.empty());
    // The bottom follows from the N value: "50/15" gives 3.15 + 0.15 = 3.30, and the plain "12"
    // gives 4.15 + 0.30 = 4.45. The copied rows come after the one already there, hence i + 1
    // below.
    const std::vector<std::vector<std::string>> added = {{"3.15", "3.30"}, {"4.15", "4.45"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(grid->Cell(i + 1, 0), added[i][0]);
        EXPECT_EQ(grid->Cell(i + 1, 1), added[i][1]);
        EXPECT_EQ(grid->Cell(i + 1, 4), "1");
    }
    ClickRow(*grid, 1);
    EXPECT_EQ(grid->Form().Checked(sampleid::kDisturbed), 1);
    grid->OnOK();
    EXPECT_EQ(table().At(2, 1), "3.15");
    EXPECT_EQ(table().At(2, 6), "1") << "the copied rows are stored as disturbed";
    EXPECT_EQ(table().At(3, 6), "1");
}

class SampleDlgCopyQuestion : public SampleDlgGrid,
                              public ::testing::WithParamInterface<MessageAnswer> {
protected:
    // GetParam is static and its value is set before the fixture is created, so it can be used
    // here although the parameter base is built only after SampleDlgGrid.
    SampleDlgCopyQuestion() : SampleDlgGrid(GetParam()) {}
};

TEST_P(SampleDlgCopyQuestion, SameDepthAsksOnlyForTheRowsThereBefore) {
    NValue(1, "1.15", "10");
    NValue(2, "1.15", "10");  // equal to a row the copy added: not asked
    NValue(3, "3.15", "10");
    NValue(4, "5.15", "10");
    Row(1, {"3.15", "3.45", "", "", "", "0"});
    Open();
    grid->OnControlClicked(sampleid::kCopyNValueDepths);
    ASSERT_EQ(world.sink.Ids(), std::vector<int>{3999});
    EXPECT_EQ(world.sink.messages[0].argument, "3.15");
    std::vector<std::string> tops;
    // Read before OK, while the copied rows still stand at the end in the order they were added:
    // 3.15 stays ahead of 1.15.
    for (int row = 0; row < grid->CountFilledRows(); ++row) tops.push_back(grid->Cell(row, 0));
    const std::vector<std::vector<std::string>> expected = {
        {"3.15", "1.15", "1.15", "3.15", "5.15"},  // Yes adds
        {"3.15", "1.15", "1.15", "5.15"},          // No skips that depth only
        {"3.15", "1.15", "1.15"}};                 // Cancel keeps what was added
    // Picks the expected list by the answer. The question comes at the third N value, so No goes
    // on to 5.15, while Cancel stops there with both 1.15 rows in place.
    const int which = GetParam() == MessageAnswer::Yes ? 0 : GetParam() == MessageAnswer::No ? 1 : 2;
    EXPECT_EQ(tops, expected[which]);
}

INSTANTIATE_TEST_SUITE_P(Answers, SampleDlgCopyQuestion,
                         ::testing::Values(MessageAnswer::Yes, MessageAnswer::No,
                                           MessageAnswer::Cancel));

TEST_F(SampleDlgGrid, CopyStopsAtTheRowLimit) {
    // One row short of the limit of 200: depth 500 takes the last one, at index 199, and 501
    // brings the message.
    for (int r = 1; r <= 199; ++r) Row(r, {std::to_string(r), std::to_string(r), "", "", "", "0"});
    NValue(1, "500", "10");
    NValue(2, "501", "10");
    Open();
    grid->OnControlClicked(sampleid::kCopyNValueDepths);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4001});
    EXPECT_EQ(grid->Cell(199, 0), "500");
    world.sink.messages.clear();
    // Depth 500 is in the list by now, yet no question 3999 comes up: the full list is reported
    // first, and only once.
    grid->OnControlClicked(sampleid::kCopyNValueDepths);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4001}) << "a full list copies nothing";
}

TEST_F(SampleDlgGrid, TestEntriesAppendToTheTestsField) {
    Open();
    EXPECT_EQ(grid->Form().entries[sampleid::kTestList], (std::vector<std::string>{"A", "B"}));
    // Entries are joined with no separator, and the comma ending each line of the master file is
    // not part of the entry.
    grid->OnListBoxSelChange(sampleid::kTestList, 0);
    grid->OnListBoxSelChange(sampleid::kTestList, 1);
    EXPECT_EQ(grid->Form().Text(sampleid::kTests), "AB");
}

TEST_F(SampleDlgGrid, MissingTestMasterIsNamedAndTheListStaysEmpty) {
    // Changed before Open, which hands the path to the grid. No file of this name is written, but
    // the grid is still built and only the list suffers.
    sitPath = dir.Path() / "none.mst";
    Open();
    ASSERT_EQ(world.sink.Ids(), std::vector<int>{32790});
    EXPECT_NE(world.sink.messages[0].argument.find("none.mst"), std::string::npos);
    EXPECT_TRUE(grid->Form().entries[sampleid::kTestList].empty());
}

}  // namespace
