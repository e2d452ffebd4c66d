#include "kolmark/core/labelpainter.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "common/devprimitives.h"
#include "common/drawdevice.h"
#include "common/messagesink.h"
#include "common/numtext.h"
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

// Lines in the band y1..y2 from x1 to x2 by `format`: two in its halves,
// else the first in the band.
void OneOrTwoLines(DrawDevice& dc, const WorldTransform& wt,
                   const std::array<std::string, 3>& lines, int count, double x1, double x2,
                   double y1, double y2, int format) {
    if (count != 2) {
        Text(dc, wt, x1, y1, x2, y2, lines[0], format);
        return;
    }
    const double mid = (y1 + y2) / 2;
    Text(dc, wt, x1, y1, x2, mid, lines[0], format);
    Text(dc, wt, x1, mid, x2, y2, lines[1], format);
}

// Survey-name lines in the band y1..y2 from x1 to x2: one line in the band,
// two in its halves, three in thirds of `third` with a millimetre kept from
// the top and the bottom edge.
void SurveyLines(DrawDevice& dc, const WorldTransform& wt, const std::array<std::string, 3>& lines,
                 int count, double x1, double x2, double y1, double y2, double third) {
    if (count == 1 || count == 2) {
        OneOrTwoLines(dc, wt, lines, count, x1, x2, y1, y2, kLineInCell);
    } else if (count == 3) {
        Text(dc, wt, x1, y1 + 1, x2, y1 + third, lines[0], kLineInCell);
        Text(dc, wt, x1, y1 + third, x2, y1 + 2 * third, lines[1], kLineInCell);
        Text(dc, wt, x1, y1 + 2 * third - 1, x2, y2, lines[2], kLineInCell);
    }
}

// A label text set to fit its cell: the lines to write and the font they
// are written in. `small` when only type below the legible size holds it.
struct FittedText {
    std::array<std::string, 3> lines;
    int count = 0;
    FontSpec font;
    bool small = false;
};

bool IsBlank(std::string_view ch) { return ch == " " || ch == "\x81\x40"; }

// Breaks one line into lines no wider than `width` pixels in the device's
// font: after a blank where one fits, else between whole characters. Every
// line holds at least one character, so the text is never lost, only
// wrapped. Stops once it has made more than `most` lines, which is more
// than the caller takes. Each line is found by halving the characters it
// may hold, so a text of any length is measured a few times a line.
std::vector<std::string> WrapToWidth(DrawDevice& dc, std::string_view text, int width,
                                     size_t most) {
    std::vector<size_t> starts;  // byte offset of each character, then the end
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        i += IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    const size_t n = starts.size();
    starts.push_back(text.size());
    auto part = [&](size_t from, size_t to) {
        return text.substr(starts[from], starts[to] - starts[from]);
    };
    auto blankAt = [&](size_t c) { return IsBlank(part(c, c + 1)); };
    std::vector<std::string> lines;
    size_t c = 0;
    while (c < n && lines.size() <= most) {
        // A blank where a line broke starts no line.
        if (!lines.empty()) {
            while (c < n && blankAt(c)) ++c;
            if (c == n) break;
        }
        if (dc.TextExtent(part(c, n)).cx <= width) {
            lines.emplace_back(part(c, n));
            break;
        }
        // The most characters from c that fit, at least one.
        size_t fit = 1;
        size_t over = n - c;
        while (over - fit > 1) {
            const size_t mid = fit + (over - fit) / 2;
            (dc.TextExtent(part(c, c + mid)).cx <= width ? fit : over) = mid;
        }
        const size_t next = c + fit;  // the first character that does not fit
        if (blankAt(next)) {
            // A blank where the line is full ends the line.
            lines.emplace_back(part(c, next));
            c = next + 1;
            continue;
        }
        size_t afterBlank = next;
        while (afterBlank > c && !blankAt(afterBlank - 1)) --afterBlank;
        const size_t kept = starts[afterBlank] - starts[c];
        if (afterBlank > c && afterBlank < next && kept * 2 >= starts[next] - starts[c]) {
            // The word after the last blank moves to the next line whole,
            // unless that would leave this line less than half full.
            lines.emplace_back(part(c, afterBlank));
            c = afterBlank;
        } else {
            lines.emplace_back(part(c, next));
            c = next;
        }
    }
    return lines;
}

// The room a text has in its cell, in device pixels: `width` across and
// `height` down, which its lines share equally; a height of 0 sets no limit.
struct CellRoom {
    int width = 0;
    int height = 0;
};

