/*
 * Clears and counts the log's tables and tallies what a read could not keep. Clearing runs over
 * one shared list of member pointers; the tally holds one entry per section and one per value
 * list, added when something is first left out.
 */
#include "logstore/logtables.h"

// The log writer tests notes for a literal CR LF before adding this, so the two must stay equal.
const char* const kLineEnd = "\r\n";
const char* const kLegendLabelSuffix = ":凡例";
const char* const kLegendLabelSuffixWide = "：凡例";

// Built on the first call and then shared. DisplayItemTable and LegendNoteTable are not in the
// list, so ClearAllTables leaves both as they are.
const std::vector<RecordTable LogTables::*>& LogTables::DataTables() {
    static const std::vector<RecordTable LogTables::*> tables = {
        &LogTables::LayerTable,         &LogTables::NValueTable,
        &LogTables::MiniRamTable,       &LogTables::SampleTable,
        &LogTables::RelDensityTable,    &LogTables::FreeNoteTable,
        &LogTables::InsituTestTable,    &LogTables::HoleWallTable,
        &LogTables::EngClassTable,      &LogTables::DrillingTable,
        &LogTables::ObservationTable,   &LogTables::BlankColumnTable,
        &LogTables::GeoAgeTable,        &LogTables::RockBodyTable,
        &LogTables::CoreMassTable,      &LogTables::CoreRecoveryTable,
        &LogTables::CoreRqdTable,       &LogTables::LugeonTable,
        &LogTables::LoggingResultTable, &LogTables::LoggingDataTable,
        &LogTables::PropertyTable,      &LogTables::CasingTable,
        &LogTables::InstrumentTable,    &LogTables::FractureBandTable,
        &LogTables::FractureDegreeTable, &LogTables::WaterLevelTable,
        &LogTables::DailyWaterLevelTable};
    return tables;
}

void LogTables::ClearAllTables() {
    for (RecordTable LogTables::*table : DataTables()) (this->*table).Clear();
    for (std::string& item : TitleItems) item.clear();
}

void LogTables::ClearDisplayItems() { DisplayItemTable.Clear(); }

// Stops at the first row with an empty field 1, as the writer does: with rows 1, 2 and 4 filled
// the count is 2.
int LogTables::CountDisplayItems() const {
    int n = 0;
    while (n < DisplayItemTable.RowBound() && !DisplayItemTable.At(n + 1, 1).empty()) ++n;
    return n;
}

// `bound` is kept from the first row counted for a section; later calls only raise the number of
// rows.
void LeftOutRows::Count(const RecordTable& table, int bound) {
    for (Table& counted : tables_) {
        if (counted.section == table.Section()) {
            ++counted.rows;
            return;
        }
    }
    tables_.push_back({table.Section(), 1, bound});
}

void LeftOutRows::CountValues(ValueList list, int count) {
    // Lets the reader call this for each row, also when nothing was beyond.
    if (count <= 0) return;
    for (auto& [counted, n] : values_) {
        if (counted == list) {
            n += count;
            return;
        }
    }
    values_.emplace_back(list, count);
}

// Null means that no row of the section was left out.
const LeftOutRows::Table* LeftOutRows::Find(char section) const {
    for (const Table& counted : tables_) {
        if (counted.section == section) return &counted;
    }
    return nullptr;
}
