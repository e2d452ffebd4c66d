#include "kolv/sheet/casinginsitu.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/patterndispatch.h"
#include "common/text.h"
#include "common/textfit.h"
#include "common/textplace.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/textsclear.h"

namespace {

constexpr int kCasingRows = 30;
constexpr int kInsituRows = 100;
// Plain pipe shorter than this carries no text: it would not fit.
constexpr double kPlainPipeTextMinLength = 0.4;
// In-situ rows deeper than this below the page are not looked at.
constexpr double kInsituLookBelow = 2.0;
// Room a note of an in-situ test leaves at the left edge of its column (mm).
constexpr double kNoteInset = 0.2;
// Above any depth of a log: no ceiling.
constexpr double kNoCeiling = 1e9;
// How far a line that leads to moved texts bends in from the column's edges
// (mm).
constexpr double kLeaderBend = 0.6;

bool Contains(std::string_view text, std::string_view what) {
    return MbcsFind(text, what) != std::string_view::npos;
}

// Fills x1..x2, top..bottom with a pattern, clipped to the part of the box on
// the page and kept 0.1 mm off the right border.
void PaintSection(SheetState& s, double x1, double x2, double top, double bottom, int code) {
    SheetClipScope clip(s, x1, std::max(top, s.PageTop), x2 - 0.1, std::min(bottom, s.PageBottom));
    DrawPatternElementScaled(*s.Device, s.Transform, code, x1, top, x2, bottom, 1.0,
                             PatternPenWidth(s), 0, 0);
}

// The tests from row 1 up to the first without a top depth, in the order of
// their tops; tests of one top keep the order of their rows. A log may list
// its tests in any order (the load tests of an imported file came after the
// others), and a test's texts move down only where they would run into those
// of a test above it, so the tests must be taken from the top down.
std::vector<int> RowsByTopDepth(const RecordTable& tests, const TableNumbers& numbers) {
    std::vector<int> rows;
    for (int r = 1; r <= std::min(kInsituRows, tests.RowBound()); ++r) {
        if (numbers.NumericStart(r, 1) < 1) break;
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return numbers.F(a, 1) < numbers.F(b, 1); });
    return rows;
}

// How far texts standing at `texts` must move down to reach below `ceiling`
// and into none of `taken`: the least such move, 0 where they stand clear.
double ShiftClear(const std::vector<TextDepths>& texts, const std::vector<TextDepths>& taken,
                  double ceiling) {
    double shift = 0;
    for (const TextDepths& t : texts) shift = std::max(shift, ceiling - t.top);
    // Each move clears one text that the texts run into; the moves only grow,
    // and each ends below one of `taken`, so the search ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const TextDepths& t : texts) {
            for (const TextDepths& other : taken) {
                if (DepthLess(t.top + shift, other.bottom) &&
                    DepthLess(other.top, t.bottom + shift)) {
                    shift = other.bottom - t.top;
                    moved = true;
                }
            }
        }
    }
    return shift;
}

// How much further a test's note over top..bottom (m) moves to stand whole
// on one page, as an observation note does (PageTexts::ClearOfFeet): not at
// all where no page's foot cuts it; else up to end on the foot where most of
// it stands above it and the texts above it (`above`: its note 2, those of
// the tests above) leave it the room, else down to start on it. No page
// follows the last page: the note of a test of depth `testTop` above its
// foot ends on it where the texts above leave the room, and where they do
// not, the pages reach it.
double MoveClearOfFeet(SheetState& s, double top, double bottom,
                       const std::vector<TextDepths>& above, double testTop) {
    const PageTexts page(s);
    if (!(bottom > top)) return 0;
    double roomTop = -std::numeric_limits<double>::infinity();
    for (const TextDepths& t : above) {
        if (DepthAtMost(t.bottom, top)) roomTop = std::max(roomTop, t.bottom);
    }
    const double height = bottom - top;
    double at = page.ClearOfFeet(top, height, TextRoom{roomTop});
    const double lastFoot = page.LastFoot();
    if (DepthLess(testTop, lastFoot) && DepthGreater(at + height, lastFoot)) {
        const double up = lastFoot - height;
        const bool onThePage = DepthAtLeast(up, lastFoot - s.DepthPerPage());
        if (!onThePage || DepthLess(up, roomTop)) {
            page.WantPagesTo(std::max(at, at + height - s.DepthPerPage()));
        }
        // Until they do, the last page keeps it as best it can.
        if (onThePage) at = up;
    }
    return at - top;
}

std::string DepthText(const SheetState& s, double depth) {
    std::string text;
    FormatDepthOrElevation(text, depth, s.CollarElevation, s.Angle, 0, 5, 2, 0);
    return text;
}

}  // namespace

