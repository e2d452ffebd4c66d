// Sketch layers, edit markers and the drag cross on the recording device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/recordingdevice.h"
#include "kolsek/core/sectionsketch.h"

namespace {

constexpr DevColor kRed = 0x0000FF;

// Places points 1 to 4, point n at (10n, n), and leaves the others unplaced, so a test can name an
// empty point such as 7. Each test gets a fresh state and transform.
class SketchTest : public ::testing::Test {
protected:
    void SetUp() override {
        st_.SetDevice(96, 96, 100, 100, 10, 10);
        for (int n : {1, 2, 3, 4}) {
            state_.Points[n].x = 10.0 * n;
            state_.Points[n].y = 1.0 * n;
        }
    }
    // Fills one row of the layer table; the columns are number, colour, hatch, line setting and
    // outline. The number defaults to the row itself, and a test passes another to end the list
    // early.
    void Layer(int row, std::string colour, std::string hatch, std::string lineSetting,
               std::string outline, std::string no = "") {
        state_.Layers.At(row, 1) = no.empty() ? std::to_string(row) : no;
        state_.Layers.At(row, 2) = colour;
        state_.Layers.At(row, 3) = hatch;
        state_.Layers.At(row, 4) = lineSetting;
        state_.Layers.At(row, 5) = outline;
    }
    // Expected positions go through the same transform as the drawing, so the tests check which
    // points are drawn and in what order, not the scale.
    DevPoint At(int n) const {
        return {st_.XToDevice(state_.Points[n].x), st_.YToDevice(state_.Points[n].y)};
    }
    // Records on a new device each time, so a result holds only what this call drew from the
    // current layers.
    std::vector<DrawRecord> Draw() {
        RecordingDevice dc;
        DrawSketchLayers(dc, st_, state_);
        return dc.Records();
    }

    SectionTransform st_;
    SectionState state_;
};

// Line setting 1 draws a line whose pen width is the hatch's leading number, so "3 ×" gives 3.
// Other settings draw a polygon with that number as its hatch code. An empty hatch gives a line of
// width 1 whatever the setting.
TEST_F(SketchTest, LineSettingAndHatchCodeChooseLineOrPolygon) {
    struct Case {
        const char* hatch;
        const char* lineSetting;
        RecordKind kind;
        int width;      // polyline pen width
        int brush;      // polygon hatch
    };
    const Case cases[] = {
        {"3 ×", "1", RecordKind::Polyline, 3, 0},
        {"3 ×", "0", RecordKind::Polygon, 0, kHatchDiagonalCross},
        {"0 ■", "0", RecordKind::Polygon, 0, kHatchSolid},
        {"", "0", RecordKind::Polyline, 1, 0},
        {"", "1", RecordKind::Polyline, 1, 0},
        {"9", "0", RecordKind::Polygon, 0, kHatchHorizontal},
        {"1 ／", "2", RecordKind::Polygon, 0, kHatchBackwardDiagonal},
        {"6 │", "2", RecordKind::Polygon, 0, kHatchVertical},
    };
    for (const Case& c : cases) {
        Layer(1, "0x0000ff", c.hatch, c.lineSetting, "1,2,3,");
        const std::vector<DrawRecord> records = Draw();
        // Must stop the test when nothing was drawn, as the first record is read next.
        ASSERT_EQ(records.size(), 1u) << c.hatch << " / " << c.lineSetting;
        const DrawRecord& r = records[0];
        EXPECT_EQ(r.kind, c.kind) << c.hatch << " / " << c.lineSetting;
        EXPECT_EQ(r.points, (std::vector<DevPoint>{At(1), At(2), At(3)}));
        if (c.kind == RecordKind::Polyline) {
            EXPECT_EQ(r.pen.width, c.width);
            EXPECT_EQ(r.pen.color, kRed);
        } else {
            EXPECT_EQ(r.brush.hatch, c.brush);
            EXPECT_EQ(r.brush.color, kRed);
            EXPECT_EQ(r.pen, (DevPen{kPenSolid, 1, 0})) << "thin black outline";
        }
    }
}

// Two kinds of bad point are told apart. Number 250 does not exist and ends the outline, so the 3
// after it is lost. Point 7 exists but was never placed, so it is left out and the 3 after it
// still counts.
TEST_F(SketchTest, OutlinesStopAtAnUnknownNumberAndSkipEmptyPoints) {
    Layer(1, "0", "1", "1", "1,2,250,3,");
    ASSERT_EQ(Draw().size(), 1u);
    EXPECT_EQ(Draw()[0].points, (std::vector<DevPoint>{At(1), At(2)}));
    Layer(1, "0", "1", "1", "1,7,3,");
    EXPECT_EQ(Draw()[0].points, (std::vector<DevPoint>{At(1), At(3)}));
    Layer(1, "0", "1", "0", "1,7,");
    EXPECT_TRUE(Draw().empty()) << "a polygon of one placed point";
    Layer(1, "0", "1", "1", "2,");
    EXPECT_TRUE(Draw().empty()) << "a line of one point";
    // The last point number there is.
    state_.Points[200] = SketchPoint{70, 7};
    Layer(1, "0", "1", "1", "1,200,201,2,");
    EXPECT_EQ(Draw()[0].points, (std::vector<DevPoint>{At(1), At(200)}));
}

TEST_F(SketchTest, LongOutlinesAreDrawnWhole) {
    std::string outline;
    for (int k = 0; k < 300; ++k) outline += std::to_string(k % 4 + 1) + ",";
    // Forty zeros and a 1 still read as point 1, so the outline has 300 points and this one: 301.
    outline += std::string(40, '0') + "1,";  // a field longer than any fixed buffer
    Layer(1, "0", "1", "1", outline);
    const std::vector<DrawRecord> records = Draw();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].points.size(), 301u);
}

