// The rock and core property grid and the hole-wall grid: the flag column
// against the marks and checks, the bit without a check kept, the bulk
// underline buttons, the phrase lists and the depth formats.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/holeprotectgrid.h"
#include "kolv/entry/model/rockpropertygrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

// --- Rock and core properties ---------------------------------------------------

class RockPropertyGridTest : public ::testing::Test {
protected:
    // Only two of the phrase files are written. The paths of the others lead to no file, and an
    // Open then puts four 32790 messages into the sink.
    RockPropertyGridTest() {
        for (const char* stem : kRockPropertyMasters) {
            paths.push_back(dir.Path() / (std::string(stem) + ".mst"));
        }
        dir.Write("Sj1.mst", "硬い,\r\n軟らかい,\r\n");
        dir.Write("Sj3.mst", "密,\r\n");
    }
    void Open() {
        grid = std::make_unique<RockPropertyGrid>(world.tables, world.sink, world.pointer, paths);
        grid->Load({});
    }
    void Row(int r, std::vector<std::string> fields) {
        for (size_t f = 0; f < fields.size(); ++f)
            table().At(r, static_cast<int>(f) + 1) = fields[f];
    }
    // Position i of the string shows bit 1 << i of the flags, so 267 = 1 + 2 + 8 + 256 has marks
    // at positions 0, 1, 3 and 8. Columns count from 1 here and from 0 in Cell.
    std::string Marks(int listRow) const {
        std::string marks;
        for (int column : {2, 3, 5, 7, 9, 11, 13, 15, 17}) marks += grid->Cell(listRow, column - 1);
        return marks;
    }
    // Bit 4 has no check, so with all checks on this gives 507 = 511 - 4. The ids and bits run in
    // parallel and must stay in step.
    int Checks() const {
        int flags = 0;
        const int ids[8] = {rockid::kDepthUnderline, rockid::kDepthShown, 1069, 1047,
                            1048, 1049, 1050, 1051};
        const int bits[8] = {1, 2, 8, 16, 32, 64, 128, 256};
        for (int i = 0; i < 8; ++i) {
            if (grid->Form().Checked(ids[i])) flags |= bits[i];
        }
        return flags;
    }
    RecordTable& table() { return world.tables.PropertyTable; }
    TempDir dir;
    std::vector<std::filesystem::path> paths;
    GridWorld world;
    std::unique_ptr<RockPropertyGrid> grid;
};

struct PropertyFlagCase {
    std::string stored;
    std::string marks;  // columns 2, 3, 5, 7 .. 17
    int checks;         // after a click on the row, starting from all on
    std::string rewritten;  // column 18 after the fields rewrite the row
};

class RockPropertyFlags : public RockPropertyGridTest,
                          public ::testing::WithParamInterface<PropertyFlagCase> {};

