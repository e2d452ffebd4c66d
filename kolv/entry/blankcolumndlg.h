#pragma once
// The blank-column dialog (template 159): the window of BlankColumnGrid.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/blankcolumngrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct BlankColumnModelHolder {
    BlankColumnModelHolder(LogTables& tables, MessageSink& sink, std::filesystem::path kjrPath)
        : grid(tables, sink, SystemPointerCounter(), std::move(kjrPath)) {}
    BlankColumnGrid grid;
};

class CBlankColumnDlg : private BlankColumnModelHolder, public GridDialog {
public:
    // On OK the dialog has written BlankColumnTable.
    CBlankColumnDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                    std::filesystem::path kjrMasterPath, QWidget* parent = nullptr);

    BlankColumnGrid& Grid() { return grid; }
};
