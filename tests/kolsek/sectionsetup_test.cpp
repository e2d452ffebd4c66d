/*
 * Checks how the section program finds its data folder and fills its state from the files there,
 * with temporary folders standing in for the user's and the shipped ones. LoadSystemSetup settles
 * the paths and reads the settings, fonts, pattern table and soil names into a SectionState. The
 * later tests call the single loaders directly to pin their limits and what a failed load leaves
 * behind. Message ids gathered in a RecordingSink show which missing files are told. The last test
 * covers work folders, which are held for as long as their object lives.
 */
#include "kolsek/core/sectionsetup.h"

#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// The name is replaced wherever it occurs in the path, parent folders included, so
// /srv/Kolsek1/data/Kolsek1 changes twice. A path without it comes back unchanged, and then both
// programs share one folder.
TEST(SectionSetup, EditorFolderReplacesEveryKolsek1) {
    const struct {
        const char* folder;
        const char* editor;
    } cases[] = {{"/home/u/QuarnLX/Kolsek1", "/home/u/QuarnLX/Kolvia1"},
                 {"/srv/Kolsek1/data/Kolsek1", "/srv/Kolvia1/data/Kolvia1"},
                 {"/home/u/地図/Kolsek1", "/home/u/地図/Kolvia1"},
                 {"/opt/sections", "/opt/sections"}};
    for (const auto& c : cases) EXPECT_EQ(EditorFolderFor(c.folder), fs::path(c.editor)) << c.folder;
}

// The first block has no location file and so gets the default folder under the data home. The
// second writes one, so the order of the blocks matters.
TEST(SectionSetup, LocationFileOrDefaultFolderFilledFromShippedData) {
    ScopedXdgFolders xdg;
    TempDir shipped;
    shipped.Write("Syssk.ndx", "500\r\n45\r\n");
    TempDir editorShipped;
    RecordingSink sink;
    {
        SectionSetup setup(shipped.Path(), editorShipped.Path(), sink);
        SectionState state;
        // The line after 500 is the flag angle: 12 here and 45 in the shipped copy, so the angle
        // loaded below tells which file was read. The file must exist before the load.
        xdg.Dir().Write("data/QuarnLX/Kolsek1/Syssk.ndx", "500\r\n12\r\n");  // the user's own
        setup.LoadSystemSetup(state, false);
        EXPECT_EQ(setup.ProgramFolder(), xdg.DataHome() / "QuarnLX" / "Kolsek1");
        EXPECT_EQ(state.Paths.EditorDataFolder, xdg.DataHome() / "QuarnLX" / "Kolvia1");
        EXPECT_EQ(state.System.FlagAngle, 12);  // never overwritten by the shipped copy
    }
    {
        TempDir chosen;
        const fs::path folder = chosen.Path() / "Kolsek1";
        ASSERT_TRUE(WritePathPointer(PathPointerFile(kSectionDataFolder), folder));
        EXPECT_EQ(PathPointerFile(kSectionDataFolder), xdg.ConfigHome() / "QuarnLX" / "VlmKolsek1.whr");
        SectionSetup setup(shipped.Path(), editorShipped.Path(), sink);
        SectionState state;
        setup.LoadSystemSetup(state, false);
        EXPECT_EQ(state.Paths.ProgramFolder, folder);
        // The editor's folder is derived from the chosen folder, not from the default one, so it
        // moves along with it.
        EXPECT_EQ(state.Paths.EditorDataFolder, chosen.Path() / "Kolvia1");
    }
}

