#pragma once
// The sample dialog (template 146): the window of SampleGrid.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/samplegrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct SampleModelHolder {
    SampleModelHolder(LogTables& tables, MessageSink& sink, std::filesystem::path sitMasterPath)
        : grid(tables, sink, SystemPointerCounter(), std::move(sitMasterPath)) {}
    SampleGrid grid;
};

class CSampleDlg : private SampleModelHolder, public GridDialog {
public:
    // On OK the dialog has written SampleTable.
    CSampleDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
               std::filesystem::path sitMasterPath, QWidget* parent = nullptr);

    SampleGrid& Grid() { return grid; }
};
