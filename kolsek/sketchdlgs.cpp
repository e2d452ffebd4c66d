/*
 * Builds the two modeless sketch windows and passes what the user does in them to the models that
 * do the work: LayerSketchGrid for layers, PointSketchEditor for points. The constructors make the
 * controls, lay them out and hand the caller's change notice to the model. Button clicks, colour
 * choices and pointer moves then go to that model. Open refreshes the contents first and then
 * brings the window to the front, so it serves both a closed window and one still on screen.
 */
#include "kolsek/sketchdlgs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/numtext.h"
#include "platform/colorvalue.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/sketchtexts.h"

namespace {

// getColor returns an invalid colour when the user cancels, and `chosen` then keeps the caller's
// value. Both numbers are laid out as 0x00BBGGRR, so an `initial` of 255 (0x000000FF) opens the
// dialog on pure red.
bool AskColour(long initial, long& chosen, QWidget* parent) {
    const QColor picked = QColorDialog::getColor(QColorOfValue(initial), parent);
    if (!picked.isValid()) return false;
    chosen = ValueOfQColor(picked);
    return true;
}

}  // namespace

// The model holder is the first base, so `grid` exists before GridDialog is handed it; with the
// bases swapped, GridDialog would get an object not yet built. chooser_ starts as the real colour
// dialog until SetColourChooser replaces it.
CLayerDrawDlg::CLayerDrawDlg(SectionState& state, MessageSink& sink, std::function<void()> changed,
                             QWidget* parent)
    : LayerSketchModelHolder(state, sink), GridDialog(grid, parent), chooser_(AskColour) {
    const LayerSketchTexts& t = kLayerSketchTexts;
    setObjectName(QStringLiteral("CLayerDrawDlg"));
    setWindowTitle(ToQString(t.caption));
    setModal(false);
    grid.SetChangedNotice(std::move(changed));

    auto* fields = new QFormLayout;
    auto* no = MakeEdit(layerid::kNo);
    no->setReadOnly(true);
    fields->addRow(MakeLabel(t.no), no);
    fields->addRow(MakeLabel(t.outline), MakeEdit(layerid::kOutline));
    colour_ = MakeEdit(layerid::kColour);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colour_, 1);
    auto* colourButton = new QPushButton(ToQString(t.colour), this);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    // Push buttons in a dialog answer the Enter key by default. With this off, Enter in an edit
    // does not open the colour dialog.
    colourButton->setAutoDefault(false);
    connect(colourButton, &QPushButton::clicked, this, [this] { ChooseColour(); });
    colourRow->addWidget(colourButton);
    fields->addRow(MakeLabel(t.colour), colourRow);
    auto* hatch = MakeCombo(layerid::kHatch);
    hatch->setEditable(false);
    fields->addRow(MakeLabel(t.hatch), hatch);
    fields->addRow(MakeCheck(layerid::kLine, t.line));
    // No layout places this edit, so it has to be hidden or it would lie over other controls.
    MakeEdit(layerid::kLineText)->hide();

    auto* rows = new QHBoxLayout;
    rows->addWidget(MakeButton(layerid::kWrite, t.write));
    rows->addWidget(MakeButton(layerid::kDelete, t.remove));
    rows->addWidget(MakeButton(layerid::kRefresh, t.refresh));
    rows->addWidget(MakeButton(layerid::kUp, t.up));
    rows->addWidget(MakeButton(layerid::kDown, t.down));

    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addLayout(rows);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(ListView());
    top->addLayout(side);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(MakeButton(gridid::kOk, kTextOkButton));
    closing->addWidget(MakeButton(gridid::kCancel, kTextCancelButton));
    // This is the one layout made with the dialog as its parent. Adding the others to it brings
    // them and their widgets under the dialog's ownership.
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(closing);
}

// show changes nothing for a window already visible, so raise and activateWindow are needed to
// fetch it from behind the main window.
void CLayerDrawDlg::Open(const GridOptions& options) {
    Start(options);
    show();
    raise();
    activateWindow();
}

