/*
 * Paints one page of the log from the title down to the groundwater-logging graph, sharing
 * everything through SheetState. DrawLogSheet first works out the page's depth range, then draws
 * in two coordinate systems: the title and heading with zero at the heading's lower edge and
 * negative values above it, then the depth part with its origin moved to the page top. The small
 * helpers read the transform, fonts, column edges and colours from the state, so each value must
 * be set before the step that uses it. The column contents come from the painters table, which
 * RunStep walks, finding the display row for each item code.
 */
#include "kolv/sheet/logsheet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/freenotes.h"
#include "kolv/sheet/sheetfont.h"
#include "kolv/sheet/sheetlayout.h"
#include "kolv/sheet/textreach.h"

namespace {

const char kSurveyNameLabel[] = "調査名";
const char kProjectNameLabel[] = "事業名または工事名";
const char kPurposeLabel[] = "調査目的及び調査対象";

// Right limit in mm shared by the sheet title, the headline values and the full-width underlines.
constexpr double kTitleRight = kTitleBlockRightMm;

// Baselines of the headline rows, in title units.
struct HeadlineGeometry {
    double top = 0;
    double y1 = 0, y2 = 0, y3 = 0;
    double yA = 0, yB = 0;  // a survey name on two lines
};

// Places the rows upward from the third one, which ends a tenth of a step above -b, where b is
// title item 82. The spacing of the rows is capped at 1.2, so a tall title leaves its spare room
// above them. With h = 8.4 and b = 0, step is 2, top is -8.2, and the rows lie at -2.6, -1.4 and
// -0.2.
HeadlineGeometry HeadlineRows(const SheetState& s) {
    HeadlineGeometry g;
    const double h = s.Geometry.TitleHeight;
    const double b = s.TitleNumber(82).f;
    g.top = 0.2 - h;
    const double step = (h - b - 0.2) / 4.1;
    const double rowStep = step >= 1.2 ? 1.2 : step;
    g.y3 = g.top + 4 * step;
    g.y2 = g.y3 - rowStep;
    g.y1 = g.y3 - 2 * rowStep;
    // With two lines the first is raised by 0.2 and the second stands 46 percent of the way down
    // to row 2, so both fit above the project name.
    g.yA = g.y1 - 0.2;
    g.yB = g.yA + 0.46 * (g.y2 - g.yA);
    return g;
}

// Device pixels per title unit: with TitleHeightUnit 0 a title unit is scaled like a metre of
// depth, otherwise it is 10 mm on paper.
double TitleFactor(const SheetState& s) {
    return s.Settings->TitleHeightUnit == 0 ? s.DepthFactor() : s.Transform.PxPerMmY * 10;
}

void UseTitlePart(SheetState& s) {
    s.Transform.VerticalFactor = TitleFactor(s);
    s.Transform.HeadingHeightFactor = s.Transform.VerticalFactor;
    s.Transform.DepthOrigin = 0;
}

// Needs PageTop to be set already. The heading keeps its own factor here, because title units and
// depth metres can differ in scale.
void UseDepthPart(SheetState& s) {
    s.Transform.VerticalFactor = s.DepthFactor();
    s.Transform.HeadingHeightFactor = TitleFactor(s);
    s.Transform.DepthOrigin = -s.PageTop;
}

// Has to follow a font change before the next painter runs, or that painter would measure with the
// character size of the font before.
void SetStepMetrics(SheetState& s, const SheetFontMetrics& m) {
    s.StepCharWidth = m.CharWidth;
    s.StepCharHeight = m.CharHeight;
}

void Ruled(SheetState& s, double x1, double y1, double x2, double y2) {
    WorldLine(*s.Device, s.Transform, x1, y1, x2, y2, kPenSolid, s.Settings->RuledLineWidth, 0);
}

void Framed(SheetState& s, double x1, double y1, double x2, double y2) {
    WorldLine(*s.Device, s.Transform, x1, y1, x2, y2, kPenSolid, s.Settings->FrameLineWidth, 0);
}

// The contractor's name right-aligned under the free-note area, in the
// headline font, on the depth scale.
void DrawContractorName(SheetState& s) {
    // The whole transform is saved because this runs in the middle of the title part, and the
    // heading painters still need the title scale afterwards. The font and the right alignment are
    // not put back.
    const WorldTransform titlePart = s.Transform;
    SelectSheetFont(s, 1);
    s.Transform.VerticalFactor = s.DepthFactor();
    s.Transform.DepthOrigin = -s.PageTop;
    s.Device->SetTextAlign(kAlignRight | kAlignTop);
    // The free-note area height plus 2 mm is turned into metres at the vertical scale: 20 mm at
    // scale 100 gives 22 * 100 * 0.001 = 2.2 m below the page bottom.
    const double depth =
        s.PageTop + s.DepthPerPage() + (static_cast<double>(s.Tables->FreeNoteAreaHeight) + 2.0) * s.VerticalScale * 0.001;
    WorldText(*s.Device, s.Transform, s.EdgeX(s.ColumnEdgeCount) - 3.0, depth, s.TitleItem(39));
    s.Transform = titlePart;
}

// Turns one step of the painters table into painter calls. A code that no column carries gives no
// row above 0 and is passed over without a call.
void RunStep(SheetState& s, const SheetStep& step) {
    if (step.onlyWithPropertyColumns && s.PropertyColumnsPresent < 1) return;
    switch (step.rows) {
        case StepRows::NoRow:
            // The painter gets row 0 and has to find its own columns; only the mode of the first
            // call, if there is one, is used.
            step.paint(s, 0, step.calls.empty() ? 0 : step.calls.front().mode);
            return;
        case StepRows::FirstPresent:
            // The codes are alternatives in order of preference: the first one found on the sheet
            // is painted and the rest are ignored.
            for (const ColumnCall& call : step.calls) {
                const int row = s.FindItem(call.code);
                if (row > 0) {
                    step.paint(s, row, call.mode);
                    return;
                }
            }
            return;
        case StepRows::EachCode:
            for (const ColumnCall& call : step.calls) {
                const int row = s.FindItem(call.code);
                if (row > 0) step.paint(s, row, call.mode);
            }
            return;
    }
}

// Reads the three grid colours from the state, so they must be set before the call.
void DrawGrids(SheetState& s) {
    const SystemSettings& set = *s.Settings;
    DrawDepthRuler(s, 1001);
    for (int code : {3101, 3403}) {
        DrawNGraphGrid(s, code, s.GridColor76, s.GridColor77, set.NValueGridDivision);
    }
    for (int code : {2301, 2302}) {
        DrawTenDivisionGrid(s, code, s.GridColor76, s.GridColor78, set.CoreGridDivision);
    }
    for (int code : {3202, 3204, 3205}) {
        DrawTenDivisionGrid(s, code, s.GridColor76, s.GridColor78, set.InsituGridDivision);
    }
    DrawGwLogGrid(s, 3501, s.GridColor77, s.GridColor77);
}

}  // namespace

