/*
 * Edits rows in which eight values alternate with underline marks and one number holds the eight
 * flags behind those marks. A stored row is spread over 18 list columns on loading and folded back
 * into 11 table fields by StoreRow. Between the two, the flags travel as number to checks when a
 * row is shown and as checks to number and marks when fields are read or a bulk button is used.
 * Marks are never parsed; whoever changes the number must rewrite them with it, as SetRowFlags
 * does.
 */
#include "kolv/entry/model/drillinggrid.h"

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/phrasemaster.h"
#include "resources/descriptivetexts.h"

namespace {

constexpr int kRows = 160;
constexpr int kColumns = 18;
// Counts from 0; the column arguments of the show hooks and the indexes of fieldText are one
// higher, 18.
constexpr int kFlagsColumn = 17;  // list column of the number
constexpr int kAllFlags = 255;

// List column (0-based) of value v (0 date .. 7 drilling water); its mark follows it.
constexpr int ValueColumn(int v) { return 1 + 2 * v; }
// Value 2, for example, sits in list column 5 with its mark in column 6.
constexpr int MarkColumn(int v) { return 2 + 2 * v; }

// Flags 5 (bits 0 and 2) give "_" for value 2 and "." for value 1.
std::string Mark(int flags, int v) { return std::string((flags >> v) & 1 ? "_" : "."); }

}  // namespace

GridSpec DrillingGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = kRows;
    const int widths[kColumns] = {50, 50, 20, 54, 20, 54, 20, 54, 20,
                                  54, 20, 54, 20, 54, 20, 70, 20, 56};
    for (int c = 0; c < kColumns; ++c) gridSpec.columns.push_back({kDrillingHeaders[c], widths[c]});
    gridSpec.fields.push_back({1, drillingid::kDepth});
    // Entries must follow the list columns one for one: the depth, eight values with a mark after
    // each, then the number, 1 + 16 + 1 = 18.
    for (int v = 0; v < 8; ++v) {
        gridSpec.fields.push_back({1, drillingid::kValues[v]});
        if (v < 7) gridSpec.fields.push_back({0, 0});  // a mark: no Enter stop, no edit
    }
    gridSpec.fields.push_back({0, 0});  // the last value's mark
    gridSpec.fields.push_back({1, 0});  // the number, edited in place only
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[1].widest = kWidestDate;
    for (int v = 0; v < 8; ++v) gridSpec.columns[MarkColumn(v)].widest = Mark(kAllFlags, v);
    gridSpec.columns[kFlagsColumn].widest = FormatInt(kAllFlags);
    gridSpec.keyCols = kColumns;
    gridSpec.nFields = kColumns;
    // Table fields, not list columns: the depth, eight values, the flag number and field 11, which
    // StoreRow empties.
    gridSpec.storeFields = 11;
    return gridSpec;
}

// Higher bits are cut off, so 300 counts as 44.
int DrillingFlags(const std::string& stored) { return AtoI(stored) & kAllFlags; }

// Looks for an ordinary space only: "mud 5%" gives "mud", while a phrase split by a full-width
// space stays whole.
std::string DrillingWaterWord(const std::string& phrase) {
    const size_t blank = phrase.find(' ');
    if (blank == std::string::npos || blank == 0) return phrase;
    return phrase.substr(0, blank);
}

DrillingGrid::DrillingGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                           std::filesystem::path skwMasterPath, int pressureDecimals)
    : ListGridEditor(DrillingGridSpec(), tables.DrillingTable, sink, pointer),
      skwMasterPath_(std::move(skwMasterPath)),
      pressureDecimals_(pressureDecimals) {}

void DrillingGrid::LoadRow(int row) {
    const RecordTable& from = Table();
    PutListCell(List(), row - 1, 0, from.At(row, 1), Sink());
    // The raw text is kept for the number column, so a row with no number stays distinct from one
    // with 0 and AfterShowRow can fill it in.
    const std::string& stored = from.At(row, 10);
    const int flags = DrillingFlags(stored);
    for (int v = 0; v < 8; ++v) {
        SetListCellText(List(), row - 1, ValueColumn(v), from.At(row, v + 2));
        SetListCellText(List(), row - 1, MarkColumn(v), Mark(flags, v));
    }
    SetListCellText(List(), row - 1, kFlagsColumn, stored);
}

void DrillingGrid::AfterLoad() {
    ResetChecks();
    Form().entries[drillingid::kWaterPhrases] = PhraseListEntries(skwMasterPath_, 1, &Sink());
}

int DrillingGrid::CheckedFlags() const {
    int flags = 0;
    for (int v = 0; v < 8; ++v) {
        if (Form().Checked(drillingid::kChecks[v]) != 0) flags |= 1 << v;
    }
    return flags;
}

