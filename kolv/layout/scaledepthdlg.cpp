/*
 * Shows the scale and depth settings, works out the largest depth per page again when the depth
 * scale is left, and hands the settings back on OK. The caller fills `values`, exec() copies them
 * into the edits, and accept() reads the edits into a copy that replaces `values` only after the
 * range check. Edits are looked up by control id, which lets a refusal lead straight to its field.
 * Cancelling leaves `values` as they were.
 */
#include "kolv/layout/scaledepthdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "platform/enterfocus.h"
#include "platform/leavingwidget.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "platform/typednumber.h"
#include "resources/scaledepthtexts.h"
#include "resources/strings.h"

namespace {

QString IntText(int value) { return QString::number(value); }

}  // namespace

// The context is copied, but the sink is held by reference and has to outlive the dialog.
CScaleDepthDlg::CScaleDepthDlg(const ScaleDepthContext& context, int enterKeyMode,
                               MessageSink& sink, QWidget* parent)
    : QDialog(parent), context_(context), sink_(sink) {
    const ScaleDepthTexts& t = kScaleDepthTexts;
    setObjectName(QStringLiteral("CScaleDepthDlg"));
    setWindowTitle(ToQString(t.caption));

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one row and registers its edit under the id. The other methods look edits up with
    // operator[], which yields a null pointer for an id that was not added here.
    auto add = [&](int id, const char* label, const char* note, bool readOnly) {
        QLineEdit* edit = id == scaleid::kDepthScale ? new LeavingEdit(this) : new QLineEdit(this);
        edit->setReadOnly(readOnly);
        edits_[id] = edit;
        // The label's "(&X)" is the field's keyboard shortcut.
        auto* caption = new QLabel(ToQString(label), this);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        if (note) grid->addWidget(new QLabel(ToQString(note), this), row, 2);
        ++row;
    };
    add(scaleid::kHorizontalScale, t.horizontalScale, t.scaleNote, false);
    add(scaleid::kDepthScale, t.depthScale, t.scaleNote, false);
    depthPartOnly_ = new QCheckBox(ToQString(t.depthPartOnly), this);
    // The check box uses the same row counter as add, so the fields that follow are placed below
    // it.
    grid->addWidget(depthPartOnly_, row++, 0, 1, 3);
    add(scaleid::kPaperLength, t.paperLength, nullptr, true);
    add(scaleid::kFreeNoteHeight, t.freeNoteHeight, nullptr, true);
    add(scaleid::kLargestDepth, t.largestDepth, t.perPageUnit, true);
    add(scaleid::kStartDepth, t.startDepth, nullptr, false);
    add(scaleid::kDepthPerPage, t.depthPerPage, t.perPageUnit, false);
    add(scaleid::kOverlap, t.overlap, nullptr, false);
    // The cast holds only because add makes a LeavingEdit for this one id; the two places must
    // change together.
    static_cast<LeavingEdit*>(edits_[scaleid::kDepthScale])->onLeave = [this] {
        RecalcMaxDepth();
    };

    auto* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    InstallEnterMovesFocus(*this, enterKeyMode);
}

void CScaleDepthDlg::OnInitDialog() {
    edits_[scaleid::kHorizontalScale]->setText(IntText(values.horizontalScale));
    edits_[scaleid::kDepthScale]->setText(IntText(values.depthScale));
    depthPartOnly_->setChecked(values.depthPartOnly != 0);
    edits_[scaleid::kPaperLength]->setText(IntText(values.paperLengthMm));
    edits_[scaleid::kFreeNoteHeight]->setText(IntText(values.freeNoteHeightMm));
    edits_[scaleid::kLargestDepth]->setText(IntText(values.largestDepth));
    edits_[scaleid::kStartDepth]->setText(ToQString(FormatG(values.startDepth)));
    edits_[scaleid::kDepthPerPage]->setText(IntText(values.depthPerPage));
    edits_[scaleid::kOverlap]->setText(IntText(values.overlap));
}

// Filling the controls here lets the caller set `values` after construction. Showing the dialog
// with show() or open() would bypass this step.
int CScaleDepthDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

// The result goes only into the edit; `values` receives it when accept() reads that edit back.
void CScaleDepthDlg::RecalcMaxDepth() {
    const int scale = TypedWholeNumber(edits_[scaleid::kDepthScale]);
    const int length = TypedWholeNumber(edits_[scaleid::kPaperLength]);
    // Starting at 0 sends unreadable numbers down the same path as a page with no room.
    int largest = 0;
    if (scale != kNotANumber && length != kNotANumber) {
        largest = LargestDepthPerPage(length, context_.titleHeight, scale, context_.titleHeightUnit,
                                      context_.topMarginMm, context_.freeNoteAreaHeightMm);
    }
    // A negative result is shown as 0: for -3 the user gets the message and the field reads 0.
    if (largest <= 0) {
        sink_.ShowText(kTextNoDrawLength);
        largest = 0;
    }
    edits_[scaleid::kLargestDepth]->setText(IntText(largest));
}

void CScaleDepthDlg::accept() {
    // Starting from the old values keeps the paper length and the free-note height, which are not
    // read back from their edits.
    ScaleDepthValues taken = values;
    taken.horizontalScale = TypedWholeNumber(edits_[scaleid::kHorizontalScale]);
    taken.depthScale = TypedWholeNumber(edits_[scaleid::kDepthScale]);
    taken.depthPartOnly = depthPartOnly_->isChecked() ? 1 : 0;
    // Taken from the read-only edit, so the range check works with the latest recalculated figure.
    taken.largestDepth = TypedWholeNumber(edits_[scaleid::kLargestDepth]);
    taken.startDepth = TypedNumber(edits_[scaleid::kStartDepth]);
    taken.depthPerPage = TypedWholeNumber(edits_[scaleid::kDepthPerPage]);
    taken.overlap = TypedWholeNumber(edits_[scaleid::kOverlap]);
    const RangeRefusal refusal = CheckScaleDepthRanges(taken);
    // A control id of 0 means that the ranges were accepted. Another id must belong to one of the
    // edits, since it is used to find the field to correct.
    if (refusal.controlId != 0) {
        sink_.ShowText(FormatMessage(refusal.messageId, refusal.low, refusal.high));
        QLineEdit* edit = edits_[refusal.controlId];
        edit->setFocus();
        // With the text selected, the next typing replaces the refused value.
        edit->selectAll();
        return;
    }
    values = taken;
    QDialog::accept();
}
