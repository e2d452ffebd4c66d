#pragma once
// The editor's start-up loading: finds the data folder, builds the paths of
// its files, reads Sys.ndx into the settings block and the eight font files
// into the font slots, and has the masters and pattern colours loaded.
//
// The program owns one SystemSetup for its whole run. The view calls
// LoadSystemSetup(0) on every document update: the data folder is looked for
// on the first call only, the paths are rebuilt on every call, and the
// settings and fonts are read on the first call and again after a call with
// a non-zero reset (the Setup command, after it changed the folder).

#include <filesystem>
#include <functional>

#include "logstore/fontslots.h"
#include "logstore/programpaths.h"
#include "logstore/systemsettings.h"

class MessageSink;

// The title-block geometry in title units, from title items 81, 83, 84 and 85:
// the title height (top of the sheet above the log), the top and bottom of the
// title frame, and the top of the column-heading area.
struct TitleBlockGeometry {
    double TitleHeight = 0.0;  // item 81
    double FrameTop = 0.0;     // item 83
    double FrameBottom = 0.0;  // item 84
    double HeadingTop = 0.0;   // item 85
    bool operator==(const TitleBlockGeometry&) const = default;
};

// The loads that belong to other parts of the program, called by the settings
// step at fixed points and in this order. An empty member is skipped.
struct SystemSetupHooks {
    std::function<void(const std::filesystem::path& clmObjPath)> LoadColumnItemMaster;
    // Receives the title height for the world transform's depth origin and
    // heading height.
    std::function<void(double titleHeight)> SetTitleHeight;
    std::function<void(const std::filesystem::path& patternTablePath)> LoadPatternColors;
    std::function<void(const std::filesystem::path& soilNameMasterPath, int set)> LoadGeoNameMaster;
};

class SystemSetup {
public:
    // `shippedData` is the data folder shipped with the program (see
    // ShippedDataFolder); messages go to `sink`, which must outlive this object.
    SystemSetup(std::filesystem::path shippedData, MessageSink& sink, SystemSetupHooks hooks = {});

    void LoadSystemSetup(int reset);

    // The Setup command's new data folder; takes effect with LoadSystemSetup(1).
    // Also stops the location step from looking for a folder of its own.
    void SetInstallFolder(const std::filesystem::path& folder);
    const std::filesystem::path& InstallFolder() const { return installFolder_; }

    // Writes the settings block to SystemSettingsPath; message 61921 and false on failure.
    bool SaveSystemSettings();

    // Valid after the first LoadSystemSetup.
    const ProgramPaths& Paths() const { return paths_; }
    // The data folder shipped with the program, as given.
    const std::filesystem::path& ShippedData() const { return shippedData_; }

    SystemSettings Settings;
    FontSlots Fonts;
    TitleBlockGeometry Geometry;
    // 1 once the first LoadSystemSetup ran: the sheet is drawn on screen.
    int ScreenDrawingOn = 0;

private:
    void ReadSettings();

    std::filesystem::path shippedData_;
    MessageSink& sink_;
    SystemSetupHooks hooks_;
    ProgramPaths paths_;
    std::filesystem::path installFolder_;
    bool started_ = false;
    bool located_ = false;
    bool settingsRead_ = false;
    bool fontsRead_ = false;
};
