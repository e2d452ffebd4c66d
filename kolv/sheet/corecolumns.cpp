#include "kolv/sheet/corecolumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "logstore/layoutrules.h"

namespace {

constexpr int kCoreMassRows = 100;
constexpr int kCoreRows = 200;

// AttributeFlags of the core tables.
constexpr int kPlotAtDepth = 2;      // the point stands at the row's depth
constexpr int kNewSegment = 4;       // not joined to the previous row
constexpr int kRqdStepFromZero = 8;  // the step starts from 0 at its top
constexpr int kRqdStepToZero = 16;   // and returns to 0 at its bottom

// Depth of a row's point when it is not plotted at the depth itself: the
// middle of the run from the previous row.
constexpr double kFirstRun = 1.0;

// Rows from 1 for as long as their depth is a number.
template <class Body>
void ForEachCoreRow(const RecordTable& table, const TableNumbers& numbers, int maxRows, Body body) {
    const int last = std::min(maxRows, table.RowBound());
    for (int r = 1; r <= last && numbers.IsNumber(r, 1); ++r) body(r, numbers.F(r, 1));
}

void DrawValueColumn(SheetState& s, int row, const RecordTable& table, int maxRows, int field,
                     bool mass) {
    if (!s.ColumnDrawable(row)) return;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const int flags = StyleTextAlign(s, row, 0);
    const double x = PlaceInInterval(flags, left, right);
    const int placement = s.Numbers.For(s.Style()).I(row, 20);
    const TableNumbers& numbers = s.Numbers.For(table);
    double next = 0.0;
    ForEachCoreRow(table, numbers, maxRows, [&](int r, double d) {
        const CellNumber& value = numbers.At(r, field);
        if (!value.IsNumber()) return;
        const std::string text = mass ? StrPrintf("%.1f", value.f) : FormatInt(value.I());
        const double end = DrawBoxText(s, left, right, x, next, d, d, flags, placement, -1,
                                       s.CharWidth, s.CharHeight, text, TextRoom{next});
        DrawLeaderLine(s, left, right, d, end, d, 0.6, s.Settings->RuledLineWidth);
        next = end;
    });
}

struct Pen {
    int width;
    DevColor colour;
};

Pen PlotPen(const SheetState& s, int width, int colourIndex) {
    return {width, static_cast<DevColor>(s.SheetColorValue(colourIndex))};
}

// The texts of a graph's values in their brackets, each value's made once
// per drawing: a long log repeats the same few values.
class BracketedTexts {
public:
    explicit BracketedTexts(std::string format) : format_(std::move(format)) {}
    const std::string& operator()(int value) {
        auto found = made_.find(value);
        if (found == made_.end()) {
            found = made_.emplace(value, ReplaceAll(format_, "%s", FormatInt(value))).first;
        }
        return found->second;
    }

private:
    std::string format_;
    std::map<int, std::string> made_;
};

// A row of the recovery or RQD table as the graph reads it, once per
// drawing: fields 2 and 3 as numbers where they are numbers, field 4 the
// attribute flags.
struct CoreRow {
    double depth = 0;
    double previousDepth = 0;  // of the row before; 1 m above the first row
    bool has2 = false;
    double value2 = 0;
    bool has3 = false;
    double value3 = 0;
    int whole3 = 0;  // field 3 as a whole number (where a recovery value stands)
    int bits = 0;
};

std::vector<CoreRow> ReadCoreRows(const SheetState& s, const RecordTable& table) {
    const TableNumbers& numbers = s.Numbers.For(table);
    std::vector<CoreRow> rows;
    ForEachCoreRow(table, numbers, kCoreRows, [&](int r, double d) {
        CoreRow row;
        row.depth = d;
        row.previousDepth = rows.empty() ? d - kFirstRun : rows.back().depth;
        row.has2 = numbers.IsNumber(r, 2);
        row.value2 = numbers.F(r, 2);
        row.has3 = numbers.IsNumber(r, 3);
        row.value3 = numbers.F(r, 3);
        row.whole3 = numbers.I(r, 3);
        row.bits = numbers.I(r, 4);
        rows.push_back(row);
    });
    return rows;
}

// The depth of a curve point: at the row's depth, or half way from the
// previous row (1 m above the first row).
double PointDepth(const CoreRow& row) {
    if (row.bits & kPlotAtDepth) return row.depth;
    return (row.depth + row.previousDepth) / 2;
}

struct Graph {
    double x1, x2, unit;
    int allRight;                   // title item 97: every recovery value inside the right edge
    int fixedRqd;                   // title item 98: RQD and length values at fixed places
    std::vector<CoreRow> recovery;  // the recovery table
    std::vector<CoreRow> rqd;       // the RQD table: core length in field 2, RQD in field 3
};

// Half sizes of the curve markers: the core length disc (a radius in metres,
// drawn round) and the recovery cross (mm across, m down).
constexpr double kDiscRadius = 0.055;
constexpr double kCrossHalfWidth = 0.6;
constexpr double kCrossHalfHeight = 0.06;
// Room between a value and the point or step line it belongs to (mm).
constexpr double kLabelGap = 0.3;
// How many half lines above and below a crowded value may move.
constexpr int kLabelSteps = 3;

// The places taken on the graph by markers and value texts, so that a
// value is written beside its point instead of on it or on another's.
class GraphLabels {
public:
    GraphLabels(SheetState& s, const Graph& g) : s_(s), g_(g) {}

