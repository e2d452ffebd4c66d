/*
 * Holds a list's cells, row numbers, selection and scroll position as plain data, and supplies the
 * helpers with which grid dialogs fill, read and size such a list. Texts arrive through the put
 * and set helpers, which end in InsertItem or SetItemText; these widen the column where needed and
 * raise the revision. Inserting or deleting a row also shifts the selected and focused indexes, so
 * that they stay on the same rows. A row has to be inserted through its column 0 before its other
 * cells can be set.
 */
#include "listgrid/gridcontrols.h"

#include <algorithm>

#include "common/messagesink.h"

namespace {

// ItemText and FormState::Text return references, so their empty answer needs an object that
// outlives the call.
const std::string kEmpty;

}  // namespace

// Existing rows get an empty cell at the same place, so a row never has fewer cells than there are
// columns. ItemText and SetItemText rely on this when they check the column only against
// ColumnCount.
int ListControl::InsertColumn(int index, int widthPx, std::string header, std::string widest) {
    index = std::clamp(index, 0, ColumnCount());
    columns_.insert(columns_.begin() + index,
                    ListColumn{std::move(header), widthPx, std::move(widest)});
    for (std::vector<std::string>& row : rows_) row.insert(row.begin() + index, std::string());
    ++revision_;
    return index;
}

void ListControl::SetColumnWidth(int index, int widthPx) {
    if (index < 0 || index >= ColumnCount()) return;
    columns_[index].widthPx = widthPx;
    ++revision_;
}

// Takes effect for texts set later: neither the present width nor the revision changes.
void ListControl::SetFitsTexts(int index, bool fits) {
    if (index >= 0 && index < ColumnCount()) columns_[static_cast<size_t>(index)].fitsTexts = fits;
}

void ListControl::SetColumn(int index, int widthPx, std::string header) {
    if (index < 0 || index >= ColumnCount()) return;
    columns_[index].header = std::move(header);
    columns_[index].widthPx = widthPx;
    ++revision_;
}

int ListControl::InsertItem(int index, std::string text) {
    if (ItemCount() >= capacity_) return -1;
    index = std::clamp(index, 0, ItemCount());
    // At least one cell even before the first column exists, because the text goes into row[0].
    std::vector<std::string> row(std::max(ColumnCount(), 1));
    row[0] = std::move(text);
    WidenToText(0, row[0]);
    rows_.insert(rows_.begin() + index, std::move(row));
    itemData_.insert(itemData_.begin() + index, 0);
    // A selected row at the insertion point moves down too: with row 2 selected, an insertion at 2
    // makes it 3. The -1 of no selection is below every index and stays.
    if (selected_ >= index) ++selected_;
    if (focused_ >= index) ++focused_;
    ++revision_;
    return index;
}

bool ListControl::SetItemText(int row, int column, std::string text) {
    if (row < 0 || row >= ItemCount() || column < 0 || column >= ColumnCount()) return false;
    // Setting the same text again leaves width and revision alone, yet still reports success.
    if (rows_[row][column] != text) {
        rows_[row][column] = std::move(text);
        WidenToText(column, rows_[row][column]);
        ++revision_;
    }
    return true;
}

// Does not raise the revision itself; both callers do so after it.
void ListControl::WidenToText(int column, const std::string& text) {
    if (!cellPx_ || text.empty() || column < 0 || column >= ColumnCount()) return;
    ListColumn& shown = columns_[static_cast<size_t>(column)];
    if (shown.widthPx <= kHiddenColumnPx || !shown.fitsTexts) return;
    shown.widthPx = std::max(shown.widthPx, cellPx_(text));
}

const std::string& ListControl::ItemText(int row, int column) const {
    if (row < 0 || row >= ItemCount() || column < 0 || column >= ColumnCount()) return kEmpty;
    return rows_[row][column];
}

// With row 3 selected, deleting row 1 makes the selection 2, and deleting row 3 clears it.
bool ListControl::DeleteItem(int row) {
    if (row < 0 || row >= ItemCount()) return false;
    rows_.erase(rows_.begin() + row);
    itemData_.erase(itemData_.begin() + row);
    if (selected_ == row)
        selected_ = -1;
    else if (selected_ > row)
        --selected_;
    if (focused_ == row)
        focused_ = -1;
    else if (focused_ > row)
        --focused_;
    // One row fewer can lower the greatest allowed top, so the old one is clamped again.
    SetTopIndex(top_);
    ++revision_;
    return true;
}

long ListControl::ItemData(int row) const {
    return row >= 0 && row < ItemCount() ? itemData_[row] : 0;
}

void ListControl::SetItemData(int row, long data) {
    if (row >= 0 && row < ItemCount()) itemData_[row] = data;
}

void ListControl::DeleteAllItems() {
    rows_.clear();
    itemData_.clear();
    selected_ = focused_ = -1;
    top_ = 0;
    ++revision_;
}

// DeleteAllItems has already raised the revision, which covers the cleared columns as well.
void ListControl::Reset() {
    DeleteAllItems();
    columns_.clear();
}

// Selecting a row that does not exist keeps the old selection, and so does deselecting a row other
// than the selected one. The revision rises in either case.
void ListControl::SetSelected(int row, bool selected) {
    if (selected) {
        if (row >= 0 && row < ItemCount()) selected_ = row;
    } else if (selected_ == row) {
        selected_ = -1;
    }
    ++revision_;
}

