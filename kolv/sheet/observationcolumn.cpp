#include "kolv/sheet/observationcolumn.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/viewpaging.h"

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

// One note as the column lays it out.
struct Note {
    double top = 0;     // its depths (fields 1 and 2)
    double bottom = 0;
    bool underline = false;
    std::string text;   // ending with CR LF
    double height = 0;  // of its text in one piece, m
    double at = 0;      // where its first line stands
    // Each line's top below `at`, m: a note taller than a page goes on from
    // the next page's top where a page's foot would cut one of its lines.
    std::vector<double> lineTops;
    std::vector<std::string> lines;
    double span = 0;  // from `at` down to the end of its last line
    // Where the next note may start: its bottom depth, or the end of its
    // text where that runs past it.
    double End() const { return DepthAtLeast(bottom - at, span) ? bottom : at + span; }
};

// Lays the lines of a note taller than a page out from `at`: a line that a
// page's foot would cut starts on the top of the page after it, and the
// lines after it follow. Sets lineTops and span.
void SplitBetweenLines(const PageTexts& page, const SheetState& s, Note& note, double pitch) {
    const double step = std::max(1, PagingStep(*s.Settings));
    note.lineTops.clear();
    double extra = 0;
    for (size_t k = 0; k < note.lines.size(); ++k) {
        double top = note.at + static_cast<double>(k) * pitch + extra;
        const double foot = page.FootAtOrBelow(top);
        if (DepthGreater(top + pitch, foot) && page.PageBelow(foot)) {
            // Where the line stands whole on the next page.
            const double next = foot - s.DepthPerPage() + step;
            if (DepthLess(top, next)) {
                extra += next - top;
                top = next;
            }
        }
        note.lineTops.push_back(top - note.at);
    }
    note.span = note.lineTops.empty() ? note.height : note.lineTops.back() + pitch;
}

// Notes on the last page that its foot would cut, or that the notes above
// pushed below it, move up to end above the foot, and the notes above them
// as far as they must to keep clear, no higher than the last page's top: no
// page follows to show them. Notes of depths below the foot belong to no
// page and stay where they are. With `floors`, a note keeps below the
// underline of the note above it.
bool KeepAboveTheLastFoot(std::vector<Note>& notes, double foot, double pageTop, bool floors) {
    double bound = foot;
    for (size_t i = notes.size(); i-- > 0;) {
        Note& n = notes[i];
        if (DepthAtLeast(n.top, foot)) continue;
        if (DepthAtMost(n.at + n.span, bound)) return true;
        if (DepthLess(bound - n.span, pageTop)) {
            // Too little room: as high as the page goes (a note of the page
            // above stays there).
            if (DepthAtLeast(n.at, pageTop)) n.at = pageTop;
            return false;
        }
        n.at = bound - n.span;
        bound = n.at - kNoteGap;
        if (floors && i > 0 && notes[i - 1].underline) {
            if (DepthGreater(notes[i - 1].bottom, bound)) return false;
        }
    }
    return true;
}

}  // namespace

void DrawObservationColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    if (wt.VerticalFactor == 0) return;
    const RecordTable& table = s.Tables->ObservationTable;
    const TableNumbers& noteNumbers = s.Numbers.For(table);
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const double wrapRight = WrapRight(s, right);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    const PageTexts page(s);
    const DevTextMetrics metrics = dc.TextMetrics();
    const double pitch = (metrics.height + metrics.externalLeading) / wt.VerticalFactor;
    const double pageHeight = s.PageBottom - s.PageTop;

    // The notes laid out down the column, each from its top depth but never
    // closer than kNoteGap below the end of the one before.
    std::vector<Note> notes;
    double p = 0;
    for (int r = 1; r <= std::min(kObservationRows, table.RowBound()); ++r) {
        if (noteNumbers.NumericStart(r, 1) < 1) break;
        Note n;
        n.top = noteNumbers.F(r, 1);
        n.bottom = noteNumbers.F(r, 2);
        const CellNumber& flag = noteNumbers.At(r, 5);
        n.underline = flag.numericStart < 1 || flag.I() == 1;
        const double y0 = DepthAtMost(n.top, p + kNoteGap) ? p + kNoteGap : n.top;
        n.text = table.At(r, 4);
        if (n.text.size() < 2 || n.text.compare(n.text.size() - 2, 2, "\r\n") != 0) {
            n.text += "\r\n";
        }
        // The height of the note as it stands. The closing line break gets
        // no line of its own in the layout, so no line is taken off for it:
        // taking one off would measure a note of several lines a line short
        // and draw its underline and the next note through its last line.
        const int h = WorldTextInRectFmt(dc, wt, left + 0.2, y0, wrapRight, y0 + 0.1, n.text,
                                         kNoteFormat | kDtCalcRect);
        n.height = h / wt.VerticalFactor;
        n.span = n.height;
        // A note that the foot of a page would cut stands whole on one of
        // the pages that meet there, the notes after it following on; one
        // taller than a page goes on over the page's foot between two of
        // its lines.
        n.at = page.ClearOfFeet(y0, n.height, TextRoom{p + kNoteGap});
        if (DepthGreater(n.height, pageHeight) && pitch > 0) {
            const TextLayout layout =
                dc.LayoutText(DevRect{wt.XToDevice(left + 0.2), 0, wt.XToDevice(wrapRight), 0},
                              n.text, kNoteFormat);
            for (const TextLine& line : layout.lines) n.lines.push_back(line.text);
            SplitBetweenLines(page, s, n, pitch);
        }
        p = n.End();
        notes.push_back(std::move(n));
    }
    // The last page keeps the notes its foot would cut.
    const double lastFoot = page.LastFoot();
    const std::vector<Note> laidOut = notes;
    bool kept = KeepAboveTheLastFoot(notes, lastFoot, lastFoot - s.DepthPerPage(), true);
    if (!kept) {
        notes = laidOut;
        kept = KeepAboveTheLastFoot(notes, lastFoot, lastFoot - s.DepthPerPage(), false);
    }
    for (size_t i = 0; i < notes.size(); ++i) {
        if (!notes[i].lines.empty() && !SameDepth(notes[i].at, laidOut[i].at)) {
            SplitBetweenLines(page, s, notes[i], pitch);
        }
    }
    // Notes that the last page cannot keep above its foot clear of each
    // other, and the lines of a note taller than a page that run on past
    // it: the pages reach them, as far as such a note's lines go.
    bool wanted = !kept;
    double reach = -std::numeric_limits<double>::infinity();
    for (const Note& n : notes) {
        if (DepthAtLeast(n.top, lastFoot) || DepthAtMost(n.at + n.span, lastFoot)) continue;
        wanted = true;
        if (!n.lines.empty()) reach = std::max(reach, n.at + n.span);
    }
    if (wanted) page.WantPagesTo(reach);

    double previousEnd = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note& n = notes[i];
        const TextRoom room{previousEnd + kNoteGap};
        previousEnd = n.End();
        auto write = [&](double top, double shift, const std::string& text) {
            WorldTextInRectFmt(*s.Device, wt, left + 0.2, top + shift, wrapRight, top + shift + 0.1,
                               text, kNoteFormat);
        };
        if (n.lineTops.empty()) {
            DrawWholeOnPage(
                s, n.at, n.at + n.height, [&](double shift) { write(n.at, shift, n.text); },
                kTextMiddle, room);
        } else {
            for (size_t k = 0; k < n.lines.size(); ++k) {
                const double top = n.at + n.lineTops[k];
                DrawWholeOnPage(s, top, top + pitch,
                                [&](double shift) { write(top, shift, n.lines[k]); });
            }
        }
        if (n.underline) {
            // Where the last page's foot left the next note no room below
            // this one's bottom depth, the line bends up between the two.
            double end = n.End();
            if (i + 1 < notes.size() && DepthGreater(end, notes[i + 1].at - kNoteGap / 2)) {
                end = std::max(n.at + n.span, notes[i + 1].at - kNoteGap / 2);
            }
            DrawLeaderLine(s, left, right, n.bottom, end, n.bottom, 1.0, s.Settings->RuledLineWidth);
        }
    }
    dc.SetTextAlign(kAlignLeft | kAlignTop);
}
