// The pattern column, the section's pattern dispatcher, layer marks,
// fracture bands and the rock-class frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/patterndispatch.h"
#include "common/recordingdevice.h"
#include "kolsek/core/sectioncolumn.h"
#include "kolsek/core/sectionprimitives.h"

namespace {

struct Element {
    int code;
    double x1;
    double x2;
    double fill;
    int extra;
    bool operator==(const Element&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Element& e) {
    return out << e.code << " [" << e.x1 << ", " << e.x2 << "] fill " << e.fill << " extra "
               << e.extra;
}

class ColumnTest : public ::testing::Test {
protected:
    ColumnTest() : paint_{dc_, state_, st_, context_, SectionPageRect{0, -10, 400, 30}} {
        st_.SetDevice(96, 96, 100, 100, 10, 10);
        st_.YOrigin = 10;
        context_.OnPatternElement = [this](int code, double x1, double x2, double fill, int extra) {
            elements_.push_back({code, x1, x2, fill, extra});
        };
        state_.Borings.At(1, 8) = "5.00";
    }
    void Layer(int row, const char* bottom, const char* name, const char* aux, const char* line1,
               const char* line2 = "", const char* share = "") {
        RecordTable& t = state_.Logs.Layers;
        t.At(row, 1) = bottom;
        t.At(row, 2) = name;
        t.At(row, 3) = aux;
        t.At(row, 12) = line1;
        t.At(row, 13) = line2;
        t.At(row, 9) = share;
    }
    void Column() { DrawBoringColumn(paint_, 100, 110, 1, 0, 0); }

