/*
 * Runs an editable list grid over a RecordTable. Load copies table rows into the list, the user
 * edits them in place or through the form fields, and OnOK checks the depths and writes the list
 * back. state_ ties the handlers together: curRow and curCol are 1-based, while list rows and
 * columns are 0-based, and curRow 0 means that field changes go to no row. An in-place edit lives
 * in editor_ between BeginCellEdit and CommitCellEdit. Rows the grid cannot interpret keep a copy
 * in rowsRead_, reached through the list's item data, so that storing can return them unchanged.
 */
#include "listgrid/listgrideditor.h"

#include <cmath>

#include "common/depthcompare.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/recordtable.h"
#include "resources/dialogtexts.h"
#include "resources/plaintexts.h"
#include "resources/strings.h"

namespace {


// The warning of equal rows stops growing at this many bytes or lines.
constexpr size_t kWarningCap = 300;
constexpr int kShownPairs = 6;

// A filled row whose depth is not a number (stored as 0.00 otherwise).
constexpr int kMsgDepthNotNumber = 61600;
// A table row the grid cannot show: the grid does not open (%1 the table and row).
constexpr int kMsgRowNotShown = 61601;

// A key out of the grid's range. The label program's table holds a command
// prompt under this id, so the grid gives its own text with it in every
// program.
constexpr int kMsgNumberOutOfRange = 32777;
Message NumberOutOfRange() {
    return Message{kMsgNumberOutOfRange, std::string(), MessageButtons::Ok,
                   std::string(StringText(kMsgNumberOutOfRange, Program::Kolv))};
}

}  // namespace

// Counts a pair even when its line is no longer added, so Pairs() still tells that equal rows
// exist. The size is tested before the append, so the text can pass the cap by one line.
void SameRowsLines::AddPair(int firstRow, int secondRow, const std::string& key) {
    ++pairs_;
    if (pairs_ <= kShownPairs && text_.size() < kWarningCap) {
        text_ += StrPrintf(kTextSameRowsLine, firstRow, secondRow, key.c_str(), kLineEnd);
    }
}

// Compares each key with the keys before it, so three equal rows give three pairs: keys "a", "",
// "a", "a" report rows 3 and 1, 4 and 1, 4 and 3. Empty keys are skipped but still take a
// position, so the caller passes one entry for each grid row to keep the row numbers right. No
// pairs gives an empty string.
std::string SameRowsWarning(const char* heading, const std::vector<std::string>& keys) {
    SameRowsLines lines(std::string(heading) + kLineEnd);
    for (size_t row = 0; row < keys.size(); ++row) {
        if (keys[row].empty()) continue;
        for (size_t earlier = 0; earlier < row; ++earlier) {
            if (keys[earlier] == keys[row]) {
                lines.AddPair(static_cast<int>(row + 1), static_cast<int>(earlier + 1), keys[row]);
            }
        }
    }
    return lines.Pairs() > 0 ? lines.Text() : std::string();
}

// Measures nothing: it joins the texts with line breaks, so "ab" and "c" become "ab\nc". A count
// of zero gives an empty string.
std::string WidestOf(const char* const* texts, size_t count) {
    std::string candidates;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) candidates += '\n';
        candidates += texts[i];
    }
    return candidates;
}

// The largest number that fits in the given bits, as text: 3 bits give (1 << 3) - 1 = 7. The shift
// is done in int, so bits has to stay below the width of int.
std::string AllBitsText(size_t bits) { return FormatInt((1 << bits) - 1); }

std::string DepthText2(const std::string& text) { return FormatFixed(AtoF(text), 2); }

// Counts what follows the first dot: "12.345" has 6 - 2 - 1 = 3 characters there and qualifies,
// "12.34" has 2 and does not. Text without a dot does not qualify.
bool HasThreeDecimals(const std::string& text) {
    const size_t dot = text.find('.');
    return dot != std::string::npos && text.size() - dot - 1 >= 3;
}

// Finer depths pass through untouched, with as many decimals as were typed; the rest are brought
// to two, so "12.3456" stays and "12.3" becomes "12.30".
std::string KeptDepthText(const std::string& text) {
    return HasThreeDecimals(text) ? text : DepthText2(text);
}

ListGridEditor::ListGridEditor(GridSpec gridSpec, RecordTable& table, MessageSink& sink,
                               PointerCounter& pointer)
    : spec_(std::move(gridSpec)), table_(table), sink_(sink), pointer_(pointer) {
    // Read from spec_, because gridSpec has been moved from by now.
    keyCols_ = spec_.keyCols;
    // One element more than there are columns, so that column k is found at index k.
    state_.fieldText.assign(spec_.ColumnCount() + 1, std::string());
}

