// The label page on the recording device: where labels and their rows go,
// which labels carry values, the page outline and the box labels.

#include "kolmark/core/labelpainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/recordingdevice.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelsetup.h"
#include "tests/support/tempdir.h"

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
    for (const int outside : {3, 0}) {  // beyond the last page or before the first: page 1
        p.Draw(kJarLabels, outside);
        EXPECT_EQ(p.state.CurrentPage, 1) << outside;
        EXPECT_EQ(p.CountText("B-9"), 15) << outside;
        EXPECT_EQ(p.CountText("depth 1"), 1) << outside;
    }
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
    // The font file's underline flag underlines whenever it is not 0.
    for (const int underline : {0, 1, 255}) {
        Page p;
        p.setup.Fonts[1].PointSize = 9.0;
        p.setup.Fonts[1].Underline = underline;
        p.Draw(kJarLabels, 1);
        const auto texts = p.dc.RecordsOf(RecordKind::TextInRect);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].font.height, 31);  // 254 x 9 / 72 = 31.75
        EXPECT_EQ(texts[0].font.underline, underline != 0) << underline;
    }
}

TEST(LabelPainter, AFontThatCannotBeMadeIsReportedAndTheOldOneKept) {
    Page p;
    p.dc.FailFonts(true);
    p.Draw(kBoxLabels, 1);
    EXPECT_EQ(p.sink.messages.size(), 2u);  // one per pass
    EXPECT_EQ(p.dc.Font(), FontSpec{});
}