    void TakeDisc(double x, double y) {
        const double r = DiscRadiusMm();
        Take({x - r, x + r, y - kDiscRadius, y + kDiscRadius});
    }
    void TakeCross(double x, double y) {
        Take(
            {x - kCrossHalfWidth, x + kCrossHalfWidth, y - kCrossHalfHeight, y + kCrossHalfHeight});
    }
    // A text written by rules of its own, at x, y with `align`.
    void Write(double x, double y, int align, const std::string& text) {
        s_.Device->SetTextAlign(align);
        WorldTextOnPage(s_, x, y, text);
        const Box size = Size(text);
        Box box{x, x + size.right, y, y + size.bottom};
        if ((align & kAlignCenter) == kAlignRight) box = {x - size.right, x, box.top, box.bottom};
        if ((align & kAlignBaseline) == kAlignBottom) {
            box.top = y - size.bottom;
            box.bottom = y;
        }
        Take(box);
    }
    // The text beside the point or line at x, y, `reach` mm from x on
    // either side: on the side asked first, level with y, else on the other
    // side, else just above or below (clear of `halfHeight` m around y) on
    // either side, then half a line further each time; the first of these
    // places inside the graph that meets nothing taken, else the first inside
    // the graph, else the first.
    void WriteBeside(double x, double y, double reach, double halfHeight, bool leftFirst,
                     const std::string& text) {
        const Box size = Size(text);
        const double w = size.right;
        const double h = size.bottom;
        const double right = x + reach;
        const double left = x - reach - w;
        const double sides[2] = {leftFirst ? left : right, leftFirst ? right : left};
        // Each side's places in turn, so that a place's side is its index's parity.
        std::array<Box, 2 + 4 * kLabelSteps> places;
        size_t count = 0;
        auto both = [&](double top) {
            for (double l : sides) places[count++] = {l, l + w, top, top + h};
        };
        both(y - h / 2);
        for (int step = 0; step < kLabelSteps; ++step) {
            both(y - halfHeight - h - step * h / 2);
            both(y + halfHeight + step * h / 2);
        }
        // A crowded graph tries every place: the boxes that may meet one are
        // gathered once, each side's apart, rather than searched for each place.
        double highest = places[0].top;
        double lowest = places[0].bottom;
        for (const Box& b : places) {
            highest = std::min(highest, b.top);
            lowest = std::max(lowest, b.bottom);
        }
        for (std::vector<Box>& near : near_) near.clear();
        for (auto t = FirstThatMayReach(highest); t != taken_.end() && t->top < lowest; ++t) {
            for (int side = 0; side < 2; ++side) {
                if (sides[side] < t->right && t->left < sides[side] + w) near_[side].push_back(*t);
            }
        }
        const Box* chosen = nullptr;
        for (size_t k = 0; k < places.size(); ++k) {
            const Box& b = places[k];
            if (Inside(b) && !MeetsAny(near_[k % 2], b)) {
                chosen = &b;
                break;
            }
        }
        for (const Box& b : places) {
            if (!chosen && Inside(b)) chosen = &b;
        }
        if (!chosen) chosen = &places.front();
        s_.Device->SetTextAlign(kAlignLeft | kAlignTop);
        WorldTextOnPage(s_, chosen->left, chosen->top, text);
        Take(*chosen);
    }
    double DiscRadiusMm() const {
        return kDiscRadius * s_.Transform.VerticalFactor / s_.Transform.HorizontalFactor;
    }
    // How wide a text is written (mm).
    double Width(const std::string& text) { return Size(text).right; }

private:
    struct Box {
        double left, right, top, bottom;  // mm across, m down
    };
    // The graph writes in one font, and its values repeat: each text is
    // measured once.
    Box Size(const std::string& text) {
        const auto found = sizes_.find(text);
        if (found != sizes_.end()) return found->second;
        const DevSize px = s_.Device->TextExtent(text);
        const Box size{0, px.cx / s_.Transform.HorizontalFactor, 0,
                       px.cy / s_.Transform.VerticalFactor};
        sizes_.emplace(text, size);
        return size;
    }
    bool Inside(const Box& b) const { return b.left >= g_.x1 && b.right <= g_.x2; }
    // Boxes are kept in order of their tops, so only those that start less
    // than the tallest box's height above `top` can reach down below it.
    std::vector<Box>::const_iterator FirstThatMayReach(double top) const {
        return std::lower_bound(taken_.begin(), taken_.end(), top - 2 * tallest_ - kDepthSlack,
                                [](const Box& t, double at) { return t.top < at; });
    }
    // Whether `b` meets one of `boxes`, which lie across the same width.
    static bool MeetsAny(const std::vector<Box>& boxes, const Box& b) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const Box& t) { return b.top < t.bottom && t.top < b.bottom; });
    }
    // A box with an edge that is not a number meets nothing and is left out.
    void Take(const Box& b) {
        if (std::isnan(b.left) || std::isnan(b.right) || std::isnan(b.top) || std::isnan(b.bottom))
            return;
        const auto at = std::upper_bound(taken_.begin(), taken_.end(), b.top,
                                         [](double top, const Box& t) { return top < t.top; });
        taken_.insert(at, b);
        tallest_ = std::max(tallest_, b.bottom - b.top);
    }
    // Below any rounding of a box's height (m).
    static constexpr double kDepthSlack = 1e-6;

    SheetState& s_;
    const Graph& g_;
    std::vector<Box> taken_;  // by their tops
    double tallest_ = 0;      // the greatest height in taken_ (m)
    std::map<std::string, Box, std::less<>> sizes_;
    std::array<std::vector<Box>, 2> near_;  // WriteBeside's boxes near each side
};