// The click on the row spreads its flags over the checks, and the click on a check puts them
// together again in column 18. A stored 4 leaves all eight checks off and yet comes back as 4, so
// that bit is carried along apart from the checks.
TEST_P(RockPropertyFlags, StoredValueMarksAndChecks) {
    const PropertyFlagCase& c = GetParam();
    Row(1, {"1.00", "", "硬い", "", "", "", "", "CH", c.stored});
    Open();
    EXPECT_TRUE(world.sink.Ids() == (std::vector<int>{32790, 32790, 32790, 32790}));
    EXPECT_EQ(Marks(0), c.marks);
    ClickRow(*grid, 0);
    EXPECT_EQ(Checks(), c.checks);
    // Check 1069 is not changed, only reported as clicked, so column 18 must give back what was
    // loaded. With empty flags the result is 507 from the checks plus 4, which is on by default.
    grid->OnControlClicked(1069);  // a check clicked: the fields rewrite the row
    EXPECT_EQ(grid->Cell(0, 17), c.rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RockPropertyFlags,
    ::testing::Values(PropertyFlagCase{"511", "_o_______", 507, "511"},
                      PropertyFlagCase{"4", "  _      ", 0, "4"},  // bit 4 kept without a check
                      PropertyFlagCase{"267", "_o _    _", 267, "267"},
                      // not a number: blank marks, the checks stay as they were (all on)
                      PropertyFlagCase{"", "         ", 507, "511"}));

TEST_F(RockPropertyGridTest, BulkButtonsChangeOnlyTheList) {
    Row(1, {"1.00", "", "硬い", "", "", "", "", "CH", "0"});
    Row(2, {"2.00", "x", "", "", "", "", "", "", "0"});
    Open();
    // A depth gives 1 + 2 and a filled field f from 2 on gives 1 << f: fields 3 and 8 make 3 + 8 +
    // 256 = 267, field 2 makes 3 + 4 = 7.
    grid->OnControlClicked(rockid::kAuto);
    EXPECT_EQ(grid->Cell(0, 17), "267");
    EXPECT_EQ(Marks(0), "_o _    _");
    EXPECT_EQ(grid->Cell(1, 17), "7");
    EXPECT_EQ(grid->Form().Text(rockid::kHardness), "") << "the fields stay as they were";
    grid->OnControlClicked(rockid::kAllOn);
    EXPECT_EQ(Marks(1), "_o_______");
    grid->OnOK();
    EXPECT_EQ(table().At(1, 9), "511");
    EXPECT_EQ(table().At(2, 9), "511");
    // This grid starts from the saved 511, so the table shows whether the all-off change leaks
    // into it without an OK.
    Open();
    grid->OnControlClicked(rockid::kAllOff);
    EXPECT_EQ(Marks(0), "         ");
    grid->OnCancel();
    // The last message is the one to look at, as each Open adds its messages about missing phrase
    // files to the same sink.
    EXPECT_EQ(world.sink.Ids().back(), 131) << "the bulk change is a change Cancel asks about";
    EXPECT_EQ(table().At(2, 9), "511");
    Open();
    grid->OnControlClicked(rockid::kAllOff);
    grid->OnOK();
    EXPECT_EQ(table().At(2, 9), "0");
}

TEST_F(RockPropertyGridTest, PhrasesFillTheirFieldsAndDepthsKeepTheirDecimals) {
    Open();
    EXPECT_EQ(grid->Form().entries[rockid::kPhraseLists[0]],
              (std::vector<std::string>{"硬い", "軟らかい"}));
    // Both numbers count from 0: the second phrase of list 0 goes to the hardness field, the first
    // of list 2 to the cracks field.
    grid->OnListBoxSelChange(rockid::kPhraseLists[0], 1);
    grid->OnListBoxSelChange(rockid::kPhraseLists[2], 0);
    EXPECT_EQ(grid->Form().Text(rockid::kHardness), "軟らかい");
    EXPECT_EQ(grid->Form().Text(rockid::kCracks), "密");
    grid->State().curRow = 0;
    // The add types only the depth; the two phrases chosen above are still in the fields and go
    // into the row with it.
    AddRow(*grid, {{rockid::kDepth, "2"}});
    EditCell(*grid, 1, 0, "3.125");
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(1, 17), "511") << "a row typed in place takes the current checks";
    grid->OnOK();
    const std::vector<std::string> first = {"2.00", "", "軟らかい", "", "密", "", "", "", "511"};
    for (int f = 1; f <= 9; ++f) EXPECT_EQ(table().At(1, f), first[f - 1]) << f;
    EXPECT_EQ(table().At(2, 1), "3.125");
}

// Fields 1 to 8 in list columns 1, 4, 6 .. 16, the flags in 18; each goes
// back to its field, and a deleted row leaves nothing behind.
TEST_F(RockPropertyGridTest, EveryFieldInItsColumnAndBack) {
    const std::vector<std::string> fields = {"", "旧", "硬い", "棒状", "密", "弱", "変", "CH", "267"};
    for (int r = 1; r <= 2; ++r) {
        Row(r, fields);
        table().At(r, 1) = std::to_string(r) + ".00";
    }
    Open();
    const int columns[] = {1, 4, 6, 8, 10, 12, 14, 16, 18};
    for (int f = 2; f <= 9; ++f) EXPECT_EQ(grid->Cell(0, columns[f - 1] - 1), fields[f - 1]) << f;
    grid->List().SetWidthPx(2000);  // every column in sight
    // Column 15 counted from 0 is column 16, which holds field 8, hence stored[7] below.
    EditCell(*grid, 0, 15, "CM");  // the last text, the rock class
    grid->OnDialogMouseDown();
    ClickRow(*grid, 1);
    // The second row is deleted, so saving must also empty its fields in the table, not just write
    // the row that is left.
    grid->OnDeleteRow();
    grid->OnOK();
    std::vector<std::string> stored = fields;
    stored[7] = "CM";
    for (int f = 2; f <= 9; ++f) {
        EXPECT_EQ(table().At(1, f), stored[f - 1]) << f;
        EXPECT_EQ(table().At(2, f), "") << f;
    }
}

// The bulk buttons reach every row of a full table.
TEST_F(RockPropertyGridTest, BulkButtonsReachTheLastRow) {
    // With 200 rows the last is list row 199; a loop ending one row early would leave its 511.
    for (int r = 1; r <= 200; ++r) Row(r, {std::to_string(r), "", "", "", "", "", "", "", "511"});
    Open();
    grid->OnControlClicked(rockid::kAllOff);
    EXPECT_EQ(grid->Cell(199, 17), "0");
}

// --- Hole-wall protection -------------------------------------------------------

