/*
 * Edits rows whose fourth column packs three check boxes into one number. Showing a row carries
 * its cells into position_, bits_ and attrValue_ and from there to the radios and checks; entering
 * a row runs the other way, from the controls through ReadExtraFields into the field texts. The
 * members are caches of the controls, so whoever changes a check in code must keep bits_ and
 * attrValue_ in step.
 */
#include "kolv/entry/model/corerecoverygrid.h"

#include <iterator>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/dialogtexts.h"

namespace {

// The order is the bit order: the check at index b stands for bit b of the stored number.
constexpr int kOptionIds[3] = {corerecid::kAutoDepth, corerecid::kPlotAtDepth, corerecid::kNoJoin};

}  // namespace

GridSpec CoreRecoveryGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = 200;
    gridSpec.columns = {{kCoreRecoveryHeaders[0], 54},
                    {kCoreRecoveryHeaders[1], 54},
                    {kCoreRecoveryHeaders[2], 40},
                    {kCoreRecoveryHeaders[3], 36}};
    // Columns 3 and 4 name no edit control; their texts come from the radios and checks through
    // ReadExtraFields.
    gridSpec.fields = {{1, corerecid::kDepth}, {2, corerecid::kRate}, {2, 0}, {0, 0}};
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[1].widest = kWidestPercent;
    gridSpec.columns[2].widest = WidestOf(kCoreRecoveryPositionWords);
    gridSpec.columns[3].widest = AllBitsText(std::size(kOptionIds));
    gridSpec.keyCols = 4;
    gridSpec.nFields = 4;
    gridSpec.storeFields = 4;
    gridSpec.depthStep = 1.0;
    gridSpec.proposesDepth = true;
    gridSpec.afterDepthFieldId = corerecid::kRate;
    return gridSpec;
}

CoreRecoveryGrid::CoreRecoveryGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(CoreRecoveryGridSpec(), tables.CoreRecoveryTable, sink, pointer) {}

void CoreRecoveryGrid::AfterLoad() {
    // Must come before ResetChecks, which leaves bits_[0] alone and copies it to the box.
    bits_[0] = 1;  // the dialog opens with auto depth on
    ResetChecks();
    EnablePositionRadios();
}

void CoreRecoveryGrid::ResetChecks() {
    // Auto depth keeps its variable (not the box, which may have been clicked).
    bits_[1] = bits_[2] = 0;
    SetOptionChecks();
    position_ = 2;
    SetPositionRadio(Form(), position_);
    attrValue_ = bits_[0] + 2 * bits_[1] + 4 * bits_[2];
}

void CoreRecoveryGrid::SetOptionChecks() {
    for (int b = 0; b < 3; ++b) Form().SetChecked(kOptionIds[b], bits_[b]);
}

void CoreRecoveryGrid::ReadOptionChecks() {
    for (int b = 0; b < 3; ++b) bits_[b] = Form().Checked(kOptionIds[b]) ? 1 : 0;
    // Auto depth with no joining gives 1 + 0 + 4 = 5.
    attrValue_ = bits_[0] + 2 * bits_[1] + 4 * bits_[2];
}

void CoreRecoveryGrid::EnablePositionRadios() {
    const bool enable = Form().Checked(corerecid::kAllAtRightEdge) == 0;
    for (int id : gridid::kPositionRadios) Form().Enable(id, enable);
}

void CoreRecoveryGrid::ShowExtraColumn(int row, int column) {
    const std::string& cell = Cell(row - 1, column - 1);
    if (column == 3) {
        // A cell such as "1 横" gives 1; a cell that does not start with a number falls back to 2,
        // the same default that StoreRow writes.
        position_ = IsNumericStart(cell) == 1 ? AtoI(cell) : 2;
        SetPositionRadio(Form(), position_);
    } else if (column == 4 && IsNumericStart(cell) == 1) {
        // Unpacks the number bit by bit: 5 becomes 1, 0, 1. A cell without a number leaves the
        // checks as they were.
        attrValue_ = AtoI(cell);
        for (int b = 0; b < 3; ++b) bits_[b] = (attrValue_ >> b) & 1;
        SetOptionChecks();
    }
}

void CoreRecoveryGrid::AfterShowRow(int row, int column) {
    // Row and column count from 1 here but list cells from 0, so index 3 is the options number. A
    // row that has none yet takes the current checks.
    if (column == 1 && IsNumericStart(Cell(row - 1, 3)) != 1) {
        ReadOptionChecks();
        SetListCellText(List(), row - 1, 3, FormatInt(attrValue_));
    }
}

void CoreRecoveryGrid::ReadExtraFields() {
    // position_ may hold whatever number stood in a cell, so it is limited to 0..2 before it
    // indexes the word table.
    const int shown = position_ >= 0 && position_ <= 2 ? position_ : 0;
    State().fieldText[3] = kCoreRecoveryPositionWords[shown];
    ReadOptionChecks();
    State().fieldText[4] = FormatInt(attrValue_);
}

void CoreRecoveryGrid::OnControlClicked(int id) {
    switch (id) {
        case corerecid::kPlotAtDepth:
        case corerecid::kNoJoin:
            OnOptionCheck();
            return;
        case gridid::kPositionAbove:
        case gridid::kPositionBeside:
        case gridid::kPositionBelow:
            // Set before OnOptionCheck, because ReadExtraFields takes the position from this
            // member and not from the radios.
            position_ = CheckPositionRadio(id);
            OnOptionCheck();
            return;
        case corerecid::kAllAtRightEdge:
            EnablePositionRadios();
            return;
        case corerecid::kAutoDepth:
            return;  // read with the other options only
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void CoreRecoveryGrid::StoreRow(int k, const std::vector<std::string>& cells,
                                const std::string& depthText) {
    ListGridEditor::StoreRow(k, cells, depthText);
    if (IsNumericStart(Table().At(k, 3)) != 1) Table().At(k, 3) = "2";
}
