#pragma once
// The list-grid editing design that every row-based data dialog of the suite
// follows, without a window: a report list that always holds the dialog's row
// limit of rows, field controls bound to the columns, add / overwrite / delete
// with validation, in-place cell editing walked with Enter, Tab, the arrows
// and Esc, the Enter-key option, and the store into the record table on OK.
//
// A dialog is a GridSpec (columns, fields, limits, steps) plus a subclass that
// overrides the few hooks where its Part differs (columns computed from the
// attribute bits, option checks, depth formats, store order). The window
// (platform/griddialog.h) mirrors the ListControl and the FormState into
// widgets and forwards every notification to the handlers below; the tests
// call the same handlers.
//
// Rows and columns named without "list" are counted from 1, list rows and
// list columns from 0. Depths are texts; "%.2f" where the grid computes one.
// Everything runs on the one user-interface thread.

#include <initializer_list>
#include <string>
#include <vector>

#include "listgrid/gridcontrols.h"

class MessageSink;
class RecordTable;

// Control ids shared by every grid dialog.
namespace gridid {
inline constexpr int kList = 1087;
inline constexpr int kCellEdit = 1086;
inline constexpr int kFrame = 1181;
inline constexpr int kAdd = 1160;
inline constexpr int kDelete = 1161;
inline constexpr int kOverwrite = 1162;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace gridid

struct GridColumnDef {
    const char* header;  // CP932; "_" or "" a derived column, "." a spacer
    int widthPx;         // for the dialog font of the Parts; the window widens it to fit
    // The widest value the column's field holds (CP932), several candidates
    // one a line where the font decides which is the widest; empty for a
    // free text (a name, a note), whose column widens to the texts it holds.
    std::string widest = {};
    // False for a column that shows the start of a longer text read and
    // edited in a box of its own (an observation note): its texts do not
    // widen it, so that the columns after it stay in sight.
    bool fitsTexts = true;
};

// The widest values of the fields most grids share (GridColumnDef::widest).
inline constexpr const char* kWidestDepth = "3000.00";       // "%.2f" up to the depth limit
inline constexpr const char* kWidestKeptDepth = "3000.000";  // typed with three decimals, kept
inline constexpr const char* kWidestDate = "12/31";          // month/day
inline constexpr const char* kWidestFlag = "1";              // a check kept as 0 or 1
inline constexpr const char* kWidestPercent = "100";
// A colour as "0x%06lx" writes it, or typed in capitals; which hex digit is
// the widest depends on the font.
inline constexpr const char* kWidestColour = "0x000000\n0xbbbbbb\n0xdddddd\n0xBBBBBB\n0xDDDDDD";

// The texts as candidates of GridColumnDef::widest: the values a field takes
// from a fixed list, or the marks a derived column shows.
std::string WidestOf(const char* const* texts, size_t count);
inline std::string WidestOf(std::initializer_list<const char*> texts) {
    return WidestOf(texts.begin(), texts.size());
}
template <size_t N>
std::string WidestOf(const char* const (&texts)[N]) {
    return WidestOf(texts, N);
}

// The attribute number with all of its `bits` flags set, as the grids write it.
std::string AllBitsText(size_t bits);

struct GridFieldDef {
    int enterFlag;  // 0: Enter passes over the column in a cell edit
    int ctrlId;     // field control showing the column, 0 when none
};

enum class StoreOrder { ByDepth, ListOrder };

struct GridSpec {
    int maxRows = 0;
    std::vector<GridColumnDef> columns;  // columns 1..nCols
    std::vector<GridFieldDef> fields;    // one per column
    int keyCols = 0;                     // the leading columns Enter, Up and Down walk through
    int nFields = 0;                     // field texts validated and written into a row
    int storeFields = 0;                 // table fields written on OK
    double depthStep = 0.0;              // next-depth proposal step in m; 0 = none
    bool proposesDepth = false;          // an empty depth cell opened by a key gets a proposal
    double minDepth = -1.0;
    double maxDepth = 3000.0;
    int depthFieldId = 1018;
    int afterDepthFieldId = 0;  // focus after an add with auto depth on
    bool hasFieldButtons = true;
    bool overwriteFormatsDepth = false;  // overwrite writes the depth "%.2f"
    bool addFormatsDepth = true;         // add writes the depth "%.2f" (else as typed)
    bool scrollsToLastRow = true;        // honours ScrollListToLastRow
    bool storeKeepsThreeDecimals = false;  // OK keeps a depth typed with 3+ decimals as typed
    StoreOrder storeOrder = StoreOrder::ByDepth;

