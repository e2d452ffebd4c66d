// The four grids of the test and core data: what each adds to the design
// (attribute bits and their marks, label positions, depth text forms, the N
// text composed from the 10 cm counts, the remark fills, the depth steps).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/corerecoverygrid.h"
#include "kolv/entry/model/corerqdgrid.h"
#include "kolv/entry/model/miniramgrid.h"
#include "kolv/entry/model/nvaluegrid.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

// --- Core recovery ------------------------------------------------------------

class CoreRecovery : public ::testing::Test {
protected:
    // Builds a new grid over the same tables each time, so rows must be in the table before the
    // call, and a second Open reads whatever the table holds by then.
    void Open() {
        grid = std::make_unique<CoreRecoveryGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.CoreRecoveryTable; }
    GridWorld world;
    std::unique_ptr<CoreRecoveryGrid> grid;
};

// The typed 1.5 is stored as "1.50" and the field moves on by one metre to 2.50. The attribute "1"
// is the auto depth bit alone, and the position goes in as number and label together.
TEST_F(CoreRecovery, NewRowWithDefaultOptionsStoresPositionBelowAndAutoDepth) {
    Open();
    AddRow(*grid, {{corerecid::kDepth, "1.5"}, {corerecid::kRate, "95"}});
    EXPECT_EQ(grid->Form().Text(corerecid::kDepth), "2.50") << "a metre further down";
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "1.50");
    EXPECT_EQ(table().At(1, 2), "95");
    EXPECT_EQ(table().At(1, 3), "2 下");
    EXPECT_EQ(table().At(1, 4), "1");
}

// Field 4: bit 0 auto depth, 1 plot at the depth, 2 not joined to the depth before.
TEST_F(CoreRecovery, TheOptionChecksMakeTheAttribute) {
    // Auto depth stays checked from the start and gives 1; plotting at the depth adds 2 and not
    // joining adds 4. So the cases store 1+2 = 3, 1+4 = 5 and 1+2+4 = 7.
    const struct {
        int plot, noJoin;
        const char* stored;
    } cases[] = {{1, 0, "3"}, {0, 1, "5"}, {1, 1, "7"}};
    for (const auto& c : cases) {
        // Empties the table of the case before, so that the added row is row 1 again.
        world.tables.CoreRecoveryTable.Clear();
        Open();
        grid->Form().SetChecked(corerecid::kPlotAtDepth, c.plot);
        grid->Form().SetChecked(corerecid::kNoJoin, c.noJoin);
        AddRow(*grid, {{corerecid::kDepth, "1"}, {corerecid::kRate, "90"}});
        grid->OnOK();
        EXPECT_EQ(table().At(1, 4), c.stored) << c.plot << c.noJoin;
    }
}

TEST_F(CoreRecovery, PositionThatIsNotANumberShowsBelowAndIsStoredAs2) {
    table().At(1, 1) = "1.00";
    table().At(1, 3) = "";
    table().At(2, 1) = "2.00";
    table().At(2, 3) = "1 横";
    Open();
    // Row 1 is clicked first to move the radio to beside; below must then come from row 0 itself
    // and not be left over from opening.
    ClickRow(*grid, 1);
    EXPECT_EQ(grid->Form().Checked(gridid::kPositionBeside), 1);
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Checked(gridid::kPositionBelow), 1);
    EXPECT_EQ(grid->Form().Checked(gridid::kPositionAbove) +
                  grid->Form().Checked(gridid::kPositionBeside),
              0);
    // The rows were only clicked, so the empty position is stored as a bare "2" with no label, and
    // "1 横" stays as it was.
    grid->OnOK();
    EXPECT_EQ(table().At(1, 3), "2");
    EXPECT_EQ(table().At(2, 3), "1 横");
}

