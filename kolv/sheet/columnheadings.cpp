/*
 * Draws the headings above the sheet's columns. The painter walks a fixed list of item codes; for
 * a code that has a row in the style table it builds a box from the column edges and heading lines
 * and draws up to four texts in it. A text with "@" and a letter is replaced by lines of a legend
 * note, which may be plot symbols instead of words. Pass 0 draws the upright texts, a nonzero pass
 * those with turned codes, so a full heading needs both. The drawing routines share the device's
 * text alignment, which is put back to left after use.
 */
#include "kolv/sheet/columnheadings.h"

#include <algorithm>
#include <array>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/itemtext.h"
#include "logstore/stylenumbers.h"

namespace {

// Letters that address the legend notes; "I" is left out so that it is not
// taken for a 1, and "N" (note 13) hides the heading.
constexpr std::string_view kLegendLetters = "ABCDEFGHJKLMN";
// Position in kLegendLetters plus one gives the note number: H is 8, J is 9, M is 12. These limits
// must change together with the letters.
constexpr int kLegendNotes = 12;
constexpr int kHiddenLegendNote = 13;
constexpr int kMaxLegendLines = 10;

const char kSymbolMark[] = ":凡例";
const char kSymbolMarkWide[] = "：凡例";
// A word looked for in a legend line and the case of DrawLegendSymbol it selects. Because the
// first hit wins, "コア採取率" holds both 採取 and コア and becomes kind 1, not 2.
struct SymbolWord {
    const char* word;
    int kind;
};
// Tested in this order; the first word found gives the kind.
const std::array<SymbolWord, 8> kSymbolWords = {{{"採取", 1},
                                                 {"コア", 2},
                                                 {"RQD", 3},
                                                 {"N値", 4},
                                                 {"Ｎ値", 4},
                                                 {"自汲", 5},
                                                 {"自/", 6},
                                                 {"自／", 7}}};
const char kSelf[] = "自";
const char kPump[] = "汲";
const char kSlash[] = "/";
const char kWideSlash[] = "／";

const char kBlowsPer100mm[] = "100mmごと";
const char kBlowCount[] = "の打撃回数";
const char kRangeMark[] = "～";
constexpr std::array<const char*, 4> kQuarterLimits = {"0", "100", "200", "300"};

constexpr int kBlowCountItem = 3104;

// The heading codes in the order they are drawn; 0 stands for the
// sub-heading of the blow-count column.
constexpr int kSubHeading = 0;
// A code without a row in the style table is skipped, so the list may name items that a sheet does
// not have.
constexpr int kHeadingOrder[] = {
    1001, 1002, 1003, 1004,        1005, 1007, 1009, 1006, 1008, 1010, 1011, 1015, 1021, 1022,
    2021, 2022, 1019, 1020,        1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039,
    1040, 1041, 1042, 1081,        1023, 1024, 1025, 1026, 2300, 2301, 2302, 3400, 1027, 3100,
    3101, 3102, 3103, kSubHeading, 3104, 3105, 3108, 3109, 1047, 3401, 3402, 3403, 3200, 3201, 3202,
    3204, 3205, 3203, 3300,        3301, 3302, 3303, 1044, 1045, 1046, 1043, 2051, 2052, 3500,
    3501, 3502, 3600, 3601,        3602, 3603, 3700, 3701, 3702, 3703, 1090, 3800, 3801, 3802,
    3803, 3804, 3805, 3806,        3807, 3808, 3809, 3810, 3811};

bool IsTurnedCode(int code) { return code >= 31 && code <= 33; }

// The y of a heading line given as a number of the 12-line grid (5.5 lies
// half way between lines 5 and 6). Values outside 1..13 would address lines
// outside the heading area, so a style file that holds them is held to the
// top of the area and the top of the log (told when the style is read).
double HeadingLineY(const SheetState& s, const CellNumber& number) {
    const double value = DrawnHeadingLine(number.f);
    const int line = std::clamp(static_cast<int>(value), 1, 12);
    const double step = s.HeadingRowY[1] - s.HeadingRowY[0];
    return s.HeadingRowY[line - 1] + (value - line) * step;
}

DevColor SheetColour(const SheetState& s, int index) {
    return static_cast<DevColor>(s.SheetColorValue(index));
}

struct HeadingBox {
    double x1, x2, yTop, yBot;
};

// Places one text by its alignment code; a code without a case draws nothing. Codes 1 and 3 hang
// the text from yTop alone, while 2, 4, 11 to 14 and 99 use the whole box. Expects left alignment
// on entry.
void DrawHeadingText(SheetState& s, int code, const HeadingBox& b, double w, double h,
                     std::string_view text) {
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    switch (code) {
        case 1:
            WorldText(dc, wt, b.x1 + 0.5, b.yTop - 0.35 * h, text);
            break;
        case 2:
            WorldTextInRect(dc, wt, b.x1, b.yTop + 0.15 * h, b.x2, b.yBot + 0.15 * h, text);
            break;
        case 3:
            // Right alignment is device state and outlives this call, so it must be undone or
            // later texts placed by their left end would shift.
            dc.SetTextAlign(kAlignRight);
            WorldText(dc, wt, b.x2 - 0.5, b.yTop - 0.35 * h, text);
            dc.SetTextAlign(kAlignLeft);
            break;
        case 4:
            WorldTextJustified(dc, wt, b.x1 + 0.1, b.x2 - 0.1, b.yTop + 0.15 * h, b.yBot + 0.15 * h,
                               w, h, text);
            break;
        case 11:
        case 12:
        case 13:
            // Codes 11, 12 and 13 become modes 1, 2 and 3 of the vertical text.
            DrawVerticalColumnText(s, b.x1, b.yTop, b.x2, b.yBot, w, h, text, code - 10);
            break;
        case 14:
        case 99:
            WorldTextVerticalKana(dc, wt, b.x1, b.x2, b.yTop + 0.65 * h, b.yBot + 0.5 * h, w, h,
                                  text);
            break;
        case 31:
            WorldText(dc, wt, (b.x1 + b.x2) / 2 + 5 * h, b.yTop + 0.65 * h, text);
            break;
        default:
            break;
    }
}

// The lines of legend note `note` in `lines` equal sub-rows of the box.
void DrawLegendLines(SheetState& s, int code, const HeadingBox& b, double w, double h, int note,
                     int lines) {
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    // A box from 10 to 16 with three lines gives rows 2 high. ParseLegendReference accepts a count
    // only from 1 to 10, so a parsed count cannot make this a division by zero.
    const double sub = (b.yBot - b.yTop) / lines;
    for (int i = 0; i < lines; ++i) {
        const double top = b.yTop + i * sub;
        // A symbol line is painted inside this call and comes back empty; other lines come back
        // unchanged for the switch below. Code -1 therefore still shows symbols and drops only the
        // words.
        const std::string text = DrawLegendSymbol(s, b.x1, top, b.x2, top + sub, w, h,
                                                  s.Tables->LegendNoteTable.At(note, i + 1));
        switch (code) {
            case -1:
                break;
            case 1:
                WorldText(dc, wt, b.x1 + 0.5, top - 0.35 * h, text);
                break;
            case 3:
                dc.SetTextAlign(kAlignRight);
                WorldText(dc, wt, b.x2 - 0.5, top - 0.35 * h, text);
                dc.SetTextAlign(kAlignLeft);
                break;
            case 4:
                WorldTextJustified(dc, wt, b.x1 + 0.1, b.x2 - 0.1, top + 0.15 * h,
                                   top + sub + 0.15 * h, w, h, text);
                break;
            // Codes without a case of their own, the vertical ones included, are drawn as code 2
            // is.
            default:
                WorldTextInRect(dc, wt, b.x1, top + 0.15 * h, b.x2, top + sub + 0.15 * h, text);
                break;
        }
    }
}

// The fixed sub-heading over the first three quarters of the blow-count
// column: its caption and the depth limits of each quarter in the normal
// pass, a range mark in each quarter in the turned pass.
void DrawBlowCountSubHeading(SheetState& s, double h, double w, int turnedPass) {
    const int row = s.FindItem(kBlowCountItem);
    if (!s.ColumnDrawable(row)) return;
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const auto& y = s.HeadingRowY;
    // The clamp keeps the indices k - 1 to k + 3 within 0 to 9, so they stay above y[11] and d is
    // taken from a real gap. An underline row of 3 gives k = 4: the captions lie between y[3] and
    // y[6], the upper limits just below y[7].
    const int k = std::clamp(s.Settings->GroupTitleUnderlineRow + 1, 1, 6);
    const double x0 = s.EdgeX(row);
    // Only the first three quarters are used here; DrawColumnHeading narrows the box of the same
    // item to the fourth, so the two do not overlap.
    const double q = (s.EdgeX(row + 1) - x0) / 4;
    const double d = (y[11] - y[k + 3]) * 0.1;
    if (turnedPass == 0) {
        WorldTextJustified(dc, wt, x0 + 0.22 * q, x0 + 3 * q - 0.15 * q, y[k - 1], y[k + 1], w, h,
                           kBlowsPer100mm);
        WorldTextJustified(dc, wt, x0 + 0.15 * q, x0 + 3 * q - 0.12 * q, y[k], y[k + 2], w, h,
                           kBlowCount);
        // The upper limit stands d below y[k + 3], the lower one d above y[11], so the quarters
        // read 0 over 100, 100 over 200 and 200 over 300.
        for (int i = 0; i < 3; ++i) {
            const double left = x0 + i * q;
            const double right = left + q;
            WorldTextInRect(dc, wt, left, y[k + 3] + d, right, y[k + 3] + d, kQuarterLimits[i]);
            WorldTextInRect(dc, wt, left, y[11] - d, right, y[11] - d, kQuarterLimits[i + 1]);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            // The gap between y[k + 3] and y[11] is 10 d, so the mark starts 4 d below its upper
            // end, between the two limits of the normal pass.
            WorldText(dc, wt, x0 + (i + 0.5) * q + 5 * h, y[11] - 6 * d, kRangeMark);
        }
    }
}

}  // namespace

