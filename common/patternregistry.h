#pragma once
// The list of known pattern codes, each with the one painter that draws it.
//
// Each group of codes keeps its table in a file of its own; the tables are
// gathered in one place (common/patterntables.cpp), and this registry joins
// them into one list sorted by code. The dispatcher (common/patterndispatch.h)
// looks painters up here, and the geology column, the pattern editors and the
// tests take the list of known codes from here.

#include <span>
#include <vector>

#include "common/patterncanvas.h"

// Fills the box on the canvas. The box is not tiny (the callers check).
using PatternPainter = void (*)(PatternCanvas& pc, const PatternBox& box);

struct PatternEntry {
    int code = 0;
    PatternPainter paint = nullptr;
};

// The painter of the code, or nullptr when the code is not known.
PatternPainter FindPatternPainter(int code);

// Every registered code, ascending. A code registered twice appears twice
// (a mistake the tests look for); the first registration draws.
const std::vector<PatternEntry>& RegisteredPatterns();
std::vector<int> RegisteredPatternCodes();
