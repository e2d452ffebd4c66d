#include "platform/qpainterdevice.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/colorvalue.h"
#include "platform/imageoverlay.h"
#include "platform/qtext.h"

namespace {

QColor ToQColor(DevColor c) { return QColorOfValue(static_cast<long>(c)); }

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

// Hatch lines are spaced in device pixels; `scale` (the device resolution
// over the screen's 96) keeps their spacing on paper as on the screen.
QBrush ToQBrush(const DevBrush& brush, double scale) {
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
    QBrush q(ToQColor(brush.color), style);
    if (style != Qt::SolidPattern && scale > 1.0) q.setTransform(QTransform::fromScale(scale, scale));
    return q;
}

QRect OutlineRect(DevRect r) {
    // The outline of a one-pixel pen lies on the edges' inner pixels.
    return QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
}

QRectF CurveBox(DevRect r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRectF BoundingBox(DevPoint a, DevPoint b) {
    return QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                  QPointF(std::max(a.x, b.x), std::max(a.y, b.y)));
}

QRectF BoundingBox(const std::vector<DevPoint>& points) {
    if (points.empty()) return {};
    DevPoint low = points[0];
    DevPoint high = points[0];
    for (const DevPoint& p : points) {
        low = DevPoint{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = DevPoint{std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return BoundingBox(low, high);
}

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Control characters are laid out differently by a text layout than by a
// plain drawText; such texts keep the plain path.
bool HasControlBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

// What a font has measured and shaped of one text.
struct QPainterDevice::ShapedText {
    double width = -1;  // the advance, once measured
    bool shaped = false;
    double baseline = 0;  // of the glyph runs, below the top of their line
    QList<QGlyphRun> runs;
};

// A font made for drawing, with what it has measured and shaped. Fonts are
// kept for the thread's life rather than the device's: the view makes a new
// device for every paint, and scrolling repaints the same texts over and over.
struct QPainterDevice::MadeFont {
    QFont font;
    QFontMetricsF metrics;
    // Asked of the metrics once: each asking looks the font engine up again.
    double height = 0;
    double ascent = 0;
    std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>> texts;
};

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
    QPaintEngine* engine = painter_.paintEngine();
    QPaintDevice* device = painter_.device();
    transform_ = painter_.deviceTransform();
    rasterScreen_ = engine != nullptr && device != nullptr &&
                    engine->type() == QPaintEngine::Raster &&
                    transform_.type() <= QTransform::TxTranslate;
    batching_ = engine != nullptr && engine->type() == QPaintEngine::Pdf &&
                transform_.type() <= QTransform::TxTranslate;
    if (rasterScreen_) {
        QRectF area(0, 0, device->width(), device->height());
        if (const QRegion exposed = engine->systemClip(); !exposed.isEmpty()) {
            area &= QRectF(exposed.boundingRect());
        }
        visible_ = transform_.inverted().mapRect(area);
    }
}

QPainterDevice::~QPainterDevice() { Flush(); }

void QPainterDevice::Prepare(const DevPen& pen, const DevBrush& brush) {
    // A page sets the same pen and brush for shape after shape; making Qt's
    // pen and brush anew for each costs more than drawing a short line, and
    // a PDF writes the whole pen again each time it is set.
    if (pen_ != pen) {
        const QPen q = ToQPen(pen);
        painter_.setPen(q);
        pen_ = pen;
        // A text may draw with a plain solid pen of its colour.
        penColor_.reset();
        if (q.style() == Qt::SolidLine) penColor_ = q.color();
    }
    if (brush_ != brush) {
        painter_.setBrush(ToQBrush(brush, dpiY_ / 96.0));
        brush_ = brush;
    }
    const bool opaque = !TransparentBackground();
    if (opaque_ != opaque) {
        painter_.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(QBrush(Qt::white));
        opaque_ = opaque;
    }
}

bool QPainterDevice::Batches(const DevPen& pen) const {
    return batching_ && pen.style == kPenSolid && painter_.deviceTransform() == transform_;
}

void QPainterDevice::Flush() {
    if (batchBoxes_.empty()) return;
    Prepare(batchPen_, DevBrush::None());
    for (const QLineF& line : batchAxis_) painter_.drawLine(line);
    if (!batchPath_.isEmpty()) painter_.drawPath(batchPath_);
    batchAxis_.clear();
    batchPath_.clear();
    batchBoxes_.clear();
}

void QPainterDevice::FlushUnder(const QRectF& box) {
    for (const QRectF& line : batchBoxes_) {
        if (line.intersects(box)) {
            Flush();
            return;
        }
    }
}

void QPainterDevice::DoLine(const DevPen& pen, DevPoint from, DevPoint to) {
    if (OutOfSight(BoundingBox(from, to), pen.width)) return;
    if (!(from == to) && Batches(pen)) {
        if (!(pen == batchPen_)) Flush();
        batchPen_ = pen;
        const QPointF a(from.x, from.y);
        const QPointF b(to.x, to.y);
        if (from.x == to.x || from.y == to.y) {
            // A line along an axis stays a path of its own, which viewers
            // snap to their pixels; one that goes on from the last one in
            // its direction lengthens it.
            if (!batchAxis_.empty() && batchAxis_.back().p2() == a) {
                const QPointF d1 = a - batchAxis_.back().p1();
                const QPointF d2 = b - a;
                if (d1.x() * d2.y() == d1.y() * d2.x() && d1.x() * d2.x() + d1.y() * d2.y() > 0) {
                    batchAxis_.back().setP2(b);
                } else {
                    batchAxis_.emplace_back(a, b);
                }
            } else {
                batchAxis_.emplace_back(a, b);
            }
        } else {
            // The others are one path, a line that goes on from where the
            // last one ended continuing its polyline.
            if (batchPath_.elementCount() == 0 || batchPath_.currentPosition() != a) {
                batchPath_.moveTo(a);
            }
            batchPath_.lineTo(b);
        }
        const double reach = pen.width / 2.0 + 1;
        batchBoxes_.push_back(BoundingBox(from, to).adjusted(-reach, -reach, reach, reach));
        return;
    }
    FlushUnder(BoundingBox(from, to).adjusted(-pen.width, -pen.width, pen.width, pen.width));
    Prepare(pen, DevBrush::None());
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void QPainterDevice::DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash,
                                  int gap) {
    // One stroke with the pattern instead of a line per dash: a page of grid
    // lines stays a few thousand strokes. Qt measures a dash pattern in pen
    // widths and starts it with a dash at the first point, cutting the last
    // one at the end point.
    if (OutOfSight(BoundingBox(from, to), pen.width)) return;
    FlushUnder(BoundingBox(from, to).adjusted(-pen.width, -pen.width, pen.width, pen.width));
    Prepare(pen, DevBrush::None());
    QPen q = painter_.pen();
    const qreal width = std::max(1, pen.width);
    q.setDashPattern({dash / width, gap / width});
    q.setDashOffset(0);
    painter_.setPen(q);
    // The painter's pen is no shapes' pen now, nor one a text may use.
    pen_.reset();
    penColor_.reset();
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QPainterDevice::DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) {
    if (OutOfSight(BoundingBox(points), pen.width)) return;
    FlushUnder(BoundingBox(points).adjusted(-pen.width, -pen.width, pen.width, pen.width));
    Prepare(pen, DevBrush::None());
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const DevPoint& p : points) polygon << QPoint(p.x, p.y);
    painter_.drawPolyline(polygon);
}

void QPainterDevice::DoRectangle(const DevPen& pen, const DevBrush& brush, DevRect rect) {
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return;
    if (OutOfSight(CurveBox(rect), pen.width)) return;
    FlushUnder(CurveBox(rect).adjusted(-pen.width, -pen.width, pen.width, pen.width));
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
    if (OutOfSight(CurveBox(box), pen.width)) return;
    FlushUnder(CurveBox(box).adjusted(-pen.width, -pen.width, pen.width, pen.width));
    Prepare(pen, brush);
    painter_.drawEllipse(CurveBox(box));
}

void QPainterDevice::DoArc(const DevPen& pen, DevRect box, double startDegrees,
                           double sweepDegrees) {
    if (box.right - box.left < 1 || box.bottom - box.top < 1) return;
    if (OutOfSight(CurveBox(box), pen.width)) return;
    FlushUnder(CurveBox(box).adjusted(-pen.width, -pen.width, pen.width, pen.width));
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
    if (OutOfSight(BoundingBox(points), pen.width)) return;
    FlushUnder(BoundingBox(points).adjusted(-pen.width, -pen.width, pen.width, pen.width));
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
    FlushUnder(target.adjusted(-1, -1, 1, 1));
    const QRectF from(source.left, source.top, source.right - source.left,
                      source.bottom - source.top);
    if (op == RasterOp::And) {
        DrawImageAnded(painter_, target, qimage, from);
        return;
    }
    painter_.drawImage(target, qimage, from);
}

bool QPainterDevice::DoSelectFont(const FontSpec& font) {
    using FontKey = std::tuple<std::string, int, bool, int, int>;
    thread_local auto* fonts = new std::map<FontKey, std::shared_ptr<MadeFont>>();
    QPaintDevice* device = painter_.device();
    // The metrics depend on the device's resolution, the default height on
    // the device's.
    FontKey key{faceMapper_ ? faceMapper_(font.face) : font.face, font.height, font.underline,
                dpiY_, device != nullptr ? device->logicalDpiY() : 0};
    if (const auto found = fonts->find(key); found != fonts->end()) {
        made_ = found->second;
        qfont_ = made_->font;
        return true;
    }
    const std::string& face = std::get<0>(key);
    QFont q;
    if (!face.empty()) q.setFamilies({ToQString(face)});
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
        const double measured = QFontMetricsF(q, device).height();
        if (measured > 0) {
            q.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * cell / measured))));
        }
    }
    qfont_ = q;
    // A session meets a few dozen fonts; the bound is only against a runaway.
    if (fonts->size() >= 256) fonts->clear();
    const QFontMetricsF metrics(q, device);
    made_ = std::make_shared<MadeFont>(MadeFont{q, metrics, metrics.height(), metrics.ascent(), {}});
    fonts->emplace(std::move(key), made_);
    return true;
}

