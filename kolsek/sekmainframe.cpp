/*
 * Runs the section program's main window: it holds the open section in state_, its file in path_
 * and stamp_, and the printer settings. Menu and tool bar share one action per command id, and
 * OnCommand looks the id up in handlers_. Most dialogs change state_ on OK and finish with
 * OnSectionChanged, which repaints the view. Whatever replaces the section or closes the window
 * first passes CloseEditors and then ConfirmDiscardChanges, and goes on only when both agree. A
 * successful open or save renews the path, the stamp and the recent files together.
 */
#include "kolsek/sekmainframe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "common/textfile.h"
#include "kolsek/core/sectiondocrules.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectionlogfiles.h"
#include "kolsek/core/sectionlogorder.h"
#include "kolsek/core/sectionoptions.h"
#include "kolsek/placementdlg.h"
#include "kolsek/sekcommandtable.h"
#include "kolsek/sekfontdlg.h"
#include "kolsek/seklayoutsheet.h"
#include "kolsek/sectionprinting.h"
#include "kolsek/sekoptiondlgs.h"
#include "kolsek/sekview.h"
#include "kolsek/sketchdlgs.h"
#include "kolsek/titlenotedlg.h"
#include "logstore/programpaths.h"
#include "platform/aboutdlg.h"
#include "platform/droppedfile.h"
#include "platform/filefilters.h"
#include "platform/keyoptiondialog.h"
#include "resources/keyoptiontexts.h"
#include "resources/savemessages.h"
#include "platform/qtext.h"
#include "platform/statuspanes.h"
#include "platform/toolicon.h"
#include "resources/menus.h"
#include "resources/sectiontexts.h"
#include "resources/strings.h"

namespace fs = std::filesystem;

