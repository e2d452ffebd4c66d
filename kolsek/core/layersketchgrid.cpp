/*
 * Edits the sketch layers through a list whose changes reach the figure while the user works.
 * Field edits pass through LiveUpdate into the current row, StoreLayers copies the usable rows
 * into state_.Layers, and the changed notice lets the view repaint. outlines_ runs parallel to the
 * list rows and holds the full texts, so a change to a row's outline or place has to be made in
 * both. MouseEditMode and LayerOutlineText are shared with the figure view. OK writes the work
 * file, and Cancel reads it back.
 */
#include "kolsek/core/layersketchgrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionediting.h"
#include "kolsek/core/sectionfile.h"
#include "logstore/logtables.h"
#include "logstore/soilnamemaster.h"
#include "resources/plaintexts.h"

namespace {

constexpr int kColumns = 5;
constexpr size_t kReportCap = 200;
constexpr int kShownDuplicates = 6;
constexpr const char* kDeleteQuestion = "(%d)No.%s %.40s … 削除します ";
constexpr const char* kNoWord = "No.";

std::string ShownOutline(const std::string& outline) { return outline.substr(0, kShownOutlineChars); }

}  // namespace

const char* const kHatchEntries[7] = {"1 ／", "2 ＼", "3 ×", "4 ┼", "5 ─", "6 │", "0 ■"};

GridSpec LayerSketchGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = kSketchLayerCount;
    gridSpec.columns = {{"№", 24}, {"構成点", 190}, {"色", 58}, {"ﾊｯﾁ", 38}, {"線", 22}};
    gridSpec.columns[0].widest = FormatInt(kSketchLayerCount);
    gridSpec.columns[2].widest = kWidestColour;
    gridSpec.columns[3].widest = WidestOf(kHatchEntries);
    gridSpec.columns[4].widest = kWidestFlag;
    gridSpec.fields = {{0, layerid::kNo}, {0, layerid::kOutline}, {1, layerid::kColour},
                       {1, layerid::kHatch}, {2, layerid::kLineText}};
    gridSpec.keyCols = kColumns;
    gridSpec.nFields = kColumns;
    gridSpec.storeFields = kColumns;
    gridSpec.depthFieldId = layerid::kOutline;
    gridSpec.hasFieldButtons = false;
    gridSpec.scrollsToLastRow = false;
    gridSpec.storeOrder = StoreOrder::ListOrder;
    return gridSpec;
}