void CLayerDrawDlg::ShowOutlineText() { Run([this] { grid.ShowOutlineText(); }); }

// The chooser starts from the text now in the edit, even if it was only just typed. A cancel
// returns before Run, so the grid is not told of a colour.
void CLayerDrawDlg::ChooseColour() {
    long chosen = 0;
    if (!chooser_(StrToLAuto(FromQString(colour_->text())), chosen, this)) return;
    Run([this, chosen] { grid.OnColourChosen(chosen); });
}

void CLayerDrawDlg::AfterPush() {
    // The colour edit shows its text in the colour it names.
    QPalette palette = colour_->palette();
    palette.setColor(QPalette::Text, QColorOfValue(grid.CurrentColour()));
    colour_->setPalette(palette);
}

bool CLayerDrawDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) grid.OnPointerOverWindow();
    // Clicking points on the figure activates the main window: the outline
    // edit keeps its part, so the clicks still add to the outline.
    if ((event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) &&
        watched == Control(layerid::kOutline) &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
        // Going straight to QDialog keeps GridDialog from seeing this focus change. Focus moved by
        // Tab or by a click inside the window carries another reason and still reaches GridDialog.
        // The cast above is valid because the event type is tested before it.
        return QDialog::eventFilter(watched, event);
    }
    return GridDialog::eventFilter(watched, event);
}

CPointDrawDlg::CPointDrawDlg(SectionState& state, MessageSink& sink, std::function<void()> changed,
                             QWidget* parent)
    : QDialog(parent), editor_(state, sink) {
    const PointSketchTexts& t = kPointSketchTexts;
    setObjectName(QStringLiteral("CPointDrawDlg"));
    setWindowTitle(ToQString(t.caption));
    setModal(false);
    editor_.SetChangedNotice(std::move(changed));

    auto* layout = new QGridLayout(this);
    // The handler reads number_ when the button is clicked, not when it is made, so the model gets
    // the text shown at that moment together with the button's id.
    auto button = [this](int id, const char* text) {
        auto* b = new QPushButton(ToQString(text), this);
        b->setObjectName(QStringLiteral("button%1").arg(id));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this,
                [this, id] { editor_.OnClicked(id, FromQString(number_->text())); });
        return b;
    };
    number_ = new QLineEdit(this);
    // Typing is held to 0 to 9999, but an emptied field is still possible, and the click handlers
    // pass it on as an empty string.
    number_->setValidator(new QIntValidator(0, 9999, number_));
    number_->setMaximumWidth(50);
    layout->addWidget(button(pointid::kAdd, t.add), 0, 0, 1, 3);
    layout->addWidget(number_, 1, 0);
    layout->addWidget(new QLabel(ToQString(t.at), this), 1, 1);
    layout->addWidget(button(pointid::kInsert, t.insert), 1, 2);
    layout->addWidget(button(pointid::kMove, t.move), 2, 0, 1, 3);
    layout->addWidget(button(pointid::kDelete, t.remove), 3, 0, 1, 3);
    // The one button here that keeps autoDefault, so Enter can press it.
    auto* ok = new QPushButton(ToQString(kTextOkButton), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(ToQString(kTextCancelButton), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    // accept and reject are virtual, so these connections run the overrides below and the editor
    // hears of the closing. Escape and the window's close button also end in reject.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(ok, 4, 0, 1, 2);
    layout->addWidget(cancel, 4, 2);

    // Without tracking, Qt sends move events only while a mouse button is down. The loop must stay
    // after the last control is made, because findChildren finds just the widgets that exist by
    // then.
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

void CPointDrawDlg::Open() {
    number_->setText(ToQString(editor_.OpenText()));
    show();
    raise();
    activateWindow();
}

bool CPointDrawDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        editor_.OnPointerOverWindow();
    }
    return QDialog::eventFilter(watched, event);
}

// The editor finishes first, then the base class hides the window. The object lives on, so Open
// can show it again.
void CPointDrawDlg::accept() {
    editor_.OnOk();
    QDialog::accept();
}

void CPointDrawDlg::reject() {
    editor_.OnCancel();
    QDialog::reject();
}
