#pragma once
// The rock and core property dialog (template 187): the window of RockPropertyGrid.

#include <filesystem>
#include <vector>

#include "platform/griddialog.h"
#include "kolv/entry/model/rockpropertygrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct RockPropertyModelHolder {
    RockPropertyModelHolder(LogTables& tables, MessageSink& sink,
                            std::vector<std::filesystem::path> masterPaths)
        : grid(tables, sink, SystemPointerCounter(), std::move(masterPaths)) {}
    RockPropertyGrid grid;
};

class CRockPropertyDlg : private RockPropertyModelHolder, public GridDialog {
public:
    // `masterPaths`: the masters of kRockPropertyMasters. On OK the dialog
    // has written PropertyTable.
    CRockPropertyDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                     std::vector<std::filesystem::path> masterPaths, QWidget* parent = nullptr);

    RockPropertyGrid& Grid() { return grid; }
};
