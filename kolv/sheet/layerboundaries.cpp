#include "kolv/sheet/layerboundaries.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/labelspread.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/sheetlayout.h"

namespace {

// Degrees to radians as the elevations of stored logs were computed (3.14159 / 180).
constexpr double kDegree = 0.01745327777777778;

// How far in from the column edges the line to a moved boundary text bends (mm).
constexpr double kLeaderBend = 0.6;

// A text of a property row or a fracture band stands no farther than this
// many lines off its depth.
constexpr double kFarthestLines = 2.0;

constexpr int kPropertyRows = 200;
constexpr int kFractureBandRows = 40;

struct TextColumn {
    int flags = -1;  // text alignment flags; -1: the column is not on the sheet
    double x = 0;
};

TextColumn ColumnFor(const SheetState& s, int row) {
    TextColumn column;
    if (!s.ColumnDrawable(row)) return column;
    column.flags = StyleTextAlign(s, row, 0);
    column.x = PlaceInInterval(column.flags, s.EdgeX(row), s.EdgeX(row + 1));
    return column;
}

// The page a depth's text belongs to: one at the very top of a page was
// written at the bottom of the page before.
bool TextOnPage(const SheetState& s, double d) {
    return DepthGreater(d, s.PageTop) && DepthAtMost(d, s.PageTop + s.DepthPerPage());
}

// The text of depth d in the column of `mode`: the elevation (1), the depth
// (2) or the thickness of the layer that ends there (6); empty where there
// is no elevation.
std::string MarkText(const SheetState& s, int mode, double d, double thickness) {
    std::string text;
    if (mode == 1) {
        FormatDepthOrElevation(text, d, s.CollarElevation, s.Angle, 1, 7, 2, s.TitleNumber(36).I());
    } else {
        text = mode == 2 ? StrPrintf("%5.2f", d) : StrPrintf("%4.2f", thickness);
    }
    return text;
}

// Whether MarkText gives a text for `mode`: always but for the elevation of
// a boring that has none.
bool HasMarkText(const SheetState& s, int mode) {
    return !(mode == 1 && s.CollarElevation <= -999.9);
}

// The fracture bands stand in the first geology pattern column of the style.
bool FractureBandsShown(const SheetState& s) {
    for (int code : {1005, 1007, 1009}) {
        const int row = s.FindItem(code);
        if (row > 0) return row <= 49 && s.ColumnDrawable(row);
    }
    return false;
}

// The depths that mark the depth column (mode 2) or the elevation column
// (mode 1) besides the layer boundaries: the property rows while the style
// holds a rock-property column, the tops and bottoms of the fracture bands
// while it holds a geology pattern column.
void AddDepthMarks(const SheetState& s, int mode, std::vector<BoundaryLabel>& labels) {
    auto add = [&](double d, bool line, bool text, DepthMark source) {
        labels.push_back(
            {d, line ? 1 : 0, text && TextOnPage(s, d) && HasMarkText(s, mode), source, d, 0});
    };
    if (HasPropertyColumns(s.Numbers.For(s.Style()))) {
        const RecordTable& props = s.Tables->PropertyTable;
        const TableNumbers& numbers = s.Numbers.For(props);
        for (int r = 1;
             r <= std::min(kPropertyRows, props.RowBound()) && numbers.NumericStart(r, 1) >= 1;
             ++r) {
            const int bits = numbers.I(r, 9);
            add(numbers.F(r, 1), bits & 1, bits & 2, DepthMark::Property);
        }
    }
    if (FractureBandsShown(s)) {
        const RecordTable& bands = s.Tables->FractureBandTable;
        const TableNumbers& numbers = s.Numbers.For(bands);
        for (int r = 1; r <= std::min(kFractureBandRows, bands.RowBound()) &&
                        numbers.NumericStart(r, 1) >= 1;
             ++r) {
            const int bits = numbers.I(r, 4);
            add(numbers.F(r, 1), bits & 1, bits & 2, DepthMark::FractureBand);
            add(numbers.F(r, 2), bits & 4, bits & 8, DepthMark::FractureBand);
        }
    }
}

// Every line and text of the column painted in `mode` on this page, each
// text with the foot it stands on. Each text stands on its depth; where
// depths lie closer than the text is high, or the first lies higher than
// that below the top of the page, the texts move apart along the depth. The
// texts of the depth and elevation columns come from the layer boundaries,
// the property rows and the fracture bands alike and are spread together,
// so that none overprints another; a depth that more than one of them
// marks is written once. Where they crowd so that a text of a property row
// or a fracture band would stand more than two lines off its depth, the
// texts of the boundaries come first and the others are written only where
// they can stand near their depths (their lines stay): a rock log with
// hundreds of property rows would otherwise push its texts, and the
// boundaries' with them, a metre and more off their depths.
std::vector<BoundaryLabel> PlaceColumnLabels(const SheetState& s, int mode,
                                             const TextColumn& texts) {
    const RecordTable& layers = s.Tables->LayerTable;
    const TableNumbers& numbers = s.Numbers.For(layers);
    std::vector<BoundaryLabel> labels;
    double previous = 0.0;
    for (int r = 1; r <= layers.RowBound() && numbers.NumericStart(r, 1) > 0; ++r) {
        const double d = numbers.F(r, 1);
        const int bits = numbers.I(r, 7);
        if (!(bits & (1 | 64))) continue;
        const double thickness = d - previous;
        previous = d;
        labels.push_back(
            {d, bits & 1,
             texts.flags >= 0 && (bits & 64) && TextOnPage(s, d) && HasMarkText(s, mode),
             DepthMark::LayerBoundary, d, thickness, r});
    }
    if (texts.flags >= 0 && (mode == 1 || mode == 2)) AddDepthMarks(s, mode, labels);

    std::vector<DepthLabel> wanted;
    std::vector<BoundaryLabel*> written;
    // The depths written so far, in order, to find one that is the same
    // among its neighbours; a depth that is not a number is never the same.
    std::multiset<double> writtenDepths;
    auto again = [&](double d) {
        if (std::isnan(d)) return false;
        for (auto w = writtenDepths.lower_bound(d - 2 * kDepthTolerance);
             w != writtenDepths.end() && *w <= d + 2 * kDepthTolerance; ++w) {
            if (SameDepth(*w, d)) return true;
        }
        return false;
    };
    for (BoundaryLabel& label : labels) {
        if (!label.text) continue;
        if (again(label.depth)) {
            label.text = false;
            continue;
        }
        written.push_back(&label);
        if (!std::isnan(label.depth)) writtenDepths.insert(label.depth);
        wanted.push_back({label.depth - s.CharHeight, s.CharHeight});
    }
    const double h = s.CharHeight;
    const double T = s.PageTop;
    const double B = s.PageTop + s.DepthPerPage();
    const double farthest = kFarthestLines * h;
    const std::vector<double> tops = SpreadAlongDepth(wanted, T, B);
    bool crowded = false;
    for (size_t k = 0; k < written.size(); ++k) {
        written[k]->foot = tops[k] + h;
        crowded = crowded || (written[k]->source != DepthMark::LayerBoundary &&
                              DepthGreater(std::fabs(tops[k] - wanted[k].top), farthest));
    }
    if (!crowded) return labels;

    // Crowded: the boundaries' texts are spread among themselves, and the
    // others take the room between them from the top down, each between the
    // texts of the depths around its own, below the one placed before it and
    // as near its depth as that leaves it; one that would stand more than
    // two lines off its depth is left out.
    std::vector<BoundaryLabel*> boundaries;
    std::vector<BoundaryLabel*> others;
    wanted.clear();
    for (BoundaryLabel* label : written) {
        if (label->source == DepthMark::LayerBoundary) {
            boundaries.push_back(label);
            wanted.push_back({label->depth - h, h});
        } else {
            others.push_back(label);
        }
    }
    const std::vector<double> boundaryTops = SpreadAlongDepth(wanted, T, B);
    for (size_t k = 0; k < boundaries.size(); ++k) boundaries[k]->foot = boundaryTops[k] + h;
    auto byDepth = [](const BoundaryLabel* a, const BoundaryLabel* b) {
        return a->depth < b->depth;
    };
    std::stable_sort(boundaries.begin(), boundaries.end(), byDepth);
    std::stable_sort(others.begin(), others.end(), byDepth);
    double above = T;  // where the texts placed so far end
    size_t next = 0;   // the first boundary deeper than the text in hand
    for (BoundaryLabel* label : others) {
        while (next < boundaries.size() && !(boundaries[next]->depth > label->depth)) {
            above = std::max(above, boundaries[next]->foot);
            ++next;
        }
        const double below = next < boundaries.size() ? boundaries[next]->foot - h : B;
        const double top = std::max(above, std::min(label->depth - h, below - h));
        if (DepthGreater(top + h, below) ||
            DepthGreater(std::fabs(top + h - label->depth), farthest)) {
            label->text = false;
            label->foot = label->depth;
            continue;
        }
        label->foot = top + h;
        above = label->foot;
    }
    return labels;
}

// PlaceColumnLabels once per drawing while the master draws: the placement
// depends on the mode only through the texts the column carries. Elsewhere
// placed into `own`.
const std::vector<BoundaryLabel>& ColumnLabels(SheetState& s, int mode, const TextColumn& texts,
                                               std::vector<BoundaryLabel>& own) {
    if (!s.ItemCodesRead) {
        own = PlaceColumnLabels(s, mode, texts);
        return own;
    }
    const int key = texts.flags >= 0 ? mode : 0;
    auto found = s.BoundaryLabels.find(key);
    if (found == s.BoundaryLabels.end()) {
        found = s.BoundaryLabels.emplace(key, PlaceColumnLabels(s, mode, texts)).first;
    }
    return found->second;
}

// The labels of `source` in the column of `row`: a text (of `mode`) on its
// foot, a line across at its depth, and where the text had to move the line
// bent to the text's foot (drawn even when no line was asked for, so that
// the text still leads to its depth). A text is made only where it can show.
void DrawColumnLabels(SheetState& s, int row, int mode, const TextColumn& texts,
                      const std::vector<BoundaryLabel>& labels, DepthMark source) {
    DrawDevice& dc = *s.Device;
    const int penWidth = s.Settings->RuledLineWidth;
    // A text stands on its foot, a line high; a line across reaches its pen's
    // width beyond its depth.
    const double line = s.TextLineHeight();
    const double factor = s.Transform.VerticalFactor;
    const double pen = factor > 0 ? std::max(1, penWidth) / factor : 0;
    std::string text;
    bool told = false;
    for (const BoundaryLabel& label : labels) {
        if (label.source != source) continue;
        const double d = label.depth;
        // The page's boundaries need more room than it has: those spread
        // past its foot stand on no page.
        if (!told && label.text && source == DepthMark::LayerBoundary &&
            DepthGreater(label.foot, s.PageBottom)) {
            TellCrowdedTexts(s, row, label.row, d);
            told = true;
        }
        if (label.text && !s.OutOfSight(label.foot, label.foot, 2 * line)) {
            text = MarkText(s, mode, d, label.thickness);
            dc.SetTextAlign(kAlignBottom | texts.flags);
            WorldText(dc, s.Transform, texts.x, label.foot, text);
        }
        if (!SameDepth(label.foot, d)) {
            DrawLeaderLine(s, s.EdgeX(row), s.EdgeX(row + 1), d, label.foot, d, kLeaderBend,
                           penWidth);
        } else if (label.line && !s.ClipHides(d, d, pen)) {
            WorldLine(dc, s.Transform, s.EdgeX(row), d, s.EdgeX(row + 1), d, kPenSolid, penWidth,
                      0);
        }
    }
}

}  // namespace

