// Layer boundaries with depth, elevation and thickness texts, and the
// rounding of elevations.
#include "kolv/sheet/layerboundaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/numtext.h"
#include "kolv/sheet/geologycolumns.h"
#include "kolv/sheet/textcolumns.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

struct RoundCase {
    const char* name;
    double value;
    int rule;
    const char* expected;
};

class ElevationRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ElevationRounding, HalfUpOrHalfToEvenByTheThirdDecimal) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundFormat(c.value, c.rule, 7, 2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ElevationRounding,
    ::testing::Values(RoundCase{"even_second_decimal_rule1", 12.345, 1, "  12.34"},
                      RoundCase{"even_second_decimal_rule0", 12.345, 0, "  12.35"},
                      RoundCase{"odd_second_decimal_rule1", 12.355, 1, "  12.36"},
                      RoundCase{"negative_odd", -3.255, 1, "  -3.26"},
                      RoundCase{"negative_even", -3.245, 1, "  -3.24"},
                      RoundCase{"only_two_decimals_shown", 1234.565, 1, "1234.57"},
                      RoundCase{"fourth_decimal_not_looked_at", 2.0451, 1, "   2.04"},
                      RoundCase{"two_decimals", 7.25, 1, "   7.25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElevationText, InclinedBoringNoElevationAndDepthMode) {
    std::string text;
    EXPECT_EQ(FormatDepthOrElevation(text, 10.0, 100.0, 30.0, 1, 7, 2, 0), 1);
    EXPECT_EQ(text, "  91.34");
    EXPECT_EQ(FormatDepthOrElevation(text, 10.0, -999.9, 0, 1, 7, 2, 0), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(FormatDepthOrElevation(text, 12.0, 12.003, 0, 1, 7, 2, 0), 1);
    EXPECT_EQ(text, "   0.00");
    EXPECT_EQ(FormatDepthOrElevation(text, 3.5, -999.99, 0, 2, 5, 2, 0), 1);
    EXPECT_EQ(text, " 3.50");
}

// An elevation of -999.9 or lower means none; within 5 mm of 0 it is 0.
TEST(ElevationText, BoundsOfNoElevationAndOfZero) {
    const struct {
        double elevation;
        double depth;
        const char* text;  // nullptr: no text
    } cases[] = {
        {-999.9, 0, nullptr},     {-999.95, 0, nullptr},     {-999.85, 0, "-999.85"},
        {12.0049, 12, "   0.00"}, {12.0052, 12, "   0.01"},  {11.9951, 12, "   0.00"},
        {11.9948, 12, "  -0.01"},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(FormatDepthOrElevation(text, c.depth, c.elevation, 0, 1, 7, 2, 0),
                  c.text ? 1 : 0)
            << c.elevation;
        EXPECT_EQ(text, c.text ? c.text : "") << c.elevation;
    }
}

// Four layers: boundary with line and texts, a row with neither, texts
// without a line, a line without texts.
struct BoundarySheet : SheetFixture {
    int elevation, depth, thickness;
    BoundarySheet() {
        elevation = AddColumn(1002, 15, 3);
        depth = AddColumn(1003, 15, 3);
        thickness = AddColumn(1004, 15, 3);
        const char* rows[][2] = {{"1.00", "65"}, {"2.50", "0"}, {"4.00", "64"}, {"6.00", "1"}};
        for (int r = 0; r < 4; ++r) {
            tables.LayerTable.At(r + 1, 1) = rows[r][0];
            tables.LayerTable.At(r + 1, 7) = rows[r][1];
        }
        s.CollarElevation = 10.0;
    }
    double Right(int row) const { return s.ColumnEdgeX[row + 1]; }
};

TEST(LayerBoundaries, ThicknessSpansARowWithoutBoundaryBits) {
    BoundarySheet f;
    DrawLayerBoundaries(f.s, f.thickness, 6);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"1.00", "3.00"}));
    const double x = f.Right(f.thickness) - 0.2;
    EXPECT_EQ(f.FindText("3.00")->points[0], (DevPoint{f.Px(x), f.Py(4.0)}));
    EXPECT_EQ(f.FindText("3.00")->align, kAlignRight | kAlignBottom);
    const double left = f.s.ColumnEdgeX[f.thickness];
    for (double d : {1.0, 6.0}) {
        EXPECT_EQ(f.CountLines(f.Px(left), f.Py(d), f.Px(f.Right(f.thickness)), f.Py(d)), 1) << d;
    }
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(4.0)).empty());
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(2.5)).empty());
}

