#include "kolv/sheet/observationcolumn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/devprimitives.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/keptlayouts.h"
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

// One note as its text measures on the device: whole, and, for a
// note taller than a page, in the lines its text wraps into.
struct MeasuredNote {
    double top = 0;  // its depths (fields 1 and 2)
    double bottom = 0;
    bool underline = false;
    std::string text;   // ending with CR LF
    double height = 0;  // of its whole text, m
    bool wrapped = false;
    std::vector<std::string> lines;
};

// One note as the column lays it out.
struct Note {
    const MeasuredNote* measured = nullptr;
    double at = 0;  // where its first line stands
    // Each line's top below `at`, m: a note taller than a page goes on from
    // the next page's top where a page's foot would cut one of its lines.
    std::vector<double> lineTops;
    double span = 0;  // from `at` down to the end of its last line
    double Top() const { return measured->top; }
    double Bottom() const { return measured->bottom; }
    double Height() const { return measured->height; }
    // Where the next note may start: its bottom depth, or the end of its
    // text where that runs past it.
    double End() const { return DepthAtLeast(Bottom() - at, span) ? Bottom() : at + span; }
};

// Lays the lines of a note taller than a page out from `at`: a line that a
// page's foot would cut starts on the top of the page after it, and the
// lines after it follow. Sets lineTops and span.
void SplitBetweenLines(const PageTexts& page, const SheetState& s, Note& note, double pitch) {
    const double step = std::max(1, PagingStep(*s.Settings));
    note.lineTops.clear();
    double extra = 0;
    const std::vector<std::string>& lines = note.measured->lines;
    for (size_t k = 0; k < lines.size(); ++k) {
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
    note.span = note.lineTops.empty() ? note.Height() : note.lineTops.back() + pitch;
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
        if (DepthAtLeast(n.Top(), foot)) continue;
        if (DepthAtMost(n.at + n.span, bound)) return true;
        if (DepthLess(bound - n.span, pageTop)) {
            // Too little room: as high as the page goes (a note of the page
            // above stays there).
            if (DepthAtLeast(n.at, pageTop)) n.at = pageTop;
            return false;
        }
        n.at = bound - n.span;
        bound = n.at - kNoteGap;
        if (floors && i > 0 && notes[i - 1].measured->underline) {
            if (DepthGreater(notes[i - 1].Bottom(), bound)) return false;
        }
    }
    return true;
}

// What the notes' measures depend on: the table, what the texts measure
// on, and the column's text box.
struct NotesMeasuring {
    unsigned long long revision = 0;
    TextMeasuring measuring;
    double left = 0;
    double wrapRight = 0;
    bool operator==(const NotesMeasuring&) const = default;
};

// The notes laid out down the column for a paging, and what the last page
// wants of the pages for them.
struct PlacedNotes {
    std::vector<Note> notes;
    bool wanted = false;
    double reach = -std::numeric_limits<double>::infinity();
};

// The notes as measured, and as placed for the pagings met lately (the
// page count tries a few).
struct MeasuredNotes {
    std::vector<MeasuredNote> notes;
    KeptLayouts<SheetPaging, PlacedNotes> placed{4};
};

}  // namespace

// The notes as measured and laid out lately, for the few devices met by
// turns (the screen, the printer, the stand-ins that count the pages).
struct NotesLayoutMemo {
    KeptLayouts<NotesMeasuring, MeasuredNotes> layouts{4};
};

