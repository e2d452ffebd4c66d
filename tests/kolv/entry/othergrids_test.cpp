// Two grids unlike the depth-sorted ones, described on the same design: the
// water level grid (signed levels, rows kept and stored in list order, moved
// with buttons) and the phrase master editor (in-place editing only, insert,
// delete and move, the master file written by the editor itself).

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/textfile.h"
#include "kolv/entry/model/phrasemastergrid.h"
#include "kolv/entry/model/waterlevelgrid.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/logsections.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// --- Water level ----------------------------------------------------------------

class WaterLevel : public ::testing::Test {
protected:
    // Each call builds a new grid from the tables in world, so a second call stands for closing
    // the dialog and opening it again: only what OnOK stored is seen. Rows a test needs must be in
    // the table before the call. Messages gathered in the sink are not cleared here.
    void Open() {
        grid = std::make_unique<WaterLevelGrid>(world.tables, world.sink, world.pointer);
        grid->Load({});
    }
    // Records and fields of the table count from 1, while Cell and ClickRow count list rows and
    // columns from 0, so record 1 shows up as list row 0. Fields beyond those given keep their
    // earlier text.
    void Row(int r, std::vector<std::string> fields) {
        for (size_t f = 0; f < fields.size(); ++f)
            table().At(r, static_cast<int>(f) + 1) = fields[f];
    }
    RecordTable& table() { return world.tables.WaterLevelTable; }
    // Declared before grid, so it is destroyed after it: the grid works on the tables, sink and
    // pointer held here.
    GridWorld world;
    std::unique_ptr<WaterLevelGrid> grid;
};

TEST_F(WaterLevel, LevelsWithoutSignLieBelowTheSurface) {
    Open();
    grid->State().curRow = 0;  // add through the button, not the live update
    AddRow(*grid, {{waterid::kLevel, "1.5"}, {waterid::kDate, "4/1"}});
    AddRow(*grid, {{waterid::kLevel, "+0.3"}, {waterid::kDate, "4/2"}});
    // List row 2 is the first empty row after the two adds. Text typed in the list goes another
    // way than the add fields and keeps its third decimal, but it gets the minus sign just the
    // same.
    EditCell(*grid, 2, 0, "2.125");
    // The click on the dialog ends the cell edit, so the cells are read only after it.
    grid->OnDialogMouseDown();
    EXPECT_EQ(grid->Cell(0, 0), "-1.50");
    EXPECT_EQ(grid->Cell(1, 0), "+0.30");
    EXPECT_EQ(grid->Cell(2, 0), "-2.125");
    EXPECT_EQ(grid->Cell(2, 1), "o") << "a level typed in place shows both marks";
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "-1.50");
    EXPECT_EQ(table().At(2, 1), "+0.30");
    EXPECT_EQ(table().At(3, 1), "-2.125");
}

// The add compares levels by value, not by text: "-1.5" meets the stored "-1.50" and is refused
// with 908, although the dates 4/1 and 5/1 differ.
TEST_F(WaterLevel, SameLevelIsRefusedWhateverTheDate) {
    Row(1, {"-1.50", "4/1", "", "3"});
    Open();
    grid->State().curRow = 0;
    AddRow(*grid, {{waterid::kLevel, "-1.5"}, {waterid::kDate, "5/1"}});
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{908});
    EXPECT_EQ(grid->CountFilledRows(), 1);
}

// A level above +100 m or below -1000 m is warned about and kept.
TEST_F(WaterLevel, LevelOutOfRangeIsAWarningOnly) {
    // Both limits themselves are still in range, so each is tried together with a value 0.01
    // beyond it.
    const struct {
        const char* level;
        bool warned;
    } cases[] = {{"+100", false}, {"+100.01", true}, {"-1000", false}, {"-1000.01", true}};
    for (const auto& c : cases) {
        // Fresh tables for each case; with a row left from the case before, the count of one
        // filled row would not hold.
        world.tables = LogTables();
        world.sink.messages.clear();
        Open();
        grid->State().curRow = 0;
        AddRow(*grid, {{waterid::kLevel, c.level}});
        EXPECT_EQ(world.sink.Ids(), c.warned ? std::vector<int>{910} : std::vector<int>{}) << c.level;
        EXPECT_EQ(grid->CountFilledRows(), 1) << c.level;
    }
    EXPECT_EQ(grid->Cell(0, 0), "-1000.01");
}

