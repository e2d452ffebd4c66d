/*
 * Stores drawing calls as records in call order instead of drawing them, so that they can be
 * searched or replayed on another device. The Do functions append through Add, and the text ones
 * also copy the current font and colour, because changes of those settings get no record of their
 * own. Text sizes come from the font height alone, by a fixed rule. ReplayRecords turns the list
 * back into calls on a target, and it depends on the order, since a clip record affects what
 * follows it.
 */
#include "common/recordingdevice.h"

#include <cmath>
#include <cstdlib>

#include "common/text.h"

// Returns copies in drawing order. Dashed lines have a kind of their own and don't count as Line
// here; LinesAndDashes brings both together.
std::vector<DrawRecord> RecordingDevice::RecordsOf(RecordKind kind) const {
    std::vector<DrawRecord> found;
    for (const DrawRecord& r : records_) {
        if (r.kind == kind) found.push_back(r);
    }
    return found;
}

std::vector<DrawRecord> RecordingDevice::LinesAndDashes() const {
    std::vector<DrawRecord> found;
    for (const DrawRecord& r : records_) {
        if (r.kind == RecordKind::Line) found.push_back(r);
        if (r.kind != RecordKind::DashedLine) continue;
        // The loop keeps the temporary list from DashesOf alive, so its records can be moved out
        // instead of copied.
        for (DrawRecord& dash : DashesOf(r)) found.push_back(std::move(dash));
    }
    return found;
}

// Callers fill the record in at once and don't hold the reference across another Add, since a
// growing list may move its records.
DrawRecord& RecordingDevice::Add(RecordKind kind) {
    records_.emplace_back();
    DrawRecord& r = records_.back();
    r.kind = kind;
    r.transparent = TransparentBackground();
    return r;
}

// The sign of the height doesn't matter for measuring, and a height of 0 counts as 16, so text
// always has a size.
int RecordingDevice::FontHeight() const {
    const int h = std::abs(fontHeight_);
    return h == 0 ? 16 : h;
}

void RecordingDevice::DoLine(const DevPen& pen, DevPoint from, DevPoint to) {
    DrawRecord& r = Add(RecordKind::Line);
    r.pen = pen;
    r.points = {from, to};
}

void RecordingDevice::DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash,
                                   int gap) {
    // One record for the whole line: a grid of dashed lines would otherwise
    // make recording far slower than printing.
    DrawRecord& r = Add(RecordKind::DashedLine);
    r.pen = pen;
    r.points = {from, to};
    r.dash = dash;
    r.gap = gap;
}

// Gives an empty list for a record of another kind or without exactly two points. Each piece is a
// plain Line with the pen and background mode of the whole line, so it can be treated like a
// recorded one.
std::vector<DrawRecord> DashesOf(const DrawRecord& dashedLine) {
    std::vector<DrawRecord> dashes;
    if (dashedLine.kind != RecordKind::DashedLine || dashedLine.points.size() != 2) return dashes;
    for (const DevSegment& s : DashSegments(dashedLine.points[0], dashedLine.points[1],
                                            dashedLine.dash, dashedLine.gap)) {
        DrawRecord& r = dashes.emplace_back();
        r.kind = RecordKind::Line;
        r.pen = dashedLine.pen;
        r.points = {s.from, s.to};
        r.transparent = dashedLine.transparent;
    }
    return dashes;
}

void RecordingDevice::DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) {
    DrawRecord& r = Add(RecordKind::Polyline);
    r.pen = pen;
    r.points = points;
}

void RecordingDevice::DoRectangle(const DevPen& pen, const DevBrush& brush, DevRect rect) {
    DrawRecord& r = Add(RecordKind::Rectangle);
    r.pen = pen;
    r.brush = brush;
    r.rect = rect;
}

void RecordingDevice::DoEllipse(const DevPen& pen, const DevBrush& brush, DevRect box) {
    DrawRecord& r = Add(RecordKind::Ellipse);
    r.pen = pen;
    r.brush = brush;
    r.rect = box;
}

void RecordingDevice::DoArc(const DevPen& pen, DevRect box, double startDegrees,
                            double sweepDegrees) {
    DrawRecord& r = Add(RecordKind::Arc);
    r.pen = pen;
    r.rect = box;
    r.startDegrees = startDegrees;
    r.sweepDegrees = sweepDegrees;
}

void RecordingDevice::DoPolygon(const DevPen& pen, const DevBrush& brush,
                                const std::vector<DevPoint>& points) {
    DrawRecord& r = Add(RecordKind::Polygon);
    r.pen = pen;
    r.brush = brush;
    r.points = points;
}

void RecordingDevice::DoStretchImage(DevRect dest, const DevImage& image, DevRect source,
                                     RasterOp op) {
    DrawRecord& r = Add(RecordKind::Image);
    r.rect = dest;
    r.source = source;
    r.imageWidth = image.width;
    r.imageHeight = image.height;
    r.rasterOp = op;
    // An FNV-1a hash over the low three bytes of each pixel, lowest first: 0x332211 feeds 0x11,
    // 0x22, 0x33. The top byte is left out, so images that differ only there hash alike. The hash
    // doesn't cover the shape either, which is why width and height are recorded beside it.
    std::uint32_t hash = 2166136261u;
    for (std::uint32_t pixel : image.pixels) {
        for (int shift = 0; shift < 24; shift += 8) {
            hash = (hash ^ ((pixel >> shift) & 0xffu)) * 16777619u;
        }
    }
    r.imageHash = hash;
}