// A position outside 0..2 (typed in place or read from a file) shows the
// first radio and is written back as its text once the row is updated.
TEST_F(CoreRecovery, PositionOutOfRangeIsTakenAsAbove) {
    // The position is the leading number of the cell: "7 x" reads as 7, which is outside 0..2, so
    // it shows above and is rewritten as "0 上".
    const struct {
        const char* cell;
        int radio;
        const char* written;
    } cases[] = {{"-1", gridid::kPositionAbove, "0 上"},
                 {"0", gridid::kPositionAbove, "0 上"},
                 {"2", gridid::kPositionBelow, "2 下"},
                 {"3", gridid::kPositionAbove, "0 上"},
                 {"7 x", gridid::kPositionAbove, "0 上"}};
    for (const auto& c : cases) {
        world.tables.CoreRecoveryTable.Clear();
        table().At(1, 1) = "1.00";
        table().At(1, 2) = "80";
        table().At(1, 3) = c.cell;
        table().At(1, 4) = "1";
        Open();
        ClickRow(*grid, 0);
        EXPECT_EQ(grid->Form().Checked(c.radio), 1) << c.cell;
        // Leaving the rate field rewrites the whole row from the form, position included. That is
        // how the odd cell text gets replaced although only the rate was changed.
        grid->Form().SetText(corerecid::kRate, "85");
        grid->OnControlKillFocus(corerecid::kRate);
        EXPECT_EQ(grid->Cell(0, 1), "85") << c.cell;
        EXPECT_EQ(grid->Cell(0, 2), c.written) << c.cell;
    }
}

// The attribute 6 is 2+4, so both option checks go on and auto depth goes off. It is seen checked
// before the click, which shows that the row cleared it.
TEST_F(CoreRecovery, RowAttributeSetsTheChecksAutoDepthIncluded) {
    table().At(1, 1) = "1.00";
    table().At(1, 4) = "6";
    Open();
    EXPECT_EQ(grid->Form().Checked(corerecid::kAutoDepth), 1);
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Checked(corerecid::kPlotAtDepth), 1);
    EXPECT_EQ(grid->Form().Checked(corerecid::kNoJoin), 1);
    EXPECT_EQ(grid->Form().Checked(corerecid::kAutoDepth), 0);
}

TEST_F(CoreRecovery, RightEdgeOptionDisablesThePositionRadios) {
    Open();
    grid->SetValuesAtRightEdge(1);
    // Loaded again after the option is set, and the radios are looked at only then.
    grid->Load({});
    for (int id : gridid::kPositionRadios) EXPECT_FALSE(grid->Form().Enabled(id));
    // Setting the check in the form tells the grid nothing; OnControlClicked must follow, as the
    // dialog would call it after a real click.
    grid->Form().SetChecked(corerecid::kAllAtRightEdge, 0);
    grid->OnControlClicked(corerecid::kAllAtRightEdge);
    for (int id : gridid::kPositionRadios) EXPECT_TRUE(grid->Form().Enabled(id));
    EXPECT_EQ(grid->ValuesAtRightEdge(), 0);
}

// The radio acts on the current row, so a row is clicked first. The list cell changes at once,
// without leaving a field or pressing OK.
TEST_F(CoreRecovery, PositionRadioRewritesTheCurrentRow) {
    table().At(1, 1) = "1.00";
    table().At(1, 2) = "80";
    table().At(1, 3) = "2 下";
    table().At(1, 4) = "1";
    Open();
    ClickRow(*grid, 0);
    grid->Form().SetChecked(gridid::kPositionAbove, 1);
    grid->OnControlClicked(gridid::kPositionAbove);
    EXPECT_EQ(grid->Cell(0, 2), "0 上");
}

TEST_F(CoreRecovery, LeavingTheDepthFieldWithoutACurrentRowEnablesAdd) {
    Open();
    AddRow(*grid, {{corerecid::kDepth, "1"}, {corerecid::kRate, "90"}});
    // Switched off by hand, so that the enabled state below can come only from leaving the depth
    // field. No row is current after an add.
    grid->Form().Enable(gridid::kAdd, false);
    grid->OnControlKillFocus(corerecid::kDepth);
    EXPECT_TRUE(grid->Form().Enabled(gridid::kAdd));
}

// `checked` is the id of the one radio that must end up checked for `position`.
struct PositionCase {
    int position;
    int checked;
};

class PositionRadio : public ::testing::TestWithParam<PositionCase> {};

// All three radios start checked, so the helper must also clear the other two and not just set its
// own.
TEST_P(PositionRadio, ChecksExactlyOne) {
    FormState form;
    form.SetChecked(gridid::kPositionAbove, 1);
    form.SetChecked(gridid::kPositionBeside, 1);
    form.SetChecked(gridid::kPositionBelow, 1);
    SetPositionRadio(form, GetParam().position);
    for (int id : gridid::kPositionRadios) {
        EXPECT_EQ(form.Checked(id), id == GetParam().checked ? 1 : 0) << id;
    }
}

