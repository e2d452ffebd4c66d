// The casing column, the in-situ test columns and the in-situ bars.
#include "kolv/sheet/casinginsitu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"

#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Records drawn while a clip of exactly `rect` was in force.
int RecordsInsideClip(const RecordingDevice& device, DevRect rect) {
    int count = 0;
    bool inside = false;
    for (const DrawRecord& r : device.Records()) {
        if (r.kind == RecordKind::Clip) {
            inside = r.rect == rect;
        } else if (r.kind == RecordKind::ResetClip) {
            inside = false;
        } else if (inside) {
            ++count;
        }
    }
    return count;
}

struct KindCase {
    const char* name;
    const char* kind;
    bool known;
    int pattern;
    bool plainPipe;
};

class CasingKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CasingKinds, AreTestedInTheirOrder) {
    const KindCase& c = GetParam();
    const CasingKind k = ClassifyCasingKind(c.kind);
    EXPECT_EQ(k.known, c.known);
    EXPECT_EQ(k.pattern, c.pattern);
    EXPECT_EQ(k.plainPipe, c.plainPipe);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CasingKinds,
    ::testing::Values(KindCase{"perforated", "有孔区間", true, 20100, false},
                      KindCase{"sealed", "遮水区間", true, 20200, false},
                      KindCase{"plain_pipe", "無孔区間", true, 0, true},
                      KindCase{"no_pipe", "保孔管なし", true, 0, false},
                      KindCase{"other", "その他", false, 0, false},
                      KindCase{"none_first", "なし区間", false, 0, false},
                      // After one character of two bytes, or only one byte.
                      KindCase{"none_after_one_character", "管なし", true, 0, false},
                      KindCase{"none_after_one_byte", "aなし", false, 0, false},
                      // 0x89 0x82 is one character; its second byte and the
                      // half-width katakana after it must not be read as "な".
                      KindCase{"none_across_a_character", "A\x89\x82\xC8\x82\xB5", false, 0,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CasingSheet : SheetFixture {
    int row;
    int sections = 0;
    CasingSheet() { row = AddColumn(2052, 10); }  // x 5..15
    void Section(const char* bottom, const char* kind) {
        ++sections;
        tables.CasingTable.At(sections, 1) = bottom;
        tables.CasingTable.At(sections, 2) = kind;
    }
};

TEST(CasingColumn, BoundariesAtBothEndsOfEverySection) {
    CasingSheet f;
    f.Section("1.00", "保孔管なし");
    f.Section("2.00", "その他");
    DrawCasingColumn(f.s, f.row, 0);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(0), f.Px(15), f.Py(0)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(1), f.Px(15), f.Py(1)), 2);  // shared: twice
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(15), f.Py(2)), 1);
    EXPECT_EQ(f.Lines().size(), 4u);
    EXPECT_TRUE(f.TextRecords().empty());
}

TEST(CasingColumn, AnEmptyDepthEndsTheColumn) {
    CasingSheet f;
    f.Section("1.00", "その他");
    f.Section("", "その他");
    f.Section("3.00", "その他");
    DrawCasingColumn(f.s, f.row, 0);
    EXPECT_EQ(f.Lines().size(), 2u);
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(3)).empty());
}

TEST(CasingColumn, PatternIsClippedToTheSectionOnThePage) {
    CasingSheet f;
    f.Section("18.00", "その他");
    f.Section("25.00", "有孔区間");
    DrawCasingColumn(f.s, f.row, 0);
    const DevRect clip{f.Px(5), f.Py(18), f.Px(14.9), f.Py(20)};
    EXPECT_GT(RecordsInsideClip(f.device, clip), 0);
    EXPECT_FALSE(f.device.HasClip());
    // The bottom at 25 m lies below the page: no line there.
    EXPECT_TRUE(f.HorizontalLinesAt(f.Py(25)).empty());
}

struct PlainPipeCase {
    const char* name;
    const char* top;
    const char* bottom;
    const char* option;
    bool text;
};

class PlainPipeText : public ::testing::TestWithParam<PlainPipeCase> {};

