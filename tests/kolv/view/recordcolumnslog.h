#pragma once
// A log of our own that fills every table the casing, in-situ, drilling,
// hole-wall, observation, sample, water-level, range-text, rock-property and
// Lugeon columns draw, with a style that shows all of those columns side by
// side. The values it writes are plain ASCII where the end-to-end tests look
// for them in the PDF's text.

#include <filesystem>
#include <string>
#include <vector>

struct LogTables;

// Fills the data tables, the style and the title items.
void FillRecordColumnsLog(LogTables& tables);

// The log file, with the title-block layout of SyForm.ndx from the shipped
// data folder `dataFolder`; false when a file could not be read or written.
bool WriteRecordColumnsLog(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& out);

// Texts every page-1 drawing of the log shows, one or more per column.
std::vector<std::string> RecordColumnsPageOneTexts();