    RecordingDevice dc_;
    SectionState state_;
    SectionTransform st_;
    SectionDrawContext context_;
    SectionPaint paint_;
    std::vector<Element> elements_;
};

TEST_F(ColumnTest, PatternClassesMakeTheirElements) {
    struct Case {
        const char* number;
        int mixMarks;
        std::vector<Element> expected;
    };
    const std::vector<Case> cases = {
        {"1234.0", 0, {{1200, 100, 110, 1, 1}, {30, 100, 110, 1, 0}, {4, 100, 110, 1, 0}}},
        {"1234.0", 1, {{1200, 100, 110, 1, 0}, {30, 100, 110, 1, 0}, {4, 100, 110, 1, 0}}},
        {"1200.0", 0, {{1200, 100, 110, 1, 0}}},
        // The mixed-soil mark goes with the tens' element.
        {"1204.0", 0, {{1200, 100, 110, 1, 0}, {4, 100, 110, 1, 0}}},
        {"1230.0", 0, {{1200, 100, 110, 1, 1}, {30, 100, 110, 1, 0}}},
        {"91234.0", 0, {{1200, 100, 110, 1, 0}, {3400, 110, 110, 1, 0}}},
        {"10500.0", 0, {{10500, 100, 110, 1, 0}}},
    };
    for (const Case& c : cases) {
        elements_.clear();
        state_.System.PatternMixMarks = c.mixMarks;
        Layer(1, "5.00", "砂", "", c.number);
        Column();
        EXPECT_EQ(elements_, c.expected) << c.number;
    }
}

// Two names share the column by the first one's share (outside 1..99: half
// and half); the second fills what is left of 0.99 of it. A second name
// without a pattern (0) leaves the first name the whole column.
TEST_F(ColumnTest, TwoNamesShareTheColumn) {
    const struct {
        const char* second;
        const char* share;
        std::vector<Element> expected;
    } cases[] = {
        {"1300.0", "70", {{1200, 100, 107, 0.7, 0}, {1300, 107, 110, 0.29, 0}}},
        {"1.0", "1", {{1200, 100, 100.1, 0.01, 0}, {1, 100.1, 110, 0.98, 0}}},
        {"1300.0", "100", {{1200, 100, 105, 0.5, 0}, {1300, 105, 110, 0.49, 0}}},
        {"1300.0", "0", {{1200, 100, 105, 0.5, 0}, {1300, 105, 110, 0.49, 0}}},
        {"0", "70", {{1200, 100, 110, 0.7, 0}}},
    };
    for (const auto& c : cases) {
        elements_.clear();
        Layer(1, "5.00", "砂", "礫", "1200.0", c.second, c.share);
        Column();
        ASSERT_EQ(elements_.size(), c.expected.size()) << c.second << " " << c.share;
        for (size_t i = 0; i < elements_.size(); ++i) {
            EXPECT_EQ(elements_[i].code, c.expected[i].code) << c.second << " " << c.share;
            EXPECT_NEAR(elements_[i].x1, c.expected[i].x1, 1e-9) << c.second << " " << c.share;
            EXPECT_NEAR(elements_[i].x2, c.expected[i].x2, 1e-9) << c.second << " " << c.share;
            EXPECT_NEAR(elements_[i].fill, c.expected[i].fill, 1e-9) << c.second << " " << c.share;
        }
    }
}

// A deep layer on a printed band: its patterns and the lines at the edges of
// its names end at the page's bottom (y 30), above the layer's (y 50), and
// nothing of it is drawn in the margin below.
TEST_F(ColumnTest, LinesOfALayerDeeperThanThePageStopAtItsEdge) {
    state_.Borings.At(1, 8) = "50.00";
    Layer(1, "50.00", "砂", "礫", "1200.0", "1300.0", "60");
    Column();
    const int pageBottom = st_.YToDevice(30);
    int lines = 0;
    bool clipped = false;
    int clipBottom = 0;
    for (const DrawRecord& r : dc_.Records()) {
        if (r.kind == RecordKind::Clip) {
            clipped = true;
            clipBottom = r.rect.bottom;
        } else if (r.kind == RecordKind::ResetClip) {
            clipped = false;
        } else if (r.kind == RecordKind::Line) {
            ++lines;
            const int lowest = std::max(r.points[0].y, r.points[1].y);
            if (lowest <= pageBottom) continue;
            ASSERT_TRUE(clipped) << "a line to y " << lowest << " drawn without a clip";
            EXPECT_LE(clipBottom, pageBottom);
        }
    }
    EXPECT_GT(lines, 0);
}

TEST_F(ColumnTest, SectionOverridesAndUnknownCodes) {
    // The section's own painters and the editor's for the same code.
    for (int code : {20001, 20002, 20003, 20100}) {
        RecordingDevice own;
        EXPECT_EQ(DrawSectionPatternElement(own, st_, code, 100, 1, 110, 3, 1, 1, 0, 0), 1);
        EXPECT_FALSE(own.Records().empty()) << code;
        RecordingDevice editor;
        WorldTransform wt = SectionPatternWorld(st_);
        DrawPatternElement(editor, wt, code, PatternWorldX(st_, 100), PatternWorldY(st_, 1),
                           PatternWorldX(st_, 110), PatternWorldY(st_, 3), 1, 1, 0, 0);
        const auto lines = [](const RecordingDevice& d) { return d.RecordsOf(RecordKind::Line); };
        if (!lines(editor).empty()) {
            EXPECT_NE(lines(own)[0].points, lines(editor)[0].points) << code;
        }
    }
    RecordingDevice dc;
    EXPECT_EQ(DrawSectionPatternElement(dc, st_, 20004, 100, 1, 110, 3, 1, 1, 0, 0), 1);
    EXPECT_EQ(DrawSectionPatternElement(dc, st_, 20200, 100, 1, 110, 3, 1, 1, 0, 0), 0);
    EXPECT_TRUE(dc.Records().empty());
}

// The section's own line sets draw slanted rows whose pitch follows the
// column's width (at equal scales across and down): 20001 every 0.33 widths
// from half a pitch above the top, 20002 crossed every 0.5 from the top,
// 20003 every 1.6 from 0.16 above the top. Each line runs from the fill
// fraction's part of the width back to the left edge, a whole width down
// for the whole width (the crossing line of 20002 the other way).
TEST_F(ColumnTest, OwnLineSetsSpaceTheirRowsByTheColumnWidth) {
    const struct {
        int code;
        int linesPerRow;
        double pitch;  // in column widths
        double first;  // the first row below the top, in column widths
        double fill;
    } cases[] = {{20001, 1, 0.33, -0.165, 1}, {20002, 2, 0.5, 0, 0.5}, {20003, 1, 1.6, -0.16, 1}};
    SectionTransform st;
    st.SetDevice(600, 600, 100, 100, 10, 10);  // 1:100 both ways at 600 dpi
    st.YOrigin = 10;
    for (const auto& c : cases) {
        RecordingDevice dc;
        // A column 2 m wide (x in tenths of a metre) and 20 m deep.
        DrawSectionPatternElement(dc, st, c.code, 100, 1, 120, 21, c.fill, 1, 0, 0);
        const std::vector<DrawRecord> lines = dc.RecordsOf(RecordKind::Line);
        ASSERT_GE(lines.size(), 2u * c.linesPerRow) << c.code;
        const double width = st.XToDevice(120) - st.XToDevice(100);  // some 470 pixels
        const int filled = st.XToDevice(100 + 20 * c.fill);
        const double drop = (lines[0].points[1].y - lines[0].points[0].y) / width;
        EXPECT_NEAR(lines[0].points[0].x, filled, 1) << c.code;
        EXPECT_NEAR(lines[0].points[1].x, st.XToDevice(100), 1) << c.code;
        EXPECT_NEAR(drop, c.fill, 1.5 / width) << c.code;
        if (c.linesPerRow == 2) {
            EXPECT_NEAR(lines[1].points[0].x, st.XToDevice(100), 1);
            EXPECT_NEAR(lines[1].points[1].x, filled, 1);
            EXPECT_EQ(lines[1].points[0].y, lines[0].points[0].y);
            EXPECT_EQ(lines[1].points[1].y, lines[0].points[1].y);
        }
        const double firstY = lines[0].points[0].y;
        const double secondY = lines[c.linesPerRow].points[0].y;
        EXPECT_NEAR((secondY - firstY) / width, c.pitch, 1.5 / width) << c.code;
        EXPECT_NEAR((firstY - st.YToDevice(1)) / width, c.first, 1.5 / width) << c.code;
        const double lastY = lines.back().points[0].y;
        EXPECT_LE(lastY, st.YToDevice(21)) << c.code;
        EXPECT_GT(lastY + c.pitch * width, st.YToDevice(21) - 1) << c.code;
    }
}

// The section's symbol rows, in column widths: 20100 three circles a row
// from 1/6.6 of the width, 2.3/6.6 apart, and two from 1.8/6.6 in the rows
// between, rows 0.75/4 apart from 1/4 below the top, circles 0.1 wide each
// side; 20400 one circle a row at the middle and at 0.9 by turns, rows a
// whole width apart from 2/3 below the top, circles a third wide each side.
TEST_F(ColumnTest, OwnSymbolRows) {
    const struct {
        int code;
        std::vector<int> counts;
        std::vector<double> firstX;
        double spacing;
        double firstY;
        double pitch;
        double radius;
    } cases[] = {
        {20100, {3, 2, 3}, {1 / 6.6, 1.8 / 6.6, 1 / 6.6}, 2.3 / 6.6, 0.25, 0.75 / 4, 0.1},
        {20400, {1, 1}, {0.5, 0.9}, 0, 2.0 / 3, 1, 1.0 / 3},
    };
    SectionTransform st;
    st.SetDevice(600, 600, 100, 100, 10, 10);
    st.YOrigin = 10;
    for (const auto& c : cases) {
        RecordingDevice dc;
        // A column 2 m wide and 4 m deep.
        EXPECT_EQ(DrawSectionPatternElement(dc, st, c.code, 100, 1, 120, 5, 1, 1, 0, 0), 1);
        const double width = st.XToDevice(120) - st.XToDevice(100);
        // The circles row by row, as centres and radii in widths.
        std::vector<std::vector<std::pair<double, double>>> rows;
        double rowY = -1;
        for (const DrawRecord& r : dc.RecordsOf(RecordKind::Arc)) {
            const double x = ((r.rect.left + r.rect.right) / 2.0 - st.XToDevice(100)) / width;
            const double y = ((r.rect.top + r.rect.bottom) / 2.0 - st.YToDevice(1)) / width;
            EXPECT_NEAR((r.rect.right - r.rect.left) / 2.0 / width, c.radius, 2 / width) << c.code;
            if (rows.empty() || std::fabs(y - rowY) > 0.01) rows.emplace_back();
            if (rows.size() == 1 && rows.back().empty()) {
                EXPECT_NEAR(y, c.firstY, 2 / width) << c.code;
            }
            if (rows.size() == 2 && rows.back().empty()) {
                EXPECT_NEAR(y - rowY, c.pitch, 2 / width) << c.code;
            }
            rowY = y;
            rows.back().emplace_back(x, y);
        }
        ASSERT_GE(rows.size(), c.counts.size()) << c.code;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            ASSERT_EQ(rows[i].size(), static_cast<size_t>(c.counts[i])) << c.code << " row " << i;
            EXPECT_NEAR(rows[i][0].first, c.firstX[i], 2 / width) << c.code << " row " << i;
            if (rows[i].size() > 1) {
                EXPECT_NEAR(rows[i][1].first - rows[i][0].first, c.spacing, 2 / width) << c.code;
            }
        }
    }
}

TEST_F(ColumnTest, DispatcherPutsTheFactorsBack) {
    const SectionTransform before = st_;
    RecordingDevice dc;
    DrawSectionPatternElement(dc, st_, 1200, 100, 1, 110, 3, 1, 1, 0, 0);
    DrawSectionPatternElement(dc, st_, 99999, 100, 1, 110, 3, 1, 1, 0, 0);
    EXPECT_EQ(st_.HorizontalFactor, before.HorizontalFactor);
    EXPECT_EQ(st_.VerticalFactor, before.VerticalFactor);
    // The pattern lands inside the box's pixels.
    dc.Clear();
    DrawSectionPatternElement(dc, st_, 20001, 100, 1, 110, 3, 1, 1, 0, 0);
    for (const DrawRecord& r : dc.RecordsOf(RecordKind::Line)) {
        for (const DevPoint& pt : r.points) {
            EXPECT_GE(pt.x, st_.XToDevice(100));
            EXPECT_LE(pt.x, st_.XToDevice(110));
        }
    }
}

TEST_F(ColumnTest, BitmapSourceFallsBackToLinePatterns) {
    state_.System.PatternSource = 2;
    state_.System.PatternFolderSetting = "/nonexistent";
    Layer(1, "5.00", "砂", "", "1200.0");
    state_.Logs.Layers.At(1, 5) = "1200.0";
    Column();
    ASSERT_EQ(elements_.size(), 2u);
    EXPECT_EQ(elements_[0].code, 1200) << "the bitmap tried first";
    EXPECT_EQ(elements_[1].code, 1200) << "then the line pattern";
    EXPECT_FALSE(dc_.RecordsOf(RecordKind::Line).empty());

    // A bitmap that loads is tiled with AND and stops the fall-back.
    elements_.clear();
    dc_.Clear();
    context_.LoadBitmap = [](const std::filesystem::path& path) -> std::optional<DevImage> {
        EXPECT_EQ(path.filename(), "J1200.BMP");
        return DevImage{4, 2, std::vector<std::uint32_t>(8, 0)};
    };
    Column();
    EXPECT_EQ(elements_.size(), 1u);
    const std::vector<DrawRecord> images = dc_.RecordsOf(RecordKind::Image);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0].rasterOp, RasterOp::And);
    // No bitmaps while an edit mode is on.
    dc_.Clear();
    state_.MouseEditMode = 3;
    Column();
    EXPECT_TRUE(dc_.RecordsOf(RecordKind::Image).empty());
}

