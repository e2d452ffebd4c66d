// The drilling-conditions grid: the flag number against its marks and the
// checks, rows begun in the list, the three bulk buttons, the phrase word and
// the pressures as stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kolv/entry/model/drillinggrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

// Checks that a drilling row's eight mark columns, its flag number and the eight checks of the
// form stay in step, and what reaches the record table on OK. A test builds and loads the grid
// with Open(), drives it through its handlers, then reads the cells, the form or, after OnOK(),
// the table. Records must be in the table before Open(), because that is when the grid loads them.
// List rows and columns count from 0, table records and fields from 1, so list row 0 is record 1.
class Drilling : public ::testing::Test {
protected:
    void Open(int decimals = 0) {
        grid = std::make_unique<DrillingGrid>(world.tables, world.sink, world.pointer,
                                              dir.Write("Skw.mst", "bentonite mud,\r\n water\r\n"),
                                              decimals);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.DrillingTable; }
    // The marks of list row `row`, date first.
    std::string Marks(int row) const {
        std::string marks;
        // The marks stand in the even columns 2 to 16, so character v of the string belongs to bit
        // v of the number.
        for (int c = 2; c <= 16; c += 2) marks += grid->Cell(row, c);
        return marks;
    }
    int Checks() const {
        int flags = 0;
        // Check v adds 1 << v, so checks 0 and 7 alone give 1 + 128 = 129.
        for (int v = 0; v < 8; ++v) flags |= grid->Form().Checked(drillingid::kChecks[v]) << v;
        return flags;
    }
    TempDir dir;
    GridWorld world;
    std::unique_ptr<DrillingGrid> grid;
};

TEST_F(Drilling, StoredNumberMarksAndChecks) {
    const struct {
        const char* stored;
        const char* marks;
        int checks;  // after a click on the row; -1: the checks stay as they were
    } cases[] = {
        {"255", "________", 255},
        {"129", "_......_", 129},
        {"300", "..__._..", 44},  // low eight bits: feed pressure, rotation, water supplied
        {"0", "........", 0},
        {"", "........", -1},
        {"abc", "........", -1},
    };
    for (const auto& c : cases) {
        world.tables = LogTables();
        table().At(1, 1) = "1.00";
        table().At(1, 10) = c.stored;
        Open();
        EXPECT_EQ(Marks(0), c.marks) << c.stored;
        EXPECT_EQ(grid->Cell(0, 17), c.stored) << "the number is shown as stored";
        // Check 3 alone gives 8, a sum that no numeric case expects, so a click that leaves the
        // checks alone can be told from one that sets them.
        for (int v = 0; v < 8; ++v) grid->Form().SetChecked(drillingid::kChecks[v], v == 3);
        ClickRow(*grid, 0);
        EXPECT_EQ(Checks(), c.checks < 0 ? 8 : c.checks) << c.stored;
        // Rebuilding the number from the marks would turn 300 into 44 here; the stored text has to
        // come back unchanged.
        grid->OnOK();
        EXPECT_EQ(table().At(1, 10), c.stored) << "stored from the number, not the marks";
    }
}

TEST_F(Drilling, RowsTakeTheChecks) {
    Open();
    EXPECT_EQ(Checks(), 255) << "all on by default";
    EditCell(*grid, 0, 0, "1.5");
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(0, 17), "255") << "a depth typed in the list takes the checks";
    // Clearing check 1 takes 2 from 255, hence 253 for the row added next.
    grid->Form().SetChecked(drillingid::kChecks[1], 0);
    AddRow(*grid, {{drillingid::kDepth, "2"}, {drillingid::kValues[0], "6/1"}});
    EXPECT_EQ(grid->Cell(1, 17), "253");
    EXPECT_EQ(Marks(1), "_.______");
    EXPECT_EQ(Checks(), 255) << "an add sets all checks again";
    EXPECT_EQ(grid->Form().Text(drillingid::kDepth), "") << "no next depth is proposed";
    // A click on a check changes the current row at once.
    ClickRow(*grid, 1);
    // The row click has brought the checks to 253, so clearing check 7 leaves 253 - 128 = 125. The
    // form is changed first because the handler is told just the control's id.
    grid->Form().SetChecked(drillingid::kChecks[7], 0);
    grid->OnControlClicked(drillingid::kChecks[7]);
    EXPECT_EQ(grid->Cell(1, 17), "125");
    grid->List().SetWidthPx(1000);  // every column in sight
    for (const int mark : {2, 16}) {
        grid->OnGridDblClk(1, mark);
        EXPECT_FALSE(grid->Editor().visible) << "a mark is not edited: " << mark;
    }
    grid->OnGridDblClk(1, 17);
    EXPECT_TRUE(grid->Editor().visible) << "the number is";
}

