// The list-grid design, driven through the core recovery grid, which is its
// model: loading, add / overwrite / delete with their messages, the store on
// OK sorted by depth with its equal-depth warning, the next-depth proposal,
// the walk of a cell edit with the keys, OK and Cancel, and the list helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "kolv/entry/model/corerecoverygrid.h"
#include "resources/messagetext.h"
#include "tests/listgrid/gridtesting.h"

namespace {

using corerecid::kDepth;
using corerecid::kRate;

class GridDesign : public ::testing::Test {
protected:
    void Open(GridOptions options = {}) {
        grid = std::make_unique<CoreRecoveryGrid>(world.tables, world.sink, world.pointer);
        grid->List().SetRowsPerPage(20);
        grid->Load(options);
    }
    void Fill(const std::vector<std::string>& depths) {
        for (size_t i = 0; i < depths.size(); ++i) {
            world.tables.CoreRecoveryTable.At(static_cast<int>(i) + 1, 1) = depths[i];
            world.tables.CoreRecoveryTable.At(static_cast<int>(i) + 1, 2) = "90";
        }
    }
    RecordTable& table() { return world.tables.CoreRecoveryTable; }

    GridWorld world;
    std::unique_ptr<CoreRecoveryGrid> grid;
};

TEST_F(GridDesign, EmptyTableOpensWithEveryRowEmptyAndTheFirstCurrent) {
    Open();
    EXPECT_EQ(grid->List().ItemCount(), 200);
    EXPECT_EQ(GetSelectedListRow(grid->List()), 0);
    EXPECT_EQ(grid->State().curRow, 1);
    EXPECT_EQ(grid->State().curCol, 1);
}

TEST_F(GridDesign, FullTableOpensWithNoCurrentRow) {
    std::vector<std::string> depths;
    for (int i = 1; i <= 200; ++i) depths.push_back(FormatInt(i));
    Fill(depths);
    Open();
    EXPECT_EQ(GetSelectedListRow(grid->List()), -1);
    EXPECT_EQ(grid->State().curRow, 0);
}

TEST_F(GridDesign, ScrollOptionShowsTheFirstEmptyRowAsTheLastVisible) {
    std::vector<std::string> depths;
    for (int i = 1; i <= 30; ++i) depths.push_back(FormatInt(i));
    Fill(depths);
    Open(GridOptions{0, 1});
    // Row 31 (list row 30) is the last of the 20 visible rows.
    EXPECT_EQ(grid->List().TopIndex() + grid->List().RowsPerPage() - 1, 30);
    Open(GridOptions{0, 0});
    EXPECT_EQ(grid->List().TopIndex(), 0);
}

TEST_F(GridDesign, OkStoresRowsSortedByDepthAndEmptiesTheRest) {
    Fill({"9", "9", "9", "9"});
    Open();
    // Rewrite the four rows in place as 3, 1, 2 and nothing.
    for (const auto& [row, depth] :
         std::vector<std::pair<int, std::string>>{{0, "3"}, {1, "1"}, {2, "2"}, {3, ""}}) {
        grid->List().SetItemText(row, 0, depth);
    }
    grid->List().SetItemText(3, 1, "");
    grid->List().SetItemText(3, 2, "");
    grid->List().SetItemText(3, 3, "");
    grid->OnOK();
    ASSERT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(table().At(1, 1), "1.00");
    EXPECT_EQ(table().At(2, 1), "2.00");
    EXPECT_EQ(table().At(3, 1), "3.00");
    EXPECT_EQ(table().At(4, 1), "");
    EXPECT_EQ(table().At(4, 2), "");
}

struct EqualDepthCase {
    const char* name;
    std::vector<std::string> depths;
    int lines;  // lines of the warning; 0 = no warning
};

class EqualDepthWarning : public GridDesign,
                          public ::testing::WithParamInterface<EqualDepthCase> {};

TEST_P(EqualDepthWarning, ListsUpToSixLinesForDepthsAboveZero) {
    Fill(GetParam().depths);
    Open();
    grid->OnOK();
    ASSERT_EQ(grid->CloseResult(), GridClose::Ok) << "the warning never stops the store";
    EXPECT_EQ(table().CountPresent(), static_cast<int>(GetParam().depths.size()));
    if (GetParam().lines == 0) {
        EXPECT_TRUE(world.sink.messages.empty());
        return;
    }
    ASSERT_EQ(world.sink.messages.size(), 1u);
    const std::string& text = world.sink.messages[0].text;
    int lines = 0;
    for (size_t at = text.find(" m "); at != std::string::npos; at = text.find(" m ", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_NE(text.find(" 5.00 m \r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Store, EqualDepthWarning,
                         ::testing::Values(EqualDepthCase{"two", {"5", "5"}, 1},
                                           EqualDepthCase{"three", {"5", "5", "5"}, 3},
                                           EqualDepthCase{"four", {"5", "5", "5", "5"}, 6},
                                           EqualDepthCase{"five", {"5", "5", "5", "5", "5"}, 6},
                                           EqualDepthCase{
                                               "within_a_millionth", {"5", "5.0000001"}, 1},
                                           EqualDepthCase{"zero", {"0", "0"}, 0},
                                           EqualDepthCase{"negative", {"-1", "-1"}, 0},
                                           EqualDepthCase{"apart", {"5", "5.00001"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridDesign, EqualDepthsAreStoredInTheirListOrder) {
    Fill({"5", "5"});
    table().At(1, 2) = "first";
    table().At(2, 2) = "second";
    Open();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 2), "first");
    EXPECT_EQ(table().At(2, 2), "second");
}

TEST_F(GridDesign, RowWithoutDepthIsDroppedOnOk) {
    Fill({"1", "2"});
    Open();
    grid->List().SetItemText(0, 0, "");
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "2.00");
    EXPECT_EQ(table().CountPresent(), 1);
}

// A depth typed in place that is not a number used to be stored as 0.00: OK
// now names the row, selects it and leaves the dialog open.
TEST_F(GridDesign, OkRefusesADepthThatIsNotANumber) {
    Fill({"1", "2"});
    Open();
    EditCell(*grid, 1, 0, "abc");
    grid->OnDialogMouseDown();  // a click beside the list commits the cell
    world.sink.messages.clear();
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::None);
    ASSERT_EQ(world.sink.Ids(), std::vector<int>{61600});
    EXPECT_EQ(world.sink.messages[0].argument, "2");
    EXPECT_EQ(GetSelectedListRow(grid->List()), 1);
    EXPECT_EQ(table().At(2, 1), "2") << "nothing is written before the depth is mended";
    grid->List().SetItemText(1, 0, "2.5");
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(table().At(2, 1), "2.50");
}

struct AddCase {
    const char* name;
    const char* depth;
    const char* rate;
    std::vector<int> messages;
};

class AddValidation : public GridDesign, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddValidation, AcceptsTheRangeMinusOneTo3000) {
    Open();
    AddRow(*grid, {{kDepth, GetParam().depth}, {kRate, GetParam().rate}});
    EXPECT_EQ(world.sink.Ids(), GetParam().messages);
    EXPECT_EQ(grid->CountFilledRows(), GetParam().messages.empty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Add, AddValidation,
                         ::testing::Values(AddCase{"upper_bound", "3000", "90", {}},
                                           AddCase{"lower_bound", "-1", "90", {}},
                                           AddCase{"above_range", "3000.01", "90", {32777}},
                                           AddCase{"below_range", "-1.5", "90", {32777}},
                                           AddCase{"empty_depth", "", "90", {903}},
                                           AddCase{"letters", "abc", "90", {903}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The out-of-range message reads the same in every program, though the
// label program's table holds a command prompt under its id.
TEST_F(GridDesign, TheOutOfRangeMessageIsTheGridsOwnInEveryProgram) {
    Open();
    AddRow(*grid, {{kDepth, "3000.01"}, {kRate, "90"}});
    ASSERT_EQ(world.sink.Ids(), std::vector<int>{32777});
    for (const Program program : {Program::Kolv, Program::Kolsek, Program::Kolmark}) {
        EXPECT_EQ(MessageText(world.sink.messages[0], program), "数値が異常です");
    }
}

TEST_F(GridDesign, AddOfAnExistingDepthIsRefusedYetCancelAsks) {
    Fill({"5"});
    Open();
    for (const char* depth : {"5", "5.000001"}) {
        world.sink.messages.clear();
        AddRow(*grid, {{kDepth, depth}, {kRate, "80"}});
        ASSERT_EQ(world.sink.Ids(), std::vector<int>{908});
        EXPECT_EQ(world.sink.messages[0].argument, "深度");
    }
    EXPECT_EQ(grid->CountFilledRows(), 1);
    world.sink.messages.clear();
    grid->OnCancel();
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{131});
}

TEST_F(GridDesign, AddToAFullGridGives902) {
    std::vector<std::string> depths;
    for (int i = 1; i <= 200; ++i) depths.push_back(FormatInt(i));
    Fill(depths);
    Open();
    AddRow(*grid, {{kDepth, "500"}, {kRate, "80"}});
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{902});
}

TEST_F(GridDesign, AddWritesAfterTheLastRowAndProposesTheNextDepth) {
    Fill({"1", "2"});
    Open();
    AddRow(*grid, {{kDepth, "3"}, {kRate, "75"}});
    EXPECT_EQ(grid->Cell(2, 0), "3.00");
    EXPECT_EQ(grid->Cell(2, 1), "75");
    EXPECT_EQ(grid->Form().Text(kDepth), "4.00");
    EXPECT_EQ(grid->Form().Text(kRate), "");
    EXPECT_EQ(grid->Form().focusRequest, kRate);
    EXPECT_EQ(grid->State().curRow, 0);
}

TEST_F(GridDesign, OverwriteFindsTheRowByDepthNotBySelection) {
    Fill({"1", "2", "3", "4", "5"});
    Open();
    ClickRow(*grid, 2);
    Type(*grid, {{kDepth, "5"}, {kRate, "42"}});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->Cell(4, 1), "42");
    EXPECT_EQ(grid->Cell(2, 1), "90");
}

TEST_F(GridDesign, OverwriteMessages) {
    Open();
    Type(*grid, {{kDepth, "5"}, {kRate, "42"}});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{904});
    EXPECT_EQ(grid->CountFilledRows(), 0);

    Fill({"1"});
    Open();
    world.sink.messages.clear();
    Type(*grid, {{kDepth, "5"}, {kRate, "42"}});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{907});
}

TEST_F(GridDesign, DeleteKeepsTheRowCount) {
    Fill({"1", "2", "3"});
    Open();
    grid->List().SetSelected(GetSelectedListRow(grid->List()), false);
    grid->OnControlClicked(gridid::kDelete);
    EXPECT_EQ(grid->CountFilledRows(), 3) << "nothing selected, nothing deleted";
    ClickRow(*grid, 1);
    grid->OnControlClicked(gridid::kDelete);
    EXPECT_EQ(grid->CountFilledRows(), 2);
    EXPECT_EQ(grid->Cell(1, 0), "3");
    EXPECT_EQ(grid->List().ItemCount(), 200);
    EXPECT_EQ(grid->State().modified, 1);
}

// A table may keep a field the grid neither shows nor edits: it goes with
// its row into depth order, a row the user adds has none, and a deleted row
// leaves nothing behind in the table.
TEST(GridFieldsNotShown, GoWithTheirRowAndLeaveWithIt) {
    RecordTable table('x', 10, 3);
    const std::vector<std::vector<std::string>> rows = {
        {"3.00", "a", "kept with 3"}, {"1.00", "b", "kept with 1"}, {"2.00", "c", "kept with 2"}};
    for (int r = 1; r <= 3; ++r) {
        for (int f = 1; f <= 3; ++f) table.At(r, f) = rows[r - 1][f - 1];
    }
    GridSpec layout;
    layout.maxRows = 10;
    layout.columns = {{"m", 40}, {"x", 40}};
    layout.fields = {{1, 0}, {1, 0}};
    layout.keyCols = 2;
    layout.nFields = 2;
    layout.storeFields = 2;
    GridWorld world;
    ListGridEditor grid(layout, table, world.sink, world.pointer);
    ASSERT_TRUE(grid.Load({}));
    ClickRow(grid, 2);
    grid.OnControlClicked(gridid::kDelete);
    EditCell(grid, 2, 0, "0.5");
    grid.OnDialogMouseDown();
    grid.OnOK();
    ASSERT_EQ(grid.CloseResult(), GridClose::Ok);
    const std::vector<std::vector<std::string>> stored = {
        {"0.50", "", ""}, {"1.00", "b", "kept with 1"}, {"3.00", "a", "kept with 3"}, {"", "", ""}};
    for (int r = 1; r <= 4; ++r) {
        for (int f = 1; f <= 3; ++f) EXPECT_EQ(table.At(r, f), stored[r - 1][f - 1]) << r << f;
    }
}

TEST_F(GridDesign, LeavingTheDepthFieldWritesTheFirstEmptyRow) {
    Fill({"1"});
    Open();
    Type(*grid, {{kDepth, "2"}, {kRate, "50"}});
    grid->OnControlKillFocus(kDepth);
    EXPECT_EQ(grid->Cell(1, 0), "2.00");
    EXPECT_EQ(grid->Cell(1, 1), "50");
    EXPECT_FALSE(grid->Form().Enabled(gridid::kAdd));
    EXPECT_EQ(grid->State().modified, 0) << "leaving a field does not count as a change";
}

TEST_F(GridDesign, LeavingFieldsWithTheDepthOfAnotherRowChangesNothing) {
    Fill({"1", "2"});
    Open();
    ClickRow(*grid, 0);
    Type(*grid, {{kDepth, "2"}, {kRate, "11"}});
    grid->OnControlKillFocus(kRate);
    EXPECT_EQ(grid->Cell(0, 1), "90");
    EXPECT_EQ(grid->Cell(1, 1), "90");
    EXPECT_TRUE(world.sink.messages.empty());
}

TEST_F(GridDesign, EnterWalksTheRowThenOpensTheNextDepthWithAProposal) {
    Fill({"1"});
    Open();
    EditCell(*grid, 0, 1, "55");
    EXPECT_EQ(grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit), KeyAction::Eaten);
    EXPECT_EQ(grid->Cell(0, 1), "55");
    EXPECT_EQ(grid->State().curCol, 3);  // the position column is an Enter stop
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    // Column 4 is no Enter stop: the edit moves to the depth of row 2.
    EXPECT_EQ(grid->State().curRow, 2);
    EXPECT_EQ(grid->State().curCol, 1);
    EXPECT_TRUE(grid->Editor().visible);
    EXPECT_EQ(grid->Editor().text, "2.00");
    EXPECT_EQ(grid->CloseResult(), GridClose::None) << "Enter in a cell edit never closes";
}

TEST_F(GridDesign, EnterAfterTheLastRowEndsTheEditWithoutClosing) {
    std::vector<std::string> depths;
    for (int i = 1; i <= 200; ++i) depths.push_back(FormatInt(i));
    Fill(depths);
    Open();
    grid->List().SetTopIndex(190);
    EditCell(*grid, 199, 2, "1");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->State().editing, 0);
    EXPECT_EQ(grid->CloseResult(), GridClose::None);
}