TEST_F(SketchTest, ColoursAreCNumbersAndRowsStopAtTheFirstGap) {
    // Decimal 255 and hexadecimal 0x0000ff are the same number, so the first two rows must come
    // out in the same colour.
    Layer(1, "255", "1", "1", "1,2,");
    Layer(2, "0x0000ff", "1", "1", "1,2,");
    Layer(3, "0x00ff00", "1", "1", "1,2,", "0");  // a layer number of 0 ends the list
    Layer(4, "0x00ff00", "1", "1", "1,2,");
    const std::vector<DrawRecord> records = Draw();
    // Row 4 is complete but lies behind the row numbered 0, so it is not drawn either.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].pen.color, kRed);
    EXPECT_EQ(records[1].pen.color, kRed);
}

// The mode decides whether points are marked and how the chosen one stands out: filled 0x00FFFF in
// mode 18, red in 11 and 13, like the others in 21 and 25. A chosen number that is no point, 0 or
// 201, highlights nothing. Modes 0 and 99 draw no marker.
TEST_F(SketchTest, EditMarkersByMode) {
    struct Case {
        int mode;
        int chosen;
        DevColor chosenFill;  // fill of point 2
        bool numbers;
        size_t discs;
    };
    const DevColor cyan = 0xFFFF00;
    const Case cases[] = {
        {18, 2, 0x00FFFF, true, 4}, {11, 2, kRed, true, 4},  {13, 2, kRed, true, 4},
        {11, 201, cyan, true, 4},   {11, 0, cyan, true, 4},  {25, 2, cyan, true, 4},
        {21, 2, cyan, true, 4},     {99, 2, 0, false, 0},    {0, 2, 0, false, 0},
    };
    for (const Case& c : cases) {
        RecordingDevice dc;
        DrawEditMarkers(dc, st_, state_, c.mode, c.chosen);
        const std::vector<DrawRecord> discs = dc.RecordsOf(RecordKind::Ellipse);
        ASSERT_EQ(discs.size(), c.discs) << c.mode;
        EXPECT_EQ(dc.RecordsOf(RecordKind::Text).size(), c.numbers ? 4u : 0u) << c.mode;
        // Without discs there is nothing to index below, and the fill given in such a case has no
        // meaning.
        if (c.discs == 0) continue;
        // Discs are recorded in point order, so index 1 is point 2, the chosen one in most cases.
        EXPECT_EQ(discs[1].brush.color, c.chosenFill) << c.mode << " " << c.chosen;
        EXPECT_EQ(discs[0].brush.color, cyan);
        EXPECT_EQ(discs[0].pen, (DevPen{kPenSolid, 2, 0xFF0000}));
        // A disc 1.5 mm of paper in radius around the point, its number on it.
        EXPECT_EQ(discs[0].rect.bottom - discs[0].rect.top, 2 * st_.HeightToDevice(0.15));
        EXPECT_EQ((discs[0].rect.left + discs[0].rect.right) / 2, At(1).x);
        EXPECT_EQ(dc.RecordsOf(RecordKind::Text)[0].points[0], At(1));
    }
    // Title notes: modes 1, 3, 4, 8.
    state_.Notes[5].x = 3;
    state_.Notes[5].y = 2;
    RecordingDevice dc;
    DrawEditMarkers(dc, st_, state_, 3, 0);
    // Only the one placed note gets a disc. The four sketch points are still placed but are not
    // marked in this mode, and the note has no number.
    EXPECT_EQ(dc.RecordsOf(RecordKind::Ellipse).size(), 1u);
    EXPECT_TRUE(dc.RecordsOf(RecordKind::Text).empty());
}

// The value -9999.99 stands for no position, and one such coordinate is enough to suppress the
// cross.
TEST_F(SketchTest, DragCrossOnlyWithADragPosition) {
    RecordingDevice dc;
    DrawDragCross(dc, st_, -9999.99, -9999.99);
    DrawDragCross(dc, st_, 50, -9999.99);
    EXPECT_TRUE(dc.Records().empty());
    DrawDragCross(dc, st_, 50, 2);
    const std::vector<DrawRecord> lines = dc.RecordsOf(RecordKind::Line);
    // The horizontal stroke is recorded first and the vertical one second; the area checks below
    // take their left and right from the one and their top and bottom from the other.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen, (DevPen{kPenSolid, 2, 0x808080}));
    // 1 mm across on the paper at 96 dpi: about 3.8 pixels.
    EXPECT_NEAR(lines[0].points[1].x - lines[0].points[0].x, 3.78, 1.0);
    // The pixels it may touch: its ends, a pixel of rounding and its pen on
    // every side; none for no position.
    const DevRect area = DragCrossDeviceRect(st_, 50, 2);
    // The margin of 3 is one pixel of rounding and the pen's 2. Right and bottom get 4, which fits
    // a rectangle whose far edges lie one past its last pixel.
    EXPECT_EQ(area.left, lines[0].points[0].x - 3);
    EXPECT_EQ(area.right, lines[0].points[1].x + 4);
    EXPECT_EQ(area.top, lines[1].points[0].y - 3);
    EXPECT_EQ(area.bottom, lines[1].points[1].y + 4);
    EXPECT_EQ(DragCrossDeviceRect(st_, 50, -9999.99), DevRect{});
}

}  // namespace
