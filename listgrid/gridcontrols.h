#pragma once
// The controls of a grid dialog as the grid logic sees them, without a window
// system: the report list (ListControl), the texts, checks and enabling of the
// dialog's other controls by control id (FormState), and the pointer display
// counter (PointerCounter). The windows mirror these into widgets; the tests
// drive them directly. Alongside, the list helpers that every grid dialog of
// the suite calls. Rows and columns of a list are counted from 0 here.

#include <functional>
#include <map>
#include <string>
#include <vector>

class MessageSink;

struct ListColumn {
    std::string header;  // CP932
    int widthPx = 0;
    // The widest value the column's field holds (CP932), which the window
    // keeps room for; empty for a free text, whose column widens to the
    // texts its cells hold.
    // Several candidates stand one a line where the font decides which is
    // the widest.
    std::string widest;
    // False: the texts of the cells do not widen the column (see GridColumnDef).
    bool fitsTexts = true;
};

// A report-style list with single selection. Every row has one cell per
// column; cells of a column inserted later start empty.
class ListControl {
public:
    // Inserts a column at `index` (clamped to the end); -1 when refused.
    int InsertColumn(int index, int widthPx, std::string header, std::string widest = {});
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const ListColumn& Column(int index) const { return columns_.at(index); }
    void SetColumnWidth(int index, int widthPx);
    // Header and width of an existing column (its widest value stays);
    // nothing for one that does not exist.
    void SetColumn(int index, int widthPx, std::string header);
    void SetFitsTexts(int index, bool fits);

    // Inserts a row at `index` (past the end: at the end) with `text` in its
    // first cell and returns its index; -1 when the list is at its capacity.
    int InsertItem(int index, std::string text);
    // False when the row or column does not exist.
    bool SetItemText(int row, int column, std::string text);
    // The cell's text; empty for a cell that does not exist.
    const std::string& ItemText(int row, int column) const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    // A number the owner keeps with a row (0 for a new row); it moves with the
    // row when rows before it are inserted or deleted.
    long ItemData(int row) const;
    void SetItemData(int row, long data);
    // No columns and no rows, as a fresh list; the geometry stays.
    void Reset();
    int ItemCount() const { return static_cast<int>(rows_.size()); }

    // Selection (one row at most) and the focused row; -1 when none.
    bool IsSelected(int row) const { return row >= 0 && row == selected_; }
    void SetSelected(int row, bool selected);
    int FocusedRow() const { return focused_; }
    void SetFocused(int row) { focused_ = row; }

    // The first visible row and how many rows the view shows (set by the window).
    int TopIndex() const { return top_; }
    void SetTopIndex(int top);
    // Scrolls by whole rows; the top row stays within the rows.
    void Scroll(int rows) { SetTopIndex(top_ + rows); }
    int RowsPerPage() const { return rowsPerPage_; }
    void SetRowsPerPage(int rows) { rowsPerPage_ = rows < 1 ? 1 : rows; }

    // Geometry the window reports: row height and the list's inner width in
    // px, and how far it is scrolled sideways.
    int RowHeightPx() const { return rowHeight_; }
    void SetRowHeightPx(int px) { rowHeight_ = px < 1 ? 1 : px; }
    int WidthPx() const { return width_; }
    void SetWidthPx(int px) { width_ = px; }
    int HorizontalOffsetPx() const { return hOffset_; }
    void SetHorizontalOffsetPx(int px) { hOffset_ = px; }

    // The number of rows the list accepts (the window system's limit); tests
    // lower it to see a refused insertion.
    void SetCapacity(int rows) { capacity_ = rows; }

    // Bumped by every change of content, so that a window redraws only when needed.
    unsigned Revision() const { return revision_; }

    // How the window that shows the list measures a text in a cell, in px
    // with the room it keeps around it; none until a window shows the list.
    // While there is one, a text put into a cell that is wider than its
    // column widens the column at once, so that the cell shows it whole and
    // what is placed after it stands where the list shows it.
    void SetCellMeasure(std::function<int(const std::string& text)> cellPx) {
        cellPx_ = std::move(cellPx);
    }

private:
    void WidenToText(int column, const std::string& text);

    std::vector<ListColumn> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<long> itemData_;  // one per row
    int selected_ = -1;
    int focused_ = -1;
    int top_ = 0;
    int rowsPerPage_ = 20;
    int rowHeight_ = 18;
    int width_ = 400;
    int hOffset_ = 0;
    int capacity_ = 100000;
    unsigned revision_ = 0;
    std::function<int(const std::string& text)> cellPx_;
};

