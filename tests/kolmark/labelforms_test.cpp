// The item-name dialogs' values, their standard settings and the font of a
// label slot as the font dialog gives it back.

#include "kolmark/core/labelforms.h"

#include <gtest/gtest.h>

namespace {

// Checks how the item-name dialogs and the font dialog exchange values with the label settings.
// The item-name tests read a values struct out of LabelSettings, change some members and store it
// back, so members left alone show whether they survive. The standard functions only return values
// and are checked without any settings. The font tests convert between pixel height and point size
// and check the text a slot is saved as.
TEST(ItemNames, AnEmptyDepthUnitIsStoredFullWidth) {
    for (const auto& [typed, stored] : {std::pair{"", "ｍ"}, std::pair{"m", "m"},
                                        std::pair{"ｍ", "ｍ"}, std::pair{"cm", "cm"}}) {
        LabelSettings settings;
        JarItemNameValues values = JarItemNamesOf(settings);
        // Only an empty unit is replaced; the half-width m is kept as typed and not widened.
        values.depthUnit = typed;
        StoreJarItemNames(values, settings);
        EXPECT_EQ(settings.DepthUnitText, stored) << typed;
    }
}

TEST(ItemNames, JarValuesGoBackIntoTheirSettings) {
    LabelSettings settings;
    JarItemNameValues values = JarItemNamesOf(settings);
    values.names[2] = "試錐孔";
    values.framePen = 20;
    values.rulePen = 0;
    values.itemWidth = 100;
    StoreJarItemNames(values, settings);
    EXPECT_EQ(settings.JarItemNames[2], "試錐孔");
    // Left untouched in the values, so storing must bring the default name back unchanged.
    EXPECT_EQ(settings.JarItemNames[1], "調査名");
    EXPECT_EQ(settings.JarFramePenWidth, 20);
    EXPECT_EQ(settings.JarRulePenWidth, 0);
    EXPECT_EQ(settings.JarItemColumnWidth, 100);
}

TEST(ItemNames, TheJarStandardKeepsTheDepthUnit) {
    JarItemNameValues shown;
    shown.names[5] = "地質名";
    shown.framePen = 9;
    shown.depthUnit = "ｍ";
    // The shown values are passed in only for their depth unit; the changed name and frame pen
    // give way to the standard ones.
    const JarItemNameValues standard = JarItemNameStandard(shown);
    EXPECT_EQ(standard.names[5], "土質区分");
    EXPECT_EQ(standard.names[7], "深　度");
    EXPECT_EQ(standard.framePen, 2);
    EXPECT_EQ(standard.rulePen, 1);
    EXPECT_EQ(standard.itemWidth, 12);
    EXPECT_EQ(standard.depthUnit, "ｍ");
}

TEST(ItemNames, TheBoxStandardSpacesOutTheSurveyLabel) {
    const BoxItemNameValues standard = BoxItemNameStandard();
    EXPECT_EQ(standard.surveyLabel, "調 査 名");
    EXPECT_EQ(standard.boringLabel, "ﾎﾞｰﾘﾝｸﾞ名");
    EXPECT_EQ(standard.dateLabel, "調査年月");
    EXPECT_EQ(standard.framePen, 2);
    EXPECT_EQ(standard.rulePen, 1);
    for (int width : {standard.nameWidth, standard.dateWidth, standard.boringWidth}) {
        EXPECT_EQ(width, 17);
    }
}

TEST(ItemNames, BoxValuesRoundTripWithoutTheSheetWidth) {
    LabelSettings settings;
    BoxItemNameValues values = BoxItemNamesOf(settings);
    values.boringLabel = "試錐";
    values.dateWidth = 60;
    StoreBoxItemNames(values, settings);
    EXPECT_EQ(settings.BoxBoringNameLabel, "試錐");
    EXPECT_EQ(settings.BoxDateCellWidth, 60);
    // Never changed in the values, so it keeps its default through the store.
    EXPECT_EQ(settings.BoxNameColumnWidth, 17);
}

TEST(LabelFont, TheSizeComesFromTheHeightAndTheDrawingsResolution) {
    struct Case {
        int heightPx;
        int dpi;
        double size;
    };
    // The size is height * 72 / dpi: 14 * 72 / 96 = 10.5 and 50 * 72 / 600 = 6.0. The sign of the
    // height is dropped, and a resolution of 0 gives size 0.
    for (const Case& c : {Case{14, 96, 10.5}, Case{-14, 96, 10.5}, Case{16, 96, 12.0},
                          Case{50, 600, 6.0}, Case{14, 0, 0.0}}) {
        const LabelFontSlot slot = LabelFontFromChoice("Face", c.heightPx, c.dpi, 0xFF, true);
        EXPECT_DOUBLE_EQ(slot.PointSize, c.size) << c.heightPx << " at " << c.dpi;
    }
    // The dialog starts at the height of the stored size.
    EXPECT_EQ(LabelFontHeightPx(10.5, 96), 14);
    // 7.0 * 96 / 72 is 9.33, which becomes a whole 9 pixels; converting that back would give 6.75,
    // so not every size survives the trip.
    EXPECT_EQ(LabelFontHeightPx(7.0, 96), 9);
}

TEST(LabelFont, FaceColourAndUnderlineAreKept) {
    const LabelFontSlot slot = LabelFontFromChoice("ＭＳ 明朝", 14, 96, 0x0000FF, true);
    EXPECT_EQ(slot.FaceName, "ＭＳ 明朝");
    EXPECT_EQ(slot.Color, 0x0000FF);
    EXPECT_EQ(slot.Underline, 1);
    // Size, face, colour and underline each end with a line break; the colour is written in
    // decimal, 0x0000FF as 255.
    EXPECT_EQ(SerializeLabelFont(slot), "10.5\r\nＭＳ 明朝\r\n255\r\n1\r\n");
}

}  // namespace
