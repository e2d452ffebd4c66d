#include "logstore/systemsettings.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "logstore/programpaths.h"
#include "logstore/systemsetup.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures";

// The shipped defaults as the file holds them, one entry per line.
std::vector<std::string> DefaultLines() {
    SystemSettings s;
    s.SetDefaultSettings();
    return SplitLines(s.FileText(""));
}

// Loads the settings step from a data folder holding `sysNdx`.
SystemSettings LoadFrom(const TempDir& dir, const std::string& sysNdx, RecordingSink& sink) {
    dir.Write("Sys.ndx", sysNdx);
    dir.Write("Font1.ndx", CrLfText({"10.0", "IPAMincho"}));
    SystemSetup setup(fs::path(), sink);
    setup.SetInstallFolder(dir.Path());
    setup.LoadSystemSetup(0);
    return setup.Settings;
}

std::vector<std::string> LinesOf(const fs::path& file) {
    std::vector<std::string> lines;
    ReadTextLines(file, lines);
    return lines;
}

}  // namespace

// Every setting survives a write and a read, except line 25 (the pattern
// folder of the data folder) and line 50 (the soil-name master path).
TEST(SystemSettingsFile, RoundTripKeepsEverySetting) {
    TempDir dir;
    const std::string original = ReadAll(kFixtures / "settings-round-trip/Sys.ndx");
    ASSERT_FALSE(original.empty());
    RecordingSink sink;
    dir.Write("Sys.ndx", original);
    dir.Write("Font1.ndx", CrLfText({"10.0", "IPAMincho"}));
    SystemSetup setup(fs::path(), sink);
    setup.SetInstallFolder(dir.Path());
    setup.LoadSystemSetup(0);
    ASSERT_TRUE(setup.SaveSystemSettings());

    const std::vector<std::string> before = SplitLines(original);
    const std::vector<std::string> after = LinesOf(dir.Path() / "Sys.ndx");
    ASSERT_EQ(after.size(), 121u);
    for (size_t line = 0; line < before.size(); ++line) {
        if (line == 25 || line == 50) continue;
        EXPECT_EQ(after[line], before[line]) << "line " << line;
    }
    EXPECT_EQ(after[25], PathText(dir.Path() / "Jbptn"));
    EXPECT_EQ(after[50], PathText(dir.Path() / "WdtvKolv.mst"));
    EXPECT_EQ(ReadAll(dir.Path() / "Sys.ndx").substr(0, 5), "500\r\n");

    SystemSetup again(fs::path(), sink);
    again.SetInstallFolder(dir.Path());
    again.LoadSystemSetup(0);
    EXPECT_EQ(again.Settings, setup.Settings);
    EXPECT_TRUE(sink.messages.empty());
}

// A file of 10 lines sets lines 1 to 9 and leaves every later setting at its default.
TEST(SystemSettingsFile, ShortFileKeepsLaterDefaults) {
    TempDir dir;
    RecordingSink sink;
    const SystemSettings s =
        LoadFrom(dir, CrLfText({"500", "memo", "2", "0", "2", "0", "1", "1", "1", "4"}), sink);
    SystemSettings expected;
    expected.SetDefaultSettings();
    expected.SysLine1Text = "memo";
    expected.NValueGraphMax = 2;
    expected.NValueOverflowSymbol = 0;
    expected.NValueDepthLabelPos = 2;
    expected.SampleDepthLabelPos = 0;
    expected.NValueGridDivision = 1;
    expected.InsituGridDivision = 1;
    expected.CoreGridDivision = 1;
    expected.FrameLineWidth = 4;
    expected.PatternBitmapFolder = PathText(dir.Path() / "Jbptn");
    EXPECT_EQ(s, expected);
    EXPECT_TRUE(sink.messages.empty());
}

struct DamagedCase {
    const char* name;
    int line;
    const char* text;
    std::function<double(const SystemSettings&)> setting;
    double expected;
};

