/*
 * Lays out the window around a MiniRamGrid: the list, and beside it the depth and value fields,
 * the choice of automatic depth step and the choice of showing the graph. The graph choice goes
 * into the model before Start, and GraphDisplay() reads it back from there.
 */
#include "kolv/entry/miniramdlg.h"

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

CMiniRamDlg::CMiniRamDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                         int graphDisplay, QWidget* parent)
    : MiniRamModelHolder(tables, sink), GridDialog(grid, parent) {
    const MiniRamTexts& t = kMiniRamTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(miniramid::kDepth));
    fields->addRow(MakeLabel(t.ndLabel), MakeEdit(miniramid::kNd));
    // With no label given, the form layout lets this edit span both columns.
    fields->addRow(MakeEdit(miniramid::kThird));
    fields->addRow(MakeLabel(kTextGraphPolyline),
                   MakeCheck(miniramid::kGraphBreak, kTextNoJoinPrevious));

    auto* step = new QGroupBox(ToQString(kTextAutoDepthStepGroup), this);
    auto* stepBox = new QHBoxLayout(step);
    // Each pair of radios has its own button group, so choosing a depth step never clears the
    // graph choice.
    auto* steps = new QButtonGroup(this);
    stepBox->addWidget(MakeRadio(miniramid::kStep02, t.step02, steps));
    stepBox->addWidget(MakeRadio(miniramid::kStepNone, kTextStepNone, steps));

    auto* graph = new QGroupBox(ToQString(t.graphGroup), this);
    auto* graphBox = new QHBoxLayout(graph);
    auto* shows = new QButtonGroup(this);
    graphBox->addWidget(MakeLabel(t.dataLabel));
    graphBox->addWidget(MakeRadio(miniramid::kGraphHide, t.graphHide, shows));
    graphBox->addWidget(MakeRadio(miniramid::kGraphShow, t.graphShow, shows));

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(step);
    right->addWidget(graph);
    LayOutListAndSide(right);

    // Set before Start, so that the dialog starts with the caller's choice already in the model.
    grid.SetGraphDisplay(graphDisplay);
    Start(options);
}
