#pragma once
// The elevation options: how the title block shows the collar elevation and
// how elevations are rounded when more than two decimals were typed.

#include <QDialog>

class QButtonGroup;

class CElevationOptionDlg : public QDialog {
public:
    // `display`: 0 formatted with two decimals, 1 as typed; `rounding`: 0
    // round half up, 1 round half to even; -1 selects nothing.
    CElevationOptionDlg(int display, int rounding, QWidget* parent = nullptr);

    // The selected indexes (-1 when none).
    int Display() const;
    int Rounding() const;
    QButtonGroup* DisplayGroup() const { return display_; }
    QButtonGroup* RoundingGroup() const { return rounding_; }

private:
    QButtonGroup* display_ = nullptr;
    QButtonGroup* rounding_ = nullptr;
};
