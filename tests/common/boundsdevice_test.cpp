// The box a bounds device keeps of what it is given: shapes widened by their
// pen, texts by their alignment and turn as the device it stands for
// measures them, coordinates at the device's limit reaching without end (and
// none for a device fed by transforms that hold nothing short of int), the
// pieces of a drawing that stand apart, and the windows a drawing puts ink on.

#include "common/boundsdevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

    // Fed by a measuring transform, far coordinates are where they lie.
    BoundsDevice measuring(metrics, BoundsDevice::TextReach::AroundTheCell, 0);
    measuring.Line(DevPen{}, 0, 0, 40000, 100);
    measuring.Line(DevPen{}, 0, 0, 10, -1 << 29);
    const DevBounds m = measuring.Bounds();
    EXPECT_DOUBLE_EQ(m.right, 40001);
    EXPECT_DOUBLE_EQ(m.top, -(1 << 29) - 1);
}

// A drawing kept as pieces: what lies within the gap of a piece joins it
// (and the pieces it then comes near), what lies further stands apart. A
// line counts by its ends, however long; the box takes in all of it alike.
TEST(BoundsDevice, PiecesStandApartBeyondTheGap) {
    RecordingDevice metrics(96, 96);
    BoundsDevice bounds(metrics, BoundsDevice::TextReach::TheCell, 0, 100);
    const DevPen pen{kPenSolid, 1, 0};
    bounds.Rectangle(pen, DevBrush::None(), DevRect{0, 0, 50, 500});
    bounds.Line(pen, 20, -2000, 30, -2010);         // a mark far above
    bounds.Line(pen, 140, 250, 160, 260);           // within 100 of the frame
    ASSERT_EQ(bounds.Pieces().size(), 2u);
    const bool markFirst = bounds.Pieces()[0].top < bounds.Pieces()[1].top;
    const DevBounds& frame = bounds.Pieces()[markFirst ? 1 : 0];
    EXPECT_DOUBLE_EQ(frame.left, -1);
    EXPECT_DOUBLE_EQ(frame.right, 161);
    EXPECT_DOUBLE_EQ(frame.bottom, 501);
    const DevBounds& mark = bounds.Pieces()[markFirst ? 0 : 1];
    EXPECT_DOUBLE_EQ(mark.top, -2011);
    EXPECT_DOUBLE_EQ(mark.bottom, -1999);
    EXPECT_DOUBLE_EQ(bounds.Bounds().top, -2011);
    EXPECT_DOUBLE_EQ(bounds.Bounds().bottom, 501);

    // A line from the mark down to the frame joins neither to the other:
    // its ends join them, its bend stands apart.
    bounds.Polyline(pen, {{25, -1990}, {25, -1000}, {25, 10}});
    ASSERT_EQ(bounds.Pieces().size(), 3u);
    std::vector<double> tops;
    for (const DevBounds& piece : bounds.Pieces()) tops.push_back(piece.top);
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(tops, (std::vector<double>{-2011, -1001, -1}));
    // A long line alone is two pieces, its box the whole line.
    bounds.Forget();
    bounds.Line(pen, 0, 0, 0, 5000);
    ASSERT_EQ(bounds.Pieces().size(), 2u);
    EXPECT_DOUBLE_EQ(bounds.Pieces()[0].bottom - bounds.Pieces()[0].top, 2);
    EXPECT_DOUBLE_EQ(bounds.Bounds().bottom, 5001);

    bounds.Forget();
    EXPECT_TRUE(bounds.Pieces().empty());

    // Without a gap no pieces are kept.
    BoundsDevice whole(metrics);
    whole.Line(pen, 0, 0, 10, 10);
    EXPECT_TRUE(whole.Pieces().empty());
    EXPECT_FALSE(whole.Bounds().empty);
}

// The windows a drawing puts ink on: a diagonal line meets those it runs
// through (widened by its pen), not the one beside its box's corner that it
// passes; a frame, a text or a fill meets those its box meets. Forget()
// clears what they met.
TEST(BoundsDevice, WatchedWindowsMetByWhatIsDrawn) {
    RecordingDevice metrics(96, 96);
    BoundsDevice ink(metrics, BoundsDevice::TextReach::TheCell, 0);
    const auto window = [](double l, double t, double r, double b) {
        return DevBounds{l, t, r, b, false};
    };
    ink.Watch({window(0, 0, 99, 99), window(100, 0, 199, 99), window(0, 100, 99, 199),
               window(100, 100, 199, 199), window(0, 200, 99, 299)});
    const DevPen pen{kPenSolid, 2, 0};
    // From the first window's middle down to the fourth's: it crosses the
    // corner the four share, within its pen of the second and the third.
    ink.Line(pen, 50, 50, 150, 150);
    EXPECT_EQ(ink.Met(), (std::vector<bool>{true, true, true, true, false}));
    ink.Forget();
    EXPECT_EQ(ink.Met(), (std::vector<bool>(5, false)));
    // Off the corner by more than the pen, it passes the third by.
    ink.Line(pen, 10, 50, 150, 120);
    EXPECT_EQ(ink.Met(), (std::vector<bool>{true, true, false, true, false}));
    ink.Forget();
    // Beside a window's left or right edge, outside it by less than its
    // pen: its ink reaches in.
    ink.Line(pen, -1, 210, -1, 290);
    ink.Line(pen, 201, 110, 201, 190);
    EXPECT_EQ(ink.Met(), (std::vector<bool>{false, false, false, true, true}));
    ink.Forget();
    ink.Line(pen, -3, 210, -3, 290);
    EXPECT_EQ(ink.Met(), (std::vector<bool>(5, false)));
    ink.Forget();
    ink.Polyline(pen, {{150, 50}, {150, 150}, {50, 250}});
    EXPECT_EQ(ink.Met(), (std::vector<bool>{false, true, true, true, true}));
    ink.Forget();
    ink.Rectangle(pen, DevBrush::None(), DevRect{20, 20, 120, 80});
    EXPECT_EQ(ink.Met(), (std::vector<bool>{true, true, false, false, false}));
    ink.Forget();
    FontSpec font;
    font.height = 20;
    ASSERT_TRUE(ink.SelectFont(font));
    ink.SetTextAlign(kAlignLeft | kAlignTop);
    ink.TextOut(10, 260, "ab");
    EXPECT_EQ(ink.Met(), (std::vector<bool>{false, false, false, false, true}));
}

// However many pieces apart, they are at most kMostPieces: one more joins
// the nearest, and the box of all stays the same.
TEST(BoundsDevice, PiecesAreBounded) {
    RecordingDevice metrics(96, 96);
    BoundsDevice bounds(metrics, BoundsDevice::TextReach::TheCell, 0, 10);
    const DevPen pen{kPenSolid, 1, 0};
    const int n = static_cast<int>(BoundsDevice::kMostPieces) + 5;
    for (int k = 0; k < n; ++k) bounds.Line(pen, 100 * k, 0, 100 * k, 5);
    EXPECT_EQ(bounds.Pieces().size(), BoundsDevice::kMostPieces);
    DevBounds all;
    for (const DevBounds& piece : bounds.Pieces()) {
        all.left = all.empty ? piece.left : std::min(all.left, piece.left);
        all.right = all.empty ? piece.right : std::max(all.right, piece.right);
        all.empty = false;
    }
    EXPECT_DOUBLE_EQ(all.left, -1);
    EXPECT_DOUBLE_EQ(all.right, 100 * (n - 1) + 1);
}

}  // namespace
