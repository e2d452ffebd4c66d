/*
 * Puts together the blank-column window around a BlankColumnGrid that already exists when the
 * constructor body runs. Controls are created under blankid numbers, stacked beside the list, and
 * Start runs once they are in place. No input is handled here.
 */
#include "kolv/entry/blankcolumndlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/descriptivetexts.h"

CBlankColumnDlg::CBlankColumnDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                                 std::filesystem::path kjrMasterPath, QWidget* parent)
    : BlankColumnModelHolder(tables, sink, std::move(kjrMasterPath)), GridDialog(grid, parent) {
    const BlankColumnTexts& t = kBlankColumnTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(blankid::kDepth));
    fields->addRow(MakeLabel(t.remarkLabel), MakeCombo(blankid::kRemark));
    // The check stands where other rows have a label, so it serves as the caption of its own text
    // field.
    fields->addRow(MakeCheck(blankid::kUnderline, t.underline), MakeEdit(blankid::kUnderlineText));
    QLabel* itemName = MakeLabel(t.itemNameLabel);
    itemName->setEnabled(false);
    fields->addRow(itemName, MakeEdit(blankid::kItemName));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    LayOutListAndSide(side);

    Start(options);
}
