/*
 * Builds the window for density and consistency by depth. The constructor lays out one depth field
 * and two combo boxes, adds the hint lines below them and starts the dialog on the grid model.
 */
#include "kolv/entry/reldensitydlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/descriptivetexts.h"

CRelDensityDlg::CRelDensityDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                               QWidget* parent)
    : RelDensityModelHolder(tables, sink), GridDialog(grid, parent) {
    const RelDensityTexts& t = kRelDensityTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(t.depthLabel), 0, 0);
    fields->addWidget(MakeEdit(reldensityid::kDepth), 0, 1);
    fields->addWidget(MakeLabel(t.metreUnit), 0, 2);
    fields->addWidget(MakeLabel(t.densityLabel), 1, 0);
    fields->addWidget(MakeCombo(reldensityid::kDensity), 1, 1);
    fields->addWidget(MakeLabel(t.consistencyLabel), 2, 0);
    fields->addWidget(MakeCombo(reldensityid::kConsistency), 2, 1);

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    // One label is made for each element of the hint array, in array order, so a line added to the
    // texts needs no change here.
    for (const char* hint : t.hint) side->addWidget(MakeLabel(hint));
    LayOutListAndSide(side);

    Start(options);
}
