/*
 * Checks and normalises drawing arguments, then passes them to the implementation's Do* methods;
 * calls with nothing to draw stop here. DrawText first goes through LayoutText, which splits and
 * places the lines by the device's own measurements and keeps the last result for a repeated call.
 * The selected font and the clip rectangle are held here and must stay in step with the
 * implementation, so SelectFont stores a font only once the device took it, and clip changes are
 * announced after they are stored.
 */
#include "common/drawdevice.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"

DevPen DrawDevice::EffectivePen(int style, int width, DevColor color) {
    DevPen pen{style, width, color};
    if (pen.width < 1) pen.width = 1;
    const bool styled = style >= kPenDash && style <= kPenDashDotDot;
    // Tested after the width is raised to 1: a dashed pen of width 0 keeps its dashes, one of
    // width 3 turns solid.
    if (styled && pen.width > 1) pen.style = kPenSolid;
    // kPenNull (5) passes unchanged, so a filled shape can be drawn without an outline; 6, -1 and
    // 7 all become solid.
    if (style == kPenInsideFrame || style < kPenSolid || style > kPenInsideFrame) {
        pen.style = kPenSolid;
    }
    return pen;
}

void DrawDevice::Line(const DevPen& pen, int x1, int y1, int x2, int y2) {
    if (pen.style == kPenNull) return;
    DoLine(EffectivePen(pen.style, pen.width, pen.color), DevPoint{x1, y1}, DevPoint{x2, y2});
}

void DrawDevice::DashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash, int gap) {
    if (pen.style == kPenNull || dash < 1 || gap < 1 || from == to) return;
    // The pen's own style is dropped because the dashes come from `dash` and `gap`; a styled pen
    // would break up each dash again.
    DoDashedLine(EffectivePen(kPenSolid, pen.width, pen.color), from, to, dash, gap);
}

void DrawDevice::DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash, int gap) {
    for (const DevSegment& segment : DashSegments(from, to, dash, gap)) {
        DoLine(pen, segment.from, segment.to);
    }
}

void DrawDevice::Polyline(const DevPen& pen, const std::vector<DevPoint>& points) {
    if (pen.style == kPenNull || points.size() < 2) return;
    DoPolyline(EffectivePen(pen.style, pen.width, pen.color), points);
}

void DrawDevice::Rectangle(const DevPen& pen, const DevBrush& brush, DevRect rect) {
    // A null pen does not end the call, as it does in Line, because the brush may still fill the
    // inside.
    DoRectangle(EffectivePen(pen.style, pen.width, pen.color), brush, NormalizedRect(rect));
}

void DrawDevice::Ellipse(const DevPen& pen, const DevBrush& brush, DevRect box) {
    DoEllipse(EffectivePen(pen.style, pen.width, pen.color), brush, NormalizedRect(box));
}

void DrawDevice::Arc(const DevPen& pen, DevRect box, DevPoint start, DevPoint end) {
    if (pen.style == kPenNull) return;
    double startDegrees = 0;
    double sweepDegrees = 360;
    // Must come before ArcAngles, which scales by the radii only when both are positive; swapped
    // edges would make them negative.
    box = NormalizedRect(box);
    ArcAngles(box, start, end, startDegrees, sweepDegrees);
    DoArc(EffectivePen(pen.style, pen.width, pen.color), box, startDegrees, sweepDegrees);
}

void DrawDevice::Polygon(const DevPen& pen, const DevBrush& brush,
                         const std::vector<DevPoint>& points) {
    if (points.size() < 3) return;
    DoPolygon(EffectivePen(pen.style, pen.width, pen.color), brush, points);
}

void DrawDevice::StretchImage(DevRect dest, const DevImage& image, DevRect source, RasterOp op) {
    // The sign tests come first, so the cast to size_t never sees a negative width, and the
    // product is formed in size_t, not in int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height) {
        return;
    }
    // Only an empty destination is refused. Reversed edges are passed on as they are, while the
    // source edges must be in order.
    if (dest.right == dest.left || dest.bottom == dest.top) return;
    if (source.right <= source.left || source.bottom <= source.top) return;
    DoStretchImage(dest, image, source, op);
}

bool DrawDevice::SelectFont(const FontSpec& font) {
    FontSpec made = font;
    // Face names are kept to 31 bytes, never ending inside a double-byte character.
    if (made.face.size() > 31) {
        std::string cut;
        MbcsMid(cut, made.face, 1, 31);
        // Takes off a blank at the end of the cut where the full name has another byte at that
        // place; a blank that belongs to the name stays. `made.face` must keep the full name until
        // the loop ends.
        while (!cut.empty() && cut.back() == ' ' && made.face[cut.size() - 1] != ' ') {
            cut.pop_back();
        }
        made.face = cut;
    }
    if (!DoSelectFont(made)) return false;
    // Holds the shortened face name, so Font() may differ from what the caller passed.
    font_ = made;
    return true;
}

void DrawDevice::TextOut(int x, int y, std::string_view text) {
    if (text.empty()) return;
    DoTextOut(x, y, text);
}

