/*
 * Runs the dialogs that edit settings and masters, one function for each command. Most follow one
 * path: values go from state.setup.Settings into the dialog, and after OK they come back and the
 * settings are saved. Cancel returns before anything is copied back. Where a dialog changes files
 * that are also held in memory, the function reads them again afterwards, and a true result tells
 * the caller that OK took effect.
 */
#include "kolv/settingscommands.h"

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/datacommands.h"
#include "kolv/kwview.h"
#include "kolv/layout/layoutsheetdlg.h"
#include "kolv/layout/model/layoutsheet.h"
#include "kolv/layout/phrasemasterdlg.h"
#include "kolv/layout/scaledepthdlg.h"
#include "kolv/layout/setupdlg.h"
#include "kolv/layout/soilnamepatterndlg.h"
#include "logstore/programfolder.h"
#include "platform/keyoptiondialog.h"
#include "resources/keyoptiontexts.h"
#include "resources/plaintexts.h"

namespace {
constexpr int kSaveFailed = 4005;  // "保存できませんでした"
}  // namespace

bool OnKeyOptions(AppState& state, QWidget* parent) {
    SystemSettings& settings = state.setup.Settings;
    KeyOptionDialog dialog(kKeyOptionTexts, KeyOptionForm{}, parent);
    dialog.enterKeyMode = settings.EnterKeyMode;
    // Only a stored 1 counts as on; any other value, say 2, enters the dialog as 0.
    dialog.scrollToLastRow = settings.ScrollListToLastRow == 1 ? 1 : 0;
    if (dialog.exec() != QDialog::Accepted) return false;
    settings.EnterKeyMode = dialog.enterKeyMode;
    settings.ScrollListToLastRow = dialog.scrollToLastRow;
    state.setup.SaveSystemSettings();  // shows 4005 itself when Sys.ndx cannot be written
    return true;
}

// The result of exec() is not needed: no setting comes back from this dialog, so there is nothing
// to copy or save here.
void OnPhraseMaster(AppState& state, MessageSink& sink, QWidget* parent) {
    CPhraseMasterDlg dialog(state.setup.Paths(), sink, GridOptionsOf(state.setup.Settings), parent);
    dialog.exec();
}

