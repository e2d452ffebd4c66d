/*
 * Turns two base folders into the path of each file the section program uses, then loads settings,
 * pattern colours, soil names and fonts into the shared SectionState. LoadSystemSetup drives it:
 * it settles the program folder, rebuilds the paths, and passes them to the loaders. A failed read
 * shows a message and start-up goes on with what the state holds. Flags kept in SectionSetup stop
 * later calls from reading the files again unless a reset is asked for. Saving the fonts goes
 * through the same paths.
 */
#include "kolsek/core/sectionsetup.h"

#include <system_error>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/sectiontables.h"
#include "logstore/geonamedictionary.h"
#include "logstore/patterncolors.h"
#include "logstore/programpaths.h"
#include "resources/savemessages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFileNotFound = 4010;
constexpr int kNotSaved = 4005;

// A file of the editor's folder, or the shipped copy when the folder lacks it.
fs::path EditorFile(const fs::path& editorFolder, const fs::path& shipped, std::string_view name) {
    const fs::path own = ResolveNoCase(editorFolder, name);
    std::error_code ec;
    // An existence check that fails with an error counts as not found, since the error code
    // overload does not throw. With no shipped folder the editor's path is returned even if
    // nothing is there.
    if (fs::exists(own, ec) || shipped.empty()) return own;
    const fs::path fallback = ResolveNoCase(shipped, name);
    // When both copies are missing the editor's own path is returned, so a later "not found"
    // message names that folder.
    return fs::exists(fallback, ec) ? fallback : own;
}

}  // namespace

fs::path EditorFolderFor(const fs::path& programFolder) {
    // Paths are file-system bytes, not CP932 text, so the replacement is made
    // byte by byte.
    std::string text = programFolder.string();
    const std::string from = "Kolsek1";
    const std::string to = "Kolvia1";
    // The search goes on behind the inserted text, so each match is replaced once:
    // "/d/Kolsek1/Kolsek1" gives "/d/Kolvia1/Kolvia1". The match is case-sensitive, and a path
    // without it comes back unchanged, which makes both folders the same.
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) {
        text.replace(p, from.size(), to);
    }
    return fs::path(text);
}

SectionPaths SectionPaths::Build(const fs::path& programFolder, const fs::path& shippedEditorData) {
    SectionPaths p;
    p.ProgramFolder = programFolder;
    p.EditorDataFolder = EditorFolderFor(programFolder);
    p.SectionSettingsPath = ResolveNoCase(programFolder, "Syssk.ndx");
    p.OpenFolderPath = ResolveNoCase(programFolder, "FileSko.ndx");
    p.PlacementFolderPath = ResolveNoCase(programFolder, "FileSkv.ndx");
    p.HelpPath = ResolveNoCase(programFolder, "Helpsk.txt");
    for (int slot = 1; slot <= kSectionFontSlots; ++slot) {
        // Slots count from 1, so element 0 of the array stays an empty path.
        p.FontPaths[static_cast<size_t>(slot)] =
            ResolveNoCase(programFolder, "Fntsk" + std::to_string(slot) + ".ndx");
    }
    // These three lines need EditorDataFolder, set above. Each falls back on its own, so one can
    // come from the editor's folder and another from the shipped data.
    p.EditorPatternFolder = EditorFile(p.EditorDataFolder, shippedEditorData, "Jbptn");
    p.EditorSoilNameMasterPath = EditorFile(p.EditorDataFolder, shippedEditorData, "WdtvKolv.mst");
    p.EditorPatternTablePath = EditorFile(p.EditorDataFolder, shippedEditorData, "PtnvcJG.ndx");
    return p;
}

double SectionFontMaxSize(int slot) { return slot == 1 ? 400.0 : 100.0; }

double SectionFontDefaultSize(int slot) {
    // Element 0 is only a filler that lets the slot number index the table; slot 5 gives 6.0.
    static constexpr double kDefaults[] = {0, 12.0, 8.0, 8.0, 8.0, 6.0, 8.0, 9.0};
    return slot >= 1 && slot <= kSectionFontSlots ? kDefaults[slot] : 8.0;
}

void ReadSectionFonts(std::array<FontSlot, kSectionFontSlots + 1>& fonts, const SectionPaths& paths,
                      MessageSink& sink) {
    for (int slot = 1; slot <= kSectionFontSlots; ++slot) {
        FontSlot& font = fonts[static_cast<size_t>(slot)];
        // Only colour and underline are reset before the read. Size and face keep what the
        // caller's array held when the file is missing or too short, and then go through the same
        // checks below. For slot 2, a size of 150 is above 100 and becomes 8.0; exactly 1.0 is
        // refused as well.
        font.Color = 0;
        font.Underline = 0;
        const fs::path& path = paths.FontPaths[static_cast<size_t>(slot)];
        std::vector<std::string> lines;
        if (ReadTextLines(path, lines)) {
            if (lines.size() > 0) font.Size = AtoF(lines[0]);
            if (lines.size() > 1) font.Face = lines[1];
            if (lines.size() > 2) font.Color = AtoL(lines[2]);
            if (lines.size() > 3) font.Underline = AtoI(lines[3]);
        } else if (slot == 1) {
            sink.Show(kFileNotFound, PathText(path));
        }
        // Written so that a size that is no number (NaN) fails the test too.
        if (!(font.Size > 1.0 && font.Size <= SectionFontMaxSize(slot))) {
            font.Size = SectionFontDefaultSize(slot);
        }
        if (MbcsCharCount(font.Face) <= 1) font.Face = "ＭＳ 明朝";
    }
}