namespace {

// Each note's text as the device measures it, whole.
std::vector<MeasuredNote> MeasureNotes(SheetState& s, double left, double wrapRight) {
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const RecordTable& table = s.Tables->ObservationTable;
    const TableNumbers& noteNumbers = s.Numbers.For(table);
    std::vector<MeasuredNote> measured;
    for (int r = 1; r <= std::min(kObservationRows, table.RowBound()); ++r) {
        if (noteNumbers.NumericStart(r, 1) < 1) break;
        MeasuredNote n;
        n.top = noteNumbers.F(r, 1);
        n.bottom = noteNumbers.F(r, 2);
        const CellNumber& flag = noteNumbers.At(r, 5);
        n.underline = flag.numericStart < 1 || flag.I() == 1;
        n.text = table.At(r, 4);
        if (n.text.size() < 2 || n.text.compare(n.text.size() - 2, 2, "\r\n") != 0) {
            n.text += "\r\n";
        }
        // The height of the note as it stands, the same wherever it stands.
        // The closing line break gets no line of its own in the layout, so
        // no line is taken off for it: taking one off would measure a note
        // of several lines a line short and draw its underline and the next
        // note through its last line.
        const int h = WorldTextInRectFmt(dc, wt, left + 0.2, n.top, wrapRight, n.top + 0.1, n.text,
                                         kNoteFormat | kDtCalcRect);
        n.height = h / wt.VerticalFactor;
        measured.push_back(std::move(n));
    }
    return measured;
}

// The notes laid out down the column, each from its top depth but never
// closer than kNoteGap below the end of the one before, kept whole on the
// pages: a note that the foot of a page would cut stands whole on one of
// the pages that meet there, the notes after it following on; one taller
// than a page goes on over the page's foot between two of its lines.
PlacedNotes PlaceNotes(SheetState& s, std::vector<MeasuredNote>& measured, double left,
                       double wrapRight, double pitch) {
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const PageTexts page(s);
    const double pageHeight = s.PageBottom - s.PageTop;
    PlacedNotes placed;
    std::vector<Note>& notes = placed.notes;
    double p = 0;
    for (MeasuredNote& m : measured) {
        Note n;
        n.measured = &m;
        const double y0 = DepthAtMost(m.top, p + kNoteGap) ? p + kNoteGap : m.top;
        n.span = m.height;
        n.at = page.ClearOfFeet(y0, m.height, TextRoom{p + kNoteGap});
        if (DepthGreater(m.height, pageHeight) && pitch > 0) {
            if (!m.wrapped) {
                // In the box each line is then written in: a line laid out
                // wider would wrap again there, its last word over the next.
                const TextLayout layout = dc.LayoutText(
                    TextRectInside(wt.XToDevice(left + 0.2), 0, wt.XToDevice(wrapRight), 0),
                    m.text, kNoteFormat);
                for (const TextLine& line : layout.lines) m.lines.push_back(line.text);
                m.wrapped = true;
            }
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
        if (!notes[i].lineTops.empty() && !SameDepth(notes[i].at, laidOut[i].at)) {
            SplitBetweenLines(page, s, notes[i], pitch);
        }
    }
    // Notes that the last page cannot keep above its foot clear of each
    // other, and the lines of a note taller than a page that run on past
    // it: the pages reach them, as far as such a note's lines go.
    placed.wanted = !kept;
    for (const Note& n : notes) {
        if (DepthAtLeast(n.Top(), lastFoot) || DepthAtMost(n.at + n.span, lastFoot)) continue;
        placed.wanted = true;
        if (!n.lineTops.empty()) placed.reach = std::max(placed.reach, n.at + n.span);
    }
    return placed;
}

// The notes laid out for this drawing: measured once for what they
// measure on, the column and the table, placed once for each paging.
const PlacedNotes& LaidOutNotes(SheetState& s, double left, double wrapRight, double pitch) {
    const NotesMeasuring measuring{s.Tables->ObservationTable.Revision(), TextMeasuringOf(s), left,
                                   wrapRight};
    if (!s.NotesLayoutMemory) s.NotesLayoutMemory = std::make_shared<NotesLayoutMemo>();
    MeasuredNotes& measured = s.NotesLayoutMemory->layouts.For(measuring, [&] {
        MeasuredNotes made;
        made.notes = MeasureNotes(s, left, wrapRight);
        return made;
    });
    return measured.placed.For(SheetPagingOf(s), [&] {
        return PlaceNotes(s, measured.notes, left, wrapRight, pitch);
    });
}

// Whether the page leaves out a text over the depths top..bottom (m) as it
// stands: one that no page edge moves and that the clip hides.
bool LeftOut(SheetState& s, const PageTexts& page, double top, double bottom, double reach) {
    return s.ClipHides(top, bottom, reach) && (s.TextsPlaced || !page.MayBeCut(top, bottom));
}

}  // namespace

void DrawObservationColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    if (wt.VerticalFactor == 0) return;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const double wrapRight = WrapRight(s, right);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    const PageTexts page(s);
    const DevTextMetrics metrics = dc.TextMetrics();
    const double pitch = (metrics.height + metrics.externalLeading) / wt.VerticalFactor;

    const PlacedNotes& placed = LaidOutNotes(s, left, wrapRight, pitch);
    const std::vector<Note>& notes = placed.notes;
    if (placed.wanted) page.WantPagesTo(placed.reach);

    // Only what can show on the page is drawn: a long log's notes, or a
    // note of many pages, mostly lie on other pages.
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
            if (!LeftOut(s, page, n.at, n.at + n.Height(), pitch)) {
                DrawWholeOnPage(
                    s, n.at, n.at + n.Height(),
                    [&](double shift) { write(n.at, shift, n.measured->text); }, kTextMiddle, room);
            }
        } else {
            const std::vector<std::string>& lines = n.measured->lines;
            // The lines stand one below the other: those above the page
            // come first.
            size_t k = 0;
            double shownTop = 0;
            double shownBottom = 0;
            if (s.ClipDepths(shownTop, shownBottom)) {
                k = static_cast<size_t>(
                    std::partition_point(n.lineTops.begin(), n.lineTops.end(),
                                         [&](double lineTop) {
                                             const double top = n.at + lineTop;
                                             return LeftOut(s, page, top, top + pitch, pitch) &&
                                                    top < shownTop;
                                         }) -
                    n.lineTops.begin());
            }
            for (; k < lines.size(); ++k) {
                const double top = n.at + n.lineTops[k];
                // Left out below the page, and so are the lines after it.
                if (LeftOut(s, page, top, top + pitch, pitch)) break;
                DrawWholeOnPage(s, top, top + pitch,
                                [&](double shift) { write(top, shift, lines[k]); });
            }
        }
        if (n.measured->underline) {
            // Where the last page's foot left the next note no room below
            // this one's bottom depth, the line bends up between the two.
            double end = n.End();
            if (i + 1 < notes.size() && DepthGreater(end, notes[i + 1].at - kNoteGap / 2)) {
                end = std::max(n.at + n.span, notes[i + 1].at - kNoteGap / 2);
            }
            DrawLeaderLine(s, left, right, n.Bottom(), end, n.Bottom(), 1.0,
                           s.Settings->RuledLineWidth);
        }
    }
    dc.SetTextAlign(kAlignLeft | kAlignTop);
}
