// Density and consistency classes derived from the N values of the layers,
// and the columns that write them or the entered relative densities.
#include "kolv/sheet/densitycolumns.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "common/numtext.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

struct DensitySheet : SheetFixture {
    int layers = 0;
    int tests = 0;
    void Layer(const char* bottom, const char* name, const char* pattern) {
        ++layers;
        tables.LayerTable.At(layers, 1) = bottom;
        tables.LayerTable.At(layers, 2) = name;
        tables.LayerTable.At(layers, 5) = pattern;
    }
    void Test(const char* depth, const char* n) {
        ++tests;
        tables.NValueTable.At(tests, 1) = depth;
        tables.NValueTable.At(tests, 2) = n;
    }
    DensityClassLists Derive(double h = 0.3) {
        DensityClassLists lists;
        DeriveDensityClasses(tables, h, lists);
        return lists;
    }
};

void ExpectEntries(const std::vector<DensityClassEntry>& got,
                   const std::vector<DensityClassEntry>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].depth, want[i].depth, 1e-9) << i;
        EXPECT_EQ(got[i].index, want[i].index) << i;
    }
}

TEST(DensityClasses, SandLayerKeepsOneEntryPerClassChangeMovedByLaterTests) {
    DensitySheet f;
    f.Layer("2.00", "Fill", "1000");
    f.Layer("6.00", "Sand", "2301.1");
    f.Test("2.00", "3");
    f.Test("3.00", "3");
    f.Test("4.00", "12");
    const DensityClassLists lists = f.Derive();
    // The first test's label (1.85) is held 0.05 below the layer top, then
    // the second test of the same class moves it to 2.85.
    ExpectEntries(lists.Sand, {{2.85, 0}, {3.85, 2}});
    EXPECT_TRUE(lists.Clay.empty());
    EXPECT_STREQ(RelDensityWord(lists.Sand[0].index), "非常に緩い");
    EXPECT_STREQ(RelDensityWord(lists.Sand[1].index), "中位");
}

struct ClassCase {
    double n;
    int sand;
    int clay;
};

TEST(DensityClasses, SandTakesBoundsAtMostNClayBoundsBelowN) {
    const ClassCase cases[] = {{3, 0, 1},       {4, 1, 1},  {8, 1, 2},   {10, 2, 3},
                               {30, 3, 4},      {31, 3, 5}, {50, 4, 5},  {2, 0, 0},
                               {3999.99, 4, 5}, {0, 0, 0},  {15, 2, 3},  {16, 2, 4}};
    for (const ClassCase& c : cases) {
        EXPECT_EQ(SandClassOf(c.n), c.sand) << c.n;
        EXPECT_EQ(ClayClassOf(c.n), c.clay) << c.n;
    }
    EXPECT_STREQ(ConsistencyWord(ClayClassOf(8)), "中位");
    EXPECT_STREQ(ConsistencyCode(5), "rc5");
    EXPECT_STREQ(RelDensityCode(5), "");
}

