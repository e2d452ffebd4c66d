/*
 * Runs the modal data-entry dialogs of the log editor. RunDataCommand turns a command id into a
 * call of one of the On functions, which builds its dialog on the shared tables in AppState and
 * waits for it to close. A cancel returns false before the function writes anything itself. OK
 * sets DataChangedFlag and returns true, and where a dialog has results besides its table, they
 * are copied into title items, settings or derived data in between.
 */
#include "kolv/datacommands.h"

#include <utility>

#include "common/numtext.h"
#include "kolv/appstate.h"
#include "kolv/entry/blankcolumndlg.h"
#include "kolv/entry/casingdlg.h"
#include "kolv/entry/corerecoverydlg.h"
#include "kolv/entry/corerqddlg.h"
#include "kolv/entry/dailywaterleveldlg.h"
#include "kolv/entry/drillingdlg.h"
#include "kolv/entry/fracturebanddlg.h"
#include "kolv/entry/freenotedlg.h"
#include "kolv/entry/geologycolordlg.h"
#include "kolv/entry/holeprotectdlg.h"
#include "kolv/entry/materialclassdlg.h"
#include "kolv/entry/gwlogdatadlg.h"
#include "kolv/entry/gwlogresultdlg.h"
#include "kolv/entry/insitutestdlg.h"
#include "kolv/entry/lugeondlg.h"
#include "kolv/entry/miniramdlg.h"
#include "kolv/entry/nvaluedlg.h"
#include "kolv/entry/observationnotedlg.h"
#include "kolv/entry/rangeclassdlg.h"
#include "kolv/entry/reldensitydlg.h"
#include "kolv/entry/rockpropertydlg.h"
#include "kolv/entry/sampledlg.h"
#include "kolv/entry/waterleveldlg.h"
#include "logstore/layernames.h"
namespace {

// Title items that the dialogs exchange.
constexpr int kItemLoggingTimeSuffix = 70;  // then 71 scale minimum, 72 maximum, 73 times
// The items below hold a number as text, read with AtoI and written with FormatInt. Item 100 is
// the exception: its text is stored as the dialog returns it. These indexes are part of the log's
// data, so changing one would make a dialog read another setting's value.
constexpr int kItemLoggingMethod = 80;
constexpr int kItemValuesAtRightEdge = 97;
constexpr int kItemValuePlacement = 98;
constexpr int kItemMiniRamGraph = 99;
constexpr int kItemExceptionFontDepth = 100;
constexpr int kItemCasingBlindText = 101;
constexpr int kItemSplitTopsoil = 49;
constexpr int kItemAlternationLines = 50;

}  // namespace

// The braces fill GridOptions by position, so the order here must follow its fields. It is built
// anew for each dialog, so a changed key option applies from the next dialog opened.
GridOptions GridOptionsOf(const SystemSettings& settings) {
    return GridOptions{settings.EnterKeyMode, settings.ScrollListToLastRow};
}

