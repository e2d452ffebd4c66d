/*
 * Builds the window around the sheet-size grid model, from top to bottom: the fields of one sheet,
 * the edit buttons, then the list with its move and import buttons. The constructor makes the
 * fields and buttons by id and places them through nested layouts. Start is called last, when the
 * controls are made and laid out.
 */
#include "kolmark/sheetsizedlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/labeltexts.h"
#include "resources/dialogtexts.h"

// SheetSizeModelHolder is the first base, so grid is already constructed when GridDialog receives
// it. With the bases in the other order, GridDialog would be handed a model that does not exist
// yet.
CSheetSizeDlg::CSheetSizeDlg(LabelSetup& setup, LabelKind mode, MessageSink& sink,
                             const GridOptions& options, QWidget* parent)
    : SheetSizeModelHolder(setup, mode, sink), GridDialog(grid, parent) {
    const SheetSizeDialogTexts& t = kSheetSizeTexts;
    setWindowTitle(ToQString(mode == kJarLabels ? t.jarCaption : t.boxCaption));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(MakeLabel(t.name));
    nameRow->addWidget(MakeEdit(sheetid::kName), 1);

    // One group per pair of numbers: (down or top, across or left).
    auto* pairs = new QHBoxLayout;
    struct Pair {
        const char* group;
        const char* first;
        int firstId;
        const char* second;
        int secondId;
    };
    // In each group the first caption and id go to row 0 and the second to row 1, so the pitch
    // group shows the vertical pitch above the horizontal one. Nothing checks that an id belongs
    // to the caption beside it.
    const Pair groups[] = {
        {t.marginGroup, t.top, sheetid::kTopMargin, t.left, sheetid::kLeftMargin},
        {t.pitchGroup, t.down, sheetid::kVerticalPitch, t.across, sheetid::kHorizontalPitch},
        {t.sizeGroup, t.down, sheetid::kHeight, t.across, sheetid::kWidth},
        {t.countGroup, t.down, sheetid::kRows, t.across, sheetid::kColumns},
    };
    for (const Pair& pair : groups) {
        auto* box = new QGroupBox(ToQString(pair.group), this);
        auto* form = new QGridLayout(box);
        form->addWidget(MakeLabel(pair.first), 0, 0);
        form->addWidget(MakeEdit(pair.firstId), 0, 1);
        form->addWidget(MakeLabel(pair.second), 1, 0);
        form->addWidget(MakeEdit(pair.secondId), 1, 1);
        pairs->addWidget(box);
    }
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(MakeLabel(t.total));
    QLineEdit* total = MakeEdit(sheetid::kTotal);
    total->setReadOnly(true);
    totalRow->addWidget(total);
    totalRow->addStretch();

    auto* edits = new QHBoxLayout;
    edits->addWidget(MakeButton(gridid::kAdd, t.add));
    edits->addWidget(MakeButton(gridid::kOverwrite, t.overwrite));
    edits->addWidget(MakeButton(gridid::kDelete, t.remove));
    // This label starts empty but has an id like the fields, and its stretch gives it the width
    // the three buttons leave.
    edits->addWidget(MakeLabel("", sheetid::kInstruction), 1);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ListView(), 1);
    auto* moves = new QVBoxLayout;
    // The two move captions come from the jar data texts, so rewording them there changes this
    // dialog too.
    moves->addWidget(MakeButton(sheetid::kUp, kJarDataTexts.up));
    moves->addWidget(MakeButton(sheetid::kDown, kJarDataTexts.down));
    moves->addStretch();
    moves->addWidget(MakeButton(sheetid::kImportOld, t.importOld));
    listRow->addLayout(moves);

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(MakeButton(gridid::kOk, kTextOkButton));
    closing->addWidget(MakeButton(gridid::kCancel, kTextCancelButton));

    auto* all = new QVBoxLayout(this);
    all->addLayout(nameRow);
    all->addLayout(pairs);
    all->addLayout(totalRow);
    all->addLayout(edits);
    all->addLayout(listRow, 1);
    all->addLayout(closing);
    Start(options);
}
