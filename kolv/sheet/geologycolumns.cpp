#include "kolv/sheet/geologycolumns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/layerpattern.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/stackedtexts.h"

namespace {

bool PainterRow(const SheetState& s, int row) {
    return row >= 1 && row <= 49 && s.ColumnDrawable(row);
}

// Layers are read from row 1 for as long as their bottom depth is a number.
template <class Body>
void ForEachLayer(const SheetState& s, Body body) {
    const RecordTable& layers = s.Tables->LayerTable;
    const TableNumbers& layerNumbers = s.Numbers.For(layers);
    for (int r = 1; r <= std::min(200, layers.RowBound()); ++r) {
        if (layerNumbers.NumericStart(r, 1) < 1) return;
        if (!body(r)) return;
    }
}

void Ruled(SheetState& s, double x1, double d1, double x2, double d2) {
    WorldLine(*s.Device, s.Transform, x1, d1, x2, d2, kPenSolid, s.Settings->RuledLineWidth, 0);
}

void ClipToPageArea(SheetState& s, double top, double bottom) {
    s.Device->ResetClip();
    ClipToWorldRect(*s.Device, s.Transform, 0, top, s.SheetRightEdgeMm, bottom);
}

// One of the two hatched strips of a band: its outer and inner edges.
struct Strip {
    double outer;
    double inner;
    double Middle() const { return (outer + inner) / 2; }
};

// Rows y = first, first + step, ... while y + reach does not pass `limit`.
template <class Body>
void ForEachHatchRow(double first, double step, double reach, double limit, Body body) {
    for (int k = 0; k < 100000; ++k) {
        const double y = first + k * step;
        if (y + reach > limit) return;
        body(y);
    }
}

void HatchStrip(SheetState& s, int kind, const Strip& st, bool left, double t, double b) {
    const double m = st.Middle();
    switch (kind) {
        case 1:
            ForEachHatchRow(t, 0.1, 0.1, b + 0.02, [&](double y) {
                Ruled(s, st.outer, y, st.inner, y + 0.1);
                Ruled(s, st.outer, y + 0.1, st.inner, y);
            });
            break;
        case 2:
            ForEachHatchRow(t, 0.06, 0.05, b,
                            [&](double y) { Ruled(s, st.outer, y, st.inner, y); });
            break;
        case 3:
            Ruled(s, st.outer, t, st.inner, t);
            Ruled(s, st.inner, t, st.inner, b);
            Ruled(s, st.inner, b, st.outer, b);
            Ruled(s, st.outer, b, st.outer, t);
            break;
        case 4:
            // Chevrons pointing up in the left strip and down in the right.
            ForEachHatchRow(t + 0.05, 0.1, 0.05, b, [&](double y) {
                const double edge = left ? y + 0.05 : y;
                const double tip = left ? y : y + 0.05;
                Ruled(s, st.outer, edge, m, tip);
                Ruled(s, m, tip, st.inner, edge);
            });
            break;
        case 5:
            ForEachHatchRow(t + 0.05, 0.15, 0.1, b, [&](double y) {
                Ruled(s, st.outer, y + 0.05, m, y);
                Ruled(s, m, y, st.inner, y + 0.05);
                Ruled(s, st.inner, y + 0.05, m, y + 0.1);
                Ruled(s, m, y + 0.1, st.outer, y + 0.05);
            });
            break;
        case 6:
            ForEachHatchRow(t + 0.05, 0.1, 0.1, b, [&](double y) {
                Ruled(s, st.outer, y, m, y);
                Ruled(s, m, y, m, y + 0.05);
                Ruled(s, m, y + 0.05, st.inner, y + 0.05);
            });
            break;
        default:
            break;
    }
}

// Bands are read from row 1 for as long as their top depth is a number.
template <class Body>
void ForEachBand(const SheetState& s, Body body) {
    const RecordTable& bands = s.Tables->FractureBandTable;
    const TableNumbers& bandNumbers = s.Numbers.For(bands);
    for (int r = 1; r <= std::min(40, bands.RowBound()); ++r) {
        if (bandNumbers.NumericStart(r, 1) < 1) return;
        body(bandNumbers.F(r, 1), bandNumbers.F(r, 2), bands.At(r, 3), bandNumbers.I(r, 3),
             bandNumbers.I(r, 4));
    }
}

// Characters of the band texts, in the order they are tested.
const char* const kHatchMarks[] = {"角", "砂", "粘", "シ", "マ", "カ"};

// The name text of a layer: the main name, then the text before the
// auxiliary name, the auxiliary name and the text after it, then the symbol.
std::string LayerNameText(const SheetState& s, int r) {
    const RecordTable& layers = s.Tables->LayerTable;
    const TableNumbers& layerNumbers = s.Numbers.For(layers);
    const int bits = layerNumbers.I(r, 7);
    std::string text;
    if (bits & 128) text = layers.At(r, 2);
    if ((bits & 256) && !layers.At(r, 3).empty()) {
        text += layers.At(r, 10) + layers.At(r, 3) + layers.At(r, 11);
    }
    const std::string& symbol = layers.At(r, 8);
    if ((bits & 128) && !symbol.empty()) {
        if (s.Settings->GeoNameSymbolMode == 1) text += " (" + symbol + ")";
        if (s.Settings->GeoNameSymbolMode == 2) text += " " + symbol;
    }
    return text;
}

}  // namespace

