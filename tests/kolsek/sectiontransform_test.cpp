// The section transform, the section primitives and the paging rules.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/recordingdevice.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionprimitives.h"
#include "kolsek/core/sectionrenderer.h"
#include "kolsek/core/sectiontransform.h"

namespace {

SectionTransform Transform96(int distanceScale = 100, int depthScale = 100) {
    SectionTransform st;
    st.SetDevice(96, 96, distanceScale, depthScale, 10, 10);
    return st;
}

TEST(SectionTransform, TenMetresAreTenCentimetresAtOneToHundred) {
    const SectionTransform st = Transform96();
    EXPECT_NEAR(st.HorizontalFactor, 3.7795, 1e-4);
    // Two borings 10 m apart (100 x units) and two elevations 10 m apart.
    EXPECT_EQ(st.XToDevice(100) - st.XToDevice(0), 378);  // 415.7 - 37.8, each truncated
    EXPECT_EQ(st.YToDevice(10) - st.YToDevice(0), 378);
    // The page's left edge and top fall on the margins.
    EXPECT_EQ(st.XToDevice(0), 37);
    EXPECT_EQ(st.YToDevice(0), 37);
}

TEST(SectionTransform, OriginsMoveThePageAndFarPointsAreHeldAtTheLimit) {
    SectionTransform st = Transform96();
    st.XOrigin = -680;  // page starting at 68 m
    st.YOrigin = 5;     // top at elevation 5
    EXPECT_EQ(st.XToDevice(680), 37);
    EXPECT_EQ(st.YToDevice(-5), 37);
    EXPECT_EQ(st.XToDevice(1e9), 32767);
    EXPECT_EQ(st.XToDevice(-1e9), -32767);
    EXPECT_EQ(st.YToDevice(-1e9), -32767);
    EXPECT_EQ(st.YToDevice(std::nan("")), 0);
    // A measuring transform holds only what lies past 2^29 pixels: 1,200 m
    // above the page's top at 1:100 and 96 dpi is where it lies.
    st.DeviceLimit = kMeasuringDeviceLimit;
    EXPECT_EQ(st.YToDevice(-1205), -45316);
    EXPECT_EQ(st.XToDevice(1e12), 1 << 29);
}

TEST(SectionTransform, PatternCoordinatesLandOnTheSamePixels) {
    SectionTransform st = Transform96(200, 250);
    st.XOrigin = -123.4;
    st.YOrigin = 7.3;
    const WorldTransform wt = SectionPatternWorld(st);
    for (double x : {123.4, 150.0, 201.37, 333.3}) {
        EXPECT_EQ(wt.XToDevice(PatternWorldX(st, x)), st.XToDevice(x)) << x;
    }
    for (double y : {-7.3, -2.0, 0.55, 13.21}) {
        EXPECT_EQ(wt.DepthToDevice(PatternWorldY(st, y)), st.YToDevice(y)) << y;
    }
}

// Each axis keeps its own scale and margin, the pattern transform and the
// mouse's way back included; lengths beyond what an int holds are held to it.
TEST(SectionTransform, EachAxisKeepsItsScaleAndMargin) {
    SectionTransform st;
    st.SetDevice(96, 96, 200, 500, 10, 20);
    st.XOrigin = -50;
    st.YOrigin = 3;
    EXPECT_NEAR(st.HorizontalFactor, 100.0 / 200 * 96 / 25.4, 1e-9);
    EXPECT_NEAR(st.VerticalFactor, 1000.0 / 500 * 96 / 25.4, 1e-9);
    EXPECT_EQ(st.XToDevice(50), 37);  // the left margin, 10 mm
    EXPECT_EQ(st.YToDevice(-3), 75);  // the top margin, 20 mm
    for (const double x : {-12.5, 50.0, 377.7}) {
        EXPECT_NEAR(st.DeviceToX(st.XToDevice(x)), x, 1 / st.HorizontalFactor) << x;
    }
    for (const double y : {-3.0, 0.4, 28.25}) {
        EXPECT_NEAR(st.DeviceToY(st.YToDevice(y)), y, 1 / st.VerticalFactor) << y;
    }
    const WorldTransform wt = SectionPatternWorld(st);
    for (const double x : {50.0, 61.3}) EXPECT_EQ(wt.XToDevice(PatternWorldX(st, x)), st.XToDevice(x));
    for (const double y : {-3.0, 7.77}) EXPECT_EQ(wt.DepthToDevice(PatternWorldY(st, y)), st.YToDevice(y));
    EXPECT_EQ(st.WidthToDevice(1e12), INT_MAX);
    EXPECT_EQ(st.HeightToDevice(-1e12), -INT_MAX);
    EXPECT_EQ(st.WidthToDevice(std::nan("")), 0);
    EXPECT_EQ(st.WidthToDevice(-10), -18);  // truncated toward zero
}

TEST(SectionTransform, PaperLengthsAndSpans) {
    const SectionTransform st = Transform96(200, 500);
    EXPECT_DOUBLE_EQ(st.PaperMmToSectionX(1.2), 2.4);
    EXPECT_DOUBLE_EQ(st.PaperMmToSectionY(4), 2.0);
    EXPECT_EQ(SpanPerPage(100, 420, 10), 40);
    EXPECT_EQ(SpanPerPage(200, 297, 10), 55);
    EXPECT_EQ(SpanPerPage(100, 15, 10), 0);  // paper narrower than its margins
}

TEST(SectionTransform, LinearMap) {
    EXPECT_DOUBLE_EQ(LinearMap(0.5, 0, 1, 10, 30), 20);
    EXPECT_DOUBLE_EQ(LinearMap(2, 0, 1, 10, 30), 50);
    EXPECT_DOUBLE_EQ(LinearMap(0.5, 1, 1 + 1e-7, 10, 30), 0);
}

TEST(SectionPrimitives, LineWidthsAndPolylinePoints) {
    const SectionTransform st = Transform96();
    RecordingDevice dc;
    SectionLine(dc, st, 0, 0, 10, 10, kPenSolid, 0, 0);
    EXPECT_TRUE(dc.Records().empty()) << "a section line of width 0 draws nothing";
    SectionDevLine(dc, 1, 2, 30, 40, kPenSolid, 0, 0xFF);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].pen.width, 1) << "the device line of width 0 is one pixel";
    dc.Clear();
    SectionDevPolyline(dc, {{1, 1}}, kPenSolid, 1, 0);
    EXPECT_TRUE(dc.Records().empty());
    SectionRectOutline(dc, st, 0, 0, 10, 1, kPenSolid, 2, 0);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].kind, RecordKind::Polyline);
    EXPECT_EQ(dc.Records()[0].points.size(), 5u);
    EXPECT_EQ(dc.Records()[0].points.front(), dc.Records()[0].points.back());
}

