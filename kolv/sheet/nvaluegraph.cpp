#include "kolv/sheet/nvaluegraph.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "logstore/penetration.h"

namespace {

constexpr double kPointRadius = 0.08;  // m, scaled like depths
constexpr double kOverflowLift = 0.1;  // m: the line meets the arrow's shaft above the point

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
    if (symbols < 0 || symbols > 2) return;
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
    WorldText(*s.Device, s.Transform, x + 3.0, depth, text);
}

void DrawNValueRemarkLeft(SheetState& s, double x, double depth, std::string_view text) {
    s.Device->SetTextAlign(kAlignRight | kAlignTop);
    WorldText(*s.Device, s.Transform, x - 2.0, depth, text);
}

void DrawNValueGraph(SheetState& s, int row, int mode) {
    if (!s.ColumnDrawable(row)) return;
    const int fullScale = NValueFullScale(s.Settings->NValueGraphMax);
    int width = AtoI(s.Style().At(row, 2));
    if (width < 1) width = 50;
    const double left = s.EdgeX(row);
    const RecordTable& tests = s.Tables->NValueTable;

    bool interrupted = true;
    double prevX = 0, prevY = 0, prevN = 0;
    for (int r = 1; r <= tests.RowBound() && tests.IsPresent(r); ++r) {
        const std::string& text = tests.At(r, 2);
        if (IsNumericStart(text) <= 0) {
            interrupted = true;
            continue;
        }
        if (AtoI(tests.At(r, 6)) == 1) interrupted = true;
        const double d = AtoF(tests.At(r, 1));
        const int penetration = ParsePenetration(text, kStandardPenetrationCm);
        const double n = ComputeNValue(text, kStandardPenetrationCm, kStandardPenetrationCm);
        const double y = (d + (d + penetration * 0.01)) / 2;
        const double x = left + std::min(n, static_cast<double>(fullScale)) * width / fullScale;
        if (!interrupted) {
            WorldLine(
                *s.Device, s.Transform, prevX, prevY + (prevN > fullScale ? kOverflowLift : 0), x,
                y - (n > fullScale ? kOverflowLift : 0), kPenSolid, s.Settings->NValuePlotWidth, 0);
        }
        interrupted = false;
        DrawNValuePoint(s, x, y, penetration, n, fullScale);
        const std::string& remark = tests.At(r, 7);
        if (!remark.empty()) {
            if (n < 30) {
                DrawNValueRemarkRight(s, x, y - s.CharHeight / 2, remark);
            } else {
                DrawNValueRemarkLeft(s, x, y - s.CharHeight / 2, remark);
            }
        }
        prevX = x;
        prevY = y;
        prevN = n;
    }
}
