/*
 * Builds the window for samples taken over a depth range. The constructor lays out the fields, the
 * choice between undisturbed and disturbed, and the tests with their list, then adjusts the delete
 * button and starts the dialog on the grid model.
 */
#include "kolv/entry/sampledlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/layerdialogtexts.h"

CSampleDlg::CSampleDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                       std::filesystem::path sitMasterPath, QWidget* parent)
    : SampleModelHolder(tables, sink, std::move(sitMasterPath)), GridDialog(grid, parent) {
    const SampleTexts& t = kSampleTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(t.topLabel), 0, 0);
    fields->addWidget(MakeEdit(sampleid::kTop), 0, 1);
    fields->addWidget(MakeCheck(sampleid::kTopLine, t.topLine), 0, 2);
    fields->addWidget(MakeLabel(t.bottomLabel), 1, 0);
    fields->addWidget(MakeEdit(sampleid::kBottom), 1, 1);
    fields->addWidget(MakeCheck(sampleid::kBottomLine, t.bottomLine), 1, 2);
    fields->addWidget(MakeLabel(t.numberLabel), 2, 0);
    fields->addWidget(MakeEdit(sampleid::kNumber), 2, 1);
    fields->addWidget(MakeLabel(t.methodLabel), 3, 0);
    fields->addWidget(MakeCombo(sampleid::kMethod), 3, 1);

    auto* radios = new QHBoxLayout;
    // The group makes the two radio buttons exclude each other; its parent is the dialog, which
    // deletes it.
    auto* group = new QButtonGroup(this);
    radios->addWidget(MakeRadio(sampleid::kUndisturbed, t.undisturbed, group));
    radios->addWidget(MakeRadio(sampleid::kDisturbed, t.disturbed, group));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addLayout(radios);
    side->addWidget(MakeLabel(t.testsLabel));
    side->addWidget(MakeEdit(sampleid::kTests));
    QListWidget* tests = MakeListBox(sampleid::kTestList);
    // Caps the list at 120 pixels so that it cannot stretch the side column; a longer list
    // scrolls.
    tests->setMaximumHeight(120);
    side->addWidget(tests);
    side->addWidget(MakeButton(sampleid::kCopyNValueDepths, t.copyNValueDepths));
    LayOutListAndSide(side);
    // The delete button is not made here but looked up by its id. The cast is unchecked, so the
    // control under kDelete must exist by now and be a QPushButton.
    static_cast<QPushButton*>(Control(gridid::kDelete))->setText(ToQString(t.deleteButton));

    Start(options);
}
