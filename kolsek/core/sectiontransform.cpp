/*
 * Converts between section coordinates, device pixels and the coordinates of the pattern painters.
 * SetDevice derives the factors from resolution and scales; the page origins are set apart from it
 * and must be in place before positions are converted. Positions add origin and margin and are
 * clamped, while lengths take the factor alone.
 */
#include "kolsek/core/sectiontransform.h"

#include <cmath>

namespace {

// Pattern coordinates name the centre of their pixel: mapped back and
// truncated they hit that pixel whatever the rounding of the division.
constexpr double kPixelCentre = 0.5;

// Converting a NaN or an out-of-range double to int is undefined in C++, so NaN becomes 0 and the
// rest is held to the int range.
int TruncateLength(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483647.0) return -2147483647;
    return static_cast<int>(value);
}

}  // namespace

void SectionTransform::SetDevice(int dpiX, int dpiY, int distanceScale, int depthScale,
                                 int leftMarginMm, int topMarginMm) {
    PixelsPerMmX = dpiX * kPixelsPerMmPerDpi;
    PixelsPerMmY = dpiY * kPixelsPerMmPerDpi;
    DistanceScale = distanceScale;
    DepthScale = depthScale;
    // An x unit is 100 mm of ground and a metre of y 1000 mm, so at 1:100 they take 1 mm and 10 mm
    // of paper. Both scales are divisors and must not be 0.
    HorizontalFactor = 100.0 / distanceScale * PixelsPerMmX;
    VerticalFactor = 1000.0 / depthScale * PixelsPerMmY;
    LeftMarginMm = leftMarginMm;
    TopMarginMm = topMarginMm;
}

int SectionTransform::XToDevice(double x) const {
    return ClampToDevice((XOrigin + x) * HorizontalFactor + LeftMarginMm * PixelsPerMmX,
                         DeviceLimit);
}

int SectionTransform::YToDevice(double y) const {
    return ClampToDevice((YOrigin + y) * VerticalFactor + TopMarginMm * PixelsPerMmY,
                         DeviceLimit);
}

int SectionTransform::WidthToDevice(double x) const { return TruncateLength(x * HorizontalFactor); }

int SectionTransform::HeightToDevice(double y) const { return TruncateLength(y * VerticalFactor); }

double SectionTransform::XToPatternX(double x) const {
    if (PixelsPerMmX <= 0) return 0;
    // With 4 pixels per mm and no margin or origin, pixel 40 gives 40.5 / 4 = 10.125, and 10.125 x
    // 4 truncates back to 40.
    return (XToDevice(x) + kPixelCentre - LeftMarginMm * PixelsPerMmX) / PixelsPerMmX - XOrigin;
}

double SectionTransform::YToPatternY(double y) const {
    if (PixelsPerMmY <= 0) return 0;
    return (YToDevice(y) + kPixelCentre - TopMarginMm * PixelsPerMmY) / (PixelsPerMmY * 10) - YOrigin;
}

double SectionTransform::DeviceToX(int px) const {
    if (HorizontalFactor <= 0) return 0;
    return (px - LeftMarginMm * PixelsPerMmX) / HorizontalFactor - XOrigin;
}

double SectionTransform::DeviceToY(int py) const {
    if (VerticalFactor <= 0) return 0;
    return (py - TopMarginMm * PixelsPerMmY) / VerticalFactor - YOrigin;
}

int SpanPerPage(int scale, int paperMm, int marginMm) {
    // The product is formed in 64 bits, so a large scale does not overflow int. Scale 100, paper
    // 297 and margin 20 give 100 x 267 / 1000 = 26.
    return static_cast<int>(static_cast<long long>(scale) * (paperMm - marginMm - 10) / 1000);
}

double LinearMap(double v, double a0, double a1, double b0, double b1) {
    if (std::fabs(a1 - a0) < 1e-6) return 0;
    return b0 + (v - a0) / (a1 - a0) * (b1 - b0);
}

WorldTransform SectionPatternWorld(const SectionTransform& st) {
    WorldTransform wt;
    wt.LeftMm = st.LeftMarginMm;
    wt.TopMm = st.TopMarginMm;
    wt.PxPerMmX = st.PixelsPerMmX;
    wt.PxPerMmY = st.PixelsPerMmY;
    wt.HorizontalFactor = st.PixelsPerMmX;
    // Ten mm per metre matches the divisor in YToPatternY; the two must change together.
    wt.VerticalFactor = st.PixelsPerMmY * 10;
    wt.DepthOrigin = st.YOrigin;
    wt.HeadingHeight = 0;
    return wt;
}

double PatternWorldX(const SectionTransform& st, double x) {
    // The editor's transform has no left origin: fold it into the value.
    return st.XToPatternX(x) + st.XOrigin;
}

double PatternWorldY(const SectionTransform& st, double y) { return st.YToPatternY(y); }
