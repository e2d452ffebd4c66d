#pragma once
// The path of every settings and master file of the editor, built from the
// data folder. Paths use "/" and each file name is matched against the folder
// without regard to case, so a data folder copied from elsewhere with
// "SYS.NDX" or "mst/clmobj.mst" is still read; a file that does not exist yet
// gets the name as written here.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// The masters of the data folder's Mst folder, in the order the paths are built.
inline constexpr std::array<std::string_view, 28> kMasterStems = {
    "ClmObj", "ClmObh", "Col", "Man", "Hat", "Sks", "Kij", "Gen", "Ge2", "Sit",
    "Kjr",    "Hyk",    "Hsd", "Jid", "Jso", "Kjn", "Kei", "Sj1", "Sj2", "Sj3",
    "Sj4",    "Sj5",    "Sj6", "Scs", "Sry", "Skw", "Stb", "Zbn"};

inline constexpr int kFontSlotCount = 8;

struct ProgramPaths {
    std::filesystem::path ProgramFolder;
    std::filesystem::path SystemSettingsPath;                            // Sys.ndx
    std::filesystem::path FormDefaultsPath;                              // SyForm.ndx
    std::filesystem::path InitialStylePath;                              // SyInit.kvs
    std::filesystem::path PatternBitmapRoot;                             // Jbptn
    std::filesystem::path PatternTablePath;                              // PtnvcJG.ndx
    std::filesystem::path SoilNameMasterPath;                            // WdtvKolv.mst
    std::array<std::filesystem::path, kMasterStems.size()> MasterPaths;  // Mst/<stem>.mst
    std::array<std::filesystem::path, kFontSlotCount + 1> FontPaths;     // [1..8] Font<n>.ndx
    std::filesystem::path HelpPath;                                      // Help.txt
    std::filesystem::path LegendHelpPath;                                // HelpH.txt
    std::filesystem::path OpenFolderPath;                                // FileV.ndx
    std::filesystem::path LastStyleFolderPath;                           // FileU.ndx

    // Whether the data folder is known. A folder that is not an absolute path
    // (none given yet, or a relative one) leaves every path above empty, so
    // that nothing is read from or written into the current folder, which is
    // the user's working folder and no data folder.
    bool Known() const { return !ProgramFolder.empty(); }

    // Every path above for the data folder `folder`; all empty for a folder
    // that is not absolute.
    static ProgramPaths Build(const std::filesystem::path& folder);

    // The path of the master with this stem ("ClmObj"); empty for an unknown stem.
    std::filesystem::path MasterPath(std::string_view stem) const;
};

// A path as text for a message or a settings line: CP932, as every text the
// program shows or stores.
std::string PathText(const std::filesystem::path& path);