// Field 4 is a sum of bits: 1 for the mark in column 1, 2 for the mark in column 3, and one bit
// for the position. The stored 18 is 16 + 2, so column 1 shows ".", column 3 "o" and the position
// is 2. An empty field shows both marks and position 0.
TEST_F(WaterLevel, FlagsAndPositions) {
    Row(1, {"-1.00", "4/1", "", ""});
    Row(2, {"-2.00", "4/2", "", "18"});
    Open();
    EXPECT_EQ(grid->Cell(0, 1), "o");
    EXPECT_EQ(grid->Cell(0, 3), "o");
    EXPECT_EQ(grid->Cell(0, 5), "0");
    EXPECT_EQ(grid->Cell(1, 1), ".");
    EXPECT_EQ(grid->Cell(1, 3), "o");
    EXPECT_EQ(grid->Cell(1, 5), "2");
    EditCell(*grid, 0, 5, "7");  // no position bit for 7
    grid->OnDialogMouseDown();
    // A position typed below 0 is taken as above when the row is shown again.
    EditCell(*grid, 1, 5, "-1");
    grid->OnDialogMouseDown();
    ClickRow(*grid, 1);
    grid->OnControlClicked(waterid::kShowDate);  // the fields rewrite the row
    grid->OnOK();
    // The two marks alone, 1 + 2, since position 7 adds nothing.
    EXPECT_EQ(table().At(1, 4), "3");
    // The mark in column 3 and the position above, 2 + 4. The click handler does not itself turn
    // the date check on, so bit 1 stays off as it was in the stored 18.
    EXPECT_EQ(table().At(2, 4), "6");
}

// Each of the three note positions chosen with its radio is stored on OK by
// its own bit beside the two shown marks (standard 4, upper left of the
// depth 8, lower left of the mark 16), and the dialog opened again shows it.
TEST_F(WaterLevel, EachNotePositionIsStoredByItsOwnBit) {
    // The marks give 1 + 2 = 3 in each case, and the position adds its own bit: 3 + 4 = 7, 3 + 8 =
    // 11, 3 + 16 = 19. The levels differ because an equal one would be refused on add.
    const struct {
        int radio;
        const char* level;
        const char* flags;
    } positions[] = {{gridid::kPositionAbove, "-1.00", "7"},
                     {gridid::kPositionBeside, "-2.00", "11"},
                     {gridid::kPositionBelow, "-3.00", "19"}};
    Open();
    grid->State().curRow = 0;  // add through the button, not the live update
    for (const auto& p : positions) {
        // The radio is set before the add, because a new row takes its position from the form at
        // that moment.
        grid->OnControlClicked(p.radio);
        AddRow(*grid, {{waterid::kLevel, p.level}, {waterid::kNote, "N"}});
    }
    grid->OnOK();
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(table().At(r, 1), positions[r - 1].level);
        EXPECT_EQ(table().At(r, 4), positions[r - 1].flags) << positions[r - 1].level;
    }
    Open();
    for (int r = 0; r < 3; ++r) {
        ClickRow(*grid, r);
        // Looking at all the radios of the group also proves that the two not chosen are off.
        for (int radio : gridid::kPositionRadios) {
            EXPECT_EQ(grid->Form().Checked(radio), radio == positions[r].radio ? 1 : 0)
                << positions[r].level << " radio " << radio;
        }
    }
}

// The stored levels are deliberately out of order: neither loading nor storing sorts them, so
// record order is the order the user gave. A move swaps the row with its neighbour, and at either
// end of the filled rows it does nothing.
TEST_F(WaterLevel, RowsMoveAndAreStoredInListOrder) {
    Row(1, {"-3.00", "4/1", "", "7"});
    Row(2, {"-1.00", "4/2", "", "7"});
    Row(3, {"-2.00", "4/3", "", "7"});
    Open();
    ClickRow(*grid, 2);
    grid->OnControlClicked(waterid::kMoveDown);
    EXPECT_EQ(grid->Cell(2, 0), "-2.00") << "the last filled row does not move down";
    grid->OnControlClicked(waterid::kMoveUp);
    EXPECT_EQ(grid->Cell(1, 0), "-2.00");
    // The selection follows the moved row, so pressing the button again would carry the same level
    // further.
    EXPECT_EQ(GetSelectedListRow(grid->List()), 1);
    ClickRow(*grid, 0);
    grid->OnControlClicked(waterid::kMoveUp);
    EXPECT_EQ(grid->Cell(0, 0), "-3.00") << "the first row does not move up";
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "-3.00");
    EXPECT_EQ(table().At(2, 1), "-2.00");
    EXPECT_EQ(table().At(3, 1), "-1.00");
}

