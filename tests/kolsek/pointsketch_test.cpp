/*
 * Exercises the point editing buttons, the parsing of the insert number, and OK and Cancel. The
 * editor and the mouse editor hold no link to each other here; they meet in one SectionState,
 * where a button click sets the edit mode and number that the following press and release act on.
 * Sketch data is loaded from the work files before the first editor is opened.
 */
#include "kolsek/core/pointsketch.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectionfile.h"
#include "tests/support/tempdir.h"

namespace {

TEST(PointSketch, EachButtonSetsItsModeAndNotifies) {
    SectionState state;
    RecordingSink sink{MessageAnswer::Yes};
    PointSketchEditor editor(state, sink);
    int notices = 0;
    editor.SetChangedNotice([&] { ++notices; });
    const std::pair<int, int> buttons[] = {{pointid::kAdd, editmode::kAddPoint},
                                           {pointid::kInsert, editmode::kInsertPoint},
                                           {pointid::kMove, editmode::kMovePoint},
                                           {pointid::kDelete, editmode::kDeletePoint}};
    for (const auto& [id, mode] : buttons) {
        editor.OnClicked(id, "5");
        EXPECT_EQ(state.MouseEditMode, mode) << id;
    }
    EXPECT_EQ(notices, 4);
    EXPECT_EQ(state.CurrentPointNo, 5);

    // Hovering turns only the idle mode into a repaint; a chosen edit mode has to survive it, or
    // the pending click would be lost.
    state.MouseEditMode = editmode::kNone;
    editor.OnPointerOverWindow();
    EXPECT_EQ(state.MouseEditMode, editmode::kRepaintAll);
    state.MouseEditMode = editmode::kMovePoint;
    editor.OnPointerOverWindow();
    EXPECT_EQ(state.MouseEditMode, editmode::kMovePoint);
}

TEST(PointSketch, TheInsertNumberStaysAPointsNumber) {
    // Numbers from 1 to 200 pass through; text that is empty, not numeric or outside that range
    // gives 1, so "201" becomes 1 rather than 200.
    const std::pair<const char*, int> cases[] = {
        {"0", 1}, {"", 1}, {"201", 1}, {"-3", 1}, {"abc", 1}, {"1", 1}, {"200", 200}, {"17", 17}};
    for (const auto& [text, number] : cases) EXPECT_EQ(InsertPointNumber(text), number) << text;
}

TEST(PointSketch, OkWritesAndCancelUndoesThePointsAddedSince) {
    TempDir work;
    SectionState state;
    state.Work = SectionWorkFiles::In(work.Path());
    state.Line.DistanceScale = state.Line.DepthScale = 100;
    RecordingSink sink{MessageAnswer::Yes};
    LoadSketchData(state, state.Work);
    PointSketchEditor editor(state, sink);
    EXPECT_EQ(editor.OpenText(), "1");

    SectionMouseEditor mouse(state, sink);
    // The click must come before the press, since it selects the adding mode.
    editor.OnClicked(pointid::kAdd, editor.OpenText());
    mouse.Press(10.0, -1.0);
    mouse.Release(10.0, -1.0);
    editor.OnOk();
    EXPECT_EQ(state.MouseEditMode, editmode::kNone);

    PointSketchEditor again(state, sink);
    EXPECT_EQ(again.OpenText(), "2");  // where the view left it
    again.OnClicked(pointid::kAdd, again.OpenText());
    mouse.Press(20.0, -1.0);
    mouse.Release(20.0, -1.0);
    state.Layers.At(1, 5) = "1,2,";  // a layer change not confirmed
    EXPECT_FALSE(state.Points[2].IsEmpty());
    // Cancel returns to what the earlier OK left: point 1 stays, point 2 goes, and the layer cell
    // is emptied too.
    again.OnCancel();
    EXPECT_FALSE(state.Points[1].IsEmpty());
    EXPECT_TRUE(state.Points[2].IsEmpty());
    EXPECT_EQ(state.Layers.At(1, 5), "");
    EXPECT_EQ(state.CurrentPointNo, 1);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
