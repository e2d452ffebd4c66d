// The section renderer on the recording device: page, rulers, frames, flags,
// scales, elevation lines and title notes, drawn from a main work file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/recordingdevice.h"
#include "common/textfile.h"
#include "common/messagesink.h"
#include "kolsek/core/sectionfigure.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogimport.h"
#include "kolsek/core/sectionpaging.h"
#include "kolsek/core/sectionrenderer.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_.Work = SectionWorkFiles::In(folder_.Path());
        for (int slot = 1; slot <= 7; ++slot) state_.Fonts[slot].Size = 9;
        state_.Line.RulerTop = 10;
        state_.Line.RulerBottom = -20;
        state_.Line.RulerStep = 5;
        state_.Line.DistancePerPage = 40;
        state_.Line.DepthPerPage = 30;
        state_.Line.PageStartDistance = -2;
        state_.Line.FigureTopElevation = 12;
        context_.Window.ScreenPageStart = -2;
        context_.Window.ScreenTopY = -12;
        context_.Figure = &figure_;
        // Start dummy at 0 m, one boring at 10 m, trailing dummy at 30 m.
        Row(0, "0");
        Boring(1, "10");
        Row(2, "30");
    }

    void Row(int row, const char* distance) { rows_[row][1] = distance; }
    void Boring(int row, const char* distance) {
        std::array<std::string, 54>& f = rows_[row];
        f[1] = distance;
        f[2] = "log.kvw";
        f[3] = "B-1";
        f[7] = "8.00";
        f[8] = "15.00";
        f[9] = "510";
        f[10] = "柱";
        f[11] = "岩";
        f[12] = "１";
        f[14] = "0";
        f[15] = "0";
        f[16] = "9";
        f[17] = "9";
    }
    // Writes the main work file: each block's fields and, for a boring, its
    // log; the rows from 0 while they have a distance.
    void WriteMain() {
        std::string text;
        AppendLine(text, "$$_ZKOLVZ100");
        for (size_t row = 0; row < rows_.size() && !rows_[row][1].empty(); ++row) {
            AppendLine(text, "$$Z" + std::to_string(row));
            for (int f = 1; f <= 53; ++f) AppendLine(text, rows_[row][f]);
            if (!rows_[row][2].empty()) text += EmbeddedLogText(logs_);
        }
        AppendLine(text, "$$Z END");
        RecordingSink sink;
        ASSERT_TRUE(WriteMainWorkFile(state_, state_.Work, text, sink));
    }
    std::vector<DrawRecord> Draw(int dpi = 96) {
        WriteMain();
        RecordingDevice dc(dpi, dpi);
        SetSectionDevice(st_, state_, dpi, dpi);
        DrawSection(dc, state_, st_, context_);
        return dc.Records();
    }
    // The outlines drawn with the frame pen (5-point polylines), in order.
    std::vector<DrawRecord> Frames(const std::vector<DrawRecord>& records) const {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : records) {
            if (r.kind == RecordKind::Polyline && r.points.size() == 5 &&
                r.pen.color == 0 && r.pen.width == state_.System.FrameLineWidth) {
                out.push_back(r);
            }
        }
        return out;
    }
    std::vector<DrawRecord> Texts(const std::vector<DrawRecord>& records) const {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : records) {
            if (r.kind == RecordKind::Text) out.push_back(r);
        }
        return out;
    }
    // The rows as the main work file holds them, for what reads the table
    // before a drawing (the print plan).
    void FillBorings() {
        for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
            for (int f = 1; f <= 53; ++f) state_.Borings.At(row, f) = rows_[row][f];
        }
    }
    // The box a text record covers, by the recording device's metrics (half
    // the font's height a byte).
    static DevRect TextBox(const DrawRecord& r) {
        const int h = r.font.height;
        const int w = static_cast<int>(r.text.size()) * h / 2;
        const DevPoint p = r.points[0];
        const int horizontal = r.align & kAlignCenter;
        const int left = horizontal == kAlignCenter ? p.x - w / 2
                         : horizontal == kAlignRight ? p.x - w
                                                     : p.x;
        const int top = (r.align & kAlignBottom) ? p.y - h : p.y;
        return DevRect{left, top, left + w, top + h};
    }
    // The corners of a text record turned by its escapement (degrees x 10,
    // counter-clockwise), by the recording device's metrics.
    static std::vector<std::pair<double, double>> TextCorners(const DrawRecord& r) {
        const double h = r.font.height;
        const double w = static_cast<double>(r.text.size()) * h / 2;
        const double a = r.font.escapement / 10.0 * 3.14159265358979 / 180;
        const double ax = std::cos(a), ay = -std::sin(a);  // along the text
        const double ux = -std::sin(a), uy = -std::cos(a);  // towards its top
        const int horizontal = r.align & kAlignCenter;
        const double from = horizontal == kAlignCenter ? -w / 2 : horizontal == kAlignRight ? -w : 0;
        const int vertical = r.align & (kAlignBottom | kAlignBaseline);
        const double low = vertical == kAlignBottom ? 0 : vertical == kAlignBaseline ? -h / 4 : -h;
        std::vector<std::pair<double, double>> corners;
        for (const double along : {from, from + w}) {
            for (const double up : {low, low + h}) {
                corners.emplace_back(r.points[0].x + along * ax + up * ux,
                                     r.points[0].y + along * ay + up * uy);
            }
        }
        return corners;
    }
    static bool Meet(const DevRect& a, const DevRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    static DevRect BoxOf(const DrawRecord& r) {
        DevRect box{r.points[0].x, r.points[0].y, r.points[0].x, r.points[0].y};
        for (const DevPoint& p : r.points) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
        }
        return box;
    }
    static std::vector<DrawRecord> RecordsOf(const std::vector<DrawRecord>& records,
                                             RecordKind kind) {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : records) {
            if (r.kind == kind) out.push_back(r);
        }
        return out;
    }
    const DrawRecord* TextOf(const std::vector<DrawRecord>& records, const std::string& text) {
        for (const DrawRecord& r : records) {
            if (r.kind == RecordKind::Text && r.text == text) return &r;
        }
        return nullptr;
    }

    TempDir folder_;  // the work files of this case alone
    SectionState state_;
    SectionLogTables logs_;
    SectionTransform st_;
    SectionDrawContext context_;
    FigureExtent figure_;
    std::array<std::array<std::string, 54>, 4> rows_{};
};

