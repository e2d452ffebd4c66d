#pragma once
// The tables of pattern painters, one per group of codes. A new group adds
// its function here and one line to AllPatternTables() in patterntables.cpp.

#include <span>
#include <vector>

#include "common/patternregistry.h"

// Codes 1 to 900: gravel, sand, silt and clay patterns, dots, hatchings and
// wavy lines (common/patterns_soil.cpp).
std::span<const PatternEntry> SoilPatternEntries();
// Codes 1100 to 3800: triangles, slanted strokes, staggered dashes, diamonds,
// dots and the small rock symbols (common/patterns_rock1.cpp).
std::span<const PatternEntry> RockSymbolPatternEntries();
// Codes 4100 to 6900: splayed strokes, brick bonds, line sets, dash rows,
// triangle rows with overlays, quarter-arc scales, circles and flat ellipses
// (common/patterns_rock2.cpp).
std::span<const PatternEntry> RockStrokePatternEntries();
// Codes 8100 to 8700, the layer marks 10000 to 10004, the vertical hatchings
// 10091 to 10093 and the line sets 20001 to 20200 (common/patterns_marks.cpp).
std::span<const PatternEntry> MarkPatternEntries();

std::vector<std::span<const PatternEntry>> AllPatternTables();
