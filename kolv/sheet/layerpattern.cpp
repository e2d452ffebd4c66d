#include "kolv/sheet/layerpattern.h"

#include <algorithm>
#include <string>

#include "common/cp932.h"
#include "common/layermarks.h"
#include "common/numtext.h"
#include "common/patternbitmap.h"
#include "common/patterndispatch.h"
#include "common/text.h"
#include "common/textfile.h"
#include "common/worldprimitives.h"

namespace {

// "互層" (alternation of two soils).
const char kAlternation[] = "互層";

// How one step of a composite pattern number is drawn.
enum class StepBox { Part, LeftShare, RightShare };

struct PatternStep {
    long number = 0;
    RasterOp op = RasterOp::Copy;
    StepBox box = StepBox::Part;
    int flag = 0;
    int next = 0;  // kind of the following step; 0: none
};

// One step of the chain that starts at the number's class (3, 4 or 6).
PatternStep StepOfKind(int kind, long number, int mixtureOption) {
    const long thousands = WholeDigitGroup(number, 1000);
    const long hundreds = WholeDigitGroup(number, 100);
    const long tens = WholeDigitGroup(number, 10);
    const long ones = WholeDigitGroup(number, 1);
    switch (kind) {
        case 1:
            return {ones, RasterOp::And, StepBox::Part, 0, 0};
        case 2:
            return {tens, RasterOp::And, StepBox::Part, 0, 1};
        case 3:
            return {thousands + hundreds, RasterOp::Copy, StepBox::Part,
                    tens != 0 && mixtureOption != 1 ? 1 : 0, 2};
        case 4:
            return {number, RasterOp::Copy, StepBox::Part, 0, 0};
        case 5:
            return {(ones + tens) * 100, RasterOp::Copy, StepBox::RightShare, 0, 0};
        case 6:
            return {thousands + hundreds, RasterOp::Copy, StepBox::LeftShare, 0, 5};
        default:
            return {0, RasterOp::Copy, StepBox::Part, 0, 0};
    }
}

bool IsLayerMark(long number) { return number >= 10000 && number <= 10004; }

const std::string& Field(const LogTables& t, int row, int field) {
    return t.LayerTable.At(row, field);
}

bool IsAlternation(const LogTables& t, const TableNumbers& layers, int layerRow) {
    return MbcsFind(Field(t, layerRow, 11), kAlternation) != std::string_view::npos ||
           layers.L(layerRow, 5) >= 90001;
}

// The split ratio in percent: field 9 when it is a number from 1 to 100,
// 50 for any other number, 100 when the field holds none.
int SplitRatio(const TableNumbers& layers, int layerRow) {
    const CellNumber& value = layers.At(layerRow, 9);
    if (value.numericStart < 1) return 100;
    const int r = value.I();
    return r >= 1 && r <= 100 ? r : 50;
}

struct LayerGeometry {
    double columnLeft;
    double columnWidth;
    double top;
    double height;
    double pageTop;
    double pageBottom;
    bool OnPage() const { return top < pageBottom && top + height > pageTop; }
};

// One part of the layer: its pattern number drawn step by step into the
// part box from `left` to `right` with fill share `f`. Returns whether a
// bitmap file was drawn (a vector step counts as drawn).
bool DrawPart(SheetState& s, const LayerGeometry& g, long number, double left, double right,
              double f, bool bitmap, int penWidth, bool divider) {
    DrawDevice& dc = *s.Device;
    const SystemSettings& set = *s.Settings;
    bool drew = false;
    // A layer off the page draws no step: its chain is not worked out.
    int kind = g.OnPage() ? ClassifyPatternCode(static_cast<int>(
                                std::clamp(number, -2000000000L, 2000000000L)))
                          : 0;
    const double width = right - left;
    // A number's chain ends after at most three steps; the bound only guards
    // against a table that would loop.
    for (int guard = 0; guard < 10000 && kind != 0; ++guard) {
        const PatternStep step = StepOfKind(kind, number, set.PatternMixtureOption);
        kind = step.next;
        if (step.number < 1) continue;
        double boxLeft = left;
        double boxRight = right;
        if (step.box == StepBox::LeftShare) boxRight = left + f * width;
        if (step.box == StepBox::RightShare) boxLeft = left + f * width;
        dc.ResetClip();
        ClipToWorldRect(dc, s.Transform, boxLeft, std::max(g.top, g.pageTop + 0.02), boxRight - 0.1,
                        std::min(g.top + g.height, g.pageBottom));
        if (bitmap) {
            if (const DevImage* image =
                    s.PatternBitmaps.Find(PatternBitmapFolderPath(set), step.number)) {
                DrawPatternBitmap(dc, s.Transform, *image, boxLeft, g.top, boxRight - boxLeft,
                                  g.height, step.op);
                drew = true;
            }
        } else {
            const DevColor color = set.PatternAllBlack == 1 || !s.PatternColors
                                       ? 0
                                       : s.PatternColors->ColorOf(step.number);
            DrawPatternElementScaled(dc, s.Transform, static_cast<int>(step.number), boxLeft, g.top,
                                     boxLeft + g.columnWidth, g.top + g.height, f, penWidth, color,
                                     step.flag);
            drew = true;
        }
    }
    if (!bitmap) drew = true;
    if (left > g.columnLeft + 0.1 && divider) {
        // Kept to the page like the pattern, so that a layer of another page
        // draws no line into the heading.
        dc.ResetClip();
        ClipToWorldRect(dc, s.Transform, 0, g.pageTop, s.SheetRightEdgeMm, g.pageBottom);
        WorldLine(dc, s.Transform, left, g.top, left, g.top + g.height, kPenSolid,
                  set.RuledLineWidth, 0);
    }
    return drew;
}

struct AttemptResult {
    int hasPattern = 0;
    bool drew = false;
};

AttemptResult TryAttempt(SheetState& s, int row, int layerRow, bool bitmap, int penWidth,
                         const LayerGeometry& g, int ratio) {
    const LogTables& t = *s.Tables;
    const TableNumbers& layers = s.Numbers.For(t.LayerTable);
    AttemptResult result;
    const long n1 = layers.L(layerRow, bitmap ? 5 : 12);
    const long n2 = layers.L(layerRow, bitmap ? 6 : 13);
    if (n1 < 1) return result;
    result.hasPattern = 1;
    if (row == 0) return result;
    const bool twoParts = n2 >= 1;

    // The line between the two parts: always, except in an alternation,
    // where the geology dialog's option alone decides (the layer's own
    // boundary bits say nothing about it).
    const bool dividerOn = !(s.TitleNumber(50).I() < 1 && IsAlternation(t, layers, layerRow));

    const double first = ratio / 100.0;
    const double second = 0.99 - ratio / 100.0;
    const double left = g.columnLeft;
    const double right = g.columnLeft + g.columnWidth;
    const double split = left + first * g.columnWidth;
    DrawDevice& dc = *s.Device;

    if (IsLayerMark(n1)) {
        dc.ResetClip();
        ClipToWorldRect(dc, s.Transform, 0, g.pageTop, s.SheetRightEdgeMm,
                        g.pageTop + s.DepthPerPage());
        int firstRow = 0, lastRow = 0, groupKind = 0;
        const long aux = LayerGroupExtent(t, layers, s.TitleNumber(49).I(), layerRow, 200,
                                          firstRow, lastRow, groupKind, bitmap);
        if (groupKind == 0) return result;
        const double groupTop = firstRow >= 1 ? layers.F(firstRow, 1) : 0.0;
        const double groupBottom = layers.F(lastRow, 1);
        DrawLayerMark(s, left, groupTop, right, groupBottom, static_cast<int>(n1 - 10000),
                      groupKind, first, penWidth, s.Settings->PatternAllBlack);
        result.drew = true;
        if (groupKind == 1) return result;
        DrawPart(s, g, aux, split, right, second, bitmap, penWidth, dividerOn);
        return result;
    }

    if (!twoParts) {
        result.drew = DrawPart(s, g, n1, left, right, 1.0, bitmap, penWidth, dividerOn);
        return result;
    }
    const bool a = DrawPart(s, g, n1, left, split, first, bitmap, penWidth, dividerOn);
    const bool b = DrawPart(s, g, n2, split, right, second, bitmap, penWidth, dividerOn);
    result.drew = a || b;
    return result;
}

}  // namespace