TEST_F(GridDesign, OkDuringACellEditKeepsTheTextAndStaysOpen) {
    Fill({"1"});
    Open();
    EditCell(*grid, 0, 1, "77");
    // A click on OK: the pointer crosses the frame to the button, which takes
    // the focus from the edit.
    grid->OnPointerMoved(PointerZone::InFrame);
    grid->OnCellEditKillFocus();
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::None);
    EXPECT_EQ(grid->Cell(0, 1), "77");
    EXPECT_EQ(table().At(1, 2), "90");
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(table().At(1, 2), "77");
}

TEST_F(GridDesign, EscapeKeepsTheTextThenCancelAsks) {
    Fill({"1"});
    world.sink = RecordingSink(MessageAnswer::No);
    Open();
    EditCell(*grid, 0, 1, "12");
    grid->PreTranslateKey(GridKey::Escape, gridid::kCellEdit);
    EXPECT_EQ(grid->Cell(0, 1), "12");
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{131});
    EXPECT_EQ(grid->CloseResult(), GridClose::None) << "No keeps the dialog open";
    EXPECT_EQ(table().At(1, 2), "90");
}

TEST_F(GridDesign, CancelWithoutChangesClosesWithoutAsking) {
    Fill({"1"});
    Open();
    ClickRow(*grid, 0);
    grid->OnCancel();
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);
}

