/*
 * Builds the core recovery window from three blocks beside the list: depth and rate, graph
 * options, and the placing of the values. The controls are tied to the CoreRecoveryGrid by
 * corerecid and gridid numbers. The right-edge setting enters through the constructor and leaves
 * through ValuesAtRightEdge().
 */
#include "kolv/entry/corerecoverydlg.h"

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

CCoreRecoveryDlg::CCoreRecoveryDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                                   int valuesAtRightEdge, QWidget* parent)
    : CoreRecoveryModelHolder(tables, sink), GridDialog(grid, parent) {
    const CoreRecoveryTexts& t = kCoreRecoveryTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(corerecid::kDepth));
    fields->addRow(MakeCheck(corerecid::kAutoDepth, t.autoDepth));
    fields->addRow(MakeLabel(t.rateLabel), MakeEdit(corerecid::kRate));

    auto* graph = new QGroupBox(ToQString(t.graphGroup), this);
    auto* graphBox = new QVBoxLayout(graph);
    graphBox->addWidget(MakeCheck(corerecid::kPlotAtDepth, t.plotAtDepth));
    graphBox->addWidget(MakeCheck(corerecid::kNoJoin, kTextNoJoinPrevious));

    auto* place = new QGroupBox(ToQString(t.valuePlaceGroup), this);
    auto* placeBox = new QVBoxLayout(place);
    placeBox->addWidget(MakeCheck(corerecid::kAllAtRightEdge, t.allAtRightEdge));
    // Nested inside the placement box, below the check for the whole column, because the three
    // positions it holds are a choice made per row.
    auto* perRow = new QGroupBox(ToQString(t.perRowGroup), place);
    auto* perRowBox = new QVBoxLayout(perRow);
    // A QButtonGroup is no widget and goes into no layout; it ties the three radios together, and
    // the dialog as its parent deletes it.
    auto* radios = new QButtonGroup(this);
    perRowBox->addWidget(MakeRadio(gridid::kPositionAbove, t.positionAbove, radios));
    perRowBox->addWidget(MakeRadio(gridid::kPositionBeside, t.positionBeside, radios));
    perRowBox->addWidget(MakeRadio(gridid::kPositionBelow, t.positionBelow, radios));
    placeBox->addWidget(perRow);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(graph);
    right->addWidget(place);
    LayOutListAndSide(right);

    // Handed to the model before Start, so the dialog starts from the caller's value.
    grid.SetValuesAtRightEdge(valuesAtRightEdge);
    Start(options);
}
