#pragma once
// The steps that bring an imported exchange XML file (kinds 110..209) to the
// current layout, after the steps common to every kind: the imported tables
// put in depth order, the ends of the RQD graph marked, the rock-property
// codes turned into texts, the missing tops of the observation notes filled
// and, from DTD 2.00 on, the survey period split into year, month and day.

#include <string>

struct LogTables;

// All of the steps below, in their order, for a file of `fileKind`.
void NormalizeExchangeTables(int fileKind, LogTables& tables);

// Depth sorts of CoreRqdTable (fields 1..4) and PropertyTable (fields 1..9)
// over the rows from 1 while field 1 is numeric (count -1) or rows 1..count.
void SortCoreRqdRows(LogTables& tables, int count = -1);
void SortPropertyRows(LogTables& tables, int count = -1);

// The InsituTestTable rows from 1 while field 1 is numeric in the order of
// their top depth (field 1), every field moving with its row; rows of one
// top keep their order.
void SortInsituRows(LogTables& tables);

// The first and the last CoreRqdTable row (1..200) whose depth and RQD are
// both numeric get field 4 |= 8 and |= 16; rows without values between do not
// stop the search.
void MarkRqdEnds(LogTables& tables);

// PropertyTable fields 3..7 that are numeric become ConvertRockClassCode of
// their field number.
void ConvertPropertyCodes(LogTables& tables);

// ObservationTable rows without a numeric top take the bottom of the row
// above (0.0 for the first).
void FillObservationTops(LogTables& tables);

// Title items 6 and 9 hold whole dates ("2005-06-15"); each is split into
// itself, the next item and the one after (year, month, day). An item that is
// not a date (a year alone, read from the separate year, month and day
// elements) leaves the three items as they are.
void SplitExchangePeriods(LogTables& tables);

// The text of a numeric class code of PropertyTable field k (3 hardness,
// 4 core shape, 5 crack condition, 6 weathering, 7 alteration); any other
// code or field comes back unchanged.
std::string ConvertRockClassCode(int k, const std::string& code);