    int ColumnCount() const { return static_cast<int>(columns.size()); }
};

// The keys the grid handles; everything else reaches the focused control.
enum class GridKey { Enter, Tab, Escape, Up, Down, Other };

// What the window does with a key after the grid's key handling.
enum class KeyAction {
    Eaten,      // nothing more
    PassOn,     // the focused control gets the key
    FocusNext,  // the focus moves to the next control in tab order
};

// Where the pointer is, as the window measures it against the remembered
// rectangles.
enum class PointerZone { InCellEdit, InList, InFrame, Outside };

// How the dialog run ended; None while it stays open.
enum class GridClose { None, Ok, Cancel };

// The options of the user's settings that every grid dialog honours.
struct GridOptions {
    int enterKeyMode = 0;         // 0 Enter = OK, 1 next field, 2 confirm only
    int scrollListToLastRow = 0;  // 1 or more: open scrolled to the last filled row
};

struct GridEditState {
    int editing = 0;   // 1 in cell-edit mode
    int editIdle = 1;  // 0 while an in-place edit is placed, else 1 or a refusal code
    int zone = 2;      // 1 edit, 2 initial, 4 outside, 8 list
    int curRow = 0;    // 1-based; 0 none
    int curCol = 1;    // 1-based
    int modified = 0;
    int downKey = 0;
    int topIndexMemo = 0;
    std::vector<std::string> fieldText;  // [1..nCols]
};

// The in-place cell editor: where it stands (list coordinates, px) and its text.
struct CellEditor {
    bool visible = false;
    int listRow = -1;
    int listColumn = -1;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
};

class ListGridEditor {
public:
    ListGridEditor(GridSpec gridSpec, RecordTable& table, MessageSink& sink, PointerCounter& pointer);
    virtual ~ListGridEditor() = default;
    ListGridEditor(const ListGridEditor&) = delete;
    ListGridEditor& operator=(const ListGridEditor&) = delete;

    // Fills the list from the table and sets the dialog up. The window sets
    // the list's geometry (rows per page, row height, width) first.
    //
    // A row the grid cannot read (its depth no number, or no depth beside
    // other values) is shown as it was read, its depth text as written, and
    // OK stores it as it was read while it stays untouched; the user may
    // delete it or correct it. A row the grid cannot show at all (the list
    // refused it, or it lies beyond the grid's rows) closes the grid at once
    // with a message that names the table and the row: false then.
    bool Load(const GridOptions& options);
    // The name the grid's messages give its table (the window gives its caption).
    void SetTableName(std::string name) { tableName_ = std::move(name); }

    // --- Notifications (the window calls these; so do the tests) -------------
    void OnGridClick();
    virtual void OnGridDblClk(int listRow, int listColumn);
    void OnGridKeyDown();
    // A key-down anywhere in the dialog, before the focused control sees it.
    // `focusedId` is the id of the control with the focus (0 for one without).
    virtual KeyAction PreTranslateKey(GridKey key, int focusedId);
    void OnPointerMoved(PointerZone zone);
    void OnDialogMouseDown();
    void OnCellEditKillFocus();
    virtual void OnControlClicked(int id);
    virtual void OnControlKillFocus(int id);
    // A field control took the keyboard focus.
    virtual void OnControlSetFocus(int id) {}
    virtual void OnComboEditChange(int id);
    virtual void OnComboSelChange(int id, int index);
    // A pick in a list box of the dialog (`index` -1 when none).
    virtual void OnListBoxSelChange(int id, int index) {}
    virtual void OnOK();
    virtual void OnCancel();

    // --- The roles of the design ----------------------------------------------
    int AddGridRow(bool show);
    int OverwriteGridRow(int row, int column, int mode);
    int DeleteGridRow();
    void OnAddRow();
    void OnOverwriteRow();
    void OnDeleteRow();
    int BeginCellEdit(int row, int column, int columnLimit);
    void CommitCellEdit();
    void ShowRowInFields(int row, int column, int columnLimit);
    void ReadFields();
    virtual bool ValidateFields(int count, bool show);
    void UpdateRowFromFields();
    // A click on an option check: the current row takes the fields again.
    void OnOptionCheck();
    // A click on the position radio `id` (gridid::kPositionAbove..Below): checks it and returns
    // the position 0..2 it stands for.
    int CheckPositionRadio(int id);
    int CountFilledRows() const;
    virtual std::string NextDepthText(int row, int mode) const;
    void StoreRows();
    // Closes the run (the dialogs whose OK or Cancel end it otherwise).
    void SetCloseResult(GridClose result) { close_ = result; }

