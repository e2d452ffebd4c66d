#include "logstore/systemsetup.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "logstore/logtables.h"
#include "logstore/programfolder.h"
#include "logstore/startupfiles.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Records every hook call as text, in order.
SystemSetupHooks RecordingHooks(std::vector<std::string>& calls) {
    SystemSetupHooks hooks;
    hooks.LoadColumnItemMaster = [&calls](const fs::path& p) {
        calls.push_back("columns " + p.filename().string());
    };
    hooks.SetTitleHeight = [&calls](double h) { calls.push_back(StrPrintf("title %g", h)); };
    hooks.LoadPatternColors = [&calls](const fs::path& p) {
        calls.push_back("colours " + p.filename().string());
    };
    hooks.LoadGeoNameMaster = [&calls](const fs::path& p, int set) {
        calls.push_back(StrPrintf("names %s %d", p.filename().c_str(), set));
    };
    return hooks;
}

}  // namespace

// Sys.ndx and the font files are read on the first call and after a reset
// only; the masters are loaded with them, at their points of the sequence.
TEST(SystemSetup, ReadsSettingsOncePerRunAndAgainAfterReset) {
    TempDir dir;
    dir.Write("Sys.ndx", CrLfText({"500", "", "1"}));
    dir.Write("Font1.ndx", CrLfText({"12.0", "ＭＳ 明朝"}));
    std::vector<std::string> calls;
    RecordingSink sink;
    SystemSetup setup(fs::path(), sink, RecordingHooks(calls));
    setup.SetInstallFolder(dir.Path());

    setup.LoadSystemSetup(0);
    EXPECT_EQ(setup.Settings.NValueGraphMax, 1);
    EXPECT_DOUBLE_EQ(setup.Fonts[1].Size, 12.0);
    const std::vector<std::string> expected = {"columns ClmObj.mst", "title 11",
                                               "colours PtnvcJG.ndx", "names WdtvKolv.mst 0",
                                               "names WdtvKolv.mst 1"};
    EXPECT_EQ(calls, expected);
    EXPECT_DOUBLE_EQ(setup.Geometry.TitleHeight, 11.0);
    EXPECT_DOUBLE_EQ(setup.Geometry.HeadingTop, -4.0);

    dir.Write("Sys.ndx", CrLfText({"500", "", "2"}));
    dir.Write("Font1.ndx", CrLfText({"14.0", "ＭＳ 明朝"}));
    calls.clear();
    setup.LoadSystemSetup(0);
    EXPECT_EQ(setup.Settings.NValueGraphMax, 1);
    EXPECT_DOUBLE_EQ(setup.Fonts[1].Size, 12.0);
    EXPECT_TRUE(calls.empty());

    setup.LoadSystemSetup(1);
    EXPECT_EQ(setup.Settings.NValueGraphMax, 2);
    EXPECT_DOUBLE_EQ(setup.Fonts[1].Size, 14.0);
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(sink.messages.empty());
}

// A title height set since the last load is kept; the title-height hook gets it.
TEST(SystemSetup, KeepsATitleHeightAlreadySet) {
    TempDir dir;
    std::vector<std::string> calls;
    RecordingSink sink;
    SystemSetup setup(fs::path(), sink, RecordingHooks(calls));
    setup.SetInstallFolder(dir.Path());
    setup.Geometry = TitleBlockGeometry{14.5, -9.0, -5.0, -4.5};
    setup.LoadSystemSetup(0);
    EXPECT_DOUBLE_EQ(setup.Geometry.TitleHeight, 14.5);
    EXPECT_DOUBLE_EQ(setup.Geometry.FrameTop, -9.0);
    EXPECT_EQ(calls[1], "title 14.5");
}

// The data folder is looked for on the first call only; the Setup command's
// folder takes over with a reset.
TEST(SystemSetup, LocatesTheFolderOnceAndFollowsTheSetupCommand) {
    ScopedXdgFolders xdg;
    TempDir shipped;
    shipped.Write("Sys.ndx", CrLfText({"500", "", "2"}));
    RecordingSink sink;
    SystemSetup setup(shipped.Path(), sink);
    EXPECT_EQ(setup.ScreenDrawingOn, 0);
    setup.LoadSystemSetup(0);
    EXPECT_EQ(setup.ScreenDrawingOn, 1);
    EXPECT_EQ(setup.Paths().ProgramFolder, xdg.DefaultFolder());
    EXPECT_EQ(setup.Settings.NValueGraphMax, 2);

    TempDir other;
    other.Write("Sys.ndx", CrLfText({"500", "", "1"}));
    WritePathPointer(PathPointerFile(), other.Path());
    setup.LoadSystemSetup(1);
    EXPECT_EQ(setup.Paths().ProgramFolder, xdg.DefaultFolder());

    setup.SetInstallFolder(other.Path());
    setup.LoadSystemSetup(1);
    EXPECT_EQ(setup.Paths().ProgramFolder, other.Path());
    EXPECT_EQ(setup.Paths().SystemSettingsPath, other.Path() / "Sys.ndx");
    EXPECT_EQ(setup.Settings.NValueGraphMax, 1);
}

// The data folder we ship starts the editor without a single message and
// gives a new log its title layout and a style whose columns fill the
// 270 mm of the title block.
TEST(SystemSetup, ShippedDataIsComplete) {
    ScopedXdgFolders xdg;
    RecordingSink sink;
    SystemSetup setup(KOLV_SHIPPED_DATA_DIR, sink);
    setup.LoadSystemSetup(0);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.size() << " messages, first "
                                       << (sink.messages.empty() ? 0 : sink.messages[0].id);
    SystemSettings defaults;
    defaults.SetDefaultSettings();
    EXPECT_EQ(setup.Settings.ContractorName, defaults.ContractorName);
    EXPECT_EQ(setup.Settings.SheetColor, defaults.SheetColor);
    EXPECT_EQ(setup.Settings.EnterKeyMode, 1);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_NE(DrawingFaceName(setup.Fonts[slot].Face), setup.Fonts[slot].Face) << slot;
    }

    LogTables tables;
    EXPECT_TRUE(ReadFormDefaults(setup.Paths().FormDefaultsPath, tables, sink));
    EXPECT_EQ(tables.TitleItems[81], "11.0");
    EXPECT_EQ(tables.TitleItems[96], "14 VE");
    InitialStyleReader reader;
    EXPECT_TRUE(reader.Read(setup.Paths().InitialStylePath, tables, sink));
    const int count = tables.CountDisplayItems();
    EXPECT_GE(count, 9);
    double width = 0;
    for (int row = 1; row <= count; ++row) width += AtoF(tables.DisplayItemTable.At(row, 2));
    EXPECT_DOUBLE_EQ(width, 270.0);
    EXPECT_TRUE(fs::exists(setup.Paths().HelpPath));
    EXPECT_TRUE(sink.messages.empty());
}

// The first call of the run turns screen drawing on, also when the folder was
// given beforehand; later calls leave the view's own toggle alone.
TEST(SystemSetup, FirstCallTurnsScreenDrawingOnOnce) {
    TempDir dir;
    RecordingSink sink;
    SystemSetup setup(fs::path(), sink);
    setup.SetInstallFolder(dir.Path());
    setup.LoadSystemSetup(0);
    EXPECT_EQ(setup.ScreenDrawingOn, 1);
    setup.ScreenDrawingOn = 0;
    setup.LoadSystemSetup(0);
    setup.LoadSystemSetup(1);
    EXPECT_EQ(setup.ScreenDrawingOn, 0);
}