TEST_F(GridDesign, UpAndDownMoveTheEditBetweenRows) {
    Fill({"1", "2", "3"});
    Open();
    EditCell(*grid, 1, 1, "20");
    EXPECT_EQ(grid->PreTranslateKey(GridKey::Up, gridid::kCellEdit), KeyAction::Eaten);
    EXPECT_EQ(grid->State().curRow, 1);
    EXPECT_EQ(grid->Editor().listRow, 0);
    EXPECT_EQ(grid->Cell(1, 1), "20");
    grid->PreTranslateKey(GridKey::Up, gridid::kCellEdit);
    EXPECT_EQ(grid->State().editing, 0) << "Up at row 1 ends the mode";
}

TEST_F(GridDesign, DoubleClicksThatPlaceNoEdit) {
    Fill({"1"});
    Open();
    Type(*grid, {{kDepth, "7"}, {kRate, "8"}});
    grid->OnGridDblClk(-1, 0);
    EXPECT_EQ(grid->Form().Text(kDepth), "");
    EXPECT_EQ(grid->Form().Text(kRate), "");
    EXPECT_FALSE(grid->Editor().visible);
}

TEST_F(GridDesign, SpacerColumnOfOnePixelTakesNoEdit) {
    GridSpec gridSpec;
    gridSpec.maxRows = 5;
    gridSpec.columns = {{"m", 50}, {".", 1}};
    gridSpec.fields = {{1, 1018}, {1, 0}};
    gridSpec.keyCols = gridSpec.nFields = gridSpec.storeFields = 2;
    RecordTable scratch('?', 5, 2);
    ListGridEditor plain(gridSpec, scratch, world.sink, world.pointer);
    plain.Load({});
    plain.OnGridDblClk(0, 1);
    EXPECT_EQ(plain.State().editIdle, 4);
    EXPECT_FALSE(plain.Editor().visible);
}

