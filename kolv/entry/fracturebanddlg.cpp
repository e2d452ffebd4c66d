/*
 * Builds the fracture band window: a small grid for the top and bottom depths, then the zone and
 * two line checks, beside the list of the FractureBandGrid. Only the grid options come in from the
 * caller, and the result is the table written on OK.
 */
#include "kolv/entry/fracturebanddlg.h"

#include <QGridLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/testdialogtexts.h"

CFractureBandDlg::CFractureBandDlg(LogTables& tables, MessageSink& sink,
                                   const GridOptions& options, QWidget* parent)
    : FractureBandModelHolder(tables, sink), GridDialog(grid, parent) {
    const FractureBandTexts& t = kFractureBandTexts;
    setWindowTitle(ToQString(t.caption));

    // Top and bottom form two rows with the same columns: label, depth, line check, show check.
    // Both rows use the same two check texts, so only the ids tell the top controls from the
    // bottom ones.
    auto* depths = new QGridLayout;
    depths->addWidget(MakeLabel(t.topLabel), 0, 0);
    depths->addWidget(MakeEdit(fractureid::kTop), 0, 1);
    depths->addWidget(MakeCheck(fractureid::kTopLine, t.lineAtDepth), 0, 2);
    depths->addWidget(MakeCheck(fractureid::kTopShown, t.showDepth), 0, 3);
    depths->addWidget(MakeLabel(t.bottomLabel), 1, 0);
    depths->addWidget(MakeEdit(fractureid::kBottom), 1, 1);
    depths->addWidget(MakeCheck(fractureid::kBottomLine, t.lineAtDepth), 1, 2);
    depths->addWidget(MakeCheck(fractureid::kBottomShown, t.showDepth), 1, 3);

    auto* side = new QVBoxLayout;
    side->addLayout(depths);
    side->addWidget(MakeLabel(t.zoneLabel));
    side->addWidget(MakeCombo(fractureid::kZone));
    // Separate from the line checks beside the depths: these two have ids and texts of their own.
    side->addWidget(MakeCheck(fractureid::kUpperLine, t.upperLine));
    side->addWidget(MakeCheck(fractureid::kLowerLine, t.lowerLine));
    LayOutListAndSide(side);

    Start(options);
}
