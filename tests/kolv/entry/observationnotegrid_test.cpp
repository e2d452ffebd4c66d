// The observation-notes grid: the opening fill from the layers that reaches
// the table only on OK, notes kept whole per row, the refused entry without a
// bottom, the depth texts as stored, and the full-width report.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/numtext.h"
#include "common/textfile.h"
#include "kolv/entry/model/observationnotegrid.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logfilereader.h"
#include "logstore/logfilewriter.h"
#include "tests/listgrid/gridtesting.h"
#include "tests/support/tempdir.h"

namespace {

class ObservationNote : public ::testing::Test {
protected:
    void Open() {
        grid = std::make_unique<ObservationNoteGrid>(world.tables, world.sink, world.pointer,
                                                     dir.Write("Kij.mst", "hard\r\nsoft,x\r\n"));
        grid->Load({});
    }
    RecordTable& table() { return world.tables.ObservationTable; }
    void Note(int row, const char* top, const char* bottom, const char* note, const char* line) {
        table().At(row, 1) = top;
        table().At(row, 2) = bottom;
        table().At(row, 4) = note;
        table().At(row, 5) = line;
    }
    TempDir dir;
    GridWorld world;
    std::unique_ptr<ObservationNoteGrid> grid;
};

TEST_F(ObservationNote, EmptyTableOpensWithTheLayersAndKeepsThemOnlyOnOk) {
    world.tables.LayerTable.At(1, 1) = "2.50";
    world.tables.LayerTable.At(2, 1) = "4.00";
    const std::string before = TableBytes(table());
    Open();
    EXPECT_EQ(grid->Cell(0, 0), "0.0");
    EXPECT_EQ(grid->Cell(0, 1), "2.50");
    EXPECT_EQ(grid->Cell(1, 0), "2.50");
    EXPECT_EQ(grid->Cell(1, 1), "4.00");
    EXPECT_EQ(grid->Cell(1, 3), "1");
    EXPECT_EQ(grid->Cell(1, 2), "");
    EXPECT_EQ(grid->State().curRow, 3);
    grid->OnCancel();
    EXPECT_TRUE(world.sink.messages.empty()) << "nothing was changed by the user";
    EXPECT_EQ(TableBytes(table()), before) << "Cancel leaves the log as it was";

    Open();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "0.00");
    EXPECT_EQ(table().At(1, 2), "2.50");
    EXPECT_EQ(table().At(1, 5), "1");
    EXPECT_EQ(table().At(2, 1), "2.50");
    EXPECT_EQ(table().At(3, 1), "");
}

// The fill from the layers takes a layer for each of the table's 200 rows;
// a layer beyond them stays out.
TEST_F(ObservationNote, TwoHundredLayersFillTheWholeTable) {
    RecordTable& layers = world.tables.LayerTable;
    for (int k = 1; k <= layers.RowBound() + 1; ++k) layers.At(k, 1) = FormatInt(k) + ".00";
    Open();
    EXPECT_EQ(grid->Cell(0, 0), "0.0");
    EXPECT_EQ(grid->Cell(199, 0), "199.00");
    EXPECT_EQ(grid->Cell(199, 1), "200.00");
    EXPECT_EQ(grid->Cell(199, 3), "1");
    EXPECT_EQ(grid->List().ItemCount(), 200);
    EXPECT_EQ(grid->State().curRow, 0) << "a full table has no empty row to make current";
    grid->OnOK();
    EXPECT_EQ(table().At(200, 1), "199.00");
    EXPECT_EQ(table().At(200, 2), "200.00");
    EXPECT_EQ(table().At(201, 1), "");
}

// A table whose only observation stands in its last row is no empty table:
// it is not filled from the layers, and that row shows its underline.
TEST_F(ObservationNote, AnObservationInTheLastRowKeepsTheTable) {
    world.tables.LayerTable.At(1, 1) = "2.50";
    Note(200, "5.00", "6.00", "note", "");
    Open();
    EXPECT_EQ(grid->Cell(0, 0), "");
    EXPECT_EQ(grid->Cell(199, 0), "5.00");
    EXPECT_EQ(grid->Cell(199, 3), "1");
}