CasingKind ClassifyCasingKind(std::string_view kind) {
    if (Contains(kind, "有孔")) return {true, 20100, "有孔", false};
    if (Contains(kind, "遮")) return {true, 20200, "遮水", false};
    if (Contains(kind, "無孔")) return {true, 0, "無孔", true};
    // "保孔管なし": the word stands after the pipe's name, never first.
    const size_t none = MbcsFind(kind, "なし");
    if (none != std::string_view::npos && none >= 2) return {true, 0, "なし", false};
    return {};
}

void DrawCasingColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    const RecordTable& casing = s.Tables->CasingTable;
    const TableNumbers& casingNumbers = s.Numbers.For(casing);
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const double T = s.PageTop;
    const double B = s.PageBottom;
    const bool plainPipeText = s.TitleNumber(101).I() != 0;
    s.Device->SetTextAlign(kAlignLeft | kAlignTop);
    double prev = 0.0;
    for (int r = 1; r <= std::min(kCasingRows, casing.RowBound()); ++r) {
        if (casingNumbers.NumericStart(r, 1) < 1) break;
        const double bottom = casingNumbers.F(r, 1);
        const CasingKind kind = ClassifyCasingKind(casing.At(r, 2));
        if (kind.known && prev < B && bottom > T) {
            SheetClipScope clip(s, x1, std::max(prev, T), x2 - 0.1, std::min(bottom, B));
            if (kind.pattern != 0) {
                DrawPatternElementScaled(*s.Device, s.Transform, kind.pattern, x1, prev, x2,
                                         bottom, 1.0, PatternPenWidth(s), 0, 0);
            }
            // Written inside the clip: a section that runs on past the page
            // would otherwise put its text below the log, in the notes.
            if (kind.plainPipe && plainPipeText && DepthGreater(bottom - prev, kPlainPipeTextMinLength)) {
                // Centred in the part of the section the page shows, where
                // the section runs on over the page's edge.
                auto place = [&](double t, double b) {
                    WorldTextInRect(*s.Device, s.Transform, x1, t, x2, b, kind.text);
                    return b;
                };
                const double middle = (prev + bottom) / 2;
                if (PageTexts(s).MayBeCut(middle, middle)) {
                    DrawInIntervalOnPage(s, prev, bottom, place);
                } else {
                    place(prev, bottom);
                }
            }
        }
        if (prev >= T && prev <= B) RuledLine(s, x1, prev, x2, prev);
        if (bottom >= T && bottom <= B) RuledLine(s, x1, bottom, x2, bottom);
        prev = bottom;
    }
}

