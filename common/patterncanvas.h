#pragma once
// What a geological pattern painter draws with, and the box it fills.
//
// A pattern fills a world box (x in mm, depths in m) with small elements whose
// sizes and spacings all follow from the box width, so a pattern looks the
// same in a narrow preview and in a wide column, only scaled. Sizes across the
// sheet are millimetres; sizes down the sheet and all radii are depth units,
// drawn with the transform's VerticalFactor.
//
// PatternCanvas carries the device and the transform a painter draws through,
// and the pen (width in pixels, colour 0x00BBGGRR) of every element. It can
// also keep a list of the shapes in world units, which is how tests look at a
// pattern without the rounding of device pixels.

#include <cmath>
#include <type_traits>
#include <vector>

#include "common/drawdevice.h"
#include "common/worldtransform.h"

// The box and the options of one pattern element.
struct PatternBox {
    double x1 = 0;      // left, mm
    double depth1 = 0;  // top, m
    double x2 = 0;      // right, mm
    double depth2 = 0;  // bottom, m
    // Share of the width, counted from the left edge, that receives the
    // pattern (normally 0 < fill <= 1).
    double fill = 1.0;
    // Non-zero moves the first row of the slanted patterns further down; the
    // other patterns ignore it.
    int flag = 0;

    PatternBox() = default;
    PatternBox(double left, double top, double right, double bottom, double fillFraction = 1.0,
               int startFlag = 0)
        : x1(left), depth1(top), x2(right), depth2(bottom), fill(fillFraction), flag(startFlag) {}

    // Width W in mm.
    double W() const { return x2 - x1; }
    // The shift S = (1 - fill) x W: the pattern is laid out over L..R, the
    // full-width pattern moved left by S, and what falls left of x1 is skipped.
    double S() const { return (1.0 - fill) * W(); }
    double L() const { return x1 - S(); }
    double R() const { return x2 - S(); }
    // Less than 0.001 wide or high (or not a number): nothing is drawn.
    bool IsTiny() const { return !(W() >= 0.001 && depth2 - depth1 >= 0.001); }

    // Element positions are sums of fractions of W, and many of them meet x1,
    // L or R exactly (an element centred on the box edge, a stroke ending on
    // R). Rounding puts such a position a hair to either side, and the element
    // would come and go with the box's position and width. Positions across
    // the sheet are therefore tested with a hair's difference counted as a
    // tie: Beyond(x, limit) means x > limit, Reaches(x, limit) x >= limit.
    double Hair() const { return 1e-9 * (std::fabs(x1) + std::fabs(x2)); }
    bool Beyond(double x, double limit) const { return x > limit + Hair(); }
    bool Reaches(double x, double limit) const { return x >= limit - Hair(); }
};

// One shape as a painter asked for it, in world units.
enum class WorldShapeKind { Line, Circle, Diamond, DiamondWithBar, Ellipse, Arc };

struct WorldShape {
    WorldShapeKind kind = WorldShapeKind::Line;
    // Line: from (x, y) to (x2, y2). Other shapes: centre (x, y).
    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;
    // Circle and arc: radius in rx (m). Diamond: half width rx (mm), half
    // height ry (m). Ellipse: radii rx (mm) and ry (m).
    double rx = 0;
    double ry = 0;
    // Arc: the rays through (sx, sy) and (ex, ey), counter-clockwise.
    double sx = 0;
    double sy = 0;
    double ex = 0;
    double ey = 0;
    int penWidth = 0;
};

class PatternCanvas {
public:
    PatternCanvas(DrawDevice& dc, const WorldTransform& wt, int penWidth, DevColor color,
                  std::vector<WorldShape>* log = nullptr)
        : dc_(dc), wt_(wt), penWidth_(penWidth), color_(color), log_(log) {}

    DrawDevice& Device() const { return dc_; }
    const WorldTransform& Transform() const { return wt_; }
    int PenWidth() const { return penWidth_; }
    DevColor Color() const { return color_; }

    // Every shape takes `extraWidth` pixels on top of the pattern's pen width
    // (the patterns drawn with a heavier line pass 1).
    void Line(double x1, double y1, double x2, double y2, int extraWidth = 0);
    void Circle(double x, double y, double radius);
    void Diamond(double x, double y, double halfWidth, double halfHeight);
    void DiamondWithBar(double x, double y, double halfWidth, double halfHeight);
    void Ellipse(double x, double y, double radiusX, double radiusY);
    // Counter-clockwise from the ray through the start point to the ray
    // through the end point.
    void Arc(double x, double y, double radius, double startX, double startY, double endX,
             double endY);
    // The arc from (x + h, y) to (x - h, y), and from (x - h, y) to (x + h, y).
    void UpperHalf(double x, double y, double radius, double h) {
        Arc(x, y, radius, x + h, y, x - h, y);
    }
    void LowerHalf(double x, double y, double radius, double h) {
        Arc(x, y, radius, x - h, y, x + h, y);
    }
    // The two lines (x - a, y)-(x, tipY)-(x + a, y): a peak when tipY lies
    // above y, a trough when below.
    void Chevron(double x, double y, double a, double tipY, int extraWidth = 0);

private:
    void Log(WorldShapeKind kind, double x, double y, double rx, double ry, int width);

    DrawDevice& dc_;
    const WorldTransform& wt_;
    int penWidth_;
    DevColor color_;
    std::vector<WorldShape>* log_;
};

// No pattern loop runs more often than this, so a box of absurd proportions
// (a thousandth of a millimetre wide and kilometres deep) still ends. A real
// column, however deep, needs a few thousand rows at most.
constexpr int kMaxPatternSteps = 200000;

// Rows y = first, first + step, first + 2 step, ... while keep(y) holds,
// tested before each row. body(y, index) may return false to end the pattern.
// Every painter advances its rows through this, so all rows fall alike.
template <class Keep, class Body>
void ForEachRow(double first, double step, Keep keep, Body body) {
    for (int k = 0; k < kMaxPatternSteps; ++k) {
        const double y = first + k * step;
        if (!keep(y)) return;
        if constexpr (std::is_same_v<decltype(body(y, k)), bool>) {
            if (!body(y, k)) return;
        } else {
            body(y, k);
        }
    }
}

// Lattice positions first, first + step, ... that lie left of `limit`. A
// position that meets the limit exactly is not taken, also when rounding of
// the box edges would put it a hair to the left.
template <class Body>
void ForEachColumnBefore(double first, double step, double limit, Body body) {
    const double tolerance = 1e-9 * (step > 0 ? step : 1.0);
    for (int k = 0; k < kMaxPatternSteps; ++k) {
        const double x = first + k * step;
        if (!(x < limit - tolerance)) return;
        body(x, k);
    }
}
