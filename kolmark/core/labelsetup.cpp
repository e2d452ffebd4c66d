/*
 * Ties the in-memory label settings, sheets and fonts to their files in the data folder. The
 * constructor fills in built-in values, and Load() then finds the folder and replaces them with
 * what the files supply. The save methods serialize the current members to paths built from the
 * same folder, so Load() has to run before them.
 */
#include "kolmark/core/labelsetup.h"

#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "resources/savemessages.h"

namespace fs = std::filesystem;

namespace {

bool WriteOrSay(const fs::path& path, const std::string& text, MessageSink& sink) {
    FileError error;
    if (WriteFileAndTell(path, text, sink, &error)) return true;
    ShowSaveFailure(sink, error);
    return false;
}

}  // namespace

const ProgramFolderNames kLabelFolderNames{"Vlmkolmark1.whr", "Kolmark1", "kolmark"};

const char* SheetFileName(LabelKind kind) {
    return kind == kJarLabels ? "Stylec.ndx" : "Stylek.ndx";
}

LabelSetup::LabelSetup(fs::path shippedData) : shippedData_(std::move(shippedData)) {
    SetDefaultSheets(kJarLabels, JarSheets);
    SetDefaultSheets(kBoxLabels, BoxSheets);
    // Parsing an empty list of lines yields the default font of each slot.
    for (int slot = 1; slot <= 3; ++slot) Fonts[slot] = ReadLabelFont({}, slot);
}

fs::path LabelSetup::FilePath(std::string_view name) const {
    return ResolveNoCase(folder_, name);
}

void LabelSetup::Load() {
    if (!located_) {
        folder_ = LocateProgramFolder(shippedData_, kLabelFolderNames);
        located_ = true;
    }
    std::vector<std::string> lines;
    if (!settingsRead_) {
        // Set before the read, so a missing file is not tried again and a later Load() cannot
        // overwrite values changed in memory.
        settingsRead_ = true;
        if (ReadTextLines(FilePath("SysM.ndx"), lines)) {
            ReadLabelSettings(lines, Settings);
        } else {
            Settings.SetJarLabelDefaults();
            Settings.SetBoxLabelDefaults();
        }
    }
    for (LabelKind kind : {kJarLabels, kBoxLabels}) {
        if (sheetsRead_[kind]) continue;
        sheetsRead_[kind] = true;
        if (ReadTextLines(FilePath(SheetFileName(kind)), lines)) {
            // ReadLabelSheets keeps rows the file does not reach, so the built-in sheets are
            // cleared first; a file with two sheet rows leaves rows 2 to 25 empty.
            Sheets(kind) = LabelSheetTable{};
            ReadLabelSheets(lines, Sheets(kind));
        }
    }
    if (!fontsRead_) {
        fontsRead_ = true;
        for (int slot = 1; slot <= 3; ++slot) {
            // The vector still holds the previous file's lines; without clearing it, they could be
            // parsed as this font if the read fails.
            lines.clear();
            ReadTextLines(FilePath("MFontM" + FormatInt(slot) + ".ndx"), lines);
            Fonts[slot] = ReadLabelFont(lines, slot);
        }
    }
}

bool LabelSetup::SaveSettings(MessageSink& sink) const {
    return WriteOrSay(FilePath("SysM.ndx"), SerializeLabelSettings(Settings), sink);
}

bool LabelSetup::SaveSheets(LabelKind kind, MessageSink& sink) const {
    return WriteOrSay(FilePath(SheetFileName(kind)), SerializeLabelSheets(kind, Sheets(kind)), sink);
}

bool LabelSetup::SaveFont(int slot, MessageSink& sink) const {
    return WriteOrSay(FilePath("MFontM" + FormatInt(slot) + ".ndx"), SerializeLabelFont(Fonts[slot]),
                      sink);
}
