#include "kolv/sheet/layerboundaries.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/labelspread.h"

namespace {

// Degrees to radians as the elevations of stored logs were computed (3.14159 / 180).
constexpr double kDegree = 0.01745327777777778;

// How far in from the column edges the line to a moved boundary text bends (mm).
constexpr double kLeaderBend = 0.6;

struct BoundaryLabel {
    double depth = 0;
    int line = 0;      // the layer asks for its boundary line
    std::string text;  // empty: no text on this boundary in this column
};

struct TextColumn {
    int flags = -1;  // text alignment flags; -1: the column is not on the sheet
    double x = 0;
};

TextColumn ColumnFor(const SheetState& s, int row) {
    TextColumn column;
    if (!s.ColumnDrawable(row)) return column;
    column.flags = ColumnTextAlign(s.Style(), row, 0);
    column.x = PlaceInInterval(column.flags, s.EdgeX(row), s.EdgeX(row + 1));
    return column;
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

void MarkDepthInDepthColumns(SheetState& s, double d, bool line, bool texts) {
    DrawDevice& dc = *s.Device;
    const int penWidth = s.Settings->RuledLineWidth;
    auto across = [&](int row) {
        WorldLine(dc, s.Transform, s.EdgeX(row), d, s.EdgeX(row + 1), d, kPenSolid, penWidth, 0);
    };
    const TextColumn depthColumn = ColumnFor(s, s.DepthRow);
    if (depthColumn.flags >= 0) {
        if (line) across(s.DepthRow);
        if (texts) {
            dc.SetTextAlign(depthColumn.flags | kAlignBottom);
            WorldText(dc, s.Transform, depthColumn.x, d, StrPrintf("%5.2f", d));
        }
    }
    const TextColumn elevationColumn = ColumnFor(s, s.ElevationRow);
    if (elevationColumn.flags >= 0) {
        if (line) across(s.ElevationRow);
        std::string text;
        if (texts && FormatDepthOrElevation(text, d, s.CollarElevation, s.Angle, 1, 7, 2,
                                            AtoI(s.TitleItem(36)))) {
            dc.SetTextAlign(elevationColumn.flags | kAlignBottom);
            WorldText(dc, s.Transform, elevationColumn.x, d, text);
        }
    }
}

void DrawLayerBoundaries(SheetState& s, int row, int mode) {
    if (!s.ColumnDrawable(row)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const TextColumn depthColumn = ColumnFor(s, s.DepthRow);
    const TextColumn elevationColumn = ColumnFor(s, s.ElevationRow);
    const TextColumn painted = ColumnFor(s, row);
    const int rule = AtoI(s.TitleItem(36));
    const int penWidth = s.Settings->RuledLineWidth;
    const double T = s.PageTop;
    const double B = s.PageTop + s.DepthPerPage();

    // The column the texts of this mode go to; none for the lines-only modes.
    TextColumn texts;
    if (mode == 1) texts = elevationColumn;
    if (mode == 2) texts = depthColumn;
    if (mode == 6) texts = painted;

    dc.ResetClip();
    ClipToWorldRect(dc, wt, 0, T, s.SheetRightEdgeMm, B);
    const RecordTable& layers = s.Tables->LayerTable;
    std::vector<BoundaryLabel> labels;
    double previous = 0.0;
    for (int r = 1; r <= layers.RowBound() && layers.IsPresent(r); ++r) {
        const double d = AtoF(layers.At(r, 1));
        const int bits = AtoI(layers.At(r, 7));
        if (!(bits & (1 | 64))) continue;
        const double thickness = d - previous;
        previous = d;
        BoundaryLabel label{d, bits & 1, {}};
        // A label belongs to the page its boundary lies on; one at the very
        // top of a page was written at the bottom of the page before.
        if (texts.flags >= 0 && (bits & 64) && DepthGreater(d, T) && DepthAtMost(d, B)) {
            if (mode == 1) {
                FormatDepthOrElevation(label.text, d, s.CollarElevation, s.Angle, 1, 7, 2, rule);
            } else {
                label.text = mode == 2 ? StrPrintf("%5.2f", d) : StrPrintf("%4.2f", thickness);
            }
        }
        labels.push_back(label);
    }

    // Each text stands on its boundary; where boundaries lie closer than the
    // text is high, or the first lies higher than that below the top of the
    // page, the texts move apart along the depth and the boundary line is
    // bent to the foot of its moved text, so that it still leads there.
    std::vector<DepthLabel> wanted;
    for (const BoundaryLabel& label : labels) {
        if (!label.text.empty()) wanted.push_back({label.depth - s.CharHeight, s.CharHeight});
    }
    const std::vector<double> tops = SpreadAlongDepth(wanted, T, B);
    size_t k = 0;
    for (const BoundaryLabel& label : labels) {
        const double d = label.depth;
        double foot = d;
        if (!label.text.empty()) {
            foot = tops[k++] + s.CharHeight;
            dc.SetTextAlign(kAlignBottom | texts.flags);
            WorldText(dc, wt, texts.x, foot, label.text);
        }
        if (!SameDepth(foot, d)) {
            DrawLeaderLine(s, s.EdgeX(row), s.EdgeX(row + 1), d, foot, d, kLeaderBend, penWidth);
        } else if (label.line) {
            WorldLine(dc, wt, s.EdgeX(row), d, s.EdgeX(row + 1), d, kPenSolid, penWidth, 0);
        }
    }
    dc.ResetClip();
}
