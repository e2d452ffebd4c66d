/*
 * Edits the mini-ram rows and keeps two settings beside them: the automatic depth step and the
 * graph-break flag. The flag has no text field, so it travels between its check box and column 4
 * through ShowExtraColumn and ReadExtraFields. The graph display choice lives only in its two
 * check marks.
 */
#include "kolv/entry/model/miniramgrid.h"

#include "common/numtext.h"
#include "logstore/logtables.h"
#include "resources/dialogtexts.h"

namespace {

constexpr double kStep = 0.2;

}  // namespace

GridSpec MiniRamGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = 120;
    const int widths[4] = {60, 60, 5, 60};
    for (int k = 0; k < 4; ++k) gridSpec.columns.push_back({kMiniRamHeaders[k], widths[k]});
    // The flag column has control id 0 because a check box stands for it.
    gridSpec.fields = {{1, miniramid::kDepth}, {2, miniramid::kNd}, {1, miniramid::kThird}, {1, 0}};
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[3].widest = kWidestFlag;
    gridSpec.keyCols = 2;
    gridSpec.nFields = 4;
    gridSpec.storeFields = 4;
    gridSpec.depthStep = kStep;
    gridSpec.proposesDepth = true;
    gridSpec.afterDepthFieldId = miniramid::kNd;
    gridSpec.overwriteFormatsDepth = true;
    return gridSpec;
}

MiniRamGrid::MiniRamGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(MiniRamGridSpec(), tables.MiniRamTable, sink, pointer) {
    // Neither choice is marked until a caller sets one.
    SetGraphDisplay(-1);
}

int MiniRamGrid::GraphDisplay() const {
    if (Form().Checked(miniramid::kGraphHide)) return 0;
    if (Form().Checked(miniramid::kGraphShow)) return 1;
    return -1;
}

// A value other than 0 or 1 clears both marks, which GraphDisplay reads back as -1.
void MiniRamGrid::SetGraphDisplay(int value) {
    Form().SetChecked(miniramid::kGraphHide, value == 0 ? 1 : 0);
    Form().SetChecked(miniramid::kGraphShow, value == 1 ? 1 : 0);
}

void MiniRamGrid::AfterLoad() {
    Form().SetChecked(miniramid::kStep02, 1);
    Form().SetChecked(miniramid::kStepNone, 0);
    // Each load returns to the 0.2 step, whatever was chosen before; the marks above must agree
    // with it.
    step_ = kStep;
    Form().Enable(miniramid::kThird, false);
    Form().hidden[miniramid::kThird] = true;
    ResetChecks();
}

void MiniRamGrid::ResetChecks() {
    graphBreak_ = 0;
    Form().SetChecked(miniramid::kGraphBreak, 0);
}

void MiniRamGrid::ShowExtraColumn(int row, int column) {
    if (column == 4) {
        // Row and column count from 1 here but from 0 in Cell, so column 4 of row 1 is Cell(0, 3).
        // A non-zero number counts as a set flag.
        graphBreak_ = AtoI(Cell(row - 1, 3)) != 0 ? 1 : 0;
        Form().SetChecked(miniramid::kGraphBreak, graphBreak_);
    }
}

void MiniRamGrid::ReadExtraFields() { State().fieldText[4] = FormatInt(graphBreak_); }

void MiniRamGrid::OnControlClicked(int id) {
    switch (id) {
        case miniramid::kGraphBreak:
            graphBreak_ = Form().Checked(miniramid::kGraphBreak) ? 1 : 0;
            OnOptionCheck();
            return;
        case miniramid::kStep02:
        case miniramid::kStepNone:
            // A step of 0 makes AutoDepthOn false, so no separate switch is needed.
            step_ = id == miniramid::kStep02 ? kStep : 0.0;
            Form().SetChecked(miniramid::kStep02, id == miniramid::kStep02 ? 1 : 0);
            Form().SetChecked(miniramid::kStepNone, id == miniramid::kStepNone ? 1 : 0);
            return;
        case miniramid::kGraphHide:
        case miniramid::kGraphShow:
            SetGraphDisplay(id == miniramid::kGraphShow ? 1 : 0);
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}