TEST(SectionPrimitives, PolygonHatchesZeroToFiveElseSolid) {
    struct Case {
        int hatch;
        int expected;
    };
    for (const Case c : {Case{0, kHatchHorizontal}, Case{3, kHatchBackwardDiagonal},
                         Case{5, kHatchDiagonalCross}, Case{6, kHatchSolid},
                         Case{-1, kHatchSolid}}) {
        RecordingDevice dc;
        SectionDevPolyPolygon(dc, {{{0, 0}, {10, 0}, {10, 10}}}, c.hatch, 0x0000FF);
        ASSERT_EQ(dc.Records().size(), 1u) << c.hatch;
        EXPECT_EQ(dc.Records()[0].brush.hatch, c.expected) << c.hatch;
        EXPECT_EQ(dc.Records()[0].brush.color, 0x0000FFu);
        EXPECT_EQ(dc.Records()[0].pen, (DevPen{kPenSolid, 1, 0}));
    }
}

TEST(SectionPrimitives, FontFailureIsToldAndKeepsTheFont) {
    RecordingDevice dc;
    RecordingSink sink;
    EXPECT_TRUE(CreateSectionFont(dc, 0xFF, 20, "IPAGothic", 30, true, &sink));
    EXPECT_EQ(dc.Font().escapement, 300);
    EXPECT_TRUE(dc.Font().underline);
    EXPECT_EQ(dc.TextColor(), 0xFFu);
    dc.FailFonts(true);
    EXPECT_FALSE(CreateSectionFont(dc, 0xFF00, 40, "x", 0, false, &sink));
    EXPECT_EQ(dc.Font().height, 20);
    EXPECT_EQ(dc.TextColor(), 0xFFu);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Can't create font");
}

TEST(SectionPaging, PageCounts) {
    struct Case {
        double last;
        int start, perPage, overlap, pages;
    };
    for (const Case c : {Case{78, -2, 40, 0, 3}, Case{38, -2, 40, 0, 2}, Case{0, -2, 40, 0, 1},
                         Case{100, 0, 40, 40, 1}, Case{100, 0, 40, 50, 1}, Case{100, 0, 0, 0, 1},
                         Case{-50, 0, 40, 0, 1}, Case{68, -2, 40, 5, 3},
                         // A page more only for a figure within a hundredth of a page of its edge.
                         Case{60, -2, 40, 0, 2}, Case{77.7, -2, 40, 0, 3}, Case{77.5, -2, 40, 0, 2}}) {
        EXPECT_EQ(SectionPageCount(c.last, c.start, c.perPage, c.overlap), c.pages)
            << c.last << " " << c.start << " " << c.perPage << " " << c.overlap;
    }
}

// Borings at 0, 35, 70 and 100 m, ground 12 m, 30 m deep; a dummy row at
// 110 m. They have no frames: each covers its flag, which reaches 2.165 m to
// the right at 1:100, and its marks, 0.0774 m to the left.
// Sketch layer 1 drawn as a line through points 1, 2, ... at `points`.
void SketchLineThrough(SectionState& s, std::initializer_list<SketchPoint> points) {
    std::string outline;
    int n = 0;
    for (const SketchPoint& p : points) {
        s.Points[++n] = p;
        outline += FormatInt(n) + ",";
    }
    s.Layers.At(1, 1) = "1";
    s.Layers.At(1, 3) = "1";
    s.Layers.At(1, 4) = "1";
    s.Layers.At(1, 5) = outline;
}

SectionState FourBorings() {
    SectionState state;
    BoringTable& b = state.Borings;
    b.At(0, 1) = "0";
    const char* distances[] = {"0", "35", "70", "100"};
    for (int row = 1; row <= 4; ++row) {
        b.At(row, 1) = distances[row - 1];
        b.At(row, 2) = "log.kvw";
        b.At(row, 7) = "12.00";
        b.At(row, 8) = "30.00";
    }
    b.At(5, 1) = "110";
    return state;
}

// 18 m and 26 m a page from -2 m and 17 m: A4 portrait at 1:100.
SectionSettingsLine A4Line() {
    SectionSettingsLine line;
    line.PageStartDistance = -2;
    line.DistancePerPage = 18;
    line.FigureTopElevation = 17;
    line.DepthPerPage = 26;
    return line;
}

