#include "kolv/sheet/corecolumns.h"

#include <algorithm>
#include <string>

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
    return {width, static_cast<DevColor>(
                       ParseNumberText(s.Settings->ColorMode, s.Settings->SheetColor[colourIndex]))};
}

std::string Bracketed(const std::string& format, int value) {
    return ReplaceAll(format, "%s", FormatInt(value));
}

struct Graph {
    double x1, x2, unit;
    int allRight;   // title item 97: every recovery value inside the right edge
    int fixedRqd;   // title item 98: RQD and length values at fixed places
};

void DrawRqdSteps(SheetState& s, const Graph& g) {
    DrawDevice& dc = *s.Device;
    const RecordTable& table = s.Tables->CoreRqdTable;
    const Pen pen = PlotPen(s, s.Settings->RqdPlotWidth, kRqdPlotColor);
    const std::string format = BracketFormatFor(s.Settings->BracketKind[kRqdBracket]);
    dc.SetTextAlign(g.fixedRqd == 0 ? (kAlignBaseline | kAlignLeft) : (kAlignBottom | kAlignCenter));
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
        WorldText(dc, s.Transform, g.fixedRqd == 0 ? x : (g.x1 + g.x2) / 2, (top + d) / 2,
                  Bracketed(format, static_cast<int>(q)));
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

void DrawRecoveryCurve(SheetState& s, const Graph& g) {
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
            dc.SetTextAlign((recovery > 90 ? kAlignRight : kAlignLeft) |
                            (position == 0 ? kAlignBottom : kAlignTop));
            WorldText(dc, s.Transform, x, position == 1 ? y - s.CharHeight / 2 : y, text);
        } else {
            dc.SetTextAlign(kAlignRight | kAlignBottom);
            WorldText(dc, s.Transform, g.x2 - 1.0, y, text);
        }
        if (!segmentStarts) {
            WorldLine(dc, s.Transform, px, py, x, y, kPenSolid, pen.width, pen.colour);
        }
        WorldCrossMark(dc, s.Transform, x, y, 0.6, 0.06, kPenSolid, pen.width, pen.colour);
        px = x;
        py = y;
        segmentStarts = false;
    });
}

void DrawLengthCurve(SheetState& s, const Graph& g) {
    DrawDevice& dc = *s.Device;
    const RecordTable& table = s.Tables->CoreRqdTable;
    const Pen pen = PlotPen(s, s.Settings->CoreLengthPlotWidth, kCoreLengthPlotColor);
    const std::string format = BracketFormatFor(s.Settings->BracketKind[kCoreLengthBracket]);
    dc.SetTextAlign(g.fixedRqd == 0 ? (kAlignRight | kAlignBottom) : (kAlignLeft | kAlignBottom));
    bool first = true;
    double px = 0, py = 0;
    ForEachCoreRow(table, kCoreRows, [&](int r, double d) {
        const std::string& value = table.At(r, 2);
        if (!IsNumber(value)) return;
        const int bits = AtoI(table.At(r, 4));
        const double y = PointDepth(table, r, d, bits);
        const double length = AtoF(value);
        const double x = g.x1 + length * g.unit;
        WorldText(dc, s.Transform, g.fixedRqd == 0 ? x : g.x1 + 1.0, y,
                  Bracketed(format, static_cast<int>(length)));
        if (!first && !(bits & kNewSegment)) {
            WorldLine(dc, s.Transform, px, py, x, y, kPenSolid, pen.width, pen.colour);
        }
        WorldDisc(dc, s.Transform, x, y, 0.055, kPenSolid, pen.width, pen.colour, pen.colour);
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
    if (graph == 3) DrawRqdSteps(s, g);
    DrawRecoveryCurve(s, g);
    DrawLengthCurve(s, g);
}