// Unlike the add fields, a cell edit does not refuse an equal level. The repetition is found on
// OK, where one message names the pair and both rows are stored all the same.
TEST_F(WaterLevel, SameLevelAndDateTypedInPlaceAreStoredAfterAWarning) {
    Row(1, {"-1.00", "4/1", "", "7"});
    Row(2, {"-2.00", "4/1", "", "7"});
    Open();
    EditCell(*grid, 1, 0, "-1.00");
    grid->OnDialogMouseDown();
    grid->OnOK();
    ASSERT_EQ(world.sink.messages.size(), 1u);
    // The later row is named first, and rows are counted from 1 as the user sees them.
    EXPECT_NE(world.sink.messages[0].text.find(" 2行目と 1行目 [-1.00]"), std::string::npos);
    EXPECT_EQ(table().CountPresent(), 2);

    // The same level on another date is no repetition.
    world.sink.messages.clear();
    // Record 1 still holds -1.00 on 4/1 from the first part, so now only the date tells the two
    // rows apart.
    Row(2, {"-1.00", "4/2", "", "7"});
    Open();
    grid->OnOK();
    EXPECT_TRUE(world.sink.messages.empty());
}

// An older landslide log keeps its note in a fifth field of each level as
// well, which the dialog does not show: it goes with its level wherever the
// level moves, and a level the user deletes is gone with it, every field of
// it, also when the log is saved and opened again.
struct LevelWithFieldsNotShownCase {
    // Becomes part of the test name, so it must be unique and made of letters and digits.
    const char* name;
    // Runs on the loaded grid, before OnOK.
    std::function<void(WaterLevelGrid&)> edit;
    std::vector<std::string> saved;  // section W of the saved log
};

class WaterLevelFieldsNotShown : public ::testing::TestWithParam<LevelWithFieldsNotShownCase> {};

TEST_P(WaterLevelFieldsNotShown, GoWithTheirLevel) {
    const LevelWithFieldsNotShownCase& c = GetParam();
    TempDir dir;
    // A line of the older file holds a number, the date, the level without sign, an empty field
    // and the note. The first is expected back as "-2.50,5/1,朝,7,朝,,,": signed level, date, note,
    // both marks with the position above, and the note once more in the fifth field.
    const fs::path older =
        dir.Write("slide.bdw",
                  "$$_BQUARN100\r\n$$W_\r\n1,5/1,2.50,,朝\r\n2,5/2,3.00,,昼\r\n3,5/3,3.50,,夕\r\n");
    GridWorld world;
    const GeoNameDictionary dictionary;
    ASSERT_TRUE(
        LoadLogDocument(older, world.tables, MakeLogLoadServices(dictionary), world.sink).loaded);
    WaterLevelGrid grid(world.tables, world.sink, world.pointer);
    ASSERT_TRUE(grid.Load({}));
    c.edit(grid);
    // OnOK has to come before the save: it puts the rows of the grid into the tables, and the
    // document is written from the tables.
    grid.OnOK();
    ASSERT_EQ(grid.CloseResult(), GridClose::Ok);
    const fs::path saved = dir.Path() / "slide.kvw";
    ASSERT_TRUE(SaveLogDocument(saved, world.tables, dictionary, world.sink));
    // Whole lines are compared, so a fifth field left behind by a deleted level, or one that
    // stayed in place while its level moved, makes the test fail.
    EXPECT_EQ(SectionLines(ReadAll(saved), "$$W_"), c.saved);

    // Opened again, the dialog shows the levels saved and no other row.
    GridWorld reopened;
    ASSERT_TRUE(
        LoadLogDocument(saved, reopened.tables, MakeLogLoadServices(dictionary), reopened.sink)
            .loaded);
    WaterLevelGrid again(reopened.tables, reopened.sink, reopened.pointer);
    ASSERT_TRUE(again.Load({}));
    EXPECT_EQ(again.CountFilledRows(), static_cast<int>(c.saved.size()));
}

