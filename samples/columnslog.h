#pragma once
// A log that fills every table behind the density, consistency, text, SPT
// detail, mini-ram, core and groundwater columns, on the sample boring, with
// two styles that show those columns between them: style A the density,
// text and SPT detail columns, style B the core and groundwater columns.

#include <filesystem>

struct LogTables;

// The sample log's data with the soil kind in each layer's pattern number,
// and the tables of those columns.
void FillColumnsLog(LogTables& tables);

// Display items of style A (density, text and SPT detail columns) and of
// style B (core and groundwater columns).
void SetColumnsStyleA(LogTables& tables);
void SetColumnsStyleB(LogTables& tables);

// Every table behind those columns filled to its row bound over 30 m (200
// layers and tests, 120 mini-ram soundings, 25 readings a logging depth ...)
// with one style of all the columns, for measuring the drawing.
void FillColumnsLogAtBounds(LogTables& tables);

// Writes the log with style A to `outA` and with style B to `outB`, with the
// title-block layout of SyForm.ndx of the data folder. False when a file
// could not be read or written.
bool WriteColumnsLogs(const std::filesystem::path& dataFolder, const std::filesystem::path& outA,
                      const std::filesystem::path& outB);
