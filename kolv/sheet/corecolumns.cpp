#include "kolv/sheet/corecolumns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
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

bool IsNumber(const std::string& text) { return IsNumericStart(text) >= 1; }

// Rows from 1 for as long as their depth is a number.
template <class Body>
void ForEachCoreRow(const RecordTable& table, int maxRows, Body body) {
    const int last = std::min(maxRows, table.RowBound());
    for (int r = 1; r <= last && IsNumber(table.At(r, 1)); ++r) body(r, AtoF(table.At(r, 1)));
}

void DrawValueColumn(SheetState& s, int row, const RecordTable& table, int maxRows, int field,
                     bool mass) {
    if (!s.ColumnDrawable(row)) return;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const int flags = ColumnTextAlign(s.Style(), row, 0);
    const double x = PlaceInInterval(flags, left, right);
    const int placement = AtoI(s.Style().At(row, 20));
    double next = 0.0;
    ForEachCoreRow(table, maxRows, [&](int r, double d) {
        const std::string& value = table.At(r, field);
        if (!IsNumber(value)) return;
        const std::string text = mass ? StrPrintf("%.1f", AtoF(value)) : FormatInt(AtoI(value));
        const double end = DrawBoxText(s, left, right, x, next, d, d, flags, placement, -1,
                                       s.CharWidth, s.CharHeight, text);
        DrawLeaderLine(s, left, right, d, end, d, 0.6, s.Settings->RuledLineWidth);
        next = end;
    });
}

struct Pen {
    int width;
    DevColor colour;
};

Pen PlotPen(const SheetState& s, int width, int colourIndex) {
    return {width, static_cast<DevColor>(ParseNumberText(s.Settings->ColorMode,
                                                         s.Settings->SheetColor[colourIndex]))};
}

std::string Bracketed(const std::string& format, int value) {
    return ReplaceAll(format, "%s", FormatInt(value));
}

struct Graph {
    double x1, x2, unit;
    int allRight;  // title item 97: every recovery value inside the right edge
    int fixedRqd;  // title item 98: RQD and length values at fixed places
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
        taken_.push_back({x - r, x + r, y - kDiscRadius, y + kDiscRadius});
    }
    void TakeCross(double x, double y) {
        taken_.push_back(
            {x - kCrossHalfWidth, x + kCrossHalfWidth, y - kCrossHalfHeight, y + kCrossHalfHeight});
    }
    // A text written by rules of its own, at x, y with `align`.
    void Write(double x, double y, int align, const std::string& text) {
        s_.Device->SetTextAlign(align);
        WorldText(*s_.Device, s_.Transform, x, y, text);
        const Box size = Size(text);
        Box box{x, x + size.right, y, y + size.bottom};
        if ((align & kAlignCenter) == kAlignRight) box = {x - size.right, x, box.top, box.bottom};
        if ((align & kAlignBaseline) == kAlignBottom) {
            box.top = y - size.bottom;
            box.bottom = y;
        }
        taken_.push_back(box);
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
        std::vector<Box> places;
        auto both = [&](double top) {
            for (double l : sides) places.push_back({l, l + w, top, top + h});
        };
        both(y - h / 2);
        for (int step = 0; step < kLabelSteps; ++step) {
            both(y - halfHeight - h - step * h / 2);
            both(y + halfHeight + step * h / 2);
        }
        const Box* chosen = nullptr;
        for (const Box& b : places) {
            if (Inside(b) && !MeetsTaken(b)) {
                chosen = &b;
                break;
            }
        }
        for (const Box& b : places) {
            if (!chosen && Inside(b)) chosen = &b;
        }
        if (!chosen) chosen = &places.front();
        s_.Device->SetTextAlign(kAlignLeft | kAlignTop);
        WorldText(*s_.Device, s_.Transform, chosen->left, chosen->top, text);
        taken_.push_back(*chosen);
    }
    double DiscRadiusMm() const {
        return kDiscRadius * s_.Transform.VerticalFactor / s_.Transform.HorizontalFactor;
    }

private:
    struct Box {
        double left, right, top, bottom;  // mm across, m down
    };
    Box Size(const std::string& text) const {
        const DevSize px = s_.Device->TextExtent(text);
        return {0, px.cx / s_.Transform.HorizontalFactor, 0, px.cy / s_.Transform.VerticalFactor};
    }
    bool Inside(const Box& b) const { return b.left >= g_.x1 && b.right <= g_.x2; }
    bool MeetsTaken(const Box& b) const {
        return std::any_of(taken_.begin(), taken_.end(), [&](const Box& t) {
            return b.left < t.right && t.left < b.right && b.top < t.bottom && t.top < b.bottom;
        });
    }

    SheetState& s_;
    const Graph& g_;
    std::vector<Box> taken_;
};

