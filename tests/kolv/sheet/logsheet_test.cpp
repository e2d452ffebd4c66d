// The sheet master: page depths, the dispatch of the columns, the headline
// rows and one whole page through the painters that are built.
#include "kolv/sheet/logsheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kolv/sheet/geologycolumns.h"
#include "kolv/sheet/groundwatercolumns.h"
#include "kolv/sheet/samplewatercolumns.h"
#include "kolv/sheet/sheetpainters.h"
#include "logstore/stylefile.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// One painter call as the master made it. The defaulted comparison lets a test hold a whole list
// of calls against the expected one, so a wrong row, mode, count or order all fail alike.
struct Call {
    std::string painter;
    int row;
    int mode;
    bool operator==(const Call&) const = default;
};

// The default table with every column painter replaced by one that notes
// its calls (the clip steps keep working).
struct RecordingPainters {
    SheetPainters painters = DefaultSheetPainters();
    std::vector<Call> calls;
    RecordingPainters() {
        for (SheetStep& step : painters.Columns) {
            // Clip steps keep their real function, so the clip is still set and removed around the
            // recorded calls and they do not show up in the list.
            if (step.painter.rfind("Clip", 0) == 0) continue;
            const std::string name(step.painter);
            // The closure holds the address of this object, while the name is copied into it. A
            // RecordingPainters must therefore stay where it was built for as long as its table is
            // used; a copy's steps would still write into the original's list.
            step.paint = [this, name](SheetState&, int row, int mode) {
                calls.push_back({name, row, mode});
            };
        }
    }
    // Filters by painter name and keeps the order of the calls, so the result can be compared with
    // an ordered list.
    std::vector<Call> CallsOf(const std::string& painter) const {
        std::vector<Call> of;
        for (const Call& c : calls) {
            if (c.painter == painter) of.push_back(c);
        }
        return of;
    }
};

// The master's own drawing and the painters of this test's concern: the
// frame painters of the title and heading area draw nothing, and so do the
// column painters unless `keep` names them.
SheetPainters MasterOnly(const std::vector<std::string_view>& keep = {}) {
    SheetPainters p = DefaultSheetPainters();
    for (SheetPainter* frame :
         {&p.TitleBlock, &p.HeadingFrame, &p.ColumnHeadings, &p.DirectionBox, &p.GraphScales,
          &p.QualificationLabels, &p.DensityClasses, &p.ObservationColumn, &p.LoggingDataGraph}) {
        *frame = DrawNothing;
    }
    for (SheetStep& step : p.Columns) {
        // Names in `keep` must match the step's painter name exactly. A misspelt one is not
        // reported: its painter simply stays silent, and the test then misses the drawing it
        // expects.
        const bool kept = std::find(keep.begin(), keep.end(), step.painter) != keep.end();
        // Clip steps stay in even when `keep` does not name them, so a kept painter draws under
        // the same clip as in a full drawing.
        if (!kept && step.painter.rfind("Clip", 0) != 0) step.paint = DrawNothing;
    }
    return p;
}

struct PageSheet : SheetFixture {
    PageSheet() {
        tables.TitleItems[82] = "8.2";
        tables.TitleItems[89] = "40";
        tables.TitleItems[90] = "45";
    }
};

TEST(LogSheet, AnUnknownCodeDrawsNothingAndKnownOnesGetTheirRowAndMode) {
    PageSheet f;
    // The unknown code still takes display row 1, which pushes the two known ones to rows 2 and 3.
    // That is why the loop below can look for row 1 in the recorded calls: a hit would mean that
    // some painter was called for code 9999.
    f.AddColumn(9999, 20);
    const int n = f.AddColumn(3101, 40);
    const int props = f.AddColumn(1032, 20);
    RecordingPainters p;
    DrawLogSheet(f.s, p.painters);
    for (const Call& c : p.calls) EXPECT_NE(c.row, 1) << c.painter;
    EXPECT_EQ(p.CallsOf("DrawNValueGraph"), (std::vector<Call>{{"DrawNValueGraph", n, 0}}));
    EXPECT_EQ(p.CallsOf("DrawRockPropertyColumn"),
              (std::vector<Call>{{"DrawRockPropertyColumn", props, 7}}));
}

