/*
 * Draws with the primitives on a RecordingDevice, which keeps each drawing call as a record, and
 * compares those records with the expected pens, boxes, angles and text positions. Tables of cases
 * drive the parametrized tests, whose last argument turns a case's name into the test's name. The
 * later tests turn to the device itself, its text layout, metrics and replay, because the earlier
 * ones rely on what it reports. Every test builds its own devices, so nothing carries over between
 * tests. Within a test the order of calls matters, since a selected font, text colour, alignment
 * or background mode stays in force for what is drawn next.
 */
#include "common/devprimitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/recordingdevice.h"

namespace {

// Reduces plain lines and single dashes alike to their two end points, in drawing order, so that
// tests can compare geometry without regard to pens. It reads points 0 and 1 of every record, so
// LinesAndDashes must give records with at least two points.
std::vector<std::pair<DevPoint, DevPoint>> Segments(const RecordingDevice& dc) {
    std::vector<std::pair<DevPoint, DevPoint>> segments;
    for (const DrawRecord& r : dc.LinesAndDashes()) {
        segments.emplace_back(r.points[0], r.points[1]);
    }
    return segments;
}

}  // namespace

// The style and width asked for, followed by the style and width the recorded pen must have. The
// name becomes part of the test's name, so it must be unique in its table and hold only letters,
// digits and underscores.
struct PenCase {
    const char* name;
    int style;
    int width;
    int drawnStyle;
    int drawnWidth;
};

class PenRules : public testing::TestWithParam<PenCase> {};

TEST_P(PenRules, ShapesDrawWithTheEffectivePen) {
    const PenCase& c = GetParam();
    RecordingDevice dc;
    // The rectangle and the line get the same pen arguments, so that one expected pen serves both.
    // They part only at width 0, where the rectangle still gets a one-pixel outline.
    DrawDevRect(dc, 0, 0, 10, 10, c.style, c.width, 0x123456, 0);
    DrawDevLine(dc, 0, 0, 10, 0, c.style, c.width, 0x123456);
    const auto rects = dc.RecordsOf(RecordKind::Rectangle);
    // The size is asserted, not merely expected, because the next line indexes the list and must
    // not run when it is empty.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].pen, (DevPen{c.drawnStyle, c.drawnWidth, 0x123456}));
    const auto lines = dc.RecordsOf(RecordKind::Line);
    if (c.width == 0) {
        EXPECT_TRUE(lines.empty()) << "a line of width 0 draws nothing";
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].pen, (DevPen{c.drawnStyle, c.drawnWidth, 0x123456}));
    }
}

