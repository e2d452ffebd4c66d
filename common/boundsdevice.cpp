#include "common/boundsdevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

DevBounds Joined(const DevBounds& a, const DevBounds& b) {
    if (a.empty) return b;
    if (b.empty) return a;
    return DevBounds{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom), false};
}

// How far apart two boxes lie: the larger of the gaps between them across
// and down (0 when they meet).
double Apart(const DevBounds& a, const DevBounds& b) {
    const double across = std::max({0.0, a.left - b.right, b.left - a.right});
    const double down = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::max(across, down);
}

}  // namespace

BoundsDevice::BoundsDevice(DrawDevice& metrics, TextReach textReach, int limit, double pieceGapPx)
    : metrics_(metrics),
      textReach_(textReach),
      limit_(limit),
      pieceGap_(pieceGapPx),
      metricsFont_(metrics.Font()) {}

BoundsDevice::~BoundsDevice() { metrics_.SelectFont(metricsFont_); }

DevBounds BoundsDevice::PointBox(double x, double y, double reach) const {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    DevBounds box{x - reach, y - reach, x + reach, y + reach, false};
    if (limit_ > 0) {
        if (x <= -limit_) box.left = -kEndless;
        if (x >= limit_) box.right = kEndless;
        if (y <= -limit_) box.top = -kEndless;
        if (y >= limit_) box.bottom = kEndless;
    }
    return box;
}

void BoundsDevice::Add(double x, double y, double reach) {
    shape_ = Joined(shape_, PointBox(x, y, reach));
}

void BoundsDevice::AddRect(DevRect rect, double reach) {
    Add(rect.left, rect.top, reach);
    Add(rect.right, rect.bottom, reach);
}

void BoundsDevice::Commit() {
    if (shape_.empty) return;
    bounds_ = Joined(bounds_, shape_);
    if (pieceGap_ > 0) KeepPiece(shape_);
    // Most drawings measured watch no window: they pay nothing for it.
    if (!windows_.empty()) Meet(shape_);
    shape_ = DevBounds{};
}

void BoundsDevice::Meet(const DevBounds& box) {
    for (size_t i = 0; i < windows_.size(); ++i) {
        const DevBounds& w = windows_[i];
        if (box.left <= w.right && w.left <= box.right && box.top <= w.bottom &&
            w.top <= box.bottom) {
            met_[i] = true;
        }
    }
}

void BoundsDevice::MeetLine(DevPoint from, DevPoint to, double reach) {
    // The part of the line inside each window widened by the pen: what is
    // left of it after cutting it at each side (t from 0 at `from` to 1).
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    for (size_t i = 0; i < windows_.size(); ++i) {
        if (met_[i]) continue;
        const DevBounds& w = windows_[i];
        double t0 = 0;
        double t1 = 1;
        // Keeps the t where p t <= q.
        const auto cut = [&](double p, double q) {
            if (p == 0) return q >= 0;
            const double t = q / p;
            if (p < 0) t0 = std::max(t0, t);
            if (p > 0) t1 = std::min(t1, t);
            return t0 <= t1;
        };
        met_[i] = cut(-dx, from.x - (w.left - reach)) && cut(dx, w.right + reach - from.x) &&
                  cut(-dy, from.y - (w.top - reach)) && cut(dy, w.bottom + reach - from.y);
    }
}

void BoundsDevice::KeepPiece(DevBounds box) {
    // Most shapes lie within the piece the one before them joined.
    if (!pieces_.empty()) {
        const DevBounds& last = pieces_.back();
        if (box.left >= last.left && box.right <= last.right && box.top >= last.top &&
            box.bottom <= last.bottom) {
            return;
        }
    }
    // A shape near a piece joins it, and the grown piece takes in every other
    // piece it now comes near.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (Apart(pieces_[i], box) > pieceGap_) continue;
            box = Joined(box, pieces_[i]);
            pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
            grew = true;
            break;
        }
    }
    if (pieces_.size() >= kMostPieces) {
        // So many pieces apart from each other: the shape joins the nearest,
        // which keeps what was drawn inside the pieces.
        const auto nearest = std::min_element(
            pieces_.begin(), pieces_.end(),
            [&](const DevBounds& a, const DevBounds& b) { return Apart(a, box) < Apart(b, box); });
        box = Joined(box, *nearest);
        pieces_.erase(nearest);
    }
    pieces_.push_back(box);
}

void BoundsDevice::AddLine(DevPoint from, DevPoint to, double reach) {
    // The box takes in the whole line, the pieces only its ends: a line
    // drawn out to a mark at a mistyped level leaves the mark a piece of its
    // own instead of making one of all the paper it crosses.
    const DevBounds start = PointBox(from.x, from.y, reach);
    const DevBounds end = PointBox(to.x, to.y, reach);
    bounds_ = Joined(bounds_, Joined(start, end));
    if (!windows_.empty()) MeetLine(from, to, reach);
    if (pieceGap_ > 0) {
        KeepPiece(start);
        KeepPiece(end);
    }
}

void BoundsDevice::DoLine(const DevPen& pen, DevPoint from, DevPoint to) {
    AddLine(from, to, pen.width);
}

void BoundsDevice::DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) AddLine(points[i], points[i + 1], pen.width);
}

void BoundsDevice::DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int, int) {
    DoLine(pen, from, to);
}

void BoundsDevice::DoRectangle(const DevPen& pen, const DevBrush&, DevRect rect) {
    AddRect(rect, pen.width);
    Commit();
}

void BoundsDevice::DoEllipse(const DevPen& pen, const DevBrush&, DevRect box) {
    AddRect(box, pen.width);
    Commit();
}

void BoundsDevice::DoArc(const DevPen& pen, DevRect box, double, double) {
    AddRect(box, pen.width);
    Commit();
}

void BoundsDevice::DoPolygon(const DevPen& pen, const DevBrush&,
                             const std::vector<DevPoint>& points) {
    // A polygon is filled: it covers all it encloses.
    for (const DevPoint& p : points) Add(p.x, p.y, pen.width);
    Commit();
}

void BoundsDevice::DoStretchImage(DevRect dest, const DevImage&, DevRect, RasterOp) {
    AddRect(dest, 1);
    Commit();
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
    Commit();
}

void BoundsDevice::DoDrawText(DevRect rect, std::string_view, int, const TextLayout& layout) {
    AddRect(rect, 0);
    const int height = TextMetrics().height;
    for (const TextLine& line : layout.lines) {
        const DevSize size = TextExtent(line.text);
        AddCell(line.x, line.y, 0, 0, size.cx, std::max(size.cy, height));
    }
    Commit();
}
