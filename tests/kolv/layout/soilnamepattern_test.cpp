// The soil-name and pattern editor without its window: the entry rules of the
// soil-name grid, insert and overwrite, the pattern table's colour edits, and
// OK writing both files whole or keeping the edits when one cannot be written.

#include "kolv/layout/model/soilnamepattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "logstore/programpaths.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace {

// A line in brackets is a heading, the others are entries: name, symbol, line pattern and bitmap
// pattern. The digit after the point is a class mark, not part of the number: 600.2 is shown as
// 600 with an "o" in column 3.
const char kMaster[] =
    "[第1群 土質], ,660,\r\n"
    "砂,S,200.1,200.1,\r\n"
    "粘土,C,600.2,600.2,\r\n"
    "[第2群 混じり]\r\n"
    "砂混じり,-S,3.0,3.0,\r\n"
    "[終了]\r\n";

// An entry holds the pattern number, its colour, its default colour, a symbol and a name. The
// numbers match those in kMaster, which is how a soil name finds its preview colour.
const char kTable[] =
    "[砂]\r\n"
    "200,0x0060a0,0x0060a0,S,砂,\r\n"
    "600,0x204060,0x204060,C,粘土,\r\n";

// The monochrome folder is the colour folder's path with "01" added, so it must agree with the two
// directories the fixture writes.
SoilNamePatternOptions FolderOptions(const TempDir& dir) {
    SoilNamePatternOptions options;
    options.colorFolder = PathText(dir.Path() / "Jbptn");
    options.monoFolder = options.colorFolder + "01";
    return options;
}

// Gives each test its own folder with both files, one bitmap in each bitmap folder, and an opened
// editor. The sink answers Yes to questions, so a test that needs a refusal makes its own sink and
// editor.
class SoilNamePattern : public ::testing::Test {
protected:
    SoilNamePattern() {
        dir.Write("WdtvKolv.mst", kMaster);
        dir.Write("PtnvcJG.ndx", kTable);
        dir.Write("Jbptn/J200.BMP", "BM");
        dir.Write("Jbptn01/J200.BMP", "BM");
        // Open reads the files, so they must be written first. Clearing the sink afterwards lets
        // the tests compare the entire message list with only what they caused.
        editor.Open();
        sink.messages.clear();
    }
    // Replaces all four entry fields on each call, so an omitted bitmap is blank and not left over
    // from an earlier entry. The class marks are not touched.
    void Type(const std::string& name, const std::string& line, const std::string& bitmap = "",
              const std::string& symbol = "x") {
        editor.Form().SetText(soilid::kName, name);
        editor.Form().SetText(soilid::kSymbol, symbol);
        editor.Form().SetText(soilid::kLinePattern, line);
        editor.Form().SetText(soilid::kBitmapPattern, bitmap);
    }
    void SelectSoil(int row) { editor.OnSoilRowClicked(row); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int r = 0; r < editor.SoilList().ItemCount(); ++r) {
            names.push_back(editor.SoilList().ItemText(r, 0));
        }
        return names;
    }

    // Members are built in this order: options and editor take their paths from dir, and editor
    // also needs sink, so those must stay above it.
    TempDir dir;
    RecordingSink sink{MessageAnswer::Yes};
    SoilNamePatternOptions options = FolderOptions(dir);
    SoilNamePatternEditor editor{dir.Path() / "WdtvKolv.mst", dir.Path() / "PtnvcJG.ndx", options,
                                 sink};
};

