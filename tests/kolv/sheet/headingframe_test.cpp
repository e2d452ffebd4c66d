#include "kolv/sheet/headingframe.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/kolv/sheet/frametestsheet.h"

namespace {

constexpr double kStep = 1.0 / 3;
double RowY(int k) { return -4.0 + k * kStep; }  // HeadingRowY[k]

TEST(HeadingFrame, OneColumnOnlyFrameAndBottomRule) {
    FrameTestSheet f;
    f.AddColumn(1003, 20);
    DrawHeadingFrame(f.s);
    const auto lines = f.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(f.HasLine(f.Px(5), f.Py(-4), f.Px(5), f.Py(0)));
    EXPECT_TRUE(f.HasLine(f.Px(25), f.Py(-4), f.Px(25), f.Py(0)));
    EXPECT_TRUE(f.HasLine(f.Px(5), f.Py(-4), f.Px(25), f.Py(-4)));
    EXPECT_TRUE(f.HasLine(f.Px(5), f.Py(0), f.Px(25), f.Py(0)));
    EXPECT_EQ(lines[0].pen.width, 2);  // frame
    EXPECT_EQ(lines[3].pen.width, 1);  // rule
}

TEST(HeadingFrame, TwoColumnsHaveTheBorderBetweenThem) {
    FrameTestSheet f;
    f.AddColumn(1003, 20);
    f.AddColumn(1027, 10);
    DrawHeadingFrame(f.s);
    EXPECT_TRUE(f.HasLine(f.Px(25), f.Py(-4), f.Px(25), f.Py(0)));
}

// 1003 at 5..15, the group 3100 over 15..25, 25..35, 35..45, 45..55, 55..65
// (count 4), then 1027 at 65..75.
struct GroupSheet : FrameTestSheet {
    explicit GroupSheet(int groupCount) {
        AddColumn(1003, 10);
        AddHeadingColumn(3100, 10, {}, {}, {}, {}, groupCount);
        for (int code : {3101, 3102, 3103, 3105}) AddColumn(code, 10);
        AddColumn(1027, 10);
    }
};

TEST(HeadingFrame, GroupBoxWithUnderlinedTitle) {
    GroupSheet f(4);
    f.settings.GroupTitleUnderlineRow = 3;
    DrawHeadingFrame(f.s);
    const int top = f.Py(-4);
    const int yU = f.Py(RowY(3));
    const int logTop = f.Py(0);
    // The underline under each of the five group columns.
    for (double x = 15; x < 65; x += 10) {
        EXPECT_TRUE(f.HasLine(f.Px(x), yU, f.Px(x + 10), yU)) << x;
    }
    // Members' borders run from the underline down; the box closes after the
    // fourth member from the top of the area to the underline.
    for (double x : {25.0, 35.0, 45.0, 55.0, 65.0}) {
        EXPECT_TRUE(f.HasLine(f.Px(x), yU, f.Px(x), logTop)) << x;
        EXPECT_FALSE(f.HasLine(f.Px(x), top, f.Px(x), logTop)) << x;
    }
    EXPECT_TRUE(f.HasLine(f.Px(65), top, f.Px(65), yU));
    // Outside the group the border is full height.
    EXPECT_TRUE(f.HasLine(f.Px(15), top, f.Px(15), logTop));
    for (const DrawRecord& r : f.Lines()) {
        EXPECT_FALSE(r.points[0].y == yU && r.points[1].y == yU && r.points[0].x < f.Px(15));
    }
}

TEST(HeadingFrame, GroupCountPastTheSheetStaysOnTheSheet) {
    GroupSheet f(40);
    DrawHeadingFrame(f.s);
    for (const DrawRecord& r : f.Lines()) {
        for (const DevPoint& p : r.points) {
            EXPECT_GE(p.x, f.Px(5));
            EXPECT_LE(p.x, f.Px(75));
        }
    }
}

struct UnderlineCase {
    const char* name;
    int setting;
    int row;  // HeadingRowY index of the underline
};

class UnderlineRowTest : public testing::TestWithParam<UnderlineCase> {};

TEST_P(UnderlineRowTest, ClampsIntoTheArea) {
    GroupSheet f(4);
    f.settings.GroupTitleUnderlineRow = GetParam().setting;
    EXPECT_EQ(HeadingSettingY(f.s, GetParam().setting), RowY(GetParam().row));
    DrawHeadingFrame(f.s);
    const int y = f.Py(RowY(GetParam().row));
    EXPECT_TRUE(f.HasLine(f.Px(15), y, f.Px(25), y));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnderlineRowTest,
                         testing::Values(UnderlineCase{"Zero", 0, 0}, UnderlineCase{"Three", 3, 3},
                                         UnderlineCase{"Twelve", 12, 12},
                                         UnderlineCase{"Twenty", 20, 12},
                                         UnderlineCase{"Negative", -5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadingFrame, BlowCountQuartersStayInTheAreaForAnyUnderlineRow) {
    for (int setting : {2, 11, 20}) {
        FrameTestSheet f;
        f.AddColumn(1003, 10);
        f.AddColumn(3104, 40);
        f.settings.GroupTitleUnderlineRow = setting;
        DrawHeadingFrame(f.s);
        const int u = std::min(setting + 1, 13);
        const int yQ = f.Py(RowY(std::min(u + 2, 12)));
        EXPECT_TRUE(f.HasLine(f.Px(15), yQ, f.Px(45), yQ)) << setting;
        EXPECT_TRUE(f.HasLine(f.Px(25), yQ, f.Px(25), f.Py(0))) << setting;
        EXPECT_TRUE(f.HasLine(f.Px(35), yQ, f.Px(35), f.Py(0))) << setting;
        EXPECT_TRUE(f.HasLine(f.Px(45), f.Py(RowY(std::min(setting, 12))), f.Px(45), f.Py(0)))
            << setting;
    }
}

TEST(HeadingFrame, LoggingMethodLineSpansTwoColumns) {
    FrameTestSheet f;
    f.AddHeadingColumn(3500, 10, {}, {}, {}, {}, 2);
    f.AddColumn(3501, 30);
    f.AddColumn(3502, 10);
    f.settings.GwLogTitleMethodRow = 5;
    f.settings.GwLogTitleUnderlineRow = 2;
    DrawHeadingFrame(f.s);
    EXPECT_TRUE(f.HasLine(f.Px(15), f.Py(RowY(5)), f.Px(55), f.Py(RowY(5))));
    EXPECT_TRUE(f.HasLine(f.Px(15), f.Py(RowY(2)), f.Px(45), f.Py(RowY(2))));
}

TEST(HeadingFrame, OpenHeadingColumnHasNoBorderInTheArea) {
    FrameTestSheet f;
    f.AddColumn(1003, 10);
    f.AddColumn(3402, 10);
    f.AddColumn(1027, 10);
    DrawHeadingFrame(f.s);
    for (const DrawRecord& r : f.Lines()) {
        const bool atBorder = r.points[0].x == f.Px(25) && r.points[1].x == f.Px(25);
        EXPECT_FALSE(atBorder && r.points[0].y != r.points[1].y);
    }
}

// Left and right ends (device x) of each scale label as drawn, from its
// alignment and the recording device's width of 8 px a digit or blank.
std::vector<std::pair<int, int>> LabelSpans(const FrameTestSheet& f) {
    std::vector<std::pair<int, int>> spans;
    for (const DrawRecord& t : f.device.RecordsOf(RecordKind::Text)) {
        const int width = static_cast<int>(t.text.size()) * 8;
        const int x = t.points[0].x;
        const int horizontal = t.align & (kAlignLeft | kAlignCenter | kAlignRight);
        const int left = horizontal == kAlignRight    ? x - width
                         : horizontal == kAlignCenter ? x - width / 2
                                                      : x;
        spans.emplace_back(left, left + width);
    }
    return spans;
}

struct NScaleCase {
    const char* name;
    int graphMax;
    std::vector<std::string> labels;
    std::vector<double> xs;
};

class NValueScaleTest : public testing::TestWithParam<NScaleCase> {};

// The N-value column at 15..65 mm: every value below the full scale "%2d",
// centred on its grid line (the blank of " 0" on the left border, the digit
// inside the column); the full scale ends 0.4 mm inside the right border,
// since centred there it would stand half in the next column.
TEST_P(NValueScaleTest, LabelsTheGrid) {
    FrameTestSheet f;
    f.AddColumn(1003, 10);
    f.AddColumn(3101, 50);
    f.AddColumn(1027, 10);
    f.settings.NValueGraphMax = GetParam().graphMax;
    DrawGraphScales(f.s);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_EQ(f.Texts(), GetParam().labels);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].points[0].x, f.Px(GetParam().xs[i])) << i;
        EXPECT_EQ(texts[i].points[0].y, f.Py(0));
        const int horizontal = i + 1 == texts.size() ? kAlignRight : kAlignCenter;
        EXPECT_EQ(texts[i].align, kAlignBottom | horizontal) << i;
    }
    // No digit stands over a border of the column.
    const auto spans = LabelSpans(f);
    EXPECT_GE(spans.front().first + 8, f.Px(15));  // the blank of " 0" may
    EXPECT_LE(spans.back().second, f.Px(65));
    EXPECT_EQ(f.device.TextAlign(), kAlignLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NValueScaleTest,
    testing::Values(
        NScaleCase{"Fifty", 0, {" 0", "10", "20", "30", "40", "50"}, {15, 25, 35, 45, 55, 64.6}},
        NScaleCase{"Sixty",
                   1,
                   {" 0", "10", "20", "30", "40", "50", "60"},
                   {15, 15 + 50.0 / 6, 15 + 100.0 / 6, 40, 15 + 200.0 / 6, 15 + 250.0 / 6, 64.6}},
        NScaleCase{
            "Hundred", 2, {" 0", "20", "40", "60", "80", "100"}, {15, 25, 35, 45, 55, 64.6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphScales, MiniRamGraphAlwaysToFifty) {
    FrameTestSheet f;
    f.AddColumn(1003, 10);
    f.AddColumn(1047, 50);  // 15..65 mm
    f.settings.NValueGraphMax = 2;  // the N-value graph's setting does not apply
    DrawGraphScales(f.s);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{" 0", "10", "20", "30", "40", "50"}));
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    EXPECT_EQ(texts[1].points[0].x, f.Px(25));
    EXPECT_EQ(texts[5].points[0].x, f.Px(64.6));
}

// The core graphs in per cent label every 20 % on its grid line (2301,
// 5..55 mm). In a narrow column (2302, 55..65 mm) "100" ends 0.4 mm inside
// the border, left of its grid line, and the inner labels that would run
// into it are left out: "60" (60.2..61.8 mm) would reach within 0.5 mm of
// its start at 62.2 mm.
TEST(GraphScales, CoreGraphsInPercentLabelTheGridLinesClearOfTheFullScale) {
    FrameTestSheet f;
    f.AddColumn(2301, 50);
    f.AddColumn(2302, 10);
    DrawGraphScales(f.s);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{" 0", "20", "40", "60", "80", "100", " 0", "20",
                                                   "40", "100"}));
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    EXPECT_EQ(texts[5].points[0].x, f.Px(54.6));  // 100 ends inside the first column
    EXPECT_EQ(texts[6].points[0].x, f.Px(55));    // " 0" on the border, its digit inside
    EXPECT_EQ(texts[7].points[0].x, f.Px(57));    // 20 on its grid line
    EXPECT_EQ(texts[9].points[0].x, f.Px(64.6));
    const auto spans = LabelSpans(f);
    EXPECT_LE(spans[5].second, f.Px(55));
    EXPECT_GE(spans[6].first + 8, f.Px(55));
    for (size_t i = 1; i < spans.size(); ++i) {
        EXPECT_LT(spans[i - 1].second, spans[i].first + (i == 6 ? 8 : 0)) << f.Texts()[i];
    }
}

