/*
 * Tests the title note list without a window, by sending control ids and cell edits to a
 * TitleNoteGrid. The grid and a SectionMouseEditor work on the same SectionState: Add or Position
 * sets the mouse mode there, a press and release on the figure then changes the note, and a list
 * update brings the change into the rows. OK stores the list in the state and the work file, and
 * Cancel takes the changes back. Notes are numbered from 1 but list rows from 0, so row 0 shows
 * note 1.
 */
#include "kolsek/core/titlenotegrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectionfile.h"
#include "tests/support/tempdir.h"

namespace {

class TitleNotes : public ::testing::Test {
protected:
    TempDir work;
    SectionState state;
    RecordingSink sink{MessageAnswer::Yes};
    MemoryPointerCounter pointer;
    // Declared after the state, sink and pointer it is built with, so it is destroyed before them.
    std::unique_ptr<TitleNoteGrid> grid;
    // Uses the same state as the grid, which is how the mode set by a button reaches the next
    // press.
    SectionMouseEditor mouse{state, sink};
    int notices = 0;

    void SetUp() override {
        // The work files must point into the temporary directory before the first grid is loaded.
        state.Work = SectionWorkFiles::In(work.Path());
        Open();
    }
    // Replaces the grid by a new one loaded from the state. A test that writes notes directly has
    // to call this again, since the list is filled on loading.
    void Open() {
        grid = std::make_unique<TitleNoteGrid>(state, sink, pointer);
        grid->SetChangedNotice([this] { ++notices; });
        grid->Load(GridOptions{});
    }
    // Writes a note past the grid and the mouse editor, so no check is made and the open list does
    // not show it.
    void SetNote(int n, const char* text, double x, double y, const char* font = "1") {
        state.Notes[n].text = text;
        state.Notes[n].x = x;
        state.Notes[n].y = y;
        state.Notes[n].fontNo = font;
    }
    // The text combo takes the focus (which brings the list up to date), the
    // text is typed, "追加", then a click on the figure.
    void AddAt(const std::string& text, double x, double y, const std::string& font = "1") {
        grid->ListUpdate();
        grid->Form().SetText(noteid::kText, text);
        grid->Form().SetText(noteid::kFont, font);
        grid->OnControlClicked(noteid::kAdd);
        // Add must come first because it sets the mode that makes this a placement. Press and
        // release at one position form a click and not a drag.
        mouse.Press(x, y);
        mouse.Release(x, y);
    }
    // Selecting the row only changes the list; the click handler then lets the grid take it as its
    // current row.
    void Select(int row) {
        grid->List().SetSelected(row, true);
        grid->OnGridClick();
    }
};

TEST_F(TitleNotes, AddedNotesArePlacedByClicksAndStoredOnOk) {
    AddAt("断面図", 10.0, -5.0);
    AddAt("縮尺", 20.0, -6.0, "3");  // any font other than 2 is 1
    // Each AddAt updates the list before it adds, so the last note placed is not listed until this
    // refresh.
    grid->OnControlClicked(noteid::kRefresh);
    EXPECT_EQ(grid->Cell(0, 0), "断面図");
    EXPECT_EQ(grid->Cell(1, 1), "20.00");
    EXPECT_EQ(grid->Form().Text(noteid::kCurrentNo), "3");
    grid->OnControlClicked(gridid::kOk);
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(state.Notes[2].fontNo, "1");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(state.Work.TitleNotes, lines));
    // Note 2 stands at index 2 of the file, with X and Z written to two decimals before its text
    // and font.
    EXPECT_EQ(lines[2], "20.00,-6.00,縮尺,1");
    EXPECT_GT(notices, 0);
    EXPECT_TRUE(sink.messages.empty());
}

// The list shows each placed note's text, X, Z and font; a note without a
// position is not listed. The next note is the one after the last.
TEST_F(TitleNotes, PlacedNotesAreListedWithTheirValues) {
    SetNote(1, "断面図", 5.0, -1.5, "2");
    // An empty X is enough to make the note unplaced, although its Z is set. Its number therefore
    // counts as free and is offered as the next one below.
    SetNote(2, "縮尺", kEmptyCoordinate, -2.0);
    Open();
    const std::vector<std::string> row = {grid->Cell(0, 0), grid->Cell(0, 1), grid->Cell(0, 2),
                                          grid->Cell(0, 3)};
    EXPECT_EQ(row, (std::vector<std::string>{"断面図", "5.00", "-1.50", "2"}));
    EXPECT_EQ(grid->Cell(1, 0), "");
    EXPECT_EQ(grid->Form().Text(noteid::kCurrentNo), "2");
    grid->OnControlClicked(gridid::kOk);
    EXPECT_EQ(state.Notes[1].fontNo, "2");
    EXPECT_DOUBLE_EQ(state.Notes[1].y, -1.5);
}