TEST(LogSheet, PainterCallsFollowTheTableOrder) {
    PageSheet f;
    // The columns go in against the expected order: thickness, depth, elevation and density take
    // rows 1 to 4, yet the calls must come as rows 4, 3, 2, 1. The order of the step table
    // decides, not the order of the columns on the sheet.
    const int thickness = f.AddColumn(1004, 10);
    const int depth = f.AddColumn(1003, 10);
    const int elevation = f.AddColumn(1002, 10);
    const int density = f.AddColumn(1021, 10);
    RecordingPainters p;
    DrawLogSheet(f.s, p.painters);
    EXPECT_EQ(p.CallsOf("DrawLayerBoundaries"),
              (std::vector<Call>{{"DrawLayerBoundaries", density, 4},
                                 {"DrawLayerBoundaries", elevation, 1},
                                 {"DrawLayerBoundaries", depth, 2},
                                 {"DrawLayerBoundaries", thickness, 6}}));
    ASSERT_FALSE(p.calls.empty());
    // The density column's own painter comes before its boundary lines (mode 4), so the lines are
    // drawn over what it painted.
    EXPECT_EQ(p.calls.front(), (Call{"DrawDerivedDensityColumn", density, 0}));
}

// The codes are added in the order listed, so the first one sits in display row 1 and the second
// in row 2. `expectedRows` holds the rows the painter is called for, and is empty where it must
// not be called.
struct FirstPresentCase {
    const char* name;
    std::vector<int> codes;
    const char* painter;
    std::vector<int> expectedRows;
};

class FirstPresent : public ::testing::TestWithParam<FirstPresentCase> {};

TEST_P(FirstPresent, OnlyTheFirstPresentItemOfTheGroupIsPainted) {
    const FirstPresentCase& c = GetParam();
    PageSheet f;
    for (int code : c.codes) f.AddColumn(code, 10);
    RecordingPainters p;
    DrawLogSheet(f.s, p.painters);
    std::vector<int> rows;
    for (const Call& call : p.CallsOf(c.painter)) rows.push_back(call.row);
    EXPECT_EQ(rows, c.expectedRows);
}

