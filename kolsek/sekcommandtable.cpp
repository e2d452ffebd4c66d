#include "kolsek/sekcommandtable.h"

#include <algorithm>
#include <iterator>

#include "resources/menus.h"
#include "resources/sectiontexts.h"

namespace {

// Sorted by id.
constexpr int kEnabledCommands[] = {
    sekcmd::kLogFiles,     // 32771 the placement dialog
    sekcmd::kScale,        // 32772 scales and page ranges
    sekcmd::kPatternOptions,  // 32773 pattern options
    sekcmd::kFonts,        // 32774 the seven fonts
    sekcmd::kHelpList,     // 32778 the help list
    sekcmd::kLayoutSheet,  // 32779 the layout sheet
    sekcmd::kTitleNotes,   // 32780 the title-notes editor
    sekcmd::kKeyOptions,   // 32781 the Enter-key option
    sekcmd::kLayerSketch,  // 32785 the layer sketch editor
    sekcmd::kPointSketch,  // 32786 the point sketch editor
    sekcmd::kSetup,        // 32787 the data folder
    sekcmd::kMoveLeft,     // 32789 the figure shifted on the page
    sekcmd::kMoveRight,    // 32790
    sekcmd::kMoveUp,       // 32791
    sekcmd::kMoveDown,     // 32792
    sekcmd::kPreviousPage,  // 32795 the page the screen shows
    sekcmd::kNextPage,     // 32796
    cmd::kFileNew,         // 57600 the document's file commands
    cmd::kFileOpen,        // 57601
    cmd::kFileSave,        // 57603
    cmd::kFileSaveAs,      // 57604
    cmd::kFilePrintSetup,  // 57606 the printer settings' paper and printer
    cmd::kFilePrint,       // 57607 the view's printing
    cmd::kFilePrintPreview,  // 57609
    cmd::kFilePaperDefaults,  // 57610 paper used at the next start
    cmd::kFileMru1,        // 57616 the recent files
    cmd::kAppAbout,        // 57664
    cmd::kAppExit,         // 57665
    cmd::kViewToolBar,     // 59392
    cmd::kViewStatusBar,   // 59393
};

static_assert(std::is_sorted(std::begin(kEnabledCommands), std::end(kEnabledCommands)));

}  // namespace

bool IsSectionCommandEnabled(int id) {
    return std::binary_search(std::begin(kEnabledCommands), std::end(kEnabledCommands), id);
}