TEST_F(TitleNotes, AddWithoutTextOrWithEveryNoteInUseIsRefused) {
    grid->OnControlClicked(noteid::kAdd);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4008});
    // A refused Add must leave the mode alone, otherwise the next click on the figure would place
    // a note.
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);

    // Fills all fifty notes, using the number as X so that no two share a position.
    for (int n = 1; n <= kTitleNoteCount; ++n) SetNote(n, "a", n, -1);
    Open();
    EXPECT_EQ(grid->Form().Text(noteid::kCurrentNo), "50");
    EXPECT_EQ(grid->State().curRow, 0);
    sink.messages.clear();
    grid->Form().SetText(noteid::kText, "b");
    grid->OnControlClicked(noteid::kAdd);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4001});
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
    // With no free number the form still shows 50, so a missing refusal would overwrite this note.
    EXPECT_EQ(state.Notes[50].text, "a");

    // Placing the fiftieth note fills the list: the next stays the fiftieth.
    state.Notes[50] = TitleNote{};
    Open();
    sink.messages.clear();
    AddAt("last", 50, -1);
    grid->OnControlClicked(noteid::kRefresh);
    EXPECT_EQ(state.Notes[50].text, "last");
    // The add itself was accepted, yet 4001 is reported once: filling the last place raises it
    // too.
    EXPECT_EQ(sink.Ids(), std::vector<int>{4001});
    EXPECT_EQ(grid->Form().Text(noteid::kCurrentNo), "50");

    // The fiftieth note deleted leaves nothing behind.
    Select(49);
    // Row 49 is the last, so no later note moves up into its place and note 50 itself has to be
    // emptied.
    grid->OnControlClicked(noteid::kDelete);
    EXPECT_EQ(state.Notes[50].text, "");
    EXPECT_EQ(state.Notes[49].text, "a");
}

// A note added while a listed row is chosen goes after the last note.
TEST_F(TitleNotes, AddWithARowChosenAddsAfterTheLast) {
    SetNote(1, "one", 1, -1);
    SetNote(2, "two", 2, -2);
    SetNote(3, "three", 3, -3);
    Open();
    // Row 2 is note 3. The add must use number 4 and not the chosen row's number.
    Select(2);
    AddAt("four", 4, -4);
    EXPECT_EQ(state.Notes[3].text, "three");
    EXPECT_EQ(state.Notes[4].text, "four");
}

TEST_F(TitleNotes, DeleteThenAddNeverOverwritesANote) {
    SetNote(1, "one", 1, -1);
    SetNote(2, "two", 2, -2);
    SetNote(3, "three", 3, -3);
    Open();
    Select(0);
    // Deleting closes the gap: one, two, three becomes two, three, and note 3 is emptied. The
    // following add must then take number 3.
    grid->OnControlClicked(noteid::kDelete);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "(1) one 削除します");
    EXPECT_EQ(state.Notes[1].text, "two");
    EXPECT_EQ(state.Notes[3].text, "");
    AddAt("four", 4, -4);
    EXPECT_EQ(state.Notes[2].text, "three");
    EXPECT_EQ(state.Notes[3].text, "four");
    // The question is asked once a run.
    Select(0);
    grid->OnControlClicked(noteid::kDelete);
    EXPECT_EQ(sink.messages.size(), 1u);
    // The list was two, three, four before this second delete, so three moves up to note 1.
    EXPECT_EQ(state.Notes[1].text, "three");
}

TEST_F(TitleNotes, DuplicatesAreReportedButStored) {
    SetNote(1, "縮尺", 10.0, -1.0);
    SetNote(2, "縮尺", 10.0, -2.0);  // same text and x
    SetNote(3, "縮尺", 11.0, -3.0);  // different x and z
    Open();
    grid->OnControlClicked(gridid::kOk);
    ASSERT_EQ(sink.messages.size(), 1u);
    // One message names the pair by row numbers counted from 1. Rows 1 and 2 share text and X; row
    // 3 shares only the text and is not named.
    EXPECT_EQ(sink.messages[0].text, "同じデータがあります\r\n 1行目と 2行目 [縮尺]　\r\n");
    EXPECT_EQ(state.Notes[2].text, "縮尺");
    EXPECT_DOUBLE_EQ(state.Notes[3].x, 11.0);
}

