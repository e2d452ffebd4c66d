#pragma once
// The log style of a log: the style's header lines, its display items and
// its legend notes as the log file writes them, one line each. What a test
// compares when a load must keep the style in use or bring the file's own.

#include <string>
#include <vector>

#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "tests/support/logsections.h"

inline std::vector<std::string> StyleLines(LogTables tables) {
    const std::string bytes = SerializeLogFile(tables);
    // Row 0 holds the style's header lines; field 2 is the log's own path.
    std::vector<std::string> lines;
    for (int f = 1; f <= tables.DisplayItemTable.FieldCount(); ++f) {
        if (f != 2) lines.push_back(tables.DisplayItemTable.At(0, f));
    }
    for (const char* marker : {"$$X_", "$$t_"}) {
        for (std::string& line : SectionLines(bytes, marker)) lines.push_back(std::move(line));
    }
    return lines;
}