int FractureHatchKind(std::string_view character) {
    return FractureHatchKind(character, AtoI(character));
}

int FractureHatchKind(std::string_view character, int number) {
    for (int i = 0; i < 6; ++i) {
        if (MbcsFind(character, kHatchMarks[i]) != std::string_view::npos) return i + 1;
    }
    return number;
}

void DrawGeologyPatternColumn(SheetState& s, int row, int) {
    if (!PainterRow(s, row)) return;
    const RecordTable& layers = s.Tables->LayerTable;
    const TableNumbers& layerNumbers = s.Numbers.For(layers);
    const int pen = PatternPenWidth(s);
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const double w = right - left;

    // A layer with neither a pattern nor a name adds its depths to the next.
    double previous = 0.0;
    ForEachLayer(s, [&](int r) {
        const double bottom = layerNumbers.F(r, 1);
        const int divider = layerNumbers.I(r, 7) & 16;
        const int found = FillLayerPattern(s, row, r, divider, pen, bottom, previous,
                                           bottom - previous, s.PageTop, w);
        if (found != 0 || !layers.At(r, 2).empty()) previous = bottom;
        return true;
    });

    const double pageBottom = s.PageTop + s.DepthPerPage();
    ForEachLayer(s, [&](int r) {
        const double bottom = layerNumbers.F(r, 1);
        // A boundary off the page is skipped, not the end of the layers: a
        // layer out of depth order may follow one below the page.
        if (bottom > pageBottom || bottom < s.PageTop) return true;
        const int bits = layerNumbers.I(r, 7);
        if (layers.At(r, 3).empty()) {
            if (bits & 4) Ruled(s, left, bottom, right, bottom);
            return true;
        }
        int ratio = layerNumbers.I(r, 9);
        if (ratio < 1 || ratio > 99) ratio = 50;
        const double split = left + ratio * w / 100;
        if (bits & 4) Ruled(s, left, bottom, split, bottom);
        if (bits & 16) Ruled(s, split, bottom, right, bottom);
        return true;
    });
}

void DrawFractureBands(SheetState& s, int row, int) {
    if (!PainterRow(s, row)) return;
    const double L = s.EdgeX(row);
    const double R = s.EdgeX(row + 1);
    ClipToPageArea(s, s.PageTop, s.PageBottom);
    ForEachBand(s, [&](double t, double b, const std::string& character, int number, int bits) {
        if (bits & 16) Ruled(s, L, t, R, t);
        if (bits & 32) Ruled(s, L, b, R, b);
        if (character.empty()) return;
        const int kind = FractureHatchKind(character, number);
        if (kind < 1) return;
        Ruled(s, L + 1.1, t, L + 1.1, b);
        Ruled(s, R - 1.1, t, R - 1.1, b);
        HatchStrip(s, kind, Strip{L, L + 1.1}, true, t, b);
        HatchStrip(s, kind, Strip{R, R - 1.1}, false, t, b);
    });
    s.Device->ResetClip();
}

void DrawFractureBandDepths(SheetState& s, int row, int) {
    if (!PainterRow(s, row)) return;
    DrawDevice& dc = *s.Device;
    ClipToPageArea(s, s.PageTop, s.PageTop + s.DepthPerPage());
    DrawDepthMarks(s, DepthMark::FractureBand);
    dc.ResetClip();
}

void DrawGeologyNameColumn(SheetState& s, int row, int) {
    if (!PainterRow(s, row)) return;
    const RecordTable& layers = s.Tables->LayerTable;
    const TableNumbers& layerNumbers = s.Numbers.For(layers);
    const ColumnBox box = ColumnBoxOf(s, row);
    ClipToPageArea(s, s.PageTop, s.PageTop + s.DepthPerPage());
    // The names are written from the column's left edge, where a leader's
    // slanted end would run through a name that reaches past its layer.
    constexpr double kNameLeaderBend = 0.6;
    StackedTexts names(s, box);
    names.KeepClearOfLeaders(kNameLeaderBend);
    std::vector<int> layerRows;
    ForEachLayer(s, [&](int r) {
        const double bottom = layerNumbers.F(r, 1);
        const double next = names.Next();
        // A layer with neither a pattern nor a name takes no room of its own.
        const bool counts = FillLayerPattern(s, 0, r, 0, 1, bottom, next, bottom - next, s.PageTop,
                                             box.right - box.left) != 0 ||
                            !layers.At(r, 2).empty();
        names.Add(r, bottom, LayerNameText(s, r), counts);
        layerRows.push_back(r);
        return true;
    });
    names.LayOut();
    for (size_t k = 0; k < layerRows.size(); ++k) {
        const double end = names.Draw(k);
        if (layerNumbers.I(layerRows[k], 7) & 2) {
            const double bottom = layerNumbers.F(layerRows[k], 1);
            DrawLeaderLine(s, box.left, box.right, bottom, end, bottom, kNameLeaderBend,
                           s.Settings->RuledLineWidth);
        }
    }
    s.Device->ResetClip();
}
