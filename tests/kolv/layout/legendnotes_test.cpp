/*
 * Checks the legend note rules without any dialog: record names, line counts, markers and the
 * editing grid. A grid fills the blank line counts in the caller's table when it is built, then
 * works on its own copy until Store writes that back. Clicking or editing a cell makes its record
 * current, and the marker and the question at OK follow from that record. Tables are addressed as
 * (record, line), grid cells as (row, record).
 */
#include "kolv/layout/model/legendnotes.h"

#include <gtest/gtest.h>

#include "logstore/recordtable.h"
#include "tests/support/tempdir.h"

TEST(LegendNoteDlg, RecordNamesSkipTheLetterI) {
    EXPECT_EQ(LegendRecordName(1), "@A");
    EXPECT_EQ(LegendRecordName(8), "@H");
    EXPECT_EQ(LegendRecordName(9), "@J");
    EXPECT_EQ(LegendRecordName(12), "@M");
    EXPECT_EQ(LegendRecordName(13), "");
}

TEST(LegendNoteDlg, LineCountsAtOpeningAndMarkers) {
    RecordTable legend('t', 12, 10);
    for (int line = 1; line <= 3; ++line) legend.At(1, line) = "x";
    legend.At(2, 1) = "y";
    legend.At(2, 10) = "@0";
    legend.At(9, 5) = "z";
    FillLegendLineCounts(legend);
    EXPECT_EQ(legend.At(1, 10), "@3");
    EXPECT_EQ(legend.At(2, 10), "@0");  // a count the user set is kept
    EXPECT_EQ(legend.At(3, 10), "@0");
    EXPECT_EQ(legend.At(9, 10), "@5");
    EXPECT_EQ(LegendMarker(legend, 1), "@A@3");
    EXPECT_EQ(LegendMarker(legend, 9), "@J@5");
    legend.At(4, 2) = "w";
    // With a blank count cell the marker works the count out from the text, here 2 for the last
    // used line.
    legend.At(4, 10) = "";
    EXPECT_EQ(LegendMarker(legend, 4), "@D@2");
    EXPECT_EQ(MarkerLineCount("@A@3"), 3);
    EXPECT_EQ(MarkerLineCount("@B@0"), 0);
    // Without a second "@" there is no count to read, and the result is 0.
    EXPECT_EQ(MarkerLineCount("@B"), 0);
}

namespace {

RecordTable ThreeLineRecordA() {
    RecordTable legend('t', 12, 10);
    legend.At(1, 1) = "a1";
    legend.At(1, 2) = "a2";
    legend.At(1, 3) = "a3";
    return legend;
}

}  // namespace

TEST(LegendNoteDlg, OpeningFillsCountsAndAClickShowsTheMarker) {
    RecordTable legend = ThreeLineRecordA();
    legend.At(2, 1) = "b1";
    legend.At(2, 10) = "@5";
    LegendNoteGrid grid(legend);
    EXPECT_EQ(legend.At(1, 10), "@3");  // written into the table at opening
    EXPECT_EQ(grid.Cell(10, 1), "@3");
    EXPECT_EQ(grid.Cell(2, 1), "a2");
    EXPECT_EQ(grid.Marker(), "");
    // Record 0 means that no record is current yet, which is also why the marker is empty.
    EXPECT_EQ(grid.CurrentRecord(), 0);
    grid.Click(4, 2);
    EXPECT_EQ(grid.Marker(), "@B@5");  // the count row when it holds more than "@"
    EXPECT_EQ(grid.CurrentRecord(), 2);
    EXPECT_EQ(grid.CurrentLine(), 4);
    grid.Click(1, 9);
    EXPECT_EQ(grid.Marker(), "@J@0");
}

