/*
 * Tests the layout settings sheet, the fitting of page ranges to the paper, and the saving of the
 * section fonts. LoadLayoutSheet turns a settings block into text fields found by page and control
 * id; the tests edit those texts, run a page check, a standard button or an example on them, and
 * StoreLayoutSheet carries them back into a settings block. Tests share no state, but the order of
 * calls within one matters, because each button works on the values the one before it left.
 */
#include "kolsek/core/sectionlayoutsheet.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "kolsek/core/sectionsetup.h"
#include "tests/support/tempdir.h"

namespace {

// Returns a reference, so the tests read and edit a field through the same call. EXPECT_GE records
// a failure but does not stop, so an unknown page and id still reaches at() with a negative index
// turned into a huge size_t.
std::string& Value(SheetValues& values, int page, int id) {
    const int i = LayoutSheetFieldIndex(page, id);
    EXPECT_GE(i, 0) << page << " " << id;
    return values.at(static_cast<size_t>(i));
}

TEST(SectionLayoutSheet, EveryControlRoundTripsItsSetting) {
    SectionSystemSettings settings;
    settings.FlagSeparator = "＝";
    settings.GraphGapMm = 1.25;
    settings.SampleMarkPosDefault = 7;
    settings.SwedishColor = "0xa00000";
    SheetValues values = LoadLayoutSheet(settings);
    EXPECT_EQ(Value(values, 1, 1096), "1.25");
    EXPECT_EQ(Value(values, 1, 1110), "7");  // the radio index is the position code
    // The one edit of this test, so TopMarginMm must take the new text while the other settings
    // come back from their text form unchanged.
    Value(values, 2, 1119) = "25";
    SectionSystemSettings stored = settings;
    StoreLayoutSheet(values, stored);
    EXPECT_EQ(stored.TopMarginMm, 25);
    EXPECT_EQ(stored.FlagSeparator, "＝");
    EXPECT_DOUBLE_EQ(stored.GraphGapMm, 1.25);
    EXPECT_EQ(stored.SwedishColor, "0xa00000");
    EXPECT_EQ(stored.SampleMarkPosDefault, 7);
}

TEST(SectionLayoutSheet, PagesRefuseValuesOutsideTheirLimits) {
    struct Case {
        int page, id;
        const char* text;
        int message;  // 0: accepted
        const char* first;
        const char* second;
    };
    // Whole-number fields refuse with 61714 and decimal ones with 61715, both naming the limits:
    // "2.5" fails in 1018 although it lies within 0 to 359, while 1095 takes "12.5". 61716 names
    // only the largest count, so four "：" pass and five do not; 61717 names nothing.
    const Case cases[] = {
        {1, 1018, "360", 61714, "0", "359"},   {1, 1018, "0", 0, "", ""},
        {1, 1018, "2.5", 61714, "0", "359"},   {1, 1095, "1000.5", 61715, "0", "1000"},
        {1, 1095, "12.5", 0, "", ""},          {1, 1095, "abc", 61715, "0", "1000"},
        {1, 1019, "x", 61717, "", ""},         {1, 1017, "：：：：：", 61716, "4", ""},
        {1, 1017, "：：：：", 0, "", ""},       {2, 1118, "0", 61714, "1", "100"},
        {2, 1103, "11", 61714, "1", "10"},     {2, 1112, "-3", 0, "", ""},
    };
    for (const Case& c : cases) {
        // A fresh sheet for each case leaves the edited field as the only possible cause of a
        // refusal, on either page.
        SheetValues values = LoadLayoutSheet(SectionSystemSettings{});
        Value(values, c.page, c.id) = c.text;
        const std::optional<SheetRefusal> refusal = CheckLayoutPage(c.page, values);
        if (c.message == 0) {
            EXPECT_FALSE(refusal) << c.id << " " << c.text;
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below dereference the refusal.
        ASSERT_TRUE(refusal) << c.id << " " << c.text;
        EXPECT_EQ(refusal->field, LayoutSheetFieldIndex(c.page, c.id));
        EXPECT_EQ(refusal->message, c.message) << c.id << " " << c.text;
        EXPECT_EQ(refusal->first, c.first);
        EXPECT_EQ(refusal->second, c.second);
        // The other page does not look at it.
        EXPECT_FALSE(CheckLayoutPage(3 - c.page, values));
    }
}

TEST(SectionLayoutSheet, StandardButtonsExamplesAndTheColourMode) {
    SheetValues values = LoadLayoutSheet(SectionSystemSettings{});
    Value(values, 1, 1018) = "45";
    Value(values, 1, 1097) = "1";  // RQD values: the standard leaves them
    ApplyLayoutStandard(1, values);
    EXPECT_EQ(Value(values, 1, 1018), "20");
    EXPECT_EQ(Value(values, 1, 1097), "1");
    EXPECT_EQ(Value(values, 1, 1110), "3");
    EXPECT_EQ(Value(values, 1, 1118), "0");

    // Black and white with a gap: the standard leaves the gap, but its
    // colour mode then makes the lines solid.
    Value(values, 2, 1034) = "1";
    Value(values, 2, 1121) = "7";
    Value(values, 2, 1094) = "0";
    ApplyLayoutStandard(2, values);
    EXPECT_TRUE(LayoutColorMode(values));
    EXPECT_EQ(Value(values, 2, 1121), "0");
    EXPECT_EQ(Value(values, 2, 1094), "2");  // "－ －"
    EXPECT_EQ(Value(values, 2, 1020), "1");

    ApplyColorExample(values);
    EXPECT_EQ(Value(values, 2, 1032), "0xc08080");
    EXPECT_EQ(Value(values, 2, 1123), "0x0000ff");
    EXPECT_EQ(Value(values, 2, 1027), "0xa00000");

    // Runs on top of the colour example, so 1032 still holds "0xc08080" and has to be set back,
    // not merely left alone.
    ApplyMonoDashedExample(values);
    EXPECT_FALSE(LayoutColorMode(values));
    EXPECT_EQ(Value(values, 2, 1120), "5");
    EXPECT_EQ(Value(values, 2, 1121), "5");
    EXPECT_EQ(Value(values, 2, 1032), "0x808080");  // the standard colours again
}

// Each of the seven colours: a fresh settings block and the standard of page
// 2 give it its shipped value, whatever it held; the colour example its own.
TEST(SectionLayoutSheet, EveryColourHasItsStandardAndItsExample) {
    const struct {
        int id;
        const char* standard;
        const char* example;
    } colours[] = {{1032, "0x808080", "0xc08080"}, {1036, "0x808080", "0x808080"},
                   {1050, "0x000000", "0x404080"}, {1123, "0x000000", "0x0000ff"},
                   {1124, "0x000000", "0xff0000"}, {1125, "0x000000", "0x008000"},
                   {1027, "0x000000", "0xa00000"}};
    SheetValues values = LoadLayoutSheet(SectionSystemSettings{});
    for (const auto& c : colours) {
        EXPECT_EQ(Value(values, 2, c.id), c.standard) << c.id;
        // A colour found in neither column, so one that the standard skipped would show.
        Value(values, 2, c.id) = "0x123456";
    }
    ApplyLayoutStandard(2, values);
    for (const auto& c : colours) EXPECT_EQ(Value(values, 2, c.id), c.standard) << c.id;
    // Starts from the standard colours just restored: six of the seven must change, and 1036 has
    // the same value in both columns.
    ApplyColorExample(values);
    for (const auto& c : colours) EXPECT_EQ(Value(values, 2, c.id), c.example) << c.id;
}

TEST(SectionLayoutSheet, PageRangesAreLoweredToTheNewMargins) {
    SectionSettingsLine line;
    line.DepthScale = 100;
    line.DepthPerPage = 24;
    line.DistanceScale = 200;
    line.DistancePerPage = 30;
    SectionSystemSettings settings;
    settings.TopMarginMm = 60;
    settings.LeftMarginMm = 10;
    LowerPageRangesToPaper(line, settings, 210, 297);
    // The exact result is 22.7; it is cut to 22, not rounded to 23, so the range still fits
    // between the margins.
    EXPECT_EQ(line.DepthPerPage, 22);     // 100 x (297 - 60 - 10) / 1000
    EXPECT_EQ(line.DistancePerPage, 30);  // 200 x 190 / 1000 = 38 holds it
    line.DepthPerPage = 10;
    LowerPageRangesToPaper(line, settings, 210, 297);
    EXPECT_EQ(line.DepthPerPage, 10);  // never raised
}

TEST(SectionFonts, AFileThatCannotBeWrittenKeepsItsTextAndTheOthersAreWritten) {
    TempDir dir;
    const SectionPaths paths = SectionPaths::Build(dir.Path(), dir.Path());
    // Slots are numbered from 1, hence the extra element; element 0 is not filled here.
    std::array<FontSlot, kSectionFontSlots + 1> fonts;
    // Each slot gets its own size (slot 6 has 14.0, slot 7 has 15.0), so a font written to another
    // slot's file would show.
    for (int k = 1; k <= kSectionFontSlots; ++k) fonts[k] = FontSlot{8.0 + k, "IPAGothic", 255, 0};
    // A folder where Fntsk3.ndx should be: the file cannot be replaced.
    std::filesystem::create_directory(paths.FontPaths[3]);
    RecordingSink sink;
    // One failed slot makes the whole result false, yet it gives a single message, and the higher
    // slots 6 and 7 checked below are still written.
    EXPECT_FALSE(SaveSectionFonts(fonts, paths, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{4005});
    EXPECT_TRUE(std::filesystem::is_directory(paths.FontPaths[3]));
    EXPECT_EQ(ReadAll(paths.FontPaths[6]), "14.0\r\nIPAGothic\r\n255\r\n0\r\n");

    std::array<FontSlot, kSectionFontSlots + 1> read;
    ReadSectionFonts(read, paths, sink);
    EXPECT_DOUBLE_EQ(read[7].Size, 15.0);
}

}  // namespace