// Reads "@", a letter and optionally "@" with a line count, anywhere in the heading: "@C@3" is
// note 3 in three lines, "@J" note 9. A closing "@" or an unlisted letter such as "I" gives the
// default reference.
LegendReference ParseLegendReference(std::string_view heading) {
    LegendReference ref;
    const size_t at = MbcsFind(heading, "@");
    if (at == std::string_view::npos || at + 1 >= heading.size()) return ref;
    const size_t letter = kLegendLetters.find(heading[at + 1]);
    if (letter == std::string_view::npos) return ref;
    ref.note = static_cast<int>(letter) + 1;
    // The check above guarantees a character after "@", so this start is at most the size of the
    // heading and substr cannot throw.
    const std::string_view rest = heading.substr(at + 2);
    const size_t second = MbcsFind(rest, "@");
    if (second != std::string_view::npos) {
        const int lines = AtoI(rest.substr(second + 1));
        // A count outside 1 to 10 is ignored, not clamped: "@B@12" keeps the default number of
        // lines.
        if (lines >= 1 && lines <= kMaxLegendLines) ref.lines = lines;
    }
    return ref;
}

LegendSymbolSpec ParseLegendSymbol(std::string_view line) {
    LegendSymbolSpec symbol;
    std::string rest;
    // The wide mark is tried only when the narrow one is not found, so rest holds what follows
    // whichever mark matched.
    if (TextAfter(rest, line, kSymbolMark) == 0 && TextAfter(rest, line, kSymbolMarkWide) == 0) {
        return symbol;
    }
    symbol.isSymbol = true;
    // With none of the words the kind keeps its default, but the line still counts as a symbol and
    // its text is not drawn.
    for (const SymbolWord& w : kSymbolWords) {
        if (MbcsFind(rest, w.word) != std::string_view::npos) {
            symbol.kind = w.kind;
            break;
        }
    }
    // The horizontal extent in percent of the cell. No number gives 0 to 99; a single number is
    // mirrored, so "20" runs from 20 to 80; "10%60" runs from 10 to 60.
    int from = 0;
    int to = 99;
    if (IsNumericStart(rest) >= 1) {
        // Held to the column first: "100 - from" must not pass the end of int.
        from = std::clamp(AtoI(rest), 0, 99);
        std::string afterPercent;
        if (TextAfter(afterPercent, rest, "%") == 0) {
            to = 100 - from;
        } else if (IsNumericStart(afterPercent) >= 1) {
            to = AtoI(afterPercent);
        }
    }
    from = std::clamp(from, 0, 99);
    to = std::min(to, 100);
    // A reversed range becomes one percent wide: "70" mirrors to 30 and ends as 70 to 71. As from
    // is at most 99, the end stays within 100. Equal ends are kept, so "50" has no width.
    if (to < from) to = from + 1;
    symbol.fromPercent = from;
    symbol.toPercent = to;
    return symbol;
}

