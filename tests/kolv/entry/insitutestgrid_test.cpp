// The in-situ test grid: rows known by top and bottom together, the five
// option bits and their marks, the pattern and position columns, the phrase
// picks, and the depth texts as stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/insitutestgrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

class InsituTestGridTest : public ::testing::Test {
protected:
    // Each call makes a new world and copies the fixture's tables into it. Rows must therefore be
    // set with Row() before Open, and results read through stored(): the fixture's own tables
    // never see what a dialog writes.
    void Open(MessageAnswer answer = MessageAnswer::Yes) {
        world = std::make_unique<GridWorld>(answer);
        world->tables = tables;
        grid = std::make_unique<InsituTestGrid>(world->tables, world->sink, world->pointer,
                                                gen, ge2);
        grid->Load({});
    }
    // Sets table row r, counted from 1, from its first field on; fields past the end of the list
    // keep what they had.
    void Row(int r, std::vector<std::string> fields) {
        for (size_t f = 0; f < fields.size(); ++f)
            tables.InsituTestTable.At(r, static_cast<int>(f) + 1) = fields[f];
    }
    RecordTable& stored() { return world->tables.InsituTestTable; }
    // Declared before the two paths, because their initialisers write into this directory and
    // members are initialised in order of declaration.
    TempDir dir;
    std::filesystem::path gen = dir.Write("Gen.mst", "SPT\r\nLLT,1\r\n");
    std::filesystem::path ge2 = dir.Write("Ge2.mst", "N=12\r\n");
    LogTables tables;
    // Has to stand before the grid, which uses its tables, sink and pointer: the grid is then
    // destroyed first.
    std::unique_ptr<GridWorld> world;
    std::unique_ptr<InsituTestGrid> grid;
};

TEST_F(InsituTestGridTest, OpensWithDefaultOptionsAndReportsAMissingMaster) {
    // The fixture has already written this master, so it is removed before Open to make its
    // loading fail.
    std::filesystem::remove(ge2);
    Open();
    // 5 is 4 + 1, the two bits behind the top depth line and the top note line, which are the
    // boxes found checked below.
    EXPECT_EQ(grid->AttrValue(), 5);
    EXPECT_EQ(grid->Position(), 1);
    EXPECT_EQ(grid->Form().Checked(insituid::kPositionRadios[1]), 1);
    EXPECT_EQ(grid->Form().Checked(insituid::kTopDepthLine), 1);
    EXPECT_EQ(grid->Form().Checked(insituid::kTopNoteLine), 1);
    EXPECT_EQ(grid->Form().Checked(insituid::kBottomShown), 0);
    // The master's second line is "LLT,1", yet the list shows LLT: just the text before the comma
    // becomes a phrase.
    EXPECT_EQ(grid->Form().entries[insituid::kNote1Phrases],
              (std::vector<std::string>{"SPT", "LLT"}));
    ASSERT_EQ(world->sink.Ids(), std::vector<int>{32790});
    EXPECT_EQ(world->sink.messages[0].argument, ge2.string());
    EXPECT_TRUE(grid->Form().entries[insituid::kNote2Phrases].empty());
}

TEST_F(InsituTestGridTest, SameTopAndBottomAsksAndNoAddsAnyway) {
    Row(1, {"5.00", "7.00", "LLT", "", "", "", "1", "5"});
    // Open starts again from the fixture's single row, so both answers begin with the same list.
    for (MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        Open(answer);
        grid->State().curRow = 0;
        AddRow(*grid, {{insituid::kTop, "5"}, {insituid::kBottom, "6"}});
        EXPECT_TRUE(world->sink.messages.empty()) << "5-6 beside 5-7 is no duplicate";
        EXPECT_EQ(grid->CountFilledRows(), 2);
        AddRow(*grid, {{insituid::kTop, "5"}, {insituid::kBottom, "6"}});
        EXPECT_EQ(world->sink.Ids(), std::vector<int>{4000});
        // Yes gives up the add and leaves two rows; No adds the duplicate as a third.
        EXPECT_EQ(grid->CountFilledRows(), answer == MessageAnswer::No ? 3 : 2);
    }
}

TEST_F(InsituTestGridTest, DepthsAndFieldsAsStored) {
    Open();
    grid->State().curRow = 0;
    // A depth that goes in through the add button is rounded to two decimals: 12.345 becomes
    // 12.35.
    AddRow(*grid, {{insituid::kTop, "12.345"}, {insituid::kNote1, "a, \"b\""}});
    EXPECT_EQ(grid->Cell(0, 0), "12.35");
    EXPECT_EQ(grid->Cell(0, 4), "12.35") << "an empty bottom takes the top as written";
    EXPECT_EQ(grid->Form().Text(insituid::kTop), "") << "no depth is proposed";
    Type(*grid, {{insituid::kTop, "12.3"}, {insituid::kBottom, "14.5"}, {insituid::kNote2, "x"}});
    grid->OnComboSelChange(insituid::kPattern, 1);
    grid->Form().SetChecked(insituid::kBottomShown, 1);
    grid->OnControlClicked(insituid::kPositionRadios[2]);
    grid->OnControlClicked(gridid::kAdd);
    // Column 7 shows the mark for the bottom-shown bit that was checked before the add.
    EXPECT_EQ(grid->Cell(1, 7), "o");
    EXPECT_EQ(grid->Cell(1, 12), "下");
    grid->OnOK();
    // The row added second has the smaller top, 12.30, and is stored first. Its attribute is 37:
    // the default 5 plus 32 for the bottom shown. The other row kept the defaults, position 1 and
    // attribute 5, and has a single blank as its pattern.
    const std::vector<std::vector<std::string>> expected = {
        {"12.30", "14.50", "", "x", "1  ／", "", "2", "37"},
        {"12.35", "12.35", "a, \"b\"", "", " ", "", "1", "5"},
    };
    for (int r = 1; r <= 2; ++r) {
        for (int f = 1; f <= 8; ++f) EXPECT_EQ(stored().At(r, f), expected[r - 1][f - 1]) << r << f;
    }
}