void DrawRqdSteps(SheetState& s, const Graph& g, GraphLabels& labels) {
    DrawDevice& dc = *s.Device;
    const Pen pen = PlotPen(s, s.Settings->RqdPlotWidth, kRqdPlotColor);
    BracketedTexts bracketed(BracketFormatFor(s.Settings->BracketKind[kRqdBracket]));
    auto line = [&](double xa, double da, double xb, double db) {
        WorldLine(dc, s.Transform, xa, da, xb, db, kPenSolid, pen.width, pen.colour);
    };
    bool drawn = false;
    bool segmentStarts = true;
    double previousDepth = 0;
    double previousX = g.x1;
    for (const CoreRow& row : g.rqd) {
        if (!row.has3) {
            segmentStarts = true;
            continue;
        }
        const double d = row.depth;
        const int bits = row.bits;
        const double q = row.value3;
        double top = d - kFirstRun;
        // A step starts where the previous one ended when that is nearer.
        if (drawn && previousDepth > top) top = previousDepth;
        const double x = g.x1 + q * g.unit;
        if (segmentStarts || (bits & kNewSegment)) previousX = x;
        if (bits & kRqdStepFromZero) previousX = g.x1;
        line(previousX, top, x, top);
        line(x, top, x, d);
        if (bits & kRqdStepToZero) line(g.x1, d, x, d);
        const std::string& text = bracketed(static_cast<int>(q));
        if (g.fixedRqd == 0) {
            labels.WriteBeside(x, (top + d) / 2, kLabelGap, kDiscRadius, false, text);
        } else {
            labels.Write((g.x1 + g.x2) / 2, (top + d) / 2, kAlignBottom | kAlignCenter, text);
        }
        previousDepth = d;
        previousX = x;
        drawn = true;
        segmentStarts = false;
    }
}

// Where the point of `value` percent stands across the graph: at its value,
// but never so near a border that its mark, `halfWidth` mm either side,
// would lie over it (0 and 100 % are common values).
double PointX(const Graph& g, double value, double halfWidth) {
    // Not std::clamp: a column narrower than a mark has no order of bounds.
    return std::min(std::max(g.x1 + value * g.unit, g.x1 + halfWidth), g.x2 - halfWidth);
}

// The points of a curve (field 2 of the recovery or RQD table) on the graph,
// for marks of `halfWidth` mm.
template <class Body>
void ForEachCurvePoint(const std::vector<CoreRow>& rows, const Graph& g, double halfWidth,
                       Body body) {
    for (const CoreRow& row : rows) {
        if (row.has2) body(PointX(g, row.value2, halfWidth), PointDepth(row));
    }
}

