#pragma once
// The curves of the two graph frames of a boring (N values, RQD, maximum
// core length, Lugeon values, Nd values and the Swedish weight sounding) and
// the sample and in-situ marks beside the frames. Each painter reads the log
// tables of the boring being drawn.

#include <string>
#include <string_view>

#include "kolsek/core/sectionpaint.h"

// 5 "Nd", else 1 "N", 2 "R", 3 "最", 4 "ル", 6 "ス", 1 "Ｎ", 2 "Ｒ", else 0,
// tested in this order.
int GraphKindFromText(std::string_view name);

// The blow count scaled to `base` cm of penetration, at most 2999.99; no
// usable penetration gives 2999.99.
double ParseNValue(std::string_view text, int base);
// The figure of an N text: "%d", or "%d/%d" with the penetration in mm;
// empty when the text is no number.
std::string NValueText(std::string_view text);

// The fraction of the frame width (0..1) of a Swedish sounding value
// (100 Wsw + Nsw) on the compressed scale of maximum M (200, 400 or 800).
double SwedishScalePosition(double value, int m);
// The maximum the Swedish curve and its scale use: M when it is 200, 400
// or 800, else 800.
int SwedishScaleMaximum(double m);

// One graph frame of a boring: its edges, the curve's maximum (the value at
// the far edge), the reversal, the ground elevation and the height of the
// figures' font in metres.
struct GraphFrame {
    double xLeft = 0;
    double xRight = 0;
    double v = 0;
    bool reversed = false;
    double E = 0;
    double h3 = 0;

    double Zero() const { return reversed ? xRight : xLeft; }
    double Length() const { return reversed ? xLeft - xRight : xRight - xLeft; }
};

void DrawGraphN(SectionPaint& p, const GraphFrame& g, int textPos, int width, int logKind,
                int plotPosition);
void DrawGraphNd(SectionPaint& p, const GraphFrame& g, int textPos, int width);
void DrawGraphConeNd(SectionPaint& p, const GraphFrame& g, int textPos, int width, int alternate);
void DrawGraphRqd(SectionPaint& p, const GraphFrame& g, int showValues, int width);
void DrawGraphCoreLength(SectionPaint& p, const GraphFrame& g, int showValues, int width);
void DrawGraphLugeon(SectionPaint& p, const GraphFrame& g, int valueMode, int width);
void DrawGraphSwedish(SectionPaint& p, const GraphFrame& g, int overMaxMode, int invalidMode,
                      int width);

// The mark of one N point: `testText` is the row's N text (its penetration
// tells a self-weight penetration from a missed test).
void DrawNMark(SectionPaint& p, double x, double y, std::string_view testText, double n,
               double fullScale, bool reversed, DevColor color);

void DrawSampleMarks(SectionPaint& p, double x1, double x2, double E, int logKind);
void DrawInsituMarks(SectionPaint& p, double xEdge, double xText, double xStrip1, double xStrip2,
                     double E, double h5, int alignment, int logKind);
