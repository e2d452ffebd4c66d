#pragma once
// The layer boundaries of LayerTable across one column, and on them the
// elevation (column 1002), the depth (1003) or the thickness (1004) of the
// layer that ends there. A layer's field 7 bit 0 (1) asks for its boundary
// line, bit 6 (64) for its texts. In the elevation and depth columns these
// texts make room for those of DrawDepthMarks.

#include <string>

#include "kolv/sheet/boundarylabels.h"
#include "kolv/sheet/sheetstate.h"

// Mode 1 writes elevations in the elevation column, 2 depths in the depth
// column, 6 thicknesses in the painted column; any other mode draws the lines
// only. Reads the collar elevation, angle, the rows of 1002 and 1003, the
// page top and the body font height from the state; the rounding rule of the
// elevations is title item 36.
void DrawLayerBoundaries(SheetState& s, int row, int mode);

// The depths of `source` marked in the depth column (1003) and the
// elevation column (1002), in each that is on the sheet: a line across the
// column where asked, the depth "%5.2f" and the elevation "%7.2f" standing
// on it. The property rows count while the style holds a rock-property
// column, the fracture bands while it holds a geology pattern column. The
// texts of all three sources are spread along the depth together, so that
// none overprints another, with the line bent to a moved text's foot; a
// depth marked twice is written once. Draws with the clip the caller set.
void DrawDepthMarks(SheetState& s, DepthMark source);

// Mode 1: the elevation of depth `depth` below a collar at `elevation`
// (bored at `angle` degrees from the vertical), rounded by `roundingRule`
// and printed "%*.*f" with `width` and `decimals`; empty (returns 0) when
// there is no elevation (-999.9 or less). Any other mode prints the depth.
// Returns 1 when the text is not empty.
int FormatDepthOrElevation(std::string& out, double depth, double elevation, double angle, int mode,
                           int width, int decimals, int roundingRule);

// The value printed "%*.*f" to two decimals: rule 0 rounds half up, rule 1
// half to even, judged by the third decimal of its "%g" text.
std::string RoundFormat(double value, int roundingRule, int width, int decimals);