struct EnterModeCase {
    const char* name;
    int mode;
    int focusedId;
    KeyAction action;
    GridClose close;
};

class EnterKeyMode : public GridDesign, public ::testing::WithParamInterface<EnterModeCase> {};

TEST_P(EnterKeyMode, OutsideACellEdit) {
    Open(GridOptions{GetParam().mode, 0});
    EXPECT_EQ(grid->PreTranslateKey(GridKey::Enter, GetParam().focusedId), GetParam().action);
    EXPECT_EQ(grid->CloseResult(), GetParam().close);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterKeyMode,
    ::testing::Values(EnterModeCase{"standard_is_ok", 0, kDepth, KeyAction::Eaten, GridClose::Ok},
                      EnterModeCase{"next_field", 1, kDepth, KeyAction::FocusNext, GridClose::None},
                      EnterModeCase{"confirm_only", 2, kDepth, KeyAction::Eaten, GridClose::None},
                      EnterModeCase{"control_without_id", 1, 0, KeyAction::PassOn,
                                    GridClose::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridDesign, DownInTheListEmptiesTheFields) {
    Fill({"1", "2"});
    Open();
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Text(kDepth), "1");
    EXPECT_EQ(grid->PreTranslateKey(GridKey::Down, gridid::kList), KeyAction::PassOn);
    grid->OnGridKeyDown();
    EXPECT_EQ(grid->Form().Text(kDepth), "");
    EXPECT_EQ(grid->State().curRow, 0);
}

TEST_F(GridDesign, PointerLeavingTheFrameCommitsTheEdit) {
    Fill({"1"});
    Open();
    EditCell(*grid, 0, 1, "33");
    EXPECT_LT(world.pointer.count, 0) << "the pointer hides while typing";
    grid->OnPointerMoved(PointerZone::InFrame);
    EXPECT_TRUE(grid->Editor().visible);
    grid->OnPointerMoved(PointerZone::Outside);
    EXPECT_FALSE(grid->Editor().visible);
    EXPECT_EQ(grid->Cell(0, 1), "33");
    EXPECT_EQ(grid->State().editing, 0);
    EXPECT_EQ(world.pointer.count, 0);
}

TEST(SetCursorVisible, BringsTheCounterToVisibleOrHidden) {
    MemoryPointerCounter counter;
    SetCursorVisible(counter, false);
    EXPECT_EQ(counter.count, -1) << "a hide stops as soon as the counter is below 0";
    SetCursorVisible(counter, false);
    SetCursorVisible(counter, false);
    SetCursorVisible(counter, true);
    EXPECT_EQ(counter.count, 0);
    counter.count = 2;
    SetCursorVisible(counter, true);
    EXPECT_EQ(counter.count, 2) << "a visible pointer's counter stays as it was";
}

TEST(ListHelpers, SelectionAndCells) {
    RecordingSink sink;
    ListControl list;
    EXPECT_EQ(InsertListColumn(list, 0, 40, "m"), 1);
    EXPECT_EQ(InsertListColumn(list, 1, 40, "x"), 1);
    EXPECT_EQ(GetSelectedListRow(list), -1);
    EXPECT_EQ(PutListCell(list, 0, 2, "z", sink), 1) << "a missing row is not reported";
    EXPECT_EQ(SetListCellText(list, 0, 1, "z"), 0);
    list.SetCapacity(1);
    EXPECT_EQ(PutListCell(list, 0, 0, "a", sink), 1);
    EXPECT_EQ(PutListCell(list, 1, 0, "b", sink), 0);
    EXPECT_EQ(sink.Ids(), std::vector<int>{901});
    list.SetSelected(0, true);
    EXPECT_EQ(GetSelectedListRow(list), 0);
}

TEST(ListHelpers, PutListItemTextReportsARefusedRowButCarriesOn) {
    RecordingSink sink;
    ListControl list;
    InsertListColumn(list, 0, 40, "m");
    InsertListColumn(list, 1, 40, "x");
    list.SetCapacity(1);
    EXPECT_EQ(PutListItemText(list, 0, 0, "a", sink), 1);
    EXPECT_EQ(PutListItemText(list, 0, 1, "b", sink), 1);
    EXPECT_EQ(PutListItemText(list, 1, 0, "c", sink), 1) << "a refused row still answers 1";
    EXPECT_EQ(PutListItemText(list, 5, 1, "d", sink), 1) << "a missing row is not reported";
    EXPECT_EQ(sink.Ids(), std::vector<int>{4001});
    ASSERT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.ItemText(0, 0), "a");
    EXPECT_EQ(list.ItemText(0, 1), "b");
}

}  // namespace

