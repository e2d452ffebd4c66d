/*
 * Builds the casing window: the fields and the blind-text check go beside the list, the caller's
 * setting goes into the CasingGrid, and Start comes last. After OK the caller reads that setting
 * back through ShowBlindText().
 */
#include "kolv/entry/casingdlg.h"

#include <QFormLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/testdialogtexts.h"

CCasingDlg::CCasingDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                       int showBlindText, QWidget* parent)
    : CasingModelHolder(tables, sink), GridDialog(grid, parent) {
    const CasingTexts& t = kCasingTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(casingid::kDepth));
    fields->addRow(MakeLabel(t.kindLabel), MakeCombo(casingid::kKind));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(MakeLabel(t.blindTextLine1));
    // One caption spread over two lines: the label above carries the first, the check itself the
    // second.
    side->addWidget(MakeCheck(casingid::kShowBlindText, t.blindTextLine2));
    side->addWidget(MakeEdit(casingid::kSpare));
    LayOutListAndSide(side);
    SetButtonText(gridid::kDelete, kTextDeleteButton);

    grid.SetShowBlindText(showBlindText);
    Start(options);
}
