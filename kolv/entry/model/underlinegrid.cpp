/*
 * Runs a grid of texts by depth from an UnderlineLayout, which says where the texts, the marks and
 * the flags stand. LoadRow spreads a record over these columns and StoreRow gathers it again
 * without the marks. In between, ShowExtraColumn turns the flags of a row into checks and
 * ReadExtraFields turns the checks back into marks and a number. Bits without a check travel
 * through remembered_, so a row's flags must pass through SetChecks before FlagsFromChecks can
 * give them back.
 */
#include "kolv/entry/model/underlinegrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/phrasemaster.h"
#include "logstore/recordtable.h"

void SetUnderlineWidest(GridSpec& gridSpec, const UnderlineLayout& layout) {
    // Starting from the remembered bits counts them even when the layout has no mark for them.
    int flags = layout.rememberedBits;
    for (const UnderlineMark& mark : layout.marks) {
        gridSpec.columns.at(mark.column - 1).widest = mark.set;
        flags |= mark.bit;
    }
    gridSpec.columns.at(layout.flagsColumn - 1).widest = FormatInt(flags);
}

UnderlineGrid::UnderlineGrid(GridSpec gridSpec, UnderlineLayout layout, RecordTable& table,
                             MessageSink& sink, PointerCounter& pointer,
                             std::vector<std::filesystem::path> masterPaths)
    : ListGridEditor(std::move(gridSpec), table, sink, pointer),
      layout_(std::move(layout)),
      masterPaths_(std::move(masterPaths)) {}

std::string UnderlineGrid::MarkOf(const UnderlineMark& mark, int flags) {
    return (flags & mark.bit) ? mark.set : mark.unset;
}

void UnderlineGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    const int nText = static_cast<int>(layout_.textColumns.size());
    // The flags follow the texts in the record: with eight text columns they are field 9.
    const std::string& stored = table.At(row, nText + 1);
    const int flags = AtoI(stored);
    std::vector<std::string> cells(ListSpec().ColumnCount());
    // Fields and layout columns count from 1, the vectors from 0, hence both subtractions.
    for (int f = 1; f <= nText; ++f) cells[layout_.textColumns[f - 1] - 1] = table.At(row, f);
    cells[layout_.flagsColumn - 1] = stored;
    for (const UnderlineMark& mark : layout_.marks) cells[mark.column - 1] = MarkOf(mark, flags);
    for (size_t c = 0; c < cells.size(); ++c) {
        PutListCell(List(), row - 1, static_cast<int>(c), cells[c], Sink());
    }
}

void UnderlineGrid::AfterLoad() {
    // The shorter of the two lists sets the end, so a phrase list without a master path is simply
    // not filled here.
    for (size_t i = 0; i < layout_.phraseLists.size() && i < masterPaths_.size(); ++i) {
        Form().entries[layout_.phraseLists[i].listId] =
            PhraseListEntries(masterPaths_[i], 1, &Sink());
    }
    ResetChecks();
}

void UnderlineGrid::SetChecks(int flags) {
    for (const UnderlineMark& mark : layout_.marks) {
        if (mark.checkId != 0) Form().SetChecked(mark.checkId, (flags & mark.bit) ? 1 : 0);
    }
    // Overwrites the bits of the row shown before, so they cannot leak into this one.
    remembered_ = flags & layout_.rememberedBits;
}

int UnderlineGrid::FlagsFromChecks() const {
    // With 4 remembered and the checks of bits 1 and 8 on, the result is 13.
    int flags = remembered_;
    for (const UnderlineMark& mark : layout_.marks) {
        if (mark.checkId != 0 && Form().Checked(mark.checkId)) flags |= mark.bit;
    }
    return flags;
}

// This also resets remembered_, so a new row takes its bits without a check from the defaults and
// not from the row last shown.
void UnderlineGrid::ResetChecks() { SetChecks(layout_.defaultFlags); }

void UnderlineGrid::ShowExtraColumn(int row, int column) {
    if (column != layout_.flagsColumn) return;  // the mark columns only show
    const std::string& cell = Cell(row - 1, column - 1);
    // A flags cell without a number leaves the checks and the remembered bits as they are.
    if (StartsWithNumber(cell)) SetChecks(AtoI(cell));
}

void UnderlineGrid::ReadExtraFields() {
    const int flags = FlagsFromChecks();
    std::vector<std::string>& text = State().fieldText;
    for (const UnderlineMark& mark : layout_.marks) text[mark.column] = MarkOf(mark, flags);
    text[layout_.flagsColumn] = FormatInt(flags);
}

void UnderlineGrid::SetCellFromEditor(int listRow, int listColumn, const std::string& text) {
    SetListCellText(List(), listRow, listColumn, text);
    // A row typed in place takes the flags of the current checks.
    const int flagsCell = layout_.flagsColumn - 1;
    // Only a depth entry triggers this, and flags that are already a number are kept, so
    // correcting a depth does not change the row's flags.
    if (listColumn == 0 && !StartsWithNumber(Cell(listRow, flagsCell))) {
        SetListCellText(List(), listRow, flagsCell, FormatInt(FlagsFromChecks()));
    }
}

void UnderlineGrid::OnControlClicked(int id) {
    for (const UnderlineMark& mark : layout_.marks) {
        if (mark.checkId == id) {
            OnOptionCheck();
            return;
        }
    }
    ListGridEditor::OnControlClicked(id);
}

void UnderlineGrid::OnListBoxSelChange(int id, int index) {
    for (const UnderlinePhraseList& list : layout_.phraseLists) {
        if (list.listId != id) continue;
        const std::vector<std::string>& entries = Form().entries[id];
        // An index outside the entries, such as -1 for no selection, changes nothing.
        if (index < 0 || index >= static_cast<int>(entries.size())) return;
        std::string text = entries[index];
        if (list.firstWordOnly) TextBefore(text, entries[index], " ");
        Form().SetText(list.editId, text);
        OnOptionCheck();
        return;
    }
}

// The first gap ends the count, so callers that loop over it leave rows below a gap untouched.
int UnderlineGrid::RowsWithDepth() const {
    int rows = 0;
    while (rows < ListSpec().maxRows && StartsWithNumber(Cell(rows, 0))) ++rows;
    return rows;
}

void UnderlineGrid::StoreRow(int k, const std::vector<std::string>& cells,
                             const std::string& depthText) {
    RecordTable& table = Table();
    const int nText = static_cast<int>(layout_.textColumns.size());
    table.At(k, 1) = depthText;
    // Starts at field 2 because the depth comes from depthText and not from its cell.
    for (int f = 2; f <= nText; ++f) table.At(k, f) = cells[layout_.textColumns[f - 1] - 1];
    table.At(k, nText + 1) = cells[layout_.flagsColumn - 1];
}
