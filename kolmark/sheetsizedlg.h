#pragma once
// The sheet-size dialog (template 130): the window of SheetSizeGrid, titled
// by its kind. The fields of the sheet in use stand above the list of the
// registered sheets, so the add and overwrite buttons point down into it.

#include "kolmark/core/sheetsizegrid.h"
#include "platform/griddialog.h"

struct SheetSizeModelHolder {
    SheetSizeModelHolder(LabelSetup& setup, LabelKind mode, MessageSink& sink)
        : grid(setup, mode, sink, SystemPointerCounter()) {}
    SheetSizeGrid grid;
};

class CSheetSizeDlg : private SheetSizeModelHolder, public GridDialog {
public:
    CSheetSizeDlg(LabelSetup& setup, LabelKind mode, MessageSink& sink, const GridOptions& options,
                  QWidget* parent = nullptr);
    SheetSizeGrid& Grid() { return grid; }
};
