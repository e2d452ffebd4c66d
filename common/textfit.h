#pragma once
// A text set to fit a width instead of running past it: in smaller type down
// to a legible floor, and, where even that is too wide, on two lines of the
// floor's type. Nothing of the text is ever left out; two lines still wider
// than the room are written whole.

#include <string>
#include <string_view>
#include <utility>

#include "common/drawdevice.h"
#include "common/worldtransform.h"

struct TextFit {
    double scale = 1.0;  // of the selected font's height; 1 when the text fits as it is
    std::string first;   // the whole text when it takes one line
    std::string second;  // empty on one line
    bool TwoLines() const { return !second.empty(); }
    int Lines() const { return TwoLines() ? 2 : 1; }
};

// How `text` fits `roomMm` (mm across) in the font the device has selected,
// with `smallestScale` (0 < scale <= 1) of that font as the floor. A text
// that fits, an empty text, a device without a font height and a room of no
// width give scale 1 and one line.
TextFit FitToWidth(DrawDevice& dc, const WorldTransform& wt, double roomMm, std::string_view text,
                   double smallestScale);

// Selects `base` at `scale` of its height.
void SelectScaledFont(DrawDevice& dc, const FontSpec& base, double scale);

// The two lines of a text that does not fit one: split at its first blank
// (half or full width), else after half of its characters.
std::pair<std::string, std::string> SplitInTwo(std::string_view text);