// 3 and -1 lie just outside the range at either end and fall back to above, the same as 0.
INSTANTIATE_TEST_SUITE_P(Helpers, PositionRadio,
                         ::testing::Values(PositionCase{1, gridid::kPositionBeside},
                                           PositionCase{2, gridid::kPositionBelow},
                                           PositionCase{0, gridid::kPositionAbove},
                                           PositionCase{3, gridid::kPositionAbove},
                                           PositionCase{-1, gridid::kPositionAbove}));

// --- Core length and RQD ------------------------------------------------------

class CoreRqd : public ::testing::Test {
protected:
    void Open() {
        grid = std::make_unique<CoreRqdGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.CoreRqdTable; }
    GridWorld world;
    std::unique_ptr<CoreRqdGrid> grid;
};

// The list has seven columns but the table four fields: the three marks are drawn from the
// attribute number in the last column. 33 is 32+1, which shares no bit with the 24 that sets the
// two line marks in AttributeMarksAndChecks.
TEST_F(CoreRqd, NewRowWithDefaultOptionsShowsValueMarkOnly) {
    Open();
    AddRow(*grid, {{corerqdid::kDepth, "2"}, {corerqdid::kLength, "25"}, {corerqdid::kRqd, "60"}});
    EXPECT_EQ(grid->Cell(0, 3), ".");
    EXPECT_EQ(grid->Cell(0, 4), ".");
    EXPECT_EQ(grid->Cell(0, 5), "o");
    EXPECT_EQ(grid->Cell(0, 6), "33");
    // The next depth, 2+1 = 3.00, is already filled in, so the focus skips it and goes to the
    // length.
    EXPECT_EQ(grid->Form().focusRequest, corerqdid::kLength);
    EXPECT_EQ(grid->Form().Text(corerqdid::kDepth), "3.00");
    grid->OnOK();
    const char* const stored[] = {"2.00", "25", "60", "33"};
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(table().At(1, f), stored[f - 1]) << f;
}

// The dialog-wide placement of the values: 0 automatic, 1 fixed, -1 neither.
TEST_F(CoreRqd, ValuePlacementRadios) {
    Open();
    // -1 comes last, when one radio is still checked from the step before, so it has to clear it.
    for (const int placement : {0, 1, -1}) {
        grid->SetValuePlacement(placement);
        EXPECT_EQ(grid->ValuePlacement(), placement);
        EXPECT_EQ(grid->Form().Checked(corerqdid::kPlaceAuto), placement == 0 ? 1 : 0);
        EXPECT_EQ(grid->Form().Checked(corerqdid::kPlaceFixed), placement == 1 ? 1 : 0);
    }
}

// 24 is 16+8, the two line-back options; the bits of the other four are clear, so their checks are
// 0 and the value mark is ".".
TEST_F(CoreRqd, AttributeMarksAndChecks) {
    table().At(1, 1) = "1.00";
    table().At(1, 4) = "24";
    Open();
    EXPECT_EQ(grid->Cell(0, 3), "-");
    EXPECT_EQ(grid->Cell(0, 4), "_");
    EXPECT_EQ(grid->Cell(0, 5), ".");
    ClickRow(*grid, 0);
    const int expected[6][2] = {{corerqdid::kAutoDepth, 0},      {corerqdid::kPlotAtDepth, 0},
                                {corerqdid::kNoJoin, 0},         {corerqdid::kLineBackTop, 1},
                                {corerqdid::kLineBackBottom, 1}, {corerqdid::kShowValue, 0}};
    for (const auto& [id, state] : expected) EXPECT_EQ(grid->Form().Checked(id), state) << id;
}

// EditCell counts from 0 and curRow and curCol from 1, so this edit is in the fifth row, third
// column. Enter goes on to the first column of the sixth row and never enters the mark columns.
TEST_F(CoreRqd, EnterWalksOnlyTheFirstThreeColumns) {
    for (int r = 1; r <= 6; ++r) table().At(r, 1) = std::to_string(r) + ".00";
    Open();
    EditCell(*grid, 4, 2, "70");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->State().curRow, 6);
    EXPECT_EQ(grid->State().curCol, 1);
    EXPECT_EQ(grid->Editor().listColumn, 0);
}

