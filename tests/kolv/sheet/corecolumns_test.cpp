// Core mass, core value texts and the core graphs.
#include "kolv/sheet/corecolumns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/kolv/sheet/sheettestutil.h"

namespace {

void Row(RecordTable& t, int r, const char* depth, const char* f2, const char* f3 = "",
         const char* f4 = "") {
    t.At(r, 1) = depth;
    t.At(r, 2) = f2;
    if (t.FieldCount() < 4) return;
    t.At(r, 3) = f3;
    t.At(r, 4) = f4;
}

TEST(CoreValueColumns, FormatsAndRowsWithoutANumber) {
    SheetFixture f;
    const int mass = f.AddColumn(1040, 10);
    const int recovery = f.AddColumn(1037, 10);
    const int length = f.AddColumn(1038, 10);
    const int rqd = f.AddColumn(1039, 10);
    Row(f.tables.CoreMassTable, 1, "1.00", "2");
    Row(f.tables.CoreMassTable, 2, "2.00", "x");  // not a number: left out
    Row(f.tables.CoreMassTable, 3, "3.00", "3.45");
    Row(f.tables.CoreRecoveryTable, 1, "1.00", "95.6");
    Row(f.tables.CoreRqdTable, 1, "1.00", "12", "");
    Row(f.tables.CoreRqdTable, 2, "2.00", "abc", "40");
    DrawCoreMassColumn(f.s, mass, 0);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"2.0", "3.5"}));
    // Each text with a straight leader at its depth.
    EXPECT_EQ(f.HorizontalLinesAt(f.Py(1.0)).size(), 1u);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(2.0)).empty());
    for (const auto& [row, mode, want] : {std::tuple{recovery, 1, std::vector<std::string>{"95"}},
                                          std::tuple{length, 2, std::vector<std::string>{"12"}},
                                          std::tuple{rqd, 3, std::vector<std::string>{"40"}}}) {
        f.device.Clear();
        DrawCoreValueColumn(f.s, row, mode);
        EXPECT_EQ(f.Texts(), want) << mode;
    }
}

// A 50 mm graph at x 5..55: one percent is 0.5 mm.
struct CoreGraphSheet : SheetFixture {
    int row;
    explicit CoreGraphSheet(double width = 50) {
        row = AddColumn(2302, width);
        settings.SheetColor[kCoreRecoveryPlotColor] = "0x0000FF";
        settings.SheetColor[kCoreLengthPlotColor] = "0x00FF00";
        settings.SheetColor[kRqdPlotColor] = "0xFF0000";
        settings.RqdPlotWidth = 3;
        settings.CoreRecoveryPlotWidth = 1;
        settings.CoreLengthPlotWidth = 1;
    }
    std::vector<DrawRecord> LinesIn(DevColor colour) const {
        std::vector<DrawRecord> lines;
        for (const DrawRecord& r : Lines()) {
            if (r.pen.color == colour) lines.push_back(r);
        }
        return lines;
    }
};

TEST(CoreGraph, RqdStepsStartAtThePreviousRowWhenItIsDeeper) {
    CoreGraphSheet f;
    Row(f.tables.CoreRqdTable, 1, "2.50", "", "40", "8");
    Row(f.tables.CoreRqdTable, 2, "3.00", "", "60", "16");
    DrawCoreGraph(f.s, f.row, 3);
    const auto steps = f.LinesIn(0xFF0000);
    ASSERT_EQ(steps.size(), 5u);
    // Row 1 from 0 (bit 8) at its top 1.50; row 2 from 2.50, not 2.00.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.5), f.Px(25), f.Py(1.5)), 1);
    EXPECT_EQ(f.CountLines(f.Px(25), f.Py(1.5), f.Px(25), f.Py(2.5)), 1);
    EXPECT_EQ(f.CountLines(f.Px(25), f.Py(2.5), f.Px(35), f.Py(2.5)), 1);
    EXPECT_EQ(f.CountLines(f.Px(35), f.Py(2.5), f.Px(35), f.Py(3.0)), 1);
    // Bit 16: back to 0 at the bottom.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3.0), f.Px(35), f.Py(3.0)), 1);
    EXPECT_EQ(steps[0].pen.width, 3);
    // The value stands just right of its step, level with the step's middle.
    const DrawRecord* label = f.FindText("60");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->align, kAlignLeft | kAlignTop);
    EXPECT_EQ(label->points[0].x, f.Px(35.3));
    const int h = f.device.TextExtent("60").cy;
    EXPECT_EQ(label->points[0].y, f.Py(2.75 - 0.5 * h / f.s.Transform.VerticalFactor));
}

