/*
 * Checks the page footer model without a window: the standard position from the paper size, the
 * suffix completed from the prefix, the copy to and from the title items, and the top margin
 * warning.
 */
#include "kolv/layout/model/pagefooter.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"

TEST(PageFooterDlg, StandardPositionByPaperWidth) {
    const struct {
        int width;
        int height;
        const char* half;
        const char* left;
        const char* top;
    } cases[] = {{297, 420, "148", "148", "404"}, {420, 297, "210", "150", "281"},
                 {210, 297, "105", "105", "281"}};
    // Halves are cut to whole numbers, so 297 gives 148. The left margin follows the half except
    // for width 420, where it is 150 and not 210. Top is 16 less than the height: 404 for 420.
    for (const auto& c : cases) {
        PageFooter f;
        SetStandardFooter(f, c.width, c.height);
        EXPECT_EQ(HalfPaperWidth(c.width), c.half);
        EXPECT_EQ(f.leftMargin, c.left);
        EXPECT_EQ(f.topMargin, c.top);
        EXPECT_EQ(f.belowLog, "2.0");
        EXPECT_EQ(f.verticalOrigin, 1);
        EXPECT_EQ(f.horizontalOrigin, 1);
    }
}

TEST(PageFooterDlg, PrefixCompletesTheSuffix) {
    const struct {
        const char* prefix;
        const char* suffix;
        const char* prefixAfter;
        const char* suffixAfter;
    } cases[] = {
        {"(", "", "(", ")"},  {"-", "", "-", "-"},          {"(", "]", "(", "]"},
        {"   <無し>", "", "", ""}, {"p.", "", "p.", ""},
    };
    // An empty suffix is filled to match "(" or "-", but one already given stays, as in "(" with
    // "]". The "none" entry becomes an empty prefix.
    for (const auto& c : cases) {
        PageFooter f;
        f.prefix = c.prefix;
        f.suffix = c.suffix;
        f.firstPage = "1";
        CompletePrefix(f);
        EXPECT_EQ(f.prefix, c.prefixAfter);
        EXPECT_EQ(f.suffix, c.suffixAfter);
        EXPECT_EQ(FooterPreview(f), std::string(c.prefixAfter) + "1" + c.suffixAfter);
    }
}

TEST(PageFooterDlg, ItemsRoundTripAndTopMarginWarning) {
    LogTables tables;
    const char* values[] = {"(", "3", ")", "0", "500", "2.0", "1", "20", "148"};
    for (int i = 0; i < 9; ++i) tables.TitleItems[61 + i] = values[i];
    PageFooter f = PageFooter::FromItems(tables);
    EXPECT_EQ(f.verticalOrigin, 0);
    EXPECT_EQ(f.horizontalOrigin, 1);
    LogTables back;
    f.ToItems(back);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(back.TitleItems[61 + i], values[i]);

    RecordingSink sink;
    // Only the first call warns: 404 equals the limit, and 900 goes unreported because
    // verticalOrigin is 1.
    WarnTopMargin(f, 420, sink);  // 500 > 404
    f.topMargin = "404";
    WarnTopMargin(f, 420, sink);
    f.topMargin = "900";
    f.verticalOrigin = 1;
    WarnTopMargin(f, 420, sink);
    ASSERT_EQ(sink.Ids(), std::vector<int>{133});
    EXPECT_EQ(sink.messages[0].argument, "500");
}
