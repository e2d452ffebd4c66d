#pragma once
// Start-up of the section program: where its data folder and the editor's
// data folder are, the path of every file it reads, and the one-time loading
// of the settings, the seven font slots, the pattern colours and the soil
// names.
//
// The data folder is the folder named on the first line of
// $XDG_CONFIG_HOME/QuarnLX/VlmKolsek1.whr, else $XDG_DATA_HOME/QuarnLX/Kolsek1,
// filled from the shipped section data (only missing files are copied). The
// editor's data folder is that path with every "Kolsek1" replaced by
// "Kolvia1"; it is only read. When it lacks the soil-name master or the pattern
// table, the copy shipped with the editor's data is read instead, so that a
// fresh install draws patterns before the editor has ever run.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "logstore/fontslots.h"
#include "logstore/programfolder.h"

class MessageSink;
struct SectionState;
class GeoNameDictionary;
struct PatternColorTable;

inline constexpr ProgramFolderNames kSectionDataFolder{"VlmKolsek1.whr", "Kolsek1", "kolsek"};
inline constexpr int kSectionFontSlots = 7;

struct SectionPaths {
    std::filesystem::path ProgramFolder;
    std::filesystem::path EditorDataFolder;
    std::filesystem::path SectionSettingsPath;       // Syssk.ndx
    std::filesystem::path OpenFolderPath;            // FileSko.ndx
    std::filesystem::path PlacementFolderPath;       // FileSkv.ndx
    std::filesystem::path HelpPath;                  // Helpsk.txt
    std::array<std::filesystem::path, kSectionFontSlots + 1> FontPaths;  // [1..7] Fntsk<n>.ndx
    std::filesystem::path EditorPatternFolder;       // Jbptn
    std::filesystem::path EditorSoilNameMasterPath;  // WdtvKolv.mst
    std::filesystem::path EditorPatternTablePath;    // PtnvcJG.ndx

    // The paths for `programFolder`; the editor's master files fall back to
    // `shippedEditorData` when the editor's folder lacks them.
    static SectionPaths Build(const std::filesystem::path& programFolder,
                              const std::filesystem::path& shippedEditorData);
};

// `programFolder` with every "Kolsek1" replaced by "Kolvia1" (file-system bytes).
std::filesystem::path EditorFolderFor(const std::filesystem::path& programFolder);

// The accepted size range upper bound and the default size of a font slot (1..7).
double SectionFontMaxSize(int slot);
double SectionFontDefaultSize(int slot);

// Reads the seven font files: colour and flag start at 0, a size outside its
// range gives the slot's default, a face of one character or less becomes
// "ＭＳ 明朝". A missing first file shows 4010 with its path; the others are
// missing silently.
void ReadSectionFonts(std::array<FontSlot, kSectionFontSlots + 1>& fonts, const SectionPaths& paths,
                      MessageSink& sink);

// Writes the seven font files, each atomically; a file that cannot be
// written keeps its old text, message 4005 says so once, and the result is
// false.
bool SaveSectionFonts(const std::array<FontSlot, kSectionFontSlots + 1>& fonts,
                      const SectionPaths& paths, MessageSink& sink);

// Fills the pattern colours (up to 111 entries) from the pattern table; the
// table is emptied first, so no colour of an earlier table stays. A missing
// file shows 4010 with its path and leaves the table as it was.
bool LoadSectionPatternColors(PatternColorTable& table, const std::filesystem::path& path,
                              MessageSink& sink);

// Loads one pattern kind (0 line patterns, 1 bitmap patterns) of the soil
// names, keeping only the whole pattern number. A missing master shows 4010
// with its path and leaves the kind without names.
bool LoadSectionSoilNames(GeoNameDictionary& names, const std::filesystem::path& path, int kind,
                          MessageSink& sink);

// The once-per-run start-up steps.
class SectionSetup {
public:
    SectionSetup(std::filesystem::path shippedSectionData, std::filesystem::path shippedEditorData,
                 MessageSink& sink);

    // Locates the data folder on the first call, builds the paths on every
    // call, and reads the settings and the fonts on the first call or when
    // `reset` is true.
    void LoadSystemSetup(SectionState& state, bool reset);
    // The set-up command's new folder; the next LoadSystemSetup(true) reads from it.
    void SetProgramFolder(const std::filesystem::path& folder);
    const std::filesystem::path& ProgramFolder() const { return programFolder_; }

private:
    std::filesystem::path shippedSectionData_;
    std::filesystem::path shippedEditorData_;
    MessageSink& sink_;
    std::filesystem::path programFolder_;
    bool located_ = false;
    bool settingsLoaded_ = false;
    bool fontsLoaded_ = false;
};