TEST_P(PlainPipeText, OnlyWithTheOptionAndLongerThanFourTenths) {
    const PlainPipeCase& c = GetParam();
    CasingSheet f;
    f.tables.TitleItems.at(101) = c.option;
    f.SetPage(std::floor(AtoF(c.top)));
    f.Section(c.top, "その他");
    f.Section(c.bottom, "無孔区間");
    DrawCasingColumn(f.s, f.row, 0);
    const DrawRecord* text = f.FindText("無孔");
    ASSERT_EQ(text != nullptr, c.text);
    if (text) {
        EXPECT_EQ(text->kind, RecordKind::TextInRect);
        EXPECT_EQ(text->rect.top, f.Py(AtoF(c.top)) + 1);
        EXPECT_EQ(text->rect.left, f.Px(5) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, PlainPipeText,
    // 4.40 - 4.00 and 1234.96 - 1234.56 come out a little over 0.4 in binary,
    // 1.40 - 1.00 a little under: all three are exactly 0.4 m and get no text.
    ::testing::Values(PlainPipeCase{"exactly_0_4", "1.00", "1.40", "1", false},
                      PlainPipeCase{"exactly_0_4_at_4_m", "4.00", "4.40", "1", false},
                      PlainPipeCase{"exactly_0_4_deep", "1234.56", "1234.96", "1", false},
                      PlainPipeCase{"0_41", "1.00", "1.41", "1", true},
                      PlainPipeCase{"0_41_at_4_m", "4.00", "4.41", "1", true},
                      PlainPipeCase{"option_empty", "1.00", "1.41", "", false},
                      PlainPipeCase{"option_zero", "1.00", "3.00", "0", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CasingColumn, PlainPipeTextOfASectionPastThePageStaysOnThePage) {
    CasingSheet f;
    f.tables.TitleItems.at(101) = "1";
    f.Section("18.00", "その他");
    f.Section("40.00", "無孔区間");
    DrawCasingColumn(f.s, f.row, 0);
    const DevRect clip{f.Px(5), f.Py(18), f.Px(14.9), f.Py(20)};
    EXPECT_EQ(RecordsInsideClip(f.device, clip), 1);  // the text, clipped to the page
}

struct InsituSheet : SheetFixture {
    int row;
    int tests = 0;
    explicit InsituSheet(int code = 3201, int placement = 0) { row = AddColumn(code, 20, placement); }
    void Test(const char* top, const char* bottom, const char* note1, const char* note2,
              const char* flags, const char* figure = "") {
        ++tests;
        RecordTable& t = tables.InsituTestTable;
        t.At(tests, 1) = top;
        t.At(tests, 2) = bottom;
        t.At(tests, 3) = note1;
        t.At(tests, 4) = note2;
        t.At(tests, 5) = figure;
        t.At(tests, 8) = flags;
    }
};

TEST(InsituColumn, DepthsWithTheirLinesInMode0) {
    InsituSheet f;
    f.Test("2.00", "2.50", "", "", "49");  // 1 + 16 + 32
    DrawInsituColumn(f.s, f.row, 0);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(25), f.Py(2)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.5), f.Px(25), f.Py(2.5)), 1);
    const DrawRecord* top = f.FindText(" 2.00");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->align, kAlignLeft | kAlignBottom);  // standing on the top line
    EXPECT_EQ(top->points[0], (DevPoint{f.Px(5.2), f.Py(2)}));
    const DrawRecord* bottom = f.FindText(" 2.50");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->points[0].y, f.Py(2.5));
    EXPECT_FALSE(f.device.HasClip());
}

TEST(InsituColumn, WithoutTheFlagsOnlyTheTopDepth) {
    InsituSheet f;
    f.Test("2.00", "2.50", "", "", "");
    DrawInsituColumn(f.s, f.row, 0);
    EXPECT_TRUE(f.Lines().empty());
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{" 2.00"}));
}

// In the depth column each flag bit draws its own part and no other: the
// line at the top (1), the line at the bottom (16), the bottom depth (32);
// the bits of the note columns (4, 64) draw nothing here. The top depth is
// always written.
struct DepthFlagsCase {
    const char* name;
    const char* flags;
    bool topLine;
    bool bottomLine;
    bool bottomDepth;
};

class InsituDepthFlags : public ::testing::TestWithParam<DepthFlagsCase> {};

