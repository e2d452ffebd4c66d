// The label page on the recording device: where labels and their rows go,
// which labels carry values, the page outline and the box labels.

#include "kolmark/core/labelpainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelsetup.h"

namespace {

// 254 dpi: 10 device pixels per mm.
constexpr int kDpi = 254;

struct Page {
    LabelSetup setup{""};
    LabelDocument doc;
    RecordingSink sink;
    RecordingDevice dc{kDpi, kDpi};
    LabelPaintState state;

    Page() {
        state.Setup = &setup;
        state.Document = &doc;
        state.Sink = &sink;
    }
    void Draw(LabelKind mode, int page, bool printing = false) {
        dc.Clear();
        state.Mode = mode;
        state.CurrentPage = page;
        state.Printing = printing;
        DrawLabelPage(dc, state);
    }
    int CountText(std::string_view text) const {
        const auto records = dc.RecordsOf(RecordKind::TextInRect);
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [&](const DrawRecord& r) { return r.text == text; }));
    }
    // Horizontal one-pixel rules of the first label, top to bottom.
    std::vector<int> RuleRowsOfFirstLabel() const {
        std::vector<int> ys;
        for (const DrawRecord& r : dc.RecordsOf(RecordKind::Line)) {
            const DevPoint& a = r.points[0];
            if (a.y == r.points[1].y && a.x == 200 && a.y < 560) ys.push_back(a.y);
        }
        return ys;
    }
};

TEST(LabelSplit, CutsAtCrLfIntoAtMostThreeLines) {
    std::array<std::string, 3> lines;
    EXPECT_EQ(SplitLabelText("", 3, lines), 0);
    EXPECT_EQ(SplitLabelText("one", 3, lines), 1);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(SplitLabelText("a\r\n\r\nc\r\nd", 5, lines), 3);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(SplitLabelText("a\r\nb", 1, lines), 1);
}

TEST(LabelPainter, JarLabelsSitOnTheSheetGridFromTheMargins) {
    Page p;
    p.Draw(kJarLabels, 1);
    const auto outlines = p.dc.RecordsOf(RecordKind::Polyline);
    // The page outline first, then 5 x 3 labels across first.
    ASSERT_EQ(outlines.size(), 16u);
    EXPECT_EQ(outlines[0].pen.color, kPageOutlineColor);
    EXPECT_EQ(outlines[1].points[0], (DevPoint{200, 200}));
    EXPECT_EQ(outlines[1].points[2], (DevPoint{680, 560}));
    EXPECT_EQ(outlines[2].points[0], (DevPoint{760, 200}));  // pitch 56 mm across
    EXPECT_EQ(outlines[4].points[0], (DevPoint{200, 660}));  // pitch 46 mm down
    EXPECT_EQ(outlines[1].pen.width, 2);
}

TEST(LabelPainter, ASurveyNameOfThreeLinesMakesElevenUnits) {
    struct Case {
        const char* survey;
        int units;
    };
    for (const Case& c : {Case{"one line", 10}, Case{"a\r\nb", 10}, Case{"a\r\nb\r\nc", 11},
                          Case{"a\r\nb\r\nc\r\nd", 11}}) {
        Page p;
        p.doc.Jar.SurveyName = c.survey;
        p.Draw(kJarLabels, 1);
        const double u = 360.0 / c.units;
        const int header = c.units - 8;
        std::vector<int> expected;
        for (int i = 0; i <= 7; ++i) expected.push_back(200 + static_cast<int>((header + i) * u));
        EXPECT_EQ(p.RuleRowsOfFirstLabel(), expected) << c.survey;
        EXPECT_EQ(p.CountText("d"), 0);
    }
}

TEST(LabelPainter, PageTwoStartsWithLabelSixteen) {
    Page p;
    for (int n = 1; n <= 16; ++n) p.doc.JarRows.Rows[n][2] = "depth " + std::to_string(n);
    p.doc.Jar.Count = 16;
    p.doc.Jar.BoringName = "B-9";
    p.Draw(kJarLabels, 2);
    EXPECT_EQ(p.CountText("depth 16"), 1);
    EXPECT_EQ(p.CountText("depth 1"), 0);
    EXPECT_EQ(p.CountText("B-9"), 1);
    // Fixed texts are on every position.
    EXPECT_EQ(p.CountText(p.setup.Settings.CompanyName), 15);
    EXPECT_EQ(p.state.CurrentPage, 2);
    p.Draw(kJarLabels, 3);  // beyond the last page: back to page 1
    EXPECT_EQ(p.state.CurrentPage, 1);
    EXPECT_EQ(p.CountText("B-9"), 15);
}

TEST(LabelPainter, BoxLabelsCarryValuesUpToTheBoxCount) {
    Page p;
    p.doc.Box.Count = 2;
    p.doc.Box.DateText = "6年5月";
    p.doc.BoxBorings[1] = "B-1";
    p.doc.BoxBorings[2] = "B-2";
    p.Draw(kBoxLabels, 1, true);
    EXPECT_EQ(p.CountText("6年5月"), 2);
    EXPECT_EQ(p.CountText("B-2"), 1);
    EXPECT_EQ(p.CountText(p.setup.Settings.BoxDateLabel), 12);
    // Printing draws no page outline: 12 label frames only.
    EXPECT_EQ(p.dc.RecordsOf(RecordKind::Polyline).size(), 12u);
}

TEST(LabelPainter, TheLabelFontIsPointsTimesDpiOver72) {
    Page p;
    p.setup.Fonts[1].PointSize = 9.0;
    p.setup.Fonts[1].Underline = 1;
    p.Draw(kJarLabels, 1);
    const auto texts = p.dc.RecordsOf(RecordKind::TextInRect);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].font.height, 31);  // 254 x 9 / 72 = 31.75
    EXPECT_TRUE(texts[0].font.underline);
}

TEST(LabelPainter, AFontThatCannotBeMadeIsReportedAndTheOldOneKept) {
    Page p;
    p.dc.FailFonts(true);
    p.Draw(kBoxLabels, 1);
    EXPECT_EQ(p.sink.messages.size(), 2u);  // one per pass
    EXPECT_EQ(p.dc.Font(), FontSpec{});
}

TEST(LabelPainter, AnAbsurdSheetDrawsAtMostAHundredByAHundred) {
    Page p;
    p.setup.JarSheets.Rows[0] = {"", "x", "0", "0", "5", "5", "5", "5", "2147483647", "2147483647"};
    p.doc.Jar.Count = 300;
    EXPECT_EQ(LabelPageCount(p.setup, p.doc, kJarLabels), 1);
    p.Draw(kJarLabels, 1, true);
    EXPECT_EQ(p.dc.RecordsOf(RecordKind::Polyline).size(), 10000u);
}

}  // namespace

namespace {

TEST(LabelPaging, KeysPageWithinTheLabelPages) {
    struct Case {
        int current, pages;
        LabelPageKey key;
        int expected;
    };
    for (const Case& c : {Case{1, 3, LabelPageKey::Previous, 1}, Case{2, 3, LabelPageKey::Previous, 1},
                          Case{3, 3, LabelPageKey::Next, 3}, Case{2, 3, LabelPageKey::Next, 3},
                          Case{1, 1, LabelPageKey::Next, 1}, Case{2, 3, LabelPageKey::Other, 2}}) {
        EXPECT_EQ(PageAfterKey(c.current, c.pages, c.key), c.expected);
    }
}

}  // namespace
