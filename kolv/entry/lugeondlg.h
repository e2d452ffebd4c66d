#pragma once
// The Lugeon test dialog (template 203): the window of LugeonGrid. Its "PQ
// data" button runs the P-Q data dialog on the test in the fields.

#include "platform/griddialog.h"
#include "kolv/entry/model/lugeongrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct LugeonModelHolder {
    LugeonModelHolder(LogTables& tables, MessageSink& sink, LugeonGrid::PqRunner runPq)
        : grid(tables, sink, SystemPointerCounter(), std::move(runPq)) {}
    LugeonGrid grid;
};

class CLugeonDlg : private LugeonModelHolder, public GridDialog {
public:
    // `definitionPressure`: the settings' Lugeon definition pressure, for the
    // P-Q graph. On OK the dialog has written LugeonTable.
    CLugeonDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
               double definitionPressure, QWidget* parent = nullptr);

    LugeonGrid& Grid() { return grid; }
};
