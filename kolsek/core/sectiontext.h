#pragma once
// Small text tests and field access shared by the section file readers.

#include <string>
#include <string_view>

#include "common/text.h"

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

inline bool Holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Field n (from 1) of a comma-separated line; empty when the line lacks it.
inline std::string CsvFieldText(std::string_view line, int n) {
    std::string out;
    if (GetCsvField(out, line, n) != 1) out.clear();
    return out;
}
