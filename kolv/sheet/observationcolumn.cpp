#include "kolv/sheet/observationcolumn.h"

#include <algorithm>
#include <string>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"

namespace {

constexpr int kObservationRows = 200;
constexpr double kNoteGap = 0.03;  // m between the end of one note and the next
// Wrapped, unclipped, with the font's external leading between lines.
constexpr int kNoteFormat = kDtWordBreak | kDtNoClip | kDtExternalLeading;  // 0x310
// How far the text's wrapping width reaches past the column's right edge,
// and the room it keeps from the ruler's ticks when the column is the last
// one (mm).
constexpr double kWrapOverhang = 0.8;
constexpr double kTickClearance = 0.3;

// The right end of the notes' wrapping width: a little past the column's
// edge inside the sheet, but clear of the ticks that stand on the right
// edge of the column area, which the text would otherwise run through.
double WrapRight(const SheetState& s, double right) {
    const double areaRight = s.EdgeX(s.ColumnEdgeCount);
    return std::min(right + kWrapOverhang, areaRight - kAreaEdgeTickReach - kTickClearance);
}

}  // namespace

void DrawObservationColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    if (wt.VerticalFactor == 0) return;
    const RecordTable& notes = s.Tables->ObservationTable;
    const TableNumbers& noteNumbers = s.Numbers.For(notes);
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const double wrapRight = WrapRight(s, right);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    const PageTexts page(s);
    double p = 0;
    for (int r = 1; r <= std::min(kObservationRows, notes.RowBound()); ++r) {
        if (noteNumbers.NumericStart(r, 1) < 1) break;
        const double top = noteNumbers.F(r, 1);
        const double bottom = noteNumbers.F(r, 2);
        const CellNumber& flag = noteNumbers.At(r, 5);
        const bool underline = flag.numericStart < 1 || flag.I() == 1;
        const double y0 = DepthAtMost(top, p + kNoteGap) ? p + kNoteGap : top;
        std::string text = notes.At(r, 4);
        if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";

        // The height of the note as it stands. The closing line break gets
        // no line of its own in the layout, so no line is taken off for it:
        // taking one off would measure a note of several lines a line short
        // and draw its underline and the next note through its last line.
        const int h = WorldTextInRectFmt(dc, wt, left + 0.2, y0, wrapRight, y0 + 0.1, text,
                                         kNoteFormat | kDtCalcRect);
        const double t = h / wt.VerticalFactor;
        // A note that the foot of a page would cut stands whole on one of
        // the pages that meet there, the notes after it following on.
        const TextRoom room{p + kNoteGap};
        const double at = page.ClearOfFeet(y0, t, room);
        DrawWholeOnPage(
            s, at, at + t,
            [&](double shift) {
                WorldTextInRectFmt(*s.Device, wt, left + 0.2, at + shift, wrapRight,
                                   at + shift + 0.1, text, kNoteFormat);
            },
            kTextMiddle, room);
        const double end = DepthAtLeast(bottom - at, t) ? bottom : at + t;
        if (underline) {
            DrawLeaderLine(s, left, right, bottom, end, bottom, 1.0, s.Settings->RuledLineWidth);
        }
        p = end;
    }
    dc.SetTextAlign(kAlignLeft | kAlignTop);
}