// Sets a text's lines so that none runs past the room's width and each has
// its share of the room's height: first on the lines the text has, from the
// label's size down to the legible floor, then on one more line at a time
// (at most `maxLines`, 3 at most), each again from the label's size down. A
// text that fits as it is keeps the label's font and its lines. One that no
// legible size holds is set smaller still, on at most `smallLines` lines in
// the largest type that holds it, and marked small: it is never cut at the
// label's edge, nor run over the cell beside it. The device's font is the
// label's font again on return.
FittedText FitLines(DrawDevice& dc, const std::array<std::string, 3>& given, int count,
                    CellRoom room, bool fontReady, int maxLines, int smallLines) {
    FittedText fit;
    fit.lines = given;
    fit.count = count;
    fit.font = dc.Font();
    if (count == 0 || !fontReady) return fit;
    if (room.width <= 0) {
        // A cell of no width holds no text at any size.
        fit.small = true;
        return fit;
    }
    const FontSpec labelFont = dc.Font();
    auto heightHolds = [&](int lines) {
        return room.height <= 0 || dc.TextMetrics().height <= room.height / lines;
    };
    auto widthHolds = [&] {
        for (int l = 0; l < count; ++l) {
            if (dc.TextExtent(given[l]).cx > room.width) return false;
        }
        return true;
    };
    if (heightHolds(count) && widthHolds()) return fit;

    const int labelHeight = std::abs(labelFont.height);
    const int floorHeight =
        std::min(labelHeight, std::max(1, LabelFontHeight(dc.DpiY(), kLegibleLabelPoints)));
    // What the lines hold but their blanks, which a break may drop: wider
    // than `most` lines, it cannot be set on them.
    std::string inked;
    for (int l = 0; l < count; ++l) {
        inked += ReplaceAll(ReplaceAll(given[l], " ", ""), "\x81\x40", "");
    }
    // The lines at one font height, or none when they need more than `most`.
    auto setAt = [&](int height, int most) -> bool {
        FontSpec trial = labelFont;
        trial.height = labelFont.height < 0 ? -height : height;
        if (!dc.SelectFont(trial)) return false;
        // A character a line of slack for what a break changes.
        const long across = (static_cast<long>(room.width) + height) * most;
        if (dc.TextExtent(inked).cx > across) return false;
        std::vector<std::string> lines;
        for (int l = 0; l < count && static_cast<int>(lines.size()) <= most; ++l) {
            for (std::string& wrapped : WrapToWidth(dc, given[l], room.width, most)) {
                lines.push_back(std::move(wrapped));
            }
        }
        const int made = static_cast<int>(lines.size());
        if (made > most || !heightHolds(made)) return false;
        fit.count = made;
        for (int l = 0; l < 3; ++l) fit.lines[l] = l < made ? lines[l] : std::string();
        fit.font = trial;
        return true;
    };

    maxLines = std::clamp(maxLines, count, 3);
    smallLines = std::clamp(smallLines, count, maxLines);
    bool done = false;
    auto smaller = [](int height) { return height - std::max(1, height / 20); };
    for (int most = count; most <= maxLines && !done; ++most) {
        for (int h = labelHeight; h >= floorHeight && !done; h = smaller(h)) done = setAt(h, most);
    }
    fit.small = !done;
    for (int h = smaller(floorHeight); h >= 1 && !done; h = smaller(h)) done = setAt(h, smallLines);
    dc.SelectFont(labelFont);
    return fit;
}

// One text of a cell set to fit it, on one line or, where the cell has the
// height for both at a legible size, on two; below that size on one line.
FittedText FitCellText(DrawDevice& dc, std::string_view text, CellRoom room, bool fontReady) {
    const std::array<std::string, 3> line{std::string(text)};
    return FitLines(dc, line, text.empty() ? 0 : 1, room, fontReady, 2, 1);
}

// The fits of the texts of one kind of cell on a page: that cell has the
// same room on every label, and a value that repeats (the layer of several
// samples, the boring of several boxes) is fitted once.
class CellFits {
public:
    CellFits(CellRoom room, bool fontReady) : room_(room), fontReady_(fontReady) {}
    const FittedText& Of(DrawDevice& dc, const std::string& text) {
        auto it = fits_.find(text);
        if (it == fits_.end()) {
            it = fits_.emplace(text, FitCellText(dc, text, room_, fontReady_)).first;
        }
        return it->second;
    }

private:
    CellRoom room_;
    bool fontReady_;
    std::map<std::string, FittedText> fits_;
};

