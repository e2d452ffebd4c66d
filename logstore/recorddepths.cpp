#include "logstore/recorddepths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logfilesections.h"
#include "logstore/tablenumbers.h"
#include "resources/menus.h"

namespace {

// The depth fields of a row placed at one depth, of a row over an interval,
// and of a daily water level (the day's depth; the levels before and after
// the day's work and the casing depth are written beside it).
constexpr std::array<int, 4> kAtDepth{1};
constexpr std::array<int, 4> kInterval{1, 2};
constexpr std::array<int, 4> kDailyLevel{1, 3, 4, 6};
constexpr int kMaxDepthFields = 4;
// How the messages name the drilled length (title item 37).
constexpr char kDrilledLengthName[] = "総削孔長";
// How the messages name the deepest depth of the rows but one.
constexpr char kOthersDeepestName[] = "ほかの行の最深深度";

constexpr LogTableDepths kTables[] = {
    {&LogTables::LayerTable, 1010, true, kAtDepth, 1},
    {&LogTables::ObservationTable, 32776, true, kInterval, 2},
    {&LogTables::RelDensityTable, 32800, true, kAtDepth, 1},
    {&LogTables::EngClassTable, 32796, true, kAtDepth, 1},
    {&LogTables::BlankColumnTable, 32803, true, kAtDepth, 1},
    {&LogTables::NValueTable, 32775, true, kAtDepth, 1},
    {&LogTables::MiniRamTable, 32802, true, kAtDepth, 1},
    {&LogTables::InsituTestTable, 32779, true, kInterval, 2},
    {&LogTables::SampleTable, 32780, true, kInterval, 2},
    {&LogTables::WaterLevelTable, 32771, false, kAtDepth, 1, true},
    {&LogTables::DailyWaterLevelTable, 32813, false, kDailyLevel, 1},
    {&LogTables::DrillingTable, 32772, true, kAtDepth, 1},
    {&LogTables::FreeNoteTable, 32781, false},
    {&LogTables::GeoAgeTable, 32773, true, kInterval, 2},
    {&LogTables::RockBodyTable, 32817, true, kInterval, 2},
    {&LogTables::PropertyTable, 32804, true, kAtDepth, 1},
    {&LogTables::CoreRecoveryTable, 32806, true, kAtDepth, 1},
    {&LogTables::CoreRqdTable, 32807, true, kAtDepth, 1},
    {&LogTables::CoreMassTable, 32815, true, kAtDepth, 1},
    {&LogTables::FractureDegreeTable, 32816, true, kInterval, 2},
    {&LogTables::FractureBandTable, 32805, true, kInterval, 2},
    {&LogTables::HoleWallTable, 32809, true, kAtDepth, 1},
    {&LogTables::CasingTable, 32812, true, kAtDepth, 1},
    {&LogTables::LugeonTable, 32808, true, kInterval, 2},
    {&LogTables::LoggingResultTable, 32810, true, kInterval, 2},
    {&LogTables::LoggingDataTable, 32811, true, kAtDepth, 1},
    {&LogTables::InstrumentTable, 32814, true, kInterval, 2},
};

// The depth below the collar that a depth field's value stands for.
double DepthOf(const LogTableDepths& entry, int field, double value) {
    return entry.levelAboveCollar && field == 1 ? -value : value;
}

// Calls `body(row, field, depth text, depth)` for each depth field that holds
// a number in the present rows of the table (the first `fields` of them).
template <class Body>
void ForEachDepth(const LogTables& tables, const LogTableDepths& entry, int fields, Body body) {
    const RecordTable& table = tables.*(entry.table);
    for (int row = 1; row <= table.RowBound() && table.IsPresent(row); ++row) {
        for (int k = 0; k < fields && entry.depthFields[k] != 0; ++k) {
            const int field = entry.depthFields[k];
            const std::string& text = table.At(row, field);
            if (IsNumericStart(text) < 1) continue;
            body(row, field, text, DepthOf(entry, field, AtoF(text)));
        }
    }
}

// The numbers of a table that no cache holds (the few rows of a copy of a
// log), read from its texts as TableNumbers reads them.
class TextCells {
public:
    explicit TextCells(const RecordTable& table) : table_(table) {}
    bool IsNumber(int row, int field) const { return IsNumericStart(table_.At(row, field)) >= 1; }
    double F(int row, int field) const { return AtoF(table_.At(row, field)); }

private:
    const RecordTable& table_;
};

// The tables of a whole log, each with the numbers of the cache.
struct WholeLog {
    const LogTables& tables;
    TableNumbersCache& numbers;