class HoleProtectGridTest : public ::testing::Test {
protected:
    // Unlike the rock fixture, loading is expected to give no message, so a stem added to
    // kHoleProtectMasters needs its file written here.
    HoleProtectGridTest() {
        for (const char* stem : kHoleProtectMasters) {
            paths.push_back(dir.Path() / (std::string(stem) + ".mst"));
        }
        dir.Write("Scs.mst", "CS ケーシング,\r\nM,\r\n BT 頭に空白,\r\n");
        dir.Write("Sry.mst", "崩壊,\r\n");
        dir.Write("Stb.mst", "T6 ダイヤ,\r\n");
    }
    void Open() {
        grid = std::make_unique<HoleProtectGrid>(world.tables, world.sink, world.pointer, paths);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.HoleWallTable; }
    TempDir dir;
    std::vector<std::filesystem::path> paths;
    GridWorld world;
    std::unique_ptr<HoleProtectGrid> grid;
};

// The code is what stands before the first space: CS ケーシング gives CS and T6 ダイヤ gives T6. M has no
// space and the BT phrase starts with one, so both are taken whole.
TEST_F(HoleProtectGridTest, PhrasesGiveTheirCode) {
    Open();
    EXPECT_TRUE(world.sink.messages.empty());
    const std::vector<std::string> expected = {"CS", "M", " BT 頭に空白"};
    for (int i = 0; i < 3; ++i) {
        grid->OnListBoxSelChange(holeid::kKindList, i);
        EXPECT_EQ(grid->Form().Text(holeid::kKind), expected[i]) << i;
    }
    grid->OnListBoxSelChange(holeid::kTubeList, 0);
    EXPECT_EQ(grid->Form().Text(holeid::kTube), "T6");
}

TEST_F(HoleProtectGridTest, NewRowsStore62AndTheFirstBitIsKept) {
    table().At(1, 1) = "1.00";
    table().At(1, 7) = "1";
    table().At(2, 1) = "2.00";
    Open();
    grid->State().curRow = 0;
    // The add comes before any click on a row, while the checks are as the grid opened them: 2 + 4
    // + 8 + 16 + 32 = 62. A clicked row with flags of its own would replace them.
    AddRow(*grid, {{holeid::kDepth, "3.5"}, {holeid::kDiameter, "86"}});
    EXPECT_EQ(grid->Cell(1, 2), ".") << "empty flags open with every mark off";
    ClickRow(*grid, 0);
    // The row's bit 1 is kept and the tube's 32 is added, giving 33.
    grid->Form().SetChecked(holeid::kTubeUnderline, 1);
    grid->OnControlClicked(holeid::kTubeUnderline);
    EXPECT_EQ(grid->Cell(0, 11), "33");
    // The second row has empty flags, so the checks still show the first row: tube on, diameter
    // off.
    ClickRow(*grid, 1);  // flags not a number: the checks stay
    EXPECT_EQ(grid->Form().Checked(holeid::kTubeUnderline), 1);
    EXPECT_EQ(grid->Form().Checked(holeid::kDiameterUnderline), 0);
    grid->OnOK();
    EXPECT_EQ(table().At(1, 7), "33");
    EXPECT_EQ(table().At(3, 1), "3.50");
    EXPECT_EQ(table().At(3, 2), "86");
    EXPECT_EQ(table().At(3, 7), "62");
}

// Fields 1 to 6 in list columns 1, 2, 4, 6, 8 and 10, the flags in 12; each
// goes back to its field, and a deleted row leaves nothing behind.
TEST_F(HoleProtectGridTest, EveryFieldInItsColumnAndBack) {
    const std::vector<std::string> fields = {"1.00", "86", "CS", "崩壊", "逸水", "T6", "62"};
    for (int r = 1; r <= 2; ++r) {
        // The rows differ only in depth. fields[0] is the depth of row 1, so that row can be
        // compared from field 1 on.
        for (int f = 1; f <= 7; ++f) table().At(r, f) = f == 1 ? std::to_string(r) + ".00" : fields[f - 1];
    }
    Open();
    const int columns[] = {1, 2, 4, 6, 8, 10, 12};
    for (int f = 1; f <= 7; ++f) EXPECT_EQ(grid->Cell(0, columns[f - 1] - 1), fields[f - 1]) << f;
    ClickRow(*grid, 1);
    grid->OnDeleteRow();
    grid->OnOK();
    for (int f = 1; f <= 7; ++f) {
        EXPECT_EQ(table().At(1, f), fields[f - 1]) << f;
        EXPECT_EQ(table().At(2, f), "") << f;
    }
}

TEST_F(HoleProtectGridTest, HundredRowsAtMostAndEnterStopsBeforeTheNarrowColumn) {
    for (int r = 1; r <= 100; ++r) table().At(r, 1) = std::to_string(r);
    Open();
    grid->State().curRow = 0;
    // The table is full with 100 rows, so the 101st is refused with 902.
    AddRow(*grid, {{holeid::kDepth, "101"}});
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{902});
    EditCell(*grid, 0, 5, "理由");
    // Enter keeps the typed text but opens no further cell, so the editor closes.
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->Cell(0, 5), "理由");
    EXPECT_FALSE(grid->Editor().visible) << "the one-pixel column ends the walk";
}

}  // namespace
