/*
 * Gathers the four groups' pattern tables into one list of spans.
 */
#include "common/patterntables.h"

std::vector<std::span<const PatternEntry>> AllPatternTables() {
    return {
        SoilPatternEntries(),
        RockSymbolPatternEntries(),
        RockStrokePatternEntries(),
        MarkPatternEntries(),
    };
}