namespace {

// An editor already on screen is brought to the front instead of opened again.
bool RaiseIfShown(QDialog* editor) {
    // An editor is null until its command is first used; one that was closed exists but isn't
    // visible, and the caller then opens it again.
    if (!editor || !editor->isVisible()) return false;
    editor->raise();
    editor->activateWindow();
    return true;
}

constexpr int kSaveChangesQuestion = 62003;

// The usual chooser_. An empty string means that nothing was chosen, and the open and save
// commands stop on it.
QString RunDialog(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

QString QPath(const fs::path& path) { return QString::fromStdString(path.string()); }

// A menu text without its accelerator part ("\tCtrl+O") and mnemonic.
QString PlainCommandText(int id) {
    // "&Open\tCtrl+O" becomes "Open"; a text without a tab is kept whole apart from the ampersand.
    QString text = ToQString(SectionMenuText(id)).section(QLatin1Char('\t'), 0, 0);
    return text.remove(QLatin1Char('&'));
}

// The standard keys turn into the platform's own shortcuts. Other ids get an empty sequence, which
// sets no shortcut.
QKeySequence ShortcutOf(int id) {
    switch (id) {
        case cmd::kFileNew: return QKeySequence::New;
        case cmd::kFileOpen: return QKeySequence::Open;
        case cmd::kFileSave: return QKeySequence::Save;
        case cmd::kFilePrint: return QKeySequence::Print;
        default: return QKeySequence();
    }
}

QIcon ToolIcon(const QStyle* style, int id) {
    switch (id) {
        case sekcmd::kMoveLeft: return StandardToolIcon(style, QStyle::SP_ArrowLeft);
        case sekcmd::kMoveRight: return StandardToolIcon(style, QStyle::SP_ArrowRight);
        case sekcmd::kMoveUp: return StandardToolIcon(style, QStyle::SP_ArrowUp);
        case sekcmd::kMoveDown: return StandardToolIcon(style, QStyle::SP_ArrowDown);
        case sekcmd::kPreviousPage: return StandardToolIcon(style, QStyle::SP_MediaSeekBackward);
        case sekcmd::kNextPage: return StandardToolIcon(style, QStyle::SP_MediaSeekForward);
        default: return FileCommandToolIcon(style, id);
    }
}

}  // namespace

// A screen of 1920 x 1080 gives 1651 x 864: 1920 * 86 / 100 is 1651.2 and loses its fraction. The
// multiplication has to come before the division.
QSize SectionFrameSize(const QSize& screen) {
    // Integer percentages keep the truncation exact (0.86 is not exact in binary).
    return QSize(screen.width() * 86 / 100, screen.height() * 80 / 100);
}

// The order of the steps matters. The system settings are loaded first, since the printer setup
// and the search for a work folder read state_. The work folder comes before LoadOpenSection,
// which reads its files, and the view comes after that, so that its initial update already has the
// section. A sink passed in is held by reference and must outlive the window; without one the
// window's own is used.
CSekMainFrame::CSekMainFrame(const fs::path& shippedSection, const fs::path& shippedEditor,
                             MessageSink* sink)
    : ownSink_(this),
      sink_(sink ? *sink : ownSink_),
      setup_(shippedSection, shippedEditor, sink_),
      recent_(QStringLiteral("Kolsek")),
      recentMenu_(recent_,
                  [this](const QString& path) {
                      // Editors come first: if one stays open, the question about saving is not
                      // asked at all. Declined means the user kept the present section, Failed
                      // that the file would not open.
                      if (!CloseEditors() || !ConfirmDiscardChanges())
                          return RecentFilesMenu::Outcome::Declined;
                      return OpenDocument(path.toStdString()) ? RecentFilesMenu::Outcome::Opened
                                                              : RecentFilesMenu::Outcome::Failed;
                  }),
      chooser_(RunDialog) {
    ownSink_.SetProgram(Program::Kolsek);
    setObjectName(QStringLiteral("CSekMainFrame"));
    setup_.LoadSystemSetup(state_, false);
    SetUpSectionPrinter(printer_, state_.System);
    work_ = WorkFolder::AcquireFirstFree(state_.Paths.ProgramFolder);
    // The second try, for when no folder under the program folder could be had. If this fails as
    // well, state_.Work keeps its initial value.
    if (!work_) work_ = WorkFolder::CreatePrivate();
    if (work_) state_.Work = SectionWorkFiles::In(work_->Path());
    LoadOpenSection();

    view_ = new CSekView(state_, setup_, sink_, printer_, this);
    view_->setObjectName(QStringLiteral("sectionView"));
    setCentralWidget(view_);
    view_->OnInitialUpdate();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    // Actions look their handler up when triggered, so the table can be filled after the menus are
    // built. A new command needs an entry here as well as one in sekcommandtable.cpp, or its
    // action stays disabled or does nothing.
    handlers_[cmd::kFileNew] = [this] { OnFileNew(); };
    handlers_[cmd::kFilePrint] = [this] { view_->OnFilePrint(); };
    handlers_[cmd::kFilePrintPreview] = [this] { view_->OnFilePrintPreview(); };
    handlers_[cmd::kFilePrintSetup] = [this] { OnFilePrintSetup(); };
    handlers_[sekcmd::kLogFiles] = [this] { OnLogFiles(); };
    handlers_[sekcmd::kScale] = [this] { OnScale(); };
    handlers_[sekcmd::kHelpList] = [this] { OnHelpList(); };
    handlers_[sekcmd::kTitleNotes] = [this] { ShowTitleNoteDlg(); };
    handlers_[sekcmd::kLayerSketch] = [this] { ShowLayerDrawDlg(); };
    handlers_[sekcmd::kPointSketch] = [this] { ShowPointDrawDlg(); };
    handlers_[sekcmd::kPatternOptions] = [this] { OnPatternOptions(); };
    handlers_[sekcmd::kSetup] = [this] { OnSetup(); };
    handlers_[cmd::kFilePaperDefaults] = [this] { OnPaperDefaults(); };
    handlers_[sekcmd::kKeyOptions] = [this] { OnKeyOptions(); };
    handlers_[sekcmd::kMoveLeft] = [this] { view_->OnMove(FigureMove::Left); };
    handlers_[sekcmd::kMoveRight] = [this] { view_->OnMove(FigureMove::Right); };
    handlers_[sekcmd::kMoveUp] = [this] { view_->OnMove(FigureMove::Up); };
    handlers_[sekcmd::kMoveDown] = [this] { view_->OnMove(FigureMove::Down); };
    handlers_[sekcmd::kPreviousPage] = [this] { view_->OnPrevPage(); };
    handlers_[sekcmd::kNextPage] = [this] { view_->OnNextPage(); };
    handlers_[sekcmd::kFonts] = [this] { OnFonts(); };
    handlers_[sekcmd::kLayoutSheet] = [this] { OnLayoutSheet(); };
    view_->SetOutlineChanged([this] {
        // The view may report a change before the layer editor has ever been opened.
        if (layerDlg_) layerDlg_->ShowOutlineText();
    });
    view_->SetPageChanged([this] {
        // Both ids must stand in a menu or on the tool bar, because Action gives null for an id
        // without an action.
        Action(sekcmd::kPreviousPage)->setEnabled(view_->OnUpdatePrevPage());
        Action(sekcmd::kNextPage)->setEnabled(view_->OnUpdateNextPage());
    });
    handlers_[cmd::kFileOpen] = [this] { OnFileOpen(); };
    handlers_[cmd::kFileSave] = [this] { OnFileSave(); };
    handlers_[cmd::kFileSaveAs] = [this] { OnFileSaveAs(); };
    handlers_[cmd::kAppExit] = [this] { close(); };
    handlers_[cmd::kAppAbout] = [this] {
        CAboutDlg about(SectionProductLine(), this);
        about.exec();
    };
    // isHidden, not isVisible: a minimised window's bars are not visible, yet
    // the command still hides or shows them.
    handlers_[cmd::kViewToolBar] = [this] { toolBar_->setHidden(!toolBar_->isHidden()); };
    handlers_[cmd::kViewStatusBar] = [this] { statusBar()->setHidden(!statusBar()->isHidden()); };

    recent_.Load();
    recentMenu_.Refresh();
    UpdateTitle();
    setAcceptDrops(true);
    // Centred on the work area, as the editor's frame is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The size is a share of the whole screen; only the centre comes from the work area, which
        // leaves out task bars and the like.
        QRect frame(QPoint(0, 0), SectionFrameSize(screen->size()));
        frame.moveCenter(screen->availableGeometry().center());
        setGeometry(frame);
    }
}

