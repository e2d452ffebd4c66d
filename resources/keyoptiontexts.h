#pragma once
// Texts of the key-option dialog of the three programs, CP932. The editor's
// form also offers to open the grids scrolled to their last filled row; the
// section and label programs have the Enter-key group only (scroll texts null).

struct KeyOptionTexts {
    const char* caption;
    const char* enterGroup;
    const char* modes[3];      // radio of Enter-key mode 0, 1, 2
    const char* modeNotes[3];  // what each mode does, shown beside its radio
    const char* notes[2];      // under the radios; a null entry is not shown
    const char* scrollGroup;   // null: no scroll option
    const char* scrollCheck;
};

extern const KeyOptionTexts kKeyOptionTexts;         // the log editor
extern const KeyOptionTexts kSectionKeyOptionTexts;  // the section program
extern const KeyOptionTexts kLabelKeyOptionTexts;    // the label program