bool RecordingDevice::DoSelectFont(const FontSpec& font) {
    // A refused font leaves the old height in place, so later measurements go on with it.
    if (failFonts_) return false;
    fontHeight_ = font.height;
    return true;
}

void RecordingDevice::DoTextOut(int x, int y, std::string_view text) {
    DrawRecord& r = Add(RecordKind::Text);
    r.points = {DevPoint{x, y}};
    r.text.assign(text);
    r.align = TextAlign();
    r.font = Font();
    r.textColor = TextColor();
}

void RecordingDevice::DoDrawText(DevRect rect, std::string_view text, int format,
                                 const TextLayout& layout) {
    DrawRecord& r = Add(RecordKind::TextInRect);
    r.rect = rect;
    r.text.assign(text);
    r.format = format;
    // The layout arrives finished and is only stored. A replay passes just the rectangle, text and
    // format on, and the target makes its own layout.
    r.result = layout.result;
    r.lines = layout.lines;
    r.font = Font();
    r.textColor = TextColor();
}

DevSize RecordingDevice::DoTextExtent(std::string_view text) {
    const int h = FontHeight();
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A double-byte character is h wide and any other byte h/2, so at height 16 one of each
        // makes 24. A lead byte at the very end has no partner and counts as a single byte. The
        // cast matters because a plain char may be negative.
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            width += h;
            ++i;
        } else {
            width += h / 2;
        }
    }
    return DevSize{width, h};
}

DevTextMetrics RecordingDevice::DoTextMetrics() {
    const int h = FontHeight();
    // Subtracting h/5 instead of rounding twice makes the second and third values add up to h: 16
    // gives 13 and 3.
    return DevTextMetrics{h, h - h / 5, h / 5, 0};
}

void RecordingDevice::DoClipChanged() {
    if (HasClip()) {
        Add(RecordKind::Clip).rect = ClipRect();
    } else {
        Add(RecordKind::ResetClip);
    }
}

// Relies on the points that the Do functions store: two for a line, one for a text. The target
// keeps the settings and clip of the last records, as nothing is put back at the end.
void ReplayRecords(const std::vector<DrawRecord>& records, DrawDevice& target) {
    for (const DrawRecord& r : records) {
        // The background mode shapes the gaps of styled pens and hatched
        // brushes as well as texts, so every record brings its own.
        target.SetTransparentBackground(r.transparent);
        switch (r.kind) {
            case RecordKind::Line:
                target.Line(r.pen, r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y);
                break;
            case RecordKind::DashedLine:
                target.DashedLine(r.pen, r.points[0], r.points[1], r.dash, r.gap);
                break;
            case RecordKind::Polyline:
                target.Polyline(r.pen, r.points);
                break;
            case RecordKind::Rectangle:
                target.Rectangle(r.pen, r.brush, r.rect);
                break;
            case RecordKind::Ellipse:
                target.Ellipse(r.pen, r.brush, r.rect);
                break;
            case RecordKind::Arc: {
                // Rays through far points at the recorded angles give the same arc back.
                const double pi = 3.14159265358979323846;
                const double cx = (r.rect.left + r.rect.right) / 2.0;
                const double cy = (r.rect.top + r.rect.bottom) / 2.0;
                double rx = (r.rect.right - r.rect.left) / 2.0;
                double ry = (r.rect.bottom - r.rect.top) / 2.0;
                // A box without width or height would put both rays on one line or point, so a
                // radius of 1 stands in to keep their directions apart.
                if (rx <= 0 || ry <= 0) rx = ry = 1.0;
                auto ray = [&](double degrees) {
                    const double a = degrees * pi / 180.0;
                    // The sine is subtracted because y grows downwards: 90 degrees points up. The
                    // factor 1000 makes rounding to whole units hardly change the angle.
                    return DevPoint{static_cast<int>(std::lround(cx + 1000.0 * rx * std::cos(a))),
                                    static_cast<int>(std::lround(cy - 1000.0 * ry * std::sin(a)))};
                };
                // For a full turn both rays use the start angle and so give exactly the same
                // point; adding 360 degrees could round to a different one.
                const double end =
                    r.startDegrees + (r.sweepDegrees >= 360.0 ? 0.0 : r.sweepDegrees);
                target.Arc(r.pen, r.rect, ray(r.startDegrees), ray(end));
                break;
            }
            case RecordKind::Polygon:
                target.Polygon(r.pen, r.brush, r.points);
                break;
            case RecordKind::Image:
                // The pixels are not kept; a replay draws the image's place only.
                break;
            case RecordKind::Text:
                if (!(target.Font() == r.font)) target.SelectFont(r.font);
                target.SetTextColor(r.textColor);
                target.SetTextAlign(r.align);
                target.TextOut(r.points[0].x, r.points[0].y, r.text);
                break;
            case RecordKind::TextInRect:
                if (!(target.Font() == r.font)) target.SelectFont(r.font);
                target.SetTextColor(r.textColor);
                target.DrawText(r.rect, r.text, r.format);
                break;
            case RecordKind::Clip:
                // The recorded rectangle already is the intersection with the
                // clip before it, which the target has at this point too.
                target.IntersectClip(r.rect);
                break;
            case RecordKind::ResetClip:
                target.ResetClip();
                break;
        }
    }
}
