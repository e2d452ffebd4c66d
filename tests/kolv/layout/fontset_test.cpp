/*
 * Checks font slots without a dialog: standard sets overwrite them in place, and sizes turn from
 * pixels into points, display text and file text.
 */
#include "kolv/layout/model/fontset.h"

#include <gtest/gtest.h>

TEST(FontSetDlg, StandardSets) {
    FontSlots slots;
    // Slot 3 starts dirty so the loop proves that a set also resets colour and underline.
    slots[3].Color = 255;
    slots[3].Underline = 1;
    ApplyStandardFontSet(slots, 2, 1);
    const double sizes[] = {11, 9, 8, 7, 7, 10, 11, 7};
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(slots[k].Size, sizes[k - 1]) << k;
        EXPECT_EQ(slots[k].Color, 0);
        EXPECT_EQ(slots[k].Underline, 0);
    }
    EXPECT_EQ(slots[3].Face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(slots[8].Face, "ＭＳ ゴシック");
    ApplyStandardFontSet(slots, 1, 0);
    EXPECT_EQ(slots[1].Size, 10);
    EXPECT_EQ(slots[1].Face, "ＭＳ 明朝");
    EXPECT_EQ(slots[6].Face, "ＭＳ Ｐ明朝");
}

TEST(FontSetDlg, SizesShownAndWritten) {
    // The leading number is rounded, 10.5 to 11; the brackets keep the half point.
    EXPECT_EQ(FontSizeText(10.5), " 11     (10.5)");
    EXPECT_EQ(FontSizeText(7), "  7     (7.0)");
    // 14 * 72 / 96 = 10.5; the sign of the pixel height is dropped.
    EXPECT_DOUBLE_EQ(PointsFromPixels(-14, 96), 10.5);
    FontSlot slot;
    slot.Size = 10.5;
    slot.Face = "IPAGothic";
    slot.Color = 255;
    slot.Underline = 1;
    EXPECT_EQ(FontSettingFileText(slot), "10.5\r\nIPAGothic\r\n255\r\n1\r\n");
}
