#include "platform/qpainterdevice.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "platform/imageoverlay.h"
#include "platform/qtext.h"

namespace {

QColor ToQColor(DevColor c) {
    return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                  static_cast<int>((c >> 16) & 0xff));
}

QPen ToQPen(const DevPen& pen) {
    if (pen.style == kPenNull) return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.color));
    q.setWidth(pen.width);
    if (pen.width > 1) {
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    } else {
        // One-pixel lines leave out their end pixel, as lines joined end to
        // start expect.
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
    }
    // Styled pens are one pixel wide (EffectivePen), so the pattern is in pixels.
    switch (pen.style) {
        case kPenDash:
            q.setDashPattern({18, 6});
            break;
        case kPenDot:
            q.setDashPattern({3, 3});
            break;
        case kPenDashDot:
            q.setDashPattern({9, 6, 3, 6});
            break;
        case kPenDashDotDot:
            q.setDashPattern({9, 3, 3, 3, 3, 3});
            break;
        default:
            break;
    }
    return q;
}

QBrush ToQBrush(const DevBrush& brush) {
    if (brush.hollow) return QBrush(Qt::NoBrush);
    Qt::BrushStyle style = Qt::SolidPattern;
    switch (brush.hatch) {
        case kHatchHorizontal:
            style = Qt::HorPattern;
            break;
        case kHatchVertical:
            style = Qt::VerPattern;
            break;
        case kHatchForwardDiagonal:
            style = Qt::FDiagPattern;
            break;
        case kHatchBackwardDiagonal:
            style = Qt::BDiagPattern;
            break;
        case kHatchCross:
            style = Qt::CrossPattern;
            break;
        case kHatchDiagonalCross:
            style = Qt::DiagCrossPattern;
            break;
        default:
            break;
    }
    return QBrush(ToQColor(brush.color), style);
}

QRect OutlineRect(DevRect r) {
    // The outline of a one-pixel pen lies on the edges' inner pixels.
    return QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
}

QRectF CurveBox(DevRect r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

QPainterDevice::QPainterDevice(QPainter& painter, int dpiX, int dpiY)
    : painter_(painter), dpiX_(dpiX), dpiY_(dpiY) {
    if (QPaintDevice* device = painter_.device()) {
        if (dpiX_ <= 0) dpiX_ = device->logicalDpiX();
        if (dpiY_ <= 0) dpiY_ = device->logicalDpiY();
    }
    if (dpiX_ <= 0) dpiX_ = 96;
    if (dpiY_ <= 0) dpiY_ = 96;
    // Before any font is selected texts use a 16-pixel face at 96 dpi.
    qfont_.setPixelSize(std::max(1, 16 * dpiY_ / 96));
}

void QPainterDevice::Prepare(const DevPen& pen, const DevBrush& brush) {
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(ToQBrush(brush));
    painter_.setBackgroundMode(TransparentBackground() ? Qt::TransparentMode : Qt::OpaqueMode);
    painter_.setBackground(QBrush(Qt::white));
}

void QPainterDevice::DoLine(const DevPen& pen, DevPoint from, DevPoint to) {
    Prepare(pen, DevBrush::None());
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void QPainterDevice::DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash,
                                  int gap) {
    // One stroke with the pattern instead of a line per dash: a page of grid
    // lines stays a few thousand strokes. Qt measures a dash pattern in pen
    // widths and starts it with a dash at the first point, cutting the last
    // one at the end point.
    Prepare(pen, DevBrush::None());
    QPen q = painter_.pen();
    const qreal width = std::max(1, pen.width);
    q.setDashPattern({dash / width, gap / width});
    q.setDashOffset(0);
    painter_.setPen(q);
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QPainterDevice::DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) {
    Prepare(pen, DevBrush::None());
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const DevPoint& p : points) polygon << QPoint(p.x, p.y);
    painter_.drawPolyline(polygon);
}

void QPainterDevice::DoRectangle(const DevPen& pen, const DevBrush& brush, DevRect rect) {
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return;
    Prepare(pen, brush);
    if (pen.style == kPenNull) {
        painter_.drawRect(
            QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    } else {
        painter_.drawRect(OutlineRect(rect));
    }
}

void QPainterDevice::DoEllipse(const DevPen& pen, const DevBrush& brush, DevRect box) {
    if (box.right - box.left < 1 || box.bottom - box.top < 1) return;
    Prepare(pen, brush);
    painter_.drawEllipse(CurveBox(box));
}

void QPainterDevice::DoArc(const DevPen& pen, DevRect box, double startDegrees,
                           double sweepDegrees) {
    if (box.right - box.left < 1 || box.bottom - box.top < 1) return;
    Prepare(pen, DevBrush::None());
    if (sweepDegrees >= 360.0) {
        painter_.drawEllipse(CurveBox(box));
        return;
    }
    painter_.drawArc(CurveBox(box), static_cast<int>(std::lround(startDegrees * 16)),
                     static_cast<int>(std::lround(sweepDegrees * 16)));
}

void QPainterDevice::DoPolygon(const DevPen& pen, const DevBrush& brush,
                               const std::vector<DevPoint>& points) {
    Prepare(pen, brush);
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const DevPoint& p : points) polygon << QPoint(p.x, p.y);
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void QPainterDevice::DoStretchImage(DevRect dest, const DevImage& image, DevRect source,
                                    RasterOp op) {
    // The device image leaves the high byte open; Qt wants it set for RGB32.
    QImage qimage(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(qimage.scanLine(y));
        const std::uint32_t* from = image.pixels.data() + static_cast<size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) row[x] = from[x] | 0xff000000u;
    }
    const DevRect d = NormalizedRect(dest);
    const QRectF target(d.left, d.top, d.right - d.left, d.bottom - d.top);
    const QRectF from(source.left, source.top, source.right - source.left,
                      source.bottom - source.top);
    if (op == RasterOp::And) {
        DrawImageAnded(painter_, target, qimage, from);
        return;
    }
    painter_.drawImage(target, qimage, from);
}