// The other controls of a dialog by id: texts of edits and combo boxes, the
// entries of list and combo boxes, check states of checks and radios, which
// are disabled or hidden, and which control is to take the focus next.
struct FormState {
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::string>> entries;
    std::map<int, int> checks;
    std::map<int, bool> disabled;
    std::map<int, bool> hidden;
    // The control that is to take the keyboard focus (0: leave it); the grid
    // list counts as its id. The window applies it and sets it back to 0.
    int focusRequest = 0;

    const std::string& Text(int id) const;
    void SetText(int id, std::string text) { texts[id] = std::move(text); }
    int Checked(int id) const;
    void SetChecked(int id, int state) { checks[id] = state; }
    bool Enabled(int id) const;
    void Enable(int id, bool enabled) { disabled[id] = !enabled; }
};

// An option check that owns one bit of a row's AttributeFlags.
struct AttributeCheck {
    int bit;
    int checkId;
};

// The attribute value of the checked boxes: the sum of 2 to the power of the
// bit of each checked box.
int ReadAttributeChecks(const FormState& form, const std::vector<AttributeCheck>& checks);

// Checks each box whose bit is set in `attr` and clears the others.
void SetAttributeChecks(FormState& form, const std::vector<AttributeCheck>& checks, int attr);

// The system's pointer display counter: visible while it is 0 or more.
class PointerCounter {
public:
    virtual ~PointerCounter() = default;
    // Each returns the counter's new value.
    virtual int Increment() = 0;
    virtual int Decrement() = 0;
};

// A counter kept in memory, for tests and for runs without a window.
class MemoryPointerCounter : public PointerCounter {
public:
    int Increment() override { return ++count; }
    int Decrement() override { return --count; }
    int count = 0;
};

// Brings the counter to visible (0) or hidden (below 0) whatever nesting came
// before: showing increments at most 98 times, undoing a step that lifted it
// above 0 and stopping at 0 or more; hiding decrements at most 89 times,
// stopping below 0.
void SetCursorVisible(PointerCounter& counter, bool show);

// Sets a cell of an existing row; 1 when the list took it, else 0.
int SetListCellText(ListControl& list, int row, int column, const std::string& text);

// Column 0 inserts a row at `row` with the text (message 901 and 0 when the
// list refuses it); any other column sets that cell and returns 1 whatever
// the list answers.
int PutListCell(ListControl& list, int row, int column, const std::string& text, MessageSink& sink);

// As PutListCell, but a refused insertion shows 4001 and still returns 1:
// the callers that fill whole lists from files go on with the next row.
int PutListItemText(ListControl& list, int row, int column, const std::string& text, MessageSink& sink);

// The first selected row, -1 when none.
int GetSelectedListRow(const ListControl& list);

// Inserts a left-aligned column; returns 1 whether or not the list took it.
int InsertListColumn(ListControl& list, int index, int widthPx, const std::string& header,
                     const std::string& widest = {});

// How a window measures the texts of a list, in px with the room it keeps
// around a text: a column's heading and a value in a cell.
struct ListTextMeasure {
    std::function<int(int column)> headingPx;
    std::function<int(const std::string& text)> cellPx;
};

// A column this narrow (px) is one the dialog keeps out of sight, or a mark
// that the dialog sizes itself: it keeps its width.
inline constexpr int kHiddenColumnPx = 8;

// Widens every column of `list` so that its heading, the widest value of its
// field and every text its cells hold (where the column fits its texts) show
// whole in the window's font: the widths the dialogs give were chosen for
// another font, and are kept where they are wider; a column never narrows.
// True when a width changed.
bool FitListColumns(ListControl& list, const ListTextMeasure& measure);

// The three radios that place a value's label above, beside or below its
// symbol (positions 0, 1, 2), shared by the grids that plot labelled values.
namespace gridid {
inline constexpr int kPositionAbove = 1071;
inline constexpr int kPositionBeside = 1072;
inline constexpr int kPositionBelow = 1073;
inline constexpr int kPositionRadios[] = {kPositionAbove, kPositionBeside, kPositionBelow};
}  // namespace gridid

// Checks exactly one of the position radios: 1 checks beside, 2 below, any
// other value above.
void SetPositionRadio(FormState& form, int position);

// SetListCellText with the sign rule of water levels: in column 0 a non-empty
// text holding neither "+" nor "-" gets "-" in front (a level without a sign
// lies below the ground surface).
int SetSignedCell(ListControl& list, int row, int column, const std::string& text);
