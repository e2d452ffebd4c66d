/*
 * Builds a small modal form of two radio groups, one for showing an elevation and one for rounding
 * it, over a column of notes and the OK and Cancel buttons. The constructor ticks the starting
 * choices and nothing is stored elsewhere. The caller reads the choice back through the two
 * getters, normally after the dialog was accepted.
 */
#include "kolv/layout/elevationoptiondlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"

namespace {

// The button ids equal the text indexes 0 and 1, so checkedId() gives the index directly. For -1
// or 2, button() finds nothing, no radio is ticked and checkedId() stays -1.
QButtonGroup* RadioGroup(QGroupBox* box, const char* const (&texts)[2], int selected) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(ToQString(texts[i]), box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    if (QAbstractButton* radio = group->button(selected)) radio->setChecked(true);
    return group;
}

}  // namespace

CElevationOptionDlg::CElevationOptionDlg(int display, int rounding, QWidget* parent)
    : QDialog(parent) {
    const ElevationOptionTexts& t = kElevationOptionTexts;
    setObjectName(QStringLiteral("CElevationOptionDlg"));
    setWindowTitle(ToQString(t.caption));
    auto* displayBox = new QGroupBox(ToQString(t.displayGroup), this);
    display_ = RadioGroup(displayBox, t.displayModes, display);
    auto* roundingBox = new QGroupBox(ToQString(t.roundingGroup), this);
    rounding_ = RadioGroup(roundingBox, t.roundingModes, rounding);
    // Uses the layout that RadioGroup installed on the box, so it must come after that call.
    roundingBox->layout()->addWidget(new QLabel(ToQString(t.roundingWidth), roundingBox));

    auto* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(displayBox);
    layout->addWidget(roundingBox);
    for (const char* note : t.notes) layout->addWidget(new QLabel(ToQString(note), this));
    layout->addWidget(buttons);
}

int CElevationOptionDlg::Display() const { return display_->checkedId(); }
int CElevationOptionDlg::Rounding() const { return rounding_->checkedId(); }
