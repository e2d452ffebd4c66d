#pragma once
// The editor's main window: menu bar, tool bar and status bar built from the
// resource tables, the view in the middle, the recent files, dropped files and
// the question before closing with changed data.

#include <QMainWindow>
#include <QRect>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "platform/recentfilesmenu.h"

struct AppState;
class CKwView;
class MessageSink;
struct Message;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QToolBar;
class RecentFileList;

// The frame's rectangle on a screen of `screenSize` whose work area is
// `workArea`: 86 % of the screen width by 80 % of its height (truncated),
// centred on the work area.
QRect MainFrameGeometry(const QSize& screenSize, const QRect& workArea);

class CMainFrame : public QMainWindow {
public:
    // Loads one log file into the tables; false when it did not load (the
    // loader has told the user why and changed nothing).
    using DocumentLoader = std::function<bool(const std::filesystem::path&)>;

    CMainFrame(AppState& state, MessageSink& sink, RecentFileList& recent,
               QWidget* parent = nullptr);

    // The one way a log file reaches the editor: command line, dropped files
    // and the recent-file list. With unsaved changes the user is asked first
    // (only Yes replaces them). A file that loaded enters the recent list.
    bool OpenDocumentFile(const QString& path);
    // OpenDocumentFile once the question was asked (the open command asks it
    // before its file dialog).
    bool LoadDocumentFile(const QString& path);
    // The question before a command replaces a log with unsaved changes: true
    // when nothing is changed or the user answers Yes; No advises how to save
    // and, like Cancel, keeps the log.
    bool ConfirmReplaceChangedData(int questionId);
    void AddRecentFile(const QString& path);
    void SetDocumentLoader(DocumentLoader loader);

    // Files dropped on the window: the first local file is opened. False when
    // there was none or it did not load.
    bool OnDropFiles(const QMimeData* mime);

    // Routes command `id` to `handler`. The command is enabled only when the
    // command table lists it too.
    void SetCommandHandler(int id, std::function<void()> handler);
    // The actions of command `id`: one per menu entry, then the tool button.
    std::vector<QAction*> CommandActions(int id) const;
    // Brings check marks and enabled states up to date, as before a menu shows.
    void UpdateCommandStates();

    // The close rule: true when the frame may close. With changed data the
    // user is asked; only Yes closes (and the data are not saved).
    bool QueryClose();

    CKwView* View() const { return view_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QMenu* FileMenu() const { return fileMenu_; }
    const std::vector<QLabel*>& StatusPanes() const { return panes_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(int id, const QString& text);
    // SetCommandHandler without bringing the states up to date.
    void AddCommandHandler(int id, std::function<void()> handler);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void UpdateRecentMenu();
    void OnCommand(int id);
    // With changed data, shows `question` (Yes, No, Cancel): Yes lets the
    // changes go, No advises how to save; only Yes gives true.
    bool AskBeforeDroppingChanges(const Message& question);

    AppState& state_;
    MessageSink& sink_;
    RecentFileList& recent_;
    DocumentLoader loader_;
    CKwView* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    RecentFilesMenu recentMenu_;
    std::vector<QLabel*> panes_;
    std::multimap<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
};