// A broken style survives only at an effective width of 1: a dash of width 0 or 1 stays a dash,
// while a dash of width 3 or a dot of width 2 turns solid and keeps its width. Width 0 is raised
// to 1 before it reaches the pen.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenRules,
    testing::Values(PenCase{"SolidZeroIsOnePixel", kPenSolid, 0, kPenSolid, 1},
                    PenCase{"DashZeroIsOnePixelDash", kPenDash, 0, kPenDash, 1},
                    PenCase{"DashOne", kPenDash, 1, kPenDash, 1},
                    PenCase{"DashWideIsSolid", kPenDash, 3, kPenSolid, 3},
                    PenCase{"DotWideIsSolid", kPenDot, 2, kPenSolid, 2},
                    PenCase{"InsideFrameIsSolid", kPenInsideFrame, 2, kPenSolid, 2},
                    PenCase{"SolidWide", kPenSolid, 4, kPenSolid, 4}),
    [](const testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

TEST(DrawDevRect, FillsWithASolidBrushWhateverTheCornerOrder) {
    RecordingDevice dc;
    // The first corner is the lower right one, so (30,40) and (10,20) must be sorted on each axis
    // to give the box 10,20,30,40.
    DrawDevRect(dc, 30, 40, 10, 20, kPenSolid, 1, 0, 0xff0000);
    const auto rects = dc.RecordsOf(RecordKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (DevRect{10, 20, 30, 40}));
    EXPECT_EQ(rects[0].brush, DevBrush::Solid(0xff0000));
}

// Dash 4 and gap 4 repeat every 8 pixels, so dashes start at 0, 8, 16 and so on up to 96. That
// makes 96 / 8 + 1 = 13 dashes, the last running from 96 to 100.
TEST(DrawDevDashedLine, WorkedExampleEndsWithADashAtTheEnd) {
    RecordingDevice dc;
    DrawDevDashedLine(dc, 0, 10, 100, 10, 4, 4, 1, 0);
    const auto segments = Segments(dc);
    ASSERT_EQ(segments.size(), 13u);
    for (size_t i = 0; i < segments.size(); ++i) {
        const int start = static_cast<int>(i) * 8;
        EXPECT_EQ(segments[i].first, (DevPoint{start, 10})) << i;
        EXPECT_EQ(segments[i].second, (DevPoint{start + 4, 10})) << i;
    }
    // The dash at 96 completes the line to its end point.
    EXPECT_EQ(segments.back().second, (DevPoint{100, 10}));
    // The dashes are drawn with a solid pen: the gaps come from where the segments lie, not from a
    // pen style.
    EXPECT_EQ(dc.LinesAndDashes()[0].pen, (DevPen{kPenSolid, 1, 0}));
}

// A gap of 0 must give one unbroken segment rather than 25 touching dashes of 4 pixels. A dash of
// 0, a width of 0 and a line without length must each end without drawing.
TEST(DrawDevDashedLine, DegenerateArguments) {
    RecordingDevice gapless;
    DrawDevDashedLine(gapless, 0, 10, 100, 10, 4, 0, 2, 0);
    ASSERT_EQ(Segments(gapless).size(), 1u);
    EXPECT_EQ(Segments(gapless)[0], (std::pair<DevPoint, DevPoint>{{0, 10}, {100, 10}}));

    RecordingDevice nothing;
    DrawDevDashedLine(nothing, 0, 10, 100, 10, 0, 4, 1, 0);  // no dash
    DrawDevDashedLine(nothing, 0, 10, 100, 10, 4, 4, 0, 0);  // width 0
    DrawDevDashedLine(nothing, 5, 5, 5, 5, 4, 4, 1, 0);      // no length
    // The three calls share one device, so a record left by any of them fails this check. It looks
    // at all records, not just the segments, so that a record of another kind is noticed too.
    EXPECT_TRUE(nothing.Records().empty());
}

// The offset from the start of the line to its end, in device units with y growing downwards, so
// South has a positive dy.
struct Direction {
    const char* name;
    int dx;
    int dy;
};

class DashedLineDirections : public testing::TestWithParam<Direction> {};

// Checks the dash pattern by its properties instead of a list of points, because slanted dashes
// have to be rounded to whole pixels. A line of (36,36) is about 50.9 long, no multiple of the
// 4-pixel dash, and yet its last dash must end exactly on the end point.
TEST_P(DashedLineDirections, RunsAlongTheLineAndEndsAtItsEnd) {
    const Direction& d = GetParam();
    const DevPoint from{200, 200};
    const DevPoint to{from.x + d.dx, from.y + d.dy};
    RecordingDevice dc;
    DrawDevDashedLine(dc, from.x, from.y, to.x, to.y, 4, 4, 1, 0);
    const auto segments = Segments(dc);
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.front().first, from);
    EXPECT_EQ(segments.back().second, to);
    const double length = std::hypot(d.dx, d.dy);
    for (const auto& [a, b] : segments) {
        for (const DevPoint& p : {a, b}) {
            // On the line, between its ends: no dash runs off or past it.
            const double along = ((p.x - from.x) * d.dx + (p.y - from.y) * d.dy) / length;
            // The cross product divided by the length is the distance from the line. Rounding both
            // coordinates to whole pixels can move a point by up to half a pixel each way, about
            // 0.71 in all, which the limit of 0.75 allows. Checking both ends is enough, as a dash
            // is straight.
            const double across = ((p.x - from.x) * d.dy - (p.y - from.y) * d.dx) / length;
            EXPECT_GE(along, 0.0);
            // The small allowance covers floating-point error in the division, as the end point
            // itself should come out at exactly the length.
            EXPECT_LE(along, length + 1e-9);
            EXPECT_LE(std::fabs(across), 0.75);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashedLineDirections,
    testing::Values(Direction{"East", 36, 0}, Direction{"West", -36, 0}, Direction{"South", 0, 36},
                    Direction{"North", 0, -36}, Direction{"SouthEast", 36, 36},
                    Direction{"NorthWest", -36, -36}, Direction{"NorthEast", 36, -36},
                    Direction{"SouthWest", -36, 36}, Direction{"Slanted", 100, 10},
                    Direction{"SteepBackwards", -7, -90}),
    [](const testing::TestParamInfo<Direction>& info) { return std::string(info.param.name); });

// Angles are in degrees, counter-clockwise from the right as seen on the page. As y grows
// downwards, (0,-20) is the top and stands at 90 degrees.
struct ArcCase {
    const char* name;
    DevPoint start;  // relative to the centre, y down
    DevPoint end;
    double startDegrees;
    double sweepDegrees;
};

class DrawDevArcAngles : public testing::TestWithParam<ArcCase> {};

TEST_P(DrawDevArcAngles, CounterClockwiseBetweenTheRays) {
    const ArcCase& c = GetParam();
    RecordingDevice dc;
    DrawDevArc(dc, 100, 100, 20, 100 + c.start.x, 100 + c.start.y, 100 + c.end.x, 100 + c.end.y,
               kPenSolid, 0, 0);
    const auto arcs = dc.RecordsOf(RecordKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    // The box is the centre plus and minus the radius, 100 - 20 and 100 + 20, and does not depend
    // on how far away the start and end points lie.
    EXPECT_EQ(arcs[0].rect, (DevRect{80, 80, 120, 120}));
    EXPECT_NEAR(arcs[0].startDegrees, c.startDegrees, 1e-9);
    EXPECT_NEAR(arcs[0].sweepDegrees, c.sweepDegrees, 1e-9);
    EXPECT_EQ(arcs[0].pen.width, 1);  // width 0 is a one-pixel pen here
}

// The sweep runs counter-clockwise from start to end, so swapping the two points gives the rest of
// the circle: 90 degrees from right to top, 270 from top to right. In LeftToBottom the end (0,50)
// stands at 270 degrees, and 270 - 180 leaves 90. Start and end on one ray mean 360, not 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawDevArcAngles,
    testing::Values(ArcCase{"RightToTop", {20, 0}, {0, -20}, 0, 90},
                    ArcCase{"TopToRight", {0, -20}, {20, 0}, 90, 270},
                    ArcCase{"LeftToBottom", {-5, 0}, {0, 50}, 180, 90},
                    // Points at any distance on the same rays give the same arc.
                    ArcCase{"SameRayIsWholeCircle", {3, -3}, {40, -40}, 45, 360}),
    [](const testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

// Outlines are recorded as arcs sweeping 360 degrees, whereas the filled disc is an Ellipse record
// with a brush. The ellipse's radii apply per axis: 50 - 20 and 50 + 20 across, 60 - 5 and 60 + 5
// down.
TEST(DrawDevCurves, CircleAndEllipseAreWholeOutlines) {
    RecordingDevice dc;
    DrawDevCircle(dc, 50, 60, 10, kPenSolid, 1, 0);
    DrawDevEllipse(dc, 50, 60, 20, 5, kPenDot, 1, 0);
    DrawDevDisc(dc, 50, 60, 10, kPenSolid, 2, 0, 0x00ff00);
    const auto arcs = dc.RecordsOf(RecordKind::Arc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].rect, (DevRect{40, 50, 60, 70}));
    EXPECT_EQ(arcs[0].sweepDegrees, 360.0);
    EXPECT_EQ(arcs[1].rect, (DevRect{30, 55, 70, 65}));
    EXPECT_EQ(arcs[1].sweepDegrees, 360.0);
    const auto discs = dc.RecordsOf(RecordKind::Ellipse);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0].brush, DevBrush::Solid(0x00ff00));
    EXPECT_EQ(discs[0].rect, (DevRect{40, 50, 60, 70}));
}

TEST(DrawDevCurves, ARadiusBeyondTheDeviceKeepsTheBoxRoundItsCentre) {
    // Lengths reach the primitives unclamped: a title height of -2147483649
    // in a log gives a dial of radius INT_MAX at the page's edge.
    RecordingDevice dc;
    // Centre plus or minus radius leaves the range of int in all three calls: -32767 - INT_MAX,
    // for one, lies below INT_MIN. INT_MIN as a radius also has no positive counterpart in int.
    DrawDevArc(dc, -32767, 32767, INT_MAX, 0, 0, 10, 10, kPenSolid, 1, 0);
    DrawDevCircle(dc, 32767, -32767, INT_MIN, kPenSolid, 1, 0);
    DrawDevDisc(dc, 1577, 0, INT_MAX, kPenSolid, 1, 0, 0);
    std::vector<DrawRecord> curves = dc.RecordsOf(RecordKind::Arc);
    // The ellipse goes after the arcs, which keeps the curves in the order of the centres listed
    // below.
    for (const DrawRecord& r : dc.RecordsOf(RecordKind::Ellipse)) curves.push_back(r);
    ASSERT_EQ(curves.size(), 3u);
    const DevPoint centres[] = {{-32767, 32767}, {32767, -32767}, {1577, 0}};
    for (size_t i = 0; i < curves.size(); ++i) {
        SCOPED_TRACE(i);
        const DevRect& box = curves[i].rect;
        const DevPoint c = centres[i];
        // The box holds its centre (either way round) and reaches past the device.
        EXPECT_LE(std::min(box.left, box.right), c.x - 32767);
        EXPECT_GE(std::max(box.left, box.right), c.x + 32767);
        EXPECT_LE(std::min(box.top, box.bottom), c.y - 32767);
        EXPECT_GE(std::max(box.top, box.bottom), c.y + 32767);
    }
}

// The corners must be put in order before the box is drawn in by one pixel. Done the other way,
// 110 + 1 and 10 - 1 would widen the reversed box to 9..111 instead of narrowing it to 11..109.
TEST(DrawDevTextInRect, ReversedCornersWriteTheSame) {
    RecordingDevice inOrder;
    RecordingDevice reversed;
    const int format = kDtCenter | kDtVCenter | kDtSingleLine;
    const int a = DrawDevTextInRect(inOrder, 10, 20, 110, 60, "ab", format);
    const int b = DrawDevTextInRect(reversed, 110, 60, 10, 20, "ab", format);
    EXPECT_EQ(a, b);
    const auto r1 = inOrder.RecordsOf(RecordKind::TextInRect);
    const auto r2 = reversed.RecordsOf(RecordKind::TextInRect);
    ASSERT_EQ(r1.size(), 1u);
    ASSERT_EQ(r2.size(), 1u);
    EXPECT_EQ(r1[0].rect, (DevRect{11, 21, 109, 59}));  // one pixel in from each side
    EXPECT_EQ(r2[0].rect, r1[0].rect);
    EXPECT_TRUE(r1[0].transparent);
    EXPECT_TRUE(inOrder.TransparentBackground());  // and it stays so
}

// The angle is given in degrees and stored in the font as tenths, so 270 becomes 2700. The text
// written afterwards shows that a record carries the font in force when it was drawn.
TEST(CreateDrawFont, SelectsTheFontAndTextColour) {
    RecordingDevice dc;
    ASSERT_TRUE(CreateDrawFont(dc, 0x0000ff, 24, "IPAGothic", 270));
    EXPECT_EQ(dc.Font(), (FontSpec{24, 2700, "IPAGothic"}));
    EXPECT_EQ(dc.TextColor(), 0x0000ffu);
    dc.TextOut(5, 6, "x");
    EXPECT_EQ(dc.Records().back().font.escapement, 2700);
}

// The first call sets a known font and colour, then the device is told to refuse fonts. Both must
// survive the refused call, so a colour changed before the font is known to be selected would fail
// the last check.
TEST(CreateDrawFont, FailureKeepsTheFontAndColour) {
    RecordingDevice dc;
    ASSERT_TRUE(CreateDrawFont(dc, 0x00ff00, 20, "IPAMincho", 0));
    dc.FailFonts(true);
    EXPECT_FALSE(CreateDrawFont(dc, 0x0000ff, 40, "IPAGothic", 270));
    EXPECT_EQ(dc.Font(), (FontSpec{20, 0, "IPAMincho"}));
    EXPECT_EQ(dc.TextColor(), 0x00ff00u);
}

TEST(CreateDrawFont, LongFaceIsCutWithoutSplittingACharacter) {
    RecordingDevice dc;
    // 30 single bytes, then a double-byte character whose second byte would be byte 32.
    const std::string face = std::string(30, 'F') + "表示";
    // A face name may take 31 bytes. The first double-byte character would end at byte 32, so it
    // goes whole and 30 bytes remain; with 29 single bytes before it, it ends at byte 31 and
    // stays.
    ASSERT_TRUE(CreateDrawFont(dc, 0, 20, face, 0));
    EXPECT_EQ(dc.Font().face, std::string(30, 'F'));
    const std::string fits = std::string(29, 'F') + "表";
    ASSERT_TRUE(CreateDrawFont(dc, 0, 20, fits + "示", 0));
    EXPECT_EQ(dc.Font().face, fits);
}

// The result is the value DrawText returns: the distance from the top of the box to the bottom of
// the text. Line positions are device coordinates, not offsets within the box. A measuring case
// leaves the lines empty.
struct LayoutCase {
    const char* name;
    const char* text;
    int format;
    DevRect rect;
    int result;
    std::vector<TextLine> lines;
};

class DrawTextLayout : public testing::TestWithParam<LayoutCase> {};

// With a 20-pixel font: single bytes 10 pixels wide, double bytes 20, lines 20 high.
TEST_P(DrawTextLayout, PlacesLinesAndReturnsTheHeight) {
    const LayoutCase& c = GetParam();
    RecordingDevice dc;
    ASSERT_TRUE(dc.SelectFont(FontSpec{20, 0, "F"}));
    const int result = dc.DrawText(c.rect, c.text, c.format);
    EXPECT_EQ(result, c.result);
    const auto records = dc.RecordsOf(RecordKind::TextInRect);
    if (c.format & kDtCalcRect) {
        EXPECT_TRUE(records.empty()) << "measuring draws nothing";
        return;
    }
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(records[0].lines[i].text, c.lines[i].text) << i;
        EXPECT_EQ(records[0].lines[i].x, c.lines[i].x) << i;
        EXPECT_EQ(records[0].lines[i].y, c.lines[i].y) << i;
    }
}