// The three loads share one setup object, because the object remembers that the missing files were
// already told. A new object for each load would tell them again.
TEST(SectionSetup, MissingSettingsGiveDefaultsAndMessageOnceUntilReset) {
    TempDir folder, shipped;
    RecordingSink sink;
    SectionSetup setup(fs::path(), shipped.Path(), sink);
    setup.SetProgramFolder(folder.Path());
    SectionState state;
    // A value that is neither the default nor in a file, so that 30 afterwards proves the load
    // resets old settings.
    state.System.FlagAngle = 99;
    setup.LoadSystemSetup(state, false);
    EXPECT_EQ(state.System.FlagAngle, 30);
    // Settings, Fntsk1.ndx, pattern table, the soil-name master twice.
    ASSERT_EQ(sink.Ids(), (std::vector<int>{4010, 4010, 4010, 4010, 4010}));
    EXPECT_NE(sink.messages[0].argument.find("Syssk.ndx"), std::string::npos);
    sink.messages.clear();
    setup.LoadSystemSetup(state, false);
    EXPECT_TRUE(sink.messages.empty());

    // Both line colours empty: every colour default again; radius refilled.
    folder.Write("Syssk.ndx", CrLfText(std::vector<std::string>(81, "")));
    // The file's 81 blank lines would leave the colours and the radius empty, so these values are
    // put in after the read. The soil-name master comes from the paths, not from the file.
    setup.LoadSystemSetup(state, true);
    EXPECT_EQ(state.System.ElevLineColor, "0x808080");
    EXPECT_EQ(state.System.SwedishColor, "0x000000");
    EXPECT_EQ(state.System.NValueCircleRadius, "0.4");
    EXPECT_EQ(state.System.SoilNameMasterSetting, PathText(state.Paths.EditorSoilNameMasterPath));
}

