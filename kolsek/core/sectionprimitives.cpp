/*
 * Turns section coordinates into device pixels and draws there. The calls that take a
 * SectionTransform map each corner or point through XToDevice and YToDevice, then pass the pixels
 * to a device-pixel call, a shared drawing helper or the device itself. No state is kept between
 * calls, but the clip, font and text colour set on the device stay in force for later drawing, so
 * a caller sets them before its shapes and texts.
 */
#include "kolsek/core/sectionprimitives.h"

#include "common/devprimitives.h"
#include "common/messagesink.h"
#include "resources/plaintexts.h"

void SectionDevLine(DrawDevice& dc, int x1, int y1, int x2, int y2, int style, int width,
                    DevColor color) {
    dc.Line(DrawDevice::EffectivePen(style, width, color), x1, y1, x2, y2);
}

void SectionDevRectOutline(DrawDevice& dc, int left, int top, int right, int bottom, int style,
                           int width, DevColor color) {
    // The first corner is given again as a fifth point, since a polyline does not close itself.
    dc.Polyline(DrawDevice::EffectivePen(style, width, color),
                {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
}

void SectionDevPolyline(DrawDevice& dc, const std::vector<DevPoint>& points, int style, int width,
                        DevColor color) {
    if (points.size() < 2) return;
    dc.Polyline(DrawDevice::EffectivePen(style, width, color), points);
}

void SectionDevPolyPolygon(DrawDevice& dc, const std::vector<std::vector<DevPoint>>& polygons,
                           int hatch, DevColor color, const DevPen& outline) {
    // A hatch of 5 keeps its style, while 6 or -1 gives the solid brush. Each polygon is a
    // separate call, so one lying inside another is painted over it and cuts no hole.
    const DevBrush brush{false, (hatch >= 0 && hatch <= 5) ? hatch : kHatchSolid, color};
    for (const std::vector<DevPoint>& polygon : polygons) dc.Polygon(outline, brush, polygon);
}

void SectionLine(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                 double y2, int style, int width, DevColor color) {
    // Tested here because SectionDevLine would still draw width 0; a line width setting of 0 thus
    // hides the line.
    if (width < 1) return;
    SectionDevLine(dc, st.XToDevice(x1), st.YToDevice(y1), st.XToDevice(x2), st.YToDevice(y2),
                   style, width, color);
}

void SectionRectOutline(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                        double y2, int style, int width, DevColor color) {
    SectionDevRectOutline(dc, st.XToDevice(x1), st.YToDevice(y1), st.XToDevice(x2),
                          st.YToDevice(y2), style, width, color);
}

void SectionDashedLine(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                       double y2, int dash, int gap, int width, DevColor color) {
    DrawDevDashedLine(dc, st.XToDevice(x1), st.YToDevice(y1), st.XToDevice(x2), st.YToDevice(y2),
                      dash, gap, width, color);
}

void SectionDisc(DrawDevice& dc, const SectionTransform& st, double x, double y, double radius,
                 int style, int width, DevColor penColor, DevColor fillColor) {
    // One pixel radius serves both directions, so differing distance and depth scales do not
    // stretch the disc.
    DrawDevDisc(dc, st.XToDevice(x), st.YToDevice(y), st.HeightToDevice(radius), style, width,
                penColor, fillColor);
}

void SectionFilledRect(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                       double y2, DevColor color) {
    // The one-pixel border takes the fill colour, so no outline shows.
    DrawDevRect(dc, st.XToDevice(x1), st.YToDevice(y1), st.XToDevice(x2), st.YToDevice(y2),
                kPenSolid, 1, color, color);
}

void SectionText(DrawDevice& dc, const SectionTransform& st, double x, double y,
                 std::string_view text) {
    dc.TextOut(st.XToDevice(x), st.YToDevice(y), text);
}

int SectionTextInRect(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                      double y2, std::string_view text, int format) {
    return DrawDevTextInRect(dc, st.XToDevice(x1), st.YToDevice(y1), st.XToDevice(x2),
                             st.YToDevice(y2), text, format);
}

int ClipToSectionRect(DrawDevice& dc, const SectionTransform& st, double x1, double y1, double x2,
                      double y2) {
    // Intersecting can only narrow the clip; reset it before clipping to another area.
    return dc.IntersectClip(NormalizedRect(
        DevRect{st.XToDevice(x1), st.YToDevice(y1), st.XToDevice(x2), st.YToDevice(y2)}));
}

bool CreateSectionFont(DrawDevice& dc, DevColor color, int heightPx, std::string_view face,
                       int angleDegrees, bool underline, MessageSink* sink) {
    FontSpec font;
    font.height = heightPx;
    // The font takes tenths of a degree: 90 degrees becomes 900.
    font.escapement = angleDegrees * 10;
    font.face.assign(face);
    font.underline = underline;
    // On failure the text colour is left alone too, and without a sink only the result tells of
    // it.
    if (!dc.SelectFont(font)) {
        if (sink) sink->ShowText(kTextCantCreateFont);
        return false;
    }
    dc.SetTextColor(color);
    return true;
}