// The click makes the row the selected one, which is what the delete button works on. The rows
// below it move up by one.
void DeleteLevel(WaterLevelGrid& grid, int listRow) {
    ClickRow(grid, listRow);
    grid.OnControlClicked(gridid::kDelete);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, WaterLevelFieldsNotShown,
    ::testing::Values(LevelWithFieldsNotShownCase{"Unchanged",
                                                  [](WaterLevelGrid&) {},
                                                  {"-2.50,5/1,朝,7,朝,,,", "-3.00,5/2,昼,7,昼,,,",
                                                   "-3.50,5/3,夕,7,夕,,,"}},
                      LevelWithFieldsNotShownCase{"LastDeleted",
                                                  [](WaterLevelGrid& g) { DeleteLevel(g, 2); },
                                                  {"-2.50,5/1,朝,7,朝,,,", "-3.00,5/2,昼,7,昼,,,"}},
                      LevelWithFieldsNotShownCase{"FirstDeleted",
                                                  [](WaterLevelGrid& g) { DeleteLevel(g, 0); },
                                                  {"-3.00,5/2,昼,7,昼,,,", "-3.50,5/3,夕,7,夕,,,"}},
                      LevelWithFieldsNotShownCase{"AllDeleted",
                                                  [](WaterLevelGrid& g) {
                                                      // The next level moves up to list row 0 after each
                                                      // delete, so deleting row 0 three times empties the
                                                      // list.
                                                      for (int i = 0; i < 3; ++i) DeleteLevel(g, 0);
                                                  },
                                                  {}},
                      LevelWithFieldsNotShownCase{
                          "LastMovedUp",
                          [](WaterLevelGrid& g) {
                              ClickRow(g, 2);
                              g.OnControlClicked(waterid::kMoveUp);
                          },
                          {"-2.50,5/1,朝,7,朝,,,", "-3.50,5/3,夕,7,夕,,,", "-3.00,5/2,昼,7,昼,,,"}},
                      LevelWithFieldsNotShownCase{
                          "FirstDeletedAndOneAdded",
                          [](WaterLevelGrid& g) {
                              DeleteLevel(g, 0);
                              // With no current row, the typed level is added as a new row at the
                              // end instead of changing the row left current by the delete. The
                              // new level must not pick up the fifth field of the deleted one,
                              // hence the empty fields after its 7.
                              g.State().curRow = 0;
                              AddRow(g, {{waterid::kLevel, "4"}});
                          },
                          {"-3.00,5/2,昼,7,昼,,,", "-3.50,5/3,夕,7,夕,,,", "-4.00,,,7,,,,"}}),
    [](const ::testing::TestParamInfo<LevelWithFieldsNotShownCase>& info) {
        return std::string(info.param.name);
    });

