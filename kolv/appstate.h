#pragma once
// The state of the editor that outlives every window: the changed flag that
// the frame asks when it closes, the screen width the view sizes itself by,
// the data folder and the settings the shell reads. One object, owned by the
// application and handed to the frame and the view.

#include <filesystem>

// The settings of the settings block that the shell itself reads.
struct ShellSettings {
    int ApplyPaperAtStart = 0;        // 1 = apply the paper size and orientation at start
    int PaperSizeSetting = 0;         // 0 A3, 1 A4
    int PaperOrientationSetting = 0;  // 0 portrait, 1 landscape
    int ScreenDrawingOn = 1;          // 0 = the sheet is not drawn on screen
    int ConfirmLayoutChange = 1;      // 1 = ask before the log style is replaced
};

struct AppState {
    // 1 after a data command was closed with OK; 0 after a log was loaded or saved.
    int DataChangedFlag = 0;
    // The screen width in pixels, stored when the main frame is created.
    int ScreenWidthPx = 0;
    // The data folder (Help.txt and the settings files live there).
    std::filesystem::path ProgramFolder;
    ShellSettings settings;
};
