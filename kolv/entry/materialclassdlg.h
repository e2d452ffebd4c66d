#pragma once
// The material class and core mass dialog (template 163): the window of
// MaterialClassGrid in one of its two modes.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/materialclassgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct MaterialClassModelHolder {
    MaterialClassModelHolder(int mode, LogTables& tables, MessageSink& sink,
                             std::filesystem::path zbnPath)
        : grid(mode, tables, sink, SystemPointerCounter(), std::move(zbnPath)) {}
    MaterialClassGrid grid;
};

class CMaterialClassDlg : private MaterialClassModelHolder, public GridDialog {
public:
    // `mode`: 0 engineering classification, 1 core mass. On OK the dialog has
    // written the mode's table.
    CMaterialClassDlg(int mode, LogTables& tables, MessageSink& sink, const GridOptions& options,
                      std::filesystem::path zbnMasterPath, QWidget* parent = nullptr);

    MaterialClassGrid& Grid() { return grid; }
};
