/*
 * Edits a list of Lugeon tests, with ten stored fields spread over fourteen list columns. The four
 * extra columns show bits of the attribute number as marks, and are rebuilt from it when a row is
 * loaded or the checks are read. Pressure and flow data come from a separate dialog, reached
 * through the runPq_ callback, and its result is put into the field and, if a row is current, into
 * that row. The scale maxima are carried from one test to the next, while the other fields are
 * cleared.
 */
#include "kolv/entry/model/lugeongrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/testdialogtexts.h"

namespace {

constexpr int kCols = 14;
constexpr int kColAttr = 13;
constexpr int kColPMax = 11;
constexpr int kColQMax = 12;
// The list column (1-based) that shows each field 1..10.
constexpr int kFieldColumns[10] = {1, 2, 3, 6, 9, 10, 11, 12, 13, 14};
const std::vector<AttributeCheck> kChecks = {{0, lugeonid::kLimitOrMore},
                                             {1, lugeonid::kLimitBracket},
                                             {2, lugeonid::kValueOrMore},
                                             {3, lugeonid::kValueBracket}};
// The mark columns of bits 0..3 and what a set bit shows.
constexpr int kMarkColumns[4] = {4, 5, 7, 8};
constexpr const char* kMarks[4] = {"以上", "( )", "以上", "( )"};

// The bit number is also the index into kMarks. For attr 5, bits 0 and 2 show 以上 and the two
// brackets show ".".
std::string Mark(int attr, int b) { return (attr >> b) & 1 ? kMarks[b] : "."; }

}  // namespace

GridSpec LugeonGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = 30;
    const int widths[kCols] = {54, 54, 46, 24, 24, 46, 24, 24, 46, 46, 46, 46, 38, 80};
    for (int k = 0; k < kCols; ++k) gridSpec.columns.push_back({kLugeonHeaders[k], widths[k]});
    gridSpec.fields = {{1, lugeonid::kTop},    {1, lugeonid::kBottom},
                       {1, lugeonid::kLimitPressure}, {0, 0}, {0, 0},
                       {1, lugeonid::kLugeonValue},   {0, 0}, {0, 0},
                       {1, lugeonid::kStartP}, {1, lugeonid::kStartQ},
                       {1, lugeonid::kPMax},   {2, lugeonid::kQMax},
                       {0, 0},                 {0, lugeonid::kPqList}};
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[1].widest = kWidestDepth;
    for (int b = 0; b < 4; ++b) gridSpec.columns[kMarkColumns[b] - 1].widest = kMarks[b];
    gridSpec.columns[kColAttr - 1].widest = AllBitsText(kChecks.size());
    gridSpec.keyCols = kCols;
    gridSpec.nFields = kCols;
    // Fourteen columns less the four marks.
    gridSpec.storeFields = 10;
    return gridSpec;
}

LugeonGrid::LugeonGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                       PqRunner runPq)
    : ListGridEditor(LugeonGridSpec(), tables.LugeonTable, sink, pointer),
      runPq_(std::move(runPq)) {}

void LugeonGrid::LoadRow(int row) {
    std::string cells[kCols];
    for (int f = 1; f <= 10; ++f) cells[kFieldColumns[f - 1] - 1] = Table().At(row, f);
    // Field 9 holds the option bits, from which the four mark cells left empty by the loop above
    // are filled.
    const int attr = AtoI(Table().At(row, 9));
    for (int b = 0; b < 4; ++b) cells[kMarkColumns[b] - 1] = Mark(attr, b);
    for (int c = 0; c < kCols; ++c) PutListCell(List(), row - 1, c, cells[c], Sink());
}

void LugeonGrid::AfterLoad() {
    // P-Q data fetched before this load no longer count as a change.
    pqDataChanged_ = 0;
    ResetChecks();
}

void LugeonGrid::ResetChecks() {
    attrValue_ = 0;
    SetAttributeChecks(Form(), kChecks, attrValue_);
}

