/*
 * Works out all file paths of the editor in one go from the data folder, and looks up masters
 * among them by stem. Spellings are matched when the paths are built, so a file that later appears
 * in another case is found only after building again.
 */
#include "logstore/programpaths.h"

#include "common/cp932.h"
#include "common/numtext.h"
#include "common/textfile.h"

namespace fs = std::filesystem;

ProgramPaths ProgramPaths::Build(const fs::path& folder) {
    ProgramPaths p;
    if (!folder.is_absolute()) return p;
    p.ProgramFolder = folder;
    p.SystemSettingsPath = ResolveNoCase(folder, "Sys.ndx");
    p.FormDefaultsPath = ResolveNoCase(folder, "SyForm.ndx");
    p.InitialStylePath = ResolveNoCase(folder, "SyInit.kvs");
    p.PatternBitmapRoot = ResolveNoCase(folder, "Jbptn");
    p.PatternTablePath = ResolveNoCase(folder, "PtnvcJG.ndx");
    p.SoilNameMasterPath = ResolveNoCase(folder, "WdtvKolv.mst");
    for (size_t i = 0; i < kMasterStems.size(); ++i) {
        // Stored at the index of its stem, which MasterPath relies on to find it.
        p.MasterPaths[i] = ResolveNoCase(folder, "Mst/" + std::string(kMasterStems[i]) + ".mst");
    }
    // Slots count from 1 as in the file names, so FontPaths[0] stays empty.
    for (int slot = 1; slot <= kFontSlotCount; ++slot) {
        p.FontPaths[slot] = ResolveNoCase(folder, StrPrintf("Font%d.ndx", slot));
    }
    p.HelpPath = ResolveNoCase(folder, "Help.txt");
    p.LegendHelpPath = ResolveNoCase(folder, "HelpH.txt");
    p.OpenFolderPath = ResolveNoCase(folder, "FileV.ndx");
    p.LastStyleFolderPath = ResolveNoCase(folder, "FileU.ndx");
    return p;
}

fs::path ProgramPaths::MasterPath(std::string_view stem) const {
    for (size_t i = 0; i < kMasterStems.size(); ++i) {
        // The stem is compared exactly: "clmobj" finds nothing, although the file itself may be in
        // any case.
        if (kMasterStems[i] == stem) return MasterPaths[i];
    }
    return fs::path();
}

std::string PathText(const fs::path& path) { return Utf8ToCp932(path.string()); }
