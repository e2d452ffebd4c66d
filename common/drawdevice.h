#pragma once
// The surface every sheet, section and label painter draws on.
//
// A DrawDevice works in device pixels (y grows downwards) and keeps the state
// that the painters expect a device to keep between calls: the selected font,
// the text colour, the text alignment, the background mode and the clipping
// rectangle. Pens and brushes are not state: every shape call takes its own.
//
// Colours are device colour values 0x00BBGGRR (red in the low byte), as the
// settings and masters store them. Texts are CP932 bytes.
//
// The public calls normalise their arguments (pen rules, arc angles, text
// layout) and hand the result to the protected Do* calls, so every
// implementation draws the same thing: a recording one for tests
// (common/recordingdevice.h) and one over QPainter (platform/qpainterdevice.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using DevColor = std::uint32_t;  // 0x00BBGGRR

struct DevPoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevPoint&) const = default;
};

struct DevSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const DevSize&) const = default;
};

// Edges as the shape calls take them: a rectangle from (left, top) up to but
// not including (right, bottom).
struct DevRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const DevRect&) const = default;
};

// Pen styles as the settings store them.
enum PenStyle : int {
    kPenSolid = 0,
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
    kPenNull = 5,         // no outline
    kPenInsideFrame = 6,  // drawn as solid
};

// A pen as the device draws it; width in pixels, at least 1 after
// normalisation (see DrawDevice::EffectivePen).
struct DevPen {
    int style = kPenSolid;
    int width = 1;
    DevColor color = 0;
    bool operator==(const DevPen&) const = default;
};

// Hatch styles of a hatched brush; any other value is a solid brush.
enum BrushHatch : int {
    kHatchHorizontal = 0,
    kHatchVertical = 1,
    kHatchForwardDiagonal = 2,
    kHatchBackwardDiagonal = 3,
    kHatchCross = 4,
    kHatchDiagonalCross = 5,
    kHatchSolid = -1,
};

struct DevBrush {
    bool hollow = true;  // true: the inside is left as it is
    int hatch = kHatchSolid;
    DevColor color = 0;
    bool operator==(const DevBrush&) const = default;

    static DevBrush None() { return DevBrush{}; }
    static DevBrush Solid(DevColor c) { return DevBrush{false, kHatchSolid, c}; }
};

// The description a font is made from. `height` is in device pixels with the
// usual sign convention: negative asks for that character (em) height,
// positive for that cell height (ascent + descent); 0 takes a default size.
// `escapement` is in tenths of a degree, counter-clockwise (2700 runs the text
// downwards).
struct FontSpec {
    int height = 0;
    int escapement = 0;
    std::string face;  // CP932, at most 31 bytes
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct DevTextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    bool operator==(const DevTextMetrics&) const = default;
};

// Text alignment flags of TextOut; the horizontal and the vertical flag add up.
enum TextAlignFlags : int {
    kAlignLeft = 0,
    kAlignRight = 2,
    kAlignCenter = 6,
    kAlignTop = 0,
    kAlignBottom = 8,
    kAlignBaseline = 24,
};

// DrawText format flags.
enum DrawTextFlags : int {
    kDtLeft = 0x0,
    kDtCenter = 0x1,
    kDtRight = 0x2,
    kDtVCenter = 0x4,
    kDtBottom = 0x8,
    kDtWordBreak = 0x10,
    kDtSingleLine = 0x20,
    kDtNoClip = 0x100,
    kDtExternalLeading = 0x200,
    kDtCalcRect = 0x400,
};

// Raster operations for images: copy the image, or AND it with what is there
// (white image pixels then leave the device unchanged).
enum class RasterOp { Copy, And };

// A bitmap given to the device: top-down rows of 0x00RRGGBB pixels (the
// high byte is not read).
struct DevImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width x height
};

// One laid-out line of a DrawText call: where its reference point (left, top
// of the cell) lands and which bytes of the text it shows.
struct TextLine {
    int x = 0;
    int y = 0;
    std::string text;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int result = 0;  // what DrawText returns (see DrawDevice::DrawText)
};