// Room between x1 and x2 for a text written from x1 (left aligned), kept
// half a millimetre off the cell's right edge, and in y1..y2.
CellRoom LeftAlignedRoom(const WorldTransform& wt, double x1, double x2, double y1, double y2) {
    return {wt.XToDevice(x2 - 0.5) - wt.XToDevice(x1) - 1,
            wt.DepthToDevice(y2) - wt.DepthToDevice(y1) - 2};
}

// Room for a text centred in x1..x2, y1..y2, kept half a millimetre off both
// edges.
CellRoom CentredRoom(const WorldTransform& wt, double x1, double x2, double y1, double y2) {
    return {wt.XToDevice(x2 - 0.5) - wt.XToDevice(x1 + 0.5),
            wt.DepthToDevice(y2) - wt.DepthToDevice(y1) - 2};
}

// The width in pixels that survey lines written from x1 may take up to x2,
// keeping the millimetre from the right edge that they keep from the rule.
int SurveyFieldWidth(const WorldTransform& wt, double x1, double x2) {
    return wt.XToDevice(x2 - 1) - wt.XToDevice(x1) - 2;
}

// A survey name set to fit its field, on at most three lines; its band's
// height is laid out by the lines it takes.
FittedText FitSurveyName(DrawDevice& dc, std::string_view name, int width, bool fontReady) {
    std::array<std::string, 3> lines;
    const int count = SplitLabelText(name, 3, lines);
    return FitLines(dc, lines, count, CellRoom{width, 0}, fontReady, 3, 3);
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
    InFittedType(dc, fit,
                 [&] { SurveyLines(dc, wt, fit.lines, fit.count, x1, x2, y1, y2, third); });
}

// A fitted cell text by `format`: one line in the cell, two in its halves.
void FittedCellText(DrawDevice& dc, const WorldTransform& wt, const FittedText& fit, double x1,
                    double y1, double x2, double y2, int format) {
    InFittedType(dc, fit,
                 [&] { OneOrTwoLines(dc, wt, fit.lines, fit.count, x1, x2, y1, y2, format); });
}

// Keeps a text of label `n` that was set below the legible size, for the
// print to name.
void NoteSmall(const LabelPaintState& state, const FittedText& fit, int n, std::string_view item,
               std::string_view text) {
    if (!fit.small || state.SmallTexts == nullptr) return;
    state.SmallTexts->push_back(SmallLabelText{n, std::string(item), std::string(text)});
}

