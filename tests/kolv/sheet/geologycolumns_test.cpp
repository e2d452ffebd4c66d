// The geology columns: the pattern colours, the layer pattern fill with its
// split ratios, attempt order, composite numbers and layer marks, the
// pattern and name columns and the fracture bands.

#include "kolv/sheet/geologycolumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/patternregistry.h"
#include "common/textfile.h"
#include "kolv/sheet/layerpattern.h"
#include "logstore/patterncolors.h"
#include "tests/kolv/sheet/sheettestutil.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

fs::path Fixture(const std::string& relative) {
    return fs::path(KOLV_SOURCE_DIR) / "tests" / relative;
}

TEST(PatternColors, SkipsMarkedAndNonNumericLinesAndReadsHexOrDecimal) {
    PatternColorTable table;
    RecordingSink sink;
    ASSERT_TRUE(LoadPatternColors(
        table, Fixture("kolv/sheet/fixtures/pattern-colors-mixed-lines/PtnvcJG.ndx"), sink));
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(table.count, 4);
    EXPECT_EQ(table.ColorOf(1100), 0x0000a0u);  // the first entry of a number wins
    EXPECT_EQ(table.ColorOf(600), 255u);
    EXPECT_EQ(table.ColorOf(4300), 0x00a000u);
    EXPECT_EQ(table.ColorOf(7), 0u);  // a one-character line is not data
    EXPECT_EQ(table.ColorOf(5), 0u);  // no entry: black
}

TEST(PatternColors, MissingFileIsReportedAndKeepsTheTable) {
    PatternColorTable table;
    table.entries[0] = {600, 0x112233};
    table.count = 1;
    RecordingSink sink;
    TempDir dir;
    EXPECT_FALSE(LoadPatternColors(table, dir.Path() / "PtnvcJG.ndx", sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{32790});
    EXPECT_NE(sink.messages[0].argument.find("PtnvcJG.ndx"), std::string::npos);
    EXPECT_EQ(table.ColorOf(600), 0x112233u);
}

TEST(PatternColors, KeepsAtMost110Entries) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 120; ++i) lines.push_back(StrPrintf("%d,0x%06x", i, i));
    PatternColorTable table;
    ParsePatternColors(lines, table);
    EXPECT_EQ(table.count, 110);
    EXPECT_EQ(table.ColorOf(110), 110u);
    EXPECT_EQ(table.ColorOf(111), 0u);
}

// Lines holding "[" or "{" as characters are not data; a name whose
// double-byte characters hold those bytes (ゼ is 83 5B, ボ is 83 7B) is.
TEST(PatternColors, SkipsSectionLinesByWholeCharacters) {
    PatternColorTable table;
    ParsePatternColors({"[colours]", "{note}", "600,0x0000ff,ゼオライト", "700,0x00ff00,ボーキサイト",
                        "800,0x123456,[x]"},
                       table);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(table.ColorOf(600), 0x0000ffu);
    EXPECT_EQ(table.ColorOf(700), 0x00ff00u);
    EXPECT_EQ(table.ColorOf(800), 0u);
}

// The shipped table gives every vector pattern a colour of its own choosing.
TEST(PatternColors, ShippedTableCoversEveryPatternCode) {
    PatternColorTable table;
    RecordingSink sink;
    ASSERT_TRUE(LoadPatternColors(table, fs::path(KOLV_SHIPPED_DATA_DIR) / "PtnvcJG.ndx", sink));
    std::vector<long> listed;
    for (int i = 0; i < table.count; ++i) listed.push_back(table.entries[i].pattern);
    for (int code : RegisteredPatternCodes()) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), code), listed.end()) << code;
    }
}

