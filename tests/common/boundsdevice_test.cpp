// The box a bounds device keeps of what it is given: shapes widened by their
// pen, texts by their alignment and turn as the device it stands for
// measures them, and coordinates at the device's limit reaching without end.

#include "common/boundsdevice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/recordingdevice.h"

namespace {

TEST(BoundsDevice, ShapesWidenedByTheirPen) {
    RecordingDevice metrics(96, 96);
    BoundsDevice bounds(metrics);
    EXPECT_TRUE(bounds.Bounds().empty);
    bounds.Line(DevPen{kPenSolid, 3, 0}, 10, 20, 50, 40);
    bounds.Rectangle(DevPen{kPenSolid, 1, 0}, DevBrush::None(), DevRect{100, 5, 120, 15});
    const DevBounds b = bounds.Bounds();
    EXPECT_FALSE(b.empty);
    EXPECT_DOUBLE_EQ(b.left, 7);
    EXPECT_DOUBLE_EQ(b.top, 4);
    EXPECT_DOUBLE_EQ(b.right, 121);
    EXPECT_DOUBLE_EQ(b.bottom, 43);
    bounds.Forget();
    EXPECT_TRUE(bounds.Bounds().empty);
    EXPECT_TRUE(metrics.Records().empty()) << "nothing reaches the device it stands for";
}

TEST(BoundsDevice, TextsByTheirAlignmentAndTurn) {
    RecordingDevice metrics(96, 96);
    BoundsDevice bounds(metrics);
    FontSpec font;
    font.height = 20;
    ASSERT_TRUE(bounds.SelectFont(font));
    // Four bytes of half an em each: 40 pixels wide on the recording.
    bounds.SetTextAlign(kAlignRight | kAlignBottom);
    bounds.TextOut(200, 100, "abcd");
    DevBounds b = bounds.Bounds();
    EXPECT_LE(b.left, 160);
    EXPECT_GT(b.left, 150);
    EXPECT_GE(b.right, 200);
    EXPECT_LT(b.right, 210);
    EXPECT_LE(b.top, 80);
    EXPECT_GT(b.top, 70);
    EXPECT_LT(b.bottom, 110);

    // Turned by 90 degrees the same text runs upwards from its point.
    bounds.Forget();
    font.escapement = 900;
    ASSERT_TRUE(bounds.SelectFont(font));
    bounds.SetTextAlign(kAlignLeft | kAlignTop);
    bounds.TextOut(200, 100, "abcd");
    b = bounds.Bounds();
    EXPECT_LE(b.top, 60);
    EXPECT_GE(b.bottom, 100);
    EXPECT_GE(b.right, 220);
    EXPECT_LT(b.right - b.left, 40);
}

TEST(BoundsDevice, TheDevicesLimitReachesWithoutEnd) {
    RecordingDevice metrics(96, 96);
    BoundsDevice bounds(metrics);
    bounds.Line(DevPen{}, 0, 0, 32767, 100);
    bounds.Line(DevPen{}, 0, 0, 10, -32767);
    const DevBounds b = bounds.Bounds();
    EXPECT_TRUE(std::isinf(b.right) && b.right > 0);
    EXPECT_TRUE(std::isinf(b.top) && b.top < 0);
    EXPECT_FALSE(std::isinf(b.left));
    EXPECT_FALSE(std::isinf(b.bottom));
}

}  // namespace
