#pragma once
// The drawing device over a QPainter: the screen, a print preview, a printer,
// a PDF file or an image, whatever the painter is open on.
//
// Coordinates are the painter's device pixels (no painter transform is set
// here), so the caller opens the painter on the device and hands it over
// untransformed. The resolution is the paint device's logical resolution
// unless the caller gives one.

#include <QFont>
#include <QFontMetricsF>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/drawdevice.h"

class QPainter;

class QPainterDevice : public DrawDevice {
public:
    // `dpiX`/`dpiY` of 0 take the paint device's logical resolution.
    explicit QPainterDevice(QPainter& painter, int dpiX = 0, int dpiY = 0);

    int DpiX() const override { return dpiX_; }
    int DpiY() const override { return dpiY_; }

    // Turns a stored face name (CP932) into the face to draw with, such as a
    // Windows face name into an installed one; unset, the face is used as given.
    void SetFaceMapper(std::function<std::string(std::string_view)> mapper) {
        faceMapper_ = std::move(mapper);
    }

    // The Qt font that the selected font was made into.
    const QFont& QtFont() const { return qfont_; }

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
    void Prepare(const DevPen& pen, const DevBrush& brush);
    // Writes the text with its cell's left edge at dx and top at dy from
    // (x, y), turned about (x, y) by the font's escapement. `width` is the
    // text's advance when the caller has measured it, else negative.
    void DrawTurnedText(int x, int y, double dx, double dy, const QString& text,
                        double width = -1);
    // The metrics of the selected font on the painter's device, made once
    // per selected font rather than once per text.
    const QFontMetricsF& Metrics();
    // The advance of the text in the selected font. Painters measure a text
    // and then write it aligned, so each width is shaped once per font.
    // `q` is the text as a QString when the caller has it already.
    double Advance(std::string_view text, const QString* q = nullptr);

    QPainter& painter_;
    int dpiX_;
    int dpiY_;
    QFont qfont_;
    std::optional<QFontMetricsF> metrics_;  // of the font before any selection
    // Fonts already made, by mapped face and requested height: a sheet
    // selects a few fonts over and over, and making one measures its cell.
    struct MadeFont {
        QFont font;
        std::optional<QFontMetricsF> metrics;
        std::map<std::string, double, std::less<>> widths;
    };
    std::map<std::pair<std::string, int>, MadeFont> fonts_;
    MadeFont* made_ = nullptr;  // the selected one, null before any selection
    std::function<std::string(std::string_view)> faceMapper_;
};
