#include "kolv/sheet/observationcolumn.h"

#include <algorithm>
#include <string>

#include "common/devprimitives.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/painterhelpers.h"

namespace {

constexpr int kObservationRows = 200;
constexpr double kNoteGap = 0.03;  // m between the end of one note and the next
// Wrapped, unclipped, with the font's external leading between lines.
constexpr int kNoteFormat = kDtWordBreak | kDtNoClip | kDtExternalLeading;  // 0x310
constexpr int kMeasureOnly = kDtCalcRect | kDtNoClip;                       // 0x500

}  // namespace

void DrawObservationColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    if (wt.VerticalFactor == 0) return;
    const RecordTable& notes = s.Tables->ObservationTable;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    // Nine tenths of one line of the font: a height of two such lines or more
    // holds more than one line.
    const int line = static_cast<int>(
        0.9 * WorldTextInRectFmt(dc, wt, 0, 0, 10, 1, " ", kMeasureOnly));

    double p = 0;
    for (int r = 1; r <= std::min(kObservationRows, notes.RowBound()); ++r) {
        if (IsNumericStart(notes.At(r, 1)) < 1) break;
        const double top = AtoF(notes.At(r, 1));
        const double bottom = AtoF(notes.At(r, 2));
        const std::string& flag = notes.At(r, 5);
        const bool underline = IsNumericStart(flag) < 1 || AtoI(flag) == 1;
        const double y0 = top <= p + kNoteGap ? p + kNoteGap : top;
        std::string text = notes.At(r, 4);
        if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";

        int h = WorldTextInRectFmt(dc, wt, left + 0.2, y0, right + 0.8, y0 + 0.1, text, kNoteFormat);
        // The closing line break is there for the layout's sake; where the
        // layout gives it an empty line of its own, that line is not part of
        // the note. A layout that does not leaves the height as it is, so a
        // note of several lines is never measured shorter than it stands.
        const TextLayout layout = dc.LayoutText(
            TextRectInside(wt.XToDevice(left + 0.2), wt.DepthToDevice(y0),
                           wt.XToDevice(right + 0.8), wt.DepthToDevice(y0 + 0.1)),
            text, kNoteFormat);
        const bool emptyLastLine = !layout.lines.empty() && layout.lines.back().text.empty();
        if (emptyLastLine && line > 0 && h >= 2 * line) h -= line;

        const double t = h / wt.VerticalFactor;
        const double end = bottom - y0 >= t ? bottom : y0 + t;
        if (underline) {
            DrawLeaderLine(s, left, right, bottom, end, bottom, 1.0, s.Settings->RuledLineWidth);
        }
        p = end;
    }
    dc.SetTextAlign(kAlignLeft | kAlignTop);
}
