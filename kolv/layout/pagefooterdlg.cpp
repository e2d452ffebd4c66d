/*
 * Builds the page footer dialog and keeps footer_ in step with its controls. ShowFooter copies
 * footer_ into the controls and ReadControls copies them back; every handler that computes
 * something reads first, so typed text is not lost. UpdatePreview also reads the controls, so a
 * value changed in footer_ has to be shown before the preview is refreshed. As a result footer_
 * changes while the dialog is open, not just on OK.
 */
#include "kolv/layout/pagefooterdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "platform/enterfocus.h"
#include "platform/leavingwidget.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"

namespace {

// The array reference makes a preset list of any length other than three a compile error.
LeavingCombo* PresetCombo(QWidget* parent, const char* const (&presets)[3]) {
    auto* combo = new LeavingCombo(parent);
    combo->setEditable(true);
    // Text typed by the user stays in the edit field; Enter does not add it to the presets.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* preset : presets) combo->addItem(ToQString(preset));
    return combo;
}

void CheckRadio(QButtonGroup* group, int value) {
    // A value without a button leaves the group as it is, so a stored origin other than 0 or 1
    // checks nothing.
    if (QAbstractButton* button = group->button(value)) button->setChecked(true);
}

}  // namespace

CPageFooterDlg::CPageFooterDlg(const PageFooter& footer, int paperWidthMm, int paperHeightMm,
                               int enterKeyMode, MessageSink& sink, QWidget* parent)
    : QDialog(parent),
      footer_(footer),
      paperWidthMm_(paperWidthMm),
      paperHeightMm_(paperHeightMm),
      sink_(sink) {
    const PageFooterTexts& t = kPageFooterTexts;
    setObjectName(QStringLiteral("CPageFooterDlg"));
    setWindowTitle(ToQString(t.caption));

    auto* prefix = PresetCombo(this, kPageFooterPrefixes);
    auto* suffix = PresetCombo(this, kPageFooterSuffixes);
    prefix_ = prefix;
    suffix_ = suffix;
    // Leaving the prefix may also change the suffix through CompletePrefix, while leaving the
    // suffix only refreshes the preview.
    prefix->onLeave = [this] { OnPrefixDone(); };
    suffix->onLeave = [this] { UpdatePreview(); };
    firstPage_ = new QLineEdit(this);
    // editingFinished comes on Enter or loss of focus, so the preview does not follow each
    // keystroke.
    connect(firstPage_, &QLineEdit::editingFinished, this, [this] { UpdatePreview(); });
    preview_ = new QLineEdit(this);
    preview_->setReadOnly(true);

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(ToQString(t.prefixLabel), this), 0, 0);
    texts->addWidget(new QLabel(ToQString(t.firstPageLabel), this), 0, 1);
    texts->addWidget(new QLabel(ToQString(t.suffixLabel), this), 0, 2);
    texts->addWidget(new QLabel(ToQString(t.previewLabel), this), 0, 3);
    texts->addWidget(prefix_, 1, 0);
    texts->addWidget(firstPage_, 1, 1);
    texts->addWidget(suffix_, 1, 2);
    texts->addWidget(preview_, 1, 3);

    auto* verticalBox = new QGroupBox(ToQString(t.verticalGroup), this);
    vertical_ = new QButtonGroup(verticalBox);
    auto* fromTop = new QRadioButton(ToQString(t.fromPaperTop), verticalBox);
    auto* belowLogRadio = new QRadioButton(ToQString(t.belowLog), verticalBox);
    // The button ids are the values kept in verticalOrigin, so they must stay 0 for the paper top
    // and 1 for below the log.
    vertical_->addButton(fromTop, 0);
    vertical_->addButton(belowLogRadio, 1);
    topMargin_ = new QLineEdit(verticalBox);
    belowLog_ = new QLineEdit(verticalBox);
    auto* arrow = new QPushButton(ToQString(t.arrowButton), verticalBox);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // it.
    arrow->setAutoDefault(false);
    // Fills in the distance only: the chosen origin stays, and footer_ gets the text at the next
    // ReadControls.
    connect(arrow, &QPushButton::clicked, this, [this] { belowLog_->setText(QStringLiteral("2.0")); });
    auto* vertical = new QGridLayout(verticalBox);
    vertical->addWidget(fromTop, 0, 0);
    vertical->addWidget(topMargin_, 0, 1);
    vertical->addWidget(new QLabel(ToQString(t.millimetres), verticalBox), 0, 2);
    vertical->addWidget(belowLogRadio, 1, 0);
    vertical->addWidget(belowLog_, 1, 1);
    vertical->addWidget(new QLabel(ToQString(t.millimetres), verticalBox), 1, 2);
    vertical->addWidget(arrow, 1, 3);
    vertical->addWidget(new QLabel(ToQString(t.sameAsContractor), verticalBox), 1, 4);

    auto* horizontalBox = new QGroupBox(ToQString(t.horizontalGroup), this);
    horizontal_ = new QButtonGroup(horizontalBox);
    auto* fromLeft = new QRadioButton(ToQString(t.fromPaperLeft), horizontalBox);
    auto* centred = new QRadioButton(ToQString(t.paperCentre), horizontalBox);
    // These ids are likewise the stored horizontalOrigin values, 0 from the left edge and 1
    // centred.
    horizontal_->addButton(fromLeft, 0);
    horizontal_->addButton(centred, 1);
    leftMargin_ = new QLineEdit(horizontalBox);
    halfWidth_ = new QLineEdit(horizontalBox);
    // Derived from the paper width, so it is shown but not read back by ReadControls.
    halfWidth_->setReadOnly(true);
    auto* horizontal = new QGridLayout(horizontalBox);
    horizontal->addWidget(fromLeft, 0, 0);
    horizontal->addWidget(leftMargin_, 0, 1);
    horizontal->addWidget(new QLabel(ToQString(t.millimetres), horizontalBox), 0, 2);
    horizontal->addWidget(centred, 1, 0);
    horizontal->addWidget(new QLabel(ToQString(t.halfWidthLabel), horizontalBox), 1, 1);
    horizontal->addWidget(halfWidth_, 1, 2);

    // idClicked reports user clicks only. Buttons checked from code do not raise it, which is why
    // ShowFooter calls EnableEdits itself.
    connect(vertical_, &QButtonGroup::idClicked, this, [this] { EnableEdits(); });
    connect(horizontal_, &QButtonGroup::idClicked, this, [this] { EnableEdits(); });

    auto* buttons = OkCancelButtons(this);
    // ResetRole neither accepts nor rejects, so the dialog stays open after the standard position
    // is filled in.
    auto* standard = buttons->addButton(ToQString(t.standardButton), QDialogButtonBox::ResetRole);
    standard->setAutoDefault(false);
    connect(standard, &QPushButton::clicked, this, [this] { OnStandard(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(verticalBox);
    layout->addWidget(horizontalBox);
    layout->addWidget(buttons);

    // Opening: the centre of the paper, the standard position when neither
    // margin is set, the edits enabled by their origins, the preview.
    footer_.halfWidth = HalfPaperWidth(paperWidthMm_);
    // One filled margin is enough to keep the given position: a top margin of "10" with an empty
    // left margin is left alone.
    if (footer_.topMargin.empty() && footer_.leftMargin.empty())
        SetStandardFooter(footer_, paperWidthMm_, paperHeightMm_);
    ShowFooter();
    InstallEnterMovesFocus(*this, enterKeyMode);
}

void CPageFooterDlg::ShowFooter() {
    prefix_->setEditText(ToQString(footer_.prefix));
    suffix_->setEditText(ToQString(footer_.suffix));
    firstPage_->setText(ToQString(footer_.firstPage));
    topMargin_->setText(ToQString(footer_.topMargin));
    belowLog_->setText(ToQString(footer_.belowLog));
    leftMargin_->setText(ToQString(footer_.leftMargin));
    halfWidth_->setText(ToQString(footer_.halfWidth));
    // The radios are set before EnableEdits, which decides from the checked ids. UpdatePreview
    // comes last because it reads all the controls back into footer_; run earlier, it would
    // replace values not yet shown with old control contents.
    CheckRadio(vertical_, footer_.verticalOrigin);
    CheckRadio(horizontal_, footer_.horizontalOrigin);
    EnableEdits();
    UpdatePreview();
}

void CPageFooterDlg::ReadControls() {
    footer_.prefix = FromQString(prefix_->currentText());
    footer_.suffix = FromQString(suffix_->currentText());
    footer_.firstPage = FromQString(firstPage_->text());
    footer_.topMargin = FromQString(topMargin_->text());
    footer_.belowLog = FromQString(belowLog_->text());
    footer_.leftMargin = FromQString(leftMargin_->text());
    // checkedId is -1 when no button is checked, and this is stored as origin 0.
    footer_.verticalOrigin = vertical_->checkedId() < 0 ? 0 : vertical_->checkedId();
    footer_.horizontalOrigin = horizontal_->checkedId() < 0 ? 0 : horizontal_->checkedId();
}

// Leaves only the edit of the chosen vertical origin enabled, and the left margin only when
// measured from the paper edge. Disabled edits keep their text, and ReadControls still stores it.
void CPageFooterDlg::EnableEdits() {
    const bool fromTop = vertical_->checkedId() == 0;
    topMargin_->setEnabled(fromTop);
    belowLog_->setEnabled(!fromTop);
    leftMargin_->setEnabled(horizontal_->checkedId() == 0);
}

void CPageFooterDlg::UpdatePreview() {
    ReadControls();
    preview_->setText(ToQString(FooterPreview(footer_)));
}

void CPageFooterDlg::OnStandard() {
    // Takes in what was typed first; otherwise ShowFooter would put older values back into the
    // fields that SetStandardFooter does not set.
    ReadControls();
    SetStandardFooter(footer_, paperWidthMm_, paperHeightMm_);
    ShowFooter();
}

void CPageFooterDlg::OnPrefixDone() {
    ReadControls();
    CompletePrefix(footer_);
    // Both texts go back into the combos before UpdatePreview, whose ReadControls would otherwise
    // overwrite the completed prefix and suffix with the old ones.
    prefix_->setEditText(ToQString(footer_.prefix));
    suffix_->setEditText(ToQString(footer_.suffix));
    UpdatePreview();
}

void CPageFooterDlg::accept() {
    // The margin edits have no handler of their own, so their last text reaches footer_ here at
    // the latest.
    ReadControls();
    // The warning does not stop OK; the dialog closes whatever the check finds.
    WarnTopMargin(footer_, paperHeightMm_, sink_);
    QDialog::accept();
}
