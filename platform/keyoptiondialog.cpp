/*
 * Carries the settings between the dialog's public members and its widgets. exec copies the
 * members into the controls before the modal loop starts, and accept copies the controls back
 * before the dialog closes; Cancel passes through neither copy. Two free functions map a stored
 * mode to a radio and back.
 */
#include "platform/keyoptiondialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "platform/radiogroup.h"
#include "resources/keyoptiontexts.h"

int KeyOptionRadioFor(int mode, const KeyOptionForm& form) {
    // A stored 7 gives radio 1 with outOfRangeAsNext, and OK then stores 1; otherwise it gives -1
    // and OK keeps the 7.
    if (mode >= 0 && mode <= 2) return mode;
    return form.outOfRangeAsNext ? 1 : -1;
}

int KeyOptionModeAfterOk(int checkedRadio, int givenMode) {
    return checkedRadio >= 0 ? checkedRadio : givenMode;
}

KeyOptionDialog::KeyOptionDialog(const KeyOptionTexts& t, KeyOptionForm form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("KeyOptionDialog"));
    setWindowTitle(ToQString(t.caption));

    auto* enterBox = new QGroupBox(ToQString(t.enterGroup), this);
    modeGroup_ = new QButtonGroup(enterBox);
    auto* grid = new QGridLayout(enterBox);
    for (int mode = 0; mode < 3; ++mode) {
        auto* radio = new QRadioButton(ToQString(t.modes[mode]), enterBox);
        // The button's id is the mode itself, so checkedId() can be stored without a table.
        modeGroup_->addButton(radio, mode);
        grid->addWidget(radio, mode, 0);
        grid->addWidget(new QLabel(ToQString(t.modeNotes[mode]), enterBox), mode, 1);
    }
    // Rows 0 to 2 hold the radios. A null note takes no row, so no gap is left.
    int row = 3;
    for (const char* note : t.notes) {
        if (note) grid->addWidget(new QLabel(ToQString(note), enterBox), row++, 0, 1, 2);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enterBox);
    // Without this box scrollCheck_ stays null, which the methods below test before they use it.
    if (form_.scrollOption && t.scrollGroup) {
        auto* scrollBox = new QGroupBox(ToQString(t.scrollGroup), this);
        scrollCheck_ = new QCheckBox(ToQString(t.scrollCheck), scrollBox);
        (new QVBoxLayout(scrollBox))->addWidget(scrollCheck_);
        layout->addWidget(scrollBox);
    }

    layout->addWidget(OkCancelButtons(this));
}

QAbstractButton* KeyOptionDialog::ModeRadio(int mode) const { return modeGroup_->button(mode); }

void KeyOptionDialog::OnInitDialog() {
    CheckOnlyRadio(*modeGroup_, KeyOptionRadioFor(enterKeyMode, form_));
    if (scrollCheck_) scrollCheck_->setChecked(scrollToLastRow == 1);
}

int KeyOptionDialog::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void KeyOptionDialog::accept() {
    enterKeyMode = KeyOptionModeAfterOk(modeGroup_->checkedId(), enterKeyMode);
    if (scrollCheck_) scrollToLastRow = scrollCheck_->isChecked() ? 1 : 0;
    QDialog::accept();
}
