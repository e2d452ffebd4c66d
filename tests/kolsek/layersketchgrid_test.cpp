/*
 * Checks the list in which the layers of a section sketch are edited. Layers come from the section
 * state into a fixed set of rows, are changed there through the fields, the buttons, cell editing
 * or picks on the figure, and go back into the state renumbered in list order. Refresh and some
 * edits store at once so that the figure follows, OK also writes the work file, and Cancel reads
 * that file again. Opening, picking and closing also switch the state's mouse mode, which the
 * figure's mouse editor shares.
 */
#include "kolsek/core/layersketchgrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectionfile.h"
#include "tests/support/tempdir.h"

namespace {

class LayerSketch : public ::testing::Test {
protected:
    TempDir work;
    SectionState state;
    RecordingSink sink{MessageAnswer::Yes};
    MemoryPointerCounter pointer;
    // Built on state, sink and pointer, so it is declared after them and destroyed before them.
    std::unique_ptr<LayerSketchGrid> grid;
    int notices = 0;

    void SetUp() override { state.Work = SectionWorkFiles::In(work.Path()); }
    // Fills one layer record: field 1 the number, 2 the colour, 3 the hatch, 4 the line flag and 5
    // the outline. The outline decides whether the record counts as a layer.
    void SetLayer(int n, const char* outline, const char* colour = "0x0000ff",
                  const char* hatch = "1 ／", const char* line = "1") {
        state.Layers.At(n, 1) = std::to_string(n);
        state.Layers.At(n, 2) = colour;
        state.Layers.At(n, 3) = hatch;
        state.Layers.At(n, 4) = line;
        state.Layers.At(n, 5) = outline;
    }
    // A second call acts like reopening the dialog on the same state. The old grid is gone by the
    // time Load runs, and edits it had not stored go with it.
    void Open() {
        grid = std::make_unique<LayerSketchGrid>(state, sink, pointer);
        grid->SetChangedNotice([this] { ++notices; });
        grid->Load(GridOptions{});
    }
    // Setting the selection is not enough: the click handler is what makes the row current and
    // fills the fields.
    void Select(int row) {
        grid->List().SetSelected(row, true);
        grid->OnGridClick();
    }
};

TEST_F(LayerSketch, OpensWithTwentyNumberedRowsAndTheNextRowCurrent) {
    SetLayer(1, "1,2,3,");
    SetLayer(2, "4,5,6,");
    state.Layers.At(3, 4) = "1";  // a line flag without an outline is no layer
    Open();
    EXPECT_EQ(grid->List().ItemCount(), kSketchLayerCount);
    EXPECT_EQ(grid->Cell(19, 0), "20");
    EXPECT_EQ(grid->Cell(2, 1), "");
    // curRow counts from 1, with 0 for no current row, while the rows given to Cell count from 0.
    EXPECT_EQ(grid->State().curRow, 3);
    EXPECT_EQ(grid->Form().Text(layerid::kNo), "3");
    EXPECT_EQ(state.MouseEditMode, editmode::kLayerEditor);

    // With every layer drawn there is no next one.
    for (int n = 3; n <= kSketchLayerCount; ++n) SetLayer(n, "1,2,3,");
    Open();
    EXPECT_EQ(grid->Form().Text(layerid::kNo), "");
}

TEST_F(LayerSketch, ALongOutlineShowsFiftyCharactersAndIsStoredWhole) {
    std::string outline;
    // 9 numbers of 2 characters and 31 of 3 give 111 characters, well over what a cell shows.
    for (int n = 1; n <= 40; ++n) outline += std::to_string(n) + ",";
    ASSERT_GT(outline.size(), kShownOutlineChars);
    SetLayer(1, outline.c_str());
    Open();
    // The cell holds a shortened text, so the whole outline has to be kept apart from it. Storing
    // from the cell would cut the layer's points off.
    EXPECT_EQ(grid->Cell(0, 1), outline.substr(0, kShownOutlineChars));
    Select(0);
    EXPECT_EQ(grid->Form().Text(layerid::kOutline), outline);
    EXPECT_EQ(state.LayerOutlineText, outline);
    EXPECT_EQ(grid->Form().Checked(layerid::kLine), 1);
    grid->OnControlClicked(gridid::kOk);
    EXPECT_EQ(grid->CloseResult(), GridClose::Ok);
    EXPECT_EQ(state.Layers.At(1, 5), outline);
    // The work file holds it too.
    SectionState reread;
    // A fresh state is filled from disk, so the check cannot be met by what is still in memory.
    ReadSketchPointsLayers(reread, state.Work);
    EXPECT_EQ(reread.Layers.At(1, 5), outline);
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
}

TEST_F(LayerSketch, StoringRenumbersInListOrderAndSkipsRowsWithoutOutline) {
    SetLayer(1, "1,2,3,", "0x000001", "1 ／", "1");
    SetLayer(2, "4,5,6,", "0x000002", "2 ＼", "0");
    SetLayer(3, "7,8,9,", "0x000003", "3 ×", "1");
    Open();
    Select(2);
    // Moving a row swaps it with its neighbour and takes the current row along. The numbers are
    // left as they were, so row 1 still reads "3" until the list is stored.
    grid->OnControlClicked(layerid::kUp);  // layer 3 above layer 2, and still current
    EXPECT_EQ(grid->Cell(1, 0), "3");
    EXPECT_EQ(grid->State().curRow, 2);
    grid->OnControlClicked(layerid::kRefresh);
    // Field 1 is given anew by place, while the other four fields travel with their row.
    const std::vector<std::string> second = {"2", "0x000003", "3 ×", "1", "7,8,9,"};
    const std::vector<std::string> third = {"3", "0x000002", "2 ＼", "0", "4,5,6,"};
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(state.Layers.At(2, f), second[f - 1]) << f;
        EXPECT_EQ(state.Layers.At(3, f), third[f - 1]) << f;
    }
    EXPECT_GT(notices, 0);

