#include "kolv/settingscommands.h"

#include "kolv/appstate.h"
#include "platform/keyoptiondialog.h"
#include "resources/keyoptiontexts.h"

bool OnKeyOptions(AppState& state, QWidget* parent) {
    SystemSettings& settings = state.setup.Settings;
    KeyOptionDialog dialog(kKeyOptionTexts, KeyOptionForm{}, parent);
    dialog.enterKeyMode = settings.EnterKeyMode;
    dialog.scrollToLastRow = settings.ScrollListToLastRow == 1 ? 1 : 0;
    if (dialog.exec() != QDialog::Accepted) return false;
    settings.EnterKeyMode = dialog.enterKeyMode;
    settings.ScrollListToLastRow = dialog.scrollToLastRow;
    state.setup.SaveSystemSettings();  // shows 4005 itself when Sys.ndx cannot be written
    return true;
}
