/*
 * Edits the box labels' boring names in a working table, names_, beside the dialog's form texts.
 * Prepare copies the names out of the document, the add, delete and move buttons change the list,
 * and StoreRowsInListOrder writes it back, so the document keeps its old names until then. The
 * filled rows are taken to lie together at the top, which makes their count the index of the next
 * free row.
 */
#include "kolmark/core/boxdatagrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "resources/plaintexts.h"

namespace {

constexpr int kMsgInvalid = 903;
constexpr int kMsgFull = 902;
constexpr int kMsgNoRowChosen = 4004;

}  // namespace

GridSpec BoxDataGridSpec() {
    GridSpec grid;
    grid.maxRows = kBoxBoringCount;
    grid.columns = {{"ボーリング名", 130}};
    // The entry is no field control of the column: a click on a row must not
    // put its name into the entry, and the entry keeps its text after an add.
    grid.fields = {{2, 0}};
    grid.keyCols = 1;
    grid.nFields = 1;
    grid.storeFields = 1;
    grid.depthFieldId = boxid::kEntry;
    grid.scrollsToLastRow = false;
    grid.storeOrder = StoreOrder::ListOrder;
    return grid;
}

// The base is built before the members, so names_ is not yet constructed when its reference is
// passed on; the base constructor may keep the reference but must not use the table.
BoxDataGrid::BoxDataGrid(LabelDocument& document, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(BoxDataGridSpec(), names_, sink, pointer), document_(document) {}

void BoxDataGrid::Prepare(const BoxDataOpening& opening) {
    for (int r = 1; r <= kBoxBoringCount; ++r) names_.At(r, 1) = document_.BoxBorings[r];
    Form().SetText(boxid::kSurveyName, opening.surveyName);
    Form().SetText(boxid::kEntry, opening.boringName);
    Form().SetText(boxid::kDate, opening.dateText);
    Form().SetText(boxid::kCompanyName, opening.companyName);
    Form().SetText(boxid::kEntryCaption, opening.entryCaption);
    Form().hidden[gridid::kOverwrite] = true;
    Form().Enable(gridid::kOverwrite, false);
}

void BoxDataGrid::AfterLoad() {
    // labelCount_ is set here and when the rows are stored, not on each edit; the count shown in
    // the form follows every add and delete.
    labelCount_ = CountFilledRows();
    RefreshCount();
}

void BoxDataGrid::RefreshCount() { Form().SetText(boxid::kLabelCount, FormatInt(CountFilledRows())); }

// The column has no field control of its own, so the entry's text is brought into field 1 by hand;
// ValidateFields tests it there.
void BoxDataGrid::ReadExtraFields() { State().fieldText[1] = Form().Text(boxid::kEntry); }

bool BoxDataGrid::ValidateFields(int, bool show) {
    if (!State().fieldText[1].empty()) return true;
    if (show) Sink().Show(kMsgInvalid);
    return false;
}

void BoxDataGrid::AfterShowRow(int, int) {
    // A current row does not lock add here: without an overwrite, adding is
    // the only way a name gets into the list.
    Form().Enable(gridid::kAdd, true);
    RefreshCount();
}

void BoxDataGrid::OnAdd() {
    State().editing = 0;
    ReadFields();
    if (ValidateFields(1, true)) {
        // List rows count from 0, so the count is also the row to write: with three names in rows
        // 0 to 2, the new one goes into row 3.
        const int n = CountFilledRows();
        if (n >= kBoxBoringCount) {
            Sink().Show(kMsgFull);
        } else {
            WriteFieldsToRow(n);
            ScrollDownToShow(n);
            State().modified = 1;
        }
    }
    // The selection and the current row are dropped even when the add was refused, so the next
    // click on Delete needs a newly chosen row.
    const int sel = GetSelectedListRow(List());
    if (sel >= 0) List().SetSelected(sel, false);
    State().curRow = 0;
    Form().focusRequest = boxid::kEntry;
    RefreshCount();
}

void BoxDataGrid::OnDelete() {
    if (GetSelectedListRow(List()) < 0) {
        Sink().Show(kMsgNoRowChosen);
        return;
    }
    DeleteGridRow();
    State().modified = 1;
    Form().focusRequest = boxid::kEntry;
    RefreshCount();
}

void BoxDataGrid::OnControlClicked(int id) {
    switch (id) {
        case gridid::kAdd:
            OnAdd();
            return;
        case gridid::kOverwrite:
            return;  // hidden: there is no overwrite in this list
        case gridid::kDelete:
            OnDelete();
            return;
        case boxid::kUp:
            MoveSelectedRow(-1, CountFilledRows() - 2);
            return;
        case boxid::kDown:
            MoveSelectedRow(1, CountFilledRows() - 1);
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void BoxDataGrid::StoreRowsInListOrder() {
    const int n = CountFilledRows();
    std::vector<std::string> names;
    for (int row = 0; row < n; ++row) names.push_back(Cell(row, 0));
    const std::string warning = SameRowsWarning(kTextSameData, names);
    // Equal names only bring a warning; the list is stored all the same.
    if (!warning.empty()) Sink().ShowText(warning);
    for (int r = 1; r <= kBoxBoringCount; ++r) {
        // Slots past the end are emptied, or names of a longer earlier list would stay: with three
        // names, slots 1 to 3 are filled and the rest cleared.
        document_.BoxBorings[r] = r <= n ? names[r - 1] : std::string();
    }
    labelCount_ = n;
    RefreshCount();
}
