// Colour tone, property text and classification columns: texts pushed down
// by crowded rows, leader lines, and the property depths in the depth and
// elevation columns.
#include "kolv/sheet/textcolumns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/numtext.h"
#include "kolv/sheet/geologycolumns.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Lines of a leader whose text ends at device row `textY` below a boundary
// at `depth`, bending `bend` mm in from the edges left..right.
int BentLeaders(const SheetFixture& f, double left, double right, double depth, int textY,
                double bend) {
    return f.CountLines(f.Px(left), f.Py(depth), f.Px(left + bend), textY) +
           f.CountLines(f.Px(left + bend), textY, f.Px(right - bend), textY) +
           f.CountLines(f.Px(right - bend), textY, f.Px(right), f.Py(depth));
}

TEST(ColourToneColumn, ATextThatNeedsMoreRoomPushesTheNextOneDown) {
    SheetFixture f;
    const int row = f.AddColumn(1015, 20, 21);  // wrapped from the top
    RecordTable& layers = f.tables.LayerTable;
    layers.At(1, 1) = "0.20";
    layers.At(1, 4) = "dark grey with brown mottles and some more words";
    layers.At(1, 7) = "32";
    layers.At(2, 1) = "2.00";
    layers.At(2, 4) = "grey";
    DrawColourToneColumn(f.s, row, 0);
    const auto texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 2u);
    // The wrapped text ends below its layer; the second text starts there
    // (its box lies one pixel inside), not at 0.20.
    const int firstEnd = texts[1].rect.top - 1;
    EXPECT_GT(firstEnd, f.Py(0.2));
    EXPECT_GE(firstEnd, texts[0].rect.bottom);
    // Bit 5: the leader dips to the end of the text, 0.6 mm from each edge.
    EXPECT_EQ(BentLeaders(f, 5, 25, 0.2, firstEnd, 0.6), 3);
    // Without the bit, no leader for the second layer.
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(2.0)).empty());
    // The column clips to the page and removes its clip at the end.
    ASSERT_FALSE(f.device.Records().empty());
    EXPECT_EQ(f.device.Records().back().kind, RecordKind::ResetClip);
}

// A tone read from an exchange file over several layers stands on the row of
// its bottom depth; the layers above it have no tone and no tone boundary.
TEST(ColourToneColumn, AToneOverSeveralLayersStartsWhereItsIntervalBegins) {
    SheetFixture f;
    const int row = f.AddColumn(1015, 20, 7);  // hanging from the top
    RecordTable& layers = f.tables.LayerTable;
    const char* rows[][3] = {
        {"0.50", "brown", "32"}, {"1.00", "", "471"}, {"2.00", "", "471"}, {"3.00", "grey", "32"}};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 3; ++k) layers.At(r + 1, k == 0 ? 1 : k == 1 ? 4 : 7) = rows[r][k];
    }
    DrawColourToneColumn(f.s, row, 0);
    ASSERT_EQ(f.Texts(), (std::vector<std::string>{"brown", "grey"}));
    EXPECT_EQ(f.FindText("grey")->points[0].y, f.Py(0.5));  // not at 2.00
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3.0), f.Px(25), f.Py(3.0)), 1);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(1.0)).empty());
}

// Thin layers each with a two-character text written downwards in the middle
// of their interval (placement 12), so close that every text pushes the next
// one down. However crowded, the texts stop at the log's last depth or the
// foot of the page, whichever comes first: they move up as a block, in
// smaller type where the room is short, keep their order and never overprint
// one another, and each layer's line runs from its depth at the edges to
// between its text and the next.
struct StackedCase {
    const char* name;
    void (*paint)(SheetState&, int, int);
    int textField;   // of the layer table
    int rowBits;     // the text shown, with its boundary line
    double deepest;  // the log's last depth
    double bound;    // where the texts must end
    std::vector<const char*> depths;
    bool smallerType;
};

class CrowdedColumnTexts : public ::testing::TestWithParam<StackedCase> {};