// Only labels that lie at least partly on the page are drawn, and of labels
// that a pitch of 0 stacks on one place only the first; the label numbers
// count every position of the sheet all the same.
struct SheetCase {
    const char* name;
    LabelSheetRow sheet;  // empty: row 0 of the fuzz input of that name
    int drawn;            // label outlines on the printed page
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class LabelsOnThePage : public testing::TestWithParam<SheetCase> {};

TEST_P(LabelsOnThePage, AreTheOnlyLabelsDrawn) {
    const SheetCase& c = GetParam();
    Page p;
    if (c.sheet[1].empty()) {
        // A sheet file whose pitch across is 741 m: 92 rows of 29 columns.
        const std::filesystem::path input =
            std::filesystem::path(KOLV_SOURCE_DIR) / "fuzz/corpus/label_files" / c.name;
        ReadLabelSheets(SplitLines(ReadAll(input)), p.setup.JarSheets);
    } else {
        p.setup.JarSheets.Rows[0] = c.sheet;
    }
    p.doc.Jar.Count = 300;
    p.Draw(kJarLabels, 1, true);
    EXPECT_EQ(static_cast<int>(p.dc.RecordsOf(RecordKind::Polyline).size()), c.drawn);
    for (const DrawRecord& r : p.dc.RecordsOf(RecordKind::Polyline)) {
        EXPECT_LT(r.points[0].x, 2090);  // 10 pixels a mm, the page 209 x 296 mm
        EXPECT_LT(r.points[0].y, 2960);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, LabelsOnThePage,
    testing::Values(
        SheetCase{"sheet-pitch-far-beyond-the-page", {}, 11},
        // A hundred by a hundred 5 mm labels: 42 across and 60 down lie on A4.
        SheetCase{"hundred_by_hundred", {"", "x", "0", "0", "5", "5", "5", "5", "2147483647", "2147483647"}, 2520},
        SheetCase{"pitch_zero", {"", "x", "10", "10", "0", "0", "30", "60", "100", "100"}, 1},
        SheetCase{"pitch_backwards", {"", "x", "10", "10", "40", "-30", "30", "50", "2", "4"}, 4},
        // The fifth column starts on the right edge of the page (9 + 4 x 50
        // = 209 mm) and the eighth row on its foot (16 + 7 x 40 = 296 mm):
        // 7 rows of 4 labels.
        SheetCase{"labels_from_the_page_edges", {"", "x", "16", "9", "40", "50", "36", "48", "8", "5"}, 28}),
    [](const testing::TestParamInfo<SheetCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// A column beyond the page is left out, yet the next row begins with the
// label number it would have had: every label shows its own jar row.
TEST(LabelPainter, LabelsLeftOffThePageKeepTheirNumbers) {
    Page p;
    p.setup.JarSheets.Rows[0] = {"", "x", "10", "10", "40", "100", "35", "90", "2", "3"};
    p.doc.Jar.Count = 6;
    for (int n = 1; n <= 6; ++n) p.doc.JarRows.Rows[n][kJarSamplingDepth] = "depth" + std::to_string(n);
    p.Draw(kJarLabels, 1, true);
    for (const char* shown : {"depth1", "depth2", "depth4", "depth5"}) EXPECT_EQ(p.CountText(shown), 1) << shown;
    EXPECT_EQ(p.CountText("depth3"), 0);
    EXPECT_EQ(p.CountText("depth6"), 0);
}

// A survey name wider than its field, from a log with a real-world name of
// 35 characters: on jar and box labels every line of it is written inside
// the label, none is cut at the edge, and together the lines are the name.
struct FittedName {
    std::string name;
    std::vector<DrawRecord> lines;  // the survey lines of the first label
};

FittedName SurveyLinesOfFirstLabel(Page& p, LabelKind mode) {
    FittedName fitted;
    fitted.name = mode == kJarLabels ? p.doc.Jar.SurveyName : p.doc.Box.SurveyName;
    p.Draw(mode, 1, true);
    // The first label's survey field is left of and above every other one;
    // labels are at least 20 mm apart.
    for (const DrawRecord& r : p.dc.RecordsOf(RecordKind::TextInRect)) {
        if (r.text.size() < 4 || MbcsFind(fitted.name, r.text) == std::string::npos) continue;
        const DevRect& first = fitted.lines.empty() ? r.rect : fitted.lines.front().rect;
        if (r.rect.right == first.right && r.rect.top < first.top + 200) fitted.lines.push_back(r);
    }
    return fitted;
}

int TextWidth(const FontSpec& font, std::string_view text) {
    RecordingDevice measure(kDpi, kDpi);
    measure.SelectFont(font);
    return measure.TextExtent(text).cx;
}

TEST(LabelPainter, ALongSurveyNameIsFittedNeverCut) {
    const std::filesystem::path fixture =
        KOLV_SOURCE_DIR "/tests/kolmark/fixtures/long-survey-name/log.kvw";
    const int floorHeight = LabelFontHeight(kDpi, 6.0);
    for (const LabelKind mode : {kJarLabels, kBoxLabels}) {
        SCOPED_TRACE(mode == kJarLabels ? "jar" : "box");
        Page p;
        ASSERT_TRUE(LoadLabelLog(fixture, p.doc, p.setup.Settings, p.sink));
        p.doc.RefreshLabelTexts();
        const FittedName fitted = SurveyLinesOfFirstLabel(p, mode);
        ASSERT_GE(fitted.lines.size(), 2u);
        ASSERT_LE(fitted.lines.size(), 3u);
        std::string joined;
        for (const DrawRecord& written : fitted.lines) {
            ASSERT_EQ(written.lines.size(), 1u);
            const TextLine& line = written.lines[0];
            EXPECT_LE(line.x + TextWidth(written.font, line.text), written.rect.right) << line.text;
            EXPECT_GE(std::abs(written.font.height), floorHeight);
            joined += written.text;
        }
        EXPECT_EQ(joined, fitted.name);
    }
    // The jar header takes a unit per line, as a name typed on three lines does.
    Page p;
    ASSERT_TRUE(LoadLabelLog(fixture, p.doc, p.setup.Settings, p.sink));
    p.doc.RefreshLabelTexts();
    const size_t jarLines = SurveyLinesOfFirstLabel(p, kJarLabels).lines.size();
    EXPECT_EQ(p.RuleRowsOfFirstLabel().front(),
              200 + static_cast<int>(std::max<size_t>(jarLines, 2) * 360.0 / (std::max<size_t>(jarLines, 2) + 8)));
}

// The box date carries its era; where the date cell is too narrow for it,
// the date is set smaller instead of running over the rules.
TEST(LabelPainter, TheBoxDateWithItsEraStaysInItsCell) {
    for (const char* date : {"令和7年6月", "令和17年12月"}) {
        Page p;
        p.doc.Box.Count = 1;
        p.doc.Box.DateText = date;
        p.Draw(kBoxLabels, 1, true);
        int found = 0;
        for (const DrawRecord& r : p.dc.RecordsOf(RecordKind::TextInRect)) {
            if (r.text != date) continue;
            ++found;
            const TextLine& line = r.lines.at(0);
            EXPECT_GE(line.x, r.rect.left) << date;
            EXPECT_LE(line.x + TextWidth(r.font, line.text), r.rect.right) << date;
            EXPECT_GE(std::abs(r.font.height), LabelFontHeight(kDpi, 6.0)) << date;
        }
        EXPECT_EQ(found, 1) << date;
    }
}

// A survey name is set at the label's size where it fits, smaller down to
// the legible floor on the lines it has, then on more lines. A line that is
// too long breaks after its last blank when the line keeps at least half of
// what it holds, else between characters; a blank at a break starts no line.
TEST(LabelPainter, SurveyNamesShrinkOnlyAsFarAsTheyMust) {
    struct Case {
        const char* what;
        std::string name;
        size_t lines;
        bool labelSize;    // at the label font's own size
        bool aboveFloor;   // not below the legible floor
        std::vector<std::string> written;  // the lines, when they are not the name cut up
    };
    // The field takes 28 half-width characters at the label's size (7 points).
    const std::string a(28, 'a');
    const Case cases[] = {
        {"short", "survey", 1, true, true, {}},
        {"a little too wide: smaller type, one line", std::string(29, 'x'), 1, false, true, {}},
        {"two typed lines stay two", "a\r\nb", 2, true, true, {}},
        {"far too wide: three lines below the floor, whole", std::string(400, 'x'), 3, false, false, {}},
        {"a blank at half the line: the word after it moves whole",
         std::string(13, 'a') + " " + std::string(25, 'b'), 2, true, true,
         {std::string(13, 'a') + " ", std::string(25, 'b')}},
        {"a blank before half the line: a break between characters",
         std::string(5, 'a') + " " + std::string(33, 'b'), 2, true, true,
         {std::string(5, 'a') + " " + std::string(22, 'b'), std::string(11, 'b')}},
        {"a blank where the line is full starts no line", a + " " + std::string(10, 'b'), 2, true,
         true, {a, std::string(10, 'b')}},
        {"nor does it join the words on either side of it",
         std::string(13, 'a') + " " + std::string(14, 'b') + " " + std::string(10, 'c'), 2, true,
         true, {std::string(13, 'a') + " " + std::string(14, 'b'), std::string(10, 'c')}},
        {"nor do two full-width blanks", std::string(26, 'a') + "　　" + std::string(10, 'b'), 2,
         true, true, {std::string(26, 'a') + "　", std::string(10, 'b')}},
        {"nor does a run of them", std::string(26, 'a') + "　　 　" + std::string(10, 'b'), 2,
         true, true, {std::string(26, 'a') + "　", std::string(10, 'b')}},
        {"a blank after two full lines adds no third", a + a + " ", 2, true, true, {a, a}},
        {"a leading blank stays as typed", " survey", 1, true, true, {" survey"}},
    };
    for (const Case& c : cases) {
        Page p;
        p.doc.Jar.SurveyName = c.name;
        p.Draw(kJarLabels, 1, true);
        const int labelHeight = LabelFontHeight(kDpi, p.setup.Fonts[1].PointSize);
        std::vector<std::string> written;
        int height = 0;
        for (const DrawRecord& r : p.dc.RecordsOf(RecordKind::TextInRect)) {
            // The first label's survey field: from 1 mm right of the item
            // column (13 mm from the margin, one pixel inside) in its top 36 mm.
            if (r.rect.left != 200 + 130 + 1 || r.rect.bottom > 560) continue;
            written.push_back(r.text);
            height = std::abs(r.font.height);
            EXPECT_LE(r.lines[0].x + TextWidth(r.font, r.lines[0].text), r.rect.right) << c.what;
        }
        EXPECT_EQ(written.size(), c.lines) << c.what;
        EXPECT_EQ(height == labelHeight, c.labelSize) << c.what << " " << height;
        EXPECT_EQ(height >= LabelFontHeight(kDpi, 6.0), c.aboveFloor) << c.what << " " << height;
        if (!c.written.empty()) {
            EXPECT_EQ(written, c.written) << c.what;
        } else if (c.name.find('\r') == std::string::npos) {
            std::string joined;
            for (const std::string& line : written) joined += line;
            EXPECT_EQ(joined, c.name) << c.what;
        }
    }
}


// Texts too long for their cells, each on one shipped sheet of its label
// kind, applied to a page of plain labels: every text of the page stands
// inside its cell, crossing no rule or frame and lying over no other text;
// the long text is written whole, smaller; and it is named for the print
// exactly when no legible size holds it.
enum class Cell { Boring, Date, SamplingDepth, Soil, Company, Survey };

struct LongTextCase {
    const char* name;
    LabelKind kind;
    int sheet;  // row of the shipped sheet file, 1..3
    Cell cell;
    std::string text;
    bool legible;       // set at or above the legible size
    double points = 0;  // the label font's size, when not the shipped one
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

// A device text's box: from where its line is laid out, as wide as the
// line in its font, as tall as its font.
struct Box {
    int left, top, right, bottom;
};

std::vector<Box> TextBoxes(const DrawRecord& r) {
    std::vector<Box> boxes;
    for (const TextLine& line : r.lines) {
        if (line.text.empty()) continue;
        boxes.push_back({line.x, line.y, line.x + TextWidth(r.font, line.text),
                         line.y + std::abs(r.font.height)});
    }
    return boxes;
}

// Whether the box reaches over the drawn line from a to b (along an axis),
// counting the line's pen width.
bool Crosses(const Box& box, DevPoint a, DevPoint b, int penWidth) {
    const double half = penWidth / 2.0;
    const double x1 = std::min(a.x, b.x) - half, x2 = std::max(a.x, b.x) + half;
    const double y1 = std::min(a.y, b.y) - half, y2 = std::max(a.y, b.y) + half;
    return box.left < x2 && x1 < box.right && box.top < y2 && y1 < box.bottom;
}

// What on the page stands outside its cell or over another text.
std::vector<std::string> TextsOutOfPlace(const RecordingDevice& dc) {
    std::vector<std::pair<DevPoint, DevPoint>> rules;
    std::vector<int> pens;
    for (const DrawRecord& r : dc.RecordsOf(RecordKind::Line)) {
        rules.push_back({r.points[0], r.points[1]});
        pens.push_back(r.pen.width);
    }
    for (const DrawRecord& r : dc.RecordsOf(RecordKind::Polyline)) {
        for (size_t i = 1; i < r.points.size(); ++i) {
            rules.push_back({r.points[i - 1], r.points[i]});
            pens.push_back(r.pen.width);
        }
    }
    std::vector<std::pair<Box, std::string>> texts;
    for (const DrawRecord& r : dc.RecordsOf(RecordKind::TextInRect)) {
        for (const Box& b : TextBoxes(r)) texts.push_back({b, r.text});
    }
    std::vector<std::string> found;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box& b = texts[i].first;
        for (size_t l = 0; l < rules.size(); ++l) {
            if (Crosses(b, rules[l].first, rules[l].second, pens[l])) {
                found.push_back(texts[i].second + " over a rule");
                break;
            }
        }
        for (size_t k = i + 1; k < texts.size(); ++k) {
            const Box& o = texts[k].first;
            if (b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom) {
                found.push_back(texts[i].second + " over " + texts[k].second);
            }
        }
    }
    return found;
}

std::string WithoutBlanks(std::string text) {
    text = ReplaceAll(text, "　", "");
    return ReplaceAll(text, " ", "");
}

class LongLabelText : public testing::TestWithParam<LongTextCase> {};

TEST_P(LongLabelText, StandsWholeInsideItsCell) {
    const LongTextCase& c = GetParam();
    LabelSetup shipped(KOLMARK_SHIPPED_DATA_DIR);
    shipped.Load();
    Page p;
    p.setup.Sheets(c.kind).Rows[0] = shipped.Sheets(c.kind).Rows[c.sheet];
    if (c.points > 0) p.setup.Fonts[c.kind == kJarLabels ? 1 : 3].PointSize = c.points;
    // Plain labels: every value short.
    LabelDocument& doc = p.doc;
    doc.Jar.SurveyName = doc.Box.SurveyName = "地質調査業務";
    doc.Jar.BoringName = "B-1";
    doc.Box.DateText = "7年6月";
    doc.Jar.Count = 2;
    doc.Box.Count = 2;
    for (int n = 1; n <= 2; ++n) {
        doc.JarRows.Rows[n] = {"", "R7.6", "1.15m ～ 1.45m", "砂", "4/300", "0.00m ～ 2.00m", "2.00m"};
        doc.BoxBorings[n] = "B-1";
    }
    std::string item;
    const LabelSettings& set = p.setup.Settings;
    const bool jar = c.kind == kJarLabels;
    switch (c.cell) {
        case Cell::Boring:
            (jar ? doc.Jar.BoringName : doc.BoxBorings[1]) = c.text;
            item = jar ? set.JarItemNames[2] : set.BoxBoringNameLabel;
            break;
        case Cell::Date:
            (jar ? doc.JarRows.Rows[1][kJarDate] : doc.Box.DateText) = c.text;
            item = jar ? set.JarItemNames[3] : set.BoxDateLabel;
            break;
        case Cell::SamplingDepth:
            doc.JarRows.Rows[1][kJarSamplingDepth] = c.text;
            item = set.JarItemNames[4];
            break;
        case Cell::Soil:
            doc.JarRows.Rows[1][kJarSoilName] = c.text;
            item = set.JarItemNames[5];
            break;
        case Cell::Company:
            p.setup.Settings.CompanyName = c.text;
            item = "名称";
            break;
        case Cell::Survey:
            (jar ? doc.Jar.SurveyName : doc.Box.SurveyName) = c.text;
            item = jar ? set.JarItemNames[1] : set.BoxSurveyNameLabel;
            break;
    }
    std::vector<SmallLabelText> small;
    p.state.SmallTexts = &small;
    p.Draw(c.kind, 1, true);

    EXPECT_EQ(TextsOutOfPlace(p.dc), std::vector<std::string>{});
    // The long text's pieces on the first label: its texts set in another
    // size than its label's.
    const int labelHeight = LabelFontHeight(kDpi, p.setup.Fonts[jar ? 1 : 3].PointSize);
    // A print has no page outline: the first outline is the first label's.
    const DrawRecord firstFrame = p.dc.RecordsOf(RecordKind::Polyline).at(0);
    const DevPoint frameEnd = firstFrame.points.at(2);
    std::string joined;
    int height = 0;
    for (const DrawRecord& r : p.dc.RecordsOf(RecordKind::TextInRect)) {
        if (std::abs(r.font.height) == labelHeight || r.font.height == 0) continue;
        if (r.rect.left >= frameEnd.x || r.rect.top >= frameEnd.y) continue;
        if (MbcsFind(c.text, r.text) == std::string::npos) continue;
        joined += r.text;
        height = std::abs(r.font.height);
    }
    EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(c.text));
    EXPECT_EQ(height >= LabelFontHeight(kDpi, kLegibleLabelPoints), c.legible) << height;
    // Named on every label it stands on, the first among them.
    ASSERT_EQ(small.empty(), c.legible);
    if (!c.legible) {
        EXPECT_EQ(small[0].label, 1);
        EXPECT_EQ(small[0].item, item);
        EXPECT_EQ(small[0].text, c.text);
    }
}

// The boring name of a real exchange file (33 columns), a soil name with its
// notes, a company with its department.
const std::string kRealBoringName = "Bv-24-7　(IP.19(No.30+14.9)　L3.0)";
const std::string kLongSoilName = "礫混じり粘土質砂（有機物混じり、貝殻片を含む）";
const std::string kLongCompany = "株式会社 東日本地質コンサルタント技術研究所 地盤調査部 第二課";

INSTANTIATE_TEST_SUITE_P(
    Cells, LongLabelText,
    testing::Values(
        LongTextCase{"jar_sheet1_boring_name", kJarLabels, 1, Cell::Boring, kRealBoringName, true},
        LongTextCase{"jar_sheet1_soil_name", kJarLabels, 1, Cell::Soil, kLongSoilName, false},
        LongTextCase{"jar_sheet2_soil_name", kJarLabels, 2, Cell::Soil, kLongSoilName, true},
        LongTextCase{"jar_sheet2_sampling_depth", kJarLabels, 2, Cell::SamplingDepth,
                     "12.15m ～ 12.45m（乱れの少ない試料、二本目）", true},
        LongTextCase{"jar_sheet3_date", kJarLabels, 3, Cell::Date,
                     "令和7年6月10日～令和7年8月25日（追加調査分）", true},
        LongTextCase{"jar_sheet3_company", kJarLabels, 3, Cell::Company, kLongCompany, false},
        LongTextCase{"jar_sheet1_survey_name", kJarLabels, 1, Cell::Survey, std::string(400, 'x'),
                     false},
        LongTextCase{"box_sheet1_boring_name", kBoxLabels, 1, Cell::Boring, kRealBoringName, true},
        LongTextCase{"box_sheet2_boring_name", kBoxLabels, 2, Cell::Boring, kRealBoringName, true},
        LongTextCase{"box_sheet3_boring_name", kBoxLabels, 3, Cell::Boring, kRealBoringName, true},
        LongTextCase{"box_sheet1_date", kBoxLabels, 1, Cell::Date, "令和17年12月", true},
        LongTextCase{"box_sheet2_company", kBoxLabels, 2, Cell::Company, kLongCompany, true},
        LongTextCase{"box_sheet3_company_twice", kBoxLabels, 3, Cell::Company,
                     kLongCompany + "　" + kLongCompany, true},
        LongTextCase{"box_sheet3_boring_name_beyond_two_lines", kBoxLabels, 3, Cell::Boring,
                     kRealBoringName + kRealBoringName + kRealBoringName, false},
        // Type taller than the company row: set smaller though it is narrow.
        LongTextCase{"box_sheet1_company_in_type_taller_than_its_row", kBoxLabels, 1,
                     Cell::Company, "株式会社", true, 24.0}),
    [](const testing::TestParamInfo<LongTextCase>& info) { return info.param.name; });

// An item column as wide as the label leaves its values no room at all:
// they are named, as no size could hold them.
TEST(LabelPainter, ValuesOfACellOfNoWidthAreNamed) {
    Page p;
    p.setup.Settings.JarItemColumnWidth = 48;  // the default sheet's label width
    p.doc.Jar.BoringName = "B-1";
    p.doc.Jar.Count = 1;
    std::vector<SmallLabelText> small;
    p.state.SmallTexts = &small;
    p.Draw(kJarLabels, 1, true);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].label, 1);
    EXPECT_EQ(small[0].text, "B-1");
}

// The print names each small text once, with the runs of labels it stands
// on; a typed line break shows as a blank, a long text is cut, and beyond
// ten texts the rest are counted.
TEST(LabelPainter, TheTextsSetBelowTheLegibleSizeAreNamedOnceForThePrint) {
    RecordingSink sink;
    TellSmallLabelTexts({}, sink);
    EXPECT_TRUE(sink.messages.empty());

    std::vector<SmallLabelText> small;
    for (const int n : {1, 2, 3, 5, 6, 9, 11, 13, 15, 17, 19}) {
        small.push_back({n, "名称", "株式会社"});
    }
    small.push_back({4, "土質区分", std::string(45, 'x')});
    small.push_back({3, "調査名", "一行目\r\n二行目"});
    TellSmallLabelTexts(small, sink);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageLabelTextsBelowLegibleSize});
    EXPECT_EQ(sink.messages[0].argument,
              "1～3, 5～6, 9, 11, 13, … 枚目  名称  「株式会社」\n"
              "4 枚目  土質区分  「" + std::string(40, 'x') + "...」\n"
              "3 枚目  調査名  「一行目　二行目」");

    for (int n = 1; n <= 12; ++n) small.push_back({n, "土質区分", "礫" + std::to_string(n)});
    sink.messages.clear();
    TellSmallLabelTexts(small, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string& list = sink.messages[0].argument;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 10);
    EXPECT_EQ(list.substr(list.rfind('\n') + 1), "ほか 5 件");

    // One text in two kinds of cell is named with each.
    sink.messages.clear();
    TellSmallLabelTexts({{1, "土質区分", "礫"}, {2, "名称", "礫"}}, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].argument, "1 枚目  土質区分  「礫」\n2 枚目  名称  「礫」");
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