void DrillingGrid::SetChecks(int flags) {
    for (int v = 0; v < 8; ++v) Form().SetChecked(drillingid::kChecks[v], (flags >> v) & 1);
}

// A fresh row starts with every value underlined, number 255.
void DrillingGrid::ResetChecks() { SetChecks(kAllFlags); }

void DrillingGrid::SetRowFlags(int listRow, int flags) {
    for (int v = 0; v < 8; ++v) SetListCellText(List(), listRow, MarkColumn(v), Mark(flags, v));
    SetListCellText(List(), listRow, kFlagsColumn, FormatInt(flags));
}

void DrillingGrid::ShowExtraColumn(int row, int column) {
    const std::string& stored = Cell(row - 1, kFlagsColumn);
    // Acts on the last column, when the number's turn comes; a row without a number leaves the
    // checks as they are.
    if (column == kFlagsColumn + 1 && StartsWithNumber(stored)) SetChecks(DrillingFlags(stored));
}

void DrillingGrid::AfterShowRow(int row, int column) {
    // A row begun by typing its depth in the list takes the current checks.
    if (column == 1 && !StartsWithNumber(Cell(row - 1, kFlagsColumn))) SetRowFlags(row - 1, CheckedFlags());
}

void DrillingGrid::ReadExtraFields() {
    const int flags = CheckedFlags();
    std::vector<std::string>& text = State().fieldText;
    // List columns count from 0 and fieldText from 1, hence the + 1.
    for (int v = 0; v < 8; ++v) text[MarkColumn(v) + 1] = Mark(flags, v);
    text[kFlagsColumn + 1] = FormatInt(flags);
}

void DrillingGrid::OnControlClicked(int id) {
    for (int check : drillingid::kChecks) {
        if (id == check) {
            // A check click concerns the row being edited, whereas the three buttons below rewrite
            // the flags of many rows.
            OnOptionCheck();
            return;
        }
    }
    if (id == drillingid::kAuto || id == drillingid::kAllOn || id == drillingid::kAllOff) {
        SetFlagsOfAllRows(id);
        return;
    }
    ListGridEditor::OnControlClicked(id);
}

void DrillingGrid::SetFlagsOfAllRows(int button) {
    const int n = CountFilledRows();
    // Stops at the first row whose depth is not a number, so rows after such a gap keep their
    // flags.
    for (int row = 0; row < n && StartsWithNumber(Cell(row, 0)); ++row) {
        int flags = button == drillingid::kAllOn ? kAllFlags : 0;
        if (button == drillingid::kAuto) {
            for (int v = 0; v < 8; ++v) {
                // A row with just a date and a drilling water gets 1 + 128 = 129.
                if (!Cell(row, ValueColumn(v)).empty()) flags |= 1 << v;
            }
        }
        SetRowFlags(row, flags);
    }
}

void DrillingGrid::OnListBoxSelChange(int id, int index) {
    if (id != drillingid::kWaterPhrases) return;
    const std::vector<std::string>& phrases = Form().entries[id];
    // An index of -1, no selection, or one past the phrases is ignored before it can reach the
    // vector.
    if (index < 0 || index >= static_cast<int>(phrases.size())) return;
    Form().SetText(drillingid::kWater, DrillingWaterWord(phrases[index]));
    // Called after the field has its new text, so the row is updated with the chosen word.
    OnOptionCheck();
}

void DrillingGrid::OnGridDblClk(int listRow, int listColumn) {
    // The marks follow the number; only the number is edited.
    if (listRow >= 0 && listColumn >= 2 && listColumn <= 16 && listColumn % 2 == 0) return;
    ListGridEditor::OnGridDblClk(listRow, listColumn);
}

void DrillingGrid::StoreRow(int k, const std::vector<std::string>& cells,
                            const std::string& depthText) {
    RecordTable& to = Table();
    to.At(k, 1) = depthText;
    for (int v = 0; v < 8; ++v) to.At(k, v + 2) = cells[ValueColumn(v)];
    to.At(k, 10) = cells[kFlagsColumn];
    // Feed pressure (field 4) and water pressure (field 6) are reformatted in the table, after the
    // loop; done earlier, the loop would overwrite them. The list cells keep the text as typed.
    to.At(k, 4) = FormatDecimals(to.At(k, 4), pressureDecimals_);
    to.At(k, 6) = FormatDecimals(to.At(k, 6), pressureDecimals_);
    // Emptied at each store, so an older content of this field does not stay behind a rewritten
    // row.
    to.At(k, 11).clear();
}
