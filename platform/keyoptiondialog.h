#pragma once
// The key-option dialog of the three programs: the Enter-key mode of the data
// dialogs (0 Enter presses OK, 1 Enter moves to the next field, 2 Enter only
// confirms the field) and, in the editor, whether the grids open scrolled to
// their last filled row.

#include <QDialog>

struct KeyOptionTexts;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;

struct KeyOptionForm {
    // The editor offers the scroll option; the section and label programs do not.
    bool scrollOption = true;
    // The section program shows a stored mode outside 0..2 as mode 1; the
    // others show no radio checked for it.
    bool outOfRangeAsNext = false;
};

// The radio checked when the dialog opens for `mode`: the mode itself when it
// is 0..2, else 1 or -1 (none) by the form.
int KeyOptionRadioFor(int mode, const KeyOptionForm& form);
// The mode that OK stores: the checked radio; with none checked the mode the
// dialog was given, so that OK never turns a setting into "no choice".
int KeyOptionModeAfterOk(int checkedRadio, int givenMode);

class KeyOptionDialog : public QDialog {
public:
    KeyOptionDialog(const KeyOptionTexts& texts, KeyOptionForm form, QWidget* parent = nullptr);

    // Set by the caller before the dialog runs and read back after OK; Cancel
    // leaves them as they were.
    int enterKeyMode = -1;
    int scrollToLastRow = 0;  // 0 or 1; the check shows set only for 1

    // Puts the members into the controls; exec() does this first.
    void OnInitDialog();
    int exec() override;
    // OK: the controls go into the members.
    void accept() override;

    // Radio of mode 0..2.
    QAbstractButton* ModeRadio(int mode) const;
    // Null when the form has no scroll option.
    QCheckBox* ScrollCheck() const { return scrollCheck_; }

private:
    KeyOptionForm form_;
    QButtonGroup* modeGroup_ = nullptr;
    QCheckBox* scrollCheck_ = nullptr;
};
