#pragma once
// The legend records of the column headings: up to 12 records of 9 text
// lines and a line count "@n". A heading text refers to record j by its
// marker: "@", the record's letter, "@" and the number of lines ("@A@3").

#include <string>

class RecordTable;

inline constexpr int kLegendRecordCount = 12;
inline constexpr int kLegendTextLines = 9;
inline constexpr int kLegendCountField = 10;

// "@A" .. "@H" for records 1..8, "@J" .. "@M" for 9..12 (no I).
std::string LegendRecordName(int record);

// The number of the last non-empty line 1..9 of record `record` (0 when none).
int LastLegendLine(const RecordTable& legend, int record);

// Opening: a count field of at most one byte becomes "@" and the last
// non-empty line's number, in the table itself.
void FillLegendLineCounts(RecordTable& legend);

// The marker of a record: its name and its count field when that is longer
// than one byte, else "@" and the last non-empty line.
std::string LegendMarker(const RecordTable& legend, int record);

// The line count of a marker: the number after the second "@" ("@A@3" gives 3).
int MarkerLineCount(const std::string& marker);