// Rebuilds the whole editor state, so it can be called again for a new session. Returns false,
// with close_ set to Cancel, when a table row that has to be preserved cannot be shown; opening
// anyway would lose that row on OK, since storing clears the table rows it does not write.
bool ListGridEditor::Load(const GridOptions& options) {
    options_ = options;
    state_ = GridEditState();
    state_.fieldText.assign(spec_.ColumnCount() + 1, std::string());
    close_ = GridClose::None;
    editor_ = CellEditor();
    list_.Reset();
    const int nCols = spec_.ColumnCount();
    for (int k = 1; k <= nCols; ++k) {
        const GridColumnDef& def = spec_.columns[k - 1];
        InsertListColumn(list_, k - 1, def.widthPx, def.header, def.widest);
        if (!def.fitsTexts) list_.SetFitsTexts(k - 1, false);
    }
    lastFilled_ = 0;
    rowsRead_.clear();
    const bool keep = KeepsRowsAsRead();
    // Each loaded row remembers the table row it came from, so that the
    // fields the grid does not show go with it wherever it moves.
    const auto remember = [&](int r, bool asRead) {
        RowRead row;
        row.asRead = asRead;
        // Reads all fields of the table row, including those without a column in the grid.
        for (int f = 1; f <= table_.FieldCount(); ++f) row.fields.push_back(table_.At(r, f));
        // The cells are read back from the list, not from the table, so RowKeptAsRead later
        // compares them with exactly what the list held after loading. LoadRow must therefore run
        // first.
        for (int c = 0; c < nCols; ++c) row.cells.push_back(list_.ItemText(r - 1, c));
        rowsRead_.push_back(std::move(row));
        // The item data is the 1-based position in rowsRead_; a value below 1 means that the row
        // has no copy. Entries must not be removed or reordered while the list is in use.
        list_.SetItemData(r - 1, static_cast<long>(rowsRead_.size()));
    };
    for (int r = 1; r <= spec_.maxRows; ++r) {
        if (RowHoldsData(r)) {
            LoadRow(r);
            // An ordinary row needs a copy only when the table stores more fields than the grid
            // writes back; StoreFieldsNotShown takes the remaining ones from it.
            if (table_.StoredFieldCount() > spec_.storeFields) remember(r, false);
            lastFilled_ = r;
        } else if (keep && table_.HoldsValues(r)) {
            LoadRow(r);
            remember(r, true);
            lastFilled_ = r;
        } else {
            // Empty rows are put in the list too, which gives the user blank rows to type into and
            // keeps list row r - 1 matched to table row r.
            for (int c = 0; c < nCols; ++c) {
                if (!PutListCell(list_, r - 1, c, std::string(), sink_)) break;
            }
        }
        // After r passes the list must hold r rows. A smaller count means this row did not get in,
        // which matters only if it holds values.
        if (keep && list_.ItemCount() != r && table_.HoldsValues(r)) return RefuseToOpen(r);
    }
    if (keep) {
        // Rows beyond the grid's limit have no list row, so any values there also stop the grid
        // from opening.
        for (int r = spec_.maxRows + 1; r <= table_.RowBound(); ++r) {
            if (table_.HoldsValues(r)) return RefuseToOpen(r);
        }
    }
    if (spec_.scrollsToLastRow && options_.scrollListToLastRow >= 1 &&
        lastFilled_ + 1 >= list_.RowsPerPage()) {
        // The aim is to show the first free row below the data. With 25 filled rows, 20 rows per
        // page and the list at the top, d is 26 - 20 = 6, and rows 7 to 26 become visible.
        const int d = lastFilled_ + 1 - (list_.RowsPerPage() + list_.TopIndex());
        if (d > 0) list_.Scroll(d);
    }
    AfterLoad();
    state_.zone = 2;
    state_.editIdle = 1;
    state_.editing = 0;
    // Selects the first free row after the data. lastFilled_ counts from 1, so as a list index it
    // already names the next row. A full grid starts with no current row.
    if (lastFilled_ < spec_.maxRows) {
        state_.curRow = lastFilled_ + 1;
        list_.SetSelected(lastFilled_, true);
        list_.SetFocused(lastFilled_);
    } else {
        state_.curRow = 0;
    }
    state_.curCol = 1;
    AfterOpen();
    return true;
}

bool ListGridEditor::RefuseToOpen(int row) {
    const std::string where = tableName_.empty() ? std::string() : tableName_ + " ";
    sink_.Show(kMsgRowNotShown, where + FormatInt(row));
    close_ = GridClose::Cancel;
    return false;
}

// Returns null for a row without a copy, such as one the user typed. The pointer goes into
// rowsRead_ and is valid only until that vector changes.
const ListGridEditor::RowRead* ListGridEditor::RowReadAt(int listRow) const {
    const long index = list_.ItemData(listRow);
    if (index < 1 || index > static_cast<long>(rowsRead_.size())) return nullptr;
    return &rowsRead_[static_cast<size_t>(index - 1)];
}

// Compares every cell with the text at load time, so one changed cell turns the row into an
// ordinary one, which is then checked and sorted like the others. Putting the old text back
// restores its status.
bool ListGridEditor::RowKeptAsRead(int listRow) const {
    const RowRead* read = RowReadAt(listRow);
    if (read == nullptr || !read->asRead) return false;
    for (int c = 0; c < static_cast<int>(read->cells.size()); ++c) {
        if (list_.ItemText(listRow, c) != read->cells[static_cast<size_t>(c)]) return false;
    }
    return true;
}

void ListGridEditor::StoreRowAsRead(int k, int listRow) {
    const RowRead* read = RowReadAt(listRow);
    if (read == nullptr) return;
    for (int f = 1; f <= static_cast<int>(read->fields.size()); ++f) {
        table_.At(k, f) = read->fields[static_cast<size_t>(f - 1)];
    }
}

// Fills the stored fields past storeFields from the row's own copy. A row without a copy gets
// empty fields; otherwise the values of whichever row was at table position k before would stick
// to it.
void ListGridEditor::StoreFieldsNotShown(int k, int listRow) {
    const RowRead* read = RowReadAt(listRow);
    for (int f = spec_.storeFields + 1; f <= table_.StoredFieldCount(); ++f) {
        table_.At(k, f) =
            read != nullptr ? read->fields[static_cast<size_t>(f - 1)] : std::string();
    }
}