// A value stands left of its cross above 90 %, else right of it; on the
// other side where the graph (x 5..55, or 5..15) leaves it no room, rather
// than over the next column's texts.
TEST(CoreGraph, RecoveryLabelsSideByValueAndPosition) {
    struct Case {
        const char* recovery;
        const char* position;
        int align;
        double depth;
        double width = 50;
    };
    // Points half way from 1 m above: the first row at 2.00 stands at 1.50.
    const Case cases[] = {{"95", "0", kAlignRight | kAlignBottom, 1.5},
                          {"91", "0", kAlignRight | kAlignBottom, 1.5},
                          {"90", "0", kAlignLeft | kAlignBottom, 1.5},
                          {"50", "1", kAlignLeft | kAlignTop, 1.5 - 0.15},
                          {"50", "2", kAlignLeft | kAlignTop, 1.5},
                          {"90", "0", kAlignRight | kAlignBottom, 1.5, 10},
                          {"50", "2", kAlignLeft | kAlignTop, 1.5, 10}};
    for (const Case& c : cases) {
        CoreGraphSheet f(c.width);
        Row(f.tables.CoreRecoveryTable, 1, "2.00", c.recovery, c.position, "0");
        DrawCoreGraph(f.s, f.row, 1);
        const DrawRecord* label = f.FindText(c.recovery);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->align, c.align) << c.recovery << " " << c.position;
        EXPECT_EQ(label->points[0].y, f.Py(c.depth)) << c.recovery << " " << c.position;
        const int w = f.device.TextExtent(c.recovery).cx;
        const int from = (c.align & kAlignRight) ? label->points[0].x - w : label->points[0].x;
        EXPECT_GE(from, f.Px(5)) << c.recovery << " in " << c.width;
        EXPECT_LE(from + w, f.Px(5 + c.width)) << c.recovery << " in " << c.width;
        // The cross: two diagonals in the recovery pen and colour.
        EXPECT_EQ(f.LinesIn(0x0000FF).size(), 2u);
    }
}

TEST(CoreGraph, ItemNinetySevenPutsEveryRecoveryInsideTheRightEdge) {
    CoreGraphSheet f;
    f.tables.TitleItems[97] = "1";
    Row(f.tables.CoreRecoveryTable, 1, "1.00", "40", "0", "2");  // at its depth
    Row(f.tables.CoreRecoveryTable, 2, "2.00", "100", "0", "2");
    DrawCoreGraph(f.s, f.row, 1);
    for (const char* text : {"40", "100"}) {
        const DrawRecord* label = f.FindText(text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->points[0].x, f.Px(54)) << text;
        EXPECT_EQ(label->align, kAlignRight | kAlignBottom);
    }
    // The two points are joined; the full recovery's cross keeps inside the
    // right border, its centre half a cross (0.6 mm) in from it.
    EXPECT_EQ(f.CountLines(f.Px(25), f.Py(1.0), f.Px(54.4), f.Py(2.0)), 1);
}

// Marks of 0 and 100 % stand wholly inside the graph (x 5..55) instead of
// half over its border; a value between keeps its place.
TEST(CoreGraph, MarksAtTheEndsOfTheScaleStayInsideTheGraph) {
    struct Case {
        const char* value;
        double centre;  // mm
    };
    for (const Case c : {Case{"100", 54.4}, Case{"0", 5.6}, Case{"50", 30}}) {
        CoreGraphSheet f;
        Row(f.tables.CoreRecoveryTable, 1, "1.00", c.value, "0", "2");
        Row(f.tables.CoreRqdTable, 1, "1.00", c.value, "", "2");
        DrawCoreGraph(f.s, f.row, 1);
        const auto cross = f.LinesIn(0x0000FF);
        ASSERT_EQ(cross.size(), 2u) << c.value;
        for (const DrawRecord& l : cross) {
            for (const DevPoint& p : l.points) {
                EXPECT_GE(p.x, f.Px(5)) << c.value;
                EXPECT_LE(p.x, f.Px(55)) << c.value;
            }
        }
        EXPECT_EQ((cross[0].points[0].x + cross[0].points[1].x + 1) / 2, f.Px(c.centre))
            << c.value;
        const auto discs = f.device.RecordsOf(RecordKind::Ellipse);
        ASSERT_EQ(discs.size(), 1u) << c.value;
        EXPECT_GE(discs[0].rect.left, f.Px(5)) << c.value;
        EXPECT_LE(discs[0].rect.right, f.Px(55)) << c.value;
    }
}