std::string RoundFormat(double value, int roundingRule, int width, int decimals) {
    const double sign = value < 0 ? -1.0 : 1.0;
    const double magnitude = std::fabs(value);
    const std::string shown = StrPrintf("%g", magnitude);
    std::string fraction;
    TextAfter(fraction, shown, ".");
    if (fraction.size() >= 3 && roundingRule == 1 && fraction[2] == '5' &&
        (fraction[1] - '0') % 2 == 0) {
        // Half to even: the value is cut at the second decimal, not raised.
        const double whole = std::floor(magnitude + 1e-6);
        const int firstTwo = (fraction[0] - '0') * 10 + (fraction[1] - '0');
        return StrPrintf("%*.*f", width, decimals, sign * (whole + firstTwo / 100.0 + 1e-6));
    }
    return StrPrintf("%*.*f", width, decimals, sign * (magnitude + 0.0005));
}

int FormatDepthOrElevation(std::string& out, double depth, double elevation, double angle, int mode,
                           int width, int decimals, int roundingRule) {
    out.clear();
    if (mode != 1) {
        out = StrPrintf("%*.*f", width, decimals, depth);
        return 1;
    }
    if (elevation <= -999.9) return 0;
    double v = angle == 0 ? elevation - depth : elevation - std::cos(angle * kDegree) * depth;
    if (std::fabs(v) < 0.005) v = 0;
    out = RoundFormat(v, roundingRule, width, decimals);
    return 1;
}