namespace {

// Runs a dialog that exchanges nothing with the view but its table (`extra`:
// what it reads besides, such as master paths); OK marks the log changed.
template <typename Dialog, typename... Extra>
bool RunTableDialog(AppState& state, MessageSink& sink, QWidget* parent, Extra&&... extra) {
    // The extra arguments land between the grid options and the parent, so a dialog used here must
    // take them at that place in its constructor. For CSampleDlg the call becomes tables, sink,
    // options, master path, parent.
    Dialog dialog(state.tables, sink, GridOptionsOf(state.setup.Settings),
                  std::forward<Extra>(extra)..., parent);
    // exec blocks until the dialog closes. A cancel leaves the flag as it was rather than clearing
    // it, since an earlier command may have set it. OK sets it even if the user altered nothing.
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

}  // namespace

// Results go to two places after OK. The two words belong to the program settings, so they carry
// over to other logs and are saved at once; the depth text belongs to the open log and waits for
// the log itself to be saved.
bool OnNValue(AppState& state, MessageSink& sink, QWidget* parent) {
    SystemSettings& settings = state.setup.Settings;
    // The exception-font depth is never shown; the view hands it in empty, so
    // OK always leaves title item 100 empty.
    CNValueDlg dialog(state.tables, sink, GridOptionsOf(settings),
                      state.setup.Paths().MasterPath("Kjn"), settings.SelfWeightWord,
                      settings.RefusalWord, std::string(), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    settings.SelfWeightWord = dialog.SelfWeightText();
    settings.RefusalWord = dialog.RefusalText();
    state.tables.TitleItems[kItemExceptionFontDepth] = dialog.ExceptionFontDepth();
    // Must follow the two assignments above, or the words from before the dialog would be saved.
    state.setup.SaveSystemSettings();
    return true;
}

// The reference to the title item is taken before the dialog opens and written after it closes, so
// TitleItems must stay in place meanwhile. With an item of "1" the dialog starts from 1, and on OK
// its answer replaces that text. The other functions with a single number item work the same way.
bool OnMiniRam(AppState& state, MessageSink& sink, QWidget* parent) {
    std::string& item = state.tables.TitleItems[kItemMiniRamGraph];
    CMiniRamDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), AtoI(item), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    item = FormatInt(dialog.GraphDisplay());
    return true;
}

bool OnCoreRecovery(AppState& state, MessageSink& sink, QWidget* parent) {
    std::string& item = state.tables.TitleItems[kItemValuesAtRightEdge];
    CCoreRecoveryDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), AtoI(item),
                            parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    item = FormatInt(dialog.ValuesAtRightEdge());
    return true;
}

// Uses item 98, while OnCoreRecovery uses 97, so the two core dialogs keep their display choices
// apart.
bool OnCoreRqd(AppState& state, MessageSink& sink, QWidget* parent) {
    std::string& item = state.tables.TitleItems[kItemValuePlacement];
    CCoreRqdDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), AtoI(item), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    item = FormatInt(dialog.ValuePlacement());
    return true;
}

bool OnFractureBand(AppState& state, MessageSink& sink, QWidget* parent) {
    return RunTableDialog<CFractureBandDlg>(state, sink, parent);
}

bool OnCasing(AppState& state, MessageSink& sink, QWidget* parent) {
    std::string& item = state.tables.TitleItems[kItemCasingBlindText];
    CCasingDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), AtoI(item), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    item = FormatInt(dialog.ShowBlindText());
    return true;
}

// Not run through RunTableDialog because a derived value has to be renewed after OK.
bool OnFreeNote(AppState& state, MessageSink& sink, QWidget* parent) {
    CFreeNoteDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    // FreeNoteAreaHeight repeats as a number what the table holds as text in this cell. It is read
    // again here because the dialog may have changed the table; any other code that edits the cell
    // has to do the same.
    state.tables.FreeNoteAreaHeight = AtoI(state.tables.FreeNoteTable.At(0, 2));
    return true;
}

// Follows the same steps as RunTableDialog, with one master path as the extra argument.
bool OnBlankColumn(AppState& state, MessageSink& sink, QWidget* parent) {
    CBlankColumnDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings),
                           state.setup.Paths().MasterPath("Kjr"), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

// Hands over two master paths. Their order matters, as the dialog can tell them apart only by
// position.
bool OnInsituTest(AppState& state, MessageSink& sink, QWidget* parent) {
    const ProgramPaths& paths = state.setup.Paths();
    CInsituTestDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings),
                          paths.MasterPath("Gen"), paths.MasterPath("Ge2"), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

