// The grids of casing, fracture bands and free notes: the kind words the table keeps, the
// zone kinds and their warning, the six option bits and their marks, and the
// depth texts as stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolv/entry/model/casinggrid.h"
#include "kolv/entry/model/fracturebandgrid.h"
#include "kolv/entry/model/freenotegrid.h"
#include "tests/listgrid/gridtesting.h"

namespace {

// --- Casing ---------------------------------------------------------------------

class Casing : public ::testing::Test {
protected:
    // Loading reads the table as it stands, so a test puts its rows there before this call. A
    // second call replaces the grid with a fresh one.
    void Open() {
        grid = std::make_unique<CasingGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    RecordTable& table() { return world.tables.CasingTable; }
    GridWorld world;
    std::unique_ptr<CasingGrid> grid;
};

// The kept word ends before the first full-width space, whatever follows; a text without one, or
// with one only at its start, comes back whole.
TEST(CasingKind, WordBeforeTheFirstFullWidthSpace) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"有孔区間　oo（有孔）", "有孔区間"},
        {"保孔管なし　 （無し）", "保孔管なし"},
        {"その他　", "その他"},
        {"ストレーナ", "ストレーナ"},      // no full-width space: as typed
        {"　先頭が空白", "　先頭が空白"},  // a leading space is no cut
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CasingKindText(c.typed), c.kept) << c.typed;
}

// Rows are entered out of order, 12.3 before 3.5, and OK must store them by depth. The words after
// the full-width space are cut on saving, not in the list.
TEST_F(Casing, ChosenKindsAreStoredAsTheirWordInDepthOrder) {
    Open();
    EXPECT_EQ(grid->Form().entries[casingid::kKind].size(), 5u);
    grid->State().curRow = 0;  // add through the button, not the live update
    grid->Form().SetText(casingid::kDepth, "12.3");
    grid->OnComboSelChange(casingid::kKind, 1);
    grid->OnControlClicked(gridid::kAdd);
    EXPECT_EQ(grid->Form().Text(casingid::kDepth), "") << "no depth is proposed after an add";
    grid->Form().SetText(casingid::kDepth, "3.5");
    grid->OnComboSelChange(casingid::kKind, 4);
    grid->OnControlClicked(gridid::kAdd);
    AddRow(*grid, {{casingid::kDepth, "20"}, {casingid::kKind, "ストレーナ"}});
    // The second row added is still list row 1 although 3.5 is less than 12.3: adding does not
    // sort.
    EXPECT_EQ(grid->Cell(1, 1), "その他　") << "the list shows the item as chosen";
    // A third decimal must survive, so this is stored as 20.125, while 12.3 is stored as 12.30.
    // The mouse press on the dialog ends the edit and takes its text.
    EditCell(*grid, 2, 0, "20.125");
    grid->OnDialogMouseDown();
    // List row 3 is the blank one below the three rows, so a depth typed there starts a row, with
    // no kind.
    EditCell(*grid, 3, 0, "25.5");  // typed in the list: stored "%.2f"
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_TRUE(world.sink.messages.empty());
    const std::vector<std::vector<std::string>> expected = {
        {"3.50", "その他"}, {"12.30", "有孔区間"}, {"20.125", "ストレーナ"}, {"25.50", ""}, {"", ""}};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(table().At(r, 1), expected[r - 1][0]) << r;
        EXPECT_EQ(table().At(r, 2), expected[r - 1][1]) << r;
    }
}

// The typed 5 counts as the same depth as the stored 5.00, though the texts differ. Message 908
// comes and the row is not added.
TEST_F(Casing, EqualDepthIsRefused) {
    table().At(1, 1) = "5.00";
    table().At(1, 2) = "無孔区間";
    Open();
    AddRow(*grid, {{casingid::kDepth, "5"}, {casingid::kKind, "有孔区間"}});
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{908});
    EXPECT_EQ(grid->CountFilledRows(), 1);
}

TEST_F(Casing, BlindTextOptionIsNoRowOption) {
    table().At(1, 1) = "5.00";
    Open();
    grid->SetShowBlindText(1);
    // With a current row chosen, a check treated as a row field would change that row. The click
    // may change only the grid's own setting, from 1 to 0.
    ClickRow(*grid, 0);
    grid->Form().SetChecked(casingid::kShowBlindText, 0);
    grid->OnControlClicked(casingid::kShowBlindText);
    EXPECT_EQ(grid->ShowBlindText(), 0);
    EXPECT_EQ(grid->Cell(0, 0), "5.00");
    EXPECT_EQ(grid->CountFilledRows(), 1);
}

