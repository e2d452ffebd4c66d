/*
 * Edits the jar label rows of a log, six text fields each, with the sampling depth as the key.
 * Prepare copies the document's rows into rows_ and its tests into tests_, and must run before the
 * loaded list is used. A clicked test only fills the fields, which OnAdd or OnOverwrite then puts
 * into the list, while OnAddAll makes rows from the tests directly. The document's label rows
 * change only in StoreRowsInListOrder.
 */
#include "kolmark/core/jardatagrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "resources/plaintexts.h"

namespace {

constexpr int kMsgInvalid = 903;
constexpr int kMsgFull = 902;
constexpr int kMsgNoOverwriteTarget = 904;
constexpr int kMsgSameKey = 908;
constexpr int kMsgNoSameKey = 907;
constexpr int kMaxTests = 300;

constexpr const char* kSamplingDepthWord = "採取深度";
constexpr const char* kDepthWord = "深度";

// Fields count from 1 and list columns from 0, so field f lies in column f - 1.
constexpr int kSamplingColumn = kJarSamplingDepth - 1;  // list column of the key

}  // namespace

GridSpec JarDataGridSpec() {
    GridSpec grid;
    grid.maxRows = kJarRowCount;
    grid.columns = {{"年月", 92}, {"採取深度", 106}, {"土質地質", 100},
                    {"N値", 50},  {"深度", 106},     {"層厚", 56}};
    grid.fields = {{1, jarid::kDate},    {1, jarid::kSamplingDepth}, {1, jarid::kSoilName},
                   {1, jarid::kNValue},  {1, jarid::kLayerRange},    {2, jarid::kThickness}};
    // Ranges of depths or of elevations below the collar, an N value with its
    // penetration in millimetres, a thickness.
    const char* const range = "3000.00m ～ 3000.00m\n-3000.00m ～ -3000.00m";
    // The widest text a column may have to show, given for the columns whose texts can grow long;
    // the sampling depth and the layer range share one form, in two lines for depths and
    // elevations.
    grid.columns[1].widest = range;
    grid.columns[3].widest = "999/300";
    grid.columns[4].widest = range;
    grid.columns[5].widest = "3000.00m";
    grid.keyCols = kJarFieldCount;
    grid.nFields = kJarFieldCount;
    grid.storeFields = kJarFieldCount;
    grid.depthFieldId = jarid::kSamplingDepth;
    grid.scrollsToLastRow = false;
    grid.storeOrder = StoreOrder::ListOrder;
    return grid;
}