TEST_P(InsituDepthFlags, EachDrawsItsOwnPart) {
    const DepthFlagsCase& c = GetParam();
    InsituSheet f;
    f.Test("2.00", "3.50", "", "", c.flags);
    DrawInsituColumn(f.s, f.row, 0);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(25), f.Py(2)), c.topLine ? 1 : 0);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(3.5), f.Px(25), f.Py(3.5)), c.bottomLine ? 1 : 0);
    EXPECT_EQ(f.Lines().size(), (c.topLine ? 1u : 0u) + (c.bottomLine ? 1u : 0u));
    std::vector<std::string> texts = {" 2.00"};
    if (c.bottomDepth) texts.push_back(" 3.50");
    EXPECT_EQ(f.Texts(), texts);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, InsituDepthFlags,
    ::testing::Values(DepthFlagsCase{"top_line", "1", true, false, false},
                      DepthFlagsCase{"bottom_line", "16", false, true, false},
                      DepthFlagsCase{"bottom_depth", "32", false, false, true},
                      DepthFlagsCase{"bottom_line_and_depth", "48", false, true, true},
                      DepthFlagsCase{"the_note_columns_bits", "68", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InsituColumn, Mode3WritesNote2OnTheTopLineAndNote1WithItsLeader) {
    InsituSheet f(3202, 21);
    f.Test("2.00", "2.10", "N1", "N2", "68");  // 4 + 64
    DrawInsituColumn(f.s, f.row, 3);
    const DrawRecord* n2 = f.FindText("N2");
    ASSERT_NE(n2, nullptr);
    EXPECT_EQ(n2->align, kAlignLeft | kAlignBottom);
    EXPECT_EQ(n2->points[0], (DevPoint{f.Px(5.2), f.Py(2)}));
    ASSERT_NE(f.FindText("N1"), nullptr);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2), f.Px(25), f.Py(2)), 1);
    // Note 1 wraps to one 16-pixel line (0.16 m), past the 2.10 bottom: the
    // leader bends down to 2.16.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.1), f.Px(5.6), f.Py(2.16)), 1);
}

// A result (note 2) wider than its 6 mm column is set in smaller type down to
// the legible floor, then on two lines of that type, standing on the test's
// top line; it never runs into the next column and nothing of it is left out
// but the blank the lines are split at. A result that fits keeps the type,
// and the test's name (note 1) always has the column's own type.
struct ResultFitCase {
    const char* name;
    const char* result;
    size_t lines;
    bool smaller;
};

class InsituResultFit : public ::testing::TestWithParam<ResultFitCase> {};

TEST_P(InsituResultFit, StaysInsideItsColumn) {
    const ResultFitCase& c = GetParam();
    SheetFixture f;
    const FontSpec columnType{30, 0, "font", false};  // a half-width character 1.5 mm
    f.device.SelectFont(columnType);
    const int row = f.AddColumn(3202, 6, 0);
    f.tables.InsituTestTable.At(1, 1) = "2.00";
    f.tables.InsituTestTable.At(1, 2) = "3.00";
    f.tables.InsituTestTable.At(1, 3) = "N1";
    f.tables.InsituTestTable.At(1, 4) = c.result;
    DrawInsituColumn(f.s, row, 3);
    std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), c.lines + 1);
    const std::string whole = f.ExpectFittedToColumn(texts, c.lines, row, columnType, c.smaller);
    for (size_t i = 0; i < c.lines; ++i) {
        EXPECT_LE(texts[i].points[0].y, f.Py(2.0)) << texts[i].text << " below the top line";
    }
    std::string result = c.result;  // two lines are split at the blank
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    EXPECT_EQ(whole, result);
    EXPECT_EQ(texts.back().text, "N1");
    EXPECT_EQ(texts.back().font, columnType);
}

