/*
 * Ties each plain row section to its table and its number of stored fields, so that one generic
 * loop can handle them all.
 */
#include "logstore/logfilesections.h"

namespace {

// Case matters: 'C' and 'c' are different tables. A new entry also needs its letter in
// kSectionOrder, or the writer never puts the section out. The writer handles X and t before the
// lookup, so their counts here steer only the reading.
const RowSection kRowSections[] = {
    {'X', &LogTables::DisplayItemTable, 21},  {'A', &LogTables::LayerTable, 11},
    {'C', &LogTables::NValueTable, 7},        {'c', &LogTables::MiniRamTable, 4},
    {'E', &LogTables::SampleTable, 6},        {'e', &LogTables::RelDensityTable, 3},
    {'G', &LogTables::InsituTestTable, 8},    {'H', &LogTables::HoleWallTable, 7},
    {'I', &LogTables::EngClassTable, 2},      {'J', &LogTables::DrillingTable, 11},
    {'k', &LogTables::BlankColumnTable, 3},   {'N', &LogTables::GeoAgeTable, 3},
    {'n', &LogTables::RockBodyTable, 3},      {'m', &LogTables::CoreMassTable, 2},
    {'O', &LogTables::CoreRecoveryTable, 4},  {'o', &LogTables::CoreRqdTable, 4},
    {'R', &LogTables::LoggingResultTable, 3}, {'S', &LogTables::PropertyTable, 9},
    {'T', &LogTables::CasingTable, 2},        {'U', &LogTables::InstrumentTable, 3},
    {'V', &LogTables::FractureBandTable, 4},  {'v', &LogTables::FractureDegreeTable, 3},
    {'W', &LogTables::WaterLevelTable, 8},    {'w', &LogTables::DailyWaterLevelTable, 8},
    {'t', &LogTables::LegendNoteTable, 10},
};

}  // namespace

// The result points into the constant array and stays valid for the whole run.
const RowSection* FindRowSection(char section) {
    for (const RowSection& s : kRowSections) {
        if (s.section == section) return &s;
    }
    return nullptr;
}
