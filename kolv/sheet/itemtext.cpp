#include "kolv/sheet/itemtext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/textsclear.h"

namespace {

// Characters moved right in a vertical text so they sit like the others.
const char kSmallKana[] = "ッャュョァィゥェォ";
const char kKanaDo[] = "ド";
// Long vowel marks and dashes turn with the writing direction.
const char kLongVowel[] = "ー";
const char kFullWidthMinus[] = "－";
const char kVerticalBar[] = "｜";

// Wrapped text: DrawText formats for measuring and writing.
constexpr int kWrapMeasure = kDtCalcRect | kDtNoClip | kDtWordBreak;                  // 0x510
constexpr int kWrapWrite = kDtNoClip | kDtWordBreak;                                  // 0x110
constexpr int kWrapMeasureLeading = kDtCalcRect | kDtExternalLeading | kDtWordBreak;  // 0x610
constexpr int kWrapWriteLeading = kDtExternalLeading | kDtNoClip | kDtWordBreak;      // 0x310
// One character centred in its strip, unclipped.
constexpr int kCharInStrip = kDtNoClip | kDtCenter;  // 0x101

size_t CharBytesAt(std::string_view text, size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

bool IsOneOf(std::string_view character, std::string_view set) {
    return character.size() == 2 && MbcsFind(set, character) != std::string_view::npos;
}

// Height in m of a text wrapped between left and right, as DrawText measures it.
double WrappedHeight(SheetState& s, double left, double right, double top, std::string_view text,
                     int format) {
    const int px = WorldTextInRectFmt(*s.Device, s.Transform, left, top, right, top, text, format);
    return px / s.Transform.VerticalFactor;
}

// Where a wrapped text (codes 21 to 23) stands: its top, its height and its
// right edge, and the depth below which the next text may start.
struct WrappedPlace {
    double top = 0;
    double height = 0;
    double right = 0;
    double next = 0;
};

WrappedPlace PlaceWrapped(SheetState& s, double left, double right, double top, double bottom,
                          int placementCode, std::string_view text) {
    WrappedPlace p;
    if (placementCode == 23) {
        p.right = right;
        p.height = WrappedHeight(s, left, right, top, text, kWrapMeasureLeading);
        const bool fits = DepthAtLeast(bottom - top, p.height);
        p.top = fits ? bottom - p.height : top;
        p.next = fits ? bottom : top + p.height;
        return p;
    }
    p.right = right + 0.5;
    p.height = std::fabs(WrappedHeight(s, left, p.right, top, text, kWrapMeasure));
    const bool fits = DepthAtLeast(bottom - top, p.height);
    p.top = fits && placementCode == 22 ? (top + bottom) / 2 - p.height / 2 : top;
    p.next = fits ? bottom : top + p.height;
    return p;
}

// Where the first character of a text written downwards stands, or, with
// `oneLine`, that the whole text is written once across at the bottom.
struct VerticalPlace {
    double start = 0;
    bool oneLine = false;
};

VerticalPlace PlaceVertical(double top, double bottom, double h, int n, int mode) {
    const double height = n * h;
    const double centred = (top + bottom) / 2 - height / 2;
    if (mode == 4 && centred < top && (bottom - top) / n < 0.7 * h) return {bottom - h, true};
    switch (mode) {
        case 1:
            return {centred > top + 0.1 ? top + 0.1 : top};
        case 2:
            return {centred > top ? centred : top + 0.05};
        case 3:
            return {bottom - height > top ? bottom - height : top + 0.05};
        default:
            return {centred};
    }
}

// The placement code DrawItemText uses in display row `row`.
int ItemPlacementCode(const SheetState& s, int itemCode, int row, std::string_view text) {
    const int code = s.Numbers.For(s.Style()).I(row, 20);
    if (itemCode == 1023 || itemCode == 1025 || itemCode == 1026 || itemCode == 3804) {
        return ResolveAutoPlacement(code, text, 2, 12);
    }
    return code;
}

// The codes that write one line of text in the interval, and return its
// bottom whatever the line's own height.
bool WritesOneLine(int placementCode) {
    return (placementCode >= 0 && placementCode <= 9) || placementCode == 99;
}

// Texts of a column that follow each other down (`room` says where the text
// above ended): by how much a text that would start above that end moves
// down to start there (two rows at one depth, or rows closer together than
// a line, would print their texts over each other). Lines that meet by no
// more than the blank their figures leave stand as they are.
double BelowTheTextAbove(const TextDepths& text, const TextRoom& room, double h) {
    if (!text.written || !DepthLess(text.top, room.top - kFiguresOverlap * h)) return 0;
    return room.top - text.top;
}

// Where the next text of such a column may start after a one-line text that
// placing returned `next` for: below the text where it runs on past the
// bottom of its interval (a line hung from the top of an interval shorter
// than itself), by as much again as a page's edge moved it down.
double AfterTheText(const TextDepths& text, const TextRoom& room, int placementCode, double h,
                    double bottom, double next) {
    if (!text.written || !std::isfinite(room.top) || !WritesOneLine(placementCode)) return next;
    const double end = text.bottom + std::max(0.0, next - bottom);
    return DepthGreater(end, next + kFiguresOverlap * h) ? end : next;
}

}  // namespace

int ResolveAutoPlacement(int code, std::string_view text, int singleByteCode, int doubleByteCode) {
    if (code != 99 || text.empty()) return code;
    return IsLeadByte(static_cast<unsigned char>(text[0])) ? doubleByteCode : singleByteCode;
}

double DrawItemText(SheetState& s, int itemCode, int row, double top, double anchor, double bottom,
                    int forcedAlign, double w, double h, std::string_view text,
                    const TextRoom& room) {
    if (!s.ColumnDrawable(row)) return 0.0;
    const double left = s.EdgeX(row);
    const double right = s.EdgeX(row + 1);
    const int flags = StyleTextAlign(s, row, 0);
    return DrawBoxText(s, left, right, PlaceInInterval(flags, left, right), top, anchor, bottom,
                       flags, ItemPlacementCode(s, itemCode, row, text), forcedAlign, w, h, text,
                       room);
}

double PlaceBoxText(SheetState& s, double left, double right, double x, double top, double anchor,
                    double bottom, int alignFlags, int placementCode, int forcedAlign, double w,
                    double h, std::string_view text) {
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    if (forcedAlign >= 0) {
        dc.SetTextAlign(alignFlags | forcedAlign);
        WorldText(dc, wt, x, anchor, text);
        return forcedAlign == 0 ? bottom + h : bottom;
    }
    const bool shorterThanText = DepthLess(bottom - top, h);
    switch (placementCode) {
        case 0:
        case 99:
            dc.SetTextAlign(alignFlags | kAlignBottom);
            WorldText(dc, wt, x, bottom, text);
            return bottom;
        case 1:
        case 2:
        case 3:
            // A text on the bottom of an interval shorter than itself would rise
            // above its top: it stands on the baseline instead.
            dc.SetTextAlign(alignFlags | (shorterThanText ? kAlignBaseline : kAlignBottom));
            WorldText(dc, wt, x, bottom, text);
            return bottom;
        case 4:
        case 5:
        case 6:
            dc.SetTextAlign(alignFlags);
            WorldText(dc, wt, x, shorterThanText ? top : (top + bottom) / 2 - h / 2, text);
            return bottom;
        case 7:
        case 8:
        case 9:
            dc.SetTextAlign(alignFlags);
            WorldText(dc, wt, x, top, text);
            return bottom;
        case 11:
        case 12:
        case 13:
            return DrawVerticalColumnText(s, left, top, right, bottom, w, h, text,
                                          placementCode - 10);
        case 15:
            return DrawVerticalColumnText(s, left, top, right, bottom, w, h, text, 4);
        case 21:
        case 22:
        case 23: {
            dc.SetTextAlign(kAlignLeft | kAlignTop);
            const WrappedPlace p = PlaceWrapped(s, left, right, top, bottom, placementCode, text);
            WorldTextInRectFmt(dc, wt, left, p.top, p.right, p.top + p.height, text,
                               placementCode == 23 ? kWrapWriteLeading : kWrapWrite);
            return p.next;
        }
        case 31:
            WorldText(dc, wt, (left + right) / 2 + 5 * h, top + 0.1, text);
            return bottom;
        default:
            return bottom;
    }
}

double DrawBoxText(SheetState& s, double left, double right, double x, double top, double anchor,
                   double bottom, int alignFlags, int placementCode, int forcedAlign, double w,
                   double h, std::string_view text, const TextRoom& room) {
    auto place = [&](double t, double a, double b, int forced) {
        return PlaceBoxText(s, left, right, x, t, a, b, alignFlags, placementCode, forced, w, h,
                            text);
    };
    const double rowDepth = forcedAlign >= 0 ? anchor : bottom;
    TextDepths reckoned =
        BoxTextDepths(s, left, right, top, anchor, bottom, placementCode, forcedAlign, h, text);
    if (forcedAlign < 0) {
        const double shift = BelowTheTextAbove(reckoned, room, h);
        top += shift;
        bottom += shift;
        reckoned.top += shift;
        reckoned.bottom += shift;
    }
    auto next = [&](double y) {
        return forcedAlign >= 0 ? y : AfterTheText(reckoned, room, placementCode, h, bottom, y);
    };
    if (s.TextsPlaced) return next(place(top, anchor, bottom, forcedAlign));
    if (reckoned.written) PageTexts(s).ReachPushedText(rowDepth, reckoned.top);
    if (!reckoned.written || !PageTexts(s).MayBeCut(reckoned.top, reckoned.bottom)) {
        return next(place(top, anchor, bottom, forcedAlign));
    }
    if (forcedAlign >= 0) {
        // A text forced onto its anchor stands on the line of that depth or
        // hangs from it: on a page that would cut it, it takes the other side.
        DrawDepthLabelOnPage(s, anchor, forcedAlign, [&](int align, double shift) {
            place(top + shift, anchor + shift, bottom + shift, align);
        });
        return forcedAlign == 0 ? bottom + h : bottom;
    }
    return next(DrawInIntervalOnPage(
        s, top, bottom, [&](double t, double b) { return place(t, anchor, b, -1); }, room));
}

namespace {

// The texts of a pair as they are written in the interval top..bottom: on
// two lines where it holds two character heights, else joined on one.
struct PairPiece {
    std::string text;
    double top = 0;
    double bottom = 0;
};

std::vector<PairPiece> PairPieces(double top, double bottom, double h, std::string_view mainText,
                                  std::string_view secondText) {
    if (mainText.empty() || secondText.empty()) {
        return {{std::string(mainText.empty() ? secondText : mainText), top, bottom}};
    }
    if (DepthAtLeast(bottom - top, 2 * h)) {
        return {{std::string(mainText), top + 0.05, bottom - h},
                {std::string(secondText), top + h, bottom}};
    }
    std::string joined(mainText);
    joined += ' ';
    joined += secondText;
    return {{joined, top, bottom}};
}

}  // namespace

double DrawBoxTextPair(SheetState& s, double left, double right, double x, double top,
                       double anchor, double bottom, int alignFlags, int placementCode, int,
                       double w, double h, std::string_view mainText, std::string_view secondText,
                       bool leader, const TextRoom& room) {
    double result = top;
    if (mainText.empty() && secondText.empty()) {
        if (leader) result = std::max(top, bottom);
    } else {
        // The two texts are one block, on the same page.
        auto place = [&](double t, double b) {
            double placed = t;
            for (const PairPiece& piece : PairPieces(t, b, h, mainText, secondText)) {
                placed = PlaceBoxText(s, left, right, x, piece.top, anchor, piece.bottom,
                                      alignFlags, placementCode, -1, w, h, piece.text);
            }
            return placed;
        };
        // Where the two texts stand together, moved below the text above.
        auto reckon = [&](double t, double b) {
            TextDepths both;
            for (const PairPiece& piece : PairPieces(t, b, h, mainText, secondText)) {
                const TextDepths d = BoxTextDepths(s, left, right, piece.top, anchor, piece.bottom,
                                                   placementCode, -1, h, piece.text);
                if (!d.written) continue;
                both = both.written ? TextDepths{std::min(both.top, d.top),
                                                 std::max(both.bottom, d.bottom), true}
                                    : d;
            }
            return both;
        };
        const double rowDepth = bottom;
        const double shift = BelowTheTextAbove(reckon(top, bottom), room, h);
        const double from = top + shift;
        const double to = bottom + shift;
        const TextDepths reckoned = reckon(from, to);
        bool mayBeCut = false;
        if (!s.TextsPlaced && reckoned.written) {
            const PageTexts page(s);
            mayBeCut = page.MayBeCut(reckoned.top, reckoned.bottom);
            page.ReachPushedText(rowDepth, reckoned.top);
        }
        result = mayBeCut ? DrawInIntervalOnPage(s, from, to, place, room) : place(from, to);
        result = AfterTheText(reckoned, room, placementCode, h, to, result);
    }
    if (leader)
        DrawLeaderLine(s, left, right, bottom, result, bottom, 0.6, s.Settings->RuledLineWidth);
    return result;
}

double DrawVerticalColumnText(SheetState& s, double left, double top, double right, double bottom,
                              double w, double h, std::string_view text, int mode) {
    if (text.empty()) return bottom;
    DrawDevice& dc = *s.Device;
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    const int n = std::max(1, MbcsCharCount(text));
    const double stripLeft = (left + right) / 2 - w / 2;
    const double stripRight = (left + right) / 2 + w / 2;
    const VerticalPlace place = PlaceVertical(top, bottom, h, n, mode);
    if (place.oneLine) {
        WorldText(dc, s.Transform, left, place.start, text);
        return bottom;
    }
    double y = place.start;
    for (size_t pos = 0; pos < text.size();) {
        const size_t bytes = CharBytesAt(text, pos);
        std::string_view character = text.substr(pos, bytes);
        pos += bytes;
        if (character == kLongVowel || character == kFullWidthMinus) character = kVerticalBar;
        double shift = 0;
        if (IsOneOf(character, kSmallKana)) {
            shift = 0.2 * w;
        } else if (character == kKanaDo) {
            shift = 0.1 * w;
        }
        WorldTextInRectFmt(dc, s.Transform, stripLeft + shift, y, stripRight + shift, y, character,
                           kCharInStrip);
        y += h;
    }
    return y > bottom ? y : bottom;
}

void DrawLeaderLine(SheetState& s, double left, double right, double leftDepth, double textDepth,
                    double rightDepth, double bend, int penWidth) {
    // Every row of a long column has its leader; on a screen most of them
    // lie beyond what it shows, and on a page beyond its clip.
    if (s.OutOfSight(leftDepth, textDepth, 0) && s.OutOfSight(textDepth, rightDepth, 0)) return;
    const double factor = s.Transform.VerticalFactor;
    const double pen = factor > 0 ? std::max(1, penWidth) / factor : 0;
    if (s.ClipHides(leftDepth, textDepth, pen) && s.ClipHides(textDepth, rightDepth, pen)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    if (SameDepth(textDepth, leftDepth) && SameDepth(textDepth, rightDepth)) {
        WorldLine(dc, wt, left, leftDepth, right, rightDepth, kPenSolid, penWidth, 0);
        return;
    }
    WorldLine(dc, wt, left, leftDepth, left + bend, textDepth, kPenSolid, penWidth, 0);
    WorldLine(dc, wt, left + bend, textDepth, right - bend, textDepth, kPenSolid, penWidth, 0);
    WorldLine(dc, wt, right - bend, textDepth, right, rightDepth, kPenSolid, penWidth, 0);
}

void BoxLeaderLine(SheetState& s, const ColumnBox& box, double edgeDepth, double textDepth) {
    DrawLeaderLine(s, box.left, box.right, edgeDepth, textDepth, edgeDepth, 0.6,
                   s.Settings->RuledLineWidth);
}

TextDepths BoxTextDepths(SheetState& s, double left, double right, double top, double anchor,
                         double bottom, int placementCode, int forcedAlign, double h,
                         std::string_view text) {
    if (text.empty()) return {};
    // A line standing on its baseline reaches the font's ascent above it.
    const DevTextMetrics metrics = s.Device->TextMetrics();
    const double ascent = metrics.height > 0 ? h * metrics.ascent / metrics.height : 0.8 * h;
    auto line = [&](double lineTop) { return TextDepths{lineTop, lineTop + h, true}; };
    auto onLine = [&](int align, double depth) {
        if (align == kAlignBaseline) return line(depth - ascent);
        return line(align == kAlignBottom ? depth - h : depth);
    };
    if (forcedAlign >= 0) return onLine(forcedAlign, anchor);
    const bool shorterThanText = DepthLess(bottom - top, h);
    switch (placementCode) {
        case 0:
        case 99:
            return onLine(kAlignBottom, bottom);
        case 1:
        case 2:
        case 3:
            return onLine(shorterThanText ? kAlignBaseline : kAlignBottom, bottom);
        case 4:
        case 5:
        case 6:
            return line(shorterThanText ? top : (top + bottom) / 2 - h / 2);
        case 7:
        case 8:
        case 9:
            return line(top);
        case 11:
        case 12:
        case 13:
        case 15: {
            const int n = std::max(1, MbcsCharCount(text));
            const VerticalPlace place =
                PlaceVertical(top, bottom, h, n, placementCode == 15 ? 4 : placementCode - 10);
            return place.oneLine ? line(place.start)
                                 : TextDepths{place.start, place.start + n * h, true};
        }
        case 21:
        case 22:
        case 23: {
            const WrappedPlace p = PlaceWrapped(s, left, right, top, bottom, placementCode, text);
            return {std::min(p.top, p.top + p.height), std::max(p.top, p.top + p.height), true};
        }
        case 31:
            // Turned a quarter: the text runs down the depth from its start.
            return {top + 0.1,
                    top + 0.1 + s.Device->TextExtent(text).cx / s.Transform.VerticalFactor, true};
        default:
            return {};
    }
}

TextDepths ItemTextDepths(SheetState& s, int itemCode, int row, double top, double anchor,
                          double bottom, int forcedAlign, double h, std::string_view text) {
    if (!s.ColumnDrawable(row)) return {};
    return BoxTextDepths(s, s.EdgeX(row), s.EdgeX(row + 1), top, anchor, bottom,
                         ItemPlacementCode(s, itemCode, row, text), forcedAlign, h, text);
}