// A sheet with one pattern column 20 mm wide at x 5..25.
struct PatternSheet : SheetFixture {
    int column;
    PatternColorTable colors;
    PatternSheet() {
        column = AddColumn(1005, 20);
        s.PatternColors = &colors;
        settings.PatternUseMode = 0;
        settings.PatternAllBlack = 0;
        settings.RuledLineWidth = 1;
    }
    void Layer(int r, const char* bottom, const char* name, const char* aux = "",
               const char* vector1 = "", const char* vector2 = "", const char* ratio = "") {
        RecordTable& t = tables.LayerTable;
        t.At(r, 1) = bottom;
        t.At(r, 2) = name;
        t.At(r, 3) = aux;
        t.At(r, 12) = vector1;
        t.At(r, 13) = vector2;
        t.At(r, 9) = ratio;
    }
    void Color(long pattern, DevColor c) { colors.entries[colors.count++] = {pattern, long(c)}; }
    int Fill(int layer, double top, double bottom, int divider = 0) {
        return FillLayerPattern(s, column, layer, divider, 1, bottom, top, bottom - top, s.PageTop,
                                20);
    }
    // The colour of each line with the clip rectangle in force when it was drawn.
    std::vector<std::pair<DevColor, DevRect>> ClipsOfLines() const {
        std::vector<std::pair<DevColor, DevRect>> out;
        DevRect clip{-32767, -32767, 32767, 32767};
        for (const DrawRecord& r : device.Records()) {
            if (r.kind == RecordKind::Clip) clip = r.rect;
            if (r.kind == RecordKind::ResetClip) clip = DevRect{-32767, -32767, 32767, 32767};
            if (r.kind == RecordKind::Line) out.push_back({r.pen.color, clip});
        }
        return out;
    }
};

struct RatioCase {
    const char* name;
    const char* field9;
    double percent;
};

class SplitRatio : public testing::TestWithParam<RatioCase> {};

