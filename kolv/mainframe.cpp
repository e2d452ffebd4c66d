/*
 * Connects menus, tool bar and keys to the editor's commands and guards the open log against being
 * replaced or closed unasked. Each action carries a command id; triggering it leads to OnCommand,
 * which runs the handler registered for that id and then brings all actions up to date. An action
 * without a handler stays disabled, so handlers must be registered before the states are
 * refreshed. Files from the recent list, a drop or a direct call end in LoadDocumentFile, after
 * the user has been asked about unsaved changes. Closing the window puts its own question through
 * the same check.
 */
#include "kolv/mainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <string_view>

#include "common/messagesink.h"
#include "kolv/appstate.h"
#include "kolv/commandtable.h"
#include "kolv/datacommands.h"
#include "kolv/layoutcommands.h"
#include "kolv/settingscommands.h"
#include "kolv/kwview.h"
#include "platform/droppedfile.h"
#include "platform/recentfilelist.h"
#include "platform/statuspanes.h"
#include "platform/qtext.h"
#include "platform/toolicon.h"
#include "resources/menus.h"
#include "resources/plaintexts.h"
#include "resources/shellmessages.h"
#include "resources/strings.h"

namespace {

// A menu text as a tool tip: no mnemonic, no accelerator text, no "...".
QString PlainCommandText(int id) {
    // For example, "開く(&O)...\tCtrl+O" loses the tab and what follows, then "(&O)", then the dots,
    // and leaves "開く".
    QString text = ToQString(MenuText(id));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) text.truncate(tab);
    // "(&X)", a mnemonic of its own in brackets, goes whole (X any
    // character but a line break). A pattern would be compiled anew for each
    // button of the tool bar at every start.
    for (qsizetype i = 0; i + 3 < text.size();) {
        if (text[i] == QLatin1Char('(') && text[i + 1] == QLatin1Char('&') &&
            text[i + 2] != QLatin1Char('\n') && text[i + 3] == QLatin1Char(')')) {
            // The index stays where it is, because the text behind the brackets has moved up to
            // it.
            text.remove(i, 4);
        } else {
            ++i;
        }
    }
    // Runs after the loop: removing the ampersands first would turn "(&O)" into "(O)", which the
    // loop would no longer recognise.
    text.remove(QLatin1Char('&'));
    text.remove(QStringLiteral("..."));
    return text.trimmed();
}

QIcon ToolIcon(const QStyle* style, int id) {
    switch (id) {
        case cmd::kFileNew:
            return StandardToolIcon(style, QStyle::SP_FileIcon);
        case cmd::kFileOpen:
            return StandardToolIcon(style, QStyle::SP_DialogOpenButton);
        case cmd::kFileSave:
            return StandardToolIcon(style, QStyle::SP_DialogSaveButton);
        case cmd::kFilePrint:
            // The style's icon is the fallback for systems whose icon theme has no print icon.
            return QIcon::fromTheme(QStringLiteral("document-print"),
                                    StandardToolIcon(style, QStyle::SP_FileDialogDetailedView));
        case cmd::kAppAbout:
            return StandardToolIcon(style, QStyle::SP_MessageBoxInformation);
        case cmd::kPreviousPage:
            return StandardToolIcon(style, QStyle::SP_ArrowUp);
        case cmd::kNextPage:
            return StandardToolIcon(style, QStyle::SP_ArrowDown);
        default:
            return QIcon();
    }
}

}  // namespace

// The size comes from the whole screen and only the centre from the work area, so a task bar
// shifts the frame without shrinking it. A screen of 1920 x 1080 gives 1651 x 864, since 1920 * 86
// / 100 is 1651.2 before truncation.
QRect MainFrameGeometry(const QSize& screenSize, const QRect& workArea) {
    // Integer percentages keep the truncation exact (0.86 is not exact in binary).
    const int width = screenSize.width() * 86 / 100;
    const int height = screenSize.height() * 80 / 100;
    QRect frame(0, 0, width, height);
    frame.moveCenter(workArea.center());
    return frame;
}