// The sources a layer's pattern is taken from, in order (line patterns,
// then bitmaps for source 1, the other way for 2), the next tried only when
// nothing was drawn; the bitmaps from the pattern folder, or from its "01"
// sibling in black and white.
TEST_F(ColumnTest, PatternSourcesAndBitmapFolders) {
    Layer(1, "5.00", "砂", "", "1200.0");
    state_.Logs.Layers.At(1, 5) = "1300.0";
    state_.System.PatternFolderSetting = "/patterns/J";
    std::vector<std::string> asked;
    bool loads = false;
    context_.LoadBitmap = [&](const std::filesystem::path& path) -> std::optional<DevImage> {
        asked.push_back(path.string());
        if (!loads) return std::nullopt;
        return DevImage{2, 2, std::vector<std::uint32_t>(4, 0)};
    };
    const struct {
        int source;
        bool loads;
        int mono;
        std::vector<int> codes;
        std::vector<std::string> asked;
    } cases[] = {
        {0, true, 0, {1200}, {}},
        {1, true, 0, {1200}, {}},
        {2, false, 0, {1300, 1200}, {"/patterns/J/J1300.BMP"}},
        {2, true, 0, {1300}, {"/patterns/J/J1300.BMP"}},
        {3, false, 0, {1300}, {"/patterns/J/J1300.BMP"}},
        {3, true, 1, {1300}, {"/patterns/J01/J1300.BMP"}},
    };
    for (const auto& c : cases) {
        state_.System.PatternSource = c.source;
        state_.System.PatternMono = c.mono;
        loads = c.loads;
        asked.clear();
        elements_.clear();
        Column();
        std::vector<int> codes;
        for (const Element& e : elements_) codes.push_back(e.code);
        EXPECT_EQ(codes, c.codes) << "source " << c.source;
        EXPECT_EQ(asked, c.asked) << "source " << c.source;
    }
}