TEST_P(CrowdedColumnTexts, StopAtTheLastDepthAndThePageFoot) {
    const StackedCase& c = GetParam();
    SheetFixture f;
    f.device.SelectFont(FontSpec{30, 0, "font", false});
    f.s.DeepestDepth = c.deepest;
    const int row = f.AddColumn(c.paint == DrawColourToneColumn ? 1015 : 1006, 8, 12);
    const double left = f.s.EdgeX(row);
    const double right = f.s.EdgeX(row + 1);
    RecordTable& layers = f.tables.LayerTable;
    for (size_t k = 0; k < c.depths.size(); ++k) {
        layers.At(k + 1, 1) = c.depths[k];
        layers.At(k + 1, c.textField) = std::string(1, 'A' + k) + std::string(1, 'a' + k);
        layers.At(k + 1, 7) = FormatInt(c.rowBits);
    }
    c.paint(f.s, row, 0);

    // One record a character, in order; depths land on whole pixels, so
    // positions may differ from exact arithmetic by a pixel either way.
    const std::vector<DrawRecord> chars = f.TextRecords();
    ASSERT_EQ(chars.size(), 2 * c.depths.size());
    const int step = chars[1].rect.top - chars[0].rect.top;  // a character's height
    EXPECT_EQ(step < f.Py(f.s.CharHeight) - f.Py(0) - 1, c.smallerType) << step;
    EXPECT_EQ(chars[0].font.height < 30, c.smallerType);
    EXPECT_GE(chars[0].rect.top, f.Py(0) - 1) << "rises above the log";
    for (size_t i = 1; i < chars.size(); ++i) {
        EXPECT_GE(chars[i].rect.top - chars[i - 1].rect.top, step - 2)
            << chars[i].text << " overprints " << chars[i - 1].text;
    }
    EXPECT_LE(chars.back().rect.top + step, f.Py(c.bound) + 2) << "runs past the bound";

    for (size_t k = 0; k < c.depths.size(); ++k) {
        SCOPED_TRACE(c.depths[k]);
        const int d = f.Py(AtoF(c.depths[k]));
        const int below = chars[2 * k + 1].rect.top + step;  // foot of this layer's text
        const int next = k + 1 < c.depths.size() ? chars[2 * k + 2].rect.top : f.Py(c.bound);
        int bend = -1;
        for (const DrawRecord& line : f.Lines()) {
            if (line.points[0] == DevPoint{f.Px(left), d} && line.points[1].x == f.Px(left + 0.6))
                bend = line.points[1].y;
            if (line.points[0] == DevPoint{f.Px(left), d} &&
                line.points[1] == DevPoint{f.Px(right), d})
                bend = d;
        }
        ASSERT_NE(bend, -1) << "no line from the layer's depth";
        EXPECT_GE(bend, below - 2);
        EXPECT_LE(bend, next + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CrowdedColumnTexts,
    ::testing::Values(StackedCase{"tones_past_the_last_depth",
                                  DrawColourToneColumn,
                                  4,
                                  32,
                                  3.0,
                                  3.0,
                                  {"2.00", "2.20", "2.40", "2.60", "3.00"},
                                  false},
                      StackedCase{"tones_over_the_page_foot",
                                  DrawColourToneColumn,
                                  4,
                                  32,
                                  25.0,
                                  20.0,
                                  {"19.00", "19.20", "19.40", "19.60", "20.00"},
                                  false},
                      StackedCase{"tones_in_smaller_type",
                                  DrawColourToneColumn,
                                  4,
                                  32,
                                  3.0,
                                  3.0,
                                  {"0.50", "1.00", "1.50", "2.00", "2.50", "3.00"},
                                  true},
                      StackedCase{"layer_names_past_the_last_depth",
                                  DrawGeologyNameColumn,
                                  2,
                                  128 | 2,
                                  3.0,
                                  3.0,
                                  {"2.00", "2.20", "2.40", "2.60", "3.00"},
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyTextColumn, LeaderLinesBendHalfAMillimetreFromTheEdges) {
    SheetFixture f;
    const int row = f.AddColumn(1030, 20, 7);  // hanging from the top
    RecordTable& p = f.tables.PropertyTable;
    p.At(1, 1) = "0.10";
    p.At(1, 2) = "soft";
    p.At(1, 9) = "4";
    p.At(2, 1) = "1.00";
    p.At(2, 2) = "hard";
    p.At(2, 9) = "0";
    DrawPropertyTextColumn(f.s, row, 0);
    // Code 7 returns the bottom: the text at 0.0 .. 0.1 leaves the line straight.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(0.1), f.Px(25), f.Py(0.1)), 1);
    const DrawRecord* hard = f.FindText("hard");
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->points[0], (DevPoint{f.Px(5.2), f.Py(0.1)}));
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(1.0)).empty());

    // A text pushed below its row: the bends are 0.5 mm.
    SheetFixture g;
    const int r2 = g.AddColumn(1030, 20, 21);
    g.tables.PropertyTable.At(1, 1) = "0.05";
    g.tables.PropertyTable.At(1, 2) = "a property text long enough to wrap over lines";
    g.tables.PropertyTable.At(1, 9) = "4";
    DrawPropertyTextColumn(g.s, r2, 0);
    const auto texts = g.TextRecords();
    ASSERT_EQ(texts.size(), 1u);
    const auto lines = g.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const int textY = lines[1].points[0].y;
    EXPECT_GT(textY, g.Py(0.05));
    EXPECT_EQ(BentLeaders(g, 5, 25, 0.05, textY, 0.5), 3);
}

// A window onto long columns of wrapped texts, crowded so that they push
// one another down with bent leaders, draws the texts and leaders the whole
// sheet draws there, in the same order, and leaves out only those wholly
// outside it.
TEST(StackedColumnTexts, AWindowLeavesOutOnlyTextsAndLeadersOutOfSight) {
    SheetFixture f;
    const int tones = f.AddColumn(1015, 20, 21);
    const int properties = f.AddColumn(1030, 20, 21);
    for (int r = 1; r <= 120; ++r) {
        const std::string depth = StrPrintf("%.2f", 0.15 * r);
        f.tables.LayerTable.At(r, 1) = depth;
        f.tables.LayerTable.At(r, 4) = "grey " + FormatInt(r) + " with brown mottles";
        f.tables.LayerTable.At(r, 7) = "32";
        f.tables.PropertyTable.At(r, 1) = depth;
        f.tables.PropertyTable.At(r, 2) = "property " + FormatInt(r) + " long enough to wrap";
        f.tables.PropertyTable.At(r, 9) = "4";
    }
    const WindowDrawing drawing = DrawWholeAndInWindow(f, f.Py(6.0), f.Py(10.0), [&] {
        DrawColourToneColumn(f.s, tones, 0);
        DrawPropertyTextColumn(f.s, properties, 0);
    });
    ExpectWindowShowsWhatTheSheetShows(drawing);
    auto count = [](const std::vector<DrawRecord>& records, RecordKind kind) {
        return std::count_if(records.begin(), records.end(),
                             [kind](const DrawRecord& r) { return r.kind == kind; });
    };
    for (RecordKind kind : {RecordKind::TextInRect, RecordKind::Line}) {
        EXPECT_LT(count(drawing.shown, kind), count(drawing.whole, kind) / 2);
        EXPECT_GT(count(drawing.shown, kind), 0);
    }
}

TEST(EngClassColumn, EveryRowGetsALeaderEvenWhenItsTextFits) {
    SheetFixture f;
    const int row = f.AddColumn(1011, 20);
    f.tables.EngClassTable.At(1, 1) = "2.00";
    f.tables.EngClassTable.At(1, 2) = "B";
    f.tables.EngClassTable.At(2, 1) = "5.00";
    f.tables.EngClassTable.At(2, 2) = "C";
    DrawEngClassColumn(f.s, row, 0);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.0), f.Px(25), f.Py(2.0)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(5.0), f.Px(25), f.Py(5.0)), 1);
    // No clipping of its own.
    EXPECT_TRUE(f.device.RecordsOf(RecordKind::Clip).empty());
}