TEST_F(RendererTest, FrameRowColumnAndRockClassTouch) {
    const std::vector<DrawRecord> frames = Frames(Draw());
    ASSERT_EQ(frames.size(), 3u);
    const auto mm = [&](double paperMm) { return 100 + st_.PaperMmToSectionX(paperMm); };
    // Flag position 0: the column's left edge lies on the boring.
    EXPECT_EQ(frames[0].points[0].x, st_.XToDevice(100));
    EXPECT_EQ(frames[0].points[1].x, st_.XToDevice(mm(7.4)));
    EXPECT_EQ(frames[1].points[0].x, st_.XToDevice(mm(7.4))) << "no gap between column and rock class";
    EXPECT_EQ(frames[1].points[1].x, st_.XToDevice(mm(17.4)));
    EXPECT_EQ(frames[2].points[0].x, st_.XToDevice(mm(18.3))) << "a gap before graph 1";
    EXPECT_EQ(frames[0].points[0].y, st_.YToDevice(-8));
    EXPECT_EQ(frames[0].points[2].y, st_.YToDevice(7));
}

// The embedded copy of a section file keeps an alternation as one name; the
// column shows both soils side by side, each with its own pattern.
TEST_F(RendererTest, AlternatingLayerOfTheEmbeddedCopyDrawsBothSoils) {
    state_.GeoNames.Append(0, 1, GeoNameEntry{"砂", "S", 200, 0});
    state_.GeoNames.Append(0, 1, GeoNameEntry{"粘土", "C", 600, 0});
    logs_.Layers.At(1, 1) = "15.00";
    logs_.Layers.At(1, 2) = "砂・粘土互層";
    std::vector<std::pair<int, double>> elements;
    context_.OnPatternElement = [&](int code, double x1, double, double, int) {
        elements.emplace_back(code, x1);
    };
    Draw();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].first, 200);
    EXPECT_EQ(elements[1].first, 600);
    // The first soil takes 49 per cent of the column from its left edge.
    EXPECT_DOUBLE_EQ(elements[0].second, 100);
    EXPECT_NEAR(elements[1].second, 100 + 0.49 * st_.PaperMmToSectionX(7.4), 1e-9);
}

// Sample and in-situ marks go beside the edge their position names; an
// empty position reads as 0 (the column's left edge), one outside 0..7
// draws none.
TEST_F(RendererTest, AnEmptyMarkPositionIsTheColumnsLeftEdge) {
    logs_.Samples.At(1, 1) = "2.00";
    logs_.Samples.At(1, 2) = "3.00";
    logs_.Insitu.At(1, 1) = "4.00";
    logs_.Insitu.At(1, 2) = "5.00";
    logs_.Insitu.At(1, 6) = "P";
    logs_.Insitu.At(1, 8) = "1";
    for (const int field : {16, 17}) {
        SCOPED_TRACE(field);
        rows_[1][field] = "0";
        const std::vector<DrawRecord> atZero = Draw();
        rows_[1][field] = "";
        const std::vector<DrawRecord> empty = Draw();
        rows_[1][field] = "9";
        const std::vector<DrawRecord> none = Draw();
        EXPECT_EQ(empty.size(), atZero.size());
        EXPECT_LT(none.size(), atZero.size());
    }
}

TEST_F(RendererTest, FlagPositionThreePutsTheFramesLeftOfTheBoring) {
    rows_[1][14] = "3";
    const std::vector<DrawRecord> frames = Frames(Draw());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1].points[1].x, st_.XToDevice(100)) << "rock class's right edge on the boring";
    EXPECT_LT(frames[0].points[0].x, st_.XToDevice(100));
    EXPECT_GT(frames[2].points[0].x, st_.XToDevice(100));
}

TEST_F(RendererTest, FlagTextsAndReversal) {
    const std::vector<DrawRecord> plain = Draw();
    const DrawRecord* no = TextOf(plain, " No.B-1　");
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->align, kAlignLeft | kAlignBottom);
    EXPECT_EQ(no->font.escapement, 300);
    EXPECT_NE(TextOf(plain, " 　： 8.00m　"), nullptr);
    EXPECT_NE(TextOf(plain, " Ｄep：15.00m　"), nullptr);

    rows_[1][15] = "1";
    const std::vector<DrawRecord> reversed = Draw();
    const DrawRecord* rno = TextOf(reversed, " No.B-1　");
    ASSERT_NE(rno, nullptr);
    EXPECT_EQ(rno->align, kAlignRight | kAlignBottom);
    EXPECT_EQ(rno->font.escapement, 3300);
    // The flag line runs to the left of the pole.
    const int pole = st_.XToDevice(100);
    bool leftFlag = false;
    for (const DrawRecord& r : reversed) {
        if (r.kind == RecordKind::Line && r.points[0].x == pole && r.points[1].x < pole &&
            r.points[1].y < r.points[0].y) {
            leftFlag = true;
        }
    }
    EXPECT_TRUE(leftFlag);
}

// A boring placed on the ruler at 0 m with its column left of its distance
// (flag on the column's right edge): the ruler, its labels and its title
// stand left of the column and the marks beside it, clear of the frames and
// the graph's caption, and the elevation lines start at the ruler.
TEST_F(RendererTest, ARulerStandsClearOfABoringOnIt) {
    state_.Line.RulerTitle = "T.P.(m)";
    state_.System.ElevLineWidth = 1;
    Boring(1, "0");
    rows_[1][14] = "1";
    rows_[1][16] = "0";  // sample marks left of the column
    rows_[1][28] = "N値";
    rows_[1][29] = "0";
    rows_[1][30] = "50";
    rows_[1][31] = "10";
    logs_.Samples.At(1, 1) = "2.00";
    logs_.Samples.At(1, 2) = "3.00";
    const std::vector<DrawRecord> records = Draw();
    std::vector<DevRect> boring;
    for (const DrawRecord& r : Frames(records)) boring.push_back(BoxOf(r));
    ASSERT_GE(boring.size(), 3u);
    const DrawRecord* caption = TextOf(records, "N値");
    ASSERT_NE(caption, nullptr);
    boring.push_back(TextBox(*caption));
    int leftmost = boring[0].left;
    for (const DevRect& r : boring) leftmost = std::min(leftmost, r.left);
    // The sample mark (a filled rectangle) left of the column.
    for (const DrawRecord& r : records) {
        if (r.kind == RecordKind::Rectangle) leftmost = std::min(leftmost, r.rect.left);
    }

    // Row 0's labels, right-aligned, and its title, the first one drawn.
    int rulerTexts = 0;
    bool titled = false;
    for (const DrawRecord& r : Texts(records)) {
        const bool label = r.align == (kAlignRight | kAlignTop);
        const bool title = r.text == "T.P.(m)" && !titled;
        if (!label && !title) continue;
        titled = titled || title;
        ++rulerTexts;
        const DevRect box = TextBox(r);
        EXPECT_LT(box.right, leftmost) << r.text;
        for (const DevRect& part : boring) EXPECT_FALSE(Meet(box, part)) << r.text;
    }
    EXPECT_EQ(rulerTexts, 7 + 1);  // 10 to -20 by 5, and the title
    ASSERT_LT(figure_.FirstDistance, 0);
    EXPECT_LT(st_.XToDevice(10 * figure_.FirstDistance), leftmost);
    // The elevation line at 10 m (above the ground) runs from the ruler.
    bool fromTheRuler = false;
    for (const DrawRecord& r : records) {
        fromTheRuler = fromTheRuler || (r.kind == RecordKind::Line && r.pen.color == 0x808080u &&
                                        r.points[0].y == st_.YToDevice(-10) &&
                                        r.points[0].x == st_.XToDevice(10 * figure_.FirstDistance));
    }
    EXPECT_TRUE(fromTheRuler);
}

