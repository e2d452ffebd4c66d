#pragma once
// The string table of the suite: every message and string text by its id, in
// CP932, exactly as the programs show them. Ids below 61000 are the programs'
// own; ids from 61000 on are messages added for faults that the suite reports
// where it once failed silently.

#include <string>
#include <string_view>

// The text of `id`, or an empty view for an unknown id.
std::string_view StringText(int id);

// The text with its first "%1" replaced by `argument` (CP932). An unknown id
// gives the id in decimal, so that nothing is ever shown blank.
std::string FormatMessage(int id, std::string_view argument = std::string_view());