    template <class Visit>
    void Each(Visit visit) const {
        for (const LogTableDepths& entry : kTables) {
            const RecordTable& table = tables.*(entry.table);
            visit(entry, table, numbers.For(table));
        }
    }
};

// Some tables of a log, each known by its section letter, read from their
// texts; a table of no data section of a log is passed over.
struct SomeTables {
    std::span<const RecordTable* const> tables;

    template <class Visit>
    void Each(Visit visit) const {
        for (const RecordTable* table : tables) {
            if (const LogTableDepths* entry = TableDepthsOfSection(table->Section())) {
                visit(*entry, *table, TextCells(*table));
            }
        }
    }
};

// Calls `body(entry, table, row, depth, lastLayer)` for each depth that
// places a present row on the sheet and is a number that is not absurd;
// `lastLayer` tells the last layer's.
template <class Log, class Body>
void ForEachPlacingDepth(const Log& log, Body body) {
    log.Each([&](const LogTableDepths& entry, const RecordTable& table, const auto& cells) {
        int rows = 0;
        while (rows < table.RowBound() && cells.IsNumber(rows + 1, 1)) ++rows;
        for (int row = 1; row <= rows; ++row) {
            const bool lastLayer = entry.table == &LogTables::LayerTable && row == rows;
            for (int k = 0; k < entry.placingFields; ++k) {
                const int field = entry.depthFields[k];
                if (!cells.IsNumber(row, field)) continue;
                const double depth = DepthOf(entry, field, cells.F(row, field));
                if (!IsAbsurdDepth(depth)) body(entry, table, row, depth, lastLayer);
            }
        }
    });
}

// The deepest row of a log, and how deep every other row reaches.
struct DeepestRow {
    const LogTableDepths* entry = nullptr;
    const RecordTable* table = nullptr;
    int row = 0;
    double depth = -std::numeric_limits<double>::infinity();
    // -infinity where the log has no other row
    double others = -std::numeric_limits<double>::infinity();

    // Whether `depth` of row `row` of `table` lies far below every other
    // row, in pages that each show `pageDepth` m.
    bool FarBelowTheOthers(const RecordTable& table, int row, double depth,
                           double pageDepth) const {
        return &table == this->table && row == this->row && std::isfinite(others) &&
               pageDepth > 0 && DepthGreater(depth, others + kPagesFarBelowTheOthers * pageDepth);
    }
    bool Far(double pageDepth) const {
        return table != nullptr && FarBelowTheOthers(*table, row, depth, pageDepth);
    }
};

// The deepest row of `log`. A depth above the collar (below 0) is no other
// row to measure it by: no page of the log carries it, and by a layer typed
// -5000.00 every row of the boring would lie far below the rest.
template <class Log>
DeepestRow FindDeepestRow(const Log& log) {
    DeepestRow deepest;
    const auto other = [&](double depth) {
        if (!DepthLess(depth, 0)) deepest.others = std::max(deepest.others, depth);
    };
    ForEachPlacingDepth(log, [&](const LogTableDepths& entry, const RecordTable& table, int row,
                                 double depth, bool) {
        if (&table == deepest.table && row == deepest.row) {
            deepest.depth = std::max(deepest.depth, depth);
        } else if (depth > deepest.depth) {
            other(deepest.depth);
            deepest = {&entry, &table, row, depth, deepest.others};
        } else {
            other(depth);
        }
    });
    return deepest;
}

// The deepest depth the pages of a log must reach (DeepestPagedDepth), the
// log's drilled length given when it has one.
template <class Log>
double PagedDepth(const Log& log, std::optional<double> drilled, double pageDepth) {
    const DeepestRow far = drilled ? DeepestRow{} : FindDeepestRow(log);
    double deepest = 0.0;
    ForEachPlacingDepth(log, [&](const LogTableDepths&, const RecordTable& table, int row,
                                 double depth, bool lastLayer) {
        if (drilled) {
            // The last layer is the log's own last depth, which the pages
            // reach where it runs on a little past the drilled length. A
            // layer before it typed below it and the drilled length is a
            // row out of order, told as one on no page.
            if (!lastLayer && DepthGreater(depth, *drilled)) return;
            if (lastLayer && pageDepth > 0 && DepthGreater(depth, *drilled + pageDepth)) return;
        } else if (far.FarBelowTheOthers(table, row, depth, pageDepth)) {
            return;
        }
        deepest = std::max(deepest, depth);
    });
    return deepest;
}

// A depth told in a message, as the sheet writes it.
std::string DepthAsPrinted(double depth) { return FormatFixed(depth, 2); }

}  // namespace