TEST_F(CoreRqd, OkStoresFourFieldsFromColumnSeven) {
    table().At(1, 1) = "1.00";
    table().At(1, 4) = "33";
    Open();
    EditCell(*grid, 0, 3, "-");  // a mark typed in place is not stored
    // The mouse press closes the cell edit and takes its text; each edit is ended this way before
    // the next begins.
    grid->OnDialogMouseDown();
    EditCell(*grid, 0, 6, "9");  // the number is
    grid->OnDialogMouseDown();
    grid->OnOK();
    // The typed "-" left no trace: field 4 is the number typed into the seventh column, which
    // replaces 33.
    EXPECT_EQ(table().At(1, 4), "9");
    EXPECT_EQ(table().FieldCount(), 4);
}

// --- N value --------------------------------------------------------------------

struct ComposeCase {
    // `name` becomes part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* first;
    const char* second;
    const char* third;
    const char* n;
};

class ComposeN : public ::testing::TestWithParam<ComposeCase> {};

// Each argument is the count of one 10 cm step, with an optional "/cm" when the step was not
// driven in full.
TEST_P(ComposeN, FromTheThreeTenCentimetreCounts) {
    EXPECT_EQ(ComposeNText(GetParam().first, GetParam().second, GetParam().third), GetParam().n);
}