// The stored position 0..2 shows as its mark; below 0 is the top, above 2
// the middle, no number the middle.
TEST_F(InsituTestGridTest, StoredPositionsOutsideTheirRange) {
    const char* const positions[] = {"-3", "0", "2", "5", "x"};
    // The tops rise from 1.00 to 5.00, so each row keeps its place and positions[r] belongs to
    // list row r both before and after OK.
    for (int r = 1; r <= 5; ++r) Row(r, {std::to_string(r) + ".00", "", "", "", "", "", positions[r - 1]});
    Open();
    const char* const marks[] = {"上", "上", "下", "中", "中"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(grid->Cell(r, 12), marks[r]) << positions[r];
    // A cell that names no position is stored as the top.
    grid->List().SetWidthPx(2000);  // every column in sight
    EditCell(*grid, 2, 12, "?");
    grid->OnDialogMouseDown();
    grid->OnOK();
    // What is stored follows the shown mark and not the number loaded: -3 comes back as 0 and 5 as
    // 1. Row 3 held 2 until its mark was overwritten, and is now 0.
    EXPECT_EQ(stored().At(1, 7), "0");
    EXPECT_EQ(stored().At(3, 7), "0");
    EXPECT_EQ(stored().At(4, 7), "1");
}

TEST_F(InsituTestGridTest, ClickedRowShowsItsBitsPatternAndPosition) {
    // 69 is 64 + 4 + 1: the two top lines as in the default 5, and 64 for the bottom note line.
    // Bottom depth line and bottom shown stay clear.
    Row(1, {"2.00", "3.00", "", "", "1", "●", "0", "69"});
    Row(2, {"4.00", "4.00", "", "", "9", "", "x", "x"});
    Open();
    ClickRow(*grid, 0);
    const std::pair<int, int> checks[] = {{insituid::kTopDepthLine, 1}, {insituid::kTopNoteLine, 1},
                                          {insituid::kBottomNoteLine, 1},
                                          {insituid::kBottomDepthLine, 0},
                                          {insituid::kBottomShown, 0}};
    for (const auto& [id, state] : checks) EXPECT_EQ(grid->Form().Checked(id), state) << id;
    EXPECT_EQ(grid->Form().Text(insituid::kPattern), "1  ／");
    EXPECT_EQ(grid->Form().Text(insituid::kSymbol), "●");
    EXPECT_EQ(grid->Position(), 0);
    EXPECT_EQ(grid->Cell(0, 12), "上");
    ClickRow(*grid, 1);
    EXPECT_EQ(grid->Form().Text(insituid::kPattern), "0  （無し）") << "no item begins so";
    EXPECT_EQ(grid->Cell(1, 13), "0") << "an attribute that is no number counts as 0";
    // The stored position "x" is no number, so the row shows the centre, 1.
    EXPECT_EQ(grid->Position(), 1);
}

TEST_F(InsituTestGridTest, PhrasePicksAppendToTheNoteOfTheCurrentRow) {
    Row(1, {"1.00", "2.00", "N:", "", "", "", "1", "5"});
    Open();
    ClickRow(*grid, 0);
    // Picking the same phrase twice appends it twice after the stored "N:". Both the field and the
    // cell of the clicked row have it at once, without an add.
    grid->OnListBoxSelChange(insituid::kNote1Phrases, 0);
    grid->OnListBoxSelChange(insituid::kNote1Phrases, 0);
    EXPECT_EQ(grid->Form().Text(insituid::kNote1), "N:SPTSPT");
    EXPECT_EQ(grid->Cell(0, 8), "N:SPTSPT");
}

TEST_F(InsituTestGridTest, EmptyBottomIsFilledInTheListOnlyUntilOk) {
    Row(1, {"3.00", "", "", "", "", "", "2", "5"});
    Open();
    EXPECT_EQ(grid->Cell(0, 4), "3.00");
    // Loading filled the empty bottom in the list alone. Cancel writes nothing, and the same grid
    // object can still run OnOK afterwards, which then stores the 3.00.
    grid->OnCancel();
    EXPECT_EQ(stored().At(1, 2), "") << "Cancel leaves the table as it was";
    grid->OnOK();
    EXPECT_EQ(stored().At(1, 2), "3.00");
}

TEST_F(InsituTestGridTest, TopEditedInPlaceKeepsThePositionAndThePointerStaysVisible) {
    Row(1, {"3.00", "4.00", "", "", "", "", "2", "5"});
    Open();
    // Three edits in a row, because a pointer count that drifted by one each time would not be
    // back at 0 after each of them.
    for (const char* top : {"3.5", "3.25", "3.125"}) {
        EditCell(*grid, 0, 0, top);
        grid->OnDialogMouseDown();
        EXPECT_EQ(world->pointer.count, 0) << "showing the pointer again never stacks up";
    }
    EXPECT_EQ(grid->Cell(0, 12), "下");
    // Row 1 is empty, so this edit makes a new row, which has to get the default position and
    // attribute without the form.
    EditCell(*grid, 1, 0, "8");
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(1, 12), "中") << "a new row's position is the centre";
    EXPECT_EQ(grid->Cell(1, 13), "5");
    grid->OnOK();
    // An edit in place keeps all three decimals of 3.125, unlike the add button, which rounds to
    // two.
    EXPECT_EQ(stored().At(1, 1), "3.125");
    EXPECT_EQ(stored().At(1, 7), "2");
}

}  // namespace
