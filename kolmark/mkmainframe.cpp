/*
 * Builds the main window around one label view and routes the menu, tool bar, recent-file and drop
 * commands. The frame owns the setup, document, message sink and printer, and the view works on
 * these same objects by reference. The ways of opening a log meet in OpenDocumentFile, which loads
 * it and then renews the recent files, the title and the view. The label commands are handed
 * straight to the view.
 */
#include "kolmark/mkmainframe.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "kolmark/mkview.h"
#include "kolmark/viewerdlg.h"
#include "platform/aboutdlg.h"
#include "platform/droppedfile.h"
#include "platform/qtext.h"
#include "platform/statuspanes.h"
#include "platform/toolicon.h"
#include "resources/labeltexts.h"
#include "resources/menus.h"
#include "resources/strings.h"

namespace {

// A menu text without its accelerator part ("\tCtrl+O").
QString MenuLabel(int id) {
    const QString text = ToQString(MenuText(id));
    // A text without a tab comes back whole. The shortcut itself is set on the action in
    // BuildMenus, not read from this text.
    return text.section(QLatin1Char('\t'), 0, 0);
}

// A menu text as a tool tip: without "(&X)", "&" and "...".
QString ToolTipText(int id) {
    QString text = MenuLabel(id);
    // "Open(&O)..." is cut at the bracket to "Open", while "&Open..." has no bracket and loses its
    // "&" and dots in the removals below.
    const qsizetype mnemonic = text.indexOf(QStringLiteral("(&"));
    if (mnemonic >= 0) text.truncate(mnemonic);
    text.remove(QLatin1Char('&'));
    text.remove(QStringLiteral("..."));
    return text.trimmed();
}

// The open dialog's filter from the "|"-separated list: "name (pattern)" entries.
QStringList OpenFilters() {
    const QStringList parts = ToQString(LabelOpenFilter()).split(QLatin1Char('|'));
    QStringList filters;
    // The parts are taken in pairs. "A|*.a|B|*.b||" splits into six, the last two empty, so the
    // loop makes "A (*.a)" and "B (*.b)" and stops at the empty name. The i + 1 test drops a name
    // left without a pattern.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    }
    return filters;
}

}  // namespace

CMkMainFrame::CMkMainFrame(std::filesystem::path shippedData, QWidget* parent)
    : QMainWindow(parent), setup_(std::move(shippedData)), sink_(this) {
    sink_.SetProgram(Program::Kolmark);
    setWindowTitle(ToQString(LabelWindowTitle()));
    setAcceptDrops(true);
    // The view takes references to members that are already constructed when this body runs. The
    // recent files are loaded before BuildMenus, so their menu is attached to a filled list, and
    // OnInitialUpdate loads the setup before the window is first painted.
    view_ = new CMkView(setup_, document_, sink_, printer_, this);
    setCentralWidget(view_);
    recent_.Load();
    BuildMenus();
    AddStatusPanes(*statusBar(), ToQString(StringText(kIdleMessageStringId, Program::Kolmark)));
    view_->OnInitialUpdate();
    // The frame takes no size from the screen of its own; without one a new
    // window would open at its smallest, so it opens as a desktop's new
    // window does, at three quarters of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 3 / 4);
}

void CMkMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(ToQString(LabelFileMenuTitle()));
    QToolBar* tools = addToolBar(QString());
    tools->setObjectName(QStringLiteral("toolBar"));
    tools->setIconSize(QSize(16, 15));
    tools->setMovable(true);
    // The buttons show the editor's images, with the command's name as the tip.
    auto onToolBar = [&](QAction* action, int id) {
        // The button is an action of its own that triggers the menu's action. The handler is
        // therefore connected once, and the shortcut belongs to the menu's action alone, so Qt
        // does not find the same key on two actions.
        QAction* button = tools->addAction(FileCommandToolIcon(style(), id), ToolTipText(id));
        button->setToolTip(ToolTipText(id));
        connect(button, &QAction::triggered, action, &QAction::trigger);
    };
    // The helper lambdas hold local variables by reference and may be called only while BuildMenus
    // runs. The handlers that stay connected afterwards capture nothing but the frame.
    auto add = [&](int id, QKeySequence keys, auto handler, bool toolBar) {
        QAction* action = file->addAction(MenuLabel(id));
        if (!keys.isEmpty()) action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        if (toolBar) onToolBar(action, id);
        return action;
    };
    add(cmd::kFileNew, QKeySequence::New, [this] { OnFileNew(); }, true);
    add(cmd::kFileOpen, QKeySequence::Open, [this] { OnFileOpen(); }, true);
    QAction* viewer = file->addAction(ToQString(kViewerOpenTexts.menuText));
    connect(viewer, &QAction::triggered, this, [this] { OnFileOpenViewer(); });
    file->addSeparator();
    tools->addSeparator();
    add(cmd::kFilePrint, QKeySequence::Print, [this] { view_->OnFilePrint(); }, true);
    add(cmd::kFilePrintPreview, QKeySequence(), [this] { view_->OnFilePrintPreview(); }, false);
    // The editor's printer set-up: a print dialog would offer a button to print.
    add(cmd::kFilePrintSetup, QKeySequence(), [this] {
        // Asking for the printer here makes it if no command has done so yet. From then on the
        // view measures this printer's page at each paint, so a paper chosen in the dialog also
        // reaches the screen.
        QPageSetupDialog dialog(&printer_.Printer(), this);
        dialog.exec();
    }, false);
    file->addSeparator();
    recentMenu_.Attach(file, file->addAction(MenuLabel(cmd::kFileMru1)));
    file->addSeparator();
    add(cmd::kAppExit, QKeySequence(), [this] { close(); }, false);

    QMenu* jar = menuBar()->addMenu(ToQString(LabelJarMenuTitle()));
    auto command = [this](QMenu* menu, int id, auto handler) {
        // One id finds both the entry's text and the prompt that the status bar shows while the
        // pointer rests on the entry.
        QAction* action = menu->addAction(ToQString(LabelMenuText(id)));
        action->setStatusTip(ToQString(StringText(id, Program::Kolmark)));
        connect(action, &QAction::triggered, this, handler);
    };
    command(jar, labelcmd::kJarData, [this] { view_->OnJarData(); });
    command(jar, labelcmd::kJarSheetSize, [this] { view_->OnJarSheetSize(); });
    command(jar, labelcmd::kJarItemNames, [this] { view_->OnJarItemNames(); });
    command(jar, labelcmd::kCompanyName, [this] { view_->OnCompanyName(); });
    command(jar, labelcmd::kJarFont, [this] { view_->OnJarFont(); });
    QMenu* box = menuBar()->addMenu(ToQString(LabelBoxMenuTitle()));
    command(box, labelcmd::kBoxData, [this] { view_->OnBoxData(); });
    command(box, labelcmd::kBoxSheetSize, [this] { view_->OnBoxSheetSize(); });
    command(box, labelcmd::kBoxItemNames, [this] { view_->OnBoxItemNames(); });
    // The company name is a single setting, so the jar and the box menu carry the same command
    // with the same handler.
    command(box, labelcmd::kCompanyName, [this] { view_->OnCompanyName(); });
    command(box, labelcmd::kBoxItemFont, [this] { view_->OnBoxItemFont(); });
    command(box, labelcmd::kBoxTextFont, [this] { view_->OnBoxTextFont(); });
    QMenu* settings = menuBar()->addMenu(ToQString(LabelSettingsMenuTitle()));
    command(settings, labelcmd::kKeyOption, [this] { view_->OnKeyOption(); });

    QMenu* help = menuBar()->addMenu(ToQString(LabelHelpMenuTitle()));
    command(help, labelcmd::kOperationHelp, [this] { view_->OnOperationHelp(); });
    QAction* about = help->addAction(ToQString(MenuText(cmd::kAppAbout)));
    connect(about, &QAction::triggered, this, [this] {
        CAboutDlg dialog(LabelProductLine(), this);
        dialog.exec();
    });
    onToolBar(about, cmd::kAppAbout);
}

bool CMkMainFrame::OpenDocumentFile(const QString& path) {
    const std::filesystem::path local(path.toStdString());
    // Loading comes first and the other steps run only when it succeeds, so a refused file does
    // not enter the recent files or the title. The view is updated last because it works from the
    // document just filled.
    if (!LoadLabelLog(local, document_, setup_.Settings, sink_)) return false;
    recent_.Add(path);
    recentMenu_.Refresh();
    // The title names the log the labels come from, as the editor's names its log.
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + ToQString(LabelWindowTitle()));
    view_->OnUpdate();
    return true;
}

// The menu object opens the file through the function given to it in the header, which calls
// OpenDocumentFile and turns its result into Opened or Failed.
bool CMkMainFrame::OpenRecentFile(QString path) { return recentMenu_.Open(std::move(path)); }

void CMkMainFrame::OnFileOpen() {
    const std::filesystem::path lastFile = setup_.FilePath("MFileMv.ndx");
    LastFolder last = ReadLastFolder(lastFile);
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(OpenFilters());
    // A name typed without a suffix is completed with this one.
    dialog.setDefaultSuffix(QStringLiteral("kvw"));
    dialog.setDirectory(QString::fromStdString(last.Folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    if (!OpenDocumentFile(path)) return;
    // Only the folder is replaced in the record read above, so the pattern stored by the viewer
    // dialog is written back unchanged. A cancelled dialog or a log that did not load returns
    // earlier and leaves the file as it was.
    last.Folder = QFileInfo(path).absolutePath().toStdString();
    WriteLastFolder(lastFile, last);
}

void CMkMainFrame::OnFileOpenViewer() {
    // This is the same file that OnFileOpen uses, so each of the two dialogs starts in the folder
    // the other one stored last.
    const std::filesystem::path lastFile = setup_.FilePath("MFileMv.ndx");
    const LastFolder last = ReadLastFolder(lastFile);
    CViewerOpenDlg dialog(last.Folder, last.Pattern, setup_.Settings.EnterKeyMode, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A file that cannot be read or is refused has said why; the log stays.
    OpenDocumentFile(QString::fromStdString(dialog.ChosenPath()));
    WriteLastFolder(lastFile, LastFolder{dialog.Folder(), dialog.Pattern()});
}

void CMkMainFrame::OnFileNew() {
    document_.Clear();
    // The view refers to this same document, so it needs only the update, which also reads the
    // setup again.
    view_->OnUpdate();
}

void CMkMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag was accepted here. The test is the one dropEvent
    // makes, so a drag without a local file is turned away before the drop.
    if (!FirstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMkMainFrame::dropEvent(QDropEvent* event) {
    const QString path = FirstLocalFile(event->mimeData());
    if (path.isEmpty()) return;
    // The drop is accepted before the log is loaded, so the source learns that it was taken even
    // when the log is then refused.
    event->acceptProposedAction();
    OpenDocumentFile(path);
}
