#pragma once
// The drawing device over a QPainter: the screen, a print preview, a printer,
// a PDF file or an image, whatever the painter is open on.
//
// Coordinates are the painter's device pixels (no painter transform is set
// here), so the caller opens the painter on the device and hands it over
// untransformed. The resolution is the paint device's logical resolution
// unless the caller gives one.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QColor>
#include <QRect>
#include <QLineF>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/drawdevice.h"

class QPainter;

// On a PDF (a file or the print system's) solid lines wait and are written
// one path per pen, with the pen set once: pieces of one line joined, lines
// drawn twice written once, lines that meet at their ends one polyline. They
// wait until something of another colour is drawn over them, the clip
// changes or Flush() is called; the destructor flushes. A clip is set on the
// painter only when something is drawn under it. Whoever changes the
// painter's state or page while the device lives calls Flush() first.
class QPainterDevice : public DrawDevice {
public:
    // `dpiX`/`dpiY` of 0 take the paint device's logical resolution.
    explicit QPainterDevice(QPainter& painter, int dpiX = 0, int dpiY = 0);
    ~QPainterDevice() override;
    QPainterDevice(const QPainterDevice&) = delete;
    QPainterDevice& operator=(const QPainterDevice&) = delete;

    // Draws the lines that wait.
    void Flush();

    int DpiX() const override { return dpiX_; }
    int DpiY() const override { return dpiY_; }

    // Turns a stored face name (CP932) into the face to draw with, such as a
    // Windows face name into an installed one; unset, the face is used as given.
    void SetFaceMapper(std::function<std::string(std::string_view)> mapper) {
        faceMapper_ = std::move(mapper);
    }

    // On a raster screen under the transform the device was made with: the
    // painter's visible area (the paint device within the exposed region).
    bool VisibleArea(DevRect& area) const override;
    bool LeavesOutWhatTheClipHides() const override { return true; }

    // The Qt font that the selected font was made into.
    const QFont& QtFont() {
        MakeSelectedFont();
        return qfont_;
    }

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
    struct MadeFont;
    struct ShapedText;

    struct LineBatch;

    void Prepare(const DevPen& pen, const DevBrush& brush);
    // The brush and background mode of Prepare alone.
    void PrepareBrush(const DevBrush& brush);
    // Sets the clip asked for on the painter when it differs from the one
    // set there, drawing the waiting lines under the old one first.
    void SyncClip();
    // The one colour a shape of this pen and brush leaves on the page, when
    // it only strokes: lines of that colour may be drawn before or after it.
    std::optional<DevColor> Ink(const DevPen& pen, const DevBrush& brush) const;
    // The same for a text in the selected colour and background.
    std::optional<DevColor> TextInk() const;
    // Forgets what this device last set, after anything else has set the
    // painter's pen, brush, background or font.
    void PainterStateChanged() {
        pen_.reset();
        dashPen_.reset();
        penColor_.reset();
        brush_.reset();
        opaque_.reset();
        fontSet_ = false;
    }
    // Whether a line with this pen can wait to be drawn with others.
    bool Batches(const DevPen& pen) const;
    // Draws the waiting lines when any of them reaches into `box` (the
    // painter's coordinates), so that what is drawn there next lies above;
    // what leaves only ink of colour `ink` there needs only the lines of
    // other colours drawn first.
    void FlushUnder(const QRectF& box, std::optional<DevColor> ink = std::nullopt);
    // Adds a line to the lines that wait.
    void AddWaitingLine(const DevPen& pen, DevPoint from, DevPoint to);
    // On a raster screen, the pixels a one-pixel solid line along an axis
    // covers, which are filled instead of stroked; nothing for other lines.
    std::optional<QRect> AxisLinePixels(const DevPen& pen, DevPoint from, DevPoint to) const;
    // Whether the painter's transform is still the one the device was made
    // under.
    bool TransformUnchanged() const;
    // Draws an ellipse in the box with as few curves as leave its outline
    // where Qt's four would put it (within a 1200th of an inch).
    void DrawEllipsePath(const QRectF& box);
    // On a raster screen, draws a whole ellipse of a solid pen at most two
    // pixels wide and a solid or no fill from an image of it made once,
    // which leaves the pixels that stroking it would; false where it cannot.
    bool DrawEllipseStamp(const DevPen& pen, const DevBrush& brush, DevRect box);
    // Writes the text with its cell's left edge at dx and top at dy from
    // (x, y), turned about (x, y) by the font's escapement. `width` is the
    // text's advance when the caller has measured it, else negative;
    // `shaped` what the font knows of it (see Shaped).
    void DrawTurnedText(int x, int y, double dx, double dy, std::string_view text,
                        ShapedText* shaped, double width = -1);
    // The cell of a text (left edge dx and top dy from (x, y) when turned,
    // else in the painter's coordinates) turned as DrawTurnedText turns it.
    QRectF TextCell(int x, int y, double dx, double dy, double width);
    // The box of the text's glyphs, placed and turned as TextCell places
    // and turns its cell: its four corners.
    QPolygonF InkCell(int x, int y, double dx, double dy, std::string_view text);
    // The metrics of the selected font on the painter's device.
    // Makes the font selected last into a Qt font with its height and
    // ascent, if it is not made yet. A font is made when a text first asks
    // for it: pages select fonts for items they then leave empty. Its
    // metrics are scaled from its face, which the system's fonts are asked
    // for once; the Qt font itself, a look-up in the system's fonts for each
    // face and size, is resolved only when a text is measured or drawn in it.
    void MakeSelectedFont();
    const QFontMetricsF& Metrics();
    // Its height and ascent (of Metrics()).
    double LineHeight();
    double Ascent();
    // What the selected font has measured and shaped of the text so far;
    // null before any font is selected.
    ShapedText* Shaped(std::string_view text);
    // The advance of the text in the selected font, measured once per font
    // into `shaped` (Shaped(text)).
    double Advance(std::string_view text, ShapedText* shaped);
    // True when nothing within `margin` of the box (in the painter's
    // coordinates) can show: it lies wholly outside the clip in force, or
    // outside what the raster device the painter is open on shows.
    bool OutOfSight(const QRectF& box, double margin) const;
    // The offset from a text's reference point to the top of its line, by
    // the vertical part of its alignment.
    double LineTopOffset(int align);
    // A level line of text whose cell, from `top` down a line, lies wholly
    // above or below the clip of a page (not a screen's), which leaves it
    // out.
    bool LineClippedAway(double top);