namespace {

// A depth of the in-situ depth column (3201) as the column lays it out.
struct InsituDepth {
    std::string text;
    LineLabel label;
    int test = 0;      // the row of the test table, from 1
    bool here = true;  // the page shows it
};

// The depths of the tests: the top of each standing on its line (hanging
// below it where the page from the surface has no room above it), and with
// bit 5 the bottom, where the column's placement code writes it on the
// bottom line (codes 0 to 3 and 99); the page places those at its edges
// and they keep clear of each other, each line bending to its depth where it
// moved. A bottom depth that the column places otherwise is written by its
// code, as it stands.
void DrawInsituDepths(SheetState& s, int row, const TableNumbers& testNumbers,
                      const std::vector<int>& rows, double ceiling) {
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const double W = s.CharWidth;
    const double H = s.CharHeight;
    const int flags = StyleTextAlign(s, row, 0);
    const double x = PlaceInInterval(flags, x1, x2);
    const int code = s.Numbers.For(s.Style()).I(row, 20);
    const bool bottomOnItsLine = (code >= 0 && code <= 3) || code == 99;
    const DevTextMetrics metrics = s.Device->TextMetrics();
    const double ascent = metrics.height > 0 ? H * metrics.ascent / metrics.height : 0.8 * H;

    struct Test {
        int row = 0;
        int top = -1;  // its depths among `depths`
        int bottom = -1;
    };
    std::vector<Test> drawn;
    std::vector<InsituDepth> depths;
    for (const int r : rows) {
        if (testNumbers.NumericStart(r, 2) < 1) continue;
        const double top = testNumbers.F(r, 1);
        const double bottom = testNumbers.F(r, 2);
        if (DepthGreater(top, s.PageBottom + kInsituLookBelow)) continue;
        const int bits = testNumbers.I(r, 8);
        Test t{r};
        t.top = static_cast<int>(depths.size());
        const int align = DepthLess(top - H, ceiling) ? kAlignTop : kAlignBottom;
        depths.push_back({DepthText(s, top), {top, align, top}, r});
        if ((bits & 32) && bottomOnItsLine) {
            t.bottom = static_cast<int>(depths.size());
            const int at = code != 0 && code != 99 && DepthLess(bottom - top, H) ? kAlignBaseline
                                                                                  : kAlignBottom;
            depths.push_back({DepthText(s, bottom), {bottom, at, bottom}, r});
        }
        drawn.push_back(t);
    }
    std::vector<LineLabel*> shown;
    std::vector<const InsituDepth*> shownDepths;
    for (InsituDepth& d : depths) {
        const TextOnPage placed =
            PlaceDepthLabelOnPage(s, d.label.depth, d.label.align, [&](int align, double shift) {
                s.Device->SetTextAlign(flags | align);
                WorldText(*s.Device, s.Transform, x, d.label.depth + shift, d.text);
            });
        d.here = placed.here;
        d.label.align = placed.align;
        d.label.line = d.label.depth + placed.shift;
        const auto [top, bottom] = LabelSpan(d.label, H, ascent);
        const double middle = (top + bottom) / 2;
        if (d.here && DepthAtLeast(middle, s.PageTop) && DepthLess(middle, s.PageBottom)) {
            shown.push_back(&d.label);
            shownDepths.push_back(&d);
        }
    }
    const std::optional<size_t> caught = KeepLabelsClear(shown, H, ascent, s.PageTop, s.PageBottom);
    if (caught && *caught < shownDepths.size()) {
        const InsituDepth& d = *shownDepths[*caught];
        TellCrowdedTexts(s, row, d.test, d.label.depth);
    }
    auto write = [&](int k) {
        if (k < 0 || !depths[k].here) return;
        const PlacedTextsScope placed(s);
        s.Device->SetTextAlign(flags | depths[k].label.align);
        WorldText(*s.Device, s.Transform, x, depths[k].label.line, depths[k].text);
    };
    auto lineTo = [&](int k, double depth) {
        const double at = k >= 0 && depths[k].here ? depths[k].label.line : depth;
        DrawLeaderLine(s, x1, x2, depth, at, depth, kLeaderBend, s.Settings->RuledLineWidth);
    };
    for (const Test& t : drawn) {
        const double top = testNumbers.F(t.row, 1);
        const double bottom = testNumbers.F(t.row, 2);
        const int bits = testNumbers.I(t.row, 8);
        if (bits & 1) lineTo(t.top, top);
        write(t.top);
        if (bits & 16) lineTo(t.bottom, bottom);
        if (t.bottom >= 0) {
            write(t.bottom);
        } else if (bits & 32) {
            DrawItemText(s, 0, row, top, 0.0, bottom, -1, W, H, DepthText(s, bottom));
        }
    }
}

}  // namespace