INSTANTIATE_TEST_SUITE_P(Results, InsituResultFit,
                         ::testing::Values(ResultFitCase{"fits", "E=5", 1, false},
                                           ResultFitCase{"smaller", "E=52", 1, true},
                                           ResultFitCase{"two_lines", "E=1.2 kN/m", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A result set on two lines at the top of the log hangs below the top
// line whole, both lines of it.
TEST(InsituColumn, ATwoLineResultAtTheSurfaceHangsWhole) {
    SheetFixture f;
    f.device.SelectFont(FontSpec{30, 0, "font", false});
    const int row = f.AddColumn(3202, 6, 0);
    f.tables.InsituTestTable.At(1, 1) = "0.00";
    f.tables.InsituTestTable.At(1, 2) = "1.00";
    f.tables.InsituTestTable.At(1, 3) = "N1";
    f.tables.InsituTestTable.At(1, 4) = "E=1.2 kN/m";
    DrawInsituColumn(f.s, row, 3);
    const std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(texts[i].align & kAlignBottom, kAlignBottom);
        EXPECT_GE(texts[i].points[0].y - std::abs(texts[i].font.height), f.Py(0)) << texts[i].text;
    }
}

TEST(InsituColumn, NoteOfTheModeAndNothingElse) {
    InsituSheet f(3205, 1);
    f.Test("2.00", "3.00", "N1", "N2", "");
    DrawInsituColumn(f.s, f.row, 2);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"N2"}));
    f.device.Clear();
    DrawInsituColumn(f.s, f.row, 1);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"N1"}));
}

TEST(InsituColumn, TestsAtOneDepthAreWrittenOneBelowTheOther) {
    // Three load tests at 10.00 m, each a zero-length interval: each one's
    // texts below those of the one before, which were pushed themselves.
    for (int mode : {1, 3}) {
        InsituSheet f(mode == 1 ? 3204 : 3202, 0);
        for (const char* k : {"1", "2", "3"}) {
            f.Test("10.00", "10.00", (std::string("E") + k).c_str(),
                   (std::string("LLT") + k).c_str(), "64");
        }
        DrawInsituColumn(f.s, f.row, mode);
        const int line = f.Py(f.s.CharHeight) - f.Py(0);
        for (const char* k : {"1", "2"}) {
            const std::string next(1, static_cast<char>(k[0] + 1));
            for (const char* pair : {"E", "LLT"}) {
                if (mode == 1 && std::string(pair) == "LLT") continue;
                const DrawRecord* first = f.FindText(pair + std::string(k));
                const DrawRecord* second = f.FindText(pair + next);
                ASSERT_NE(first, nullptr);
                ASSERT_NE(second, nullptr);
                EXPECT_GE(second->points[0].y - first->points[0].y, line) << "mode " << mode;
            }
            if (mode == 3) {
                // Note 2 of the next test stands below this test's note 1
                // (both stand on their lines) and not over it.
                const DrawRecord* note = f.FindText("E" + std::string(k));
                const DrawRecord* nextResult = f.FindText("LLT" + next);
                EXPECT_GE(nextResult->points[0].y - line, note->points[0].y) << k;
            }
        }
        // The pushed note keeps a leader back to 10.00 m.
        const double pushedTo = 10 + f.s.CharHeight;
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(10), f.Px(5.6), f.Py(pushedTo)), 1) << "mode " << mode;
    }
}

// In-situ tests closer together than their depths are high (lines of
// 0.3 m, 0.05 m apart): each depth stands on its own line, clear of the
// others, a line moved with its depth bending to it from the test's depth;
// tests whose depths just meet keep them on their depths.
TEST(InsituColumn, DepthsOfCloseTestsStandOneUnderTheOther) {
    struct Case {
        const char* second;  // top and bottom of the second test
        const char* bottom;
        std::vector<std::pair<const char*, double>> depths;  // text and where it stands
    };
    const Case cases[] = {
        {"2.15", "2.25", {{" 2.00", 2.0}, {" 2.10", 2.3}, {" 2.15", 2.6}, {" 2.25", 2.9}}},
        {"2.60", "2.90", {{" 2.00", 2.0}, {" 2.10", 2.3}, {" 2.60", 2.6}, {" 2.90", 2.9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        InsituSheet f;
        f.Test("2.00", "2.10", "", "", "33");  // the top's line and the bottom depth
        f.Test(c.second, c.bottom, "", "", "33");
        DrawInsituColumn(f.s, f.row, 0);
        for (const auto& [text, at] : c.depths) {
            const DrawRecord* d = f.FindText(text);
            ASSERT_NE(d, nullptr) << text;
            EXPECT_EQ(d->align, kAlignLeft | kAlignBottom) << text;
            EXPECT_NEAR(d->points[0].y, f.Py(at), 1) << text;
        }
        // The second test's line: straight, or bent 0.6 mm in from the edge.
        const double top = AtoF(c.second);
        const bool moved = !SameDepth(top, c.depths[2].second);
        const auto lines = f.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& l) {
            return l.points[0] == DevPoint{f.Px(5), f.Py(top)} &&
                   l.points[1].x == (moved ? f.Px(5.6) : f.Px(25)) &&
                   std::abs(l.points[1].y - f.Py(c.depths[2].second)) <= 1;
        }));
    }
}

