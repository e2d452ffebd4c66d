/*
 * Lays out the window around a GwLogDataGrid: settings on top, then the list, a line of legend
 * labels and the grid buttons. The constructor makes the controls by id, hands the four setting
 * texts to the model and calls Start last. The model sits in the first base class, so it is built
 * before the window part and destroyed after it.
 */
#include "kolv/entry/gwlogdatadlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/testdialogtexts.h"

CGwLogDataDlg::CGwLogDataDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                             std::string timeSuffix, std::string scaleMin, std::string scaleMax,
                             std::string times, QWidget* parent)
    : GwLogDataModelHolder(tables, sink), GridDialog(grid, parent) {
    const GwLogDataTexts& t = kGwLogDataTexts;
    setWindowTitle(ToQString(t.caption));

    auto* settings = new QGridLayout;
    // Label and edit span columns 0 to 2, the width of the three buttons on row 2; scale and
    // suffix take columns 3 to 6.
    settings->addWidget(MakeLabel(t.timesLabel), 0, 0, 1, 3);
    settings->addWidget(MakeEdit(gwdataid::kTimes), 1, 0, 1, 3);
    settings->addWidget(MakeButton(gwdataid::kPreset1, t.preset1), 2, 0);
    settings->addWidget(MakeButton(gwdataid::kPreset2, t.preset2), 2, 1);
    settings->addWidget(MakeButton(gwdataid::kApplyTimes, t.applyTimes), 2, 2);
    settings->addWidget(MakeLabel(t.scaleLabel), 0, 3);
    settings->addWidget(MakeLabel(t.scaleMinLabel), 1, 3);
    settings->addWidget(MakeCombo(gwdataid::kScaleMin), 1, 4);
    settings->addWidget(MakeLabel(t.scaleMaxLabel), 2, 3);
    settings->addWidget(MakeCombo(gwdataid::kScaleMax), 2, 4);
    settings->addWidget(MakeLabel(t.suffixLabel1), 1, 5);
    settings->addWidget(MakeLabel(t.suffixLabel2), 2, 5);
    settings->addWidget(MakeCombo(gwdataid::kTimeSuffix), 2, 6);

    auto* legend = new QHBoxLayout;
    for (const char* text : t.legend) legend->addWidget(MakeLabel(text));
    legend->addStretch();

    auto* all = new QVBoxLayout(this);
    all->addLayout(settings);
    all->addWidget(ListView());
    all->addLayout(legend);
    all->addWidget(MakeGridButtons(false));

    // The model needs its texts before Start. They are moved, so the four parameters must not be
    // read below this call.
    grid.SetSettings(std::move(timeSuffix), std::move(scaleMin), std::move(scaleMax),
                     std::move(times));
    Start(options);
}