// The widths of a list's columns in the window's font: a column is widened
// to its heading and to the widest value of its field (the widest of several
// candidates), never narrowed, and a column the dialog keeps out of sight
// stays as it is. The measure here: 10 px a heading byte, 7 px a value byte,
// 6 px of room around each.
TEST(FitListColumns, EachColumnTakesItsHeadingAndItsWidestValue) {
    ListControl list;
    list.InsertColumn(0, 40, "m", "3000.00");          // value 55
    list.InsertColumn(1, 30, "heading", "");           // heading 76
    list.InsertColumn(2, 200, "x", "12");              // already wide enough
    list.InsertColumn(3, 38, "a", "-1 x\n22 Wb_Mid");  // the second candidate: 69
    list.InsertColumn(4, 8, "hidden", "3000.00");      // kept out of sight
    list.InsertColumn(5, 30, "", "\n12345");           // an empty candidate counts for nothing: 41
    const ListTextMeasure measure{
        [&list](int column) {
            return 10 * static_cast<int>(list.Column(column).header.size()) + 6;
        },
        [](const std::string& text) { return 7 * static_cast<int>(text.size()) + 6; }};
    EXPECT_TRUE(FitListColumns(list, measure));
    std::vector<int> widths;
    for (int c = 0; c < list.ColumnCount(); ++c) widths.push_back(list.Column(c).widthPx);
    EXPECT_EQ(widths, (std::vector<int>{55, 76, 200, 69, 8, 41}));
    EXPECT_FALSE(FitListColumns(list, measure));  // fitted once, nothing more to do

    // A heading set anew as the dialog runs keeps the column's widest value.
    list.SetColumn(0, 40, "depth");
    FitListColumns(list, measure);
    EXPECT_EQ(list.Column(0).widthPx, 56);
    EXPECT_EQ(list.Column(0).widest, "3000.00");
}

