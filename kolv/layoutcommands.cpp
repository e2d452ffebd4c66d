/*
 * Carries log and setup data into modal dialogs and brings the result back after OK. The From
 * functions build a dialog's data out of the tables, and ToItems, ToLog or CommitTo write it back.
 * A true result means that OK was pressed, not that a value differs. The title layout needs a
 * further step after the copy: its positions are repaired before the geometry is derived from
 * them.
 */
#include "kolv/layoutcommands.h"

#include "kolv/appstate.h"
#include "kolv/datacommands.h"
#include "kolv/layout/fontsetdlg.h"
#include "kolv/layout/logstyledlg.h"
#include "kolv/layout/fullwidthcheckdlg.h"
#include "kolv/layout/headingdlg.h"
#include "kolv/layout/pagefooterdlg.h"
#include "kolv/layout/titlelayoutdlg.h"
#include "kolv/sheet/documentdefaults.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolv/sheet/viewpaging.h"

// The paper size is taken as given, so the caller must have it up to date; the main frame queries
// the printer page just before this call.
bool OnPageFooter(AppState& state, MessageSink& sink, const PaperPage& paper, QWidget* parent) {
    CPageFooterDlg dialog(PageFooter::FromItems(state.tables), paper.WidthMm, paper.HeightMm,
                          state.setup.Settings.EnterKeyMode, sink, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Footer().ToItems(state.tables);
    state.DataChangedFlag = 1;
    return true;
}

void OnFullWidthCheck(AppState& state, QWidget* parent) {
    CFullWidthCheckDlg dialog(state.tables, parent);
    dialog.exec();
}

bool OnTitleLayout(AppState& state, MessageSink& sink, QWidget* parent) {
    CTitleLayoutDlg dialog(TitleLayout::FromItems(state.tables),
                           state.setup.Paths().FormDefaultsPath, state.setup.Settings.EnterKeyMode,
                           sink, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Layout().ToItems(state.tables);
    state.DataChangedFlag = 1;
    // Band positions that would turn the title block inside out get their standard values.
    auto& t = state.tables.TitleItems;
    // The first two positions must be at least 0.1: "0.05" becomes "11.0" in item 81, while "5.0"
    // stays.
    if (AtoF(t[81]) < 0.1) t[81] = "11.0";
    if (AtoF(t[82]) < 0.1) t[82] = "8.2";
    const char* standard[] = {"-8.0", "-4.3", "-4.0"};
    // Items 83 to 85 may be at most 0.1, so "-3.0" stays but "2.0" in item 84 becomes "-4.3". The
    // numeric test catches text that does not begin like a number, whatever AtoF would make of it.
    for (int i = 0; i < 3; ++i) {
        std::string& item = t[83 + i];
        if (IsNumericStart(item) < 1 || AtoF(item) > 0.1) item = standard[i];
    }
    // Must follow the repair, or the geometry would rest on the rejected positions.
    state.setup.Geometry = TitleGeometryOf(state.tables);
    return true;
}

bool OnFontSet(AppState& state, MessageSink& sink, QWidget* parent) {
    CFontSetDlg dialog(state.setup.Fonts, state.setup.Paths(), sink, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool OnLogStyle(AppState& state, MessageSink& sink, const PaperPage& paper, QWidget* parent) {
    // The columns may use the title part's width: 275 mm less the 5 mm left margin.
    constexpr double kColumnAreaWidthMm = 270;
    // The dialog works on this object, so it is declared first and outlives the dialog; on Cancel
    // it is simply dropped.
    StyleContent staged = StyleContent::From(state.tables);
    CLogStyleDlg dialog(staged, state.tables, state.columnItems, state.setup.Paths(),
                        state.setup.Settings, paper.WidthMm, kColumnAreaWidthMm, sink,
                        GridOptionsOf(state.setup.Settings), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    staged.CommitTo(state.tables);
    state.tables.TitleItems[120] = dialog.Title() + " ___";
    state.DataChangedFlag = 1;
    return true;
}

bool OnHeading(AppState& state, MessageSink& sink, QWidget* parent) {
    const HeadingData data =
        HeadingData::FromLog(state.tables, state.setup.Settings, DeepestDataDepth(state.tables));
    CHeadingDlg dialog(data, state.tables, state.setup.Paths(), state.setup.Settings.EnterKeyMode,
                       sink, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Data().ToLog(state.tables);
    state.DataChangedFlag = 1;
    return true;
}
