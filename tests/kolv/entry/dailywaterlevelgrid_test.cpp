// The daily water level grid: its depth range, depths stored as they stand,
// the year list and the year of new rows, the equal-depth warning and the
// list that opens at its top.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/dailywaterlevelgrid.h"
#include "tests/listgrid/gridtesting.h"

namespace {

using namespace dailyid;

// Each test fills table() first, then calls Open to build and load a grid over the same tables,
// edits through the grid, and reads table() again after OnOK. Keep world declared before grid:
// members are destroyed in reverse order, so the grid goes while the tables and sink it was given
// still exist.
class DailyWaterLevelGridTest : public ::testing::Test {
protected:
    // The current year is fixed at 2026 before Load, so the expected year list does not depend on
    // the clock.
    void Open(GridOptions options = {}) {
        grid = std::make_unique<DailyWaterLevelGrid>(world.tables, world.sink, world.pointer);
        grid->SetCurrentYear(2026);
        grid->Load(options);
    }
    RecordTable& table() { return world.tables.DailyWaterLevelTable; }
    GridWorld world;
    std::unique_ptr<DailyWaterLevelGrid> grid;
};

// An empty message list means the depth is accepted and the row goes in.
struct DepthCase {
    std::string depth;
    std::vector<int> messages;
};

class DailyWaterLevelDepths : public DailyWaterLevelGridTest,
                              public ::testing::WithParamInterface<DepthCase> {};

// With no current row the add makes a new one. A refused depth must leave its message id and no
// filled row.
TEST_P(DailyWaterLevelDepths, RangeOfTheDepthDrilled) {
    Open();
    grid->State().curRow = 0;
    AddRow(*grid, {{kDepth, GetParam().depth}});
    EXPECT_EQ(world.sink.Ids(), GetParam().messages);
    EXPECT_EQ(grid->CountFilledRows(), GetParam().messages.empty() ? 1 : 0);
}

// Both ends are pinned from each side: -99 passes and -100 does not, 3000 passes and 3000.01 does
// not. Text that is no number gets its own message, 903, not the range message.
INSTANTIATE_TEST_SUITE_P(Cases, DailyWaterLevelDepths,
                         ::testing::Values(DepthCase{"-50", {}}, DepthCase{"-99", {}},
                                           DepthCase{"3000", {}}, DepthCase{"-100", {32777}},
                                           DepthCase{"3000.01", {32777}},
                                           DepthCase{"abc", {903}}));

TEST_F(DailyWaterLevelGridTest, YearsAroundTheCurrentOneAndOnEveryNewRow) {
    Open();
    const std::vector<std::string>& years = grid->Form().entries[kYear];
    // 2016 to 2027 are 12 years, ten before the current one and one after it; the blank entry at
    // the end makes 13.
    ASSERT_EQ(years.size(), 13u);
    EXPECT_EQ(years.front(), "2016");
    EXPECT_EQ(years[11], "2027");
    EXPECT_EQ(years.back(), "");
    EXPECT_EQ(grid->Form().Text(kYear), "2026");
    grid->State().curRow = 0;
    // The row takes the typed 1999, as the stored rows show below; only afterwards does the field
    // go back to 2026.
    AddRow(*grid, {{kDepth, "2"}, {kBefore, "-1.2"}, {kYear, "1999"}});
    EXPECT_EQ(grid->Form().Text(kYear), "2026") << "an add puts the current year back";
    AddRow(*grid, {{kDepth, "3"}, {kYear, ""}});
    grid->Form().SetChecked(kDashed, 1);
    AddRow(*grid, {{kDepth, "4"}});
    // This depth goes straight into the list's fourth row, past the form, so its dashed field is
    // stored empty and not as 0.
    EditCell(*grid, 3, 0, "2.125");
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(3, 6), "2026") << "a day typed in place gets the current year";
    grid->OnOK();
    // OK sorts by depth: 2.125, typed last, lands between 2.00 and 3.00 and keeps its three
    // decimals.
    const std::vector<std::vector<std::string>> stored = {
        {"2.00", "", "-1.2", "", "", "", "1999", "0"},
        {"2.125", "", "", "", "", "", "2026", ""},
        {"3.00", "", "", "", "", "", "", "0"},
        {"4.00", "", "", "", "", "", "2026", "1"}};
    for (int r = 1; r <= 4; ++r) {
        for (int f = 1; f <= 8; ++f) EXPECT_EQ(table().At(r, f), stored[r - 1][f - 1]) << r << f;
    }
}

TEST_F(DailyWaterLevelGridTest, AClickedRowShowsItsDashedLine) {
    for (int r = 1; r <= 2; ++r) table().At(r, 1) = std::to_string(r);
    table().At(1, 8) = "1";
    table().At(2, 8) = "0";
    Open();
    // Going back to row 0 shows that the check is set again after row 1 has cleared it.
    for (const int row : {0, 1, 0}) {
        ClickRow(*grid, row);
        EXPECT_EQ(grid->Form().Checked(kDashed), row == 0 ? 1 : 0) << row;
    }
    // It is edited by double-click only: the arrow keys do not carry an edit into it.
    grid->List().SetWidthPx(1000);
    EditCell(*grid, 0, 7, "1");
    ASSERT_TRUE(grid->Editor().visible);
    grid->PreTranslateKey(GridKey::Down, gridid::kCellEdit);
    EXPECT_FALSE(grid->Editor().visible);
}

TEST_F(DailyWaterLevelGridTest, OpensAtTheTopWhateverTheScrollOption) {
    // Enough rows to scroll; a list that fits its window would sit at index 0 anyway.
    for (int r = 1; r <= 40; ++r) table().At(r, 1) = std::to_string(r);
    Open(GridOptions{0, 1});
    EXPECT_EQ(grid->List().TopIndex(), 0);
}

// "5" and "5.000" differ as text but are equal as depths, so they give the one message; the two
// zeros give none. The warning does not stop OK from storing.
TEST_F(DailyWaterLevelGridTest, EqualDepthsAboveZeroAreWarnedAbout) {
    const char* depths[4] = {"0", "0", "5", "5.000"};
    for (int r = 1; r <= 4; ++r) table().At(r, 1) = depths[r - 1];
    Open();
    grid->OnOK();
    ASSERT_EQ(world.sink.messages.size(), 1u);
    const std::string& text = world.sink.messages[0].text;
    // The leading space keeps a longer number such as 15.00 from matching.
    EXPECT_NE(text.find(" 5.00 m "), std::string::npos);
    EXPECT_EQ(text.find(" 0.00 m "), std::string::npos);
    EXPECT_EQ(table().At(4, 1), "5.000") << "stored as it stands";
}

}  // namespace