// --- Fracture bands ---------------------------------------------------------------

class FractureBand : public ::testing::Test {
protected:
    void Open() {
        grid = std::make_unique<FractureBandGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    std::vector<std::string> RowCells(int listRow) {
        std::vector<std::string> cells;
        for (int c = 0; c < 10; ++c) cells.push_back(grid->Cell(listRow, c));
        return cells;
    }
    RecordTable& table() { return world.tables.FractureBandTable; }
    GridWorld world;
    std::unique_ptr<FractureBandGrid> grid;
};

// The result is -1 for an empty text, 1 to 6 for a standard kind and 0 for free text. 砂礫混じり粘土状
// shares 礫 with kind 1 and 粘 with kind 3, yet must give 2, so the order of the tests matters.
TEST(ZoneKind, KeyCharactersInOrder) {
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"", -1},          {"角礫状", 1},         {"砂礫混じり粘土状", 2}, {"粘土状", 3},
        {"シュードタキライト", 4}, {"マイロナイト", 5}, {"カタクラサイト", 6},
        {"粘板岩質", 3},  // a clay word is a standard kind
        {"断層ガウジ", 0}, {"abc", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ZoneKindIndex(c.text), c.kind) << c.text;
}

// The default is 48 = 16 + 32, the last two of the six bits, so only the two marks after the zone
// are on. The top gets two decimals, the bottom stays 7 as typed.
TEST_F(FractureBand, NewRowWithDefaultOptionsStores48) {
    Open();
    AddRow(*grid, {{fractureid::kTop, "5"}, {fractureid::kBottom, "7"},
                   {fractureid::kZone, "粘土状"}});
    EXPECT_EQ(RowCells(0), (std::vector<std::string>{"5.00", ".", ".", "7", ".", ".", "粘土状",
                                                      "_", "_", "48"}));
    EXPECT_EQ(grid->Form().Text(fractureid::kTop), "");
    EXPECT_EQ(grid->Form().focusRequest, fractureid::kTop);
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "5.00");
    EXPECT_EQ(table().At(1, 2), "7");
    EXPECT_EQ(table().At(1, 3), "粘土状");
    EXPECT_EQ(table().At(1, 4), "48");
}

// 15 = 1 + 2 + 4 + 8 turns on the four marks of top and bottom and leaves the zone's two off.
TEST_F(FractureBand, AttributeBitsShowAsMarksAndChecks) {
    table().At(1, 1) = "2.00";
    table().At(1, 2) = "3.00";
    table().At(1, 4) = "15";
    Open();
    EXPECT_EQ(RowCells(0), (std::vector<std::string>{"2.00", "_", "o", "3.00", "_", "o", "",
                                                      ".", ".", "15"}));
    ClickRow(*grid, 0);
    // Entry b of kOptionIds goes with the bit 1 << b, so 15 checks entries 0 to 3.
    for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(grid->Form().Checked(fractureid::kOptionIds[b]), b < 4 ? 1 : 0) << b;
    }
    // The check is set before the click is reported, because the handler writes the row from the
    // fields as they stand. Bit 32 joins 15 and gives 47.
    grid->Form().SetChecked(fractureid::kLowerLine, 1);
    grid->OnControlClicked(fractureid::kLowerLine);
    EXPECT_EQ(grid->Cell(0, 8), "_");
    EXPECT_EQ(grid->Cell(0, 9), "47");
}

TEST_F(FractureBand, FreeTextIsWarnedButKept) {
    Open();
    // The text is judged when the field loses the focus. 粘板岩質 counts as kind 3, so no message
    // comes; 断層ガウジ is kind 0 and gives 32791.
    Type(*grid, {{fractureid::kTop, "1"}, {fractureid::kZone, "粘板岩質"}});
    grid->OnControlKillFocus(fractureid::kZone);
    EXPECT_TRUE(world.sink.messages.empty());
    Type(*grid, {{fractureid::kZone, "断層ガウジ"}});
    grid->OnControlKillFocus(fractureid::kZone);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{32791});
    grid->OnControlClicked(gridid::kAdd);
    grid->OnOK();
    EXPECT_EQ(table().At(1, 3), "断層ガウジ");
}

// The list counts from 0, so index 4 is the fifth item, which is kind 5 in ZoneKindIndex. With a
// row clicked, the choice reaches field and list without the add button.
TEST_F(FractureBand, ChosenItemGoesIntoTheCurrentRowAtOnce) {
    table().At(1, 1) = "2.00";
    table().At(1, 3) = "角礫状";
    table().At(1, 4) = "48";
    Open();
    ClickRow(*grid, 0);
    grid->OnComboSelChange(fractureid::kZone, 4);
    EXPECT_EQ(grid->Form().Text(fractureid::kZone), "マイロナイト");
    EXPECT_EQ(grid->Cell(0, 6), "マイロナイト");
    EXPECT_TRUE(world.sink.messages.empty());
}

