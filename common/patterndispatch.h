#pragma once
// Drawing one pattern element by its code, and the classes of pattern numbers.
//
// A pattern element fills a world box (x1 < x2 in mm, depth1 < depth2 in m)
// with the pattern of its code, over the share `fill` of the width counted
// from the left, with pen width `penWidth` (pixels) and colour 0x00BBGGRR.
// Nothing shows outside the box: the device is clipped to it while the
// pattern is drawn, and the caller's own clip is put back afterwards.

#include <vector>

#include "common/drawdevice.h"
#include "common/patterncanvas.h"
#include "common/worldtransform.h"

// 1 when the code is known (its painter has run, whether or not anything was
// visible), 0 for any other code (nothing is drawn). A box less than 0.001
// wide or high draws nothing. `flag` moves the first row of codes 1 to 8
// further down; the other codes ignore it.
int DrawPatternElement(DrawDevice& dc, const WorldTransform& wt, int code, double x1, double depth1,
                       double x2, double depth2, double fill, int penWidth, DevColor color,
                       int flag);

// As DrawPatternElement, at the scale the patterns are designed at: one metre
// of depth is 10 mm of paper whatever the sheet's vertical scale, so rows,
// spacings and radii keep their size on paper while the box covers the same
// device rows as at the sheet scale. The transform's VerticalFactor is
// swapped for the call and is exactly as it was when this returns.
int DrawPatternElementScaled(DrawDevice& dc, WorldTransform& wt, int code, double x1, double depth1,
                             double x2, double depth2, double fill, int penWidth, DevColor color,
                             int flag);

// The element on a canvas (whose pen it uses), clipped to the box as above.
int DrawPatternOnCanvas(PatternCanvas& pc, int code, const PatternBox& box);

// How the geology column treats a pattern number.
enum PatternClass : int {
    // Up to three elements drawn over each other: the thousands and hundreds
    // as the base, then the tens and the ones as overlays.
    kPatternLayered = 3,
    kPatternWhole = 4,        // 10005 to 19999: the whole number is one element
    kPatternSideBySide = 6,   // 90000 to 99999: two elements side by side
    kPatternLayerMark0 = 7,   // 10000
    kPatternLayerMark1 = 8,   // 10001
    kPatternLayerMark2 = 9,   // 10002
    kPatternLayerMark3 = 10,  // 10003
    kPatternLayerMark4 = 11,  // 10004
};

int ClassifyPatternCode(int number);