TEST(SectionPaging, PrintPlanCoversEveryRowFromTopToBottom) {
    struct Case {
        const char* name;
        int start, perPage, overlap;
        double top;
        int depthPerPage, depthOverlap;
        double firstLeft;
        int columns;
        double firstTop;
        int bands;
    };
    const Case cases[] = {
        // 18 m and 26 m a page (A4 portrait at 1:100): the figure from 17 m
        // down to -18 m takes two bands; the ruler at 110 m that closes the
        // section lies a page after the last boring's and is printed there.
        {"AsSetUp", -2, 18, 0, 17, 26, 0, -2, 7, 17, 2},
        // A page start after the figure's beginning moves back to the whole
        // metre before it; one far before prints the columns that hold it.
        {"StartAfterTheRows", 500, 18, 0, 17, 26, 0, -1, 7, 17, 2},
        {"StartFarBefore", -2000, 18, 0, 17, 26, 0, -2, 7, 17, 2},
        // A figure top a page or more above the figure, or below its top,
        // prints from the whole metre above the flags' top (15.05 m).
        {"TopFarAbove", -2, 18, 0, 9999, 26, 0, -2, 7, 16, 2},
        {"TopBelowTheGround", -2, 18, 0, 0, 26, 0, -2, 7, 16, 2},
        // An overlap as long as the page steps by the whole page.
        {"OverlapNotBelowThePage", -2, 18, 18, 17, 26, 30, -2, 7, 17, 2},
        // Pages from -2, 33, 68 and 103 m: the ruler lies on the fourth.
        {"Overlaps", -2, 40, 5, 17, 26, 6, -2, 4, 17, 2},
    };
    SectionState state = FourBorings();
    for (const Case& c : cases) {
        SectionSettingsLine line;
        line.PageStartDistance = c.start;
        line.DistancePerPage = c.perPage;
        line.DistanceOverlap = c.overlap;
        line.FigureTopElevation = c.top;
        line.DepthPerPage = c.depthPerPage;
        line.DepthOverlap = c.depthOverlap;
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(plan.firstLeft, c.firstLeft);
        EXPECT_EQ(plan.columns, c.columns);
        EXPECT_DOUBLE_EQ(plan.firstTop, c.firstTop);
        EXPECT_EQ(plan.bands, c.bands);
        // Every page of the grid prints, band by band and left to right.
        ASSERT_EQ(plan.Pages(), c.columns * c.bands);
        for (int page = 1; page <= plan.Pages(); ++page) {
            EXPECT_DOUBLE_EQ(plan.LeftOf(page),
                             plan.firstLeft + ((page - 1) % c.columns) * plan.columnStep);
            EXPECT_DOUBLE_EQ(plan.TopOf(page),
                             plan.firstTop - ((page - 1) / c.columns) * plan.bandStep);
        }
        // Each boring and the ruler at 110 m lie on a printed page.
        const auto onAPage = [&](double x) {
            for (int page = 1; page <= plan.columns; ++page) {
                if (plan.LeftOf(page) <= x && x < plan.LeftOf(page) + c.perPage) return true;
            }
            return false;
        };
        for (int row = 1; row <= 5; ++row)
            EXPECT_TRUE(onAPage(AtoF(state.Borings.At(row, 1)))) << row;
        EXPECT_GE(plan.TopOf(1), 12.0);
        EXPECT_LE(plan.TopOf(plan.Pages()) - c.depthPerPage, -18.0);
        // Pages past either end are the first and the last.
        EXPECT_DOUBLE_EQ(plan.LeftOf(0), plan.LeftOf(1));
        EXPECT_DOUBLE_EQ(plan.TopOf(plan.Pages() + 1), plan.TopOf(plan.Pages()));
    }
    // The deepest boring, not the first, sets the last band.
    SectionState deeper = FourBorings();
    deeper.Borings.At(3, 8) = "60.00";
    SectionSettingsLine line;
    line.PageStartDistance = -2;
    line.DistancePerPage = 18;
    line.FigureTopElevation = 17;
    line.DepthPerPage = 26;
    EXPECT_EQ(PlanSectionPrint(deeper, line).bands, 3);
}

