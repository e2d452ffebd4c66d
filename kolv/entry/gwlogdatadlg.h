#pragma once
// The groundwater logging data dialog (template 197): the window of GwLogDataGrid.

#include <string>

#include "platform/griddialog.h"
#include "kolv/entry/model/gwlogdatagrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct GwLogDataModelHolder {
    GwLogDataModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    GwLogDataGrid grid;
};

class CGwLogDataDlg : private GwLogDataModelHolder, public GridDialog {
public:
    // The four texts are title items 70 to 73. On OK the dialog has written
    // LoggingDataTable, and the texts are to go back to their items.
    CGwLogDataDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                  std::string timeSuffix, std::string scaleMin, std::string scaleMax,
                  std::string times, QWidget* parent = nullptr);

    GwLogDataGrid& Grid() { return grid; }
};
