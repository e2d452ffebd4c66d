#include "platform/qpainterdevice.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>

#include "platform/colorvalue.h"
#include "platform/imageoverlay.h"
#include "platform/qtext.h"

namespace {

QColor ToQColor(DevColor c) { return QColorOfValue(static_cast<long>(c)); }

// Whether a convex quadrilateral (a box, perhaps turned) and a rectangle
// share some area, more than an edge or a corner: no edge of either
// separates them.
bool MeetsRect(const QPolygonF& quad, const QRectF& rect) {
    if (quad.size() < 4) return false;
    const QPolygonF box(rect);
    const auto separated = [&](QPointF axis) {
        const auto project = [&](const QPolygonF& shape) {
            double lo = 1e300;
            double hi = -1e300;
            for (const QPointF& p : shape) {
                const double v = p.x() * axis.x() + p.y() * axis.y();
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            return std::pair{lo, hi};
        };
        const auto [a0, a1] = project(quad);
        const auto [b0, b1] = project(box);
        return a1 <= b0 || b1 <= a0;
    };
    for (const QPolygonF* shape : {&quad, &box}) {
        for (int i = 0; i < 4; ++i) {
            const QPointF edge = shape->at((i + 1) % 4) - shape->at(i);
            // A box of no width or height has an edge of no length.
            if (edge.isNull() || separated(QPointF(-edge.y(), edge.x()))) return false;
        }
    }
    return true;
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

using Edge = std::pair<QPointF, QPointF>;

// The lines as few polylines as a walk from end to end finds, each line once.
QPainterPath WalkedPath(const std::vector<Edge>& edges) {
    // Every line end, by place and then by line (a line's first end before
    // its second): the ends at one place stand together, in the order of
    // their lines.
    struct End {
        double x;
        double y;
        size_t end;  // 2 * line, + 1 for the line's second end
    };
    std::vector<End> sorted;
    sorted.reserve(2 * edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        sorted.push_back({edges[i].first.x(), edges[i].first.y(), 2 * i});
        sorted.push_back({edges[i].second.x(), edges[i].second.y(), 2 * i + 1});
    }
    std::sort(sorted.begin(), sorted.end(), [](const End& a, const End& b) {
        return std::tie(a.x, a.y, a.end) < std::tie(b.x, b.y, b.end);
    });
    // The places, numbered in that order: where each one's ends begin in
    // `sorted`, and the place of every line end.
    std::vector<size_t> placeStart;
    std::vector<size_t> placeOf(sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k) {
        if (k == 0 || sorted[k].x != sorted[k - 1].x || sorted[k].y != sorted[k - 1].y) {
            placeStart.push_back(k);
        }
        placeOf[sorted[k].end] = placeStart.size() - 1;
    }
    const size_t places = placeStart.size();
    placeStart.push_back(sorted.size());

    std::vector<char> used(edges.size(), 0);
    // The first end at each place whose line is not yet walked.
    std::vector<size_t> next(placeStart.begin(), placeStart.end() - 1);
    const auto unusedAt = [&](size_t at) -> std::optional<size_t> {
        size_t& from = next[at];
        while (from < placeStart[at + 1] && used[sorted[from].end / 2]) ++from;
        if (from == placeStart[at + 1]) return std::nullopt;
        return sorted[from].end / 2;
    };
    QPainterPath path;
    const auto walkFrom = [&](size_t start) {
        // The place's first end, as written where a walk starts there.
        const QPointF here(sorted[placeStart[start]].x, sorted[placeStart[start]].y);
        size_t at = start;
        for (std::optional<size_t> e = unusedAt(at); e; e = unusedAt(at)) {
            path.moveTo(here);
            for (; e; e = unusedAt(at)) {
                used[*e] = 1;
                const bool fromFirst = placeOf[2 * *e] == at;
                path.lineTo(fromFirst ? edges[*e].second : edges[*e].first);
                at = placeOf[fromFirst ? 2 * *e + 1 : 2 * *e];
            }
            at = start;
        }
    };
    // A walk from an end where an odd number of lines meet ends at another
    // such end; those first, then the closed rounds that are left.
    for (size_t at = 0; at < places; ++at) {
        if ((placeStart[at + 1] - placeStart[at]) % 2 == 1) walkFrom(at);
    }
    for (size_t at = 0; at < places; ++at) walkFrom(at);
    return path;
}

// The lines as two paths, those along an axis and the others. Pieces of one
// line along an axis that meet or overlap are one line (a line drawn twice
// is written once), and lines that meet end to end are walked as polylines.
// One stroke paints the union of its subpaths, so neither the order of the
// lines nor a line drawn twice changes what shows; where two lines now meet
// in a join rather than two butt ends, the join fills the corner's outer
// half-pen square. Lines along an axis keep a path without slanted ones:
// viewers snap a thin line to whole pixels only in a path whose every line
// runs along an axis, and draw it grey and thinner otherwise.
std::pair<QPainterPath, QPainterPath> JoinedLinesPaths(const std::vector<QLineF>& lines) {
    struct AxisPiece {
        bool vertical;
        double at;
        double from;
        double to;
        bool operator<(const AxisPiece& o) const {
            return std::tie(vertical, at, from, to) < std::tie(o.vertical, o.at, o.from, o.to);
        }
    };
    std::vector<AxisPiece> axis;
    std::vector<Edge> edges;
    const auto less = [](const QPointF& a, const QPointF& b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    };
    for (const QLineF& line : lines) {
        const QPointF a = line.p1();
        const QPointF b = line.p2();
        if (a.x() == b.x()) {
            axis.push_back({true, a.x(), std::min(a.y(), b.y()), std::max(a.y(), b.y())});
        } else if (a.y() == b.y()) {
            axis.push_back({false, a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
        } else {
            edges.emplace_back(less(a, b) ? a : b, less(a, b) ? b : a);
        }
    }
    std::sort(edges.begin(), edges.end(), [&](const auto& e, const auto& f) {
        return less(e.first, f.first) || (e.first == f.first && less(e.second, f.second));
    });
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(axis.begin(), axis.end());
    std::vector<Edge> along;
    for (size_t i = 0; i < axis.size();) {
        AxisPiece joined = axis[i];
        for (++i; i < axis.size() && axis[i].vertical == joined.vertical &&
                  axis[i].at == joined.at && axis[i].from <= joined.to;
             ++i) {
            joined.to = std::max(joined.to, axis[i].to);
        }
        if (joined.vertical) {
            along.emplace_back(QPointF(joined.at, joined.from), QPointF(joined.at, joined.to));
        } else {
            along.emplace_back(QPointF(joined.from, joined.at), QPointF(joined.to, joined.at));
        }
    }
    return {WalkedPath(along), WalkedPath(edges)};
}

// A font's metrics in whole pixels.
DevTextMetrics MetricsInPixels(double ascent, double descent, double leading) {
    const int up = static_cast<int>(std::lround(ascent));
    const int down = static_cast<int>(std::lround(descent));
    return DevTextMetrics{up + down, up, down, static_cast<int>(std::lround(leading))};
}

DevTextMetrics MetricsInPixels(const QFontMetricsF& metrics) {
    return MetricsInPixels(metrics.ascent(), metrics.descent(), metrics.leading());
}

// The vertical metrics of `font` at `pixels` pixels. The font configuration
// resolves each face once, at the first size asked of it; the other sizes
// are measured on a copy of that face scaled to them, which gives the same
// metrics as resolving the face again at that size, for a small part of its
// cost. Unset where the face cannot be scaled so.
struct FaceMetrics {
    double ascent;
    double descent;
    double leading;
};

std::optional<FaceMetrics> ScaledFaceMetrics(const std::string& face, const QFont& font,
                                             int pixels) {
    thread_local auto* faces = new std::unordered_map<std::string, QRawFont>();
    auto found = faces->find(face);
    if (found == faces->end()) {
        // A session meets a few faces; the bound is only against a runaway.
        if (faces->size() >= 64) faces->clear();
        QFont resolved = font;
        resolved.setPixelSize(pixels);
        found = faces->emplace(face, QRawFont::fromFont(resolved)).first;
    }
    QRawFont sized = found->second;
    if (!sized.isValid()) return std::nullopt;
    sized.setPixelSize(pixels);
    if (!sized.isValid()) return std::nullopt;
    return FaceMetrics{sized.ascent(), sized.descent(), sized.leading()};
}

// Control characters are laid out differently by a text layout than by a
// plain drawText; such texts keep the plain path.
bool HasControlBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

// Lines of one pen waiting to be drawn, with the box each covers for the
// overlap tests.
struct QPainterDevice::LineBatch {
    DevPen pen;
    std::vector<QLineF> lines;
    std::vector<QRectF> boxes;

    bool Reaches(const QRectF& box) const {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const QRectF& line) { return line.intersects(box); });
    }
};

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
    std::optional<QFontMetricsF> metrics;  // made when a text is first measured
    // Asked of the metrics once: each asking looks the font engine up again.
    double height = 0;
    double ascent = 0;
    DevTextMetrics textMetrics;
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
    if (engine != nullptr && !engine->isExtended()) {
        // A printer keeps its engine from one print to the next, and the
        // engine keeps the pen, brush and background the last print ended
        // with, while a painter begun anew starts from the defaults and
        // passes on only what differs from them: black text drawn before
        // any line would print in the colour of the last print's last line.
        // The painter's pen, brush and background go to the engine with the
        // first drawing (its clip goes with the first clip this device sets).
        engine->setDirty(QPaintEngine::DirtyPen | QPaintEngine::DirtyBrush |
                         QPaintEngine::DirtyBrushOrigin | QPaintEngine::DirtyBackground |
                         QPaintEngine::DirtyBackgroundMode);
    }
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
        // The normalised edges, so that OutOfSight decides as intersects() would.
        visibleLeft_ = std::min(visible_.left(), visible_.left() + visible_.width());
        visibleRight_ = std::max(visible_.left(), visible_.left() + visible_.width());
        visibleTop_ = std::min(visible_.top(), visible_.top() + visible_.height());
        visibleBottom_ = std::max(visible_.top(), visible_.top() + visible_.height());
        visibleEmpty_ = visibleLeft_ == visibleRight_ || visibleTop_ == visibleBottom_;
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
        dashPen_.reset();
        // A text may draw with a plain solid pen of its colour.
        penColor_.reset();
        if (q.style() == Qt::SolidLine) penColor_ = q.color();
    }
    PrepareBrush(brush);
}

void QPainterDevice::PrepareBrush(const DevBrush& brush) {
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

bool QPainterDevice::TransformUnchanged() const {
    // QTransform's own comparison is a call of its own; a page asks this for
    // every shape it draws.
    const QTransform& t = painter_.deviceTransform();
    return t.m11() == transform_.m11() && t.m12() == transform_.m12() &&
           t.m13() == transform_.m13() && t.m21() == transform_.m21() &&
           t.m22() == transform_.m22() && t.m23() == transform_.m23() &&
           t.m31() == transform_.m31() && t.m32() == transform_.m32() &&
           t.m33() == transform_.m33();
}

bool QPainterDevice::Batches(const DevPen& pen) const {
    return batching_ && pen.style == kPenSolid && TransformUnchanged();
}

std::optional<QRect> QPainterDevice::AxisLinePixels(const DevPen& pen, DevPoint from,
                                                   DevPoint to) const {
    if (!rasterScreen_ || pen.style != kPenSolid || pen.width > 1 ||
        (from.x != to.x && from.y != to.y) ||
        painter_.testRenderHint(QPainter::Antialiasing) || !TransformUnchanged()) {
        return std::nullopt;
    }
    // The raster engine's one-pixel line along an axis covers the pixels
    // from its lower end up to, not including, its upper end, whichever way
    // it runs; one of no length its one pixel. Filling them leaves the same
    // pixels at half the cost of stroking.
    if (from == to) return QRect(from.x, from.y, 1, 1);
    if (from.y == to.y) return QRect(std::min(from.x, to.x), from.y, std::abs(to.x - from.x), 1);
    return QRect(from.x, std::min(from.y, to.y), 1, std::abs(to.y - from.y));
}

std::optional<DevColor> QPainterDevice::TextInk() const {
    // An opaque text fills its cell white.
    if (!TransparentBackground()) return std::nullopt;
    return TextColor();
}

std::optional<DevColor> QPainterDevice::Ink(const DevPen& pen, const DevBrush& brush) const {
    // A styled pen's gaps are filled with the background when it is opaque.
    if (!brush.hollow || pen.style == kPenNull) return std::nullopt;
    if (pen.style != kPenSolid && !TransparentBackground()) return std::nullopt;
    return pen.color;
}

void QPainterDevice::Flush() {
    if (batches_.empty()) return;
    std::vector<LineBatch> batches;
    batches.swap(batches_);
    for (const LineBatch& batch : batches) {
        Prepare(batch.pen, DevBrush::None());
        const auto [along, slanted] = JoinedLinesPaths(batch.lines);
        if (!along.isEmpty()) painter_.drawPath(along);
        if (!slanted.isEmpty()) painter_.drawPath(slanted);
    }
}

void QPainterDevice::FlushUnder(const QRectF& box, std::optional<DevColor> ink) {
    for (const LineBatch& batch : batches_) {
        // Lines and a shape of one colour leave the same ink in either order.
        if (ink && batch.pen.color == *ink) continue;
        if (batch.Reaches(box)) {
            Flush();
            return;
        }
    }
}

void QPainterDevice::SyncClip() {
    if (!clipAsked_) return;
    clipAsked_ = false;
    const std::optional<DevRect> wanted =
        HasClip() ? std::optional<DevRect>(ClipRect()) : std::nullopt;
    if (paintedClipKnown_ && paintedClip_ == wanted) return;
    // What waits was drawn under the clip before.
    Flush();
    if (wanted) {
        const DevRect& r = *wanted;
        painter_.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             Qt::ReplaceClip);
    } else {
        painter_.setClipping(false);
    }
    paintedClipKnown_ = true;
    paintedClip_ = wanted;
}

void QPainterDevice::AddWaitingLine(const DevPen& pen, DevPoint from, DevPoint to) {
    const double reach = pen.width / 2.0 + 1;
    const QRectF box = BoundingBox(from, to).adjusted(-reach, -reach, reach, reach);
    // The line joins its pen's batch unless a line of another colour that
    // waits in a later batch crosses it: joining would draw it under that
    // line rather than over it.
    auto batch = batches_.end();
    for (auto it = batches_.end(); it != batches_.begin();) {
        --it;
        if (it->pen == pen) {
            batch = it;
            break;
        }
        if (it->pen.color != pen.color && it->Reaches(box)) break;
    }
    if (batch == batches_.end()) {
        // A page has a handful of pens; the bound keeps the overlap tests short.
        if (batches_.size() >= 16) Flush();
        batches_.push_back(LineBatch{pen, {}, {}});
        batch = std::prev(batches_.end());
    }
    batch->lines.emplace_back(QPointF(from.x, from.y), QPointF(to.x, to.y));
    batch->boxes.push_back(box);
}

void QPainterDevice::DoLine(const DevPen& pen, DevPoint from, DevPoint to) {
    if (OutOfSight(BoundingBox(from, to), pen.width)) return;
    if (!(from == to) && Batches(pen)) {
        SyncClip();
        AddWaitingLine(pen, from, to);
        return;
    }
    if (const std::optional<QRect> pixels = AxisLinePixels(pen, from, to)) {
        SyncClip();
        painter_.fillRect(*pixels, ToQColor(pen.color));
        return;
    }
    FlushUnder(BoundingBox(from, to).adjusted(-pen.width, -pen.width, pen.width, pen.width),
               Ink(pen, DevBrush::None()));
    SyncClip();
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
    FlushUnder(BoundingBox(from, to).adjusted(-pen.width, -pen.width, pen.width, pen.width),
               TransparentBackground() ? Ink(pen, DevBrush::None()) : std::nullopt);
    SyncClip();
    const std::tuple<DevPen, int, int> dashed{pen, dash, gap};
    if (dashPen_ != dashed) {
        Prepare(pen, DevBrush::None());
        QPen q = painter_.pen();
        const qreal width = std::max(1, pen.width);
        q.setDashPattern({dash / width, gap / width});
        q.setDashOffset(0);
        painter_.setPen(q);
        // The painter's pen is no shapes' pen now, nor one a text may use;
        // the next dashed line of this pattern keeps it.
        pen_.reset();
        penColor_.reset();
        dashPen_ = dashed;
    } else {
        // The pen is set already; setting it again would write it again.
        PrepareBrush(DevBrush::None());
    }
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QPainterDevice::DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) {
    if (OutOfSight(BoundingBox(points), pen.width)) return;
    FlushUnder(BoundingBox(points).adjusted(-pen.width, -pen.width, pen.width, pen.width),
               Ink(pen, DevBrush::None()));
    SyncClip();
    Prepare(pen, DevBrush::None());
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const DevPoint& p : points) polygon << QPoint(p.x, p.y);
    painter_.drawPolyline(polygon);
}