// At 1:500 a column left of its boring at 0 m reaches 4.15 m before it,
// past a page start of -2 m: the print starts before it, so that the column
// and the ruler beside it lie whole on the first page.
TEST_F(RendererTest, AFigureBeginningBeforeThePageStartIsPrintedWhole) {
    state_.Line.DistanceScale = 500;
    state_.Line.DepthScale = 500;
    state_.Line.DistancePerPage = 95;
    state_.Line.DepthPerPage = 100;
    Boring(1, "0");
    rows_[1][14] = "1";
    FillBorings();
    WriteMain();
    const SectionPrintPlan plan = PlanSectionPrint(state_, state_.Line);
    EXPECT_LE(plan.firstLeft, -5);
    EXPECT_EQ(plan.columns, 1);
    RecordingDevice dc(96, 96);
    DrawPrintedSectionPage(dc, state_, plan, 1, context_);
    DevRect page{};
    bool clipped = false;
    for (const DrawRecord& r : dc.Records()) {
        if (r.kind == RecordKind::Clip && !clipped) {
            page = r.rect;
            clipped = true;
        }
    }
    ASSERT_TRUE(clipped);
    int frames = 0;
    for (const DrawRecord& r : Frames(dc.Records())) {
        ++frames;
        EXPECT_GE(BoxOf(r).left, page.left);
        EXPECT_LE(BoxOf(r).right, page.right);
    }
    EXPECT_EQ(frames, 3);
    for (const DrawRecord& r : Texts(dc.Records())) {
        if (r.align == (kAlignRight | kAlignTop)) {
            EXPECT_GE(TextBox(r).left, page.left) << r.text;
        }
    }
}

// The top of a text's cell as the recording device measures it (half the
// font's height a byte), turned by its font about its reference point.
double TurnedTextTop(const DrawRecord& r) {
    const double h = r.font.height;
    const double w = static_cast<double>(r.text.size()) * h / 2;
    const int horizontal = r.align & kAlignCenter;
    const double left = horizontal == kAlignCenter ? -w / 2 : horizontal == kAlignRight ? -w : 0;
    const double top = (r.align & kAlignBottom) ? -h : 0;
    const double a = r.font.escapement / 10.0 * 3.14159265358979 / 180;
    double highest = 0;
    bool first = true;
    for (const double x : {left, left + w}) {
        for (const double y : {top, top + h}) {
            const double turned = r.points[0].y - x * std::sin(a) + y * std::cos(a);
            highest = first ? turned : std::min(highest, turned);
            first = false;
        }
    }
    return highest;
}

// Placing the logs leaves 5 m above the ruler's top. At 1:300 and 1:500 a
// boring's flag with its texts and the captions over its graph reach higher
// above the ground: the first printed page starts above them, so that
// nothing of the boring lies above the page's top; at 1:100 the 5 m hold it.
TEST_F(RendererTest, TheFirstPrintedPageHoldsTheFlagWhole) {
    rows_[1][28] = "N";  // a caption over the graph
    for (const int scale : {100, 300, 500}) {
        SCOPED_TRACE(scale);
        state_.Line.DistanceScale = scale;
        state_.Line.DepthScale = scale;
        state_.Line.DistancePerPage = 40 * scale / 100;
        state_.Line.DepthPerPage = 30 * scale / 100;
        state_.Line.FigureTopElevation = state_.Line.RulerTop + 5;
        FillBorings();
        WriteMain();
        const SectionPrintPlan plan = PlanSectionPrint(state_, state_.Line);
        if (scale == 100) {
            EXPECT_DOUBLE_EQ(plan.TopOf(1), 15);
        } else {
            EXPECT_GT(plan.TopOf(1), 15);
        }
        RecordingDevice dc(96, 96);
        DrawPrintedSectionPage(dc, state_, plan, 1, context_);
        const std::vector<DrawRecord>& records = dc.Records();
        const auto clip = std::find_if(records.begin(), records.end(),
                                       [](const DrawRecord& r) { return r.kind == RecordKind::Clip; });
        ASSERT_NE(clip, records.end());
        const int pageTop = clip->rect.top;
        int flagTexts = 0;
        for (const DrawRecord& r : records) {
            if (r.kind == RecordKind::Text) {
                EXPECT_GE(TurnedTextTop(r), pageTop) << r.text;
                flagTexts += r.font.escapement != 0;
            } else if (r.kind == RecordKind::Line || r.kind == RecordKind::Polyline) {
                EXPECT_GE(BoxOf(r).top, pageTop);
            }
        }
        EXPECT_EQ(flagTexts, 3);
        // The drawing tells the move commands how high the figure reaches.
        EXPECT_TRUE(figure_.HasTop);
        EXPECT_NEAR(figure_.Top, plan.figureTop, 1e-9);
    }
    // Rulers alone give no such top.
    rows_[1][2].clear();
    Draw();
    EXPECT_FALSE(figure_.HasTop);
}

// A title note above the flags is the figure's top: the window's keys and
// the move commands go up to it, as the print's first band starts there.
// Without a boring the note alone gives the top.
TEST_F(RendererTest, ANoteAboveTheFlagsIsTheFiguresTop) {
    state_.Notes[1] = TitleNote{100, -40, "note", "1"};
    FillBorings();
    Draw();
    const SectionPrintPlan plan = PlanSectionPrint(state_, state_.Line);
    EXPECT_TRUE(figure_.HasTop);
    EXPECT_DOUBLE_EQ(figure_.Top, 40);
    EXPECT_DOUBLE_EQ(plan.figureTop, 40);
    EXPECT_DOUBLE_EQ(plan.firstTop, 40);
    rows_[1][2].clear();
    Draw();
    EXPECT_TRUE(figure_.HasTop);
    EXPECT_DOUBLE_EQ(figure_.Top, 40);
}

