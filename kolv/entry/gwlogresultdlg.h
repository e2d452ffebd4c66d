#pragma once
// The groundwater logging result dialog (template 195): the window of GwLogResultGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/gwlogresultgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct GwLogResultModelHolder {
    GwLogResultModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    GwLogResultGrid grid;
};

class CGwLogResultDlg : private GwLogResultModelHolder, public GridDialog {
public:
    // `method`: title item 80 as a number. On OK the dialog has written
    // LoggingResultTable; Method() is to go back to item 80.
    CGwLogResultDlg(LogTables& tables, MessageSink& sink, const GridOptions& options, int method,
                    QWidget* parent = nullptr);

    int Method() const { return grid.Method(); }
    GwLogResultGrid& Grid() { return grid; }
};
