#pragma once
// Two small rules of the sheet layout shared by the dialogs and the painters.

#include <string>
#include <string_view>

// The format, with one "%s", that wraps a graph value in the bracket a
// bracket-kind setting names (CP932): the first of these that the kind text
// contains decides: the kanji for "none" (no bracket), "((", "(", "[", "{",
// the full-width double angle bracket, the tortoise-shell bracket; a kind with
// none of them (an empty one too) gives "%s". Only whole characters match,
// so a bracket byte inside a double-byte character does not count.
std::string BracketFormatFor(std::string_view bracketKind);

// The length in mm left for depth data on a page: `drawLengthMm` minus the
// top margin, the free-note area and the title height in mm (truncated). The
// title height counts in cm of paper when `titleHeightUnit` is not 0, else in
// metres at the depth scale 1:`depthScale` (a scale below 1 counts as 100).
// Never below 0.
int UsableDrawLength(int drawLengthMm, double titleHeight, int depthScale, int titleHeightUnit,
                     int topMarginMm, int freeNoteAreaHeightMm);
