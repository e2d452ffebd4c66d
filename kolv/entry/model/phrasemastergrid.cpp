/*
 * Edits one phrase file at a time in a list that keeps 250 rows, and reads and writes that file
 * itself rather than through the base's record table. LoadPhraseMaster sets category_, which
 * selects the path SavePhraseMaster writes to, so a load has to come before any save.
 * State().modified decides whether OK saves, whether a category switch asks about saving and
 * whether Cancel asks before closing. A failed save leaves both the flag and the rows as they are.
 */
#include "kolv/entry/model/phrasemastergrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "resources/dialogtexts.h"
#include "resources/plaintexts.h"
#include "resources/savemessages.h"
#include "resources/strings.h"

bool PhraseMasterGrid::deleteConfirmed_ = false;

namespace {

constexpr int kRows = kMaxPhrases;
constexpr int kMasterNotSaved = 61910;  // "保存できませんでした\n( %1 )"

// Only these two categories use the second column; for the others LoadPhraseMaster makes it narrow
// and leaves it out of the cell walk.
bool TwoFields(int category) { return category == 10 || category == 26; }

}  // namespace

GridSpec PhraseMasterGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = kRows;
    gridSpec.columns = {{kPhraseMasterHeaders[0], 220}, {kPhraseMasterHeaders[1], 8}};
    gridSpec.fields = {{1, 1018}, {1, 1019}};
    // Just the starting value: LoadPhraseMaster sets 1 or 2 for each category.
    gridSpec.keyCols = 1;
    gridSpec.nFields = 2;
    gridSpec.storeFields = 2;
    gridSpec.hasFieldButtons = false;
    gridSpec.scrollsToLastRow = false;
    gridSpec.storeOrder = StoreOrder::ListOrder;
    return gridSpec;
}

PhraseMasterGrid::PhraseMasterGrid(std::array<std::filesystem::path, 26> paths, MessageSink& sink,
                                   PointerCounter& pointer)
    : ListGridEditor(PhraseMasterGridSpec(), scratch_, sink, pointer), paths_(std::move(paths)) {}

void PhraseMasterGrid::Open(const GridOptions& options) {
    Load(options);
    Form().SetText(phraseid::kStatus, " ");
    Form().SetChecked(1071, 1);
    category_ = 0;
    SelectFirstEmptyRow(LoadPhraseMaster(1));
    Form().hidden[phraseid::kNote1518] = true;
    Form().hidden[phraseid::kNote26] = true;
    // Cleared after the load, so that a grid opened and left alone closes without a question or a
    // save.
    State().modified = 0;
    State().downKey = 0;
}

// Replaces the list without asking, so the caller must have dealt with unsaved edits. A category
// outside the range returns before anything is changed.
int PhraseMasterGrid::LoadPhraseMaster(int category) {
    if (category < 1 || category > 26) return 0;
    const bool two = TwoFields(category);
    List().SetColumnWidth(0, two ? 140 : 220);
    List().SetColumnWidth(1, two ? 80 : 8);
    SetKeyCols(two ? 2 : 1);
    category_ = category;
    const std::filesystem::path& path = paths_[category - 1];
    Form().SetText(phraseid::kPath, PathText(path));
    std::vector<PhraseLine> lines;
    ReadPhraseMaster(path, lines, &Sink(), kRows);
    List().DeleteAllItems();
    // All 250 rows are created again, with empty ones after the last phrase, because inserting,
    // deleting and moving rely on a list of constant length.
    for (int row = 0; row < kRows; ++row) {
        const bool filled = row < static_cast<int>(lines.size());
        PutListCell(List(), row, 0, filled ? lines[row].phrase : std::string(), Sink());
        if (filled && two) SetListCellText(List(), row, 1, lines[row].second);
    }
    return static_cast<int>(lines.size());
}

// Opening a cell removes the notice of the last save, which may no longer hold after the edit.
void PhraseMasterGrid::OnCellEditPlaced() { Form().SetText(phraseid::kStatus, std::string()); }

// With 12 phrases, list row 12 is selected and curRow becomes 13, as curRow counts from 1. A full
// list has no empty row, and curRow 0 then stands for no current row.
void PhraseMasterGrid::SelectFirstEmptyRow(int phrases) {
    State().editing = 0;
    Editor().visible = false;
    State().curCol = 1;
    if (phrases < kRows) {
        State().curRow = phrases + 1;
        List().SetSelected(phrases, true);
        List().SetFocused(phrases);
    } else {
        State().curRow = 0;
    }
}

// Needs category_ within 1..26, because it indexes paths_ directly. Rows without a phrase are left
// out of the file; equal phrases are all written and merely reported.
bool PhraseMasterGrid::SavePhraseMaster() {
    const std::filesystem::path path = paths_[category_ - 1];
    const int n = CountFilledRows();
    std::vector<PhraseLine> lines;
    std::vector<std::string> written;  // column 1 of each list row, by row
    // The 300 bytes of the warning count from its first pair.
    SameRowsLines same("");
    for (int row = 0; row < n; ++row) {
        const std::string& phrase = Cell(row, 0);
        // Pushed before the empty test, so that an index into `written` is always the list row.
        written.push_back(phrase);
        if (phrase.empty()) continue;  // also when column 2 holds text
        // Every earlier row is compared, so one phrase in rows 1, 3 and 5 gives the pairs 3-1, 5-1
        // and 5-3.
        for (int earlier = 0; earlier < row; ++earlier) {
            if (written[earlier] == phrase) same.AddPair(row + 1, earlier + 1, phrase);
        }
        lines.push_back(PhraseLine{phrase, Cell(row, 1)});
    }
    // A master that cannot be written keeps its edits in the grid, marked as
    // modified, so that OK and the category switch do not drop them.
    if (!WriteFileAndTell(path, PhraseMasterText(lines), Sink())) {
        Sink().Show(kMasterNotSaved, PathText(path));
        return false;
    }
    // The duplicates are told only after the file has been written; they do not stop the save.
    if (same.Pairs() > 0) Sink().ShowText(std::string(kTextSameData) + kLineEnd + same.Text());
    Form().SetText(phraseid::kStatus, kTextSaved);
    State().modified = 0;
    return true;
}