class DrawDevice {
public:
    virtual ~DrawDevice() = default;

    // Device resolution in pixels per inch.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;

    // A pen as it is drawn: width 0 (or less) is a one-pixel pen, and a dashed
    // or dotted pen wider than one pixel draws solid.
    static DevPen EffectivePen(int style, int width, DevColor color);

    // A line from (x1, y1) towards (x2, y2); the end pixel itself is left out,
    // so lines joined end to start draw each pixel once.
    void Line(const DevPen& pen, int x1, int y1, int x2, int y2);
    // A line of dashes from `from` towards `to`: `dash` pixels drawn, then
    // `gap` pixels left, starting with a dash at `from`; the last dash is cut
    // at `to`. Both lengths must be at least 1. A device that strokes dash
    // patterns itself draws it as one stroke, the others dash by dash.
    void DashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash, int gap);
    // Lines through the points; nothing for fewer than 2.
    void Polyline(const DevPen& pen, const std::vector<DevPoint>& points);
    // A rectangle outlined by the pen and filled by the brush; the edges need
    // not be in order.
    void Rectangle(const DevPen& pen, const DevBrush& brush, DevRect rect);
    // The ellipse inside the bounding box.
    void Ellipse(const DevPen& pen, const DevBrush& brush, DevRect box);
    // The part of the ellipse inside `box` that runs counter-clockwise (as seen
    // on the device) from the ray through `start` to the ray through `end`; the
    // whole ellipse when both rays are the same.
    void Arc(const DevPen& pen, DevRect box, DevPoint start, DevPoint end);
    // A closed polygon, filled by the even-odd rule; nothing for fewer than 3 points.
    void Polygon(const DevPen& pen, const DevBrush& brush, const std::vector<DevPoint>& points);
    // The image stretched into `dest`, taking the source rows and columns of
    // `source` (in image pixels, top-down).
    void StretchImage(DevRect dest, const DevImage& image, DevRect source, RasterOp op);

    // Makes the font and selects it; false (and the font unchanged) when it
    // cannot be made.
    bool SelectFont(const FontSpec& font);
    const FontSpec& Font() const { return font_; }
    void SetTextColor(DevColor color) { textColor_ = color; }
    DevColor TextColor() const { return textColor_; }
    void SetTextAlign(int flags) { textAlign_ = flags; }
    int TextAlign() const { return textAlign_; }
    // Transparent: texts and styled lines leave the background as it is;
    // opaque: they fill it with white first.
    void SetTransparentBackground(bool transparent) { transparent_ = transparent; }
    bool TransparentBackground() const { return transparent_; }

    // The text with its reference point at (x, y) as the text alignment says;
    // an empty text draws nothing.
    void TextOut(int x, int y, std::string_view text);
    // The text laid out in the rectangle by the DrawText flags. Returns the
    // height of the text in pixels, or, with kDtVCenter or kDtBottom on a
    // single line, the distance from the rectangle's top to the bottom of the
    // text. With kDtCalcRect nothing is drawn. "&" is shown as it stands.
    int DrawText(DevRect rect, std::string_view text, int format);
    // Width and height of the text in the selected font (no rotation).
    DevSize TextExtent(std::string_view text);
    DevTextMetrics TextMetrics();

    // Intersects the clipping region with the rectangle; returns 1 when the
    // region is now empty, 2 when it is a rectangle.
    int IntersectClip(DevRect rect);
    // No clipping any more.
    void ResetClip();
    bool HasClip() const { return clipped_; }
    const DevRect& ClipRect() const { return clip_; }

    // The part of the device that can show what is drawn, in device pixels:
    // true and that area on a screen that shows only part of what it is
    // given; false when anything drawn may show or be kept (a printer, a PDF,
    // a recording). Painters may leave out what lies wholly outside it.
    virtual bool VisibleArea(DevRect& area) const {
        (void)area;
        return false;
    }
    // True when a shape or a text that lies wholly outside the clip in force
    // is neither drawn nor kept (a painter on a screen, a printer or a PDF):
    // a painter may then leave out what it knows lies there. False for a
    // recording, which keeps every call.
    virtual bool LeavesOutWhatTheClipHides() const { return false; }

    // Pages drawn to be laid side by side and joined (the pages of a printed
    // section): a text that the clip cuts is drawn wherever the clip shows
    // any of its glyphs, so that the joined pages show it whole. Apart, a
    // device that leaves out what the clip hides may also leave out a text
    // whose glyphs the clip shows only as a sliver. Off at the start.
    void SetPagesJoined(bool joined) { pagesJoined_ = joined; }
    bool PagesJoined() const { return pagesJoined_; }

    // How DrawText places its lines; exposed for the devices and for tests.
    TextLayout LayoutText(DevRect rect, std::string_view text, int format);

