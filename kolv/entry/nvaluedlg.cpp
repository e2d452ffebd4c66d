/*
 * Builds the window for entering N values over a grid model that holds the data. The constructor
 * creates the controls by id, arranges them in a side column, hands three texts to the model and
 * then starts the dialog. Input is handled through the model and the base dialog; the one event
 * hook added here tells the model when the exception-font depth field gains the focus.
 */
#include "kolv/entry/nvaluedlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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

// NValueModelHolder stands before GridDialog in the list of bases, so grid is fully built when
// GridDialog receives a reference to it, and it is destroyed only after GridDialog. Swapping the
// bases would hand over an object that does not exist yet.
CNValueDlg::CNValueDlg(LogTables& tables, MessageSink& sink, const GridOptions& options,
                       std::filesystem::path kjnMaster, std::string selfWeightText,
                       std::string refusalText, std::string exceptionFontDepth, QWidget* parent)
    : NValueModelHolder(tables, sink, std::move(kjnMaster)), GridDialog(grid, parent) {
    const NValueTexts& t = kNValueTexts;
    setWindowTitle(ToQString(t.caption));

    auto* fields = new QFormLayout;
    fields->addRow(MakeLabel(t.depthLabel), MakeEdit(nvalueid::kDepth));
    auto* counts = new QHBoxLayout;
    counts->addWidget(MakeLabel(t.blows10));
    counts->addWidget(MakeEdit(nvalueid::kBlows10));
    counts->addWidget(MakeLabel(t.blows20));
    counts->addWidget(MakeEdit(nvalueid::kBlows20));
    counts->addWidget(MakeLabel(t.blows30));
    counts->addWidget(MakeEdit(nvalueid::kBlows30));
    fields->addRow(counts);
    auto* nRow = new QHBoxLayout;
    nRow->addWidget(MakeEdit(nvalueid::kNText));
    nRow->addWidget(MakeLabel(t.nUnit));
    fields->addRow(MakeLabel(t.nLabel), nRow);
    fields->addRow(MakeLabel(t.remarkLabel), MakeCombo(nvalueid::kRemark));
    fields->addRow(MakeLabel(kTextGraphPolyline),
                   MakeCheck(nvalueid::kGraphBreak, kTextNoJoinPrevious));

    auto* kind = new QGroupBox(ToQString(t.kindGroup), this);
    auto* kindBox = new QHBoxLayout(kind);
    // A button group is exclusive by default. The two kinds here and the four depth steps below
    // get separate groups, so choosing a step leaves the kind as it is.
    auto* kinds = new QButtonGroup(this);
    kindBox->addWidget(MakeRadio(nvalueid::kKind300, t.kind300, kinds));
    kindBox->addWidget(MakeRadio(nvalueid::kKind100, t.kind100, kinds));

    auto* step = new QGroupBox(ToQString(kTextAutoDepthStepGroup), this);
    auto* stepBox = new QHBoxLayout(step);
    auto* steps = new QButtonGroup(this);
    stepBox->addWidget(MakeRadio(nvalueid::kStep1, t.step1, steps));
    stepBox->addWidget(MakeRadio(nvalueid::kStep075, t.step075, steps));
    stepBox->addWidget(MakeRadio(nvalueid::kStep05, t.step05, steps));
    stepBox->addWidget(MakeRadio(nvalueid::kStepNone, kTextStepNone, steps));

    auto* fill = new QGroupBox(this);
    auto* fillBox = new QFormLayout(fill);
    auto* heading = new QHBoxLayout;
    heading->addWidget(MakeLabel(t.fillHeading1));
    heading->addWidget(MakeLabel(t.fillHeading2));
    fillBox->addRow(heading);
    auto* selfWeight = new QHBoxLayout;
    selfWeight->addWidget(MakeEdit(nvalueid::kSelfWeightWord));
    selfWeight->addWidget(MakeButton(nvalueid::kFillSelfWeight, t.fillButton));
    fillBox->addRow(MakeLabel(t.selfWeightLabel), selfWeight);
    auto* refusal = new QHBoxLayout;
    refusal->addWidget(MakeEdit(nvalueid::kRefusalWord));
    refusal->addWidget(MakeButton(nvalueid::kFillRefusal, t.fillButton));
    fillBox->addRow(MakeLabel(t.refusalLabel), refusal);

    // The exception-font depth and its labels are never shown.
    auto* exception = new QHBoxLayout;
    exception->addWidget(MakeLabel(t.exceptionFont, nvalueid::kExceptionLabel2));
    exception->addWidget(MakeEdit(nvalueid::kExceptionFontDepth));
    exception->addWidget(MakeLabel(t.shallowerThan));
    // widget() is null for a nested layout or a spacer, so this row may hold plain widgets only.
    // The explicit hide() keeps them hidden when the dialog itself is shown.
    for (int i = 0; i < exception->count(); ++i) exception->itemAt(i)->widget()->hide();

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(kind);
    right->addWidget(step);
    right->addWidget(fill);
    right->addLayout(exception);
    right->addWidget(MakeLabel("", nvalueid::kExceptionLabel1));
    right->addWidget(MakeLabel(t.sheetNote));
    LayOutListAndSide(right);

    // The three texts were taken by value and are moved on, so the parameters must not be read
    // after these calls. The model has all of them before Start runs.
    grid.SetSelfWeightText(std::move(selfWeightText));
    grid.SetRefusalText(std::move(refusalText));
    grid.SetExceptionFontDepth(std::move(exceptionFontDepth));
    Start(options);
}

// Watches without consuming: the focus event is reported to the model and still goes on to
// GridDialog, whose result is returned. The type is tested first, so the control is looked up for
// FocusIn events only.
bool CNValueDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == Control(nvalueid::kExceptionFontDepth)) {
        Run([this] { grid.OnControlSetFocus(nvalueid::kExceptionFontDepth); });
    }
    return GridDialog::eventFilter(watched, event);
}