    // A row with a colour but no outline is skipped; the layers after it move up.
    grid->List().SetItemText(0, 1, "");
    grid->OnControlClicked(layerid::kRefresh);
    EXPECT_EQ(state.Layers.At(1, 1), "1");
    EXPECT_EQ(state.Layers.At(1, 5), "7,8,9,");
    EXPECT_EQ(state.Layers.At(2, 1), "2");
    EXPECT_EQ(state.Layers.At(2, 5), "4,5,6,");
    // The record left over at the end has to be emptied, or "4,5,6," would be there twice, as
    // layers 2 and 3.
    EXPECT_EQ(state.Layers.At(3, 5), "");
}

TEST_F(LayerSketch, WritingTheFieldsIntoTheRowOfTheShownNumber) {
    Open();
    // The row after the last layer is current: the fields go into row 1.
    grid->Form().SetText(layerid::kOutline, "1,2,4,5,9");
    grid->Form().SetText(layerid::kColour, "255");
    grid->Form().SetText(layerid::kHatch, "3 ×");
    grid->OnControlClicked(layerid::kWrite);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(grid->Cell(0, 1), "1,2,4,5,9");
    // The line check was not set, and it is written as "0" rather than left blank.
    EXPECT_EQ(grid->Cell(0, 4), "0");
    EXPECT_EQ(grid->Form().Text(layerid::kOutline), "");
    EXPECT_EQ(grid->State().curRow, 0);

    // An outline longer than the list shows is written whole.
    std::string outline;
    // 9 numbers of 2 characters and 21 of 3 give 81 characters, so the list has to shorten this
    // one as well.
    for (int n = 1; n <= 30; ++n) outline += std::to_string(n) + ",";
    // A write leaves no row current, so a row has to be selected again before the next one.
    Select(1);
    grid->Form().SetText(layerid::kOutline, outline);
    grid->Form().SetText(layerid::kColour, "255");
    grid->OnControlClicked(layerid::kWrite);
    grid->OnControlClicked(layerid::kRefresh);
    EXPECT_EQ(state.Layers.At(2, 5), outline);

    struct Refusal {
        const char* no;
        const char* outline;
        const char* colour;
        int message;
    };
    // An empty outline and a colour that is no number share message 4009. Row 25 does not exist in
    // a list of twenty and gives 907.
    const Refusal refusals[] = {
        {"1", "", "255", 4009},
        {"1", "1,2", "red", 4009},
        {"25", "1,2", "255", 907},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        // Each pass needs a current row, otherwise the write would stop at message 905 before it
        // looked at the fields.
        Select(0);
        sink.messages.clear();
        grid->Form().SetText(layerid::kNo, r.no);
        grid->Form().SetText(layerid::kOutline, r.outline);
        grid->Form().SetText(layerid::kColour, r.colour);
        grid->OnControlClicked(layerid::kWrite);
        EXPECT_EQ(sink.Ids(), std::vector<int>{r.message});
        EXPECT_EQ(grid->Cell(0, 1), "1,2,4,5,9");
    }
    // No row is current after a write.
    sink.messages.clear();
    grid->OnControlClicked(layerid::kWrite);
    EXPECT_EQ(sink.Ids(), std::vector<int>{905});
}

TEST_F(LayerSketch, ColourDialogAndLiveUpdate) {
    SetLayer(1, "1,2,3,", "255");
    Open();
    Select(0);
    EXPECT_EQ(StrToLAuto(grid->Form().Text(layerid::kColour)), 255);
    // The chosen colour is written as six hexadecimal digits, so 255, stored here as decimal text,
    // becomes "0x0000ff".
    grid->OnColourChosen(StrToLAuto(grid->Form().Text(layerid::kColour)));
    EXPECT_EQ(grid->Form().Text(layerid::kColour), "0x0000ff");
    EXPECT_EQ(grid->CurrentColour(), 255);
    // The live update rewrote the row and the figure.
    EXPECT_EQ(grid->Cell(0, 2), "0x0000ff");
    // The state has the new text without Refresh or OK, as the figure is drawn from it.
    EXPECT_EQ(state.Layers.At(1, 2), "0x0000ff");
}