JarDataGrid::JarDataGrid(LabelDocument& document, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(JarDataGridSpec(), rows_, sink, pointer), document_(document) {}

void JarDataGrid::Prepare(const JarDataOpening& opening) {
    opening_ = opening;
    for (int r = 1; r <= kJarRowCount; ++r) {
        for (int f = 1; f <= kJarFieldCount; ++f) rows_.At(r, f) = document_.JarRows.Rows[r][f];
    }
    layerCount_ = CountLabelLayers(document_.Log);
    tests_.clear();
    const RecordTable& nValues = document_.Log.NValues;
    // Reading stops at the first row whose depth does not start as a number, so a test below a
    // blank row is not taken up.
    for (int r = 1; r <= kMaxTests && IsNumericStart(nValues.At(r, 1)) == 1; ++r) {
        tests_.push_back(TestRow{nValues.At(r, 1), nValues.At(r, 2)});
    }
    elevation_ = ElevationFromItem(opening.elevationItem);
    // An elevation that cannot be read is shown as the log has it; a known one gets two decimals,
    // 12.5 as 12.50.
    const bool known = elevation_ != kUnknownElevation;
    Form().SetText(jarid::kElevation,
                   known ? FormatFixed(elevation_, 2) : opening.elevationItem);
    Form().SetText(jarid::kSurveyName, opening.surveyName);
    Form().SetText(jarid::kBoringName, opening.boringName);
    Form().SetText(jarid::kDate, opening.dateText);
}

// One filled field is enough to make a row count as a label, even when its sampling depth is
// blank.
bool JarDataGrid::RowHoldsData(int row) const {
    for (int f = 1; f <= kJarFieldCount; ++f) {
        if (!rows_.At(row, f).empty()) return true;
    }
    return false;
}

void JarDataGrid::AfterLoad() {
    // The options act only while rows are filled from tests, so every
    // opening starts with them off.
    for (const int id : {jarid::kNInCm, jarid::kSamplingAsElevation, jarid::kLayerAsElevation}) {
        Form().SetChecked(id, 0);
    }
    // Load cleared the fields; the date opens with the jar date text.
    Form().SetText(jarid::kDate, opening_.dateText);
    labelCount_ = CountFilledRows();
    RefreshCounts();
}

// A cell typed in the list may have made a new last row: a click on a row
// shows the counts as they now are.
void JarDataGrid::AfterShowRow(int, int) { RefreshCounts(); }

JarRowOptions JarDataGrid::RowOptions() const {
    JarRowOptions options;
    options.nInCm = Form().Checked(jarid::kNInCm) != 0;
    options.samplingAsElevation = Form().Checked(jarid::kSamplingAsElevation) != 0;
    options.layerAsElevation = Form().Checked(jarid::kLayerAsElevation) != 0;
    return options;
}

void JarDataGrid::RefreshCounts() {
    const int n = CountFilledRows();
    Form().SetText(jarid::kLabelCount, FormatInt(n));
    const int perPage = opening_.labelsPerPage;
    // Rounds up to whole pages: with 12 labels a page, 24 labels give 23 / 12 + 1 = 2 and 25 give
    // 24 / 12 + 1 = 3. Without a positive number per page the field is left blank, which also
    // keeps the division from zero.
    Form().SetText(jarid::kPageCount, perPage > 0 ? FormatInt((n - 1) / perPage + 1) : std::string());
}

// The options are read at the moment of filling, so switching one later leaves the fields and rows
// already made as they are. The date is not touched, since it is the user's and not the test's.
void JarDataGrid::FillFromTest(const std::string& depth, const std::string& nText) {
    const auto row =
        MakeJarRow(document_.Log, depth, nText, RowOptions(), elevation_, opening_.depthUnit);
    Form().SetText(jarid::kSamplingDepth, row[kJarSamplingDepth]);
    Form().SetText(jarid::kNValue, row[kJarNValue]);
    Form().SetText(jarid::kSoilName, row[kJarSoilName]);
    Form().SetText(jarid::kLayerRange, row[kJarLayerRange]);
    Form().SetText(jarid::kThickness, row[kJarThickness]);
}

void JarDataGrid::OnNValueClick(int index) {
    if (index < 0 || index >= static_cast<int>(tests_.size())) return;
    if (!IsUsableTestDepth(tests_[index].depth)) {
        // The index counts from 0, the test number in the message from 1.
        ShowUnusableTestDepth(Sink(), index + 1, tests_[index].depth);
        return;
    }
    FillFromTest(tests_[index].depth, tests_[index].nText);
}

void JarDataGrid::ClearAllButDate() {
    for (const int id : {jarid::kSamplingDepth, jarid::kSoilName, jarid::kNValue,
                         jarid::kLayerRange, jarid::kThickness}) {
        Form().SetText(id, std::string());
    }
}

void JarDataGrid::OnAddAll() {
    // All depths are checked before the first row is made, so a failed check leaves the list as it
    // was.
    if (!CheckTestDepths(document_.Log, Sink())) return;
    const std::string date = Form().Text(jarid::kDate);
    for (size_t i = 0; i < tests_.size(); ++i) {
        const TestRow& test = tests_[i];
        // Counted anew on each pass, because the row just added moves the free row down by one.
        const int n = CountFilledRows();
        if (n >= kJarRowCount) {
            // Tells how many tests got no label, this one included: with ten tests and room for
            // seven, the loop stops at i = 7 and reports 3.
            Sink().Show(kMessageTestsWithoutLabel, FormatInt(static_cast<int>(tests_.size() - i)));
            break;
        }
        auto row = MakeJarRow(document_.Log, test.depth, test.nText, RowOptions(), elevation_,
                              opening_.depthUnit);
        // Every row takes the date that stood in the field when the button was clicked.
        row[kJarDate] = date;
        for (int f = 1; f <= kJarFieldCount; ++f) SetListCellText(List(), n, f - 1, row[f]);
        ScrollDownToShow(n);
        RefreshCounts();
    }
    // Adding every test is a starting point, not an edit: Cancel does not ask.
    ClearAllButDate();
}

bool JarDataGrid::ValidateFields(int count, bool show) {
    bool allEmpty = true;
    for (int k = 1; k <= count && k < static_cast<int>(State().fieldText.size()); ++k) {
        if (!State().fieldText[k].empty()) allEmpty = false;
    }
    // The sampling depth is the one field a row must have, and only its start has to be numeric;
    // the others may be blank. With show false the refusal is silent.
    if (allEmpty || IsNumericStart(State().fieldText[kJarSamplingDepth]) != 1) {
        if (show) Sink().Show(kMsgInvalid);
        return false;
    }
    return true;
}

// Compares the texts and not their values, so 1.5 and 1.50 are different depths. The first
// matching row is returned, or -1 when there is none.
int JarDataGrid::FindSamplingDepth(const std::string& text) const {
    const int n = CountFilledRows();
    for (int row = 0; row < n; ++row) {
        if (Cell(row, kSamplingColumn) == text) return row;
    }
    return -1;
}

void JarDataGrid::OnAdd() {
    State().editing = 0;
    ReadFields();
    bool added = false;
    if (ValidateFields(kJarFieldCount, true)) {
        const int n = CountFilledRows();
        if (n >= kJarRowCount) {
            Sink().Show(kMsgFull);
        } else if (FindSamplingDepth(State().fieldText[kJarSamplingDepth]) >= 0) {
            Sink().Show(kMsgSameKey, kSamplingDepthWord);
        } else {
            WriteFieldsToRow(n);
            ScrollDownToShow(n);
            State().modified = 1;
            added = true;
        }
    }
    // After a refusal the fields keep their texts, so that they can be corrected and added again;
    // after an add only the date stays for the next row.
    if (added) {
        ClearAllButDate();
        Form().SetText(jarid::kDate, State().fieldText[kJarDate]);
    }
    // curRow counts from 1, with 0 for no current row, while the list counts from 0. The row must
    // be deselected before curRow is reset, or its index would be lost.
    if (State().curRow >= 1) List().SetSelected(State().curRow - 1, false);
    State().curRow = 0;
    Form().focusRequest = jarid::kSamplingDepth;
    RefreshCounts();
}

void JarDataGrid::OnOverwrite() {
    State().editing = 0;
    ReadFields();
    bool written = false;
    if (ValidateFields(kJarFieldCount, true)) {
        // The target is found by the typed sampling depth, not by the selection: with row 2
        // selected and the depth of row 5 typed, row 5 is overwritten. A row's own depth therefore
        // cannot be changed this way.
        const int row = FindSamplingDepth(State().fieldText[kJarSamplingDepth]);
        // Tested before the missing key, so that an empty list gets its own message.
        if (CountFilledRows() == 0) {
            Sink().Show(kMsgNoOverwriteTarget);
        } else if (row < 0) {
            Sink().Show(kMsgNoSameKey, kDepthWord);
        } else {
            WriteFieldsToRow(row);
            State().modified = 1;
            written = true;
        }
    }
    if (written) ClearFields();
    if (State().curRow >= 1) List().SetSelected(State().curRow - 1, false);
    State().curRow = 0;
    // Leaving a field while a row was current has locked add; with no current row it must be free
    // again.
    Form().Enable(gridid::kAdd, true);
    Form().focusRequest = jarid::kSamplingDepth;
    RefreshCounts();
}

void JarDataGrid::OnControlClicked(int id) {
    switch (id) {
        case gridid::kAdd:
            OnAdd();
            return;
        case gridid::kOverwrite:
            OnOverwrite();
            return;
        case gridid::kDelete:
            // The base does the deleting, but the label and page counts belong to this dialog and
            // are renewed afterwards.
            ListGridEditor::OnControlClicked(id);
            RefreshCounts();
            return;
        case jarid::kAddAll:
            OnAddAll();
            return;
        case jarid::kUp:
            MoveSelectedRow(-1, CountFilledRows() - 2);
            return;
        case jarid::kDown:
            MoveSelectedRow(1, CountFilledRows() - 1);
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void JarDataGrid::OnControlKillFocus(int id) {
    bool isField = false;
    for (const GridFieldDef& field : ListSpec().fields) isField = isField || field.ctrlId == id;
    // Other controls of the dialog can lose the focus too; they must neither change the add button
    // nor write to a row.
    if (!isField) return;
    if (!RowIsCurrent()) {
        Form().Enable(gridid::kAdd, true);
        return;
    }
    Form().Enable(gridid::kAdd, false);
    ReadFields();
    // Checked without a message, since the user is only moving between fields and may not have
    // finished the row.
    if (!ValidateFields(kJarFieldCount, false)) return;
    // The fields go back into the current row only while it holds the same
    // sampling depth (or none): another depth is a new row, added or overwritten.
    const std::string& key = Cell(State().curRow - 1, kSamplingColumn);
    if (!key.empty() && key != State().fieldText[kJarSamplingDepth]) return;
    WriteFieldsToRow(State().curRow - 1);
}

void JarDataGrid::StoreRowsInListOrder() {
    const int n = CountFilledRows();
    std::vector<std::string> keys;
    for (int row = 0; row < n; ++row) keys.push_back(Cell(row, kSamplingColumn));
    const std::string warning = SameRowsWarning(kTextSameSamplingDepth, keys);
    // Equal sampling depths can come from OnAddAll, which does not look for them as OnAdd does.
    // They are told here, and the rows are stored nevertheless.
    if (!warning.empty()) Sink().ShowText(warning);
    JarLabelRows& rows = document_.JarRows;
    for (int r = 1; r <= kJarRowCount; ++r) {
        for (int f = 1; f <= kJarFieldCount; ++f) {
            // Every row of the document is written, those past the list as blanks, so that deleted
            // labels do not come back.
            rows.Rows[r][f] = r <= n ? Cell(r - 1, f - 1) : std::string();
        }
    }
    labelCount_ = n;
    RefreshCounts();
}

const char* JarDataGrid::KeyWord() const { return kSamplingDepthWord; }