// The line at the top of a test whose texts the texts above pushed down
// bends to where its result stands, instead of running through the note of
// the test above.
TEST(InsituColumn, TheLineOfAPushedTestBendsToItsTexts) {
    InsituSheet f(1044, 21);
    f.Test("2.00", "2.10", "N1", "R1", "4");
    f.Test("2.15", "2.25", "N2", "R2", "4");
    DrawInsituColumn(f.s, f.row, 3);
    // N1 wraps from 2.00 to 2.16; R2, pushed below it, stands on 2.46.
    const DrawRecord* result = f.FindText("R2");
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->points[0].y, f.Py(2.46), 1);
    const auto lines = f.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& l) {
        return l.points[0] == DevPoint{f.Px(5), f.Py(2.15)} && l.points[1].x == f.Px(5.6) &&
               std::abs(l.points[1].y - f.Py(2.46)) <= 1;
    }));
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(2.15), f.Px(25), f.Py(2.15)), 0);
}

// A log may list its tests out of depth order (an imported file gave its
// load tests first): each note still stands at its own test, and only texts
// that would overlap are pushed down, a test's own note below its result
// where both would stand on one line (a test of no length), with the leader
// bent to where the note ends.
TEST(InsituColumn, EachNoteStandsAtItsOwnTestWhateverTheRowOrder) {
    for (int mode : {1, 3}) {
        InsituSheet f(mode == 1 ? 3204 : 3202, 0);  // notes stand on the bottom
        f.Test("12.50", "12.50", "LLT", "E=5", "64");
        f.Test("8.20", "9.20", "PLT", "Eb=4", "64");
        f.Test("8.20", "8.20", "VST", "c=20", "64");
        DrawInsituColumn(f.s, f.row, mode);
        const double H = f.s.CharHeight;
        struct Foot {
            const char* text;
            double depth;
        };
        // Mode 1: every note on its test's bottom, the column being free
        // there. Mode 3: the second test at 8.20 has its result below the
        // first one's and its note below its result; each test of no length
        // has its note below its result.
        const std::vector<Foot> feet =
            mode == 1 ? std::vector<Foot>{{"PLT", 9.2}, {"LLT", 12.5}, {"VST", 8.2}}
                      : std::vector<Foot>{{"Eb=4", 8.2},        {"PLT", 9.2},  {"c=20", 8.2 + H},
                                          {"VST", 8.2 + 2 * H}, {"E=5", 12.5}, {"LLT", 12.5 + H}};
        for (const Foot& foot : feet) {
            const DrawRecord* note = f.FindText(foot.text);
            ASSERT_NE(note, nullptr) << foot.text;
            EXPECT_EQ(note->align & kAlignBottom, kAlignBottom) << foot.text;
            EXPECT_NEAR(note->points[0].y, f.Py(foot.depth), 1) << foot.text << " mode " << mode;
        }
        // A note that stands at its test's bottom has a straight leader there;
        // a pushed one leads back to it.
        EXPECT_EQ(f.CountLines(f.Px(5), f.Py(9.2), f.Px(25), f.Py(9.2)), 1) << "mode " << mode;
        if (mode == 1) {
            EXPECT_EQ(f.CountLines(f.Px(5), f.Py(8.2), f.Px(25), f.Py(8.2)), 1);
            EXPECT_EQ(f.CountLines(f.Px(5), f.Py(12.5), f.Px(25), f.Py(12.5)), 1);
        } else {
            for (const auto& [edge, end] :
                 {std::pair{8.2, 8.2 + 2 * H}, std::pair{12.5, 12.5 + H}}) {
                const auto lines = f.Lines();
                const bool led = std::any_of(lines.begin(), lines.end(), [&](const DrawRecord& l) {
                    return l.points[0] == DevPoint{f.Px(5), f.Py(edge)} &&
                           l.points[1].x == f.Px(5.6) && std::abs(l.points[1].y - f.Py(end)) <= 1;
                });
                EXPECT_TRUE(led) << "no leader from " << edge << " to " << end;
            }
        }
    }
}