// y is the middle of the character, hence the lift by half its height. x is its middle only while
// the device is set to centre alignment, which the caller must do.
void DrawCircledChar(SheetState& s, std::string_view text, double x, double y, double textHeight,
                     bool circled) {
    std::string head;
    MbcsMid(head, text, 1, 2);
    WorldText(*s.Device, s.Transform, x, y - textHeight / 2, head);
    if (circled) {
        WorldCircle(*s.Device, s.Transform, x, y, textHeight / 1.7, kPenSolid, 1, 0);
    }
}

// circleMode 0 circles the first character, 1 the second, and other values neither. Both
// characters are moved inwards from the ends by 0.6 of a character width.
void DrawSelfPumpMark(SheetState& s, double x1, double y1, double x2, double y2, double charWidth,
                      double textHeight, std::string_view middleText, int circleMode) {
    DrawCircledChar(s, kSelf, x1 + 0.6 * charWidth, y1, textHeight, circleMode == 0);
    DrawCircledChar(s, kPump, x2 - 0.6 * charWidth, y2, textHeight, circleMode == 1);
    WorldText(*s.Device, s.Transform, (x1 + x2) / 2, (y1 + y2) / 2 - textHeight / 2, middleText);
}

std::string DrawLegendSymbol(SheetState& s, double x1, double y1, double x2, double y2,
                             double charWidth, double textHeight, std::string_view line) {
    const LegendSymbolSpec symbol = ParseLegendSymbol(line);
    if (!symbol.isSymbol) return std::string(line);
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const SystemSettings& set = *s.Settings;
    // In a cell from 10 to 30, a range of 20 to 80 percent runs from 14 to 26.
    const double xs = x1 + (x2 - x1) * symbol.fromPercent / 100;
    const double xe = x1 + (x2 - x1) * symbol.toPercent / 100;
    // The middle of the whole cell, not of the range; the two agree for a mirrored range such as
    // 20 to 80.
    const double xm = (x1 + x2) / 2;
    const double ym = (y1 + y2) / 2;
    switch (symbol.kind) {
        case 1: {
            const DevColor c = SheetColour(s, kCoreRecoveryPlotColor);
            WorldLine(dc, wt, xs, ym, xe, ym, kPenSolid, set.CoreRecoveryPlotWidth, c);
            WorldCrossMark(dc, wt, xm, ym, 0.6, 0.06, kPenSolid, set.CoreRecoveryPlotWidth, c);
            break;
        }
        case 2: {
            const DevColor c = SheetColour(s, kCoreLengthPlotColor);
            WorldLine(dc, wt, xs, ym, xe, ym, kPenSolid, set.CoreLengthPlotWidth, c);
            WorldDisc(dc, wt, xm, ym, 0.055, kPenSolid, 1, c, c);
            break;
        }
        case 3: {
            const DevColor c = SheetColour(s, kRqdPlotColor);
            const int pen = set.RqdPlotWidth;
            // A step line: the left half runs 0.06 above the middle, drops at xm, and the right
            // half runs 0.06 below it.
            WorldLine(dc, wt, xs, ym - 0.06, xm, ym - 0.06, kPenSolid, pen, c);
            WorldLine(dc, wt, xm, ym - 0.06, xm, ym + 0.06, kPenSolid, pen, c);
            WorldLine(dc, wt, xm, ym + 0.06, xe, ym + 0.06, kPenSolid, pen, c);
            break;
        }
        case 4:
            WorldLine(dc, wt, xs, ym, xe, ym, kPenSolid, set.NValuePlotWidth, 0);
            if (set.NValueFilledDots == 1) {
                WorldDisc(dc, wt, xm, ym, 0.08, kPenSolid, 2, 0, 0);
            } else {
                WorldCircle(dc, wt, xm, ym, 0.08, kPenSolid, 2, 0);
            }
            break;
        case 5:
        case 6:
        case 7: {
            const std::string& modeItem = s.TitleItem(80);
            // A title item that does not start with a number gives -1, which leaves both
            // characters without a circle.
            const int circleMode = IsNumericStart(modeItem) >= 1 ? AtoI(modeItem) : -1;
            const char* middle = symbol.kind == 6 ? kSlash : symbol.kind == 7 ? kWideSlash : "";
            dc.SetTextAlign(kAlignCenter);
            DrawSelfPumpMark(s, xs, ym, xe, ym - 0.06, charWidth, textHeight, middle, circleMode);
            dc.SetTextAlign(kAlignLeft);
            break;
        }
        default:
            break;
    }
    return {};
}