TEST(PropertyDepthMarks, LinesAndTextsByTheRowFlags) {
    SheetFixture f;
    f.AddColumn(1002, 15);  // 5 .. 20
    f.AddColumn(1003, 15);  // 20 .. 35
    f.AddColumn(1033, 10);  // the marks come with a rock-property column
    f.s.CollarElevation = 100.0;
    RecordTable& p = f.tables.PropertyTable;
    p.At(1, 1) = "1.50";
    p.At(1, 9) = "1";
    p.At(2, 1) = "2.25";
    p.At(2, 9) = "2";
    DrawPropertyDepthMarks(f.s, 0, 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1.5), f.Px(20), f.Py(1.5)), 1);
    EXPECT_EQ(f.CountLines(f.Px(20), f.Py(1.5), f.Px(35), f.Py(1.5)), 1);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(2.25)).empty());
    const DrawRecord* depth = f.FindText(" 2.25");
    const DrawRecord* elevation = f.FindText("  97.75");
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(elevation, nullptr);
    EXPECT_EQ(depth->align, kAlignBottom);
    EXPECT_EQ(depth->points[0], (DevPoint{f.Px(20.2), f.Py(2.25)}));
    EXPECT_EQ(elevation->points[0], (DevPoint{f.Px(5.2), f.Py(2.25)}));
    EXPECT_EQ(f.Texts().size(), 2u);
}

}  // namespace