void ListGridEditor::ClearRowsFrom(int row) {
    for (int r = row; r <= spec_.maxRows; ++r) {
        for (int f = 1; f <= table_.StoredFieldCount(); ++f) table_.At(r, f).clear();
    }
}

// Merges the kept rows into the given write order. Each follows the written row it stood behind in
// the list, wherever that one goes: with n = 4, row 1 kept and order 2, 0, 3, the result is 2, 0,
// 1, 3. Rows neither in the order nor kept are left out. The order must hold only list rows from 0
// to n - 1, as they index the vectors below.
std::vector<int> ListGridEditor::WithRowsAsRead(const std::vector<int>& order, int n) const {
    std::vector<bool> written(static_cast<size_t>(std::max(n, 0)), false);
    for (int row : order) {
        if (row >= 0 && row < n) written[static_cast<size_t>(row)] = true;
    }
    // after[i + 1]: the kept rows whose nearest written row before them is
    // list row i; after[0] those before every written row.
    std::vector<std::vector<int>> after(written.size() + 1);
    // Starting at -1 sends kept rows that stand before every written row to after[0].
    int last = -1;
    for (int row = 0; row < n; ++row) {
        if (written[static_cast<size_t>(row)]) {
            last = row;
        } else if (RowKeptAsRead(row)) {
            after[static_cast<size_t>(last + 1)].push_back(row);
        }
    }
    std::vector<int> rows = after[0];
    for (int row : order) {
        rows.push_back(row);
        const std::vector<int>& kept = after[static_cast<size_t>(row + 1)];
        rows.insert(rows.end(), kept.begin(), kept.end());
    }
    return rows;
}

bool ListGridEditor::RowHoldsData(int row) const { return IsNumericStart(table_.At(row, 1)) == 1; }

void ListGridEditor::LoadRow(int row) {
    for (int c = 0; c < spec_.ColumnCount(); ++c) {
        PutListCell(list_, row - 1, c, table_.At(row, c + 1), sink_);
    }
}

// Tells whether the form fields belong to a grid row; when it is false, leaving a field changes
// nothing in the list.
bool ListGridEditor::RowIsCurrent() const {
    return state_.curRow >= 1 && state_.curRow <= spec_.maxRows && state_.curCol >= 1 &&
           state_.curCol <= spec_.ColumnCount();
}

// Returns the number of the last row with text in any cell, so blank rows in between count too:
// text in rows 1 and 4 only gives 4. Used as a list index, the result is the first row below the
// data.
int ListGridEditor::CountFilledRows() const {
    for (int row = list_.ItemCount(); row >= 1; --row) {
        for (int c = 0; c < spec_.ColumnCount(); ++c) {
            if (!list_.ItemText(row - 1, c).empty()) return row;
        }
    }
    return 0;
}

