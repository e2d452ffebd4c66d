// Colour tone, property text and classification columns: texts pushed down
// by crowded rows, leader lines, and the property depths in the depth and
// elevation columns.
#include "kolv/sheet/textcolumns.h"

#include <gtest/gtest.h>

#include "common/numtext.h"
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