CMainFrame::CMainFrame(AppState& state, MessageSink& sink, RecentFileList& recent, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      sink_(sink),
      recent_(recent),
      recentMenu_(recent, [this](const QString& path) {
          // A recent file that no longer loads leaves the list; one the user
          // chose not to open stays.
          if (!ConfirmReplaceChangedData(msg::kOpenOverChangedData))
              return RecentFilesMenu::Outcome::Declined;
          // Calls LoadDocumentFile and not OpenDocumentFile, because the question has just been
          // asked and would come twice. It also keeps a refusal apart from a failed load, which a
          // single bool could not.
          return LoadDocumentFile(path) ? RecentFilesMenu::Outcome::Opened
                                        : RecentFilesMenu::Outcome::Failed;
      }) {
    setObjectName(QStringLiteral("CMainFrame"));
    // The view comes first: UpdateCommandStates reads its check states, and the handlers below
    // call it.
    view_ = new CKwView(state_, sink_, this);
    setCentralWidget(view_);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    // The commands the frame and the view answer themselves.
    AddCommandHandler(cmd::kAppExit, [this] { close(); });
    AddCommandHandler(cmd::kViewToolBar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); });
    AddCommandHandler(cmd::kViewStatusBar,
                      [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    AddCommandHandler(cmd::kToggleScreenDrawing, [this] { view_->OnToggleScreenDrawing(); });
    AddCommandHandler(cmd::kToggleLayoutConfirm, [this] { view_->OnToggleLayoutConfirm(); });
    AddCommandHandler(cmd::kHelp, [this] { view_->OnHelp(); });
    // These commands share one handler body; the id is captured by value so that each handler
    // keeps its own.
    for (int id : datacmd::kAll) {
        AddCommandHandler(id, [this, id] {
            RunDataCommand(id, state_, sink_, this);
            view_->viewport()->update();
        });
    }
    AddCommandHandler(layoutcmd::kPageFooter, [this] {
        // The printer page is queried before the dialog opens, since Paper() supplies the size it
        // works with. The command's result is ignored, so the view is repainted after Cancel as
        // well.
        view_->QueryPrinterPage();
        OnPageFooter(state_, sink_, view_->Paper(), this);
        view_->viewport()->update();
    });
    AddCommandHandler(layoutcmd::kLogStyle, [this] {
        OnLogStyle(state_, sink_, view_->Paper(), this);
        view_->viewport()->update();
    });
    AddCommandHandler(layoutcmd::kTitleLayout, [this] {
        OnTitleLayout(state_, sink_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(layoutcmd::kHeading, [this] {
        OnHeading(state_, sink_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(layoutcmd::kFontSet, [this] {
        OnFontSet(state_, sink_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(layoutcmd::kFullWidthCheck, [this] { OnFullWidthCheck(state_, this); });
    AddCommandHandler(settingscmd::kKeyOptions, [this] {
        OnKeyOptions(state_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(settingscmd::kPhraseMaster, [this] {
        OnPhraseMaster(state_, sink_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(settingscmd::kSoilNamePattern, [this] {
        OnSoilNamePattern(state_, sink_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(settingscmd::kScaleDepth, [this] {
        OnScaleDepth(state_, *view_, sink_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(settingscmd::kLayoutSheet, [this] {
        OnLayoutSheet(state_, sink_, this);
        view_->viewport()->update();
    });
    AddCommandHandler(settingscmd::kSetup, [this] {
        OnSetup(state_, sink_, this);
        // The page and the scroll sizes are taken anew before the repaint, so that the view is not
        // drawn with values from before the setup dialog.
        view_->QueryPrinterPage();
        view_->UpdateScrollSizes();
        view_->viewport()->update();
    });
    // The states once, not once for every handler above.
    UpdateCommandStates();
    UpdateRecentMenu();
}

// Creates a disabled action and files it under its id. The same id may occur in a menu and on the
// tool bar, so actions_ can hold several actions for one command, and all of them lead to
// OnCommand.
QAction* CMainFrame::MakeAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setEnabled(false);
    const std::string_view prompt = CommandPrompt(id);
    if (!prompt.empty()) {
        const QString both = ToQString(prompt);
        // A prompt holds the status text and the tool tip, separated by a line break: "Opens a
        // log\nOpen" gives "Opens a log" below and "Open" at the button. Without a break the tool
        // tip is empty and Qt shows the action's text instead.
        action->setStatusTip(both.section(QLatin1Char('\n'), 0, 0));
        action->setToolTip(both.section(QLatin1Char('\n'), 1));
    }
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_.emplace(id, action);
    return action;
}

void CMainFrame::BuildMenus() {
    for (const MenuDef& menuDef : EditorMenus()) {
        QMenu* menu = menuBar()->addMenu(ToQString(menuDef.title));
        for (const MenuItemDef& item : menuDef.items) {
            // In the menu tables, as in the tool bar's, id 0 stands for a separator.
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = MakeAction(item.id, ToQString(item.text));
            if (item.id == cmd::kViewToolBar || item.id == cmd::kViewStatusBar ||
                item.id == cmd::kToggleScreenDrawing || item.id == cmd::kToggleLayoutConfirm) {
                action->setCheckable(true);
            }
            menu->addAction(action);
            // The placeholder item marks where the recent files belong, so the recent menu is
            // attached to this menu at this action.
            if (item.id == cmd::kFileMru1) {
                fileMenu_ = menu;
                recentMenu_.Attach(menu, action);
            }
        }
        // Check marks and enabled states are brought up to date before a menu shows.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    }
    // Runs after the menus are built, because the keys are given to actions found by id. Only one
    // action per id gets them: Qt treats a shortcut shared by two active actions as ambiguous.
    // Keys are appended, so a command listed twice in the table answers to both.
    for (const AcceleratorDef& accelerator : EditorAccelerators()) {
        const auto it = actions_.find(accelerator.id);
        if (it == actions_.end()) continue;  // no handler in the main window
        QList<QKeySequence> keys = it->second->shortcuts();
        keys.append(QKeySequence::fromString(QString::fromLatin1(accelerator.keys),
                                             QKeySequence::PortableText));
        it->second->setShortcuts(keys);
    }
}

void CMainFrame::BuildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(16, 15));
    for (const int id : EditorToolBar()) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // The tool bar has actions of its own and does not share those of the menus, so any change
        // of state has to reach both.
        QAction* action = MakeAction(id, PlainCommandText(id));
        action->setIcon(ToolIcon(style(), id));
        if (CommandPrompt(id).empty()) action->setToolTip(PlainCommandText(id));
        toolBar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::BuildStatusBar() {
    panes_ = AddStatusPanes(*statusBar(), StringQ(kIdleMessageStringId));
}

// Until a loader is set, every attempt to open a file ends with the cannot-open message.
void CMainFrame::SetDocumentLoader(DocumentLoader loader) { loader_ = std::move(loader); }

bool CMainFrame::OpenDocumentFile(const QString& path) {
    // Tested before the question, so that the user is not asked to give up changes when nothing
    // could be loaded anyway.
    if (!loader_) {
        sink_.Show(msg::kCannotOpenLog);
        return false;
    }
    // Nothing else guards the changes of the open log: a loaded file replaces
    // them, so the user decides first.
    return ConfirmReplaceChangedData(msg::kOpenOverChangedData) && LoadDocumentFile(path);
}

bool CMainFrame::LoadDocumentFile(const QString& path) {
    // Tested again because the recent-file menu comes here without passing through
    // OpenDocumentFile.
    if (!loader_) {
        sink_.Show(msg::kCannotOpenLog);
        return false;
    }
    // A failed load leaves before the recent list is touched, so only files that did open are
    // added to it.
    if (!loader_(std::filesystem::path(path.toStdString()))) return false;
    AddRecentFile(path);
    view_->update();
    return true;
}

bool CMainFrame::ConfirmReplaceChangedData(int questionId) {
    return AskBeforeDroppingChanges(
        Message{questionId, std::string(), MessageButtons::YesNoCancel, std::string()});
}

// Returns true when the caller may go ahead. Yes means that the changes may be dropped; No shows a
// text about the save commands and stops the action; Cancel, or any other answer, stops it
// silently. Nothing is saved here and the flag is not cleared, so a later attempt asks again.
bool CMainFrame::AskBeforeDroppingChanges(const Message& question) {
    if (state_.DataChangedFlag == 0) return true;
    switch (sink_.Show(question)) {
        case MessageAnswer::Yes:
            return true;
        case MessageAnswer::No:
            sink_.ShowText(kTextSaveWithSaveCommands);
            return false;
        default:
            return false;
    }
}

void CMainFrame::AddRecentFile(const QString& path) {
    recent_.Add(path);
    UpdateRecentMenu();
}

// For handlers set once the frame exists: the command's actions are refreshed at once. The
// constructor uses AddCommandHandler instead and refreshes once at its end. A second handler for
// the same id replaces the first.
void CMainFrame::SetCommandHandler(int id, std::function<void()> handler) {
    AddCommandHandler(id, std::move(handler));
    UpdateCommandStates();
}

void CMainFrame::AddCommandHandler(int id, std::function<void()> handler) {
    handlers_[id] = std::move(handler);
}

std::vector<QAction*> CMainFrame::CommandActions(int id) const {
    std::vector<QAction*> found;
    const auto range = actions_.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) found.push_back(it->second);
    return found;
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : actions_) {
        if (id == cmd::kFileMru1) continue;  // the recent-file placeholder stays disabled
        // Two conditions must hold: the program allows the command now, and someone has registered
        // a handler for it.
        action->setEnabled(IsCommandEnabled(id) && handlers_.count(id) != 0);
        switch (id) {
            case cmd::kViewToolBar:
                // Asks isHidden and not isVisible: before the frame itself is shown, its children
                // are not visible yet, though they have not been hidden, and the mark would come
                // out wrong.
                action->setChecked(toolBar_ != nullptr && !toolBar_->isHidden());
                break;
            case cmd::kViewStatusBar:
                action->setChecked(!statusBar()->isHidden());
                break;
            case cmd::kToggleScreenDrawing:
                action->setChecked(view_->ScreenDrawingChecked());
                break;
            case cmd::kToggleLayoutConfirm:
                action->setChecked(view_->LayoutConfirmChecked());
                break;
            default:
                break;
        }
    }
}

void CMainFrame::OnCommand(int id) {
    // A checkable action flips its own mark when triggered; the state it shows
    // comes from the program, so it is set again from there.
    const auto handler = handlers_.find(id);
    // The permission is checked again at this point, as the states were last refreshed at an
    // earlier moment. The refresh that follows also runs when no handler was called.
    if (handler != handlers_.end() && IsCommandEnabled(id)) handler->second();
    UpdateCommandStates();
}

void CMainFrame::UpdateRecentMenu() { recentMenu_.Refresh(); }

bool CMainFrame::QueryClose() {
    // The question has no message number; id 0 goes with a text of its own.
    return AskBeforeDroppingChanges(
        Message{0, std::string(), MessageButtons::YesNoCancel, kTextConfirmExit});
}

// The exit command calls close() and so arrives here too, which means the question is asked once
// whichever way the user leaves.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (QueryClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without a local file is not accepted, so the frame does not offer itself as a target
    // for it.
    if (!FirstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    if (FirstLocalFile(event->mimeData()).isEmpty()) return;
    event->acceptProposedAction();
    // The drag may have come from another program's window; the frame is activated before loading,
    // as that can raise the question about unsaved changes.
    activateWindow();
    OnDropFiles(event->mimeData());
}

// Takes only the first local file, even when several are dropped. False can mean no file, a
// refusal by the user or a failed load.
bool CMainFrame::OnDropFiles(const QMimeData* mime) {
    const QString path = FirstLocalFile(mime);
    return !path.isEmpty() && OpenDocumentFile(path);
}
