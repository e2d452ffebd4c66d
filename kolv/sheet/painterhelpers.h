#pragma once
// Small pieces that the text and pattern columns share: which rows a
// column painter may draw, the ruled line, the pattern pen, the box and text
// position of a column, and a clip that puts the caller's clip back.

#include "common/drawdevice.h"
#include "kolv/sheet/sheetstate.h"

// The smallest type, as a share of a column's, that a column's texts are set
// in to fit their room; below it they would no longer be legible.
inline constexpr double kSmallestColumnType = 0.6;

// A display row that a column painter draws: 1..49 and laid out.
bool ColumnPainterRow(const SheetState& s, int row);

// A solid black line of RuledLineWidth.
void RuledLine(SheetState& s, double x1, double depth1, double x2, double depth2);

// The pen width of the pattern columns: PatternPenWidthIndex + 1, at least 1.
int PatternPenWidth(const SheetState& s);

// Where a column writes: its edges, the horizontal alignment flags of its
// data placement code, the raw code itself and the text x.
struct ColumnBox {
    double left = 0;
    double right = 0;
    int flags = 0;  // 0 left, 2 right, 6 centre
    int code = 0;   // the raw DataPlacementCode
    double x = 0;   // PlaceInInterval(flags, left, right)
    int row = 0;    // the display row
};
ColumnBox ColumnBoxOf(const SheetState& s, int row);

// The x of display row `row`'s left- or right-aligned texts, kept clear of
// the rule at that edge on the device: 0.2 mm is less than a pixel on a
// screen, where a text written there would start on the rule's own pixel
// and lose the side of its first character under it ("6.20" reads as
// "5.20"). At least one pixel is left free between the rule and the text;
// where the device is fine enough for 0.2 mm to do that, `box.x` stands.
double TextXClearOfRules(const SheetState& s, int row, const ColumnBox& box);

// ColumnTextAlign of display row `row` of the style, from its parsed numbers.
int StyleTextAlign(const SheetState& s, int row, int raw);

// Intersects the clip with a world rectangle for as long as it lives, then
// puts back exactly the clip the device had before.
class SheetClipScope {
public:
    SheetClipScope(SheetState& s, double x1, double depth1, double x2, double depth2);
    ~SheetClipScope();
    SheetClipScope(const SheetClipScope&) = delete;
    SheetClipScope& operator=(const SheetClipScope&) = delete;

private:
    DrawDevice& dc_;
    bool hadClip_;
    DevRect saved_;
};