void LugeonGrid::ClearFields() {
    // The scale maxima stay for the next test.
    for (int id : {lugeonid::kTop, lugeonid::kBottom, lugeonid::kLimitPressure,
                   lugeonid::kLugeonValue, lugeonid::kStartP, lugeonid::kStartQ,
                   lugeonid::kPqList}) {
        Form().SetText(id, std::string());
    }
}

// Sets the checks when the attribute column is shown; a cell without a number leaves them
// unchanged.
void LugeonGrid::ShowExtraColumn(int row, int column) {
    const std::string& cell = Cell(row - 1, column - 1);
    if (column == kColAttr && StartsWithNumber(cell)) {
        attrValue_ = AtoI(cell);
        SetAttributeChecks(Form(), kChecks, attrValue_);
    }
}

void LugeonGrid::AfterShowRow(int row, int column) {
    // A row without an attribute number is given the present state of the checks, once, when its
    // first column is shown.
    if (column == 1 && !StartsWithNumber(Cell(row - 1, kColAttr - 1))) {
        attrValue_ = ReadAttributeChecks(Form(), kChecks);
        SetListCellText(List(), row - 1, kColAttr - 1, FormatInt(attrValue_));
    }
}

void LugeonGrid::ReadExtraFields() {
    attrValue_ = ReadAttributeChecks(Form(), kChecks);
    std::vector<std::string>& text = State().fieldText;
    text[kColAttr] = FormatInt(attrValue_);
    for (int b = 0; b < 4; ++b) text[kMarkColumns[b]] = Mark(attrValue_, b);
}

std::string LugeonGrid::ProposedCellText(int row, int column) const {
    // A test's scale maxima are usually those of the test above.
    if (row > 1 && (column == kColPMax || column == kColQMax)) return Cell(row - 2, column - 1);
    return std::string();
}

void LugeonGrid::AfterAdd() {
    ClearFields();
    ResetChecks();
    // curRow counts from 1. The maxima are read back from the row just added, so the fields show
    // what the list holds.
    const int added = State().curRow - 1;
    Form().SetText(lugeonid::kPMax, Cell(added, kColPMax - 1));
    Form().SetText(lugeonid::kQMax, Cell(added, kColQMax - 1));
}

void LugeonGrid::OnPqData() {
    // The fields are read before the input is put together from the form's texts.
    ReadFields();
    const PqInput input{Form().Text(lugeonid::kTop),          Form().Text(lugeonid::kBottom),
                        Form().Text(lugeonid::kLimitPressure), Form().Text(lugeonid::kLugeonValue),
                        Form().Text(lugeonid::kStartP),        Form().Text(lugeonid::kStartQ),
                        Form().Text(lugeonid::kPqList),        Form().Text(lugeonid::kPMax),
                        Form().Text(lugeonid::kQMax)};
    std::string list;
    // With no callback, or when it returns false, the field, the row and the change flag all stay
    // as they were.
    if (!runPq_ || !runPq_(input, list)) return;
    Form().SetText(lugeonid::kPqList, list);
    // Without a current row the list stays in its field alone, and no row is altered.
    if (RowIsCurrent()) UpdateRowFromFields();
    pqDataChanged_ = 1;
}

void LugeonGrid::OnControlClicked(int id) {
    if (id == lugeonid::kPqData) {
        OnPqData();
        return;
    }
    for (const AttributeCheck& check : kChecks) {
        if (id == check.checkId) {
            OnOptionCheck();
            return;
        }
    }
    ListGridEditor::OnControlClicked(id);
}

void LugeonGrid::OnCancel() {
    // P-Q data taken from the P-Q dialog count as a change of the grid.
    if (pqDataChanged_ == 1) State().modified = 1;
    // Comes last, so that the base class finds the modified flag already set.
    ListGridEditor::OnCancel();
}

void LugeonGrid::StoreRow(int k, const std::vector<std::string>& cells,
                          const std::string& depthText) {
    Table().At(k, 1) = depthText;
    // Starts at field 2 because field 1 takes the formatted depth; the others are copied as the
    // list shows them. The marks are left out, as field 9 carries their bits.
    for (int f = 2; f <= 10; ++f) Table().At(k, f) = cells[kFieldColumns[f - 1] - 1];
}
