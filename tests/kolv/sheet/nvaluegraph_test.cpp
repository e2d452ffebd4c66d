// The N-value graph: point positions, overflow symbols, broken lines and
// remarks.
#include "kolv/sheet/nvaluegraph.h"

#include <gtest/gtest.h>

#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// A 40 mm graph at x 5..45, full scale 50: one N is 0.8 mm.
struct NGraphSheet : SheetFixture {
    // The column's row in the item table, as AddColumn returns it; the drawing call needs it to
    // find the column.
    int row;
    int tests = 0;
    NGraphSheet() { row = AddColumn(3101, 40); }
    void Test(const char* depth, const char* n, const char* flag = "", const char* remark = "") {
        // Tests go into rows 1, 2, 3 in the order of the calls, and the graph joins neighbouring
        // rows, so call this from the top of the hole downwards. Field 6 takes the flag that
        // breaks the line before the point, field 7 the remark.
        ++tests;
        tables.NValueTable.At(tests, 1) = depth;
        tables.NValueTable.At(tests, 2) = n;
        tables.NValueTable.At(tests, 6) = flag;
        tables.NValueTable.At(tests, 7) = remark;
    }
    std::vector<DevPoint> PointCentres() const {
        std::vector<DevPoint> centres;
        for (const DrawRecord& r : device.Records()) {
            // Both kinds of record count as a point's circle. Arrows and dashes are lines and do
            // not appear here, so the number of centres is the number of circles alone.
            if (r.kind != RecordKind::Ellipse && r.kind != RecordKind::Arc) continue;
            centres.push_back({(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2});
        }
        return centres;
    }
};

// A plain count stands for 30 cm of penetration, so the test at 1.00 m has its point at 1.15 m,
// and N 25 lies at 5 + 25 * 0.8 = 25 mm. 30 blows over 10 cm give N 30 * 30 / 10 = 90, with the
// middle at 2.05 m.
TEST(NValueGraph, PointsStandAtTheMiddleOfThePenetratedLength) {
    NGraphSheet f;
    f.Test("1.00", "25");
    f.Test("2.00", "30/10");  // N 90, beyond the scale: at the right edge
    DrawNValueGraph(f.s, f.row, 0);
    const auto centres = f.PointCentres();
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_NEAR(centres[0].x, f.Px(25), 1);
    EXPECT_NEAR(centres[0].y, f.Py(1.15), 1);
    // The arrow at x 45, depth 2.05, and the line meeting its shaft 0.1 m up.
    EXPECT_EQ(f.CountLines(f.Px(45 - 3.4), f.Py(2.05), f.Px(45), f.Py(2.05)), 1);
    EXPECT_EQ(f.CountLines(f.Px(45), f.Py(2.05), f.Px(43), f.Py(2.05 - 0.1)), 1);
    EXPECT_EQ(f.CountLines(f.Px(25), f.Py(1.15), f.Px(45), f.Py(2.05 - 0.1)), 1);
}

struct SymbolCase {
    const char* name;
    const char* n;
    int mode;
    size_t circles;
    size_t lines;  // dash: 1, arrow: 2
};

class OverflowSymbol : public ::testing::TestWithParam<SymbolCase> {};

// Each sheet holds a single test, so no joining line is drawn and every line counted belongs to
// the symbol. In mode 1 the dash or arrow replaces the circle, in mode 2 it is added to it, mode 0
// draws the circle alone and mode 3 nothing. Without blows, the dash begins at 30 cm of
// penetration; the arrow needs N above 50, or a penetration of 0.
TEST_P(OverflowSymbol, ChosenByTheSettingAndTheTest) {
    const SymbolCase& c = GetParam();
    NGraphSheet f;
    f.settings.NValueOverflowSymbol = c.mode;
    f.Test("3.00", c.n);
    DrawNValueGraph(f.s, f.row, 0);
    EXPECT_EQ(f.PointCentres().size(), c.circles);
    EXPECT_EQ(f.Lines().size(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, OverflowSymbol,
    ::testing::Values(SymbolCase{"within_scale", "25", 1, 1, 0},
                      SymbolCase{"no_blows_full_penetration_dash", "0/45", 1, 0, 1},
                      SymbolCase{"no_blows_sank_circle", "0/20", 1, 1, 0},
                      SymbolCase{"no_blows_sank_29_cm_circle", "0/29", 1, 1, 0},
                      SymbolCase{"no_blows_30_cm_dash", "0/30", 1, 0, 1},
                      SymbolCase{"at_full_scale_circle", "50", 1, 1, 0},
                      SymbolCase{"just_over_scale_arrow", "51", 1, 0, 2},
                      SymbolCase{"over_scale_arrow", "75", 1, 0, 2},
                      SymbolCase{"no_usable_penetration_arrow", "50/0", 1, 0, 2},
                      SymbolCase{"mode2_arrow_and_circle", "75", 2, 1, 2},
                      SymbolCase{"mode2_dash_and_circle", "0/45", 2, 1, 1},
                      SymbolCase{"mode0_circle_only", "75", 0, 1, 0},
                      SymbolCase{"mode3_nothing", "25", 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NValueGraph, FilledDotsAreDiscs) {
    NGraphSheet f;
    f.settings.NValueFilledDots = 1;
    f.Test("1.00", "10");
    DrawNValueGraph(f.s, f.row, 0);
    const auto points = f.device.RecordsOf(RecordKind::Ellipse);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FALSE(points[0].brush.hollow);
}

TEST(NValueGraph, AnEmptyTestOrTheBreakFlagInterruptsTheLine) {
    NGraphSheet f;
    f.Test("1.00", "10");
    f.Test("2.00", "");  // no test: the points around it are not joined
    f.Test("3.00", "20");
    f.Test("4.00", "30", "1");  // no line into this point
    f.Test("5.00", "40");       // but one out of it
    DrawNValueGraph(f.s, f.row, 0);
    // Four of the five rows have a value, so four circles: a broken line does not remove the
    // points beside it.
    EXPECT_EQ(f.PointCentres().size(), 4u);
    const auto lines = f.Lines();
    // Only the line from 4 m to 5 m is left. The empty row parts 1 m from 3 m, and the flag at 4 m
    // stops the line from 3 m.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (DevPoint{f.Px(5 + 30 * 0.8), f.Py(4.15)}));
    EXPECT_EQ(lines[0].points[1], (DevPoint{f.Px(5 + 40 * 0.8), f.Py(5.15)}));
}

// Right of the points below N 30, left of them from N 30 on.
TEST(NValueGraph, RemarksStandRightOfSmallValuesAndLeftOfLargeOnes) {
    NGraphSheet f;
    f.s.CharHeight = 0.3;
    f.Test("1.00", "10", "", "low");
    f.Test("2.00", "30", "", "high");
    f.Test("3.00", "29", "", "just below");
    DrawNValueGraph(f.s, f.row, 0);
    const DrawRecord* low = f.FindText("low");
    const DrawRecord* high = f.FindText("high");
    const DrawRecord* justBelow = f.FindText("just below");
    ASSERT_TRUE(low && high && justBelow);
    EXPECT_EQ(low->align, kAlignLeft);
    // The text starts 3 mm right of its point and half a character height, 0.15 m, above it, so
    // that it is centred on the point. On the left side the gap is 2 mm.
    EXPECT_EQ(low->points[0], (DevPoint{f.Px(5 + 8 + 3.0), f.Py(1.15 - 0.15)}));
    EXPECT_EQ(high->align, kAlignRight);
    EXPECT_EQ(high->points[0], (DevPoint{f.Px(5 + 24 - 2.0), f.Py(2.15 - 0.15)}));
    EXPECT_EQ(justBelow->align, kAlignLeft);
    EXPECT_EQ(justBelow->points[0].x, f.Px(5 + 29 * 0.8 + 3.0));
}

TEST(NValueGraph, GraphWidthComesFromTheWholeColumnWidth) {
    NGraphSheet f;
    f.tables.DisplayItemTable.At(f.row, 2) = "0.5";  // below 1 mm: 50 mm
    f.s.ColumnEdgeX[2] = 5.5;
    f.Test("1.00", "25");
    DrawNValueGraph(f.s, f.row, 0);
    // On the 50 mm width N 25 of 50 lies 25 mm from the left edge, at 30 mm; on the column's own
    // 0.5 mm it would be at 5.25 mm.
    EXPECT_NEAR(f.PointCentres()[0].x, f.Px(30), 1);
}

}  // namespace