// A printed section is taped together from its pages: every page of the
// grid prints, also one under a shallow boring, there only because a deep
// one needs another band, or one between borings far apart, which hold only
// elevation lines and rulers. With 26 m a band from 17 m the bands end at -9,
// -35 and -61 m.
TEST(SectionPaging, EveryPageOfTheGridPrints) {
    struct Case {
        const char* name;
        std::function<void(SectionState&)> edit;
        int perPage;
        int columns, bands;
    };
    const Case cases[] = {
        {"DeepBoringUnderTheFirstColumn", [](SectionState& s) { s.Borings.At(1, 8) = "60.00"; }, 40,
         3, 3},
        {"DeepBoringUnderTheLastColumn", [](SectionState& s) { s.Borings.At(4, 8) = "60.00"; }, 40,
         3, 3},
        {"BoringsFarApart",
         [](SectionState& s) {
             s.Borings.At(2, 2) = "";
             s.Borings.At(3, 2) = "";
         },
         18, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionState state = FourBorings();
        c.edit(state);
        SectionSettingsLine line;
        line.PageStartDistance = -2;
        line.DistancePerPage = c.perPage;
        line.FigureTopElevation = 17;
        line.DepthPerPage = 26;
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        EXPECT_EQ(plan.columns, c.columns);
        EXPECT_EQ(plan.bands, c.bands);
        EXPECT_EQ(plan.Pages(), c.columns * c.bands);
        EXPECT_TRUE(plan.far.empty());
    }
}

// What stands more than a page beyond the rows is printed on the grid's
// pages it reaches, after the figure's 7 x 2 pages (from -2 m by 18 m, from
// 17 m by 26 m), and on no page between that would carry nothing. Within a
// page of the rows, it is the figure's and widens its grid.
TEST(SectionPaging, WhatStandsFarPrintsOnlyThePagesItReaches) {
    struct Cell {
        int column;  // from the figure's first
        int band;
    };
    struct Case {
        const char* name;
        std::function<void(SectionState&)> edit;
        int columns, bands;
        std::vector<Cell> beyond;  // the pages after the figure's, in print order
        std::vector<FarFromFigure::Kind> far;
    };
    using K = FarFromFigure::Kind;
    const Case cases[] = {
        // A note 40 m after the ruler at 110 m and 80 m below the borings'
        // bottom: the page from 142 m down from -87 m holds it.
        {"ANoteFarAfterAndBelow", [](SectionState& s) { s.Notes[1] = TitleNote{1500, 100, "note", "1"}; },
         7, 2, {{8, 4}}, {K::Note}},
        // One 16 m after the ruler and 20 m below the bottom, within a page:
        // the figure's grid takes it in, a column and a band more.
        {"ANoteWithinAPage", [](SectionState& s) { s.Notes[1] = TitleNote{1260, 38, "note", "1"}; },
         8, 3, {}, {}},
        // The fonts have no size: a note's text is the smallest cell the
        // device makes, 0.056 m high and 1.13 m wide at 1:100. Within a page
        // (26 m) below the borings' bottom at -18 m it is the figure's, in a
        // third band; beyond it, it is printed on the page of the band just
        // below the figure.
        {"ANoteWithinAPageBelow",
         [](SectionState& s) { s.Notes[1] = TitleNote{500, 43.94, "note", "1"}; }, 7, 3, {}, {}},
        {"ANoteMoreThanAPageBelow",
         [](SectionState& s) { s.Notes[1] = TitleNote{500, 44, "note", "1"}; }, 7, 2, {{2, 2}},
         {K::Note}},
        // Within a page (18 m) after the ruler's labels at 110.09 m, and
        // beyond it: on the column just right of the figure.
        {"ANoteWithinAPageAfter",
         [](SectionState& s) { s.Notes[1] = TitleNote{1279.7, 0, "note", "1"}; }, 8, 2, {}, {}},
        {"ANoteMoreThanAPageAfter",
         [](SectionState& s) { s.Notes[1] = TitleNote{1279.8, 0, "note", "1"}; }, 7, 2, {{7, 0}},
         {K::Note}},
        // A sketch line from -10.5 m and 10 m up to 400 m and 40 m down,
        // longer than a measuring device holds at its finest: the pages its
        // ends stand on, the one before the figure and the one from 394 m
        // down from -35 m; not the 17 it only crosses between.
        {"ASketchLineFarAlong",
         [](SectionState& s) { SketchLineThrough(s, {{-105, -10}, {4000, 40}}); },
         7, 2, {{-1, 0}, {22, 2}}, {K::Point}},
        // Its end on the edge at 394 m: the line's pen reaches both pages.
        {"ASketchLineFarAlongToAPageEdge",
         [](SectionState& s) { SketchLineThrough(s, {{-105, -10}, {3940, 40}}); },
         7, 2, {{-1, 0}, {21, 2}, {22, 2}}, {K::Point}},
        // A sketch line down a valley to -300 m, 1 m across: the page of its
        // end, the band from -295 m, not the ten down to it.
        {"ASketchLineDownADeepValley",
         [](SectionState& s) { SketchLineThrough(s, {{500, -10}, {510, 300}}); },
         7, 2, {{2, 12}}, {K::Point}},
        // Its end a thousand times as deep: still one page.
        {"ASketchLineDownToMinus300Km",
         [](SectionState& s) { SketchLineThrough(s, {{500, -10}, {510, 300000}}); },
         7, 2, {{2, 11539}}, {K::Point}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionState state = FourBorings();
        c.edit(state);
        const SectionPrintPlan plan = PlanSectionPrint(state, A4Line());
        EXPECT_EQ(plan.columns, c.columns);
        EXPECT_EQ(plan.bands, c.bands);
        const int figure = c.columns * c.bands;
        ASSERT_EQ(plan.Pages(), figure + static_cast<int>(c.beyond.size()));
        // The figure's pages first, as a grid; then the far ones in their places.
        EXPECT_DOUBLE_EQ(plan.LeftOf(figure), plan.firstLeft + (c.columns - 1) * 18);
        EXPECT_DOUBLE_EQ(plan.TopOf(figure), plan.firstTop - (c.bands - 1) * 26);
        for (size_t k = 0; k < c.beyond.size(); ++k) {
            const int page = figure + 1 + static_cast<int>(k);
            EXPECT_DOUBLE_EQ(plan.LeftOf(page), plan.firstLeft + c.beyond[k].column * 18) << page;
            EXPECT_DOUBLE_EQ(plan.TopOf(page), plan.firstTop - c.beyond[k].band * 26) << page;
        }
        std::vector<FarFromFigure::Kind> kinds;
        for (const FarFromFigure& far : plan.far) kinds.push_back(far.kind);
        EXPECT_EQ(kinds, c.far);
    }
}

// What stands far is named for the user to find: the note with its text,
// the point with its number, each where it stands; after ten, how many more.
TEST(SectionPaging, WhatStandsFarIsNamedWithWhereItStands) {
    SectionState state = FourBorings();
    const SectionSettingsLine line = A4Line();
    state.Notes[3] = TitleNote{50100, -515, "A-A断面", "1"};
    state.Points[7] = SketchPoint{500, 4485};
    SectionPrintPlan plan = PlanSectionPrint(state, line);
    EXPECT_EQ(FarFromFigureText(state, plan),
              "標題記事 3 「A-A断面」 (距離 5010.00 m, 標高 515.00 m)\n"
              "作図点 7 (距離 50.00 m, 標高 -4485.00 m)");
    for (int n = 1; n <= 12; ++n) state.Points[n] = SketchPoint{50000.0 + n, 0};
    plan = PlanSectionPrint(state, line);
    const std::string told = FarFromFigureText(state, plan);
    EXPECT_EQ(told.substr(told.rfind('\n') + 1), "ほか 3 件");
    // Nothing far, nothing told.
    EXPECT_EQ(FarFromFigureText(FourBorings(), PlanSectionPrint(state = FourBorings(), line)), "");
}

// The ruler that closes the section is printed whole, on a page of its own
// where it stands apart from the borings: as far as the view counts its
// pages (a page more when it stands within a hundredth of a page of an
// edge), and on while its ticks and labels reach further.
TEST(SectionPaging, TheClosingRulerIsPrintedWhole) {
    struct Case {
        const char* name;
        const char* ruler;
        int start, perPage;
        double labelPoints;  // the ruler's font; 0: its labels take no room
        int columns;
    };
    const Case cases[] = {
        // 70 m a page from -2 m: the ruler at 90 m on the second page.
        {"OnTheNextPage", "90", -2, 70, 0, 2},
        {"OnTheLastBoringsPage", "65", -2, 70, 0, 1},
        // Pages from -4 m, 19 m a page: the sixth ends at 110 m.
        {"OnThePagesEdge", "110", -4, 19, 0, 7},
        {"WithinAHundredthOfThePagesEdge", "109.85", -4, 19, 0, 7},
        // Its ticks end 0.05 m right of it, before the edge; labels of 9
        // points reach 0.41 m right of it at 1:100, past the edge.
        {"ItsTicksBeforeTheEdge", "109.7", -4, 19, 0, 6},
        {"ItsLabelsPastTheEdge", "109.7", -4, 19, 9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionState state = FourBorings();
        const char* distances[] = {"0", "20", "40", "60"};
        for (int row = 1; row <= 4; ++row) state.Borings.At(row, 1) = distances[row - 1];
        state.Borings.At(5, 1) = c.ruler;
        state.Fonts[2].Size = c.labelPoints;
        SectionSettingsLine line;
        line.RulerTop = 10;
        line.RulerBottom = -10;
        line.RulerStep = 5;
        line.PageStartDistance = c.start;
        line.DistancePerPage = c.perPage;
        line.FigureTopElevation = 17;
        line.DepthPerPage = 50;
        EXPECT_EQ(PlanSectionPrint(state, line).columns, c.columns);
    }
}

// Without a boring the sketch and the title notes are the figure: with no
// row at all, the pages reach a note as they reach a boring; beside rulers
// alone, the bands start at the note, not at the rulers' titles 20 m above
// it, and run down to the sketch below the rulers.
TEST(SectionPaging, WithoutABoringTheSketchAndTheNotesAreTheFigure) {
    SectionSettingsLine line;
    line.PageStartDistance = -2;
    line.DistancePerPage = 18;
    line.FigureTopElevation = 17;
    line.DepthPerPage = 26;
    SectionState bare;
    bare.Notes[1] = TitleNote{50, -40, "note", "1"};
    SectionPrintPlan plan = PlanSectionPrint(bare, line);
    EXPECT_TRUE(plan.hasTop);
    EXPECT_DOUBLE_EQ(plan.firstLeft, -2);
    EXPECT_EQ(plan.columns, 1);
    EXPECT_DOUBLE_EQ(plan.firstTop, 40);
    EXPECT_EQ(plan.bands, 1);

    SectionState rulers;
    rulers.Borings.At(0, 1) = "0";
    rulers.Borings.At(1, 1) = "30";
    line.RulerTop = 40;
    line.RulerBottom = -20;
    line.RulerStep = 10;
    rulers.Notes[1] = TitleNote{50, -20, "note", "1"};
    // Down to -40 m, within a page of the rulers' bottom.
    SketchLineThrough(rulers, {{0, 0}, {300, 40}});
    plan = PlanSectionPrint(rulers, line);
    EXPECT_DOUBLE_EQ(plan.firstTop, 20);
    EXPECT_EQ(plan.bands, 3);  // down to -6, -32 and -58 m
    EXPECT_TRUE(plan.far.empty());
}

// The pages follow the sketch and the notes as the editors and the mouse
// change them in memory, the main work file as it was.
TEST(SectionPaging, ThePagesFollowTheSketchAsItChanges) {
    SectionState state = FourBorings();
    const SectionSettingsLine line = A4Line();
    SketchLineThrough(state, {{0, 0}, {1000, 0}, {1250, 0}, {2000, 0}});
    state.Layers.At(1, 5) = "1,2,";
    EXPECT_EQ(PlanSectionPrint(state, line).Pages(), 7 * 2);  // to the ruler at 110 m
    state.Layers.At(1, 5) = "1,2,3,";
    EXPECT_EQ(PlanSectionPrint(state, line).Pages(), 8 * 2);  // to 125 m, within a page: a column more
    // On to 200 m, more than a page beyond the rows: after the figure's, the
    // pages its points at 125 m and 200 m stand on, from 124 m and 196 m,
    // not the three between that the line only crosses.
    state.Layers.At(1, 5) = "1,2,3,4,";
    EXPECT_EQ(PlanSectionPrint(state, line).Pages(), 7 * 2 + 2);
    state.Points[4] = SketchPoint{};
    EXPECT_EQ(PlanSectionPrint(state, line).Pages(), 8 * 2);
    state.Notes[1] = TitleNote{2000, 0, "note", "1"};
    EXPECT_EQ(PlanSectionPrint(state, line).Pages(), 8 * 2 + 1);
}

// The bands start where the borings' flags lie whole; rulers that stand
// apart from the borings widen the grid, not its bands: from 40 m they would
// start the print 23 m above the stored top of 17 m.
TEST(SectionPaging, RulersStandingApartMoveNoBand) {
    SectionState state = FourBorings();
    state.Borings.At(1, 1) = "10";
    SectionSettingsLine line;
    line.RulerTop = 40;
    line.RulerBottom = -20;
    line.RulerStep = 10;
    line.PageStartDistance = -2;
    line.DistancePerPage = 40;
    line.FigureTopElevation = 17;
    line.DepthPerPage = 26;
    const SectionPrintPlan plan = PlanSectionPrint(state, line);
    EXPECT_DOUBLE_EQ(plan.firstTop, 17);
    EXPECT_EQ(plan.bands, 2);
    EXPECT_EQ(plan.columns, 3);
}

// A section of 25 borings: its last boring, the deepest, gets the band that
// holds its bottom, and the ruler that closes it (row 26) the page it stands on.
TEST(SectionPaging, TheTwentyFifthBoringAndTheRulerAfterIt) {
    SectionState state;
    BoringTable& b = state.Borings;
    b.At(0, 1) = "0";
    for (int row = 1; row <= kMaxBorings; ++row) {
        b.At(row, 1) = FormatInt(4 * row);
        b.At(row, 2) = "log.kvw";
        b.At(row, 7) = "12.00";
        b.At(row, 8) = "20.00";
    }
    b.At(kMaxBorings, 8) = "40.00";
    b.At(kBoringLastRow, 1) = "110.00";
    SectionSettingsLine line;
    line.PageStartDistance = -2;
    line.DistancePerPage = 36;
    line.FigureTopElevation = 17;
    line.DepthPerPage = 30;
    // Bands from 17 m end at -13 and -43 m: the last boring's bottom at -28 m
    // needs the second. Pages from -2, 34, 70 and 106 m: the last boring
    // with its flag lies on the third, the ruler on the fourth.
    SectionPrintPlan plan = PlanSectionPrint(state, line);
    EXPECT_EQ(plan.bands, 2);
    EXPECT_EQ(plan.columns, 4);
    b.At(kMaxBorings, 8) = "20.00";
    plan = PlanSectionPrint(state, line);
    EXPECT_EQ(plan.bands, 1);
    EXPECT_EQ(plan.columns, 4);
}

// A boring's flag stands 18 mm high with its line 25 mm long at 30 degrees
// (the fixture's fonts have no size, so no text reaches past the line): its
// top lies 30.5 mm above the ground on the paper, 3.05 m at 1:100, 9.15 m at
// 1:300, 15.25 m at 1:500. A print starts at the figure top while that holds
// the flag, and else at the whole metre above it.
TEST(SectionPaging, PrintsStartWhereTheFlagsAreWhole) {
    struct Case {
        int scale;
        double top;
        double firstTop;
    };
    const Case cases[] = {
        {100, 17, 17},  // 5 m above the ground, as placing the logs sets it
        {300, 17, 22}, {500, 17, 28},
        {300, 22, 22},  // a top that holds the flag stays
        {300, 21, 22},  // one just below the flag's top does not
        {300, 71, 71},  // nor one a page or more above it
        {300, 72.2, 22},
    };
    SectionState state = FourBorings();
    for (const Case& c : cases) {
        SectionSettingsLine line;
        line.DistanceScale = c.scale;
        line.DepthScale = c.scale;
        line.PageStartDistance = -10;
        line.DistancePerPage = 120;
        line.FigureTopElevation = c.top;
        line.DepthPerPage = 50;
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        SCOPED_TRACE(testing::Message() << "1:" << c.scale << " top " << c.top);
        EXPECT_DOUBLE_EQ(plan.firstTop, c.firstTop);
        EXPECT_NEAR(plan.figureTop, 12 + 30.5 * c.scale / 1000, 1e-4);
        // The bands reach down to the deepest bottom, -18 m.
        EXPECT_LE(plan.TopOf(plan.Pages()) - line.DepthPerPage, -18.0);
        EXPECT_GT(plan.TopOf(plan.Pages()), -18.0);
    }
}

TEST(SectionPaging, PrintPlanOfNumbersBeyondReachIsBounded) {
    SectionState state = FourBorings();
    BoringTable& borings = state.Borings;
    SectionSettingsLine line;
    line.DistancePerPage = 18;
    line.DepthPerPage = 26;
    line.FigureTopElevation = 17;
    // A boring at a distance beyond reason takes no place: the print is that
    // of the other rows.
    for (const char* far : {"1e300", "2147483648", "50000.01"}) {
        borings.At(4, 1) = far;
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        EXPECT_EQ(plan.columns, 7) << far;
        EXPECT_EQ(plan.Pages(), 7 * 2) << far;
    }
    // A title note or sketch point beyond the section's reach (told when
    // the file opens) takes no place: no page that would carry nothing.
    borings.At(4, 1) = "100";
    for (const TitleNote& note :
         {TitleNote{1e300, -10, "far", "1"}, TitleNote{1.0000001e8, -10, "far", "1"},
          TitleNote{50, 1e300, "deep", "1"}, TitleNote{50, 1.0000001e7, "deep", "1"}}) {
        state.Notes[1] = note;
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        EXPECT_EQ(plan.Pages(), 7 * 2) << note.x << " " << note.y;
        EXPECT_TRUE(plan.far.empty()) << note.x << " " << note.y;
    }
    // At the reach it stands on the page there: 10,000 km along, or down,
    // from 17 m by 26 m a band, the band from -9,999,999 m.
    state.Notes[1] = TitleNote{1e8, -10, "far", "1"};
    SectionPrintPlan plan = PlanSectionPrint(state, line);
    EXPECT_EQ(plan.Pages(), 7 * 2 + 1);
    EXPECT_DOUBLE_EQ(plan.LeftOf(plan.Pages()), plan.firstLeft + 555555 * 18.0);
    state.Notes[1] = TitleNote{50, 1e7, "deep", "1"};
    plan = PlanSectionPrint(state, line);
    EXPECT_EQ(plan.Pages(), 7 * 2 + 1);
    EXPECT_DOUBLE_EQ(plan.TopOf(plan.Pages()), 17 - 384616 * 26.0);
    state.Notes[1] = TitleNote{};
    // A sketch line from 9,000 m up to beyond reach down: the point beyond
    // reach is left out of the line, as the drawing leaves it out, and the
    // one point left draws no line to print.
    SketchLineThrough(state, {{50, -9000}, {50, 1e300}});
    const SectionPrintPlan sketched = PlanSectionPrint(state, line);
    EXPECT_EQ(sketched.Pages(), 7 * 2);
    EXPECT_TRUE(std::isfinite(sketched.TopOf(sketched.Pages())));
    state.Layers.At(1, 1).clear();
    // A 30 km section of borings 15 km apart, each gap 834 pages of 18 m:
    // from the whole metre before the first boring's marks to the last
    // one's flag.
    borings.At(2, 1) = "15000";
    borings.At(3, 1) = "22000";
    borings.At(4, 1) = "30000";
    borings.At(5, 1) = "30010";
    EXPECT_EQ(PlanSectionPrint(state, line).columns, 1668);
    // A page start far before the figure counts from the figure's column:
    // at 1 m a page, from -1 m to the ruler at 110 m.
    state = FourBorings();
    line.PageStartDistance = -2147483647;
    line.DistancePerPage = 1;
    plan = PlanSectionPrint(state, line);
    EXPECT_DOUBLE_EQ(plan.firstLeft, -1);
    EXPECT_EQ(plan.columns, 112);
}

// Borings stand together along the section while a print could hold the
// pages between them: 1,000 columns, 18 km at 18 m a page, between the
// flag of the boring at 70 m, 2.165 m to its right, and the marks of the
// last, 0.0774 m to its left. Beyond that, the last boring and the ruler 10
// m after it are printed on pages of their own after the figure, each told
// by its distance. Down the section, a boring more than a page (26 m) above
// or below the rest (30 m deep from 12 m, flags 3.05 m high) stands apart by
// its elevation, unless the elevation lines, which run across the figure,
// reach both. The gap down goes by the page's depth, not by the step from
// band to band: with pages of 40 m overlapping by 10 m, a boring 39.95 m
// below the rest stands with them, one 40.05 m below apart.
TEST(SectionPaging, BoringsStandTogetherOrApart) {
    struct Case {
        const char* name;
        const char* distance;  // of the last boring
        const char* elevation;
        int rulerBottom;  // of the elevation lines, 1 m apart from 0 m
        int columns, bands;
        std::vector<int> apart;  // the rows told, each by its distance or elevation
        std::vector<int> fields;
        int depthPerPage = 26;
        int depthOverlap = 0;
    };
    const Case cases[] = {
        // The figure to the ruler after the last boring, or to the flag of
        // the boring at 70 m.
        {"AsFarAsAPrintHolds", "18072.2", "12.00", -10, 1005, 2, {}, {}},
        {"FartherThanAPrintHolds", "18072.3", "12.00", -10, 5, 2, {4, 5}, {1, 1}},
        {"WithinAPageBelow", "100", "-47.0", -10, 7, 4, {}, {}},
        {"MoreThanAPageBelow", "100", "-47.1", -10, 7, 2, {4}, {7}},
        {"MoreThanAPageBelowAlongTheLines", "100", "-47.1", -80, 7, 4, {}, {}},
        {"WithinAPageAbove", "100", "71.0", -10, 7, 4, {}, {}},
        {"MoreThanAPageAbove", "100", "71.1", -10, 7, 2, {4}, {7}},
        {"WithinAPageOf40Below", "100", "-61.0", -10, 7, 4, {}, {}, 40, 10},
        {"MoreThanAPageOf40Below", "100", "-61.1", -10, 7, 1, {4}, {7}, 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionState state = FourBorings();
        state.Borings.At(4, 1) = c.distance;
        state.Borings.At(4, 7) = c.elevation;
        state.Borings.At(5, 1) = FormatFixed(AtoF(c.distance) + 10, 2);
        SectionSettingsLine line = A4Line();
        line.RulerTop = 0;
        line.RulerBottom = c.rulerBottom;
        line.RulerStep = 1;
        line.DepthPerPage = c.depthPerPage;
        line.DepthOverlap = c.depthOverlap;
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        EXPECT_EQ(plan.columns, c.columns);
        EXPECT_EQ(plan.bands, c.bands);
        std::vector<int> apart;
        std::vector<int> fields;
        for (const FarFromFigure& far : plan.far) {
            apart.push_back(far.number);
            fields.push_back(far.field);
        }
        EXPECT_EQ(apart, c.apart);
        EXPECT_EQ(fields, c.fields);
    }
    // Two groups as large: the first boring's is the figure.
    SectionState state = FourBorings();
    state.Borings.At(3, 7) = state.Borings.At(4, 7) = "100.00";
    const SectionPrintPlan plan = PlanSectionPrint(state, A4Line());
    ASSERT_EQ(plan.far.size(), 2u);
    EXPECT_EQ(plan.far[0].number, 3);
    EXPECT_EQ(plan.far[1].number, 4);
}

// What the figure's rows take along the section, in x units: the borings
// and the rulers as the plan places them.
SectionBox RowsAlong(const SectionState& state, const SectionSettingsLine& line) {
    SectionTransform st;
    st.DistanceScale = line.DistanceScale;
    st.DepthScale = line.DepthScale;
    SectionBox rows;
    const std::vector<RulerPlace> rulers = PlaceRulers(state, line, st);
    for (int row = 0; row <= 5; ++row) {
        rows.Add(state.Borings.HasLog(row) ? BoringCover(state, row, st, false) : rulers[row].cover);
    }
    return rows;
}

// A note belongs to the figure while it lies within a page span of the rows
// across: a cm inside, the grid widens to the left to hold it (the figure's
// first column holds its left end, its pages band by band); a cm beyond, it
// is printed on the page of its own left of the figure, after the figure's
// 7 x 2 pages, and told by its number, text and place as standing apart.
TEST(SectionPaging, ANoteAPageLeftOfTheFigure) {
    SectionState state = FourBorings();
    const SectionSettingsLine line = A4Line();
    const SectionBox rows = RowsAlong(state, line);
    state.Notes[1] = TitleNote{0, -10, "A-A'", "1"};
    const double offset = SketchDrawingParts(state).notes.at(0).box.left;
    const double edge = rows.left - 10.0 * line.DistancePerPage - offset;
    const struct {
        const char* name;
        double x;
        int columns;
        bool far;
    } cases[] = {{"a cm within", edge + 0.1, 8, false}, {"a cm beyond", edge - 0.1, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.Notes[1].x = c.x;
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        EXPECT_EQ(plan.columns, c.columns);
        EXPECT_EQ(plan.bands, 2);
        EXPECT_EQ(plan.far.size(), c.far ? 1u : 0u);
        EXPECT_EQ(plan.Pages(), c.columns * 2 + (c.far ? 1 : 0));
        if (c.far) {
            EXPECT_EQ(plan.far[0].kind, FarFromFigure::Kind::Note);
            EXPECT_EQ(plan.far[0].number, 1);
            EXPECT_EQ(FarFromFigureText(state, plan),
                      StrPrintf("標題記事 1 「A-A'」 (距離 %.2f m, 標高 10.00 m)", c.x / 10));
        } else {
            EXPECT_EQ(FarFromFigureText(state, plan), "");
        }
        const double noteLeft = (c.x + offset) / 10;
        EXPECT_LE(plan.LeftOf(c.far ? plan.Pages() : 1), noteLeft);
        EXPECT_GT(plan.LeftOf(c.far ? plan.Pages() : 1) + line.DistancePerPage, noteLeft);
    }
}

// Rows of the figure more than ten columns of pages apart along the section
// are told, by the rows on either side of the gap and the columns between
// them; ten are not. The last boring is moved so that the gap from the flag
// of the one at 70 m is ten columns of 18 m and a cm short of eleven, or
// eleven; or from the flag of the one at 35 m, named so long that it reaches
// more than a column further right than the one at 70 m, which lies between
// them.
TEST(SectionPaging, RowsFarApartAlongTheSectionAreTold) {
    const SectionSettingsLine line = A4Line();
    SectionTransform st;
    st.DistanceScale = line.DistanceScale;
    st.DepthScale = line.DepthScale;
    const std::string longName(400, 'X');
    const struct {
        const char* name;
        double gap;  // x units
        bool told;
        int reaching;  // the row whose flag reaches furthest right
    } cases[] = {{"a cm short of eleven columns", 10 * 18 * 11 - 0.1, false, 3},
                 {"eleven columns", 10 * 18 * 11, true, 3},
                 {"a cm short of eleven from an earlier flag", 10 * 18 * 11 - 0.1, false, 2},
                 {"eleven from an earlier flag", 10 * 18 * 11, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionState state = FourBorings();
        if (c.reaching == 2) {
            state.Fonts[2].Size = 9;
            state.Borings.At(2, 3) = longName;
        }
        const double flagEnd = BoringCover(state, c.reaching, st, false).right;
        ASSERT_GT(flagEnd,
                  BoringCover(state, 3, st, false).right + (c.reaching == 2 ? 10 * 18 : -1));
        const double marks = 10 * 100.0 - BoringCover(state, 4, st, false).left;
        const double distance = (flagEnd + c.gap + marks) / 10;
        state.Borings.At(4, 1) = FormatFixed(distance, 6);
        state.Borings.At(5, 1) = FormatFixed(distance + 10, 6);
        const SectionPrintPlan plan = PlanSectionPrint(state, line);
        EXPECT_TRUE(plan.far.empty());
        ASSERT_EQ(plan.gaps.size(), c.told ? 1u : 0u);
        if (!c.told) {
            EXPECT_EQ(FigureGapsText(state, plan), "");
            continue;
        }
        EXPECT_EQ(plan.gaps[0].before, c.reaching);
        EXPECT_EQ(plan.gaps[0].after, 4);
        EXPECT_EQ(plan.gaps[0].columns, 11);
        const std::string before =
            c.reaching == 2 ? "柱状図 2 行目 「" + TextForMessage(longName) + "」 (距離 35.00 m)"
                            : "柱状図 3 行目 (距離 70.00 m)";
        EXPECT_EQ(FigureGapsText(state, plan), before + " から 柱状図 4 行目 (距離 " +
                                                   FormatFixed(distance, 2) +
                                                   " m) まで 横 11 ページ");
    }
}

// Sketch points are told from the first to the 200th alike.
TEST(SectionPaging, TheLastSketchPointIsToldLikeTheFirst) {
    for (const int n : {1, kSketchPointCount}) {
        SCOPED_TRACE(n);
        SectionState state = FourBorings();
        state.Points[n] = SketchPoint{500, 4485};
        SectionPrintPlan plan = PlanSectionPrint(state, A4Line());
        ASSERT_EQ(plan.far.size(), 1u);
        EXPECT_EQ(plan.far[0].kind, FarFromFigure::Kind::Point);
        EXPECT_EQ(plan.far[0].number, n);
        state.Points[n] = SketchPoint{500, 0};
        plan = PlanSectionPrint(state, A4Line());
        EXPECT_TRUE(plan.far.empty());
    }
}

// A print starts at the stored figure top while the figure's highest point
// lies on the first page, and else at the whole metre above that point: a
// point a whole page (26 m) below the stored top no longer lies on it.
TEST(SectionPaging, ThePrintStartsAtTheStoredTopWhileItsPageHoldsTheFigureTop) {
    const struct {
        double figureTop;
        double start;
    } cases[] = {
        {41, 41}, {15.01, 41}, {15, 15}, {14.5, 15}, {41.5, 42}, {-3000, -3000},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(PrintedFigureTop(41, c.figureTop, 26), c.start) << c.figureTop;
    }
}

TEST(SectionPaging, LastBoring) {
    BoringTable borings;
    EXPECT_EQ(LastBoringDistance(borings), 0);
    borings.At(1, 1) = "10";
    borings.At(2, 1) = "78.5";
    EXPECT_DOUBLE_EQ(LastBoringDistance(borings), 78.5);
    // A row whose distance is no number takes no place; the rows after it
    // do, as the drawing draws them.
    for (const char* none : {"", "abc", "nan"}) {
        borings.At(3, 1) = none;
        borings.At(4, 1) = "99";
        EXPECT_DOUBLE_EQ(LastBoringDistance(borings), 99) << none;
        borings.At(4, 1) = none;
        EXPECT_DOUBLE_EQ(LastBoringDistance(borings), 78.5) << none;
    }
    // Every row of borings placed: the 25th is the last, the row after it no boring.
    for (int row = 1; row <= kMaxBorings + 1; ++row) borings.At(row, 1) = FormatInt(10 * row);
    EXPECT_DOUBLE_EQ(LastBoringDistance(borings), 250);
    // A last row beyond reason takes no place: the one before it is the last.
    borings.At(kMaxBorings, 1) = "1e8";
    EXPECT_DOUBLE_EQ(LastBoringDistance(borings), 240);
}

TEST(SectionPaging, PrinterPageAndItsFallback) {
    SectionState state;
    state.Line.DistanceScale = 100;
    state.Line.DepthScale = 200;
    RecordingSink sink;
    // A3 landscape at 600 dpi.
    EXPECT_TRUE(ApplyPrinterPage(state, 9921, 7016, 600, 600, &sink));
    EXPECT_EQ(state.SectionPaperWidthMm, 419);
    EXPECT_EQ(state.Line.DistancePerPage, 39);
    EXPECT_EQ(state.Line.PageStartDistance, -2);
    EXPECT_EQ(state.Line.DepthPerPage, 55);
    EXPECT_TRUE(sink.messages.empty());
    // Each side by its own resolution: A4 portrait at 300 x 600 dpi.
    EXPECT_TRUE(ApplyPrinterPage(state, 2480, 7016, 300, 600, &sink));
    EXPECT_EQ(state.SectionPaperWidthMm, 209);
    EXPECT_EQ(state.SectionPaperHeightMm, 297);

    SectionState fallback;
    EXPECT_FALSE(ApplyPrinterPage(fallback, 1000, 1000, 0, 600, &sink));
    EXPECT_EQ(fallback.SectionPaperWidthMm, 280);
    EXPECT_EQ(fallback.SectionPaperHeightMm, 280);
    EXPECT_EQ(fallback.Line.DistancePerPage, 26);
    EXPECT_EQ(sink.messages.size(), 1u);

    // Spans already set stay as they are.
    fallback.Line.DistancePerPage = 12;
    ApplyPaperMm(fallback, 420, 297);
    EXPECT_EQ(fallback.Line.DistancePerPage, 12);
}

TEST(SectionPaging, ScrollSizesByScreenWidth) {
    EXPECT_EQ(SectionScrollSide(1024), 2267);
    EXPECT_EQ(SectionScrollSizes(2267).page, 566);
    EXPECT_EQ(SectionScrollSizes(2267).line, 141);
    EXPECT_EQ(SectionScrollSide(799), static_cast<int>(440 * 3.779527559055118));
    EXPECT_EQ(SectionScrollSide(800), static_cast<int>(500 * 3.779527559055118));
    EXPECT_EQ(SectionScrollSide(999), static_cast<int>(500 * 3.779527559055118));
    EXPECT_EQ(SectionScrollSide(1000), static_cast<int>(600 * 3.779527559055118));
}

}  // namespace
