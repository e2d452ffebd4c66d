#include "kolv/commandtable.h"

#include <algorithm>
#include <iterator>

#include "kolv/datacommands.h"
#include "kolv/layoutcommands.h"
#include "kolv/settingscommands.h"
#include "resources/menus.h"

namespace {

// Sorted by id.
constexpr int kEnabledCommands[] = {
    layoutcmd::kTitleLayout,    // 1002 the title block layout
    layoutcmd::kLogStyle,       // 1003 the log style
    layoutcmd::kHeading,        // 1009 the heading data
    datacmd::kGeologyColor,     // 1010 the layers
    cmd::kHelp,                 // 1012 the help box
    settingscmd::kScaleDepth,   // 3001 scales and depth per page
    layoutcmd::kFontSet,        // 3002 the fonts
    settingscmd::kLayoutSheet,  // 3005 the layout property sheet
    settingscmd::kPhraseMaster, // 3006 the phrase masters
    settingscmd::kSetup,        // 3008 the data folder
    settingscmd::kSoilNamePattern, // 3009 the soil names and pattern table
    settingscmd::kKeyOptions,   // 3011 the key options
    cmd::kPreviousPage,         // 4040 the view's paging
    cmd::kNextPage,             // 4041
    datacmd::kWaterLevel,       // 32771 the descriptive data dialogs
    datacmd::kDrilling,         // 32772 the drilling conditions
    datacmd::kGeoAge,           // 32773 the range classes, mode 0
    datacmd::kNValue,           // 32775 the test and core data dialogs
    datacmd::kObservation,      // 32776 the observation notes
    datacmd::kInsituTest,       // 32779
    datacmd::kSample,           // 32780
    datacmd::kFreeNote,         // 32781
    layoutcmd::kFullWidthCheck, // 32782 the full-width check
    datacmd::kEngClass,         // 32796 material class, mode 0
    datacmd::kRelDensity,       // 32800
    layoutcmd::kPageFooter,     // 32801 the page footer
    datacmd::kMiniRam,          // 32802
    datacmd::kBlankColumn,      // 32803
    datacmd::kRockProperty,     // 32804
    datacmd::kFractureBand,     // 32805
    datacmd::kCoreRecovery,     // 32806
    datacmd::kCoreRqd,          // 32807
    datacmd::kLugeon,           // 32808
    datacmd::kHoleProtect,      // 32809
    datacmd::kGwLogResult,      // 32810
    datacmd::kGwLogData,        // 32811
    datacmd::kCasing,           // 32812
    datacmd::kDailyWaterLevel,  // 32813
    datacmd::kInstrument,       // 32814 range classes, mode 3
    datacmd::kCoreMass,         // 32815 material class, mode 1
    datacmd::kFractureDegree,   // 32816 mode 2
    datacmd::kRockBody,         // 32817 mode 1
    cmd::kFileNew,              // 57600 the document's file commands
    cmd::kFileOpen,             // 57601
    cmd::kFileSave,             // 57603
    cmd::kFileSaveAs,           // 57604
    cmd::kFilePrintSetup,       // 57606 the program's own printer settings
    cmd::kFilePrint,            // 57607 the view's printing
    cmd::kFilePrintPreview,     // 57609
    cmd::kFilePaperDefaults,    // 57610
    cmd::kAppAbout,             // 57664
    cmd::kAppExit,              // 57665
    cmd::kViewToolBar,          // 59392
    cmd::kViewStatusBar,        // 59393
    cmd::kToggleScreenDrawing,  // 59394
    cmd::kToggleLayoutConfirm,  // 59395
};

static_assert(std::is_sorted(std::begin(kEnabledCommands), std::end(kEnabledCommands)));

}  // namespace

bool IsCommandEnabled(int id) {
    return std::binary_search(std::begin(kEnabledCommands), std::end(kEnabledCommands), id);
}
