#pragma once
// The depths a log's records stand at: which fields of which tables hold
// depths, the bound past which a depth can belong to no boring, the boring's
// drilled length, and how deep the log's pages must reach.
//
// One rule decides what an absurd depth is for every program that reads a
// depth (the editor's load path and grids, the section's copies of its logs,
// the labels), so a value the sheet cannot place is told wherever it is read.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "logstore/logtables.h"

class TableNumbersCache;

// No boring reaches this deep, nor does any water level stand this high above
// its collar: the deepest hole ever drilled ends near 12.3 km, the longest
// near 15 km along the hole. A depth (m, either sign) beyond it, or no finite
// number ("+inf", "1e999"), is absurd: a typing slip or a damaged file.
inline constexpr double kDeepestPlausibleDepth = 20000.0;

// Whether `depth` (m) is absurd in that sense.
bool IsAbsurdDepth(double depth);

// Each table of a log, with the menu command of the dialog that edits it
// (whose text names the table to the user), whether its rows stand in the
// order of their depth (field 1), and the fields that hold depths. Three do
// not stand by depth: the free notes go by page, the water levels stay in the
// order entered, and the daily water levels are one row a working day.
struct LogTableDepths {
    RecordTable LogTables::*table;
    int command;
    bool byDepth = true;
    // The fields holding depths, 0 after the last: first those that place the
    // row on the sheet (its depth, or its top and bottom), then others.
    std::array<int, 4> depthFields{};
    int placingFields = 0;  // how many of depthFields place the row
    // Field 1 is a water level, positive above the collar: its depth is the
    // level with the sign turned.
    bool levelAboveCollar = false;
};

// Every data table of a log (the free notes with no depth field), in the order
// the messages name them.
std::span<const LogTableDepths> LogTablesByCommand();

// The table of LogTablesByCommand whose section letter in a log file is
// `section`; nullptr when no data table has that letter.
const LogTableDepths* TableDepthsOfSection(char section);

// The name of a table as its dialog's menu command reads, without the access
// key and the blanks around it.
std::string TableName(int command);

// A row of a table as the load path's messages name it, "NAME n 行目 (what)",
// `what` already as the message shows it (TextForMessage).
std::string TableRowLine(int command, int row, const std::string& what);

// `line` added to the message lines `lines`, one line each.
void AddMessageLine(std::string& lines, const std::string& line);

// The line that names a table (by its section letter) with the rows of a
// file it could not take: "NAME n 行 ( 上限 m 行 )", n the rows left out and m
// the rows the table (or its section of the file) holds.
std::string LeftOutRowLine(char section, int rows, int bound);

// What `leftOut` counted, one line each: every table that could not take
// every row of a file (LeftOutRowLine), then every list that could not take
// every value of a row, "NAME WHAT n 個 ( [1 ROW ]上限 m 個 )", NAME the
// list's table, n the values left out and m the values the list holds
// ("ルジオン P-Q 値 2 個 ( 1 試験 上限 80 個 )"). Empty when nothing was left out.
std::string LeftOutLines(const LeftOutRows& leftOut);

// The title item of the boring's total drilled length (総削孔長, m).
inline constexpr int kDrilledLengthItem = 37;

// The drilled length when title item 37 holds one: a number above 0 that is
// not absurd; none otherwise (an empty item, text, 0).
std::optional<double> DrilledLength(const LogTables& tables);

// How far below the boring a row must lie to be taken for a slip (a depth
// typed a thousand times too deep, 11550.00 for 11.55) rather than a row the
// pages must reach. With a drilled length, the last layer may run on past it
// (a boring's last layer is often logged a little below the drilled length),
// but not by more than a page's depth: beyond that it would add pages that
// show nothing but that layer. Without one, the boring's depth is known only
// from its rows: the deepest row is a slip where it lies more than
// kPagesFarBelowTheOthers pages' depth below every other row (a row above
// the collar, at a depth below 0, is none of them), which no real
// log's rows leave between them, while a slip by a thousand (or a hundred)
// leaves hundreds of pages there.
inline constexpr int kPagesFarBelowTheOthers = 10;

// The deepest depth the log's pages must reach, whose pages each show
// `pageDepth` m: the last layer's bottom (the log's own last depth), and the
// deepest depth at which any other layer or record stands (a test, a sample
// and its bottom, an in-situ test, a water level, a note ...), over the
// present rows of each table. Depths that lie below the boring do not count:
// with a drilled length, those deeper than it (a layer before the last typed
// far below it among them), and the last layer's where it runs on more than
// `pageDepth` below it; without one, those of the deepest row that lie far
// below every other row (kPagesFarBelowTheOthers). They are told when the
// pages are printed (RowsBelowDrilledLength, RowFarBelowTheOthers). Absurd
// depths do not count either; they are told when the log is loaded
// (RowsWithAbsurdDepth). 0 for an empty log.
double DeepestPagedDepth(const LogTables& tables, TableNumbersCache& numbers, double pageDepth);

// The depths the sheet cannot place: in each table, the first present row
// with an absurd depth in any of its depth fields, one line each,
// "NAME n 行目 (text)", and a line "総削孔長 (text)" for an absurd drilled
// length. Empty when there is none.
std::string RowsWithAbsurdDepth(const LogTables& tables);

// The records deeper than the drilled length that stand on no page of a log
// whose pages end at `pagesEnd` (m): a line "総削孔長 L m", then, in each
// table, the first present row whose depth, or for a row over an interval
// its top or its bottom, lies deeper than both, one line each, "NAME n 行目
// (depth)", the depth the top's when it lies so deep, else the bottom's,
// written as the sheet writes it (a water level as the depth below the
// collar it stands at). Absurd depths are left to RowsWithAbsurdDepth. Empty
// when there is none, or when the log has no drilled length (its pages reach
// every record but one far below the others: RowFarBelowTheOthers).
std::string RowsBelowDrilledLength(const LogTables& tables, double pagesEnd);

// In a log without a drilled length, the row that lies far below every
// other row, whose pages each show `pageDepth` m (DeepestPagedDepth leaves
// its depths there out): a line "ほかの行の最深 D m", D the deepest depth of
// the other rows, then "NAME n 行目 (depth)", its depth written as in
// RowsBelowDrilledLength. Empty when there is none, or when the log has a
// drilled length.
std::string RowFarBelowTheOthers(const LogTables& tables, TableNumbersCache& numbers,
                                 double pageDepth);

// The same rules for a log given as some of its tables, each known by its
// section letter (a table of no data section of a log counts for nothing):
// a copy of the log that holds only those and no title items, as a section
// embeds one for each boring. Without a drilled length, its pages reach
// every row but the one far below every other row (kPagesFarBelowTheOthers).
double DeepestPagedDepth(std::span<const RecordTable* const> tables, double pageDepth);

// That row, when there is one.
struct RowFarBelow {
    const RecordTable* table = nullptr;  // one of the tables given
    int command = 0;                     // the menu command that names its table (TableName)
    int row = 0;
    double depth = 0;   // its deepest depth (m)
    double others = 0;  // the deepest depth of every other row (m)
};
std::optional<RowFarBelow> FindRowFarBelowTheOthers(std::span<const RecordTable* const> tables,
                                                    double pageDepth);
