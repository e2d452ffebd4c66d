/*
 * Runs the choice of the data folder against temporary folders, then the lookup of the files
 * inside such a folder. LocateProgramFolder takes the folder named in the pointer file if that is
 * acceptable, and otherwise the default folder, which it fills from the shipped data as part of
 * the same call. The tests of it therefore set up the XDG folders, the pointer file and the user's
 * files first, and look at the disk only afterwards. ProgramPaths then turns a folder into full
 * file paths, matching existing names without regard to case.
 */
#include "logstore/programfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "logstore/programpaths.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// A small shipped data folder.
void WriteShipped(const TempDir& shipped) {
    shipped.Write("Sys.ndx", "500\r\n");
    shipped.Write("Font1.ndx", "10.0\r\n");
    // One file lies in a subfolder, so a copy that does not descend into folders fails the tests.
    shipped.Write("Mst/ClmObj.mst", "1001 x\r\n");
}

}  // namespace

TEST(LocateProgramFolder, WithoutLocationFileFillsTheDefaultFolder) {
    ScopedXdgFolders xdg;
    TempDir shipped;
    WriteShipped(shipped);
    EXPECT_EQ(LocateProgramFolder(shipped.Path()), xdg.DefaultFolder());
    EXPECT_EQ(ReadAll(xdg.DefaultFolder() / "Sys.ndx"), "500\r\n");
    EXPECT_EQ(ReadAll(xdg.DefaultFolder() / "Mst/ClmObj.mst"), "1001 x\r\n");
}

// The user's files in the default folder are never replaced, whatever the
// case of their names; files the folder lacks are added.
TEST(LocateProgramFolder, NeverOverwritesTheUsersFiles) {
    ScopedXdgFolders xdg;
    TempDir shipped;
    WriteShipped(shipped);
    const fs::path folder = xdg.DefaultFolder();
    fs::create_directories(folder / "mst");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is located.
    std::ofstream(folder / "sys.ndx", std::ios::binary) << "user settings";
    std::ofstream(folder / "mst" / "clmobj.mst", std::ios::binary) << "user master";
    EXPECT_EQ(LocateProgramFolder(shipped.Path()), folder);
    EXPECT_EQ(ReadAll(folder / "sys.ndx"), "user settings");
    EXPECT_EQ(ReadAll(folder / "mst" / "clmobj.mst"), "user master");
    EXPECT_EQ(ReadAll(folder / "Font1.ndx"), "10.0\r\n");
    // Comparing the whole set of names catches a second "Sys.ndx" or "Mst" put beside the user's
    // lower-case ones, which the content checks above would miss on a case-sensitive file system.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(entry.path().lexically_relative(folder).generic_string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Font1.ndx", "mst", "mst/clmobj.mst", "sys.ndx"}));
}

struct PointerCase {
    const char* name;
    std::string content;  // "@" stands for an absolute folder of the test
    // True if the folder put in for "@" must be returned, false if the default folder must be.
    bool usesNamedFolder;
};

class LocationFile : public testing::TestWithParam<PointerCase> {};

TEST_P(LocationFile, NamesTheFolderOnlyWithAnAbsolutePath) {
    const PointerCase& c = GetParam();
    ScopedXdgFolders xdg;
    // The test does not create this folder, so naming it has to be enough; the blank in its name
    // must survive the reading.
    const fs::path named = xdg.Dir().Path() / "my data";
    std::string content = c.content;
    if (const size_t at = content.find('@'); at != std::string::npos) {
        content.replace(at, 1, named.string());
    }
    // Has to be written before LocateProgramFolder runs, which reads the pointer during the call.
    xdg.Dir().Write("config/QuarnLX/Vlmkolv1.whr", content);
    TempDir shipped;
    WriteShipped(shipped);
    const fs::path folder = LocateProgramFolder(shipped.Path());
    if (c.usesNamedFolder) {
        EXPECT_EQ(folder, named);
        EXPECT_FALSE(fs::exists(xdg.DefaultFolder()));  // nothing copied anywhere
    } else {
        EXPECT_EQ(folder, xdg.DefaultFolder());
        EXPECT_TRUE(fs::exists(xdg.DefaultFolder() / "Sys.ndx"));
    }
}