// An inner label that would reach past the column's left border into the
// neighbouring column is left out: the N-value graph to 60 at 15..19.5 mm
// would put "10" (1.6 mm wide) on 15.75 mm.
TEST(GraphScales, AnInnerLabelThatWouldReachTheNextColumnIsLeftOut) {
    FrameTestSheet f;
    f.AddColumn(1003, 10);
    f.AddColumn(3101, 4.5);
    f.settings.NValueGraphMax = 1;
    DrawGraphScales(f.s);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{" 0", "60"}));
}

struct LogCase {
    const char* name;
    double a;
    double b;
    bool nine;
    std::vector<std::string> labels;
};

class LogScaleLabelsTest : public testing::TestWithParam<LogCase> {};

TEST_P(LogScaleLabelsTest, LabelsStrictlyBetweenTheEnds) {
    std::vector<std::string> texts;
    for (const LogScaleLabel& l : LogScaleLabels(GetParam().a, GetParam().b, GetParam().nine)) {
        texts.push_back(l.text);
    }
    EXPECT_EQ(texts, GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogScaleLabelsTest,
    testing::Values(
        LogCase{"OneToThousand", 1, 1000, false, {"2", "5", "10", "20", "50", "100", "200", "500"}},
        LogCase{"TenthToTen", 0.1, 10, false, {"0.2", "0.5", "1", "2", "5"}},
        LogCase{"Reversed", 1000, 1, false, {"2", "5", "10", "20", "50", "100", "200", "500"}},
        LogCase{"UpperEndNotLabelled", 1, 500, false, {"2", "5", "10", "20", "50", "100", "200"}},
        LogCase{"NinePerDecade",
                1,
                100,
                true,
                {"2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "30", "40", "50", "60", "70",
                 "80", "90"}},
        LogCase{"SmallValues", 0.001, 0.1, false, {"0.002", "0.005", "0.01", "0.02", "0.05"}},
        LogCase{"LowZero", 0, 100, false, {}}, LogCase{"HighZero", 100, 0, false, {}},
        // Ends read from a file: beyond long the labels are powers, an end
        // that is no finite number gives no scale.
        LogCase{"BeyondLong", 1e20, 1e21, false, {"2e+20", "5e+20"}},
        LogCase{"InfiniteHighEnd", 1, std::numeric_limits<double>::infinity(), false, {}},
        LogCase{"InfiniteLowEnd", std::numeric_limits<double>::infinity(), 1, false, {}},
        LogCase{"NanEnd", std::numeric_limits<double>::quiet_NaN(), 100, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphScales, LoggingScaleFromTitleItems) {
    FrameTestSheet f;
    f.AddColumn(3501, 30);  // 5..35 mm
    f.tables.TitleItems[71] = "1";
    f.tables.TitleItems[72] = "1000";
    DrawGraphScales(f.s);
    const DrawRecord* ten = f.FindText("10");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->points[0].x, f.Px(15));
    const DrawRecord* hundred = f.FindText("100");
    ASSERT_NE(hundred, nullptr);
    EXPECT_EQ(hundred->points[0].x, f.Px(25));
}

}  // namespace