// N values written outside the graph (at its far side) are part of what a
// boring draws: at 1:300 "50/210" and "50/140" reach 2.86 m beyond the
// graph. Left of a first boring whose graph is reversed, the ruler beside it
// moves clear of them and the print starts before them; right of a last
// boring whose flag is reversed (its texts then stand left of it), the page
// they reach past the boring's frames is printed.
TEST_F(RendererTest, NValuesOutsideTheGraphArePartOfTheBoring) {
    state_.System.NValueTextPos = 4;
    state_.Line.DistanceScale = 300;
    state_.Line.DepthScale = 300;
    state_.Line.DistancePerPage = 64;
    state_.Line.DepthPerPage = 90;
    logs_.NValues.At(1, 1) = "2.00";
    logs_.NValues.At(1, 2) = "50/21";
    logs_.NValues.At(2, 1) = "5.00";
    logs_.NValues.At(2, 2) = "50/14";
    // Graph 1 alone, its left (flag position 4) or right edge (5) on the boring.
    const auto graph = [&](int row, const char* distance, const char* flagPosition,
                           const char* flagReversed, const char* graphReversed) {
        Boring(row, distance);
        rows_[row][10] = "１";
        rows_[row][11] = "";
        rows_[row][12] = "";
        rows_[row][14] = flagPosition;
        rows_[row][15] = flagReversed;
        rows_[row][18] = graphReversed;
        rows_[row][19] = "N値";
        rows_[row][23] = "50";
    };
    const auto isFigure = [](const DrawRecord& r) {
        return r.text == "50/210" || r.text == "50/140";
    };

    rows_ = {};
    Row(0, "0");
    graph(1, "0", "4", "0", "1");
    Row(2, "30");
    FillBorings();
    WriteMain();
    SectionPrintPlan plan = PlanSectionPrint(state_, state_.Line);
    EXPECT_LT(plan.firstLeft, -2);
    // Measuring the borings is no drawing: the maxima that tell the log-files
    // command whether to set the ruler up stay as no drawing has left them.
    EXPECT_EQ(state_.SectionMaxElevation, 0);
    EXPECT_EQ(state_.SectionMaxBottom, 0);
    RecordingDevice dc(96, 96);
    DrawPrintedSectionPage(dc, state_, plan, 1, context_);
    const auto clip = std::find_if(dc.Records().begin(), dc.Records().end(),
                                   [](const DrawRecord& r) { return r.kind == RecordKind::Clip; });
    ASSERT_NE(clip, dc.Records().end());
    std::vector<DevRect> figures;
    std::vector<DevRect> labels;
    for (const DrawRecord& r : Texts(dc.Records())) {
        if (isFigure(r)) {
            figures.push_back(TextBox(r));
        } else if (r.align == (kAlignRight | kAlignTop)) {
            labels.push_back(TextBox(r));
        }
    }
    ASSERT_EQ(figures.size(), 2u);
    ASSERT_EQ(labels.size(), 7u);
    for (const DevRect& figure : figures) {
        EXPECT_GE(figure.left, clip->rect.left);
        for (const DevRect& label : labels) EXPECT_FALSE(Meet(label, figure));
    }

    // The boring's frames end 0.2 m before the first page's edge at 62 m,
    // its figures 1.66 m after it.
    rows_ = {};
    Row(0, "0");
    graph(1, "60.80", "5", "1", "0");
    FillBorings();
    WriteMain();
    plan = PlanSectionPrint(state_, state_.Line);
    EXPECT_DOUBLE_EQ(plan.firstLeft, -2);
    EXPECT_EQ(plan.columns, 2);
}

TEST_F(RendererTest, ScaleFiguresWithANegativeStepAndReversal) {
    rows_[1][29] = "50";
    rows_[1][30] = "0";
    rows_[1][31] = "10";
    std::vector<DrawRecord> texts = Texts(Draw());
    std::vector<std::pair<int, std::string>> figures;
    for (const DrawRecord& r : texts) {
        if (r.align == (kAlignCenter | kAlignBottom) && r.text != "") figures.push_back({r.points[0].x, r.text});
    }
    std::sort(figures.begin(), figures.end());
    std::vector<std::string> order;
    for (const auto& f : figures) order.push_back(f.second);
    EXPECT_EQ(order, (std::vector<std::string>{"50", "40", "30", "20", "10", " 0"}));

    rows_[1][18] = "1";  // graph 1 reversed: from the right edge, "%d"
    texts = Texts(Draw());
    figures.clear();
    for (const DrawRecord& r : texts) {
        if (r.align == (kAlignCenter | kAlignBottom) && r.text != "") figures.push_back({r.points[0].x, r.text});
    }
    std::sort(figures.begin(), figures.end());
    order.clear();
    for (const auto& f : figures) order.push_back(f.second);
    EXPECT_EQ(order, (std::vector<std::string>{"0", "10", "20", "30", "40", "50"}));
}

// The Swedish scale of the first graph's second line: "0" at the frame's
// edge, then its figures up to the curve's maximum (200, 400 or 800; any
// other value is 800), and a grid line at each figure below the maximum.
TEST_F(RendererTest, SwedishScaleFiguresUpToItsMaximum) {
    const struct {
        const char* maximum;
        std::vector<std::string> figures;
    } cases[] = {
        {"200", {"0", "0", "100", "200"}},
        {"400", {"0", "0", "100", "200", "400"}},
        {"800", {"0", "0", "100", "200", "400", "800"}},
        {"300", {"0", "0", "100", "200", "400", "800"}},
    };
    for (const auto& c : cases) {
        rows_[1][32] = "WswNsw";
        rows_[1][34] = c.maximum;
        const std::vector<DrawRecord> records = Draw();
        std::vector<std::pair<int, std::string>> figures;
        for (const DrawRecord& r : Texts(records)) {
            if (r.align == (kAlignCenter | kAlignBottom)) figures.push_back({r.points[0].x, r.text});
        }
        std::sort(figures.begin(), figures.end());
        std::vector<std::string> order;
        for (const auto& f : figures) order.push_back(f.second);
        EXPECT_EQ(order, c.figures) << c.maximum;
        // The grid: one line from the top to the bottom of the boring at
        // every figure but the last.
        int grid = 0;
        for (const DrawRecord& r : records) {
            if (r.kind == RecordKind::Line && r.points[0].x == r.points[1].x &&
                r.pen.width == state_.System.Graph1GridWidth && r.pen.color != 0) {
                ++grid;
            }
        }
        EXPECT_EQ(grid, static_cast<int>(c.figures.size()) - 2) << c.maximum;
    }
}