// Bitmaps are left out in the edit modes 1 to 8 and 99, and in the other
// modes while a press is under way; printing draws them whatever the mode.
TEST_F(ColumnTest, BitmapsLeftOutWhileEditing) {
    state_.System.PatternSource = 3;
    Layer(1, "5.00", "砂", "", "");
    state_.Logs.Layers.At(1, 5) = "1200.0";
    context_.LoadBitmap = [](const std::filesystem::path&) -> std::optional<DevImage> {
        return DevImage{2, 2, std::vector<std::uint32_t>(4, 0)};
    };
    const struct {
        int printing;
        int mode;
        bool pressed;
        bool drawn;
    } cases[] = {
        {0, 0, false, true},  {0, 1, false, false}, {0, 8, false, false}, {0, 9, false, true},
        {0, 9, true, false},  {0, 99, false, false}, {0, 13, true, false}, {0, 25, false, true},
        {1, 8, false, true},  {1, 13, true, true},
    };
    for (const auto& c : cases) {
        state_.PrintingFlag = c.printing;
        state_.MouseEditMode = c.mode;
        context_.ButtonHeld = c.pressed;
        dc_.Clear();
        Column();
        EXPECT_EQ(!dc_.RecordsOf(RecordKind::Image).empty(), c.drawn)
            << "printing " << c.printing << " mode " << c.mode << (c.pressed ? " pressed" : "");
    }
}

