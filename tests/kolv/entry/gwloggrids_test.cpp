// The groundwater logging grids: the result intervals with the method radios
// and the refused empty bottom; the logging data with headers from the
// elapsed times, the walk end they set, the scale warnings and the readings
// stored as one list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/gwlogdatagrid.h"
#include "kolv/entry/model/gwlogresultgrid.h"
#include "tests/listgrid/gridtesting.h"

namespace {

// --- Result -----------------------------------------------------------------------

class GwLogResultGridTest : public ::testing::Test {
protected:
    // Builds a new grid over the same tables, so rows a test puts into the table before Open are
    // loaded, and a second Open replaces the grid but keeps the tables. The method is set before
    // Load.
    void Open(int method = 0) {
        grid = std::make_unique<GwLogResultGrid>(world.tables, world.sink, world.pointer);
        grid->SetMethod(method);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.LoggingResultTable; }
    // Declared before the grid, which works on its tables, sink and pointer: members are destroyed
    // in reverse order, so the grid goes first.
    GridWorld world;
    std::unique_ptr<GwLogResultGrid> grid;
};

TEST_F(GwLogResultGridTest, MethodRadiosFollowTheItemValue) {
    // Values 0 to 2 each choose a radio. 3 and -1 match none, and Method() then answers -1.
    const struct {
        int in;
        int out;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-1, -1}};
    for (const auto& c : cases) {
        Open(c.in);
        EXPECT_EQ(grid->Method(), c.out) << c.in;
    }
    // Opening with 3 leaves no radio chosen, so the 1 read below can come from the click alone.
    Open(3);
    grid->Form().SetChecked(gwresultid::kMethodRadios[1], 1);
    grid->OnControlClicked(gwresultid::kMethodRadios[1]);
    EXPECT_EQ(grid->Method(), 1);
    EXPECT_TRUE(grid->Form().hidden[gwresultid::kDataButton]);
    EXPECT_FALSE(grid->Form().Enabled(gwresultid::kDataButton));
}

TEST_F(GwLogResultGridTest, DepthsAsStoredAndAnEmptyBottomRefused) {
    Open();
    // curRow counts from 1, so 0 names no row and the add makes a new one instead of working on a
    // current row.
    grid->State().curRow = 0;
    AddRow(*grid, {{gwresultid::kTop, "12.5"}, {gwresultid::kBottom, "13"}});
    AddRow(*grid, {{gwresultid::kTop, "20"}, {gwresultid::kBottom, ""},
                   {gwresultid::kResult, "x"}});
    // The first add passes without a message; the second is refused with 903 for its empty bottom.
    // The list therefore still has one row.
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{903});
    EXPECT_EQ(grid->Form().Text(gwresultid::kTop), "20") << "the fields keep their text";
    EXPECT_EQ(grid->CountFilledRows(), 1);
    // List row 1 is the empty row after the one added, so this edit starts a new row that has a
    // top but no bottom.
    EditCell(*grid, 1, 0, "3.125");
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::None) << "a row without bottom is not stored";
    EXPECT_EQ(world.sink.Ids(), (std::vector<int>{903, 903}));
    // The refused OK selects the row at fault, list row 1, so the user sees where the bottom is
    // missing.
    EXPECT_EQ(GetSelectedListRow(grid->List()), 1);
    EditCell(*grid, 1, 1, "4");
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    // The rows are stored by rising top, so the one entered last comes first. 3.125 keeps its
    // three decimals while 4 and 12.5 are filled up to two. The empty third row shows that nothing
    // more was stored.
    const char* expected[3][3] = {{"3.125", "4.00", ""}, {"12.50", "13.00", ""}, {"", "", ""}};
    for (int r = 1; r <= 3; ++r) {
        for (int f = 1; f <= 3; ++f) EXPECT_EQ(table().At(r, f), expected[r - 1][f - 1]) << r << f;
    }
}