TEST(LayerBoundaries, DepthsAndElevationsGoIntoTheirOwnColumns) {
    BoundarySheet f;
    DrawLayerBoundaries(f.s, f.depth, 2);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{" 1.00", " 4.00"}));
    EXPECT_EQ(f.FindText(" 4.00")->points[0].x, f.Px(f.Right(f.depth) - 0.2));
    f.device.Clear();
    DrawLayerBoundaries(f.s, f.elevation, 1);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"   9.00", "   6.00"}));
    EXPECT_EQ(f.FindText("   6.00")->points[0].x, f.Px(f.Right(f.elevation) - 0.2));
}

TEST(LayerBoundaries, NoElevationWritesNoElevationsButDrawsTheLines) {
    BoundarySheet f;
    f.s.CollarElevation = kNoElevation;
    DrawLayerBoundaries(f.s, f.elevation, 1);
    EXPECT_TRUE(f.Texts().empty());
    EXPECT_EQ(f.Lines().size(), 2u);
}

TEST(LayerBoundaries, LineModesDrawNoTexts) {
    BoundarySheet f;
    DrawLayerBoundaries(f.s, f.depth, 4);
    DrawLayerBoundaries(f.s, f.depth, 5);
    EXPECT_TRUE(f.Texts().empty());
    EXPECT_EQ(f.Lines().size(), 4u);
}

// Layers thinner than their texts, and a first layer shallower than its
// text, in each of the three text columns: the texts move apart along the
// depth, none overlaps another or rises above the page, each keeps the order
// of its boundaries, and a moved text gets its boundary line bent to its foot.
struct ThinCase {
    const char* name;
    std::vector<const char*> depths;  // every layer asks for its line and texts
    double pageTop;
};

