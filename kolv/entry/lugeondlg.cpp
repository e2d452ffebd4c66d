/*
 * Lays out the window around a LugeonGrid and gives the model a callback that opens the P-Q data
 * dialog. When the model runs the callback with a PqInput, a modal CLugeonPqDlg edits the list,
 * and only an accepted dialog passes its list back. The window itself is the list with a column of
 * fields and checks beside it.
 */
#include "kolv/entry/lugeondlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kolv/entry/lugeonpqdlg.h"
#include "platform/qtext.h"
#include "resources/testdialogtexts.h"

// The callback is stored before the GridDialog base exists, so it must not run until construction
// is done: it uses `this` as the parent window. It holds its own copies of the options and the
// pressure, because it outlives the constructor's arguments. The sink is held by reference and
// must outlive the dialog.
CLugeonDlg::CLugeonDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                       double definitionPressure, QWidget* parent)
    : LugeonModelHolder(tables, sink,
                        [this, &sink, options, definitionPressure](const PqInput& input,
                                                                   std::string& list) {
                            CLugeonPqDlg pq(sink, options, definitionPressure, input, this);
                            // On any result but Accepted, `list` is left untouched and false tells
                            // the model so.
                            if (pq.exec() != QDialog::Accepted) return false;
                            list = pq.PqList();
                            return true;
                        }),
      GridDialog(grid, parent) {
    const LugeonTexts& t = kLugeonTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QGridLayout;
    // The label uses the current row and the control beside it advances it: the top label and edit
    // share row 0, then `row` is 1. A check has no label and takes a row of its own.
    int row = 0;
    fields->addWidget(MakeLabel(t.topLabel), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kTop), row++, 1);
    fields->addWidget(MakeLabel(t.bottomLabel), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kBottom), row++, 1);
    fields->addWidget(MakeLabel(t.limitPressure), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kLimitPressure), row++, 1);
    fields->addWidget(MakeCheck(lugeonid::kLimitOrMore, t.orMore), row++, 1);
    fields->addWidget(MakeCheck(lugeonid::kLimitBracket, t.bracket), row++, 1);
    fields->addWidget(MakeLabel(t.lugeonValue), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kLugeonValue), row++, 1);
    fields->addWidget(MakeCheck(lugeonid::kValueOrMore, t.orMore), row++, 1);
    fields->addWidget(MakeCheck(lugeonid::kValueBracket, t.bracket), row++, 1);
    fields->addWidget(MakeLabel(t.startP), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kStartP), row++, 1);
    fields->addWidget(MakeLabel(t.startQ), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kStartQ), row++, 1);
    fields->addWidget(MakeLabel(t.pMax), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kPMax), row++, 1);
    fields->addWidget(MakeLabel(t.qMax), row, 0);
    fields->addWidget(MakeEdit(lugeonid::kQMax), row++, 1);
    // `row` is not advanced here, so the button and the list edit share row 12.
    fields->addWidget(MakeButton(lugeonid::kPqData, t.pqData), row, 0);
    QLineEdit* list = MakeEdit(lugeonid::kPqList);
    // Read-only stops typing only; the program can still set the text.
    list->setReadOnly(true);
    fields->addWidget(list, row++, 1);

    auto* line = new QGroupBox(ToQString(t.lineGroup), this);
    auto* lineBox = new QVBoxLayout(line);
    lineBox->addWidget(MakeLabel(t.lineStart));
    lineBox->addWidget(MakeLabel(t.lineEnd));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(line);
    LayOutListAndSide(side);

    Start(options);
}
