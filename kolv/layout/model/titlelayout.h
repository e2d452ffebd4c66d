#pragma once
// The layout of the title block: the heights of its five bands (upper title
// part, blank, title frame, blank, item-header area) kept as positions in cm
// (title items 81..85), and the text format of the title block.

#include <array>
#include <string>

#include "logstore/logtables.h"

class MessageSink;

// The band heights in mm: H1, B1, H2, B2, H3.
using BandHeights = std::array<double, 5>;
// The positions in cm, title items 81..85.
using BandPositions = std::array<double, 5>;

BandHeights HeightsFromPositions(const BandPositions& p);
BandPositions PositionsFromHeights(const BandHeights& h);

// The heights of layout example 1 ("28", "2", "37", "3", "40") and 2.
extern const std::array<const char*, 5> kReferenceHeights;
extern const std::array<const char*, 5> kExample2Heights;

// H1, H2 and H3 must be above 1 mm, the blanks at least 0.
bool HeightInRange(int band, double heightMm);

// Bands that may not show their texts: H1 below 14, H2 below 27.75 or H3
// below 20 mm give the warning 1111. True when it was shown.
bool WarnThinBands(const BandHeights& h, MessageSink& sink);

// The values of the dialog, as the title items hold them.
struct TitleLayout {
    std::string nameOffset;    // 88
    std::string blankOffset;   // 89
    std::string dataOffset;    // 90
    std::array<std::string, 5> alignments;  // 91, 93, 94, 95, 96
    int underlineMode = 0;     // 86
    std::string underlineWidth;  // 87
    std::array<std::string, 5> positions;  // 81..85, "%.1f"

    static TitleLayout FromItems(const LogTables& tables);
    void ToItems(LogTables& tables) const;
};

// The text formats of "書式例 1" and "書式例 2" (which starts from example 1).
void ApplyFormatExample1(TitleLayout& layout);
void ApplyFormatExample2(TitleLayout& layout);

// The 16 lines of SyForm.ndx: an empty first line, then items 88, 89, 90,
// 91, 93, 94, 95, 96, 81..85, 87 and 86, each ending in CR LF.
std::string FormDefaultsText(const TitleLayout& layout);