TEST_F(SoilNamePattern, OpensWithBothGridsAndTheBitmapLists) {
    ASSERT_EQ(editor.SoilList().ItemCount(), 6);
    EXPECT_EQ(editor.SoilList().ItemText(2, 0), "粘土");
    EXPECT_EQ(editor.SoilList().ItemText(2, 2), "");
    EXPECT_EQ(editor.SoilList().ItemText(2, 3), "o");
    EXPECT_EQ(editor.SoilList().ItemText(2, 4), "600");
    EXPECT_EQ(editor.PatternList().ItemCount(), 3);
    EXPECT_EQ(editor.PatternList().Column(0).widthPx, 70);
    // The first name comes from the folder; the five j names are listed although no such files
    // exist there.
    EXPECT_EQ(editor.Form().entries.at(soilid::kColorBitmaps),
              (std::vector<std::string>{"J200.BMP", "j10000", "j10001", "j10002", "j10003",
                                        "j10004"}));
    EXPECT_EQ(editor.Kind(), 0);
    EXPECT_FALSE(editor.Form().Enabled(soilid::kBitmapPattern));
    EXPECT_TRUE(editor.Form().Enabled(soilid::kColorFolder));
    EXPECT_FALSE(editor.Form().Enabled(soilid::kMonoFolder));
}

TEST_F(SoilNamePattern, MissingFilesGiveEmptyGridsAndOkWritesThem) {
    std::filesystem::remove(dir.Path() / "WdtvKolv.mst");
    std::filesystem::remove(dir.Path() / "PtnvcJG.ndx");
    editor.Open();
    // One message for each missing file; neither stops the editor from opening.
    EXPECT_EQ(sink.Ids(), (std::vector<int>{32790, 32790}));
    EXPECT_EQ(editor.SoilList().ItemCount(), 0);
    // Nothing can be inserted: no row can be chosen.
    Type("砂", "200");
    editor.OnControlClicked(soilid::kInsert);
    EXPECT_EQ(sink.Ids().back(), 4004);
    EXPECT_TRUE(editor.OnOK());
    EXPECT_EQ(ReadAll(dir.Path() / "WdtvKolv.mst"), "");
}

// One row of the insert table. The kind is 0 for line patterns and 1 for bitmap patterns, and
// symbol comes last so that its default can be left out.
struct EntryCase {
    const char* name;
    int kind;
    const char* line;
    const char* bitmap;
    std::vector<int> messages;  // with Yes to every question
    bool inserted;
    const char* symbol = "x";
};

// The end of the name limits the pattern number: a mixture name takes 1 but not 10, a quality name
// takes 10 and 90 but not 9 or 91. Length is counted in bytes, two for a full-width character, so
// 16 of them make exactly 32 and one more "x" is refused.
TEST_F(SoilNamePattern, EntryRulesOfInsert) {
    const EntryCase cases[] = {
        {"礫混じり", 0, "1", "1", {}, true},
        {"礫混じり", 0, "10", "", {32791}, false},
        {"礫質", 0, "10", "10", {}, true},
        {"礫質", 0, "90", "90", {}, true},
        {"礫質", 0, "9", "", {32791}, false},
        {"礫質", 0, "91", "", {32791}, false},
        {"砂質土", 0, "230", "230", {}, true},  // last character is not the quality word
        {"[第4群]", 0, "1", "", {32791}, false},
        {"{注}", 0, "1", "", {32791}, false},
        {"", 0, "1", "", {32778}, false},
        {"礫", 0, "", "", {4020, 3996}, true},  // Yes goes on; a pattern is missing
        {"礫", 0, "abc", "", {32791}, false},
        {"礫", 0, "-1", "", {32777}, false},
        {"礫", 0, "1000000", "", {32777}, false},
        {"礫", 1, "abc", "3400", {}, true},  // the bitmap field is the one tested
        {"礫", 1, "3400", "", {4020, 3996}, true},
        {"花崗閃緑岩花崗閃緑岩花崗閃緑岩砂", 0, "1", "1", {}, true},     // 32 bytes
        {"花崗閃緑岩花崗閃緑岩花崗閃緑岩砂x", 0, "1", "1", {32791}, false},  // 33
        {"a,b", 0, "1", "1", {32791}, false},
        {"礫", 0, "1", "1", {}, true, "Gravel-8"},     // 8 bytes
        {"礫", 0, "1", "1", {32791}, false, "Gravel-9b"},  // 9
        {"砂", 0, "200", "200", {4003}, false},
    };
    for (const EntryCase& c : cases) {
        // Reading the files again drops the row a previous case inserted. Without this the count
        // of 6 or 7 would drift, and the repeated names would be refused as duplicates.
        editor.Open();
        sink.messages.clear();
        editor.OnControlClicked(c.kind == 0 ? soilid::kLineKind : soilid::kBitmapKind);
        SelectSoil(1);
        Type(c.name, c.line, c.bitmap, c.symbol);
        editor.OnControlClicked(soilid::kInsert);
        // The order counts too: 4020 has to come before 3996.
        EXPECT_EQ(sink.Ids(), c.messages) << c.name << " " << c.line;
        EXPECT_EQ(editor.SoilList().ItemCount(), c.inserted ? 7 : 6) << c.name << " " << c.line;
        // This is expected after refused entries as well as after inserted ones.
        EXPECT_TRUE(editor.SoilNamesModified());
    }
}

