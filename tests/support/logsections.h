#pragma once
// The lines of one section of a log file's text, its "$$" marker line
// excluded: what a test compares when a save must keep a table's rows as they
// were read.

#include <string>
#include <vector>

#include "common/textfile.h"

inline std::vector<std::string> SectionLines(const std::string& bytes, const std::string& marker) {
    std::vector<std::string> lines;
    bool in = false;
    for (const std::string& line : SplitLines(bytes)) {
        if (line.rfind("$$", 0) == 0) {
            in = line == marker;
            continue;
        }
        if (in) lines.push_back(line);
    }
    return lines;
}
