// Where the parts of the section figure stand: the frame row of a boring, the
// edges the mark positions name, the water mark, the flag and its texts, and
// the rulers moved clear of the borings. At 1:100 a millimetre of paper is one
// section x unit and a tenth of a metre of y.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kolsek/core/sectionfigure.h"

namespace {

class FigureTest : public ::testing::Test {
protected:
    FigureTest() {
        st_.DistanceScale = 100;
        st_.DepthScale = 100;
        for (int slot = 1; slot <= 7; ++slot) state_.Fonts[slot].Size = 9;
        Boring(1, "10");
    }
    // A boring at `distance` m, 8 m high and 15 m deep, its frames column,
    // rock class, graph 1 and graph 2.
    void Boring(int row, const char* distance) {
        BoringTable& b = state_.Borings;
        b.At(row, 1) = distance;
        b.At(row, 2) = "log.kvw";
        b.At(row, 3) = "B-1";
        b.At(row, 6) = "T.P.";
        b.At(row, 7) = "8.00";
        b.At(row, 8) = "15.00";
        Frames(row, {"柱状図", "岩級", "グラフ１", "グラフ２"});
        b.At(row, 14) = "0";
    }
    void Frames(int row, const std::vector<const char*>& names) {
        for (int k = 0; k < 4; ++k) {
            state_.Borings.At(row, 10 + k) = k < static_cast<int>(names.size()) ? names[k] : "";
        }
    }
    FrameRow Row(int row = 1) const { return LayOutFrameRow(state_.Borings, row, state_.System, st_); }

    SectionState state_;
    SectionTransform st_;
};

TEST(SectionFrameKinds, NamesAreTestedInOrder) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"柱状図", 1}, {"岩級", 2}, {"グラフ１", 3}, {"グラフ２", 4},
                 {"岩柱", 1},   {"岩１", 2}, {"１２", 3},      {"グラフ1", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(FrameKindFromText(c.name), c.kind) << c.name;
}

TEST(SectionBoxes, ShareMoreThanAnEdgeToOverlap) {
    SectionBox a;
    a.Add(0, 0);
    a.Add(10, 5);
    const struct {
        double left, top, right, bottom;
        bool overlaps;
    } cases[] = {
        {9, 4, 12, 8, true},      {10, 0, 12, 5, false},  // touching on the right edge
        {-2, 5, 4, 9, false},     {2, 1, 3, 2, true},     // below; inside
        {-5, -5, 15, 10, true},   {2, -3, 3, 0, false},   // around; touching the top
        {-3, 4.9, 0.1, 6, true},
    };
    for (const auto& c : cases) {
        SectionBox b;
        b.Add(c.left, c.top);
        b.Add(c.right, c.bottom);
        EXPECT_EQ(a.Overlaps(b), c.overlaps) << c.left << "," << c.top;
        EXPECT_EQ(b.Overlaps(a), c.overlaps) << c.left << "," << c.top;
    }
    EXPECT_FALSE(a.Overlaps(SectionBox{})) << "an empty box overlaps nothing";
}

