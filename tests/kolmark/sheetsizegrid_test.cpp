// The sheet-size dialog's rules: the sheet in use in the fields, the row
// check of add and overwrite, a click choosing the sheet, the store into the
// table and the sheet file, and taking over the older version's sheets.

#include "kolmark/core/sheetsizegrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kolmark/core/labelsetup.h"
#include "tests/listgrid/gridtesting.h"
#include "common/textfile.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// A sheet's nine fields in field order.
using Fields = std::vector<std::string>;

// Every test runs a grid with no window on a sheet table loaded from a fresh temporary folder. The
// order is fixed: SetUp points both home variables at that folder and loads the setup, a test may
// then change the table or write an older file, and Open builds the grid on the result. Tests read
// the outcome from the grid, the recorded messages, the table and the sheet file.
class SheetSize : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the setup is built and loaded, so that the sheet file a test writes lies
        // under the temporary folder and not in the user's own. The last argument replaces a value
        // already set.
        setenv("XDG_CONFIG_HOME", (temp.Path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (temp.Path() / "share").c_str(), 1);
        setup = std::make_unique<LabelSetup>(KOLMARK_SHIPPED_DATA_DIR);
        setup->Load();
    }
    void TearDown() override {
        // The environment belongs to the whole process; left set, the variables would lead the
        // next test to this one's folder.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    // Each call builds a new grid on the same setup and sink. It shows the table as it stands at
    // that moment, while messages of an earlier grid stay recorded until the test clears them.
    void Open(LabelKind kind = kJarLabels) {
        grid = std::make_unique<SheetSizeGrid>(*setup, kind, sink, pointer);
        grid->Load({});
    }
    // Fills the fields in the order of SheetFieldIds, which must hold at least as many ids as
    // fields are given. A shorter list leaves the later fields as they were.
    void TypeSheet(const Fields& fields) {
        for (size_t i = 0; i < fields.size(); ++i) grid->Form().SetText(SheetFieldIds()[i], fields[i]);
    }
    // Goes through the button's click, so the row check runs; whether the sheet was taken shows
    // only in the sink and in the list.
    void AddSheet(const Fields& fields) {
        TypeSheet(fields);
        grid->OnControlClicked(gridid::kAdd);
    }
    // The list is padded with empty rows to its full count, so the number of sheets is the number
    // of named rows, not ItemCount. An index into the result equals the list row only where no
    // unnamed row stands before it.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < grid->List().ItemCount(); ++row) {
            if (!grid->Cell(row, 0).empty()) names.push_back(grid->Cell(row, 0));
        }
        return names;
    }
    // A sheet row counts its fields from 1, so the first text goes to row[1] and row[0] stays
    // empty. Fields not given stay empty too.
    static LabelSheetRow Row(const Fields& fields) {
        LabelSheetRow row{};
        for (size_t i = 0; i < fields.size(); ++i) row[i + 1] = fields[i];
        return row;
    }
    // An older version's sheet file beside the data folder.
    fs::path WriteOlder(const std::string& text) {
        // The path differs from the sheet file's own only in the folder name, Jqrn7 for Kolmark1,
        // which is the exchange OlderSheetPath makes.
        return temp.Write("share/QuarnLX/Jqrn7/Stylec.ndx", text);
    }
    // A row that passes the check: label height 30 within the pitch of 40, width 50 within 60,
    // five rows of three.
    static std::string OlderLine(const std::string& name) {
        return name + ",10,10,40,60,30,50,5,3\r\n";
    }

    // Members are destroyed from the last to the first, so the grid goes before the setup, sink
    // and pointer it was built on, and the folder goes last.
    TempDir temp;
    std::unique_ptr<LabelSetup> setup;
    // Every question is answered No, which is what keeps the dialog open after a cancel with
    // changes.
    RecordingSink sink{MessageAnswer::No};
    MemoryPointerCounter pointer;
    std::unique_ptr<SheetSizeGrid> grid;
};