void QPainterDevice::DoRectangle(const DevPen& pen, const DevBrush& brush, DevRect rect) {
    if (rect.right - rect.left < 1 || rect.bottom - rect.top < 1) return;
    if (OutOfSight(CurveBox(rect), pen.width)) return;
    FlushUnder(CurveBox(rect).adjusted(-pen.width, -pen.width, pen.width, pen.width),
               Ink(pen, brush));
    SyncClip();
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
    FlushUnder(CurveBox(box).adjusted(-pen.width, -pen.width, pen.width, pen.width),
               Ink(pen, brush));
    SyncClip();
    if (DrawEllipseStamp(pen, brush, box)) return;
    Prepare(pen, brush);
    DrawEllipsePath(CurveBox(box));
}

void QPainterDevice::DrawEllipsePath(const QRectF& box) {
    // Qt writes an ellipse as four curves. The marks of a page are small:
    // two or three curves stay within a 1200th of an inch of the ellipse
    // there (the largest distance of a curve over a half and a third of the
    // round from the true one is 1.84% and 0.155% of the radius).
    const double radius = std::max(box.width(), box.height()) / 2;
    const double within = dpiY_ / 1200.0;
    int curves = 4;
    if (radius * 0.0184 <= within) {
        curves = 2;
    } else if (radius * 0.00155 <= within) {
        curves = 3;
    }
    if (!batching_ || curves == 4) {
        painter_.drawEllipse(box);
        return;
    }
    const QPointF centre = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    const double step = 2 * std::numbers::pi / curves;
    // The handles of a curve over `step` of the round, in radii.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    const auto at = [&](double a) {
        return centre + QPointF(rx * std::cos(a), -ry * std::sin(a));
    };
    const auto along = [&](double a) { return QPointF(-rx * std::sin(a), -ry * std::cos(a)); };
    QPainterPath path;
    path.moveTo(at(0));
    for (int k = 0; k < curves; ++k) {
        const double a0 = k * step;
        const double a1 = (k + 1) * step;
        path.cubicTo(at(a0) + handle * along(a0), at(a1) - handle * along(a1), at(a1));
    }
    path.closeSubpath();
    painter_.drawPath(path);
}