TEST_F(SoilNamePattern, InsertGoesBeforeTheSelectedRowWithClassMarks) {
    SelectSoil(1);
    Type("シルト", "500", "500");
    editor.Form().SetChecked(soilid::kConsistency, 1);
    editor.OnControlClicked(soilid::kInsert);
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(editor.SoilList().ItemCount(), 7);
    // An unchecked class mark is stored as "-" and a checked one as "o". Rows read from the file
    // show an empty text instead of "-".
    const std::vector<std::string> row{"シルト", "x", "-", "o", "500", "500"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(editor.SoilList().ItemText(1, c), row[c]) << c;
    EXPECT_EQ(editor.Form().Text(soilid::kName), "");
    EXPECT_TRUE(editor.OnOK());
    // The checked consistency mark returns to the file as .2 on both numbers, so 500 is written as
    // 500.2, and the new line stands directly before the row that was selected.
    EXPECT_NE(ReadAll(dir.Path() / "WdtvKolv.mst").find("シルト,x,500.2,500.2,\r\n砂,S,200.1"),
              std::string::npos);
}

TEST_F(SoilNamePattern, InsertIsRefusedAt256Names) {
    // Fills the list directly, past the entry rules. The headings count towards the 256 as well,
    // since the loop starts from all six rows.
    for (int r = editor.SoilList().ItemCount(); r < SoilNamePatternEditor::kMaxNames; ++r) {
        editor.SoilList().InsertItem(r, StrPrintf("n%d", r));
    }
    SelectSoil(1);
    Type("礫", "3400", "3400");
    editor.OnControlClicked(soilid::kInsert);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4001});
    EXPECT_EQ(editor.SoilList().ItemCount(), 256);
}

TEST_F(SoilNamePattern, OverwriteKeepsItsOwnNameButNotAnother) {
    SelectSoil(2);
    // Loads the selected row into the form. The preview colour is not in the soil row: it is
    // looked up in the pattern table under 600.
    editor.OnControlClicked(soilid::kEditRow);
    EXPECT_EQ(editor.Form().Text(soilid::kName), "粘土");
    EXPECT_EQ(editor.Form().Checked(soilid::kConsistency), 1);
    EXPECT_EQ(editor.Preview(soilid::kEntryPreview).number, 600);
    EXPECT_EQ(editor.Preview(soilid::kEntryPreview).color, 0x204060u);
    editor.Form().SetText(soilid::kSymbol, "Cl");
    // Only the symbol changed, so the name is still the row's own and must not be reported as a
    // duplicate.
    editor.OnControlClicked(soilid::kOverwrite);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(editor.SoilList().ItemText(2, 1), "Cl");

    SelectSoil(2);
    // This name belongs to row 1, so row 2 may not take it and stays as it was.
    Type("砂", "200", "200");
    editor.OnControlClicked(soilid::kOverwrite);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4003});
    EXPECT_EQ(editor.SoilList().ItemText(2, 0), "粘土");
}

