#pragma once
// The log style editor: which columns the sheet shows, in which order and
// width, with which heading texts, and the style files. It edits a staged
// copy of the style; the caller commits it to the log on OK.

#include <filesystem>
#include <functional>

#include "kolv/layout/model/logstylegrid.h"
#include "platform/griddialog.h"

struct LogTables;
struct ProgramPaths;
struct SystemSettings;

struct LogStyleModelHolder {
    LogStyleModelHolder(StyleContent& staged, const ColumnItemDefs& master, double areaWidthMm,
                        MessageSink& sink)
        : grid(staged, master, areaWidthMm, sink, SystemPointerCounter()) {}
    LogStyleGrid grid;
};

class CLogStyleDlg : private LogStyleModelHolder, public GridDialog {
public:
    // `tables` is the open log (read only: whether it holds data);
    // `settings` gives ConfirmLayoutChange, which the example command turns off.
    CLogStyleDlg(StyleContent& staged, const LogTables& tables, const ColumnItemDefs& master,
                 const ProgramPaths& paths, SystemSettings& settings, int paperWidthMm,
                 double areaWidthMm, MessageSink& sink, const GridOptions& options,
                 QWidget* parent = nullptr);

    // The log title after OK.
    std::string Title() const { return grid.Form().Text(styleid::kTitle); }
    LogStyleGrid& Grid() { return grid; }

    // The style-file commands; the file names are asked through these, so
    // tests can answer them.
    // An empty path: cancelled.
    std::function<std::filesystem::path()> askOpenPath;
    std::function<std::filesystem::path(const std::filesystem::path& proposed)> askSavePath;

    void OpenStyleFile();
    void SaveStyleFileAs();
    void LoadExampleStyle();
    void SaveInitialStyle();
    // "凡例記事": the legend notes of the staged style; on OK the marker of
    // the record chosen waits in the marker edit for the insert buttons.
    void OnLegendNotes();

private:
    const LogTables& tables_;
    const ProgramPaths& paths_;
    SystemSettings& settings_;
    MessageSink& sink_;
    int enterKeyMode_;
};
