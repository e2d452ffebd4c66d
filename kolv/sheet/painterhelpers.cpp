/*
 * Gives column painters their geometry and puts back the clip they narrow. A painter checks its
 * row with ColumnPainterRow, then takes edges, alignment and text x from ColumnBoxOf, which reads
 * the style through StyleTextAlign. TextXClearOfRules may then shift that x, working in device
 * pixels.
 */
#include "kolv/sheet/painterhelpers.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"

bool ColumnPainterRow(const SheetState& s, int row) {
    return row >= 1 && row <= 49 && s.ColumnDrawable(row);
}

void RuledLine(SheetState& s, double x1, double depth1, double x2, double depth2) {
    WorldLine(*s.Device, s.Transform, x1, depth1, x2, depth2, kPenSolid,
              s.Settings->RuledLineWidth, 0);
}

int PatternPenWidth(const SheetState& s) {
    return std::max(1, s.Settings->PatternPenWidthIndex + 1);
}

ColumnBox ColumnBoxOf(const SheetState& s, int row) {
    ColumnBox box;
    box.left = s.EdgeX(row);
    box.right = s.EdgeX(row + 1);
    box.flags = StyleTextAlign(s, row, 0);
    box.code = StyleTextAlign(s, row, 1);
    box.x = PlaceInInterval(box.flags, box.left, box.right);
    box.row = row;
    return box;
}

// Centred texts keep box.x, as does a near-zero horizontal factor, by which worldX would divide.
double TextXClearOfRules(const SheetState& s, int row, const ColumnBox& box) {
    const WorldTransform& wt = s.Transform;
    if (wt.HorizontalFactor <= 0.0001) return box.x;
    // The first and last columns' outer edges are the frame; the others are
    // ruled. A rule of w pixels at device x covers x - w/2 to x + (w - 1)/2.
    auto pen = [&](bool frame) {
        return std::max(1, frame ? s.Settings->FrameLineWidth : s.Settings->RuledLineWidth);
    };
    // The world x of a device pixel: its middle, which truncates to it.
    auto worldX = [&](int px) { return wt.DeviceToX(px) + 0.5 / wt.HorizontalFactor; };
    const int at = wt.XToDevice(box.x);
    if (box.flags == kAlignLeft) {
        const int w = pen(row == 1);
        // With a 3 pixel rule at pixel 100, covering 99 to 101, this gives 103 and leaves 102
        // free.
        const int first = wt.XToDevice(box.left) + (w + 1) / 2 + 1;
        return at >= first ? box.x : worldX(first);
    }
    if (box.flags == kAlignRight) {
        const int w = pen(row + 1 >= s.ColumnEdgeCount);
        const int last = wt.XToDevice(box.right) - w / 2 - 1;
        return at <= last ? box.x : worldX(last);
    }
    return box.x;
}

// A row outside 1..50 gets 0, which as flags means left.
int StyleTextAlign(const SheetState& s, int row, int raw) {
    if (row < 1 || row > 50) return 0;
    return TextAlignForPlacement(s.Numbers.For(s.Style()).I(row, 20), raw);
}

// The old clip is saved before the body narrows it.
SheetClipScope::SheetClipScope(SheetState& s, double x1, double depth1, double x2, double depth2)
    : dc_(*s.Device), hadClip_(s.Device->HasClip()), saved_(s.Device->ClipRect()) {
    ClipToWorldRect(dc_, s.Transform, x1, depth1, x2, depth2);
}

// Intersecting can only shrink a clip, so it must be reset before the saved one is applied.
SheetClipScope::~SheetClipScope() {
    dc_.ResetClip();
    if (hadClip_) dc_.IntersectClip(saved_);
}