TEST_F(SheetSize, OpensWithTheSheetInUseAndItsRegisteredRowCurrent) {
    Open();
    EXPECT_EQ(grid->Form().Text(sheetid::kName), "A4 フリー");
    EXPECT_EQ(grid->Form().Text(sheetid::kTotal), "15");
    // The current row counts from 1, with 0 for none, while the list's rows count from 0: both
    // lines name the first registered sheet.
    EXPECT_EQ(grid->State().curRow, 1);
    EXPECT_TRUE(grid->List().IsSelected(0));
    EXPECT_EQ(grid->List().ItemCount(), kRegisteredSheetCount);
    EXPECT_TRUE(sink.messages.empty());
    // The shipped folder has no older sheets to take over.
    EXPECT_FALSE(grid->Form().Enabled(sheetid::kImportOld));
}

TEST_F(SheetSize, AnEmptySheetInUseAsksForAChoiceOnlyWhenSheetsAreRegistered) {
    // Row 0 of the table is the sheet in use. A name without measures counts as no sheet, so the
    // dialog asks for a choice among the registered rows.
    setup->JarSheets.Rows[0] = Row({"Named only"});
    Open();
    EXPECT_EQ(sink.Ids(), std::vector<int>{4012});
    EXPECT_EQ(grid->Form().Text(sheetid::kInstruction),
              "使用するラベル用紙のデータ行をクリックして選択して下さい");
    EXPECT_EQ(grid->State().curRow, 0);

    sink.messages.clear();
    // An empty table leaves no registered row to click either, so asking for a choice would be
    // pointless and neither message nor instruction appears.
    setup->JarSheets = LabelSheetTable{};
    Open();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(grid->Form().Text(sheetid::kInstruction), "");
}

// The limit of 100 holds for each count, not for the product: 100 x 100 gives 10000, but 101 x 1
// is an error. An empty field counts as 0. The last case shows a count held at the 32-bit minimum:
// -2147483649 is taken as -2147483648, whose square is 4611686018427387904.
TEST(SheetSizeTotal, IsRowsTimesColumnsOrAnErrorAboveOneHundred) {
    struct Case {
        const char* rows;
        const char* columns;
        const char* total;
    };
    for (const Case& c : {Case{"6", "2", "12"}, Case{"101", "1", "エラー"},
                          Case{"1", "101", "エラー"}, Case{"100", "100", "10000"},
                          Case{"", "", "0"},
                          // Counts far below zero, as a sheet file may hold them,
                          // multiply without wrapping.
                          Case{"-100000", "-100000", "10000000000"},
                          Case{"-2147483649", "-2147483649", "4611686018427387904"}}) {
        EXPECT_EQ(SheetTotalText(c.rows, c.columns), c.total) << c.rows << " x " << c.columns;
    }
}

