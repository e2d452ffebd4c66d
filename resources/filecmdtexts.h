#pragma once
// Texts of the editor's file commands, CP932: the filters of the open and
// save-as file dialogs and the paper-defaults dialog.

namespace msg {
// A new log is about to replace one whose changes were not saved (Yes, No,
// Cancel; Cancel is the default).
constexpr int kNewOverChangedData = 61800;
}  // namespace msg

// File-dialog filters as pairs "name|patterns|" ended by an empty name ("||");
// the patterns of one pair are separated by ";".
extern const char* const kOpenLogFilter;
extern const char* const kSaveLogFilter;

struct PaperDefaultTexts {
    const char* caption;
    const char* sizeGroup;
    const char* a3;
    const char* a4;
    const char* orientationGroup;
    const char* portrait;
    const char* landscape;
    const char* applyAtStart;
    const char* notes[6];
};
extern const PaperDefaultTexts kPaperDefaultTexts;
