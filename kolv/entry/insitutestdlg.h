#pragma once
// The in-situ test dialog (template 144): the window of InsituTestGrid.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/insitutestgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct InsituTestModelHolder {
    InsituTestModelHolder(LogTables& tables, MessageSink& sink, std::filesystem::path genMaster,
                          std::filesystem::path ge2Master)
        : grid(tables, sink, SystemPointerCounter(), std::move(genMaster), std::move(ge2Master)) {}
    InsituTestGrid grid;
};

class CInsituTestDlg : private InsituTestModelHolder, public GridDialog {
public:
    // On OK the dialog has written InsituTestTable.
    CInsituTestDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                   std::filesystem::path genMaster, std::filesystem::path ge2Master,
                   QWidget* parent = nullptr);

    InsituTestGrid& Grid() { return grid; }
};