// The first graph's grid: a line every given percent of the frame, none on
// the frame's right edge, and no more than 100 however fine.
TEST_F(RendererTest, GraphGridLinesEveryPercentUpToAHundred) {
    const struct {
        const char* percent;
        int lines;
    } cases[] = {{"20", 4}, {"30", 3}, {"1", 99}, {"0.99", 100}, {"0.5", 100}, {"0", 0}};
    for (const auto& c : cases) {
        rows_[1][27] = c.percent;
        int grid = 0;
        for (const DrawRecord& r : Draw()) {
            if (r.kind == RecordKind::Line && r.points[0].x == r.points[1].x &&
                r.pen.width == state_.System.Graph1GridWidth && r.pen.color != 0) {
                ++grid;
            }
        }
        EXPECT_EQ(grid, c.lines) << c.percent;
    }
}

// In colour mode 1 each graph's grid is drawn in its own style (0 solid, 1
// dotted, 2 dashed), otherwise solid: at 50 % one line in the middle of
// graph 1 (118.3 to 138.3) and of graph 2 (139.2 to 159.2).
TEST_F(RendererTest, EachGraphsGridInItsOwnStyle) {
    rows_[1][13] = "２";
    rows_[1][27] = "50";
    rows_[1][45] = "50";
    const struct {
        int colorMode, style1, style2;
        int pen1, pen2;
    } cases[] = {{1, 0, 1, kPenSolid, kPenDot},
                 {1, 2, 0, kPenDash, kPenSolid},
                 {1, 1, 2, kPenDot, kPenDash},
                 {0, 1, 2, kPenSolid, kPenSolid}};
    for (const auto& c : cases) {
        state_.System.ColorMode = c.colorMode;
        state_.System.Graph1GridStyle = c.style1;
        state_.System.Graph2GridStyle = c.style2;
        std::vector<int> pens;
        for (const DrawRecord& r : Draw()) {
            const bool grid = r.kind == RecordKind::Line && r.points[0].x == r.points[1].x &&
                              (r.points[0].x == st_.XToDevice(128.3) || r.points[0].x == st_.XToDevice(149.2));
            if (grid) pens.push_back(r.pen.style);
        }
        EXPECT_EQ(pens, (std::vector<int>{c.pen1, c.pen2}))
            << c.colorMode << ": " << c.style1 << " " << c.style2;
    }
}

TEST_F(RendererTest, PrintedPageThreeStartsAtSixtyEightMetres) {
    state_.Line.DistanceOverlap = 5;
    state_.Borings.At(0, 1) = "0";
    state_.Borings.At(1, 1) = "150";
    const SectionPrintPlan plan = PlanSectionPrint(state_, state_.Line);
    state_.PrintingFlag = 1;
    state_.CurrentPage = 3;
    state_.PrintedLeft = plan.LeftOf(3);
    state_.PrintedTop = plan.TopOf(3);
    const SectionPageRect page = CurrentPageRect(state_, context_.Window);
    EXPECT_DOUBLE_EQ(page.X0, 680);
    EXPECT_DOUBLE_EQ(page.X1, 1080);
    EXPECT_DOUBLE_EQ(page.Ytop, -12);
    const std::vector<DrawRecord> records = Draw();
    EXPECT_DOUBLE_EQ(st_.XOrigin, -680);
    // No cyan page frame on paper.
    for (const DrawRecord& r : records) EXPECT_NE(r.pen.color, 0xFFFF00u);
    state_.PrintingFlag = 0;
}

TEST_F(RendererTest, ScreenPageFrameAndTheDragShortCut) {
    std::vector<DrawRecord> records = Draw();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].pen.color, 0xFFFF00u);
    state_.MouseEditMode = 13;
    context_.ButtonHeld = true;
    context_.DragX = 50;
    context_.DragY = 0;
    records = Draw();
    ASSERT_EQ(records.size(), 4u) << "the frame, the two strokes of the cross, the clip reset";
    EXPECT_EQ(records[1].pen.color, 0x808080u);
    EXPECT_EQ(records[2].pen.color, 0x808080u);
    // Printing ignores the edit mode and leaves it as it was.
    state_.PrintingFlag = 1;
    records = Draw();
    EXPECT_GT(records.size(), 3u);
    EXPECT_EQ(state_.MouseEditMode, 13);
    state_.PrintingFlag = 0;
}

TEST_F(RendererTest, RulersAndElevationLinesLeaveTheBodiesOut) {
    state_.System.ElevLineWidth = 1;
    state_.System.ElevLineAcrossGraphs = 1;
    const std::vector<DrawRecord> records = Draw();
    // Ruler labels: row 0 right-aligned, the trailing row left-aligned, "%2d".
    const DrawRecord* top0 = TextOf(records, "10");
    ASSERT_NE(top0, nullptr);
    EXPECT_EQ(top0->align, kAlignRight | kAlignTop);
    EXPECT_NE(TextOf(records, "-20"), nullptr);
    EXPECT_NE(TextOf(records, " 0"), nullptr);
    // Both rulers stand from the ruler's top to its bottom.
    for (double x : {0.0, 300.0}) {
        bool ruler = false;
        for (const DrawRecord& r : records) {
            ruler = ruler || (r.kind == RecordKind::Line && r.points[0].x == st_.XToDevice(x) &&
                              r.points[1].x == r.points[0].x &&
                              r.points[0].y == st_.YToDevice(-10) &&
                              r.points[1].y == st_.YToDevice(20));
        }
        EXPECT_TRUE(ruler) << x;
    }
    // The line at elevation 0 (inside the boring's body) is cut at the column.
    const int y = st_.YToDevice(0);
    std::vector<DrawRecord> at0;
    for (const DrawRecord& r : records) {
        if (r.kind == RecordKind::Line && r.points[0].y == y && r.points[1].y == y &&
            r.pen.color == 0x808080u) {
            at0.push_back(r);
        }
    }
    ASSERT_EQ(at0.size(), 2u);
    EXPECT_EQ(at0[0].points[0].x, st_.XToDevice(0));
    EXPECT_EQ(at0[0].points[1].x, st_.XToDevice(100));
    EXPECT_EQ(at0[1].points[1].x, st_.XToDevice(300));
    // Above the ground (elevation 10) the line runs through.
    int through = 0;
    for (const DrawRecord& r : records) {
        if (r.kind == RecordKind::Line && r.points[0].y == st_.YToDevice(-10) &&
            r.pen.color == 0x808080u) {
            ++through;
        }
    }
    EXPECT_EQ(through, 1);
    EXPECT_DOUBLE_EQ(state_.SectionMaxElevation, 8);
    EXPECT_DOUBLE_EQ(state_.SectionMaxBottom, 7);
    EXPECT_DOUBLE_EQ(figure_.LastDistance, 30);
    EXPECT_DOUBLE_EQ(figure_.FirstDistance, 0);
    EXPECT_DOUBLE_EQ(figure_.LastDistanceForPaging, 30);
}

