#pragma once
// The depth sort of the layers that the loaders run after imports whose
// layers may arrive out of order.

struct LogTables;

// Sorts LayerTable rows 1..n ascending by bottom depth (field 1), exchanging
// fields 1 to 11 only; the derived fields 12 to 14 stay in place, to be
// recomputed. A depth that is not numeric counts as 9999.9, so layers without
// a depth go last. Equal depths are never exchanged (the sort is not stable).
// Nothing happens for n below 2; n above the bound is held to it. Returns 0.
int SortGeologyRows(LogTables& tables, int n);