// The frames in paper mm along the row: a gap before every frame but the one
// that touches the column or the rock class before it, and the edge the flag
// position names on the boring (at 10 m, x 100); a position outside 0..7, or
// naming a frame not placed, takes the column's left edge or the row's start.
TEST_F(FigureTest, FrameRowsByOrderAndFlagPosition) {
    struct Edge {
        int kind;
        double left;
        double right;
    };
    const struct {
        std::vector<const char*> frames;
        const char* flag;
        std::vector<Edge> edges;
    } cases[] = {
        {{"柱", "岩", "１", "２"}, "0", {{1, 100, 107.4}, {2, 107.4, 117.4}, {3, 118.3, 138.3}, {4, 139.2, 159.2}}},
        {{"柱", "岩", "１", "２"}, "1", {{1, 92.6, 100}, {2, 100, 110}, {3, 110.9, 130.9}, {4, 131.8, 151.8}}},
        {{"柱", "岩", "１", "２"}, "7", {{1, 40.8, 48.2}, {2, 48.2, 58.2}, {3, 59.1, 79.1}, {4, 80, 100}}},
        {{"柱", "岩", "１", "２"}, "6", {{1, 60.8, 68.2}, {2, 68.2, 78.2}, {3, 79.1, 99.1}, {4, 100, 120}}},
        {{"柱", "岩", "１", "２"}, "4", {{1, 81.7, 89.1}, {2, 89.1, 99.1}, {3, 100, 120}, {4, 120.9, 140.9}}},
        {{"柱", "岩", "１", "２"}, "8", {{1, 100, 107.4}, {2, 107.4, 117.4}, {3, 118.3, 138.3}, {4, 139.2, 159.2}}},
        {{"柱", "岩", "１", "２"}, "-1", {{1, 100, 107.4}, {2, 107.4, 117.4}, {3, 118.3, 138.3}, {4, 139.2, 159.2}}},
        // The rock class before the column touches it too; the flag on the
        // rock class's right edge.
        {{"１", "岩", "柱"}, "3", {{3, 69.1, 89.1}, {2, 90, 100}, {1, 100, 107.4}}},
        {{"１", "岩", "柱"}, "2", {{3, 79.1, 99.1}, {2, 100, 110}, {1, 110, 117.4}}},
        // Graph 2 before the column: both gaps.
        {{"２", "柱"}, "0", {{4, 79.1, 99.1}, {1, 100, 107.4}}},
        // The row ends at the first empty name; graph 2 is not placed, so
        // position 6 names the row's start.
        {{"柱", "", "１"}, "6", {{1, 100.9, 108.3}}},
    };
    for (const auto& c : cases) {
        Frames(1, c.frames);
        state_.Borings.At(1, 14) = c.flag;
        const FrameRow row = Row();
        std::string trace = std::string(c.frames[0]) + " flag " + c.flag;
        int placed = 0;
        for (const Edge& e : c.edges) {
            EXPECT_TRUE(row.placed[e.kind]) << trace << " kind " << e.kind;
            EXPECT_NEAR(row.xl[e.kind], e.left, 1e-9) << trace << " kind " << e.kind;
            EXPECT_NEAR(row.xr[e.kind], e.right, 1e-9) << trace << " kind " << e.kind;
            ++placed;
        }
        for (int k = 1; k <= 4; ++k) placed -= row.placed[k] ? 1 : 0;
        EXPECT_EQ(placed, 0) << trace;
        EXPECT_EQ(row.firstKind, c.edges.front().kind) << trace;
        EXPECT_EQ(row.lastKind, c.edges.back().kind) << trace;
    }
}

// The edge a mark position names, and its side; a reversed flag swaps the
// left and right edge of each frame.
TEST(SectionMarkEdges, CodesNameFrameEdgesSwappedByAReversedFlag) {
    FrameRow row;
    row.xl = {0, 10, 20, 30, 40};
    row.xr = {0, 11, 21, 31, 41};
    const double plain[8] = {10, 11, 20, 21, 30, 31, 40, 41};
    const double reversed[8] = {11, 10, 21, 20, 31, 30, 41, 40};
    for (int code = 0; code <= 7; ++code) {
        EXPECT_EQ(row.MarkEdge(code, false), plain[code]) << code;
        EXPECT_EQ(row.MarkEdge(code, true), reversed[code]) << code;
        EXPECT_EQ(FrameRow::MarkOnLeft(code, false), code % 2 == 0) << code;
        EXPECT_EQ(FrameRow::MarkOnLeft(code, true), code % 2 == 1) << code;
    }
}

// The water mark beside the column or the rock class, its tenths of a mm
// after the dot away from the frame, or that per cent of a graph's width from
// its zero side (graph 1 reversed by field 18, graph 2 by field 36). A
// reversed flag swaps the sides of the column and of the rock class only.
TEST_F(FigureTest, WaterMarkPlaces) {
    const struct {
        const char* code;
        bool reversedFlag;
        const char* graph1Reversed;
        const char* graph2Reversed;
        double x;
    } cases[] = {
        {"0.5", false, "0", "0", 99.5},    {"1.5", false, "0", "0", 107.9},
        {"2.12", false, "0", "0", 106.2},  {"3.0", false, "0", "0", 117.4},
        {"3", false, "0", "0", 117.4},     {"0.5", true, "0", "0", 107.9},
        {"1.5", true, "0", "0", 99.5},     {"2.5", true, "0", "0", 117.9},
        {"3.5", true, "0", "0", 106.9},    {"4.25", false, "0", "0", 123.3},
        {"4.25", false, "1", "0", 133.3},  {"4.25", true, "0", "1", 123.3},
        {"5.40", false, "0", "0", 147.2},  {"5.40", false, "0", "1", 151.2},
        {"5.40", false, "1", "0", 147.2},  {"9.5", false, "0", "0", 99.5},
        {"", false, "0", "0", 100},
    };
    const FrameRow row = Row();
    for (const auto& c : cases) {
        state_.Borings.At(1, 4) = c.code;
        state_.Borings.At(1, 18) = c.graph1Reversed;
        state_.Borings.At(1, 36) = c.graph2Reversed;
        EXPECT_NEAR(row.WaterMarkX(state_.Borings, 1, c.reversedFlag, st_), c.x, 1e-9)
            << c.code << (c.reversedFlag ? " reversed" : "") << " graphs " << c.graph1Reversed
            << c.graph2Reversed;
    }
}