// With 25 rows and 20 to a page the top ranges from 0 to 5; a list shorter than a page stays at 0.
void ListControl::SetTopIndex(int top) {
    const int last = std::max(0, ItemCount() - rowsPerPage_);
    top_ = std::clamp(top, 0, last);
}

const std::string& FormState::Text(int id) const {
    const auto it = texts.find(id);
    return it == texts.end() ? kEmpty : it->second;
}

int FormState::Checked(int id) const {
    const auto it = checks.find(id);
    return it == checks.end() ? 0 : it->second;
}

// A control that was never enabled or disabled here counts as enabled.
bool FormState::Enabled(int id) const {
    const auto it = disabled.find(id);
    return it == disabled.end() || !it->second;
}

// Showing from -3 takes three increments to 0; from 0 the step to 1 is taken back. Hiding
// decrements before it tests, so a counter already at -1 goes to -2. The loop bounds end the
// attempt when the counter starts too far away.
void SetCursorVisible(PointerCounter& counter, bool show) {
    if (show) {
        for (int i = 0; i < 98; ++i) {
            const int value = counter.Increment();
            if (value >= 1) counter.Decrement();
            if (value >= 0) break;
        }
    } else {
        for (int i = 0; i < 89; ++i) {
            if (counter.Decrement() < 0) break;
        }
    }
}

int SetListCellText(ListControl& list, int row, int column, const std::string& text) {
    return list.SetItemText(row, column, text) ? 1 : 0;
}

int PutListCell(ListControl& list, int row, int column, const std::string& text,
                MessageSink& sink) {
    if (column == 0) {
        if (list.InsertItem(row, text) < 0) {
            sink.Show(901);
            return 0;
        }
        return 1;
    }
    list.SetItemText(row, column, text);
    return 1;
}

int PutListItemText(ListControl& list, int row, int column, const std::string& text,
                    MessageSink& sink) {
    if (column == 0) {
        // If the refused row was meant for the end of the list, its later cells name a row that
        // does not exist, and SetItemText drops them.
        if (list.InsertItem(row, text) < 0) sink.Show(4001);
        return 1;
    }
    list.SetItemText(row, column, text);
    return 1;
}

int GetSelectedListRow(const ListControl& list) {
    for (int row = 0; row < list.ItemCount(); ++row) {
        if (list.IsSelected(row)) return row;
    }
    return -1;
}

int InsertListColumn(ListControl& list, int index, int widthPx, const std::string& header,
                     const std::string& widest) {
    list.InsertColumn(index, widthPx, header, widest);
    return 1;
}

// Both functions of `measure` must be set, since calling an empty std::function throws.
bool FitListColumns(ListControl& list, const ListTextMeasure& measure) {
    bool changed = false;
    for (int c = 0; c < list.ColumnCount(); ++c) {
        const ListColumn& column = list.Column(c);
        if (column.widthPx <= kHiddenColumnPx) continue;
        int width = std::max(column.widthPx, measure.headingPx(c));
        // Candidates one a line: which is widest depends on the font.
        size_t from = 0;
        // For "a\nbb" this measures "a", then "bb"; the last candidate needs no line break after
        // it, as the end is held to the size of the text.
        while (from < column.widest.size()) {
            const size_t end = std::min(column.widest.find('\n', from), column.widest.size());
            width = std::max(width, measure.cellPx(column.widest.substr(from, end - from)));
            from = end + 1;
        }
        // A text typed or read that the column's field does not bound (a
        // name, a path) widens it as well, so that it shows whole.
        for (int row = 0; column.fitsTexts && row < list.ItemCount(); ++row) {
            const std::string& text = list.ItemText(row, c);
            if (!text.empty()) width = std::max(width, measure.cellPx(text));
        }
        // An unchanged width is not written, so a second run with the same measures leaves the
        // revision alone and returns false.
        if (width != column.widthPx) {
            list.SetColumnWidth(c, width);
            changed = true;
        }
    }
    return changed;
}

void SetPositionRadio(FormState& form, int position) {
    const int checkedId = position == 1   ? gridid::kPositionBeside
                          : position == 2 ? gridid::kPositionBelow
                                          : gridid::kPositionAbove;
    for (int id : gridid::kPositionRadios) form.SetChecked(id, id == checkedId ? 1 : 0);
}

// "3.5" becomes "-3.5", while "+3.5" stays. A sign anywhere in the text counts, not just at its
// start.
int SetSignedCell(ListControl& list, int row, int column, const std::string& text) {
    std::string value = text;
    if (column == 0 && !value.empty() && value.find_first_of("+-") == std::string::npos) {
        value.insert(value.begin(), '-');
    }
    return SetListCellText(list, row, column, value);
}

// Checked boxes for bits 0 and 3 give 1 | 8 = 9. A bit of the attribute that no entry of `checks`
// owns is absent from the result.
int ReadAttributeChecks(const FormState& form, const std::vector<AttributeCheck>& checks) {
    int attr = 0;
    for (const AttributeCheck& check : checks) {
        if (form.Checked(check.checkId)) attr |= 1 << check.bit;
    }
    return attr;
}

void SetAttributeChecks(FormState& form, const std::vector<AttributeCheck>& checks, int attr) {
    for (const AttributeCheck& check : checks) form.SetChecked(check.checkId, (attr >> check.bit) & 1);
}