// A row kept as read counts its place in the list and pairs with nothing; the
// equal rows after it are still named, by their own rows.
TEST_F(WaterLevel, EqualLevelsAfterARowKeptAsReadAreNamed) {
    // Records 1 and 4 have the same text and date but no level that reads as a number, so they are
    // not reported as a pair. Records 2 and 3 are, as rows 3 and 2: the unreadable first row is
    // counted.
    Row(1, {"abc", "4/1", "", "7"});
    Row(2, {"-1.00", "4/1", "", "7"});
    Row(3, {"-1.00", "4/1", "", "7"});
    Row(4, {"abc", "4/1", "", "7"});
    Open();
    grid->OnOK();
    ASSERT_EQ(world.sink.messages.size(), 1u);
    const std::string& warning = world.sink.messages[0].text;
    EXPECT_NE(warning.find(" 3行目と 2行目 [-1.00]"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("[abc]"), std::string::npos) << warning;
    EXPECT_EQ(table().At(4, 1), "abc");
}

// --- Phrase master editor -------------------------------------------------------

class PhraseEditor : public ::testing::Test {
protected:
    // Gives each category a file path in the empty temporary directory, in the order of
    // kPhraseCategories. No file exists until a test writes one, so a category without one is
    // reported as missing.
    PhraseEditor() {
        for (size_t i = 0; i < paths.size(); ++i) {
            paths[i] = dir.Path() / (std::string(kPhraseCategories[i].stem) + ".mst");
        }
        // The answer to the delete question is remembered beyond the life of a grid. Without the
        // reset, the outcome of a test would depend on the tests run before it.
        PhraseMasterGrid::ResetDeleteQuestionForTests();
    }
    // The first category is read here, so Col.mst has to be written before the call if a test
    // needs it.
    void Open() {
        grid = std::make_unique<PhraseMasterGrid>(paths, world.sink, world.pointer);
        grid->Open({});
    }
    TempDir dir;
    // Counted from 0 while categories count from 1: category 1 is paths[0], category 10 is
    // paths[9].
    std::array<std::filesystem::path, 26> paths;
    GridWorld world;
    std::unique_ptr<PhraseMasterGrid> grid;
};

TEST_F(PhraseEditor, LoadKeeps250PhrasesAndSaveWritesThem) {
    std::string master;
    // One phrase more than the list holds. The last is not loaded, and as saving writes what the
    // list holds, it is no longer in the file afterwards.
    for (int i = 1; i <= 251; ++i) master += "p" + std::to_string(i) + ",\r\n";
    dir.Write("Col.mst", master);
    Open();
    EXPECT_EQ(grid->CountFilledRows(), 250);
    EXPECT_EQ(grid->State().curRow, 0) << "a full master has no current row";
    ClickRow(*grid, 3);
    grid->OnControlClicked(phraseid::kInsert);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4001}) << "no room for a row";
    grid->SavePhraseMaster();
    const std::string saved = ReadAll(paths[0]);
    EXPECT_EQ(saved.find("p251"), std::string::npos);
    EXPECT_NE(saved.find("p250,\r\n"), std::string::npos);
}

TEST_F(PhraseEditor, SaveSkipsRowsWithoutPhraseAndReportsDuplicates) {
    // The fourth line has a second field but no phrase. It takes a list row, which makes row 6 the
    // first free one, but it is not written back.
    dir.Write("Col.mst", "a,\r\na,\r\nb,\r\n,x\r\na,\r\n");
    Open();
    EXPECT_EQ(grid->State().curRow, 6);
    grid->SavePhraseMaster();
    EXPECT_EQ(ReadAll(paths[0]), "a,\r\na,\r\nb,\r\na,\r\n");
    ASSERT_EQ(world.sink.messages.size(), 1u);
    const std::string& report = world.sink.messages[0].text;
    for (const char* line : {" 2行目と 1行目 [a]", " 5行目と 1行目 [a]", " 5行目と 2行目 [a]"}) {
        EXPECT_NE(report.find(line), std::string::npos) << line;
    }
}

TEST_F(PhraseEditor, TwoFieldCategoriesWidenTheSecondColumn) {
    dir.Write("Man.mst", "name,12\r\n");
    Open();
    grid->SwitchPhraseCategory(10);
    EXPECT_EQ(grid->List().Column(1).widthPx, 80);
    EXPECT_EQ(grid->Cell(0, 1), "12");
    EditCell(*grid, 0, 0, "other");
    // Categories with two fields let Enter go on to the second column; curCol counts columns from
    // 1.
    grid->PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    EXPECT_EQ(grid->State().curCol, 2) << "Enter reaches the second column";
    grid->OnDialogMouseDown();
    grid->SwitchPhraseCategory(1);  // asks 1202; the sink answers Yes
    // The first 32790 comes from opening on category 1, the second from coming back to it. Between
    // them 1202 asks about the changed master, and the Yes has it written before the other
    // category is loaded.
    EXPECT_EQ(world.sink.Ids(), (std::vector<int>{32790, 1202, 32790})) << "Col.mst is missing";
    EXPECT_EQ(ReadAll(paths[9]), "other,12\r\n");
    EXPECT_EQ(grid->List().Column(0).widthPx, 220);
    EXPECT_EQ(grid->List().Column(1).widthPx, 8);
}

// Categories 15 and 18 show their note, 26 its own; the others none.
TEST_F(PhraseEditor, CategoryNotes) {
    Open();
    // 14 and 17 are the neighbours just below the categories with the shared note, so a comparison
    // off by one would show. The messages for the missing masters are not looked at.
    for (const int category : {14, 15, 17, 18, 26}) {
        grid->SwitchPhraseCategory(category);
        EXPECT_EQ(grid->Form().hidden[phraseid::kNote1518], !(category == 15 || category == 18))
            << category;
        EXPECT_EQ(grid->Form().hidden[phraseid::kNote26], category != 26) << category;
    }
}

