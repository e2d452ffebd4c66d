#pragma once
// A device that draws nothing and keeps the box of everything it is given,
// for a painter that wants to know where a drawing reaches before it draws it
// again and again: lines and outlines widened by their pen, fills, images,
// and texts as the device it stands for measures them (turned texts by
// their turned cell). Clips are not applied: the box is that of the drawing
// before any clip. A coordinate at the device's limit (+-32767 unless told
// otherwise, where the transforms hold what lies beyond) makes the box reach
// without end that way.
//
// Asked to, it also keeps the drawing as pieces: the boxes of what was drawn,
// those nearer each other than a gap joined, so that a part drawn far from
// the rest (a mark at a mistyped level) stands apart from it instead of
// stretching one box over the empty paper between. A line counts there by
// its ends, so a line drawn out to such a mark does not join it to the rest.

#include <limits>
#include <utility>
#include <vector>

#include "common/drawdevice.h"
#include "common/worldtransform.h"

// A box in device pixels whose sides may lie at infinity.
struct DevBounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty = true;
};

class BoundsDevice : public DrawDevice {
public:
    // How far a text reaches: its cell and a quarter of its height around it
    // (where glyphs may reach beyond their cell), or its cell alone.
    enum class TextReach { AroundTheCell, TheCell };

    // Fonts are made on `metrics` (its font is put back when this goes), whose
    // resolution this device takes. `limit`: the coordinate at which the
    // transforms that feed this device hold what lies beyond (a side there
    // reaches without end); 0 when nothing is held short of int's range.
    // `pieceGapPx` above 0 keeps the pieces, joining boxes less than that
    // apart.
    explicit BoundsDevice(DrawDevice& metrics, TextReach textReach = TextReach::AroundTheCell,
                          int limit = kDeviceLimit, double pieceGapPx = 0);
    ~BoundsDevice() override;
    BoundsDevice(const BoundsDevice&) = delete;
    BoundsDevice& operator=(const BoundsDevice&) = delete;

    int DpiX() const override { return metrics_.DpiX(); }
    int DpiY() const override { return metrics_.DpiY(); }

    // What was drawn since the last Forget().
    const DevBounds& Bounds() const { return bounds_; }
    // The same as pieces (when asked for at construction; else none), at
    // most kMostPieces of them: a piece more would join the nearest.
    const std::vector<DevBounds>& Pieces() const { return pieces_; }
    void Forget() {
        bounds_ = DevBounds{};
        shape_ = DevBounds{};
        pieces_.clear();
        met_.assign(windows_.size(), false);
    }
    // Which of `windows` (boxes in device pixels) what is drawn from now on
    // meets, for a painter that wants to know which pages a drawing puts
    // ink on: a line by the pixels its pen covers on its way, any other
    // shape by its box.
    void Watch(std::vector<DevBounds> windows) {
        windows_ = std::move(windows);
        met_.assign(windows_.size(), false);
    }
    const std::vector<bool>& Met() const { return met_; }

    static constexpr size_t kMostPieces = 64;

protected:
    void DoLine(const DevPen& pen, DevPoint from, DevPoint to) override;
    void DoPolyline(const DevPen& pen, const std::vector<DevPoint>& points) override;
    void DoDashedLine(const DevPen& pen, DevPoint from, DevPoint to, int dash, int gap) override;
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
    DevSize DoTextExtent(std::string_view text) override { return metrics_.TextExtent(text); }
    DevTextMetrics DoTextMetrics() override { return metrics_.TextMetrics(); }
    void DoClipChanged() override {}

private:
    // The box of a point with `reach` pixels around it; a side whose
    // coordinate lies at the limit reaches without end.
    DevBounds PointBox(double x, double y, double reach) const;
    // A point with `reach` pixels around it, into the shape being drawn.
    void Add(double x, double y, double reach);
    void AddRect(DevRect rect, double reach);
    // A line with `reach` pixels around it: into the box whole, into the
    // pieces by its two ends.
    void AddLine(DevPoint from, DevPoint to, double reach);
    // The shape drawn since the last Commit into the box and the pieces.
    void Commit();
    // The watched windows that a box, or a line with `reach` pixels around
    // it, meets.
    void Meet(const DevBounds& box);
    void MeetLine(DevPoint from, DevPoint to, double reach);
    void KeepPiece(DevBounds box);
    // A text cell of `width` x `height` whose corner (u, v) from the cell's
    // reference point lands on (x, y), turned by the font's escapement.
    void AddCell(int x, int y, double u0, double v0, double u1, double v1);

    DrawDevice& metrics_;
    TextReach textReach_;
    int limit_;
    double pieceGap_;
    FontSpec metricsFont_;
    DevBounds bounds_;
    DevBounds shape_;
    std::vector<DevBounds> pieces_;
    std::vector<DevBounds> windows_;
    std::vector<bool> met_;
};