const QFontMetricsF& QPainterDevice::Metrics() {
    if (made_) return made_->metrics;
    if (!metrics_) metrics_.emplace(qfont_, painter_.device());
    return *metrics_;
}

double QPainterDevice::LineHeight() { return made_ ? made_->height : Metrics().height(); }

double QPainterDevice::Ascent() { return made_ ? made_->ascent : Metrics().ascent(); }

QPainterDevice::ShapedText* QPainterDevice::Shaped(std::string_view text) {
    if (!made_) return nullptr;
    auto& texts = made_->texts;
    if (const auto found = texts.find(text); found != texts.end()) return &found->second;
    // A long print job meets many texts; the cache is only worth its memory
    // for the ones a page repeats.
    if (texts.size() >= 4096) texts.clear();
    return &texts.emplace(std::string(text), ShapedText{}).first->second;
}

double QPainterDevice::Advance(std::string_view text, ShapedText* shaped) {
    if (shaped == nullptr) return Metrics().horizontalAdvance(ToQString(text));
    if (shaped->width < 0) shaped->width = Metrics().horizontalAdvance(ToQString(text));
    return shaped->width;
}

bool QPainterDevice::OutOfSight(const QRectF& box, double margin) const {
    if (!rasterScreen_ || painter_.deviceTransform() != transform_) return false;
    // intersects() finds nothing in a box of no width, as a straight line's is.
    margin += 2;
    return !box.adjusted(-margin, -margin, margin, margin).intersects(visible_);
}