std::vector<std::vector<std::string>> ListGridEditor::FilledRows() const {
    std::vector<std::vector<std::string>> rows;
    const int n = CountFilledRows();
    for (int row = 0; row < n; ++row) {
        std::vector<std::string> cells;
        for (int c = 0; c < spec_.ColumnCount(); ++c) cells.push_back(list_.ItemText(row, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// --- Cell editing -------------------------------------------------------------

void ListGridEditor::OnGridDblClk(int listRow, int listColumn) {
    // A double click below the rows only empties the fields.
    if (listRow < 0) {
        ClearFields();
        ResetChecks();
        return;
    }
    list_.SetSelected(listRow, false);
    state_.curCol = listColumn + 1;
    state_.editing = 1;
    // curRow is set before BeginCellEdit, which may ask ProposedCellText for a text that depends
    // on it.
    state_.curRow = listRow + 1;
    state_.editIdle = BeginCellEdit(state_.curRow, state_.curCol, spec_.ColumnCount());
}

// Places the edit over a cell and returns 0, or a reason for not doing so: 8 for a cell outside
// the grid, 2 for a row more than one line out of view, 4 for a visible part that is too narrow.
// Callers keep the result in editIdle, where 0 therefore means that an edit is open.
int ListGridEditor::BeginCellEdit(int row, int column, int columnLimit) {
    if (row < 1 || row > spec_.maxRows || column < 1 || column > columnLimit) return 8;
    int r = row - 1;
    const int c = column - 1;
    const int count = list_.ItemCount();
    const int top = list_.TopIndex();
    const int perPage = list_.RowsPerPage();
    // A row just above or just below the visible ones is reached by scrolling one line, which is
    // what the arrow keys and Enter need. Rows farther away are refused.
    if (r > top + perPage || r < top - 1) return 2;
    if (r == top + perPage)
        list_.Scroll(1);
    else if (r == top - 1)
        list_.Scroll(-1);

    std::string text = list_.ItemText(r, c);
    if (text.empty()) text = ProposedCellText(row, column);
    int cellLeft = -list_.HorizontalOffsetPx();
    for (int k = 0; k < c; ++k) cellLeft += list_.Column(k).widthPx;
    // Asks for the top row again, because the scrolling above may have changed it.
    const int cellTop = (r - list_.TopIndex()) * list_.RowHeightPx();
    int w = list_.Column(c).widthPx;
    const int h = list_.RowHeightPx();
    const int bar = count >= perPage ? 20 : 0;
    // The edit is clipped to the visible part of the column, leaving room for the scroll bar when
    // the rows fill a page. A column of 100 pixels that starts at -30 ends at 70, so left is 0 and
    // the width shrinks to 70.
    const int right = std::min(list_.WidthPx() - bar - 3, cellLeft + w);
    const int left = std::max(cellLeft, 0);
    if (left + w > right) w = right - left;
    if (w < 5) return 4;

    editor_.visible = true;
    editor_.listRow = r;
    editor_.listColumn = c;
    editor_.x = left + 3;
    editor_.y = cellTop;
    editor_.width = w;
    editor_.height = h;
    editor_.text = std::move(text);
    // The edit takes the focus: its focus notification hides the pointer.
    state_.zone = 1;
    SetCursorVisible(pointer_, false);
    form_.focusRequest = gridid::kCellEdit;
    state_.modified = 1;
    OnCellEditPlaced();
    return 0;
}

// Enter and Down call this before curRow moves, so curRow + 1 is the row being opened and the
// proposal builds on the depth in the row being left.
std::string ListGridEditor::ProposedCellText(int row, int column) const {
    if (column == 1 && spec_.proposesDepth) return NextDepthText(state_.curRow + 1, 1);
    return std::string();
}

// Writes the typed text to the cell without checking it; CheckDepthCells catches a bad depth on
// OK. Keys, mouse and loss of focus can all end the same edit, and the visible flag, cleared here,
// makes the later calls do nothing.
void ListGridEditor::CommitCellEdit() {
    if (state_.editing == 0 || !editor_.visible) return;
    SetCursorVisible(pointer_, true);
    const std::string text = editor_.text;
    editor_.text.clear();
    editor_.visible = false;
    if (state_.curRow >= 1 && state_.curRow <= spec_.maxRows && state_.curCol >= 1 &&
        state_.curCol <= spec_.ColumnCount()) {
        SetCellFromEditor(state_.curRow - 1, state_.curCol - 1, text);
        // Refreshes the field of the edited column only, so the other fields keep what they show.
        ShowRowInFields(state_.curRow, state_.curCol, spec_.ColumnCount());
    }
    form_.focusRequest = gridid::kList;
}

void ListGridEditor::SetCellFromEditor(int listRow, int listColumn, const std::string& text) {
    SetListCellText(list_, listRow, listColumn, text);
}

void ListGridEditor::OnCellEditKillFocus() {
    CommitCellEdit();
    state_.editIdle = 1;
}

// --- Keys -----------------------------------------------------------------------

KeyAction ListGridEditor::PreTranslateKey(GridKey key, int focusedId) {
    if (state_.editing == 1 && key != GridKey::Other) {
        CommitCellEdit();
        state_.editIdle = 1;
        state_.zone = 8;
        const int keyCols = keyCols_;
        switch (key) {
            case GridKey::Enter: {
                int next = 0;
                // Enter goes to the next key column whose enterFlag is set and skips those without
                // it. If none is left, it continues in column 1 of the next row.
                for (int k = state_.curCol + 1; k <= keyCols; ++k) {
                    if (spec_.fields[k - 1].enterFlag != 0) {
                        next = k;
                        break;
                    }
                }
                if (next != 0) {
                    state_.editIdle = BeginCellEdit(state_.curRow, next, keyCols);
                    if (state_.editIdle == 0)
                        state_.curCol = next;
                    else
                        state_.zone = 4;
                    OnOK();  // Enter presses the default button
                    return KeyAction::Eaten;
                }
                state_.curCol = keyCols;
                if (state_.curRow >= spec_.maxRows) {
                    state_.zone = 8;
                    state_.editing = 0;
                    return KeyAction::Eaten;
                }
                // Runs while curRow still names the row being left and the fields are not yet
                // cleared.
                BeforeEnterNextRow();
                ClearFields();
                ResetChecks();
                // curRow advances only once the edit is placed, so a refused row leaves the
                // current one unchanged.
                state_.editIdle = BeginCellEdit(state_.curRow + 1, 1, keyCols);
                if (state_.editIdle == 0) {
                    ++state_.curRow;
                    state_.curCol = 1;
                    ClearFields();
                    ResetChecks();
                    ShowRowInFields(state_.curRow, 0, keyCols);
                    // ShowRowInFields made the list the focused control; the new
                    // edit keeps the focus it was given.
                    form_.focusRequest = gridid::kCellEdit;
                    OnOK();
                    return KeyAction::Eaten;
                }
                if (state_.editIdle == 2) {
                    state_.zone = 8;
                    OnOK();
                    return KeyAction::Eaten;
                }
                if (state_.editIdle == 4) {
                    list_.SetSelected(state_.curRow, true);
                    state_.zone = 8;
                    return KeyAction::Eaten;
                }
                OnOK();
                return KeyAction::Eaten;
            }
            case GridKey::Up:
            case GridKey::Down: {
                const bool up = key == GridKey::Up;
                const bool canMove = up ? state_.curRow >= 2 : state_.curRow < spec_.maxRows;
                if (canMove) {
                    const int target = state_.curRow + (up ? -1 : 1);
                    state_.editIdle = BeginCellEdit(target, state_.curCol, keyCols);
                    if (state_.editIdle == 0) {
                        state_.curRow = target;
                    } else if (state_.editIdle == 2) {
                        state_.zone = 8;
                    } else {
                        state_.zone = 4;
                        state_.editing = 0;
                    }
                } else {
                    state_.zone = 4;
                    state_.editing = 0;
                }
                // The commit above hid the old edit, so a visible one here was opened by this key.
                // It has to get the focus back after ShowRowInFields.
                const bool placed = editor_.visible;
                ClearFields();
                ResetChecks();
                ShowRowInFields(state_.curRow, 0, keyCols);
                if (placed) form_.focusRequest = gridid::kCellEdit;
                return up ? KeyAction::Eaten : KeyAction::PassOn;
            }
            case GridKey::Tab:
                return KeyAction::FocusNext;
            case GridKey::Escape:
                // The typed text is already in the list by now, so OnCancel counts that row when
                // it decides whether to ask.
                OnCancel();
                return KeyAction::Eaten;
            case GridKey::Other:
                break;
        }
        return KeyAction::PassOn;
    }
    switch (key) {
        case GridKey::Enter:
            if (options_.enterKeyMode == 0) {
                OnOK();
                return KeyAction::Eaten;
            }
            if (focusedId == 0) return KeyAction::PassOn;
            return options_.enterKeyMode == 1 ? KeyAction::FocusNext : KeyAction::Eaten;
        case GridKey::Escape:
            OnCancel();
            return KeyAction::Eaten;
        case GridKey::Down:
            // Only marks the key; OnGridKeyDown acts on it when the list receives it. Down during
            // a cell edit does not set the mark, so the row just opened stays current.
            state_.downKey = 1;
            return KeyAction::PassOn;
        default:
            return KeyAction::PassOn;
    }
}

// Down in the list gives up the current row, so fields left afterwards are no longer written to
// it.
void ListGridEditor::OnGridKeyDown() {
    if (state_.downKey == 1) {
        ClearFields();
        ResetChecks();
        state_.curRow = 0;
        state_.downKey = 0;
    }
}

// --- Mouse ----------------------------------------------------------------------

void ListGridEditor::OnPointerMoved(PointerZone zone) {
    // An edit is open. Moving over the list or the frame only brings the pointer back, while
    // leaving the dialog's area commits the edit and ends editing.
    if (state_.editIdle == 0) {
        switch (zone) {
            case PointerZone::InCellEdit:
                state_.zone = 1;
                // Remembers the top row while the pointer is in the edit, so that scrolling shows
                // up as a difference once the pointer is over the list.
                state_.topIndexMemo = list_.TopIndex();
                break;
            case PointerZone::InList:
                SetCursorVisible(pointer_, true);
                state_.zone = 8;
                if (list_.TopIndex() != state_.topIndexMemo) {
                    // The list was scrolled under the edit: the edit is committed.
                    state_.topIndexMemo = list_.TopIndex();
                    OnCellEditKillFocus();
                    form_.focusRequest = gridid::kList;
                    state_.editing = 0;
                }
                break;
            case PointerZone::InFrame:
                SetCursorVisible(pointer_, true);
                state_.zone = 4;
                break;
            case PointerZone::Outside:
                SetCursorVisible(pointer_, true);
                state_.zone = 4;
                OnCellEditKillFocus();
                state_.editIdle = 1;
                form_.focusRequest = gridid::kList;
                state_.editing = 0;
                break;
        }
        return;
    }
    if (zone != PointerZone::InList && zone != PointerZone::InCellEdit) {
        state_.editing = 0;
        SetCursorVisible(pointer_, true);
    }
}

void ListGridEditor::OnDialogMouseDown() {
    if (state_.editing == 1) {
        CommitCellEdit();
        state_.editIdle = 1;
        state_.editing = 0;
    }
}

void ListGridEditor::OnGridClick() {
    const int sel = GetSelectedListRow(list_);
    if (state_.editing == 1) state_.editIdle = 1;
    const int n = CountFilledRows();
    if (sel >= 0) {
        // With a row selected, the fields change that row, so adding is disabled until the row is
        // given up.
        form_.Enable(gridid::kAdd, false);
        state_.curRow = sel + 1;
        ShowRowInFields(state_.curRow, 0, spec_.ColumnCount());
        if (state_.curRow > n) ResetChecks();
    } else if (state_.editing == 1 && state_.curRow >= 1 && state_.curRow <= spec_.maxRows) {
        list_.SetSelected(state_.curRow - 1, true);
        list_.SetFocused(state_.curRow - 1);
    }
    state_.editing = 0;
}

// --- Fields ---------------------------------------------------------------------

void ListGridEditor::ShowRowInFields(int row, int column, int columnLimit) {
    if (row < 1 || row > spec_.maxRows) return;
    const bool one = column >= 1 && column <= columnLimit;
    const int first = one ? column : 1;
    const int last = one ? column : columnLimit;
    for (int k = first; k <= last; ++k) {
        const int id = spec_.fields[k - 1].ctrlId;
        if (id >= 1)
            form_.SetText(id, list_.ItemText(row - 1, k - 1));
        else
            ShowExtraColumn(row, k);
    }
    AfterShowRow(row, column);
    list_.SetSelected(row - 1, true);
    list_.SetFocused(row - 1);
}

// Columns without a control are skipped in the loop, and ReadExtraFields runs last, when the plain
// fields are already in fieldText.
void ListGridEditor::ReadFields() {
    for (int k = 1; k <= spec_.ColumnCount(); ++k) {
        const int id = spec_.fields[k - 1].ctrlId;
        if (id >= 1) state_.fieldText[k] = form_.Text(id);
    }
    ReadExtraFields();
}

void ListGridEditor::ClearFields() {
    for (const GridFieldDef& field : spec_.fields) {
        if (field.ctrlId >= 1) form_.SetText(field.ctrlId, std::string());
    }
}

// Works on fieldText, so ReadFields has to run first. The first field must start with a number and
// lie within minDepth and maxDepth, both ends included. With show false, a failure is silent.
bool ListGridEditor::ValidateFields(int count, bool show) {
    bool allEmpty = true;
    for (int k = 1; k <= count && k < static_cast<int>(state_.fieldText.size()); ++k) {
        if (!state_.fieldText[k].empty()) allEmpty = false;
    }
    if (allEmpty || !StartsWithNumber(state_.fieldText[1])) {
        if (show) sink_.Show(903);
        return false;
    }
    const double depth = AtoF(state_.fieldText[1]);
    if (depth < spec_.minDepth || depth > spec_.maxDepth) {
        if (show) sink_.Show(NumberOutOfRange());
        return false;
    }
    return true;
}

std::string ListGridEditor::FormatKeyText(double depth) const { return FormatFixed(depth, 2); }

const char* ListGridEditor::KeyWord() const { return kTextDepthWord; }
const char* ListGridEditor::SameKeyHeading() const { return kTextSameDepth; }

void ListGridEditor::WriteFieldsToRow(int listRow) {
    for (int k = 1; k <= spec_.nFields; ++k) {
        SetListCellText(list_, listRow, k - 1, state_.fieldText[k]);
    }
}

// Writes the fields to the current row as the user leaves them. Input that does not pass the check
// is ignored without a message, since the user may still be typing the rest.
void ListGridEditor::UpdateRowFromFields() {
    if (!RowIsCurrent()) return;
    ReadFields();
    if (!ValidateFields(spec_.nFields, false)) return;
    state_.fieldText[1] = FormatKeyText(AtoF(state_.fieldText[1]));
    const std::string& cell = list_.ItemText(state_.curRow - 1, 0);
    // A row that already has a depth is updated only under that same depth: with "5.00" in the
    // cell, a field of "5" writes the row, while "6" leaves it alone. A cell without a number
    // takes any valid depth.
    if (StartsWithNumber(cell) && !SameDepth(AtoF(cell), AtoF(state_.fieldText[1]))) return;
    BeforeUpdateRow(state_.curRow - 1);
    WriteFieldsToRow(state_.curRow - 1);
}

void ListGridEditor::OnOptionCheck() {
    if (RowIsCurrent()) UpdateRowFromFields();
}

// Takes the position from the control id, so the radio buttons need consecutive ids starting at
// kPositionAbove.
int ListGridEditor::CheckPositionRadio(int id) {
    const int position = id - gridid::kPositionAbove;
    SetPositionRadio(form_, position);
    return position;
}

// Adds the step to the depth of the row above: with 2.00 there and a step of 0.5 the result is
// "2.50". Gives an empty string for row 1, for another mode, when automatic depth is off, or when
// the row above has no number.
std::string ListGridEditor::NextDepthText(int row, int mode) const {
    if (mode != 1 || row - 1 < 1 || !AutoDepthOn()) return std::string();
    const std::string& previous = list_.ItemText(row - 2, 0);
    if (!StartsWithNumber(previous)) return std::string();
    return FormatFixed(AtoF(previous) + DepthStep(), 2);
}

// --- Add, overwrite, delete ---------------------------------------------------

int ListGridEditor::AddGridRow(bool show) {
    state_.modified = 1;
    ReadFields();
    if (!ValidateFields(spec_.nFields, show)) return 0;
    const int n = CountFilledRows();
    if (n >= spec_.maxRows) {
        if (show) sink_.Show(902);
        return 0;
    }
    if (spec_.addFormatsDepth) state_.fieldText[1] = FormatKeyText(AtoF(state_.fieldText[1]));
    if (FindKeyRow(n) != 0 && !AcceptDuplicate(show)) return 0;
    // n counts filled rows from 1, so as a list index it is the blank row just below the data.
    WriteFieldsToRow(n);
    ScrollDownToShow(n);
    state_.curRow = n + 1;
    return 1;
}

// Returns the 1-based row with the same depth as the first field, or 0. The search ends at the
// first row without a number, so depths below a blank row are not found. Expects ReadFields to
// have filled fieldText.
int ListGridEditor::FindKeyRow(int n) const {
    const double depth = AtoF(state_.fieldText[1]);
    for (int i = 1; i <= n; ++i) {
        if (RowKeptAsRead(i - 1)) continue;  // a row kept as read ends nothing
        const std::string& cell = list_.ItemText(i - 1, 0);
        if (!StartsWithNumber(cell)) break;
        if (SameDepth(AtoF(cell), depth)) return i;
    }
    return 0;
}

// Refuses a second row with the same depth. AddGridRow leaves the list unchanged on false.
bool ListGridEditor::AcceptDuplicate(bool show) {
    if (show) sink_.Show(908, KeyWord());
    return false;
}

void ListGridEditor::AfterAdd() {
    ClearFields();
    ResetChecks();
    form_.SetText(spec_.depthFieldId, NextDepthText(state_.curRow + 1, 1));
}

void ListGridEditor::OnAddRow() {
    state_.editing = 0;
    const int added = AddGridRow(true);
    // AfterAdd derives the next depth from curRow, the row just added, so it must run before
    // curRow is reset below.
    if (added) AfterAdd();
    if (state_.curRow >= 1) list_.SetSelected(state_.curRow - 1, false);
    state_.curRow = 0;
    // When the depth has been filled in automatically, the focus skips to the field after it.
    const bool toNext = added && AutoDepthOn() && AfterDepthFieldId() != 0;
    form_.focusRequest = toNext ? AfterDepthFieldId() : spec_.depthFieldId;
}

// Replaces the row whose depth equals the one in the fields; row is only checked for range and
// does not choose the target. Mode 0 is silent, modes 1 and 2 report failures. Mode 2 also accepts
// row 0, meaning no current row, and reports an empty grid.
int ListGridEditor::OverwriteGridRow(int row, int column, int mode) {
    state_.editing = 0;
    ReadFields();
    if (!ValidateFields(spec_.nFields, mode != 0)) return 0;
    if (!(row >= 1 && row <= spec_.maxRows) && !(row == 0 && mode == 2)) {
        if (mode == 1 || mode == 2) sink_.Show(905);
        return 0;
    }
    const int n = CountFilledRows();
    if (n == 0) {
        if (mode == 2) sink_.Show(904);
        return 0;
    }
    const double depth = AtoF(state_.fieldText[1]);
    const int found = FindKeyRow(n);
    if (found == 0) {
        if (mode == 1 || mode == 2) sink_.Show(907, KeyWord());
        return 0;
    }
    if (spec_.overwriteFormatsDepth) state_.fieldText[1] = FormatKeyText(depth);
    WriteFieldsToRow(found - 1);
    ScrollToShow(found - 1);
    state_.modified = 1;
    return 1;
}

void ListGridEditor::ScrollDownToShow(int listRow) {
    // Lines missing below the page: list row 12 with 10 rows per page and the top at 0 gives 13 -
    // 10 = 3. A row that is already high enough gives zero or less and nothing scrolls.
    const int d = listRow + 1 - (list_.RowsPerPage() + list_.TopIndex());
    if (d > 0) list_.Scroll(d);
}

void ListGridEditor::ScrollToShow(int listRow) {
    const int top = list_.TopIndex();
    if (listRow < list_.RowsPerPage()) {
        if (listRow < top) list_.Scroll(-(top - listRow));
    } else {
        ScrollDownToShow(listRow);
    }
}

void ListGridEditor::OnOverwriteRow() {
    if (OverwriteGridRow(state_.curRow, state_.curCol, 2)) {
        ClearFields();
        ResetChecks();
    }
    if (state_.curRow >= 1) list_.SetSelected(state_.curRow - 1, false);
    state_.curRow = 0;
    form_.Enable(gridid::kAdd, true);
    form_.focusRequest = spec_.depthFieldId;
}

int ListGridEditor::DeleteGridRow() {
    const int sel = GetSelectedListRow(list_);
    state_.curRow = 0;
    if (sel < 0) return 0;
    list_.DeleteItem(sel);
    // The following row has moved up to this index, so its selection is cleared; a second Delete
    // would otherwise act on it.
    list_.SetSelected(sel, false);
    if (list_.FocusedRow() == sel) list_.SetFocused(-1);
    // Puts a blank row at the end in place of the deleted one, so the list keeps its maxRows rows.
    for (int c = 0; c < spec_.ColumnCount(); ++c) {
        PutListCell(list_, spec_.maxRows - 1, c, std::string(), sink_);
    }
    return 1;
}

void ListGridEditor::OnDeleteRow() {
    if (DeleteGridRow()) {
        ClearFields();
        ResetChecks();
        state_.modified = 1;
    }
    form_.Enable(gridid::kAdd, true);
    form_.focusRequest = spec_.depthFieldId;
}

// Moves the row by taking it out and inserting it again. Returns false and changes nothing when no
// row is selected or the target lies before the first row or after lastMovable.
bool ListGridEditor::MoveSelectedRow(int delta, int lastMovable) {
    const int sel = GetSelectedListRow(list_);
    const int target = sel + delta;
    if (sel < 0 || target < 0 || target > lastMovable) return false;
    std::vector<std::string> cells;
    for (int c = 0; c < spec_.ColumnCount(); ++c) cells.push_back(list_.ItemText(sel, c));
    const long data = list_.ItemData(sel);
    list_.DeleteItem(sel);
    list_.InsertItem(target, cells[0]);
    for (int c = 1; c < spec_.ColumnCount(); ++c) list_.SetItemText(target, c, cells[c]);
    // The item data leads to the row's copy in rowsRead_. Without it the moved row would lose the
    // fields the grid does not show and would no longer count as kept as read.
    list_.SetItemData(target, data);
    if (delta < 0 && target < list_.TopIndex()) list_.Scroll(-1);
    // Scrolls already when the target is the last visible row, so that one more row shows below
    // it. One line is enough for a move of one row.
    if (delta > 0 && target + 1 >= list_.TopIndex() + list_.RowsPerPage()) list_.Scroll(1);
    list_.SetSelected(target, true);
    list_.SetFocused(target);
    state_.modified = 1;
    return true;
}

// --- Controls -------------------------------------------------------------------

void ListGridEditor::OnControlClicked(int id) {
    switch (id) {
        case gridid::kAdd:
            OnAddRow();
            break;
        case gridid::kOverwrite:
            OnOverwriteRow();
            break;
        case gridid::kDelete:
            OnDeleteRow();
            break;
        case gridid::kOk:
            OnOK();
            break;
        case gridid::kCancel:
            OnCancel();
            break;
        default:
            break;
    }
}

// Leaving the depth field also decides whether adding is possible: only when no row is current.
// Leaving any other grid field just updates the current row, if there is one.
void ListGridEditor::OnControlKillFocus(int id) {
    if (id == spec_.depthFieldId) {
        if (RowIsCurrent()) {
            form_.Enable(gridid::kAdd, false);
            UpdateRowFromFields();
        } else {
            form_.Enable(gridid::kAdd, true);
        }
        return;
    }
    for (const GridFieldDef& field : spec_.fields) {
        if (field.ctrlId == id) {
            OnOptionCheck();
            return;
        }
    }
}

void ListGridEditor::OnComboEditChange(int id) { OnControlKillFocus(id); }

void ListGridEditor::OnComboSelChange(int id, int index) {
    const auto it = form_.entries.find(id);
    std::string text;
    if (it != form_.entries.end() && index >= 0 && index < static_cast<int>(it->second.size())) {
        text = it->second[index];
    }
    // The chosen text goes into the form first, because the update below reads the fields from
    // there. An index outside the list gives an empty text.
    form_.SetText(id, text);
    OnControlKillFocus(id);
}

// --- OK and Cancel --------------------------------------------------------------

bool ListGridEditor::CheckDepthCells() {
    const int n = CountFilledRows();
    for (int row = 0; row < n; ++row) {
        const std::string& depth = list_.ItemText(row, 0);
        // An empty depth passes, and so does a row kept as read, whose first cell may hold any
        // text.
        if (!depth.empty() && !StartsWithNumber(depth) && !RowKeptAsRead(row)) {
            sink_.Show(kMsgDepthNotNumber, FormatInt(row + 1));
            list_.SetSelected(row, true);
            list_.SetFocused(row);
            ScrollToShow(row);
            form_.focusRequest = gridid::kList;
            return false;
        }
    }
    return true;
}

void ListGridEditor::OnOK() {
    // During an edit the default button must not close the grid. An edit that was just placed has
    // zone 1, which becomes 8 here, and editing goes on; any other zone becomes 4 and ends it.
    // Storing takes place only when no edit is active.
    state_.zone = state_.zone == 1 ? 8 : 4;
    if (state_.editing == 1) {
        if (state_.zone == 4) state_.editing = 0;
        return;
    }
    // A depth typed in place that is not a number would be stored as 0.00 (or
    // lost on the next load); the user corrects it first.
    if (!CheckDepthCells()) return;
    StoreRows();
    close_ = GridClose::Ok;
}

void ListGridEditor::OnCancel() {
    // Asks only if something was changed and the list still holds text; any answer but Yes keeps
    // the grid open.
    if (state_.modified == 1 && CountFilledRows() >= 1) {
        if (sink_.Show(131, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) return;
    }
    close_ = GridClose::Cancel;
}

std::string ListGridEditor::StoreDepthText(const std::string& cell) const {
    return spec_.storeKeepsThreeDecimals ? KeptDepthText(cell) : DepthText2(cell);
}

// Expects at least storeFields cells. Field f comes from cells[f - 1], except the depth, which the
// caller has already formatted.
void ListGridEditor::StoreRow(int k, const std::vector<std::string>& cells,
                              const std::string& depthText) {
    table_.At(k, 1) = depthText;
    for (int f = 2; f <= spec_.storeFields; ++f) table_.At(k, f) = cells[f - 1];
}

// Sorts the rows by depth, merges the kept rows back in and writes the result from table row 1 on.
// It reads only the list and rowsRead_, so overwriting a table row cannot spoil one that is still
// to be written.
void ListGridEditor::StoreRows() {
    if (spec_.storeOrder == StoreOrder::ListOrder) {
        StoreRowsInListOrder();
        return;
    }
    std::string message = std::string(SameKeyHeading()) + kLineEnd;
    int dup = 0;
    // The rows to sort by depth: rows without a depth are dropped, rows kept
    // as read are placed by WithRowsAsRead.
    const int n = CountFilledRows();
    std::vector<int> rows;
    for (int row = 0; row < n; ++row) {
        if (!RowKeptAsRead(row) && !list_.ItemText(row, 0).empty()) rows.push_back(row);
    }
    std::vector<int> order;
    while (!rows.empty()) {
        double min = AtoF(list_.ItemText(rows[0], 0));
        size_t m = 0;
        for (size_t i = 1; i < rows.size(); ++i) {
            const double depth = AtoF(list_.ItemText(rows[i], 0));
            // The strict comparison takes the first of equal depths, so rows with the same depth
            // keep their list order.
            if (depth < min) {
                min = depth;
                m = i;
            }
        }
        // Looks for equals of the smallest depth among the rows behind it; a depth of 0 is not
        // reported. Three equal rows count as 2 + 1 = 3. Past six, or once the text reaches the
        // cap and dup jumps to 99, later passes skip the search, and dup still tells that equal
        // depths were found.
        if (dup <= 6 && min > 0) {
            for (size_t j = m + 1; j < rows.size(); ++j) {
                if (!SameDepth(AtoF(list_.ItemText(rows[j], 0)), min)) continue;
                ++dup;
                if (dup >= 1 && dup <= 6) {
                    message += StrPrintf(kTextSameDepthLine,
                                         WarningDepthText(list_.ItemText(rows[m], 0)).c_str(),
                                         kLineEnd);
                }
                if (message.size() >= kWarningCap) dup = 99;
            }
        }
        order.push_back(rows[m]);
        rows.erase(rows.begin() + static_cast<long>(m));
    }
    int k = 0;
    for (int row : WithRowsAsRead(order, n)) {
        // The table gets at most maxRows rows; whatever follows in the order is not stored.
        if (++k > spec_.maxRows) break;
        if (RowKeptAsRead(row)) {
            StoreRowAsRead(k, row);
            continue;
        }
        std::vector<std::string> cells;
        for (int c = 0; c < spec_.ColumnCount(); ++c) cells.push_back(list_.ItemText(row, c));
        StoreRow(k, cells, StoreDepthText(cells[0]));
        StoreFieldsNotShown(k, row);
    }
    // Equal depths only cause a warning: the rows are already in the table.
    if (dup >= 1) sink_.ShowText(message);
    // Removes what earlier contents left below the last written row, which matters when rows were
    // deleted or dropped.
    ClearRowsFrom(k + 1);
}
