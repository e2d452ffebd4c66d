/*
 * Builds the core length and RQD window: one column of fields and checks, and below it a box for
 * where the values are printed. The placement is a setting of the whole table, passed in by the
 * caller and read back through ValuePlacement(). One check is created but kept out of use through
 * the grid's form, which holds the hidden and enabled states by control id.
 */
#include "kolv/entry/corerqddlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/dialogtexts.h"

CCoreRqdDlg::CCoreRqdDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                         int valuePlacement, QWidget* parent)
    : CoreRqdModelHolder(tables, sink), GridDialog(grid, parent) {
    const CoreRqdTexts& t = kCoreRqdTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(corerqdid::kDepth));
    fields->addRow(MakeCheck(corerqdid::kAutoDepth, t.autoDepth));
    fields->addRow(MakeLabel(t.lengthLabel), MakeEdit(corerqdid::kLength));
    fields->addRow(MakeCheck(corerqdid::kPlotAtDepth, t.plotAtDepth));
    fields->addRow(MakeCheck(corerqdid::kNoJoin, kTextNoJoinPrevious));
    fields->addRow(MakeLabel(t.rqdLabel), MakeEdit(corerqdid::kRqd));
    fields->addRow(MakeCheck(corerqdid::kLineBackTop, t.lineBackTop));
    fields->addRow(MakeCheck(corerqdid::kLineBackBottom, t.lineBackBottom));
    // Created although the user never sees it, so that the id has a control; its state is set near
    // the end of the constructor.
    fields->addRow(MakeCheck(corerqdid::kShowValue, t.showValue));

    auto* place = new QGroupBox(ToQString(t.valuePlaceGroup), this);
    auto* placeBox = new QVBoxLayout(place);
    auto* radios = new QButtonGroup(this);
    placeBox->addWidget(MakeRadio(corerqdid::kPlaceAuto, t.placeAuto, radios));
    placeBox->addWidget(MakeRadio(corerqdid::kPlaceFixed, t.placeFixed, radios));
    // The four notes share one line under the radios, in the order length, its position, RQD, its
    // position.
    auto* notes = new QHBoxLayout;
    notes->addWidget(MakeLabel(t.lengthNote));
    notes->addWidget(MakeLabel(t.lengthNoteLeft));
    notes->addWidget(MakeLabel(t.rqdNote));
    notes->addWidget(MakeLabel(t.rqdNoteCentre));
    placeBox->addLayout(notes);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(place);
    LayOutListAndSide(right);

    // Takes 0 for automatic or 1 for fixed inside the graph, the two choices of the radios above.
    grid.SetValuePlacement(valuePlacement);
    // The value check stays hidden and disabled.
    grid.Form().hidden[corerqdid::kShowValue] = true;
    // Hidden and enabled are separate states of the form, so both are set, and before Start.
    grid.Form().Enable(corerqdid::kShowValue, false);
    Start(options);
}