// In CentredSingleLine four characters take 40 of 100 pixels, so x is 30; y is (40 - 20) / 2 = 10
// and the result 10 + 20 = 30. In WordBreak "abc def" needs 70 of 65 pixels and breaks, the blank
// at the break being dropped; "def 表" takes 60, and another double-byte character would make 80.
// LineBreaks returns 60 for a box 10 high, so the box does not limit the height. MeasureOnly
// breaks into two lines of 30 pixels each, giving 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextLayout,
    testing::Values(
        // Centred on one line: the result is the distance to the text's bottom.
        LayoutCase{"CentredSingleLine", "abcd", 293, {0, 0, 100, 40}, 30, {{30, 10, "abcd"}}},
        // A box of no height centres the line on it.
        LayoutCase{"CentredOnALine", "ab", 293, {11, 101, 89, 99}, 9, {{40, 90, "ab"}}},
        LayoutCase{"BottomSingleLine",
                   "ab",
                   kDtRight | kDtBottom | kDtSingleLine,
                   {0, 0, 100, 50},
                   50,
                   {{80, 30, "ab"}}},
        LayoutCase{"LineBreaks",
                   "ab\r\ncd\nef",
                   0,
                   {0, 0, 100, 10},
                   60,
                   {{0, 0, "ab"}, {0, 20, "cd"}, {0, 40, "ef"}}},
        // Words wrap at blanks and between double-byte characters.
        LayoutCase{"WordBreak",
                   "abc def 表示例",
                   kDtWordBreak,
                   {0, 0, 65, 10},
                   60,
                   {{0, 0, "abc"}, {0, 20, "def 表"}, {0, 40, "示例"}}},
        LayoutCase{"LongWordStaysWhole",
                   "abcdefghij",
                   kDtWordBreak,
                   {0, 0, 30, 10},
                   20,
                   {{0, 0, "abcdefghij"}}},
        LayoutCase{
            "AmpersandShownAsItStands", "R&D", kDtSingleLine, {0, 0, 100, 10}, 20, {{0, 0, "R&D"}}},
        LayoutCase{"MeasureOnly",
                   "abc def",
                   kDtCalcRect | kDtWordBreak | kDtNoClip,
                   {0, 0, 35, 0},
                   40,
                   {}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A device that counts what it is asked to measure.
class CountingDevice : public RecordingDevice {
public:
    int measured = 0;

protected:
    // Only counts and passes the call on, so the widths, and with them the layout, stay those of a
    // plain RecordingDevice.
    DevSize DoTextExtent(std::string_view text) override {
        ++measured;
        return RecordingDevice::DoTextExtent(text);
    }
};

// A text laid out again, as a wrapped text is measured and then written,
// is not measured again where it is placed alike; whatever changes its
// placing (the width, the font, the format, the height of a single line
// set on the box's bottom, the text) lays it out anew. Each step's lines and
// result are those of a device that has laid nothing out before.
TEST(DrawTextLayout, ALayoutAskedAgainIsTheSameAsAFreshOne) {
    // One request for a layout. Whether it measures again depends on the step before it, so steps
    // can't be reordered or inserted without rethinking this flag.
    struct Step {
        const char* name;
        int fontHeight;
        const char* text;
        int format;
        DevRect rect;
        bool measuresAgain;
    };
    const int wrap = kDtWordBreak | kDtNoClip;
    const int line = kDtSingleLine | kDtBottom | kDtRight;
    // The first three boxes are all 35 wide, so moving them, giving them a height or dropping the
    // measure-only flag needs no new measuring; 55 to 85 is 30 wide and does. For the line set on
    // the bottom, a height of 50 changed to 70 counts, while the last box is again 100 by 70 and
    // only moved.
    const Step steps[] = {
        {"measured", 20, "abc def ghi", wrap | kDtCalcRect, {5, 7, 40, 7}, true},
        {"written lower", 20, "abc def ghi", wrap, {5, 90, 40, 150}, false},
        {"written further right", 20, "abc def ghi", wrap, {55, 90, 90, 150}, false},
        {"narrower", 20, "abc def ghi", wrap, {55, 90, 85, 150}, true},
        {"another font", 30, "abc def ghi", wrap, {55, 90, 85, 150}, true},
        {"centred", 30, "abc def ghi", wrap | kDtCenter, {55, 90, 85, 150}, true},
        {"another text", 30, "abc def gh", wrap | kDtCenter, {55, 90, 85, 150}, true},
        {"on the bottom", 20, "ab", line, {0, 0, 100, 50}, true},
        {"on a lower bottom", 20, "ab", line, {0, 0, 100, 70}, true},
        {"moved", 20, "ab", line, {3, 30, 103, 100}, false},
    };
    CountingDevice dc;
    for (const Step& step : steps) {
        // The font is selected anew at every step, even when it is the same one, so the steps that
        // must not measure also show that selecting an equal font keeps the earlier layout usable.
        ASSERT_TRUE(dc.SelectFont(FontSpec{step.fontHeight, 0, "F"}));
        RecordingDevice fresh;
        ASSERT_TRUE(fresh.SelectFont(FontSpec{step.fontHeight, 0, "F"}));
        const TextLayout expected = fresh.LayoutText(step.rect, step.text, step.format);
        // Reset right before the layout, so that the count covers this one call and nothing from
        // earlier steps.
        dc.measured = 0;
        const TextLayout layout = dc.LayoutText(step.rect, step.text, step.format);
        EXPECT_EQ(layout.result, expected.result) << step.name;
        ASSERT_EQ(layout.lines.size(), expected.lines.size()) << step.name;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            EXPECT_EQ(layout.lines[i].text, expected.lines[i].text) << step.name << " " << i;
            EXPECT_EQ(layout.lines[i].x, expected.lines[i].x) << step.name << " " << i;
            EXPECT_EQ(layout.lines[i].y, expected.lines[i].y) << step.name << " " << i;
        }
        EXPECT_EQ(dc.measured > 0, step.measuresAgain) << step.name;
    }
}

// A single byte is half the font height wide and a double-byte character the full height. At
// height -30, whose sign does not matter here, "a表" is 15 + 30 = 45 wide, and the height splits
// into 24 above the baseline and 6 below.
TEST(RecordingDevice, TextMetricsAreFixed) {
    RecordingDevice dc;
    EXPECT_EQ(dc.TextExtent("ab"), (DevSize{16, 16}));  // 16 pixels before any font
    dc.SelectFont(FontSpec{-30, 0, "F"});
    EXPECT_EQ(dc.TextExtent("a表"), (DevSize{45, 30}));
    EXPECT_EQ(dc.TextMetrics().ascent, 24);
    EXPECT_EQ(dc.TextMetrics().descent, 6);
}

// Sets the font, alignment, clip and background to values that differ along the way, so that a
// replay which fails to restore one of them before drawing gives a differing record.
TEST(RecordingDevice, ReplayDrawsTheSameRecords) {
    RecordingDevice first;
    first.SelectFont(FontSpec{20, 2700, "F"});
    first.SetTextAlign(kAlignRight | kAlignBottom);
    first.TextOut(10, 20, "ab");
    DrawDevArc(first, 100, 100, 20, 120, 100, 100, 80, kPenDash, 1, 0xff);
    DrawDevDashedLine(first, 0, 0, 50, 0, 4, 4, 2, 0);
    first.IntersectClip(DevRect{0, 0, 50, 50});
    DrawDevTextInRect(first, 0, 0, 100, 40, "x", 293);
    first.ResetClip();
    // A styled line drawn opaque after a transparent text: its gaps are filled.
    first.SetTransparentBackground(false);
    DrawDevLine(first, 0, 60, 50, 60, kPenDash, 1, 0);
    RecordingDevice second;
    first.ReplayInto(second);
    // Stops here when the counts differ, because the loop indexes both lists by the first one's
    // size.
    ASSERT_EQ(second.Records().size(), first.Records().size());
    for (size_t i = 0; i < first.Records().size(); ++i) {
        const DrawRecord& a = first.Records()[i];
        const DrawRecord& b = second.Records()[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.points, b.points) << i;
        EXPECT_EQ(a.dash, b.dash) << i;
        EXPECT_EQ(a.gap, b.gap) << i;
        EXPECT_EQ(a.rect, b.rect) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(a.align, b.align) << i;
        EXPECT_EQ(a.font, b.font) << i;
        EXPECT_EQ(a.transparent, b.transparent) << i;
        // Angles may differ by up to a hundredth of a degree, while the other fields compared here
        // must match exactly.
        EXPECT_NEAR(a.startDegrees, b.startDegrees, 0.01) << i;
        EXPECT_NEAR(a.sweepDegrees, b.sweepDegrees, 0.01) << i;
    }
}