TEST_F(TitleNotes, CancelUndoesAPlacementAndADelete) {
    SetNote(1, "kept", 1, -1);
    // Writes the note to the work file as well, so that file and state agree before the changes
    // that Cancel has to undo.
    WriteTitleNotes(state, state.Work, sink);
    Open();
    AddAt("placed", 5, -5);
    EXPECT_EQ(state.Notes[2].text, "placed");
    // Deleting row 0 moves the placed note to number 1, so Cancel has to restore the order as well
    // as the contents.
    Select(0);
    grid->OnControlClicked(noteid::kDelete);
    sink.messages.clear();
    grid->OnControlClicked(gridid::kCancel);  // modified: asked, Yes
    EXPECT_EQ(sink.Ids(), std::vector<int>{132});
    EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);
    EXPECT_EQ(state.Notes[1].text, "kept");
    EXPECT_EQ(state.Notes[2].text, "");
}

TEST_F(TitleNotes, ACellEditRewritesTheNoteWhenItsValuesHold) {
    SetNote(1, "old", 1, -1);
    Open();
    // One edit of row 0 and the note expected after it. The cases run in order on the same note,
    // so each builds on the one before: font 3 is stored as 1, then 2 is stored as 2, and the
    // later 0 leaves that 2 in place.
    struct Case {
        int column;
        const char* text;
        const char* expectText;
        double expectX;
        double expectZ;
        const char* expectFont;
    };
    // A value that is not taken stays in its cell until it is typed again.
    const Case cases[] = {{0, "new", "new", 1.0, -1.0, "1"},
                          {1, "7.5", "new", 7.5, -1.0, "1"},
                          {3, "3", "new", 7.5, -1.0, "1"},
                          {3, "2", "new", 7.5, -1.0, "2"},
                          {1, "0", "new", 0.0, -1.0, "2"},
                          {2, "-3.5", "new", 0.0, -3.5, "2"},
                          {3, "0", "new", 0.0, -3.5, "2"},  // no font
                          {3, "2", "new", 0.0, -3.5, "2"},
                          {0, "", "new", 0.0, -3.5, "2"},  // an empty text is not taken
                          {0, "newer", "newer", 0.0, -3.5, "2"},
                          {1, "x", "newer", 0.0, -3.5, "2"},
                          {1, "2", "newer", 2.0, -3.5, "2"},
                          {2, "-10000", "newer", 2.0, -3.5, "2"}};  // no position
    for (const Case& c : cases) {
        // The double click opens the cell's editor, and a mouse press elsewhere in the dialog ends
        // the edit and hands its text to the grid.
        grid->OnGridDblClk(0, c.column);
        grid->Editor().text = c.text;
        grid->OnDialogMouseDown();
        EXPECT_EQ(state.Notes[1].text, c.expectText) << c.text;
        EXPECT_DOUBLE_EQ(state.Notes[1].x, c.expectX) << c.text;
        EXPECT_DOUBLE_EQ(state.Notes[1].y, c.expectZ) << c.text;
        EXPECT_EQ(state.Notes[1].fontNo, c.expectFont) << c.text;
    }
    // OK stores no note from a row without a position.
    grid->OnControlClicked(gridid::kOk);
    // The last case left -10000 in the Z cell; OK must keep the earlier -3.5 and not store that
    // value.
    EXPECT_DOUBLE_EQ(state.Notes[1].y, -3.5);
}

TEST_F(TitleNotes, ADraggedNoteShowsAfterTheListUpdate) {
    SetNote(1, "a", 1, -1);
    Open();
    grid->OnControlClicked(noteid::kPosition);
    EXPECT_EQ(state.MouseEditMode, editmode::kMoveNote);
    // The press is exactly on the note, so the drag picks it up and the release drops it at 30,
    // -9.
    mouse.Press(1.0, -1.0);
    mouse.Release(30.0, -9.0);
    grid->OnControlClicked(noteid::kRefresh);
    EXPECT_EQ(grid->Cell(0, 1), "30.00");
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TitleNotes, ADragWithoutNotesEndsWith4014) {
    grid->OnControlClicked(noteid::kPosition);
    mouse.Press(1.0, -1.0);
    mouse.Release(30.0, -9.0);
    // Clears the sink after the drag, so the 4014 below is known to come from the list update.
    sink.messages.clear();
    grid->OnControlClicked(noteid::kRefresh);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4014});
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
    EXPECT_EQ(grid->Cell(0, 0), "");
}

}  // namespace
