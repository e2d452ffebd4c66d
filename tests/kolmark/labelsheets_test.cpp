// Label sheets: their file, the default sheets, validation and page counts.

#include "kolmark/core/labelsheets.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"

namespace {

LabelSheetRow Sheet(std::vector<std::string> fields) {
    LabelSheetRow row{};
    for (size_t i = 0; i < fields.size() && i < 9; ++i) row[i + 1] = fields[i];
    return row;
}

struct ValidationCase {
    const char* name;
    std::vector<std::string> fields;  // 1..9
    int result;
    int message;
    const char* argument;
};

class SheetValidation : public testing::TestWithParam<ValidationCase> {};

TEST_P(SheetValidation, TheFirstFailingTestDecides) {
    const ValidationCase& c = GetParam();
    RecordingSink sink;
    EXPECT_EQ(ValidateSheetLayout(Sheet(c.fields), PageSizeMm{209, 296}, sink), c.result);
    if (c.message == 0) {
        EXPECT_TRUE(sink.messages.empty());
    } else {
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].id, c.message);
        EXPECT_EQ(sink.messages[0].argument, c.argument);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetValidation,
    testing::Values(
        // 20 + 2 x 56 + 48 = 180 < 209 and 20 + 4 x 46 + 36 = 240 < 296.
        ValidationCase{"DefaultJarSheet", {"A4", "20", "20", "46", "56", "36", "48", "5", "3"}, 0, 0, ""},
        ValidationCase{"NameOnly", {"A4"}, 9, 4011, ""},
        ValidationCase{"ZeroWidth", {"x", "20", "20", "46", "56", "36", "0", "5", "3"}, 1, 4008, ""},
        ValidationCase{"NoRows", {"x", "20", "20", "46", "56", "36", "48", "0", "3"}, 1, 4008, ""},
        ValidationCase{"RowsAbove100", {"x", "20", "20", "46", "56", "36", "48", "101", "3"}, 1, 4008, ""},
        ValidationCase{"ProductBeyondInt",
                       {"x", "1", "1", "5", "5", "5", "5", "99999", "99999"}, 1, 4008, ""},
        ValidationCase{"PitchBelowWidth", {"x", "20", "20", "46", "47", "36", "48", "5", "3"}, 2, 4010, "(よこ)"},
        ValidationCase{"PitchBelowHeight", {"x", "20", "20", "35", "56", "36", "48", "5", "3"}, 2, 4010, "(たて)"},
        ValidationCase{"PitchEqualToSize", {"x", "20", "20", "36", "48", "36", "48", "5", "3"}, 0, 0, ""},
        // 21 + 2 x 70 + 48 = 209: the right edge on the page edge fails.
        ValidationCase{"RightEdgeOnPage", {"x", "20", "21", "46", "70", "36", "48", "5", "3"}, 3, 4009, "(よこ)"},
        ValidationCase{"BottomBeyondPage", {"x", "20", "20", "60", "56", "36", "48", "5", "3"}, 3, 4009, "(たて)"},
        // A sheet read from its file is held to the rule of the sheet-size
        // dialog: a margin below 0 cuts the first labels off the paper.
        ValidationCase{"TopBelowZero", {"x", "-5", "20", "46", "56", "36", "48", "5", "3"},
                       1, 61904, "マージン トップ 「-5」"},
        ValidationCase{"BothMarginsBelowZero", {"x", "-50", "-300", "46", "56", "36", "48", "5", "3"},
                       1, 61904, "マージン トップ 「-50」、マージン レフト 「-300」"},
        ValidationCase{"LeftBelowZeroOnly", {"x", "0", "-3", "46", "56", "36", "48", "5", "3"},
                       1, 61904, "マージン レフト 「-3」"},
        ValidationCase{"ZeroMargins", {"x", "0", "0", "46", "56", "36", "48", "5", "3"}, 0, 0, ""},
        // Not one label within the page: every page would come out blank.
        ValidationCase{"TopPastThePage", {"x", "300", "20", "46", "56", "36", "48", "5", "3"}, 5, 61905,
                       "(たて) マージン トップ 300 mm + 印刷部分サイズ たて 36 mm, 印刷用紙 296 mm"},
        // 161 + 48 = 209: the first label's right edge on the page edge.
        ValidationCase{"FirstLabelOnTheRightEdge", {"x", "20", "161", "46", "56", "36", "48", "5", "3"},
                       5, 61905, "(よこ) マージン レフト 161 mm + 印刷部分サイズ よこ 48 mm, 印刷用紙 209 mm"},
        ValidationCase{"FirstLabelPastTheRightEdge", {"x", "20", "200", "46", "56", "36", "48.5", "5", "3"},
                       5, 61905, "(よこ) マージン レフト 200 mm + 印刷部分サイズ よこ 48.5 mm, 印刷用紙 209 mm"},
        // The first row within the page, the second beyond it: a warning.
        ValidationCase{"OneRowWithinThePage", {"x", "259", "20", "46", "56", "36", "48", "5", "3"},
                       3, 4009, "(たて)"},
        ValidationCase{"FourMillimetres", {"x", "20", "20", "4", "4", "4", "4", "5", "3"}, 4, 4008, ""},
        ValidationCase{"WidthOfFour", {"x", "20", "20", "46", "5", "36", "4", "5", "3"}, 4, 4008, ""},
        ValidationCase{"HeightOfFour", {"x", "20", "20", "5", "56", "4", "48", "5", "3"}, 4, 4008, ""},
        // Values atoi or atof would take as another number, or as none: held
        // with their field and text named, whatever the other tests say.
        ValidationCase{"RowsWithAnExponent", {"x", "20", "20", "46", "56", "36", "48", "1e300", "3"},
                       1, 61903, "1頁のラベル枚数 たて 「1e300」"},
        ValidationCase{"TopAndColumnsWithExponents", {"x", "1e300", "20", "46", "56", "36", "48", "5", "1e2"},
                       1, 61903, "マージン トップ 「1e300」、1頁のラベル枚数 よこ 「1e2」"},
        ValidationCase{"LeftBeyondInt", {"x", "20", "99999999999", "46", "56", "36", "48", "5", "3"},
                       1, 61903, "マージン レフト 「99999999999」"},
        ValidationCase{"PitchNoNumber", {"x", "20", "20", "-nan", "56", "36", "48", "5", "3"},
                       1, 61903, "ラベル間隔 たて 「-nan」"},
        ValidationCase{"NanAndInfInEveryField", {"x", "nan", "inf", "NaN", "Infinity", "nan", "-inf", "nan", "inf"},
                       1, 61903,
                       "マージン トップ 「nan」、マージン レフト 「inf」、ラベル間隔 たて 「NaN」、"
                       "ラベル間隔 よこ 「Infinity」、印刷部分サイズ たて 「nan」、印刷部分サイズ よこ 「-inf」、"
                       "1頁のラベル枚数 たて 「nan」、1頁のラベル枚数 よこ 「inf」"},
        // A whole number with a fraction is cut as atoi cuts it, and a word is
        // no number at all: both as before.
        ValidationCase{"FractionOfARow", {"x", "20", "20", "46", "56", "36", "48", "5.5", "3"}, 0, 0, ""},
        ValidationCase{"WordForRows", {"x", "20", "20", "46", "56", "36", "48", "five", "3"}, 1, 4008, ""}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

// A sheet file whose sheet in use has rows written "1e300": the value is
// named, not taken as one row.
TEST(SheetFile, AnAbsurdValueInTheFileIsNamedWhenTheSheetIsChecked) {
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(std::filesystem::path(KOLV_SOURCE_DIR) /
                                  "tests/kolmark/fixtures/sheet-rows-with-an-exponent/Stylec.ndx",
                              lines));
    LabelSheetTable table;
    ReadLabelSheets(lines, table);
    RecordingSink sink;
    EXPECT_EQ(ValidateSheetLayout(table.InUse(), PageSizeMm{209, 296}, sink), 1);
    ASSERT_EQ(sink.Ids(), std::vector<int>{61903});
    EXPECT_EQ(sink.messages[0].argument, "1頁のラベル枚数 たて 「1e300」");
}

TEST(SheetFile, AFileWithoutHeaderReadsItsFirstLineAsRowZero) {
    LabelSheetTable table;
    ReadLabelSheets({"Mine,1,2,3,4,5,6,7,8", "Second,,,,,,,,"}, table);
    EXPECT_EQ(table.Rows[0][kSheetName], "Mine");
    EXPECT_EQ(table.Rows[0][kSheetColumns], "8");
    EXPECT_EQ(table.Rows[1][kSheetName], "Second");
    LabelSheetTable withHeader;
    ReadLabelSheets({"$$M_700 コアビン", "Mine,1,2,3,4,5,6,7,8"}, withHeader);
    EXPECT_EQ(withHeader.Rows[0][kSheetName], "Mine");
}

TEST(SheetFile, ALongLineIsOneRowAndRowsAfter25AreIgnored) {
    std::vector<std::string> lines{"$$M_700 木箱", std::string(300, 'N') + ",1,2,3,4,5,6,7,8"};
    for (int i = 1; i <= 30; ++i) lines.push_back("S" + std::to_string(i) + ",1");
    LabelSheetTable table;
    ReadLabelSheets(lines, table);
    EXPECT_EQ(table.Rows[0][kSheetName], std::string(300, 'N'));
    EXPECT_EQ(table.Rows[1][kSheetName], "S1");
    EXPECT_EQ(table.Rows[25][kSheetName], "S25");
}

TEST(SheetFile, DefaultsWriteAndReadBackWithQuotedNames) {
    LabelSheetTable table;
    SetDefaultSheets(kJarLabels, table);
    table.Rows[4] = Sheet({"Mine, wide", "1", "2", "3", "4", "5", "6", "7", "8"});
    const std::string text = SerializeLabelSheets(kJarLabels, table);
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0], "$$M_700 コアビン");
    EXPECT_EQ(lines[1], "A4 フリー,20,20,46,56,36,48,5,3");
    EXPECT_EQ(lines[3], "12面 63×34mm,24,29,42.3,83.8,34,63,6,2");
    EXPECT_EQ(lines[26], ",,,,,,,,");
    LabelSheetTable back;
    ReadLabelSheets(lines, back);
    EXPECT_EQ(back.Rows, table.Rows);
}

