/*
 * Builds the window for water levels. The constructor lays out the level, date and note with their
 * show checks, the three label positions and the two buttons that move a row, then starts the
 * dialog on the grid model, which keeps the row order.
 */
#include "kolv/entry/waterleveldlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/layerdialogtexts.h"

CWaterLevelDlg::CWaterLevelDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                               QWidget* parent)
    : WaterLevelModelHolder(tables, sink), GridDialog(grid, parent) {
    const WaterLevelTexts& t = kWaterLevelTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(t.levelLabel), 0, 0);
    fields->addWidget(MakeEdit(waterid::kLevel), 0, 1);
    fields->addWidget(MakeLabel(t.metreUnit), 0, 2);
    fields->addWidget(MakeCheck(waterid::kShowLevel, t.show), 1, 1);
    fields->addWidget(MakeLabel(t.dateLabel), 2, 0);
    fields->addWidget(MakeEdit(waterid::kDate), 2, 1);
    fields->addWidget(MakeLabel(t.dateHint), 2, 2);
    fields->addWidget(MakeCheck(waterid::kShowDate, t.show), 3, 1);
    fields->addWidget(MakeLabel(t.noteLabel), 4, 0);
    // The combo box spans columns 1 and 2, using the width that the unit and the date hint take in
    // the rows above.
    fields->addWidget(MakeCombo(waterid::kNote), 4, 1, 1, 2);

    auto* positions = new QGroupBox(ToQString(t.positionGroup), this);
    auto* positionColumn = new QVBoxLayout(positions);
    auto* group = new QButtonGroup(this);
    // k selects both the control id and the caption, so both arrays need at least three elements
    // in the same order.
    for (int k = 0; k < 3; ++k) {
        positionColumn->addWidget(MakeRadio(gridid::kPositionRadios[k], t.positions[k], group));
    }

    auto* moves = new QHBoxLayout;
    moves->addWidget(MakeButton(waterid::kMoveUp, t.moveUp));
    moves->addWidget(MakeButton(waterid::kMoveDown, t.moveDown));

    auto* side = new QVBoxLayout;
    side->addWidget(MakeLabel(t.levelHint));
    side->addLayout(fields);
    side->addWidget(positions);
    side->addLayout(moves);
    LayOutListAndSide(side);
    // Control returns a general type, and the cast to QPushButton is unchecked: kDelete must
    // already name an existing push button.
    static_cast<QPushButton*>(Control(gridid::kDelete))->setText(ToQString(t.deleteButton));

    Start(options);
}
