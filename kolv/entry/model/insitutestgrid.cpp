/*
 * Edits a list of tests that each cover a depth range, on top of the general row handling of
 * ListGridEditor. The drawing options exist as checks in the form, as one number in attrValue_ and
 * as marks in the list; the number is what gets stored, and the marks are worked out from it.
 * LoadRow turns a table record into cells, ReadExtraFields adds the derived columns to the field
 * texts, WriteFieldsToRow puts the texts into the list, and StoreRow writes the cells back to the
 * table. An empty bottom is taken from the top, which bottomFromTop_ remembers between these
 * steps.
 */
#include "kolv/entry/model/insitutestgrid.h"

#include <cmath>
#include <iterator>

#include "common/depthcompare.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/phrasemaster.h"
#include "resources/testdialogtexts.h"

namespace {

constexpr int kMsgSameTestAsk = 4000;

// The option checks with their bits, and the list column (1-based) of each
// one's mark.
const std::vector<AttributeCheck> kChecks = {
    {0, insituid::kTopDepthLine},    {2, insituid::kTopNoteLine}, {4, insituid::kBottomDepthLine},
    {5, insituid::kBottomShown},     {6, insituid::kBottomNoteLine}};
constexpr int kMarkColumns[5] = {2, 3, 6, 8, 7};

// The mark of check i for the attribute value: "o" for a shown bottom, "_"
// for a depth line, "." when the bit is clear.
std::string Mark(int attr, int i) {
    // Here i is the index of the check, not the bit number. For attr 5 (bits 0 and 2) checks 0 and
    // 1 give "_" and the three others ".".
    const int bit = kChecks[i].bit;
    if (((attr >> bit) & 1) == 0) return ".";
    return bit == 5 ? "o" : "_";
}

// These columns count from 1. State().fieldText is indexed with them directly, while Cell and the
// cells arrays count from 0 and need one less.
constexpr int kColTop = 1;
constexpr int kColSpacer = 4;
constexpr int kColBottom = 5;
constexpr int kColPattern = 11;
constexpr int kColSymbol = 12;
constexpr int kColPosition = 13;
constexpr int kColAttr = 14;
constexpr int kCols = 14;

// The position a cell's mark stands for: the first of 上, 中, 下 it holds, -1 none.
int PositionOfMark(const std::string& cell) {
    for (int p = 0; p < 3; ++p) {
        if (MbcsFind(cell, kInsituPositionMarks[p]) != std::string::npos) return p;
    }
    return -1;
}

// "%.2f", unless more than two decimals were typed.
std::string StoredDepth(const std::string& cell) {
    return KeptDepthText(cell);
}

}  // namespace

GridSpec InsituTestGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = 100;
    const int widths[kCols] = {52, 20, 20, 1, 52, 20, 20, 26, 98, 98, 44, 38, 38, 38};
    for (int k = 0; k < kCols; ++k) gridSpec.columns.push_back({kInsituTestHeaders[k], widths[k]});
    gridSpec.fields = {{1, insituid::kTop},   {0, 0}, {0, 0}, {0, 0}, {1, insituid::kBottom},
                       {0, 0},                {0, 0}, {0, 0}, {1, insituid::kNote1},
                       {1, insituid::kNote2}, {1, insituid::kPattern},
                       {2, insituid::kSymbol}, {0, 0}, {0, 0}};
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[4].widest = kWidestDepth;
    int allBits = 0;
    for (int i = 0; i < 5; ++i) {
        // With every bit set, Mark returns the text each column shows for a set option.
        gridSpec.columns[kMarkColumns[i] - 1].widest = Mark(~0, i);
        allBits |= 1 << kChecks[i].bit;
    }
    gridSpec.columns[kColPattern - 1].widest = WidestOf(kInsituPatterns);
    gridSpec.columns[kColSymbol - 1].widest = WidestOf(kInsituSymbols);
    gridSpec.columns[kColPosition - 1].widest = WidestOf(kInsituPositionMarks);
    // The five bits add up to 1 + 4 + 16 + 32 + 64 = 117, the largest number the checks can make.
    gridSpec.columns[kColAttr - 1].widest = FormatInt(allBits);
    gridSpec.keyCols = kCols;
    gridSpec.nFields = kCols;
    // The eight stored fields are top, bottom, two notes, pattern, symbol, position and
    // attributes; the spacer and the five marks are rebuilt on loading.
    gridSpec.storeFields = 8;
    gridSpec.overwriteFormatsDepth = true;
    return gridSpec;
}

InsituTestGrid::InsituTestGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                               std::filesystem::path genMaster, std::filesystem::path ge2Master)
    : ListGridEditor(InsituTestGridSpec(), tables.InsituTestTable, sink, pointer),
      genMaster_(std::move(genMaster)),
      ge2Master_(std::move(ge2Master)) {}

// Keeps position_ and the radios in step, so the position should be changed through here. It must
// be 0 to 2, because ReadExtraFields uses position_ as an index into the position marks.
void InsituTestGrid::SetPosition(int position) {
    position_ = position;
    for (int p = 0; p < 3; ++p) Form().SetChecked(insituid::kPositionRadios[p], p == position ? 1 : 0);
}