void DrawDepthMarks(SheetState& s, DepthMark source) {
    for (const auto& [row, mode] : {std::pair{s.ElevationRow, 1}, std::pair{s.DepthRow, 2}}) {
        const TextColumn column = ColumnFor(s, row);
        if (column.flags < 0) continue;
        std::vector<BoundaryLabel> own;
        DrawColumnLabels(s, row, mode, column, ColumnLabels(s, mode, column, own), source);
    }
}

void DrawLayerBoundaries(SheetState& s, int row, int mode) {
    if (!s.ColumnDrawable(row)) return;
    DrawDevice& dc = *s.Device;
    const TextColumn painted = ColumnFor(s, row);

    // The column the texts of this mode go to; none for the lines-only modes.
    TextColumn texts;
    if (mode == 1) texts = ColumnFor(s, s.ElevationRow);
    if (mode == 2) texts = ColumnFor(s, s.DepthRow);
    if (mode == 6) texts = painted;

    dc.ResetClip();
    ClipToWorldRect(dc, s.Transform, 0, s.PageTop, s.SheetRightEdgeMm,
                    s.PageTop + s.DepthPerPage());
    std::vector<BoundaryLabel> own;
    DrawColumnLabels(s, row, mode, texts, ColumnLabels(s, mode, texts, own),
                     DepthMark::LayerBoundary);
    dc.ResetClip();
}
