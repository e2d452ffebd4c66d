/*
 * Moves the label sheets of one kind between the setup's table, a list that can be edited and the
 * field controls. The constructor copies the registered rows into rows_; after that the edits,
 * moves and imports work on the list, and StoreRowsInListOrder reads the list back, closes its
 * gaps and saves. Row 0 of the table, the sheet in use, does not pass through the list: AfterLoad
 * puts the sheet in use into the fields, and storing takes row 0 from them. AfterLoad must run
 * before AfterOpen, which selects the row found there. Table rows, State().curRow and inUseRow_
 * count from 1, with 0 for none, while list rows and columns count from 0.
 */
#include "kolmark/core/sheetsizegrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolmark/core/labelsetup.h"
#include "resources/plaintexts.h"
#include "resources/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMsgFull = 902;
constexpr int kMsgInvalid = 903;
constexpr int kMsgBadSheet = 4008;
constexpr int kMsgChooseSheet = 4012;
constexpr int kMsgNoOlderSheets = 803;
constexpr int kMsgOlderSheetsTaken = 804;

constexpr const char* kSheetNameWord = "用紙名";
constexpr const char* kTotalError = "エラー";
constexpr const char* kMoreNames = " ・・・";
constexpr int kNamesListed = 3;

// Fields count from 1 and list columns from 0, so field f stands in column f - 1 throughout.
constexpr int kNameColumn = kSheetName - 1;

}  // namespace

GridSpec SheetSizeGridSpec() {
    GridSpec grid;
    grid.maxRows = kRegisteredSheetCount;
    grid.columns = {{"用紙名", 160}, {"ﾄｯﾌﾟﾏｰｼﾞﾝ", 52}, {"ﾚﾌﾄﾏｰｼﾞﾝ", 56},
                    {"縦間隔", 52},  {"横間隔", 56},     {"縦幅", 52},
                    {"横幅", 56},    {"縦枚数", 54},     {"横枚数", 54}};
    // The labels to a side the add and overwrite checks take.
    grid.columns[kSheetRows - 1].widest = FormatInt(kMaxSheetLabelsPerSide);
    grid.columns[kSheetColumns - 1].widest = FormatInt(kMaxSheetLabelsPerSide);
    const std::vector<int>& ids = SheetFieldIds();
    // With nine ids, i = 0 to 7 give the first number 1 and i = 8, the columns field, gives 2. The
    // order of the ids has to match the field numbers, since other methods find the control of
    // field f at ids[f - 1].
    for (size_t i = 0; i < ids.size(); ++i) {
        grid.fields.push_back({i + 1 < ids.size() ? 1 : 2, ids[i]});
    }
    grid.keyCols = kSheetFieldCount;
    grid.nFields = kSheetFieldCount;
    grid.storeFields = kSheetFieldCount;
    grid.depthFieldId = sheetid::kName;
    grid.addFormatsDepth = false;
    grid.scrollsToLastRow = false;
    grid.storeOrder = StoreOrder::ListOrder;
    return grid;
}

const std::vector<int>& SheetFieldIds() {
    static const std::vector<int> ids = {
        sheetid::kName,    sheetid::kTopMargin, sheetid::kLeftMargin,
        sheetid::kVerticalPitch, sheetid::kHorizontalPitch, sheetid::kHeight,
        sheetid::kWidth,   sheetid::kRows,      sheetid::kColumns};
    return ids;
}

std::string SheetTotalText(const std::string& rows, const std::string& columns) {
    const int down = AtoI(rows);
    const int across = AtoI(columns);
    // The limit is tested before multiplying: "5" and "2" give "10" and "100" and "100" give
    // "10000", while "101" and "1" give the error word although the product is small.
    if (down > kMaxSheetLabelsPerSide || across > kMaxSheetLabelsPerSide) return kTotalError;
    // Counts below zero are not refused here; their product may pass int.
    return FormatInt(static_cast<long>(down) * across);
}