void DrawRqdSteps(SheetState& s, const Graph& g, GraphLabels& labels) {
    DrawDevice& dc = *s.Device;
    const RecordTable& table = s.Tables->CoreRqdTable;
    const Pen pen = PlotPen(s, s.Settings->RqdPlotWidth, kRqdPlotColor);
    const std::string format = BracketFormatFor(s.Settings->BracketKind[kRqdBracket]);
    auto line = [&](double xa, double da, double xb, double db) {
        WorldLine(dc, s.Transform, xa, da, xb, db, kPenSolid, pen.width, pen.colour);
    };
    bool drawn = false;
    bool segmentStarts = true;
    double previousDepth = 0;
    double previousX = g.x1;
    ForEachCoreRow(table, kCoreRows, [&](int r, double d) {
        const std::string& value = table.At(r, 3);
        if (!IsNumber(value)) {
            segmentStarts = true;
            return;
        }
        const int bits = AtoI(table.At(r, 4));
        const double q = AtoF(value);
        double top = d - kFirstRun;
        // A step starts where the previous one ended when that is nearer.
        if (drawn && previousDepth > top) top = previousDepth;
        const double x = g.x1 + q * g.unit;
        if (segmentStarts || (bits & kNewSegment)) previousX = x;
        if (bits & kRqdStepFromZero) previousX = g.x1;
        line(previousX, top, x, top);
        line(x, top, x, d);
        if (bits & kRqdStepToZero) line(g.x1, d, x, d);
        const std::string text = Bracketed(format, static_cast<int>(q));
        if (g.fixedRqd == 0) {
            labels.WriteBeside(x, (top + d) / 2, kLabelGap, kDiscRadius, false, text);
        } else {
            labels.Write((g.x1 + g.x2) / 2, (top + d) / 2, kAlignBottom | kAlignCenter, text);
        }
        previousDepth = d;
        previousX = x;
        drawn = true;
        segmentStarts = false;
    });
}

// The depth of a curve point: at the row's depth, or half way from the
// previous row (1 m above the first row or one after a row without depth).
double PointDepth(const RecordTable& table, int r, double d, int bits) {
    if (bits & kPlotAtDepth) return d;
    const double previous =
        r > 1 && IsNumber(table.At(r - 1, 1)) ? AtoF(table.At(r - 1, 1)) : d - kFirstRun;
    return (d + previous) / 2;
}

// The points of a curve (field 2 of the recovery or RQD table) on the graph.
template <class Body>
void ForEachCurvePoint(const RecordTable& table, const Graph& g, Body body) {
    ForEachCoreRow(table, kCoreRows, [&](int r, double d) {
        if (!IsNumber(table.At(r, 2))) return;
        body(g.x1 + AtoF(table.At(r, 2)) * g.unit, PointDepth(table, r, d, AtoI(table.At(r, 4))));
    });
}

void DrawRecoveryCurve(SheetState& s, const Graph& g, GraphLabels& labels) {
    DrawDevice& dc = *s.Device;
    const RecordTable& table = s.Tables->CoreRecoveryTable;
    const Pen pen = PlotPen(s, s.Settings->CoreRecoveryPlotWidth, kCoreRecoveryPlotColor);
    const std::string format = BracketFormatFor(s.Settings->BracketKind[kCoreRecoveryBracket]);
    bool segmentStarts = true;
    double px = 0, py = 0;
    ForEachCoreRow(table, kCoreRows, [&](int r, double d) {
        const std::string& value = table.At(r, 2);
        if (!IsNumber(value)) {
            segmentStarts = true;
            return;
        }
        const int bits = AtoI(table.At(r, 4));
        if (bits & kNewSegment) segmentStarts = true;
        const double y = PointDepth(table, r, d, bits);
        const double recovery = AtoF(value);
        const double x = g.x1 + recovery * g.unit;
        const std::string text = Bracketed(format, static_cast<int>(recovery));
        if (g.allRight == 0) {
            const int position = AtoI(table.At(r, 3));
            // Beside the cross: left of it near the right edge, else right of it.
            const bool leftOfCross = recovery > 90;
            const double clear = kCrossHalfWidth + kLabelGap;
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
    });
}

void DrawLengthCurve(SheetState& s, const Graph& g, GraphLabels& labels) {
    DrawDevice& dc = *s.Device;
    const RecordTable& table = s.Tables->CoreRqdTable;
    const Pen pen = PlotPen(s, s.Settings->CoreLengthPlotWidth, kCoreLengthPlotColor);
    const std::string format = BracketFormatFor(s.Settings->BracketKind[kCoreLengthBracket]);
    bool first = true;
    double px = 0, py = 0;
    ForEachCoreRow(table, kCoreRows, [&](int r, double d) {
        const std::string& value = table.At(r, 2);
        if (!IsNumber(value)) return;
        const int bits = AtoI(table.At(r, 4));
        const double y = PointDepth(table, r, d, bits);
        const double length = AtoF(value);
        const double x = g.x1 + length * g.unit;
        const std::string text = Bracketed(format, static_cast<int>(length));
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
    });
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
    g.allRight = AtoI(s.TitleItem(97));
    g.fixedRqd = AtoI(s.TitleItem(98));
    // The markers first, then the values: the recovery values by their own
    // rules, the RQD and core length values beside their lines and points,
    // clear of every marker and of the values written before them.
    GraphLabels labels(s, g);
    ForEachCurvePoint(s.Tables->CoreRecoveryTable, g,
                      [&](double x, double y) { labels.TakeCross(x, y); });
    ForEachCurvePoint(s.Tables->CoreRqdTable, g,
                      [&](double x, double y) { labels.TakeDisc(x, y); });
    DrawRecoveryCurve(s, g, labels);
    if (graph == 3) DrawRqdSteps(s, g, labels);
    DrawLengthCurve(s, g, labels);
}