bool IsAbsurdDepth(double depth) {
    return !std::isfinite(depth) || std::fabs(depth) > kDeepestPlausibleDepth;
}

std::span<const LogTableDepths> LogTablesByCommand() { return kTables; }

const LogTableDepths* TableDepthsOfSection(char section) {
    // The tables of a log file, only for the section letter of each.
    static const LogTables kLetters;
    for (const LogTableDepths& entry : kTables) {
        if ((kLetters.*(entry.table)).Section() == section) return &entry;
    }
    return nullptr;
}

std::string TableName(int command) {
    std::string text(MenuText(command));
    const size_t key = text.find("(&");
    if (key != std::string::npos) text.erase(key);
    const std::string wideBlank = "　";
    for (;;) {
        if (!text.empty() && text.back() == ' ') {
            text.pop_back();
        } else if (!text.empty() && text.front() == ' ') {
            text.erase(0, 1);
        } else if (text.compare(0, wideBlank.size(), wideBlank) == 0) {
            text.erase(0, wideBlank.size());
        } else {
            return text;
        }
    }
}

std::string TableRowLine(int command, int row, const std::string& what) {
    return TableName(command) + " " + FormatInt(row) + " 行目 (" + what + ")";
}

void AddMessageLine(std::string& lines, const std::string& line) {
    if (!lines.empty()) lines += "\n";
    lines += line;
}

std::string LeftOutRowLine(char section, int rows, int bound) {
    const LogTableDepths* entry = TableDepthsOfSection(section);
    if (entry == nullptr) return std::string();
    return TableName(entry->command) + " " + FormatInt(rows) + " 行 ( 上限 " + FormatInt(bound) +
           " 行 )";
}

std::string LeftOutLines(const LeftOutRows& leftOut) {
    // Each list: the menu command of its table's dialog, what it holds, what
    // one list belongs to ("" for a list of the whole log) and its bound.
    struct ListName {
        ValueList list;
        int command;
        const char* what;
        const char* per;
        int bound;
    };
    static constexpr ListName kLists[] = {
        {ValueList::LugeonPq, 32808, "P-Q 値", "1 試験 ", kLugeonValuesRead},
        {ValueList::LoggingReadings, 32811, "測定値", "1 深度 ", kLoggingValuesRead},
        {ValueList::LoggingTimes, 32811, "測定時間", "", kLoggingValuesRead},
    };
    std::string lines;
    for (const LeftOutRows::Table& table : leftOut.Tables()) {
        AddMessageLine(lines, LeftOutRowLine(table.section, table.rows, table.bound));
    }
    for (const auto& [list, values] : leftOut.ValueCounts()) {
        for (const ListName& name : kLists) {
            if (name.list != list) continue;
            AddMessageLine(lines, TableName(name.command) + " " + name.what + " " +
                                      FormatInt(values) + " 個 ( " + name.per + "上限 " +
                                      FormatInt(name.bound) + " 個 )");
        }
    }
    return lines;
}

