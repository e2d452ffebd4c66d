#pragma once
// The editor's document: the path of the open log, the window title, and the
// commands of the file menu that deal with log files (new, open, save, save
// as) and the paper defaults. The log itself lives in AppState's tables.
//
// Every command that replaces the open log asks first when it holds unsaved
// changes (CMainFrame::ConfirmReplaceChangedData). Loads go through the
// frame's one entry point and LoadLogDocument; saves through the atomic
// writer, so a failed save leaves the old file and the changed flag as they
// were.

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "common/filestamp.h"
#include "logstore/logdocument.h"

struct AppState;
class CMainFrame;
class CPaperDefaultDlg;
class MessageSink;
class ProgramPrinter;
class QFileDialog;

// The main window's title: "Kolvia柱状図" alone while the log has no file,
// else the file name, " - " and that title.
QString DocumentWindowTitle(const std::filesystem::path& path);

class CKwDoc {
public:
    // Chooses a file in a dialog that starts as `dialog` is set up; an empty
    // text when the user cancelled. Tests replace the default, which runs it.
    using FileChooser = std::function<QString(QFileDialog& dialog)>;
    // Runs the paper-defaults dialog; true for OK.
    using PaperDialogRunner = std::function<bool(CPaperDefaultDlg& dialog)>;

    // Registers the file commands with `frame`; all references must outlive
    // the document.
    CKwDoc(AppState& state, MessageSink& sink, CMainFrame& frame, ProgramPrinter& printer);
    ~CKwDoc();

    // Reads a log file into the open log through LoadLogDocument; on success
    // the path, the title and the view follow and the changed flag is 0. No
    // question is asked here: the frame's entry point asks it.
    bool LoadDocument(const std::filesystem::path& path);

    // 57600: after the question, an empty log: every table and the log style
    // cleared, no path; the view's update gives it the title-form defaults
    // and the initial style. False when the user kept the changed log.
    bool OnFileNew();
    // 57601: the question, then the file dialog in the folder of the last
    // log opened (FileV.ndx), then the load; FileV.ndx is rewritten after a
    // successful load.
    bool OnFileOpen();
    // 57603: writes to the document's path, or goes to save as when the
    // path is missing or has another extension (4007 first). A save over the
    // file the log was read from, when that file holds rows the log could not
    // take, asks first (61930); No goes to save as.
    bool OnFileSave();
    // 57604: the save dialog with the proposed name, then the write; a name
    // that would lose rows of the file the log was read from asks as the
    // save command does, No showing the dialog again.
    bool OnFileSaveAs();
    // 57610: the paper-defaults dialog; on OK the settings are stored,
    // Sys.ndx is rewritten and the program's printer settings follow.
    void OnPaperDefaults();

    // The open and save-as dialogs as the commands set them up.
    std::unique_ptr<QFileDialog> CreateOpenDialog() const;
    std::unique_ptr<QFileDialog> CreateSaveAsDialog() const;

    const std::filesystem::path& PathName() const { return path_; }
    void UpdateTitle();

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    void SetPaperDialogRunner(PaperDialogRunner runner) { paperRunner_ = std::move(runner); }

private:
    // A save wrote `path`: it becomes the document's path.
    void SavedAs(const std::filesystem::path& path);

    AppState& state_;
    MessageSink& sink_;
    CMainFrame& frame_;
    ProgramPrinter& printer_;
    std::filesystem::path path_;
    // The file as it was when opened or last saved: a save over a file that
    // another window or program changed since asks first.
    FileStamp stamp_;
    // The rows of the file read that the log could not hold, until a save
    // over that file.
    RowsNotHeld rowsNotHeld_;
    FileChooser chooser_;
    PaperDialogRunner paperRunner_;
};
