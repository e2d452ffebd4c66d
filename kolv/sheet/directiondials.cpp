#include "kolv/sheet/directiondials.h"

#include <cmath>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textfit.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/titleblock.h"

namespace {

// Degree sign of the scale words and values (half-width).
const char kValueFormat[] = "%sﾟ";
const char k0[] = "0ﾟ";
const char k90[] = "90ﾟ";
const char k180[] = "180ﾟ";
const char k270[] = "270ﾟ";
const char kUp[] = "上";
const char kDown[] = "下";
const char kNorth[] = "北";
const char kWest[] = "西";
const char kEast[] = "東";
const char kSouth[] = "南";
const char kVertical1[] = "鉛";
const char kVertical2[] = "直";
const char kLevel[] = "水平";

constexpr double kLowerBound = -0.1;
constexpr double kInclinationUpper = 180.1;
constexpr double kBearingUpper = 360.1;
constexpr double kSlopeUpper = 90.1;
// Barbs of the arrow head: 0.9 and 1.1 half turns from the shaft.
constexpr double kBarbLeft = 2.827431;
constexpr double kBarbRight = 3.455749;
constexpr double kHeadX = 2.0;  // mm
constexpr double kHeadY = 0.2;  // title units
// Room kept between a value and the box's rule beside it, mm.
constexpr double kRuleClearance = 0.3;

struct Dial {
    double x1, y1, x2, y2;
    double cx, cy, r;
};

Dial MakeDial(double x1, double y1, double x2, double y2, double centreShare) {
    const double w = x2 - x1;
    return Dial{x1, y1, x2, y2, x1 + centreShare * w, y1 + 0.5 * (y2 - y1), 0.26 * (y2 - y1)};
}

void Line(SheetState& s, double x1, double y1, double x2, double y2) {
    WorldLine(*s.Device, s.Transform, x1, y1, x2, y2, kPenSolid, s.Settings->RuledLineWidth, 0);
}

void Word(SheetState& s, double x1, double y1, double x2, double y2, std::string_view text) {
    WorldTextInRect(*s.Device, s.Transform, x1, y1, x2, y2, text);
}

void Arrow(SheetState& s, const Dial& d, double degrees) {
    DrawArrow(s, d.cx, d.cy, DegreesToRadians(degrees), 11.6 * d.r, 1.16 * d.r, kHeadX, kHeadY);
}

std::string ValueText(std::string_view item) {
    return StrPrintf(kValueFormat, DialValueText(item).c_str());
}

// The bearing's value in its place over the 270 word, which ends 6R left of
// the dial's centre, when it stands clear of 北 there (centred in the 5 mm
// before the centre); three figures do at the dial's type. A longer value,
// three figures with decimals as exchange files give them ("129.77"), would
// run over 北 on every page: it is centred between the box's left rule and 北
// instead, in smaller type where that room needs it.
void DrawBearingValue(SheetState& s, const Dial& d, const std::string& value) {
    const double top = d.y1 + 0.06;
    const double bottom = d.cy - d.r;
    const double placeEnd = d.cx - 6 * d.r;
    const double north = d.cx - 2.5 - TextWidthMm(*s.Device, s.Transform, kNorth) / 2;
    if ((d.x1 + placeEnd) / 2 + TextWidthMm(*s.Device, s.Transform, value) / 2 <= north) {
        Word(s, d.x1, top, placeEnd, bottom, value);
        return;
    }
    const double start = d.x1 + kRuleClearance;
    DrawDevice& dc = *s.Device;
    const FontSpec dialType = dc.Font();
    const TextFit fit = FitToWidth(dc, s.Transform, north - start, value, kSmallestTitleType);
    SelectScaledFont(dc, dialType, fit.scale);
    if (!fit.TwoLines()) {
        Word(s, start, top, north, bottom, value);
    } else {
        const double middle = (top + bottom) / 2;
        Word(s, start, top, north, middle, fit.first);
        Word(s, start, middle, north, bottom, fit.second);
    }
    dc.SelectFont(dialType);
}

}  // namespace

std::string DialValueText(std::string_view item) {
    // A whole number written with a decimal zero prints without it. The cut
    // is made only when every decimal digit is 0, so that a value such as
    // 30.05 is not shown (and drawn) as 30.
    const size_t p = item.find(".0");
    if (p == std::string_view::npos) return std::string(item);
    for (size_t i = p + 1; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i) {
        if (item[i] != '0') return std::string(item);
    }
    return std::string(item.substr(0, p));
}

bool DialValue(std::string_view item, double upper, double& value) {
    if (IsNumericStart(item) < 1) return false;
    value = AtoF(item);
    return value >= kLowerBound && value <= upper;
}

