#pragma once
// Texts of the editor's set-up dialog, CP932.

struct SetupTexts {
    const char* caption;
    const char* placeLabel;  // where the system's data lives
    const char* folderLabel;
    const char* standard;    // the button that puts the default folder in
};
extern const SetupTexts kSetupTexts;
