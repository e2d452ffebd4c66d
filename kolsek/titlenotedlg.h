#pragma once
// The title-notes editor (template 135): the modeless window of TitleNoteGrid.
// The frame keeps it for the whole run and shows it again on demand.

#include "kolsek/core/titlenotegrid.h"
#include "platform/griddialog.h"

struct TitleNoteModelHolder {
    TitleNoteModelHolder(SectionState& state, MessageSink& sink)
        : grid(state, sink, SystemPointerCounter()) {}
    TitleNoteGrid grid;
};

class CTitleNoteDlg : private TitleNoteModelHolder, public GridDialog {
public:
    // `changed` runs after every change of the notes (the view repaints).
    CTitleNoteDlg(SectionState& state, MessageSink& sink, std::function<void()> changed,
                  QWidget* parent);

    // Lists the notes afresh and shows the window.
    void Open(const GridOptions& options);
    TitleNoteGrid& Grid() { return grid; }
};