TEST_F(SoilNamePattern, HeadingsCannotBeEditedAndRowsMoveAndDelete) {
    // A heading is reported with 4018 when chosen but stays selected, so the move and delete
    // buttons below still act on it.
    SelectSoil(0);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4018});
    editor.OnControlClicked(soilid::kMoveDown);
    // The second move works only because the selection follows the row: 0 to 1, then 1 to 2.
    editor.OnControlClicked(soilid::kMoveDown);
    EXPECT_EQ(Names()[2], "[第1群 土質]");
    EXPECT_EQ(GetSelectedListRow(editor.SoilList()), 2);
    editor.OnControlClicked(soilid::kMoveUp);
    EXPECT_EQ(Names()[1], "[第1群 土質]");
    // Asks with 1109 first; the fixture's sink answers Yes.
    editor.OnControlClicked(soilid::kDelete);
    EXPECT_EQ(sink.Ids().back(), 1109);
    EXPECT_EQ(Names(), (std::vector<std::string>{"砂", "粘土", "[第2群 混じり]", "砂混じり", "[終了]"}));
    // The first row is now an entry, so no heading line carries 660.
    EXPECT_TRUE(editor.OnOK());
    // The 19 bytes are two for the name and 17 for the rest, so this compares the entire first
    // line.
    EXPECT_EQ(ReadAll(dir.Path() / "WdtvKolv.mst").substr(0, 19), "砂,S,200.1,200.1,\r\n");
}

TEST_F(SoilNamePattern, BitmapNumberIsProposedOnlyForAFileThatExists) {
    // 200 has a bitmap file and 600 has none. 0 and 10002 are proposed although the fixture holds
    // no file for them.
    const std::pair<const char*, const char*> cases[] = {
        {"200", "200"}, {"600", ""}, {"0", "0"}, {"10002", "10002"}, {"abc", ""}};
    for (const auto& [line, proposed] : cases) {
        Type("礫", line, "");
        editor.OnLinePatternKillFocus();
        EXPECT_EQ(editor.Form().Text(soilid::kBitmapPattern), proposed) << line;
    }
}

TEST_F(SoilNamePattern, PatternRowTakesColoursFromTheFields) {
    editor.OnPatternRowClicked(2);
    EXPECT_EQ(editor.Form().Text(soilid::kPatternNumber), "600");
    EXPECT_EQ(editor.Form().Text(soilid::kDefaultColor), "0x204060");
    // Hexadecimal and decimal input are both stored as "0x" with six lower-case digits, so 255
    // becomes 0x0000ff. The field is emptied after each accepted colour.
    const std::pair<const char*, const char*> colours[] = {{"0x0000FF", "0x0000ff"},
                                                           {"255", "0x0000ff"},
                                                           {"0x204060", "0x204060"}};
    for (const auto& [typed, stored] : colours) {
        editor.Form().SetText(soilid::kColor, typed);
        editor.OnControlClicked(soilid::kPatternOverwrite);
        EXPECT_EQ(editor.PatternList().ItemText(2, 1), stored) << typed;
        EXPECT_EQ(editor.Form().Text(soilid::kColor), "");
    }
    EXPECT_TRUE(sink.messages.empty());

    const std::pair<const char*, int> refusals[] = {{"", 32778}, {"red", 32791}};
    for (const auto& [typed, id] : refusals) {
        editor.Form().SetText(soilid::kColor, typed);
        editor.OnControlClicked(soilid::kPatternOverwrite);
        EXPECT_EQ(sink.Ids().back(), id) << typed;
    }
    editor.Form().SetText(soilid::kPatternNumber, "200");  // another row has it
    // A valid colour, so that the number 200, held by row 1, is the only cause for the refusal.
    editor.Form().SetText(soilid::kColor, "0x0");
    editor.OnControlClicked(soilid::kPatternOverwrite);
    EXPECT_EQ(sink.Ids().back(), 4003);

    editor.Form().SetText(soilid::kDefaultColor, "");
    editor.OnControlClicked(soilid::kUseDefaultColor);
    EXPECT_EQ(sink.Ids().back(), 903);
    editor.OnControlClicked(soilid::kAllDefaultColors);
    EXPECT_EQ(editor.PatternList().ItemText(2, 1), "0x204060");
    EXPECT_EQ(editor.PatternList().ItemText(0, 1), "");  // headings keep theirs
    EXPECT_TRUE(editor.PatternTableModified());
}