// Choosing the category already shown just resets the status line and keeps unsaved edits in the
// list.
void PhraseMasterGrid::SwitchPhraseCategory(int category) {
    if (category == category_) {
        Form().SetText(phraseid::kStatus, " ");
        return;
    }
    // The order of the conditions matters: the question appears only for a modified grid, and the
    // save runs only after Yes. Any other answer goes on to the load, which drops the edits.
    if (State().modified == 1 &&
        Sink().Show(1202, std::string(), MessageButtons::YesNo) == MessageAnswer::Yes &&
        !SavePhraseMaster()) {
        // The edits stay on screen under their own category's radio.
        for (const PhraseCategory& c : kPhraseCategories) {
            Form().SetChecked(c.radioId, c.number == category_ ? 1 : 0);
        }
        return;
    }
    State().modified = 0;
    const int phrases = LoadPhraseMaster(category);
    SelectFirstEmptyRow(phrases);
    Form().SetText(phraseid::kStatus, " ");
    Form().hidden[phraseid::kNote1518] = !(category == 15 || category == 18);
    Form().hidden[phraseid::kNote26] = category != 26;
}

// The new row goes in front of the selected one: with row 1 selected, rows 1 and 2 become 2 and 3.
// A full list, a missing selection and a row beyond the phrases are each refused with their own
// message.
void PhraseMasterGrid::OnInsertRow() {
    const int n = CountFilledRows();
    const int sel = GetSelectedListRow(List());
    if (n >= kRows) {
        Sink().Show(4001);
        return;
    }
    if (sel < 0) {
        Sink().Show(4004);
        return;
    }
    if (sel >= n) {
        Sink().Show(4018);
        return;
    }
    List().InsertItem(sel, std::string());
    List().DeleteItem(List().ItemCount() - 1);  // the last row is empty: n < 250
    List().SetSelected(sel, true);
    List().SetFocused(sel);
}

void PhraseMasterGrid::OnDeleteRowQuestioned() {
    // The answer is kept in a static member, so one Yes also holds for grids opened later, while
    // after a No the question comes again.
    if (!deleteConfirmed_) {
        if (Sink().Show(1011, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) return;
        deleteConfirmed_ = true;
    }
    const int sel = GetSelectedListRow(List());
    if (sel < 0) {
        Sink().Show(4004);
        return;
    }
    List().DeleteItem(sel);
    // The deletion leaves 249 rows; writing an empty cell at the last position brings the list
    // back to 250.
    PutListCell(List(), kRows - 1, 0, std::string(), Sink());
    Form().SetText(1018, std::string());
    Form().SetText(1019, std::string());
    // The deleted row may have been the current one, so no row is current afterwards.
    State().curRow = 0;
    State().modified = 1;
    Form().SetText(phraseid::kStatus, " ");
}

void PhraseMasterGrid::OnMoveRowUp() {
    MoveSelectedRow(-1, kRows - 1);
    Form().SetText(phraseid::kStatus, " ");
}

void PhraseMasterGrid::OnMoveRowDown() {
    // With 5 filled rows the limit passed is 4, the list row of the last phrase; moving up passes
    // the last row of the whole list.
    MoveSelectedRow(1, CountFilledRows() - 1);
    Form().SetText(phraseid::kStatus, " ");
}

// The category radios are looked up in their table first; only an id that is none of them reaches
// the switch.
void PhraseMasterGrid::OnControlClicked(int id) {
    for (const PhraseCategory& category : kPhraseCategories) {
        if (category.radioId == id) {
            SwitchPhraseCategory(category.number);
            return;
        }
    }
    switch (id) {
        case phraseid::kSave:
            SavePhraseMaster();
            return;
        case phraseid::kInsert:
            OnInsertRow();
            return;
        case gridid::kDelete:
            OnDeleteRowQuestioned();
            return;
        case phraseid::kMoveUp:
            OnMoveRowUp();
            return;
        case phraseid::kMoveDown:
            OnMoveRowDown();
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

// Uses the base's check before OK as the place to save. An unmodified grid passes without touching
// the file, and false stops the closing.
bool PhraseMasterGrid::CheckDepthCells() { return State().modified != 1 || SavePhraseMaster(); }

// Nothing is left to store here, because CheckDepthCells has already written the phrases to their
// file.
void PhraseMasterGrid::StoreRowsInListOrder() {}

// Any answer but Yes keeps the dialog open with its edits. Files saved earlier, for instance on a
// category switch, are not taken back.
void PhraseMasterGrid::OnCancel() {
    if (State().modified == 1 &&
        Sink().Show(131, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    SetCloseResult(GridClose::Cancel);
}