// The flag's three texts: the number with or without "No.", the datum (a
// full-width blank when there is none), the separator and the elevation, and
// the depth, each "%5.2f" and followed by a full-width blank.
TEST_F(FigureTest, FlagTexts) {
    const struct {
        int showNo;
        const char* separator;
        const char* datum;
        const char* elevation;
        const char* depth;
        std::vector<std::string> texts;
    } cases[] = {
        {1, "：", "T.P.", "8.00", "15.00", {" No.B-1　", " T.P.： 8.00m　", " Ｄep：15.00m　"}},
        {0, "：", "T.P.", "512.35", "6", {" B-1　", " T.P.：512.35m　", " Ｄep： 6.00m　"}},
        {2, "=", "", "-3.5", "0.5", {" No.B-1　", " 　=-3.50m　", " Ｄep= 0.50m　"}},
    };
    for (const auto& c : cases) {
        state_.System.FlagShowNo = c.showNo;
        state_.System.FlagSeparator = c.separator;
        state_.Borings.At(1, 6) = c.datum;
        state_.Borings.At(1, 7) = c.elevation;
        state_.Borings.At(1, 8) = c.depth;
        const Flag flag = LayOutFlag(state_.Borings, 1, state_.System, st_);
        EXPECT_EQ(std::vector<std::string>(flag.texts.begin(), flag.texts.end()), c.texts)
            << c.elevation;
    }
}

// The pole stands FlagHeight mm up from the ground, the line runs FlagLength
// mm at the flag angle (to the left when reversed), and the three texts step
// down across their turned lines 4 and 7 mm: to the right of the pole, or on
// a reversed flag, whose texts end at the pole, to its left, so that they
// stand one below the other and never across the flag line.
TEST_F(FigureTest, FlagLineAndTheLinesOfItsTexts) {
    state_.System.FlagAngle = 30;
    state_.System.FlagHeight = 18;
    state_.System.FlagLength = 25;
    const double sin30 = std::sin(30 * 3.14159 / 180);
    const double cos30 = std::cos(30 * 3.14159 / 180);
    for (const char* reversed : {"0", "1"}) {
        state_.Borings.At(1, 15) = reversed;
        const Flag flag = LayOutFlag(state_.Borings, 1, state_.System, st_);
        const double side = reversed[0] == '1' ? -1 : 1;
        EXPECT_EQ(flag.reversed, side < 0);
        EXPECT_EQ(flag.angle, side > 0 ? 30 : 330);
        EXPECT_DOUBLE_EQ(flag.x, 100);
        EXPECT_DOUBLE_EQ(flag.top, -8);
        EXPECT_NEAR(flag.poleTop, -8 - 1.8, 1e-12);
        EXPECT_NEAR(flag.endX, 100 + side * 25 * cos30, 1e-9) << reversed;
        EXPECT_NEAR(flag.endY, -9.8 - 2.5 * sin30, 1e-9) << reversed;
        const double steps[] = {0, 4, 7};
        for (int line = 0; line < 3; ++line) {
            EXPECT_NEAR(flag.textX[line], 100 + side * steps[line] * sin30, 1e-4)
                << reversed << " line " << line;
            EXPECT_NEAR(flag.textY[line], -9.8 + 0.1 * steps[line] * cos30, 1e-4)
                << reversed << " line " << line;
        }
    }
}

