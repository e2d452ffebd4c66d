#include "kolv/sheet/textcolumns.h"

#include <algorithm>
#include <string>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/layerboundaries.h"

namespace {

constexpr int kLayerRows = 200;
constexpr int kPropertyRows = 200;
constexpr int kEngClassRows = 25;

// Rows from 1 for as long as their depth (field 1) is a number.
template <class Body>
void ForEachDepthRow(const RecordTable& table, int maxRows, Body body) {
    const int last = std::min(maxRows, table.RowBound());
    for (int r = 1; r <= last && IsNumericStart(table.At(r, 1)) >= 1; ++r) {
        body(r, AtoF(table.At(r, 1)));
    }
}

void ClipToPage(SheetState& s) {
    ClipToWorldRect(*s.Device, s.Transform, 0, s.PageTop, s.SheetRightEdgeMm, s.PageBottom);
}

}  // namespace

void DrawColourToneColumn(SheetState& s, int row, int) {
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& layers = s.Tables->LayerTable;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    ClipToPage(s);
    double next = 0.0;
    ForEachDepthRow(layers, kLayerRows, [&](int r, double d) {
        const std::string& tone = layers.At(r, 4);
        const bool toneBoundary = AtoI(layers.At(r, 7)) & 32;
        // A layer with no tone and no tone boundary of its own lies inside the
        // tone written further down, as a tone read from an exchange file over
        // several layers stands on the row of its bottom depth: that tone's
        // interval begins where the tone above it ended, not at this layer.
        if (tone.empty() && !toneBoundary) return;
        const double end = DrawItemText(s, 0, row, next, d, d, -1, s.CharWidth, s.CharHeight, tone);
        if (toneBoundary) {
            DrawLeaderLine(s, left, right, d, end, d, 0.6, s.Settings->RuledLineWidth);
        }
        next = end;
    });
    s.Device->ResetClip();
}

void DrawPropertyTextColumn(SheetState& s, int row, int) {
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& properties = s.Tables->PropertyTable;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const int flags = ColumnTextAlign(s.Style(), row, 0);
    const double x = PlaceInInterval(flags, left, right);
    const int placement = AtoI(s.Style().At(row, 20));
    ClipToPage(s);
    double next = 0.0;
    ForEachDepthRow(properties, kPropertyRows, [&](int r, double d) {
        const double end = DrawBoxText(s, left, right, x, next, d, d, flags, placement, -1,
                                       s.CharWidth, s.CharHeight, properties.At(r, 2));
        if (AtoI(properties.At(r, 9)) & 4) {
            DrawLeaderLine(s, left, right, d, end, d, 0.5, s.Settings->RuledLineWidth);
        }
        next = end;
    });
    s.Device->ResetClip();
}

void DrawEngClassColumn(SheetState& s, int row, int) {
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& classes = s.Tables->EngClassTable;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    double next = 0.0;
    ForEachDepthRow(classes, kEngClassRows, [&](int r, double d) {
        const double end =
            DrawItemText(s, 0, row, next, d, d, -1, s.CharWidth, s.CharHeight, classes.At(r, 2));
        DrawLeaderLine(s, left, right, d, end, d, 0.6, s.Settings->RuledLineWidth);
        next = end;
    });
}

void DrawPropertyDepthMarks(SheetState& s, int, int) { DrawDepthMarks(s, DepthMark::Property); }