// Successive printed pages repeat the overlap: with 20 m per page and an overlap of 1 m, page 3
// starts 38 m below PrintStartDepth.
double SheetPageTop(const SheetState& s) {
    if (s.PrintingFlag != 1) return s.ScreenTopDepth;
    const int step = s.Settings->DepthPerPage - s.Settings->PageOverlap;
    return s.PrintStartDepth + static_cast<double>(step * (s.CurrentPage - 1));
}

void DrawHeadlineRows(SheetState& s, double charWidth, double charHeight) {
    DrawDevice& dc = *s.Device;
    const WorldTransform& wt = s.Transform;
    const HeadlineGeometry g = HeadlineRows(s);
    // Title items 88 to 90 are offsets from the 5 mm left margin: labels are fitted between xL and
    // xR, values between xV and the right limit.
    const double xL = 5 + s.TitleNumber(88).f;
    const double xR = 5 + s.TitleNumber(89).f;
    const double xV = 5 + s.TitleNumber(90).f;
    const int labelAlign = s.TitleNumber(91).I();
    const int valueAlign = s.TitleNumber(93).I();
    const int underline = s.TitleNumber(86).I();
    const int pen = s.Settings->RuledLineWidth;
    auto label = [&](double y, std::string_view text) {
        WorldTextFitted(dc, wt, labelAlign, underline, xL, xR, y, charWidth, charHeight, 0.2, text,
                        pen);
    };
    auto value = [&](double y, std::string_view text) {
        WorldTextFitted(dc, wt, valueAlign, underline, xV, kTitleRight, y, charWidth, charHeight,
                        0.2, text, pen);
    };
    // The row positions are baselines, so text hangs from its bottom here; the caller has to set
    // the top alignment again afterwards.
    dc.SetTextAlign(kAlignLeft | kAlignBottom);

    // Row 1: the survey name, on two lines when the break text stands in it.
    // The break text is searched for whole characters only, so a break text
    // such as "\" never cuts a double-byte character of the name in two.
    const std::string& name = s.TitleItem(1);
    const std::string& breakText = s.TitleItem(48);
    // Depends on the break text being set, not on its being found, so a survey name without the
    // break still uses the raised first-line position.
    const bool twoLineLayout = !breakText.empty();
    std::string firstLine = name;
    std::string secondLine;
    bool hasSecondLine = false;
    if (twoLineLayout) {
        TextBefore(firstLine, name, breakText);
        const size_t at = MbcsFind(name, breakText);
        // A break at the very start of the name makes no second line. Otherwise the second line
        // begins with the break text itself.
        if (at != std::string_view::npos && at > 0) {
            secondLine = name.substr(at);
            hasSecondLine = true;
        }
        label(g.yA, kSurveyNameLabel);
        value(g.yA, firstLine);
        if (hasSecondLine) value(g.yB, secondLine);
    } else {
        label(g.y1, kSurveyNameLabel);
        value(g.y1, name);
    }
    const double addedLength = s.TitleNumber(87).f;
    // With `always` the second line's rule is drawn even when the name has no second line, which
    // happens only for underline kind 3.
    auto underlineRow1 = [&](double right, bool always) {
        if (twoLineLayout) {
            Ruled(s, xL, g.yA, right, g.yA);
            if (hasSecondLine || always) Ruled(s, xV, g.yB, right, g.yB);
        } else {
            Ruled(s, xL, g.y1, right, g.y1);
        }
    };
    // Kind 1 runs to the right limit, kind 4 has the fixed length of title item 87 measured from
    // the label's left edge, and kind 3 is handled last because it needs all the value texts.
    if (underline == 1) underlineRow1(kTitleRight, false);
    if (underline == 4) underlineRow1(xL + addedLength, false);

    // Row 2: the project name.
    label(g.y2, kProjectNameLabel);
    value(g.y2, s.TitleItem(2));
    if (underline == 1) Ruled(s, xL, g.y2, kTitleRight, g.y2);
    if (underline == 4) Ruled(s, xL, g.y2, xL + addedLength, g.y2);

    // Row 3: purpose and object of the survey.
    const std::string purpose = s.TitleItem(74) + " " + s.TitleItem(75);
    label(g.y3, kPurposeLabel);
    value(g.y3, purpose);
    if (underline == 1) Ruled(s, xL, g.y3, kTitleRight, g.y3);
    if (underline == 4) Ruled(s, xL, g.y3, xL + addedLength, g.y3);

    if (underline == 3) {
        // The lines end 0.5 mm after the widest value text.
        double widest = 0;
        for (std::string_view text :
             {std::string_view(firstLine), std::string_view(secondLine),
              std::string_view(s.TitleItem(2)), std::string_view(purpose)}) {
            // The extent is in pixels of the font selected now, so slot 1 must still be active;
            // the division brings it to mm.
            widest = std::max(widest, dc.TextExtent(text).cx / wt.HorizontalFactor);
        }
        const double end = xV + 0.5 + widest;
        underlineRow1(end, true);
        Ruled(s, xL, g.y2, end, g.y2);
        Ruled(s, xL, g.y3, end, g.y3);
    }
}

