// The SPT detail columns and the mini-ram graph.
#include "kolv/sheet/sptdetail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "kolv/sheet/sheetpainters.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// A 20 mm detail column at x 5..25.
struct SptSheet : SheetFixture {
    int row = 0;
    int tests = 0;
    explicit SptSheet(int code = 3104, int placement = 0) { row = AddColumn(code, 20, placement); }
    void Test(const char* depth, const char* n, const char* s1 = "", const char* s2 = "",
              const char* s3 = "") {
        ++tests;
        RecordTable& t = tables.NValueTable;
        t.At(tests, 1) = depth;
        t.At(tests, 2) = n;
        t.At(tests, 3) = s1;
        t.At(tests, 4) = s2;
        t.At(tests, 5) = s3;
    }
};

TEST(SptDetail, NValueTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"50/12", "125"}, {"10/7", "42.9"}, {"50/0", "-"}, {"30", "30"}, {"5", " 5"}, {"0/45", " 0"}};
    for (const auto& [text, shown] : cases) {
        SptSheet f(3102);
        f.Test("1.00", text);
        DrawSptDetailColumn(f.s, f.row, 1, "", "99999");
        EXPECT_EQ(f.Texts(), std::vector<std::string>{shown}) << text;
    }
}

TEST(SptDetail, BlowTexts) {
    struct Case {
        const char* text;
        const char* blows;
        const char* mm;
        bool slash;
    };
    const Case cases[] = {{"30", " 30", "300", false},  {"50/12", " 50", "120", true},
                          {"/5", "/5", "", false},       {"9", "  9", "300", false},
                          {"abcd", "abc", "", false},    {"", "", "", false},
                          {"貫入", "貫 ", "", false},
                          // A penetration beyond int in cm is still shown in mm.
                          {"50/2147483648", " 50", "21474836470", true}};
    for (const Case& c : cases) {
        const BlowTexts t = SplitBlowText(c.text);
        EXPECT_EQ(t.Blows, c.blows) << c.text;
        EXPECT_EQ(t.PenetrationMm, c.mm) << c.text;
        EXPECT_EQ(t.HasSlash, c.slash) << c.text;
    }
}

TEST(SptDetail, BlowColumnShowsTheThreeStepsAndTheNText) {
    SptSheet f;
    f.fonts[3].Color = 0x0000FF;
    f.Test("2.00", "30", "9", "10", "11");
    DrawSptDetailColumn(f.s, f.row, 3, "", "99999");
    // Band 2.00 .. 2.30, middle 2.15, text line min(2.15, 2.30 - 0.3) = 2.00.
    // The steps stand under their quarter headings and show nothing below
    // them; the N text in the last quarter over the rising line and 300 mm.
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"  9", " 10", " 11", " 30", "300"}));
    const DrawRecord* first = f.FindText("  9");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->points[0].x, f.Px(5.2));
    EXPECT_NEAR(first->points[0].y, f.Py(2.0), 1);
    EXPECT_EQ(first->align, kAlignBottom);
    EXPECT_EQ(f.FindText(" 10")->points[0].x, f.Px(10.2));
    const DrawRecord* n = f.FindText(" 30");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->points[0].x, f.Px(20.2));
    const DrawRecord* mm = f.FindText("300");
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->align, kAlignTop);
    EXPECT_EQ(mm->points[0].x, f.Px(20.2));
    // One rising line in the last quarter, two characters long, in slot 3's colour.
    const auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[0].x, f.Px(20));
    EXPECT_EQ(lines[0].points[1].x, f.Px(24));
    EXPECT_NEAR(lines[0].points[0].y, f.Py(2.0), 1);
    EXPECT_NEAR(lines[0].points[1].y, f.Py(1.96), 1);
    EXPECT_EQ(lines[0].pen.color, 0x0000FFu);
    // The band bottom across the whole column.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.3), f.Px(25), f.Py(2.3)), 1);
}