// The line between the two parts of a layer is left out of an alternation
// (a name with "互層", or a bitmap number from 90001) unless the section
// draws alternation lines.
TEST_F(ColumnTest, AlternationsLeaveOutTheLineBetweenTheirParts) {
    const struct {
        const char* names;
        const char* bitmap;
        int alternationLines;
        bool line;
    } cases[] = {
        {"", "", 0, true},           {"砂・礫互層", "", 0, false}, {"砂・礫互層", "", 1, true},
        {"", "90001.0", 0, false},   {"", "90000.0", 0, true},   {"", "90001.0", 1, true},
    };
    for (const auto& c : cases) {
        Layer(1, "5.00", "砂", "礫", "1200.0", "1300.0", "50");
        state_.Logs.Layers.At(1, 11) = c.names;
        state_.Logs.Layers.At(1, 5) = c.bitmap;
        state_.Line.AlternationLines = c.alternationLines;
        dc_.Clear();
        Column();
        bool line = false;
        for (const DrawRecord& r : dc_.RecordsOf(RecordKind::Line)) {
            line = line || (r.points[0].x == st_.XToDevice(105) && r.points[1].x == r.points[0].x &&
                            r.points[0].y == st_.YToDevice(0) && r.points[1].y == st_.YToDevice(5));
        }
        EXPECT_EQ(line, c.line) << c.names << " " << c.bitmap << " " << c.alternationLines;
    }
}

// The fall-back source draws the second name's pattern even without a first
// one once the first source had a number; a layer without any first number
// draws nothing.
TEST_F(ColumnTest, FallBackWithoutAFirstPatternStillDrawsTheSecond) {
    state_.System.PatternSource = 2;
    state_.System.PatternFolderSetting = "/nonexistent";
    Layer(1, "5.00", "砂", "粘土", "", "600.0", "40");
    state_.Logs.Layers.At(1, 5) = "200.0";
    Column();
    ASSERT_EQ(elements_.size(), 2u);
    EXPECT_EQ(elements_[0].code, 200) << "the bitmap tried first";
    EXPECT_EQ(elements_[1].code, 600) << "then the second name's line pattern";
    EXPECT_DOUBLE_EQ(elements_[1].x1, 104);

    elements_.clear();
    state_.Logs.Layers.At(1, 5).clear();
    Column();
    EXPECT_TRUE(elements_.empty());
}

TEST_F(ColumnTest, BitmapElementsOfALayerAreAndedIntoOneImage) {
    // Element 1200 is black on its left half, element 30 on its right half:
    // ANDed they make one black image, laid once with the AND operation.
    state_.System.PatternSource = 3;
    Layer(1, "5.00", "砂", "", "");
    state_.Logs.Layers.At(1, 5) = "1230.0";
    context_.LoadBitmap = [](const std::filesystem::path& path) -> std::optional<DevImage> {
        const bool left = path.filename() == "J1200.BMP";
        DevImage image{2, 2, {}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                image.pixels.push_back((x == 0) == left ? 0x000000 : 0xFFFFFF);
            }
        }
        return image;
    };
    Column();
    const std::vector<DrawRecord> images = dc_.RecordsOf(RecordKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rasterOp, RasterOp::And);
    EXPECT_EQ(images[0].rect.left, st_.XToDevice(100));
    EXPECT_EQ(images[0].rect.top, st_.YToDevice(0));
    EXPECT_EQ(images[0].rect.bottom, st_.YToDevice(0) + st_.HeightToDevice(5));
}

