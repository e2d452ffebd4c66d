/*
 * Lays out the window around an InsituTestGrid: the list, and beside it the depths, two notes with
 * phrase lists, the pattern and symbol combos and the position radios. The controls are made by id
 * and arranged in nested layouts, which LayOutListAndSide joins to the list. Both master paths are
 * moved into the model while the bases are built, and Start comes last, when the controls exist.
 */
#include "kolv/entry/insitutestdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/testdialogtexts.h"

CInsituTestDlg::CInsituTestDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                               std::filesystem::path genMaster, std::filesystem::path ge2Master,
                               QWidget* parent)
    : InsituTestModelHolder(tables, sink, std::move(genMaster), std::move(ge2Master)),
      GridDialog(grid, parent) {
    const InsituTestTexts& t = kInsituTestTexts;
    setWindowTitle(ToQString(t.caption));

    // Rows 0 and 1 mirror each other for top and bottom: edit in column 2, line checks in columns
    // 4 and 5. The texts repeat, so only the ids tell the two rows' controls apart. The extra
    // check for showing the bottom sits on row 2 under the bottom edit.
    auto* depths = new QGridLayout;
    depths->addWidget(MakeLabel(t.depthLabel), 0, 0);
    depths->addWidget(MakeLabel(t.topUnit), 0, 1);
    depths->addWidget(MakeEdit(insituid::kTop), 0, 2);
    depths->addWidget(MakeLabel(t.depthLineGroup), 0, 3);
    depths->addWidget(MakeCheck(insituid::kTopDepthLine, t.inDepthColumn), 0, 4);
    depths->addWidget(MakeCheck(insituid::kTopNoteLine, t.inNoteColumn), 0, 5);
    depths->addWidget(MakeLabel(t.depthLabel), 1, 0);
    depths->addWidget(MakeLabel(t.bottomUnit), 1, 1);
    depths->addWidget(MakeEdit(insituid::kBottom), 1, 2);
    depths->addWidget(MakeLabel(t.depthLineGroup), 1, 3);
    depths->addWidget(MakeCheck(insituid::kBottomDepthLine, t.inDepthColumn), 1, 4);
    depths->addWidget(MakeCheck(insituid::kBottomNoteLine, t.inNoteColumn), 1, 5);
    depths->addWidget(MakeCheck(insituid::kBottomShown, t.showBottom), 2, 2);

    // Two blocks side by side, note 1 in columns 0 and 1, note 2 in columns 2 and 3. The edit and
    // the phrase list span both columns of their block.
    auto* notes = new QGridLayout;
    notes->addWidget(MakeLabel(t.note1Label), 0, 0);
    notes->addWidget(MakeLabel(t.note1Role), 0, 1);
    notes->addWidget(MakeEdit(insituid::kNote1), 1, 0, 1, 2);
    notes->addWidget(MakeListBox(insituid::kNote1Phrases), 2, 0, 1, 2);
    notes->addWidget(MakeLabel(t.note2Label), 0, 2);
    notes->addWidget(MakeLabel(t.note2Role), 0, 3);
    notes->addWidget(MakeEdit(insituid::kNote2), 1, 2, 1, 2);
    notes->addWidget(MakeListBox(insituid::kNote2Phrases), 2, 2, 1, 2);

    auto* marks = new QHBoxLayout;
    marks->addWidget(MakeLabel(t.patternLabel));
    QComboBox* pattern = MakeCombo(insituid::kPattern);
    pattern->setEditable(false);  // a drop-down list: only its items
    marks->addWidget(pattern);
    marks->addWidget(MakeLabel(t.symbolLabel));
    marks->addWidget(MakeCombo(insituid::kSymbol));

    auto* place = new QGroupBox(ToQString(t.positionGroup), this);
    auto* placeBox = new QHBoxLayout(place);
    auto* radios = new QButtonGroup(this);
    // The index pairs a radio's id with its text, so both arrays must share one order; the button
    // group makes the three exclusive.
    for (int p = 0; p < 3; ++p) {
        placeBox->addWidget(MakeRadio(insituid::kPositionRadios[p], t.positions[p], radios));
    }

    auto* side = new QVBoxLayout;
    side->addLayout(depths);
    side->addLayout(notes);
    side->addLayout(marks);
    side->addWidget(place);
    LayOutListAndSide(side);

    Start(options);
}
