/*
 * Edits rows whose six drawing options live in one number, attrValue_, from which both the checks
 * and the three mark columns are derived. Loading expands stored field 4 into marks plus the
 * number; showing a row turns the number back into checks; ReadExtraFields rebuilds number and
 * marks from the checks. Storing drops the marks, so list column 7 is the one that must be right.
 */
#include "kolv/entry/model/corerqdgrid.h"

#include <iterator>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/dialogtexts.h"

namespace {

constexpr int kOptionIds[6] = {corerqdid::kAutoDepth,      corerqdid::kPlotAtDepth,
                               corerqdid::kNoJoin,         corerqdid::kLineBackTop,
                               corerqdid::kLineBackBottom, corerqdid::kShowValue};

// Bits 0 and 5: auto depth and show the value.
constexpr int kDefaultAttributes = 33;

int Bit(int value, int bit) { return (value >> bit) & 1; }

}  // namespace

// For the value 41 (32 + 8 + 1) bit 3 gives "-", bit 4 gives "." and bit 5 gives "o".
std::string RqdMark(int attrValue, int bit) {
    if (!Bit(attrValue, bit)) return ".";
    return bit == 3 ? "-" : bit == 4 ? "_" : "o";
}

GridSpec CoreRqdGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = 200;
    const int widths[7] = {54, 52, 48, 36, 36, 38, 38};
    for (int k = 0; k < 7; ++k) gridSpec.columns.push_back({kCoreRqdHeaders[k], widths[k]});
    // The three {0, 0} entries are the mark columns, which are never typed; the number in the last
    // column has no edit control either.
    gridSpec.fields = {{1, corerqdid::kDepth},
                   {1, corerqdid::kLength},
                   {2, corerqdid::kRqd},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {2, 0}};
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[2].widest = kWidestPercent;
    // ~0 has every bit set, so this yields the set mark of the column rather than ".".
    for (int bit = 3; bit <= 5; ++bit) gridSpec.columns[bit].widest = RqdMark(~0, bit);
    gridSpec.columns[6].widest = AllBitsText(std::size(kOptionIds));
    gridSpec.keyCols = 3;
    gridSpec.nFields = 7;
    // Seven list columns shrink to four table fields; StoreRow and LoadRow hold the mapping
    // between them.
    gridSpec.storeFields = 4;
    gridSpec.depthStep = 1.0;
    gridSpec.proposesDepth = true;
    gridSpec.afterDepthFieldId = corerqdid::kLength;
    return gridSpec;
}

CoreRqdGrid::CoreRqdGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(CoreRqdGridSpec(), tables.CoreRqdTable, sink, pointer) {}

int CoreRqdGrid::ValuePlacement() const {
    if (Form().Checked(corerqdid::kPlaceAuto)) return 0;
    if (Form().Checked(corerqdid::kPlaceFixed)) return 1;
    return -1;
}

// A value other than 0 or 1 clears both radios, so the -1 that ValuePlacement returns for no
// choice can be passed back in.
void CoreRqdGrid::SetValuePlacement(int value) {
    Form().SetChecked(corerqdid::kPlaceAuto, value == 0 ? 1 : 0);
    Form().SetChecked(corerqdid::kPlaceFixed, value == 1 ? 1 : 0);
}

void CoreRqdGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    for (int c = 0; c < 3; ++c) PutListCell(List(), row - 1, c, table.At(row, c + 1), Sink());
    const std::string& flags = table.At(row, 4);
    // A text without a number counts as 0, so its three marks show as ".".
    const int value = IsNumericStart(flags) == 1 ? AtoI(flags) : 0;
    for (int bit = 3; bit <= 5; ++bit) {
        PutListCell(List(), row - 1, bit, RqdMark(value, bit), Sink());
    }
    // The text goes in as stored, not as the parsed value, so AfterShowRow can still tell a row
    // without a number from one with 0.
    PutListCell(List(), row - 1, 6, flags, Sink());
}

void CoreRqdGrid::ResetChecks() {
    // Unlike the core recovery grid, every reset switches auto depth on again.
    attrValue_ = kDefaultAttributes;
    SetOptionChecks();
}

void CoreRqdGrid::SetOptionChecks() {
    for (int b = 0; b < 6; ++b) Form().SetChecked(kOptionIds[b], Bit(attrValue_, b));
}

void CoreRqdGrid::ReadOptionChecks() {
    // Built up from zero, so bits above 5 that came from a cell do not survive a read of the
    // checks.
    attrValue_ = 0;
    for (int b = 0; b < 6; ++b) {
        if (Form().Checked(kOptionIds[b])) attrValue_ += 1 << b;
    }
}

void CoreRqdGrid::ShowExtraColumn(int row, int column) {
    const std::string& cell = Cell(row - 1, column - 1);
    // Column 7, counted from 1, holds the whole number; the mark columns need no reading of their
    // own.
    if (column == 7 && IsNumericStart(cell) == 1) {
        attrValue_ = AtoI(cell);
        SetOptionChecks();
    }
}

void CoreRqdGrid::AfterShowRow(int row, int column) {
    if (column == 1 && IsNumericStart(Cell(row - 1, 6)) != 1) {
        ReadOptionChecks();
        SetListCellText(List(), row - 1, 6, FormatInt(attrValue_));
    }
}

void CoreRqdGrid::ReadExtraFields() {
    ReadOptionChecks();
    // fieldText is indexed by column counted from 1, so bit 3 goes to index 4 and bit 5 to index
    // 6.
    for (int bit = 3; bit <= 5; ++bit) State().fieldText[bit + 1] = RqdMark(attrValue_, bit);
    State().fieldText[7] = FormatInt(attrValue_);
}

void CoreRqdGrid::OnControlClicked(int id) {
    switch (id) {
        case corerqdid::kPlotAtDepth:
        case corerqdid::kNoJoin:
        case corerqdid::kLineBackTop:
        case corerqdid::kLineBackBottom:
        case corerqdid::kShowValue:
            OnOptionCheck();
            return;
        // None of these changes the row at once: auto depth is picked up at the next
        // ReadOptionChecks, and the placement radios belong to the whole dialog.
        case corerqdid::kAutoDepth:
        case corerqdid::kPlaceAuto:
        case corerqdid::kPlaceFixed:
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void CoreRqdGrid::StoreRow(int k, const std::vector<std::string>& cells,
                           const std::string& depthText) {
    // Columns 4 to 6 are only marks of field 4; they are rebuilt at the next load.
    Table().At(k, 1) = depthText;
    Table().At(k, 2) = cells[1];
    Table().At(k, 3) = cells[2];
    // List index 6 lands in table field 4; indexes 3 to 5 are the marks and are skipped.
    Table().At(k, 4) = cells[6];
}