TEST_F(SoilNamePattern, PatternOverwriteIsRefusedBeyond110RowsAndInBitmapKind) {
    editor.OnPatternRowClicked(1);
    editor.Form().SetText(soilid::kColor, "0x000001");
    // In the bitmap kind the overwrite button does nothing and sends no message, so the colour in
    // row 1 must stay as read.
    editor.OnControlClicked(soilid::kBitmapKind);
    editor.Form().SetText(soilid::kColor, "0x000001");
    editor.OnControlClicked(soilid::kPatternOverwrite);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(editor.PatternList().ItemText(1, 1), "0x0060a0");

    editor.OnControlClicked(soilid::kLineKind);
    // The loop runs up to and including the maximum, which leaves 111 rows, one more than allowed.
    // The numbers from 30000 up cannot clash with 200 or 600, so 4001 is the only message.
    for (int r = editor.PatternList().ItemCount(); r <= SoilNamePatternEditor::kMaxPatternRows; ++r) {
        editor.PatternList().InsertItem(r, StrPrintf("%d", 30000 + r));
    }
    editor.OnPatternRowClicked(1);
    editor.Form().SetText(soilid::kColor, "0x000001");
    editor.OnControlClicked(soilid::kPatternOverwrite);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4001});
    EXPECT_FALSE(editor.PatternTableModified());
}

TEST_F(SoilNamePattern, ApplyAndBitmapListFillTheEntry) {
    editor.Form().SetText(soilid::kPatternNumber, "600");
    // Apply copies the number to the field of the current kind: the line pattern here, the bitmap
    // pattern after the switch below.
    editor.OnControlClicked(soilid::kApply);
    EXPECT_EQ(editor.Form().Text(soilid::kLinePattern), "600");
    EXPECT_FALSE(editor.Preview(soilid::kEntryPreview).bitmap);

    editor.OnControlClicked(soilid::kBitmapKind);
    // The pattern number is taken from the digits in the file name, so J200.BMP gives 200.
    editor.OnBitmapListSelected(soilid::kColorBitmaps, 0);  // J200.BMP
    EXPECT_EQ(editor.Form().Text(soilid::kPatternNumber), "200");
    EXPECT_TRUE(editor.Preview(soilid::kPatternPreview).bitmap);
    EXPECT_EQ(editor.Preview(soilid::kPatternPreview).file, dir.Path() / "Jbptn" / "J200.BMP");
    EXPECT_TRUE(sink.messages.empty());
    editor.OnControlClicked(soilid::kApply);
    EXPECT_EQ(editor.Form().Text(soilid::kBitmapPattern), "200");

    // Choosing from the colour list also looks for the monochrome copy. With that file gone, the
    // message names the Jbptn01 path although the colour bitmap still exists.
    std::filesystem::remove(dir.Path() / "Jbptn01" / "J200.BMP");
    editor.OnBitmapListSelected(soilid::kColorBitmaps, 0);
    ASSERT_EQ(sink.Ids(), std::vector<int>{32799});
    EXPECT_NE(sink.messages[0].argument.find("Jbptn01"), std::string::npos);
    // The j names are exempt from that check: no second message is sent, and the preview simply
    // holds no bitmap.
    editor.OnBitmapListSelected(soilid::kColorBitmaps, 3);  // j10002 has no file
    EXPECT_EQ(sink.Ids().size(), 1u);
    EXPECT_FALSE(editor.Preview(soilid::kPatternPreview).bitmap);
}

TEST_F(SoilNamePattern, OptionsGoBackAsTheControlsHoldThem) {
    // The use mode buttons have consecutive ids, so the offset from the first one is the mode,
    // here 2.
    editor.OnControlClicked(soilid::kUseModeFirst + 2);
    editor.Form().SetChecked(soilid::kAllBlack, 1);
    editor.SetPenWidthIndex(2);
    // This click also clears the colour radio and swaps which folder field is enabled. Options
    // then reads its result from the controls.
    editor.OnControlClicked(soilid::kMonoBitmapsRadio);
    const SoilNamePatternOptions o = editor.Options();
    EXPECT_EQ(o.useMode, 2);
    EXPECT_EQ(o.allBlack, 1);
    EXPECT_EQ(o.penWidthIndex, 2);
    EXPECT_EQ(o.monochrome, 1);
    EXPECT_EQ(editor.Form().Checked(soilid::kColorBitmapsRadio), 0);
    EXPECT_TRUE(editor.Form().Enabled(soilid::kMonoFolder));
    EXPECT_FALSE(editor.Form().Enabled(soilid::kColorFolder));
}