// Shown in a window, the list keeps its note column at its width however long
// the notes: the underline after it stays in sight, and Enter reaches it.
TEST_F(ObservationNote, LongNotesLeaveTheUnderlineInSight) {
    const std::string note = std::string(150, 'x') + "\r\n";
    Note(1, "0.00", "1.00", note.c_str(), "1");
    ObservationNoteGrid shown(world.tables, world.sink, world.pointer, dir.Path() / "Kij.mst");
    shown.List().SetCellMeasure(
        [](const std::string& text) { return 7 * static_cast<int>(text.size()) + 6; });
    shown.Load({});
    EXPECT_EQ(shown.List().Column(2).widthPx, 200);
    EditCell(shown, 0, 1, "1.00");
    shown.PreTranslateKey(GridKey::Enter, gridid::kCellEdit);
    ASSERT_TRUE(shown.Editor().visible);
    EXPECT_EQ(shown.Editor().listColumn, 3);
}

TEST_F(ObservationNote, MissingUnderlineIsShownAsOneAndStoredOnlyOnOk) {
    Note(1, "0.00", "1.00", "a\r\n", "");
    Note(2, "1.00", "2.00", "b\r\n", "0");
    Open();
    EXPECT_EQ(grid->Cell(0, 3), "1");
    grid->OnCancel();
    EXPECT_EQ(table().At(1, 5), "");
    Open();
    ClickRow(*grid, 1);
    EXPECT_EQ(grid->Form().Checked(observationid::kUnderline), 0);
    EXPECT_EQ(grid->Form().Text(observationid::kNote), "b\r\n");
    // A flag typed in the list that is no number underlines too.
    grid->List().SetWidthPx(1000);
    EditCell(*grid, 0, 3, "x");
    grid->OnDialogMouseDown();
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Checked(observationid::kUnderline), 1);
    EditCell(*grid, 0, 3, "1");
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 5), "1");
    EXPECT_EQ(table().At(2, 5), "0");
}

TEST_F(ObservationNote, AddTrimsTheNoteAndProposesTheBottomAsNextTop) {
    Open();
    AddRow(*grid, {{observationid::kTop, "1.1"},
                   {observationid::kBottom, "2.5"},
                   {observationid::kNote, "line 1\r\nline 2\r\n\r\n"}});
    EXPECT_TRUE(world.sink.messages.empty());
    EXPECT_EQ(grid->Cell(0, 2), "line 1\r\nline 2\r\n");
    EXPECT_EQ(grid->Form().Text(observationid::kTop), "2.5");
    EXPECT_EQ(grid->Form().Text(observationid::kNote), "");
    EXPECT_EQ(grid->Form().focusRequest, observationid::kBottom);
    EditCell(*grid, 1, 0, "2.125");  // typed in place: kept as typed
    grid->OnDialogMouseDown();
    grid->OnOK();
    EXPECT_EQ(table().At(1, 1), "1.10");
    EXPECT_EQ(table().At(1, 2), "2.50") << "the bottom is always written %.2f";
    EXPECT_EQ(table().At(1, 4), "line 1\r\nline 2\r\n");
    EXPECT_EQ(table().At(2, 1), "2.125");
}

// Mended: an entry without a numeric bottom was accepted and stored as 0.00.
TEST_F(ObservationNote, EntryWithoutANumericBottomIsRefused) {
    Open();
    const struct {
        const char* top;
        const char* bottom;
        int message;
    } cases[] = {{"1", "", 903}, {"1", "abc", 903}, {"x", "2", 903}, {"3001", "3002", 32777}};
    for (const auto& c : cases) {
        world.sink.messages.clear();
        AddRow(*grid, {{observationid::kTop, c.top}, {observationid::kBottom, c.bottom}});
        EXPECT_EQ(world.sink.Ids(), std::vector<int>{c.message}) << c.top << "-" << c.bottom;
        EXPECT_EQ(grid->Form().Text(observationid::kBottom), c.bottom) << "the field keeps its text";
        EXPECT_EQ(grid->Form().focusRequest, observationid::kTop);
    }
    EXPECT_EQ(grid->CountFilledRows(), 0);
}

TEST_F(ObservationNote, NoteColumnsAreNotEditedInTheList) {
    Note(1, "0.00", "1.00", "n\r\n", "1");
    table().At(1, 3) = "carried";
    Open();
    grid->OnGridDblClk(0, 2);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{134});
    EXPECT_FALSE(grid->Editor().visible);
    grid->OnGridDblClk(0, 4);
    EXPECT_EQ(world.sink.Ids(), std::vector<int>{134}) << "the carried column: nothing";
    EXPECT_FALSE(grid->Editor().visible);
    grid->OnOK();
    EXPECT_EQ(table().At(1, 3), "carried");
}