bool QPainterDevice::DrawEllipseStamp(const DevPen& pen, const DevBrush& brush, DevRect box) {
    // Qt strokes a pen wider than a pixel through its general path stroker,
    // which costs a page of marks more than all its lines. Rasterised
    // without antialiasing, the ellipse covers the same pixels wherever its
    // box lies on whole pixels (for pens up to two pixels wide; wider ones
    // may differ by a pixel), and its pixels are opaque or untouched, so
    // the image of one drawn once leaves the same page.
    const QBrush qbrush = ToQBrush(brush, dpiY_ / 96.0);
    if (!rasterScreen_ || pen.style != kPenSolid || pen.width > 2 ||
        (qbrush.style() != Qt::NoBrush && qbrush.style() != Qt::SolidPattern) ||
        painter_.testRenderHint(QPainter::Antialiasing) ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_.opacity() != 1.0 || !TransformUnchanged()) {
        return false;
    }
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Marks are small; a large ellipse is drawn as it is.
    if (width > 256 || height > 256) return false;
    using StampKey = std::tuple<int, int, int, DevColor, bool, DevColor>;
    thread_local auto* stamps = new std::map<StampKey, QImage>();
    const StampKey key{width, height, pen.width, pen.color, brush.hollow, brush.color};
    const int pad = pen.width + 2;
    auto found = stamps->find(key);
    if (found == stamps->end()) {
        // A page has a handful of marks; the bound is only against a runaway.
        if (stamps->size() >= 256) stamps->clear();
        QImage stamp(width + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        QPainter painter(&stamp);
        painter.setPen(ToQPen(pen));
        painter.setBrush(qbrush);
        painter.drawEllipse(QRectF(pad, pad, width, height));
        painter.end();
        found = stamps->emplace(key, std::move(stamp)).first;
    }
    painter_.drawImage(QPoint(box.left - pad, box.top - pad), found->second);
    return true;
}

void QPainterDevice::DoArc(const DevPen& pen, DevRect box, double startDegrees,
                           double sweepDegrees) {
    if (box.right - box.left < 1 || box.bottom - box.top < 1) return;
    if (OutOfSight(CurveBox(box), pen.width)) return;
    FlushUnder(CurveBox(box).adjusted(-pen.width, -pen.width, pen.width, pen.width),
               Ink(pen, DevBrush::None()));
    SyncClip();
    if (sweepDegrees >= 360.0 && DrawEllipseStamp(pen, DevBrush::None(), box)) return;
    Prepare(pen, DevBrush::None());
    if (sweepDegrees >= 360.0) {
        DrawEllipsePath(CurveBox(box));
        return;
    }
    painter_.drawArc(CurveBox(box), static_cast<int>(std::lround(startDegrees * 16)),
                     static_cast<int>(std::lround(sweepDegrees * 16)));
}

void QPainterDevice::DoPolygon(const DevPen& pen, const DevBrush& brush,
                               const std::vector<DevPoint>& points) {
    if (OutOfSight(BoundingBox(points), pen.width)) return;
    FlushUnder(BoundingBox(points).adjusted(-pen.width, -pen.width, pen.width, pen.width),
               Ink(pen, brush));
    SyncClip();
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
    SyncClip();
    const QRectF from(source.left, source.top, source.right - source.left,
                      source.bottom - source.top);
    if (op == RasterOp::And) {
        DrawImageAnded(painter_, target, qimage, from);
        return;
    }
    painter_.drawImage(target, qimage, from);
}

bool QPainterDevice::DoSelectFont(const FontSpec& font) {
    selected_ = font;
    selectedFace_ = faceMapper_ ? faceMapper_(font.face) : font.face;
    return true;
}

void QPainterDevice::MakeSelectedFont() {
    if (!selected_) return;
    const FontSpec font = *selected_;
    selected_.reset();
    using FontKey = std::tuple<std::string, int, bool, int, int>;
    thread_local auto* fonts = new std::map<FontKey, std::shared_ptr<MadeFont>>();
    QPaintDevice* device = painter_.device();
    // The metrics depend on the device's resolution, the default height on
    // the device's.
    FontKey key{std::move(selectedFace_), font.height, font.underline, dpiY_,
                device != nullptr ? device->logicalDpiY() : 0};
    if (const auto found = fonts->find(key); found != fonts->end()) {
        made_ = found->second;
        qfont_ = made_->font;
        return;
    }
    const std::string& face = std::get<0>(key);
    QFont q;
    if (!face.empty()) q.setFamilies({ToQString(face)});
    q.setStyleStrategy(QFont::PreferDefault);
    q.setWeight(QFont::Normal);
    q.setUnderline(font.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    // The metrics of `sized` at its pixel size, scaled from the face where
    // it can be, else by resolving `sized` itself.
    const auto metricsOf = [&](const QFont& sized) {
        if (const auto scaled = ScaledFaceMetrics(face, sized, sized.pixelSize())) return *scaled;
        const QFontMetricsF metrics(sized, device);
        return FaceMetrics{metrics.ascent(), metrics.descent(), metrics.leading()};
    };
    const int defaultHeight = std::max(1, 16 * dpiY_ / 96);
    if (font.height < 0) {
        q.setPixelSize(-font.height);
    } else {
        // A positive height is the cell height (ascent + descent).
        const int cell = font.height == 0 ? defaultHeight : font.height;
        q.setPixelSize(cell);
        const FaceMetrics atCell = metricsOf(q);
        const double measured = atCell.ascent + atCell.descent;
        if (measured > 0) {
            q.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * cell / measured))));
        }
    }
    qfont_ = q;
    // A session meets a few dozen fonts; the bound is only against a runaway.
    if (fonts->size() >= 256) fonts->clear();
    const FaceMetrics m = metricsOf(q);
    // The font itself is resolved when a text is measured or drawn in it.
    made_ = std::make_shared<MadeFont>(MadeFont{q, std::nullopt, m.ascent + m.descent, m.ascent,
                                                MetricsInPixels(m.ascent, m.descent, m.leading),
                                                {}});
    fonts->emplace(std::move(key), made_);
}

