#pragma once
// The log placement dialog (template 145): the window of PlacementGrid.

#include "kolsek/core/placementgrid.h"
#include "platform/griddialog.h"

struct PlacementModelHolder {
    PlacementModelHolder(SectionState& state, MessageSink& sink)
        : grid(state, sink, SystemPointerCounter()) {}
    PlacementGrid grid;
};

class CLogPlacementDlg : private PlacementModelHolder, public GridDialog {
public:
    // The section options of `state.Line` are shown; on OK the boring table
    // holds the placed rows and Grid().StoreSectionOptions gives the options.
    CLogPlacementDlg(SectionState& state, MessageSink& sink, const GridOptions& options,
                     QWidget* parent = nullptr);

    PlacementGrid& Grid() { return grid; }
};