// What a boring takes in the figure (the reach the print plan and the rulers
// go by) holds everything its drawing puts on the page: frames, captions and
// scale figures, the flag and its turned texts, the sample and in-situ marks
// and the water mark, on either side of the frames and with the flag either
// way, and the N values written outside the graph on either side.
TEST_F(RendererTest, ABoringsPartHoldsAllItDraws) {
    state_.System.RqdValueShown = 1;
    state_.System.InsituPatternRange = 1;
    logs_.NValues.At(1, 1) = "2.00";
    logs_.NValues.At(1, 2) = "50/10";
    logs_.NValues.At(2, 1) = "4.00";
    logs_.NValues.At(2, 2) = "0/45";
    logs_.CoreRqd.At(1, 1) = "3.00";
    logs_.CoreRqd.At(1, 3) = "95";
    logs_.Samples.At(1, 1) = "1.00";
    logs_.Samples.At(1, 2) = "2.00";
    const char* insitu[][8] = {{"5.00", "6.00", "", "", "1", "ＰＭ", "0", "1"},
                               {"8.00", "9.00", "", "", "2", "LLT", "2", "1"}};
    for (int r = 0; r < 2; ++r) {
        for (int f = 0; f < 8; ++f) logs_.Insitu.At(r + 1, f + 1) = insitu[r][f];
    }
    state_.System.ElevLineWidth = 0;
    const struct {
        const char* flag;
        const char* reversed;
        const char* sample;
        const char* insitu;
        const char* water;
        int flagAngle, flagHeight, flagLength;
        int nValueTextPos = 2;  // the N values at the graph's far side, inside
        const char* graphReversed = "0";
        std::array<const char*, 4> frames{"柱", "岩", "１", "２"};
    } cases[] = {
        {"0", "0", "0", "1", "0.5", 30, 18, 25},
        {"3", "1", "2", "7", "3.20", 30, 18, 25},
        {"7", "0", "6", "4", "4.90", 30, 18, 25},
        {"1", "1", "5", "0", "5.10", 30, 18, 25},
        // A short flag line, below the first text's far end; the in-situ
        // symbols outside the column's left edge.
        {"0", "0", "9", "0", "0.5", 30, 18, 10},
        // A low level flag: the graphs' captions stand highest.
        {"7", "0", "9", "9", "0.5", 0, 5, 10},
        // The N values written outside graph 1, beyond every frame: right of
        // it at its far side (the last frame, the flag's texts turned to the
        // left), left of it at the far side of it reversed and at its zero
        // side (the first frame).
        {"0", "1", "9", "9", "0.5", 30, 18, 25, 4, "0", {"柱", "岩", "１", ""}},
        {"4", "0", "9", "9", "0.5", 30, 18, 25, 4, "1", {"１", "柱", "岩", ""}},
        {"4", "0", "9", "9", "0.5", 30, 18, 25, 3, "0", {"１", "柱", "岩", ""}},
    };
    for (const auto& c : cases) {
        state_.System.NValueTextPos = c.nValueTextPos;
        state_.System.FlagAngle = c.flagAngle;
        state_.System.FlagHeight = c.flagHeight;
        state_.System.FlagLength = c.flagLength;
        rows_ = {};
        Boring(0, "10");
        std::array<std::string, 54>& f = rows_[0];
        f[4] = c.water;
        f[5] = "-2.00";
        f[13] = "２";
        f[14] = c.flag;
        f[15] = c.reversed;
        f[16] = c.sample;
        f[17] = c.insitu;
        const char* graphs[][2] = {{"19", "N値"},        {"23", "50"},  {"28", "N値（回／30cm）"},
                                   {"29", "0"},          {"30", "50"},  {"31", "10"},
                                   {"20", "RQD"},        {"24", "100"}, {"32", "RQD (%)"},
                                   {"33", "0"},          {"34", "100"}, {"35", "20"},
                                   {"46", "Lu"},         {"47", "0"},   {"48", "10"},
                                   {"49", "2"},          {"50", "Nd 打撃回数"}};
        for (const auto& [field, text] : graphs) f[std::stoi(field)] = text;
        f[18] = c.graphReversed;
        for (int k = 0; k < 4; ++k) f[10 + k] = c.frames[k];
        const std::vector<DrawRecord> records = Draw();
        const SectionBox cover = BoringPart(state_, 0, st_, BoringDrawingBoxes(state_));
        ASSERT_FALSE(cover.empty);
        const DevRect box{st_.XToDevice(cover.left) - 1, st_.YToDevice(cover.top) - 1,
                          st_.XToDevice(cover.right) + 1, st_.YToDevice(cover.bottom) + 1};
        const auto inside = [&](double x, double y) {
            return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
        };
        const std::string trace =
            std::string("flag ") + c.flag + (c.reversed[0] == '1' ? " reversed" : "") + " at " +
            std::to_string(c.flagAngle) + " insitu " + c.insitu + " N values at " +
            std::to_string(c.nValueTextPos) + (c.graphReversed[0] == '1' ? " reversed" : "");
        int checked = 0;
        for (const DrawRecord& r : records) {
            if (r.pen.color == 0xFFFF00u && r.kind == RecordKind::Polyline) continue;  // the page
            std::vector<std::pair<double, double>> corners;
            switch (r.kind) {
                case RecordKind::Line:
                case RecordKind::Polyline:
                case RecordKind::Polygon:
                    for (const DevPoint& pt : r.points) corners.emplace_back(pt.x, pt.y);
                    break;
                case RecordKind::Rectangle:
                case RecordKind::Ellipse:
                case RecordKind::Arc:
                case RecordKind::TextInRect:
                    corners = {{r.rect.left, r.rect.top}, {r.rect.right, r.rect.bottom}};
                    break;
                case RecordKind::Text:
                    corners = TextCorners(r);
                    break;
                default:
                    continue;
            }
            ++checked;
            for (const auto& [x, y] : corners) {
                EXPECT_TRUE(inside(x, y)) << trace << ": " << static_cast<int>(r.kind) << " "
                                          << r.text << " at " << x << "," << y;
            }
        }
        EXPECT_GT(checked, 30) << trace;
    }
}