LayerSketchGrid::LayerSketchGrid(SectionState& state, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(LayerSketchGridSpec(), state.Layers, sink, pointer),
      state_(state),
      outlines_(kSketchLayerCount) {}

bool LayerSketchGrid::RowHoldsData(int row) const { return StartsWithNumber(state_.Layers.At(row, 5)); }

// The table holds number, colour, hatch, line flag and outline in that order, while the list shows
// the outline second, so field 5 goes to column 1. The number comes from the row itself, not from
// field 1.
void LayerSketchGrid::LoadRow(int row) {
    const RecordTable& layers = state_.Layers;
    const std::string cells[kColumns] = {FormatInt(row), ShownOutline(layers.At(row, 5)),
                                         layers.At(row, 2), layers.At(row, 3), layers.At(row, 4)};
    for (int c = 0; c < kColumns; ++c) {
        if (!PutListItemText(List(), row - 1, c, cells[c], Sink())) break;
    }
}

void LayerSketchGrid::AfterLoad() {
    state_.LayerOutlineText.clear();
    Form().entries[layerid::kHatch].assign(std::begin(kHatchEntries), std::end(kHatchEntries));
    Form().hidden[layerid::kLineText] = true;
    // Every row carries its number; the present layers their whole outline.
    for (int row = 1; row <= kSketchLayerCount; ++row) {
        const bool present = RowHoldsData(row);
        outlines_[row - 1] = present ? state_.Layers.At(row, 5) : std::string();
        if (!present) SetListCellText(List(), row - 1, 0, FormatInt(row));
    }
    ClearFields();
    // Set after ClearFields so that the suggestion stays in the field: with LastFilled() at 3 it
    // offers 4, and at 20 nothing is offered.
    if (LastFilled() < kSketchLayerCount) Form().SetText(layerid::kNo, FormatInt(LastFilled() + 1));
    state_.MouseEditMode = editmode::kLayerEditor;
}

void LayerSketchGrid::ClearFields() {
    ListGridEditor::ClearFields();
    Form().SetChecked(layerid::kLine, 0);
}

// The cell holds at most 50 characters, so the edit is refilled from outlines_; otherwise writing
// the row back would cut a longer outline. LayerOutlineText takes the same text, so points picked
// on the figure extend this row's outline.
void LayerSketchGrid::AfterShowRow(int row, int) {
    const std::string& outline = outlines_[row - 1];
    Form().SetText(layerid::kOutline, outline);
    state_.LayerOutlineText = outline;
    colour_ = StrToLAuto(Form().Text(layerid::kColour));
    Form().SetChecked(layerid::kLine, Form().Text(layerid::kLineText) == "1" ? 1 : 0);
}

// The check's state becomes "1" or "0" in fieldText[5], from where WriteFieldsToRow carries it
// into column 4.
void LayerSketchGrid::ReadExtraFields() {
    const std::string line = FormatInt(Form().Checked(layerid::kLine) ? 1 : 0);
    Form().SetText(layerid::kLineText, line);
    State().fieldText[5] = line;
}

bool LayerSketchGrid::ValidateFields(int count, bool show) {
    bool allEmpty = true;
    for (int k = 1; k <= count && k < static_cast<int>(State().fieldText.size()); ++k) {
        if (!State().fieldText[k].empty()) allEmpty = false;
    }
    if (allEmpty) {
        if (show) Sink().Show(903);
        return false;
    }
    // Outline and colour must both begin with a number; hatch and line flag are not tested.
    // LiveUpdate passes show as false, so a half-finished entry is refused without a message.
    if (!StartsWithNumber(State().fieldText[2]) || !StartsWithNumber(State().fieldText[3])) {
        if (show) Sink().Show(4009);
        return false;
    }
    return true;
}

// fieldText counts from 1 and list columns from 0, so the colour in fieldText[3] goes to column 2.
// Column 0 is left alone and the row keeps its number.
void LayerSketchGrid::WriteFieldsToRow(int listRow) {
    SetListCellText(List(), listRow, 1, ShownOutline(State().fieldText[2]));
    for (int k = 3; k <= kColumns; ++k) SetListCellText(List(), listRow, k - 1, State().fieldText[k]);
    outlines_[listRow] = State().fieldText[2];
}

// Searches by the shown number instead of by position. The result counts from 1: a match at list
// index 4 returns 5, and 0 means no match.
int LayerSketchGrid::FindKeyRow(int) const {
    const int no = AtoI(State().fieldText[1]);
    for (int row = 0; row < List().ItemCount(); ++row) {
        if (AtoI(Cell(row, 0)) == no) return row + 1;
    }
    return 0;
}

const char* LayerSketchGrid::KeyWord() const { return kNoWord; }

// The fields are cleared only when the overwrite succeeds, so refused input stays to be corrected.
// The selection and curRow are dropped either way.
void LayerSketchGrid::OnWrite() {
    if (OverwriteGridRow(State().curRow, State().curCol, 1)) ClearFields();
    if (State().curRow >= 1) List().SetSelected(State().curRow - 1, false);
    State().curRow = 0;
    Form().focusRequest = gridid::kList;
}

void LayerSketchGrid::OnDelete() {
    const int sel = GetSelectedListRow(List());
    if (sel < 0) return;
    // Rows without an outline are emptied without asking. After the first Yes, deleteConfirmed_
    // stays set and later deletions in this editor do not ask again.
    if (!Cell(sel, 1).empty() && !deleteConfirmed_) {
        const std::string question =
            StrPrintf(kDeleteQuestion, sel + 1, Cell(sel, 0).c_str(), outlines_[sel].c_str());
        if (Sink().ShowText(question, MessageButtons::YesNo) != MessageAnswer::Yes) return;
        deleteConfirmed_ = true;
    }
    state_.LayerOutlineText.clear();
    // Starts at column 1 because the row and its number remain. state_.Layers still holds the
    // layer until StoreLayers runs again.
    for (int c = 1; c < kColumns; ++c) SetListCellText(List(), sel, c, std::string());
    outlines_[sel].clear();
    ClearFields();
    State().modified = 1;
}

void LayerSketchGrid::OnMove(int delta) {
    const int sel = GetSelectedListRow(List());
    if (!MoveSelectedRow(delta, kSketchLayerCount - 1)) return;
    // Repeats the list's move in outlines_. Moving index 2 down erases it there and inserts it at
    // index 3, its final place, and curRow, which counts from 1, becomes 4.
    const std::string outline = outlines_[sel];
    outlines_.erase(outlines_.begin() + sel);
    outlines_.insert(outlines_.begin() + sel + delta, outline);
    State().curRow = sel + delta + 1;
}

void LayerSketchGrid::OnGridDblClk(int listRow, int listColumn) {
    if (listRow >= 0 && listColumn == 1) {
        Sink().Show(803);
        return;
    }
    if (listRow >= 0 && listColumn == 0) return;
    ListGridEditor::OnGridDblClk(listRow, listColumn);
}

// Works only while the fields belong to a current row and pass validation. If that row bears
// another number than the number field, nothing is written, so one layer's fields cannot overwrite
// another's.
void LayerSketchGrid::LiveUpdate() {
    if (!RowIsCurrent()) return;
    ReadFields();
    if (!ValidateFields(kColumns, false)) return;
    const std::string& number = Cell(State().curRow - 1, 0);
    if (StartsWithNumber(number) && AtoI(number) != AtoI(State().fieldText[1])) return;
    WriteFieldsToRow(State().curRow - 1);
    UpdateFigure();
}

// Packs the rows that have a number and a numeric outline into layers 1, 2, 3 and so on: if only
// rows 1, 3 and 5 qualify, they become layers 1 to 3. The outline comes from outlines_, since the
// cell may be shortened. Equal numbers are reported but still stored.
std::string LayerSketchGrid::StoreLayers() {
    RecordTable& layers = state_.Layers;
    std::string report;
    int duplicates = 0;
    std::vector<int> storedRows;
    int c = 0;
    for (int row = 0; row < List().ItemCount() && !Cell(row, 0).empty(); ++row) {
        if (!StartsWithNumber(Cell(row, 0)) || !StartsWithNumber(Cell(row, 1))) continue;
        const int no = AtoI(Cell(row, 0));
        // Compares with the rows already stored and stops at the first match, so a row adds at
        // most one line. Further lines are dropped after six, or once the report has reached 200
        // bytes.
        for (const int earlier : storedRows) {
            if (AtoI(Cell(earlier, 0)) != no) continue;
            ++duplicates;
            if (duplicates <= kShownDuplicates && report.size() < kReportCap) {
                report += StrPrintf(kTextSameRowsLine, earlier + 1, row + 1, Cell(row, 0).c_str(), kLineEnd);
            }
            break;
        }
        storedRows.push_back(row);
        ++c;
        layers.At(c, 1) = FormatInt(c);
        layers.At(c, 2) = Cell(row, 2);
        layers.At(c, 3) = Cell(row, 3);
        layers.At(c, 4) = Cell(row, 4);
        layers.At(c, 5) = outlines_[row];
    }
    // Empties the layers behind the last stored one, which would otherwise still be drawn from an
    // earlier, longer list.
    for (int r = c + 1; r <= kSketchLayerCount; ++r) {
        for (int f = 1; f <= kColumns; ++f) layers.At(r, f).clear();
    }
    return report;
}

// The report of equal numbers is ignored here, so live edits raise no message about them; it is
// shown when the list is stored on OK.
void LayerSketchGrid::UpdateFigure() {
    StoreLayers();
    state_.MouseEditMode = editmode::kLayerEditor;
    Changed();
}

void LayerSketchGrid::StoreRowsInListOrder() {
    const std::string report = StoreLayers();
    state_.MouseEditMode = editmode::kNone;
    WriteSketchPointsLayers(state_, state_.Work, Sink());
    state_.Modified = true;
    Changed();
    if (!report.empty()) Sink().ShowText(std::string(kTextSameData) + kLineEnd + report);
}

void LayerSketchGrid::ShowOutlineText() { Form().SetText(layerid::kOutline, state_.LayerOutlineText); }

// The text has to be set before LiveUpdate, which takes the colour from the form and not from
// colour_.
void LayerSketchGrid::OnColourChosen(long value) {
    colour_ = value;
    Form().SetText(layerid::kColour, ColorText(static_cast<unsigned long>(value)));
    LiveUpdate();
}

void LayerSketchGrid::OnControlClicked(int id) {
    switch (id) {
        case layerid::kWrite:
            OnWrite();
            return;
        case layerid::kDelete:
            OnDelete();
            return;
        case layerid::kRefresh:
            UpdateFigure();
            return;
        case layerid::kUp:
            OnMove(-1);
            return;
        case layerid::kDown:
            OnMove(1);
            return;
        case layerid::kLine:
            LiveUpdate();
            return;
        default:
            ListGridEditor::OnControlClicked(id);
    }
}

void LayerSketchGrid::OnControlSetFocus(int id) {
    if (id == layerid::kOutline) state_.MouseEditMode = editmode::kPickOutline;
}

// LayerOutlineText and colour_ are brought up to date first, because LiveUpdate may trigger a
// repaint. A successful update also sets the mouse mode back from picking points to the layer
// editor.
void LayerSketchGrid::OnControlKillFocus(int id) {
    if (id == layerid::kOutline) state_.LayerOutlineText = Form().Text(layerid::kOutline);
    if (id == layerid::kColour) colour_ = StrToLAuto(Form().Text(layerid::kColour));
    if (id == layerid::kOutline || id == layerid::kColour || id == layerid::kHatch) LiveUpdate();
}

void LayerSketchGrid::OnPointerOverWindow() {
    if (state_.MouseEditMode == editmode::kNone) state_.MouseEditMode = editmode::kRepaintAll;
}

void LayerSketchGrid::OnCancel() {
    if (State().modified == 1 &&
        Sink().Show(132, std::string(), MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    state_.MouseEditMode = editmode::kNone;
    // Live updates have already changed state_.Layers, so closing alone would keep them; the work
    // file restores the earlier points and layers before the repaint.
    ReadSketchPointsLayers(state_, state_.Work);
    Changed();
    SetCloseResult(GridClose::Cancel);
}
