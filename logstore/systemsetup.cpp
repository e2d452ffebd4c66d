/*
 * Loads the folder, paths, settings and fonts in stages, with a flag for each stage that must not
 * run on every call. The order in LoadSystemSetup matters: the paths come from the folder, and
 * both reads use the paths. ReadSettings then repairs unusable values and runs the hooks, which
 * need the finished paths and geometry.
 */
#include "logstore/systemsetup.h"

#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "logstore/programfolder.h"

namespace {

constexpr int kFileNotFoundMessage = 32790;

}  // namespace

SystemSetup::SystemSetup(std::filesystem::path shippedData, MessageSink& sink,
                         SystemSetupHooks hooks)
    : shippedData_(std::move(shippedData)), sink_(sink), hooks_(std::move(hooks)) {
    // Members whose lines are missing from a short Sys.ndx keep these values on the first read.
    Settings.SetDefaultSettings();
}

void SystemSetup::SetInstallFolder(const std::filesystem::path& folder) {
    installFolder_ = folder;
    located_ = true;
}

void SystemSetup::LoadSystemSetup(int reset) {
    if (reset != 0) {
        // located_ stays set, so a reset reads again from the current folder without a new search.
        settingsRead_ = false;
        fontsRead_ = false;
    }
    if (!started_) {
        // Also when the Setup command gave the folder before the first call.
        ScreenDrawingOn = 1;
        started_ = true;
    }
    if (!located_) {
        installFolder_ = LocateProgramFolder(shippedData_);
        located_ = true;
    }
    paths_ = ProgramPaths::Build(installFolder_);
    if (!settingsRead_) {
        // The flag is set whether or not the file is found, so a missing Sys.ndx is reported once
        // and not on every document update.
        settingsRead_ = true;
        ReadSettings();
    }
    if (!fontsRead_) {
        fontsRead_ = true;
        Fonts.Read(paths_, sink_);
    }
}

void SystemSetup::ReadSettings() {
    std::vector<std::string> lines;
    if (ReadTextLines(paths_.SystemSettingsPath, lines)) {
        Settings.ReadLines(lines);
    } else {
        Settings.SetDefaultSettings();
        sink_.Show(kFileNotFoundMessage, PathText(paths_.SystemSettingsPath));
    }
    // A line that is not numeric reads as 0, so it ends at 5 as well.
    if (Settings.LeftMarginMm < 1 || Settings.LeftMarginMm > 100) Settings.LeftMarginMm = 5;
    if (Settings.TopMarginMm < 1 || Settings.TopMarginMm > 100) Settings.TopMarginMm = 5;
    Settings.PatternBitmapFolder = PathText(paths_.PatternBitmapRoot);
    if (Settings.SheetColor[kNGridFineColor].empty()) {
        Settings.SheetColor[kNGridFineColor] = "0xcccccc";
    }
    if (hooks_.LoadColumnItemMaster) hooks_.LoadColumnItemMaster(paths_.MasterPath("ClmObj"));
    // The height starts at 0, so the first load fills the geometry in; one set since then to 0.1
    // or more survives a reset.
    if (Geometry.TitleHeight < 0.1) Geometry = TitleBlockGeometry{11.0, -8.3, -4.3, -4.0};
    if (hooks_.SetTitleHeight) hooks_.SetTitleHeight(Geometry.TitleHeight);
    if (hooks_.LoadPatternColors) hooks_.LoadPatternColors(paths_.PatternTablePath);
    if (hooks_.LoadGeoNameMaster) {
        hooks_.LoadGeoNameMaster(paths_.SoilNameMasterPath, 0);
        hooks_.LoadGeoNameMaster(paths_.SoilNameMasterPath, 1);
    }
}

bool SystemSetup::SaveSystemSettings() {
    // The leading :: selects the free function; without it the name would find this member. The
    // paths are filled only by LoadSystemSetup, which must have run before.
    return ::SaveSystemSettings(Settings, paths_.SystemSettingsPath,
                                PathText(paths_.SoilNameMasterPath), sink_);
}