// Without a main work file only the page frame, the sketch and the title
// notes are drawn. A note stands with its top-left corner on its point, in
// the first notes font for font number 1 or less (or none) and in the second
// for 2; a note that lacks either coordinate, or has another font number, is
// not drawn.
// The elevation lines run from the first row to the last and leave out the
// body of every boring they pass (its frames when the lines do not cross the
// graphs): a body inside another leaves the line out to the outer body's
// end, and the body of a last boring that begins right of its distance (its
// flag names a frame it does not have) adds nothing beyond the last row.
TEST_F(RendererTest, ElevationLinesLeaveOutEveryBodyUpToTheLastRow) {
    state_.System.ElevLineWidth = 1;
    state_.System.ElevLineAcrossGraphs = 0;
    const auto frames = [&](int row, std::vector<const char*> names, const char* flag) {
        for (int k = 0; k < 4; ++k) rows_[row][10 + k] = k < static_cast<int>(names.size()) ? names[k] : "";
        rows_[row][14] = flag;
    };
    const struct {
        const char* name;
        std::function<void()> place;
        std::vector<std::pair<double, double>> segments;  // at elevation 0
    } cases[] = {
        {"a column inside a body",
         [&] {
             Boring(2, "11");
             frames(2, {"柱"}, "0");
             Row(3, "30");
         },
         {{0, 100}, {138.3, 300}}},
        {"the last boring right of its distance",
         [&] {
             frames(1, {"柱"}, "6");
             rows_[2] = {};
         },
         {{0, 100}}},
    };
    for (const auto& c : cases) {
        SetUp();
        rows_[3] = {};
        c.place();
        std::vector<std::pair<double, double>> segments;
        for (const DrawRecord& r : Draw()) {
            if (r.kind == RecordKind::Line && r.pen.color == 0x808080u &&
                r.points[0].y == st_.YToDevice(0) && r.points[1].y == r.points[0].y) {
                segments.emplace_back(st_.DeviceToX(r.points[0].x), st_.DeviceToX(r.points[1].x));
            }
        }
        ASSERT_EQ(segments.size(), c.segments.size()) << c.name;
        for (size_t i = 0; i < segments.size(); ++i) {
            EXPECT_NEAR(segments[i].first, c.segments[i].first, 0.3) << c.name;
            EXPECT_NEAR(segments[i].second, c.segments[i].second, 0.3) << c.name;
        }
    }
}

TEST_F(RendererTest, WithoutAMainWorkFileOnlyFrameSketchAndNotes) {
    state_.Fonts[1].Size = 9;
    state_.Fonts[6].Size = 14;
    state_.Fonts[6].Underline = 1;
    const struct {
        double x;
        double y;
        const char* font;
        int height;  // 0: not drawn
        bool underline;
    } cases[] = {
        {50, -5, "1", 12, false},   {60, -5, "2", 18, true},  {70, -5, "", 12, false},
        {80, -5, "0", 12, false},   {90, -5, "3", 0, false},  {100, kEmptyCoordinate, "1", 0, false},
        {kEmptyCoordinate, -5, "1", 0, false},                {110, -9998.9, "2", 18, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        state_.Notes[n] = TitleNote{c.x, c.y, "note " + std::to_string(n), c.font};
    }
    RecordingDevice dc;
    SetSectionDevice(st_, state_, 96, 96);
    DrawSection(dc, state_, st_, context_);
    const std::vector<DrawRecord> records = dc.Records();
    for (int k = 0; k < n; ++k) {
        const DrawRecord* text = TextOf(records, "note " + std::to_string(k + 1));
        if (cases[k].height == 0) {
            EXPECT_EQ(text, nullptr) << k + 1;
            continue;
        }
        ASSERT_NE(text, nullptr) << k + 1;
        EXPECT_EQ(text->font.height, cases[k].height) << k + 1;
        EXPECT_EQ(text->font.underline, cases[k].underline) << k + 1;
        EXPECT_EQ(text->align, kAlignLeft | kAlignTop) << k + 1;
        EXPECT_EQ(text->points[0].x, st_.XToDevice(cases[k].x)) << k + 1;
        EXPECT_EQ(text->points[0].y, st_.YToDevice(cases[k].y)) << k + 1;
    }
    for (const DrawRecord& r : records) {
        EXPECT_TRUE(r.kind == RecordKind::Text || r.kind == RecordKind::Polyline ||
                    r.kind == RecordKind::Clip || r.kind == RecordKind::ResetClip)
            << "only the frame and the notes";
    }
}

// The sketch points' markers and numbers are drawn on the screen in an edit
// mode, the numbers in the points' font (slot 7); a print made while the mode
// is on shows none of them.
TEST_F(RendererTest, EditMarkersOnTheScreenOnly) {
    state_.Fonts[7].Size = 12;
    state_.Points[1] = SketchPoint{50, -5};
    state_.MouseEditMode = 11;
    state_.CurrentPointNo = 1;
    const DrawRecord* number = nullptr;
    const std::vector<DrawRecord> screen = Draw();
    number = TextOf(screen, "1");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->font.height, 16);
    EXPECT_EQ(number->points[0].x, st_.XToDevice(50));
    EXPECT_FALSE(RecordsOf(screen, RecordKind::Ellipse).empty());

    state_.PrintingFlag = 1;
    const std::vector<DrawRecord> printed = Draw();
    state_.PrintingFlag = 0;
    EXPECT_EQ(TextOf(printed, "1"), nullptr);
    EXPECT_TRUE(RecordsOf(printed, RecordKind::Ellipse).empty());
    EXPECT_EQ(state_.MouseEditMode, 11);
}

// A placement whose main work file could not be written is drawn from the
// text kept for it, not from the older file left on disk.
TEST_F(RendererTest, AMainTextWhoseWriteFailedIsDrawnInsteadOfTheOlderFile) {
    WriteMain();
    const std::string older = ReadAll(state_.Work.Main);
    Boring(1, "20");
    const std::vector<DrawRecord> moved = Frames(Draw());
    ASSERT_EQ(moved.size(), 3u);
    state_.Unwritten.Main = ReadAll(state_.Work.Main);
    ASSERT_TRUE(WriteFileAtomically(state_.Work.Main, older));

    RecordingDevice dc(96, 96);
    SetSectionDevice(st_, state_, 96, 96);
    DrawSection(dc, state_, st_, context_);
    const std::vector<DrawRecord> frames = Frames(dc.Records());
    ASSERT_EQ(frames.size(), 3u);
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].points, moved[i].points);

    // Once the text is no longer kept (another section opened), the file on
    // disk is drawn again, though it has not changed since.
    state_.Unwritten.Main.reset();
    RecordingDevice again(96, 96);
    DrawSection(again, state_, st_, context_);
    const std::vector<DrawRecord> onDisk = Frames(again.Records());
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[0].points[0].x, st_.XToDevice(100));
}