    // --- State ----------------------------------------------------------------
    const GridSpec& ListSpec() const { return spec_; }
    ListControl& List() { return list_; }
    const ListControl& List() const { return list_; }
    FormState& Form() { return form_; }
    const FormState& Form() const { return form_; }
    GridEditState& State() { return state_; }
    const GridEditState& State() const { return state_; }
    CellEditor& Editor() { return editor_; }
    const CellEditor& Editor() const { return editor_; }
    GridClose CloseResult() const { return close_; }
    bool RowIsCurrent() const;
    const std::string& Cell(int listRow, int listColumn) const {
        return list_.ItemText(listRow, listColumn);
    }

protected:
    // --- Hooks where a dialog's Part differs from the design ----------------
    // Table row `row` (present) into list row row - 1; the default copies
    // fields 1..nCols.
    virtual void LoadRow(int row);
    // Whether table row `row` is loaded as a filled row; the default: its
    // depth (field 1) starts numerically.
    virtual bool RowHoldsData(int row) const;
    // Dialog set-up after the rows are in: phrase lists, options, ResetChecks.
    virtual void AfterLoad() { ResetChecks(); }
    // The last step of Load, once the design has chosen its current row.
    virtual void AfterOpen() {}
    virtual void ResetChecks() {}
    // A column without field control shown from list row row - 1.
    virtual void ShowExtraColumn(int row, int column) {}
    // After the columns of ShowRowInFields, before the row is selected.
    virtual void AfterShowRow(int row, int column) {}
    // fieldText of the columns without field control (and any derived texts).
    virtual void ReadExtraFields() {}
    // Just before UpdateRowFromFields writes the fields into list row `listRow`.
    virtual void BeforeUpdateRow(int listRow) {}
    // An in-place edit was just placed.
    virtual void OnCellEditPlaced() {}
    virtual bool AutoDepthOn() const { return false; }
    // The field that takes the focus after an add with auto depth on.
    virtual int AfterDepthFieldId() const { return spec_.afterDepthFieldId; }
    virtual double DepthStep() const { return spec_.depthStep; }
    // Writes the field texts 1..nFields into a list row (add, overwrite, update).
    virtual void WriteFieldsToRow(int listRow);
    // The text an in-place edit leaves in its cell.
    virtual void SetCellFromEditor(int listRow, int listColumn, const std::string& text);
    // The depth texts of StoreRows: into the table, and in the equal-depth warning.
    virtual std::string StoreDepthText(const std::string& cell) const;
    virtual std::string WarningDepthText(const std::string& cell) const {
        return StoreDepthText(cell);
    }
    // One list row (its cells) into table row k; the default puts the depth
    // text into field 1 and cells 1..storeFields-1 into fields 2..storeFields.
    virtual void StoreRow(int k, const std::vector<std::string>& cells,
                          const std::string& depthText);
    // The store of ListOrder dialogs (the design's is by depth).
    virtual void StoreRowsInListOrder() {}
    // The key text of add and overwrite from the field depth.
    virtual std::string FormatKeyText(double depth) const;
    // The word naming the key column in the add and overwrite refusals
    // (908, 907), and the heading of the equal-key warning of the store.
    virtual const char* KeyWord() const;
    virtual const char* SameKeyHeading() const;
    // The row (1..n, 0 none) whose key equals the fields' (the depth in the
    // design); the search stops at the first row whose depth is no number.
    virtual int FindKeyRow(int n) const;
    // Add found a row with the same key: false refuses the add (the design
    // says 908 and refuses).
    virtual bool AcceptDuplicate(bool show);
    // The text an in-place edit of an empty cell starts with: the design
    // proposes a depth in column 1 when the dialog does.
    virtual std::string ProposedCellText(int row, int column) const;
    // Called when Enter leaves the last Enter stop of a row for the next row.
    virtual void BeforeEnterNextRow() {}
    // An add that went through: the default clears the fields, resets the
    // checks and proposes the next depth.
    virtual void AfterAdd();
    virtual void ClearFields();

