#pragma once
// The casing dialog (template 175): the window of CasingGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/casinggrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct CasingModelHolder {
    CasingModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    CasingGrid grid;
};

class CCasingDlg : private CasingModelHolder, public GridDialog {
public:
    // `showBlindText`: title item 101 as a number. On OK the dialog has
    // written CasingTable; ShowBlindText() is to go back to item 101.
    CCasingDlg(LogTables& tables, MessageSink& sink, const GridOptions& options, int showBlindText,
               QWidget* parent = nullptr);

    int ShowBlindText() const { return grid.ShowBlindText(); }
    CasingGrid& Grid() { return grid; }
};