// An empty id list means the sheet is added. A missing name or a field that is no number gives
// 903, a measure or count out of range 4008, a registered name 908. Rows and columns run from 1 to
// 100, margins may be 0, and a label may be as large as its pitch, as in sheet H.
TEST_F(SheetSize, AddChecksTheRowAndRefusesEqualNames) {
    struct Case {
        const char* what;
        Fields fields;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        {"sound", {"New", "10", "10", "40", "60", "30", "50", "5", "3"}, {}},
        {"no name", {"", "10", "10", "40", "60", "30", "50", "5", "3"}, {903}},
        {"a field no number", {"N2", "10", "x", "40", "60", "30", "50", "5", "3"}, {903}},
        {"columns no number", {"N2", "10", "10", "40", "60", "30", "50", "5", "x"}, {903}},
        {"height above pitch", {"N3", "10", "10", "40", "60", "41", "50", "5", "3"}, {4008}},
        {"width above pitch", {"N4", "10", "10", "40", "60", "30", "61", "5", "3"}, {4008}},
        {"negative top", {"N5", "-1", "10", "40", "60", "30", "50", "5", "3"}, {4008}},
        {"negative left", {"N5", "10", "-1", "40", "60", "30", "50", "5", "3"}, {4008}},
        {"no margins", {"N0", "0", "0", "40", "60", "30", "50", "5", "3"}, {}},
        {"a hundred by a hundred", {"H", "0", "0", "5", "5", "5", "5", "100", "100"}, {}},
        {"101 rows", {"N8", "10", "10", "40", "60", "30", "50", "101", "3"}, {4008}},
        {"no width", {"N9", "10", "10", "40", "60", "30", "0", "5", "3"}, {4008}},
        {"no height", {"N9", "10", "10", "40", "60", "0", "50", "5", "3"}, {4008}},
        {"no rows", {"N6", "10", "10", "40", "60", "30", "50", "0", "3"}, {4008}},
        {"101 columns", {"N7", "10", "10", "40", "60", "30", "50", "5", "101"}, {4008}},
        // Taken as 1 row and a top of 1 mm, the sheet would not be what was typed.
        {"rows with an exponent", {"N10", "10", "10", "40", "60", "30", "50", "1e300", "3"}, {4008}},
        {"top with an exponent", {"N11", "1e1", "10", "40", "60", "30", "50", "5", "3"}, {4008}},
        {"name registered", {"A4 フリー", "10", "10", "40", "60", "30", "50", "5", "3"}, {908}},
    };
    Open();
    // One grid serves all cases, so added sheets pile up. The equal name must stay the last case,
    // because the checks after the loop read its message and its fields.
    for (const Case& c : cases) {
        sink.messages.clear();
        const size_t before = Names().size();
        AddSheet(c.fields);
        EXPECT_EQ(sink.Ids(), c.ids) << c.what;
        EXPECT_EQ(Names().size(), before + (c.ids.empty() ? 1 : 0)) << c.what;
    }
    EXPECT_EQ(Names().back(), "H");
    // The refused equal name was named by its column.
    EXPECT_EQ(sink.messages.back().argument, "用紙名");
    // A refused add leaves the fields as typed.
    EXPECT_EQ(grid->Form().Text(sheetid::kName), "A4 フリー");
}

TEST_F(SheetSize, AddRefusesTheTwentySixthSheet) {
    Open();
    // The three shipped sheets are there already, so S3 to S24 fill the list to 25.
    for (int i = Names().size(); i < kRegisteredSheetCount; ++i) {
        AddSheet({"S" + std::to_string(i), "10", "10", "40", "60", "30", "50", "5", "3"});
    }
    ASSERT_TRUE(sink.messages.empty());
    AddSheet({"One more", "10", "10", "40", "60", "30", "50", "5", "3"});
    EXPECT_EQ(sink.Ids(), std::vector<int>{902});
}

// The typed name picks the row, not the current one. Success empties the fields; a name not in the
// list gives 907, and a list without sheets gives 904 instead.
TEST_F(SheetSize, OverwriteFindsTheRowByItsName) {
    Open();
    TypeSheet({"A4 フリー", "21", "22", "40", "60", "30", "50", "4", "2"});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(grid->Cell(0, 1), "21");
    EXPECT_EQ(grid->Form().Text(sheetid::kName), "");

    TypeSheet({"Unknown", "21", "22", "40", "60", "30", "50", "4", "2"});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(sink.Ids(), std::vector<int>{907});
    EXPECT_EQ(sink.messages.back().argument, "用紙名");

    setup->JarSheets = LabelSheetTable{};
    sink.messages.clear();
    Open();
    TypeSheet({"Unknown", "21", "22", "40", "60", "30", "50", "4", "2"});
    grid->OnControlClicked(gridid::kOverwrite);
    EXPECT_EQ(sink.Ids(), std::vector<int>{904});
}