// The main work file is read and its logs imported once per change of the
// section: a second drawing of the same section reads nothing again and
// draws the same; a write of the section, or a file changed from outside,
// is read by the next drawing.
TEST_F(RendererTest, TheSectionIsReadOncePerChange) {
    // Graph 2 with its second scale line, which reads the row's last field.
    const char* graph2[][2] = {{"13", "２"}, {"50", "Nd"}, {"51", "0"}, {"52", "50"}, {"53", "10"}};
    for (const auto& [field, text] : graph2) rows_[1][std::stoi(field)] = text;
    const std::vector<DrawRecord> first = Draw();
    ASSERT_NE(TextOf(first, "50"), nullptr) << "the second scale line's last figure";
    EXPECT_EQ(state_.Figure.Reads(), 1);
    RecordingDevice again(96, 96);
    DrawSection(again, state_, st_, context_);
    EXPECT_EQ(state_.Figure.Reads(), 1);
    ASSERT_EQ(again.Records().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again.Records()[i].points, first[i].points) << i;
        EXPECT_EQ(again.Records()[i].text, first[i].text) << i;
    }
    // The boring's rows and tables are those of the file after each drawing,
    // whatever was put in the table between them.
    state_.Borings.At(1, 3) = "changed";
    RecordingDevice third(96, 96);
    DrawSection(third, state_, st_, context_);
    EXPECT_EQ(state_.Borings.At(1, 3), "B-1");
    EXPECT_NE(TextOf(third.Records(), " No.B-1　"), nullptr);

    Boring(1, "20");
    const std::vector<DrawRecord> moved = Frames(Draw());
    EXPECT_EQ(state_.Figure.Reads(), 2);
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_NE(moved[0].points, Frames(first)[0].points);

    // Written by something else (a longer boring number), read again.
    std::string text = ReadAll(state_.Work.Main);
    const size_t at = text.find("\r\nB-1\r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "\r\nB-100\r\n");
    ASSERT_TRUE(WriteFileAtomically(state_.Work.Main, text));
    RecordingDevice outside(96, 96);
    DrawSection(outside, state_, st_, context_);
    EXPECT_EQ(state_.Figure.Reads(), 3);
    EXPECT_NE(TextOf(outside.Records(), " No.B-100　"), nullptr);
}

// A recording of a device that leaves out what the clip hides.
class LeavingOutRecording : public RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    bool LeavesOutWhatTheClipHides() const override { return true; }
};

// Where the device leaves out what the page's clip hides, a boring and a
// ruler that the page cannot show are not drawn at all; they still make the
// elevation lines reach them. A recording keeps everything.
TEST_F(RendererTest, RowsThePageCannotShowAreLeftOut) {
    state_.System.ElevLineWidth = 1;
    // Pages of 40 m from -2 m: the boring at 10 m and the ruler at 0 m on
    // the first, the ruler at 30 m on both.
    const auto frames = [&](double pageStart, bool leaveOut) {
        context_.Window.ScreenPageStart = pageStart;
        WriteMain();
        SetSectionDevice(st_, state_, 96, 96);
        std::unique_ptr<RecordingDevice> dc = leaveOut ? std::make_unique<LeavingOutRecording>(96, 96)
                                                       : std::make_unique<RecordingDevice>(96, 96);
        DrawSection(*dc, state_, st_, context_);
        return std::make_pair(Frames(dc->Records()).size(), TextOf(dc->Records(), "10") != nullptr);
    };
    EXPECT_EQ(frames(-2, true), std::make_pair(size_t{3}, true));
    EXPECT_EQ(frames(38, false), std::make_pair(size_t{3}, true));
    EXPECT_EQ(frames(38, true), std::make_pair(size_t{0}, false));
    // The elevation line at 10 m still runs from the ruler at 0 m to the one
    // at 30 m across the second page.
    bool across = false;
    context_.Window.ScreenPageStart = 38;
    LeavingOutRecording dc(96, 96);
    DrawSection(dc, state_, st_, context_);
    for (const DrawRecord& r : dc.Records()) {
        across = across || (r.kind == RecordKind::Line && r.pen.color == 0x808080u &&
                            r.points[0].y == st_.YToDevice(-10) &&
                            r.points[1].x == st_.XToDevice(300));
    }
    EXPECT_TRUE(across);
}

// A device may write a ruler's labels wider than half an em a byte: a ruler
// is still drawn when its labels, two ems of the ruler font wider, could
// reach the page, though its cover does not.
TEST_F(RendererTest, ARulerJustOffThePageIsDrawnWhereItsLabelsMayReach) {
    state_.Fonts[1].Size = 1;
    state_.Fonts[2].Size = 9;  // two ems: 6.35 mm of paper, 6.35 x units at 1:100
    // The page ends 5 x units (the 2 mm the pens may reach and 3) before the
    // ruler at 30 m.
    context_.Window.ScreenPageStart = -10.5;
    WriteMain();
    SetSectionDevice(st_, state_, 96, 96);
    LeavingOutRecording dc(96, 96);
    DrawSection(dc, state_, st_, context_);
    bool ruler = false;
    for (const DrawRecord& r : dc.Records()) {
        ruler = ruler || (r.kind == RecordKind::Line && r.points[0].x == st_.XToDevice(300) &&
                          r.points[1].x == r.points[0].x);
    }
    EXPECT_TRUE(ruler);
}

TEST_F(RendererTest, WaterMarkSidesFollowTheFlag) {
    rows_[1][4] = "1.5";  // right of the column, 0.5 mm off
    rows_[1][5] = "-2.00";
    const auto apexX = [&](const std::vector<DrawRecord>& records) {
        // The triangle's sides start at the apex on the level.
        const int y = st_.YToDevice(-8 + 2);
        for (const DrawRecord& r : records) {
            if (r.kind == RecordKind::Line && r.points[0].y == y && r.points[1].y < y) {
                return r.points[0].x;
            }
        }
        return -1;
    };
    const int right = apexX(Draw());
    EXPECT_EQ(right, st_.XToDevice(100 + st_.PaperMmToSectionX(7.4 + 0.5)));
    rows_[1][15] = "1";
    const int swapped = apexX(Draw());
    EXPECT_EQ(swapped, st_.XToDevice(100 - st_.PaperMmToSectionX(0.5)));
}

}  // namespace
