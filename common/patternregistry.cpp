/*
 * Joins the pattern tables into one sorted list, built on first use and then shared, and finds
 * painters in it by binary search.
 */
#include "common/patternregistry.h"

#include <algorithm>

#include "common/patterntables.h"

const std::vector<PatternEntry>& RegisteredPatterns() {
    static const std::vector<PatternEntry> entries = [] {
        std::vector<PatternEntry> all;
        for (std::span<const PatternEntry> table : AllPatternTables()) {
            all.insert(all.end(), table.begin(), table.end());
        }
        // A stable sort keeps equal codes in table order, so the search lands on the first one
        // registered.
        std::stable_sort(all.begin(), all.end(), [](const PatternEntry& a, const PatternEntry& b) {
            return a.code < b.code;
        });
        return all;
    }();
    return entries;
}

PatternPainter FindPatternPainter(int code) {
    const std::vector<PatternEntry>& all = RegisteredPatterns();
    const auto it =
        std::lower_bound(all.begin(), all.end(), code,
                         [](const PatternEntry& entry, int wanted) { return entry.code < wanted; });
    // The search stops at the first code not below the wanted one: with only 8100 and 8200 listed,
    // 8150 would land on 8200.
    if (it == all.end() || it->code != code) return nullptr;
    return it->paint;
}

std::vector<int> RegisteredPatternCodes() {
    std::vector<int> codes;
    for (const PatternEntry& entry : RegisteredPatterns()) codes.push_back(entry.code);
    return codes;
}