void DrawInsituColumn(SheetState& s, int row, int mode) {
    if (!ColumnPainterRow(s, row) || mode < 0 || mode > 3) return;
    const int noteField = mode == 2 ? 4 : 3;
    const RecordTable& tests = s.Tables->InsituTestTable;
    const TableNumbers& testNumbers = s.Numbers.For(tests);
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const double W = s.CharWidth;
    const double H = s.CharHeight;
    SheetClipScope clip(s, 0, s.PageTop, s.SheetRightEdgeMm, s.PageBottom);
    // The page from the surface has no page above it to show what stands
    // above its top: a depth or a result that would stand on the line of a
    // test at its top hangs below the line instead.
    const double ceiling = s.PageTop < 0.01 ? s.PageTop : -kNoCeiling;
    if (mode == 0) {
        DrawInsituDepths(s, row, testNumbers, RowsByTopDepth(tests, testNumbers), ceiling);
        return;
    }
    // A note 2 wider than the column is fitted to it (smaller type, then two
    // lines standing on the line) rather than run over the next column.
    DrawDevice& dc = *s.Device;
    const FontSpec columnType = dc.Font();
    const double room = x2 - x1 - 2 * kNoteInset;
    std::vector<TextDepths> written;  // the texts of the tests above
    for (const int r : RowsByTopDepth(tests, testNumbers)) {
        if (testNumbers.NumericStart(r, 2) < 1) continue;
        const double top = testNumbers.F(r, 1);
        const double bottom = testNumbers.F(r, 2);
        if (DepthGreater(top, s.PageBottom + kInsituLookBelow)) continue;
        const int bits = testNumbers.I(r, 8);
        const std::string& note = tests.At(r, noteField);
        const std::string& note2 = tests.At(r, 4);
        const TextFit fit =
            mode == 3 ? FitToWidth(dc, s.Transform, room, note2, kSmallestColumnType) : TextFit{};
        const double h = H * fit.scale;
        // The test's texts where they stand at its own depth: note 2 on the
        // line above the note, the note by the column's placement code, but
        // below note 2 where it would stand on the same line (a test of no
        // length whose note stands on its bottom).
        std::vector<TextDepths> texts;
        if (mode == 3 && !note2.empty()) texts.push_back({top - fit.Lines() * h, top, true});
        TextDepths noteDepths = ItemTextDepths(s, 0, row, top, 0.0, bottom, -1, H, note);
        const double drop =
            texts.empty() || !noteDepths.written ? 0 : ShiftClear({noteDepths}, texts, -kNoCeiling);
        noteDepths.top += drop;
        noteDepths.bottom += drop;
        if (noteDepths.written) texts.push_back(noteDepths);
        // They move down together, as little as clears the top of the page
        // and the texts of the tests above: a test inside another's interval
        // keeps its depth where the other's texts leave it room.
        const double shift = ShiftClear(texts, written, ceiling);
        const double textTop = top + shift;
        // Note 2 stands on the line of the test's depth, whole on the page
        // that holds that line, moved into it as little as it must where an
        // edge would cut it; its lines stand together. The note stands whole
        // on one page below it, and the texts of the tests below follow it.
        const bool hasNote2 = mode == 3 && !note2.empty();
        auto writeNote2 = [&](double at) {
            if (fit.scale == 1.0) {
                DrawBoxText(s, x1, x2, x1 + kNoteInset, at, at, at, kAlignLeft, 99, kAlignBottom,
                            W, H, note2);
                return;
            }
            SelectScaledFont(dc, columnType, fit.scale);
            const double w = W * fit.scale;
            const double firstLine = fit.TwoLines() ? at - h : at;
            DrawBoxText(s, x1, x2, x1 + kNoteInset, firstLine, firstLine, firstLine, kAlignLeft,
                        99, kAlignBottom, w, h, fit.first);
            if (fit.TwoLines()) {
                DrawBoxText(s, x1, x2, x1 + kNoteInset, at, at, at, kAlignLeft, 99, kAlignBottom,
                            w, h, fit.second);
            }
            dc.SelectFont(columnType);
        };
        TextOnPage note2Placed;
        double noteDrop = drop;
        if (hasNote2) {
            const TextDepths stands = texts.front();
            note2Placed = PlaceWholeOnPage(
                s, stands.top + shift, stands.bottom + shift,
                [&](double move) { writeNote2(textTop + move); }, textTop);
            const double end = stands.bottom + shift + note2Placed.shift;
            written.push_back({stands.top + shift + note2Placed.shift, end, true});
            // The note keeps below note 2 where the page moved that down.
            if (noteDepths.written) noteDrop += std::max(0.0, end - (noteDepths.top + shift));
        }
        double noteMove = 0;
        const double noteTop = noteDepths.top + shift + noteDrop - drop;
        const double noteBottom = noteDepths.bottom + shift + noteDrop - drop;
        if (noteDepths.written) {
            noteMove = MoveClearOfFeet(s, noteTop, noteBottom, written, top);
            written.push_back({noteTop + noteMove, noteBottom + noteMove, true});
        }
        if (hasNote2 && note2Placed.here) {
            const PlacedTextsScope placed(s);
            writeNote2(textTop + note2Placed.shift);
        }
        const double end = DrawItemText(s, 0, row, textTop + noteDrop + noteMove, 0.0,
                                        bottom + shift + noteDrop + noteMove, -1, W, H, note);
        // The line of the test's depth bends to where its texts stand where
        // the texts above them, or the page's edge, moved them; below the
        // top of the page from the surface they hang from it.
        if (bits & 4) {
            const bool pushed = DepthGreater(shift, ShiftClear(texts, {}, ceiling));
            const double lineAt =
                pushed || note2Placed.shift != 0 ? textTop + note2Placed.shift : top;
            DrawLeaderLine(s, x1, x2, top, lineAt, top, kLeaderBend, s.Settings->RuledLineWidth);
        }
        if (bits & 64) {
            DrawLeaderLine(s, x1, x2, bottom, end, bottom, kLeaderBend, s.Settings->RuledLineWidth);
        }
    }
}

void DrawInsituBars(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    const RecordTable& tests = s.Tables->InsituTestTable;
    const TableNumbers& testNumbers = s.Numbers.For(tests);
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const double T = s.PageTop;
    const double B = s.PageBottom;
    for (int r = 1; r <= std::min(kInsituRows, tests.RowBound()); ++r) {
        if (testNumbers.NumericStart(r, 1) < 1) break;
        if (testNumbers.NumericStart(r, 2) < 1) continue;
        const double top = testNumbers.F(r, 1);
        const double bottom = testNumbers.F(r, 2);
        if (!(bottom > top)) continue;
        int code = 0;
        switch (testNumbers.I(r, 5)) {
            case 1: code = 20001; break;
            case 2: code = 20002; break;
            case 3: code = 20100; break;
            default: continue;
        }
        if (top < B && bottom > T) PaintSection(s, x1, x2, top, bottom, code);
        if (top > T && top < B) RuledLine(s, x1, top, x2, top);
        if (bottom > T && bottom < B) RuledLine(s, x1, bottom, x2, bottom);
    }
}