// Two names split the column at field 9 percent; the second part begins with
// the divider line.
TEST_P(SplitRatio, DividerStandsAtTheSplit) {
    PatternSheet f;
    f.Layer(1, "2.00", "sand", "clay", "600.0", "4300.0", GetParam().field9);
    ASSERT_EQ(f.Fill(1, 0, 2), 1);
    const int x = f.Px(5 + GetParam().percent / 100 * 20);
    EXPECT_EQ(f.CountLines(x, f.Py(0), x, f.Py(2)), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitRatio,
                         testing::Values(RatioCase{"Thirty", "30", 30}, RatioCase{"Zero", "0", 50},
                                         RatioCase{"OverHundred", "101", 50},
                                         RatioCase{"Negative", "-5", 50},
                                         RatioCase{"Empty", "", 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pattern 1234 is 1200 as the base with 30 and 4 over it, each in its own
// colour; all of it within the column.
TEST(LayerFill, ComposedNumberDrawsBaseThenOverlays) {
    PatternSheet f;
    f.Color(1200, 0x000011);
    f.Color(30, 0x000022);
    f.Color(4, 0x000033);
    f.Layer(1, "3.00", "sand", "", "1234.0");
    ASSERT_EQ(f.Fill(1, 0, 3), 1);
    std::vector<DevColor> order;
    for (const DrawRecord& r : f.Lines()) {
        if (order.empty() || order.back() != r.pen.color) order.push_back(r.pen.color);
    }
    EXPECT_EQ(order, (std::vector<DevColor>{0x000011, 0x000022, 0x000033}));
}

// A side-by-side number 9XXYY puts XX00 in the left share and YY00 in the
// rest of its part: each is clipped to its share (right edge less 0.1 mm).
TEST(LayerFill, SideBySideNumberSharesThePart) {
    PatternSheet f;
    f.Color(600, 0x000011);
    f.Color(4300, 0x000022);
    f.Layer(1, "2.00", "sand", "clay", "90643.0", "600.0", "50");
    ASSERT_EQ(f.Fill(1, 0, 2), 1);
    // Part 1 is x 5..15 with f = 0.5: 600 over 5..10, 4300 over 10..15.
    const std::vector<std::pair<DevColor, DevRect>> seen = f.ClipsOfLines();
    auto clipOf = [&](DevColor c) {
        auto it =
            std::find_if(seen.begin(), seen.end(), [&](const auto& p) { return p.first == c; });
        return it == seen.end() ? DevRect{} : it->second;
    };
    EXPECT_EQ(clipOf(0x000011).left, f.Px(5));
    EXPECT_EQ(clipOf(0x000011).right, f.Px(10 - 0.1));
    EXPECT_EQ(clipOf(0x000022).left, f.Px(10));
    EXPECT_EQ(clipOf(0x000022).right, f.Px(15 - 0.1));
}

TEST(LayerFill, LayerOutsideThePageDrawsNothingButHasAPattern) {
    PatternSheet f;
    f.Layer(1, "2.00", "sand", "", "600.0");
    f.SetPage(20);
    EXPECT_EQ(f.Fill(1, 0, 2), 1);
    EXPECT_TRUE(f.Lines().empty());
}

// Attempt order of PatternUseMode: a bitmap file is used when the vector
// attempt finds no number (mode 1), the vector pattern when the bitmap file
// is missing (mode 2), and nothing at all for a missing file in mode 3.
struct AttemptCase {
    const char* name;
    int mode;
    const char* vector;
    const char* bitmap;
    int images;
    bool lines;
};

class AttemptOrder : public testing::TestWithParam<AttemptCase> {};

TEST_P(AttemptOrder, TriesTheOtherKindWhenTheFirstDrewNothing) {
    const AttemptCase& c = GetParam();
    PatternSheet f;
    TempDir dir;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(Fixture("common/fixtures/bitmap-one-bit-bottom-up/J1.BMP"), bytes));
    dir.Write("J1200.BMP", bytes);
    f.settings.PatternBitmapFolder = dir.Path().string();
    f.settings.PatternUseMode = c.mode;
    f.Layer(1, "2.00", "sand", "", c.vector);
    f.tables.LayerTable.At(1, 5) = c.bitmap;
    EXPECT_EQ(f.Fill(1, 0, 2), 1);
    EXPECT_EQ(static_cast<int>(f.device.RecordsOf(RecordKind::Image).size()), c.images);
    EXPECT_EQ(!f.Lines().empty(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttemptOrder,
    testing::Values(AttemptCase{"VectorThenBitmap", 1, "0.0", "1200.0", 1, false},
                    AttemptCase{"VectorFirstWhenItHasOne", 1, "600.0", "1200.0", 0, true},
                    AttemptCase{"BitmapMissingThenVector", 2, "600.0", "1300.0", 0, true},
                    AttemptCase{"BitmapOnlyMissing", 3, "600.0", "1300.0", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Bitmap steps of a composed number: the base is copied, the overlays ANDed.
TEST(LayerFill, BitmapOverlaysAreAnded) {
    PatternSheet f;
    TempDir dir;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(Fixture("common/fixtures/bitmap-one-bit-bottom-up/J1.BMP"), bytes));
    for (const char* name : {"J1200.BMP", "J30.BMP", "J4.BMP"}) dir.Write(name, bytes);
    f.settings.PatternBitmapFolder = dir.Path().string();
    f.settings.PatternUseMode = 3;
    f.Layer(1, "2.00", "sand");
    f.tables.LayerTable.At(1, 5) = "1234.0";
    ASSERT_EQ(f.Fill(1, 0, 2), 1);  // one tile of each image
    std::vector<RasterOp> ops;
    for (const DrawRecord& r : f.device.RecordsOf(RecordKind::Image)) ops.push_back(r.rasterOp);
    EXPECT_EQ(ops, (std::vector<RasterOp>{RasterOp::Copy, RasterOp::And, RasterOp::And}));
}

// An alternation ("互層" after the auxiliary name) shows its divider only when
// title item 50 asks for it; the layer's boundary bit 4 (divider 16) has no
// say in it.
TEST(LayerFill, AlternationDividerFollowsTitleItem50Alone) {
    for (int divider : {0, 16}) {
        for (int item50 : {0, 1}) {
            PatternSheet f;
            f.Layer(1, "2.00", "sand", "clay", "600.0", "4300.0", "50");
            f.tables.LayerTable.At(1, 11) = "の互層";
            f.tables.TitleItems.at(50) = FormatInt(item50);
            f.Fill(1, 0, 2, divider);
            EXPECT_EQ(f.CountLines(f.Px(15), f.Py(0), f.Px(15), f.Py(2)), item50)
                << "item 50 " << item50 << ", divider " << divider;
        }
    }
}

// Layer marks and the rows their group spans.
struct GroupCase {
    const char* name;
    int layer;
    int item49;
    const char* auxPattern;
    int first, last, kind;
    long result;
};

class LayerGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(LayerGroup, Extent) {
    const GroupCase& c = GetParam();
    LogTables t;
    // clay; sand/clay (mark); sand/clay; (unnamed); sand/clay; sand; gravel (mark, no aux)
    const char* rows[][3] = {{"1.00", "clay", ""},     {"2.00", "sand", "clay"},
                             {"3.00", "sand", "clay"}, {"3.50", "", ""},
                             {"4.00", "sand", "clay"}, {"5.00", "sand", ""},
                             {"5.50", "", ""},         {"6.00", "gravel", ""}};
    for (int r = 0; r < 8; ++r) {
        t.LayerTable.At(r + 1, 1) = rows[r][0];
        t.LayerTable.At(r + 1, 2) = rows[r][1];
        t.LayerTable.At(r + 1, 3) = rows[r][2];
    }
    t.LayerTable.At(2, 12) = "10000.0";
    t.LayerTable.At(2, 13) = c.auxPattern;
    t.LayerTable.At(8, 12) = "10003.0";
    t.LayerTable.At(3, 12) = "600.0";
    t.TitleItems.at(49) = FormatInt(c.item49);
    int first = -1, last = -1, kind = -1;
    EXPECT_EQ(GetLayerGroupExtent(t, c.layer, 200, first, last, kind, false), c.result);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerGroup,
    testing::Values(GroupCase{"NoMark", 3, 0, "", 2, 3, 0, 0},
                    GroupCase{"NoAuxNameFromPreviousNamedLayer", 8, 0, "", 6, 8, 1, 0},
                    GroupCase{"AlternationDownToItsLastRow", 2, 0, "1200.0", 1, 5, 2, 1200},
                    GroupCase{"AlwaysSplitStopsAtTheLayer", 2, 1, "1200.0", 1, 2, 2, 1200},
                    GroupCase{"AuxNotNumeric", 2, 0, "", 1, 5, 2, 0},
                    GroupCase{"AuxNegative", 2, 0, "-1", 1, 5, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Mark 10000 on a layer without auxiliary name crosses the box from the
// bottom of the previous named layer to its own bottom.
TEST(LayerFill, LayerMarkCoversItsGroup) {
    PatternSheet f;
    f.Layer(1, "1.00", "clay");
    f.Layer(2, "2.00", "");
    f.Layer(3, "3.00", "gravel", "", "10000.0");
    ASSERT_EQ(f.Fill(3, 2, 3), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1), f.Px(25), f.Py(3)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3), f.Px(25), f.Py(1)), 1);
}

TEST(PatternColumn, UnnamedLayerWithoutPatternMergesIntoTheNext) {
    PatternSheet f;
    f.Layer(1, "1.00", "");
    f.Layer(2, "2.00", "sand", "", "600.0");
    DrawGeologyPatternColumn(f.s, f.column, 0);
    const auto lines = f.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.front().points[0].y, f.Py(1));  // the pattern starts above 1 m
}

// With an auxiliary name the boundary is split at the ratio, 1 to 99; any
// other is taken as 50 here.
TEST(PatternColumn, SplitBoundaryLines) {
    const struct {
        const char* ratio;
        double percent;
    } cases[] = {{"0", 50}, {"1", 1}, {"30", 30}, {"99", 99}, {"100", 50}};
    for (const auto& c : cases) {
        PatternSheet f;
        f.Layer(1, "2.00", "sand", "clay", "", "", c.ratio);
        f.tables.LayerTable.At(1, 7) = "20";  // bits 2 and 4
        DrawGeologyPatternColumn(f.s, f.column, 0);
        const double split = 5 + c.percent / 100 * 20;
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(split), f.Py(2)), 1) << c.ratio;
        EXPECT_EQ(f.CountLines(f.Px(split), f.Py(2), f.Px(25), f.Py(2)), 1) << c.ratio;
    }
}

struct HatchCase {
    const char* name;
    const char* character;
    int kind;
};

class FractureHatch : public testing::TestWithParam<HatchCase> {};

TEST_P(FractureHatch, KindFromTheCharacterText) {
    EXPECT_EQ(FractureHatchKind(GetParam().character), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, FractureHatch,
                         testing::Values(HatchCase{"SandMixed", "砂混じり", 2},
                                         HatchCase{"AngularFirst", "砂角礫", 1},
                                         HatchCase{"ClayBeforeSeam", "粘土シーム", 3},
                                         HatchCase{"Number", "7", 7}, HatchCase{"Empty", "", 0},
                                         HatchCase{"OtherText", "fault", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FractureBands, HatchingInBothStrips) {
    struct Case {
        const char* character;
        size_t lines;
    };
    // Kind 2 between 1.00 and 1.30: rows at 1.00, 1.06, ... 1.24 in each strip.
    for (const Case& c : {Case{"7", 2}, Case{"砂", 2 + 2 * 5}}) {
        PatternSheet f;
        f.tables.FractureBandTable.At(1, 1) = "1.00";
        f.tables.FractureBandTable.At(1, 2) = "1.30";
        f.tables.FractureBandTable.At(1, 3) = c.character;
        f.tables.FractureBandTable.At(1, 4) = "0";
        DrawFractureBands(f.s, f.column, 0);
        EXPECT_EQ(f.Lines().size(), c.lines) << c.character;
        EXPECT_EQ(f.CountLines(f.Px(6.1), f.Py(1.0), f.Px(6.1), f.Py(1.3)), 1);
        EXPECT_EQ(f.CountLines(f.Px(23.9), f.Py(1.0), f.Px(23.9), f.Py(1.3)), 1);
    }
}

TEST(NameColumn, JoinsNamesAndSymbol) {
    PatternSheet f;
    const int names = f.AddColumn(1006, 30, 7);
    f.settings.GeoNameSymbolMode = 1;
    RecordTable& t = f.tables.LayerTable;
    f.Layer(1, "2.00", "砂", "粘土");
    t.At(1, 7) = "384";  // bits 7 and 8
    t.At(1, 10) = "と";
    t.At(1, 11) = "の互層";
    f.Layer(2, "4.00", "砂");
    t.At(2, 7) = "128";
    t.At(2, 8) = "Ss";
    DrawGeologyNameColumn(f.s, names, 0);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"砂と粘土の互層", "砂 (Ss)"}));
}

// A name longer than its thin layer runs past the layer's bottom, and the
// leader round it bends 0.6 mm in from the column's edges: the name is set
// that far in, so the leader's slanted end passes beside it. A name that
// keeps to its layer stays at the edge.
TEST(NameColumn, ANameRunningPastItsLayerStandsClearOfTheLeaderBend) {
    PatternSheet f;
    const int names = f.AddColumn(1006, 20, 21);  // wrapped from the top
    f.Layer(1, "0.20", "耕作土・シルト互層の上に砂混じり粘土");
    f.tables.LayerTable.At(1, 7) = "130";  // the name, and a leader at the bottom
    f.Layer(2, "3.00", "砂");
    f.tables.LayerTable.At(2, 7) = "130";
    DrawGeologyNameColumn(f.s, names, 0);
    const auto texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 2u);
    const double left = f.s.EdgeX(names);
    ASSERT_GT(texts[1].rect.top, f.Py(0.2));  // the first name did run past 0.20
    EXPECT_GE(texts[0].rect.left, f.Px(left + 0.6));
    EXPECT_LE(texts[1].rect.left, f.Px(left) + 1);  // its box lies one pixel inside
}

}  // namespace