TEST(SptDetail, RisingLinesFollowTheAlignmentInsideTheirQuarter) {
    // Right-aligned and centred columns; quarters of 5 mm, lines of 4 mm.
    for (const auto& [placement, start] : {std::pair{3, 1.0}, std::pair{2, 0.5}}) {
        SptSheet f(3104, placement);
        f.Test("2.00", "50/12", "20", "25", "5/2");
        DrawSptDetailColumn(f.s, f.row, 3, "", "99999");
        const auto lines = f.Lines();
        ASSERT_EQ(lines.size(), 3u) << placement;  // the third step, the N text, band bottom
        EXPECT_EQ(lines[0].points[0].x, f.Px(15 + start)) << placement;
        EXPECT_EQ(lines[1].points[0].x, f.Px(20 + start)) << placement;
        EXPECT_NE(f.FindText(" 20"), nullptr);
        EXPECT_NE(f.FindText("20"), nullptr);  // 2 cm of the last step
        EXPECT_NE(f.FindText("120"), nullptr);
    }
}

TEST(SptDetail, BandsAreHeldBetweenThreeCentimetresAndNinetyCentimetres) {
    for (const auto& [text, bottom] : {std::pair{"50/1", 3.03}, std::pair{"50/120", 3.9}}) {
        SptSheet f;
        f.Test("3.00", text);
        DrawSptDetailColumn(f.s, f.row, 3, "", "99999");
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(bottom), f.Px(25), f.Py(bottom)), 1) << text;
    }
}

TEST(SptDetail, TheOptionDepthLeavesShallowTestsOutOfModesOneToThreeOnly) {
    for (int mode = 1; mode <= 6; ++mode) {
        SptSheet f;
        f.tables.TitleItems[100] = "5.0";
        const char* text = mode == 4 ? "0/45" : "50/12";
        f.Test("4.00", text);
        f.Test("6.00", text);
        SptDetailPainter(f.s, f.row, mode);
        bool shallowDrawn = false;
        for (const DrawRecord& r : f.device.Records()) {
            const int y = r.kind == RecordKind::Line || r.kind == RecordKind::Text
                              ? r.points[0].y
                              : r.rect.top;
            if (y < f.Py(5.0)) shallowDrawn = true;
        }
        EXPECT_EQ(shallowDrawn, mode >= 4) << mode;
    }
}

TEST(SptDetail, PenetrationOfTestsWithoutBlowsAndOfFiftyBlows) {
    struct Case {
        const char* text;
        int mode;
        const char* shown;  // nullptr: nothing
    };
    const Case cases[] = {{"50/12", 5, "120"}, {"50/12", 4, nullptr}, {"0/45", 4, "450"},
                          {"0/45", 5, nullptr}, {"50", 5, "300"},      {"0", 4, "300"}};
    for (const Case& c : cases) {
        SptSheet f(3108);
        f.Test("1.00", c.text);
        DrawSptDetailColumn(f.s, f.row, c.mode, "-9999", "99999");
        if (!c.shown) {
            EXPECT_TRUE(f.device.Records().empty()) << c.text << " " << c.mode;
            continue;
        }
        EXPECT_EQ(f.Texts(), std::vector<std::string>{c.shown});
        EXPECT_EQ(f.Lines().size(), 1u);
    }
}

TEST(SptDetail, DepthColumnLineAndLabelPosition) {
    for (int position = 0; position <= 2; ++position) {
        SptSheet f(3103);
        f.settings.NValueDepthLabelPos = position;
        f.Test("3.15", "12");
        DrawSptDetailColumn(f.s, f.row, 2, "", "99999");
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3.15), f.Px(25), f.Py(3.15)), 1);
        const DrawRecord* text = f.FindText(" 3.15");
        if (position == 2) {
            EXPECT_EQ(text, nullptr);
            continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->align, position == 0 ? kAlignBottom : kAlignTop);
        EXPECT_EQ(text->points[0].y, f.Py(3.15));
    }
}

