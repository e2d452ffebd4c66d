#pragma once
// The paper-defaults dialog of the file menu: the paper size and orientation
// that the program's printer settings take at start, and whether they do.

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

class CPaperDefaultDlg : public QDialog {
public:
    explicit CPaperDefaultDlg(QWidget* parent = nullptr);

    // Set by the caller before the dialog runs and read back after OK; Cancel
    // leaves them as they were. -1 leaves both radios of its group cleared,
    // and OK with no radio of a group checked gives -1.
    int paperSize = -1;    // 0 A3, 1 A4
    int orientation = -1;  // 0 portrait, 1 landscape
    int applyAtStart = 0;  // 0 or 1

    // Puts the members into the controls; exec() does this first.
    void OnInitDialog();
    int exec() override;
    // OK: the controls go into the members.
    void accept() override;

    QCheckBox* ApplyCheck() const { return applyCheck_; }
    // Radio `value` (0 or 1) of the size or orientation group.
    QAbstractButton* SizeRadio(int value) const;
    QAbstractButton* OrientationRadio(int value) const;

private:
    // The four radios are enabled exactly while the check is set.
    void EnableRadios();

    QButtonGroup* sizeGroup_ = nullptr;
    QButtonGroup* orientationGroup_ = nullptr;
    QCheckBox* applyCheck_ = nullptr;
};