void DrawArrow(SheetState& s, double x0, double y0, double angle, double lx, double ly, double hx,
               double hy) {
    const double tipX = x0 + std::cos(angle) * lx;
    const double tipY = y0 - std::sin(angle) * ly;
    Line(s, x0, y0, tipX, tipY);
    const double xs[3] = {tipX, tipX + std::cos(angle + kBarbLeft) * hx,
                          tipX + std::cos(angle + kBarbRight) * hx};
    const double ys[3] = {tipY, tipY - std::sin(angle + kBarbLeft) * hy,
                          tipY - std::sin(angle + kBarbRight) * hy};
    WorldPolygonFill(*s.Device, s.Transform, xs, ys, 3, 0);
}

void DrawInclinationMark(SheetState& s, double x1, double y1, double x2, double y2,
                         std::string_view text) {
    const Dial d = MakeDial(x1, y1, x2, y2, 0.36);
    const double cx = d.cx, cy = d.cy, r = d.r;
    Word(s, x1 + 0.6, y1 + 0.06, cx, cy - r, k180);
    Word(s, x1, cy - r, cx, cy, kUp);
    Word(s, x1, cy, cx, cy + r, kDown);
    Word(s, x1, cy + r, cx, y2, k0);
    Word(s, cx + 5, cy - r, x2, cy, k90);
    Line(s, cx, cy - 1.2 * r, cx, cy + 1.2 * r);
    Line(s, cx, cy, cx + 5, cy);
    WorldArc(*s.Device, s.Transform, cx, cy, r, cx, cy + r, cx, cy - r, kPenSolid,
             s.Settings->RuledLineWidth, 0);
    double v = 0;
    if (!DialValue(text, kInclinationUpper, v)) return;
    WorldText(*s.Device, s.Transform, cx + 10 * r, cy + r, ValueText(text));
    Arrow(s, d, v - 90);  // 0 points down, 90 right, 180 up
}

void DrawBearingMark(SheetState& s, double x1, double y1, double x2, double y2,
                     std::string_view text) {
    const Dial d = MakeDial(x1, y1, x2, y2, 0.5);
    const double cx = d.cx, cy = d.cy, r = d.r;
    Word(s, cx - 5, y1 + 0.06, cx, cy - r, kNorth);
    Word(s, cx, y1 + 0.06, cx + 5, cy - r, k0);
    Word(s, x1, cy - r, cx - 6 * r, cy, k270);
    Word(s, x1, cy, cx - 10 * r, cy + r, kWest);
    Word(s, cx + 5, cy - r, x2, cy, k90);
    Word(s, cx + 5, cy, x2, cy + r, kEast);
    Word(s, cx - 5, cy + r, cx, y2, k180);
    Word(s, cx, cy + r, cx + 5, y2, kSouth);
    Line(s, cx, cy - 1.2 * r, cx, cy + 1.2 * r);
    Line(s, cx - 5, cy, cx + 5, cy);
    WorldCircle(*s.Device, s.Transform, cx, cy, r, kPenSolid, s.Settings->RuledLineWidth, 0);
    double v = 0;
    if (!DialValue(text, kBearingUpper, v)) return;
    DrawBearingValue(s, d, ValueText(text));
    Arrow(s, d, 360 - v + 90);  // 0 points north, clockwise
}

void DrawSlopeMark(SheetState& s, double x1, double y1, double x2, double y2,
                   std::string_view text) {
    const Dial d = MakeDial(x1, y1, x2, y2, 0.36);
    const double cx = d.cx, cy = d.cy, r = d.r;
    Word(s, x1, cy - 0.5 * r, cx, cy + 0.4 * r, kVertical1);
    Word(s, x1, cy + 0.4 * r, cx, cy + r, kVertical2);
    Word(s, x1, cy + r, cx, y2, k90);
    Word(s, cx, cy - r, cx + 5, cy, kLevel);
    Word(s, cx + 5, cy - r, x2, cy, k0);
    Line(s, cx, cy, cx, cy + 1.2 * r);
    Line(s, cx, cy, cx + 5, cy);
    WorldArc(*s.Device, s.Transform, cx, cy, r, cx, cy + r, cx + 10 * r, cy, kPenSolid,
             s.Settings->RuledLineWidth, 0);
    double v = 0;
    if (!DialValue(text, kSlopeUpper, v)) return;
    WorldText(*s.Device, s.Transform, cx + 10 * r, cy + r, ValueText(text));
    Arrow(s, d, 360 - v);  // 0 points right, 90 down
}

void DrawDirectionBox(SheetState& s) {
    const double y1 = TitleRowY(s.Geometry, 3);
    const double y2 = TitleRowY(s.Geometry, 5);
    DrawInclinationMark(s, 56, y1, 72, y2, s.TitleItem(24));
    DrawBearingMark(s, 80, y1, 101, y2, s.TitleItem(25));
    DrawSlopeMark(s, 109, y1, 125, y2, s.TitleItem(26));
}

void DirectionBoxPainter(SheetState& s, int, int) { DrawDirectionBox(s); }