TEST(SptDetail, WholeColumnBlowsOverPenetration) {
    SptSheet f(3105);
    f.Test("1.00", "30");
    DrawSptDetailColumn(f.s, f.row, 6, "-9999", "99999");
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{" 30", "300"}));
    ASSERT_EQ(f.Lines().size(), 1u);
    EXPECT_EQ(f.Lines()[0].points[0].x, f.Px(5));
}

// The records of one text as they were drawn, and the clip then in force.
struct DrawnText {
    DrawRecord text;
    DevRect clip;
};

constexpr DevRect kNoClip{-1000000, -1000000, 1000000, 1000000};

// The texts drawn, and in `last` the clip in force at the end.
std::vector<DrawnText> TextsWithTheirClip(const RecordingDevice& device, DevRect& last) {
    std::vector<DrawnText> drawn;
    last = kNoClip;
    for (const DrawRecord& r : device.Records()) {
        if (r.kind == RecordKind::Clip) last = r.rect;
        if (r.kind == RecordKind::ResetClip) last = kNoClip;
        if (r.kind == RecordKind::Text) drawn.push_back({r, last});
    }
    return drawn;
}

// Device rows a text covers from its reference point by its alignment.
std::pair<int, int> TextRows(const DrawRecord& t) {
    const int h = t.font.height != 0 ? std::abs(t.font.height) : 16;
    const int y = t.points[0].y;
    if ((t.align & kAlignBaseline) == kAlignBaseline) return {y - (h - h / 5), y + h / 5};
    if (t.align & kAlignBottom) return {y - h, y};
    return {y, y + h};
}

// A page break cuts no test's texts and parts none of them: the depth,
// blows, penetration and N value of a test are drawn together and whole on
// the one page that holds its depth, moved as far as they must to stand on
// it, and on no other page; lines keep to the page.
TEST(SptDetail, APageBreakCutsNoTestText) {
    struct Case {
        const char* depth;
        const char* test;
        int mode;
        double pageTop;
        std::vector<std::string> shown;
    };
    // Lines of 0.3 m on 20 m pages: the text line of a 30 cm test is its depth.
    const Case cases[] = {
        // The first test of the second page: its blows would stand above it.
        {"20.15", "30", 3, 0, {}},
        {"20.15", "30", 3, 20, {" 30", "300"}},
        {"20.15", "30", 6, 20, {" 30", "300"}},
        {"20.15", "30", 1, 20, {"30"}},
        {"20.15", "30", 2, 20, {"20.15"}},
        // Band 19.90..20.10: its N value would stand on the break.
        {"19.90", "50/20", 1, 0, {"75"}},
        {"19.90", "50/20", 1, 20, {}},
        {"19.90", "50/20", 3, 0, {" 50", "200"}},
        {"19.90", "50/20", 2, 0, {"19.90"}},
        {"19.90", "50/20", 2, 20, {}},
        // A refusal at the break, whose texts stand above its depth.
        {"20.00", "50/3", 3, 0, {}},
        {"20.00", "50/3", 3, 20, {" 50", "30"}},
        {"20.00", "50/3", 1, 20, {"500"}},
        // Text line 19.94: blows above the break, penetration below it.
        {"20.15", "50/9", 3, 0, {}},
        {"20.15", "50/9", 3, 20, {" 50", "90"}},
        {"20.15", "50/9", 1, 20, {"166.7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.depth) + " " + c.test + " mode " + std::to_string(c.mode) +
                     " page " + std::to_string(c.pageTop));
        SptSheet f(c.mode == 1 ? 3102 : c.mode == 2 ? 3103 : c.mode == 6 ? 3105 : 3104);
        f.settings.NValueDepthLabelPos = 1;  // the depth hangs below its line
        f.Test(c.depth, c.test);
        f.SetPage(c.pageTop);
        ClipToPageFromNValues(f.s, 0, 0);
        const DevRect page = f.device.Records().back().rect;
        SptDetailPainter(f.s, f.row, c.mode);
        std::vector<std::string> shown;
        DevRect last;
        for (const DrawnText& d : TextsWithTheirClip(f.device, last)) {
            std::string text = d.text.text;
            while (!text.empty() && text.front() == ' ' && c.mode != 3 && c.mode != 6) {
                text.erase(0, 1);
            }
            shown.push_back(text);
            const auto [top, bottom] = TextRows(d.text);
            EXPECT_LE(d.clip.top, top) << d.text.text;
            EXPECT_GE(d.clip.bottom, bottom) << d.text.text;
            EXPECT_GE(top, f.Py(c.pageTop)) << d.text.text;
            EXPECT_LE(bottom, f.Py(c.pageTop + f.settings.DepthPerPage)) << d.text.text;
            // No line of the test strikes through a text of it.
            for (const DrawRecord& line : f.Lines()) {
                const int y = line.points[0].y;
                if (line.points[1].y != y) continue;
                EXPECT_FALSE(top < y && y < bottom) << d.text.text << " struck at " << y;
            }
        }
        EXPECT_EQ(shown, c.shown);
        // What is drawn after the painter is clipped to the page as before.
        EXPECT_EQ(last, page);
    }
}

// A test's texts stand where its own rule puts them on its page, measured
// by the character height, also in a font whose cells are taller than that:
// the clip is widened for them, and the rule for other texts does not move
// them again.
TEST(SptDetail, ATallerFontKeepsTheTestsPlaceAtThePageFoot) {
    SptSheet f(3102);
    f.device.SelectFont(FontSpec{40, 0, "font", false});  // 0.4 m cells, 0.3 m lines
    f.Test("19.90", "50/20");
    ClipToPageFromNValues(f.s, 0, 0);
    SptDetailPainter(f.s, f.row, 1);
    const DrawRecord* n = f.FindText("75");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->points[0].y, f.Py(19.7));  // centred on 19.85, half a line above the foot
}

