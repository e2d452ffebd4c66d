/*
 * Builds the daily water level window: labelled fields, then a check and a line of plain text,
 * beside the list of the DailyWaterLevelGrid. It exchanges no setting with the caller apart from
 * the grid options, so nothing is put into the model before Start.
 */
#include "kolv/entry/dailywaterleveldlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/layerdialogtexts.h"

CDailyWaterLevelDlg::CDailyWaterLevelDlg(LogTables& tables, MessageSink& sink,
                                         const GridOptions& options, QWidget* parent)
    : DailyWaterLevelModelHolder(tables, sink), GridDialog(grid, parent) {
    using namespace dailyid;
    const DailyWaterLevelTexts& t = kDailyWaterLevelTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    // The unqualified ids come from dailyid. The kCasing below is a control of this dialog, not
    // the command number of the same name in datacmd.
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(kDepth));
    fields->addRow(MakeLabel(t.dateLabel), MakeEdit(kDate));
    fields->addRow(MakeLabel(t.beforeLabel), MakeEdit(kBefore));
    fields->addRow(MakeLabel(t.afterLabel), MakeEdit(kAfter));
    fields->addRow(MakeLabel(t.noteLabel), MakeCombo(kNote));
    fields->addRow(MakeLabel(t.casingLabel), MakeEdit(kCasing));
    fields->addRow(MakeLabel(t.yearLabel), MakeCombo(kYear));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(MakeCheck(kDashed, t.dashed));
    side->addWidget(MakeLabel(t.notPrinted));
    LayOutListAndSide(side);

    Start(options);
}
