/*
 * Builds the drilling-conditions window: a grid of depth and eight values, a list of phrases, and
 * a box of buttons that act on the rows in bulk. The master path and the number of pressure
 * decimals go to the DrillingGrid when it is constructed, so the body has only controls to create.
 */
#include "kolv/entry/drillingdlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/descriptivetexts.h"

CDrillingDlg::CDrillingDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                           std::filesystem::path skwMasterPath, int pressureDecimals,
                           QWidget* parent)
    : DrillingModelHolder(tables, sink, std::move(skwMasterPath), pressureDecimals),
      GridDialog(grid, parent) {
    const DrillingTexts& t = kDrillingTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(t.labels[0]), 0, 0);
    fields->addWidget(MakeEdit(drillingid::kDepth), 0, 1);
    fields->addWidget(MakeLabel(t.units[0]), 0, 2);
    // Entry 0 of the labels and units belongs to the depth, so value v uses entry v + 1 and grid
    // row v + 1. The first value (v = 0) takes labels[1] and row 1, the last (v = 7) labels[8] and
    // row 8.
    for (int v = 0; v < 8; ++v) {
        const int row = v + 1;
        fields->addWidget(MakeLabel(t.labels[v + 1]), row, 0);
        fields->addWidget(MakeEdit(drillingid::kValues[v]), row, 1);
        // The last value has no unit: the units are read only up to index 7, the labels up to 8.
        if (v < 7) fields->addWidget(MakeLabel(t.units[v + 1]), row, 2);
        const int check = drillingid::kChecks[v];
        fields->addWidget(MakeCheck(check, check == 1075 ? t.underlineLast : t.underline), row, 3);
    }

    auto* bulk = new QGroupBox(ToQString(t.bulkGroup), this);
    auto* bulkRow = new QHBoxLayout(bulk);
    bulkRow->addWidget(MakeLabel(t.allRows));
    bulkRow->addWidget(MakeLabel(t.bulkSetting));
    bulkRow->addWidget(MakeButton(drillingid::kAuto, t.autoButton));
    bulkRow->addWidget(MakeButton(drillingid::kAllOn, t.allOnButton));
    bulkRow->addWidget(MakeButton(drillingid::kAllOff, t.allOffButton));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(MakeListBox(drillingid::kWaterPhrases));
    side->addWidget(bulk);
    LayOutListAndSide(side);

    Start(options);
}
