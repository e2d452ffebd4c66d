#pragma once
// The rules of the font settings dialog: the two standard sets and how a
// slot's size is shown.

#include <string>

#include "logstore/fontslots.h"

// "標準例 1" (set 1) or "標準例 2" (set 2): the sizes of the set, black, no
// underline, faces of the family (0 明朝, 1 ゴシック): slots 1, 2 and 8 the
// fixed-pitch face, slots 3..7 the proportional one.
void ApplyStandardFontSet(FontSlots& fonts, int set, int family);

// The size as the dialog shows it: " %2d     (%.1f)" of the rounded and the exact size.
std::string FontSizeText(double size);

// A font chosen at `pixelHeight` on a device of `dpi` dots per inch, in points.
double PointsFromPixels(int pixelHeight, int dpi);
