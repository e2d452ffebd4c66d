#pragma once
// The depth sorts of record-table rows that the load path runs after a file
// has been read: the steps common to every kind and the steps of the exchange
// import both use them, so they depend on this file and not on each other.
//
// Every sort is the exchange sort the suite has always used: for every row a
// and every later row b the two rows exchange their fields when a is deeper
// than b, so equal depths never change places (the sort is not stable). A
// depth that is not numeric counts as 9999.9 and goes last. Each depth is
// read once per sort, not at every comparison.

#include "logstore/logtables.h"

// Exchange sort of rows 1..count (count -1: the rows from 1 while field 1 is
// numeric) by the number in field 1; fields 1..lastField move, the fields
// after them stay in place. A count beyond the table's bound is held to it.
void SortRowsByDepth(RecordTable& table, int count, int lastField);

// HoleWallTable (fields 1..7) and DrillingTable (fields 1..11).
void SortHoleWallRows(LogTables& tables, int count = -1);
void SortDrillingRows(LogTables& tables, int count = -1);
