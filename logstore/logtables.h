#pragma once
// The whole borehole log that is open: one RecordTable per kind of record, the
// title items and the log style (display items). There is one log at a time;
// the program owns one LogTables and hands it to whoever reads or writes it.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "logstore/recordtable.h"

// Field counts and bounds are part of the file format and of every dialog.
struct LogTables {
    RecordTable LayerTable{'A', 200, 14, 11};  // 12..14 derived, never saved
    RecordTable NValueTable{'C', 200, 7};
    RecordTable MiniRamTable{'c', 120, 4};
    RecordTable SampleTable{'E', 200, 6};
    RecordTable RelDensityTable{'e', 200, 3};
    RecordTable FreeNoteTable{'F', 25, 5};  // row 0 field 2: free-note area height mm
    RecordTable InsituTestTable{'G', 100, 8};
    RecordTable HoleWallTable{'H', 100, 7};
    RecordTable EngClassTable{'I', 25, 2};
    RecordTable DrillingTable{'J', 160, 11};
    RecordTable ObservationTable{'K', 200, 5};
    RecordTable BlankColumnTable{'k', 20, 3};
    RecordTable GeoAgeTable{'N', 30, 3};
    RecordTable RockBodyTable{'n', 30, 3};
    RecordTable CoreMassTable{'m', 100, 2};
    RecordTable CoreRecoveryTable{'O', 200, 4};
    RecordTable CoreRqdTable{'o', 200, 4};
    RecordTable LugeonTable{'P', 30, 10};  // field 0: value count from imports, never saved
    RecordTable LoggingResultTable{'R', 40, 3};
    RecordTable LoggingDataTable{'r', 30, 3};
    RecordTable PropertyTable{'S', 200, 9};  // field 0: count from the coded import, never saved
    RecordTable CasingTable{'T', 30, 2};
    RecordTable InstrumentTable{'U', 20, 3};
    RecordTable FractureBandTable{'V', 40, 4};
    RecordTable FractureDegreeTable{'v', 40, 3};
    RecordTable WaterLevelTable{'W', 50, 8};
    RecordTable DailyWaterLevelTable{'w', 50, 8};
    RecordTable LegendNoteTable{'t', 12, 10};  // rows written and read whole, also when empty
    // Rows 1..50: the columns of the sheet; row 0: the style's header lines.
    // A display row is present when its field 1 is non-empty.
    RecordTable DisplayItemTable{'X', 50, 21};

    // Items 1..120 of the title block and heading (item 0 unused).
    std::array<std::string, 121> TitleItems;

    // Height in mm of the free-note area below the log; copied from the
    // FreeNoteTable header by the readers and kept by ClearAllTables.
    int FreeNoteAreaHeight = 0;

    // Every table that ClearAllTables empties (all but the legend notes and
    // display items), as members, in a fixed order.
    static const std::vector<RecordTable LogTables::*>& DataTables();

    // Empties every data table (FreeNoteTable with its header row) and the
    // title items; leaves the display items, legend notes and FreeNoteAreaHeight.
    void ClearAllTables();
    // Empties DisplayItemTable rows 0..50.
    void ClearDisplayItems();

    int CountLayers() const { return LayerTable.CountPresent(); }
    int CountNValues() const { return NValueTable.CountPresent(); }

    // Present display rows from row 1 (field 1 non-empty).
    int CountDisplayItems() const;

};

// The lists of values that one field of a row holds, each cut at a bound of
// its own: the P-Q values of a Lugeon test (LugeonTable field 10), the
// readings at one depth of groundwater logging (LoggingDataTable field 3)
// and the logging's measuring times (title item 73).
enum class ValueList { LugeonPq, LoggingReadings, LoggingTimes };

// What a reader left out because a table, or a list of values, was full:
// each table with how many rows, in the order the tables first overflowed,
// and how many rows of the file's section the table holds; then each list
// with how many values, in the order the lists first overflowed. Tables are
// known by their section letter, so that the count holds for any copy of
// the tables (the load path's staging copy, a program's own tables).
class LeftOutRows {
public:
    // The rows left out of one table: its section letter, how many, and how
    // many data rows its section holds.
    struct Table {
        char section;
        int rows;
        int bound;
        bool operator==(const Table&) const = default;
    };

    // One row of `table` left out; the section fills the table's rows.
    void Count(const RecordTable& table) { Count(table, table.RowBound()); }
    // The same for a section that holds `bound` data rows (a section whose
    // first line is no row holds one row fewer than its table).
    void Count(const RecordTable& table, int bound);
    // `count` values of one row's `list` left out.
    void CountValues(ValueList list, int count);
    bool Empty() const { return tables_.empty() && values_.empty(); }
    const std::vector<Table>& Tables() const { return tables_; }
    const std::vector<std::pair<ValueList, int>>& ValueCounts() const { return values_; }
    // The entry of the table of `section`; null when none of its rows was left out.
    const Table* Find(char section) const;

private:
    std::vector<Table> tables_;
    std::vector<std::pair<ValueList, int>> values_;
};

// Shared text constants of the log data.
extern const char* const kLineEnd;            // "\r\n"
extern const char* const kLegendLabelSuffix;  // ":凡例"
extern const char* const kLegendLabelSuffixWide;  // "：凡例"