TEST(DensityClasses, SoilKindIsTheDecimalDigitOfThePatternNumber) {
    const std::pair<double, int> cases[] = {{2301.1, 1}, {2301.2, 2}, {2301.3, 3},
                                            {2301, 0},   {2301.9, 9}, {0.1, 1},
                                            {std::numeric_limits<double>::infinity(), 0},
                                            {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [v, digit] : cases) EXPECT_EQ(SoilKindDigit(v), digit) << v;
}

TEST(DensityClasses, BothKindsFillBothListsFromTheSameTests) {
    DensitySheet f;
    f.Layer("4.00", "Sandy clay", "2301.3");
    f.Test("1.00", "50/0");  // no usable penetration: N 3999.99
    const DensityClassLists lists = f.Derive();
    ExpectEntries(lists.Sand, {{0.70, 4}});
    ExpectEntries(lists.Clay, {{0.70, 5}});
    EXPECT_STREQ(RelDensityWord(4), "非常に密な");
    EXPECT_STREQ(ConsistencyWord(5), "固結した");
}

TEST(DensityClasses, TestsFollowTheLayersInDepthOrder) {
    DensitySheet f;
    f.Layer("2.00", "Clay", "2201.2");
    f.Layer("4.00", "", "2301.1");  // no name: its tests count for the next named layer
    f.Layer("6.00", "Sand", "2301.1");
    f.Test("1.85", "10");  // mid depth 2.00 exactly: the upper layer
    f.Test("3.00", "5");   // in the unnamed layer: taken by the sand below
    f.Test("1.50", "20");  // out of depth order: still the clay's, first by its depth
    f.Test("+nan", "30");  // no depth: in no layer
    f.Test("5.00", "5");
    const DensityClassLists lists = f.Derive();
    ExpectEntries(lists.Clay, {{1.35, 4}, {1.70, 3}});
    ExpectEntries(lists.Sand, {{4.85, 1}});
}

// A test whose middle is the top of the log (no penetration at 0.00 m)
// belongs to the first layer, as one at a boundary belongs to the layer above.
TEST(DensityClasses, ATestAtTheTopOfTheLogBelongsToTheFirstLayer) {
    DensitySheet f;
    f.Layer("4.00", "Sand", "2301.1");
    f.Test("0.00", "50/0");
    ExpectEntries(f.Derive().Sand, {{0.05, 4}});
}

TEST(DensityClasses, LabelsStayAboveTheLayerBottomByTheirLines) {
    DensitySheet f;
    f.Layer("3.00", "Sand", "2301.1");
    // Out of depth order: the first test's mid depth 3.05 lies below the
    // layer; the shallower test after it still counts for it.
    f.Test("2.90", "2");
    f.Test("2.70", "2");
    ExpectEntries(f.Derive().Sand, {{2.40, 0}});

    DensitySheet g;
    g.Layer("3.00", "Sand", "2301.1");
    g.Test("2.70", "2");  // mid 2.85, label 2.55 held at 3.00 - 2 lines x 0.3
    ExpectEntries(g.Derive().Sand, {{2.40, 0}});
}

// The sheet's step derives the classes once for what they are derived from
// and every page takes them; a change of the layers, the tests or the label
// height between two pages is derived again, as a state that never derived
// the classes before derives it.
struct DerivedAgainCase {
    const char* name;
    std::function<void(DensitySheet&)> change;
};

class DensityClassesStep : public ::testing::TestWithParam<DerivedAgainCase> {};

// Each list's entries as label depth and class.
std::string Entries(const DensityClassLists& lists) {
    std::string text;
    for (const auto* list : {&lists.Sand, &lists.Clay}) {
        for (const DensityClassEntry& e : *list) text += StrPrintf("%.6f:%d ", e.depth, e.index);
        text += "| ";
    }
    return text;
}

TEST_P(DensityClassesStep, FollowsAChangeBetweenTwoPages) {
    DensitySheet f;
    f.Layer("3.00", "Clay", "2201.2");
    f.Layer("8.00", "Sand", "2301.1");
    f.Test("1.00", "3");
    f.Test("4.00", "12");
    f.Test("6.00", "35");
    f.s.QualificationCharHeight = 0.3;
    DensityClassesPainter(f.s, 0, 0);
    const std::string before = Entries(f.s.DensityClasses);
    DensityClassesPainter(f.s, 0, 0);
    EXPECT_EQ(Entries(f.s.DensityClasses), before);

    GetParam().change(f);
    DensityClassesPainter(f.s, 0, 0);
    const std::string fresh = Entries(f.Derive(f.s.QualificationCharHeight));
    EXPECT_NE(fresh, before);
    EXPECT_EQ(Entries(f.s.DensityClasses), fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DensityClassesStep,
    ::testing::Values(
        DerivedAgainCase{"test_n_value",
                         [](DensitySheet& f) { f.tables.NValueTable.At(3, 2) = "5"; }},
        DerivedAgainCase{"layer_kind",
                         [](DensitySheet& f) { f.tables.LayerTable.At(2, 5) = "2201.2"; }},
        DerivedAgainCase{"label_height",
                         [](DensitySheet& f) { f.s.QualificationCharHeight = 1.5; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DensityClasses, TwoHundredChangesLeaveNoRoomForMore) {
    DensitySheet f;
    f.Layer("400", "Sand", "2301.1");
    for (int k = 0; k < 200; ++k) f.Test(FormatInt(k * 2 + 1).c_str(), k % 2 ? "3" : "12");
    const DensityClassLists lists = f.Derive();
    ASSERT_EQ(lists.Sand.size(), 200u);
    f.s.DensityClasses = lists;
    f.settings.DepthPerPage = 500;
    f.SetPage(0);
    const int row = f.AddColumn(1021, 10);
    DrawDerivedDensityColumn(f.s, row, 0);
    EXPECT_EQ(f.Texts().size(), 200u);
}

TEST(DensityColumns, CodesStandAtTheLabelDepthWithTheColumnAlignment) {
    DensitySheet f;
    const int row = f.AddColumn(1022, 10, 2);  // centred
    f.s.DensityClasses.Clay = {{1.5, 3}, {-0.5, 1}, {4.0, 4}, {-99.9, 0}, {6.0, 2}};
    DrawDerivedConsistencyColumn(f.s, row, 0);
    const auto texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 2u);  // the negative depth is passed over, the end mark ends
    EXPECT_EQ(texts[0].text, "rc4");
    EXPECT_EQ(texts[0].points[0], (DevPoint{f.Px(10), f.Py(1.5)}));
    EXPECT_EQ(texts[0].align, kAlignCenter);
    EXPECT_EQ(texts[1].text, "rc5");
}

TEST(DensityColumns, WrappedWordsThatDoNotFitStartHigher) {
    for (const auto& [width, raised] : {std::pair{4.0, true}, std::pair{40.0, false}}) {
        DensitySheet f;
        const int row = f.AddColumn(2021, width, 21);
        f.s.DensityClasses.Sand = {{2.0, 0}};
        DrawDerivedDensityColumn(f.s, row, 1);
        const DrawRecord* word = f.FindText("非常に緩い");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->kind, RecordKind::TextInRect);
        EXPECT_NEAR(word->rect.top, f.Py(raised ? 2.0 - 0.4 * 0.3 : 2.0), 1) << width;
    }
}

TEST(RelDensityColumn, WritesTheChosenFieldWithALeaderEveryRow) {
    DensitySheet f;
    const int row = f.AddColumn(1019, 20);
    f.tables.RelDensityTable.At(1, 1) = "1.00";
    f.tables.RelDensityTable.At(1, 2) = "rd2";
    f.tables.RelDensityTable.At(1, 3) = "rc1";
    f.tables.RelDensityTable.At(2, 1) = "3.00";
    f.tables.RelDensityTable.At(2, 2) = "rd3";
    DrawRelDensityColumn(f.s, row, 2);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"rd2", "rd3"}));
    // Each text fits: straight leader lines across the column at its depth.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.0), f.Px(25), f.Py(1.0)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3.0), f.Px(25), f.Py(3.0)), 1);
    f.device.Clear();
    DrawRelDensityColumn(f.s, row, 3);
    EXPECT_EQ(f.Texts(), std::vector<std::string>{"rc1"});
    f.device.Clear();
    DrawRelDensityColumn(f.s, row, 4);
    EXPECT_TRUE(f.device.Records().empty());
}