class DamagedSettings : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSettings, AreRepaired) {
    const DamagedCase& c = GetParam();
    std::vector<std::string> lines = DefaultLines();
    lines[c.line] = c.text;
    TempDir dir;
    RecordingSink sink;
    EXPECT_DOUBLE_EQ(c.setting(LoadFrom(dir, CrLfText(lines), sink)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SystemSettingsFile, DamagedSettings,
    testing::Values(
        DamagedCase{"letters_give_0", 2, "abc", [](auto& s) { return s.NValueGraphMax; }, 0},
        DamagedCase{"sign_first_counts", 9, " +3", [](auto& s) { return s.FrameLineWidth; }, 3},
        DamagedCase{"left_margin_0", 41, "0", [](auto& s) { return s.LeftMarginMm; }, 5},
        DamagedCase{"left_margin_150", 41, "150", [](auto& s) { return s.LeftMarginMm; }, 5},
        DamagedCase{"top_margin_100_kept", 42, "100", [](auto& s) { return s.TopMarginMm; }, 100},
        DamagedCase{"top_margin_letters", 42, "x", [](auto& s) { return s.TopMarginMm; }, 5},
        // What fits the paper is the view's rule (KeptDepthPerPage), not the file's.
        DamagedCase{"depth_per_page_60_kept", 43, "60", [](auto& s) { return s.DepthPerPage; }, 60},
        DamagedCase{"depth_per_page_38_kept", 43, "38", [](auto& s) { return s.DepthPerPage; }, 38},
        DamagedCase{"empty_enter_key_mode", 110, "", [](auto& s) { return s.EnterKeyMode; }, 1},
        DamagedCase{"letters_scroll_option", 111, "no",
                    [](auto& s) { return s.ScrollListToLastRow; }, 1},
        DamagedCase{"enter_key_mode_2", 110, "2", [](auto& s) { return s.EnterKeyMode; }, 2},
        DamagedCase{"pressure_with_unit", 54, "0.5MPa",
                    [](auto& s) { return s.LugeonDefinitionPressure; }, 0.5}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(SystemSettingsFile, EmptyFineGridColourBecomesLightGrey) {
    std::vector<std::string> lines = DefaultLines();
    lines[77] = "";
    lines[78] = "";
    TempDir dir;
    RecordingSink sink;
    const SystemSettings s = LoadFrom(dir, CrLfText(lines), sink);
    EXPECT_EQ(s.SheetColor[kNGridFineColor], "0xcccccc");
    EXPECT_EQ(s.SheetColor[kCoreGridFineColor], "");  // only line 77 is repaired
}

// Lines are read whole: a 3000-byte line neither spills into the following
// settings nor loses a character, and a last line without a line end keeps
// its last character.
TEST(SystemSettingsFile, LongLinesAndMissingFinalLineEndReadWhole) {
    std::string longName;
    while (longName.size() < 3000) longName += "ア表示";  // 0x5C trail bytes throughout
    std::vector<std::string> lines = DefaultLines();
    lines[39] = longName;
    lines[41] = "7";
    lines.resize(110);
    std::string text = CrLfText(lines) + "2";  // line 110 without CR LF
    TempDir dir;
    RecordingSink sink;
    const SystemSettings s = LoadFrom(dir, text, sink);
    EXPECT_EQ(s.ContractorName, longName);
    EXPECT_EQ(s.LeftMarginMm, 7);
    EXPECT_EQ(s.EnterKeyMode, 2);
}

TEST(SystemSettingsFile, MissingFileGivesDefaultsAndOneMessage) {
    TempDir dir;
    RecordingSink sink;
    SystemSetup setup(fs::path(), sink);
    setup.Settings.LeftMarginMm = 30;  // a value of an earlier load is replaced
    setup.SetInstallFolder(dir.Path());
    setup.LoadSystemSetup(0);
    SystemSettings expected;
    expected.SetDefaultSettings();
    expected.PatternBitmapFolder = PathText(dir.Path() / "Jbptn");
    EXPECT_EQ(setup.Settings, expected);
    ASSERT_EQ(sink.messages.size(), 2u);  // Sys.ndx, then Font1.ndx
    EXPECT_EQ(sink.messages[0].id, 32790);
    EXPECT_EQ(sink.messages[0].argument, PathText(dir.Path() / "Sys.ndx"));
}

// A save that cannot be completed keeps the old file byte for byte and says so.
// The file-size limit makes the write fail even for root, who ignores folder
// permissions.
TEST(SystemSettingsFile, FailedSaveKeepsOldFileAndReports) {
    TempDir dir;
    const std::string old = CrLfText(DefaultLines());
    RecordingSink sink;
    SystemSetup setup(fs::path(), sink);
    dir.Write("Sys.ndx", old);
    setup.SetInstallFolder(dir.Path());
    setup.LoadSystemSetup(0);
    sink.messages.clear();
    setup.Settings.LeftMarginMm = 20;

    const bool saved_ok = WithFileSizeLimit(16, [&] { return setup.SaveSystemSettings(); });

    EXPECT_FALSE(saved_ok);
    ASSERT_EQ(sink.Ids(), std::vector<int>{61921});
    EXPECT_EQ(sink.messages[0].argument, "( " + (dir.Path() / "Sys.ndx").string() + " )\nファイルが大きすぎます");
    EXPECT_EQ(ReadAll(dir.Path() / "Sys.ndx"), old);
    EXPECT_EQ(setup.Settings.LeftMarginMm, 20);  // the settings stay in memory
}

TEST(ParseNumberText, ReadsColoursUnlessBlackAndWhite) {
    EXPECT_EQ(ParseNumberText(0, "0x808080"), 0x808080);
    EXPECT_EQ(ParseNumberText(0, "255"), 255);
    EXPECT_EQ(ParseNumberText(0, ""), 0);
    EXPECT_EQ(ParseNumberText(1, "0x808080"), 0);
}