// The root folder is refused although it is absolute, and a drive path counts as relative on this
// platform; each refused text leads to the filled default folder, not to an error.
INSTANTIATE_TEST_SUITE_P(
    LocateProgramFolder, LocationFile,
    testing::Values(PointerCase{"absolute_folder", "@\r\n", true},
                    PointerCase{"absolute_folder_without_line_end", "@", true},
                    PointerCase{"only_first_line_counts", "@\r\n/elsewhere\r\n", true},
                    PointerCase{"relative_folder", "data/kolv\r\n", false},
                    PointerCase{"windows_drive_path", "D:\\Data\r\n", false},
                    PointerCase{"root_folder", "/\r\n", false},
                    PointerCase{"empty_line", "\r\n", false}, PointerCase{"empty_file", "", false}),
    [](const testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

TEST(LocateProgramFolder, PathPointerWrittenIsReadBack) {
    ScopedXdgFolders xdg;
    const fs::path folder = "/srv/kolvia data";
    ASSERT_TRUE(WritePathPointer(PathPointerFile(), folder));
    EXPECT_EQ(PathPointerFile(), xdg.PointerFile());
    EXPECT_EQ(ReadAll(xdg.PointerFile()), "/srv/kolvia data\r\n");
    // With a usable pointer no shipped folder is needed, so an empty path does here.
    EXPECT_EQ(LocateProgramFolder(fs::path()), folder);
}

TEST(ShippedDataFolder, LiesBesideTheProgramFolder) {
    EXPECT_EQ(ShippedDataFolder("/opt/quarnlx/bin"), fs::path("/opt/quarnlx/share/quarnlx/data"));
}

TEST(ProgramPaths, AreFoundWhateverTheirCase) {
    TempDir dir;
    dir.Write("SYS.NDX", "");
    dir.Write("mst/clmobj.mst", "");
    const ProgramPaths p = ProgramPaths::Build(dir.Path());
    EXPECT_EQ(p.SystemSettingsPath, dir.Path() / "SYS.NDX");
    EXPECT_EQ(p.MasterPath("ClmObj"), dir.Path() / "mst" / "clmobj.mst");
    // Files that do not exist yet get the name as the program writes it.
    EXPECT_EQ(p.FormDefaultsPath, dir.Path() / "SyForm.ndx");
    // The missing file keeps its own spelling but goes into the existing "mst", so no second
    // folder differing only in case comes about.
    EXPECT_EQ(p.MasterPath("Zbn"), dir.Path() / "mst" / "Zbn.mst");
    // The index is the number in the file name.
    EXPECT_EQ(p.FontPaths[8], dir.Path() / "Font8.ndx");
    // A name outside the known masters gives an empty path, not one made up from the name.
    EXPECT_EQ(p.MasterPath("Nothing"), fs::path());
}

// A folder that is not absolute is no data folder: every path stays empty, so
// no reader or writer falls back to the current folder.
TEST(ProgramPaths, AreEmptyWhenTheFolderIsUnknown) {
    for (const fs::path& folder : {fs::path(), fs::path("data"), fs::path("./Kolvia1")}) {
        const ProgramPaths p = ProgramPaths::Build(folder);
        EXPECT_FALSE(p.Known()) << folder;
        EXPECT_TRUE(p.SystemSettingsPath.empty()) << folder;
        EXPECT_TRUE(p.LastStyleFolderPath.empty()) << folder;
        EXPECT_TRUE(p.MasterPath("ClmObj").empty()) << folder;
        EXPECT_TRUE(p.FontPaths[1].empty()) << folder;
    }
    TempDir dir;
    // An empty folder is known too: the path has to be absolute, but no file has to be there yet.
    EXPECT_TRUE(ProgramPaths::Build(dir.Path()).Known());
}
