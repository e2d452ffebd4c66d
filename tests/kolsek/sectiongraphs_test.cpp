// Graph curves, N marks, the Swedish scale and the sample and in-situ marks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/recordingdevice.h"
#include "kolsek/core/sectioncolumn.h"
#include "kolsek/core/sectiongraphs.h"

namespace {

class GraphTest : public ::testing::Test {
protected:
    GraphTest() : paint_{dc_, state_, st_, context_, SectionPageRect{0, -10, 400, 30}} {
        st_.SetDevice(96, 96, 100, 100, 10, 10);
        state_.System.NValueOverflowSymbol = 1;
        state_.System.NValuePlotWidth = 1;
    }
    GraphFrame Frame(double v, bool reversed = false) const {
        return GraphFrame{100, 120, v, reversed, 0, 0.3};
    }
    double DevX(double x) const { return st_.XToDevice(x); }

    RecordingDevice dc_;
    SectionState state_;
    SectionTransform st_;
    SectionDrawContext context_;
    SectionPaint paint_;
};

TEST(SectionGraphKinds, NamesAreTestedInOrder) {
    struct Case {
        const char* name;
        int kind;
    };
    for (const Case c : {Case{"Nd値", 5}, Case{"N値", 1}, Case{"RQD", 2}, Case{"最大コア長", 3},
                         Case{"ルジオン", 4}, Case{"スウェーデン", 6}, Case{"Ｎ値", 1},
                         Case{"ＲＱＤ", 2}, Case{"", 0}, Case{"孔内水位", 0}}) {
        EXPECT_EQ(GraphKindFromText(c.name), c.kind) << c.name;
    }
}

TEST(SectionGraphKinds, NValuesAndTheirFigures) {
    EXPECT_DOUBLE_EQ(ParseNValue("50/10", 30), 150);
    EXPECT_DOUBLE_EQ(ParseNValue("0/45", 30), 0);
    EXPECT_DOUBLE_EQ(ParseNValue("12", 30), 12);
    EXPECT_DOUBLE_EQ(ParseNValue("10/10", 20), 20);
    EXPECT_DOUBLE_EQ(ParseNValue("5/0", 30), 2999.99);
    EXPECT_DOUBLE_EQ(ParseNValue("999/1", 30), 2999.99);
    EXPECT_DOUBLE_EQ(ParseNValue("0/0", 30), 2999.99) << "no penetration at all";
    EXPECT_EQ(NValueText("50/10"), "50/100");
    EXPECT_EQ(NValueText("12"), "12");
    EXPECT_EQ(NValueText("abc"), "");
}

TEST(SectionGraphKinds, SwedishScalePositions) {
    EXPECT_DOUBLE_EQ(SwedishScalePosition(75, 400), 75.0 / 200 * 0.6135);
    EXPECT_DOUBLE_EQ(SwedishScalePosition(0.01, 200), 0);
    EXPECT_DOUBLE_EQ(SwedishScalePosition(200, 800), 0.514);
    EXPECT_NEAR(SwedishScalePosition(500, 400), 1.0, 1e-12);  // 100 Nsw over the load at M
    EXPECT_NEAR(SwedishScalePosition(300, 200), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(SwedishScalePosition(150, 300), 0);  // no such scale
    EXPECT_EQ(SwedishScaleMaximum(400), 400);
    EXPECT_EQ(SwedishScaleMaximum(300), 800);
    EXPECT_EQ(SwedishScaleMaximum(0), 800);
}

TEST_F(GraphTest, NMarksByValue) {
    // Full scale 50; the arrow and dash are lines, the disc an ellipse.
    struct Case {
        const char* text;
        size_t discs;
        size_t lines;
        double pointDepth;
    };
    const Case cases[] = {
        {"50/10", 0, 2, 5.05},  // N 150: at the full scale with an arrow, 0.05 m below the depth
        {"0/45", 0, 1, 5.225},  // N 0 after a whole drive: a dash
        {"0/15", 1, 0, 5.075},  // self-weight penetration: a disc
        {"20", 1, 0, 5.15},
    };
    for (const Case& c : cases) {
        dc_.Clear();
        state_.Logs.NValues.Clear();
        state_.Logs.NValues.At(1, 1) = "5.00";
        state_.Logs.NValues.At(1, 2) = c.text;
        DrawGraphN(paint_, Frame(50), 1, 1, 510, 0);
        EXPECT_EQ(dc_.RecordsOf(RecordKind::Ellipse).size(), c.discs) << c.text;
        const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
        EXPECT_EQ(lines.size(), c.lines) << c.text;
        const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        if (std::string(c.text) == "50/10") {
            EXPECT_EQ(texts[0].text, "50/100");
            // The arrow's tip is the point at the full scale.
            EXPECT_EQ(lines[0].points[0].x, st_.XToDevice(120));
            EXPECT_EQ(lines[0].points[0].y, st_.YToDevice(c.pointDepth));
            EXPECT_LT(lines[0].points[1].x, lines[0].points[0].x) << "towards the zero side";
        }
        if (std::string(c.text) == "0/45") {
            EXPECT_GT(lines[0].points[1].x, lines[0].points[0].x) << "towards the far side";
        }
    }
}

// The Nd of a dynamic cone test counts its blows over 20 cm, the cone Nd of
// a sounding over 30 cm; a reading without its drive takes that standard
// drive. The Nd point stands halfway down the drive, the cone Nd's at its
// depth. Full scale 50 over the frame's 20 units.
TEST_F(GraphTest, NdAndConeNdByTheirStandardDrives) {
    const struct {
        bool cone;
        const char* text;
        double x;
        double depth;
    } cases[] = {
        {false, "10/10", 100 + 20.0 * 20 / 50, 5.05}, {false, "6", 100 + 6.0 * 20 / 50, 5.10},
        {true, "10/10", 100 + 30.0 * 20 / 50, 5.00},  {true, "6", 100 + 6.0 * 20 / 50, 5.00},
    };
    for (const auto& c : cases) {
        state_.Logs.MiniRam.Clear();
        state_.Logs.MiniRam.At(1, 1) = "5.00";
        state_.Logs.MiniRam.At(1, 2) = c.text;
        dc_.Clear();
        if (c.cone) {
            DrawGraphConeNd(paint_, Frame(50), 0, 1, 0);
        } else {
            DrawGraphNd(paint_, Frame(50), 0, 1);
        }
        const std::vector<DrawRecord> discs = dc_.RecordsOf(RecordKind::Ellipse);
        ASSERT_EQ(discs.size(), 1u) << c.text;
        const DevRect& r = discs[0].rect;
        const std::string trace = std::string(c.cone ? "cone " : "") + c.text;
        EXPECT_NEAR((r.left + r.right) / 2.0, st_.XToDevice(c.x), 1) << trace;
        EXPECT_NEAR((r.top + r.bottom) / 2.0, st_.YToDevice(c.depth), 1) << trace;
    }
}

// Where the figures of an N curve stand: at the zero side (1, 3) or the far
// side (2, 4) of the frame, written away from its edge (1 and 4 on the zero
// side's, 2 and 3 on the other) or, in a frame too narrow for a curve, as a
// reversed frame writes them. Position 0 writes none.
TEST_F(GraphTest, NFiguresByTheirPosition) {
    state_.Logs.NValues.At(1, 1) = "5.00";
    state_.Logs.NValues.At(1, 2) = "20";
    const struct {
        int position;
        bool reversed;
        double xLeft;
        double xRight;
        double x;
        int align;
    } cases[] = {
        {1, false, 100, 120, 100, kAlignLeft},   {1, true, 100, 120, 120, kAlignRight},
        {2, false, 100, 120, 120, kAlignRight},  {2, true, 100, 120, 100, kAlignLeft},
        {3, false, 100, 120, 100, kAlignRight},  {3, true, 100, 120, 120, kAlignLeft},
        {4, false, 100, 120, 120, kAlignLeft},   {4, true, 100, 120, 100, kAlignRight},
        {2, false, 100, 100.005, 100.005, kAlignLeft},
        {3, true, 100, 100.005, 100.005, kAlignRight},
    };
    for (const auto& c : cases) {
        dc_.Clear();
        DrawGraphN(paint_, GraphFrame{c.xLeft, c.xRight, 50, c.reversed, 0, 0.3}, c.position, 1,
                   510, 0);
        const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
        ASSERT_EQ(texts.size(), 1u) << c.position;
        EXPECT_EQ(texts[0].points[0].x, st_.XToDevice(c.x)) << c.position << " " << c.reversed;
        EXPECT_EQ(texts[0].align, c.align | kAlignTop) << c.position << " " << c.reversed;
        EXPECT_EQ(texts[0].points[0].y, st_.YToDevice(5.15 - 0.15));
    }
    dc_.Clear();
    DrawGraphN(paint_, Frame(50), 0, 1, 510, 0);
    EXPECT_TRUE(dc_.RecordsOf(RecordKind::Text).empty());
}

// The N curve of a Swedish sounding joins every reading: the step flags its
// rows carry in field 6 break only the curve of a log.
TEST_F(GraphTest, OnlyALogsNCurveBreaksAtItsFlag) {
    const char* rows[][2] = {{"1.00", "2"}, {"2.00", "4"}, {"3.00", "6"}};
    for (int r = 0; r < 3; ++r) {
        state_.Logs.NValues.At(r + 1, 1) = rows[r][0];
        state_.Logs.NValues.At(r + 1, 2) = rows[r][1];
    }
    state_.Logs.NValues.At(2, 6) = "1";
    for (const auto& [kind, joins] : {std::pair{300, 2u}, {302, 2u}, {510, 1u}}) {
        dc_.Clear();
        DrawGraphN(paint_, Frame(50), 0, 1, kind, 0);
        EXPECT_EQ(dc_.RecordsOf(RecordKind::Line).size(), joins) << kind;
    }
}

TEST_F(GraphTest, NoCurveWithoutAPositiveMaximum) {
    state_.Logs.NValues.At(1, 1) = "1.00";
    state_.Logs.NValues.At(1, 2) = "10";
    state_.Logs.CoreRqd.At(1, 1) = "1.00";
    state_.Logs.CoreRqd.At(1, 2) = "10";
    state_.Logs.CoreRqd.At(1, 3) = "50";
    for (double v : {0.0, -10.0}) {
        dc_.Clear();
        DrawGraphN(paint_, Frame(v), 1, 1, 510, 0);
        DrawGraphRqd(paint_, Frame(v), 1, 1);
        DrawGraphCoreLength(paint_, Frame(v), 1, 1);
        DrawGraphLugeon(paint_, Frame(v), 1, 1);
        DrawGraphSwedish(paint_, Frame(v), 0, 0, 1);
        EXPECT_TRUE(dc_.Records().empty()) << v;
    }
}

TEST_F(GraphTest, RqdAndLugeonFiguresAlignBySideAndValue) {
    state_.Logs.CoreRqd.At(1, 1) = "1.00";
    state_.Logs.CoreRqd.At(1, 3) = "90";
    state_.Logs.CoreRqd.At(2, 1) = "2.00";
    state_.Logs.CoreRqd.At(2, 3) = "40";
    state_.Logs.Lugeon.At(1, 1) = "3.00";
    state_.Logs.Lugeon.At(1, 2) = "4.00";
    state_.Logs.Lugeon.At(1, 4) = "45";
    state_.Logs.Lugeon.At(2, 1) = "4.00";
    state_.Logs.Lugeon.At(2, 2) = "5.00";
    state_.Logs.Lugeon.At(2, 4) = "10";
    state_.Logs.Lugeon.At(2, 9) = "4";
    struct Case {
        bool reversed;
        int rqd90;
        int rqd40;
        int lu45;
        int lu10;
    };
    for (const Case c : {Case{false, kAlignRight, kAlignLeft, kAlignRight, kAlignLeft},
                         Case{true, kAlignLeft, kAlignRight, kAlignLeft, kAlignRight}}) {
        dc_.Clear();
        DrawGraphRqd(paint_, Frame(100, c.reversed), 1, 1);
        DrawGraphLugeon(paint_, Frame(100, c.reversed), 2, 1);
        const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, "〔90〕");
        EXPECT_EQ(texts[0].align, c.rqd90 | kAlignBaseline);
        EXPECT_EQ(texts[1].align, c.rqd40 | kAlignBaseline);
        EXPECT_EQ(texts[2].text, "45");
        EXPECT_EQ(texts[2].align, c.lu45 | kAlignBaseline);
        EXPECT_EQ(texts[3].text, ">10");
        EXPECT_EQ(texts[3].align, c.lu10 | kAlignBaseline);
        // The figure stands at the bar's end.
        const double end = c.reversed ? 120 - 0.45 * 20 : 100 + 0.45 * 20;
        EXPECT_EQ(texts[2].points[0].x, st_.XToDevice(end));
    }
    state_.System.OverMaxLabel = 1;
    dc_.Clear();
    DrawGraphLugeon(paint_, Frame(100), 1, 1);
    EXPECT_EQ(dc_.RecordsOf(RecordKind::Text)[1].text, "10以上");
}

// An RQD curve starts at its first row's value, or from the zero side when
// that row carries flag 8; flag 16 closes the row back to the zero side.
// Value 50 of 100 stands at 110.
TEST_F(GraphTest, RqdCurveStartsFromTheZeroSideOnFlag8) {
    const struct {
        const char* flags;
        double from;
        bool closed;
    } cases[] = {{"0", 110, false}, {"8", 100, false}, {"4", 110, false}, {"24", 100, true}};
    for (const auto& c : cases) {
        state_.Logs.CoreRqd.Clear();
        state_.Logs.CoreRqd.At(1, 1) = "2.00";
        state_.Logs.CoreRqd.At(1, 3) = "50";
        state_.Logs.CoreRqd.At(1, 4) = c.flags;
        dc_.Clear();
        DrawGraphRqd(paint_, Frame(100), 0, 1);
        const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
        ASSERT_EQ(lines.size(), c.closed ? 3u : 2u) << c.flags;
        // Along the top of the row (a metre above its depth), then down it.
        EXPECT_EQ(lines[0].points[0].x, st_.XToDevice(c.from)) << c.flags;
        EXPECT_EQ(lines[0].points[0].y, st_.YToDevice(1)) << c.flags;
        EXPECT_EQ(lines[0].points[1].x, st_.XToDevice(110)) << c.flags;
        EXPECT_EQ(lines[1].points[1].y, st_.YToDevice(2)) << c.flags;
    }
}

TEST_F(GraphTest, SwedishCurveSteps) {
    // Depth, Wsw and Nsw of three rows; the second exceeds the scale.
    const char* rows[][3] = {{"0.25", "0.75", "0"}, {"0.50", "1.00", "900"}, {"0.75", "1.00", "0"}};
    for (int r = 0; r < 3; ++r) {
        state_.Logs.NValues.At(r + 1, 1) = rows[r][0];
        state_.Logs.NValues.At(r + 1, 4) = rows[r][1];
        state_.Logs.NValues.At(r + 1, 5) = rows[r][2];
    }
    // Over the maximum the step is held at the far edge, with ">" or "→" by
    // the setting, or, with setting 0, drawn where its value lies.
    const struct {
        int overMax;
        double x;
        const char* sign;
    } cases[] = {
        {0, 100 + 20 * SwedishScalePosition(1000, 400), nullptr},
        {1, 120, nullptr},
        {2, 120, ">"},
        {3, 120, "→"},
    };
    for (const auto& c : cases) {
        dc_.Clear();
        DrawGraphSwedish(paint_, Frame(400), c.overMax, 1, 1);
        const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
        ASSERT_EQ(lines.size(), 6u);
        // The first step: from the ground down to 0.25 m at t = 75 / 200 x 0.6135.
        EXPECT_EQ(lines[1].points[0].x, st_.XToDevice(100 + 20 * 75.0 / 200 * 0.6135));
        EXPECT_EQ(lines[1].points[0].y, st_.YToDevice(0));
        EXPECT_EQ(lines[1].points[1].y, st_.YToDevice(0.25));
        EXPECT_EQ(lines[3].points[0].x, st_.XToDevice(c.x)) << c.overMax;
        const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
        ASSERT_EQ(texts.size(), c.sign ? 1u : 0u) << c.overMax;
        if (c.sign) {
            EXPECT_EQ(texts[0].text, c.sign);
        }
    }
}

// Which samples are disturbed, by the log's kind: bit 1 of field 6 (510),
// field 6 not 0 (500), field 5 not 0 (older kinds). Disturbed ones are
// outlined and undisturbed ones filled here; a third mark setting draws none.
TEST_F(GraphTest, SampleMarksByKind) {
    RecordTable& t = state_.Logs.Samples;
    const char* rows[][4] = {{"1.00", "1.80", "0", "3"}, {"3.00", "3.80", "1", "2"}};
    for (int r = 0; r < 2; ++r) {
        t.At(r + 1, 1) = rows[r][0];
        t.At(r + 1, 2) = rows[r][1];
        t.At(r + 1, 5) = rows[r][2];
        t.At(r + 1, 6) = rows[r][3];
    }
    state_.System.DisturbedSampleMark = 0;
    state_.System.UndisturbedSampleMark = 1;
    const struct {
        int kind;
        std::vector<double> outlined;
        std::vector<double> filled;
    } cases[] = {{510, {1}, {3}}, {500, {1, 3}, {}}, {490, {3}, {1}}, {480, {3}, {1}}};
    for (const auto& c : cases) {
        dc_.Clear();
        DrawSampleMarks(paint_, 90, 95, 0, c.kind);
        std::vector<double> outlined;
        for (const DrawRecord& r : dc_.RecordsOf(RecordKind::Polyline)) {
            outlined.push_back(st_.DeviceToY(r.points[0].y));
            EXPECT_EQ(r.pen.width, state_.System.BoundaryLineWidth);
        }
        std::vector<double> filled;
        for (const DrawRecord& r : dc_.RecordsOf(RecordKind::Rectangle)) {
            filled.push_back(st_.DeviceToY(r.rect.top));
        }
        ASSERT_EQ(outlined.size(), c.outlined.size()) << c.kind;
        ASSERT_EQ(filled.size(), c.filled.size()) << c.kind;
        for (size_t i = 0; i < outlined.size(); ++i) EXPECT_NEAR(outlined[i], c.outlined[i], 0.02);
        for (size_t i = 0; i < filled.size(); ++i) EXPECT_NEAR(filled[i], c.filled[i], 0.02);
    }
    state_.System.DisturbedSampleMark = 2;
    state_.System.UndisturbedSampleMark = 2;
    dc_.Clear();
    DrawSampleMarks(paint_, 90, 95, 0, 510);
    EXPECT_TRUE(dc_.Records().empty());
}

// The fields of an in-situ row by the log's kind (symbol, position, flags,
// range bottom and range kind): every other field holds a decoy, so a field
// read in the wrong place shows. Older kinds have no range; other kinds draw
// nothing.
TEST_F(GraphTest, InsituMarksReadTheirFieldsByKind) {
    state_.System.InsituPatternRange = 1;
    const struct {
        int kind;
        int bottom, range, symbol, position, flags;  // 0: none
    } cases[] = {
        {480, 2, 0, 4, 5, 6}, {490, 2, 0, 4, 5, 6}, {500, 7, 8, 5, 6, 4},
        {510, 2, 5, 6, 7, 8}, {300, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        RecordTable& t = state_.Logs.Insitu;
        t.Clear();
        t.At(1, 1) = "2.00";
        for (int f = 2; f <= 8; ++f) t.At(1, f) = "X";
        if (c.kind != 300) {
            t.At(1, c.bottom) = "3.00";
            if (c.range) t.At(1, c.range) = "2";
            t.At(1, c.symbol) = "◎";
            t.At(1, c.position) = "1";
            t.At(1, c.flags) = "1";
        }
        dc_.Clear();
        DrawInsituMarks(paint_, 100, 97, 99, 98, 0, 0.4, kAlignRight, c.kind);
        const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
        if (c.kind == 300) {
            EXPECT_TRUE(dc_.Records().empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.kind;
        EXPECT_EQ(texts[0].text, "◎") << c.kind;
        EXPECT_EQ(texts[0].align, kAlignRight | kAlignTop) << c.kind;
        EXPECT_EQ(texts[0].points[0].y, st_.YToDevice(2.0 - 0.2)) << c.kind << ": centred on the depth";
        const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
        ASSERT_FALSE(lines.empty()) << c.kind;
        EXPECT_EQ(lines[0].points[0].x, st_.XToDevice(100)) << c.kind << ": the line to the text";
        EXPECT_EQ(lines[0].points[1].x, st_.XToDevice(97)) << c.kind;
        EXPECT_EQ(dc_.RecordsOf(RecordKind::Polyline).size(), c.range ? 1u : 0u) << c.kind;
    }
}

// A 510 row's symbol by its position (below, centred on or above its depth)
// and its range strip (outlined with the frame pen and hatched with 20003)
// by the range kind and the range's length.
TEST_F(GraphTest, InsituSymbolPositionsAndRanges) {
    const double h5 = 0.4;
    const struct {
        const char* position;
        const char* range;
        const char* bottom;
        int setting;
        int vertical;
        double offset;
        bool strip;
    } cases[] = {
        {"0", "1", "3.00", 1, kAlignBottom, 0, true},  {"1", "3", "3.00", 1, kAlignTop, h5 / 2, true},
        {"2", "4", "3.00", 1, kAlignTop, 0, false},    {"", "0", "3.00", 1, kAlignBottom, 0, false},
        {"1", "2", "2.00", 1, kAlignTop, h5 / 2, false}, {"1", "2", "3.00", 0, kAlignTop, h5 / 2, false},
        {"1", "2", "", 1, kAlignTop, h5 / 2, false},
    };
    for (const auto& c : cases) {
        state_.System.InsituPatternRange = c.setting;
        RecordTable& t = state_.Logs.Insitu;
        t.Clear();
        const char* const fields[] = {"2.00", c.bottom, "", "", c.range, "SPT", c.position, "0"};
        for (int f = 0; f < 8; ++f) t.At(1, f + 1) = fields[f];
        dc_.Clear();
        DrawInsituMarks(paint_, 100, 103, 101, 102, 0, h5, kAlignLeft, 510);
        const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].align, kAlignLeft | c.vertical) << c.position;
        EXPECT_EQ(texts[0].points[0].y, st_.YToDevice(2.0 - c.offset)) << c.position;
        EXPECT_TRUE(dc_.RecordsOf(RecordKind::Line).empty() || c.strip) << "no line without flag 1";
        const std::vector<DrawRecord> strips = dc_.RecordsOf(RecordKind::Polyline);
        ASSERT_EQ(strips.size(), c.strip ? 1u : 0u) << c.range << " " << c.bottom;
        if (!c.strip) continue;
        EXPECT_EQ(strips[0].pen.width, state_.System.FrameLineWidth);
        EXPECT_EQ(strips[0].points[0].x, st_.XToDevice(101));
        EXPECT_EQ(strips[0].points[1].x, st_.XToDevice(102));
        EXPECT_EQ(strips[0].points[2].y, st_.YToDevice(3));
        // The hatch of 20003: one slanted line every 1.6 strip widths.
        RecordingDevice hatch;
        SectionTransform st = st_;
        DrawSectionPatternElement(hatch, st, 20003, 101, 2, 102, 3, 1, 1, 0, 0);
        EXPECT_EQ(dc_.RecordsOf(RecordKind::Line).size(), hatch.RecordsOf(RecordKind::Line).size());
    }
}

}  // namespace
