/*
 * Edits fault zones as ten list columns while the table behind them keeps four fields. One
 * attribute number drives three views: the option checks, the six mark columns and the number in
 * the last column. Loading unpacks it into marks, showing a row copies it to the checks, and
 * reading the entry fields packs the checks back into marks and number. Storing writes the number
 * and leaves the marks out, since they can be rebuilt from it.
 */
#include "kolv/entry/model/fracturebandgrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/testdialogtexts.h"

namespace {

constexpr int kMsgUnsuitableInput = 32791;

const std::vector<AttributeCheck> kChecks = {
    {0, fractureid::kTopLine},      {1, fractureid::kTopShown},  {2, fractureid::kBottomLine},
    {3, fractureid::kBottomShown}, {4, fractureid::kUpperLine}, {5, fractureid::kLowerLine}};
constexpr int kDefaultAttr = 48;  // the two boundary lines

// The list column of each bit's mark and the mark a set bit shows.
constexpr int kMarkColumns[6] = {1, 2, 4, 5, 7, 8};
constexpr const char* kMarks[6] = {"_", "o", "_", "o", "_", "_"};

// The default 48 is 16 + 32, so bits 4 and 5 show "_" and bits 0 to 3 show ".".
std::string Mark(int attr, int b) { return (attr >> b) & 1 ? kMarks[b] : "."; }

}  // namespace

GridSpec FractureBandGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 40;
    const int widths[10] = {54, 20, 36, 54, 20, 36, 110, 36, 36, 36};
    for (int k = 0; k < 10; ++k) gridSpec.columns.push_back({kFractureBandHeaders[k], widths[k]});
    // The second number is the entry control of the column, 0 where there is none; the marks and
    // the attribute number are filled by ReadExtraFields instead.
    gridSpec.fields = {{1, fractureid::kTop}, {0, 0}, {0, 0}, {1, fractureid::kBottom}, {0, 0},
                       {0, 0},  {2, fractureid::kZone}, {0, 0}, {0, 0}, {2, 0}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.columns[3].widest = kWidestKeptDepth;
    for (int b = 0; b < 6; ++b) gridSpec.columns[kMarkColumns[b]].widest = kMarks[b];
    gridSpec.columns[6].widest = WidestOf(kFractureZoneKinds);
    gridSpec.columns[9].widest = AllBitsText(kChecks.size());
    gridSpec.keyCols = 10;
    gridSpec.nFields = 10;
    gridSpec.storeFields = 4;
    return gridSpec;
}

int ZoneKindIndex(const std::string& text) {
    if (text.empty()) return -1;
    static const char* const kKeys[6] = {"角", "砂", "粘", "シ", "マ", "カ"};
    // The first key found wins: a text holding both "砂" and "粘" gives 2, not 3.
    for (int k = 0; k < 6; ++k) {
        if (MbcsFind(text, kKeys[k]) != std::string::npos) return k + 1;
    }
    return 0;
}

FractureBandGrid::FractureBandGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(FractureBandGridSpec(), tables.FractureBandTable, sink, pointer) {}

void FractureBandGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    const int attr = AtoI(table.At(row, 4));
    // Table rows and fields count from 1, list rows and cells from 0. The empty strings hold the
    // places of the marks set below.
    std::string cells[10] = {table.At(row, 1), "", "", table.At(row, 2), "", "",
                             table.At(row, 3), "", "", table.At(row, 4)};
    for (int b = 0; b < 6; ++b) cells[kMarkColumns[b]] = Mark(attr, b);
    for (int c = 0; c < 10; ++c) PutListCell(List(), row - 1, c, cells[c], Sink());
}

void FractureBandGrid::AfterLoad() {
    std::vector<std::string> kinds(std::begin(kFractureZoneKinds), std::end(kFractureZoneKinds));
    kinds.emplace_back();
    Form().entries[fractureid::kZone] = std::move(kinds);
    ResetChecks();
}

void FractureBandGrid::ResetChecks() {
    attrValue_ = kDefaultAttr;
    SetAttributeChecks(Form(), kChecks, attrValue_);
}

void FractureBandGrid::ShowExtraColumn(int row, int column) {
    const std::string& cell = Cell(row - 1, column - 1);
    if (column == 10 && IsNumericStart(cell) == 1) {
        attrValue_ = AtoI(cell);
        SetAttributeChecks(Form(), kChecks, attrValue_);
    }
}

void FractureBandGrid::AfterShowRow(int row, int column) {
    // A row whose last cell holds no number takes the current checks, so it has an attribute
    // number to store.
    if (column == 1 && IsNumericStart(Cell(row - 1, 9)) != 1) {
        attrValue_ = ReadAttributeChecks(Form(), kChecks);
        SetListCellText(List(), row - 1, 9, FormatInt(attrValue_));
    }
}

void FractureBandGrid::ReadExtraFields() {
    attrValue_ = ReadAttributeChecks(Form(), kChecks);
    std::vector<std::string>& text = State().fieldText;
    // fieldText counts from 1 and the mark columns from 0, hence the + 1; cell 9 is likewise entry
    // 10.
    for (int b = 0; b < 6; ++b) text[kMarkColumns[b] + 1] = Mark(attrValue_, b);
    text[10] = FormatInt(attrValue_);
}

void FractureBandGrid::OnControlClicked(int id) {
    for (int option : fractureid::kOptionIds) {
        if (id == option) {
            OnOptionCheck();
            return;
        }
    }
    ListGridEditor::OnControlClicked(id);
}

void FractureBandGrid::OnControlKillFocus(int id) {
    // An empty zone gives -1 and raises no warning; 0 means a text without a key character.
    if (id == fractureid::kZone && ZoneKindIndex(Form().Text(id)) == 0) {
        Sink().Show(kMsgUnsuitableInput);  // a warning: the free text stays
    }
    ListGridEditor::OnControlKillFocus(id);
}

void FractureBandGrid::StoreRow(int k, const std::vector<std::string>& cells,
                                const std::string& depthText) {
    // The top depth comes from depthText, not from cells[0].
    Table().At(k, 1) = depthText;
    Table().At(k, 2) = cells[3];
    Table().At(k, 3) = cells[6];
    Table().At(k, 4) = cells[9];
}
