#pragma once
// A drawing device that draws nothing and keeps every call as a record, in
// device pixels, for tests and for replaying a page into another device.
//
// Its text metrics are fixed so that no result depends on the installed
// fonts: with h the absolute font height in pixels (16 before any font is
// selected or for a height of 0), a single-byte character is h / 2 pixels
// wide (integer division), a double-byte character h pixels, and a line is
// h pixels high, of which h - h / 5 lie above the baseline; there is no
// external leading. Rotation does not change the extents.

#include <cstdint>
#include <string>
#include <vector>

#include "common/drawdevice.h"

enum class RecordKind {
    Line,        // points: from, to
    DashedLine,  // points: from, to; pen, dash, gap (the whole line, one record)
    Polyline,    // points
    Rectangle,   // rect, pen, brush
    Ellipse,     // rect, pen, brush
    Arc,         // rect, pen, startDegrees, sweepDegrees
    Polygon,     // points, pen, brush
    Image,       // rect (destination), source, imageWidth, imageHeight, rasterOp, imageHash
    Text,        // points[0] reference point, text, align, font, textColor
    TextInRect,  // rect, text, format, result, lines (as laid out), font, textColor
    Clip,        // rect (the clipping rectangle now in force)
    ResetClip,
};

struct DrawRecord {
    RecordKind kind = RecordKind::Line;
    std::vector<DevPoint> points;
    DevRect rect;
    DevPen pen;
    DevBrush brush;
    double startDegrees = 0;
    double sweepDegrees = 0;
    DevRect source;
    int imageWidth = 0;
    int imageHeight = 0;
    RasterOp rasterOp = RasterOp::Copy;
    std::string text;
    int align = 0;
    int format = 0;
    int result = 0;
    std::vector<TextLine> lines;
    FontSpec font;
    DevColor textColor = 0;
    bool transparent = false;
    int dash = 0;  // DashedLine: pixels drawn, then left, from points[0]
    int gap = 0;
    // Image: a hash of the pixels (FNV-1a over the low 24 bits of each), so
    // that a record tells a changed bitmap without keeping it.
    std::uint32_t imageHash = 0;
};

// The dashes a DashedLine record draws, as Line records with its pen.
std::vector<DrawRecord> DashesOf(const DrawRecord& dashedLine);

// Every record again into `target`, with the pens, brushes, fonts, alignments,
// background modes and clips they were made with.
void ReplayRecords(const std::vector<DrawRecord>& records, DrawDevice& target);

class RecordingDevice : public DrawDevice {
public:
    explicit RecordingDevice(int dpiX = 96, int dpiY = 96) : dpiX_(dpiX), dpiY_(dpiY) {}

    int DpiX() const override { return dpiX_; }
    int DpiY() const override { return dpiY_; }

    // Every call since construction or the last Clear().
    const std::vector<DrawRecord>& Records() const { return records_; }
    // The records of one kind, in order.
    std::vector<DrawRecord> RecordsOf(RecordKind kind) const;
    // The Line records with every dashed line given as its dashes, in order.
    std::vector<DrawRecord> LinesAndDashes() const;
    void Clear() { records_.clear(); }

    // Makes every later SelectFont fail, as a device that cannot make fonts.
    void FailFonts(bool fail) { failFonts_ = fail; }

    // Draws every record again into `target` (ReplayRecords).
    void ReplayInto(DrawDevice& target) const { ReplayRecords(records_, target); }

protected:
    void DoLine(const DevPen& pen, DevPoint from, DevPoint to) override;
    void DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash, int gap) override;
    void DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) override;
    void DoRectangle(const DevPen& pen, const DevBrush& brush, DevRect rect) override;
    void DoEllipse(const DevPen& pen, const DevBrush& brush, DevRect box) override;
    void DoArc(const DevPen& pen, DevRect box, double startDegrees, double sweepDegrees) override;
    void DoPolygon(const DevPen& pen, const DevBrush& brush,
                   const std::vector<DevPoint>& points) override;
    void DoStretchImage(DevRect dest, const DevImage& image, DevRect source, RasterOp op) override;
    bool DoSelectFont(const FontSpec& font) override;
    void DoTextOut(int x, int y, std::string_view text) override;
    void DoDrawText(DevRect rect, std::string_view text, int format,
                    const TextLayout& layout) override;
    DevSize DoTextExtent(std::string_view text) override;
    DevTextMetrics DoTextMetrics() override;
    void DoClipChanged() override;

private:
    DrawRecord& Add(RecordKind kind);
    int FontHeight() const;

    int dpiX_;
    int dpiY_;
    bool failFonts_ = false;
    int fontHeight_ = 0;
    std::vector<DrawRecord> records_;
};