bool SaveSectionFonts(const std::array<FontSlot, kSectionFontSlots + 1>& fonts,
                      const SectionPaths& paths, MessageSink& sink) {
    // A file that cannot be written keeps its old text; the others are still written.
    bool all = true;
    for (int slot = 1; slot <= kSectionFontSlots; ++slot) {
        const auto k = static_cast<size_t>(slot);
        // The write stands left of && so that it still runs after an earlier slot has failed.
        all = WriteFileAndTell(paths.FontPaths[k], FontSettingFileText(fonts[k]), sink) && all;
    }
    if (!all) sink.Show(kNotSaved);
    return all;
}

bool LoadSectionPatternColors(PatternColorTable& table, const fs::path& path, MessageSink& sink) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        sink.Show(kFileNotFound, PathText(path));
        return false;
    }
    ParsePatternColors(lines, table, PatternColorTable::kMaxCapacity);
    return true;
}

bool LoadSectionSoilNames(GeoNameDictionary& names, const fs::path& path, int kind,
                          MessageSink& sink) {
    if (kind < 0 || kind > 1) return false;
    // The loader's own messages end in this local sink; the user sees only the one shown below.
    RecordingSink quiet;
    const bool loaded = LoadGeoNameMaster(names, path, kind, quiet);
    if (!loaded) {
        // A path of at most one character fails without a message.
        if (path.native().size() > 1) sink.Show(kFileNotFound, PathText(path));
        return false;
    }
    // The section drawing uses the whole pattern number only; the class digit
    // of the master is dropped by storing the entries again without it.
    GeoNameDictionary wholeNumbers;
    // The entries are copied out in full before the set is cleared, then put back group by group,
    // which keeps their groups and order.
    for (int group = 1; group <= GeoNameDictionary::kGroupCount; ++group) {
        const GeoNameDictionary::Group range = names.GroupRange(kind, group);
        // A group whose range starts at 0 is skipped, as entries count from 1 here.
        for (int e = range.first; range.first > 0 && e <= range.last; ++e) {
            GeoNameEntry entry = names.Entry(kind, e);
            entry.classDigit = 0;
            wholeNumbers.Append(kind, group, std::move(entry));
        }
    }
    // Must come after the copy is complete, or the names would be lost.
    names.ClearSet(kind);
    for (int group = 1; group <= GeoNameDictionary::kGroupCount; ++group) {
        const GeoNameDictionary::Group range = wholeNumbers.GroupRange(kind, group);
        for (int e = range.first; range.first > 0 && e <= range.last; ++e) {
            names.Append(kind, group, wholeNumbers.Entry(kind, e));
        }
    }
    return true;
}

// The sink is held by reference and must outlive this object. No file is touched until
// LoadSystemSetup.
SectionSetup::SectionSetup(fs::path shippedSectionData, fs::path shippedEditorData,
                           MessageSink& sink)
    : shippedSectionData_(std::move(shippedSectionData)),
      shippedEditorData_(std::move(shippedEditorData)),
      sink_(sink) {}

void SectionSetup::SetProgramFolder(const fs::path& folder) {
    programFolder_ = folder;
    // Keeps LoadSystemSetup from locating a folder itself and overwriting this one. The loaded
    // flags stay as they are, so a call without reset would build the new paths but keep the old
    // settings and fonts.
    located_ = true;
}

void SectionSetup::LoadSystemSetup(SectionState& state, bool reset) {
    if (reset) {
        settingsLoaded_ = false;
        fontsLoaded_ = false;
    }
    if (!located_) {
        programFolder_ = LocateProgramFolder(shippedSectionData_, kSectionDataFolder);
        located_ = true;
    }
    state.Paths = SectionPaths::Build(programFolder_, shippedEditorData_);
    const SectionPaths& paths = state.Paths;

    if (!settingsLoaded_) {
        // Set before the read, so a missing file is reported once and not on each later call.
        settingsLoaded_ = true;
        SectionSystemSettings& s = state.System;
        if (!LoadSectionSystemSettings(s, paths.SectionSettingsPath)) {
            sink_.Show(kFileNotFound, PathText(paths.SectionSettingsPath));
        }
        if (s.NValueCircleRadius.empty()) s.NValueCircleRadius = "0.4";
        // Both folder settings come from the paths just built, since loading the settings file
        // leaves them as they were.
        s.PatternFolderSetting = PathText(paths.EditorPatternFolder);
        s.SoilNameMasterSetting = PathText(paths.EditorSoilNameMasterPath);
        if (s.ElevLineColor.empty() && s.GridLineColor.empty()) s.SetDefaultColors();
        LoadSectionPatternColors(state.PatternColors, paths.EditorPatternTablePath, sink_);
        LoadSectionSoilNames(state.GeoNames, paths.EditorSoilNameMasterPath, 0, sink_);
        LoadSectionSoilNames(state.GeoNames, paths.EditorSoilNameMasterPath, 1, sink_);
        // The borings' layer patterns are worked out from the soil names.
        state.Figure.Forget();
    }
    if (!fontsLoaded_) {
        fontsLoaded_ = true;
        ReadSectionFonts(state.Fonts, paths, sink_);
    }
}
