// The rules of the layout property sheet: the ranges each page enforces when
// it is left, the preset buttons and what OK stores in the settings block.

#include "kolv/layout/model/layoutsheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/textfile.h"

namespace {

// Settings that pass the checks of pages 1 to 3, the starting point for changing one field at a
// time. SetDefaultSettings leaves the dashes at 0, below their minimum of 1, so they are raised
// here.
SystemSettings Defaults() {
    SystemSettings s;
    s.SetDefaultSettings();
    s.NGridStdDash = s.NGridFineDash = s.CoreGridStdDash = s.CoreGridFineDash = 1;
    s.LugeonDefinitionPressure = 1.0;
    s.ColorMode = 1;  // black and white: every field of page 2 can be edited
    return s;
}

// One setting put to one value and the outcome expected when its page is checked. The member
// pointer picks the field, so one test body serves all cases.
struct RangeCase {
    const char* name;
    int page;
    int SystemSettings::*setting;
    int value;
    int refusedControl;  // 0: accepted
    int message;
    // The limits as texts, the way the message shows them; empty where the refusal names no range.
    const char* low;
    const char* high;
};

class LayoutSheetRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(LayoutSheetRanges, RefuseOnlyValuesOutsideTheirRange) {
    const RangeCase& c = GetParam();
    SystemSettings s = Defaults();
    // The page has to pass before the change, otherwise a refusal could come from another field.
    ASSERT_FALSE(CheckLayoutPage(c.page, s).Refused());
    s.*c.setting = c.value;
    const RangeRefusal r = CheckLayoutPage(c.page, s);
    EXPECT_EQ(r.controlId, c.refusedControl);
    if (c.refusedControl == 0) return;
    EXPECT_EQ(r.messageId, c.message);
    EXPECT_EQ(r.low, c.low);
    EXPECT_EQ(r.high, c.high);
}

using S = SystemSettings;
INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutSheetRanges,
    testing::Values(
        RangeCase{"top_margin_0", 3, &S::TopMarginMm, 0, 1119, 61714, "1", "100"},
        RangeCase{"top_margin_1", 3, &S::TopMarginMm, 1, 0, 0, "", ""},
        RangeCase{"left_margin_100", 3, &S::LeftMarginMm, 100, 0, 0, "", ""},
        RangeCase{"left_margin_101", 3, &S::LeftMarginMm, 101, 1118, 61714, "1", "100"},
        RangeCase{"frame_0", 2, &S::FrameLineWidth, 0, 1095, 61714, "1", "20"},
        RangeCase{"grid_width_0", 2, &S::NGridStdWidth, 0, 0, 0, "", ""},
        RangeCase{"dash_0", 2, &S::CoreGridFineDash, 0, 1108, 61714, "1", "20"},
        RangeCase{"gap_21", 2, &S::NGridFineGap, 21, 1103, 61714, "0", "20"},
        RangeCase{"last_gap_100", 2, &S::CoreGridFineGap, 100, 0, 0, "", ""},
        RangeCase{"last_gap_101", 2, &S::CoreGridFineGap, 101, 1109, 61714, "0", "100"},
        RangeCase{"plot_width_any", 2, &S::RqdPlotWidth, -3, 0, 0, "", ""},
        RangeCase{"plot_width_no_number", 2, &S::GwLogPlotWidth, kNotANumber, 1146, 61717, "", ""},
        RangeCase{"margin_no_number", 3, &S::TopMarginMm, kNotANumber, 1119, 61714, "1", "100"},
        RangeCase{"other_page_unchecked", 1, &S::TopMarginMm, 0, 0, 0, "", ""}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// The standard settings leave the four dashes at 0. In colour their fields
// are greyed and do not hold the page; in black and white they are refused.
TEST(LayoutSheetRules, GreyedDashesInColourDoNotHoldPageTwo) {
    // Not Defaults(), which would raise the dashes and switch to black and white.
    SystemSettings s;
    s.SetDefaultSettings();
    ASSERT_EQ(s.ColorMode, 0);
    ASSERT_EQ(s.NGridStdDash, 0);
    EXPECT_FALSE(CheckLayoutPage(2, s).Refused());
    s.FrameLineWidth = 0;
    EXPECT_EQ(CheckLayoutPage(2, s).controlId, 1095) << "the other fields are still checked";
    // The frame width is made valid again, so that the refusal below can only come from the
    // dashes.
    s.FrameLineWidth = 2;
    s.ColorMode = 1;
    EXPECT_EQ(CheckLayoutPage(2, s).controlId, 1099);
}

TEST(LayoutSheetRules, LugeonPressureThatIsNoNumberIsRefusedOnPageOne) {
    SystemSettings s = Defaults();
    // NaN stands for a pressure that is no number. Control 1018 is the pressure on page 1, while
    // page 2 uses the same number for a colour field, so an id has a meaning only together with
    // its page.
    s.LugeonDefinitionPressure = std::nan("");
    const RangeRefusal r = CheckLayoutPage(1, s);
    EXPECT_EQ(r.controlId, 1018);
    EXPECT_EQ(r.messageId, 61718);
    EXPECT_FALSE(CheckLayoutPage(2, s).Refused());
}

TEST(LayoutSheetRules, FineGridAfterStandardGridKeepsTheStandardMarks) {
    SystemSettings s = Defaults();
    // Values other than the preset's, to show which of them it resets: of these three only the
    // date format survives.
    s.DrillingDateFormat = 1;
    s.NValueGraphMax = 2;
    s.BracketKind = {"x", "y", "z", "w"};
    SetStandardGrids(s);
    EXPECT_EQ(s.RulerSubTicks + s.NValueGridDivision + s.InsituGridDivision + s.CoreGridDivision, 4);
    SetFineGrids(s);
    // Applying the standard marks to a copy must change nothing, which shows that the fine grid
    // had already set them. The four divisions are put to 0 after that call, so the comparison
    // holds whatever it does to them.
    SystemSettings expected = s;
    SetStandardMarks(expected);
    expected.RulerSubTicks = expected.NValueGridDivision = 0;
    expected.InsituGridDivision = expected.CoreGridDivision = 0;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(s.DrillingDateFormat, 1);
    EXPECT_EQ(s.NValueGraphMax, 0);
    EXPECT_EQ(s.BracketKind[kLimitPressureBracket], "《　》");
    EXPECT_EQ(s.BracketKind[kCoreLengthBracket], "　…無し");
    EXPECT_EQ(s.GwLogTitleUnderlineRow, 4);
    EXPECT_DOUBLE_EQ(s.LugeonDefinitionPressure, 1.0);
}

TEST(LayoutSheetRules, ColourSetsEveryGapToZeroAndBlackAndWhiteKeepsThem) {
    SystemSettings s = Defaults();
    SetGridExample(s, false);
    EXPECT_EQ(s.ColorMode, 1);
    EXPECT_EQ(s.NGridFineGap, 4);
    EXPECT_EQ(s.CoreGridFineGap, 5);
    EXPECT_EQ(s.NGridStdDash, 10);
    SetColorMode(s, 0);
    EXPECT_EQ(s.NGridStdGap + s.NGridFineGap + s.CoreGridStdGap + s.CoreGridFineGap, 0);
    // Going back to black and white does not bring the gaps back. The dashes are left alone by
    // both switches, so the example's 4 is still there.
    SetColorMode(s, 1);
    EXPECT_EQ(s.NGridFineGap + s.CoreGridFineGap, 0);
    EXPECT_EQ(s.NGridFineDash, 4);
}

TEST(LayoutSheetRules, PlotExamplesKeepTheLoggingPlotWidthAndStandardIsBothColourExamples) {
    SystemSettings s = Defaults();
    // A width set by hand, which the example must leave alone while it sets the RQD width to 2.
    s.GwLogPlotWidth = 7;
    SetPlotExample(s, false);
    EXPECT_EQ(s.ColorMode, 1);
    EXPECT_EQ(s.GwLogPlotWidth, 7);
    EXPECT_EQ(s.RqdPlotWidth, 2);
    EXPECT_EQ(s.SheetColor[kGwLogPlotColor], "0x900000");
    // Starts from black and white, so ColorMode 0 afterwards is this call's doing. One grid colour
    // and one plot colour are looked at, since the call covers both examples.
    SetStandardLines(s);
    EXPECT_EQ(s.ColorMode, 0);
    EXPECT_EQ(s.SheetColor[kNGridFineColor], "0xffff00");
    EXPECT_EQ(s.SheetColor[kNValuePlotColor], "0x0000c0");
    EXPECT_EQ(s.AreaLineWidthX, 2);
}

// OK stores exactly the sheet's lines of Sys.ndx, and only those.
TEST(LayoutSheetRules, OkStoresEverySettingOfTheSheetAndNothingElse) {
    SystemSettings settings = Defaults();
    SystemSettings edited = settings;
    // Every field the sheet lists is moved by a fixed step, so that its line in the file changes.
    // The values may leave their range: TakeLayoutSheet is called directly, with no page check
    // before it.
    for (const LayoutIntEdit& e : LayoutIntEdits()) edited.*e.setting += 3;
    for (const LayoutChoice& c : LayoutChoices()) edited.*c.setting += 1;
    for (const LayoutText& t : LayoutTexts()) t.text(edited) += "q";
    edited.LugeonDefinitionPressure = 2.5;
    // A plain copy of the whole block would carry these three over as well.
    edited.EnterKeyMode = 2;      // not the sheet's
    edited.DepthPerPage = 99;
    edited.PatternUseMode = 3;

    const std::vector<std::string> before = SplitLines(settings.FileText(""));
    TakeLayoutSheet(settings, edited);
    const std::vector<std::string> after = SplitLines(settings.FileText(""));
    // The loop below reads both lists at the same index, so they must be equally long.
    ASSERT_EQ(before.size(), after.size());
    std::set<int> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) changed.insert(static_cast<int>(i));
    // Line numbers count from 0 and come to 20 + 2 + 6 + 22 + 9 = 59. A setting added to the sheet
    // needs its line here too, or the sets differ.
    std::set<int> expected;
    for (int line = 2; line <= 21; ++line) expected.insert(line);
    for (int line : {24, 26}) expected.insert(line);
    for (int line = 37; line <= 42; ++line) expected.insert(line);
    for (int line = 52; line <= 73; ++line) expected.insert(line);
    for (int line = 76; line <= 84; ++line) expected.insert(line);
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(after[54], "2.5");
}

TEST(LayoutSheetRules, AnEmptyContractorNameBecomesTheStandardOneAndAnEmptyTelStays) {
    SystemSettings settings = Defaults();
    SystemSettings edited = settings;
    edited.ContractorName.clear();
    edited.ContractorTel.clear();
    // Set after the copy was taken, so only settings has the old number. Finding it empty
    // afterwards proves that the cleared text was stored over it.
    settings.ContractorTel = "03";
    TakeLayoutSheet(settings, edited);
    EXPECT_EQ(settings.ContractorName, "株式会社");
    EXPECT_EQ(settings.ContractorTel, "");
}

}  // namespace