TEST(LegendNoteDlg, CellEditWalksDownColumnsAndEnds) {
    RecordTable legend('t', 12, 10);
    LegendNoteGrid grid(legend);
    grid.BeginEdit(9, 1);
    grid.SetEditText("x");
    grid.EditNext();  // row 10 of the same record
    EXPECT_TRUE(grid.Editing());
    EXPECT_EQ(grid.EditRow(), 10);
    // The edit opens with the text the cell already holds, here the count filled at opening.
    EXPECT_EQ(grid.EditText(), "@0");
    grid.SetEditText("@9");
    grid.EditNext();  // past row 10: row 1 of the next record, made current
    EXPECT_EQ(grid.EditRow(), 1);
    EXPECT_EQ(grid.EditRecord(), 2);
    EXPECT_EQ(grid.CurrentRecord(), 2);
    EXPECT_EQ(grid.Cell(9, 1), "x");
    EXPECT_EQ(grid.Cell(10, 1), "@9");
    // Moving up does not go back to row 10 of the record before, unlike moving down, which crosses
    // into the next record.
    grid.EditPrevious();  // Up at row 1 ends the edit
    EXPECT_FALSE(grid.Editing());

    grid.BeginEdit(10, 12);
    grid.EditNext();  // after the last cell the edit ends
    EXPECT_FALSE(grid.Editing());
    grid.BeginEdit(5, 3);
    grid.SetEditText("typed");
    grid.EndEdit();  // Tab, Esc, leaving: the text stays
    EXPECT_EQ(grid.Cell(5, 3), "typed");
    EXPECT_EQ(grid.Marker(), "@C@0");  // the count row was filled at opening
}

TEST(LegendNoteDlg, OkAsksAboutZeroLinesOnlyForTheCurrentRecordWithText) {
    RecordTable legend = ThreeLineRecordA();
    // A count already present is kept at opening, so this record has three lines of text and a
    // count of 0.
    legend.At(1, 10) = "@0";
    {
        LegendNoteGrid grid(legend);
        EXPECT_EQ(grid.OnOK(), LegendNoteGrid::OkResult::Close);  // no current record
        grid.Click(1, 1);
        EXPECT_EQ(grid.OnOK(), LegendNoteGrid::OkResult::AskZeroLines);
        grid.Click(1, 2);  // an empty record: no question
        EXPECT_EQ(grid.OnOK(), LegendNoteGrid::OkResult::Close);
        grid.BeginEdit(1, 2);
        // OK during an edit only ends the edit; closing takes another OK.
        EXPECT_EQ(grid.OnOK(), LegendNoteGrid::OkResult::StillEditing);
        EXPECT_FALSE(grid.Editing());
    }
    legend.At(1, 10) = "@2";
    // The earlier grid holds its own copy, so the changed count is seen only by a grid built
    // afterwards.
    LegendNoteGrid grid(legend);
    grid.Click(2, 1);
    EXPECT_EQ(grid.OnOK(), LegendNoteGrid::OkResult::Close);
}

TEST(LegendNoteDlg, StoreWritesEveryCellAndCancelAsksOnlyAfterAnEdit) {
    RecordTable legend = ThreeLineRecordA();
    LegendNoteGrid grid(legend);
    // Filling the counts at opening does not count as an edit.
    EXPECT_FALSE(grid.CancelNeedsQuestion());
    grid.BeginEdit(2, 1);
    grid.SetEditText("");
    grid.EndEdit();
    EXPECT_TRUE(grid.CancelNeedsQuestion());
    EXPECT_EQ(legend.At(1, 2), "a2");  // nothing written before the store
    grid.Store(legend);
    // Store writes emptied cells too, so clearing a line in the grid clears it in the table.
    EXPECT_EQ(legend.At(1, 2), "");
    EXPECT_EQ(legend.At(1, 3), "a3");
}

TEST(LegendNoteDlg, StandardLegendFillsRecordsAToFOnly) {
    TempDir dir;
    // Each line is one record of ten fields, the last being its count. The blank third line ends
    // the reading before "late".
    const auto path = dir.Write("ClmObh.mst", "s1,s2,,,,,,,,@2\r\nt1,,,,,,,,,@1\r\n\r\nlate,,,,,,,,,@1\r\n");
    RecordTable legend('t', 12, 10);
    legend.At(7, 1) = "g";
    legend.At(2, 4) = "old";
    LegendNoteGrid grid(legend);
    EXPECT_TRUE(grid.LoadStandard(path));
    EXPECT_EQ(grid.Cell(1, 1), "s1");
    EXPECT_EQ(grid.Cell(10, 1), "@2");
    EXPECT_EQ(grid.Cell(1, 2), "t1");
    // Loading replaces the whole record, so "old" is gone although the file's field is empty.
    EXPECT_EQ(grid.Cell(4, 2), "");
    EXPECT_EQ(grid.Cell(1, 3), "");  // reading stops at the empty line
    EXPECT_EQ(grid.Cell(1, 7), "g");
    EXPECT_FALSE(grid.LoadStandard(dir.Path() / "missing.mst"));
    // A failed load leaves the cells as they were.
    EXPECT_EQ(grid.Cell(1, 1), "s1");
}