// Categories 10 and 26 keep a second field; 25, the one before the last, does not.
TEST_F(PhraseEditor, TheLastCategoriesLoadWithTheirFields) {
    // Both files hold the same line, so the difference comes from the category alone: 25 drops the
    // "12" and keeps the narrow column.
    for (const auto& [category, two] : {std::pair{25, false}, std::pair{26, true}}) {
        dir.Write(std::string(kPhraseCategories[category - 1].stem) + ".mst", "name,12\r\n");
        Open();
        grid->SwitchPhraseCategory(category);
        EXPECT_EQ(grid->Cell(0, 0), "name") << category;
        EXPECT_EQ(grid->Cell(0, 1), two ? "12" : "") << category;
        EXPECT_EQ(grid->List().Column(1).widthPx, two ? 80 : 8) << category;
    }
}

TEST_F(PhraseEditor, InsertDeleteAndMove) {
    dir.Write("Col.mst", "a,\r\nb,\r\nc,\r\n");
    Open();
    ClickRow(*grid, 3);  // the first empty row: nothing to move down
    grid->OnControlClicked(phraseid::kInsert);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{4018});
    ClickRow(*grid, 1);
    // The new blank row takes the place of the clicked one and pushes "b" and "c" down, while the
    // list keeps its 250 rows.
    grid->OnControlClicked(phraseid::kInsert);
    EXPECT_EQ(grid->Cell(1, 0), "");
    EXPECT_EQ(grid->Cell(2, 0), "b");
    EXPECT_EQ(grid->List().ItemCount(), 250);
    EXPECT_FALSE(grid->Modified()) << "inserting does not mark the master";

    // The list is now "a", blank, "b", "c"; moving row 2 down swaps "b" with "c".
    ClickRow(*grid, 2);
    grid->OnControlClicked(phraseid::kMoveDown);
    EXPECT_EQ(grid->Cell(3, 0), "b");
    EXPECT_TRUE(grid->Modified());

    world.sink.messages.clear();
    grid->OnControlClicked(gridid::kDelete);
    // Selects "a". Deleting it brings the blank row inserted earlier up to the top, so Cell(0, 0)
    // is empty below.
    grid->List().SetSelected(0, true);
    grid->OnControlClicked(gridid::kDelete);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{1011}) << "asked once per program run";
    EXPECT_EQ(grid->Cell(0, 0), "");
    EXPECT_EQ(grid->List().ItemCount(), 250);
}

// Cancel asks 131 only when the master is modified; No stays, Yes closes, and
// neither writes the master.
TEST_F(PhraseEditor, CancelAsksOnlyForAModifiedMaster) {
    dir.Write("Col.mst", "a,\r\n");
    struct Case {
        bool edit;
        MessageAnswer answer;
        std::vector<int> asked;
        GridClose close;
    };
    // The first case answers No on purpose: had the question been asked, the dialog would have
    // stayed open, so closing proves it was not.
    for (const Case& c : {Case{false, MessageAnswer::No, {}, GridClose::Cancel},
                          Case{true, MessageAnswer::No, {131}, GridClose::None},
                          Case{true, MessageAnswer::Yes, {131}, GridClose::Cancel}}) {
        // Each case needs its own world, because the answer is given to the constructor and the
        // message list must start empty.
        GridWorld own(c.answer);
        PhraseMasterGrid editor(paths, own.sink, own.pointer);
        editor.Open({});
        if (c.edit) {
            EditCell(editor, 0, 0, "changed");
            editor.OnDialogMouseDown();
        }
        editor.OnCancel();
        EXPECT_EQ(own.sink.Ids(), c.asked) << c.edit;
        EXPECT_EQ(editor.CloseResult(), c.close) << c.edit;
        EXPECT_EQ(ReadAll(paths[0]), "a,\r\n");
    }
}

TEST_F(PhraseEditor, MissingMasterIsReportedAndSavingCreatesIt) {
    Open();
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{32790});
    EditCell(*grid, 0, 0, "new");
    grid->OnDialogMouseDown();
    // OK writes the master itself. The phrase is followed by a comma although its second field is
    // empty.
    grid->OnOK();
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(ReadAll(paths[0]), "new,\r\n");
}

}  // namespace
