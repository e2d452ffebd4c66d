#pragma once
// The daily water level dialog (template 193): the window of DailyWaterLevelGrid.

#include "platform/griddialog.h"
#include "kolv/entry/model/dailywaterlevelgrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct DailyWaterLevelModelHolder {
    DailyWaterLevelModelHolder(LogTables& tables, MessageSink& sink)
        : grid(tables, sink, SystemPointerCounter()) {}
    DailyWaterLevelGrid grid;
};

class CDailyWaterLevelDlg : private DailyWaterLevelModelHolder, public GridDialog {
public:
    // On OK the dialog has written DailyWaterLevelTable.
    CDailyWaterLevelDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                        QWidget* parent = nullptr);

    DailyWaterLevelGrid& Grid() { return grid; }
};
