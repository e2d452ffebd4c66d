#pragma once
// The editor's application object: the application state, the program's own
// printer settings, the recent-file list and the main frame.

#include <QStringList>
#include <filesystem>
#include <memory>

#include "kolv/appstate.h"
#include "platform/recentfilelist.h"

class CKwDoc;
class CMainFrame;
class MessageSink;
class ProgramPrinter;
class QPrinter;
class QtMessageSink;

class CKolvApp {
public:
    // `sink` receives every message of the run; without one, message boxes
    // over the main frame are shown. `shippedData` is the data folder shipped
    // with the program; empty: the one beside the executable.
    explicit CKolvApp(MessageSink* sink = nullptr,
                      const std::filesystem::path& shippedData = std::filesystem::path());
    ~CKolvApp();
    CKolvApp(const CKolvApp&) = delete;
    CKolvApp& operator=(const CKolvApp&) = delete;

    // Creates the main frame, loads the settings (the view's first update) or
    // opens the file named by the first of `arguments` (the program name not
    // included), shows the frame and applies the paper defaults. False when
    // that file did not open: the run ends, as for any failed command line.
    bool InitInstance(const QStringList& arguments);

    // 57664: the about box.
    void OnAppAbout();
    // 57606: the page set-up of the program's own printer settings.
    void OnFilePrintSetup();

    AppState& State() { return *state_; }
    CMainFrame* MainFrame() const { return frame_.get(); }
    // The document: the open log's path and the file commands.
    CKwDoc* Document() const { return doc_.get(); }
    // The printer settings every print and preview of the run starts from;
    // the printer itself is made on the first print, preview, page set-up or
    // call of Printer().
    QPrinter& Printer();
    ProgramPrinter& PrinterSettings() { return *printer_; }
    RecentFileList& RecentFiles() { return recent_; }
    MessageSink& Sink() { return *sink_; }

private:
    std::unique_ptr<QtMessageSink> ownSink_;
    MessageSink* sink_;
    std::unique_ptr<AppState> state_;
    RecentFileList recent_;
    std::unique_ptr<ProgramPrinter> printer_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CKwDoc> doc_;
};