TEST(CoreGraph, GraphOneLeavesOutTheRqdStepsGraphThreeDrawsAll) {
    for (int graph : {1, 3, 2}) {
        CoreGraphSheet f;
        Row(f.tables.CoreRecoveryTable, 1, "1.00", "80", "0", "2");
        Row(f.tables.CoreRqdTable, 1, "1.00", "30", "50", "2");
        Row(f.tables.CoreRqdTable, 2, "2.00", "45", "70", "6");  // new segment
        DrawCoreGraph(f.s, f.row, graph);
        EXPECT_EQ(f.LinesIn(0xFF0000).empty(), graph != 3) << graph;
        EXPECT_EQ(f.LinesIn(0x0000FF).size(), graph == 2 ? 0u : 2u) << graph;
        // Maximum core length: two discs, not joined across the new segment.
        const auto discs = f.device.RecordsOf(RecordKind::Ellipse);
        EXPECT_EQ(discs.size(), graph == 2 ? 0u : 2u) << graph;
        EXPECT_TRUE(f.LinesIn(0x00FF00).empty());
        if (graph == 2) continue;
        EXPECT_EQ(discs[0].brush.color, 0x00FF00u);
        // The length value ends just left of its disc.
        const DrawRecord* length = f.FindText("30");
        ASSERT_NE(length, nullptr);
        EXPECT_LT(length->points[0].x + f.device.TextExtent("30").cx, discs[0].rect.left);
        EXPECT_GE(length->points[0].x + f.device.TextExtent("30").cx, discs[0].rect.left - 5);
    }
}

// Values of the three curves that would meet: an RQD of 0 on the axis where
// a short core length has its disc, RQD and length of one value, an RQD
// step beside a full recovery. Each value stands beside its point or step,
// inside the graph, on no marker and on no other value.
struct CrowdedCase {
    const char* name;
    const char* recovery;  // "" for none
    const char* length;
    const char* rqd;
};

class CrowdedCoreValues : public ::testing::TestWithParam<CrowdedCase> {};

TEST_P(CrowdedCoreValues, StandBesideTheirPointsOnNothingElse) {
    const CrowdedCase& c = GetParam();
    CoreGraphSheet f;
    if (*c.recovery) Row(f.tables.CoreRecoveryTable, 1, "2.00", c.recovery, "0", "0");
    Row(f.tables.CoreRqdTable, 1, "2.00", c.length, c.rqd, "0");
    DrawCoreGraph(f.s, f.row, 3);

    std::vector<DevRect> markers;
    for (const DrawRecord& disc : f.device.RecordsOf(RecordKind::Ellipse))
        markers.push_back(disc.rect);
    const std::vector<DrawRecord> cross = f.LinesIn(0x0000FF);
    if (!cross.empty()) {
        DevRect box{cross[0].points[0].x, cross[0].points[0].y, cross[0].points[0].x,
                    cross[0].points[0].y};
        for (const DrawRecord& l : cross) {
            for (const DevPoint& p : l.points) {
                box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                       std::max(box.bottom, p.y)};
            }
        }
        markers.push_back(box);
    }
    std::vector<DevRect> values;
    for (const DrawRecord& t : f.TextRecords()) {
        const DevSize size = f.device.TextExtent(t.text);
        int left = t.points[0].x;
        int top = t.points[0].y;
        if ((t.align & kAlignCenter) == kAlignRight) left -= size.cx;
        if ((t.align & kAlignBaseline) == kAlignBottom) top -= size.cy;
        values.push_back({left, top, left + size.cx, top + size.cy});
    }
    ASSERT_EQ(values.size(), *c.recovery ? 3u : 2u);
    auto meet = [](const DevRect& a, const DevRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(f.TextRecords()[i].text);
        EXPECT_GE(values[i].left, f.Px(5));
        EXPECT_LE(values[i].right, f.Px(55));
        for (const DevRect& m : markers) EXPECT_FALSE(meet(values[i], m)) << "on a marker";
        for (size_t k = 0; k < i; ++k) EXPECT_FALSE(meet(values[i], values[k])) << "on a value";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, CrowdedCoreValues,
    ::testing::Values(CrowdedCase{"rqd_naught_beside_a_short_length", "", "5", "0"},
                      CrowdedCase{"rqd_and_length_alike", "", "35", "35"},
                      CrowdedCase{"rqd_beside_a_full_recovery", "100", "20", "96"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoreGraph, BracketsAndBlackInColourModeOne) {
    CoreGraphSheet f;
    f.settings.ColorMode = 1;
    f.settings.BracketKind[kCoreRecoveryBracket] = "(";
    f.settings.BracketKind[kCoreLengthBracket] = "[";
    f.settings.BracketKind[kRqdBracket] = "{";
    Row(f.tables.CoreRecoveryTable, 1, "1.00", "80", "0", "2");
    Row(f.tables.CoreRqdTable, 1, "1.00", "30", "50", "2");
    DrawCoreGraph(f.s, f.row, 3);
    EXPECT_NE(f.FindText("(80)"), nullptr);
    EXPECT_NE(f.FindText("[30]"), nullptr);
    EXPECT_NE(f.FindText("{50}"), nullptr);
    for (const DrawRecord& r : f.Lines()) EXPECT_EQ(r.pen.color, 0u);
}

}  // namespace