std::optional<double> DrilledLength(const LogTables& tables) {
    // A text that does not start as a number reads as 0, "inf" or "nan":
    // none of them is a length.
    const double length = AtoF(tables.TitleItems[kDrilledLengthItem]);
    if (IsAbsurdDepth(length) || !(length > 0)) return std::nullopt;
    return length;
}

double DeepestPagedDepth(const LogTables& tables, TableNumbersCache& numbers, double pageDepth) {
    return PagedDepth(WholeLog{tables, numbers}, DrilledLength(tables), pageDepth);
}

double DeepestPagedDepth(std::span<const RecordTable* const> tables, double pageDepth) {
    return PagedDepth(SomeTables{tables}, std::nullopt, pageDepth);
}

std::string RowsWithAbsurdDepth(const LogTables& tables) {
    std::string lines;
    for (const LogTableDepths& entry : kTables) {
        int found = 0;
        std::string text;
        ForEachDepth(tables, entry, kMaxDepthFields,
                     [&](int row, int, const std::string& depthText, double depth) {
                         if (found != 0 || !IsAbsurdDepth(depth)) return;
                         found = row;
                         text = depthText;
                     });
        if (found != 0) {
            AddMessageLine(lines, TableRowLine(entry.command, found, TextForMessage(text)));
        }
    }
    const std::string& drilled = tables.TitleItems[kDrilledLengthItem];
    if (IsNumericStart(drilled) >= 1 && IsAbsurdDepth(AtoF(drilled))) {
        AddMessageLine(lines,
                       std::string(kDrilledLengthName) + " (" + TextForMessage(drilled) + ")");
    }
    return lines;
}

std::string RowsBelowDrilledLength(const LogTables& tables, double pagesEnd) {
    const std::optional<double> drilled = DrilledLength(tables);
    if (!drilled) return std::string();
    std::string lines;
    for (const LogTableDepths& entry : kTables) {
        int found = 0;
        double foundDepth = 0;
        // A row over an interval is told by its bottom as well: its top may
        // stand on a page while the text it centres in the interval does not.
        ForEachDepth(tables, entry, entry.placingFields,
                     [&](int row, int, const std::string&, double depth) {
                         if (found != 0 || IsAbsurdDepth(depth)) return;
                         if (!DepthGreater(depth, *drilled) || !DepthGreater(depth, pagesEnd))
                             return;
                         found = row;
                         foundDepth = depth;
                     });
        if (found != 0) {
            AddMessageLine(lines, TableRowLine(entry.command, found, DepthAsPrinted(foundDepth)));
        }
    }
    if (lines.empty()) return lines;
    return std::string(kDrilledLengthName) + " " + FormatFixed(*drilled, 2) + " m\n" + lines;
}

std::string RowFarBelowTheOthers(const LogTables& tables, TableNumbersCache& numbers,
                                 double pageDepth) {
    if (DrilledLength(tables)) return std::string();
    const DeepestRow deepest = FindDeepestRow(WholeLog{tables, numbers});
    if (!deepest.Far(pageDepth)) return std::string();
    return std::string(kOthersDeepestName) + " " + DepthAsPrinted(deepest.others) + " m\n" +
           TableRowLine(deepest.entry->command, deepest.row, DepthAsPrinted(deepest.depth));
}

std::optional<RowFarBelow> FindRowFarBelowTheOthers(std::span<const RecordTable* const> tables,
                                                    double pageDepth) {
    const DeepestRow deepest = FindDeepestRow(SomeTables{tables});
    if (!deepest.Far(pageDepth)) return std::nullopt;
    return RowFarBelow{deepest.table, deepest.entry->command, deepest.row, deepest.depth,
                       deepest.others};
}
