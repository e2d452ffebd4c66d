// Graph curves, N marks, the Swedish scale and the sample and in-situ marks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/recordingdevice.h"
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

TEST_F(GraphTest, SwedishCurveSteps) {
    // Depth, Wsw and Nsw of three rows; the second exceeds the scale.
    const char* rows[][3] = {{"0.25", "0.75", "0"}, {"0.50", "1.00", "900"}, {"0.75", "1.00", "0"}};
    for (int r = 0; r < 3; ++r) {
        state_.Logs.NValues.At(r + 1, 1) = rows[r][0];
        state_.Logs.NValues.At(r + 1, 4) = rows[r][1];
        state_.Logs.NValues.At(r + 1, 5) = rows[r][2];
    }
    DrawGraphSwedish(paint_, Frame(400), 2, 1, 1);
    const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
    ASSERT_EQ(lines.size(), 6u);
    // The first step: from the ground down to 0.25 m at t = 75 / 200 x 0.6135.
    EXPECT_EQ(lines[1].points[0].x, st_.XToDevice(100 + 20 * 75.0 / 200 * 0.6135));
    EXPECT_EQ(lines[1].points[0].y, st_.YToDevice(0));
    EXPECT_EQ(lines[1].points[1].y, st_.YToDevice(0.25));
    // Over the maximum: held at the far edge with ">".
    EXPECT_EQ(lines[3].points[0].x, st_.XToDevice(120));
    const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, ">");
}

TEST_F(GraphTest, SampleMarksByKind) {
    state_.Logs.Samples.At(1, 1) = "1.00";
    state_.Logs.Samples.At(1, 2) = "1.80";
    state_.Logs.Samples.At(1, 6) = "1";  // disturbed
    state_.Logs.Samples.At(2, 1) = "3.00";
    state_.Logs.Samples.At(2, 2) = "3.80";
    state_.System.DisturbedSampleMark = 0;
    state_.System.UndisturbedSampleMark = 1;
    DrawSampleMarks(paint_, 90, 95, 0, 510);
    EXPECT_EQ(dc_.RecordsOf(RecordKind::Polyline).size(), 1u);
    EXPECT_EQ(dc_.RecordsOf(RecordKind::Rectangle).size(), 1u);
    dc_.Clear();
    DrawSampleMarks(paint_, 90, 95, 0, 490);  // field 5 tells the kind: both undisturbed
    EXPECT_EQ(dc_.RecordsOf(RecordKind::Rectangle).size(), 2u);
}

TEST_F(GraphTest, InsituMarksPlaceTheirSymbolAndRange) {
    state_.System.InsituPatternRange = 1;
    RecordTable& t = state_.Logs.Insitu;
    t.At(1, 1) = "2.00";
    t.At(1, 2) = "3.00";
    t.At(1, 5) = "1";
    t.At(1, 6) = "◎";
    t.At(1, 7) = "1";
    t.At(1, 8) = "1";
    DrawInsituMarks(paint_, 100, 97, 99, 98, 0, 0.4, kAlignRight, 510);
    const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].align, kAlignRight | kAlignTop);
    EXPECT_EQ(texts[0].points[0].y, st_.YToDevice(2.0 - 0.2)) << "centred on the depth";
    EXPECT_EQ(dc_.RecordsOf(RecordKind::Polyline).size(), 1u) << "the range strip";
    EXPECT_GT(dc_.RecordsOf(RecordKind::Line).size(), 2u) << "the line to the text and the hatch";
}

}  // namespace
