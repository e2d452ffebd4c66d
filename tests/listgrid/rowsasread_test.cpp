// Rows the grid cannot read (a depth that is no number, or no depth beside
// other values), driven through the core recovery grid: shown as written,
// stored as read after the row they followed, refused once the user changed
// them without mending the depth, and gone when deleted. A grid that cannot
// show a row does not open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/corerecoverygrid.h"
#include "tests/listgrid/gridtesting.h"

namespace {

using corerecid::kDepth;
using corerecid::kRate;

// Rows count from 0 in the grid and from 1 in the table, so grid row 3 is table row 4. A test
// fills the table before it opens the grid, because Load takes its rows from there. The grid is
// declared after the world and so is destroyed before the world it was built from.
class RowsAsRead : public ::testing::Test {
protected:
    // Rows of depth and rate; the other two fields stay empty as read.
    void Fill(const std::vector<std::pair<std::string, std::string>>& rows) {
        for (size_t i = 0; i < rows.size(); ++i) {
            table().At(static_cast<int>(i) + 1, 1) = rows[i].first;
            table().At(static_cast<int>(i) + 1, 2) = rows[i].second;
        }
    }
    bool Open() {
        grid = std::make_unique<CoreRecoveryGrid>(world.tables, world.sink, world.pointer);
        grid->List().SetRowsPerPage(20);
        return grid->Load({});
    }
    std::vector<std::string> Stored(int field) {
        std::vector<std::string> texts;
        // Five rows are read however many were filled, so the expected lists end in empty strings
        // for the unused ones.
        for (int r = 1; r <= 5; ++r) texts.push_back(table().At(r, field));
        return texts;
    }
    RecordTable& table() { return world.tables.CoreRecoveryTable; }

    GridWorld world;
    std::unique_ptr<CoreRecoveryGrid> grid;
};

// The grid shows the rows in file order, and storing sorts them by depth. "abc" followed depth 1
// and so lands between 1.00 and the added 2.00, while the row without a depth had none before it
// and stays first.
TEST_F(RowsAsRead, AreShownAsWrittenAndStoredAfterTheRowTheyFollowed) {
    Fill({{"", "10"}, {"3", "30"}, {"1", "50"}, {"abc", "40"}});
    ASSERT_TRUE(Open());
    EXPECT_EQ(grid->Cell(3, 0), "abc");
    EXPECT_EQ(grid->Cell(0, 1), "10");
    EXPECT_EQ(grid->State().curRow, 5) << "the first row after them is current";
    AddRow(*grid, {{kDepth, "2"}, {kRate, "60"}});
    // Cleared here so that the empty list below speaks for OnOK alone.
    world.sink.messages.clear();
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(Stored(1), (std::vector<std::string>{"", "1.00", "abc", "2.00", "3.00"}));
    EXPECT_EQ(Stored(2), (std::vector<std::string>{"10", "50", "40", "60", "30"}));
    EXPECT_EQ(Stored(3)[0], "") << "a row kept as read gets no default position";
    EXPECT_EQ(Stored(3)[2], "");
}

TEST_F(RowsAsRead, AChangedRowIsRefusedUntilItsDepthIsMended) {
    Fill({{"1", "10"}, {"abc", "20"}, {"3", "30"}});
    ASSERT_TRUE(Open());
    EditCell(*grid, 1, 1, "25");
    grid->OnDialogMouseDown();
    world.sink.messages.clear();
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::None);
    ASSERT_EQ(world.sink.Ids(), std::vector<int>{61600});
    // The message counts rows from 1: grid row 1 is reported as "2".
    EXPECT_EQ(world.sink.messages[0].argument, "2");
    // With a depth that reads as a number the row is an ordinary one again, and it is stored with
    // the changed rate 25.
    grid->List().SetItemText(1, 0, "2");
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(Stored(1), (std::vector<std::string>{"1.00", "2.00", "3.00", "", ""}));
    EXPECT_EQ(Stored(2), (std::vector<std::string>{"10", "25", "30", "", ""}));
}

// The row below moves up into table row 2, and table row 3 ends empty instead of keeping the old
// 3.00.
TEST_F(RowsAsRead, ADeletedRowIsGone) {
    Fill({{"1", "10"}, {"abc", "20"}, {"3", "30"}});
    ASSERT_TRUE(Open());
    ClickRow(*grid, 1);
    grid->OnControlClicked(gridid::kDelete);
    grid->OnOK();
    EXPECT_EQ(Stored(1), (std::vector<std::string>{"1.00", "3.00", "", "", ""}));
}

TEST_F(RowsAsRead, OverwriteAndLeavingAFieldPassThemBy) {
    Fill({{"1", "10"}, {"abc", "20"}, {"3", "30"}});
    ASSERT_TRUE(Open());
    Type(*grid, {{kDepth, "3"}, {kRate, "35"}});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(grid->Cell(2, 1), "35") << "the row after the one kept as read";
    ClickRow(*grid, 1);
    grid->OnControlKillFocus(kDepth);  // the fields show "abc": nothing to write
    grid->OnControlKillFocus(kRate);
    // OnOK would refuse a changed "abc" row, so closing with Ok shows that losing focus left it
    // unmarked as well as unaltered.
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(Stored(1), (std::vector<std::string>{"1.00", "abc", "3.00", "", ""}));
    EXPECT_EQ(Stored(2), (std::vector<std::string>{"10", "20", "35", "", ""}));
}

TEST_F(RowsAsRead, AGridThatCannotShowARowDoesNotOpen) {
    Fill({{"1", "10"}, {"abc", "20"}});
    // Built here instead of through Open, since the table name and the capacity of one row must be
    // set before Load runs.
    grid = std::make_unique<CoreRecoveryGrid>(world.tables, world.sink, world.pointer);
    grid->SetTableName("Core");
    grid->List().SetCapacity(1);
    const std::string before = TableBytes(table());
    EXPECT_FALSE(grid->Load({}));
    EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);
    ASSERT_EQ(world.sink.Ids(), (std::vector<int>{901, 61601}));
    EXPECT_EQ(world.sink.messages[1].argument, "Core 2");
    // A failed Load must leave the table byte for byte as it was.
    EXPECT_EQ(TableBytes(table()), before);
}

TEST(ListControlItemData, MovesWithItsRow) {
    ListControl list;
    list.InsertColumn(0, 40, "m");
    for (int row = 0; row < 3; ++row) list.InsertItem(row, std::string());
    list.SetItemData(1, 7);
    list.InsertItem(0, "new");
    EXPECT_EQ(list.ItemData(2), 7);
    EXPECT_EQ(list.ItemData(0), 0) << "a new row carries nothing";
    list.DeleteItem(0);
    EXPECT_EQ(list.ItemData(1), 7);
    // The 7 goes with its row; the row that moves up into place 1 had no data, hence 0.
    list.DeleteItem(1);
    EXPECT_EQ(list.ItemData(1), 0);
    EXPECT_EQ(list.ItemData(9), 0) << "no row";
}

}  // namespace
