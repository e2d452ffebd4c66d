/*
 * Edits up to fifty rows of a signed level, a date and a note, and stores them in list order,
 * which is why rows can be moved up and down. Two show marks and a position are packed into one
 * stored flags field, which LoadRow unpacks and StoreRowsInListOrder packs again. While a row is
 * edited, the two checks and position_ carry that state from ShowExtraColumn to ReadExtraFields. A
 * level given without a sign is taken as negative, both when its field loses the focus and when
 * the fields are validated.
 */
#include "kolv/entry/model/waterlevelgrid.h"

#include <iterator>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/dialogtexts.h"
#include "resources/plaintexts.h"

namespace {

constexpr int kMsgBadLevel = 910;
// The limits themselves pass without a warning, and a level beyond them is still accepted after
// it.
constexpr double kHighestLevel = 100.0;
constexpr double kLowestLevel = -1000.0;

// An "o" anywhere in the cell counts as shown; an empty cell counts as hidden, like ".".
bool Shown(const std::string& cell) { return cell.find('o') != std::string::npos; }

std::string Mark(bool shown) { return shown ? "o" : "."; }

// A level is kept as typed when it has three or more decimals.
std::string StoredLevel(const std::string& cell) {
    // The sign is always written here: 2 becomes "+2.00" and -3.5 becomes "-3.50", while -3.125
    // stays as it is.
    return HasThreeDecimals(cell) ? cell : StrPrintf("%+.2f", AtoF(cell));
}

}  // namespace

GridSpec WaterLevelGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = 50;
    const int widths[6] = {44, 38, 70, 38, 80, 38};
    for (int k = 0; k < 6; ++k) gridSpec.columns.push_back({kWaterLevelHeaders[k], widths[k]});
    gridSpec.fields = {{1, waterid::kLevel}, {0, 0}, {1, waterid::kDate}, {0, 0},
                   {2, waterid::kNote},  {0, 0}};
    gridSpec.columns[0].widest = "-3000.000";
    gridSpec.columns[1].widest = Mark(true);
    gridSpec.columns[2].widest = kWidestDate;
    gridSpec.columns[3].widest = Mark(true);
    // The position is a radio index from 0, so the last index is the largest value.
    gridSpec.columns[5].widest = FormatInt(std::size(gridid::kPositionRadios) - 1);
    gridSpec.keyCols = 6;
    gridSpec.nFields = 6;
    gridSpec.storeFields = 4;
    gridSpec.overwriteFormatsDepth = true;
    gridSpec.storeOrder = StoreOrder::ListOrder;
    return gridSpec;
}

WaterLevelGrid::WaterLevelGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(WaterLevelGridSpec(), tables.WaterLevelTable, sink, pointer) {}

void WaterLevelGrid::LoadRow(int row) {
    const RecordTable& table = Table();
    const std::string& field4 = table.At(row, 4);
    // A record without numeric flags is read as 3: level and date shown, position 0.
    const int flags = IsNumericStart(field4) == 1 ? AtoI(field4) : 3;
    // Position 0 is the fallback, so bit 4 needs no test, and bit 8 wins when 16 is set too. A
    // stored 11 is 1 + 2 + 8: both shown, position 1.
    const int position = (flags & 8) ? 1 : (flags & 16) ? 2 : 0;
    const std::string cells[6] = {table.At(row, 1), Mark(flags & 1),  table.At(row, 2),
                                  Mark(flags & 2),  table.At(row, 3), FormatInt(position)};
    for (int c = 0; c < 6; ++c) PutListCell(List(), row - 1, c, cells[c], Sink());
}

void WaterLevelGrid::AfterLoad() {
    std::vector<std::string> notes(std::begin(kWaterLevelNotes), std::end(kWaterLevelNotes));
    notes.emplace_back();
    notes.emplace_back();
    Form().entries[waterid::kNote] = std::move(notes);
    ResetChecks();
}

void WaterLevelGrid::ResetChecks() {
    Form().SetChecked(waterid::kShowLevel, 1);
    Form().SetChecked(waterid::kShowDate, 1);
    position_ = 0;
    SetPositionRadio(Form(), position_);
}

void WaterLevelGrid::ClearFields() {
    ListGridEditor::ClearFields();
    // Makes OnComboEditChange ignore the next change of the note. It is set after the base class
    // has cleared the fields.
    suppressComboChange_ = true;
}

void WaterLevelGrid::ShowExtraColumn(int row, int column) {
    const std::string& cell = Cell(row - 1, column - 1);
    if (column == 2) Form().SetChecked(waterid::kShowLevel, Shown(cell) ? 1 : 0);
    if (column == 4) Form().SetChecked(waterid::kShowDate, Shown(cell) ? 1 : 0);
    if (column == 6) {
        // A cell that is no number, or a negative one, selects position 0.
        position_ = IsNumericStart(cell) == 1 && AtoI(cell) >= 0 ? AtoI(cell) : 0;
        SetPositionRadio(Form(), position_);
    }
}

void WaterLevelGrid::ReadExtraFields() {
    std::vector<std::string>& text = State().fieldText;
    text[2] = Mark(Form().Checked(waterid::kShowLevel));
    text[4] = Mark(Form().Checked(waterid::kShowDate));
    // The position has to come from position_, so each place that sets the radios keeps it in
    // step.
    text[6] = FormatInt(position_);
}

