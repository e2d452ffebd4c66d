#pragma once
// The mini-ram sounding dialog (template 158): the window of MiniRamGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/miniramgrid.h"

struct MiniRamModelHolder {
    MiniRamModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    MiniRamGrid grid;
};

class CMiniRamDlg : private MiniRamModelHolder, public GridDialog {
public:
    // `graphDisplay`: title item 99 as a number. On OK the dialog has written
    // MiniRamTable; GraphDisplay() is to go back to item 99.
    CMiniRamDlg(LogTables& tables, MessageSink& sink, const GridOptions& options, int graphDisplay,
                QWidget* parent = nullptr);

    int GraphDisplay() const { return grid.GraphDisplay(); }
    MiniRamGrid& Grid() { return grid; }
};
