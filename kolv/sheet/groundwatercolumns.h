#pragma once
// Groundwater observations: the daily water levels of the working days
// (3601 dates, 3602 levels, 3603 casing depths), the judged results of
// groundwater logging over depth intervals (3502, 2051) and the logging
// readings as curves over a logarithmic scale (3501).

#include <string_view>

#include "kolv/sheet/sheetstate.h"

// Mode 1 dates, 2 the levels before and after the day's work, 3 the casing
// depths of DailyWaterLevelTable.
void DrawDailyWaterLevelColumn(SheetState& s, int row, int mode);

// The class of a judged logging result by its first 8 bytes (whole
// characters): 1 inflow, 2 upward flow, 3 downward flow, 4 not detected,
// 9 other, 0 none of them.
int LoggingResultClass(std::string_view result);

// LoggingResultTable: an arrow with a leader line for inflow and flows, the
// interval hatched for "not detected", two lines for other results. Stops at
// the first interval that ends below the page.
void DrawLoggingResultColumn(SheetState& s, int row, int mode);

// LoggingDataTable as one curve per elapsed time over log10 of the readings
// between title items 71 and 72; nothing unless 0.000001 < item 71 < item 72.
void DrawLoggingDataGraph(SheetState& s, int row, int mode);
