#pragma once
// The column headings of the heading area: up to four texts per display item,
// each with an alignment code and a start and end line in the 12-line grid of
// HeadingRowY; a heading can call up the lines of a legend note ("@" and a
// letter), and a legend line can draw a small graph symbol (":凡例" and a
// kind) instead of words. The SPT blow-count column 3104 has a fixed
// sub-heading over its first three quarters.
//
// y in title units, x in mm; textHeight is the height of one character of
// the heading font in title units, charWidth its width in mm.

#include <string>
#include <string_view>

#include "kolv/sheet/sheetstate.h"

// Which legend note a heading text calls up: the letter after its first "@"
// ("ABCDEFGHJKLMN": A is note 1, N is 13, which draws nothing) and the number
// of lines after a second "@" (1..10, anything else 10). note 0: the text is
// an ordinary heading, "@" and all.
struct LegendReference {
    int note = 0;
    int lines = 10;
};
LegendReference ParseLegendReference(std::string_view heading);

// What a legend line draws: kind 0 none, 1 core recovery, 2 core length,
// 3 RQD, 4 N value, 5-7 the self-pumping mark (middle text none, "/", "／");
// and the share of the box it spans, in percent (from < to, to at most 100).
struct LegendSymbolSpec {
    bool isSymbol = false;  // the line holds ":凡例" (or "：凡例")
    int kind = 0;
    int fromPercent = 0;
    int toPercent = 99;
};
LegendSymbolSpec ParseLegendSymbol(std::string_view line);

// The line of a legend note in the box: draws its symbol and returns the
// words still to print (the line unchanged when it holds no symbol, else
// empty).
std::string DrawLegendSymbol(SheetState& s, double x1, double y1, double x2, double y2,
                             double charWidth, double textHeight, std::string_view line);

// "自" and "汲" at the two ends of the box with the middle text between;
// circle mode 0 circles "自", 1 circles "汲", other values neither.
void DrawSelfPumpMark(SheetState& s, double x1, double y1, double x2, double y2, double charWidth,
                      double textHeight, std::string_view middleText, int circleMode);
// The first character of the text centred on (x, y), circled when asked.
void DrawCircledChar(SheetState& s, std::string_view text, double x, double y, double textHeight,
                     bool circled);

// The headings of one code; returns its display row, 0 when the style lacks
// it. turnedPass 0 draws the ordinary headings, otherwise only those of the
// turned alignment code 31 (the font is then turned by the caller).
int DrawColumnHeading(SheetState& s, int code, double charWidth, double textHeight, int turnedPass);

// Every heading of the style in the fixed order of the codes, with the
// sub-heading of 3104.
void DrawColumnHeadings(SheetState& s, double textHeight, double charWidth, int turnedPass);

// DrawColumnHeadings as a painter of the sheet master: mode is the turned pass.
void ColumnHeadingsPainter(SheetState& s, int row, int mode);