void DrawRecoveryCurve(SheetState& s, const Graph& g, GraphLabels& labels) {
    DrawDevice& dc = *s.Device;
    const Pen pen = PlotPen(s, s.Settings->CoreRecoveryPlotWidth, kCoreRecoveryPlotColor);
    BracketedTexts bracketed(BracketFormatFor(s.Settings->BracketKind[kCoreRecoveryBracket]));
    bool segmentStarts = true;
    double px = 0, py = 0;
    for (const CoreRow& row : g.recovery) {
        if (!row.has2) {
            segmentStarts = true;
            continue;
        }
        const int bits = row.bits;
        if (bits & kNewSegment) segmentStarts = true;
        const double y = PointDepth(row);
        const double recovery = row.value2;
        const double x = PointX(g, recovery, kCrossHalfWidth);
        const std::string& text = bracketed(static_cast<int>(recovery));
        if (g.allRight == 0) {
            const int position = row.whole3;
            // Beside the cross: left of it near the right edge, else right of
            // it; left of it too where the graph leaves it no room on the
            // right, rather than over the next column's texts.
            const double clear = kCrossHalfWidth + kLabelGap;
            const double width = labels.Width(text);
            const bool leftOfCross =
                recovery > 90 || (x + clear + width > g.x2 && x - clear - width >= g.x1);
            labels.Write(leftOfCross ? x - clear : x + clear,
                         position == 1 ? y - s.CharHeight / 2 : y,
                         (leftOfCross ? kAlignRight : kAlignLeft) |
                             (position == 0 ? kAlignBottom : kAlignTop),
                         text);
        } else {
            labels.Write(g.x2 - 1.0, y, kAlignRight | kAlignBottom, text);
        }
        if (!segmentStarts) {
            WorldLine(dc, s.Transform, px, py, x, y, kPenSolid, pen.width, pen.colour);
        }
        WorldCrossMark(dc, s.Transform, x, y, kCrossHalfWidth, kCrossHalfHeight, kPenSolid,
                       pen.width, pen.colour);
        px = x;
        py = y;
        segmentStarts = false;
    }
}

void DrawLengthCurve(SheetState& s, const Graph& g, GraphLabels& labels) {
    DrawDevice& dc = *s.Device;
    const Pen pen = PlotPen(s, s.Settings->CoreLengthPlotWidth, kCoreLengthPlotColor);
    BracketedTexts bracketed(BracketFormatFor(s.Settings->BracketKind[kCoreLengthBracket]));
    bool first = true;
    double px = 0, py = 0;
    for (const CoreRow& row : g.rqd) {
        if (!row.has2) continue;
        const int bits = row.bits;
        const double y = PointDepth(row);
        const double length = row.value2;
        const double x = PointX(g, length, labels.DiscRadiusMm());
        const std::string& text = bracketed(static_cast<int>(length));
        if (g.fixedRqd == 0) {
            labels.WriteBeside(x, y, labels.DiscRadiusMm() + kLabelGap, kDiscRadius, true, text);
        } else {
            labels.Write(g.x1 + 1.0, y, kAlignLeft | kAlignBottom, text);
        }
        if (!first && !(bits & kNewSegment)) {
            WorldLine(dc, s.Transform, px, py, x, y, kPenSolid, pen.width, pen.colour);
        }
        WorldDisc(dc, s.Transform, x, y, kDiscRadius, kPenSolid, pen.width, pen.colour, pen.colour);
        px = x;
        py = y;
        first = false;
    }
}

}  // namespace

void DrawCoreMassColumn(SheetState& s, int row, int) {
    DrawValueColumn(s, row, s.Tables->CoreMassTable, kCoreMassRows, 2, true);
}

void DrawCoreValueColumn(SheetState& s, int row, int mode) {
    switch (mode) {
        case 1:
            DrawValueColumn(s, row, s.Tables->CoreRecoveryTable, kCoreRows, 2, false);
            break;
        case 2:
            DrawValueColumn(s, row, s.Tables->CoreRqdTable, kCoreRows, 2, false);
            break;
        case 3:
            DrawValueColumn(s, row, s.Tables->CoreRqdTable, kCoreRows, 3, false);
            break;
        default:
            break;
    }
}

void DrawCoreGraph(SheetState& s, int row, int graph) {
    if ((graph != 1 && graph != 3) || !s.ColumnDrawable(row)) return;
    Graph g;
    g.x1 = s.EdgeX(row);
    g.x2 = s.EdgeX(row + 1);
    g.unit = (g.x2 - g.x1) * 0.01;
    g.allRight = s.TitleNumber(97).I();
    g.fixedRqd = s.TitleNumber(98).I();
    g.recovery = ReadCoreRows(s, s.Tables->CoreRecoveryTable);
    g.rqd = ReadCoreRows(s, s.Tables->CoreRqdTable);
    // The markers first, then the values: the recovery values by their own
    // rules, the RQD and core length values beside their lines and points,
    // clear of every marker and of the values written before them.
    GraphLabels labels(s, g);
    ForEachCurvePoint(g.recovery, g, kCrossHalfWidth,
                      [&](double x, double y) { labels.TakeCross(x, y); });
    ForEachCurvePoint(g.rqd, g, labels.DiscRadiusMm(),
                      [&](double x, double y) { labels.TakeDisc(x, y); });
    DrawRecoveryCurve(s, g, labels);
    if (graph == 3) DrawRqdSteps(s, g, labels);
    DrawLengthCurve(s, g, labels);
}