TEST_F(GwLogResultGridTest, ChosenResultGoesIntoTheCurrentRowAtOnce) {
    table().At(1, 1) = "1.00";
    table().At(1, 2) = "2.00";
    Open();
    ClickRow(*grid, 0);
    // The pick alone changes the cell of the clicked row; no add is pressed.
    grid->OnComboSelChange(gwresultid::kResult, 3);
    EXPECT_EQ(grid->Cell(0, 2), "非検出");
}

// --- Data -------------------------------------------------------------------------

class GwLogDataGridTest : public ::testing::Test {
protected:
    // The settings go in before Load, so the headers checked right after Open come from these
    // times.
    void Open(const std::string& times) {
        grid = std::make_unique<GwLogDataGrid>(world.tables, world.sink, world.pointer);
        grid->SetSettings("min.", "1", "100", times);
        grid->Load({});
    }
    // Columns count from 1 here as in WalkColumns(), while the list counts from 0: Header(5) reads
    // list column 4.
    std::string Header(int column) { return grid->List().Column(column - 1).header; }
    RecordTable& table() { return world.tables.LoggingDataTable; }
    GridWorld world;
    std::unique_ptr<GwLogDataGrid> grid;
};

TEST_F(GwLogDataGridTest, TimesHeadTheirColumnsAtOpening) {
    // The first time heads column 5. At opening the walk end is one past the last headed column:
    // 5,10,15 fill columns 5 to 7 and give 8. A time too far before the start leaves its column
    // blank but keeps its place, so 15 still heads column 7 after -20. An unreadable first time
    // stops the whole list. Of 25 times, 23 fit into columns 5 to 27, and the walk end stays at
    // 27.
    const struct {
        const char* times;
        std::vector<std::pair<int, std::string>> headers;
        int walkEnd;
    } cases[] = {
        {"5,10,15", {{5, "5"}, {6, "10"}, {7, "15"}, {8, " "}}, 8},
        {"a5,10", {{5, "時間"}, {6, " "}}, 5},
        {"5,-20,15", {{5, "5"}, {6, " "}, {7, "15"}}, 8},
        // From ten minutes and a thousandth before the start on.
        {"5,-10.001,-10.0011,15", {{5, "5"}, {6, "-10.001"}, {7, " "}, {8, "15"}}, 9},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25",
         {{4, " 0"}, {5, "1"}, {27, "23"}}, 27},
    };
    for (const auto& c : cases) {
        Open(c.times);
        for (const auto& [column, header] : c.headers) {
            EXPECT_EQ(Header(column), header) << c.times << " column " << column;
        }
        EXPECT_EQ(grid->WalkColumns(), c.walkEnd) << c.times;
    }
}

TEST_F(GwLogDataGridTest, ApplyingTheTimesRewritesTheHeaders) {
    Open("");
    // Without times the grid asks for the focus to go to the times field.
    EXPECT_EQ(grid->Form().focusRequest, gwdataid::kTimes);
    grid->Form().SetText(gwdataid::kTimes, "5,10,15");
    grid->OnControlClicked(gwdataid::kApplyTimes);
    EXPECT_EQ(Header(5), "5 min");
    EXPECT_EQ(Header(6), "10");
    EXPECT_EQ(Header(7), "15");
    EXPECT_EQ(Header(8), "");
    // After applying, the walk ends on the last headed column, 7. The same three times give 8 at
    // opening, so the two paths must not be taken for one rule.
    EXPECT_EQ(grid->WalkColumns(), 7);
    // The preset fills the times field and leaves headers and walk end alone until the times are
    // applied.
    grid->OnControlClicked(gwdataid::kPreset1);
    EXPECT_EQ(grid->Times(), "5,10,15,30,60,90,120,150,180");
    EXPECT_EQ(Header(5), "5 min") << "a preset changes only the text";
    grid->Form().SetText(gwdataid::kTimes, "x");
    grid->OnControlClicked(gwdataid::kApplyTimes);
    // With no readable time the walk falls back to column 5, the first reading column.
    EXPECT_EQ(grid->WalkColumns(), 5);
    // Times from ten minutes before the start on head their columns.
    grid->Form().SetText(gwdataid::kTimes, "-10,5,-10.5,-10.0005");
    // Applying takes -10 itself but nothing below it, so -10.5 and -10.0005 leave their columns
    // empty. At opening the limit is -10.001, which would let -10.0005 through. The walk ends at
    // column 6, the last with a header.
    grid->OnControlClicked(gwdataid::kApplyTimes);
    EXPECT_EQ(Header(5), "-10");
    EXPECT_EQ(Header(6), "5 min");
    EXPECT_EQ(Header(7), "");
    EXPECT_EQ(Header(8), "");
    EXPECT_EQ(grid->WalkColumns(), 6);
}

