#pragma once
// The relative density and consistency dialog (template 202): the window of
// RelDensityGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/reldensitygrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct RelDensityModelHolder {
    RelDensityModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    RelDensityGrid grid;
};

class CRelDensityDlg : private RelDensityModelHolder, public GridDialog {
public:
    // On OK the dialog has written RelDensityTable.
    CRelDensityDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                   QWidget* parent = nullptr);

    RelDensityGrid& Grid() { return grid; }
};