CSekMainFrame::~CSekMainFrame() = default;

// The section whose work files a previous run left behind comes back, without
// a path, as it does after every start.
void CSekMainFrame::LoadOpenSection() {
    // If the main work file can't be read, the boring table stays as it is; the settings and the
    // sketch are read in either case.
    std::vector<std::string> mainLines;
    if (ReadTextLines(state_.Work.Main, mainLines)) FillBoringTableFromMain(mainLines, state_.Borings);
    ReadSettingsWorkFile(state_, state_.Work);
    LoadSketchData(state_, state_.Work);
}

// Makes the action for a command id, enters it in actions_ and ties it to OnCommand. Whether it is
// enabled is settled here from the command table.
QAction* CSekMainFrame::MakeAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setEnabled(IsSectionCommandEnabled(id));
    const std::string_view prompt = SectionCommandPrompt(id);
    if (!prompt.empty()) {
        const QString both = ToQString(prompt);
        // A prompt "Opens a section\nOpen" gives the status line its first part and the tool tip
        // "Open".
        action->setStatusTip(both.section(QLatin1Char('\n'), 0, 0));
        // The tool tip is the part after the line break, the whole text when it has none.
        action->setToolTip(both.section(QLatin1Char('\n'), -1));
    }
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_.emplace(id, action);
    return action;
}

// Has to run before BuildToolBar, which reuses the actions made here. An id of 0 stands for a
// separator.
void CSekMainFrame::BuildMenus() {
    for (const MenuDef& menuDef : SectionMenus()) {
        QMenu* menu = menuBar()->addMenu(ToQString(menuDef.title));
        for (const MenuItemDef& item : menuDef.items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else if (item.id == cmd::kFileMru1) {
                // This entry is only the place where recentMenu_ puts its files. It gets no entry
                // in actions_ and doesn't pass through OnCommand.
                recentMenu_.Attach(menu, menu->addAction(ToQString(item.text)));
            } else {
                QAction* action = MakeAction(item.id, ToQString(item.text));
                action->setShortcut(ShortcutOf(item.id));
                if (item.id == cmd::kViewToolBar || item.id == cmd::kViewStatusBar) {
                    // Starts checked because the bars start shown; later the mark follows the bars
                    // themselves.
                    action->setCheckable(true);
                    action->setChecked(true);
                }
                menu->addAction(action);
            }
        }
        // The bars can also be hidden from their own context menu: the check
        // marks are taken from the bars whenever a menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateBarChecks(); });
    }
}