// A ruler standing on a boring moves beside it, 1 mm of paper clear of all it
// covers: the first ruler (labels on its left) to the left, the others to the
// right, past every boring in the way; a ruler clear of the borings stays.
TEST_F(FigureTest, RulersMoveClearOfTheBoringsTheyStandOn) {
    SectionSettingsLine line;
    line.RulerTop = 10;
    line.RulerBottom = -10;
    line.RulerStep = 5;
    line.RulerTitle = "T.P.(m)";
    BoringTable& b = state_.Borings;
    b.At(0, 1) = "10";      // on the boring at 10 m
    Boring(1, "10");
    Boring(2, "15");        // its frames reach to 20.9 m
    b.At(3, 1) = "17";      // on the boring at 15 m, so past both
    b.At(4, 1) = "40";      // clear of them
    const std::vector<RulerPlace> places = PlaceRulers(state_, line, st_);
    ASSERT_EQ(places.size(), static_cast<size_t>(kBoringLastRow + 1));
    SectionBox borings = BoringCover(state_, 1, st_);
    borings.Add(BoringCover(state_, 2, st_));
    EXPECT_TRUE(places[0].moved);
    EXPECT_NEAR(places[0].cover.right, borings.left - 1, 1e-9);
    EXPECT_LT(places[0].x, 100);
    EXPECT_TRUE(places[3].moved);
    EXPECT_NEAR(places[3].cover.left, borings.right + 1, 1e-9);
    EXPECT_FALSE(places[4].moved);
    EXPECT_DOUBLE_EQ(places[4].x, 400);
    // The cover holds the title two font heights above the top and the
    // labels beside the line, half a font height above and below a tick.
    const double h2 = 0.1 * 9 * 25.4 / 72;
    EXPECT_NEAR(places[4].cover.top, -10 - 2 * h2, 1e-9);
    EXPECT_NEAR(places[4].cover.bottom, 10 + h2 / 2, 1e-9);
    EXPECT_NEAR(places[4].cover.left, 400 - 7 * 0.5 * 9 * 25.4 / 72 / 2, 1e-9) << "the title";
    EXPECT_NEAR(places[4].cover.right, 400 + 0.9 + 3 * 0.5 * 9 * 25.4 / 72, 1e-9) << "\"-10\"";
    // Rows with a log keep their distance and an empty cover.
    EXPECT_DOUBLE_EQ(places[1].x, 100);
    EXPECT_TRUE(places[1].cover.empty);
}

// A ruler beside a boring keeps 1 mm of paper clear of it: one standing
// closer moves out to that millimetre (the first ruler, labelled on its left,
// to the boring's left; the others to its right), one farther off stays.
TEST_F(FigureTest, RulersKeepAMillimetreClearOfTheBoringBesideThem) {
    SectionSettingsLine line;
    line.RulerTop = 10;
    line.RulerBottom = -10;
    line.RulerStep = 5;
    const SectionBox boring = BoringCover(state_, 1, st_);
    const struct {
        int row;
        double off;  // from the boring's near edge, away from it
        bool moved;
    } cases[] = {{0, 0.5, true}, {0, 1.5, false}, {2, 0.5, true}, {2, 1.5, false}};
    for (const auto& c : cases) {
        // Without a title the ruler's line is its edge towards the boring.
        const double x = c.row == 0 ? boring.left - c.off : boring.right + c.off;
        state_.Borings.At(0, 1) = std::to_string(c.row == 0 ? x / 10 : -20.0);
        state_.Borings.At(2, 1) = std::to_string(c.row == 2 ? x / 10 : 40.0);
        const std::vector<RulerPlace> places = PlaceRulers(state_, line, st_);
        const RulerPlace& place = places[c.row];
        const std::string trace = std::to_string(c.row) + " off " + std::to_string(c.off);
        EXPECT_EQ(place.moved, c.moved) << trace;
        if (c.row == 0) {
            EXPECT_NEAR(place.cover.right, c.moved ? boring.left - 1 : x, 1e-4) << trace;
        } else {
            EXPECT_NEAR(place.cover.left, c.moved ? boring.right + 1 : x, 1e-4) << trace;
        }
    }
}

// A ruler drawn as a double line has its ticks and labels on a second line
// 1.2 mm out, on the side of its labels: the first ruler's left, the
// others' right. Its widest label is "-10".
TEST_F(FigureTest, ADoubleRulerCoversItsOuterLine) {
    SectionSettingsLine line;
    line.RulerTop = 10;
    line.RulerBottom = -10;
    line.RulerStep = 5;
    state_.Borings.At(0, 1) = "-20";
    state_.Borings.At(2, 1) = "40";
    const double label = 0.8 + 3 * 0.5 * 9 * 25.4 / 72;  // and 0.1 more on the right
    const struct {
        int doubleLine;
        double left0, right2;
    } cases[] = {{0, -200 - label, 400 + 0.1 + label}, {1, -200 - 1.2 - label, 400 + 1.2 + 0.1 + label}};
    for (const auto& c : cases) {
        state_.System.RulerDoubleLine = c.doubleLine;
        const std::vector<RulerPlace> places = PlaceRulers(state_, line, st_);
        EXPECT_FALSE(places[0].moved || places[2].moved);
        EXPECT_NEAR(places[0].cover.left, c.left0, 1e-9) << c.doubleLine;
        EXPECT_NEAR(places[0].cover.right, -200, 1e-9) << c.doubleLine;
        EXPECT_NEAR(places[2].cover.left, 400, 1e-9) << c.doubleLine;
        EXPECT_NEAR(places[2].cover.right, c.right2, 1e-9) << c.doubleLine;
    }
}

}  // namespace