int DrawDevice::DrawText(DevRect rect, std::string_view text, int format) {
    if (text.empty()) return 0;
    TextLayout layout = LayoutText(rect, text, format);
    if (!(format & kDtCalcRect)) DoDrawText(rect, text, format, layout);
    return layout.result;
}

DevSize DrawDevice::TextExtent(std::string_view text) { return DoTextExtent(text); }

DevTextMetrics DrawDevice::TextMetrics() { return DoTextMetrics(); }

int DrawDevice::IntersectClip(DevRect rect) {
    rect = NormalizedRect(rect);
    if (clipped_) {
        DevRect both{std::max(clip_.left, rect.left), std::max(clip_.top, rect.top),
                     std::min(clip_.right, rect.right), std::min(clip_.bottom, rect.bottom)};
        // Rectangles that do not meet give crossed edges: 0..100 with 150..200 gives left 150 and
        // right 100. Right is then set to 150, an empty region that stays empty under further
        // intersections.
        if (both.right < both.left) both.right = both.left;
        if (both.bottom < both.top) both.bottom = both.top;
        rect = both;
    }
    clip_ = rect;
    clipped_ = true;
    DoClipChanged();
    return (clip_.right <= clip_.left || clip_.bottom <= clip_.top) ? 1 : 2;
}

void DrawDevice::ResetClip() {
    clipped_ = false;
    clip_ = DevRect{};
    DoClipChanged();
}

namespace {

// Splits a paragraph into lines no wider than `width`, breaking at blanks and
// between double-byte characters. A single-byte word wider than the line
// stays whole.
template <class Measure>
void WrapParagraph(std::string_view para, int width, Measure measure,
                   std::vector<std::string>& lines) {
    // `currentWidth` is the sum of the token widths, not a measurement of the joined line.
    // `wrapped` lets the paragraph's own leading blanks stay while those after a wrap are dropped.
    std::string current;
    int currentWidth = 0;
    bool wrapped = false;
    size_t i = 0;
    while (i < para.size()) {
        size_t length = 1;
        const unsigned char c = static_cast<unsigned char>(para[i]);
        if (c == ' ') {
            length = 1;
        } else if (IsLeadByte(c) && i + 1 < para.size()) {
            length = 2;
        } else {
            // A lead byte at the very end of the paragraph also lands here and becomes a token of
            // one byte.
            while (i + length < para.size()) {
                const unsigned char n = static_cast<unsigned char>(para[i + length]);
                if (n == ' ' || IsLeadByte(n)) break;
                ++length;
            }
        }
        std::string_view token = para.substr(i, length);
        i += length;
        const bool blank = token == " ";
        if (blank && current.empty() && wrapped) continue;  // no blanks at a wrapped line's start
        const int w = measure(token);
        // Blanks never cause a wrap. With width 10 and one unit a byte, "abcdef ghijkl" reaches 7
        // after the blank, and 7 + 6 is too wide, so "abcdef" is stored without its blank and
        // "ghijkl" starts the next line.
        if (!blank && !current.empty() && currentWidth + w > width) {
            while (!current.empty() && current.back() == ' ') current.pop_back();
            lines.push_back(current);
            current.assign(token);
            currentWidth = w;
            wrapped = true;
            continue;
        }
        current.append(token);
        currentWidth += w;
    }
    // Runs for an empty paragraph too, so an empty line in the text keeps its height.
    lines.push_back(current);
}

}  // namespace

TextLayout DrawDevice::LayoutText(DevRect rect, std::string_view text, int format) {
    if (text.empty()) return TextLayout{};
    // Flags that alter the layout. kDtCalcRect and kDtNoClip are left out, so a measuring call and
    // the drawing call after it share one stored layout.
    constexpr int kPlacing = kDtSingleLine | kDtWordBreak | kDtExternalLeading | kDtCenter |
                             kDtRight | kDtVCenter | kDtBottom;
    const int placing = format & kPlacing;
    // The height places a single line only.
    const bool byHeight = (placing & kDtSingleLine) && (placing & (kDtVCenter | kDtBottom));
    const int width = rect.right - rect.left;
    const int height = byHeight ? rect.bottom - rect.top : 0;
    // Read on every call, so changed metrics under the same font lead to a new layout.
    const DevTextMetrics metrics = DoTextMetrics();
    if (!(last_.made && last_.width == width && last_.height == height &&
          last_.format == placing && last_.text == text && last_.font == font_ &&
          last_.metrics == metrics)) {
        // Cleared first, so an exception while the entry is being filled cannot leave a
        // half-changed one that matches later.
        last_.made = false;
        // Laid out from (0, 0), so the same text at another position can use the stored lines.
        last_.layout = MakeLayout(DevRect{0, 0, width, height}, text, format, metrics);
        last_.font = font_;
        last_.metrics = metrics;
        last_.width = width;
        last_.height = height;
        last_.format = placing;
        last_.text.assign(text);
        last_.made = true;
    }
    // A copy is shifted; moving the stored lines would add up the offsets from call to call.
    TextLayout layout = last_.layout;
    for (TextLine& line : layout.lines) {
        line.x += rect.left;
        line.y += rect.top;
    }
    return layout;
}