// The clicked row fills the fields and locks Add. OK then copies it to the table's row in use,
// which is also the first line after the header in the file: top 24, left 29, pitches 42.3 and
// 83.8, label 34 by 63, six rows of two.
TEST_F(SheetSize, AClickChoosesTheSheetThatOkPutsInUseAndWrites) {
    Open();
    ClickRow(*grid, 1);
    EXPECT_EQ(grid->Form().Text(sheetid::kName), "12面 63×34mm");
    EXPECT_EQ(grid->Form().Text(sheetid::kTotal), "12");
    EXPECT_FALSE(grid->Form().Enabled(gridid::kAdd));
    grid->OnControlClicked(gridid::kOk);
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(setup->JarSheets.InUse()[kSheetName], "12面 63×34mm");
    EXPECT_EQ(setup->JarSheets.InUse()[kSheetLabelWidth], "63");
    const std::string file = ReadAll(setup->FilePath("Stylec.ndx"));
    EXPECT_EQ(file.rfind("$$M_700 コアビン\r\n12面 63×34mm,24,29,42.3,83.8,34,63,6,2\r\n", 0), 0u);
    // The box sheets were not touched.
    EXPECT_EQ(setup->BoxSheets.InUse()[kSheetName], "A4-フリー");
}

// An empty row makes up for the deleted one, so the row count holds. The total reads 0 because
// empty counts multiply to 0.
TEST_F(SheetSize, DeleteKeepsTwentyFiveRowsAndEmptiesTheFields) {
    Open();
    ClickRow(*grid, 1);
    grid->OnControlClicked(gridid::kDelete);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A4 フリー", "12面 64×34mm"}));
    EXPECT_EQ(grid->List().ItemCount(), kRegisteredSheetCount);
    EXPECT_EQ(grid->Form().Text(sheetid::kName), "");
    EXPECT_EQ(grid->Form().Text(sheetid::kTotal), "0");
}

// Equal names are told but stored all the same. The message numbers rows as stored, after the
// unnamed ones are dropped: the second "A4 フリー", put in row 5 of the table, is reported as row 3.
TEST_F(SheetSize, OkStoresInListOrderDropsUnnamedRowsAndWarnsOfEqualNames) {
    setup->JarSheets.Rows[2] = Row({"", "1", "1", "40", "60", "30", "50", "5", "3"});
    setup->JarSheets.Rows[5] = Row({"A4 フリー", "1", "1", "40", "60", "30", "50", "5", "3"});
    Open();
    ClickRow(*grid, 2);
    grid->OnControlClicked(sheetid::kUp);
    grid->OnControlClicked(gridid::kOk);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "同じ用紙名があります\r\n 3行目と 1行目 [A4 フリー]　\r\n");
    const LabelSheetTable& table = setup->JarSheets;
    EXPECT_EQ(table.Rows[1][kSheetName], "A4 フリー");
    EXPECT_EQ(table.Rows[2][kSheetName], "12面 64×34mm");
    EXPECT_EQ(table.Rows[3][kSheetName], "A4 フリー");
    EXPECT_EQ(table.Rows[4][kSheetName], "");
}

// Without its name the whole row goes, measures included, and the next sheet moves up, so row 3
// ends wholly empty.
TEST_F(SheetSize, ASheetWhoseNameIsEmptiedInTheListIsDropped) {
    Open();
    EditCell(*grid, 1, 0, "");
    grid->OnDialogMouseDown();
    grid->OnControlClicked(gridid::kOk);
    const LabelSheetTable& table = setup->JarSheets;
    EXPECT_EQ(table.Rows[1][kSheetName], "A4 フリー");
    EXPECT_EQ(table.Rows[2][kSheetName], "12面 64×34mm");
    EXPECT_EQ(table.Rows[3], LabelSheetRow{});
}

TEST_F(SheetSize, CancelAsksOnlyAfterAChange) {
    const std::string before = ReadAll(setup->FilePath("Stylec.ndx"));
    Open();
    grid->OnControlClicked(gridid::kCancel);
    EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);
    EXPECT_TRUE(sink.messages.empty());

    Open();
    ClickRow(*grid, 1);
    // The move changes only the grid's list. Until OK the table and the file keep the old order,
    // which the last two checks confirm.
    grid->OnControlClicked(sheetid::kDown);
    grid->OnControlClicked(gridid::kCancel);  // answered No: the dialog stays
    EXPECT_EQ(sink.Ids(), std::vector<int>{131});
    EXPECT_EQ(grid->CloseResult(), GridClose::None);
    EXPECT_EQ(ReadAll(setup->FilePath("Stylec.ndx")), before);
    EXPECT_EQ(setup->JarSheets.Rows[2][kSheetName], "12面 63×34mm");
}

