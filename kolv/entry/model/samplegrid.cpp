/*
 * Edits samples as nine list cells of which six are stored, since three cells merely spell out
 * bits of the flags. LoadRow expands the flags into marks, ShowExtraColumn sets the radios and
 * checks from them, and ReadExtraFields builds marks and flags again from the form. The radio
 * choice lives in disturbed_ between these steps, so whatever changes the radios must change it
 * too. CopyNValueDepths goes round the input fields and writes new rows from the penetration tests
 * straight into the list.
 */
#include "kolv/entry/model/samplegrid.h"

#include <cmath>

#include "common/depthcompare.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/penetration.h"
#include "logstore/phrasemaster.h"
#include "resources/layerdialogtexts.h"

namespace {

constexpr int kColumns = 9;
constexpr int kFlagsColumn = 9;
constexpr int kMsgSameDepthAdd = 3999;
constexpr int kMsgNoMoreData = 4001;

// A cell that does not start with a number, such as an empty one, counts as 0: undisturbed and
// without lines.
int FlagsOf(const std::string& cell) { return StartsWithNumber(cell) ? AtoI(cell) : 0; }

// The display columns 5, 7 and 8 of a flag value.
std::string DisturbedMark(int flags) { return (flags & 1) ? "1" : "0"; }
std::string LineMark(bool set) { return set ? "-" : "."; }

}  // namespace

GridSpec SampleGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 200;
    const int widths[kColumns] = {60, 60, 92, 60, 50, 120, 24, 24, 38};
    for (int k = 0; k < kColumns; ++k) gridSpec.columns.push_back({kSampleHeaders[k], widths[k]});
    gridSpec.fields = {{1, sampleid::kTop},    {1, sampleid::kBottom}, {1, sampleid::kNumber},
                       {1, sampleid::kMethod}, {1, 0},                 {2, sampleid::kTests},
                       {1, 0},                 {1, 0},                 {1, 0}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.columns[1].widest = kWidestKeptDepth;
    gridSpec.columns[3].widest = WidestOf(kSampleMethods);
    gridSpec.columns[4].widest = DisturbedMark(1);
    gridSpec.columns[6].widest = LineMark(true);
    gridSpec.columns[7].widest = LineMark(true);
    gridSpec.columns[kFlagsColumn - 1].widest = AllBitsText(3);  // disturbed, top and bottom line
    gridSpec.keyCols = kColumns;
    gridSpec.nFields = kColumns;
    gridSpec.storeFields = 6;
    gridSpec.overwriteFormatsDepth = true;
    return gridSpec;
}

SampleGrid::SampleGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                       std::filesystem::path sitMasterPath)
    : ListGridEditor(SampleGridSpec(), tables.SampleTable, sink, pointer),
      nValues_(tables.NValueTable),
      sitMasterPath_(std::move(sitMasterPath)) {}

void SampleGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    // Field 6 holds the flags. A stored 5 is 1 + 4, so column 5 shows "1", column 7 "." and column
    // 8 "-", while column 9 keeps the text as stored.
    const int flags = FlagsOf(table.At(row, 6));
    const std::string cells[kColumns] = {
        table.At(row, 1),    table.At(row, 2),         table.At(row, 3),
        table.At(row, 4),    DisturbedMark(flags),     table.At(row, 5),
        LineMark(flags & 2), LineMark((flags & 4) != 0), table.At(row, 6)};
    for (int c = 0; c < kColumns; ++c) PutListCell(List(), row - 1, c, cells[c], Sink());
}

void SampleGrid::AfterLoad() {
    Form().entries[sampleid::kMethod] =
        std::vector<std::string>(std::begin(kSampleMethods), std::end(kSampleMethods));
    Form().entries[sampleid::kTestList] = PhraseListEntries(sitMasterPath_, 1, &Sink());
    // ResetChecks leaves the two line checks alone, so they are cleared here when a table is
    // loaded.
    Form().SetChecked(sampleid::kTopLine, 0);
    Form().SetChecked(sampleid::kBottomLine, 0);
    ResetChecks();
}

// Only the radios: the two depth-line checks keep their state after an add.
void SampleGrid::ResetChecks() {
    disturbed_ = 0;
    Form().SetChecked(sampleid::kUndisturbed, 1);
    Form().SetChecked(sampleid::kDisturbed, 0);
}

void SampleGrid::ShowExtraColumn(int row, int column) {
    if (column != kFlagsColumn) return;  // the other flag columns only show
    // Row and column count from 1 here, the cells from 0.
    const int flags = FlagsOf(Cell(row - 1, column - 1));
    disturbed_ = flags & 1;
    Form().SetChecked(sampleid::kUndisturbed, disturbed_ ? 0 : 1);
    Form().SetChecked(sampleid::kDisturbed, disturbed_);
    Form().SetChecked(sampleid::kTopLine, (flags & 2) ? 1 : 0);
    Form().SetChecked(sampleid::kBottomLine, (flags & 4) ? 1 : 0);
}

void SampleGrid::ReadExtraFields() {
    // Each check is reduced to 0 or 1 before it is weighted, so the sum sets exactly the wanted
    // bits: disturbed with a bottom line gives 1 + 0 + 4 = 5.
    const int flags = disturbed_ + 2 * (Form().Checked(sampleid::kTopLine) ? 1 : 0) +
                      4 * (Form().Checked(sampleid::kBottomLine) ? 1 : 0);
    std::vector<std::string>& text = State().fieldText;
    // fieldText is indexed by column number from 1, so these are the list columns 5, 7, 8 and 9.
    text[5] = DisturbedMark(flags);
    text[7] = LineMark(flags & 2);
    text[8] = LineMark((flags & 4) != 0);
    text[9] = FormatInt(flags);
}