// setChecked doesn't send triggered, so correcting a mark here can't hide or show a bar again.
void CSekMainFrame::UpdateBarChecks() {
    if (QAction* bar = Action(cmd::kViewToolBar)) bar->setChecked(toolBar_ && !toolBar_->isHidden());
    if (QAction* bar = Action(cmd::kViewStatusBar)) bar->setChecked(!statusBar()->isHidden());
}

void CSekMainFrame::BuildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(16, 15));
    for (const int id : SectionToolBar()) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // The tool bar shares the menu's action where there is one.
        QAction* action = Action(id);
        // A command that is only on the tool bar gets its action here, with the plain text, as its
        // menu text may carry a shortcut and a mnemonic.
        if (!action) action = MakeAction(id, PlainCommandText(id));
        action->setIcon(ToolIcon(style(), id));
        // MakeAction sets tips only from a prompt, so a command without one shows its plain text.
        if (SectionCommandPrompt(id).empty()) action->setToolTip(PlainCommandText(id));
        toolBar_->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CSekMainFrame::BuildStatusBar() {
    AddStatusPanes(*statusBar(), ToQString(StringText(kIdleMessageStringId, Program::Kolsek)));
}

// Null for separators, for the recent files entry and for ids that are neither in a menu nor on
// the tool bar.
QAction* CSekMainFrame::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// An id without a handler does nothing. Triggering a checkable action has already flipped its
// mark, so the marks are then taken from the bars again.
void CSekMainFrame::OnCommand(int id) {
    const auto it = handlers_.find(id);
    if (it != handlers_.end()) it->second();
    UpdateBarChecks();
}

// Only repaints what state_ holds. After another section has been loaded, OnDocumentReplaced is
// the one to call, because the view must also take over the new settings line and sketch.
void CSekMainFrame::OnSectionChanged() {
    if (view_) view_->RepaintSection();
}

// Another section is open: the view takes its settings line (the page shown on
// the screen starts at its stored left end and top) and its sketch, then draws.
void CSekMainFrame::OnDocumentReplaced() {
    if (view_) view_->OnUpdate();
}

// The result is read from the grid's CloseResult, not from exec. The repaint at the end follows a
// cancelled dialog too.
void CSekMainFrame::OnLogFiles() {
    CLogPlacementDlg dialog(state_, sink_, GridOptions{state_.System.EnterKeyMode, 0}, this);
    dialog.exec();
    if (dialog.Grid().CloseResult() == GridClose::Ok) {
        dialog.Grid().StoreSectionOptions(state_.Line);
        // The derived values have to match the options just stored before the work files are
        // rebuilt from the state.
        state_.Line.RefreshDerived();
        // A work file that cannot be written has been reported (4011); the
        // section goes on from its kept text all the same.
        RebuildSectionWorkFiles(state_, sink_, path_.parent_path());
        state_.Modified = true;
        // The placement may have set up the ruler, the page start and the
        // figure top anew: the screen goes to where the figure now begins.
        if (view_) view_->ShowSectionStart();
    }
    OnSectionChanged();
}

void CSekMainFrame::OnScale() {
    // The maxima per page are those of the paper the section prints on.
    QueryPrinterPage(state_, printer_, sink_);
    // Read from the state after the query and not from the printer: when the printer gives no
    // usable size, the query turns to the fallback paper.
    const PaperMm paper{state_.SectionPaperWidthMm, state_.SectionPaperHeightMm};
    QtScaleDialogRunner dialog(state_, paper, sink_, this);
    // New scales, page start or figure top: the screen starts the figure anew.
    if (RunScaleCommand(state_, paper, dialog, sink_) && view_) view_->ShowSectionStart();
    OnSectionChanged();
}

void CSekMainFrame::OnHelpList() {
    CSectionHelpDlg dialog(state_.Paths.HelpPath, sink_, this);
    dialog.exec();
    OnSectionChanged();
}