// A window onto 200 tests over 20 m draws what the whole sheet draws there
// in the same order, and leaves out only tests that lie wholly outside it.
TEST(SptDetail, AWindowLeavesOutOnlyTestsOutOfSight) {
    for (int mode = 1; mode <= 6; ++mode) {
        SCOPED_TRACE(mode);
        SptSheet f;
        for (int r = 1; r <= 200; ++r) {
            const std::string depth = StrPrintf("%.2f", 0.1 * r);
            f.Test(depth.c_str(), r % 4 == 0 ? "50/3" : r % 4 == 1 ? "0/45" : "12", "4", "5/8");
        }
        const WindowDrawing drawing = DrawWholeAndInWindow(
            f, f.Py(6.0), f.Py(11.0), [&] { DrawSptDetailColumn(f.s, f.row, mode, "", "99999"); });
        ExpectWindowShowsWhatTheSheetShows(drawing);
        // Modes 4 and 5 follow the column's placement code and are all drawn.
        if (mode == 4 || mode == 5) {
            EXPECT_EQ(drawing.shown.size(), drawing.whole.size());
        } else {
            EXPECT_LT(drawing.shown.size(), drawing.whole.size() / 2);
        }
    }
}

// Two tests closer together than their texts are high: the texts of the
// second stand where they would alone while they meet the first's by no
// more than a quarter line (the room figures leave in their cells), and move
// clear of them where they meet by more. Lines of 0.3 m; 30 cm tests.
struct CloseTestsCase {
    const char* name;
    int mode;
    int depthPos;  // NValueDepthLabelPos
    const char* second;
    double at;     // where the second's text stands (its reference depth)
    int align;     // and by which vertical alignment
};

class CloseTests : public ::testing::TestWithParam<CloseTestsCase> {};