std::filesystem::path PatternBitmapFolderPath(const SystemSettings& settings) {
    std::string folder = settings.PatternBitmapFolder;
    if (settings.BitmapBlackWhite != 0) folder += "01";
    return std::filesystem::path(Cp932ToUtf8(folder));
}

int FillLayerPattern(SheetState& s, int row, int layerRow, int divider, int penWidth, double bottom,
                     double top, double height, double pageTop, double columnWidth) {
    (void)bottom;  // the layer is drawn from top over height
    // Whether the parts get a line between them is the title's option, not
    // the layer's boundary bit.
    (void)divider;
    const LayerGeometry g{s.EdgeX(row), columnWidth, top,
                          height,       pageTop,     pageTop + s.DepthPerPage()};
    const int ratio = SplitRatio(s.Numbers.For(s.Tables->LayerTable), layerRow);
    // The attempts of each pattern use: false is the vector pattern, true
    // the bitmap; the second runs only when the first drew nothing.
    bool order[2] = {false, true};
    int attempts = 1;
    switch (s.Settings->PatternUseMode) {
        case 1:
            attempts = 2;
            break;
        case 2:
            order[0] = true;
            order[1] = false;
            attempts = 2;
            break;
        case 3:
            order[0] = true;
            break;
        default:
            break;
    }
    int result = 0;
    for (int i = 0; i < attempts; ++i) {
        const AttemptResult r = TryAttempt(s, row, layerRow, order[i], penWidth, g, ratio);
        result = std::max(result, r.hasPattern);
        if (row == 0 ? r.hasPattern != 0 : r.drew) break;
    }
    if (row != 0) s.Device->ResetClip();
    return result;
}

