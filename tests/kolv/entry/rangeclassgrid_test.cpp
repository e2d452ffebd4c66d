// The depth-range class grid in its four modes: tables, row limits and
// masters by mode, the next-top proposal, and the stored depth texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/numtext.h"
#include "kolv/entry/model/rangeclassgrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

// Drives one grid class through its modes, where the mode decides which log table is loaded and
// stored, how many rows fit and which master fills the class list. A test calls Open, adds rows
// through the form or types them in the list, and reads the table after OnOK, since edits reach it
// only then. Open may be called again for another mode or with fresh tables.
class RangeClass : public ::testing::Test {
protected:
    // Without a master argument the path names a file that does not exist, so opening leaves a
    // 32790 in the sink that a test has to expect or clear.
    void Open(int mode, const std::filesystem::path& master = {}) {
        grid = std::make_unique<RangeClassGrid>(mode, world.tables, world.sink, world.pointer,
                                                master.empty() ? dir.Path() / "No.mst" : master);
        grid->Load({});
    }
    TempDir dir;
    GridWorld world;
    std::unique_ptr<RangeClassGrid> grid;
};

TEST_F(RangeClass, ModeSelectsTableLimitAndTexts) {
    const struct {
        int mode;
        // A pointer to member, so that each case can name its table before world.tables is
        // replaced.
        RecordTable LogTables::*table;
        int rows;
        const char* caption;
        const char* master;
    } cases[] = {
        {0, &LogTables::GeoAgeTable, 30, "地質時代区分", "Jid"},
        {1, &LogTables::RockBodyTable, 30, "地層岩体区分", "Jso"},
        {2, &LogTables::FractureDegreeTable, 40, "破砕度", "Hsd"},
        {3, &LogTables::InstrumentTable, 20, "計測機器", "Kei"},
        {7, &LogTables::GeoAgeTable, 30, "地質時代区分", "Jid"},  // any other mode is 0
    };
    for (const auto& c : cases) {
        world.tables = LogTables();
        Open(c.mode);
        EXPECT_EQ(std::string(grid->Caption()), c.caption);
        EXPECT_EQ(std::string(RangeClassModeInfo(c.mode).masterStem), c.master);
        EXPECT_EQ(grid->List().ItemCount(), c.rows) << c.mode;
        world.sink.messages.clear();
        // Runs one step past the limit: with 30 rows, k = 0 to 29 fill the list and k = 30 is
        // refused.
        for (int k = 0; k <= c.rows; ++k) {
            AddRow(*grid, {{rangeclassid::kTop, std::to_string(k)}, {rangeclassid::kClass, "x"}});
        }
        EXPECT_EQ(world.sink.Ids(), std::vector<int>{902}) << "the row after the last is refused";
        grid->OnOK();
        // Tops start at 0, so the last of 30 records holds "29.00".
        EXPECT_EQ((world.tables.*c.table).At(c.rows, 1), FormatFixed(c.rows - 1, 2)) << c.mode;
    }
}

TEST_F(RangeClass, MissingMasterIsReportedAndTheDialogOpens) {
    Open(2);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{32790});
    EXPECT_TRUE(grid->Form().entries[rangeclassid::kClass].empty());
    world.sink.messages.clear();
    // The second line has no comma and still gives a whole entry.
    Open(3, dir.Write("Kei.mst", "inclinometer,\r\npiezometer\r\n"));
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->Form().entries[rangeclassid::kClass],
              (std::vector<std::string>{"inclinometer", "piezometer"}));
}

TEST_F(RangeClass, BottomOfTheAddedRangeIsTheNextTop) {
    const struct {
        int check;
        const char* proposed;
        int focus;
    } cases[] = {{1, "3.50", rangeclassid::kBottom}, {0, "", rangeclassid::kTop}};
    for (const auto& c : cases) {
        world.tables = LogTables();
        Open(0);
        grid->Form().SetChecked(rangeclassid::kCopyBottom, c.check);
        // With the check on, the bottom 3.50 becomes the next top and the focus goes to the bottom
        // field; with it off, the top is cleared and gets the focus.
        AddRow(*grid, {{rangeclassid::kTop, "0.00"}, {rangeclassid::kBottom, "3.50"}});
        EXPECT_EQ(grid->Form().Text(rangeclassid::kTop), c.proposed);
        EXPECT_EQ(grid->Form().focusRequest, c.focus);
        EXPECT_EQ(grid->Form().Checked(rangeclassid::kCopyBottom), c.check) << "kept after an add";
    }
    // In a cell edit, Enter from the last column carries the bottom into the next top.
    grid->Form().SetChecked(rangeclassid::kCopyBottom, 1);
    // Column 2 is the last one, so Enter opens the editor on the next row, already holding the
    // bottom of row 0.
    EditCell(*grid, 0, 2, "Q");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->Editor().listRow, 1);
    EXPECT_EQ(grid->Editor().text, "3.50");
}

TEST(RangeBottom, StoredText) {
    // A whole number stays without decimals. A text with a point gets at least two, loses a
    // leading zero, and keeps a third decimal.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"12", "12"},       {"5.1", "5.10"}, {"5.", "5.00"}, {"05.10", "5.10"},
                 {"5.125", "5.125"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(RangeBottomText(c.typed), c.stored) << c.typed;
}

TEST_F(RangeClass, StoredRowsKeepFreeTextAndTheirDepthForms) {
    Open(1);
    AddRow(*grid, {{rangeclassid::kTop, "12"}, {rangeclassid::kBottom, "20"},
                   {rangeclassid::kClass, "typed freely"}});
    AddRow(*grid, {{rangeclassid::kTop, "1"}, {rangeclassid::kBottom, "12.1"}});
    // The list still shows the rows in the order they were added, so list row 1 is the range from
    // 1. Storing sorts by top, which makes it record 1.
    EditCell(*grid, 1, 0, "1.125");  // three decimals typed in the list are kept
    grid->OnDialogMouseDown();
    grid->OnOK();
    const RecordTable& t = world.tables.RockBodyTable;
    EXPECT_EQ(t.At(1, 1), "1.125");
    EXPECT_EQ(t.At(1, 2), "12.10");
    // A top always gets its decimals, while the whole-number bottom beside it stays "20".
    EXPECT_EQ(t.At(2, 1), "12.00");
    EXPECT_EQ(t.At(2, 2), "20");
    EXPECT_EQ(t.At(2, 3), "typed freely");
}

}  // namespace
