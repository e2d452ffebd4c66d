// The relative density and consistency grid: class picks that change the
// current row at once, rows kept by their depth alone, and the stored depth
// texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/reldensitygrid.h"
#include "tests/listgrid/gridtesting.h"

namespace {

// Checks how class picks, typed cells and added rows travel from the form and the list into the
// table. Open loads what a test has put into the table beforehand, and the table is read again
// after OnOK, which stores the rows by ascending depth.
class RelDensity : public ::testing::Test {
protected:
    void Open() {
        grid = std::make_unique<RelDensityGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.RelDensityTable; }
    GridWorld world;
    std::unique_ptr<RelDensityGrid> grid;
};

TEST_F(RelDensity, PickingAClassChangesTheCurrentRowAtOnce) {
    table().At(1, 1) = "1.00";
    table().At(1, 2) = "rd1";
    table().At(1, 3) = "rc2";
    Open();
    EXPECT_EQ(grid->Form().entries[reldensityid::kDensity],
              (std::vector<std::string>{"rd1", "rd2", "rd3", "rd4", "rd5", ""}));
    EXPECT_EQ(grid->Form().entries[reldensityid::kConsistency],
              (std::vector<std::string>{"rc1", "rc2", "rc3", "rc4", "rc5", ""}));
    ClickRow(*grid, 0);
    // The second argument is the index in the entry list counted from 0, so 2 picks "rd3".
    grid->OnComboSelChange(reldensityid::kDensity, 2);
    EXPECT_EQ(grid->Cell(0, 1), "rd3") << "before any button is pressed";
    // Index 5 is the blank last entry; picking it is how a class is taken away again.
    grid->OnComboSelChange(reldensityid::kConsistency, 5);  // the empty entry
    EXPECT_EQ(grid->Cell(0, 2), "");
    grid->OnOK();
    EXPECT_EQ(table().At(1, 2), "rd3");
    EXPECT_EQ(table().At(1, 3), "");
}

TEST_F(RelDensity, DepthDecidesWhichRowsAreStored) {
    table().At(1, 1) = "1.125";  // three decimals, as typed in the list or read from a file
    table().At(1, 2) = "rd2";
    Open();
    AddRow(*grid, {{reldensityid::kDepth, "3"}});
    AddRow(*grid, {{reldensityid::kDepth, "2.1"}, {reldensityid::kDensity, "rc9"}});
    // List row 3 is the first free one after the loaded row and the two adds. Its 0.5 is the
    // smallest depth and so becomes record 1.
    EditCell(*grid, 3, 0, "0.5");
    grid->OnDialogMouseDown();
    EXPECT_TRUE(world.sink.messages.empty());
    grid->OnOK();
    // The empty last text checks that nothing is stored after the four rows.
    const char* depths[] = {"0.50", "1.125", "2.10", "3.00", ""};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(table().At(r, 1), depths[r - 1]) << r;
    EXPECT_EQ(table().At(2, 2), "rd2");
    EXPECT_EQ(table().At(3, 2), "rc9") << "a typed class is kept as it stands";
    EXPECT_EQ(table().At(4, 2), "") << "a row with both classes empty is kept";
}

// Depths are compared as numbers: "2" equals the stored "2.00". The add refuses it with 908, while
// the same depth typed in the list is stored after one message.
TEST_F(RelDensity, EqualDepthsAreRefusedOnAddAndReportedOnStore) {
    table().At(1, 1) = "2.00";
    Open();
    AddRow(*grid, {{reldensityid::kDepth, "2"}, {reldensityid::kDensity, "rd1"}});
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{908});
    EditCell(*grid, 1, 0, "2.0");  // typed in the list, where nothing refuses it
    grid->OnDialogMouseDown();
    world.sink.messages.clear();
    grid->OnOK();
    ASSERT_EQ(world.sink.Ids(), std::vector<int>{0});
    // A search from the end limited to position 0 matches only if the text begins with these
    // words.
    EXPECT_EQ(world.sink.messages[0].text.rfind("同じ深度があります", 0), 0u);
    EXPECT_EQ(table().At(2, 1), "2.00") << "both rows are still stored";
}

}  // namespace
