#pragma once
// The label program's main window: the file commands (new, open, print,
// preview, printer set-up, recent files, exit), the tool bar and the status
// bar with the paging prompt, and the label view. Files named on the command
// line or dropped on the window are opened. There is no save command and no
// question on closing: the program never changes a log.

#include <QMainWindow>
#include <filesystem>

#include "kolmark/core/labellog.h"
#include "kolmark/core/labelsetup.h"
#include "platform/messagebox.h"
#include "platform/programprinter.h"
#include "platform/recentfilelist.h"
#include "platform/recentfilesmenu.h"

class CMkView;

class CMkMainFrame : public QMainWindow {
public:
    explicit CMkMainFrame(std::filesystem::path shippedData, QWidget* parent = nullptr);

    // Loads a log; on success it enters the recent files and the view is
    // updated. On failure nothing changes and the user was told why.
    bool OpenDocumentFile(const QString& path);
    // A recent file of the file menu; one that does not load leaves the list.
    // `path` is a copy: the list, and the menu entry that named it, change
    // meanwhile.
    bool OpenRecentFile(QString path);
    const RecentFileList& RecentFiles() const { return recent_; }
    // 57601: the file dialog in the last folder; the folder is kept.
    void OnFileOpen();
    // 32775: the viewer-open dialog in the last folder and pattern; the file
    // chosen is loaded, and the folder and pattern kept, whether or not it loaded.
    void OnFileOpenViewer();
    // 57600: the log and the labels emptied.
    void OnFileNew();

    CMkView& View() { return *view_; }
    LabelDocument& Document() { return document_; }
    LabelSetup& Setup() { return setup_; }
    // The printer settings that print and preview start from, made on the
    // first print, preview, printer set-up or call.
    QPrinter& Printer() { return printer_.Printer(); }
    const ProgramPrinter& PrinterSettings() const { return printer_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();

    LabelSetup setup_;
    LabelDocument document_;
    QtMessageSink sink_;
    ProgramPrinter printer_;
    RecentFileList recent_{QStringLiteral("Kolmark")};
    CMkView* view_ = nullptr;
    RecentFilesMenu recentMenu_{recent_, [this](const QString& path) {
        return OpenDocumentFile(path) ? RecentFilesMenu::Outcome::Opened
                                      : RecentFilesMenu::Outcome::Failed;
    }};
};
