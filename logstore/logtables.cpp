#include "logstore/logtables.h"

const char* const kLineEnd = "\r\n";
const char* const kLegendLabelSuffix = ":凡例";
const char* const kLegendLabelSuffixWide = "：凡例";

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

int LogTables::CountDisplayItems() const {
    int n = 0;
    while (n < DisplayItemTable.RowBound() && !DisplayItemTable.At(n + 1, 1).empty()) ++n;
    return n;
}

void LeftOutRows::Count(const RecordTable& table, int bound) {
    for (auto& [counted, n] : counts_) {
        if (counted == &table) {
            ++n;
            return;
        }
    }
    counts_.emplace_back(&table, 1);
    bounds_.push_back(bound);
}

int LeftOutRows::Bound(const RecordTable& table) const {
    for (size_t i = 0; i < counts_.size(); ++i) {
        if (counts_[i].first == &table) return bounds_[i];
    }
    return table.RowBound();
}
