// The label settings file, the font files and the data folder.

#include "kolmark/core/labelsettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/savejournal.h"
#include "common/textfile.h"
#include "kolmark/core/labelsetup.h"
#include "resources/savemessages.h"
#include "tests/support/statehome.h"
#include "tests/support/tempdir.h"

namespace {

std::vector<std::string> Lines(std::string_view text) { return SplitLines(text); }

TEST(LabelSettings, ABoxOnlyFileLeavesJarSettingsCompanyAndEnterKeyAtTheirDefaults) {
    LabelSettings s;
    // The text holds indexes 0 to 13, so 4 lands at index 1 (frame pen), 22 at index 5 and "Dat"
    // at index 13. Every setting from index 14 on has no line at all and must keep its default.
    ReadLabelSettings(Lines("500\n4\n3\n20\n21\n22\n9\n\n\n0\n0\nSvy\nBor\nDat\n"), s);
    EXPECT_EQ(s.BoxFramePenWidth, 4);
    EXPECT_EQ(s.BoxRulePenWidth, 3);
    EXPECT_EQ(s.BoxBoringLabelWidth, 22);
    EXPECT_EQ(s.BoxSpareValue, 9);
    EXPECT_EQ(s.BoxDateLabel, "Dat");
    const LabelSettings defaults;
    EXPECT_EQ(s.JarFramePenWidth, defaults.JarFramePenWidth);
    EXPECT_EQ(s.JarItemNames, defaults.JarItemNames);
    // The trailing space belongs to the default, so trimming the name would fail here.
    EXPECT_EQ(s.CompanyName, "株式会社 ");
    EXPECT_EQ(s.EnterKeyMode, 1);
    EXPECT_EQ(s.DepthUnitText, "m");
}

// The line field is a zero-based index into the file. Both expected values are checked in each
// case, so a change to one line must not disturb the other setting.
struct LineCase {
    const char* name;
    int line;
    const char* text;
    int enterKey;
    const char* unit;
};

class LabelSettingsLine : public testing::TestWithParam<LineCase> {};

TEST_P(LabelSettingsLine, ReadsTheLineByItsRule) {
    const LineCase& c = GetParam();
    // Index 40 and index 48 start with values that differ from the defaults "m" and 1, which
    // proves the untouched line is really read. The case's own text goes in last and so overrides
    // them.
    std::vector<std::string> lines(51, "");
    lines[40] = "cm";
    lines[48] = "2";
    lines[c.line] = c.text;
    LabelSettings s;
    ReadLabelSettings(lines, s);
    EXPECT_EQ(s.EnterKeyMode, c.enterKey);
    EXPECT_EQ(s.DepthUnitText, c.unit);
}

// Empty and non-numeric text differ for the Enter key: "" gives 1, but "x" gives 0. The reader
// therefore has to test for emptiness before it converts the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSettingsLine,
    testing::Values(LineCase{"EmptyEnterKeyIsOne", 48, "", 1, "cm"},
                    LineCase{"LetterEnterKeyIsZero", 48, "x", 0, "cm"},
                    LineCase{"NumberEnterKey", 48, "2", 2, "cm"},
                    LineCase{"EmptyUnitIsM", 40, "", 2, "m"},
                    LineCase{"Unit", 40, "ｍ", 2, "ｍ"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(LabelSettings, ResavingAFileOfTheProgramGivesItBackByteForByte) {
    std::vector<std::string> lines(51, "");
    lines[0] = "500";
    // Each numeric line holds its own index, so two settings swapped in the reader or the writer
    // would change the output. Lines left empty, such as 7 and 8, must come back empty.
    for (int n : {1, 2, 3, 4, 5, 6, 21, 22, 23, 26, 48}) lines[n] = std::to_string(n);
    lines[9] = lines[10] = "0";
    for (int n : {11, 12, 13, 31, 32, 33, 34, 35, 36, 37, 38, 40}) lines[n] = "項目" + std::to_string(n);
    lines[49] = std::string(100, 'C');
    lines[50] = "spare text";
    std::string file;
    for (const std::string& l : lines) AppendLine(file, l);
    LabelSettings s;
    ReadLabelSettings(SplitLines(file), s);
    EXPECT_EQ(s.CompanyName, std::string(100, 'C'));
    EXPECT_EQ(s.SpareText, "spare text");
    EXPECT_EQ(SerializeLabelSettings(s), file);
}

TEST(LabelSettings, WrittenFileHasFiftyOneLinesWithMarkAndZeros) {
    const std::vector<std::string> lines = SplitLines(SerializeLabelSettings(LabelSettings{}));
    // An assertion, not an expectation, because the checks below index up to 49 and would run past
    // a shorter list.
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0], "500");
    EXPECT_EQ(lines[9], "0");
    EXPECT_EQ(lines[10], "0");
    // An unused line is still written, as an empty one, because settings are found by position and
    // dropping it would shift all later ones.
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[49], "株式会社 ");
}