bool SampleGrid::ValidateFields(int count, bool show) {
    if (!ListGridEditor::ValidateFields(count, show)) return false;
    // The sample column ends at the first row without both depths, so a
    // bottom that is not a number is refused rather than stored as 0.00.
    if (!StartsWithNumber(State().fieldText[2])) {
        // Without show the bottom is refused just the same, only silently.
        if (show) Sink().Show(903);
        return false;
    }
    return true;
}

// The mark holds for one write: WriteFieldsToRow reads it and clears it.
void SampleGrid::BeforeUpdateRow(int) { updatingRow_ = true; }

void SampleGrid::WriteFieldsToRow(int listRow) {
    std::vector<std::string>& text = State().fieldText;
    // The text is changed in place before the base class writes the fields, so the formatted
    // bottom is what reaches the list.
    if (!updatingRow_) text[2] = DepthText2(text[2]);
    updatingRow_ = false;
    ListGridEditor::WriteFieldsToRow(listRow);
}

void SampleGrid::OnControlClicked(int id) {
    switch (id) {
        case sampleid::kUndisturbed:
        case sampleid::kDisturbed:
            // ReadExtraFields takes the state from disturbed_ and not from the radios, so it is
            // set together with them before OnOptionCheck runs.
            disturbed_ = id == sampleid::kDisturbed ? 1 : 0;
            Form().SetChecked(sampleid::kUndisturbed, 1 - disturbed_);
            Form().SetChecked(sampleid::kDisturbed, disturbed_);
            OnOptionCheck();
            return;
        case sampleid::kTopLine:
        case sampleid::kBottomLine:
            OnOptionCheck();
            return;
        case sampleid::kCopyNValueDepths:
            CopyNValueDepths();
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void SampleGrid::OnListBoxSelChange(int id, int index) {
    if (id != sampleid::kTestList) return;
    const std::vector<std::string>& entries = Form().entries[id];
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    // The entry is appended to the text already there with nothing put between, so several picks
    // build up one tests text.
    Form().SetText(sampleid::kTests, Form().Text(sampleid::kTests) + entries[index]);
    // Handles the new text as if the user had left the tests field.
    OnControlKillFocus(sampleid::kTests);
}

void SampleGrid::CopyNValueDepths() {
    const int filled = CountFilledRows();
    const int maxRows = ListSpec().maxRows;
    // A full list is refused before anything is written. If it fills up during the copy, the same
    // message ends the loop and the rows added so far stay.
    if (filled >= maxRows) {
        Sink().Show(kMsgNoMoreData);
        return;
    }
    // Only the rows present before the copy are searched for equal depths.
    std::vector<double> present;
    // Stopping at the first row without a numeric depth keeps the index in present equal to the
    // list row, which the question below relies on to quote the cell.
    for (int row = 0; row < filled && StartsWithNumber(Cell(row, 0)); ++row) {
        present.push_back(AtoF(Cell(row, 0)));
    }
    int next = filled;  // list row of the next new sample
    // The tests are read up to the first record without a numeric depth; records after such a gap
    // are not copied.
    for (int r = 1; r <= nValues_.RowBound() && StartsWithNumber(nValues_.At(r, 1)); ++r) {
        if (next >= maxRows) {
            Sink().Show(kMsgNoMoreData);
            break;
        }
        const std::string& depthText = nValues_.At(r, 1);
        const double depth = AtoF(depthText);
        MessageAnswer answer = MessageAnswer::Yes;
        for (size_t i = 0; i < present.size(); ++i) {
            if (SameDepth(present[i], depth)) {
                answer = Sink().Show(kMsgSameDepthAdd, Cell(static_cast<int>(i), 0),
                                     MessageButtons::YesNoCancel);
                // One equal depth is enough to ask, so a test raises at most one question however
                // many rows share its depth.
                break;
            }
        }
        // Cancel ends the copy but keeps the rows already added; No leaves out this test alone.
        if (answer == MessageAnswer::Cancel) break;
        if (answer == MessageAnswer::No) continue;
        const int penetrationCm = ParsePenetration(nValues_.At(r, 2), kStandardPenetrationCm);
        SetListCellText(List(), next, 0, depthText);
        // The bottom is the top plus the penetration in metres: 3.00 with 45 cm gives "3.45". The
        // top keeps the text of the test record.
        SetListCellText(List(), next, 1, FormatFixed(depth + penetrationCm / 100.0, 2));
        // A copied sample is disturbed: the mark and the stored flags say so.
        SetListCellText(List(), next, 4, "1");
        SetListCellText(List(), next, kFlagsColumn - 1, "1");
        ScrollDownToShow(next);
        State().modified = 1;
        ++next;
    }
    // Also reached after a cancel or a list that filled up, but not when the list was full from
    // the start.
    Form().focusRequest = ListSpec().depthFieldId;
}

void SampleGrid::StoreRow(int k, const std::vector<std::string>& cells,
                          const std::string& depthText) {
    // Cells count from 0 and fields from 1. Cells 4, 6 and 7 are left out because LoadRow derives
    // them from the flags, so tests come from cell 5 and flags from cell 8.
    RecordTable& table = Table();
    table.At(k, 1) = depthText;
    table.At(k, 2) = cells[1];
    table.At(k, 3) = cells[2];
    table.At(k, 4) = cells[3];
    table.At(k, 5) = cells[5];
    table.At(k, 6) = cells[kFlagsColumn - 1];
}