// Item name of the company row, which has no heading of its own: the name
// the company-name command gives it.
constexpr std::string_view kCompanyItem = "名称";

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

    // Every label of the page has the same cells: measured on the first.
    const FittedText fit =
        FitSurveyName(dc, doc.Jar.SurveyName,
                      SurveyFieldWidth(wt, set.JarItemColumnWidth + 1.0, s.width), fontReady);
    const int headerUnits = std::max(fit.count, 2);
    const double u = s.height / (headerUnits + 8);
    CellFits values(LeftAlignedRoom(wt, set.JarItemColumnWidth + 1.0, s.width, 0, u), fontReady);
    const FittedText company =
        FitCellText(dc, set.CompanyName, CentredRoom(wt, 0, s.width, 0, u), fontReady);
    const FittedText& boring = values.Of(dc, doc.Jar.BoringName);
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
            NoteSmall(state, fit, n, set.JarItemNames[1], doc.Jar.SurveyName);
            Text(dc, wt, x0, y0, xi, yh, set.JarItemNames[1], kCentredInBox);
            FittedCellText(dc, wt, company, x0, yc, xr, yb, kCentredInBox);
            NoteSmall(state, company, n, kCompanyItem, set.CompanyName);
            const bool filled = n <= doc.Jar.Count;
            for (int i = 0; i <= 7; ++i) {
                const double yi = yh + i * u;
                Rule(dc, wt, x0, yi, xr, yi, set.JarRulePenWidth);
                if (i == 7) break;  // the company row has its rule only
                const std::string& item = set.JarItemNames[i + 2];
                Text(dc, wt, x0, yi, xi, yi + u, item, kCentredInBox);
                if (!filled) continue;
                if (i == 0) {
                    FittedCellText(dc, wt, boring, xi + 1, yi, xr, yi + u, kValueInCell);
                    NoteSmall(state, boring, n, item, doc.Jar.BoringName);
                } else if (n <= kJarRowCount) {
                    const std::string& value = doc.JarRows.Rows[n][i];
                    const FittedText& row = values.Of(dc, value);
                    FittedCellText(dc, wt, row, xi + 1, yi, xr, yi + u, kValueInCell);
                    NoteSmall(state, row, n, item, value);
                }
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

    // The texts, in the font of the other texts; every label of the page has
    // the same cells, measured on the first.
    const bool fontReady = SelectLabelFont(dc, setup.Fonts[3], state.Sink);
    const Cell first = cellAt(0, 0);
    const FittedText fit = FitSurveyName(dc, doc.Box.SurveyName,
                                         SurveyFieldWidth(wt, first.xa + 1, first.xr), fontReady);
    const FittedText date = FitCellText(
        dc, doc.Box.DateText, CentredRoom(wt, first.xa, first.xb, first.y0, first.y1), fontReady);
    CellFits borings(CentredRoom(wt, first.xc, first.xr, first.y0, first.y1), fontReady);
    const FittedText company = FitCellText(
        dc, set.CompanyName, CentredRoom(wt, first.x0, first.xr, first.y3, first.yb), fontReady);
    int n = FirstLabelOfPage(state.CurrentPage, s);
    for (int j = 0; j < s.DrawnRows(); ++j) {
        for (int k = 0; k < s.DrawnColumns(); ++k, ++n) {
            if (!LabelIsDrawn(s, state.Page, j, k)) continue;
            const Cell c = cellAt(j, k);
            FittedCellText(dc, wt, company, c.x0, c.y3, c.xr, c.yb, kCentredInBox);
            NoteSmall(state, company, n, kCompanyItem, set.CompanyName);
            if (n <= doc.Box.Count) {
                FittedCellText(dc, wt, date, c.xa, c.y0, c.xb, c.y1, kCentredInBox);
                NoteSmall(state, date, n, set.BoxDateLabel, doc.Box.DateText);
                if (n <= kBoxBoringCount) {
                    const std::string& name = doc.BoxBorings[n];
                    const FittedText& boring = borings.Of(dc, name);
                    FittedCellText(dc, wt, boring, c.xc, c.y0, c.xr, c.y1, kCentredInBox);
                    NoteSmall(state, boring, n, set.BoxBoringNameLabel, name);
                }
            }
            FittedSurveyLines(dc, wt, fit, c.xa + 1, c.xr, c.y1, c.y3, 2 * q / 3);
            NoteSmall(state, fit, n, set.BoxSurveyNameLabel, doc.Box.SurveyName);
        }
    }
}

// Label numbers as runs: "1～15, 17"; after the fifth run the rest is left
// out ("…").
std::string LabelRuns(std::vector<int> labels) {
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    std::string runs;
    int shown = 0;
    for (size_t i = 0; i < labels.size();) {
        size_t end = i;
        while (end + 1 < labels.size() && labels[end + 1] == labels[end] + 1) ++end;
        if (shown == 5) {
            runs += ", …";
            break;
        }
        if (shown > 0) runs += ", ";
        runs += FormatInt(labels[i]);
        if (end > i) runs += "～" + FormatInt(labels[end]);
        ++shown;
        i = end + 1;
    }
    return runs;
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

void TellSmallLabelTexts(const std::vector<SmallLabelText>& texts, MessageSink& sink) {
    if (texts.empty()) return;
    // Each text once with every label it stands on, in the order drawn.
    struct Named {
        const SmallLabelText* first;
        std::vector<int> labels;
    };
    std::vector<Named> named;
    for (const SmallLabelText& t : texts) {
        auto same = std::find_if(named.begin(), named.end(), [&](const Named& n) {
            return n.first->item == t.item && n.first->text == t.text;
        });
        if (same == named.end()) same = named.insert(named.end(), Named{&t, {}});
        same->labels.push_back(t.label);
    }
    constexpr size_t kShownTexts = 10;
    constexpr int kShownChars = 40;
    std::string list;
    for (size_t i = 0; i < named.size() && i < kShownTexts; ++i) {
        // A survey name's typed lines are shown on one line.
        const std::string text =
            TextForMessage(ReplaceAll(named[i].first->text, "\r\n", "　"), kShownChars);
        if (i > 0) list += "\n";
        list +=
            LabelRuns(named[i].labels) + " 枚目  " + named[i].first->item + "  「" + text + "」";
    }
    if (named.size() > kShownTexts) {
        list += "\nほか " + FormatInt(static_cast<long>(named.size() - kShownTexts)) + " 件";
    }
    sink.Show(kMessageLabelTextsBelowLegibleSize, list);
}