void DrawPrintedSheetPage(SheetState& s, DrawDevice& device, int page) {
    // The flag and the page number must be set before DrawLogSheet, which derives the page's top
    // depth from them.
    s.PrintingFlag = 1;
    s.CurrentPage = page;
    ReachTheTexts(s, device);
    s.SetUpForDevice(device);
    device.SetTransparentBackground(true);
    DrawLogSheet(s);
    s.PrintingFlag = 0;
}

void DrawLogSheet(SheetState& s, const SheetPainters& painters) {
    DrawDevice& dc = *s.Device;
    const FontSpec previousFont = dc.Font();
    const DevColor previousColor = dc.TextColor();
    dc.SetTransparentBackground(true);
    s.FontFailureReported = false;
    s.BoundaryLabels.clear();
    // Comes before the first FindItem, since the item codes tell which column each painter gets.
    s.ReadItemCodes();
    // Nothing is left out of sight until the depth part knows what shows.
    s.SightTop = -std::numeric_limits<double>::infinity();
    s.SightBottom = std::numeric_limits<double>::infinity();

    if (s.PrintingFlag == 1) s.ScreenTopDepth = s.PrintStartDepth;
    s.PageTop = SheetPageTop(s);
    s.PageBottom = s.PageTop + s.DepthPerPage();
    const double T = s.PageTop;
    const double B = s.PageBottom;

    // Title part: the sheet title and the headline rows.
    UseTitlePart(s);
    const HeadlineGeometry g = HeadlineRows(s);
    const SheetFontMetrics titleFont = SelectSheetFont(s, 1, 45);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    WorldTextInRect(dc, s.Transform, 5, g.top, kTitleRight, g.top + titleFont.CharHeight,
                    s.Style().At(0, 1));
    const SheetFontMetrics headline = SelectSheetFont(s, 1);
    DrawHeadlineRows(s, headline.CharWidth, headline.CharHeight);
    // DrawHeadlineRows leaves the bottom alignment set, which would shift the title block's texts.
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    SetStepMetrics(s, headline);
    painters.TitleBlock(s, 0, 0);

    // Column layout.
    const TableNumbers& style = s.Numbers.For(s.Style());
    const int n = LayoutColumnPositions(style, s.ColumnEdgeX);
    // n columns have n + 1 edges. The contractor's name is placed from the last edge, so it can
    // only follow the layout.
    s.ColumnEdgeCount = n + 1;
    s.TurnedHeadingsPresent = HasTurnedHeadings(style, n, 31, 32, 33);
    s.PropertyColumnsPresent = HasPropertyColumns(style);
    DrawContractorName(s);

    const CellNumber& elevation = s.TitleNumber(13);
    // A blank elevation gets its own marker, because 0 is a real elevation.
    s.CollarElevation = elevation.numericStart >= 1 ? elevation.f : kNoElevation;
    const CellNumber& angle = s.TitleNumber(24);
    const double angleValue = angle.f;
    // Only angles above 0.1 and up to 180 count; a blank, 0.05 or 200 all become 0.
    s.Angle = angle.numericStart >= 1 && angleValue > 0.1 && angleValue <= 180 ? angleValue : 0;

    const double headingTop = s.Geometry.HeadingTop;
    // Thirteen evenly spaced lines from the heading's top down to zero: a top of -6 gives -6, -5.5
    // and so on to 0.
    for (int k = 0; k <= 12; ++k) s.HeadingRowY[k] = headingTop + k * (-headingTop / 12);

    // Heading area.
    SetStepMetrics(s, SelectSheetFont(s, 2));
    painters.HeadingFrame(s, 0, 0);
    painters.ColumnHeadings(s, 0, 0);
    if (s.TurnedHeadingsPresent >= 1) {
        // Turned headings need a font of their own, so the same painter runs a second time with a
        // mode above 0.
        SetStepMetrics(s, SelectSheetFont(s, 2, 72, 270));
        painters.ColumnHeadings(s, 0, s.TurnedHeadingsPresent);
    }
    SetStepMetrics(s, SelectSheetFont(s, 8));
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    painters.DirectionBox(s, 0, 0);
    painters.GraphScales(s, 0, 0);
    const SheetFontMetrics qualification = SelectSheetFont(s, 1, 120);
    SetStepMetrics(s, qualification);
    // Kept apart because StepCharHeight is overwritten at the next font change.
    s.QualificationCharHeight = qualification.CharHeight;
    painters.QualificationLabels(s, 0, 0);

    // Depth part: frame, borders, grids, columns.
    UseDepthPart(s);
    s.FindDepthsInSight();
    const double left = s.EdgeX(1);
    const double right = s.EdgeX(s.ColumnEdgeCount);
    // Drawn before the clip is set, as the clip ends at this very depth and could trim the pen's
    // width.
    Framed(s, left, B, right, B);
    ClipToWorldRect(dc, s.Transform, 0, T, s.SheetRightEdgeMm, B);
    painters.DensityClasses(s, 0, 0);
    if (T < 0.001) Ruled(s, left, 0, right, 0);  // the ground surface
    Framed(s, left, T, left, B);
    Framed(s, right, T, right, B);
    // Inner borders only; the first and last edges already have the frame line.
    for (int k = 2; k <= s.ColumnEdgeCount - 1; ++k) Ruled(s, s.EdgeX(k), T, s.EdgeX(k), B);
    const int blowRow = s.FindItem(3104);
    // The check comes before the edges are read, since FindItem may have found no such column. A
    // column from 40 to 60 mm gets lines at 45, 50 and 55.
    if (s.ColumnDrawable(blowRow)) {
        // The blow counts per 10 cm stand in the first three quarters.
        const double x0 = s.EdgeX(blowRow);
        const double quarter = (s.EdgeX(blowRow + 1) - x0) / 4;
        for (int q = 1; q <= 3; ++q) Ruled(s, x0 + q * quarter, T, x0 + q * quarter, B);
    }

    SetStepMetrics(s, SelectSheetFont(s, 4));
    // Called even when no column carries this code, unlike the steps that go through RunStep.
    painters.ObservationColumn(s, s.FindItem(1024), 0);

    const SheetFontMetrics body = SelectSheetFont(s, 3);
    SetStepMetrics(s, body);
    // The body font's size is kept for the whole depth part, while the step metrics change with
    // each font.
    s.CharWidth = body.CharWidth;
    s.CharHeight = body.CharHeight;
    dc.SetTextAlign(kAlignRight | kAlignTop);
    s.GridColor76 = s.SheetColorValue(kGridStandardColor);
    s.GridColor77 = s.SheetColorValue(kNGridFineColor);
    s.GridColor78 = s.SheetColorValue(kCoreGridFineColor);
    // Grids go down before the columns so that curves and texts lie on top of them.
    DrawGrids(s);

    dc.SetTextAlign(kAlignRight | kAlignTop);
    s.ElevationRow = s.FindItem(1002);
    s.DepthRow = s.FindItem(1003);
    for (const SheetStep& step : painters.Columns) RunStep(s, step);

    DrawFreeNotes(s, s.CurrentPage, T, B, s.Tables->FreeNoteAreaHeight);
    DrawPageFooter(s, s.CurrentPage, T, s.Tables->FreeNoteAreaHeight);

    SetStepMetrics(s, SelectSheetFont(s, 5));
    painters.LoggingDataGraph(s, s.FindItem(3501), 1);

    dc.SelectFont(previousFont);
    dc.SetTextColor(previousColor);
    // Marks the codes as unread, so that a lookup after this page does not count on the codes of
    // this one.
    s.ItemCodesRead = false;
    s.BoundaryLabels.clear();
    s.SightTop = -std::numeric_limits<double>::infinity();
    s.SightBottom = std::numeric_limits<double>::infinity();
}