// A refused size gives the slot's own default: 500 in slot 2 gives 8, 101 in slot 5 gives 6, 1 in
// slot 7 gives 9. The upper limit depends on the slot, since slot 1 takes 400.
TEST(SectionSetup, FontSizesFacesAndMissingFiles) {
    TempDir folder;
    const struct {
        int slot;
        const char* size;
        double expected;
    } cases[] = {{1, "400", 400.0}, {2, "500", 8.0}, {3, "0.5", 8.0}, {4, "100", 100.0},
                 {5, "101", 6.0},   {6, "nan", 8.0}, {7, "1", 9.0}};
    for (const auto& c : cases) {
        folder.Write("Fntsk" + std::to_string(c.slot) + ".ndx",
                     std::string(c.size) + "\r\nX\r\n255\r\n1\r\n");
    }
    RecordingSink sink;
    // Indexed by slot number from 1, hence the extra element. The same array is reused for the
    // later reads, so values left over from an earlier read would show.
    std::array<FontSlot, kSectionFontSlots + 1> fonts;
    ReadSectionFonts(fonts, SectionPaths::Build(folder.Path(), fs::path()), sink);
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(fonts[c.slot].Size, c.expected) << c.slot << c.size;
    EXPECT_EQ(fonts[1].Face, "ＭＳ 明朝");  // one character
    EXPECT_EQ(fonts[1].Color, 255);
    EXPECT_TRUE(sink.messages.empty());

    // Only slot 1 tells that its file is missing; the others take their defaults.
    TempDir onlyFirst;
    onlyFirst.Write("Fntsk1.ndx", "500\r\nＭＳ ゴシック\r\n");
    ReadSectionFonts(fonts, SectionPaths::Build(onlyFirst.Path(), fs::path()), sink);
    EXPECT_DOUBLE_EQ(fonts[1].Size, 12.0);
    EXPECT_EQ(fonts[1].Face, "ＭＳ ゴシック");
    // The file ends after the face, so the colour falls back to 0 instead of keeping the 255 of
    // the read before.
    EXPECT_EQ(fonts[1].Color, 0);
    EXPECT_DOUBLE_EQ(fonts[7].Size, 9.0);
    EXPECT_TRUE(sink.messages.empty());
    TempDir empty;
    ReadSectionFonts(fonts, SectionPaths::Build(empty.Path(), fs::path()), sink);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

TEST(SectionSetup, PatternColoursHold111AndForgetEarlierTables) {
    TempDir dir;
    std::vector<std::string> lines{"[colours]"};
    // Odd numbers get 0x0000ff and even ones 0x000001. Entry 111, the last one kept, is therefore
    // 0xff, and so is entry 3 until the small table replaces it with 0.
    for (int n = 1; n <= 120; ++n) lines.push_back(std::to_string(n) + ",0x0000" + (n % 2 ? "ff" : "01"));
    const fs::path big = dir.Write("big.ndx", CrLfText(lines));
    const fs::path small = dir.Write("small.ndx", "7,0x00ff00\r\n");
    RecordingSink sink;
    PatternColorTable table;
    ASSERT_TRUE(LoadSectionPatternColors(table, big, sink));
    EXPECT_EQ(table.count, 111);
    EXPECT_EQ(table.ColorOf(111), 0xffu);
    ASSERT_TRUE(LoadSectionPatternColors(table, small, sink));
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.ColorOf(3), 0u);
    EXPECT_FALSE(LoadSectionPatternColors(table, dir.Path() / "none.ndx", sink));
    // A missing file leaves the table loaded before in place.
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

TEST(SectionSetup, SoilNamesKeep256WholePatternNumbers) {
    TempDir dir;
    std::vector<std::string> lines{"ignored,x,1", "[第1群],,660"};
    for (int n = 1; n <= 300; ++n) {
        if (n == 101) lines.push_back("[第2群]");
        if (n == 201) lines.push_back("[第3群]");
        // Row 5 reads 500.2 and 7.1 in its last two fields. Set 0 takes the first of them and set
        // 1 the second, each cut to a whole number: 500 and 7.
        lines.push_back("名" + std::to_string(n) + ",S," + std::to_string(n) + "00.2,7.1");
    }
    const fs::path master = dir.Write("WdtvKolv.mst", CrLfText(lines));
    RecordingSink sink;
    GeoNameDictionary names;
    ASSERT_TRUE(LoadSectionSoilNames(names, master, 0, sink));
    ASSERT_TRUE(LoadSectionSoilNames(names, master, 1, sink));
    // Group rows take no number of their own, so the third group starts at name 201. It ends at
    // 256, where the 300 names are cut off.
    EXPECT_EQ(names.GroupRange(0, 3).first, 201);
    EXPECT_EQ(names.GroupRange(0, 3).last, 256);
    EXPECT_EQ(names.Entry(0, 5).pattern, 500);
    EXPECT_EQ(names.Entry(0, 5).classDigit, 0);
    EXPECT_EQ(names.Entry(1, 5).pattern, 7);
    EXPECT_FALSE(LoadSectionSoilNames(names, dir.Path() / "none.mst", 0, sink));
    // Unlike the pattern colours, a failed load empties the set: group 1 no longer starts at a
    // name.
    EXPECT_EQ(names.GroupRange(0, 1).first, 0);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
}

TEST(SectionSetup, EditorMastersFallBackToTheShippedCopy) {
    TempDir root, shipped;
    shipped.Write("WdtvKolv.mst", "x\r\n");
    shipped.Write("PtnvcJG.ndx", "1,0x0\r\n");
    root.Write("Kolvia1/PtnvcJG.ndx", "own\r\n");
    // The choice is made file by file: only the pattern table exists in the editor's folder beside
    // Kolsek1, so only the soil-name master comes from the shipped copy.
    const SectionPaths p = SectionPaths::Build(root.Path() / "Kolsek1", shipped.Path());
    EXPECT_EQ(p.EditorSoilNameMasterPath, shipped.Path() / "WdtvKolv.mst");
    EXPECT_EQ(p.EditorPatternTablePath, root.Path() / "Kolvia1" / "PtnvcJG.ndx");
}

TEST(WorkFolder, TwoInstancesNeverShareAndAFreedFolderIsTakenAgain) {
    TempDir data;
    auto first = WorkFolder::AcquireFirstFree(data.Path());
    auto second = WorkFolder::AcquireFirstFree(data.Path());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Path(), second->Path());
    const fs::path firstPath = first->Path();
    // Destroying the object frees its folder while the second is still held, so the next search
    // finds the first one again. The path was copied before, as the object is gone afterwards.
    first.reset();
    auto again = WorkFolder::AcquireFirstFree(data.Path());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Path(), firstPath);

    fs::path privatePath;
    {
        auto own = WorkFolder::CreatePrivate();
        ASSERT_TRUE(own);
        privatePath = own->Path();
        EXPECT_TRUE(fs::is_directory(privatePath));
    }
    // A private folder is deleted together with its object, which ends with the block above.
    EXPECT_FALSE(fs::exists(privatePath));
}

}  // namespace
