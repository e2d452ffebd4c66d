/*
 * Carries out the file commands on the one open log, whose tables live in AppState, and keeps what
 * a later save must know about its file: the path, a stamp of the file's state and the rows the
 * log could not hold. A load or a successful save brings these up to date together, and a new log
 * empties them. Opening goes through the frame, while saving puts its questions before the write.
 * Dialogs run through replaceable callables, so the commands can work without a window being
 * shown.
 */
#include "kolv/kwdoc.h"

#include <QFileDialog>
#include <QFileInfo>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/kwview.h"
#include "kolv/mainframe.h"
#include "kolv/paperdefaultdlg.h"
#include "kolv/paperdefaults.h"
#include "logstore/logdocument.h"
#include "logstore/openfolderfile.h"
#include "platform/filefilters.h"
#include "platform/programprinter.h"
#include "platform/qtext.h"
#include "resources/filecmdtexts.h"
#include "resources/menus.h"
#include "resources/savemessages.h"
#include "resources/shellmessages.h"

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const QString& text) { return fs::path(text.toStdString()); }
QString QPathOf(const fs::path& path) { return QString::fromStdString(path.string()); }

// Cancelling and accepting without a selection both give an empty text, the one value the commands
// test for.
QString RunDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

// A file dialog for log files with the filters of `filter` and "kvw" as the
// extension of a name typed without one.
std::unique_ptr<QFileDialog> LogFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                           std::string_view filter) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(mode);
    SetFileFilters(*dialog, filter);
    dialog->setDefaultSuffix(QStringLiteral("kvw"));
    return dialog;
}

}  // namespace

QString DocumentWindowTitle(const fs::path& path) {
    const QString title = ToQString(MainWindowTitle());
    if (path.empty()) return title;
    return QPathOf(path.filename()) + QStringLiteral(" - ") + title;
}

// The handlers hold a bare `this`, so none may run once the document is gone. The bool results of
// the commands are dropped here.
CKwDoc::CKwDoc(AppState& state, MessageSink& sink, CMainFrame& frame, ProgramPrinter& printer)
    : state_(state),
      sink_(sink),
      frame_(frame),
      printer_(printer),
      chooser_(RunDialog),
      paperRunner_([](CPaperDefaultDlg& dialog) { return dialog.exec() == QDialog::Accepted; }) {
    frame_.SetCommandHandler(cmd::kFileNew, [this] { OnFileNew(); });
    frame_.SetCommandHandler(cmd::kFileOpen, [this] { OnFileOpen(); });
    frame_.SetCommandHandler(cmd::kFileSave, [this] { OnFileSave(); });
    frame_.SetCommandHandler(cmd::kFileSaveAs, [this] { OnFileSaveAs(); });
    frame_.SetCommandHandler(cmd::kFilePaperDefaults, [this] { OnPaperDefaults(); });
}

CKwDoc::~CKwDoc() = default;

void CKwDoc::UpdateTitle() { frame_.setWindowTitle(DocumentWindowTitle(path_)); }

// Path, stamp, changed flag and title are touched only after the read succeeded, so a failed load
// leaves them describing the previous file.
bool CKwDoc::LoadDocument(const fs::path& path) {
    const LogLoadServices services = MakeLogLoadServices(state_.dictionary);
    // Taken before the read: a change during the load counts as a change.
    const FileStamp stamp = StampOf(path);
    LoadOutcome outcome = LoadLogDocument(path, state_.tables, services, sink_);
    if (!outcome.loaded) return false;
    state_.DataChangedFlag = 0;
    path_ = path;
    stamp_ = stamp;
    rowsNotHeld_.Loaded(path, std::move(outcome.rowsLeftOut));
    UpdateTitle();
    frame_.View()->OnUpdate();
    return true;
}

bool CKwDoc::OnFileNew() {
    if (!frame_.ConfirmReplaceChangedData(msg::kNewOverChangedData)) return false;
    state_.tables.ClearAllTables();
    state_.tables.ClearDisplayItems();
    // The changes the user chose to drop are gone with the old log.
    state_.DataChangedFlag = 0;
    // Path, stamp and left-out rows go together: any one left behind would tie the next save to
    // the old file.
    path_.clear();
    stamp_ = FileStamp{};
    rowsNotHeld_.Forget();
    UpdateTitle();
    // Must follow the clearing, because the view's update writes the defaults into the emptied
    // tables.
    frame_.View()->OnUpdate();
    return true;
}