// Returns the item's row in the style table, or 0 if it has none. A nonzero result does not mean
// that something was drawn, since a column that is not drawable also returns its row.
int DrawColumnHeading(SheetState& s, int code, double charWidth, double textHeight,
                      int turnedPass) {
    const int row = s.FindItem(code);
    if (row == 0) return 0;
    if (!s.ColumnDrawable(row)) return row;
    const RecordTable& style = s.Style();
    const TableNumbers& styleNumbers = s.Numbers.For(style);
    const double h = textHeight;

    // A group head spans its members. A group count from a style file that
    // reaches past the laid-out columns ends at the right edge of the sheet.
    int last = row + 1;
    // Codes ending in 00 are group heads, and field 21 holds how many further columns they cover:
    // row 10 with a 3 runs from edge 10 to edge 14. For other codes the field is not read.
    if (code % 100 == 0) last = row + styleNumbers.At(row, 21).IInRange(0, style.RowBound()) + 1;
    if (last > kColumnEdgeSlots - 1) return row;
    last = std::min(last, s.ColumnEdgeCount);
    HeadingBox box{s.EdgeX(row), s.EdgeX(last), 0, 0};
    // The blow-count heading keeps only the last quarter of its column, as DrawBlowCountSubHeading
    // fills the rest.
    if (code == kBlowCountItem) box.x1 = box.x2 - 0.25 * (s.EdgeX(row + 1) - s.EdgeX(row));

    // Each text takes four fields: text, alignment, top line and bottom line. Text 1 is in fields
    // 3 to 6, text 4 in fields 15 to 18.
    for (int k = 1; k <= 4; ++k) {
        const std::string& text = style.At(row, 4 * k - 1);
        const int align = styleNumbers.I(row, 4 * k);
        box.yTop = HeadingLineY(s, styleNumbers.At(row, 4 * k + 1));
        box.yBot = HeadingLineY(s, styleNumbers.At(row, 4 * k + 2));
        const LegendReference legend =
            turnedPass == 0 ? ParseLegendReference(text) : LegendReference{};
        // A text passes this test in exactly one of the two passes, so running both does not draw
        // it twice.
        if (turnedPass == 0 ? IsTurnedCode(align) : !IsTurnedCode(align)) continue;
        s.Device->SetTextAlign(kAlignLeft);
        if (legend.note >= 1 && legend.note <= kLegendNotes) {
            DrawLegendLines(s, align, box, charWidth, h, legend.note, legend.lines);
        } else if (legend.note != kHiddenLegendNote) {
            DrawHeadingText(s, align, box, charWidth, h, text);
        }
    }
    // Set once a drawable column of these codes is reached, whether or not a text was drawn in
    // this pass; it is not cleared here.
    if (code >= 1031 && code <= 1036) s.PropertyColumnsPresent = 1;
    return row;
}

// Height comes before width here and in DrawBlowCountSubHeading, but after it in
// DrawColumnHeading. All are doubles, so the compiler does not notice a swap.
void DrawColumnHeadings(SheetState& s, double textHeight, double charWidth, int turnedPass) {
    s.Device->SetTextAlign(kAlignLeft);
    for (int code : kHeadingOrder) {
        if (code == kSubHeading) {
            DrawBlowCountSubHeading(s, textHeight, charWidth, turnedPass);
        } else {
            DrawColumnHeading(s, code, charWidth, textHeight, turnedPass);
        }
    }
}

// The mode is the pass: 0 upright, otherwise turned. The row is ignored because one call covers
// the whole list of headings.
void ColumnHeadingsPainter(SheetState& s, int, int mode) {
    DrawColumnHeadings(s, s.StepCharHeight, s.StepCharWidth, mode);
}