// Callers store into state_.System first. The new settings therefore hold for this run even when
// the file can't be written.
void CSekMainFrame::SaveSystemSettings() {
    // A settings file that cannot be written keeps its old text; the user is told.
    SaveSectionSystemSettings(state_.System, state_.Paths.SectionSettingsPath, sink_);
}

void CSekMainFrame::OnPatternOptions() {
    CPatternFileDlg dialog(state_.System, state_.Paths, sink_, this);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.StoreInto(state_.System);
        SaveSystemSettings();
        // The tables are read again after the new settings are stored, and state_.Figure forgets
        // what it holds before the repaint, so the figure is drawn with the new colours and names.
        LoadSectionPatternColors(state_.PatternColors, state_.Paths.EditorPatternTablePath, sink_);
        LoadSectionSoilNames(state_.GeoNames, state_.Paths.EditorSoilNameMasterPath, 0, sink_);
        LoadSectionSoilNames(state_.GeoNames, state_.Paths.EditorSoilNameMasterPath, 1, sink_);
        state_.Figure.Forget();
    }
    OnSectionChanged();
}

void CSekMainFrame::OnSetup() {
    CSectionSetupDlg dialog(state_.Paths.ProgramFolder, state_.System.EnterKeyMode, sink_, this);
    if (dialog.exec() == QDialog::Accepted) ApplySectionSetup(dialog.Folder(), setup_, state_, sink_);
    OnSectionChanged();
}

// The dialog starts with the paper the printer has now. Accepting always saves the defaults, but
// they reach the printer at once only when ApplyPaperAtStart is 1.
void CSekMainFrame::OnPaperDefaults() {
    CSectionPaperDlg dialog(state_.System, PrinterPaperMm(printer_), this);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.StoreInto(state_.System);
        SaveSystemSettings();
        // Defaults that apply go to the printer settings as at the next
        // start; without them the paper chosen for this run stays.
        if (state_.System.ApplyPaperAtStart == 1) {
            SetUpSectionPrinter(printer_, state_.System);
            // Reads the page layout that the line above has just set, so the two can't be swapped.
            QueryPrinterPage(state_, printer_, sink_);
            OnSectionChanged();
        }
    }
}

// The mode is handed to the other dialogs as they are constructed or opened, so a new choice
// counts from the next time one of them opens.
void CSekMainFrame::OnKeyOptions() {
    KeyOptionForm form;
    form.scrollOption = false;
    form.outOfRangeAsNext = true;
    KeyOptionDialog dialog(kSectionKeyOptionTexts, form, this);
    dialog.enterKeyMode = state_.System.EnterKeyMode;
    if (dialog.exec() == QDialog::Accepted) {
        state_.System.EnterKeyMode = dialog.enterKeyMode;
        SaveSystemSettings();
    }
    OnSectionChanged();
}

void CSekMainFrame::OnFonts() {
    // On OK the dialog writes into state_.Fonts and saves the font files itself, so its result
    // isn't needed here. The fonts live in files of their own, and state_.Modified is left alone.
    CSekFontSetDlg dialog(state_.Fonts, state_.Paths, view_->LastDrawingDpiY(), sink_, this);
    dialog.exec();
    OnSectionChanged();
}

// The sheet's settings are program-wide and don't by themselves mark the section as modified. Only
// when new margins force a smaller depth or distance per page does the section change.
void CSekMainFrame::OnLayoutSheet() {
    CSekLayoutSheet sheet(state_.System, state_.System.EnterKeyMode, sink_, this);
    if (sheet.exec() == QDialog::Accepted) {
        // The settings go in before the ranges are lowered, because the lowering reads the margins
        // from them.
        sheet.StoreInto(state_.System);
        SaveSystemSettings();
        // The paper the section prints on.
        QueryPrinterPage(state_, printer_, sink_);
        const PaperMm paper{state_.SectionPaperWidthMm, state_.SectionPaperHeightMm};
        // A copy from before the lowering: it shows whether a range changed and supplies the old
        // depth per page for the message about the copies.
        const SectionSettingsLine before = state_.Line;
        LowerPageRangesToPaper(state_.Line, state_.System, paper.width, paper.height);
        // A lowered range must survive the next update, which reads the line back.
        if (state_.Line.DepthPerPage != before.DepthPerPage ||
            state_.Line.DistancePerPage != before.DistancePerPage) {
            WriteSettingsWorkFile(state_, state_.Work, sink_);
            state_.Modified = true;
            TellCopiesAtANewDepthPerPage(state_, before.DepthPerPage, sink_);
        }
    }
    OnSectionChanged();
}