long GetLayerGroupExtent(const LogTables& t, int layerRow, int lastRow, int& first, int& last,
                         int& kind, bool useBitmap) {
    return LayerGroupExtent(t, TableNumbers(t.LayerTable), AtoI(t.TitleItems.at(49)), layerRow,
                            lastRow, first, last, kind, useBitmap);
}

long LayerGroupExtent(const LogTables& t, const TableNumbers& layers, int nearestNamedOption,
                      int layerRow, int lastRow, int& first, int& last, int& kind, bool useBitmap) {
    const int p = useBitmap ? 5 : 12;
    const int q = useBitmap ? 6 : 13;
    first = layerRow - 1;
    last = layerRow;
    kind = 0;
    if (!IsLayerMark(layers.L(layerRow, p))) return 0;
    const int bound = std::min(lastRow, t.LayerTable.RowBound());
    const std::string& name = Field(t, layerRow, 2);
    auto hasAux = [&](int r) { return !Field(t, r, 3).empty(); };
    auto nearestNamedAbove = [&]() {
        for (int r = layerRow - 1; r >= 1; --r) {
            if (!Field(t, r, 2).empty()) return r;
        }
        return 0;
    };
    if (!hasAux(layerRow)) {
        first = nearestNamedAbove();
        kind = 1;
        return 0;
    }
    if (nearestNamedOption >= 1) {
        first = nearestNamedAbove();
    } else {
        // Up: the group starts below the nearest layer that is not part of
        // the same alternation (the same name without an auxiliary name, or
        // another name). Down: it ends at the last layer of the same name
        // that still has an auxiliary name.
        first = 0;
        for (int r = layerRow - 1; r >= 1; --r) {
            const std::string& other = Field(t, r, 2);
            if (other.empty()) continue;
            if (other != name || !hasAux(r)) {
                first = r;
                break;
            }
        }
        for (int r = layerRow + 1; r <= bound; ++r) {
            const std::string& other = Field(t, r, 2);
            if (other.empty()) continue;
            if (other != name || !hasAux(r)) break;
            last = r;
        }
    }
    const CellNumber& aux = layers.At(layerRow, q);
    if (aux.numericStart < 1) {
        kind = 2;
        return 0;
    }
    const long n = aux.l;
    if (n < 0) {
        kind = 1;
        return 0;
    }
    kind = 2;
    return n;
}

void DrawLayerMark(SheetState& s, double left, double top, double right, double bottom,
                   int markIndex, int groupKind, double ratio, int penWidth, int monochrome) {
    DrawDevice& dc = *s.Device;
    const DevColor color =
        monochrome == 1 || !s.PatternColors ? 0 : s.PatternColors->ColorOf(10000 + markIndex);
    if (groupKind == 2) {
        const double x = left + (right - left) * ratio;
        WorldLine(dc, s.Transform, x, top, x, bottom, kPenSolid, penWidth, 0);
        right = x;
    }
    PaintLayerMark(markIndex, dc, s.Transform, left, top, right, bottom, 0, penWidth, color);
}