bool QPainterDevice::VisibleArea(DevRect& area) const {
    if (!rasterScreen_ || painter_.deviceTransform() != transform_) return false;
    // Kept within int, as far off as a painter's translation may reach.
    auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    area = DevRect{pixel(std::floor(visible_.left())), pixel(std::floor(visible_.top())),
                   pixel(std::ceil(visible_.right())), pixel(std::ceil(visible_.bottom()))};
    return true;
}

void QPainterDevice::DrawTurnedText(int x, int y, double dx, double dy, std::string_view text,
                                    ShapedText* shaped, double width) {
    const double height = LineHeight();
    const bool turned = Font().escapement % 3600 != 0;
    if (!turned) {
        dx += x;
        dy += y;
        // Left-aligned texts are not measured to be drawn, so until a text
        // has been measured only its height and left edge tell where it is.
        if (width < 0 && shaped != nullptr) width = shaped->width;
        const QRectF cell(dx, dy, width >= 0 ? width : 1e9, height);
        // Glyphs may reach a little beyond their cell.
        if (OutOfSight(cell, cell.height())) return;
    }
    if (!rasterScreen_ && painter_.hasClipping()) {
        // A page clips away what belongs to other pages, but a PDF would
        // still carry such a text, invisible, where a search finds it: a
        // text whose cell lies wholly outside the clip is not written.
        const QRectF clip = painter_.clipBoundingRect();
        if (!TextCell(x, y, dx, dy, width >= 0 ? width : 1e9).intersects(clip)) return;
        if (width < 0) width = Advance(text, shaped);
        if (!TextCell(x, y, dx, dy, width).intersects(clip)) return;
    }
    if (turned) {
        painter_.save();
        painter_.translate(x, y);
        painter_.rotate(-Font().escapement / 10.0);
    }
    if (!TransparentBackground()) {
        if (width < 0) width = Advance(text, shaped);
        painter_.fillRect(QRectF(dx, dy, width, height), Qt::white);
    }
    const QColor color = ToQColor(TextColor());
    if (penColor_ != color) {
        painter_.setPen(QPen(color));
        pen_.reset();
        penColor_ = color;
    }
    // The cell is filled above when the background is opaque; the painter's
    // own mode may still be opaque from an earlier shape and must not box a
    // transparent text in white.
    if (opaque_ != false) {
        painter_.setBackgroundMode(Qt::TransparentMode);
        opaque_ = false;
    }
    if (shaped != nullptr && !turned && rasterScreen_ &&
        painter_.deviceTransform() == transform_ && !qfont_.underline() &&
        !HasControlBytes(text)) {
        // The glyphs a plain drawText would shape anew on every paint.
        if (!shaped->shaped) {
            QTextLayout layout(ToQString(text), qfont_, painter_.device());
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid()) line.setPosition(QPointF(0, 0));
            layout.endLayout();
            shaped->baseline = line.isValid() ? line.ascent() : 0;
            shaped->runs = layout.glyphRuns();
            shaped->shaped = true;
        }
        const QPointF origin(dx, dy + Ascent() - shaped->baseline);
        for (const QGlyphRun& run : shaped->runs) painter_.drawGlyphRun(origin, run);
    } else {
        // Setting a font makes a copy of it for the device: only on a change.
        if (!fontSet_ || textFont_ != made_.get()) {
            painter_.setFont(qfont_);
            fontSet_ = true;
            textFont_ = made_.get();
        }
        painter_.drawText(QPointF(dx, dy + Ascent()), ToQString(text));
    }
    if (turned) {
        painter_.restore();
        PainterStateChanged();
    }
}