    QPainter& painter_;
    int dpiX_;
    int dpiY_;
    QFont qfont_;
    std::optional<QFontMetricsF> metrics_;  // of the font before any selection
    std::shared_ptr<MadeFont> made_;        // the selected one, null before any selection
    // The font selected and not made yet, and its face as the face mapper gave it.
    std::optional<FontSpec> selected_;
    std::string selectedFace_;
    std::function<std::string(std::string_view)> faceMapper_;
    // A raster device under a plain translation: texts are drawn from their
    // shaped glyphs, and what lies outside the visible area is left out.
    bool rasterScreen_ = false;
    QTransform transform_;  // the painter's when the device was made
    QRectF visible_;        // the visible area in the painter's coordinates
    // Its edges as QRectF::intersects sees them; an empty area shows nothing.
    bool visibleEmpty_ = true;
    double visibleLeft_ = 0, visibleRight_ = 0, visibleTop_ = 0, visibleBottom_ = 0;
    // What this device last set on the painter, each unset when unknown: a
    // PDF writes the pen again whenever it is set, so each is set only when
    // it changes. A text needs only its colour of the pen, and keeps a
    // shape's pen of that colour.
    std::optional<DevPen> pen_;       // the shapes' pen; unset under a text's own pen
    // The dashed line's pen with its dash and gap, when that is the painter's.
    std::optional<std::tuple<DevPen, int, int>> dashPen_;
    std::optional<QColor> penColor_;  // the colour the painter's pen draws in
    std::optional<DevBrush> brush_;
    std::optional<bool> opaque_;
    // Lines waiting to be drawn, one batch per pen in the order the batches
    // began (see AddWaitingLine for when a line may join an earlier one).
    bool batching_ = false;  // a PDF engine under a plain translation
    std::vector<LineBatch> batches_;
    // The clip asked for (HasClip(), ClipRect()) since the painter's was
    // set, and the one set there; unknown until this device sets one.
    bool clipAsked_ = false;
    bool paintedClipKnown_ = false;
    std::optional<DevRect> paintedClip_;
    // The font last set on the painter (null: the one before any selection).
    bool fontSet_ = false;
    const MadeFont* textFont_ = nullptr;
};

// A painter device of `dpi` on an image of one pixel: texts measure on it as
// on a device of that resolution (a printer's before its pages are begun),
// and nothing it draws is seen.
class StandInPainterDevice {
public:
    explicit StandInPainterDevice(int dpi);
    QPainterDevice& Device() { return device_; }

private:
    QImage image_;
    QPainter painter_;
    QPainterDevice device_;
};
