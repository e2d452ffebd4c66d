#pragma once
// The section program's main window: menu 128 and tool bar 128 built from the
// section's menu tables, the status bar with its idle text, the file commands
// on the open section (new, open, save, save as, the recent files, a dropped
// file) with the question before unsaved changes are dropped, and the about
// box.
//
// The section itself lives in the Qt-free SectionState; its work files in a
// work folder that this window holds for its whole run, so a second running
// window never shares them.

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "common/filestamp.h"
#include "kolsek/core/sectionsetup.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/workfolder.h"
#include "platform/messagebox.h"
#include "platform/programprinter.h"
#include "platform/recentfilelist.h"
#include "platform/recentfilesmenu.h"

class QAction;
class QFileDialog;
class QMenu;
class QMimeData;
class QToolBar;
class CTitleNoteDlg;
class CLayerDrawDlg;
class CPointDrawDlg;

// The frame's size on a screen: 86 % of its width and 80 % of its height,
// truncated.
QSize SectionFrameSize(const QSize& screen);

class CSekView;

class CSekMainFrame : public QMainWindow {
public:
    // Chooses a file in a set-up file dialog; an empty text when cancelled.
    // Tests replace the default, which runs the dialog.
    using FileChooser = std::function<QString(QFileDialog& dialog)>;

    // `shippedSection` and `shippedEditor` are the data folders shipped with
    // the programs; `sink` shows the messages (the window's own when null).
    CSekMainFrame(const std::filesystem::path& shippedSection,
                  const std::filesystem::path& shippedEditor, MessageSink* sink = nullptr);
    ~CSekMainFrame() override;

    // Opens `path` as the section; true on success. Nothing is asked first.
    bool OpenDocument(const std::filesystem::path& path);
    bool OnFileNew();
    bool OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // A recent file of the file menu, after the question on unsaved changes;
    // one that does not open leaves the list. True when it opened. `file` is
    // a copy: the list, and the menu entry that named it, change meanwhile.
    bool OpenRecentFile(QString file);
    // 57606: the paper and printer of the program's printer settings.
    void OnFilePrintSetup();
    // Asks Yes/No/Cancel when the section has unsaved changes; Yes saves.
    // True when the caller may go on.
    bool ConfirmDiscardChanges();
    // Repaints the view after the section changed.
    void OnSectionChanged();
    // Runs the view's update after New or Open.
    void OnDocumentReplaced();
    // 32771: the placement dialog; on OK the main work file is rebuilt from
    // every placed log.
    void OnLogFiles();
    // 32772: the scales and page ranges, shown again while a pass needs corrections.
    void OnScale();
    // 32778: the help list.
    void OnHelpList();
    // 32773 pattern options, 32787 set-up, 57610 paper defaults and 32781
    // key options: each saves what its OK changed.
    void OnPatternOptions();
    void OnSetup();
    void OnPaperDefaults();
    void OnKeyOptions();
    // 32774: the seven fonts; 32779: the layout sheet.
    void OnFonts();
    void OnLayoutSheet();
    CSekView* View() const { return view_; }
    // The program's printer settings; the printer itself is made on the
    // first print, preview or printer set-up.
    const ProgramPrinter& PrinterSettings() const { return printer_; }
    // 32780: the title-notes editor, made on first use, shown or brought to
    // the front afterwards.
    void ShowTitleNoteDlg();
    CTitleNoteDlg* TitleNoteDlg() const { return notesDlg_; }
    // 32785 and 32786: the layer and point sketch editors, likewise.
    void ShowLayerDrawDlg();
    void ShowPointDrawDlg();
    CLayerDrawDlg* LayerDrawDlg() const { return layerDlg_; }
    CPointDrawDlg* PointDrawDlg() const { return pointDlg_; }
    // Closes the open sketch editors as their Cancel does; false when the
    // user keeps one open.
    bool CloseEditors();

    SectionState& State() { return state_; }
    MessageSink& Sink() { return sink_; }
    const std::filesystem::path& PathName() const { return path_; }
    const RecentFileList& RecentFiles() const { return recent_; }
    // The action of a menu or tool-bar command; nullptr for an unknown id.
    QAction* Action(int id) const;
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    // A file dropped on the window: the first local one is opened, after the
    // question on unsaved changes. True when it opened.
    bool OnDropFiles(const QMimeData* mime);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(int id, const QString& text);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void OnCommand(int id);
    void UpdateTitle();
    void UpdateBarChecks();
    void LoadOpenSection();
    void SaveSystemSettings();

    QtMessageSink ownSink_;
    MessageSink& sink_;
    SectionState state_;
    SectionSetup setup_;
    std::unique_ptr<WorkFolder> work_;
    std::filesystem::path path_;
    // The file as it was when opened or last saved: a save over a file that
    // another window or program changed since asks first.
    FileStamp stamp_;
    RecentFileList recent_;
    RecentFilesMenu recentMenu_;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    QToolBar* toolBar_ = nullptr;
    // The program's printer settings, which print and preview start from.
    ProgramPrinter printer_;
    CSekView* view_ = nullptr;
    CTitleNoteDlg* notesDlg_ = nullptr;
    CLayerDrawDlg* layerDlg_ = nullptr;
    CPointDrawDlg* pointDlg_ = nullptr;
    FileChooser chooser_;
};
