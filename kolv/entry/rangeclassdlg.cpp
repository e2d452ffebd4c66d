/*
 * Builds one window that serves several kinds of depth-range tables. The mode goes to the grid
 * model, which supplies the caption, while the layout of the controls is the same for each mode.
 */
#include "kolv/entry/rangeclassdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/descriptivetexts.h"

CRangeClassDlg::CRangeClassDlg(int mode, LogTables& tables, MessageSink& sink,
                               const GridOptions& options, std::filesystem::path masterPath,
                               QWidget* parent)
    : RangeClassModelHolder(mode, tables, sink, std::move(masterPath)), GridDialog(grid, parent) {
    const RangeClassTexts& t = kRangeClassTexts;
    // The caption depends on the mode and is asked of the model, which is already complete here
    // because its holder is the first base.
    setWindowTitle(ToQString(grid.Caption()));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.topLabel), MakeEdit(rangeclassid::kTop));
    fields->addRow(MakeLabel(t.bottomLabel), MakeEdit(rangeclassid::kBottom));
    // The label starts empty but carries an id, so its text can be set later.
    fields->addRow(MakeLabel("", rangeclassid::kClassLabel), MakeCombo(rangeclassid::kClass));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(MakeLabel(t.copyBottom[0]));
    side->addWidget(MakeLabel(t.copyBottom[1]));
    side->addWidget(MakeCheck(rangeclassid::kCopyBottom, t.copyBottom[2]));
    side->addWidget(MakeEdit(rangeclassid::kMode));
    LayOutListAndSide(side);

    Start(options);
}