protected:
    virtual void DoLine(const DevPen& pen, DevPoint from, DevPoint to) = 0;
    virtual void DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) = 0;
    // By default each of the DashSegments is a DoLine.
    virtual void DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash, int gap);
    virtual void DoRectangle(const DevPen& pen, const DevBrush& brush, DevRect rect) = 0;
    virtual void DoEllipse(const DevPen& pen, const DevBrush& brush, DevRect box) = 0;
    // Angles in degrees, counter-clockwise from 3 o'clock; sweep in (0, 360].
    virtual void DoArc(const DevPen& pen, DevRect box, double startDegrees,
                       double sweepDegrees) = 0;
    virtual void DoPolygon(const DevPen& pen, const DevBrush& brush,
                           const std::vector<DevPoint>& points) = 0;
    virtual void DoStretchImage(DevRect dest, const DevImage& image, DevRect source,
                                RasterOp op) = 0;
    // Makes the font current in the implementation; false when it cannot.
    virtual bool DoSelectFont(const FontSpec& font) = 0;
    virtual void DoTextOut(int x, int y, std::string_view text) = 0;
    // `layout` was made by LayoutText; without kDtNoClip in `format` the text
    // is clipped to `rect`.
    virtual void DoDrawText(DevRect rect, std::string_view text, int format,
                            const TextLayout& layout) = 0;
    virtual DevSize DoTextExtent(std::string_view text) = 0;
    virtual DevTextMetrics DoTextMetrics() = 0;
    // The clip rectangle changed (HasClip(), ClipRect()).
    virtual void DoClipChanged() = 0;

private:
    TextLayout MakeLayout(DevRect rect, std::string_view text, int format,
                          const DevTextMetrics& metrics);

    FontSpec font_;
    DevColor textColor_ = 0;
    int textAlign_ = kAlignLeft | kAlignTop;
    bool transparent_ = false;
    bool pagesJoined_ = false;
    bool clipped_ = false;
    DevRect clip_;
    // The last text laid out, with its lines placed from the rectangle's
    // left and top: a wrapped text is measured (kDtCalcRect) and then written
    // in a rectangle of the same width, which lays it out alike.
    struct LastLayout {
        bool made = false;
        FontSpec font;
        DevTextMetrics metrics;
        int width = 0;
        int height = 0;  // only where the layout depends on it
        int format = 0;  // the flags the layout depends on
        std::string text;
        TextLayout layout;
    };
    LastLayout last_;
};

// Helpers shared by the implementations.

// Start angle and sweep (degrees, counter-clockwise on the device, y down) of
// the arc of `box` between the rays through `start` and `end`.
void ArcAngles(DevRect box, DevPoint start, DevPoint end, double& startDegrees,
               double& sweepDegrees);

// The dashes of a dashed line (see DrawDevice::DashedLine) as whole-pixel
// segments, in order from `from`: each follows the exact direction of the
// line, and a dash that would shrink to a point is left out.
struct DevSegment {
    DevPoint from;
    DevPoint to;
};
std::vector<DevSegment> DashSegments(DevPoint from, DevPoint to, int dash, int gap);

// Left and top edges not greater than right and bottom.
DevRect NormalizedRect(DevRect rect);