TEST(SheetSizeOlderPath, ReplacesEveryFolderNameOfThisVersion) {
    EXPECT_EQ(OlderSheetPath("/home/u/.local/share/QuarnLX/Kolmark1/Stylec.ndx"),
              fs::path("/home/u/.local/share/QuarnLX/Jqrn7/Stylec.ndx"));
    EXPECT_EQ(OlderSheetPath("/Kolmark1/a/Kolmark1/Stylek.ndx"), fs::path("/Jqrn7/a/Jqrn7/Stylek.ndx"));
    // A folder without the name reads the older sheets from the same file.
    EXPECT_EQ(OlderSheetPath("/data/labels/Stylec.ndx"), fs::path("/data/labels/Stylec.ndx"));
}

// Sheets are matched by name alone: the older "12面 63×34mm" has a top margin of 10 against the
// registered 24, yet counts as known. With nothing added, the grid stays unmodified.
TEST_F(SheetSize, OlderSheetsAllKnownSay803) {
    WriteOlder("$$M_600 x\r\n" + OlderLine("A4 フリー") + OlderLine("12面 63×34mm"));
    Open();
    EXPECT_TRUE(grid->Form().Enabled(sheetid::kImportOld));
    grid->OnControlClicked(sheetid::kImportOld);
    EXPECT_EQ(sink.Ids(), std::vector<int>{803});
    EXPECT_EQ(grid->State().modified, 0);
}

// Skipped rows don't count towards the place: Old1, second after "A4 フリー", lands in the second
// list row and pushes the shipped sheets down. The message counts all four but names only three
// before the dots.
TEST_F(SheetSize, OlderSheetsAreInsertedByTheirPlaceAndNamed) {
    // Header, an unnamed "**" row, a row without numbers and empty lines are skipped.
    WriteOlder("$$M_600 x\r\n\r\n**,1,1,1,1,1,1,1,1\r\nBad,x\r\nNoTop,,10,40,60,30,50,5,3\r\n" +
               OlderLine("A4 フリー") +
               OlderLine("Old1") + OlderLine("Old2") + OlderLine("Old3") + OlderLine("Old4"));
    Open();
    grid->OnControlClicked(sheetid::kImportOld);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A4 フリー", "Old1", "Old2", "Old3", "Old4",
                                                 "12面 63×34mm", "12面 64×34mm"}));
    EXPECT_EQ(grid->List().ItemCount(), kRegisteredSheetCount);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              "旧バージョンからの追加データ数=[ 4 ]\nOld1\nOld2\nOld3\n ・・・");
    EXPECT_EQ(grid->State().modified, 1);
}

// With three sheets registered only 22 of the 27 older ones fit; 902 is told first, the summary
// last. Insertion moves the registered sheets down but not off the list, so the last shipped one
// is stored in row 25.
TEST_F(SheetSize, OlderSheetsStopAtTwentyFiveAndTheStoreNeverWritesMore) {
    std::string older;
    for (int i = 1; i <= 27; ++i) older += OlderLine("Old" + std::to_string(i));
    WriteOlder(older);
    Open();
    grid->OnControlClicked(sheetid::kImportOld);
    EXPECT_EQ(sink.messages.front().id, 902);
    EXPECT_EQ(sink.messages.back().text.rfind("旧バージョンからの追加データ数=[ 22 ]", 0), 0u);
    EXPECT_EQ(Names().size(), 25u);
    grid->OnControlClicked(gridid::kOk);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(setup->FilePath("Stylec.ndx"), lines));
    EXPECT_EQ(lines.size(), 27u);  // the header and rows 0..25
    EXPECT_EQ(setup->JarSheets.Rows[25][kSheetName], "12面 64×34mm");
}

}  // namespace
