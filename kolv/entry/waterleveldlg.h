#pragma once
// The water level dialog (template 174): the window of WaterLevelGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/waterlevelgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct WaterLevelModelHolder {
    WaterLevelModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    WaterLevelGrid grid;
};

class CWaterLevelDlg : private WaterLevelModelHolder, public GridDialog {
public:
    // On OK the dialog has written WaterLevelTable.
    CWaterLevelDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                   QWidget* parent = nullptr);

    WaterLevelGrid& Grid() { return grid; }
};
