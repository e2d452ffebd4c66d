/*
 * Button presses become an edit mode in the shared section state, and OK or Cancel ends that mode
 * before the sketch work file is written or read back.
 */
#include "kolsek/core/pointsketch.h"

#include "common/numtext.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectionfile.h"

int InsertPointNumber(const std::string& text) {
    const int n = AtoI(text);
    return n < 1 || n > kSketchPointCount ? 1 : n;
}

std::string PointSketchEditor::OpenText() const { return FormatInt(state_.CurrentPointNo); }

void PointSketchEditor::OnClicked(int id, const std::string& numberText) {
    switch (id) {
        case pointid::kAdd:
            state_.MouseEditMode = editmode::kAddPoint;
            break;
        case pointid::kInsert:
            state_.MouseEditMode = editmode::kInsertPoint;
            // The number text counts for this button alone: "200" is kept, "201" or "0" stores 1,
            // and the other modes leave CurrentPointNo as it was.
            state_.CurrentPointNo = InsertPointNumber(numberText);
            break;
        case pointid::kMove:
            state_.MouseEditMode = editmode::kMovePoint;
            break;
        case pointid::kDelete:
            state_.MouseEditMode = editmode::kDeletePoint;
            break;
        default:
            // An id that is no mode button returns here, skipping the notice below.
            return;
    }
    Changed();
}

void PointSketchEditor::OnOk() {
    state_.MouseEditMode = editmode::kNone;
    WriteSketchPointsLayers(state_, state_.Work, sink_);
    state_.Modified = true;
    Changed();
}

void PointSketchEditor::OnCancel() {
    state_.MouseEditMode = editmode::kNone;
    ReadSketchPointsLayers(state_, state_.Work);
    Changed();
}

void PointSketchEditor::OnPointerOverWindow() {
    // Replaces the idle mode only, so a chosen button's mode survives the pointer; further calls
    // do nothing until the mode is idle again.
    if (state_.MouseEditMode == editmode::kNone) state_.MouseEditMode = editmode::kRepaintAll;
}
