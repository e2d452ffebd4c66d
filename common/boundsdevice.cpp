#include "common/boundsdevice.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the transforms hold a coordinate that lies beyond the device.
constexpr int kDeviceLimit = 32767;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

BoundsDevice::BoundsDevice(DrawDevice& metrics, TextReach textReach)
    : metrics_(metrics), textReach_(textReach), metricsFont_(metrics.Font()) {}

BoundsDevice::~BoundsDevice() { metrics_.SelectFont(metricsFont_); }

void BoundsDevice::Add(double x, double y, double reach) {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    double left = x - reach;
    double right = x + reach;
    double top = y - reach;
    double bottom = y + reach;
    if (x <= -kDeviceLimit) left = -kEndless;
    if (x >= kDeviceLimit) right = kEndless;
    if (y <= -kDeviceLimit) top = -kEndless;
    if (y >= kDeviceLimit) bottom = kEndless;
    if (bounds_.empty) {
        bounds_ = DevBounds{left, top, right, bottom, false};
        return;
    }
    bounds_.left = std::min(bounds_.left, left);
    bounds_.top = std::min(bounds_.top, top);
    bounds_.right = std::max(bounds_.right, right);
    bounds_.bottom = std::max(bounds_.bottom, bottom);
}

void BoundsDevice::AddRect(DevRect rect, double reach) {
    Add(rect.left, rect.top, reach);
    Add(rect.right, rect.bottom, reach);
}

void BoundsDevice::DoLine(const DevPen& pen, DevPoint from, DevPoint to) {
    Add(from.x, from.y, pen.width);
    Add(to.x, to.y, pen.width);
}

void BoundsDevice::DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) {
    for (const DevPoint& p : points) Add(p.x, p.y, pen.width);
}

void BoundsDevice::DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int, int) {
    DoLine(pen, from, to);
}

void BoundsDevice::DoRectangle(const DevPen& pen, const DevBrush&, DevRect rect) {
    AddRect(rect, pen.width);
}

void BoundsDevice::DoEllipse(const DevPen& pen, const DevBrush&, DevRect box) {
    AddRect(box, pen.width);
}

void BoundsDevice::DoArc(const DevPen& pen, DevRect box, double, double) { AddRect(box, pen.width); }

void BoundsDevice::DoPolygon(const DevPen& pen, const DevBrush&,
                             const std::vector<DevPoint>& points) {
    DoPolyline(pen, points);
}

void BoundsDevice::DoStretchImage(DevRect dest, const DevImage&, DevRect, RasterOp) {
    AddRect(dest, 1);
}

bool BoundsDevice::DoSelectFont(const FontSpec& font) { return metrics_.SelectFont(font); }

void BoundsDevice::AddCell(int x, int y, double u0, double v0, double u1, double v1) {
    // Escapement turns the text counter-clockwise as seen on the device,
    // whose y runs downwards.
    const double a = Font().escapement / 10.0 * kPi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double h = std::abs(TextMetrics().height);
    const double reach = textReach_ == TextReach::TheCell ? 0 : h / 4 + 1;
    for (const double u : {u0, u1}) {
        for (const double v : {v0, v1}) {
            Add(x + u * c + v * s, y - u * s + v * c, reach);
        }
    }
}

void BoundsDevice::DoTextOut(int x, int y, std::string_view text) {
    const DevSize size = TextExtent(text);
    const DevTextMetrics metrics = TextMetrics();
    const int align = TextAlign();
    double u0 = 0;
    if ((align & kAlignCenter) == kAlignCenter) {
        u0 = -size.cx / 2.0;
    } else if (align & kAlignRight) {
        u0 = -size.cx;
    }
    double v0 = 0;
    if ((align & kAlignBaseline) == kAlignBaseline) {
        v0 = -metrics.ascent;
    } else if (align & kAlignBottom) {
        v0 = -std::max(size.cy, metrics.height);
    }
    AddCell(x, y, u0, v0, u0 + size.cx, v0 + std::max(size.cy, metrics.height));
}

void BoundsDevice::DoDrawText(DevRect rect, std::string_view, int, const TextLayout& layout) {
    AddRect(rect, 0);
    const int height = TextMetrics().height;
    for (const TextLine& line : layout.lines) {
        const DevSize size = TextExtent(line.text);
        AddCell(line.x, line.y, 0, 0, size.cx, std::max(size.cy, height));
    }
}
