#pragma once
// A device that draws nothing, for laying texts out before they are drawn:
// it measures fonts and texts as the device it stands for does, and keeps
// the device rows that the texts written to it cover.

#include "common/drawdevice.h"

class MeasuringDevice : public DrawDevice {
public:
    // Takes `target`'s font and text alignment; the target's font is put
    // back when this goes. One that stands in for a whole drawing of which
    // only what its painters decide is read, never the rows it keeps, may
    // be told `leavesOutWhatTheClipHides`: its painters may then leave out
    // what lies wholly outside its clip, as they do on a printer.
    explicit MeasuringDevice(DrawDevice& target, bool leavesOutWhatTheClipHides = false);
    ~MeasuringDevice() override;
    MeasuringDevice(const MeasuringDevice&) = delete;
    MeasuringDevice& operator=(const MeasuringDevice&) = delete;

    int DpiX() const override { return target_.DpiX(); }
    int DpiY() const override { return target_.DpiY(); }
    bool LeavesOutWhatTheClipHides() const override { return leavesOut_; }

    // The rows covered by the texts since the last ForgetTexts; false when
    // no text was written.
    bool TextRows(int& top, int& bottom) const;
    void ForgetTexts() { written_ = false; }

protected:
    void DoLine(const DevPen&, DevPoint, DevPoint) override {}
    void DoDashedLine(const DevPen&, DevPoint, DevPoint, int, int) override {}
    void DoPolyline(const DevPen&, const std::vector<DevPoint>&) override {}
    void DoRectangle(const DevPen&, const DevBrush&, DevRect) override {}
    void DoEllipse(const DevPen&, const DevBrush&, DevRect) override {}
    void DoArc(const DevPen&, DevRect, double, double) override {}
    void DoPolygon(const DevPen&, const DevBrush&, const std::vector<DevPoint>&) override {}
    void DoStretchImage(DevRect, const DevImage&, DevRect, RasterOp) override {}
    bool DoSelectFont(const FontSpec& font) override;
    void DoTextOut(int x, int y, std::string_view text) override;
    void DoDrawText(DevRect rect, std::string_view text, int format,
                    const TextLayout& layout) override;
    DevSize DoTextExtent(std::string_view text) override { return target_.TextExtent(text); }
    DevTextMetrics DoTextMetrics() override { return target_.TextMetrics(); }
    void DoClipChanged() override {}

private:
    void Cover(int top, int bottom);

    DrawDevice& target_;
    FontSpec targetFont_;
    bool leavesOut_ = false;
    bool written_ = false;
    int top_ = 0;
    int bottom_ = 0;
};