bool WaterLevelGrid::ValidateFields(int count, bool show) {
    // A reference on purpose: the sign added below goes into the field text itself and so reaches
    // the list.
    std::string& level = State().fieldText[1];
    if (IsNumericStart(level) != 1) {
        if (show) Sink().Show(903);
        return false;
    }
    // A "3.2" becomes "-3.2"; a level above zero has to be typed with its plus.
    if (level.find_first_of("+-") == std::string::npos) level.insert(level.begin(), '-');
    const double value = AtoF(level);
    // A warning only, shown also when the caller asked for no messages.
    if (value > kHighestLevel || value < kLowestLevel) Sink().Show(kMsgBadLevel);
    return true;
}

std::string WaterLevelGrid::FormatKeyText(double level) const { return StrPrintf("%+.2f", level); }

void WaterLevelGrid::WriteFieldsToRow(int listRow) {
    // Field texts count from 1 and list columns from 0.
    for (int k = 1; k <= ListSpec().nFields; ++k) {
        SetSignedCell(List(), listRow, k - 1, State().fieldText[k]);
    }
}

void WaterLevelGrid::SetCellFromEditor(int listRow, int listColumn, const std::string& text) {
    SetSignedCell(List(), listRow, listColumn, text);
    if (listColumn == 0) {
        // Cells 1 and 3 are the show marks of level and date. A row typed in place starts with
        // both shown, but a mark already there, even ".", is kept.
        for (int c : {1, 3}) {
            if (Cell(listRow, c).empty()) SetListCellText(List(), listRow, c, "o");
        }
    }
}

void WaterLevelGrid::BeforeEnterNextRow() {
    OnOptionCheck();
}

void WaterLevelGrid::AfterAdd() {
    ClearFields();
    ResetChecks();
}

void WaterLevelGrid::OnControlClicked(int id) {
    switch (id) {
        case waterid::kShowLevel:
        case waterid::kShowDate:
            OnOptionCheck();
            return;
        case gridid::kPositionAbove:
        case gridid::kPositionBeside:
        case gridid::kPositionBelow:
            // Set before OnOptionCheck, because ReadExtraFields takes the position from here.
            position_ = CheckPositionRadio(id);
            OnOptionCheck();
            return;
        case waterid::kMoveUp:
            OnMoveRowUp();
            return;
        case waterid::kMoveDown:
            OnMoveRowDown();
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void WaterLevelGrid::OnControlKillFocus(int id) {
    if (id == waterid::kLevel) {
        // A level gets its sign; a text that is no level stays as it is.
        const std::string& text = Form().Text(waterid::kLevel);
        if (IsNumericStart(text) == 1 && text.find_first_of("+-") == std::string::npos) {
            Form().SetText(waterid::kLevel, "-" + text);
        }
    }
    // Called after the sign is in place, so the base class finds the signed level in the field.
    ListGridEditor::OnControlKillFocus(id);
}

void WaterLevelGrid::OnComboEditChange(int id) {
    if (id == waterid::kNote && suppressComboChange_) {
        // The flag works once; the change after this one is handled normally again.
        suppressComboChange_ = false;
        return;
    }
    ListGridEditor::OnComboEditChange(id);
}

// The bound is the last list row, 49 for 50 rows, so unlike the move down it does not depend on
// how many rows are filled.
bool WaterLevelGrid::OnMoveRowUp() { return MoveSelectedRow(-1, ListSpec().maxRows - 1); }

bool WaterLevelGrid::OnMoveRowDown() {
    // Only rows above the last filled one move down.
    return MoveSelectedRow(1, CountFilledRows() - 1);
}

void WaterLevelGrid::StoreRowsInListOrder() {
    RecordTable& table = Table();
    const std::vector<std::vector<std::string>> rows = FilledRows();
    SameRowsLines same(std::string(kTextSameDepth) + kLineEnd);
    // Counts the records written, while i counts list rows. The two part when a row without a
    // level is left out, so the records stay without gaps.
    int k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        // Such a row goes back through StoreRowAsRead without its flags being packed anew, and it
        // is not compared for equal rows either.
        if (RowKeptAsRead(static_cast<int>(i))) {
            StoreRowAsRead(++k, static_cast<int>(i));
            continue;
        }
        if (row[0].empty()) continue;
        // Each row is compared with the ones before it, so three equal rows report three pairs.
        // Level and date are compared as text, so "-3.5" and "-3.50" differ. Equal rows are
        // reported but still stored.
        for (size_t j = 0; j < i; ++j) {
            if (RowKeptAsRead(static_cast<int>(j))) continue;
            if (rows[j][0] == row[0] && rows[j][2] == row[2]) {
                same.AddPair(static_cast<int>(i + 1), static_cast<int>(j + 1), row[0]);
            }
        }
        const int position = AtoI(row[5]);
        int flags = (Shown(row[1]) ? 1 : 0) + (Shown(row[3]) ? 2 : 0);
        // Positions 0, 1 and 2 become bits 4, 8 and 16: level shown, date hidden and position 2
        // give 1 + 16 = 17. Any other position adds no bit and loads as 0.
        if (position >= 0 && position <= 2) flags += 4 << position;
        ++k;
        table.At(k, 1) = StoredLevel(row[0]);
        table.At(k, 2) = row[2];
        table.At(k, 3) = row[4];
        table.At(k, 4) = FormatInt(flags);
        StoreFieldsNotShown(k, static_cast<int>(i));
    }
    // Shown once after the loop, so one message lists the pairs together.
    if (same.Pairs() >= 1) Sink().ShowText(same.Text());
    // Records left from a longer list would otherwise come back at the next load.
    ClearRowsFrom(k + 1);
}
