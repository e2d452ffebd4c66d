#pragma once
// The core recovery dialog (template 189): the window of CoreRecoveryGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/corerecoverygrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct CoreRecoveryModelHolder {
    CoreRecoveryModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    CoreRecoveryGrid grid;
};

class CCoreRecoveryDlg : private CoreRecoveryModelHolder, public GridDialog {
public:
    // `valuesAtRightEdge`: title item 97 as a number. On OK the dialog has
    // written CoreRecoveryTable; ValuesAtRightEdge() is to go back to item 97.
    CCoreRecoveryDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                     int valuesAtRightEdge, QWidget* parent = nullptr);

    int ValuesAtRightEdge() const { return grid.ValuesAtRightEdge(); }
    CoreRecoveryGrid& Grid() { return grid; }
};