TEST_F(LayerSketch, TheOutlineIsPickedOnTheFigure) {
    state.Line.DistanceScale = 100;
    state.Line.DepthScale = 100;
    // The place in Points is the number that goes into the outline, so picks at x = 30, 50 and 90
    // should add 4, 5 and 9.
    state.Points[4] = SketchPoint{30.0, -2.0};
    state.Points[5] = SketchPoint{50.0, -2.0};
    state.Points[9] = SketchPoint{90.0, -2.0};
    Open();
    grid->Form().SetText(layerid::kOutline, "1,2");
    grid->Form().SetText(layerid::kColour, "0x00ff00");
    // Giving the outline field the focus is what turns mouse clicks on the figure into picks.
    grid->OnControlSetFocus(layerid::kOutline);
    EXPECT_EQ(state.MouseEditMode, editmode::kPickOutline);
    // The mouse editor adds each pick to this text in the state and knows nothing of the form.
    // ShowOutlineText then brings the result into the field.
    state.LayerOutlineText = "1,2";
    SectionMouseEditor mouse(state, sink);
    for (const double x : {30.0, 50.0, 90.0}) {
        mouse.Press(x, -2.0);
        if (mouse.Release(x, -2.0).outlineChanged) grid->ShowOutlineText();
    }
    EXPECT_EQ(grid->Form().Text(layerid::kOutline), "1,2,4,5,9");
    // Leaving the field writes the outline into the current row and the state, and ends the
    // picking.
    grid->OnControlKillFocus(layerid::kOutline);
    EXPECT_EQ(grid->Cell(0, 1), "1,2,4,5,9");
    EXPECT_EQ(state.Layers.At(1, 5), "1,2,4,5,9");
    EXPECT_EQ(state.MouseEditMode, editmode::kLayerEditor);
}

TEST_F(LayerSketch, DoubleClicksAndTheDeleteQuestion) {
    SetLayer(1, "1,2,3,");
    SetLayer(2, "4,5,6,");
    Open();
    // The outline column cannot be edited in its cell, which may show a shortened text, and
    // answers with message 803. The number column opens no editor, while the colour column does.
    grid->OnGridDblClk(0, 1);
    EXPECT_EQ(sink.Ids(), std::vector<int>{803});
    grid->OnGridDblClk(0, 0);
    EXPECT_FALSE(grid->Editor().visible);
    grid->OnGridDblClk(0, 2);
    EXPECT_TRUE(grid->Editor().visible);
    grid->OnCellEditKillFocus();

    sink.messages.clear();
    Select(0);
    grid->OnControlClicked(layerid::kDelete);
    Select(1);
    // The answer given for the first row holds for the second, so a run of deletions is not
    // interrupted each time.
    grid->OnControlClicked(layerid::kDelete);
    ASSERT_EQ(sink.messages.size(), 1u);  // asked once a run
    EXPECT_NE(sink.messages[0].text.find("(1)No.1 1,2,3,"), std::string::npos);
    // Deleting empties the row but leaves its number and place, so the list keeps its twenty rows.
    EXPECT_EQ(grid->Cell(1, 0), "2");
    EXPECT_EQ(grid->Cell(1, 1), "");
}

TEST_F(LayerSketch, CancelReadsPointsAndLayersAgain) {
    SetLayer(1, "1,2,3,");
    state.Points[1] = SketchPoint{10.0, -1.0};
    // This is the state Cancel goes back to, so it has to be on disk before the grid is opened.
    ASSERT_TRUE(WriteSketchPointsLayers(state, state.Work, sink));
    Open();
    state.Points[2] = SketchPoint{20.0, -1.0};  // a point added meanwhile
    Select(0);
    grid->OnControlClicked(layerid::kDelete);

    // A second grid on the same state answers No: after a change Cancel asks with message 132, and
    // No leaves the dialog open.
    RecordingSink refuse{MessageAnswer::No};
    LayerSketchGrid kept(state, refuse, pointer);
    kept.Load(GridOptions{});
    kept.List().SetSelected(0, true);
    kept.OnGridClick();
    kept.OnControlClicked(layerid::kDown);
    kept.OnCancel();
    EXPECT_EQ(refuse.Ids(), std::vector<int>{132});
    EXPECT_EQ(kept.CloseResult(), GridClose::None);

    grid->OnCancel();
    EXPECT_EQ(grid->CloseResult(), GridClose::Cancel);
    EXPECT_EQ(state.Layers.At(1, 5), "1,2,3,");
    // Points and layers are read back together, so point 2, added after the file was written,
    // disappears with the layer edits.
    EXPECT_TRUE(state.Points[2].IsEmpty());
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);
}

}  // namespace