struct FontCase {
    const char* name;
    const char* size;
    int slot;
    double expected;
};

class LabelFontSize : public testing::TestWithParam<FontCase> {};

TEST_P(LabelFontSize, OutOfRangeSizesTakeTheSlotDefault) {
    const FontCase& c = GetParam();
    // The font lines are size, face, colour and underline, in that order. Only the size depends on
    // the slot here: its fallback is 7 points for slot 1 and 10 for slots 2 and 3.
    const LabelFontSlot font = ReadLabelFont({c.size, "IPAGothic", "255", "1"}, c.slot);
    EXPECT_DOUBLE_EQ(font.PointSize, c.expected);
    EXPECT_EQ(font.FaceName, "IPAGothic");
    EXPECT_EQ(font.Color, 255);
    EXPECT_EQ(font.Underline, 1);
}

// The bounds are uneven: 1.0 is replaced by the default, while 400 is kept and 400.1 is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelFontSize,
    testing::Values(FontCase{"HalfPointJar", "0.5", 1, 7.0}, FontCase{"HalfPointBox", "0.5", 2, 10.0},
                    FontCase{"OneIsTooSmall", "1.0", 3, 10.0}, FontCase{"FourHundredStays", "400", 1, 400.0},
                    FontCase{"AboveFourHundred", "400.1", 1, 7.0}, FontCase{"NotANumber", "x", 2, 10.0},
                    FontCase{"Normal", "9.5", 2, 9.5}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

TEST(LabelFont, AMissingFileOrShortFaceTakesTheStandardFace) {
    // An empty list stands for a missing file.
    const LabelFontSlot missing = ReadLabelFont({}, 1);
    EXPECT_DOUBLE_EQ(missing.PointSize, 7.0);
    EXPECT_EQ(missing.FaceName, "ＭＳ ゴシック");
    EXPECT_EQ(ReadLabelFont({"8", "X"}, 2).FaceName, "ＭＳ ゴシック");
    // The size is written with one decimal, so "8" becomes "8.0", and each line ends in CR LF. The
    // four-letter face is kept, unlike the single "X" above.
    EXPECT_EQ(SerializeLabelFont(ReadLabelFont({"8", "Face", "16711680", "1"}, 2)),
              "8.0\r\nFace\r\n16711680\r\n1\r\n");
}

// The data folder: the location file's absolute folder, else the default
// folder filled from the shipped data without overwriting.
class LabelDataFolder : public testing::Test {
protected:
    // Both variables must be set before Load runs, so that the location file and the default
    // folder are looked up under temp.
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (temp.Path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (temp.Path() / "share").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    TempDir temp;
};

TEST_F(LabelDataFolder, LocationLinesThatAreNoAbsoluteFolderFallThrough) {
    // "/" is an absolute path and is still refused.
    for (const char* line : {"", "D", "/", "relative/folder"}) {
        temp.Write("config/QuarnLX/Vlmkolmark1.whr", std::string(line) + "\r\n");
        // A new object for each line, since a second Load on the same one does not read its files
        // again.
        LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
        setup.Load();
        EXPECT_EQ(setup.DataFolder(), temp.Path() / "share/QuarnLX/Kolmark1") << line;
    }
    // The test never creates "own"; an absolute path is accepted without the folder having to
    // exist.
    temp.Write("config/QuarnLX/Vlmkolmark1.whr", (temp.Path() / "own").string() + "\r\n");
    LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
    setup.Load();
    EXPECT_EQ(setup.DataFolder(), temp.Path() / "own");
}

TEST_F(LabelDataFolder, AFreshFolderGetsTheShippedFilesAndKeepsTheUsersOwn) {
    // Written before Load, so the copying step finds the name taken. The 7 at index 1 must then
    // reach BoxFramePenWidth.
    temp.Write("share/QuarnLX/Kolmark1/SysM.ndx", "500\r\n7\r\n");
    LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
    setup.Load();
    for (const char* name : {"Stylec.ndx", "Stylek.ndx", "MFontM1.ndx", "MFontM2.ndx",
                             "MFontM3.ndx", "HelpM.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(setup.DataFolder() / name)) << name;
    }
    EXPECT_EQ(ReadAll(setup.DataFolder() / "SysM.ndx"), "500\r\n7\r\n");
    EXPECT_EQ(setup.Settings.BoxFramePenWidth, 7);
    EXPECT_EQ(setup.JarSheets.InUse()[kSheetName], "A4 フリー");
}

TEST_F(LabelDataFolder, EachFileIsReadOncePerRun) {
    LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
    setup.Load();
    temp.Write("share/QuarnLX/Kolmark1/SysM.ndx", "500\r\n9\r\n");
    setup.Load();
    // 2 comes from the first Load; 9 would mean that the changed file had been read again.
    EXPECT_EQ(setup.Settings.BoxFramePenWidth, 2);
}

TEST_F(LabelDataFolder, FilesThatCannotBeWrittenSayWhichAndWhy) {
    // The path is absolute and so becomes the data folder, but it does not exist, which makes each
    // of the three saves fail with one message.
    temp.Write("config/QuarnLX/Vlmkolmark1.whr", (temp.Path() / "missing/deeper").string());
    LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
    setup.Load();
    RecordingSink sink;
    EXPECT_FALSE(setup.SaveSettings(sink));
    EXPECT_FALSE(setup.SaveSheets(kJarLabels, sink));
    EXPECT_FALSE(setup.SaveFont(1, sink));
    EXPECT_EQ(sink.Ids(), (std::vector<int>{61921, 61921, 61921}));
    for (const Message& m : sink.messages) {
        // rfind with position 0 matches only at the start, so the argument must open with the
        // file's path. The next check looks for the reason, which names the folder.
        EXPECT_EQ(m.argument.rfind("( " + (temp.Path() / "missing/deeper").string(), 0), 0u) << m.argument;
        EXPECT_NE(m.argument.find(" )\n保存先のフォルダ ( " + (temp.Path() / "missing/deeper").string() +
                                  " ) がありません"),
                  std::string::npos)
            << m.argument;
    }
}

// A label sheet file with a second name (the data folder's file linked
// elsewhere), saved where no record of the save can be kept: replaced
// rather than overwritten, and told so (61923); the other name keeps the
// old sheets.
TEST_F(LabelDataFolder, ASheetFileSavedByReplacingIsToldSo) {
    ScopedStateHome home(temp.Path() / "state");
    // The mode is set in a separate step because the umask would remove bits from one given at
    // creation.
    std::filesystem::create_directories(SaveStateFolder());
    ::chmod(SaveStateFolder().c_str(), 0777);
    LabelSetup setup(KOLMARK_SHIPPED_DATA_DIR);
    setup.Load();
    const std::filesystem::path sheets = setup.DataFolder() / SheetFileName(kJarLabels);
    const std::string old = ReadAll(sheets);
    // Both names now share one file. Overwriting it in place would change the text under both,
    // whereas replacing it leaves the old text under linked.ndx. The link has to follow Load,
    // which puts the sheet file in the folder.
    std::filesystem::create_hard_link(sheets, temp.Path() / "linked.ndx");
    setup.JarSheets.Rows[0][kSheetName] = "changed";
    RecordingSink sink;
    ASSERT_TRUE(setup.SaveSheets(kJarLabels, sink));
    // The save succeeds and still leaves a message, so a caller cannot take an empty sink as the
    // sign of success.
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSavedByReplacing});
    EXPECT_EQ(sink.messages[0].argument.rfind("( " + sheets.string() + " )\n", 0), 0u);
    EXPECT_NE(ReadAll(sheets), old);
    EXPECT_EQ(ReadAll(temp.Path() / "linked.ndx"), old);
}

}  // namespace