// A file that cannot be written: the dialog stays open with the edits, the
// old file is as it was, and the file after it is not touched.
TEST_F(SoilNamePattern, MasterThatCannotBeWrittenKeepsEditsAndLeavesTheTable) {
    SelectSoil(1);
    editor.OnControlClicked(soilid::kDelete);
    editor.OnControlClicked(soilid::kAllDefaultColors);
    // Removes the delete question, so that only the failed save is left to compare.
    sink.messages.clear();
    EXPECT_FALSE(WithFileSizeLimit(8, [&] { return editor.OnOK(); }));
    ASSERT_EQ(sink.Ids(), std::vector<int>{61910});
    EXPECT_NE(sink.messages[0].argument.find("WdtvKolv.mst"), std::string::npos);
    EXPECT_TRUE(editor.SoilNamesModified());
    EXPECT_TRUE(editor.PatternTableModified());
    EXPECT_EQ(ReadAll(dir.Path() / "WdtvKolv.mst"), kMaster);
    // The master is written first, and its failure ends the save before the table, although the
    // table has edits of its own waiting.
    EXPECT_EQ(ReadAll(dir.Path() / "PtnvcJG.ndx"), kTable);
    EXPECT_EQ(editor.SoilList().ItemCount(), 5);

    // With the limit gone the same editor saves the edits it kept, without the row having to be
    // deleted again.
    EXPECT_TRUE(editor.OnOK());
    EXPECT_FALSE(editor.SoilNamesModified());
    EXPECT_EQ(ReadAll(dir.Path() / "WdtvKolv.mst").find("砂,S"), std::string::npos);
}

TEST_F(SoilNamePattern, TableThatCannotBeWrittenKeepsItsEdits) {
    // A short master fits under the limit, the table does not.
    dir.Write("WdtvKolv.mst", "a,A,1.0,1.0,\r\n");
    editor.Open();
    SelectSoil(0);
    editor.OnControlClicked(soilid::kMoveDown);  // nothing moves, but the names count as edited
    editor.OnControlClicked(soilid::kAllDefaultColors);
    sink.messages.clear();
    // The master takes 14 bytes and passes the limit of 20. By then its edited flag is cleared, so
    // after the table fails with 4011 only the table still counts as edited.
    EXPECT_FALSE(WithFileSizeLimit(20, [&] { return editor.OnOK(); }));
    ASSERT_EQ(sink.Ids(), std::vector<int>{4011});
    EXPECT_NE(sink.messages[0].argument.find("PtnvcJG.ndx"), std::string::npos);
    EXPECT_FALSE(editor.SoilNamesModified());
    EXPECT_TRUE(editor.PatternTableModified());
    EXPECT_EQ(ReadAll(dir.Path() / "PtnvcJG.ndx"), kTable);
}

TEST_F(SoilNamePattern, CancelAsksOnlyWhenSomethingChanged) {
    EXPECT_TRUE(editor.OnCancel());
    EXPECT_TRUE(sink.messages.empty());
    editor.OnControlClicked(soilid::kAllDefaultColors);
    EXPECT_TRUE(editor.OnCancel());
    EXPECT_EQ(sink.Ids(), std::vector<int>{131});
    // Yes to question 131 lets Cancel close, No keeps the dialog open. Neither answer writes
    // anything, so the table on disk is still the original at the end.
    RecordingSink no{MessageAnswer::No};
    SoilNamePatternEditor other(dir.Path() / "WdtvKolv.mst", dir.Path() / "PtnvcJG.ndx", options, no);
    other.Open();
    other.OnControlClicked(soilid::kAllDefaultColors);
    EXPECT_FALSE(other.OnCancel());
    EXPECT_EQ(ReadAll(dir.Path() / "PtnvcJG.ndx"), kTable);
}

}  // namespace
