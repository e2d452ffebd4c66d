#include "logstore/layoutrules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/text.h"

std::string BracketFormatFor(std::string_view bracketKind) {
    struct Bracket {
        const char* key;
        const char* format;
    };
    static const Bracket kBrackets[] = {
        {"無", "%s"},  {"((", "((%s))"}, {"(", "(%s)"},    {"[", "[%s]"},
        {"{", "{%s}"}, {"《", "《%s》"}, {"〔", "〔%s〕"},
    };
    for (const Bracket& b : kBrackets) {
        if (MbcsFind(bracketKind, b.key) != std::string_view::npos) return b.format;
    }
    return "%s";
}

int UsableDrawLength(int drawLengthMm, double titleHeight, int depthScale, int titleHeightUnit,
                     int topMarginMm, int freeNoteAreaHeightMm) {
    const int scale = depthScale < 1 ? 100 : depthScale;
    const double titleMm = titleHeightUnit != 0 ? titleHeight * 10.0 : titleHeight * 1000.0 / scale;
    // Worked out in double: a title height read from a damaged log may lie far
    // outside int, or be no number at all, and must then leave nothing rather
    // than wrap round.
    const double length = static_cast<double>(drawLengthMm) - topMarginMm - freeNoteAreaHeightMm -
                          std::trunc(titleMm);
    if (!(length > 0)) return 0;
    // Nor more than the paper: a margin or free-note area far below zero in
    // a damaged file would make pages of millions of metres to draw.
    return length >= drawLengthMm ? std::max(drawLengthMm, 0) : static_cast<int>(length);
}