// ReplaceAll works on the whole path, so a folder name is changed as well as a file name. Where
// nothing is replaced, ImportOldSheets reads the current sheet file and passes over the names
// still in the list.
fs::path OlderSheetPath(const fs::path& sheetPath) {
    return fs::path(ReplaceAll(sheetPath.string(), "Kolmark1", "Jqrn7"));
}

// Bases are built before members, so rows_ is handed to the base before its own constructor has
// run. Its cells mean something only after the loop in the body has filled them.
SheetSizeGrid::SheetSizeGrid(LabelSetup& setup, LabelKind mode, MessageSink& sink,
                             PointerCounter& pointer)
    : ListGridEditor(SheetSizeGridSpec(), rows_, sink, pointer), setup_(setup), mode_(mode) {
    const LabelSheetTable& table = setup_.Sheets(mode_);
    // Starts at 1 because row 0 is the sheet in use and not a registered one; copying it would
    // shift the list by a row.
    for (int r = 1; r <= kRegisteredSheetCount; ++r) {
        for (int f = 1; f <= kSheetFieldCount; ++f) rows_.At(r, f) = table.Rows[r][f];
    }
    olderPath_ = OlderSheetPath(setup_.FilePath(SheetFileName(mode_)));
}

void SheetSizeGrid::AfterLoad() {
    const LabelSheetRow& inUse = setup_.Sheets(mode_).InUse();
    const std::vector<int>& ids = SheetFieldIds();
    for (int f = 1; f <= kSheetFieldCount; ++f) Form().SetText(ids[f - 1], inUse[f]);
    Form().SetText(sheetid::kInstruction, std::string());
    // The first row with the name in use wins, and 0 stays when there is none. RowHoldsData
    // refuses rows without a name, so a sheet in use without a name does not match an empty row.
    inUseRow_ = 0;
    for (int r = 1; r <= kRegisteredSheetCount && inUseRow_ == 0; ++r) {
        if (RowHoldsData(r) && rows_.At(r, kSheetName) == inUse[kSheetName]) inUseRow_ = r;
    }
    RefreshTotal();
    // The file is read here just to learn whether the import button can work. The lines are
    // dropped, and ImportOldSheets reads the file again when clicked.
    std::vector<std::string> older;
    Form().Enable(sheetid::kImportOld, ReadTextLines(olderPath_, older));
}

void SheetSizeGrid::AfterOpen() {
    const LabelSheetRow& inUse = setup_.Sheets(mode_).InUse();
    // One field from the top margin to the columns that starts as a number is enough to count the
    // sheet in use as chosen. The request to choose appears when none does and the list has a
    // named sheet to offer.
    bool numeric = false;
    for (int f = kSheetTopMargin; f <= kSheetColumns; ++f) {
        numeric = numeric || IsNumericStart(inUse[f]) == 1;
    }
    if (NamedRows() > 0 && !numeric) {
        Sink().Show(kMsgChooseSheet);
        Form().SetText(sheetid::kInstruction,
                       std::string(StringText(kMsgChooseSheet, Program::Kolmark)));
    }
    // Only the sheet in use is current: were an empty row current, leaving a
    // field would register the sheet in use a second time.
    const int selected = GetSelectedListRow(List());
    if (selected >= 0) List().SetSelected(selected, false);
    // Set even when it is 0, so that no row is current if the sheet in use is not registered. With
    // inUseRow_ = 3 the list row selected below is 2.
    State().curRow = inUseRow_;
    if (inUseRow_ >= 1) {
        List().SetSelected(inUseRow_ - 1, true);
        List().SetFocused(inUseRow_ - 1);
    }
}

// Reads the controls and not State().fieldText, so the total is right even where ReadFields has
// not run yet, as at the start of OnControlKillFocus.
void SheetSizeGrid::RefreshTotal() {
    Form().SetText(sheetid::kTotal,
                   SheetTotalText(Form().Text(sheetid::kRows), Form().Text(sheetid::kColumns)));
}