// A layer without a name and without a pattern is taken into the one below,
// which is then drawn from the top of both; a named layer, or one with a
// pattern, keeps its own part of the column.
TEST_F(ColumnTest, AnUnnamedLayerWithoutAPatternJoinsTheOneBelow) {
    const struct {
        const char* name;
        const char* pattern;
        double secondFrom;
    } cases[] = {{"", "", 0}, {"砂", "", 1}, {"", "1200.0", 1}, {"砂", "1200.0", 1}};
    for (const auto& c : cases) {
        state_.Logs.Layers.Clear();
        Layer(1, "1.00", c.name, "", c.pattern);
        Layer(2, "2.00", "粘土", "", "1300.0");
        dc_.Clear();
        Column();
        // The left edge of the second layer's pattern runs from its top to 2 m.
        int from = st_.YToDevice(2);
        for (const DrawRecord& r : dc_.RecordsOf(RecordKind::Line)) {
            if (r.points[0].x == st_.XToDevice(100) && r.points[1].x == r.points[0].x &&
                r.points[1].y == st_.YToDevice(2)) {
                from = std::min(from, r.points[0].y);
            }
        }
        EXPECT_EQ(from, st_.YToDevice(c.secondFrom)) << "'" << c.name << "' '" << c.pattern << "'";
    }
}

TEST_F(ColumnTest, DeepestLayerNearTheBoringDepthIsDrawnToIt) {
    struct Case {
        const char* above;
        const char* bottom;
        double drawnTo;
    };
    // The boring is 5 m deep: within 1.01 m of it, and below the layer above.
    for (const Case c : {Case{"1.00", "4.20", 5.0}, Case{"1.00", "3.50", 3.5},
                         Case{"1.00", "6.01", 5.0}, Case{"1.00", "6.02", 6.02},
                         Case{"5.20", "5.80", 5.8}}) {
        dc_.Clear();
        Layer(1, c.above, "砂", "", "1200.0");
        Layer(2, c.bottom, "粘土", "", "1300.0");
        state_.Logs.Layers.At(2, 7) = "4";  // boundary under the layer
        Column();
        const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
        bool found = false;
        for (const DrawRecord& r : lines) {
            found = found || (r.points[0].y == st_.YToDevice(c.drawnTo) &&
                              r.points[1].y == r.points[0].y &&
                              r.points[0].x == st_.XToDevice(100));
        }
        EXPECT_TRUE(found) << c.bottom;
        EXPECT_EQ(state_.Logs.Layers.At(2, 1), c.bottom) << "the row is restored";
    }
}

TEST_F(ColumnTest, LayerMarkSpans) {
    RecordTable& t = state_.Logs.Layers;
    Layer(1, "1.00", "砂", "", "1200.0");
    Layer(2, "2.00", "", "", "");
    Layer(3, "3.00", "砂", "礫", "10001.0", "");
    Layer(4, "4.00", "", "", "");
    Layer(5, "5.00", "砂", "礫", "1200.0");
    Layer(6, "6.00", "粘土", "", "1300.0");
    struct Case {
        int layer;
        int split;
        LayerMarkRange expected;
    };
    const Case cases[] = {
        {1, 0, {0, 1, 0, 0}},   // no mark
        {3, 0, {1, 5, 2, 0}},   // grows over the same name with a second name
        {3, 1, {1, 3, 2, 0}},   // topsoil split: only upwards to the named row
    };
    for (const Case& c : cases) {
        const LayerMarkRange r = FindLayerMarkRange(t, c.layer, 250, 0, c.split);
        EXPECT_EQ(r.firstRow, c.expected.firstRow) << c.layer << " " << c.split;
        EXPECT_EQ(r.lastRow, c.expected.lastRow) << c.layer << " " << c.split;
        EXPECT_EQ(r.markKind, c.expected.markKind) << c.layer << " " << c.split;
    }
    t.At(3, 3).clear();
    EXPECT_EQ(FindLayerMarkRange(t, 3, 250, 0, 0).markKind, 1);
    t.At(3, 3) = "礫";
    t.At(3, 13) = "-1";
    EXPECT_EQ(FindLayerMarkRange(t, 3, 250, 0, 0).markKind, 1);
    t.At(3, 13) = "1300.0";
    EXPECT_EQ(FindLayerMarkRange(t, 3, 250, 0, 0).secondPattern, 1300);
    // A second name without a pattern still takes its part of the column.
    t.At(3, 13) = "0";
    EXPECT_EQ(FindLayerMarkRange(t, 3, 250, 0, 0).markKind, 2);
    EXPECT_EQ(FindLayerMarkRange(t, 3, 250, 0, 0).secondPattern, 0);
    // The bitmap fields (5 and 6) for bitmap patterns.
    t.At(3, 5) = "10001.0";
    t.At(3, 6) = "-1";
    EXPECT_EQ(FindLayerMarkRange(t, 3, 250, 1, 0).markKind, 1);
    t.At(3, 12) = "1200.0";
    EXPECT_EQ(FindLayerMarkRange(t, 3, 250, 0, 0).markKind, 0) << "no mark among the line patterns";
}

