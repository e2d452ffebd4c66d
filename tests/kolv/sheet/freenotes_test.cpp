// Free notes below the log and the page footer.
#include "kolv/sheet/freenotes.h"

#include <gtest/gtest.h>

#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// One footer: the texts of items 61 to 63 and the page they are asked for. The number stays a
// string because it may be no number at all.
struct FooterCase {
    const char* name;
    const char* before;
    const char* number;
    const char* after;
    int page;
    const char* expected;
};

class FooterText : public ::testing::TestWithParam<FooterCase> {};

// A numeric item 62 is the number of page 1, so page 3 with "3" gives 3 + 3 - 1 = 5. Text that is
// not a number stays the same on every page.
TEST_P(FooterText, NumberedFromItem62OrFixed) {
    const FooterCase& c = GetParam();
    LogTables tables;
    tables.TitleItems[61] = c.before;
    tables.TitleItems[62] = c.number;
    tables.TitleItems[63] = c.after;
    EXPECT_EQ(PageFooterText(tables, c.page), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Items, FooterText,
                         ::testing::Values(FooterCase{"first_page", "P-", "3", "", 1, "P-3"},
                                           FooterCase{"third_page", "P-", "3", "", 3, "P-5"},
                                           FooterCase{"with_text_after", "- ", "1", " -", 2,
                                                      "- 2 -"},
                                           FooterCase{"fixed_text", "", "ｉｉ", "", 4, "ｉｉ"},
                                           FooterCase{"all_empty", "", "", "", 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four notes under a column that spans 5 to 45 mm. Field 1 is the page, with 0 for every page;
// fields 2 and 4 are the offsets in millimetres across and down, and field 5 is the text. The
// third row's empty page field ends the list, so the fourth row must never appear although its
// page is 0.
struct NoteSheet : SheetFixture {
    NoteSheet() {
        AddColumn(1003, 40);
        const char* rows[][4] = {{"0", "10", "5", "every page"},
                                 {"2", "7.9", "7.9", "second page"},
                                 {"", "0", "0", "empty page field"},
                                 {"0", "0", "0", "after the gap"}};
        for (int r = 0; r < 4; ++r) {
            tables.FreeNoteTable.At(r + 1, 1) = rows[r][0];
            tables.FreeNoteTable.At(r + 1, 2) = rows[r][1];
            tables.FreeNoteTable.At(r + 1, 4) = rows[r][2];
            tables.FreeNoteTable.At(r + 1, 5) = rows[r][3];
        }
    }
};

TEST(FreeNotes, NotesOfThePageBelowTheLogInAFrame) {
    NoteSheet f;
    DrawFreeNotes(f.s, 2, 20.0, 40.0, 30);
    EXPECT_EQ(f.s.Transform.DepthOrigin, 0.0);  // put back
    EXPECT_EQ(f.device.TextAlign(), kAlignLeft | kAlignTop);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"every page", "second page"}));
    // Drawing put the origin back to 0, so the page's own top depth is set again before expected
    // pixels are worked out. This has to follow the check of DepthOrigin above.
    f.SetPage(20.0);
    // Y is whole millimetres (7.9 -> 7 mm = 0.7 m at 1:100); X keeps its decimals.
    EXPECT_EQ(f.FindText("second page")->points[0], (DevPoint{f.Px(5 + 7.9), f.Py(40.7)}));
    EXPECT_EQ(f.FindText("every page")->points[0], (DevPoint{f.Px(15), f.Py(40.5)}));
    // The 30 mm area is 3 m at 1:100, so the sides run from 40 to 43 m at the column's two edges,
    // and the last line closes the bottom.
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(40), f.Px(5), f.Py(43)), 1);
    EXPECT_EQ(f.CountLines(f.Px(45), f.Py(40), f.Px(45), f.Py(43)), 1);
    EXPECT_EQ(f.CountLines(f.Px(5), f.Py(43), f.Px(45), f.Py(43)), 1);
}

// The note for page 2 drops out here, and the row after the gap stays out as well.
TEST(FreeNotes, OtherPagesSeeOnlyTheNotesForEveryPage) {
    NoteSheet f;
    DrawFreeNotes(f.s, 1, 0.0, 20.0, 30);
    EXPECT_EQ(f.Texts(), (std::vector<std::string>{"every page"}));
}

