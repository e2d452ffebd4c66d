#pragma once
// The hole-wall protection dialog (template 191): the window of HoleProtectGrid.

#include <filesystem>
#include <vector>

#include "platform/griddialog.h"
#include "kolv/entry/model/holeprotectgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct HoleProtectModelHolder {
    HoleProtectModelHolder(LogTables& tables, MessageSink& sink,
                           std::vector<std::filesystem::path> masterPaths)
        : grid(tables, sink, SystemPointerCounter(), std::move(masterPaths)) {}
    HoleProtectGrid grid;
};

class CHoleProtectDlg : private HoleProtectModelHolder, public GridDialog {
public:
    // `masterPaths`: the masters of kHoleProtectMasters. On OK the dialog has
    // written HoleWallTable.
    CHoleProtectDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                    std::vector<std::filesystem::path> masterPaths, QWidget* parent = nullptr);

    HoleProtectGrid& Grid() { return grid; }
};