const QFontMetricsF& QPainterDevice::Metrics() {
    MakeSelectedFont();
    if (made_) {
        if (!made_->metrics) made_->metrics.emplace(made_->font, painter_.device());
        return *made_->metrics;
    }
    if (!metrics_) metrics_.emplace(qfont_, painter_.device());
    return *metrics_;
}

double QPainterDevice::LineHeight() {
    MakeSelectedFont();
    return made_ ? made_->height : Metrics().height();
}

double QPainterDevice::Ascent() {
    MakeSelectedFont();
    return made_ ? made_->ascent : Metrics().ascent();
}

QPainterDevice::ShapedText* QPainterDevice::Shaped(std::string_view text) {
    MakeSelectedFont();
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
    // A box of no width meets nothing, as a straight line's is.
    margin += 2;
    // QRectF::intersects with the visible area, whose edges are kept: it is
    // asked for every shape of a page.
    const QRectF b = box.adjusted(-margin, -margin, margin, margin);
    const double l = std::min(b.left(), b.left() + b.width());
    const double r = std::max(b.left(), b.left() + b.width());
    const double t = std::min(b.top(), b.top() + b.height());
    const double u = std::max(b.top(), b.top() + b.height());
    // Pages draw what belongs to the page before or after them under a clip
    // of their own depths: what lies wholly outside it leaves nothing on any
    // device, and on a PDF it would still be written.
    if (HasClip()) {
        const DevRect& clip = ClipRect();
        if (l >= clip.right || clip.left >= r || t >= clip.bottom || clip.top >= u) return true;
    }
    if (!rasterScreen_ || !TransformUnchanged()) return false;
    if (visibleEmpty_ || l == r || t == u) return true;
    return l >= visibleRight_ || visibleLeft_ >= r || t >= visibleBottom_ || visibleTop_ >= u;
}

