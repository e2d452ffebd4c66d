#include "common/patterndispatch.h"

#include "common/patternregistry.h"
#include "common/text.h"
#include "common/worldprimitives.h"

namespace {

// Clips the device to a box for as long as it lives, then puts back the clip
// the caller had (none, or its rectangle).
class ClipScope {
public:
    ClipScope(DrawDevice& dc, const WorldTransform& wt, const PatternBox& box)
        : dc_(dc), hadClip_(dc.HasClip()), saved_(dc.ClipRect()) {
        ClipToWorldRect(dc, wt, box.x1, box.depth1, box.x2, box.depth2);
    }
    ~ClipScope() {
        dc_.ResetClip();
        if (hadClip_) dc_.IntersectClip(saved_);
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    DrawDevice& dc_;
    bool hadClip_;
    DevRect saved_;
};

// Sets VerticalFactor for as long as it lives and restores it afterwards,
// also when drawing throws.
class VerticalFactorScope {
public:
    VerticalFactorScope(WorldTransform& wt, double factor) : wt_(wt), saved_(wt.VerticalFactor) {
        wt_.VerticalFactor = factor;
    }
    ~VerticalFactorScope() { wt_.VerticalFactor = saved_; }
    VerticalFactorScope(const VerticalFactorScope&) = delete;
    VerticalFactorScope& operator=(const VerticalFactorScope&) = delete;

private:
    WorldTransform& wt_;
    double saved_;
};

}  // namespace

int DrawPatternOnCanvas(PatternCanvas& pc, int code, const PatternBox& box) {
    const PatternPainter paint = FindPatternPainter(code);
    if (!paint) return 0;
    if (box.IsTiny()) return 1;
    // Several patterns reach past their box by design (elements centred near
    // the edges, line sets that start above it); the clip keeps them inside,
    // so a pattern never marks the neighbouring column or layer.
    ClipScope clip(pc.Device(), pc.Transform(), box);
    paint(pc, box);
    return 1;
}

int DrawPatternElement(DrawDevice& dc, const WorldTransform& wt, int code, double x1, double depth1,
                       double x2, double depth2, double fill, int penWidth, DevColor color,
                       int flag) {
    PatternCanvas pc(dc, wt, penWidth, color);
    return DrawPatternOnCanvas(pc, code, PatternBox(x1, depth1, x2, depth2, fill, flag));
}

int DrawPatternElementScaled(DrawDevice& dc, WorldTransform& wt, int code, double x1, double depth1,
                             double x2, double depth2, double fill, int penWidth, DevColor color,
                             int flag) {
    // The depths are converted while VerticalFactor still has the sheet's value.
    const double top = wt.ToPatternDepth(depth1);
    const double bottom = wt.ToPatternDepth(depth2);
    VerticalFactorScope scale(wt, wt.PxPerMmY * 10);
    return DrawPatternElement(dc, wt, code, x1, top, x2, bottom, fill, penWidth, color, flag);
}

int ClassifyPatternCode(int number) {
    if (number >= 10000 && number <= 10004) return kPatternLayerMark0 + (number - 10000);
    const int group = WholeDigitGroup(number, 10000);
    if (group == 10000) return kPatternWhole;
    if (group == 90000) return kPatternSideBySide;
    return kPatternLayered;
}