QRectF QPainterDevice::TextCell(int x, int y, double dx, double dy, double width) {
    const bool turned = Font().escapement % 3600 != 0;
    if (!turned) return QRectF(dx, dy, width, LineHeight());
    return QTransform()
        .translate(x, y)
        .rotate(-Font().escapement / 10.0)
        .mapRect(QRectF(dx, dy, width, LineHeight()));
}

void QPainterDevice::DoTextOut(int x, int y, std::string_view text) {
    const int align = TextAlign();
    if (rasterScreen_ && Font().escapement % 3600 == 0) {
        // A text whose line lies above or below the visible area is left
        // out before it is looked up or measured: a long log on the screen
        // writes most of its texts out of sight.
        const double height = LineHeight();
        double top = y;
        if ((align & kAlignBaseline) == kAlignBaseline) {
            top -= Ascent();
        } else if (align & kAlignBottom) {
            top -= height;
        }
        if (OutOfSight(QRectF(visible_.left(), top, 1, height), height)) return;
    }
    ShapedText* shaped = Shaped(text);
    double dx = 0;
    double width = -1;
    // Left-aligned texts need no width: shaping a text only to measure it
    // costs as much again as drawing it.
    if ((align & kAlignCenter) == kAlignCenter) {
        width = Advance(text, shaped);
        dx = -width / 2;
    } else if (align & kAlignRight) {
        width = Advance(text, shaped);
        dx = -width;
    }
    double dy = 0;
    if ((align & kAlignBaseline) == kAlignBaseline) {
        dy = -Ascent();
    } else if (align & kAlignBottom) {
        dy = -LineHeight();
    }
    if (!batchBoxes_.empty()) {
        if (width < 0) width = Advance(text, shaped);
        const bool turned = Font().escapement % 3600 != 0;
        const QRectF cell = TextCell(x, y, turned ? dx : x + dx, turned ? dy : y + dy, width);
        // Glyphs may reach a little beyond their cell.
        const double reach = LineHeight() / 2;
        FlushUnder(cell.adjusted(-reach, -reach, reach, reach));
    }
    DrawTurnedText(x, y, dx, dy, text, shaped, width);
}