class ThinLayers : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ThinLayers, TextsMoveApartWithALeaderToTheirBoundary) {
    const ThinCase& c = GetParam();
    for (int mode : {1, 2, 6}) {
        SCOPED_TRACE(mode);
        BoundarySheet f;
        for (int r = 1; r <= 4; ++r) f.tables.LayerTable.At(r, 1).clear();
        for (size_t r = 0; r < c.depths.size(); ++r) {
            f.tables.LayerTable.At(static_cast<int>(r) + 1, 1) = c.depths[r];
            f.tables.LayerTable.At(static_cast<int>(r) + 1, 7) = "65";
        }
        f.SetPage(c.pageTop);
        const double H = f.s.CharHeight;
        const int row = mode == 1 ? f.elevation : mode == 2 ? f.depth : f.thickness;
        DrawLayerBoundaries(f.s, row, mode);
        const std::vector<DrawRecord> texts = f.TextRecords();
        ASSERT_EQ(texts.size(), c.depths.size());
        const double left = f.s.ColumnEdgeX[row];
        for (size_t i = 0; i < texts.size(); ++i) {
            const int foot = texts[i].points[0].y;
            EXPECT_EQ(texts[i].align & kAlignBottom, kAlignBottom);
            EXPECT_GE(foot - (f.Py(H) - f.Py(0)), f.Py(c.pageTop)) << "rises above the page";
            if (i > 0) { EXPECT_GE(foot - texts[i - 1].points[0].y, f.Py(H) - f.Py(0) - 1); }
            const double d = AtoF(c.depths[i]);
            if (foot == f.Py(d)) {
                EXPECT_EQ(f.CountLines(f.Px(left), f.Py(d), f.Px(f.Right(row)), f.Py(d)), 1);
            } else {
                EXPECT_EQ(f.CountLines(f.Px(left), f.Py(d), f.Px(left + 0.6), foot), 1);
                EXPECT_EQ(f.CountLines(f.Px(f.Right(row) - 0.6), foot, f.Px(f.Right(row)), f.Py(d)),
                          1);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, ThinLayers,
    ::testing::Values(ThinCase{"one_thin_layer", {"2.00", "2.10", "4.00"}, 0},
                      ThinCase{"three_thin_layers", {"5.00", "5.05", "5.10", "5.15"}, 0},
                      ThinCase{"first_layer_above_its_text", {"0.10", "3.00"}, 0},
                      ThinCase{"first_layer_of_a_later_page", {"20.05", "20.10", "22.00"}, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerBoundaries, TextsThatFitStandOnTheirStraightBoundary) {
    BoundarySheet f;
    DrawLayerBoundaries(f.s, f.depth, 2);
    const double right = f.Right(f.depth);
    EXPECT_EQ(f.FindText(" 1.00")->points[0].y, f.Py(1.0));
    EXPECT_EQ(f.FindText(" 4.00")->points[0].y, f.Py(4.0));
    EXPECT_EQ(f.CountLines(f.Px(f.s.ColumnEdgeX[f.depth]), f.Py(1.0), f.Px(right), f.Py(1.0)), 1);
    EXPECT_EQ(f.Lines().size(), 2u);  // 1.00 and 6.00: 4.00 asks for no line and did not move
}

TEST(LayerBoundaries, ClipsToThePageAndRemovesTheClipAfterwards) {
    BoundarySheet f;
    f.SetPage(2.0);
    DrawLayerBoundaries(f.s, f.depth, 2);
    const auto clips = f.device.RecordsOf(RecordKind::Clip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].rect.top, f.Py(2.0));
    EXPECT_EQ(clips[0].rect.bottom, f.Py(22.0));
    EXPECT_FALSE(f.device.HasClip());
}

// A window onto a crowded log draws the depth, elevation and thickness texts
// and lines that the whole sheet draws there, spread alike, in the same
// order, and leaves out only those wholly outside it.
TEST(LayerBoundaries, AWindowLeavesOutOnlyMarksOutOfSight) {
    BoundarySheet f;
    f.AddColumn(1033, 10);  // a rock-property column
    for (int r = 1; r <= 150; ++r) {
        f.tables.LayerTable.At(r, 1) = StrPrintf("%.2f", 0.12 * r);
        f.tables.LayerTable.At(r, 7) = r % 3 ? "65" : "1";
        f.tables.PropertyTable.At(r, 1) = StrPrintf("%.2f", 0.12 * r + 0.05);
        f.tables.PropertyTable.At(r, 9) = "3";
    }
    const WindowDrawing drawing = DrawWholeAndInWindow(f, f.Py(4.0), f.Py(9.0), [&] {
        DrawLayerBoundaries(f.s, f.elevation, 1);
        DrawLayerBoundaries(f.s, f.depth, 2);
        DrawLayerBoundaries(f.s, f.thickness, 6);
        DrawPropertyDepthMarks(f.s, 0, 1);
    });
    ExpectWindowShowsWhatTheSheetShows(drawing);
    auto texts = [](const std::vector<DrawRecord>& records) {
        return std::count_if(records.begin(), records.end(),
                             [](const DrawRecord& r) { return r.kind == RecordKind::Text; });
    };
    EXPECT_LT(texts(drawing.shown), texts(drawing.whole) / 2);
    EXPECT_GT(texts(drawing.shown), 0);
}

// The depth and elevation columns of a rock log, where the texts of the
// layer boundaries meet those of the property rows and the fracture bands:
// all of them are spread together, so that none overprints another and
// none rises above the page; a depth marked twice is written once; a moved
// text leads to its depth by a bent line; both columns agree; a text of a
// property row or band that would stand more than two lines off its depth
// is left out, and its line stays.
struct DenseMarkCase {
    const char* name;
    std::vector<const char*> layers;                         // boundaries asking for line and texts
    std::vector<const char*> properties;                     // rows asking for line and texts
    std::vector<std::pair<const char*, const char*>> bands;  // top and bottom, both marked
    std::vector<const char*> written;                        // the depth texts from the top down
};

class DenseDepthMarks : public ::testing::TestWithParam<DenseMarkCase> {};

TEST_P(DenseDepthMarks, NoTextOverprintsAnotherAndEachLeadsToItsDepth) {
    const DenseMarkCase& c = GetParam();
    BoundarySheet f;
    f.AddColumn(1033, 10);                      // a rock-property column
    const int pattern = f.AddColumn(1005, 10);  // a geology pattern column
    for (int r = 1; r <= 4; ++r) f.tables.LayerTable.At(r, 1).clear();
    for (size_t r = 0; r < c.layers.size(); ++r) {
        f.tables.LayerTable.At(static_cast<int>(r) + 1, 1) = c.layers[r];
        f.tables.LayerTable.At(static_cast<int>(r) + 1, 7) = "65";
    }
    for (size_t r = 0; r < c.properties.size(); ++r) {
        f.tables.PropertyTable.At(static_cast<int>(r) + 1, 1) = c.properties[r];
        f.tables.PropertyTable.At(static_cast<int>(r) + 1, 9) = "3";
    }
    for (size_t r = 0; r < c.bands.size(); ++r) {
        f.tables.FractureBandTable.At(static_cast<int>(r) + 1, 1) = c.bands[r].first;
        f.tables.FractureBandTable.At(static_cast<int>(r) + 1, 2) = c.bands[r].second;
        f.tables.FractureBandTable.At(static_cast<int>(r) + 1, 4) = "15";
    }
    DrawLayerBoundaries(f.s, f.elevation, 1);
    DrawLayerBoundaries(f.s, f.depth, 2);
    DrawPropertyDepthMarks(f.s, 0, 1);
    DrawFractureBandDepths(f.s, pattern, 0);

    const int lineHeight = f.Py(f.s.CharHeight) - f.Py(0);
    auto columnTexts = [&](int row) {
        std::vector<DrawRecord> texts;
        for (const DrawRecord& t : f.TextRecords()) {
            if (t.points[0].x == f.Px(f.Right(row) - 0.2)) texts.push_back(t);
        }
        std::sort(texts.begin(), texts.end(), [](const DrawRecord& a, const DrawRecord& b) {
            return a.points[0].y < b.points[0].y;
        });
        return texts;
    };
    const std::vector<DrawRecord> depths = columnTexts(f.depth);
    const std::vector<DrawRecord> elevations = columnTexts(f.elevation);
    std::vector<std::string> written;
    for (const DrawRecord& t : depths) written.push_back(t.text);
    std::vector<std::string> expected;
    for (const char* d : c.written) expected.push_back(StrPrintf("%5.2f", AtoF(d)));
    ASSERT_EQ(written, expected);
    ASSERT_EQ(elevations.size(), depths.size());
    // A depth whose text is left out keeps its line across both columns.
    for (const char* d : c.properties) {
        if (std::find(c.written.begin(), c.written.end(), std::string(d)) != c.written.end()) {
            continue;
        }
        for (int row : {f.elevation, f.depth}) {
            const double left = f.s.ColumnEdgeX[row];
            const int y = f.Py(AtoF(d));
            EXPECT_GE(f.CountLines(f.Px(left), y, f.Px(f.Right(row)), y), 1) << d;
        }
    }
    for (size_t i = 0; i < depths.size(); ++i) {
        const int foot = depths[i].points[0].y;
        const double d = AtoF(depths[i].text);
        SCOPED_TRACE(depths[i].text);
        EXPECT_EQ(elevations[i].points[0].y, foot);
        EXPECT_EQ(elevations[i].text, StrPrintf("%7.2f", 10.0 - d));
        EXPECT_GE(foot - lineHeight, f.Py(0)) << "rises above the page";
        if (i > 0) { EXPECT_GE(foot - depths[i - 1].points[0].y, lineHeight - 1) << "overprints"; }
        for (int row : {f.elevation, f.depth}) {
            const double left = f.s.ColumnEdgeX[row];
            if (foot == f.Py(d)) {
                EXPECT_GE(f.CountLines(f.Px(left), f.Py(d), f.Px(f.Right(row)), f.Py(d)), 1);
            } else {
                EXPECT_GE(f.CountLines(f.Px(left), f.Py(d), f.Px(left + 0.6), foot), 1);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, DenseDepthMarks,
                         ::testing::Values(DenseMarkCase{"property_rows_closer_than_their_texts",
                                                         {"5.30", "8.00"},
                                                         {"5.22", "5.30", "5.47", "5.60"},
                                                         {},
                                                         {"5.22", "5.30", "5.47", "5.60", "8.00"}},
                                           DenseMarkCase{"band_ends_beside_a_boundary",
                                                         {"3.00", "9.00"},
                                                         {},
                                                         {{"3.05", "3.10"}},
                                                         {"3.00", "3.05", "3.10", "9.00"}},
                                           // No room at the top of the page: the boundary
                                           // comes first, and the texts that would stand
                                           // more than two lines off their depths are left
                                           // out.
                                           DenseMarkCase{"all_three_at_the_page_top",
                                                         {"0.10"},
                                                         {"0.05", "0.10"},
                                                         {{"0.12", "0.20"}},
                                                         {"0.10", "0.12"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rock log whose property rows lie closer together than their texts are
// high, over metres: every boundary's text is written; a property row's text
// stands within two lines of its depth or is left out; none overprints
// another; every row keeps its line across the depth column.
TEST(LayerBoundaries, CrowdedPropertyRowsStayNearTheirDepths) {
    BoundarySheet f;
    f.AddColumn(1033, 10);
    for (int r = 1; r <= 4; ++r) f.tables.LayerTable.At(r, 1).clear();
    const char* layers[] = {"3.00", "5.00"};
    for (int r = 0; r < 2; ++r) {
        f.tables.LayerTable.At(r + 1, 1) = layers[r];
        f.tables.LayerTable.At(r + 1, 7) = "65";
    }
    std::vector<double> properties;
    for (int r = 1; r <= 80; ++r) {
        properties.push_back(2.0 + 0.05 * r);
        f.tables.PropertyTable.At(r, 1) = StrPrintf("%.2f", properties.back());
        f.tables.PropertyTable.At(r, 9) = "3";
    }
    DrawLayerBoundaries(f.s, f.depth, 2);
    DrawPropertyDepthMarks(f.s, 0, 1);
    const double H = f.s.CharHeight;
    const double left = f.s.ColumnEdgeX[f.depth];
    std::vector<int> feet;
    for (const DrawRecord& t : f.TextRecords()) {
        if (t.points[0].x != f.Px(f.Right(f.depth) - 0.2)) continue;
        const double d = AtoF(t.text);
        const int foot = t.points[0].y;
        feet.push_back(foot);
        if (d == 3.0 || d == 5.0) continue;
        EXPECT_LE(std::abs(foot - f.Py(d)), f.Py(2 * H) - f.Py(0) + 1) << t.text;
    }
    for (const char* d : layers) EXPECT_NE(f.FindText(StrPrintf("%5.2f", AtoF(d))), nullptr) << d;
    std::sort(feet.begin(), feet.end());
    for (size_t i = 1; i < feet.size(); ++i)
        EXPECT_GE(feet[i] - feet[i - 1], f.Py(H) - f.Py(0) - 1);
    EXPECT_GT(feet.size(), 10u);
    EXPECT_LT(feet.size(), properties.size());
    for (const double d : properties) {
        const bool line = f.CountLines(f.Px(left), f.Py(d), f.Px(f.Right(f.depth)), f.Py(d)) >= 1;
        bool leader = false;
        for (const DrawRecord& r : f.Lines()) {
            leader = leader || (r.points[0] == DevPoint{f.Px(left), f.Py(d)} &&
                                r.points[1].x == f.Px(left + 0.6));
        }
        EXPECT_TRUE(line || leader) << d;
    }
}

}  // namespace
