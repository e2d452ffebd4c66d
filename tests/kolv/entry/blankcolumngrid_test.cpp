// The blank-column grid: depths kept as typed, the underline flag between the
// check, the hidden mirror and the list, the remark master, and Cancel that
// leaves the table exactly as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kolv/entry/model/blankcolumngrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

class BlankColumn : public ::testing::Test {
protected:
    // Builds a new grid over the same tables, so a test can fill the table first and open it
    // afterwards. Without a master the path names a file that the tests do not create.
    void Open(const std::filesystem::path& master = {}) {
        grid = std::make_unique<BlankColumnGrid>(world.tables, world.sink, world.pointer,
                                                 master.empty() ? dir.Path() / "none.mst" : master);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.BlankColumnTable; }
    TempDir dir;
    GridWorld world;
    // Declared after world, whose tables, sink and pointer it is built with, and so destroyed
    // first.
    std::unique_ptr<BlankColumnGrid> grid;
};

TEST_F(BlankColumn, DepthIsStoredAsTypedUnlessTheRowWasUpdatedLive) {
    Open();
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"3", "3"}, {"0.5", "0.5"}, {"12.125", "12.125"}, {"7.10", "7.10"}};
    for (const auto& c : cases) {
        AddRow(*grid, {{blankid::kDepth, c.typed}, {blankid::kRemark, "note"}});
    }
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->Cell(0, 0), "3") << "an added depth is not reformatted";

    // A live update of the first row writes its depth "%.2f".
    ClickRow(*grid, 0);
    grid->Form().SetText(blankid::kRemark, "changed");
    // Leaving the remark field updates the whole current row, which is why the untouched depth
    // changes from 3 to 3.00.
    grid->OnControlKillFocus(blankid::kRemark);
    EXPECT_EQ(grid->Cell(0, 0), "3.00");
    EXPECT_EQ(grid->Cell(0, 1), "changed");

    grid->OnOK();
    // OK orders the rows by depth as numbers: 12.125 comes last, where a text order would put it
    // before 3.00. The row added first ends up second and keeps its changed remark.
    const char* expected[] = {"0.5", "3.00", "7.10", "12.125", ""};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(table().At(r, 1), expected[r - 1]) << r;
    EXPECT_EQ(table().At(2, 2), "changed");
}

TEST_F(BlankColumn, UnderlineFlagFollowsTheCheck) {
    // The table counts from 1 with depth, remark and underline in columns 1 to 3, while the grid
    // counts from 0, so At(2, 3) belongs to Cell(1, 2).
    table().At(1, 1) = "1.00";
    table().At(1, 2) = "a";
    table().At(1, 3) = "0";
    table().At(2, 1) = "2.00";
    table().At(2, 2) = "b";  // no underline value
    Open();
    EXPECT_EQ(grid->Cell(1, 2), "1") << "a row without a value opens as underlined";
    EXPECT_EQ(table().At(2, 3), "") << "the table itself is written only by OK";

    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Checked(blankid::kUnderline), 0);
    ClickRow(*grid, 1);
    EXPECT_EQ(grid->Form().Checked(blankid::kUnderline), 1);
    ClickRow(*grid, 0);
    grid->Form().SetChecked(blankid::kUnderline, 1);
    // SetChecked changes only the form; this call is what tells the grid about the click.
    grid->OnControlClicked(blankid::kUnderline);
    EXPECT_EQ(grid->Cell(0, 2), "1") << "clicking the check changes the row at once";

    // Added rows take the check as "1" or "0".
    grid->OnControlClicked(gridid::kAdd);  // fields of row 1: refused as equal depth
    // Makes the first row current again before the next add, which still puts its row after the
    // two listed ones.
    grid->State().curRow = 0;
    grid->Form().SetChecked(blankid::kUnderline, 0);
    AddRow(*grid, {{blankid::kDepth, "3"}});
    EXPECT_EQ(grid->Cell(2, 2), "0");
    EXPECT_EQ(grid->Form().Checked(blankid::kUnderline), 1) << "an add sets the check again";

    grid->OnOK();
    EXPECT_EQ(table().At(1, 3), "1");
    // The flag shown for the row without a value reaches the table only now, on OK.
    EXPECT_EQ(table().At(2, 3), "1");
    EXPECT_EQ(table().At(3, 3), "0");
}