bool OnRelDensity(AppState& state, MessageSink& sink, QWidget* parent) {
    CRelDensityDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

// One dialog class serves several commands, and `mode` selects both its behaviour and, through
// RangeClassModeInfo, the master it reads. RunDataCommand passes 0 to 3; a new mode needs an entry
// in that table as well as a case there.
bool OnRangeClass(int mode, AppState& state, MessageSink& sink, QWidget* parent) {
    CRangeClassDlg dialog(mode, state.tables, sink, GridOptionsOf(state.setup.Settings),
                          state.setup.Paths().MasterPath(RangeClassModeInfo(mode).masterStem),
                          parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

// Here both modes, 0 and 1, read the same master, so `mode` matters only to the dialog.
bool OnMaterialClass(int mode, AppState& state, MessageSink& sink, QWidget* parent) {
    CMaterialClassDlg dialog(mode, state.tables, sink, GridOptionsOf(state.setup.Settings),
                             state.setup.Paths().MasterPath("Zbn"), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

bool OnObservation(AppState& state, MessageSink& sink, QWidget* parent) {
    CObservationNoteDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings),
                               state.setup.Paths().MasterPath("Kij"), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

// The pressure format is passed in for reading. The settings reference is const and nothing is
// copied back, unlike in OnNValue, so no settings are saved.
bool OnDrilling(AppState& state, MessageSink& sink, QWidget* parent) {
    const SystemSettings& settings = state.setup.Settings;
    CDrillingDlg dialog(state.tables, sink, GridOptionsOf(settings),
                        state.setup.Paths().MasterPath("Skw"), settings.DrillingPressureFormat,
                        parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

bool OnWaterLevel(AppState& state, MessageSink& sink, QWidget* parent) {
    return RunTableDialog<CWaterLevelDlg>(state, sink, parent);
}

bool OnDailyWaterLevel(AppState& state, MessageSink& sink, QWidget* parent) {
    return RunTableDialog<CDailyWaterLevelDlg>(state, sink, parent);
}

bool OnSample(AppState& state, MessageSink& sink, QWidget* parent) {
    return RunTableDialog<CSampleDlg>(state, sink, parent, state.setup.Paths().MasterPath("Sit"));
}

namespace {

// The paths of the masters named by `stems`, in that order.
template <typename Stems>
std::vector<std::filesystem::path> MasterPaths(const AppState& state, const Stems& stems) {
    // Gives one path per stem, so the position in the result equals the position in `stems`. An
    // empty list gives an empty vector.
    std::vector<std::filesystem::path> paths;
    for (const char* stem : stems) paths.push_back(state.setup.Paths().MasterPath(stem));
    return paths;
}

}  // namespace

// The paths travel as one vector, so RunTableDialog sees a single extra argument however many
// masters the list names.
bool OnRockProperty(AppState& state, MessageSink& sink, QWidget* parent) {
    return RunTableDialog<CRockPropertyDlg>(state, sink, parent,
                                            MasterPaths(state, kRockPropertyMasters));
}

bool OnHoleProtect(AppState& state, MessageSink& sink, QWidget* parent) {
    return RunTableDialog<CHoleProtectDlg>(state, sink, parent,
                                           MasterPaths(state, kHoleProtectMasters));
}

// Two title items are exchanged as numbers, and the dictionary goes in with the tables because the
// layer patterns depend on both.
bool OnGeologyColor(AppState& state, MessageSink& sink, QWidget* parent) {
    std::string& split = state.tables.TitleItems[kItemSplitTopsoil];
    std::string& lines = state.tables.TitleItems[kItemAlternationLines];
    CGeologyColorDlg dialog(state.tables, state.dictionary, sink,
                            GridOptionsOf(state.setup.Settings),
                            state.setup.Paths().MasterPath("Col"), AtoI(split), AtoI(lines),
                            parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    split = FormatInt(dialog.SplitTopsoil());
    lines = FormatInt(dialog.AlternationLines());
    // The patterns are derived data, so they are computed last, when the tables and both title
    // items hold the dialog's results. Without this call they would still match the layers from
    // before the dialog. A cancel has returned by now and keeps the old ones.
    ComputeLayerPatterns(state.tables, state.dictionary);
    return true;
}

bool OnGwLogResult(AppState& state, MessageSink& sink, QWidget* parent) {
    std::string& item = state.tables.TitleItems[kItemLoggingMethod];
    CGwLogResultDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), AtoI(item),
                           parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    item = FormatInt(dialog.Method());
    return true;
}

bool OnGwLogData(AppState& state, MessageSink& sink, QWidget* parent) {
    // Points at four items in a row: items[0] is title item 70 and items[3] is 73. This relies on
    // TitleItems being stored contiguously and on the four keeping their order. They are passed
    // and returned as text, without the number conversion used elsewhere.
    std::string* items = &state.tables.TitleItems[kItemLoggingTimeSuffix];
    CGwLogDataDlg dialog(state.tables, sink, GridOptionsOf(state.setup.Settings), items[0],
                         items[1], items[2], items[3], parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    // The dialog has closed but the object lives until the function returns, so its grid can still
    // be read.
    const GwLogDataGrid& grid = dialog.Grid();
    items[0] = grid.TimeSuffix();
    items[1] = grid.ScaleMin();
    items[2] = grid.ScaleMax();
    items[3] = grid.Times();
    return true;
}

// The definition pressure is a program setting that the dialog is given and that is not written
// back here.
bool OnLugeon(AppState& state, MessageSink& sink, QWidget* parent) {
    const SystemSettings& settings = state.setup.Settings;
    CLugeonDlg dialog(state.tables, sink, GridOptionsOf(settings),
                      settings.LugeonDefinitionPressure, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    state.DataChangedFlag = 1;
    return true;
}

// The result is true only when a dialog was closed with OK. False covers both a cancel and an id
// that is not listed, so a caller cannot tell these two apart.
bool RunDataCommand(int id, AppState& state, MessageSink& sink, QWidget* parent) {
    switch (id) {
        case datacmd::kNValue:
            return OnNValue(state, sink, parent);
        case datacmd::kMiniRam:
            return OnMiniRam(state, sink, parent);
        case datacmd::kCoreRecovery:
            return OnCoreRecovery(state, sink, parent);
        case datacmd::kCoreRqd:
            return OnCoreRqd(state, sink, parent);
        case datacmd::kFractureBand:
            return OnFractureBand(state, sink, parent);
        case datacmd::kCasing:
            return OnCasing(state, sink, parent);
        case datacmd::kFreeNote:
            return OnFreeNote(state, sink, parent);
        case datacmd::kBlankColumn:
            return OnBlankColumn(state, sink, parent);
        case datacmd::kRelDensity:
            return OnRelDensity(state, sink, parent);
        // The next four commands share OnRangeClass and differ only in the mode: kInstrument, for
        // example, opens it with 3. The numbers must agree with what RangeClassModeInfo expects.
        case datacmd::kGeoAge:
            return OnRangeClass(0, state, sink, parent);
        case datacmd::kRockBody:
            return OnRangeClass(1, state, sink, parent);
        case datacmd::kFractureDegree:
            return OnRangeClass(2, state, sink, parent);
        case datacmd::kInstrument:
            return OnRangeClass(3, state, sink, parent);
        // The same pattern for the material classes, with modes 0 and 1 counted separately from
        // the range-class modes.
        case datacmd::kEngClass:
            return OnMaterialClass(0, state, sink, parent);
        case datacmd::kCoreMass:
            return OnMaterialClass(1, state, sink, parent);
        case datacmd::kObservation:
            return OnObservation(state, sink, parent);
        case datacmd::kDrilling:
            return OnDrilling(state, sink, parent);
        case datacmd::kInsituTest:
            return OnInsituTest(state, sink, parent);
        case datacmd::kGwLogResult:
            return OnGwLogResult(state, sink, parent);
        case datacmd::kGwLogData:
            return OnGwLogData(state, sink, parent);
        case datacmd::kLugeon:
            return OnLugeon(state, sink, parent);
        case datacmd::kWaterLevel:
            return OnWaterLevel(state, sink, parent);
        case datacmd::kDailyWaterLevel:
            return OnDailyWaterLevel(state, sink, parent);
        case datacmd::kSample:
            return OnSample(state, sink, parent);
        case datacmd::kGeologyColor:
            return OnGeologyColor(state, sink, parent);
        case datacmd::kRockProperty:
            return OnRockProperty(state, sink, parent);
        case datacmd::kHoleProtect:
            return OnHoleProtect(state, sink, parent);
        // An id without a case opens nothing and leaves the state untouched.
        default:
            return false;
    }
}
