/*
 * Lays out one window that serves both modes of a MaterialClassGrid. The mode goes only to the
 * model; the layout code here does not branch on it.
 */
#include "kolv/entry/materialclassdlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/descriptivetexts.h"

CMaterialClassDlg::CMaterialClassDlg(int mode, LogTables& tables, MessageSink& sink,
                                     const GridOptions& options,
                                     std::filesystem::path zbnMasterPath, QWidget* parent)
    : MaterialClassModelHolder(mode, tables, sink, std::move(zbnMasterPath)),
      GridDialog(grid, parent) {
    const MaterialClassTexts& t = kMaterialClassTexts;
    // The caption comes from the model, not from the fixed texts, because the model knows the
    // mode.
    setWindowTitle(ToQString(grid.Caption()));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(materialid::kDepth));
    // The value label starts empty and has an id, unlike the fixed depth label.
    fields->addRow(MakeLabel("", materialid::kValueLabel), MakeEdit(materialid::kValue));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(MakeListBox(materialid::kClassList));
    side->addWidget(MakeButton(materialid::kCopyLayerDepths, t.copyLayerDepths));
    side->addWidget(MakeEdit(materialid::kMode));
    LayOutListAndSide(side);

    Start(options);
}