TEST_P(CloseTests, MoveClearOnlyWhereTheirTextsMeet) {
    const CloseTestsCase& c = GetParam();
    SptSheet f(c.mode == 1 ? 3102 : c.mode == 2 ? 3103 : 3104);
    f.settings.NValueDepthLabelPos = c.depthPos;
    f.Test("2.00", "30");
    f.Test(c.second, "31");
    DrawSptDetailColumn(f.s, f.row, c.mode, "", "99999");
    const std::string text = c.mode == 1 ? "31" : c.mode == 2 ? StrPrintf("%5.2f", AtoF(c.second))
                                                              : " 31";
    const DrawRecord* second = f.FindText(text);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->points[0].y, f.Py(c.at));
    EXPECT_EQ(second->align & kAlignBaseline, c.align);
    if (c.mode != 2) return;
    // The depth's line runs from its depth at the column's edges to the
    // depth moved clear, where it moved.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(AtoF(c.second)),
                           SameDepth(c.at, AtoF(c.second)) ? f.Px(25) : f.Px(5.6), f.Py(c.at)),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, CloseTests,
    ::testing::Values(
        // N values centred on their bands, 2.00 to 2.30 m for the first.
        CloseTestsCase{"n_values_meeting", 1, 0, "2.30", 2.30, kAlignTop},
        CloseTestsCase{"n_values_a_quarter_line_over", 1, 0, "2.225", 2.225, kAlignTop},
        CloseTestsCase{"n_values_over", 1, 0, "2.20", 2.30, kAlignTop},
        // Blows over penetration from 1.70 to 2.30 m for the first; the
        // second's, pushed, stand astride its band's line.
        CloseTestsCase{"blows_meeting", 3, 0, "2.60", 2.60, kAlignBottom},
        CloseTestsCase{"blows_a_quarter_line_over", 3, 0, "2.525", 2.525, kAlignBottom},
        CloseTestsCase{"blows_over", 3, 0, "2.50", 2.80, kAlignBottom},
        // Depths standing on their lines, or hanging from them.
        CloseTestsCase{"depths_meeting", 2, 0, "2.30", 2.30, kAlignBottom},
        CloseTestsCase{"depths_a_quarter_line_over", 2, 0, "2.225", 2.225, kAlignBottom},
        CloseTestsCase{"depths_over", 2, 0, "2.20", 2.30, kAlignBottom},
        CloseTestsCase{"hanging_depths_over", 2, 1, "2.20", 2.30, kAlignTop}),
    [](const auto& info) { return std::string(info.param.name); });

// Two refusals 0.10 m apart in column 3108, their penetrations standing on
// their bands' bottoms: the second stands below the first, its line bending
// to it.
TEST(SptDetail, PenetrationsOfCloseRefusalsStandInTurn) {
    SptSheet f(3108, 2);
    f.Test("10.00", "50/10");
    f.Test("10.10", "50/12");
    DrawSptDetailColumn(f.s, f.row, 5, "-9999", "99999");
    const DrawRecord* first = f.FindText("100");
    const DrawRecord* second = f.FindText("120");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->points[0].y, f.Py(10.1));
    EXPECT_NEAR(second->points[0].y, f.Py(10.4), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(10.1), f.Px(25), f.Py(10.1)), 1);
    const auto lines = f.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& l) {
        return l.points[0].x == f.Px(5) && std::abs(l.points[0].y - f.Py(10.22)) <= 1 &&
               l.points[1].x == f.Px(5.6) && std::abs(l.points[1].y - f.Py(10.4)) <= 1;
    }));
}