bool QPainterDevice::DoSelectFont(const FontSpec& font) {
    std::string face = faceMapper_ ? faceMapper_(font.face) : font.face;
    auto key = std::make_pair(std::move(face), font.height);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        made_ = &found->second;
        qfont_ = made_->font;
        return true;
    }
    QFont q;
    if (!key.first.empty()) q.setFamilies({ToQString(key.first)});
    q.setStyleStrategy(QFont::PreferDefault);
    q.setWeight(QFont::Normal);
    q.setUnderline(font.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    const int defaultHeight = std::max(1, 16 * dpiY_ / 96);
    if (font.height < 0) {
        q.setPixelSize(-font.height);
    } else {
        // A positive height is the cell height (ascent + descent).
        const int cell = font.height == 0 ? defaultHeight : font.height;
        q.setPixelSize(cell);
        const double measured = QFontMetricsF(q, painter_.device()).height();
        if (measured > 0) {
            q.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * cell / measured))));
        }
    }
    qfont_ = q;
    made_ = &fonts_.emplace(std::move(key), MadeFont{q, std::nullopt, {}}).first->second;
    return true;
}

const QFontMetricsF& QPainterDevice::Metrics() {
    std::optional<QFontMetricsF>& metrics = made_ ? made_->metrics : metrics_;
    if (!metrics) metrics.emplace(qfont_, painter_.device());
    return *metrics;
}

double QPainterDevice::Advance(std::string_view text, const QString* q) {
    const auto measure = [&] { return Metrics().horizontalAdvance(q ? *q : ToQString(text)); };
    if (!made_) return measure();
    if (const auto found = made_->widths.find(text); found != made_->widths.end()) {
        return found->second;
    }
    // A long print job meets many texts; the cache is only worth its memory
    // for the ones a page repeats.
    if (made_->widths.size() >= 4096) made_->widths.clear();
    const double width = measure();
    made_->widths.emplace(std::string(text), width);
    return width;
}

void QPainterDevice::DrawTurnedText(int x, int y, double dx, double dy, const QString& text,
                                    double width) {
    const QFontMetricsF& metrics = Metrics();
    const bool turned = Font().escapement % 3600 != 0;
    if (turned) {
        painter_.save();
        painter_.translate(x, y);
        painter_.rotate(-Font().escapement / 10.0);
    } else {
        dx += x;
        dy += y;
    }
    if (!TransparentBackground()) {
        if (width < 0) width = metrics.horizontalAdvance(text);
        painter_.fillRect(QRectF(dx, dy, width, metrics.height()), Qt::white);
    }
    painter_.setFont(qfont_);
    painter_.setPen(QPen(ToQColor(TextColor())));
    // The cell is filled above when the background is opaque; the painter's
    // own mode may still be opaque from an earlier shape and must not box a
    // transparent text in white.
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawText(QPointF(dx, dy + metrics.ascent()), text);
    if (turned) painter_.restore();
}

void QPainterDevice::DoTextOut(int x, int y, std::string_view text) {
    const QString q = ToQString(text);
    const QFontMetricsF& metrics = Metrics();
    const int align = TextAlign();
    double dx = 0;
    double width = -1;
    // Left-aligned texts need no width: shaping a text only to measure it
    // costs as much again as drawing it.
    if ((align & kAlignCenter) == kAlignCenter) {
        width = Advance(text, &q);
        dx = -width / 2;
    } else if (align & kAlignRight) {
        width = Advance(text, &q);
        dx = -width;
    }
    double dy = 0;
    if ((align & kAlignBaseline) == kAlignBaseline) {
        dy = -metrics.ascent();
    } else if (align & kAlignBottom) {
        dy = -metrics.height();
    }
    DrawTurnedText(x, y, dx, dy, q, width);
}

void QPainterDevice::DoDrawText(DevRect rect, std::string_view text, int format,
                                const TextLayout& layout) {
    const bool clip = !(format & kDtNoClip);
    if (clip) {
        painter_.save();
        const DevRect r = NormalizedRect(rect);
        painter_.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             HasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    for (const TextLine& line : layout.lines) {
        DrawTurnedText(line.x, line.y, 0, 0, ToQString(line.text));
    }
    if (clip) painter_.restore();
}

DevSize QPainterDevice::DoTextExtent(std::string_view text) {
    return DevSize{static_cast<int>(std::lround(Advance(text))),
                   static_cast<int>(std::lround(Metrics().height()))};
}

DevTextMetrics QPainterDevice::DoTextMetrics() {
    const QFontMetricsF& metrics = Metrics();
    const int ascent = static_cast<int>(std::lround(metrics.ascent()));
    const int descent = static_cast<int>(std::lround(metrics.descent()));
    return DevTextMetrics{ascent + descent, ascent, descent,
                          static_cast<int>(std::lround(metrics.leading()))};
}

void QPainterDevice::DoClipChanged() {
    if (HasClip()) {
        const DevRect& r = ClipRect();
        painter_.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             Qt::ReplaceClip);
    } else {
        painter_.setClipping(false);
    }
}
