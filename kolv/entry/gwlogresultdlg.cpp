/*
 * Lays out the window around a GwLogResultGrid: the list, and beside it the method radios, the
 * depth and result fields and a button for the data. The method number goes into the model before
 * Start, and Method() reads it back from there, so the dialog keeps no copy of its own.
 */
#include "kolv/entry/gwlogresultdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/testdialogtexts.h"

CGwLogResultDlg::CGwLogResultDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                                 int method, QWidget* parent)
    : GwLogResultModelHolder(tables, sink), GridDialog(grid, parent) {
    const GwLogResultTexts& t = kGwLogResultTexts;
    setWindowTitle(ToQString(t.caption));

    auto* methods = new QGroupBox(ToQString(t.methodGroup), this);
    auto* methodBox = new QHBoxLayout(methods);
    auto* radios = new QButtonGroup(this);
    // One index picks both the radio's id and its text, so the two arrays must keep the same
    // order. The shared button group lets only one of the three be checked.
    for (int m = 0; m < 3; ++m) {
        methodBox->addWidget(MakeRadio(gwresultid::kMethodRadios[m], t.methods[m], radios));
    }

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.topLabel), MakeEdit(gwresultid::kTop));
    fields->addRow(MakeLabel(t.bottomLabel), MakeEdit(gwresultid::kBottom));
    fields->addRow(MakeLabel(t.resultLabel));
    fields->addRow(MakeCombo(gwresultid::kResult));

    auto* side = new QVBoxLayout;
    side->addWidget(methods);
    side->addLayout(fields);
    side->addWidget(MakeButton(gwresultid::kDataButton, t.dataButton));
    LayOutListAndSide(side);
    SetButtonText(gridid::kDelete, t.deleteButton);

    grid.SetMethod(method);
    Start(options);
}
