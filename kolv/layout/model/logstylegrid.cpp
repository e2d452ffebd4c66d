/*
 * Fits the general list editor to the items of a log style: one row per item, with its width, four
 * headings, fixed text, placement and group count. Input goes from the form fields into the list,
 * and from there into the staged style once the item and group checks pass. Rows are identified by
 * the code at the start of the item text, not by a depth. The width total is a form text computed
 * from the list, so code that changes rows or widths has to refresh it.
 */
#include "kolv/layout/model/logstylegrid.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolv/layout/model/logstylerules.h"
#include "logstore/columnitemmaster.h"
#include "logstore/stylenumbers.h"
#include "resources/layouttexts.h"

namespace {

constexpr int kFieldIds[kStyleColumns] = {
    styleid::kItem, styleid::kWidth, 1018, 1173, 1128, 1139, 1019, 1174, 1129, 1140, 1020,
    1175,           1130,            1141, 1021, 1176, 1131, 1142, 1206, 1177, 1133};

// Looks at the start of the text, because an item text is a code followed by a name.
bool IsNumber(std::string_view text) { return IsNumericStart(text) >= 1; }

// Drops trailing zeros: 20.0 shows as "20", 12.5 as "12.5".
std::string G(double value) { return StrPrintf("%g", value); }

// The codes of a preset list as a field keeps them once it is left (the
// part before the dot), one a line.
template <size_t N>
std::string PresetCodes(const char* const (&presets)[N]) {
    std::string codes;
    for (const char* preset : presets) codes += CutBeforeDot(preset) + '\n';
    return codes;
}

}  // namespace

GridSpec LogStyleGridSpec(const ColumnItemDefs& master) {
    GridSpec grid;
    grid.maxRows = kStyleItemRows;
    for (int k = 0; k < kStyleColumns; ++k) {
        grid.columns.push_back({kLogStyleHeaders[k], kLogStyleWidths[k]});
        grid.fields.push_back({k == kStyleColumns - 1 ? 2 : 1, kFieldIds[k]});
    }
    // Every item the master offers, as a row shows it.
    for (const std::string& item : ListedItemTexts(master)) {
        // Entries without a code of at least 1 are left out; ShowItemDefaults refuses them too.
        if (AtoI(item) >= 1) grid.columns[0].widest += PaddedItemText(item) + '\n';
    }
    // A column's width in mm, the alignment codes of the headings and the
    // data placement codes as the presets give them, the heading lines.
    grid.columns[1].widest = "354.0";
    for (int heading = 0; heading < 4; ++heading) {
        // The groups begin at columns 2, 6, 10 and 14. The third heading (2) has its text in
        // column 10, alignment in 11 and lines in 12 and 13.
        const int first = 2 + 4 * heading;
        grid.columns[first + 1].widest = PresetCodes(kAlignmentPresets);
        grid.columns[first + 2].widest = FormatInt(kLastHeadingLine);
        grid.columns[first + 3].widest = FormatInt(kLastHeadingLine);
    }
    grid.columns[19].widest = PresetCodes(kPlacementPresets);
    // A group head counts the rows after it.
    grid.columns[20].widest = FormatInt(kStyleItemRows - 1);
    grid.keyCols = kStyleColumns;
    grid.nFields = kStyleColumns;
    grid.storeFields = kStyleColumns;
    // The rows have no depth, so the limits are set far beyond practical values.
    grid.minDepth = -1e12;
    grid.maxDepth = 1e12;
    grid.depthFieldId = styleid::kHeading1;
    // The order of the rows is part of the style and is changed with the up and down buttons, so
    // it must not be sorted on storing.
    grid.storeOrder = StoreOrder::ListOrder;
    return grid;
}