// Table rows count from 1 and list rows from 0, hence row - 1 when the cells are put.
void InsituTestGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    const std::string& top = table.At(row, 1);
    // A test without a bottom covers one depth. The list shows it so; the
    // table itself changes only when the dialog is closed with OK.
    const std::string& bottom = StartsWithNumber(table.At(row, 2)) ? table.At(row, 2) : top;
    const std::string& attrText = table.At(row, 8);
    // A record without an attribute number loads with all options off, unlike a fresh entry, which
    // starts from the 5 of ResetChecks.
    const int attr = StartsWithNumber(attrText) ? AtoI(attrText) : 0;
    // A missing position becomes 1 (centre). Of the numbers out of range, negative ones become 0
    // and those above 2 become 1, so the index into the marks stays valid: -3 gives 0, 7 gives 1.
    int position = 1;
    if (StartsWithNumber(table.At(row, 7))) {
        position = AtoI(table.At(row, 7));
        if (position < 0) position = 0;
        if (position > 2) position = 1;
    }
    std::string cells[kCols] = {top, "", "", "|", bottom, "", "", "",
                                table.At(row, 3), table.At(row, 4), table.At(row, 5),
                                table.At(row, 6), kInsituPositionMarks[position], FormatInt(attr)};
    for (int i = 0; i < 5; ++i) cells[kMarkColumns[i] - 1] = Mark(attr, i);
    for (int c = 0; c < kCols; ++c) PutListCell(List(), row - 1, c, cells[c], Sink());
}

void InsituTestGrid::AfterLoad() {
    Form().entries[insituid::kPattern] =
        std::vector<std::string>(std::begin(kInsituPatterns), std::end(kInsituPatterns));
    Form().entries[insituid::kSymbol] =
        std::vector<std::string>(std::begin(kInsituSymbols), std::end(kInsituSymbols));
    ResetChecks();
    Form().entries[insituid::kNote1Phrases] = PhraseListEntries(genMaster_, 1, &Sink());
    Form().entries[insituid::kNote2Phrases] = PhraseListEntries(ge2Master_, 1, &Sink());
    Form().SetText(insituid::kPattern, " ");
}

void InsituTestGrid::ResetChecks() {
    // 5 = 1 + 4 sets bits 0 and 2, the top depth line in both columns; the bottom options start
    // off.
    attrValue_ = 5;
    SetAttributeChecks(Form(), kChecks, attrValue_);
    SetPosition(1);
}

void InsituTestGrid::ClearFields() {
    for (int id : {insituid::kTop, insituid::kBottom, insituid::kNote1, insituid::kNote2,
                   insituid::kSymbol}) {
        Form().SetText(id, std::string());
    }
    // The single blank is the item for "no pattern", the same one ShowPatternItem picks for an
    // empty cell.
    Form().SetText(insituid::kPattern, " ");
    cleared_ = true;
}

// Chooses the first pattern that begins with the cell's text, so a shortened text still finds its
// item. Text that matches none shows the first pattern. The empty cell is handled apart because an
// empty text would match the beginning of the first pattern.
void InsituTestGrid::ShowPatternItem(const std::string& cell) {
    std::string item = kInsituPatterns[0];
    if (cell.empty()) {
        item = " ";
    } else {
        for (const char* pattern : kInsituPatterns) {
            if (std::string(pattern).rfind(cell, 0) == 0) {
                item = pattern;
                break;
            }
        }
    }
    Form().SetText(insituid::kPattern, item);
}

void InsituTestGrid::ShowExtraColumn(int row, int column) {
    const std::string& cell = Cell(row - 1, column - 1);
    if (column == kColPosition) {
        const int position = PositionOfMark(cell);
        SetPosition(position < 0 ? 1 : position);
    } else if (column == 2 || column == 6 || column == kColAttr) {
        // The checks are set from the attribute number even when a mark column is shown, since one
        // mark tells of one bit and the number holds all five. A cell without a number leaves the
        // checks as they are.
        const std::string& attr = Cell(row - 1, kColAttr - 1);
        if (StartsWithNumber(attr)) {
            attrValue_ = AtoI(attr);
            SetAttributeChecks(Form(), kChecks, attrValue_);
        }
    }
}

void InsituTestGrid::AfterShowRow(int row, int column) {
    // A column outside 1 to 14 stands for the whole row.
    const bool all = column < 1 || column > kCols;
    if (all || column == kColPattern) ShowPatternItem(Cell(row - 1, kColPattern - 1));
    if (column != kColTop) return;
    // A row that lacks its attribute number takes the state of the checks, and below one without a
    // position mark takes the centre, so both cells are filled once the top column has been shown.
    if (!StartsWithNumber(Cell(row - 1, kColAttr - 1))) {
        attrValue_ = ReadAttributeChecks(Form(), kChecks);
        SetListCellText(List(), row - 1, kColAttr - 1, FormatInt(attrValue_));
    }
    if (PositionOfMark(Cell(row - 1, kColPosition - 1)) < 0) {
        SetPosition(1);
        SetListCellText(List(), row - 1, kColPosition - 1, kInsituPositionMarks[1]);
    }
}

