/*
 * Shows the paper size and orientation choices and carries them between the public members and the
 * controls. exec() copies the members in before the modal run, and accept() copies the controls
 * back, so a caller sets the members, runs exec() and reads them after OK. The button ids of each
 * group are the member values themselves, so no translation table is needed.
 */
#include "kolv/paperdefaultdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "platform/radiogroup.h"
#include "resources/filecmdtexts.h"

namespace {

// A box with two radios whose ids are 0 and 1.
QGroupBox* RadioBox(QWidget* parent, const char* title, const char* first, const char* second,
                    QButtonGroup*& group) {
    auto* box = new QGroupBox(ToQString(title), parent);
    // The group is a child of the box, so it lives as long as its radios; the caller's pointer
    // does not own it.
    group = new QButtonGroup(box);
    auto* layout = new QHBoxLayout(box);
    int id = 0;
    for (const char* text : {first, second}) {
        auto* radio = new QRadioButton(ToQString(text), box);
        // The ids follow the order of the texts, so swapping `first` and `second` would swap the
        // stored values: with A3 first, A3 is 0 and A4 is 1.
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    return box;
}

}  // namespace

CPaperDefaultDlg::CPaperDefaultDlg(QWidget* parent) : QDialog(parent) {
    const PaperDefaultTexts& t = kPaperDefaultTexts;
    setObjectName(QStringLiteral("CPaperDefaultDlg"));
    setWindowTitle(ToQString(t.caption));

    applyCheck_ = new QCheckBox(ToQString(t.applyAtStart), this);
    // clicked comes from the user's click and not from setChecked(), which is why OnInitDialog()
    // has to call EnableRadios() itself.
    connect(applyCheck_, &QCheckBox::clicked, this, [this] { EnableRadios(); });
    QGroupBox* sizeBox = RadioBox(this, t.sizeGroup, t.a3, t.a4, sizeGroup_);
    QGroupBox* orientationBox =
        RadioBox(this, t.orientationGroup, t.portrait, t.landscape, orientationGroup_);

    auto* buttons = OkCancelButtons(this);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(sizeBox);
    boxes->addWidget(orientationBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(applyCheck_);
    layout->addLayout(boxes);
    for (const char* note : t.notes) layout->addWidget(new QLabel(ToQString(note), this));
    layout->addWidget(buttons);
}

// Gives null for a value that is no id of the group, such as -1.
QAbstractButton* CPaperDefaultDlg::SizeRadio(int value) const { return sizeGroup_->button(value); }

QAbstractButton* CPaperDefaultDlg::OrientationRadio(int value) const {
    return orientationGroup_->button(value);
}

void CPaperDefaultDlg::OnInitDialog() {
    CheckOnlyRadio(*sizeGroup_, paperSize);
    CheckOnlyRadio(*orientationGroup_, orientation);
    applyCheck_->setChecked(applyAtStart != 0);
    EnableRadios();
}

// Refills the controls on every run, so edits cancelled in an earlier run do not show up again.
int CPaperDefaultDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void CPaperDefaultDlg::accept() {
    // checkedId() counts a disabled radio too: with the check cleared, the size and orientation
    // shown are still stored, and only applyAtStart becomes 0.
    paperSize = sizeGroup_->checkedId();
    orientation = orientationGroup_->checkedId();
    applyAtStart = applyCheck_->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CPaperDefaultDlg::EnableRadios() {
    const bool on = applyCheck_->isChecked();
    for (QButtonGroup* group : {sizeGroup_, orientationGroup_}) {
        for (QAbstractButton* button : group->buttons()) button->setEnabled(on);
    }
}