// The total is not among the grid's fields, so it has to be worked out again after a row is shown.
void SheetSizeGrid::AfterShowRow(int, int) { RefreshTotal(); }

void SheetSizeGrid::ClearFields() {
    // The base goes first, so that the total is taken from the fields as it leaves them.
    ListGridEditor::ClearFields();
    RefreshTotal();
}

// Looks through the whole list without stopping at the first gap, because empty rows may stand
// between named ones. It counts the list and not rows_, so sheets imported a moment ago are
// included.
int SheetSizeGrid::NamedRows() const {
    int n = 0;
    for (int row = 0; row < List().ItemCount(); ++row) {
        if (!Cell(row, kNameColumn).empty()) ++n;
    }
    return n;
}

int SheetSizeGrid::FindName(const std::string& name) const {
    for (int row = 0; row < List().ItemCount(); ++row) {
        // An empty name finds nothing; otherwise the first empty row would pass for a sheet of the
        // same name. The comparison is exact, and the first of several equal names is returned.
        if (!name.empty() && Cell(row, kNameColumn) == name) return row;
    }
    return -1;
}

// Turns the list row into a row counted from 1: row 4 becomes 5, and the -1 for not found becomes
// 0.
int SheetSizeGrid::FindKeyRow(int) const { return FindName(State().fieldText[kSheetName]) + 1; }

const char* SheetSizeGrid::KeyWord() const { return kSheetNameWord; }

// Judges State().fieldText and not the controls, so the fields must have been read in beforehand.
// The first test wants a name and a number at the start of the other fields; CheckSheetRow then
// judges the row as a whole. A failure in the first test ends the check, so at most one message
// appears.
bool SheetSizeGrid::ValidateFields(int, bool show) {
    const std::vector<std::string>& text = State().fieldText;
    bool numbers = !text[kSheetName].empty();
    for (int f = kSheetTopMargin; f <= kSheetColumns && numbers; ++f) {
        numbers = IsNumericStart(text[f]) == 1;
    }
    if (!numbers) {
        if (show) Sink().Show(kMsgInvalid);
        return false;
    }
    LabelSheetRow row{};
    for (int f = 1; f <= kSheetFieldCount; ++f) row[f] = text[f];
    if (CheckSheetRow(row) != SheetRowFault::kNone) {
        if (show) Sink().Show(kMsgBadSheet);
        return false;
    }
    return true;
}

void SheetSizeGrid::OnControlKillFocus(int id) {
    // Done before the field test and the early returns below, so the total follows the typed
    // counts whether or not a row is current.
    if (id == sheetid::kRows || id == sheetid::kColumns) RefreshTotal();
    bool isField = false;
    for (const int field : SheetFieldIds()) isField = isField || field == id;
    if (!isField) return;
    // Without a current row the typed values belong to no sheet yet, so Add is offered. With one,
    // Add is switched off and the fields go straight into that row.
    if (!RowIsCurrent()) {
        Form().Enable(gridid::kAdd, true);
        return;
    }
    Form().Enable(gridid::kAdd, false);
    ReadFields();
    // Only a named sheet goes back into its row; the numbers are checked on
    // add and overwrite.
    if (State().fieldText[kSheetName].empty()) return;
    WriteFieldsToRow(State().curRow - 1);
}