TEST_F(Drilling, ADeletedRowLeavesNothingBehind) {
    for (int r = 1; r <= 2; ++r) {
        table().At(r, 1) = std::to_string(r) + ".00";
        // Every field is filled, so that a value left over in any of them shows after the delete.
        for (int f = 2; f <= 11; ++f) table().At(r, f) = std::to_string(f);
    }
    Open();
    ClickRow(*grid, 1);
    // List row 1 is record 2; storing must blank all eleven of its fields, not just the depth.
    grid->OnDeleteRow();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "1.00");
    for (int f = 1; f <= 11; ++f) EXPECT_EQ(table().At(2, f), "") << f;
}

TEST_F(Drilling, BulkButtonsChangeTheListOnly) {
    // Fields 2 to 9 belong to bits 0 to 7. The first row has values in fields 2 and 9, so kAuto
    // gives 1 + 128 = 129; the second in fields 3, 4 and 5, so it gives 2 + 4 + 8 = 14.
    const char* rows[][10] = {
        {"1.00", "5/1", "", "", "", "", "", "", "mud", "0"},
        {"2.00", "", "10", "2", "60", "", "", "", "", "0"},
    };
    for (int r = 0; r < 2; ++r) {
        for (int f = 0; f < 10; ++f) table().At(r + 1, f + 1) = rows[r][f];
    }
    Open();
    // A filled row after one without a depth (a file cannot hold it; the list can).
    grid->List().SetItemText(3, 0, "4.00");
    // With this value kAuto would set bit 0 if it got past the row without a depth, so an
    // unchanged "0" proves the stop.
    grid->List().SetItemText(3, 1, "5/3");
    grid->List().SetItemText(3, 17, "0");
    const struct {
        int button;
        const char* marks0;
        const char* number0;
        const char* number1;
    } cases[] = {
        {drillingid::kAuto, "_......_", "129", "14"},
        {drillingid::kAllOn, "________", "255", "255"},
        {drillingid::kAllOff, "........", "0", "0"},
    };
    // The cases run in turn on one list: kAllOff starts from the 255 that kAllOn left and so has
    // something to clear.
    for (const auto& c : cases) {
        grid->OnControlClicked(c.button);
        EXPECT_EQ(Marks(0), c.marks0);
        EXPECT_EQ(grid->Cell(0, 17), c.number0);
        EXPECT_EQ(grid->Cell(1, 17), c.number1);
        EXPECT_EQ(grid->Cell(3, 17), "0") << "stops at the first row without a depth";
        EXPECT_EQ(Checks(), 255) << "the checks stay";
        EXPECT_EQ(grid->State().modified, 0);
    }
}

TEST_F(Drilling, PhraseWordAndPressureDecimals) {
    Open();
    ASSERT_EQ(grid->Form().entries[drillingid::kWaterPhrases].size(), 2u);
    // A pick takes the entry up to its first blank, and the next pick replaces the text instead of
    // adding to it.
    grid->OnListBoxSelChange(drillingid::kWaterPhrases, 0);
    EXPECT_EQ(grid->Form().Text(drillingid::kWater), "bentonite");
    grid->OnListBoxSelChange(drillingid::kWaterPhrases, 1);
    EXPECT_EQ(grid->Form().Text(drillingid::kWater), " water") << "a leading blank: whole";

    // Up to 3 decimals pad the number, as 1.5 to 1.500; with 5 the trailing zero goes instead,
    // 2.50 to 2.5. Text that is no number is stored as typed.
    const struct {
        int decimals;
        const char* typed;
        const char* stored;
    } cases[] = {{0, "2", "2"}, {1, "2", "2.0"}, {3, "1.5", "1.500"}, {5, "2.50", "2.5"},
                 {2, "abc", "abc"}};
    for (const auto& c : cases) {
        world.tables = LogTables();
        Open(c.decimals);
        AddRow(*grid, {{drillingid::kDepth, "1"},
                       {drillingid::kValues[2], c.typed},
                       {drillingid::kValues[4], c.typed}});
        // Written after Open(), so the grid has not loaded it and the blank found below comes from
        // OnOK().
        table().At(1, 11) = "old";
        grid->OnOK();
        EXPECT_EQ(table().At(1, 1), "1.00");
        EXPECT_EQ(table().At(1, 4), c.stored) << c.decimals;
        EXPECT_EQ(table().At(1, 6), c.stored) << c.decimals;
        EXPECT_EQ(table().At(1, 11), "") << "field 11 is emptied";
    }
}

}  // namespace
