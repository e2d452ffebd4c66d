/*
 * Pins down the search of a log's texts for full-width letters and digits, first text by text with
 * HasFullWidthAlnum, then as the whole report FullWidthReport builds from LogTables. The report
 * goes category by category, title items first; limits on hits and cut widths differ between
 * categories, so exact strings are compared, down to trailing blanks and line ends.
 * PhraseFullWidthReport does the same for a plain list of phrases, with its own heading and limit.
 * Rows and fields of the tables count from 1, and widths count a double-byte character as two
 * bytes.
 */
#include "kolv/layout/model/fullwidthcheck.h"

#include <gtest/gtest.h>

#include "common/numtext.h"
#include "logstore/logtables.h"

// The cases mark the borders of the rule: circled digits, Roman numerals and unit signs count as
// full-width, while kanji, half-width kana and ASCII do not. One such character in a text is
// enough, as the last one of 粘土Ａ shows.
TEST(FullWidthCheck, WhichTextsHold) {
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {"1", false},       {"", false},          {"１", true},       {"ｍ", true},
        {"ａｂ", true},     {"粘土Ａ", true},     {"②", true},        {"Ⅸ", true},
        {"㎡", true},       {"粘土 m2", false},  {"砂礫", false},     {"表示", false},
        {"ｶﾀｶﾅ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasFullWidthAlnum(c.text), c.holds) << c.text;
}

// Without a hit no heading is written, so the whole report is this one text, which starts with a
// full-width blank.
TEST(FullWidthCheck, NothingFound) {
    LogTables tables;
    tables.TitleItems[1] = "調査";
    tables.LayerTable.At(1, 1) = "1.00";
    tables.LayerTable.At(1, 2) = "粘土";
    EXPECT_EQ(FullWidthReport(tables), "　無し");
}

TEST(FullWidthCheck, ReportsEachCategoryWithItsLimits) {
    LogTables tables;
    // The twelfth title hit is one too many: eleven are listed and the twelfth only adds the
    // closing "  - -" line.
    for (int i = 1; i <= 12; ++i) tables.TitleItems[i] = "Ｎｏ" + std::to_string(i);
    // Layers stop earlier than title items: of five rows with a hit, 1 to 4 are listed and row 5
    // becomes "  - -".
    for (int r = 1; r <= 5; ++r) {
        tables.LayerTable.At(r, 1) = StrPrintf("%d.00", r);
        tables.LayerTable.At(r, 2) = "粘土１";
    }
    // A second hit in the same row joins that row's line, so it takes nothing from the limit: row
    // 4 is still listed.
    tables.LayerTable.At(1, 4) = "暗灰Ａ";
    tables.ObservationTable.At(1, 1) = "1.00";
    tables.ObservationTable.At(1, 2) = "2.00";
    // Each CRLF inside a note comes out as "/", the final one included, so the entry stays on one
    // line of the report. The note is listed whole although only its second line holds a
    // full-width digit.
    tables.ObservationTable.At(1, 4) = "一行目\r\n２行目\r\n";
    tables.DrillingTable.At(1, 1) = "3.00";
    tables.DrillingTable.At(1, 11) = "ビット①";
    const std::string report = FullWidthReport(tables);
    const std::string expected =
        "▼見出し\r\n"
        "(1) Ｎｏ1  \r\n(2) Ｎｏ2  \r\n(3) Ｎｏ3  \r\n(4) Ｎｏ4  \r\n(5) Ｎｏ5  \r\n"
        "(6) Ｎｏ6  \r\n(7) Ｎｏ7  \r\n(8) Ｎｏ8  \r\n(9) Ｎｏ9  \r\n(10) Ｎｏ10  \r\n"
        "(11) Ｎｏ11  \r\n  - -\r\n"
        "▼地質･色調\r\n"
        "( 1.00 m ) 粘土１  暗灰Ａ \r\n( 2.00 m ) 粘土１  \r\n( 3.00 m ) 粘土１  \r\n"
        "( 4.00 m ) 粘土１  \r\n  - -\r\n"
        "▼観察記事\r\n"
        "( 1.00m - 2.00m ) 一行目/２行目/  \r\n"
        "▼削孔\r\n"
        "( 3.00m ) ビット①  \r\n";
    EXPECT_EQ(report, expected);
}

// Texts are cut to whole characters.
TEST(FullWidthCheck, LongTextsAreCutAtWholeCharacters) {
    LogTables tables;
    tables.NValueTable.At(1, 1) = "1.00";
    // One byte plus ten double-byte digits. A cut at 20 would split the last digit, so nine
    // remain, 1 + 18 = 19 bytes. The text searched for ends after two blanks, so it is found with
    // or without a filler blank in byte 20.
    tables.NValueTable.At(1, 7) = "a１２３４５６７８９０";  // 21 bytes
    const std::string report = FullWidthReport(tables);
    EXPECT_NE(report.find("( 1.00m ) a１２３４５６７８９  "), std::string::npos);
}

// Each value is shown cut to the bytes its category gives it, at whole
// characters: a title item and an observation note to 30, any other value
// to 20, a further value of the same row to 20 as well.
TEST(FullWidthCheck, EachValueIsCutToItsCategorysWidth) {
    const std::string x(40, 'x');
    LogTables tables;
    // A double-byte character that ends exactly at byte 30 is kept.
    tables.TitleItems[1] = "Ａ" + std::string(26, 'x') + "い" + "yy";
    tables.LayerTable.At(1, 1) = "1.00";
    // The leading full-width letter makes the value a hit and takes 2 bytes, which leaves 18 of
    // the x's for a width of 20, and 28 for the width of 30 of the observation note below.
    tables.LayerTable.At(1, 2) = "Ｂ" + x;
    tables.LayerTable.At(1, 4) = "Ｃ" + x;
    tables.ObservationTable.At(1, 1) = "1.00";
    tables.ObservationTable.At(1, 2) = "2.00";
    tables.ObservationTable.At(1, 4) = "Ｄ" + x;
    tables.SampleTable.At(1, 1) = "3.00";
    tables.SampleTable.At(1, 2) = "3.50";
    tables.SampleTable.At(1, 3) = "Ｅ" + x;
    tables.PropertyTable.At(1, 1) = "4.00";
    tables.PropertyTable.At(1, 3) = "Ｆ" + x;
    const std::string report = FullWidthReport(tables);
    const std::string lines[] = {
        "(1) Ａ" + std::string(26, 'x') + "い  \r\n",
        "( 1.00 m ) Ｂ" + std::string(18, 'x') + "  Ｃ" + std::string(18, 'x') + " \r\n",
        "( 1.00m - 2.00m ) Ｄ" + std::string(28, 'x') + "  \r\n",
        "( 3.00m - 3.50m ) Ｅ" + std::string(18, 'x') + "  \r\n",
        "( 4.00m ) Ｆ" + std::string(18, 'x') + "  \r\n",
    };
    // Each line is searched for by itself, so headings and the order of the categories play no
    // part here.
    for (const std::string& line : lines) EXPECT_NE(report.find(line), std::string::npos) << line;
}

// The phrase master editor's check: the list's phrases in order, row numbers
// from 1, at most six lines and a seventh hit as "  - -".
struct PhraseReportCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    // The place in this list gives the row number; phrases without a hit and empty ones still
    // count, so "Ｎ値" in third place is row 3.
    std::vector<std::string> phrases;
    std::string report;
};

