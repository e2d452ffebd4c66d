#pragma once
// The label program's data folder and what it keeps there: settings, the two
// sheet tables and the three fonts. Each file is read at most once per run,
// on the first Load(); later calls only keep the paths. Missing files give
// the defaults silently. Writers build the whole file and write it
// atomically; a file that cannot be written shows 61921 (the file and why).

#include <array>
#include <filesystem>

#include "kolmark/core/labelsettings.h"
#include "kolmark/core/labelsheets.h"
#include "logstore/programfolder.h"

class MessageSink;

// Vlmkolmark1.whr, Kolmark1, kolmark.
extern const ProgramFolderNames kLabelFolderNames;

class LabelSetup {
public:
    // `shippedData`: the label data shipped with the program, copied into a
    // default data folder that lacks them.
    explicit LabelSetup(std::filesystem::path shippedData);

    // Finds the data folder (once) and reads every file not yet read.
    void Load();

    const std::filesystem::path& DataFolder() const { return folder_; }
    std::filesystem::path FilePath(std::string_view name) const;

    LabelSettings Settings;
    std::array<LabelFontSlot, 4> Fonts{};  // slots 1..3
    LabelSheetTable JarSheets;
    LabelSheetTable BoxSheets;

    LabelSheetTable& Sheets(LabelKind kind) { return kind == kJarLabels ? JarSheets : BoxSheets; }
    const LabelSheetTable& Sheets(LabelKind kind) const {
        return kind == kJarLabels ? JarSheets : BoxSheets;
    }

    // SysM.ndx, a sheet file, a font file; false after message 61921.
    bool SaveSettings(MessageSink& sink) const;
    bool SaveSheets(LabelKind kind, MessageSink& sink) const;
    bool SaveFont(int slot, MessageSink& sink) const;

private:
    std::filesystem::path shippedData_;
    std::filesystem::path folder_;
    bool located_ = false;
    bool settingsRead_ = false;
    std::array<bool, 2> sheetsRead_{};
    bool fontsRead_ = false;
};

// The sheet file name of a kind: Stylec.ndx (jar) or Stylek.ndx (box).
const char* SheetFileName(LabelKind kind);