// Tests of 9.85, 10.13 and 10.20 m: their blows and penetrations stand one
// under the other, each test's band line running under the texts of its own
// test or bending to them, and no line runs through a text.
TEST(SptDetail, TestsOverlappingTheirBandsStandInTurn) {
    SptSheet f;
    f.Test("9.85", "21", "6", "7", "8");
    f.Test("10.13", "27", "9", "9", "9");
    f.Test("10.20", "24", "5", "5", "5");
    DrawSptDetailColumn(f.s, f.row, 3, "", "99999");
    // Blows standing on the text lines 9.85, 10.73 (below the 10.43 band
    // line, which the 10.13 m test's blows do not fit above) and 11.33.
    const std::pair<const char*, double> lines[] = {{" 21", 9.85}, {" 27", 10.73}, {" 24", 11.33}};
    for (const auto& [text, line] : lines) {
        const DrawRecord* n = f.FindText(text);
        ASSERT_NE(n, nullptr) << text;
        EXPECT_EQ(n->points[0].y, f.Py(line)) << text;
    }
    // The 10.20 m test's band ends at 10.50; its line bends to its texts.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(10.5), f.Px(5.6), f.Py(11.03)), 1);
    for (const DrawRecord& text : f.TextRecords()) {
        const auto [top, bottom] = TextRows(text);
        for (const DrawRecord& line : f.Lines()) {
            if (line.points[0].y != line.points[1].y) continue;
            const int y = line.points[0].y;
            const bool across = std::min(line.points[0].x, line.points[1].x) < text.points[0].x &&
                                std::max(line.points[0].x, line.points[1].x) > text.points[0].x;
            EXPECT_FALSE(across && top < y && y < bottom) << text.text << " struck at " << y;
        }
    }
}

// A window onto tests whose texts their neighbours pushed down into it from
// above it shows them as the whole sheet does.
TEST(SptDetail, AWindowShowsTextsPushedIntoIt) {
    SptSheet f;
    for (int r = 0; r < 6; ++r) {
        const std::string depth = StrPrintf("%.2f", 5.0 + 0.1 * r);
        f.Test(depth.c_str(), "30", "9", "10", "11");
    }
    const WindowDrawing drawing = DrawWholeAndInWindow(
        f, f.Py(7.5), f.Py(8.5), [&] { DrawSptDetailColumn(f.s, f.row, 3, "", "99999"); });
    ExpectWindowShowsWhatTheSheetShows(drawing);
    EXPECT_FALSE(drawing.shown.empty());
}

TEST(MiniRamGraph, TwentyCentimetreReferenceAndFullScaleFifty) {
    SheetFixture f;
    const int row = f.AddColumn(1047, 40);  // 0.8 mm per Nd
    RecordTable& m = f.tables.MiniRamTable;
    m.At(1, 1) = "1.00";
    m.At(1, 2) = "10/10";  // Nd 20 at 1.05
    m.At(2, 1) = "2.00";
    m.At(2, 2) = "80";  // beyond the scale: arrow at the right edge
    m.At(3, 1) = "3.00";
    m.At(3, 2) = "10";
    m.At(3, 4) = "1";  // no line into this point
    f.settings.NValueOverflowSymbol = 1;
    DrawMiniRamGraph(f.s, row, 0);
    std::vector<DrawRecord> ellipses;
    for (const DrawRecord& r : f.device.Records()) {
        if (r.kind == RecordKind::Ellipse || r.kind == RecordKind::Arc) ellipses.push_back(r);
    }
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ((ellipses[0].rect.left + ellipses[0].rect.right) / 2, f.Px(5 + 16));
    EXPECT_EQ((ellipses[0].rect.top + ellipses[0].rect.bottom) / 2, f.Py(1.05));
    EXPECT_EQ(f.CountLines(f.Px(45 - 3.4), f.Py(2.1), f.Px(45), f.Py(2.1)), 1);
    EXPECT_EQ(f.CountLines(f.Px(21), f.Py(1.05), f.Px(45), f.Py(2.0)), 1);
    // Lines: into the arrow, its shaft and barb; none into row 3.
    EXPECT_EQ(f.Lines().size(), 3u);
}

}  // namespace