// The editor is made on first use and then kept, so its pointer stays valid after it closes. Open
// runs each time and passes the current Enter-key mode. The layer and point editors work the same
// way.
void CSekMainFrame::ShowTitleNoteDlg() {
    if (RaiseIfShown(notesDlg_)) return;
    if (!notesDlg_) notesDlg_ = new CTitleNoteDlg(state_, sink_, [this] { OnSectionChanged(); }, this);
    notesDlg_->Open(GridOptions{state_.System.EnterKeyMode, 0});
}

void CSekMainFrame::ShowLayerDrawDlg() {
    if (RaiseIfShown(layerDlg_)) return;
    if (!layerDlg_) layerDlg_ = new CLayerDrawDlg(state_, sink_, [this] { OnSectionChanged(); }, this);
    layerDlg_->Open(GridOptions{state_.System.EnterKeyMode, 0});
}

void CSekMainFrame::ShowPointDrawDlg() {
    if (RaiseIfShown(pointDlg_)) return;
    if (!pointDlg_) pointDlg_ = new CPointDrawDlg(state_, sink_, [this] { OnSectionChanged(); }, this);
    pointDlg_->Open();
}

// Gives false as soon as an editor stays open, and the caller must then stop. Editors closed
// before that one stay closed.
bool CSekMainFrame::CloseEditors() {
    // Each close runs the editor's Cancel, which may keep it open.
    for (QDialog* editor : std::initializer_list<QDialog*>{notesDlg_, layerDlg_, pointDlg_}) {
        if (!editor || !editor->isVisible()) continue;
        editor->close();
        if (editor->isVisible()) return false;
    }
    return true;
}

bool CSekMainFrame::OpenRecentFile(QString file) { return recentMenu_.Open(std::move(file)); }