bool QPainterDevice::VisibleArea(DevRect& area) const {
    if (!rasterScreen_ || !TransformUnchanged()) return false;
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
    } else if (rasterScreen_) {
        // A turned text is drawn through a path of its glyphs, dearer than
        // a level one: its turned cell tells whether any of it can show.
        if (width < 0) width = Advance(text, shaped);
        if (OutOfSight(TextCell(x, y, dx, dy, width), height)) return;
    }
    if (!rasterScreen_ && painter_.hasClipping()) {
        // A page clips away what belongs to other pages, but a PDF would
        // still carry such a text, invisible, where a search finds it: a
        // text whose cell lies wholly outside the clip is not written, nor
        // is one whose cell reaches into it only with the blank above or
        // below its glyphs, or whose glyphs it shows only as a sliver that
        // no reader takes for the text.
        const QRectF clip = painter_.clipBoundingRect();
        if (!TextCell(x, y, dx, dy, width >= 0 ? width : 1e9).intersects(clip)) return;
        if (width < 0) width = Advance(text, shaped);
        if (!TextCell(x, y, dx, dy, width).intersects(clip)) return;
        const QPolygonF glyphs = InkCell(x, y, dx, dy, text);
        if (PagesJoined()) {
            // Joined pages show it whole: each draws what its clip shows of
            // the glyphs, however little (none for a text without glyphs).
            if (!MeetsRect(glyphs, clip)) return;
        } else {
            // The part of its glyphs the clip shows, across its line (over
            // the whole box for a text at a slant); none for a text without
            // glyphs.
            const QRectF ink = glyphs.boundingRect();
            const QRectF shown = ink.intersected(clip);
            const int turn = (Font().escapement % 3600 + 3600) % 3600;
            double part = shown.width() * shown.height() / (ink.width() * ink.height());
            if (turn == 0 || turn == 1800) part = shown.height() / ink.height();
            if (turn == 900 || turn == 2700) part = shown.width() / ink.width();
            constexpr double kLeastShown = 1.0 / 3;
            if (!(part >= kLeastShown)) return;
        }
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
        // Neither a shape's pen nor a dashed line's is the painter's now.
        pen_.reset();
        dashPen_.reset();
        penColor_ = color;
    }
    // The cell is filled above when the background is opaque; the painter's
    // own mode may still be opaque from an earlier shape and must not box a
    // transparent text in white.
    if (opaque_ != false) {
        painter_.setBackgroundMode(Qt::TransparentMode);
        opaque_ = false;
    }
    if (shaped != nullptr && !turned && rasterScreen_ && TransformUnchanged() &&
        !qfont_.underline() &&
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

QPolygonF QPainterDevice::InkCell(int x, int y, double dx, double dy, std::string_view text) {
    // The glyphs' box about the baseline's left end, which stands the ascent
    // below the cell's top (dx, dy: as TextCell takes them).
    const QRectF ink = Metrics().tightBoundingRect(ToQString(text)).translated(dx, dy + Ascent());
    if (Font().escapement % 3600 == 0) return QPolygonF(ink);
    return QTransform().translate(x, y).rotate(-Font().escapement / 10.0).map(QPolygonF(ink));
}

double QPainterDevice::LineTopOffset(int align) {
    if ((align & kAlignBaseline) == kAlignBaseline) return -Ascent();
    if (align & kAlignBottom) return -LineHeight();
    return 0;
}

bool QPainterDevice::LineClippedAway(double top) {
    // As DrawTurnedText leaves out a level text whose cell the clip does not
    // meet on a page, before the text is looked up, measured or shaped: a
    // page draws much that belongs to the pages above and below it.
    if (rasterScreen_ || !HasClip() || Font().escapement % 3600 != 0) return false;
    const DevRect& clip = ClipRect();
    return top >= clip.bottom || top + LineHeight() <= clip.top;
}

void QPainterDevice::DoTextOut(int x, int y, std::string_view text) {
    const int align = TextAlign();
    if (rasterScreen_ && Font().escapement % 3600 == 0) {
        // A text whose line lies above or below the visible area is left
        // out before it is looked up or measured: a long log on the screen
        // writes most of its texts out of sight. Where along the line the
        // text stands is not known yet, so the line is taken across the
        // whole visible width: a clip on a column away from the window's
        // left edge must not hide the texts written in it.
        const double height = LineHeight();
        const double top = y + LineTopOffset(align);
        if (OutOfSight(QRectF(visibleLeft_, top, visibleRight_ - visibleLeft_, height), height)) {
            return;
        }
    }
    if (LineClippedAway(y + LineTopOffset(align))) return;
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
    if (!batches_.empty()) {
        if (width < 0) width = Advance(text, shaped);
        const bool turned = Font().escapement % 3600 != 0;
        const QRectF cell = TextCell(x, y, turned ? dx : x + dx, turned ? dy : y + dy, width);
        // Glyphs may reach a little beyond their cell.
        const double reach = LineHeight() / 2;
        FlushUnder(cell.adjusted(-reach, -reach, reach, reach), TextInk());
    }
    SyncClip();
    DrawTurnedText(x, y, dx, dy, text, shaped, width);
}

void QPainterDevice::DoDrawText(DevRect rect, std::string_view text, int format,
                                const TextLayout& layout) {
    const bool clip = !(format & kDtNoClip);
    // Clipped to a box that cannot show, the text draws nothing; setting up
    // and dropping the clip costs more than the text.
    if (clip && OutOfSight(CurveBox(NormalizedRect(rect)), 0)) return;
    if (std::all_of(layout.lines.begin(), layout.lines.end(),
                    [this](const TextLine& line) { return LineClippedAway(line.y); })) {
        return;
    }
    // The lines that wait are drawn under the clip they were given, never
    // under the text box's own.
    if (clip) {
        const DevRect r = NormalizedRect(rect);
        FlushUnder(QRectF(r.left - 1, r.top - 1, r.right - r.left + 2, r.bottom - r.top + 2),
                   TextInk());
    } else {
        Flush();
    }
    SyncClip();
    if (clip) {
        painter_.save();
        const DevRect r = NormalizedRect(rect);
        painter_.setClipRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                             HasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    for (const TextLine& line : layout.lines) {
        if (LineClippedAway(line.y)) continue;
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
    MakeSelectedFont();
    if (made_) return made_->textMetrics;
    return MetricsInPixels(Metrics());
}

void QPainterDevice::DoClipChanged() {
    // Set on the painter when something is drawn under it (SyncClip): a
    // clip set and taken back with nothing drawn is never written.
    clipAsked_ = true;
}

namespace {

QImage OnePixelAt(int dpi) {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

}  // namespace

StandInPainterDevice::StandInPainterDevice(int dpi)
    : image_(OnePixelAt(dpi)), painter_(&image_), device_(painter_, dpi, dpi) {}