// First means first in the group's own order, not on the sheet. With {1009, 1005}, 1005 wins
// although it stands in row 2; with {1007, 1009}, 1007 wins in row 1; with {1010, 1008}, 1008 wins
// in row 2. Code 1003 belongs to no name group, so no call is made.
INSTANTIATE_TEST_SUITE_P(
    Styles, FirstPresent,
    ::testing::Values(
        FirstPresentCase{"pattern_1009_after_1005", {1009, 1005}, "DrawGeologyPatternColumn", {2}},
        FirstPresentCase{"bands_on_the_pattern_row", {1007, 1009}, "DrawFractureBands", {1}},
        FirstPresentCase{"names_1008_without_1006", {1010, 1008}, "DrawGeologyNameColumn", {2}},
        FirstPresentCase{"names_none", {1003}, "DrawGeologyNameColumn", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogSheet, PropertyDepthMarksFollowTheStyleOfEachDrawing) {
    PageSheet f;
    f.AddColumn(1003, 10);
    const int props = f.AddColumn(1031, 10);
    RecordingPainters p;
    DrawLogSheet(f.s, p.painters);
    // The flag is worked out again by each drawing from the display items, not kept from the one
    // before; the second half of the test relies on this. The marks are called once with row 0,
    // since they belong to no single column.
    EXPECT_EQ(f.s.PropertyColumnsPresent, 1);
    EXPECT_EQ(p.CallsOf("DrawPropertyDepthMarks"),
              (std::vector<Call>{{"DrawPropertyDepthMarks", 0, 1}}));

    // The style drops its property column: no marks for a column that is gone.
    f.tables.DisplayItemTable.At(props, 1) = "1015";
    // Without this the call noted by the first drawing would still be in the list, and the check
    // for no calls would fail.
    p.calls.clear();
    DrawLogSheet(f.s, p.painters);
    EXPECT_EQ(f.s.PropertyColumnsPresent, 0);
    EXPECT_TRUE(p.CallsOf("DrawPropertyDepthMarks").empty());
}

// The depth marks are placed once for all the columns of a drawing and
// afresh for the next: a layer moved between two drawings on the same sheet
// state moves its depth text and its lines in every column.
TEST(LogSheet, DepthMarksFollowTheLayersOfEachDrawing) {
    PageSheet f;
    const int depth = f.AddColumn(1003, 10);
    const int density = f.AddColumn(1021, 10);
    for (int r = 1; r <= 4; ++r) f.tables.LayerTable.At(r, 1).clear();
    f.tables.LayerTable.At(1, 1) = "2.00";
    f.tables.LayerTable.At(1, 7) = "65";
    f.tables.LayerTable.At(2, 1) = "6.00";
    f.tables.LayerTable.At(2, 7) = "65";
    // Counts the columns, out of two, that have a line over their full width at depth d. The
    // comparison with 0 adds at most 1 per column, so lines drawn on top of each other in one
    // column do not pass for lines in both.
    const auto linesAcross = [&](double d) {
        int columns = 0;
        for (const int row : {depth, density}) {
            columns += f.CountLines(f.Px(f.s.EdgeX(row)), f.Py(d), f.Px(f.s.EdgeX(row + 1)),
                                    f.Py(d)) > 0;
        }
        return columns;
    };
    DrawLogSheet(f.s, DefaultSheetPainters());
    EXPECT_NE(f.FindText(" 2.00"), nullptr);
    EXPECT_EQ(linesAcross(2.0), 2);

    f.tables.LayerTable.At(1, 1) = "3.50";
    // The records of the first drawing have to go, or its text and lines at 2.00 would still be
    // found below.
    f.device.Clear();
    DrawLogSheet(f.s, DefaultSheetPainters());
    EXPECT_EQ(f.FindText(" 2.00"), nullptr);
    EXPECT_NE(f.FindText(" 3.50"), nullptr);
    EXPECT_NE(f.FindText(" 6.00"), nullptr);
    EXPECT_EQ(linesAcross(2.0), 0);
    EXPECT_EQ(linesAcross(3.5), 2);
}

TEST(LogSheet, APrintedPageStartsWhereThePageStepSays) {
    PageSheet f;
    f.AddColumn(1003, 10);
    f.settings.PageOverlap = 2;
    f.s.PrintingFlag = 1;
    f.s.CurrentPage = 3;
    f.s.PrintStartDepth = 0;
    f.s.ScreenTopDepth = 7;
    DrawLogSheet(f.s, DefaultSheetPainters());
    // The page shows 20 m and overlaps the one before by 2 m, so pages step by 18 m and page 3
    // starts at 0 + 2 * 18 = 36. The screen's scroll position of 7 must not shift a printed page:
    // it is set to 0, and the depth origin becomes -36.
    EXPECT_DOUBLE_EQ(f.s.PageTop, 36.0);
    EXPECT_DOUBLE_EQ(f.s.PageBottom, 56.0);
    EXPECT_DOUBLE_EQ(f.s.ScreenTopDepth, 0.0);
    EXPECT_DOUBLE_EQ(f.s.Transform.DepthOrigin, -36.0);
}

// `clipTop` is a depth in metres, so a negative value lies above the ground surface.
struct ClipCase {
    const char* name;
    double pageTop;
    const char* painter;
    double clipTop;
};

class ColumnClip : public ::testing::TestWithParam<ClipCase> {};

// N values may rise above a page from the surface; the water levels keep to
// the data area on every page.
TEST_P(ColumnClip, NValuesMayRiseAboveASurfacePage) {
    const ClipCase& c = GetParam();
    PageSheet f;
    f.AddColumn(1027, 10);
    f.AddColumn(3101, 40);
    f.s.ScreenTopDepth = c.pageTop;
    SheetPainters painters = DefaultSheetPainters();
    DevRect clip;
    for (SheetStep& step : painters.Columns) {
        if (step.painter == c.painter) {
            step.paint = [&clip](SheetState& s, int, int) { clip = s.Device->ClipRect(); };
        }
    }
    DrawLogSheet(f.s, painters);
    // The expected edge is converted after the drawing, as the drawing sets up the transform for
    // the page. On a page from 0 the N-value clip starts at -2, two metres above the surface; on a
    // page from 0.5 both painters are cut at 0.5.
    EXPECT_EQ(clip.top, f.s.Transform.DepthToDevice(c.clipTop));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ColumnClip,
    ::testing::Values(ClipCase{"water_at_surface", 0.0, "DrawWaterLevelColumn", 0.0},
                      ClipCase{"nvalue_at_surface", 0.0, "DrawNValueGraph", -2.0},
                      ClipCase{"water_lower_page", 0.5, "DrawWaterLevelColumn", 0.5},
                      ClipCase{"nvalue_lower_page", 0.5, "DrawNValueGraph", 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogSheet, FrameBordersGroundLineAndQuarterLinesOfItem3104) {
    PageSheet f;
    f.AddColumn(1003, 10);
    f.AddColumn(3104, 40);
    // With the column painters silent, the lines counted here come from the master itself. The
    // sheet starts at 5 mm, so the columns span 5..15 and 15..55; the second is 40 mm wide and its
    // quarter lines fall at 25, 35 and 45. A count of exactly 1 also catches a border drawn twice.
    DrawLogSheet(f.s, MasterOnly());
    const int top = f.Py(0);
    const int bottom = f.Py(20);
    EXPECT_EQ(f.CountLines(f.Px(5), top, f.Px(5), bottom), 1);
    EXPECT_EQ(f.CountLines(f.Px(15), top, f.Px(15), bottom), 1);
    EXPECT_EQ(f.CountLines(f.Px(55), top, f.Px(55), bottom), 1);
    for (double x : {25.0, 35.0, 45.0}) EXPECT_EQ(f.CountLines(f.Px(x), top, f.Px(x), bottom), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), top, f.Px(55), top), 1);        // ground surface
    EXPECT_EQ(f.CountLines(f.Px(5), bottom, f.Px(55), bottom), 1);  // bottom frame
}

TEST(LogSheet, TheFiftiethColumnIsPainted) {
    PageSheet f;
    // Forty-nine columns of 4 mm from the left edge at 5 mm end at 5 + 196 = 201, so the fiftieth
    // spans 201..211. Its text starts 0.2 mm inside the left edge, and its boundary line must
    // cross the full width.
    for (int r = 1; r < 50; ++r) f.AddColumn(1041, 4);
    const int depth = f.AddColumn(1003, 10, 1);
    f.tables.LayerTable.At(1, 1) = "2.00";
    f.tables.LayerTable.At(1, 7) = "65";
    DrawLogSheet(f.s, MasterOnly({"DrawLayerBoundaries"}));
    const DrawRecord* text = f.FindText(" 2.00");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->points[0].x, f.Px(f.s.ColumnEdgeX[depth] + 0.2));
    EXPECT_EQ(f.CountLines(f.Px(201), f.Py(2), f.Px(211), f.Py(2)), 1);
}

// The painters of the record columns draw a column up to display row 49;
// one in row 50 is left empty.
TEST(LogSheet, RecordColumnsArePaintedUpToTheFortyNinthRow) {
    // The fill functions capture nothing, which lets them convert to the plain function pointers
    // of this table. Each one enters just enough data for its painter to have something to draw.
    const struct {
        const char* name;
        void (*fill)(LogTables&);
        void (*paint)(SheetState&, int, int);
        int mode;
    } painters[] = {
        {"samples",
         [](LogTables& t) {
             t.SampleTable.At(1, 1) = "1.00";
             t.SampleTable.At(1, 2) = "2.00";
         },
         DrawSampleColumn, 1},
        {"geology names",
         [](LogTables& t) {
             t.LayerTable.At(1, 1) = "2.00";
             t.LayerTable.At(1, 2) = "砂";
         },
         DrawGeologyNameColumn, 0},
        {"daily water levels",
         [](LogTables& t) {
             t.DailyWaterLevelTable.At(1, 1) = "2.00";
             t.DailyWaterLevelTable.At(1, 2) = "4/12";
         },
         DrawDailyWaterLevelColumn, 1},
    };
    for (const auto& p : painters) {
        for (const int row : {49, 50}) {
            PageSheet f;
            for (int r = 1; r < row; ++r) f.AddColumn(1041, 4);
            EXPECT_EQ(f.AddColumn(1041, 10), row);
            p.fill(f.tables);
            // The painter is called directly instead of through the master, so no frame lines get
            // into the records and an empty device means that the painter drew nothing. Row 49 is
            // the counter-check: it shows that the same data does produce records.
            p.paint(f.s, row, p.mode);
            EXPECT_EQ(f.device.Records().empty(), row == 50) << p.name << " in row " << row;
        }
    }
}

TEST(LogSheet, AWholePageThroughTheBuiltPaintersPutsTheDeviceBack) {
    PageSheet f;
    f.AddColumn(1001, 10);
    f.AddColumn(1003, 15, 3);
    f.AddColumn(3101, 50);
    f.tables.LayerTable.At(1, 1) = "3.40";
    f.tables.LayerTable.At(1, 7) = "65";
    f.tables.NValueTable.At(1, 1) = "1.00";
    f.tables.NValueTable.At(1, 2) = "12";
    f.tables.FreeNoteAreaHeight = 20;
    f.tables.FreeNoteTable.At(1, 1) = "0";
    f.tables.FreeNoteTable.At(1, 5) = "note";
    f.tables.TitleItems[62] = "1";
    f.tables.TitleItems[1] = "survey";
    f.tables.DisplayItemTable.At(0, 1) = "sheet title";
    FontSpec before;
    // A font of the caller's own, selected before the drawing. Comparing it afterwards shows that
    // the drawing puts back what it found and does not leave one of its own fonts selected.
    before.height = 21;
    f.device.SelectFont(before);
    DrawLogSheet(f.s, MasterOnly({"DrawLayerBoundaries", "DrawNValueGraph"}));
    for (const char* text : {"sheet title", "survey", " 3.40", "note", "1", "20"}) {
        EXPECT_NE(f.FindText(text), nullptr) << text;
    }
    EXPECT_EQ(f.device.RecordsOf(RecordKind::Arc).size(), 1u);  // the N-value point
    EXPECT_EQ(f.device.Font(), before);
    EXPECT_FALSE(f.device.HasClip());
    EXPECT_DOUBLE_EQ(f.s.CharHeight, 13 / 100.0);  // 10 pt at 96 dpi, 100 px per metre
}

TEST(LogSheet, AFontThatCannotBeMadeIsReportedOncePerDrawing) {
    PageSheet f;
    f.AddColumn(1003, 10);
    RecordingSink sink;
    // The sheet state holds only a pointer to the sink, so the sink has to live until the drawing
    // is done.
    f.s.Sink = &sink;
    f.device.FailFonts(true);
    // All the default painters take part, and still a single message may reach the sink.
    DrawLogSheet(f.s, DefaultSheetPainters());
    EXPECT_EQ(sink.messages.size(), 1u);
}

// The break text is not dropped: it begins the second line. An empty break text, or one that does
// not occur in the name, leaves the name on one line.
struct HeadlineCase {
    const char* name;
    const char* surveyName;
    const char* breakText;
    std::vector<std::string> lines;  // value texts of row 1, top to bottom
};

class Headline : public ::testing::TestWithParam<HeadlineCase> {};

TEST_P(Headline, TheSurveyNameBreaksAtWholeCharactersOnly) {
    const HeadlineCase& c = GetParam();
    PageSheet f;
    f.tables.TitleItems[1] = c.surveyName;
    f.tables.TitleItems[48] = c.breakText;
    DrawHeadlineRows(f.s, 2.0, 0.5);
    std::vector<const DrawRecord*> found;
    for (const std::string& line : c.lines) {
        const DrawRecord* r = f.FindText(line);
        ASSERT_NE(r, nullptr) << line;
        found.push_back(r);
    }
    // For a broken name the second line must stand lower than the first and may not start to the
    // left of it.
    if (found.size() == 2) {
        EXPECT_GT(found[1]->points[0].y, found[0]->points[0].y);
        EXPECT_GT(found[1]->points[0].x, found[0]->points[0].x - 1);
    }
    // The unbroken name may be found only where it is itself the one expected line. This catches a
    // name that is written whole in addition to its two parts.
    EXPECT_EQ(f.FindText(c.surveyName) != nullptr,
              c.lines.size() == 1 && c.lines[0] == c.surveyName);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Headline,
    ::testing::Values(
        HeadlineCase{"no_break_text", "河川改修　地質調査", "", {"河川改修　地質調査"}},
        HeadlineCase{"full_width_blank", "河川改修　地質調査", "　", {"河川改修", "　地質調査"}},
        HeadlineCase{"break_not_found", "河川改修", "＊", {"河川改修"}},
        // "\" is the trail byte of 表: only the real "\" breaks the name.
        HeadlineCase{"trail_byte_not_a_break", "表層\\調査", "\\", {"表層", "\\調査"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Headline, UnderlineMode3EndsHalfAMillimetreAfterTheWidestValue) {
    PageSheet f;
    f.tables.TitleItems[86] = "3";
    f.tables.TitleItems[1] = "abcd";        // 4 x 8 px at the default 16 px font
    f.tables.TitleItems[2] = "abcdefghij";  // widest: 80 px = 8 mm
    DrawHeadlineRows(f.s, 2.0, 0.5);
    // One underline for each of three rows. All end at 50 + 0.5 + 8 = 58.5 mm, also the one under
    // "abcd", whose text is only 3.2 mm wide: the widest value sets the end for every row.
    const auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const DrawRecord& line : lines) {
        EXPECT_EQ(line.points[0].x, f.Px(5));
        EXPECT_EQ(std::max(line.points[0].x, line.points[1].x), f.Px(50 + 0.5 + 8));
    }
}

}  // namespace

// Each shipped style that shows in-situ tests writes a test's name and its
// result once each, and lays no graph grid over the column that holds the
// name.
TEST(LogSheet, ShippedStylesWriteAnInsituTestOnceAndOffTheGrids) {
    const std::filesystem::path data = KOLV_SHIPPED_DATA_DIR;
    std::vector<std::string> files = {"SyInit.kvs"};
    for (int i = 1; i <= 8; ++i) files.push_back(StrPrintf("Style%02d.kvs", i));
    const std::string name = "孔内載荷試験";
    const std::string result = "12.5";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::vector<std::string> lines;
        // A file that cannot be read ends the whole test here, so the styles after it are not
        // looked at.
        ASSERT_TRUE(ReadTextLines(data / file, lines));
        StyleContent style;
        ParseStyleLines(lines, style);
        // A new sheet for each file, so that no column or record of one style carries over into
        // the next.
        PageSheet f;
        style.CommitTo(f.tables);
        f.tables.InsituTestTable.At(1, 1) = "4.50";
        f.tables.InsituTestTable.At(1, 2) = "5.50";
        f.tables.InsituTestTable.At(1, 3) = name;
        f.tables.InsituTestTable.At(1, 4) = result;
        f.tables.InsituTestTable.At(1, 8) = "7";
        DrawLogSheet(f.s, MasterOnly({"DrawInsituColumn"}));
        const std::vector<std::string> texts = f.Texts();
        const auto nameCount = std::count(texts.begin(), texts.end(), name);
        const auto resultCount = std::count(texts.begin(), texts.end(), result);
        // A style without an in-situ column gives 0 and 0 and passes. One that shows the tests
        // must give 1 and 1: a name without its result, or a second copy of either, fails.
        EXPECT_LE(nameCount, 1);
        EXPECT_EQ(nameCount, resultCount);
        const DrawRecord* written = f.FindText(name);
        if (written == nullptr) continue;
        // The name may be recorded as a text at a point or as one in a rectangle, so its left end
        // is taken from whichever the record uses.
        const int x = written->kind == RecordKind::Text ? written->points[0].x : written->rect.left;
        // Finds the column that holds the name: k moves right as long as the next column edge is
        // not beyond the start of the text. The bound keeps k + 1 a valid edge, which the check
        // below needs as the right side of the column.
        int k = 1;
        while (k + 1 < f.s.ColumnEdgeCount && f.Px(f.s.EdgeX(k + 1)) <= x) ++k;
        for (const DrawRecord& line : f.Lines()) {
            const int lx = line.points[0].x;
            if (lx != line.points[1].x) continue;
            // The margin of one pixel lets the column's own borders pass. In a column from 150 to
            // 550 px, lines at 151 and 549 are accepted and a grid line at 350 fails.
            EXPECT_FALSE(lx > f.Px(f.s.EdgeX(k)) + 1 && lx < f.Px(f.s.EdgeX(k + 1)) - 1)
                << "a vertical line at " << lx << " inside the column of the test name";
        }
    }
}