void SheetSizeGrid::OnControlClicked(int id) {
    switch (id) {
        case sheetid::kUp:
            MoveSelectedRow(-1, CountFilledRows() - 2);
            return;
        case sheetid::kDown:
            MoveSelectedRow(1, CountFilledRows() - 1);
            return;
        case sheetid::kImportOld:
            ImportOldSheets();
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void SheetSizeGrid::ImportOldSheets() {
    std::vector<std::string> lines;
    // An unreadable file ends the import without a message. AfterLoad has already disabled the
    // button if the file could not be read then.
    if (!ReadTextLines(olderPath_, lines)) return;
    int valid = 0;
    std::vector<std::string> taken;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        LabelSheetRow row{};
        for (int f = 1; f <= kSheetFieldCount; ++f) GetCsvField(row[f], line, f);
        const std::string& name = row[kSheetName];
        // Skips lines that are not sheets: those named "**", those starting with "$$M" and, below,
        // those whose top margin does not start as a number.
        if (name == "**" || name.rfind("$$M", 0) == 0) continue;
        if (IsNumericStart(row[kSheetTopMargin]) != 1) continue;
        // Counts sheets that are already registered too, because the count gives the place of the
        // next new sheet and so keeps the order of the older file.
        ++valid;
        // Rows inserted by this loop are found as well, so a name that stands twice in the older
        // file is taken once.
        if (FindName(name) >= 0) continue;
        // The table holds 25 sheets; what the list cannot hold stays behind.
        if (NamedRows() >= kRegisteredSheetCount) {
            Sink().Show(kMsgFull);
            break;
        }
        // The third usable line goes to list row 2 and pushes the rows from there down. When the
        // count reaches the number of rows, as with 25 and 25, the sheet is added at the end.
        const int at = valid < List().ItemCount() ? valid - 1 : List().ItemCount();
        List().InsertItem(at, row[1]);
        for (int f = 2; f <= kSheetFieldCount; ++f) List().SetItemText(at, f - 1, row[f]);
        // The list keeps its 25 rows: an empty row at the end makes room.
        const int last = List().ItemCount() - 1;
        if (List().ItemCount() > kRegisteredSheetCount && Cell(last, kNameColumn).empty()) {
            List().DeleteItem(last);
        }
        taken.push_back(name);
    }
    if (taken.empty()) {
        Sink().Show(kMsgNoOlderSheets);
        return;
    }
    std::string names;
    // At most three names are shown, one to a line. With five sheets taken, the message gives the
    // number 5, three names and the continuation mark.
    for (size_t i = 0; i < taken.size() && i < kNamesListed; ++i) names += taken[i] + "\n";
    if (taken.size() > kNamesListed) names += kMoreNames;
    Sink().ShowText(FormatMessage(kMsgOlderSheetsTaken, FormatInt(static_cast<int>(taken.size())),
                                  names, Program::Kolmark));
    State().modified = 1;
}

void SheetSizeGrid::StoreRowsInListOrder() {
    LabelSheetTable& table = setup_.Sheets(mode_);
    std::vector<LabelSheetRow> kept;
    std::vector<std::string> names;
    for (int row = 0; row < List().ItemCount(); ++row) {
        // Rows without a name are left out, so named sheets in list rows 0, 1 and 3 are stored as
        // table rows 1, 2 and 3.
        if (Cell(row, kNameColumn).empty()) continue;
        LabelSheetRow sheet{};
        for (int f = 1; f <= kSheetFieldCount; ++f) sheet[f] = Cell(row, f - 1);
        kept.push_back(sheet);
        names.push_back(sheet[kSheetName]);
    }
    // Equal names bring a warning but do not stop the storing.
    const std::string warning = SameRowsWarning(kTextSameSheetName, names);
    if (!warning.empty()) Sink().ShowText(warning);
    // Rows past the kept sheets are blanked, or sheets deleted from the list would survive in the
    // table and return at the next opening.
    for (int r = 1; r <= kRegisteredSheetCount; ++r) {
        table.Rows[r] = r <= static_cast<int>(kept.size()) ? kept[r - 1] : LabelSheetRow{};
    }
    const std::vector<int>& ids = SheetFieldIds();
    // Row 0 takes the text of the controls, so the sheet in use may differ from the registered
    // sheets. It is filled before SaveSheets, which follows once both parts are in place.
    for (int f = 1; f <= kSheetFieldCount; ++f) table.Rows[0][f] = Form().Text(ids[f - 1]);
    setup_.SaveSheets(mode_, Sink());
}