void QPainterDevice::DoDrawText(DevRect rect, std::string_view text, int format,
                                const TextLayout& layout) {
    const bool clip = !(format & kDtNoClip);
    // Clipped to a box that cannot show, the text draws nothing; setting up
    // and dropping the clip costs more than the text.
    if (clip && OutOfSight(CurveBox(NormalizedRect(rect)), 0)) return;
    // The lines that wait are drawn under the clip they were given, never
    // under the text box's own.
    if (clip) {
        const DevRect r = NormalizedRect(rect);
        FlushUnder(QRectF(r.left - 1, r.top - 1, r.right - r.left + 2, r.bottom - r.top + 2));
    } else {
        Flush();
    }
    if (clip) {
        painter_.save();
        const DevRect r = NormalizedRect(rect);
        painter_.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             HasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    for (const TextLine& line : layout.lines) {
        DrawTurnedText(line.x, line.y, 0, 0, line.text, Shaped(line.text));
    }
    if (clip) {
        painter_.restore();
        PainterStateChanged();
    }
}

DevSize QPainterDevice::DoTextExtent(std::string_view text) {
    return DevSize{static_cast<int>(std::lround(Advance(text, Shaped(text)))),
                   static_cast<int>(std::lround(LineHeight()))};
}

DevTextMetrics QPainterDevice::DoTextMetrics() {
    const QFontMetricsF& metrics = Metrics();
    const int ascent = static_cast<int>(std::lround(metrics.ascent()));
    const int descent = static_cast<int>(std::lround(metrics.descent()));
    return DevTextMetrics{ascent + descent, ascent, descent,
                          static_cast<int>(std::lround(metrics.leading()))};
}

void QPainterDevice::DoClipChanged() {
    // What waits was drawn under the clip before.
    Flush();
    if (HasClip()) {
        const DevRect& r = ClipRect();
        painter_.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             Qt::ReplaceClip);
    } else {
        painter_.setClipping(false);
    }
}