TextLayout DrawDevice::MakeLayout(DevRect rect, std::string_view text, int format,
                                  const DevTextMetrics& metrics) {
    TextLayout layout;
    const int lineHeight =
        metrics.height + ((format & kDtExternalLeading) ? metrics.externalLeading : 0);
    const bool singleLine = (format & kDtSingleLine) != 0;
    const int width = rect.right - rect.left;

    std::vector<std::string> lines;
    if (singleLine) {
        // Line breaks in the text are not looked for here, and kDtWordBreak has no effect.
        lines.emplace_back(text);
    } else {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find_first_of("\r\n", start);
            std::string_view para = text.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (format & kDtWordBreak) {
                WrapParagraph(
                    para, width, [this](std::string_view t) { return DoTextExtent(t).cx; }, lines);
            } else {
                lines.emplace_back(para);
            }
            if (end == std::string_view::npos) break;
            // CR LF counts as one break: in "a\r\nb" `end` is 1 and `start` becomes 3. Two LFs in
            // a row give an empty line between them.
            start = end +
                    ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
            if (start == text.size()) break;  // a final line break adds no empty line
        }
    }

    int y = rect.top;
    if (singleLine) {
        if (format & kDtVCenter) {
            // Each half is rounded by itself: height 40 and line height 15 give 20 - 7 = 13, not
            // 12. A line taller than the rectangle starts above it.
            y = rect.top + (rect.bottom - rect.top) / 2 - lineHeight / 2;
        } else if (format & kDtBottom) {
            y = rect.bottom - lineHeight;
        }
    }
    const int top = y;
    for (const std::string& line : lines) {
        int x = rect.left;
        if (format & (kDtCenter | kDtRight)) {
            const int cx = DoTextExtent(line).cx;
            // Centring wins when both flags are set. A line wider than the rectangle sticks out:
            // width 10 and cx 16 put x 3 pixels left of it.
            x = (format & kDtCenter) ? rect.left + (width - cx) / 2 : rect.right - cx;
        }
        layout.lines.push_back(TextLine{x, y, line});
        y += lineHeight;
    }
    if (singleLine && (format & (kDtVCenter | kDtBottom))) {
        // Relative to the rectangle's top, so LayoutText need not shift it: 13 + 15 gives 28 in
        // the centred case above.
        layout.result = top + lineHeight - rect.top;
    } else {
        layout.result = static_cast<int>(lines.size()) * lineHeight;
    }
    return layout;
}

void ArcAngles(DevRect box, DevPoint start, DevPoint end, double& startDegrees,
               double& sweepDegrees) {
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0;
    const double ry = (box.bottom - box.top) / 2.0;
    // The angle of the ellipse's parameter where the ray meets the curve; y is
    // turned upwards so that angles run counter-clockwise on the device.
    auto angle = [&](DevPoint p) {
        double dx = p.x - cx;
        double dy = cy - p.y;
        // Scaling turns the ellipse into a unit circle: in a 200 by 100 box the ray to the top
        // right corner gives 45 degrees, not about 26.6. A flat box skips it, which avoids
        // dividing by zero.
        if (rx > 0 && ry > 0) {
            dx /= rx;
            dy /= ry;
        }
        double degrees = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
        if (degrees < 0) degrees += 360.0;
        return degrees;
    };
    startDegrees = angle(start);
    const double endDegrees = angle(end);
    double sweep = endDegrees - startDegrees;
    // An arc may pass 0 degrees: from 270 to 90 the difference is -180, so the sweep is 180.
    if (sweep < 0) sweep += 360.0;
    // Equal rays give 0, and rounding can leave nearly equal ones just above 0 or below 360; all
    // become the whole ellipse, so the sweep is never 0.
    if (std::fabs(sweep) < 1e-9 || std::fabs(sweep - 360.0) < 1e-9) sweep = 360.0;
    sweepDegrees = sweep;
}

DevRect NormalizedRect(DevRect rect) {
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    return rect;
}

std::vector<DevSegment> DashSegments(DevPoint from, DevPoint to, int dash, int gap) {
    std::vector<DevSegment> segments;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // Equal end points leave here, before the division by `length`.
    if (length <= 0 || dash < 1 || gap < 1) return segments;
    const double ux = dx / length;
    const double uy = dy / length;
    // Widened before adding, so two large lengths cannot overflow an int.
    const double period = static_cast<double>(dash) + gap;
    auto at = [&](double s) {
        return DevPoint{static_cast<int>(std::lround(from.x + ux * s)),
                        static_cast<int>(std::lround(from.y + uy * s))};
    };
    // A line far off the page must still end: at most this many dashes.
    constexpr int kMostDashes = 1000000;
    int count = 0;
    // With length 9, dash 4 and gap 2 the dashes run 0 to 4 and 6 to 9, the second cut by the min
    // below.
    for (double s = 0; s < length && count < kMostDashes; s += period, ++count) {
        const DevPoint a = at(s);
        const DevPoint b = at(std::min(s + dash, length));
        // Rounding can join both ends: on a 45 degree line, distances 8 and 9 both round to (6, 6)
        // from the start.
        if (!(a == b)) segments.push_back({a, b});
    }
    return segments;
}