TEST_F(GwLogDataGridTest, ScaleValuesOutsideTheListsAreWarnedAndKept) {
    Open("5");
    // The cases differ in which values their list knows: 0.1 and 1000 pass as a minimum, 2000 and
    // 5000 as a maximum, while 3 and 30 bring warning 4016.
    const struct {
        int id;
        const char* text;
        bool warned;
    } cases[] = {{gwdataid::kScaleMin, "3", true},      {gwdataid::kScaleMin, "0.1", false},
                 {gwdataid::kScaleMin, "1000", false},  {gwdataid::kScaleMax, "5000", false},
                 {gwdataid::kScaleMax, "30", true},     {gwdataid::kScaleMax, "2000", false}};
    for (const auto& c : cases) {
        // Cleared for each case, so the ids compared below belong to this one value.
        world.sink.messages.clear();
        grid->Form().SetText(c.id, c.text);
        // The check runs when the field is left, not when its text changes.
        grid->OnControlKillFocus(c.id);
        EXPECT_EQ(world.sink.Ids(), c.warned ? std::vector<int>{4016} : std::vector<int>{})
            << c.text;
        EXPECT_EQ(grid->Form().Text(c.id), c.text);
    }
}

TEST_F(GwLogDataGridTest, ReadingsAreStoredAsTwentyFiveValuesEachWithItsComma) {
    table().At(1, 1) = "9.00";
    table().At(1, 2) = "1";
    // Field 3 holds all readings of a row as one comma list. List column 2 shows the first, so the
    // third reading is in column 4.
    table().At(1, 3) = "4,2,3,";
    Open("5,10");
    EXPECT_EQ(grid->Cell(0, 4), "3");
    // A comma typed into a reading would count as a separator, so the edit is refused with 32777
    // and the cell goes back to 4.
    EditCell(*grid, 0, 2, "4,5");  // nor in the first reading
    grid->OnDialogMouseDown();
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{32777});
    EXPECT_EQ(grid->Cell(0, 2), "4");
    world.sink.messages.clear();
    // List row 1 is empty, so this depth starts a new row, which the Enter keys below then walk
    // through.
    EditCell(*grid, 1, 0, "7.1");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);  // to the separator
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);  // to BG
    grid->Editor().text = "12";
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    grid->Editor().text = "13,5";  // a decimal comma would split the list
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{32777});
    EXPECT_EQ(grid->Cell(1, 3), "");
    // Emptying the editor lets the click end the edit without bringing up the refusal again.
    grid->Editor().text = "";
    grid->OnDialogMouseDown();
    EditCell(*grid, 1, 3, "13");
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "7.10");
    // Two readings with their own commas and 23 more make 25 commas. The row with three readings
    // below gets 22 more for the same total.
    EXPECT_EQ(table().At(1, 3), "12,13," + std::string(23, ','));
    // The row with 9.00 was there first but moves to row 2, because the new 7.10 is stored above
    // it.
    EXPECT_EQ(table().At(2, 1), "9.00");
    EXPECT_EQ(table().At(2, 2), "1");
    EXPECT_EQ(table().At(2, 3), "4,2,3," + std::string(22, ','));
}

}  // namespace