// Shown in a window, a list widens a column as soon as a text wider than it is
// put into one of its cells; a narrower text, a column kept out of sight and
// a list that no window measures keep their widths. 7 px a byte, 6 px room.
TEST(ListControl, ATextWiderThanItsColumnWidensItAtOnce) {
    ListControl list;
    list.InsertColumn(0, 40, "m");
    list.InsertColumn(1, 8, ".");
    list.InsertItem(0, "1234567890");
    EXPECT_EQ(list.Column(0).widthPx, 40) << "no window measures the list";
    list.SetCellMeasure([](const std::string& text) { return 7 * static_cast<int>(text.size()) + 6; });
    list.SetItemText(0, 0, "123456");
    EXPECT_EQ(list.Column(0).widthPx, 48);
    list.SetItemText(0, 0, "1");
    EXPECT_EQ(list.Column(0).widthPx, 48);
    list.InsertItem(1, "12345678");
    EXPECT_EQ(list.Column(0).widthPx, 62);
    list.SetItemText(1, 1, "a text out of sight");
    EXPECT_EQ(list.Column(1).widthPx, 8);
    list.SetFitsTexts(0, false);
    list.SetItemText(1, 0, "a note that its own box shows");
    EXPECT_EQ(list.Column(0).widthPx, 62);
}

