#pragma once
// The bundled sample log: one boring of 30 m through fill, alluvial soils,
// gravel and weathered soft rock, with a penetration test every metre, a few
// of them refused at 50 blows, and the water level met while drilling. The
// shipped sample file is written from here by the editor's own writer.

#include <filesystem>

struct LogTables;

// Fills the data tables and the title items; the log style and the
// title-block layout are left to the caller.
void FillSampleLog(LogTables& tables);

// A longer boring from the log `sample`: rows 1 to `rows` of the layer,
// observation and penetration-test tables of `tables` become the sample's
// layers in turn, `thickness` m each, each with its note over it and one of
// the sample's tests in turn, 1.15 m below the layer's top. Rows below them
// keep what they held.
void RepeatSampleLayers(const LogTables& sample, LogTables& tables, int rows, double thickness);

// The whole sample log file: the title-block layout of SyForm.ndx and the log
// style of Style03.kvs from the shipped data folder `dataFolder` (CP932), the
// tables above, written to `out` by the log-file writer. False when a file
// could not be read or written.
bool WriteSampleLog(const std::filesystem::path& dataFolder, const std::filesystem::path& out);
