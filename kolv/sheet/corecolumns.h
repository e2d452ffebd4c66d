#pragma once
// Core data of rock borings: the core mass class (1040), core recovery
// (1037), maximum core length (1038) and RQD (1039) as texts, and the graphs
// over 0..100 of core recovery with maximum core length (2301, graph 1) and
// of both together with the RQD steps (2302, graph 3).

#include "kolv/sheet/sheetstate.h"

// Column 1040: CoreMassTable values "%.1f".
void DrawCoreMassColumn(SheetState& s, int row, int mode);
// Mode 1 core recovery (CoreRecoveryTable field 2), 2 maximum core length
// (CoreRqdTable field 2), 3 RQD (CoreRqdTable field 3), each "%d"; rows
// whose value is not a number are left out.
void DrawCoreValueColumn(SheetState& s, int row, int mode);
// Graph 1 or 3 (see above); any other graph draws nothing.
void DrawCoreGraph(SheetState& s, int row, int graph);