// Counts and centimetres are summed, and the centimetres are written unless they make 30. 10+12+15
// gives "37"; 5 and 7 alone give "12/20"; "10/15" as the third gives 30 over 10+10+15, "30/35". A
// slash with no number after it adds no centimetres, so 3, 5 and "2/" give "10/20". Sums are held
// between -9 and 999: 1200 becomes "999" and -15 becomes "-9".
INSTANTIATE_TEST_SUITE_P(NValue, ComposeN,
                         ::testing::Values(ComposeCase{"plain_counts", "10", "12", "15", "37"},
                                           ComposeCase{"one_digit_padded", "2", "3", "4", " 9"},
                                           ComposeCase{"third_empty", "5", "7", "", "12/20"},
                                           ComposeCase{"penetration_alone", "50/3", "", "", "50/3"},
                                           ComposeCase{"slash_without_cm", "3", "5", "2/", "10/20"},
                                           ComposeCase{"over_thirty", "10", "10", "10/15", "30/35"},
                                           ComposeCase{"clamped_high", "500", "400", "300", "999"},
                                           ComposeCase{"clamped_low", "-5", "-5", "-5", "-9"},
                                           ComposeCase{"none_numeric", "", "x", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class NValue : public ::testing::Test {
protected:
    // An empty `kjn` points the grid at a file that does not exist, so this helper cannot be used
    // to try an empty master file. Other text is written to the temporary folder and read from
    // there.
    void Open(std::string kjn = "") {
        const std::filesystem::path master =
            kjn.empty() ? dir.Path() / "missing.mst" : dir.Write("Kjn.mst", kjn);
        grid = std::make_unique<NValueGrid>(world.tables, world.sink, world.pointer, master);
        grid->Load({});
    }
    // Fills a table row from field 1 on: depth, N text, the three counts, graph, remark. Note that
    // the list shows the last two the other way round.
    void Row(int r, std::vector<std::string> fields) {
        for (size_t f = 0; f < fields.size(); ++f)
            table().At(r, static_cast<int>(f) + 1) = fields[f];
    }
    RecordTable& table() { return world.tables.NValueTable; }
    TempDir dir;
    GridWorld world;
    std::unique_ptr<NValueGrid> grid;
};

// The first row alone decides the kind. Row 2 has no counts and changes nothing here, and counts
// in a later row do not switch it either, as the test of the 300 mm kind shows. The N text is
// locked in the 100 mm kind because it is composed from the counts.
TEST_F(NValue, FirstRowWithCountsOpensInTheHundredMillimetreKind) {
    Row(1, {"1.00", "12", "4", "4", "4", "0", ""});
    Row(2, {"2.00", "20", "", "", "", "0", ""});
    Open();
    EXPECT_EQ(grid->Kind(), 1);
    EXPECT_EQ(grid->Form().Checked(nvalueid::kKind100), 1);
    EXPECT_FALSE(grid->Form().Enabled(nvalueid::kNText));
    table().At(1, 4) = table().At(1, 5) = "";
    Open();
    EXPECT_EQ(grid->Kind(), 1) << "the first count alone";
    table().At(1, 3) = "";
    Open();
    EXPECT_EQ(grid->Kind(), 0);
    EXPECT_TRUE(grid->Form().Enabled(nvalueid::kNText));
}

// Each of the three counts, alone in the first row, opens the 100 mm kind;
// a count typed in place into any of the three composes the row's N text,
// and Enter walks on from it to the next count, from the third to the next
// row's depth.
TEST_F(NValue, EachTenCentimetreCountCounts) {
    const struct {
        int nextRow, nextColumn;  // the cell Enter opens, from 1
    } walks[] = {{1, 4}, {1, 5}, {2, 1}};
    for (int count = 1; count <= 3; ++count) {
        world.tables.NValueTable.Clear();
        Row(1, {"1.00", "5/10", "", "", "", "0", ""});
        // Table fields count from 1 and list columns from 0, so the same count is field 2+count
        // here and column 1+count in the edit below.
        table().At(1, 2 + count) = "5";
        Open();
        EXPECT_EQ(grid->Kind(), 1) << "count " << count;
        EditCell(*grid, 0, 1 + count, "7");
        grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
        // One count alone stands for 10 cm wherever it is, and a single digit is padded with a
        // space.
        EXPECT_EQ(grid->Cell(0, 1), " 7/10") << "count " << count;
        EXPECT_EQ(grid->State().curRow, walks[count - 1].nextRow) << "count " << count;
        EXPECT_EQ(grid->State().curCol, walks[count - 1].nextColumn) << "count " << count;
    }
}

// 5 and 7 with an empty third count give 12 over 20 cm. After the add the depth moves on by a
// metre and the focus goes to the first count, not to the N text, which cannot be typed in this
// kind.
TEST_F(NValue, HundredMillimetreAddComposesTheNText) {
    Open();
    grid->OnControlClicked(nvalueid::kKind100);
    AddRow(*grid, {{nvalueid::kDepth, "1"},
                   {nvalueid::kBlows10, "5"},
                   {nvalueid::kBlows20, "7"},
                   {nvalueid::kBlows30, ""}});
    EXPECT_EQ(grid->Cell(0, 1), "12/20");
    EXPECT_EQ(grid->Form().Text(nvalueid::kDepth), "2.00");
    EXPECT_EQ(grid->Form().focusRequest, nvalueid::kBlows10);
}

// A row that was only clicked in the 300 mm kind used to lose its counts when
// a field was left; they now go only when its N text is changed.
TEST_F(NValue, ThreeHundredKindKeepsTheCountsOfARowOnlyClicked) {
    // The first row has no counts, so the grid opens in the 300 mm kind although the second row
    // has them.
    Row(1, {"1.00", "20", "", "", "", "0", ""});
    Row(2, {"2.00", "12", "4", "4", "4", "0", ""});
    Open();
    ASSERT_EQ(grid->Kind(), 0);
    ClickRow(*grid, 1);
    grid->OnControlKillFocus(nvalueid::kNText);
    EXPECT_EQ(grid->Cell(1, 2), "4");
    EXPECT_EQ(grid->Cell(1, 4), "4");
    // A new text is what separates this from the first time the field was left: 15 does not match
    // 4+4+4, so the counts go.
    grid->Form().SetText(nvalueid::kNText, "15");
    grid->OnControlKillFocus(nvalueid::kNText);
    EXPECT_EQ(grid->Cell(1, 1), "15");
    EXPECT_EQ(grid->Cell(1, 2), "") << "a changed N text no longer matches the counts";
}

// In the table the graph value is field 6 and the remark field 7; in the list the remark comes
// first. Load swaps them and OK swaps them back. The comma is widened only on storing, so the list
// still shows "a,b".
TEST_F(NValue, StoreSwapsRemarkAndGraphColumnsAndWidensCommas) {
    Row(1, {"1.00", "20", "", "", "", "1", "a,b"});
    Open();
    EXPECT_EQ(grid->Cell(0, 5), "a,b");
    EXPECT_EQ(grid->Cell(0, 6), "1");
    grid->OnOK();
    EXPECT_EQ(table().At(1, 6), "1");
    EXPECT_EQ(table().At(1, 7), "a，b");
}

// `typed` goes into the list cell, not the form, and `stored` is the table text after OK.
struct DepthFormCase {
    const char* typed;
    const char* stored;
};

class NValueDepthForm : public NValue, public ::testing::WithParamInterface<DepthFormCase> {};

// Two decimals are the least, not the most: 3 and 3.1 are filled up to "3.00" and "3.10", while
// the third decimal of 3.125 is kept.
TEST_P(NValueDepthForm, TypedInPlace) {
    Row(1, {"1.00", "20", "", "", "", "0", ""});
    Open();
    EditCell(*this->grid, 0, 0, GetParam().typed);
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(NValue, NValueDepthForm,
                         ::testing::Values(DepthFormCase{"3.125", "3.125"},
                                           DepthFormCase{"3.1", "3.10"},
                                           DepthFormCase{"3", "3.00"}));

// Self weight takes rows whose N is 0 or less, an empty text included, and overwrites the "x"
// already in row 3. Refusal takes "50/0", blows with no penetration at all. "50/1" still gives a
// number, 50 x 30 / 1 = 1500, and the plain 30 fits neither, so both stay empty.
TEST_F(NValue, FillButtonsWriteTheWordsIntoQualifyingRows) {
    Row(1, {"1.00", "0", "", "", "", "0", ""});
    Row(2, {"2.00", "-1", "", "", "", "0", ""});
    Row(3, {"3.00", "", "", "", "", "0", "x"});
    Row(4, {"4.00", "50/0", "", "", "", "0", ""});
    Row(5, {"5.00", "30", "", "", "", "0", ""});
    Row(6, {"6.00", "50/1", "", "", "", "0", ""});  // N 1500: no refusal
    Open();
    // The fills write the words held at the moment of the click, so both texts are set first.
    grid->SetSelfWeightText("自沈");
    grid->SetRefusalText("貫入不能");
    grid->OnControlClicked(nvalueid::kFillSelfWeight);
    grid->OnControlClicked(nvalueid::kFillRefusal);
    EXPECT_EQ(grid->Cell(0, 5), "自沈");
    EXPECT_EQ(grid->Cell(1, 5), "自沈");
    EXPECT_EQ(grid->Cell(2, 5), "自沈") << "an empty N text counts as 0";
    EXPECT_EQ(grid->Cell(3, 5), "貫入不能");
    EXPECT_EQ(grid->Cell(4, 5), "");
    EXPECT_EQ(grid->Cell(5, 5), "");
    EXPECT_EQ(table().At(1, 7), "") << "only the list changes";
}

// The focus follows the proposal: with no step the depth is left empty and must be typed, so it
// gets the focus; with the 0.75 step, 2 becomes 2.75 and the focus goes to the N text.
TEST_F(NValue, StepNoneProposesNothingAndFocusesTheDepth) {
    Open();
    grid->OnControlClicked(nvalueid::kStepNone);
    AddRow(*grid, {{nvalueid::kDepth, "1"}, {nvalueid::kNText, "10"}});
    EXPECT_EQ(grid->Form().Text(nvalueid::kDepth), "");
    EXPECT_EQ(grid->Form().focusRequest, nvalueid::kDepth);
    grid->OnControlClicked(nvalueid::kStep075);
    AddRow(*grid, {{nvalueid::kDepth, "2"}, {nvalueid::kNText, "10"}});
    EXPECT_EQ(grid->Form().Text(nvalueid::kDepth), "2.75");
    EXPECT_EQ(grid->Form().focusRequest, nvalueid::kNText);
}

// Each line of the master gives one entry, without its comma and line end. Up to four entries get
// one empty entry added, so two become three and four become five; five are left alone. A missing
// file leaves just the empty entry.
TEST_F(NValue, RemarkListGetsAnEmptyEntryWhenShort) {
    Open("自沈,\r\n貫入不能,\r\n");
    EXPECT_EQ(grid->Form().entries[nvalueid::kRemark],
              (std::vector<std::string>{"自沈", "貫入不能", ""}));
    Open("a,\r\nb,\r\nc,\r\nd,\r\n");
    EXPECT_EQ(grid->Form().entries[nvalueid::kRemark], (std::vector<std::string>{"a", "b", "c", "d", ""}));
    Open("a,\r\nb,\r\nc,\r\nd,\r\ne,\r\n");
    EXPECT_EQ(grid->Form().entries[nvalueid::kRemark].size(), 5u);
    Open();
    EXPECT_EQ(grid->Form().entries[nvalueid::kRemark], std::vector<std::string>{""});
    EXPECT_TRUE(world.sink.messages.empty()) << "a missing remark master is not reported";
}

// Columns count from 1 in curCol. From the depth, Enter jumps to the first count, column 3, while
// the N text is composed, and stops at the N text, column 2, once the 300 mm kind is chosen.
TEST_F(NValue, EnterSkipsTheNColumnInTheHundredMillimetreKind) {
    Row(1, {"1.00", "12", "4", "4", "4", "0", ""});
    Open();
    EditCell(*grid, 0, 0, "1.00");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->State().curCol, 3);
    grid->OnControlClicked(nvalueid::kKind300);
    EditCell(*grid, 0, 0, "1.00");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->State().curCol, 2);
}

// --- Mini-ram -------------------------------------------------------------------

class MiniRam : public ::testing::Test {
protected:
    void Open() {
        grid = std::make_unique<MiniRamGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.MiniRamTable; }
    GridWorld world;
    std::unique_ptr<MiniRamGrid> grid;
};

// The default step is 0.2, so 1 proposes 1.20 and the focus goes to the Nd field. Without a step
// the depth is emptied and takes the focus itself. An empty table still opens with 120 list rows.
TEST_F(MiniRam, AddProposesTheNextDepthByTheStep) {
    Open();
    EXPECT_EQ(grid->List().ItemCount(), 120);
    AddRow(*grid, {{miniramid::kDepth, "1"}, {miniramid::kNd, "8"}});
    EXPECT_EQ(grid->Form().Text(miniramid::kDepth), "1.20");
    EXPECT_EQ(grid->Form().focusRequest, miniramid::kNd);
    grid->OnControlClicked(miniramid::kStepNone);
    AddRow(*grid, {{miniramid::kDepth, "1.2"}, {miniramid::kNd, "9"}});
    EXPECT_EQ(grid->Form().Text(miniramid::kDepth), "");
    EXPECT_EQ(grid->Form().focusRequest, miniramid::kDepth);
}

// An add through the form writes two decimals, but a depth typed in place keeps its text, so "2.5"
// is stored. The N value grid differs here: it would fill it up to two decimals.
TEST_F(MiniRam, DepthsAreStoredAsTheyStand) {
    Open();
    AddRow(*grid, {{miniramid::kDepth, "1"}, {miniramid::kNd, "8"}});
    EditCell(*grid, 1, 0, "2.5");
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "1.00");
    EXPECT_EQ(table().At(2, 1), "2.5");
}

// Enter leaves the row after the second column. The next row is empty, so its depth editor opens
// with a proposal, 1.00 + 0.20 = "1.20".
TEST_F(MiniRam, EnterInTheNdColumnGoesToTheNextDepth) {
    table().At(1, 1) = "1.00";
    Open();
    EditCell(*grid, 0, 1, "7");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->State().curRow, 2);
    EXPECT_EQ(grid->Editor().listColumn, 0);
    EXPECT_EQ(grid->Editor().text, "1.20");
}

