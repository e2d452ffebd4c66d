#include "logstore/layoutrules.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>

TEST(BracketFormatFor, FirstMatchingKindDecides) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "%s"},          {"無し", "%s"},      {"無(", "%s"},  // "無" is tested first
        {"((", "((%s))"},    {"( )", "(%s)"},     {"[ ]", "[%s]"}, {"{ }", "{%s}"},
        {"《 》", "《%s》"}, {"〔 〕", "〔%s〕"}, {"[(", "(%s)"},  // "(" is tested before "["
        {"ゼ", "%s"},  // its trail byte is "[": not a bracket
        {"ボ", "%s"},  // its trail byte is "{"
        {"< >", "%s"},
    };
    for (const auto& [kind, format] : cases) EXPECT_EQ(BracketFormatFor(kind), format) << kind;
}

TEST(UsableDrawLength, SubtractsMarginNotesAndTitle) {
    struct Case {
        int length;
        double title;
        int scale;
        int unit;
        int top;
        int notes;
        int expected;
    };
    const Case cases[] = {
        {248, 11.0, 100, 0, 5, 0, 133},  // 11 m at 1:100 = 110 mm
        {248, 11.0, 200, 0, 5, 0, 188},  // 11 m at 1:200 = 55 mm
        {248, 11.0, 0, 0, 5, 0, 133},    // a scale below 1 counts as 100
        {248, 11.0, -5, 0, 5, 0, 133},
        {248, 11.0, 500, 1, 5, 0, 133},   // 11 cm of paper whatever the scale
        {248, 10.55, 100, 1, 5, 0, 138},  // 105.5 mm truncated to 105
        {248, 11.0, 100, 0, 5, 30, 103},
        {100, 11.0, 100, 0, 5, 0, 0},  // never negative
        {115, 11.0, 100, 0, 5, 0, 0},
        // A title height far beyond any paper leaves nothing, it does not wrap round.
        {248, 1e12, 100, 1, 5, 0, 0},
        {248, 3e7, 1, 0, 5, 0, 0},
        {248, std::nan(""), 100, 0, 5, 0, 0},
        // Nor longer than the paper, however far below zero the area or margin lies.
        {248, 11.0, 100, 0, 5, INT_MIN, 248},
        {248, 11.0, 100, 0, 5, -1000000, 248},
        {248, 0.0, 100, 0, INT_MIN, 0, 248},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsableDrawLength(c.length, c.title, c.scale, c.unit, c.top, c.notes), c.expected)
            << c.length << " " << c.title << " " << c.scale << " " << c.unit;
    }
}