    // The column count that ShowRowInFields and BeginCellEdit get from keys.
    int KeyCols() const { return keyCols_; }
    void SetKeyCols(int keyCols) { keyCols_ = keyCols; }
    void SetEnterFlag(int column, int flag) { spec_.fields.at(column - 1).enterFlag = flag; }
    RecordTable& Table() { return table_; }
    MessageSink& Sink() { return sink_; }
    PointerCounter& Pointer() { return pointer_; }
    const GridOptions& Options() const { return options_; }
    int LastFilled() const { return lastFilled_; }
    std::vector<std::vector<std::string>> FilledRows() const;
    // Every filled row's depth must be a number before the table is written.
    virtual bool CheckDepthCells();

    // Whether Load shows and OK keeps the rows the grid cannot read (see
    // Load). The store by depth keeps them; a dialog that stores in its own
    // order and keeps them says so and stores them with StoreRowAsRead.
    virtual bool KeepsRowsAsRead() const { return spec_.storeOrder == StoreOrder::ByDepth; }
    // Whether list row `listRow` holds a row that Load showed as read and
    // that is as it was shown: no cell changed, wherever the row moved.
    bool RowKeptAsRead(int listRow) const;
    // Table row `k` gets every field of the row that list row `listRow`
    // was read from, exactly as read.
    void StoreRowAsRead(int k, int listRow);
    // Table row `k` gets the stored fields after the grid's storeFields, which the
    // grid neither shows nor edits, from the row that list row `listRow` was
    // loaded from, wherever it moved; a row the user made has none, so they
    // are emptied. A deleted row thus takes them with it.
    void StoreFieldsNotShown(int k, int listRow);
    // Empties every stored field of table rows `row`..maxRows: the rows after
    // the last one stored, whose rows were deleted.
    void ClearRowsFrom(int row);
    // The list rows (of the first `n`) in the order a store writes them:
    // `order`, the rows the store sorted, with each row kept as read after
    // the row it followed in the list (the leading ones first).
    std::vector<int> WithRowsAsRead(const std::vector<int>& order, int n) const;

    // Moves the selected row one up or down (the dialogs with move buttons).
    bool MoveSelectedRow(int delta, int lastMovable);
    // Scrolls down, never up, until list row `listRow` (0-based) shows.
    void ScrollDownToShow(int listRow);

private:
    void ScrollToShow(int listRow);
    // Shows the message of a row the grid cannot show and closes the grid.
    bool RefuseToOpen(int row);

    GridSpec spec_;
    RecordTable& table_;
    MessageSink& sink_;
    PointerCounter& pointer_;
    GridOptions options_;
    ListControl list_;
    FormState form_;
    GridEditState state_;
    CellEditor editor_;
    GridClose close_ = GridClose::None;
    int keyCols_ = 0;
    int lastFilled_ = 0;
    std::string tableName_;
    // The table rows Load remembered: every row the grid cannot read (shown
    // as read), and every loaded row where the table stores fields the grid
    // does not show. List rows carry their index + 1 as item data, which
    // moves with them.
    struct RowRead {
        bool asRead = false;              // shown as read, stored so while unchanged
        std::vector<std::string> fields;  // fields 1.. of the table row, as read
        std::vector<std::string> cells;   // the list row as Load showed it
    };
    const RowRead* RowReadAt(int listRow) const;
    std::vector<RowRead> rowsRead_;
};

// The warning of a store that keeps equal rows: after `lead` (the heading
// line), one line a pair of equal rows with the rows' numbers and the key,
// at most six lines, none once the text reaches 300 bytes. The caller
// decides which rows are equal and in which order their numbers stand.
class SameRowsLines {
public:
    explicit SameRowsLines(std::string lead) : text_(std::move(lead)) {}
    void AddPair(int firstRow, int secondRow, const std::string& key);
    int Pairs() const { return pairs_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int pairs_ = 0;
};

// The warning of equal non-empty keys under `heading` (later row, earlier
// row, key); empty when no two keys are equal. `keys` are the list rows'
// keys in list order.
std::string SameRowsWarning(const char* heading, const std::vector<std::string>& keys);

// "%.2f" of the number the text starts with (the C library's atof).
std::string DepthText2(const std::string& text);
// The depth text as typed when it has three or more decimals, else DepthText2.
std::string KeptDepthText(const std::string& text);

// True when the text has three or more characters after its first ".", so a
// store keeps it as typed instead of rewriting it "%.2f".
bool HasThreeDecimals(const std::string& text);