TEST_F(ColumnTest, FractureBandSymbols) {
    struct Case {
        const char* property;
        RecordKind kind;  // what the strips hold
        size_t atLeast;
    };
    const Case cases[] = {
        {"角礫", RecordKind::Line, 2 + 4}, {"砂状", RecordKind::Line, 2 + 4},
        {"粘土状", RecordKind::Rectangle, 2}, {"シーム", RecordKind::Line, 2 + 6},
        {"マ", RecordKind::Line, 2 + 4}, {"カ", RecordKind::Line, 2 + 8},
        {"0", RecordKind::Line, 2}, {"3", RecordKind::Rectangle, 2},
    };
    for (const Case& c : cases) {
        dc_.Clear();
        state_.Logs.Fractures.At(1, 1) = "1.00";
        state_.Logs.Fractures.At(1, 2) = "3.00";
        state_.Logs.Fractures.At(1, 3) = c.property;
        state_.Logs.Fractures.At(1, 4) = "48";  // lines at top and bottom
        DrawFractureBands(paint_, 100, 110, 0);
        EXPECT_GE(dc_.RecordsOf(c.kind).size(), c.atLeast) << c.property;
    }
    // "0": only the two top and bottom lines and the two strip edges.
    EXPECT_EQ(dc_.RecordsOf(RecordKind::Rectangle).size(), 2u);
    state_.Logs.Fractures.At(1, 3) = "0";
    dc_.Clear();
    DrawFractureBands(paint_, 100, 110, 0);
    EXPECT_EQ(dc_.RecordsOf(RecordKind::Line).size(), 4u);
}

TEST_F(ColumnTest, RockClassTexts) {
    struct Case {
        const char* text;
        int kind;
        const char* horizontal;  // what the horizontal mode writes
    };
    const Case cases[] = {
        {"CM～CH", 3, "CM～CH"}, {"CMNCH", 6, "CM～CH"}, {"CMN", 4, "CM～"},
        {"CM～", 2, "CM～"},     {"N", 0, "N"},          {"CH", 1, "CH"},
        {"", -1, nullptr},
    };
    for (const Case& c : cases) {
        std::string a;
        std::string b;
        EXPECT_EQ(RockClassKind(c.text, a, b), c.kind) << c.text;
        dc_.Clear();
        state_.Logs.Properties.At(1, 1) = "2.00";
        state_.Logs.Properties.At(1, 8) = c.text;
        state_.Logs.Properties.At(1, 9) = "256";
        DrawRockClassFrame(paint_, 100, 110, 0, 0.3, 0, 1);
        const std::vector<DrawRecord> texts = dc_.RecordsOf(RecordKind::Text);
        if (c.horizontal) {
            ASSERT_EQ(texts.size(), 1u) << c.text;
            EXPECT_EQ(texts[0].text, c.horizontal);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        EXPECT_EQ(dc_.RecordsOf(RecordKind::Line).size(), 1u) << "the flagged boundary";
    }
}

TEST_F(ColumnTest, RockClassVerticalMode) {
    RecordTable& t = state_.Logs.Properties;
    t.At(1, 1) = "3.00";
    t.At(1, 8) = "CM～CH";
    t.At(2, 1) = "3.10";  // an interval shorter than its text
    t.At(2, 8) = "CL";
    t.At(2, 9) = "256";
    t.At(3, 1) = "6.00";
    t.At(3, 8) = "N";
    DrawRockClassFrame(paint_, 100, 110, 0, 0.3, 1, 1);
    const std::vector<DrawRecord> blocks = dc_.RecordsOf(RecordKind::TextInRect);
    std::vector<std::string> drawn;
    for (const DrawRecord& r : blocks) {
        if (!(r.format & kDtCalcRect)) drawn.push_back(r.text);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"CM", "CH", "CL"}));
    // Brackets for CM～CH and N: ten lines each with their two short strokes.
    const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
    EXPECT_EQ(lines.size(), 11u + 11u + 3u);
    // The flagged boundary of CL starts at its depth and steps down below its text.
    const DrawRecord& step = lines[11];
    EXPECT_EQ(step.points[0].y, st_.YToDevice(3.10));
    EXPECT_GT(step.points[1].y, st_.YToDevice(3.10));
}