TEST_F(BlankColumn, DepthTypedInTheListTakesTheCurrentCheck) {
    Open();
    grid->Form().SetChecked(blankid::kUnderline, 0);
    // Types into an empty first row without pressing Add, so the underline flag can only come from
    // the check.
    EditCell(*grid, 0, 0, "4.5");
    grid->OnDialogMouseDown();  // a click beside the list ends the edit
    EXPECT_EQ(grid->Cell(0, 2), "0");
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "4.5");
    EXPECT_EQ(table().At(1, 3), "0");
}

// A master of fewer than ten phrases gets an empty entry after them.
TEST_F(BlankColumn, RemarkMasterEntries) {
    // Builds n lines such as "phrase1,x"; the entry is the part before the comma.
    auto phrases = [](int n) {
        std::string text;
        for (int k = 1; k <= n; ++k) text += "phrase" + std::to_string(k) + ",x\r\n";
        return text;
    };
    // An empty file counts as no phrases and still gets the one empty entry, whereas a missing
    // file, tried last, gives no entries at all.
    const struct {
        std::string content;
        size_t entries;
        const char* last;
    } cases[] = {{phrases(4), 5, ""},        {phrases(9), 10, ""},
                 {phrases(10), 10, "phrase10"}, {phrases(12), 12, "phrase12"},
                 {"", 1, ""}};
    for (const auto& c : cases) {
        Open(dir.Write("Kjr.mst", c.content));
        const auto& entries = grid->Form().entries[blankid::kRemark];
        ASSERT_EQ(entries.size(), c.entries);
        EXPECT_EQ(entries.back(), c.last);
    }
    Open();  // no master: an empty list and no message
    EXPECT_TRUE(grid->Form().entries[blankid::kRemark].empty());
    EXPECT_TRUE(world.sink.messages.empty());
}

TEST_F(BlankColumn, LimitsAndRefusals) {
    Open();
    // Twenty rows are the most the list takes, so a valid depth of 21 is refused with 902 below.
    for (int k = 1; k <= 20; ++k) AddRow(*grid, {{blankid::kDepth, std::to_string(k)}});
    EXPECT_TRUE(world.sink.messages.empty());
    const struct {
        const char* depth;
        int message;
    } cases[] = {{"21", 902}, {"", 903}, {"x", 903}, {"3001", 32777}};
    // The list is full throughout, yet a bad or too large depth gives its own message, so the
    // depth is checked before the number of rows.
    for (const auto& c : cases) {
        world.sink.messages.clear();
        AddRow(*grid, {{blankid::kDepth, c.depth}, {blankid::kRemark, "r"}});
        EXPECT_EQ(world.sink.Ids(), std::vector<int>{c.message}) << c.depth;
    }
    grid->OnDeleteRow();  // nothing selected
    ClickRow(*grid, 19);
    // Removes the last row to make room, so that the next add is not refused for a full list.
    grid->OnDeleteRow();
    world.sink.messages.clear();
    // 5.0 equals the listed 5 as a number though not as text, so the comparison must be by value.
    AddRow(*grid, {{blankid::kDepth, "5.0"}});
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{908}) << "equal depth";
}

TEST_F(BlankColumn, CancelLeavesTheTableAsItWas) {
    table().At(1, 1) = "2";
    table().At(1, 2) = "kept";
    // Keeps the content of the whole table, so a change in any cell would show and not just one in
    // the two filled here.
    const std::string before = TableBytes(table());
    const struct {
        bool edit;
        MessageAnswer answer;
        std::vector<int> asked;
        bool closes;
    } cases[] = {
        {false, MessageAnswer::Yes, {}, true},      // unchanged: no question
        {true, MessageAnswer::Yes, {131}, true},    // changed: asked, Yes closes
        {true, MessageAnswer::No, {131}, false},    // No stays open
    };
    for (const auto& c : cases) {
        // Assigns to the existing sink, which sets the answer and empties its messages while its
        // address stays the same.
        world.sink = RecordingSink(c.answer);
        Open();
        // The added row lives only in the grid until OK, so even the case that stays open leaves
        // the table unchanged.
        if (c.edit) AddRow(*grid, {{blankid::kDepth, "9"}, {blankid::kRemark, "new"}});
        grid->OnCancel();
        EXPECT_EQ(world.sink.Ids(), c.asked);
        EXPECT_EQ(grid->CloseResult() == GridClose::Cancel, c.closes);
        EXPECT_EQ(TableBytes(table()), before);
    }
}

}  // namespace
