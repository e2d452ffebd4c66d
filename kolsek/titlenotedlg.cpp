/*
 * Builds the modeless window for editing title notes and ties it to TitleNoteGrid, which holds the
 * logic. The constructor makes the controls by id and arranges them beside the list; Open rereads
 * the notes, starts the grid and brings the window forward. Focus changes are followed for the
 * whole application, because clicks on the figure happen outside this window.
 */
#include "kolsek/titlenotedlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/sectiontexts.h"
#include "resources/testdialogtexts.h"

// The holder base comes first so that `grid` is built before GridDialog is handed it.
CTitleNoteDlg::CTitleNoteDlg(SectionState& state, MessageSink& sink, std::function<void()> changed,
                             QWidget* parent)
    : TitleNoteModelHolder(state, sink), GridDialog(grid, parent) {
    const TitleNoteDialogTexts& t = kTitleNoteTexts;
    setWindowTitle(ToQString(t.caption));
    setModal(false);
    grid.SetChangedNotice(std::move(changed));

    auto* fields = new QFormLayout;
    auto* text = MakeCombo(noteid::kText);
    text->setEditable(true);
    // The text combo taking the focus ends a placing or dragging mode, so the
    // list shows what the clicks on the figure did.
    connect(qApp, &QApplication::focusChanged, this, [this, text](QWidget*, QWidget* now) {
        // An editable combo contains a line edit of its own, so either widget may be the one
        // reported. `now` is null when focus leaves the application, hence the first test.
        if (now && (now == text || now == text->lineEdit())) Run([this] { grid.ListUpdate(); });
    });
    fields->addRow(MakeLabel(t.text), text);
    fields->addRow(MakeLabel(t.font), MakeCombo(noteid::kFont));
    auto* current = MakeEdit(noteid::kCurrentNo);
    current->setReadOnly(true);
    fields->addRow(MakeLabel(t.currentNo), current);
    // These edits get no place in a layout and are hidden so they do not cover other controls.
    for (const int id : {noteid::kX, noteid::kZ, noteid::kSpacer}) MakeEdit(id)->hide();

    auto* place = new QFormLayout;
    place->addRow(MakeButton(noteid::kAdd, t.add), MakeLabel(t.addHint));
    place->addRow(MakeButton(noteid::kPosition, t.position), MakeLabel(t.positionHint));
    auto* rows = new QHBoxLayout;
    rows->addWidget(MakeButton(noteid::kRefresh, t.refresh));
    rows->addWidget(MakeButton(noteid::kUp, t.up));
    rows->addWidget(MakeButton(noteid::kDown, t.down));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addLayout(place);
    side->addLayout(rows);
    LayOutListAndSide(side, false);
    SetButtonText(gridid::kDelete, kTextDeleteButton);
}

// Reload comes before Start, so a window shown again begins with the notes as they are now, not as
// they were when it was last open.
void CTitleNoteDlg::Open(const GridOptions& options) {
    grid.Reload();
    Start(options);
    show();
    raise();
    activateWindow();
}
