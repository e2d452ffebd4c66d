/*
 * Plots penetration tests against depth, going down the table row by row. DrawPenetrationGraph
 * turns each test into a position, draws the line from the test before it, then lets
 * DrawNValuePoint pick the symbol, so symbols lie over the line that leads to them. The last
 * position and its N carry over between rows, as the next line starts there. Remarks pass through
 * WorldTextOnPage, which may shift them at a page edge.
 */
#include "kolv/sheet/nvaluegraph.h"

#include <algorithm>
#include <string>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/pagetexts.h"
#include "logstore/penetration.h"

namespace {

constexpr double kPointRadius = 0.08;  // m, scaled like depths
constexpr double kOverflowLift = 0.1;  // m: the line meets the arrow's shaft above the point
const std::string kNoRemark;

void DrawPlainPoint(SheetState& s, double x, double depth) {
    if (s.Settings->NValueFilledDots == 1) {
        WorldDisc(*s.Device, s.Transform, x, depth, kPointRadius, kPenSolid, 2, 0, 0);
    } else {
        WorldCircle(*s.Device, s.Transform, x, depth, kPointRadius, kPenSolid, 2, 0);
    }
}

}  // namespace

int NValueFullScale(int graphMax) { return graphMax == 1 ? 60 : graphMax == 2 ? 100 : 50; }

void DrawNValuePoint(SheetState& s, double x, double depth, int penetrationCm, double n,
                     int fullScale) {
    const int symbols = s.Settings->NValueOverflowSymbol;
    // Any other setting draws no symbol at all, not even for ordinary values; the caller still
    // draws the joining lines.
    if (symbols < 0 || symbols > 2) return;
    // N equal to the full scale is still a plain point: on a scale of 50, 50 gives a point and 51
    // an arrow.
    if (symbols == 0 || (n > 0 && n <= fullScale) || (n == 0 && penetrationCm < 30)) {
        DrawPlainPoint(s, x, depth);
        return;
    }
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const int pen = s.Settings->NValuePlotWidth;
    if (n <= 0) {
        WorldLine(dc, wt, x, depth, x + 3.4, depth, kPenSolid, pen, 0);
    } else {
        WorldLine(dc, wt, x - 3.4, depth, x, depth, kPenSolid, pen, 0);
        WorldLine(dc, wt, x, depth, x - 2.0, depth - 0.1, kPenSolid, pen, 0);
    }
    if (symbols == 2) DrawPlainPoint(s, x, depth);
}

void DrawNValueRemarkRight(SheetState& s, double x, double depth, std::string_view text) {
    s.Device->SetTextAlign(kAlignLeft | kAlignTop);
    WorldTextOnPage(s, x + 3.0, depth, text);
}

void DrawNValueRemarkLeft(SheetState& s, double x, double depth, std::string_view text) {
    s.Device->SetTextAlign(kAlignRight | kAlignTop);
    WorldTextOnPage(s, x - 2.0, depth, text);
}

void DrawPenetrationGraph(SheetState& s, int row, const PenetrationGraph& g) {
    if (!s.ColumnDrawable(row)) return;
    const int fullScale = g.FullScale;
    int width = s.Numbers.For(s.Style()).I(row, 2);
    if (width < 1) width = 50;
    const double left = s.EdgeX(row);
    const RecordTable& tests = *g.Table;
    const TableNumbers& numbers = s.Numbers.For(tests);
    const int rows = std::min(g.MaxRows, tests.RowBound());

    bool interrupted = true;
    double prevX = 0, prevY = 0, prevN = 0;
    // The first row without a numeric depth ends the graph, while a row that lacks only its blow
    // figure just breaks the line.
    for (int r = 1; r <= rows && numbers.NumericStart(r, 1) >= 1; ++r) {
        if (numbers.NumericStart(r, 2) <= 0) {
            interrupted = true;
            continue;
        }
        if (numbers.I(r, g.BreakField) == 1) interrupted = true;
        const double d = numbers.F(r, 1);
        const PenetrationText test = numbers.Penetration(r, 2);
        const int penetration = test.Penetration(g.ReferenceCm);
        const double n = test.NValue(g.ReferenceCm, g.ReferenceCm);
        // Middle of the penetrated length: from 1.15 m with 30 cm penetrated, y is 1.30 m.
        const double y = (d + (d + penetration * 0.01)) / 2;
        // Larger values are held at the right edge: with width 50 and full scale 60, N 30 lies 25
        // mm in and N 80 at 50 mm.
        const double x = left + std::min(n, static_cast<double>(fullScale)) * width / fullScale;
        // A point and the line to it that lie wholly beyond the page's clip
        // leave nothing there: a long log's points mostly lie on other pages.
        const double factor = s.Transform.VerticalFactor;
        // Pen widths are in device units, so the factor turns them into metres; a factor of zero
        // must not divide.
        const double reach = kPointRadius + kOverflowLift +
                             (factor > 0 ? std::max(2, s.Settings->NValuePlotWidth) / factor : 0);
        if (!interrupted && !s.ClipHides(prevY, y, reach)) {
            WorldLine(
                *s.Device, s.Transform, prevX, prevY + (prevN > fullScale ? kOverflowLift : 0), x,
                y - (n > fullScale ? kOverflowLift : 0), kPenSolid, s.Settings->NValuePlotWidth, 0);
        }
        interrupted = false;
        if (!s.ClipHides(y, y, reach)) DrawNValuePoint(s, x, y, penetration, n, fullScale);
        // Remarks are not subject to the clip test above, since one whose point is hidden may
        // still be moved onto this page.
        const std::string& remark = g.RemarkField > 0 ? tests.At(r, g.RemarkField) : kNoRemark;
        if (!remark.empty()) {
            if (n < 30) {
                DrawNValueRemarkRight(s, x, y - s.CharHeight / 2, remark);
            } else {
                DrawNValueRemarkLeft(s, x, y - s.CharHeight / 2, remark);
            }
        }
        // Kept for hidden points too, so that a line coming in from another page starts at the
        // right place.
        prevX = x;
        prevY = y;
        prevN = n;
    }
}

void DrawNValueGraph(SheetState& s, int row, int) {
    DrawPenetrationGraph(s, row,
                         {&s.Tables->NValueTable, 200, NValueFullScale(s.Settings->NValueGraphMax),
                          kStandardPenetrationCm, 6, 7});
}
