/*
 * Checks the wording and the placing of a log sheet's title block, first through functions that
 * return text and then through functions that draw. The text tests pass strings or fill numbered
 * entries of TitleItems and compare the whole result, padding blanks included. The drawing tests
 * draw on a FrameTestSheet, whose device records each text and line, then look a record up by its
 * text and compare its place with Px and Py of the expected one. Entries have to be set before the
 * draw call, because only the records it leaves are examined. Entries 93, 95 and 103 hold no
 * values of their own here but steer alignment, direction and hiding.
 */
#include "kolv/sheet/titleblock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/kolv/sheet/frametestsheet.h"

namespace {

// One date in parts, as strings because a part may be empty, zero, full-width or the word for a
// first year.
struct EraCase {
    const char* name;
    const char* era;
    const char* year;
    const char* month;
    const char* day;
    const char* expected;
};

class EraDateTest : public testing::TestWithParam<EraCase> {};

TEST_P(EraDateTest, FormsTheDate) {
    const EraCase& c = GetParam();
    EXPECT_EQ(FormatEraDate(c.era, c.year, c.month, c.day), c.expected);
}

// A zero year means the first year only beside an era and with a month or day that counts: 令和, 0,
// 5, 20 gives 元年, while 平成, 0, 0, 0 gives nothing. A written 1 stays 1年 and is not turned into 元年.
// An era is dropped when its year is empty, so 平成 with only 4 and 1 gives 4月1日.
INSTANTIATE_TEST_SUITE_P(
    Cases, EraDateTest,
    testing::Values(EraCase{"Numbers", "平成", "5", "4", "1", "平成5年4月1日"},
                    EraCase{"YearZeroIsFirstYear", "令和", "0", "5", "20", "令和元年5月20日"},
                    EraCase{"YearOne", "令和", "1", "12", "3", "令和1年12月3日"},
                    EraCase{"FirstYearWritten", "令和", "元", "5", "1", "令和元年5月1日"},
                    EraCase{"FullWidthMonthKeepsTwoBytes", "", "2", "１２", "1", "2年１月1日"},
                    // A part nobody recorded prints nothing, not even its unit.
                    EraCase{"AllEmpty", "", "", "", "", ""},
                    EraCase{"EmptyDayLeftOut", "", "1991", "3", "", "1991年3月"},
                    EraCase{"ZeroDayLeftOut", "", "1965", "12", "00", "1965年12月"},
                    EraCase{"ZeroMonthAndDayLeftOut", "昭和", "40", "0", "0", "昭和40年"},
                    EraCase{"AllZeroIsNoDate", "", "0000", "00", "00", ""},
                    EraCase{"AllZeroInAnEraIsNoDate", "平成", "0", "0", "0", ""},
                    EraCase{"ZeroYearWithoutEraLeftOut", "", "0000", "06", "15", "6月15日"},
                    EraCase{"NoEraWithoutItsYear", "平成", "", "4", "1", "4月1日"},
                    // Two bytes would cut the full-width digit in half and eat
                    // the unit after it; a blank stands for the half.
                    EraCase{"HalfCharacterNotKept", "", "a１", "", "", "a 年"}),
    [](const auto& info) { return std::string(info.param.name); });

// A coordinate keeps its degree, minute and second signs for filling in by hand, whereas the
// period, elevation and length come back empty. The number passed is the entry that holds the
// degrees.
TEST(TitleTexts, EmptyItemsGiveTemplatesButNoDates) {
    LogTables t;
    EXPECT_EQ(SurveyPeriodText(t), "");
    EXPECT_EQ(CoordinateText(t, 51), "　　゜　’　”");
    EXPECT_EQ(ElevationText(t), "");
    EXPECT_EQ(TotalLengthText(t), "");
}

TEST(TitleTexts, PeriodAndCoordinates) {
    LogTables t;
    // Held by reference, so the assignments further down change the same tables and later checks
    // depend on what earlier ones left. The start takes its era from entry 34 and its parts from 6
    // to 8, the end its era from 35 and its parts from 9 to 11.
    auto& i = t.TitleItems;
    // A survey that began in one era and ended in the next.
    i[34] = "平成";
    i[6] = "31";
    i[7] = "3";
    i[8] = "25";
    i[35] = "令和";
    i[9] = "0";
    i[10] = "6";
    i[11] = "14";
    EXPECT_EQ(SurveyPeriodText(t), "平成31年3月25日～令和元年6月14日");
    // A survey whose start nobody recorded still shows when it ended.
    i[6] = i[7] = i[8] = "";
    i[34] = "";
    i[35] = "";
    i[9] = "1991";
    i[10] = "3";
    i[11] = "00";
    EXPECT_EQ(SurveyPeriodText(t), "～1991年3月");
    // Degrees, minutes and seconds stand in three entries in a row from the one passed. Degrees
    // are padded to three places, so 35 becomes a blank and 35, but the minute 1 is not padded.
    // Entry 53 is unset, which leaves nothing between the minute and second signs.
    i[54] = "139";
    i[55] = "41";
    i[56] = "30.5";
    EXPECT_EQ(CoordinateText(t, 54), "139ﾟ41'30.5\"");
    i[51] = "35";
    i[52] = "1";
    EXPECT_EQ(CoordinateText(t, 51), " 35ﾟ1'\"");
}

struct ElevationCase {
    const char* name;
    const char* elevation;
    const char* asEntered;
    const char* expected;
};

class ElevationTextTest : public testing::TestWithParam<ElevationCase> {};

TEST_P(ElevationTextTest, Formats) {
    LogTables t;
    t.TitleItems[13] = GetParam().elevation;
    t.TitleItems[38] = GetParam().asEntered;
    EXPECT_EQ(ElevationText(t), GetParam().expected);
}

// A number is rounded to two decimals and padded to six characters before the unit: 12.345 gives a
// blank and 12.35, 1.005 gives two blanks and 1.01. Entry 38 set to 1 returns the text untouched
// and without unit; empty or 0 formats it. Text that is no number is returned as it stands.
INSTANTIATE_TEST_SUITE_P(Cases, ElevationTextTest,
                         testing::Values(ElevationCase{"RoundsTrailingFiveUp", "12.345", "",
                                                       " 12.35 m"},
                                         // 1.005 is held as 1.00499999...
                                         ElevationCase{"RoundsUpWhateverTheBinaryForm", "1.005", "",
                                                       "  1.01 m"},
                                         ElevationCase{"Negative", "-3.2", "0", " -3.20 m"},
                                         ElevationCase{"AsEnteredOption", "12.345", "1", "12.345"},
                                         ElevationCase{"NotNumeric", "不明", "", "不明"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TitleTexts, TotalLength) {
    LogTables t;
    t.TitleItems[37] = "25.5";
    EXPECT_EQ(TotalLengthText(t), " 25.50 m");
    // Unlike an elevation, a length that is not a plain number is dropped, not passed through.
    t.TitleItems[37] = "約25";
    EXPECT_EQ(TotalLengthText(t), "");
}

// A role and the two lines it is split into; an empty second line means it is written on one.
struct RoleCase {
    const char* name;
    const char* role;
    const char* first;
    const char* second;
};

class RoleSplitTest : public testing::TestWithParam<RoleCase> {};

TEST_P(RoleSplitTest, Splits) {
    const auto [first, second] = SplitPersonTitle(GetParam().role);
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(second, GetParam().second);
}

// Up to four characters stay on one line. An @ marks the break and is itself dropped; otherwise a
// known word such as 技術者 starts the second line, even if that leaves the first empty. ボーリング責任者 is
// the exception: breaking at 責任者 would give five and three characters, but four and four are
// expected. Without such a word the role is halved by characters, the odd one going to the second
// line, so seven split into three and four.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoleSplitTest,
    testing::Values(RoleCase{"FourCharactersOneLine", "主任技師", "主任技師", ""},
                    RoleCase{"ShortWordOneLine", "技術者", "技術者", ""},
                    RoleCase{"BoringChief", "ボーリング責任者", "ボーリン", "グ責任者"},
                    RoleCase{"AtSign", "調査主任@担当", "調査主任", "担当"},
                    RoleCase{"AgentWord", "現場代理人", "現場", "代理人"},
                    RoleCase{"EngineerWord", "主任技術者", "主任", "技術者"},
                    RoleCase{"ResponsibleWord", "現場責任者", "現場", "責任者"},
                    RoleCase{"AppraiserWord", "土質鑑定者", "土質", "鑑定者"},
                    RoleCase{"WordFirstLeavesEmptyLine", "技術者代表", "", "技術者代表"},
                    RoleCase{"HalvedByCharacters", "地質調査担当", "地質調", "査担当"},
                    RoleCase{"OddCountHalves", "地質調査担当ア", "地質調", "査担当ア"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonTitle, TwoLinesSpreadOverHalves) {
    FrameTestSheet f;
    DrawPersonTitle(f.s, 10, 30, -6.0, -5.0, 2.0, 0.2, "現場代理人");
    // "現場" over the upper half, "代理人" over the lower; each spread over
    // x 10..30, so the last character ends at 30 mm.
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    // Each character is a record of its own: 0 and 1 are the upper line, 2 to 4 the lower. The
    // count must hold before these are indexed.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "現");
    EXPECT_EQ(texts[0].points[0].x, f.Px(10));
    EXPECT_EQ(texts[1].points[0].x, f.Px(28));
    EXPECT_EQ(texts[2].text, "代");
    EXPECT_EQ(texts[4].points[0].x, f.Px(28));
    // Device y grows downwards. The halves meet at -5.5, and each bound lies 0.025 beyond that,
    // which leaves room for rounding to pixels while still telling the two lines apart.
    EXPECT_LT(texts[0].points[0].y, f.Py(-5.475));
    EXPECT_GT(texts[2].points[0].y, f.Py(-5.525));
}

TEST(PersonTitle, EmptyRoleDrawsNothing) {
    FrameTestSheet f;
    DrawPersonTitle(f.s, 10, 30, -6.0, -5.0, 2.0, 0.2, "");
    EXPECT_TRUE(f.device.Records().empty());
}

TEST(TitleBlock, EmptyItemsStillDrawEveryCaptionAndRule) {
    FrameTestSheet f;
    DrawTitleBlock(f.s, 0.2, 2.0);
    const std::string all = f.JoinedText();
    for (const char* caption : {"ボーリング名", "調査位置", "北緯", "発注機関", "調査期間", "東経",
                                "調査業者名", "孔口標高", "試錐機", "総削孔長", "エンジン",
                                "ポンプ", "　　゜　’　”"}) {
        EXPECT_NE(all.find(caption), std::string::npos) << caption;
    }
    EXPECT_EQ(all.find("～"), std::string::npos) << "a period of no dates";
    // The four vertical captions are written one character under the other.
    for (const char* ch :
         {"角", "度", "方", "位", "地", "盤", "勾", "配", "使", "用", "機", "種"}) {
        EXPECT_NE(f.FindText(ch), nullptr) << ch;
    }

    // Five rows of 0.74 make up the block's height: -8.0 + 5 x 0.74 = -4.3.
    const int top = f.Py(-8.0);
    const int bottom = f.Py(-4.3);
    // Frame, with the frame pen.
    bool frameFound = false;
    // The top edge is matched from left to right, so the order of its points counts. Where more
    // than one line runs there, the last one drawn decides, as the flag is set anew at every
    // match.
    for (const DrawRecord& r : f.Lines()) {
        if (r.points[0] == DevPoint{f.Px(5), top} && r.points[1] == DevPoint{f.Px(275), top}) {
            frameFound = r.pen.width == 2;
        }
    }
    EXPECT_TRUE(frameFound);
    EXPECT_TRUE(f.HasLine(f.Px(5), bottom, f.Px(275), bottom));
    EXPECT_TRUE(f.HasLine(f.Px(31), top, f.Px(31), bottom));
    // Row 4 rule stops short of the dial cells.
    const int r4 = f.Py(-8.0 + 4 * 0.74);
    EXPECT_TRUE(f.HasLine(f.Px(5), r4, f.Px(48), r4));
    EXPECT_TRUE(f.HasLine(f.Px(133), r4, f.Px(275), r4));
    // Person caption rules at 86 + k x 47.25 and 16 mm right of them.
    const int r2 = f.Py(-8.0 + 2 * 0.74);
    const int r3 = f.Py(-8.0 + 3 * 0.74);
    for (double x : {86.0, 133.25, 180.5, 227.75}) {
        EXPECT_TRUE(f.HasLine(f.Px(x), r2, f.Px(x), r3)) << x;
        EXPECT_TRUE(f.HasLine(f.Px(x + 16), r2, f.Px(x + 16), r3)) << x;
    }
}

TEST(TitleBlock, ValuesStandInTheirCells) {
    FrameTestSheet f;
    auto& i = f.tables.TitleItems;
    i[5] = "No.1";
    i[3] = "東京都千代田区";
    i[13] = "12.345";
    i[20] = "YBM-05";
    DrawTitleBlock(f.s, 0.2, 2.0);
    const DrawRecord* name = f.FindText("No.1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->points[0].x, f.Px(31 + 1.2));
    const DrawRecord* site = f.FindText("東京都千代田区");
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->points[0].x, f.Px(103 + 1.2));
    // The value is looked up in its formatted form. The padding blank belongs to the text, so the
    // record still starts 1.2 mm inside the rule at 31.
    const DrawRecord* elevation = f.FindText(" 12.35 m");
    ASSERT_NE(elevation, nullptr);
    EXPECT_EQ(elevation->points[0].x, f.Px(31 + 1.2));
    EXPECT_NE(f.FindText("YBM-05"), nullptr);
}

TEST(TitleBlock, HiddenValueCodeHidesEveryValue) {
    FrameTestSheet f;
    // The number at the front of entry 95 is the value code, here -1. It takes away the values but
    // leaves the captions, as the last check shows.
    f.tables.TitleItems[95] = "-1 HN";
    f.tables.TitleItems[5] = "No.1";
    f.tables.TitleItems[16] = "山田";
    DrawTitleBlock(f.s, 0.2, 2.0);
    EXPECT_EQ(f.FindText("No.1"), nullptr);
    EXPECT_EQ(f.FindText("山田"), nullptr);
    EXPECT_EQ(f.JoinedText().find("年月日"), std::string::npos);
    EXPECT_NE(f.FindText("ボーリング名"), nullptr);
}

// Where the first person's name is written: its top in device pixels.
int NameTop(FrameTestSheet& f) {
    DrawTitleBlock(f.s, 0.2, 2.0);
    const DrawRecord* name = f.FindText("山田");
    return name == nullptr ? -1 : name->points[0].y;
}

// A name gives up the lower half of its row to the registration number below it. With the row from
// -6.52 to -5.78 its centre is -6.335 in the upper half and -6.15 over the full height. The full
// height needs both entry 103 set to hide and entry 76, the first person's number, empty; a number
// in entry 77 does not matter to it.
TEST(TitleBlock, NamesTakeFullHeightOnlyWhenHiddenAndNoFirstNumber) {
    const double r2 = -8.0 + 2 * 0.74;
    const double r3 = -8.0 + 3 * 0.74;
    const double mid = (r2 + r3) / 2;
    struct Case {
        const char* hide;
        const char* firstNumber;
        const char* otherNumber;
        double centre;
    };
    for (const Case& c :
         {Case{"", "", "", (r2 + mid) / 2}, Case{"非表示", "", "12345", (r2 + r3) / 2},
          Case{"非表示", "12345", "", (r2 + mid) / 2}}) {
        FrameTestSheet f;
        f.tables.TitleItems[16] = "山田";
        f.tables.TitleItems[103] = c.hide;
        f.tables.TitleItems[76] = c.firstNumber;
        f.tables.TitleItems[77] = c.otherNumber;
        // The name is 0.2 high, so its top lies 0.1 above the centre; one pixel is allowed for
        // rounding.
        EXPECT_NEAR(NameTop(f), f.Py(c.centre - 0.1), 1) << c.hide << "/" << c.firstNumber;
    }
}

// A registration number wider than its cell (the second person's, x 163.25
// to 180.5) is written in smaller type, and one still too wide at the type
// of the qualification labels on two lines of that type; no character is
// set over another and the block's type is selected again afterwards.
TEST(TitleBlock, ARegistrationNumberIsFittedToItsCell) {
    struct Case {
        const char* number;
        std::vector<std::string> lines;
        bool smaller;
    };
    // Counting a kanji as two half widths, the first number takes 8 x 1.75 = 14 mm of the 17.25 mm
    // cell and keeps its type. The second needs 21 mm, but 12.6 mm at 0.6 of the size, so one
    // smaller line will do. The last two need about 22 and 20 mm even then. One breaks at its
    // blank, which is dropped; the other has no blank and is halved by characters, six and seven.
    const Case cases[] = {
        {"第4567号", {"第4567号"}, false},
        {"第12345678号", {"第12345678号"}, true},
        {"地質調査技士 第4567号", {"地質調査技士", "第4567号"}, true},
        {"技士登録第0012345号", {"技士登録第0", "012345号"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        FrameTestSheet f;
        FontSpec block;
        block.height = 35;  // 3.5 mm a character at 10 px per mm
        // Selected before drawing so that the last check can tell whether the same font is back
        // afterwards.
        f.device.SelectFont(block);
        f.tables.TitleItems[77] = c.number;
        DrawTitleBlock(f.s, 0.35, 3.5);
        std::vector<const DrawRecord*> written;
        for (const DrawRecord& r : f.device.Records()) {
            if (r.kind != RecordKind::Text) continue;
            if (std::find(c.lines.begin(), c.lines.end(), r.text) != c.lines.end()) {
                written.push_back(&r);
            }
        }
        // A number written whole where two lines are expected matches neither of them, so it fails
        // here.
        ASSERT_EQ(written.size(), c.lines.size());
        for (size_t i = 0; i < written.size(); ++i) {
            const DrawRecord& r = *written[i];
            EXPECT_EQ(r.text, c.lines[i]);
            EXPECT_EQ(r.font.height < 35, c.smaller);
            // Two lines are set in the labels' type, 0.6 of the block's.
            if (c.lines.size() > 1) {
                EXPECT_EQ(r.font.height, 21);
            } else {
                EXPECT_GE(r.font.height, 21);
            }
            EXPECT_GE(r.points[0].x, f.Px(163.25));
            // Estimates the right end from the bytes of the text at half the type height each: 8
            // bytes at 35 px give 140 px, or 14 mm.
            EXPECT_LE(r.points[0].x + (int)r.text.size() * r.font.height / 2, f.Px(180.5));
            if (i > 0) { EXPECT_GT(r.points[0].y, written[i - 1]->points[0].y); }
        }
        EXPECT_EQ(f.device.Font(), block);
    }
}

// A vertical name (value code 14) starts a little below its cell's top
// rule; the second person's nearer to it than the others'.
TEST(TitleBlock, VerticalNamesStartBelowTheRule) {
    FrameTestSheet f;
    f.tables.TitleItems[95] = "14 VE";
    const char* const names[] = {"山田", "川村", "森田", "林"};
    for (int k = 0; k < 4; ++k) f.tables.TitleItems[16 + k] = names[k];
    DrawTitleBlock(f.s, 0.2, 2.0);
    const double r2 = -8.0 + 2 * 0.74;
    const double insets[] = {0.1, 0.05, 0.1, 0.1};
    const char* const firsts[] = {"山", "川", "森", "林"};
    for (int k = 0; k < 4; ++k) {
        // Vertical writing sets each character as its own record, so a name is found by its first
        // character alone.
        const DrawRecord* first = f.FindText(firsts[k]);
        ASSERT_NE(first, nullptr) << k;
        EXPECT_EQ(first->points[0].y, f.Py(r2 + insets[k])) << k;
    }
}

// Checks that each of the four persons gets both labels, that code 3 in entry 93 moves them to the
// right end, and that the hiding entry suppresses them. A sheet of its own serves each setting, so
// that records of one do not count in the next.
TEST(QualificationLabels, FourPairsUnlessHidden) {
    FrameTestSheet f;
    DrawQualificationLabels(f.s, 0.12, 1.2);
    int qualifications = 0;
    int numbers = 0;
    for (const std::string& t : f.Texts()) {
        qualifications += t == "地質調査技士";
        numbers += t == "登録番号";
    }
    EXPECT_EQ(qualifications, 4);
    EXPECT_EQ(numbers, 4);
    const DrawRecord* first = f.FindText("地質調査技士");
    EXPECT_EQ(first->points[0].x, f.Px(86 + 16 + 1.0));
    // Right-aligned (code 3), they end 1 mm short of the cell's 30 mm.
    FrameTestSheet right;
    right.tables.TitleItems[93] = "3 HR";
    DrawQualificationLabels(right.s, 0.12, 1.2);
    const DrawRecord* ended = right.FindText("登録番号");
    ASSERT_NE(ended, nullptr);
    // With right alignment the recorded point is the text's right end, here 86 + 30 - 1 = 115 mm.
    EXPECT_EQ(ended->points[0].x, right.Px(86 + 30 - 1.0));
    EXPECT_EQ(ended->align & kAlignRight, kAlignRight);

    FrameTestSheet hidden;
    hidden.tables.TitleItems[103] = "資格非表示";
    DrawQualificationLabels(hidden.s, 0.12, 1.2);
    EXPECT_TRUE(hidden.device.Records().empty());
}

}  // namespace