LogStyleGrid::LogStyleGrid(StyleContent& staged, const ColumnItemDefs& master,
                           double areaWidthMm, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(LogStyleGridSpec(master), staged.items, sink, pointer),
      staged_(staged),
      master_(master),
      areaWidthMm_(areaWidthMm) {
    PrepareDisplayItems(staged_.items);
}

void LogStyleGrid::AfterLoad() {
    FormState& form = Form();
    // Record 0 of the items holds the title and path; the rows begin at record 1.
    form.SetText(styleid::kTitle, staged_.items.At(0, 1));
    form.SetText(styleid::kPath, staged_.items.At(0, 2));
    form.entries[styleid::kTitle] = {std::begin(kLogStyleTitles), std::end(kLogStyleTitles)};
    for (int id = styleid::kAlign1; id < styleid::kAlign1 + 4; ++id)
        form.entries[id] = {std::begin(kAlignmentPresets), std::end(kAlignmentPresets)};
    form.entries[styleid::kPlacement] = {std::begin(kPlacementPresets), std::end(kPlacementPresets)};
    form.entries[styleid::kItemList] = ListedItemTexts(master_);
    form.entries[styleid::kExamples] = ExampleStyleNames();
    // Both wait for a choice: the group count for a group head in ShowItemDefaults, the open
    // button for a selection among the examples.
    form.Enable(styleid::kGroupCount, false);
    form.Enable(styleid::kOpenExample, false);
    SumWidths();
}

void LogStyleGrid::SumWidths() { Form().SetText(styleid::kWidthTotal, SumDisplayWidths(List())); }

// Returns the row counted from 1, or 0 when the code is not found; a match in list row 2 gives 3.
// Only the number is compared, so a different name still matches. The search ends at the first
// item without a number.
int LogStyleGrid::FindCode(int code) const {
    const int n = CountFilledRows();
    for (int r = 1; r <= n; ++r) {
        const std::string& cell = Cell(r - 1, 0);
        if (!IsNumber(cell)) break;
        if (AtoI(cell) == code) return r;
    }
    return 0;
}

// Ignores the depth it is given. Index 1 exists only once the field texts have been read, hence
// the size test.
std::string LogStyleGrid::FormatKeyText(double) const {
    // The item text is the row's key as it stands: code and name.
    return State().fieldText.size() > 1 ? State().fieldText[1] : std::string();
}

bool LogStyleGrid::ValidateFields(int count, bool show) {
    auto& f = State().fieldText;
    bool allEmpty = true;
    for (int k = 1; k <= count && k < static_cast<int>(f.size()); ++k)
        if (!f[k].empty()) allEmpty = false;
    // Refuses an empty form without a message. Past this point f[1] is known to exist.
    if (allEmpty) return false;
    if (!IsNumber(f[1])) {
        if (show) Sink().Show(903);
        return false;
    }
    if (IsGroupHead(AtoI(f[1]))) {
        // The message does not refuse the row; group counts are checked over the whole list by
        // CheckGroupCounts before storing.
        if (AtoI(f[kStyleColumns]) < 1 && show) Sink().Show(3992);
        // A group head carries no width of its own: a typed 30 becomes "0".
        if (AtoF(f[2]) > 0) f[2] = "0";
    }
    return true;
}

void LogStyleGrid::OnControlClicked(int id) {
    switch (id) {
        case gridid::kAdd: {
            // The base class has not read the form yet at this point; without this call the test
            // would use the texts of an earlier action.
            ReadFields();
            const std::string& item = State().fieldText[1];
            // A code may stand in the list once. A text without a number goes on to the base
            // class.
            if (IsNumber(item) && FindCode(AtoI(item)) != 0) {
                Sink().Show(908, kLogStyleTexts.itemWord);
                return;
            }
            ListGridEditor::OnControlClicked(id);
            SumWidths();
            return;
        }
        case gridid::kOverwrite: {
            ReadFields();
            const std::string& item = State().fieldText[1];
            // The opposite test to adding: the code must already be in the list. With items 12 and
            // 15, overwriting with 20 is refused with 907. An empty list is left to the base
            // class.
            if (CountFilledRows() >= 1 && IsNumber(item) && FindCode(AtoI(item)) == 0) {
                Sink().Show(907, kLogStyleTexts.itemNumberWord);
                return;
            }
            ListGridEditor::OnControlClicked(id);
            SumWidths();
            return;
        }
        case gridid::kDelete:
            ListGridEditor::OnControlClicked(id);
            // The fields still describe the deleted row, so they are cleared and adding is allowed
            // again.
            ClearFields();
            Form().Enable(gridid::kAdd, true);
            Form().focusRequest = styleid::kHeading1;
            SumWidths();
            return;
        case styleid::kSumWidths:
            SumWidths();
            return;
        case styleid::kDistribute:
            Form().SetText(styleid::kWidthTotal,
                           DistributeDisplayWidths(List(), areaWidthMm_, Sink()));
            // The widths are changed directly in the list, past the field handling, so the change
            // is flagged here.
            State().modified = 1;
            return;
        case styleid::kUp:
            // Passes the index of the last filled row, counted from 0: 4 when five rows are
            // filled.
            MoveSelectedRow(-1, CountFilledRows() - 1);
            return;
        case styleid::kDown:
            MoveSelectedRow(1, CountFilledRows() - 1);
            return;
        default:
            break;
    }
    if (id >= styleid::kInsert1 && id < styleid::kInsert1 + 4) {
        const std::string marker = Form().Text(styleid::kLegendMarker);
        // Without a legend marker to insert, the button leaves the heading as it is.
        if (marker.empty()) return;
        const int heading = styleid::kHeading1 + (id - styleid::kInsert1);
        Form().SetText(heading, marker);
        // Treats the inserted text as if the user had typed it and left the field, so it also
        // reaches the current row.
        OnControlKillFocus(heading);
        return;
    }
    ListGridEditor::OnControlClicked(id);
}

// The order matters: the code is shortened first, then the row takes the field texts, then the
// total is formed from the list.
void LogStyleGrid::OnControlKillFocus(int id) {
    // The four alignment ids and the placement id follow one another, 1173 to 1177 in kFieldIds,
    // so one range covers them. A preset keeps just the part before its dot.
    if ((id >= styleid::kAlign1 && id <= styleid::kPlacement)) {
        Form().SetText(id, CutBeforeDot(Form().Text(id)));
    }
    if (id >= styleid::kEnd1 && id < styleid::kEnd1 + 4) {
        const int line = AtoI(Form().Text(id));
        // Reports the value but leaves it in the field, and the steps below still run.
        if (line < 0 || line > kLastHeadingLine) Sink().Show(903);
    }
    if (id == styleid::kHeading1) {
        // Heading text 1 keeps the design's role of the key field for the add button.
        ListGridEditor::OnControlKillFocus(id);
        return;
    }
    // Without a current row the fields are a draft for a new item and must not touch the list.
    if (RowIsCurrent()) UpdateRowFromFields();
    if (id == styleid::kWidth) SumWidths();
}

void LogStyleGrid::OnComboSelChange(int id, int index) {
    if (id == styleid::kItemList) {
        ShowItemDefaults(index);
        return;
    }
    if (id == styleid::kExamples || id == styleid::kTitle) {
        const auto& entries = Form().entries[id];
        // An index of -1, meaning no selection, leaves the text alone.
        if (index >= 0 && index < static_cast<int>(entries.size())) Form().SetText(id, entries[index]);
        if (id == styleid::kExamples) Form().Enable(styleid::kOpenExample, true);
        return;
    }
    ListGridEditor::OnComboSelChange(id, index);
}

void LogStyleGrid::ShowItemDefaults(int index) {
    // List positions count from 0 and master records from 1, so entry 0 is record 1. This requires
    // the item list to follow the records without gaps.
    const int record = index + 1;
    if (record < 1 || record > ColumnItemDefs::kMaxRecords) return;
    const ColumnItemDef& def = master_.records[record];
    if (def.itemText.empty()) return;
    if (def.Code() < 1) {
        Sink().Show(4018);
        return;
    }
    FormState& form = Form();
    form.SetText(styleid::kItem, def.itemText);
    const bool head = IsGroupHead(def.Code());
    form.Enable(styleid::kGroupCount, head);
    std::string groupCount = def.groupCount;
    // A group head needs at least one row after it, so an empty or zero default becomes 1.
    if (head && AtoI(groupCount) < 1) groupCount = "1";
    form.SetText(styleid::kWidth, G(def.width));
    for (int h = 0; h < 4; ++h) {
        form.SetText(styleid::kHeading1 + h, def.headings[h].text);
        form.SetText(styleid::kAlign1 + h, def.headings[h].alignment);
        form.SetText(1128 + h, G(def.headings[h].startLine));
        form.SetText(styleid::kEnd1 + h, G(def.headings[h].endLine));
    }
    form.SetText(styleid::kFixedText, def.fixedText);
    form.SetText(styleid::kPlacement, def.placement);
    form.SetText(styleid::kGroupCount, groupCount);
    State().modified = 1;
    // Detaches the form from the list: with a row still current, leaving a field would write these
    // defaults over it. The selection is cleared first because curRow is still needed to find it,
    // counted from 1 against the list's 0.
    if (State().curRow >= 1) List().SetSelected(State().curRow - 1, false);
    State().curRow = 0;
    form.Enable(gridid::kAdd, true);
    SumWidths();
}

bool LogStyleGrid::CheckDepthCells() {
    // Both checks return true when they find a problem, so the result is negated. After the first
    // has reported one, the second does not run.
    return !CheckUnknownItems(List(), master_, Sink()) && !CheckGroupCounts(List(), Sink());
}

void LogStyleGrid::StoreRowsInListOrder() {
    StoreDisplayItems(List(), staged_.items, Form().Text(styleid::kTitle),
                      Form().Text(styleid::kPath), Sink());
}

// The total is not refreshed here; OnControlClicked does that once the base class has finished
// adding.
void LogStyleGrid::AfterAdd() {
    ClearFields();
    Form().focusRequest = styleid::kHeading1;
}

// Builds a separate style from what the form and list show now, leaving staged_ as it is. List row
// 0, column 0 goes to record 1, field 1, because record 0 holds the title and path.
StyleContent LogStyleGrid::ListAsStyle() const {
    StyleContent content;
    content.legend = staged_.legend;
    content.items.At(0, 1) = Form().Text(styleid::kTitle);
    content.items.At(0, 2) = Form().Text(styleid::kPath);
    const int n = CountFilledRows();
    for (int r = 1; r <= n && r <= kStyleItemRows; ++r)
        for (int c = 0; c < kStyleColumns; ++c) content.items.At(r, c + 1) = Cell(r - 1, c);
    return content;
}

void LogStyleGrid::TakeStyle(const StyleContent& read) {
    // The legend goes into the staged style at once, while the items reach just the list and wait
    // there to be stored.
    staged_.legend = read.legend;
    Form().SetText(styleid::kTitle, read.items.At(0, 1));
    Form().SetText(styleid::kPath, read.items.At(0, 2));
    // Writes all kStyleItemRows rows, empty ones included, to clear what was there: five items
    // taken over a list of eight leave rows 6 to 8 empty.
    for (int r = 1; r <= kStyleItemRows; ++r)
        for (int c = 0; c < kStyleColumns; ++c)
            List().SetItemText(r - 1, c, read.items.At(r, c + 1));
    State().modified = 1;
    SumWidths();
    Form().focusRequest = styleid::kWidthTotal;
}

bool LogStyleGrid::PrepareStyleForFile(const std::string& pathText) {
    if (CountFilledRows() < 1) {
        Sink().Show(912, kLogStyleTexts.noDataWord);
        return false;
    }
    // Runs before anything is copied, so a refused style leaves staged_ untouched.
    if (CheckUnknownItems(List(), master_, Sink()) || CheckGroupCounts(List(), Sink()))
        return false;
    CopyDisplayItems(List(), staged_.items, Sink());
    staged_.items.At(0, 1) = Form().Text(styleid::kTitle);
    // Takes the path passed in, not the one on the form, which keeps its text.
    staged_.items.At(0, 2) = pathText;
    return true;
}
