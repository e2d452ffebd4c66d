/*
 * Converts between sheet units and pixels by a linear formula per axis: margin plus scaled
 * distance, with the heading block and DepthOrigin added for depths. SetDevice fills in the
 * factors the other methods read, so it has to run again after a change of resolution or scale.
 */
#include "common/worldtransform.h"

#include <climits>
#include <cmath>

namespace {

// Truncation toward zero that stays defined for values beyond int.
int TruncateToInt(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int ClampToDevice(double value) { return ClampToDevice(value, kDeviceLimit); }

int ClampToDevice(double value, int limit) {
    // Positions far off the sheet pile up at the limits instead of wrapping.
    const int truncated = TruncateToInt(value);
    if (truncated > limit) return limit;
    if (truncated < -limit) return -limit;
    return truncated;
}

void WorldTransform::SetDevice(int dpiX, int dpiY, int horizontalScale, int verticalScale) {
    PxPerMmX = dpiX * kPixelsPerMmPerDpi;
    PxPerMmY = dpiY * kPixelsPerMmPerDpi;
    // At 96 dpi and 1:100 both ways, a millimetre is about 3.78 pixels, so HorizontalFactor is
    // 3.78 and VerticalFactor 37.8. Neither scale may be 0.
    HorizontalFactor = 100.0 / horizontalScale * PxPerMmX;
    VerticalFactor = 1000.0 / verticalScale * PxPerMmY;
}

double WorldTransform::DepthTopPixels() const {
    return TopMm * PxPerMmY + HeadingHeight * HeadingHeightFactor;
}

int WorldTransform::XToDevice(double xMm) const {
    return ClampToDevice(LeftMm * PxPerMmX + xMm * HorizontalFactor);
}

int WorldTransform::DepthToDevice(double depth) const {
    return ClampToDevice((depth + DepthOrigin) * VerticalFactor + TopMm * PxPerMmY +
                         HeadingHeight * HeadingHeightFactor);
}

double WorldTransform::DeviceToX(int px) const {
    if (HorizontalFactor <= 0.0001) return 0;
    return (px - LeftMm * PxPerMmX) / HorizontalFactor;
}

double WorldTransform::DeviceToDepth(int py) const {
    if (VerticalFactor <= 0.0001) return 0;
    return (py - DepthTopPixels()) / VerticalFactor - DepthOrigin;
}

double WorldTransform::ToPatternDepth(double depth) const {
    // Starting from the truncated row makes the result match the pixel really drawn; DepthOrigin
    // comes off because the next mapping adds it again.
    const int py = DepthToDevice(depth);
    return (py - TopMm * PxPerMmY - HeadingHeight * HeadingHeightFactor) / (PxPerMmY * 10) -
           DepthOrigin;
}

int WorldTransform::WidthToDevice(double mm) const { return TruncateToInt(HorizontalFactor * mm); }

int WorldTransform::HeightToDevice(double metres) const {
    return TruncateToInt(VerticalFactor * metres);
}
