#pragma once
// The core length and RQD dialog (template 190): the window of CoreRqdGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/corerqdgrid.h"

struct CoreRqdModelHolder {
    CoreRqdModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    CoreRqdGrid grid;
};

class CCoreRqdDlg : private CoreRqdModelHolder, public GridDialog {
public:
    // `valuePlacement`: title item 98 as a number (0 automatic, 1 fixed inside
    // the graph). On OK the dialog has written CoreRqdTable.
    CCoreRqdDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                int valuePlacement, QWidget* parent = nullptr);

    int ValuePlacement() const { return grid.ValuePlacement(); }
    CoreRqdGrid& Grid() { return grid; }
};