bool OnSoilNamePattern(AppState& state, MessageSink& sink, QWidget* parent) {
    SystemSettings& settings = state.setup.Settings;
    const ProgramPaths& paths = state.setup.Paths();
    SoilNamePatternOptions options;
    options.useMode = settings.PatternUseMode;
    options.allBlack = settings.PatternAllBlack;
    options.penWidthIndex = settings.PatternPenWidthIndex;
    options.mixture = settings.PatternMixtureOption;
    options.monochrome = settings.BitmapBlackWhite;
    options.colorFolder = settings.PatternBitmapFolder;
    // The monochrome folder has no setting of its own but is the colour folder's name with "01"
    // added: "pat" gives "pat01". That is why only colorFolder is copied back after OK.
    options.monoFolder = settings.PatternBitmapFolder + "01";
    CSoilNamePatternDlg dialog(paths.SoilNameMasterPath, paths.PatternTablePath, options, sink,
                               parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const SoilNamePatternOptions back = dialog.Editor().Options();
    settings.PatternUseMode = back.useMode;
    settings.PatternAllBlack = back.allBlack;
    settings.PatternPenWidthIndex = back.penWidthIndex;
    settings.PatternMixtureOption = back.mixture;
    settings.BitmapBlackWhite = back.monochrome;
    settings.PatternBitmapFolder = back.colorFolder;
    state.setup.SaveSystemSettings();  // shows 4005 itself when Sys.ndx cannot be written
    // The colours and names in memory still hold the state before the edit, so drawing would go on
    // using them without these three reads.
    LoadPatternColors(state.patternColors, paths.PatternTablePath, sink);
    LoadGeoNameMaster(state.dictionary, paths.SoilNameMasterPath, 0, sink);
    LoadGeoNameMaster(state.dictionary, paths.SoilNameMasterPath, 1, sink);
    return true;
}

void OnScaleDepth(AppState& state, CKwView& view, MessageSink& sink, QWidget* parent) {
    // Comes before Paper() is read below, because the paper's height goes into both the dialog and
    // the largest depth.
    view.QueryPrinterPage();
    SystemSettings& settings = state.setup.Settings;
    SheetState& sheet = view.Sheet();
    const PaperPage paper = view.Paper();
    const double titleHeight = state.setup.Geometry.TitleHeight;
    const int freeNote = state.tables.FreeNoteAreaHeight;
    CScaleDepthDlg dialog(
        ScaleDepthContext{titleHeight, settings.TitleHeightUnit, settings.TopMarginMm, freeNote},
        settings.EnterKeyMode, sink, parent);
    // A reference into the dialog, not a copy: what is filled in here is what the dialog shows,
    // and after OK the same `v` hands the user's entries to TakeScaleDepth().
    ScaleDepthValues& v = dialog.values;
    v.horizontalScale = sheet.HorizontalScale;
    v.depthScale = sheet.VerticalScale;
    v.depthPartOnly = settings.TitleHeightUnit;
    v.paperLengthMm = paper.HeightMm;
    v.freeNoteHeightMm = freeNote;
    // Worked out from the scale in force when the command starts, with the same title height,
    // margin and note height that the dialog's context gets.
    v.largestDepth = LargestDepthPerPage(paper.HeightMm, titleHeight, sheet.VerticalScale,
                                         settings.TitleHeightUnit, settings.TopMarginMm, freeNote);
    v.startDepth = sheet.PrintStartDepth;
    v.depthPerPage = settings.DepthPerPage;
    v.overlap = settings.PageOverlap;
    // A second run starts from the values the first left; it never leads to a third.
    for (int run = 1; run <= 2; ++run) {
        // Stays false on Cancel, so a cancelled run ends the loop.
        bool again = false;
        if (dialog.exec() == QDialog::Accepted) {
            // True asks for another run, as when an overlap of 5 meets a depth per page of 5.
            // Saving is then put off until a run whose values are accepted.
            again = TakeScaleDepth(v, settings, sheet, paper, titleHeight, freeNote, sink);
            if (!again) state.setup.SaveSystemSettings();
            view.UpdateScrollSizes();
        }
        // Done after Cancel as well: a screen top of 0.99 goes back to page 1, while 1.0 keeps the
        // current page.
        if (sheet.ScreenTopDepth < 1.0) sheet.CurrentPage = 1;
        if (!again) break;
    }
}

bool OnLayoutSheet(AppState& state, MessageSink& sink, QWidget* parent) {
    SystemSettings& settings = state.setup.Settings;
    CPSYosik sheet(settings, settings.EnterKeyMode, sink, parent);
    if (sheet.exec() != QDialog::Accepted) return false;
    // The sheet's values reach the settings block only here, after OK, and must do so before the
    // save that writes the block out.
    TakeLayoutSheet(settings, sheet.Values());
    state.setup.SaveSystemSettings();  // shows 4005 itself when Sys.ndx cannot be written
    return true;
}

bool OnSetup(AppState& state, MessageSink& sink, QWidget* parent) {
    CSetupDlg dialog(DefaultInstallFolder(), sink, parent);
    // The dialog opens on the folder in use now.
    dialog.folder = state.setup.Paths().ProgramFolder;
    if (dialog.exec() != QDialog::Accepted) return false;
    // Checked before the location file or the state is touched, so a refused folder leaves both as
    // they were.
    if (!IsUsableDataFolder(dialog.folder)) {
        sink.ShowText(kTextBadPathName);
        return false;
    }
    // Written whole or not at all: a failed write leaves the old location file.
    if (!WritePathPointer(PathPointerFile(), dialog.folder)) sink.Show(kSaveFailed);
    // The folder has to be set before the load, which reads the settings and masters from it; the
    // other way round, the old folder's data would be loaded again.
    state.setup.SetInstallFolder(dialog.folder);
    state.setup.LoadSystemSetup(1);
    return true;
}