// Two rows at one depth and one a tenth of a metre below them, centred in
// their intervals as the shipped styles place them: each class starts below
// the one above, in the order of the rows.
TEST(RelDensityColumn, RowsCloserThanALineStandOneBelowTheOther) {
    DensitySheet f;
    const int row = f.AddColumn(1019, 20, 5);
    const char* const rows[][2] = {{"1.00", "rd2"}, {"1.00", "rd3"}, {"1.10", "rd4"}};
    for (int r = 0; r < 3; ++r) {
        f.tables.RelDensityTable.At(r + 1, 1) = rows[r][0];
        f.tables.RelDensityTable.At(r + 1, 2) = rows[r][1];
    }
    DrawRelDensityColumn(f.s, row, 2);
    const std::vector<TextCell> cells = TextCells(f.TextRecords());
    ASSERT_EQ(cells.size(), 3u);
    for (size_t k = 1; k < cells.size(); ++k) {
        EXPECT_EQ(cells[k].text, rows[k][1]);
        EXPECT_GE(cells[k].top, cells[k - 1].bottom - 1) << cells[k].text;
    }
    // The leader of the last bends down to the foot of its text.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.10), f.Px(25), f.Py(1.10)), 0);
}

TEST(PropertyDensityColumn, PairsRowsLessThanATenthOfAMetreApart) {
    for (const auto& [depth, paired] : {std::pair{"5.05", true}, std::pair{"5.10", false}}) {
        DensitySheet f;
        const int row = f.AddColumn(1042, 30);
        f.tables.PropertyTable.At(1, 1) = "5.00";
        f.tables.PropertyTable.At(1, 3) = "H";
        f.tables.RelDensityTable.At(1, 1) = depth;
        f.tables.RelDensityTable.At(1, 3) = "rc3";
        DrawPropertyDensityColumn(f.s, row, 0);
        EXPECT_EQ(f.Texts(), (std::vector<std::string>{"H", "rc3"})) << depth;
        // Paired: both stand in the property row's interval; alone, the
        // consistency stands on its own depth in the second pass.
        const DrawRecord* second = f.FindText("rc3");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->points[0].y, f.Py(paired ? 5.00 : 5.10)) << depth;
    }
}

}  // namespace