// Each row of the vertical mode takes the room its texts need below the one
// before (a row at 1 m holding "CH"): a range sign 0.3 m (the text height)
// with its bracket in the middle, an empty row a tenth of a metre, texts a
// line each (16 pixels of the recording device), wrapped to the frame's
// width, with the bracket of a range
// between them. The flagged boundary steps down from its depth to that room's
// bottom.
TEST_F(ColumnTest, RockClassVerticalRoomOfEachRow) {
    const double h = 0.3;
    const double line = 16 / st_.VerticalFactor;
    const double none = -1;
    struct Block {
        std::string text;
        double top;
    };
    const struct {
        const char* depth;
        const char* text;
        double bracket;  // the bracket's middle, or none
        double bottom;
        std::vector<Block> blocks;
    } cases[] = {
        {"1.05", "N", 1 + h / 2, 1 + h, {}},
        {"2.00", "N", 2 - h / 2, 2, {}},
        {"1.00", "", none, 1.1, {}},
        {"1.50", "", none, 1.5, {}},
        {"1.05", "CM～", 1 + line + h / 2, 1 + line + h, {{"CM", 1}}},
        // Three full-width characters are wider than the frame: two lines.
        {"1.05", "ＣＬ岩", none, 1 + 2 * line, {{"ＣＬ岩", 1}}},
        {"3.00", "CM～CH", 3 - line - 0.45 * h, 3, {{"CM", 3 - 2 * line - 0.9 * h}, {"CH", 3 - line}}},
    };
    for (const auto& c : cases) {
        RecordTable& t = state_.Logs.Properties;
        t.Clear();
        t.At(1, 1) = "1.00";
        t.At(1, 8) = "CH";
        t.At(2, 1) = c.depth;
        t.At(2, 8) = c.text;
        t.At(2, 9) = "256";
        dc_.Clear();
        DrawRockClassFrame(paint_, 100, 110, 0, h, 1, 1);
        const std::string trace = std::string(c.depth) + " '" + c.text + "'";
        std::vector<Block> expected = {{"CH", 1 - line}};
        expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
        std::vector<DrawRecord> blocks;
        for (const DrawRecord& r : dc_.RecordsOf(RecordKind::TextInRect)) {
            if (!(r.format & kDtCalcRect)) blocks.push_back(r);
        }
        ASSERT_EQ(blocks.size(), expected.size()) << trace;
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].text, expected[i].text) << trace;
            // The text's rectangle stands a pixel inside the one it was given.
            EXPECT_NEAR(blocks[i].rect.top - 1, st_.YToDevice(expected[i].top), 1)
                << trace << " " << expected[i].text;
        }
        // The bracket is drawn from its upper right end, 0.1 above its middle.
        const int bracketX = st_.XToDevice(100 + 5 * h + 0.1);
        const DrawRecord* bracket = nullptr;
        const DrawRecord* step = nullptr;
        const std::vector<DrawRecord> lines = dc_.RecordsOf(RecordKind::Line);
        for (const DrawRecord& r : lines) {
            if (!bracket && r.points[0].x == bracketX) bracket = &r;
            if (!step && r.points[0].x == st_.XToDevice(100) && r.points[1].x == st_.XToDevice(100.5)) {
                step = &r;
            }
        }
        ASSERT_EQ(bracket != nullptr, c.bracket != none) << trace;
        if (bracket) {
            EXPECT_NEAR(bracket->points[0].y, st_.YToDevice(c.bracket - 0.1), 1) << trace;
        }
        ASSERT_NE(step, nullptr) << trace;
        EXPECT_EQ(step->points[0].y, st_.YToDevice(std::stod(c.depth))) << trace;
        EXPECT_NEAR(step->points[1].y, st_.YToDevice(c.bottom), 1) << trace;
    }
}

}  // namespace