class PhraseFullWidth : public ::testing::TestWithParam<PhraseReportCase> {};

TEST_P(PhraseFullWidth, Report) {
    EXPECT_EQ(PhraseFullWidthReport(GetParam().phrases), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, PhraseFullWidth,
    ::testing::Values(
        PhraseReportCase{"empty_list", {}, "全角英数字　無し"},
        PhraseReportCase{"no_hit", {"砂", "abc", ""}, "全角英数字　無し"},
        PhraseReportCase{"hits_keep_their_row",
                         {"砂", "", "Ｎ値"},
                         "全角英数字が含まれています\r\n(3行目) Ｎ値  \r\n"},
        // Byte 30 is the lead byte of "い": it becomes a blank.
        PhraseReportCase{"cut_at_whole_characters",
                         {"ａ" + std::string(27, 'x') + "いう"},
                         "全角英数字が含まれています\r\n(1行目) ａ" + std::string(27, 'x') + "   \r\n"},
        PhraseReportCase{"seventh_hit_ends_the_check",
                         {"１", "２", "３", "４", "５", "６", "７", "８"},
                         "全角英数字が含まれています\r\n(1行目) １  \r\n(2行目) ２  \r\n"
                         "(3行目) ３  \r\n(4行目) ４  \r\n(5行目) ５  \r\n(6行目) ６  \r\n"
                         "  - -\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Four hits in every table and some title items: the check ends once 50 hits
// are counted, after the category that reaches them.
TEST(FullWidthCheck, EndsAfterFiftyHits) {
    // The ten tables up to the instruments bring 10 * 4 = 40 hits. With 9 title items that makes
    // 49 and the next category is still searched; with 10 it makes 50 and the report ends there.
    const struct {
        int titleHits;
        bool ageListed;  // the category after the tenth table
    } cases[] = {{9, true}, {10, false}};
    const struct {
        RecordTable LogTables::*table;
        int field;
    } tables[] = {
        {&LogTables::LayerTable, 4},       {&LogTables::NValueTable, 7},
        {&LogTables::ObservationTable, 4}, {&LogTables::InsituTestTable, 4},
        {&LogTables::SampleTable, 5},      {&LogTables::PropertyTable, 8},
        {&LogTables::DrillingTable, 11},   {&LogTables::HoleWallTable, 7},
        {&LogTables::BlankColumnTable, 3}, {&LogTables::InstrumentTable, 3},
        {&LogTables::GeoAgeTable, 3},      {&LogTables::RockBodyTable, 3},
    };
    for (const auto& c : cases) {
        LogTables log;
        for (int i = 1; i <= c.titleHits; ++i) log.TitleItems[i] = "Ｎｏ";
        for (const auto& t : tables) {
            for (int r = 1; r <= 4; ++r) (log.*t.table).At(r, t.field) = "Ａ";
        }
        const std::string report = FullWidthReport(log);
        // The category that reaches the 50 is still printed, so its heading must be there in both
        // cases.
        EXPECT_NE(report.find("▼計測機器"), std::string::npos) << c.titleHits;
        EXPECT_EQ(report.find("▼地質時代") != std::string::npos, c.ageListed) << c.titleHits;
    }
}
