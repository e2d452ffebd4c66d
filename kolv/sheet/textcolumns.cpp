#include "kolv/sheet/textcolumns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/stackedtexts.h"

namespace {

constexpr int kLayerRows = 200;
constexpr int kPropertyRows = 200;
constexpr int kEngClassRows = 25;

// Rows from 1 for as long as their depth (field 1) is a number.
template <class Body>
void ForEachDepthRow(const SheetState& s, const RecordTable& table, int maxRows, Body body) {
    const TableNumbers& numbers = s.Numbers.For(table);
    const int last = std::min(maxRows, table.RowBound());
    for (int r = 1; r <= last && numbers.NumericStart(r, 1) >= 1; ++r) {
        body(r, numbers.F(r, 1));
    }
}

void ClipToPage(SheetState& s) {
    ClipToWorldRect(*s.Device, s.Transform, 0, s.PageTop, s.SheetRightEdgeMm, s.PageBottom);
}

// A row's depth and whether it has a leader line there.
struct RowLeader {
    double depth = 0;
    bool drawn = false;
};

// Lays out the texts added and draws them in order, each row with its leader
// line bent `bend` mm in from the edges.
void DrawStacked(SheetState& s, const ColumnBox& box, StackedTexts& texts,
                 const std::vector<RowLeader>& leaders, double bend) {
    texts.LayOut();
    for (size_t k = 0; k < leaders.size(); ++k) {
        const double end = texts.Draw(k);
        if (leaders[k].drawn) {
            const double d = leaders[k].depth;
            DrawLeaderLine(s, box.left, box.right, d, end, d, bend, s.Settings->RuledLineWidth);
        }
    }
}

}  // namespace

void DrawColourToneColumn(SheetState& s, int row, int) {
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& layers = s.Tables->LayerTable;
    const TableNumbers& layerNumbers = s.Numbers.For(layers);
    const ColumnBox box = ColumnBoxOf(s, row);
    ClipToPage(s);
    StackedTexts texts(s, box);
    std::vector<RowLeader> boundaries;
    ForEachDepthRow(s, layers, kLayerRows, [&](int r, double d) {
        const std::string& tone = layers.At(r, 4);
        const bool toneBoundary = layerNumbers.I(r, 7) & 32;
        // A layer with no tone and no tone boundary of its own lies inside the
        // tone written further down, as a tone read from an exchange file over
        // several layers stands on the row of its bottom depth: that tone's
        // interval begins where the tone above it ended, not at this layer.
        if (tone.empty() && !toneBoundary) return;
        texts.Add(r, d, tone);
        boundaries.push_back({d, toneBoundary});
    });
    DrawStacked(s, box, texts, boundaries, 0.6);
    s.Device->ResetClip();
}

void DrawPropertyTextColumn(SheetState& s, int row, int) {
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& properties = s.Tables->PropertyTable;
    const TableNumbers& propertyNumbers = s.Numbers.For(properties);
    const ColumnBox box = ColumnBoxOf(s, row);
    ClipToPage(s);
    StackedTexts texts(s, box);
    std::vector<RowLeader> leaders;
    ForEachDepthRow(s, properties, kPropertyRows, [&](int r, double d) {
        texts.Add(r, d, properties.At(r, 2));
        leaders.push_back({d, (propertyNumbers.I(r, 9) & 4) != 0});
    });
    DrawStacked(s, box, texts, leaders, 0.5);
    s.Device->ResetClip();
}

void DrawEngClassColumn(SheetState& s, int row, int) {
    if (!s.ColumnDrawable(row)) return;
    const RecordTable& classes = s.Tables->EngClassTable;
    const ColumnBox box = ColumnBoxOf(s, row);
    StackedTexts texts(s, box);
    std::vector<RowLeader> leaders;  // every row has one
    ForEachDepthRow(s, classes, kEngClassRows, [&](int r, double d) {
        texts.Add(r, d, classes.At(r, 2));
        leaders.push_back({d, true});
    });
    DrawStacked(s, box, texts, leaders, 0.6);
}

void DrawPropertyDepthMarks(SheetState& s, int, int) { DrawDepthMarks(s, DepthMark::Property); }
