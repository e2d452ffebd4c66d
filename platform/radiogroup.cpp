#include "platform/radiogroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

void CheckOnlyRadio(QButtonGroup& group, int value) {
    // An exclusive group never clears its last checked button by itself.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons()) button->setChecked(false);
    if (QAbstractButton* button = group.button(value)) button->setChecked(true);
    group.setExclusive(true);
}
