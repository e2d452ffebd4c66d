#include "kolv/sheet/layerboundaries.h"

#include <cmath>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"

namespace {

// Degrees to radians as the elevations of stored logs were computed (3.14159 / 180).
constexpr double kDegree = 0.01745327777777778;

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

    dc.ResetClip();
    ClipToWorldRect(dc, wt, 0, s.PageTop, s.SheetRightEdgeMm, s.PageTop + s.DepthPerPage());
    const RecordTable& layers = s.Tables->LayerTable;
    double previous = 0.0;
    for (int r = 1; r <= layers.RowBound() && layers.IsPresent(r); ++r) {
        const double d = AtoF(layers.At(r, 1));
        const int bits = AtoI(layers.At(r, 7));
        // A number on a boundary right below depth 0 stands on its baseline
        // so that it does not rise into the heading.
        const int vertical = d < s.CharHeight ? kAlignBaseline : kAlignBottom;
        if (bits & 1) {
            WorldLine(dc, wt, s.EdgeX(row), d, s.EdgeX(row + 1), d, kPenSolid, penWidth, 0);
        }
        if (!(bits & (1 | 64))) continue;
        const double thickness = d - previous;
        previous = d;
        if (!(bits & 64)) continue;
        std::string text;
        if (mode == 1 && elevationColumn.flags >= 0) {
            if (FormatDepthOrElevation(text, d, s.CollarElevation, s.Angle, 1, 7, 2, rule)) {
                dc.SetTextAlign(vertical | elevationColumn.flags);
                WorldText(dc, wt, elevationColumn.x, d, text);
            }
        } else if (mode == 2 && depthColumn.flags >= 0) {
            dc.SetTextAlign(vertical | depthColumn.flags);
            WorldText(dc, wt, depthColumn.x, d, StrPrintf("%5.2f", d));
        } else if (mode == 6) {
            dc.SetTextAlign(vertical | painted.flags);
            WorldText(dc, wt, painted.x, d, StrPrintf("%4.2f", thickness));
        }
    }
    dc.ResetClip();
}
