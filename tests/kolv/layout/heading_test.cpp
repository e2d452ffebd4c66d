/*
 * Tests the data side of the heading dialog without opening a window. HeadingData::FromLog copies
 * the title items out of LogTables, the tests play the user's edits by writing to that copy, and
 * ToLog puts them back; items are reached by their title item number throughout. The remaining
 * tests cover the helper functions: the person list's line format and its parsing, the mesh code,
 * the collar elevation's warning and the qualification text.
 */
#include "kolv/layout/model/heading.h"

#include <gtest/gtest.h>

#include "logstore/systemsettings.h"

TEST(HeadingDlg, ItemsComeFromTheLogAndGoBack) {
    LogTables tables;
    auto& t = tables.TitleItems;
    t[1] = "survey";
    t[13] = "12.345";
    t[40] = "03-1234";
    t[102] = "4.00";
    t[60] = "kind";
    t[103] = "";
    SystemSettings settings;
    settings.ContractorName = "contractor";
    settings.ContractorTel = "099";
    // FromLog writes to the log as well, so the tables are already changed here, before any OK.
    // The depth becomes a text with two decimals.
    HeadingData data = HeadingData::FromLog(tables, settings, 12.5);
    EXPECT_EQ(t[39], "contractor");  // an empty name takes the settings' one at once
    EXPECT_EQ(t[40], "03-1234");     // a telephone of the log stays
    EXPECT_EQ(data.items[39], "contractor");
    EXPECT_EQ(data.items[1], "survey");
    EXPECT_EQ(data.deepestDepth, "12.50");
    EXPECT_EQ(data.xmlVersion, "4.00");
    EXPECT_EQ(data.logKind, "kind");

    data.items[13] = "abc";
    data.items[102] = "changed";  // shown only: never stored
    data.ToLog(tables);
    EXPECT_EQ(t[13], "abc");
    EXPECT_EQ(t[102], "4.00");
    EXPECT_EQ(t[103], "");  // untouched, an empty qualification stays empty
}

// The qualification (103) on OK: only the user's click on its check decides;
// an empty text the user chose hides the labels.
TEST(HeadingDlg, TheQualificationIsWhatTheUserChose) {
    struct Case {
        const char* stored;
        bool chosen;
        const char* text;  // in the dialog on OK
        const char* after;
    };
    // Without the click an empty stored text stays empty and is not turned into 非表示. With it, an
    // empty dialog text is stored as 非表示 and the filled one as it stands.
    const Case cases[] = {
        {"", false, "", ""},
        {"地質調査技士登録番号", false, "地質調査技士登録番号", "地質調査技士登録番号"},
        {"非表示", false, "非表示", "非表示"},
        {"地質調査技士登録番号", true, "", "非表示"},
        {"", true, "", "非表示"},
        {"非表示", true, "地質調査技士登録番号", "地質調査技士登録番号"},
    };
    for (const Case& c : cases) {
        LogTables tables;
        tables.TitleItems[103] = c.stored;
        HeadingData data = HeadingData::FromLog(tables, SystemSettings{}, 0);
        data.qualificationChosen = c.chosen;
        data.items[103] = c.text;
        data.ToLog(tables);
        EXPECT_EQ(tables.TitleItems[103], c.after) << c.stored << " " << c.chosen;
    }
}

TEST(HeadingDlg, EveryEditedItemHasOneControl) {
    bool seen[121] = {};
    for (const HeadingField& field : kHeadingFields) {
        // Both limits are asserted before the lookup, since an item number out of range would read
        // outside the array.
        ASSERT_GE(field.item, 1);
        ASSERT_LE(field.item, 120);
        EXPECT_FALSE(seen[field.item]) << field.item;
        seen[field.item] = true;
        EXPECT_NE(field.item, 102);
        EXPECT_NE(field.item, 60);
    }
}

TEST(HeadingDlg, PersonListLinesLineTheNumbersUp) {
    // The padding fills the name up to 26 bytes: "abc" gets 26 - 3 = 23 blanks, the four kanji
    // with their 8 bytes get 18. The numbers line up for names of up to 22 bytes and move to the
    // right for the longer ones here.
    const struct {
        std::string name;
        std::string line;
    } cases[] = {
        {"abc", "abc, " + std::string(23, ' ') + ",No1"},
        {std::string(22, 'n'), std::string(22, 'n') + ",     ,No1"},
        {std::string(26, 'n'), std::string(26, 'n') + ",     ,No1"},  // at least 4 blanks
        {std::string(30, 'n'), std::string(30, 'n') + ", ,No1"},      // none past 26 bytes
        {"山田太郎", "山田太郎, " + std::string(18, ' ') + ",No1"},   // bytes, not characters
    };
    for (const auto& c : cases) {
        const std::string line = PersonListLine(c.name, "No1");
        EXPECT_EQ(line, c.line) << c.name;
        // Parsing has to drop the padding again, or the blanks would end up in the name.
        const PersonChoice choice = PersonFromListLine(line);
        EXPECT_EQ(choice.name, c.name);
        EXPECT_EQ(choice.number, "No1");
    }
}

TEST(HeadingDlg, ReferenceMeshCodeFromTheSixTexts) {
    // Degrees, minutes and seconds of latitude, then of longitude. The first case is 35.71 and
    // 139.71 degrees: 35.71 * 1.5 gives 53 and 139.71 - 100 gives 39, the first four digits; the
    // other four divide that square further.
    const struct {
        std::array<std::string, 6> texts;
        std::string code;
    } cases[] = {
        {{"35", "42", "36", "139", "42", "36"}, "53394556"},
        {{"0", "30", "0", "139", "42", "36"}, ""},  // latitude 0.5: no code
        {{"-2", "0", "0", "139", "42", "36"}, ""},  // negative: no code
        {{"35", "", "36", "139", "42", "36"}, ""},  // a text that is not a number
        {{"35", "42", "x", "139", "42", "36"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MeshCodeText(c.texts), c.code) << c.texts[0];
}

TEST(HeadingDlg, CollarElevationWarnings) {
    // A message of 0 means no warning, 32777 a number that is too large, as 4000 already is, and
    // 32791 a text that is no number. The last case passes because its first 8 bytes, "00000012",
    // read as 12.
    const struct {
        const char* text;
        int message;
    } cases[] = {
        {"", 0},          {"  ", 0},         {"12.34", 0},   {"-3.5", 0},
        {"3999.99", 0},   {"4000", 32777},   {"abc", 32791}, {" x1", 32791},
        {"12345678", 32777}, {"00000012345", 0},  // only the first 8 bytes count
    };
    for (const auto& c : cases) EXPECT_EQ(CollarElevationWarning(c.text), c.message) << c.text;
}

// The shorter text counts as shown too, so this is no comparison with QualificationText(true). The
// empty text for false is what ToLog stores as 非表示 after a click.
TEST(HeadingDlg, QualificationCheck) {
    EXPECT_TRUE(QualificationShown("地質調査技士登録番号"));
    EXPECT_TRUE(QualificationShown("地質調査技士"));
    EXPECT_FALSE(QualificationShown("非表示"));
    EXPECT_FALSE(QualificationShown(""));
    EXPECT_EQ(QualificationText(true), "地質調査技士登録番号");
    EXPECT_EQ(QualificationText(false), "");
}
