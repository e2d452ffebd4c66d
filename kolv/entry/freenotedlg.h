#pragma once
// The free-note dialog (template 156): the window of FreeNoteGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/freenotegrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct FreeNoteModelHolder {
    FreeNoteModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    FreeNoteGrid grid;
};

class CFreeNoteDlg : private FreeNoteModelHolder, public GridDialog {
public:
    // On OK the dialog has written FreeNoteTable, its header row included.
    CFreeNoteDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                 QWidget* parent = nullptr);

    FreeNoteGrid& Grid() { return grid; }
};
