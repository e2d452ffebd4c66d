#include "kolmark/core/labelpainter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/devprimitives.h"
#include "common/drawdevice.h"
#include "common/messagesink.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelsetup.h"
#include "logstore/fontslots.h"
#include "resources/plaintexts.h"

namespace {

constexpr DevColor kBlack = 0;
// Survey-name lines: left, vertically centred, one line, clipped to the cell.
constexpr int kLineInCell = kDtLeft | kDtVCenter | kDtSingleLine;
// Values: the same without clipping.
constexpr int kValueInCell = kLineInCell | kDtNoClip;

void OutlineDev(DrawDevice& dc, int x1, int y1, int x2, int y2, int width, DevColor color) {
    dc.Polyline(DrawDevice::EffectivePen(kPenSolid, width, color),
                {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

void OutlineMm(DrawDevice& dc, const WorldTransform& wt, double x1, double y1, double x2, double y2,
               int width) {
    OutlineDev(dc, wt.XToDevice(x1), wt.DepthToDevice(y1), wt.XToDevice(x2), wt.DepthToDevice(y2),
               width, kBlack);
}

void Rule(DrawDevice& dc, const WorldTransform& wt, double x1, double y1, double x2, double y2,
          int width) {
    WorldLine(dc, wt, x1, y1, x2, y2, kPenSolid, width, kBlack);
}

void Text(DrawDevice& dc, const WorldTransform& wt, double x1, double y1, double x2, double y2,
          std::string_view text, int format) {
    WorldTextInRectFmt(dc, wt, x1, y1, x2, y2, text, format);
}

// Selects the label font of a slot; when it cannot be made the user is told
// and the device keeps the font it had.
bool SelectLabelFont(DrawDevice& dc, const LabelFontSlot& font, MessageSink* sink) {
    FontSpec fontSpec;
    fontSpec.height = LabelFontHeight(dc.DpiY(), font.PointSize);
    fontSpec.face = DrawingFaceName(font.FaceName);
    fontSpec.underline = font.Underline != 0;
    if (!dc.SelectFont(fontSpec)) {
        if (sink) sink->ShowText(kTextCantCreateFont);
        return false;
    }
    dc.SetTextColor(static_cast<DevColor>(font.Color));
    return true;
}

// Survey-name lines in the band y1..y2 from x1 to x2: one line in the band,
// two in its halves, three in thirds of `third` with a millimetre kept from
// the top and the bottom edge.
void SurveyLines(DrawDevice& dc, const WorldTransform& wt, const std::array<std::string, 3>& lines,
                 int count, double x1, double x2, double y1, double y2, double third) {
    if (count == 1) {
        Text(dc, wt, x1, y1, x2, y2, lines[0], kLineInCell);
    } else if (count == 2) {
        const double mid = (y1 + y2) / 2;
        Text(dc, wt, x1, y1, x2, mid, lines[0], kLineInCell);
        Text(dc, wt, x1, mid, x2, y2, lines[1], kLineInCell);
    } else if (count == 3) {
        Text(dc, wt, x1, y1 + 1, x2, y1 + third, lines[0], kLineInCell);
        Text(dc, wt, x1, y1 + third, x2, y1 + 2 * third, lines[1], kLineInCell);
        Text(dc, wt, x1, y1 + 2 * third - 1, x2, y2, lines[2], kLineInCell);
    }
}

// A label text set to fit its field: the lines to write and the font they
// are written in.
struct FittedText {
    std::array<std::string, 3> lines;
    int count = 0;
    FontSpec font;
};

// The smallest type a label text is set in before it takes another line.
constexpr double kLegibleFloorPoints = 6.0;

// Breaks one line into lines no wider than `width` pixels in the device's
// font: after a blank where one fits, else between whole characters. Every
// line holds at least one character, so the text is never lost, only wrapped.
std::vector<std::string> WrapToWidth(DrawDevice& dc, std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string current;
    size_t lastBlank = std::string::npos;  // in `current`, just after a blank
    size_t i = 0;
    while (i < text.size()) {
        const size_t length =
            IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        const std::string_view ch = text.substr(i, length);
        i += length;
        if (current.empty() && (ch == " " || ch == "\x81\x40") && !lines.empty()) continue;
        std::string trial = current;
        trial.append(ch);
        if (current.empty() || dc.TextExtent(trial).cx <= width) {
            current = std::move(trial);
            if (ch == " " || ch == "\x81\x40") lastBlank = current.size();
            continue;
        }
        if (lastBlank != std::string::npos && lastBlank < current.size() &&
            lastBlank * 2 >= current.size()) {
            // The word after the last blank moves to the next line whole,
            // unless that would leave this line less than half full.
            lines.push_back(current.substr(0, lastBlank));
            current.erase(0, lastBlank);
        } else {
            lines.push_back(current);
            current.clear();
        }
        lastBlank = std::string::npos;
        // A blank where the line breaks ends that line; it starts no line.
        if (ch != " " && ch != "\x81\x40") current.append(ch);
    }
    // Nor does a blank the last line broke at make a line of its own.
    if (!current.empty() || lines.empty()) lines.push_back(current);
    return lines;
}

// Sets a text's lines so that none runs past `width` pixels: first in
// smaller type down to the legible floor on the lines the text has, then on
// one more line at a time (at most `maxLines`, 3 at most), each again from
// the label's size down. A text that the lines at the floor cannot hold is
// set smaller still: it is never cut at the label's edge. The device's font
// is the label's font again on return.
FittedText FitLines(DrawDevice& dc, const std::array<std::string, 3>& given, int count, int width,
                    bool fontReady, int maxLines) {
    FittedText fit;
    fit.lines = given;
    fit.count = count;
    fit.font = dc.Font();
    if (count == 0 || !fontReady || width <= 0) return fit;
    const FontSpec labelFont = dc.Font();
    const int labelHeight = std::abs(labelFont.height);
    const int floorHeight =
        std::min(labelHeight, std::max(1, LabelFontHeight(dc.DpiY(), kLegibleFloorPoints)));

    // The lines at one font height, or none when they need more than `most`.
    auto setAt = [&](int height, int most) -> bool {
        FontSpec trial = labelFont;
        trial.height = labelFont.height < 0 ? -height : height;
        if (!dc.SelectFont(trial)) return false;
        std::vector<std::string> lines;
        for (int l = 0; l < count; ++l) {
            for (std::string& wrapped : WrapToWidth(dc, given[l], width)) {
                lines.push_back(std::move(wrapped));
            }
        }
        if (static_cast<int>(lines.size()) > most) return false;
        fit.count = static_cast<int>(lines.size());
        for (int l = 0; l < 3; ++l) fit.lines[l] = l < fit.count ? lines[l] : std::string();
        fit.font = trial;
        return true;
    };
    auto smaller = [](int height) { return height - std::max(1, height / 20); };

    maxLines = std::clamp(maxLines, count, 3);
    bool done = false;
    for (int most = count; most <= maxLines && !done; ++most) {
        for (int h = labelHeight; h >= floorHeight && !done; h = smaller(h)) done = setAt(h, most);
    }
    for (int h = smaller(floorHeight); h >= 1 && !done; h = smaller(h)) done = setAt(h, maxLines);
    dc.SelectFont(labelFont);
    return fit;
}

// The width in pixels that survey lines written from x1 may take up to x2,
// keeping the millimetre from the right edge that they keep from the rule.
int SurveyFieldWidth(const WorldTransform& wt, double x1, double x2) {
    return wt.XToDevice(x2 - 1) - wt.XToDevice(x1) - 2;
}

// A survey name set to fit its field, on at most three lines.
FittedText FitSurveyName(DrawDevice& dc, std::string_view name, int width, bool fontReady) {
    std::array<std::string, 3> lines;
    const int count = SplitLabelText(name, 3, lines);
    return FitLines(dc, lines, count, width, fontReady, 3);
}

// Draws with the fitted type, the label's font again after.
template <class Draw>
void InFittedType(DrawDevice& dc, const FittedText& fit, Draw draw) {
    if (fit.count == 0) return;
    const FontSpec labelFont = dc.Font();
    const bool resized = !(fit.font == labelFont);
    if (resized) dc.SelectFont(fit.font);
    draw();
    if (resized) dc.SelectFont(labelFont);
}

// Survey lines of a label in their fitted type.
void FittedSurveyLines(DrawDevice& dc, const WorldTransform& wt, const FittedText& fit, double x1,
                       double x2, double y1, double y2, double third) {
    InFittedType(dc, fit, [&] { SurveyLines(dc, wt, fit.lines, fit.count, x1, x2, y1, y2, third); });
}

// Whether a span from `start` over `extent` mm (either way) lies at least
// partly on a page edge of `page` mm; a span that is no number lies nowhere.
bool SpanOnPage(double start, double extent, int page) {
    const double low = std::min(start, start + extent);
    const double high = std::max(start, start + extent);
    return low < page && high > 0;
}

// Whether label (j, k) of the sheet is drawn. A label that lies wholly off
// the page cannot print, and one that a pitch of 0 puts on the label before
// it only overprints that one; neither is drawn. The file's numbers alone
// would otherwise have up to ten thousand labels drawn (a hundred by a
// hundred) on a mistyped pitch, nearly all of them beyond the paper.
bool LabelIsDrawn(const SheetLayout& s, PageSizeMm page, int j, int k) {
    if ((k > 0 && s.horizontalPitch == 0) || (j > 0 && s.verticalPitch == 0)) return false;
    return SpanOnPage(s.left + k * s.horizontalPitch, s.width, page.width) &&
           SpanOnPage(s.top + j * s.verticalPitch, s.height, page.height);
}

// Number of the first label of the page.
int FirstLabelOfPage(int page, const SheetLayout& s) {
    return (page - 1) * std::max(s.LabelsPerPage(), 1) + 1;
}

void DrawJarLabels(DrawDevice& dc, const LabelPaintState& state) {
    const LabelSetup& setup = *state.Setup;
    const LabelSettings& set = setup.Settings;
    const LabelDocument& doc = *state.Document;
    const SheetLayout s = ConvertSheet(setup.JarSheets.InUse());
    const WorldTransform wt = MakeLabelTransform(dc.DpiX(), dc.DpiY(), s.left, s.top);
    const bool fontReady = SelectLabelFont(dc, setup.Fonts[1], state.Sink);

    // Every label of the page has the same survey field.
    const FittedText fit = FitSurveyName(
        dc, doc.Jar.SurveyName, SurveyFieldWidth(wt, set.JarItemColumnWidth + 1.0, s.width), fontReady);
    const int headerUnits = std::max(fit.count, 2);
    const double u = s.height / (headerUnits + 8);
    int n = FirstLabelOfPage(state.CurrentPage, s);
    for (int j = 0; j < s.DrawnRows(); ++j) {
        for (int k = 0; k < s.DrawnColumns(); ++k, ++n) {
            if (!LabelIsDrawn(s, state.Page, j, k)) continue;
            const double x0 = k * s.horizontalPitch;
            const double y0 = j * s.verticalPitch;
            const double xi = x0 + set.JarItemColumnWidth;
            const double xr = x0 + s.width;
            const double yh = y0 + headerUnits * u;
            const double yb = y0 + s.height;
            const double yc = yb - u;
            OutlineMm(dc, wt, x0, y0, xr, yb, set.JarFramePenWidth);
            Rule(dc, wt, xi, y0, xi, yc, set.JarRulePenWidth);
            FittedSurveyLines(dc, wt, fit, xi + 1, xr, y0, yh, u);
            Text(dc, wt, x0, y0, xi, yh, set.JarItemNames[1], kCentredInBox);
            Text(dc, wt, x0, yc, xr, yb, set.CompanyName, kCentredInBox);
            const bool filled = n <= doc.Jar.Count;
            for (int i = 0; i <= 7; ++i) {
                const double yi = yh + i * u;
                Rule(dc, wt, x0, yi, xr, yi, set.JarRulePenWidth);
                if (i == 7) break;  // the company row has its rule only
                Text(dc, wt, x0, yi, xi, yi + u, set.JarItemNames[i + 2], kCentredInBox);
                if (!filled) continue;
                std::string_view value;
                if (i == 0) {
                    value = doc.Jar.BoringName;
                } else if (n <= kJarRowCount) {
                    value = doc.JarRows.Rows[n][i];
                }
                Text(dc, wt, xi + 1, yi, xr, yi + u, value, kValueInCell);
            }
        }
    }
}

void DrawBoxLabels(DrawDevice& dc, const LabelPaintState& state) {
    const LabelSetup& setup = *state.Setup;
    const LabelSettings& set = setup.Settings;
    const LabelDocument& doc = *state.Document;
    const SheetLayout s = ConvertSheet(setup.BoxSheets.InUse());
    const WorldTransform wt = MakeLabelTransform(dc.DpiX(), dc.DpiY(), s.left, s.top);
    const double q = s.height * 0.25;
    struct Cell {
        double x0, y0, xa, xb, xc, xr, y1, y3, yb;
    };
    auto cellAt = [&](int j, int k) {
        Cell c{};
        c.x0 = k * s.horizontalPitch;
        c.y0 = j * s.verticalPitch;
        c.xa = c.x0 + set.BoxNameColumnWidth;
        c.xb = c.xa + set.BoxDateCellWidth;
        c.xc = c.xb + set.BoxBoringLabelWidth;
        c.xr = c.x0 + s.width;
        c.y1 = c.y0 + q;
        c.y3 = c.y0 + 3 * q;
        c.yb = c.y0 + s.height;
        return c;
    };

    // Frames, rules and item names, in the item-name font.
    SelectLabelFont(dc, setup.Fonts[2], state.Sink);
    for (int j = 0; j < s.DrawnRows(); ++j) {
        for (int k = 0; k < s.DrawnColumns(); ++k) {
            if (!LabelIsDrawn(s, state.Page, j, k)) continue;
            const Cell c = cellAt(j, k);
            OutlineMm(dc, wt, c.x0, c.y0, c.xr, c.yb, set.BoxFramePenWidth);
            Rule(dc, wt, c.x0, c.y1, c.xr, c.y1, set.BoxRulePenWidth);
            Rule(dc, wt, c.x0, c.y3, c.xr, c.y3, set.BoxRulePenWidth);
            Rule(dc, wt, c.xa, c.y0, c.xa, c.y3, set.BoxRulePenWidth);
            Rule(dc, wt, c.xb, c.y0, c.xb, c.y1, set.BoxRulePenWidth);
            Rule(dc, wt, c.xc, c.y0, c.xc, c.y1, set.BoxRulePenWidth);
            Text(dc, wt, c.x0, c.y0, c.xa, c.y1, set.BoxDateLabel, kCentredInBox);
            Text(dc, wt, c.xb, c.y0, c.xc, c.y1, set.BoxBoringNameLabel, kCentredInBox);
            Text(dc, wt, c.x0, c.y1, c.xa, c.y3, set.BoxSurveyNameLabel, kCentredInBox);
        }
    }

    // The texts, in the font of the other texts.
    const bool fontReady = SelectLabelFont(dc, setup.Fonts[3], state.Sink);
    const Cell first = cellAt(0, 0);
    const FittedText fit = FitSurveyName(dc, doc.Box.SurveyName,
                                         SurveyFieldWidth(wt, first.xa + 1, first.xr), fontReady);
    // The date with its era is set smaller where the date cell is narrow.
    const std::array<std::string, 3> dateLine{doc.Box.DateText};
    const FittedText date =
        FitLines(dc, dateLine, doc.Box.DateText.empty() ? 0 : 1,
                 wt.XToDevice(first.xb - 0.5) - wt.XToDevice(first.xa + 0.5), fontReady, 1);
    int n = FirstLabelOfPage(state.CurrentPage, s);
    for (int j = 0; j < s.DrawnRows(); ++j) {
        for (int k = 0; k < s.DrawnColumns(); ++k, ++n) {
            if (!LabelIsDrawn(s, state.Page, j, k)) continue;
            const Cell c = cellAt(j, k);
            Text(dc, wt, c.x0, c.y3, c.xr, c.yb, set.CompanyName, kCentredInBox);
            if (n <= doc.Box.Count) {
                InFittedType(dc, date, [&] {
                    Text(dc, wt, c.xa, c.y0, c.xb, c.y1, date.lines[0], kCentredInBox);
                });
                if (n <= kBoxBoringCount) {
                    Text(dc, wt, c.xc, c.y0, c.xr, c.y1, doc.BoxBorings[n], kCentredInBox);
                }
            }
            FittedSurveyLines(dc, wt, fit, c.xa + 1, c.xr, c.y1, c.y3, 2 * q / 3);
        }
    }
}

}  // namespace

WorldTransform MakeLabelTransform(int dpiX, int dpiY, double leftMm, double topMm) {
    WorldTransform wt;
    wt.LeftMm = leftMm;
    wt.TopMm = topMm;
    wt.PxPerMmX = dpiX * kPixelsPerMmPerDpi;
    wt.PxPerMmY = dpiY * kPixelsPerMmPerDpi;
    // The zoom is fixed at 100 %: one mm of label is one mm of device.
    wt.HorizontalFactor = wt.PxPerMmX;
    wt.VerticalFactor = wt.PxPerMmY;
    wt.DepthOrigin = 0;
    wt.HeadingHeight = 0;
    return wt;
}

int SplitLabelText(std::string_view text, int maxLines, std::array<std::string, 3>& lines) {
    maxLines = std::min(maxLines, 3);
    for (std::string& line : lines) line.clear();
    if (text.empty()) return 0;
    std::string whole(text);
    if (whole.size() < 2 || whole.compare(whole.size() - 2, 2, "\r\n") != 0) whole += "\r\n";
    int count = 0;
    size_t start = 0;
    while (count < maxLines && start < whole.size()) {
        const size_t end = whole.find("\r\n", start);
        if (end == std::string::npos) break;
        lines[count++] = whole.substr(start, end - start);
        start = end + 2;
    }
    return count;
}

int LabelFontHeight(int dpiY, double points) {
    return static_cast<int>(dpiY * points * 0.013888888888888888);
}

int LabelPageCount(const LabelSetup& setup, const LabelDocument& document, LabelKind mode) {
    const int count = mode == kJarLabels ? document.Jar.Count : document.Box.Count;
    return GetLabelPageCount(setup.Sheets(mode).InUse(), count);
}

void DrawLabelPage(DrawDevice& dc, LabelPaintState& state) {
    const FontSpec previousFont = dc.Font();
    const DevColor previousColor = dc.TextColor();
    dc.SetTransparentBackground(true);
    const int pages = LabelPageCount(*state.Setup, *state.Document, state.Mode);
    if (state.CurrentPage > pages || state.CurrentPage < 1) state.CurrentPage = 1;
    if (!state.Printing) {
        const double pxPerMmX = dc.DpiX() * kPixelsPerMmPerDpi;
        const double pxPerMmY = dc.DpiY() * kPixelsPerMmPerDpi;
        OutlineDev(dc, 5, 5, ClampToDevice(state.Page.width * pxPerMmX) - 20,
                   ClampToDevice(state.Page.height * pxPerMmY) - 70, 1, kPageOutlineColor);
    }
    if (state.Mode == kJarLabels) {
        DrawJarLabels(dc, state);
    } else {
        DrawBoxLabels(dc, state);
    }
    dc.SelectFont(previousFont);
    dc.SetTextColor(previousColor);
}

void DrawLabelPrintPage(DrawDevice& dc, LabelPaintState& state, int page) {
    state.Printing = true;
    state.CurrentPage = page;
    DrawLabelPage(dc, state);
    state.Printing = false;
}

int PageAfterKey(int currentPage, int pages, LabelPageKey key) {
    if (key == LabelPageKey::Previous && currentPage > 1) return currentPage - 1;
    if (key == LabelPageKey::Next && currentPage < pages) return currentPage + 1;
    return currentPage;
}
