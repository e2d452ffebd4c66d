#pragma once
// The observation-notes dialog (template 141): the window of ObservationNoteGrid.

#include <filesystem>

#include "platform/griddialog.h"
#include "kolv/entry/model/observationnotegrid.h"

// Holds the model so that it exists before the window that mirrors it.
struct ObservationNoteModelHolder {
    ObservationNoteModelHolder(LogTables& tables, MessageSink& sink, std::filesystem::path kijPath)
        : grid(tables, sink, SystemPointerCounter(), std::move(kijPath)) {}
    ObservationNoteGrid grid;
};

class CObservationNoteDlg : private ObservationNoteModelHolder, public GridDialog {
public:
    // On OK the dialog has written ObservationTable.
    CObservationNoteDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                        std::filesystem::path kijMasterPath, QWidget* parent = nullptr);

    ObservationNoteGrid& Grid() { return grid; }
};