// A double quote would end or open a quoted field on reading; it is kept as
// the full-width quote, as the log files keep it, and the fields stay apart.
TEST(SheetFile, AQuoteInANameIsWrittenFullWidth) {
    LabelSheetTable table;
    table.Rows[2] = Sheet({"4\" x 2\", jars", "1", "2", "3", "4", "5", "6", "7", "8"});
    LabelSheetTable back;
    ReadLabelSheets(SplitLines(SerializeLabelSheets(kBoxLabels, table)), back);
    EXPECT_EQ(back.Rows[2][kSheetName], "4＂ x 2＂, jars");
    EXPECT_EQ(back.Rows[2][kSheetColumns], "8");
}

struct PageCase {
    const char* name;
    const char* rows;
    const char* columns;
    int count;
    int pages;
};

class LabelPages : public testing::TestWithParam<PageCase> {};

TEST_P(LabelPages, CountsPagesOfTheSheet) {
    const PageCase& c = GetParam();
    EXPECT_EQ(GetLabelPageCount(Sheet({"x", "20", "20", "46", "56", "36", "48", c.rows, c.columns}), c.count),
              c.pages);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelPages,
                         testing::Values(PageCase{"Thirteen", "5", "3", 13, 1},
                                         PageCase{"Fifteen", "5", "3", 15, 1},
                                         PageCase{"Sixteen", "5", "3", 16, 2},
                                         PageCase{"None", "5", "3", 0, 1},
                                         PageCase{"NoLabelsOnSheet", "0", "3", 16, 1},
                                         PageCase{"HugeSheet", "99999", "99999", 300, 1},
                                         PageCase{"AHundredDown", "100", "1", 100, 1},
                                         PageCase{"MoreThanAHundredDrawAHundred", "250", "1", 101, 2}),
                         [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// The page a sheet must fit on: 98 % of the printer's page, whole millimetres.
TEST(SheetFile, ThePageKeepsAnAllowanceOfTwoPerCent) {
    for (const auto& [width, height, fitWidth, fitHeight] :
         {std::array<double, 4>{210, 297, 205, 291}, std::array<double, 4>{100, 51, 98, 49}}) {
        const PageSizeMm page = PageSizeWithAllowance(width, height);
        EXPECT_EQ(page.width, fitWidth) << width;
        EXPECT_EQ(page.height, fitHeight) << height;
    }
}

}  // namespace
