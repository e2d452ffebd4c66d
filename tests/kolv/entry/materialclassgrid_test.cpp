// The material class and core mass grid: the two modes, the class list, and
// the copy of the layer bottoms with its limit.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/numtext.h"
#include "kolv/entry/model/materialclassgrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

class MaterialClass : public ::testing::Test {
protected:
    // An empty path stands for a missing class master: none of the tests writes No.mst to the
    // temporary folder.
    void Open(int mode, const std::filesystem::path& master = {}) {
        grid = std::make_unique<MaterialClassGrid>(
            mode, world.tables, world.sink, world.pointer,
            master.empty() ? dir.Path() / "No.mst" : master);
        grid->Load({});
    }
    void Layer(int row, const char* bottom, const char* name) {
        world.tables.LayerTable.At(row, 1) = bottom;
        world.tables.LayerTable.At(row, 2) = name;
    }
    TempDir dir;
    GridWorld world;
    std::unique_ptr<MaterialClassGrid> grid;
};

TEST_F(MaterialClass, Modes) {
    const struct {
        int mode;
        RecordTable LogTables::*table;
        int rows;
        bool classControls;
    } cases[] = {{0, &LogTables::EngClassTable, 25, true},
                 {1, &LogTables::CoreMassTable, 100, false},
                 {5, &LogTables::EngClassTable, 25, true}};
    for (const auto& c : cases) {
        // Modes 0 and 5 share a table, so without fresh tables the last case would open on the
        // rows stored by the first.
        world.tables = LogTables();
        Open(c.mode);
        EXPECT_EQ(grid->List().ItemCount(), c.rows);
        EXPECT_EQ(grid->Form().hidden[materialid::kClassList], !c.classControls);
        EXPECT_EQ(grid->Form().hidden[materialid::kCopyLayerDepths], !c.classControls);
        // Runs to k == rows, one add more than the list holds. With 25 rows, depths 0 to 24 go in
        // and 25 is refused with 902; record 25 then holds 24.00.
        for (int k = 0; k <= c.rows; ++k) AddRow(*grid, {{materialid::kDepth, FormatInt(k)}});
        EXPECT_EQ(world.sink.Ids(), std::vector<int>{902}) << c.mode;
        world.sink.messages.clear();
        grid->OnOK();
        EXPECT_EQ((world.tables.*c.table).At(c.rows, 1), FormatFixed(c.rows - 1, 2));
    }
}

TEST_F(MaterialClass, ClassListTakesFieldTwoAndAPickReplacesTheField) {
    Open(0, dir.Write("Zbn.mst", "gravel,G\r\nsand,S\r\nclay,CH\r\n"));
    EXPECT_TRUE(world.sink.messages.empty());
    ASSERT_EQ(grid->Form().entries[materialid::kClassList],
              (std::vector<std::string>{"G", "S", "CH"}));
    AddRow(*grid, {{materialid::kDepth, "2.1234"}, {materialid::kValue, "S"}});
    ClickRow(*grid, 0);
    // Index 2 is the third entry, CH. The click has put S into the field, so an appended pick
    // would give a different text.
    grid->OnListBoxSelChange(materialid::kClassList, 2);
    EXPECT_EQ(grid->Form().Text(materialid::kValue), "CH") << "replaced, not extended";
    EXPECT_EQ(grid->Cell(0, 1), "CH") << "the current row takes it at once";
    grid->OnOK();
    EXPECT_EQ(world.tables.EngClassTable.At(1, 1), "2.12")
        << "the live update wrote the depth %.2f";
    Open(0);  // a missing class master: empty list, no message
    EXPECT_TRUE(grid->Form().entries[materialid::kClassList].empty());
    EXPECT_TRUE(world.sink.messages.empty());
}

TEST_F(MaterialClass, CopyOfTheLayerBottoms) {
    Layer(1, "1.50", "topsoil");
    Layer(2, "3.00", "");  // no name: not copied
    Layer(3, "4.2", "sand");
    Layer(4, "7.00", "clay");
    world.tables.EngClassTable.At(1, 1) = "4.20";
    world.tables.EngClassTable.At(1, 2) = "S";
    Open(0);
    grid->OnControlClicked(materialid::kCopyLayerDepths);
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->CountFilledRows(), 3);
    // The copies go in behind the row already there, after 4.20; the order by depth is checked in
    // the table after OK.
    EXPECT_EQ(grid->Cell(1, 0), "1.50");
    EXPECT_EQ(grid->Cell(2, 0), "7.00");
    EXPECT_EQ(grid->State().modified, 1);
    grid->OnControlClicked(materialid::kCopyLayerDepths);
    EXPECT_EQ(grid->CountFilledRows(), 3) << "a second copy adds nothing";
    grid->OnOK();
    EXPECT_EQ(world.tables.EngClassTable.At(1, 1), "1.50");
    EXPECT_EQ(world.tables.EngClassTable.At(2, 1), "4.20");
    EXPECT_EQ(world.tables.EngClassTable.At(3, 1), "7.00");
}

TEST_F(MaterialClass, CopyStopsAtTheLimit) {
    // Depths 101 to 124 leave one of the 25 rows free and match none of the layers, so no layer is
    // passed over as already listed.
    for (int r = 1; r <= 24; ++r) world.tables.EngClassTable.At(r, 1) = FormatInt(r + 100);
    Layer(1, "1.00", "a");
    Layer(2, "2.00", "b");
    Layer(3, "3.00", "c");
    Open(0);
    grid->OnControlClicked(materialid::kCopyLayerDepths);
    // One message, although two layers find no room: the copy ends at the first that does not fit.
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4001});
    EXPECT_EQ(grid->CountFilledRows(), 25);
    EXPECT_EQ(grid->Cell(24, 0), "1.00") << "the first layer is copied before the stop";
    world.sink.messages.clear();
    grid->OnControlClicked(materialid::kCopyLayerDepths);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4001}) << "a full list copies nothing";
}

}  // namespace