TEST_F(ObservationNote, EnterInTheNoteMakesANewLineWhateverTheOption) {
    for (int mode : {0, 1, 2}) {
        Open();
        grid->Load({mode, 0});
        EXPECT_EQ(grid->PreTranslateKey(GridKey::Enter, observationid::kNote), KeyAction::PassOn);
        EXPECT_EQ(grid->CloseResult(), GridClose::None);
    }
}

TEST_F(ObservationNote, PhraseIsAppendedToTheNoteAndTheCurrentRow) {
    Note(1, "0.00", "1.00", "", "1");
    Open();
    ASSERT_EQ(grid->Form().entries[observationid::kPhrases],
              (std::vector<std::string>{"hard", "soft"}));
    ClickRow(*grid, 0);
    grid->OnComboSelChange(observationid::kPhrases, 0);
    grid->OnComboSelChange(observationid::kPhrases, 1);
    EXPECT_EQ(grid->Form().Text(observationid::kNote), "hard\r\nsoft\r\n");
    EXPECT_EQ(grid->Form().Text(observationid::kPhrases), "");
    EXPECT_EQ(grid->Cell(0, 2), "hard\r\nsoft\r\n");
}

TEST_F(ObservationNote, DeleteTakesTheNoteWithItsRow) {
    Note(1, "0.00", "1.00", "first\r\n", "1");
    Note(2, "1.00", "2.00", "second\r\n", "1");
    Open();
    ClickRow(*grid, 0);
    grid->OnControlClicked(gridid::kDelete);
    ClickRow(*grid, 0);
    EXPECT_EQ(grid->Form().Text(observationid::kNote), "second\r\n");
    grid->OnOK();
    EXPECT_EQ(table().At(1, 4), "second\r\n");
    EXPECT_EQ(table().At(2, 4), "");
}

// Notes with commas and a line that starts with the section marker go through
// the log writer's protection: saved and read back, every row is still there
// and no section was reopened by a note.
TEST_F(ObservationNote, NotesWithCommasAndMarkersSurviveTheLogFile) {
    Open();
    AddRow(*grid, {{observationid::kTop, "0"},
                   {observationid::kBottom, "1"},
                   {observationid::kNote, "sand, gravel\r\n$$A_\r\n\"q\",x\r\n"}});
    AddRow(*grid, {{observationid::kTop, "1"},
                   {observationid::kBottom, "2"},
                   {observationid::kNote, "clay"}});
    grid->OnOK();
    LogTables back;
    const GeoNameDictionary dictionary;
    LogFileReader reader(back, dictionary);
    for (const std::string& line : SplitLines(SerializeLogFile(world.tables))) reader.ReadLine(line);
    const RecordTable& notes = back.ObservationTable;
    EXPECT_EQ(notes.At(1, 4), "sand, gravel\r\n＄＄A_\r\n\"q\",x\r\n");
    EXPECT_EQ(notes.At(2, 1), "1.00");
    EXPECT_EQ(notes.At(2, 4), "clay\r\n");
    EXPECT_EQ(notes.At(2, 5), "1");
    EXPECT_EQ(back.CountLayers(), 0) << "the note reopened no section";
}

TEST_F(ObservationNote, FullWidthReport) {
    // "１" and "Ａ" are full-width; the fifth row has none.
    const char* notes[] = {"深さ１ｍから２ｍまで湧水を確認した", "Ａ層\r\n砂", "２", "３", "ok"};
    for (int r = 1; r <= 5; ++r) {
        Note(r, std::to_string(r).c_str(), std::to_string(r + 1).c_str(), notes[r - 1], "1");
    }
    Open();
    grid->OnControlClicked(observationid::kFullWidthCheck);
    ASSERT_EQ(world.sink.messages.size(), 1u);
    const std::string expected = std::string("全角英数字が含まれています\r\n") +
                                 // the first 30 bytes of a note
                                 "( 1m - 2m ) 深さ１ｍから２ｍまで湧水を確認  \r\n" +
                                 "( 2m - 3m ) Ａ層/砂  \r\n" +
                                 "( 3m - 4m ) ２  \r\n" + "  - -\r\n";
    EXPECT_EQ(world.sink.messages[0].text, expected);

    world.tables = LogTables();
    world.sink.messages.clear();
    Note(1, "1", "2", "ok", "1");
    Open();
    grid->OnControlClicked(observationid::kFullWidthCheck);
    EXPECT_EQ(world.sink.messages.at(0).text, "全角英数字　無し");
}

}  // namespace
