#pragma once
// The editor's application object: the application state, the program's own
// printer settings, the recent-file list and the main frame.

#include <QStringList>
#include <memory>

#include "kolv/appstate.h"
#include "kolv/recentfilelist.h"

class CMainFrame;
class MessageSink;
class QPrinter;
class QtMessageSink;

class CKolvApp {
public:
    // `sink` receives every message of the run; without one, message boxes
    // over the main frame are shown.
    explicit CKolvApp(MessageSink* sink = nullptr);
    ~CKolvApp();
    CKolvApp(const CKolvApp&) = delete;
    CKolvApp& operator=(const CKolvApp&) = delete;

    // Creates and shows the main frame and opens the file named by the first
    // of `arguments` (the program name not included). False when that file did
    // not open: the run ends, as it would for any failed command line.
    bool InitInstance(const QStringList& arguments);

    // 57664: the about box.
    void OnAppAbout();
    // 57606: the page set-up of the program's own printer settings.
    void OnFilePrintSetup();

    AppState& State() { return state_; }
    CMainFrame* MainFrame() const { return frame_.get(); }
    // The printer settings every print and preview of the run starts from.
    QPrinter& Printer() { return *printer_; }
    RecentFileList& RecentFiles() { return recent_; }
    MessageSink& Sink() { return *sink_; }

private:
    AppState state_;
    std::unique_ptr<QtMessageSink> ownSink_;
    MessageSink* sink_;
    RecentFileList recent_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<CMainFrame> frame_;
};
