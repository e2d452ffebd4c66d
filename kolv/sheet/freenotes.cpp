/*
 * Draws what stands below the log on a page: the framed note strip and the footer line. Both
 * convert paper millimetres to depths so that the sheet's depth transform can place them, except a
 * footer measured from the top, which switches the transform to plain millimetres. Each works on
 * the shared transform in SheetState and puts back a saved copy at the end.
 */
#include "kolv/sheet/freenotes.h"

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/sheetfont.h"

namespace {

constexpr int kFreeNoteFontSlot = 6;
constexpr int kPageFooterFontSlot = 7;

// Paper millimetres below the log's last depth as a depth of the page.
double DepthBelowLog(const SheetState& s, double pageTopDepth, double mm) {
    // The scale turns millimetres on paper into metres of depth: at a VerticalScale of 100, 20 mm
    // add 100 * 20 / 1000 = 2 m to the depth at the page's end.
    return pageTopDepth + s.DepthPerPage() + s.VerticalScale * mm / 1000.0;
}

// Overwrites the shared transform, so a caller saves it first and restores it afterwards.
void UseDepthScale(SheetState& s, double pageTopDepth) {
    s.Transform.VerticalFactor = s.DepthFactor();
    s.Transform.DepthOrigin = -pageTopDepth;
}

}  // namespace

void DrawFreeNotes(SheetState& s, int page, double pageTopDepth, double bottomDepth,
                   int areaHeightMm) {
    if (areaHeightMm <= 0) return;
    const WorldTransform saved = s.Transform;
    DrawDevice& dc = *s.Device;
    SelectSheetFont(s, kFreeNoteFontSlot);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    UseDepthScale(s, pageTopDepth);

    const RecordTable& notes = s.Tables->FreeNoteTable;
    const TableNumbers& numbers = s.Numbers.For(notes);
    const double left = s.EdgeX(1);
    // The first row whose page field is not numeric ends the notes, even if filled rows follow.
    for (int r = 1; r <= notes.RowBound() && numbers.NumericStart(r, 1) > 0; ++r) {
        const int notePage = numbers.I(r, 1);
        // Page number 0 puts the note on every page.
        if (notePage != 0 && notePage != page) continue;
        // Y is whole millimetres, X keeps its decimals.
        WorldText(dc, s.Transform, left + numbers.F(r, 2),
                  DepthBelowLog(s, pageTopDepth, numbers.I(r, 4)), notes.At(r, 5));
    }
    const double right = s.EdgeX(s.ColumnEdgeCount);
    // In double: a height read from a file may be near the end of int.
    const double areaBottom =
        bottomDepth + static_cast<double>(s.VerticalScale) * areaHeightMm / 1000.0;
    const int pen = s.Settings->FrameLineWidth;
    // Three sides are ruled here; the top edge at bottomDepth gets no line.
    WorldLine(dc, s.Transform, left, bottomDepth, left, areaBottom, kPenSolid, pen, 0);
    WorldLine(dc, s.Transform, right, bottomDepth, right, areaBottom, kPenSolid, pen, 0);
    WorldLine(dc, s.Transform, left, areaBottom, right, areaBottom, kPenSolid, pen, 0);
    s.Transform = saved;
}

std::string PageFooterText(const LogTables& tables, int page) {
    const std::string& before = tables.TitleItems[61];
    const std::string& number = tables.TitleItems[62];
    const std::string& after = tables.TitleItems[63];
    // Item 62 is the number of the first page: with "5", page 3 prints 5 + 3 - 1 = 7.
    if (IsNumericStart(number) == 1) {
        // In long: a first page number near the end of int must not overflow.
        return before + StrPrintf("%ld", static_cast<long>(AtoI(number)) + page - 1) + after;
    }
    return before + number + after;
}

void DrawPageFooter(SheetState& s, int page, double pageTopDepth, int areaHeightMm) {
    const std::string text = PageFooterText(*s.Tables, page);
    if (text.empty()) return;
    const WorldTransform saved = s.Transform;
    DrawDevice& dc = *s.Device;
    WorldTransform& wt = s.Transform;
    SelectSheetFont(s, kPageFooterFontSlot);
    // Without the left margin, x counts from the transform's own zero and not from the sheet's
    // left offset.
    wt.LeftMm = 0;
    double x = 0;
    // Item 67 picks the alignment and with it the item that holds x: 0 takes item 68 as the left
    // end of the text, any other value item 69 as its centre.
    if (s.TitleNumber(67).I() == 0) {
        dc.SetTextAlign(kAlignLeft | kAlignTop);
        x = s.TitleNumber(68).f;
    } else {
        dc.SetTextAlign(kAlignCenter | kAlignTop);
        x = s.TitleNumber(69).f;
    }
    double y = 0;
    if (s.TitleNumber(64).I() == 0) {
        // Millimetres from the top edge of the drawing area, whatever the
        // title block's height.
        wt.VerticalFactor = wt.PxPerMmY;
        wt.DepthOrigin = 0;
        wt.TopMm = 0;
        wt.HeadingHeight = 0;
        y = s.TitleNumber(65).f;
    } else {
        UseDepthScale(s, pageTopDepth);
        // The strip's height is added to item 66, so the footer moves down with a taller note
        // area: 5 mm below a 30 mm strip is 35 mm below the log.
        y = DepthBelowLog(s, pageTopDepth, s.TitleNumber(66).f + areaHeightMm);
    }
    WorldText(dc, wt, x, y, text);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    s.Transform = saved;
}