TEST(FreeNotes, NoAreaNoNotesAndNoFrame) {
    NoteSheet f;
    DrawFreeNotes(f.s, 1, 0.0, 20.0, 0);
    EXPECT_TRUE(f.device.Records().empty());
}

TEST(FreeNotes, AnAreaAsHighAsIntAllowsStillGoesDownThePage) {
    NoteSheet f;
    // The largest int: adding anything to it in int arithmetic would overflow and could turn the
    // sides upwards.
    DrawFreeNotes(f.s, 1, 0.0, 20.0, 2147483647);
    f.SetPage(0.0);
    const auto lines = f.device.RecordsOf(RecordKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    // Just the two sides are compared, as they start at the log's end; the third line is the
    // bottom edge.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i].points[0].y, f.Py(20.0));
        EXPECT_GT(lines[i].points[1].y, f.Py(20.0)) << "frame side " << i;
    }
}

TEST(PageFooter, BelowTheFreeNoteAreaAndCentred) {
    SheetFixture f;
    // A left margin that is not zero shows which edge the footer is measured from: 148 mm at 10
    // pixels a millimetre is 1480, while counting from the margin would give 1530.
    f.s.Transform.LeftMm = 5;
    f.tables.TitleItems[62] = "1";
    // Item 64 set to "1" places the footer below the note area, with item 66 as the extra
    // distance; "0" in the next test measures item 65 from the top of the paper.
    f.tables.TitleItems[64] = "1";
    f.tables.TitleItems[66] = "5";
    f.tables.TitleItems[67] = "1";
    f.tables.TitleItems[69] = "148";
    const WorldTransform before = f.s.Transform;
    DrawPageFooter(f.s, 2, 20.0, 30);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "2");
    EXPECT_EQ(texts[0].align, kAlignCenter);
    // 35 mm below the page's last depth (40 m), from the left edge of the paper.
    f.SetPage(20.0);
    EXPECT_EQ(texts[0].points[0].y, f.Py(43.5));
    EXPECT_EQ(texts[0].points[0].x, 1480);
    EXPECT_EQ(f.s.Transform.LeftMm, before.LeftMm);
}

TEST(PageFooter, FromTheTopEdgeOfThePaperWhateverTheTitleHeight) {
    SheetFixture f;
    // Margin and title height are set so that either one leaking into the position would move the
    // text off 12 mm, which is row 120. The note area's 30 mm must not count here either.
    f.s.Transform.TopMm = 5;
    f.s.Transform.HeadingHeight = 11;
    f.s.Transform.HeadingHeightFactor = 100;
    f.tables.TitleItems[61] = "page ";
    f.tables.TitleItems[62] = "1";
    f.tables.TitleItems[64] = "0";
    f.tables.TitleItems[65] = "12";
    f.tables.TitleItems[68] = "20";
    DrawPageFooter(f.s, 1, 20.0, 30);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].points[0], (DevPoint{200, 120}));
    EXPECT_EQ(texts[0].align, kAlignLeft);
}

// The footer is written in font slot 7 ("ページ"), each slot here a size of
// its own.
TEST(PageFooter, WrittenInThePageFontSlot) {
    SheetFixture f;
    // Slot 7 gets 8 + 7 = 15 points, and no other slot shares that size, so the text height alone
    // tells which slot was used.
    for (int slot = 1; slot <= 8; ++slot) f.fonts[slot].Size = 8 + slot;
    f.tables.TitleItems[62] = "1";
    DrawPageFooter(f.s, 1, 0.0, 30);
    const auto texts = f.device.RecordsOf(RecordKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.height, static_cast<int>(f.device.DpiY() * 15.0 / 72));
}

TEST(PageFooter, AnEmptyFooterDrawsNothingAndKeepsTheFont) {
    SheetFixture f;
    // A font selected beforehand with a height of its own: an empty footer has to return before it
    // selects another.
    FontSpec font;
    font.height = 33;
    f.device.SelectFont(font);
    DrawPageFooter(f.s, 1, 0.0, 30);
    EXPECT_TRUE(f.device.Records().empty());
    EXPECT_EQ(f.device.Font(), font);
}

}  // namespace