// A text committed in place that widens its column moves the cells after it:
// Enter opens the next cell where the list now shows it.
TEST_F(GridDesign, TheNextCellEditStandsAfterAColumnItsTextWidened) {
    Open();
    grid->List().SetWidthPx(1000);
    grid->List().SetCellMeasure(
        [](const std::string& text) { return 7 * static_cast<int>(text.size()) + 6; });
    EditCell(*grid, 0, 1, "99.123456789");  // 90 px
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    ASSERT_TRUE(grid->Editor().visible);
    EXPECT_EQ(grid->Editor().listColumn, 2);
    EXPECT_EQ(grid->List().Column(1).widthPx, 90);
    EXPECT_EQ(grid->Editor().x, grid->List().Column(0).widthPx + 90 + 3);
}

// A text typed or read into a cell widens its column once it is wider than
// the column: a name in a free-text column, a value beyond its field's
// widest. A column never narrows when its text shrinks; a column the dialog
// keeps out of sight, and one that shows the start of texts edited in their
// own box, stay as they are. The measure as above.
TEST(FitListColumns, ACellTextWiderThanItsColumnWidensIt) {
    ListControl list;
    list.InsertColumn(0, 64, "No.");           // a free text
    list.InsertColumn(1, 40, "m", "3000.00");  // 55
    list.InsertColumn(2, 8, ".");              // kept out of sight
    list.InsertColumn(3, 50, "note");          // shows the start of its texts
    list.SetFitsTexts(3, false);
    for (int r = 0; r < 3; ++r) list.InsertItem(r, "");
    const ListTextMeasure measure{
        [&list](int column) {
            return 10 * static_cast<int>(list.Column(column).header.size()) + 6;
        },
        [](const std::string& text) { return 7 * static_cast<int>(text.size()) + 6; }};
    const auto widths = [&list] {
        std::vector<int> px;
        for (int c = 0; c < list.ColumnCount(); ++c) px.push_back(list.Column(c).widthPx);
        return px;
    };
    FitListColumns(list, measure);
    EXPECT_EQ(widths(), (std::vector<int>{64, 55, 8, 50}));

    list.SetItemText(2, 0, "B-1234567890");  // 90, in the last row
    list.SetItemText(0, 1, "-12345.678");    // 76
    list.SetItemText(1, 2, "a text out of sight");
    list.SetItemText(1, 3, "a long note read in its own box");
    EXPECT_TRUE(FitListColumns(list, measure));
    EXPECT_EQ(widths(), (std::vector<int>{90, 76, 8, 50}));

    list.SetItemText(2, 0, "B-1");
    list.SetItemText(0, 1, "");
    EXPECT_FALSE(FitListColumns(list, measure));
    EXPECT_EQ(widths(), (std::vector<int>{90, 76, 8, 50}));
}