// 12.3 becomes 12.30 and 15 becomes 15.00, but 1.125 keeps its third decimal. It is typed last and
// stored first, since OK orders the bands by top depth.
TEST_F(FractureBand, TopDepthKeptWithThreeDecimalsElseTwo) {
    Open();
    AddRow(*grid, {{fractureid::kTop, "12.3"}, {fractureid::kBottom, "13"}});
    AddRow(*grid, {{fractureid::kTop, "15"}});
    EditCell(*grid, 2, 0, "1.125");
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(2, 9), "48") << "a top typed in place takes the checks' attribute";
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "1.125");
    EXPECT_EQ(table().At(2, 1), "12.30");
    EXPECT_EQ(table().At(2, 2), "13");
    EXPECT_EQ(table().At(3, 1), "15.00");
}

// --- Free notes -------------------------------------------------------------------

class FreeNote : public ::testing::Test {
protected:
    void Open() {
        grid = std::make_unique<FreeNoteGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    void Row(int r, std::vector<std::string> fields) {
        for (size_t f = 0; f < fields.size(); ++f)
            table().At(r, static_cast<int>(f) + 1) = fields[f];
    }
    RecordTable& table() { return world.tables.FreeNoteTable; }
    GridWorld world;
    std::unique_ptr<FreeNoteGrid> grid;
};

// Page 0 comes first, then page 1 with x 20, 20 and 50, then page 2. The two notes at x 20 keep
// their order, 6 before 8, because only a strictly smaller x moves a note ahead. A comma in the
// text is stored as a full-width one.
TEST_F(FreeNote, StoredByPageThenStrictlySmallerX) {
    // Row 0 holds no note: its field 2 is the area height.
    table().At(0, 2) = "40";
    Row(1, {"2", "30", "k", "9", "p2"});
    Row(2, {"0", "10", "", "5", "all, pages"});
    Row(3, {"1", "50", "", "7", "p1 x50"});
    Row(4, {"1", "20", "", "6", "p1 x20 first"});
    Row(5, {"1", "20", "", "8", "p1 x20 second"});
    Open();
    EXPECT_EQ(grid->Form().Text(freenoteid::kAreaHeight), "40");
    EditCell(*grid, 5, 4, "no page");  // a note without a page is dropped
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_TRUE(world.sink.messages.empty());
    const char* expected[6][5] = {{"0", "10", "", "5", "all， pages"},
                                  {"1", "20", "", "6", "p1 x20 first"},
                                  {"1", "20", "", "8", "p1 x20 second"},
                                  {"1", "50", "", "7", "p1 x50"},
                                  {"2", "30", "k", "9", "p2"},
                                  {"", "", "", "", ""}};
    for (int r = 1; r <= 6; ++r) {
        for (int f = 1; f <= 5; ++f) EXPECT_EQ(table().At(r, f), expected[r - 1][f - 1]) << r << f;
    }
    EXPECT_EQ(table().At(0, 1), "0");
    EXPECT_EQ(table().At(0, 2), "40");
}

TEST_F(FreeNote, AreaHeightThatIsNoNumberWarnsOnlyWhenNotesExist) {
    Open();
    grid->Form().SetText(freenoteid::kAreaHeight, "abc");
    grid->OnOK();
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(table().At(0, 2), "abc");

    Row(1, {"1", "5", "", "5", "note"});
    // The second grid reads the table the first one saved, now with a note. The sink is shared and
    // still empty, so the one message counted below comes from this round.
    Open();
    grid->Form().SetText(freenoteid::kAreaHeight, "abc");
    grid->OnOK();
    ASSERT_EQ(world.sink.messages.size(), 1u);
    EXPECT_EQ(table().At(0, 2), "abc");
    EXPECT_EQ(table().At(1, 5), "note");
}

// Columns count from 0: Enter takes the 6 into column 1 and moves the editor to column 3, past
// column 2, where field 3 is shown.
TEST_F(FreeNote, EnterPassesOverTheCarriedColumn) {
    Row(1, {"1", "5", "", "7", "note"});
    Open();
    EditCell(*grid, 0, 1, "6");
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->Editor().listColumn, 3);
    EXPECT_EQ(grid->Cell(0, 1), "6");
}

}  // namespace