// Field 4 breaks the graph at the row: the check shows it and an add stores it.
TEST_F(MiniRam, TheGraphBreakOfARow) {
    for (const char* broken : {"1", "0"}) {
        world.tables.MiniRamTable.Clear();
        table().At(1, 1) = "1.00";
        table().At(1, 2) = "5";
        table().At(1, 4) = broken;
        Open();
        ClickRow(*grid, 0);
        EXPECT_EQ(grid->Form().Checked(miniramid::kGraphBreak), broken[0] == '1' ? 1 : 0);
    }
    // Lets go of the row clicked in the loop, so that the add makes a second row.
    grid->State().curRow = 0;
    grid->Form().SetChecked(miniramid::kGraphBreak, 1);
    grid->OnControlClicked(miniramid::kGraphBreak);
    AddRow(*grid, {{miniramid::kDepth, "2"}, {miniramid::kNd, "8"}});
    grid->OnOK();
    // Field 3 was not given and stays empty, while the break lands in field 4 of the new row only.
    const char* const stored[] = {"2.00", "8", "", "1"};
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(table().At(2, f), stored[f - 1]) << f;
}

// -1 stands until a choice is made. After that the value and the two radios follow each other both
// ways: setting 0 checks hide, and a click on show gives 1.
TEST_F(MiniRam, GraphDisplayOption) {
    Open();
    EXPECT_EQ(grid->GraphDisplay(), -1);
    grid->SetGraphDisplay(0);
    EXPECT_EQ(grid->Form().Checked(miniramid::kGraphHide), 1);
    grid->OnControlClicked(miniramid::kGraphShow);
    EXPECT_EQ(grid->GraphDisplay(), 1);
}

}  // namespace