void InsituTestGrid::ReadExtraFields() {
    std::vector<std::string>& text = State().fieldText;
    // The flag must be taken before the top is copied in, as afterwards the bottom is no longer
    // empty. FindKeyRow and WriteFieldsToRow rely on it.
    bottomFromTop_ = text[kColBottom].empty();
    if (bottomFromTop_) text[kColBottom] = text[kColTop];
    attrValue_ = ReadAttributeChecks(Form(), kChecks);
    text[kColSpacer] = "|";
    for (int i = 0; i < 5; ++i) text[kMarkColumns[i]] = Mark(attrValue_, i);
    text[kColPosition] = kInsituPositionMarks[position_];
    text[kColAttr] = FormatInt(attrValue_);
}

void InsituTestGrid::OnControlClicked(int id) {
    for (int p = 0; p < 3; ++p) {
        if (id == insituid::kPositionRadios[p]) {
            // The new position is set before OnOptionCheck runs, so that position_ and the radios
            // already agree by then.
            SetPosition(p);
            OnOptionCheck();
            return;
        }
    }
    for (const AttributeCheck& check : kChecks) {
        if (id == check.checkId) {
            OnOptionCheck();
            return;
        }
    }
    ListGridEditor::OnControlClicked(id);
}

void InsituTestGrid::OnComboEditChange(int id) {
    if (cleared_) {
        cleared_ = false;
        return;
    }
    ListGridEditor::OnComboEditChange(id);
}

void InsituTestGrid::OnListBoxSelChange(int id, int index) {
    const int note = id == insituid::kNote1Phrases   ? insituid::kNote1
                     : id == insituid::kNote2Phrases ? insituid::kNote2
                                                     : 0;
    const auto entries = Form().entries.find(id);
    // Leaves for a list that is not one of the two phrase lists, for no selection (a negative
    // index) and for an index past the end.
    if (note == 0 || index < 0 || entries == Form().entries.end() ||
        index >= static_cast<int>(entries->second.size())) {
        return;
    }
    // The phrase is added behind the text already in the note, so several can be picked one after
    // another.
    Form().SetText(note, Form().Text(note) + entries->second[index]);
    // Handles the note as if the user had just left it after typing.
    OnControlKillFocus(note);
}

void InsituTestGrid::WriteFieldsToRow(int listRow) {
    // The top has been written "%.2f" by now; a bottom copied from it before
    // that would keep more decimals and end the test above its own top.
    std::vector<std::string>& text = State().fieldText;
    if (bottomFromTop_) text[kColBottom] = text[kColTop];
    ListGridEditor::WriteFieldsToRow(listRow);
}

// Gives the 1-based row whose top and bottom both match, or 0. A test at 2.00 to 3.00 is therefore
// not the same as one at 2.00 to 2.00. The search ends at the first row whose top is not a number.
int InsituTestGrid::FindKeyRow(int n) const {
    const double top = AtoF(State().fieldText[kColTop]);
    const double bottom = AtoF(State().fieldText[bottomFromTop_ ? kColTop : kColBottom]);
    for (int i = 1; i <= n; ++i) {
        const std::string& cell = Cell(i - 1, kColTop - 1);
        if (!StartsWithNumber(cell)) break;
        if (SameDepth(AtoF(cell), top) && SameDepth(AtoF(Cell(i - 1, kColBottom - 1)), bottom)) {
            return i;
        }
    }
    return 0;
}

// When no message may be shown, the question cannot be put and the duplicate is refused.
bool InsituTestGrid::AcceptDuplicate(bool show) {
    // Yes takes the user to overwrite; No adds the second test all the same.
    if (!show) return false;
    return Sink().Show(kMsgSameTestAsk, std::string(), MessageButtons::YesNo) == MessageAnswer::No;
}

std::string InsituTestGrid::StoreDepthText(const std::string& cell) const {
    return StoredDepth(cell);
}

void InsituTestGrid::StoreRow(int k, const std::vector<std::string>& cells,
                              const std::string& depthText) {
    RecordTable& table = Table();
    const std::string& bottom = cells[kColBottom - 1];
    table.At(k, 1) = depthText;
    // A bottom that is not a number is stored as it stands, so an empty one stays empty.
    table.At(k, 2) = StartsWithNumber(bottom) ? StoredDepth(bottom) : bottom;
    // Fields 3 to 6 are the notes, the pattern and the symbol in list columns 9 to 12: field 3
    // comes from cells[8].
    for (int f = 3; f <= 6; ++f) table.At(k, f) = cells[f + 5];
    const int position = PositionOfMark(cells[kColPosition - 1]);
    table.At(k, 7) = FormatInt(position < 0 ? 0 : position);
    table.At(k, 8) = cells[kColAttr - 1];
}
