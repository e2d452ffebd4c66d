#pragma once
// Texts of the sheet in sheet coordinates (x in mm, depth in m): at a point,
// in a box, spread across a width, written downwards, on a title-block
// baseline or in a heading box. They write with the font and text colour the
// device has selected (CreateDrawFont). Texts are CP932; a character is cut
// whole, never between the two bytes of a double-byte character. Character
// width and height arguments are the size of one full-width character: width
// in mm, height in m (of depth, or of title units in the title part).
//
// Alignment codes of the title block and headings (AlignmentCode of the log
// style): -1 not written, 2 centred, 3 right, 4 spread evenly (justified),
// 14 (headings only) downwards; any other value left-aligned.

#include <string>
#include <string_view>

#include "common/drawdevice.h"
#include "common/numtext.h"
#include "common/worldtransform.h"

// DrawText flags of a text centred in a box on one line, unclipped.
constexpr int kCentredInBox = kDtCenter | kDtVCenter | kDtSingleLine | kDtNoClip;  // 293

// Width of the text in mm across, measured with the device's font.
double TextWidthMm(DrawDevice& dc, const WorldTransform& wt, std::string_view text);

// The whole text at the mapped point, with the text alignment the device has.
void WorldText(DrawDevice& dc, const WorldTransform& wt, double x, double depth,
               std::string_view text);

// Centred in the mapped rectangle (corners in any order, one pixel inside);
// the background mode is left as it is.
void WorldTextInRect(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1, double x2,
                     double depth2, std::string_view text);

// DrawDevTextInRect on the mapped rectangle with the caller's DrawText flags;
// returns the height of the text in pixels (see DrawDevice::DrawText).
int WorldTextInRectFmt(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                       double x2, double depth2, std::string_view text, int format);

// The text spread over x1..x2 (at least one character width), its line
// centred in depth1..depth2: the first character at x1 and, for double-byte
// texts, the right edge of the last one at x2. Leaves the text alignment at
// left, top.
void WorldTextJustified(DrawDevice& dc, const WorldTransform& wt, double x1, double x2,
                        double depth1, double depth2, double charWidth, double charHeight,
                        std::string_view text);

// The text written downwards, one character under the other, spread over
// depth1..depth2 (at least one character height), the last character's top
// one character height above depth2, and centred across x1..x2;
// the nine small katakana (tsu, ya, yu, yo, a, i, u, e, o) sit 0.2 character
// widths to the right.
void WorldTextVerticalKana(DrawDevice& dc, const WorldTransform& wt, double x1, double x2,
                           double depth1, double depth2, double charWidth, double charHeight,
                           std::string_view text);

// A title-block text standing on the baseline between x1 and x2, by the
// alignment code; `offset` (mm) keeps left, right and justified texts off the
// edges. Underline mode 2 underlines left-aligned texts (from x1 to the end of
// the text) and justified ones (x1 to x2) with a solid black line of
// `underlineWidth` pixels; centred and right-aligned texts never are.
void WorldTextFitted(DrawDevice& dc, const WorldTransform& wt, int alignmentCode, int underlineMode,
                     double x1, double x2, double baseline, double charWidth, double charHeight,
                     double offset, std::string_view text, int underlineWidth);

// A heading text in the box x1..x2, depth1..depth2, by the alignment code. A
// left-aligned text of 16 bytes or more that would run past x2 is spread into
// the box instead; shorter texts are never measured.
void WorldTextInBox(DrawDevice& dc, const WorldTransform& wt, int alignmentCode, double x1,
                    double x2, double depth1, double depth2, double charWidth, double charHeight,
                    double xOffset, double depthOffset, std::string_view text);

// Where a column writes a text between its edges for the given text alignment
// flags: 0.2 mm inside the left edge (0), inside the right edge (2), else the
// middle.
double PlaceInInterval(int alignFlags, double start, double end);

// Text alignment flags for a data placement code of the log style: codes 2,
// 5, 8, 11 to 15 and 99 centre (6); 3, 6 and 9 right (2); any other left (0).
// With `raw` non-zero the code itself is returned.
int TextAlignForPlacement(int placementCode, int raw);

// The text alignment of display row `row` (1..50) of the log style: its
// field 20 (the data placement code) through TextAlignForPlacement; 0 for a
// row outside 1..50. `DisplayItems` is the style's record table.
template <class DisplayItems>
int ColumnTextAlign(const DisplayItems& displayItems, int row, int raw) {
    if (row < 1 || row > 50) return 0;
    return TextAlignForPlacement(AtoI(displayItems.At(row, 20)), raw);
}