std::unique_ptr<QFileDialog> CKwDoc::CreateOpenDialog() const {
    auto dialog = LogFileDialog(&frame_, QFileDialog::AcceptOpen, kOpenLogFilter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const LastOpenedFile last = ReadOpenFolderFile(state_.setup.Paths().OpenFolderPath);
    // Without a recorded folder the dialog keeps its own starting directory.
    if (!last.folder.empty()) dialog->setDirectory(QPathOf(last.folder));
    return dialog;
}

std::unique_ptr<QFileDialog> CKwDoc::CreateSaveAsDialog() const {
    // The default suffix makes the dialog add ".kvw" to a typed name without
    // extension before it asks about overwriting, so that question concerns
    // the file that is written.
    auto dialog = LogFileDialog(&frame_, QFileDialog::AcceptSave, kSaveLogFilter);
    const fs::path proposed = ProposeSaveAsPath(path_);
    if (!proposed.empty()) {
        // For a proposal of /logs/a.kvw the dialog starts in /logs with a.kvw selected; a bare
        // a.kvw leaves the directory alone.
        if (proposed.has_parent_path()) dialog->setDirectory(QPathOf(proposed.parent_path()));
        dialog->selectFile(QPathOf(proposed.filename()));
    }
    return dialog;
}

bool CKwDoc::OnFileOpen() {
    // Asked before the dialog, so a user who keeps the changed log is not made to choose a file
    // first.
    if (!frame_.ConfirmReplaceChangedData(msg::kOpenOverChangedData)) return false;
    const std::unique_ptr<QFileDialog> dialog = CreateOpenDialog();
    const QString chosen = chooser_(*dialog);
    if (chosen.isEmpty()) return false;
    if (!frame_.LoadDocumentFile(chosen)) return false;
    // Only where the dialog should start next time; a failure to record it
    // costs nothing else.
    WriteOpenFolderFile(state_.setup.Paths().OpenFolderPath, PathOf(chosen));
    return true;
}

// Call only after a write succeeded, since it clears the changed flag. The stamp is taken after
// the write, so that the program's own save does not later count as a foreign change. `path` may
// be `path_` itself, as in OnFileSave.
void CKwDoc::SavedAs(const fs::path& path) {
    rowsNotHeld_.Saved(path);
    path_ = path;
    stamp_ = StampOf(path);
    state_.DataChangedFlag = 0;
    UpdateTitle();
    frame_.AddRecentFile(QPathOf(path));
}

bool CKwDoc::OnFileSave() {
    if (RouteSaveCommand(path_, sink_) == SaveRoute::SaveAs) return OnFileSaveAs();
    switch (rowsNotHeld_.ConfirmSave(path_, sink_)) {
        case LosingSaveAnswer::Write:
            break;
        case LosingSaveAnswer::SaveAs:
            return OnFileSaveAs();
        case LosingSaveAnswer::Cancel:
            return false;
    }
    // Reached only when the save stays on the document's own path. A refusal ends the command here
    // and does not lead to save as.
    if (!ConfirmSaveOverChangedFile(path_, stamp_, sink_)) return false;
    if (!SaveLogDocument(path_, state_.tables, state_.dictionary, sink_)) return false;
    SavedAs(path_);
    return true;
}

// Each pass builds a new dialog; the loop ends with a cancel or with the result of the write.
bool CKwDoc::OnFileSaveAs() {
    for (;;) {
        const std::unique_ptr<QFileDialog> dialog = CreateSaveAsDialog();
        const QString chosen = chooser_(*dialog);
        if (chosen.isEmpty()) {
            CancelSaveAs(state_.tables);
            return false;
        }
        const fs::path target = SaveAsTarget(PathOf(chosen));
        // An empty target skips the question about lost rows, but the chosen name still goes to
        // SaveLogDocumentAs below.
        const LosingSaveAnswer answer = target.empty() ? LosingSaveAnswer::Write
                                                       : rowsNotHeld_.ConfirmSave(target, sink_);
        // `path_` has not changed, so the next dialog starts from the same document path.
        if (answer == LosingSaveAnswer::SaveAs) continue;
        if (answer == LosingSaveAnswer::Cancel) {
            CancelSaveAs(state_.tables);
            return false;
        }
        const fs::path written = SaveLogDocumentAs(PathOf(chosen), state_.tables, state_.dictionary, sink_);
        if (written.empty()) return false;
        // Takes the path the writer returned, not the text chosen in the dialog.
        SavedAs(written);
        return true;
    }
}

void CKwDoc::OnPaperDefaults() {
    SystemSettings& settings = state_.setup.Settings;
    CPaperDefaultDlg dialog(&frame_);
    dialog.paperSize = settings.PaperSizeSetting;
    dialog.orientation = settings.PaperOrientationSetting;
    // Any stored value but 1 counts as off: a 2 is shown as 0 and becomes 0 on OK, while a cancel
    // leaves the 2 in the settings.
    dialog.applyAtStart = settings.ApplyPaperAtStart == 1 ? 1 : 0;
    if (!paperRunner_(dialog)) return;
    settings.PaperSizeSetting = dialog.paperSize;
    settings.PaperOrientationSetting = dialog.orientation;
    settings.ApplyPaperAtStart = dialog.applyAtStart;
    state_.setup.SaveSystemSettings();  // shows 4005 itself when Sys.ndx cannot be written
    // Runs whether or not the settings file could be written, so the new paper holds for this run
    // either way.
    ApplyPaperDefaults(printer_, settings.ApplyPaperAtStart, settings.PaperSizeSetting,
                       settings.PaperOrientationSetting);
}