// A test from the top of the log (a buried-object test pit from 0.00 m):
// what would stand on its line, its depth and its result, hangs below the
// line, since no page above shows the log above its top; its name follows
// the result. At the top of a later page they stand on the line, where the
// foot of the page before shows them.
struct TopOfPageCase {
    const char* name;
    double pageTop;
    const char* top;
    const char* bottom;
    bool hangs;
};

class InsituAtThePageTop : public ::testing::TestWithParam<TopOfPageCase> {};

TEST_P(InsituAtThePageTop, HangsBelowTheLogsFirstDepthOnly) {
    const TopOfPageCase& c = GetParam();
    const double top = AtoF(c.top);
    InsituSheet depths;
    depths.SetPage(c.pageTop);
    depths.Test(c.top, c.bottom, "埋設物確認試掘", "異常なし", "7");
    DrawInsituColumn(depths.s, depths.row, 0);
    const DrawRecord* depth = depths.FindText(StrPrintf("%5.2f", top));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->align, c.hangs ? kAlignLeft | kAlignTop : kAlignLeft | kAlignBottom);
    EXPECT_EQ(depth->points[0].y, depths.Py(top));

    InsituSheet notes(1044, 21);  // the result on the line, the name from the top
    notes.SetPage(c.pageTop);
    notes.Test(c.top, c.bottom, "埋設物確認試掘", "異常なし", "7");
    DrawInsituColumn(notes.s, notes.row, 3);
    const double H = notes.s.CharHeight;
    const DrawRecord* result = notes.FindText("異常なし");
    const DrawRecord* name = notes.FindText("埋設物確認試掘");
    ASSERT_NE(result, nullptr);
    ASSERT_NE(name, nullptr);
    const double line = c.hangs ? c.pageTop + H : top;  // where the result stands
    EXPECT_EQ(result->align, kAlignLeft | kAlignBottom);
    EXPECT_NEAR(result->points[0].y, notes.Py(line), 1);
    EXPECT_NEAR(name->rect.top, notes.Py(line), 1);
    // The line of the test stays at its depth.
    EXPECT_EQ(notes.CountLines(notes.Px(5), notes.Py(top), notes.Px(25), notes.Py(top)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, InsituAtThePageTop,
    ::testing::Values(TopOfPageCase{"from_the_surface", 0, "0.00", "1.20", true},
                      // Less than a line below the top: it would still reach above.
                      TopOfPageCase{"just_below_the_surface", 0, "0.20", "1.20", true},
                      TopOfPageCase{"a_line_below_the_surface", 0, "0.30", "1.20", false},
                      TopOfPageCase{"at_the_top_of_a_later_page", 20, "20.00", "21.20", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A flow test inside a logging test's interval keeps its own depth where the
// column is free (the logging test's texts stand only at its top); a test
// whose texts would run into another's is pushed just below them.
TEST(InsituColumn, ATestInsideAnothersIntervalKeepsItsDepth) {
    InsituSheet f(1044, 21);
    f.Test("5.25", "10.00", "地下水検層", "流入無し", "7");
    f.Test("7.50", "8.00", "現場透水試験", "k=2.1E-05", "7");
    f.Test("5.30", "5.60", "孔内水平載荷試験", "E=12", "7");
    DrawInsituColumn(f.s, f.row, 3);
    const double H = f.s.CharHeight;
    // The logging test's name is one wrapped line of the device, 0.16 m.
    const double loggingEnd = 5.25 + 0.16;
    struct Expect {
        const char* result;
        const char* name;
        double line;  // where the result stands and the name starts
    };
    for (const Expect& e :
         {Expect{"流入無し", "地下水検層", 5.25}, Expect{"k=2.1E-05", "現場透水試験", 7.5},
          Expect{"E=12", "孔内水平載荷試験", loggingEnd + H}}) {
        const DrawRecord* result = f.FindText(e.result);
        const DrawRecord* name = f.FindText(e.name);
        ASSERT_NE(result, nullptr) << e.result;
        ASSERT_NE(name, nullptr) << e.name;
        EXPECT_NEAR(result->points[0].y, f.Py(e.line), 1) << e.result;
        EXPECT_NEAR(name->rect.top, f.Py(e.line), 1) << e.name;
    }
}

// Every row of a full table takes part in the order by depth, the last one
// too: here it is the shallowest test and is written at its own depth.
TEST(InsituColumn, TheLastRowOfAFullTableIsSortedAndDrawn) {
    InsituSheet f;
    const int rows = f.tables.InsituTestTable.RowBound();
    for (int k = 1; k < rows; ++k) {
        const std::string depth = StrPrintf("%.2f", 1.0 + 0.1 * k);
        f.Test(depth.c_str(), depth.c_str(), "", "", "");
    }
    f.Test("0.50", "0.50", "", "", "");
    DrawInsituColumn(f.s, f.row, 0);
    const std::vector<DrawRecord> texts = f.TextRecords();
    ASSERT_EQ(texts.size(), static_cast<size_t>(rows));
    EXPECT_EQ(texts.front().text, " 0.50");
    EXPECT_EQ(texts.front().points[0].y, f.Py(0.5));
}

struct SkipCase {
    const char* name;
    const char* top;
    const char* bottom;
    bool drawn;
};

class InsituRows : public ::testing::TestWithParam<SkipCase> {};

TEST_P(InsituRows, SkippedWithoutBottomOrFarBelowThePage) {
    const SkipCase& c = GetParam();
    for (int mode = 0; mode <= 3; ++mode) {
        InsituSheet f;
        f.Test(c.top, c.bottom, "N1", "N2", "127");
        DrawInsituColumn(f.s, f.row, mode);
        EXPECT_EQ(!f.TextRecords().empty() || !f.Lines().empty(), c.drawn) << "mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InsituRows,
    ::testing::Values(SkipCase{"bottom_empty", "2.00", "", false},
                      SkipCase{"three_metres_below", "23.00", "24.00", false},
                      SkipCase{"one_and_a_half_below", "21.50", "22.00", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InsituColumn, ClippedToThePageForTheWholeCall) {
    InsituSheet f;
    f.Test("21.50", "22.00", "", "", "1");
    DrawInsituColumn(f.s, f.row, 0);
    const auto clips = f.device.RecordsOf(RecordKind::Clip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().rect, (DevRect{f.Px(0), f.Py(0), f.Px(350), f.Py(20)}));
    EXPECT_FALSE(f.device.HasClip());
}

struct BarCase {
    const char* name;
    const char* top;
    const char* bottom;
    const char* figure;
    bool painted;
    int topLines;
    int bottomLines;
};

class InsituBars : public ::testing::TestWithParam<BarCase> {};

TEST_P(InsituBars, PatternByFigureNumberLinesStrictlyInsideThePage) {
    const BarCase& c = GetParam();
    InsituSheet f(3203);
    f.Test(c.top, c.bottom, "", "", "", c.figure);
    DrawInsituBars(f.s, f.row, 0);
    const double top = atof(c.top);
    const double bottom = atof(c.bottom);
    const DevRect clip{f.Px(5), f.Py(std::max(top, 0.0)), f.Px(24.9), f.Py(std::min(bottom, 20.0))};
    EXPECT_EQ(RecordsInsideClip(f.device, clip) > 0, c.painted);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(top), f.Px(25), f.Py(top)), c.topLines);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(bottom), f.Px(25), f.Py(bottom)), c.bottomLines);
    EXPECT_FALSE(f.device.HasClip());
}

INSTANTIATE_TEST_SUITE_P(
    Bars, InsituBars,
    ::testing::Values(BarCase{"figure_1", "2.00", "3.00", "1", true, 1, 1},
                      BarCase{"figure_2", "2.00", "3.00", "2", true, 1, 1},
                      BarCase{"figure_3", "2.00", "3.00", "3", true, 1, 1},
                      BarCase{"figure_4", "2.00", "3.00", "4", false, 0, 0},
                      BarCase{"bottom_equals_top", "2.00", "2.00", "1", false, 0, 0},
                      BarCase{"past_the_page", "19.00", "25.00", "1", true, 1, 0},
                      BarCase{"on_the_page_edges", "0.00", "20.00", "1", true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
