#pragma once
// The rules of the font settings dialog: the two standard sets.

#include <string>

#include "logstore/fontslots.h"

// "標準例 1" (set 1) or "標準例 2" (set 2): the sizes of the set, black, no
// underline, faces of the family (0 明朝, 1 ゴシック): slots 1, 2 and 8 the
// fixed-pitch face, slots 3..7 the proportional one.
void ApplyStandardFontSet(FontSlots& fonts, int set, int family);