void CSekMainFrame::OnFilePrintSetup() {
    // The dialog works directly on the program's printer, so after OK there is nothing to copy
    // back and only the state needs the new paper.
    QPageSetupDialog dialog(&printer_.Printer(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The screen shows the page of the paper just chosen.
    QueryPrinterPage(state_, printer_, sink_);
    OnSectionChanged();
}

// The file a.ksw gives "a.ksw - " and the program title; without a path the program title stands
// alone. To be called whenever path_ changes.
void CSekMainFrame::UpdateTitle() {
    const QString title = ToQString(SectionWindowTitle());
    setWindowTitle(path_.empty() ? title : QPath(path_.filename()) + QStringLiteral(" - ") + title);
}

// True means the caller may replace the section or close. After Yes the save itself decides: a
// save that fails or is cancelled gives false, so the changes aren't lost. Any answer other than
// Yes or No counts as cancel.
bool CSekMainFrame::ConfirmDiscardChanges() {
    if (!state_.Modified) return true;
    switch (sink_.Show(kSaveChangesQuestion, std::string(), MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes: return OnFileSave();
        case MessageAnswer::No: return true;
        default: return false;
    }
}

// Asks nothing: callers close the editors and settle unsaved changes first. A file that won't open
// leaves the path, stamp, title and recent files as they were.
bool CSekMainFrame::OpenDocument(const fs::path& path) {
    // Taken before the file is read. If another program writes it during the reading, the kept
    // stamp is the older one and the check at the next save can notice the difference.
    const FileStamp stamp = StampOf(path);
    if (!OpenSectionFile(path, state_.Work, state_, sink_)) return false;
    path_ = path;
    stamp_ = stamp;
    recent_.Add(QPath(path));
    recentMenu_.Refresh();
    UpdateTitle();
    OnDocumentReplaced();
    return true;
}

// The new section gets an untitled path in the last used folder. It doesn't enter the recent
// files, since nothing has been written yet.
bool CSekMainFrame::OnFileNew() {
    if (!CloseEditors() || !ConfirmDiscardChanges()) return false;
    path_ = UntitledSectionPath(ReadLastSectionFolder(state_.Paths.OpenFolderPath));
    // Records what stands at the untitled path now, for the comparison that OnFileSave makes.
    stamp_ = StampOf(path_);
    NewSection(state_.Work, state_);
    UpdateTitle();
    OnDocumentReplaced();
    return true;
}

bool CSekMainFrame::OnFileOpen() {
    // The questions come before the file dialog. Answering No clears nothing, so cancelling the
    // file dialog afterwards still leaves the section with its unsaved changes.
    if (!CloseEditors() || !ConfirmDiscardChanges()) return false;
    LastSectionFolder last = ReadLastSectionFolder(state_.Paths.OpenFolderPath);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension gets this one: "north" becomes "north.ksw".
    dialog.setDefaultSuffix(QStringLiteral("ksw"));
    SetFileFilters(dialog, SectionOpenFilter());
    if (!last.folder.empty()) dialog.setDirectory(ToQString(last.folder));
    const QString chosen = chooser_(dialog);
    if (chosen.isEmpty()) return false;
    const fs::path path = chosen.toStdString();
    // Only the folder is replaced; the rest of the record read above is written back unchanged.
    last.folder = PathText(path.parent_path());
    const bool opened = OpenDocument(path);
    // The folder is remembered even when the file would not open.
    if (!WriteLastSectionFolder(state_.Paths.OpenFolderPath, last)) {
        // This failure is only reported. The return value still says whether the section was
        // opened.
        sink_.Show(4005);
    }
    return opened;
}

// False whenever the section was not written, be it by cancel, refusal or error.
// ConfirmDiscardChanges relies on this to stop an open or a close.
bool CSekMainFrame::OnFileSave() {
    if (RouteSectionSave(path_, sink_) == SectionSaveRoute::SaveAs) return OnFileSaveAs();
    if (!ConfirmSaveOverChangedFile(path_, stamp_, sink_)) return false;
    if (!SaveSectionFile(path_, state_.Work, state_, sink_)) return false;
    // The save has changed the file, so without a fresh stamp the next save would take it for
    // someone else's change.
    stamp_ = StampOf(path_);
    // A saved file heads the recent files, as in the editor.
    recent_.Add(QPath(path_));
    recentMenu_.Refresh();
    return true;
}

// path_ and stamp_ change only after the file has been written, so a failed or cancelled save
// leaves the section under its old name.
bool CSekMainFrame::OnFileSaveAs() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    SetFileFilters(dialog, SectionSaveFilter());
    const fs::path proposed = ProposeSectionSaveAsPath(path_);
    if (!proposed.empty()) dialog.selectFile(QPath(proposed));
    const QString chosen = chooser_(dialog);
    if (chosen.isEmpty()) return false;
    // No value means that the chosen name was not accepted, which ends the command like a cancel.
    const std::optional<fs::path> target = SectionSaveAsTarget(chosen.toStdString(), sink_);
    if (!target || !SaveSectionFile(*target, state_.Work, state_, sink_)) return false;
    path_ = *target;
    stamp_ = StampOf(path_);
    recent_.Add(QPath(path_));
    recentMenu_.Refresh();
    UpdateTitle();
    return true;
}

// A drop without a local file ends here, before any editor is closed or question asked.
bool CSekMainFrame::OnDropFiles(const QMimeData* mime) {
    const QString path = FirstLocalFile(mime);
    if (path.isEmpty() || !CloseEditors() || !ConfirmDiscardChanges()) return false;
    return OpenDocument(path.toStdString());
}

void CSekMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only where the drag was accepted, so without this dropEvent would not be
    // called.
    if (!FirstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CSekMainFrame::dropEvent(QDropEvent* event) {
    if (FirstLocalFile(event->mimeData()).isEmpty()) return;
    event->acceptProposedAction();
    // The drag started in another window, which may still be the active one; this one comes
    // forward before OnDropFiles puts its questions.
    activateWindow();
    OnDropFiles(event->mimeData());
}

void CSekMainFrame::closeEvent(QCloseEvent* event) {
    // The sketch editors first, as before New and Open: an editor holding
    // edits asks before they go with the window.
    if (CloseEditors() && ConfirmDiscardChanges()) {
        // The exit command calls close() and so arrives here too. Ignoring the event keeps the
        // window open with the section untouched.
        event->accept();
    } else {
        event->ignore();
    }
}
