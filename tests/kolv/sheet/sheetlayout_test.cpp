// Column layout from the log style: edges from widths, the item lookup, the
// turned heading pass, the safe edge lookup and the item names.
#include "kolv/sheet/sheetlayout.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/numtext.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

struct LayoutCase {
    const char* name;
    std::vector<std::string> widths;
    int expectedCount;
    std::vector<double> expectedEdges;  // from [1]
};

class ColumnLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnLayout, EdgesFollowTheWidthsUpToTheFirstNonNumericOne) {
    const LayoutCase& c = GetParam();
    LogTables tables;
    for (size_t i = 0; i < c.widths.size(); ++i) {
        tables.DisplayItemTable.At(static_cast<int>(i) + 1, 1) = "1003 item";
        tables.DisplayItemTable.At(static_cast<int>(i) + 1, 2) = c.widths[i];
    }
    std::array<double, 61> edges{};
    edges[30] = 99;  // left over from an earlier, wider style
    EXPECT_EQ(LayoutColumnPositions(tables.DisplayItemTable, edges), c.expectedCount);
    for (size_t i = 0; i < c.expectedEdges.size(); ++i) {
        EXPECT_DOUBLE_EQ(edges[i + 1], c.expectedEdges[i]) << "edge " << i + 1;
    }
    EXPECT_EQ(edges[c.expectedCount + 2], 0.0);
    EXPECT_EQ(edges[30], 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ColumnLayout,
    ::testing::Values(LayoutCase{"widths", {"20", "30.5", "12"}, 3, {5, 25, 55.5, 67.5}},
                      LayoutCase{"stops_at_text", {"20", "wide", "12"}, 1, {5, 25}},
                      LayoutCase{"stops_at_empty", {"20", "", "12"}, 1, {5, 25}},
                      LayoutCase{"first_not_numeric", {"x", "10"}, 0, {5}},
                      // Widths the sheet cannot use are held to 0..354 mm;
                      // "nan" starts no number and ends the layout as text does.
                      LayoutCase{"beyond_the_widest", {"20", "1e23", "12"}, 3, {5, 25, 379, 391}},
                      LayoutCase{"the_widest", {"354", "1"}, 2, {5, 359, 360}},
                      LayoutCase{"negative", {"20", "-1e23", "12"}, 3, {5, 25, 25, 37}},
                      LayoutCase{"infinite", {"1e999", "1"}, 2, {5, 359, 360}},
                      LayoutCase{"signed_nan", {"20", "+nan", "12"}, 3, {5, 25, 25, 37}},
                      LayoutCase{"nan", {"20", "nan", "12"}, 1, {5, 25}},
                      LayoutCase{"empty_style", {}, 0, {5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnLayout, FiftyColumnsAreAllLaidOutAndDrawable) {
    SheetFixture f;
    for (int r = 1; r <= 50; ++r) f.AddColumn(1023, 4);
    EXPECT_EQ(f.s.ColumnEdgeCount, 51);
    EXPECT_DOUBLE_EQ(f.s.ColumnEdgeX[51], 205.0);
    EXPECT_TRUE(f.s.ColumnDrawable(50));
    EXPECT_FALSE(f.s.ColumnDrawable(51));
}

TEST(FindDisplayItem, ReadsTheLeadingCodeAndFindsTheFirstRow) {
    LogTables tables;
    RecordTable& style = tables.DisplayItemTable;
    style.At(2, 1) = "3101 N-value";
    style.At(4, 1) = "1003";
    style.At(7, 1) = "3101 again";
    EXPECT_EQ(FindDisplayItem(style, 3101), 2);
    EXPECT_EQ(FindDisplayItem(style, 1003), 4);
    EXPECT_EQ(FindDisplayItem(style, 1002), 0);
}

// A column is named by its item name: the text after the leading code,
// without the blanks around it; a name that starts with figures keeps them.
TEST(DisplayItemName, IsTheTextAfterTheCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"3103 試験深度", "試験深度"},
        {"1090 掘進月日", "掘進月日"},
        {"3104 10cmごとの打撃回数", "10cmごとの打撃回数"},
        {"  1027 孔内水位  ", "孔内水位"},
        // No name: the code itself.
        {"1003", "1003"},
        {"", ""},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(DisplayItemName(text), name) << text;
}

struct TurnedCase {
    const char* name;
    int code;
    int field;  // field set to `value`
    int value;
    int n;
    int expected;
};

class TurnedHeadings : public ::testing::TestWithParam<TurnedCase> {};

TEST_P(TurnedHeadings, OnlyHeadingCodesAndItem3104CallForTheTurnedPass) {
    const TurnedCase& c = GetParam();
    LogTables tables;
    RecordTable& style = tables.DisplayItemTable;
    style.At(1, 1) = "1003";
    style.At(2, 1) = FormatInt(c.code);
    style.At(2, c.field) = FormatInt(c.value);
    EXPECT_EQ(HasTurnedHeadings(style, c.n, 31, 32, 33), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, TurnedHeadings,
                         ::testing::Values(TurnedCase{"item_3104", 3104, 4, 1, 2, 1},
                                           TurnedCase{"heading1_code31", 1004, 4, 31, 2, 1},
                                           TurnedCase{"heading4_code33", 1004, 16, 33, 2, 1},
                                           TurnedCase{"placement_only", 1004, 20, 31, 2, 0},
                                           TurnedCase{"ordinary_heading", 1004, 8, 2, 2, 0},
                                           TurnedCase{"beyond_laid_out_rows", 1004, 4, 32, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EdgeLookup, AnEdgePastTheLastColumnIsTheRightEdgeOfTheColumnArea) {
    SheetFixture f;
    f.AddColumn(1001, 10);
    const int logging = f.AddColumn(3501, 30);
    // The method line of 3501 runs to the edge after the next column; as
    // the last column it has none, and the line must not run to x = 0.
    EXPECT_DOUBLE_EQ(f.s.EdgeX(logging + 2), 45.0);
    EXPECT_DOUBLE_EQ(f.s.EdgeX(60), 45.0);
    EXPECT_DOUBLE_EQ(f.s.EdgeX(0), 5.0);
}

TEST(EdgeLookup, ARowFoundBeyondTheLaidOutColumnsIsNotDrawn) {
    SheetFixture f;
    f.AddColumn(1001, 10);
    f.tables.DisplayItemTable.At(3, 1) = "1003";  // behind a row without width
    f.tables.DisplayItemTable.At(3, 2) = "10";
    EXPECT_EQ(f.s.FindItem(1003), 3);
    EXPECT_FALSE(f.s.ColumnDrawable(3));
}

TEST(PropertyColumns, AnyOfTheSixRockPropertyItems) {
    LogTables tables;
    tables.DisplayItemTable.At(1, 1) = "1003";
    EXPECT_EQ(HasPropertyColumns(tables.DisplayItemTable), 0);
    tables.DisplayItemTable.At(2, 1) = "1036";
    EXPECT_EQ(HasPropertyColumns(tables.DisplayItemTable), 1);
}

}  // namespace
