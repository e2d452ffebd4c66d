/*
 * Builds the free-note window: the area height with its unit, three lines of explanation and a
 * hidden edit, beside the list of the FreeNoteGrid.
 */
#include "kolv/entry/freenotedlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/testdialogtexts.h"

CFreeNoteDlg::CFreeNoteDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                           QWidget* parent)
    : FreeNoteModelHolder(tables, sink), GridDialog(grid, parent) {
    const FreeNoteTexts& t = kFreeNoteTexts;
    setWindowTitle(ToQString(t.caption));

    auto* area = new QHBoxLayout;
    area->addWidget(MakeLabel(t.areaLabel));
    area->addWidget(MakeEdit(freenoteid::kAreaHeight));
    area->addWidget(MakeLabel(t.areaUnit));

    auto* side = new QVBoxLayout;
    side->addLayout(area);
    side->addWidget(MakeLabel(t.pageNote));
    side->addWidget(MakeLabel(t.positionNote));
    side->addWidget(MakeLabel(t.positionNote2));
    // Takes the focus after a delete; it has no role of its own.
    QLineEdit* focusAfterDelete = MakeEdit(freenoteid::kFocusAfterDelete);
    // The control has to exist under its id but not be seen; a hidden widget takes up no room in
    // the layout.
    focusAfterDelete->setVisible(false);
    side->addWidget(focusAfterDelete);
    // The other dialogs here leave the second argument at its default.
    LayOutListAndSide(side, false);

    Start(options);
}
