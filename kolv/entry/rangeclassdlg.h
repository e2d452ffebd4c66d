#pragma once
// The depth-range class dialog (template 176): the window of RangeClassGrid
// in one of its four modes.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/rangeclassgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct RangeClassModelHolder {
    RangeClassModelHolder(int mode, LogTables& tables, MessageSink& sink,
                          std::filesystem::path masterPath)
        : grid(mode, tables, sink, SystemPointerCounter(), std::move(masterPath)) {}
    RangeClassGrid grid;
};

class CRangeClassDlg : private RangeClassModelHolder, public GridDialog {
public:
    // `mode`: 0 geological age, 1 rock body, 2 fracture degree, 3 instruments.
    // On OK the dialog has written the mode's table.
    CRangeClassDlg(int mode, LogTables& tables, MessageSink& sink, const GridOptions& options,
                   std::filesystem::path masterPath, QWidget* parent = nullptr);

    RangeClassGrid& Grid() { return grid; }
};
