#pragma once
// The fracture band dialog (template 132): the window of FractureBandGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/fracturebandgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct FractureBandModelHolder {
    FractureBandModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    FractureBandGrid grid;
};

class CFractureBandDlg : private FractureBandModelHolder, public GridDialog {
public:
    // On OK the dialog has written FractureBandTable.
    CFractureBandDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                     QWidget* parent = nullptr);

    FractureBandGrid& Grid() { return grid; }
};
