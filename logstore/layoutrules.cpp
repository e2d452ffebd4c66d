#include "logstore/layoutrules.h"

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
    const int length =
        drawLengthMm - topMarginMm - freeNoteAreaHeightMm - static_cast<int>(titleMm);
    return length < 0 ? 0 : length;
}
