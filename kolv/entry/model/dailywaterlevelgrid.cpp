/*
 * Edits one row per working day and keeps the year field filled with currentYear_ wherever a row
 * is started. The dashed check is the one value without a text field, so ShowExtraColumn and
 * ReadExtraFields carry it between the list cell and the form. After a load and after each added
 * row the check is cleared first and the year written last, which leaves the form ready for the
 * next day.
 */
#include "kolv/entry/model/dailywaterlevelgrid.h"

#include <ctime>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/layerdialogtexts.h"

namespace {

constexpr int kColumns = 8;
// These two column numbers count from 1, as the show hooks and fieldText do; list cells count from
// 0 and need one less.
constexpr int kYearColumn = 7;
constexpr int kDashedColumn = 8;
// The year list: this many years before the current one, and one after.
constexpr int kYearsBack = 10;

// tm_year counts from 1900, so 124 stands for 2024.
int ClockYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

}  // namespace

GridSpec DailyWaterLevelGridSpec() {
    using namespace dailyid;
    GridSpec gridSpec;
    gridSpec.maxRows = 50;
    const int widths[kColumns] = {64, 64, 64, 64, 74, 68, 62, 32};
    for (int k = 0; k < kColumns; ++k) {
        gridSpec.columns.push_back({kDailyWaterLevelHeaders[k], widths[k]});
    }
    gridSpec.fields = {{1, kDepth}, {1, kDate},   {1, kBefore}, {1, kAfter},
                       {1, kNote},  {1, kCasing}, {2, kYear},   {0, 0}};
    // Enter walks columns 1 to 7; the dashed flag is edited by double-click only.
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[1].widest = kWidestDate;
    gridSpec.columns[2].widest = kWidestDepth;
    gridSpec.columns[3].widest = kWidestDepth;
    gridSpec.columns[5].widest = kWidestDepth;
    gridSpec.columns[6].widest = "2024";
    gridSpec.columns[7].widest = kWidestFlag;
    gridSpec.keyCols = 7;
    gridSpec.nFields = kColumns;
    gridSpec.storeFields = kColumns;
    gridSpec.minDepth = -99.0;
    gridSpec.overwriteFormatsDepth = true;
    gridSpec.scrollsToLastRow = false;
    return gridSpec;
}

// The clock is read once here. A year set through SetCurrentYear must come before the load to
// affect the year list, which AfterLoad builds; YearText follows it at any time.
DailyWaterLevelGrid::DailyWaterLevelGrid(LogTables& tables, MessageSink& sink,
                                         PointerCounter& pointer)
    : ListGridEditor(DailyWaterLevelGridSpec(), tables.DailyWaterLevelTable, sink, pointer),
      currentYear_(ClockYear()) {}

std::string DailyWaterLevelGrid::YearText() const { return FormatInt(currentYear_); }

void DailyWaterLevelGrid::AfterLoad() {
    using namespace dailyid;
    std::vector<std::string> notes(std::begin(kDailyWaterLevelNotes),
                                   std::end(kDailyWaterLevelNotes));
    Form().entries[kNote] = std::move(notes);
    // Years around the current one; any other year may be typed.
    std::vector<std::string> years;
    // Both ends are included: a current year of 2024 gives 2014 to 2025, twelve items.
    for (int year = currentYear_ - kYearsBack; year <= currentYear_ + 1; ++year) {
        years.push_back(FormatInt(year));
    }
    // The list ends with an empty item, which lets a row go without a year.
    years.emplace_back();
    Form().entries[kYear] = std::move(years);
    ResetChecks();
    // ResetChecks touches just the dashed check, so the year has to be set separately.
    Form().SetText(kYear, YearText());
}

void DailyWaterLevelGrid::ResetChecks() { Form().SetChecked(dailyid::kDashed, 0); }

void DailyWaterLevelGrid::ShowExtraColumn(int row, int column) {
    if (column == kDashedColumn) {
        Form().SetChecked(dailyid::kDashed, AtoI(Cell(row - 1, column - 1)));
    }
}

void DailyWaterLevelGrid::ReadExtraFields() {
    State().fieldText[kDashedColumn] = FormatInt(Form().Checked(dailyid::kDashed));
}

// The typed text is stored first in any case. Filling the year then needs a numeric text in the
// first column and a year cell without a number, so a year already there is kept.
void DailyWaterLevelGrid::SetCellFromEditor(int listRow, int listColumn,
                                            const std::string& text) {
    SetListCellText(List(), listRow, listColumn, text);
    // A day typed in place gets the current year when it has none.
    if (listColumn == 0 && IsNumericStart(text) == 1 &&
        IsNumericStart(Cell(listRow, kYearColumn - 1)) != 1) {
        SetListCellText(List(), listRow, kYearColumn - 1, YearText());
        // The form field is set along with the cell so that the two agree.
        Form().SetText(dailyid::kYear, YearText());
    }
}

// Takes the same path as a click on the dashed check before the move to the next row.
void DailyWaterLevelGrid::BeforeEnterNextRow() { OnOptionCheck(); }

// The year goes in after ClearFields; in the other order the clearing could wipe it.
void DailyWaterLevelGrid::AfterAdd() {
    ClearFields();
    ResetChecks();
    Form().SetText(dailyid::kYear, YearText());
}

void DailyWaterLevelGrid::OnControlClicked(int id) {
    if (id == dailyid::kDashed) {
        OnOptionCheck();
        return;
    }
    ListGridEditor::OnControlClicked(id);
}

void DailyWaterLevelGrid::OnComboEditChange(int id) {
    if (id == dailyid::kYear) return;  // the year is taken when the combo is left
    ListGridEditor::OnComboEditChange(id);
}

// Depths are stored as they stand in the list.
std::string DailyWaterLevelGrid::StoreDepthText(const std::string& cell) const { return cell; }

// Warnings show the depth as KeptDepthText gives it, while StoreDepthText hands on the cell
// unchanged, so the two texts may differ.
std::string DailyWaterLevelGrid::WarningDepthText(const std::string& cell) const {
    return KeptDepthText(cell);
}
