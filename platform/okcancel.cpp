/*
 * Builds a dialog's button box and wires it up, leaving its place in the layout to the caller.
 */
#include "platform/okcancel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/qtext.h"
#include "resources/dialogtexts.h"

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
    // The dialog, as parent, deletes the box.
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(ToQString(kTextOkButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(ToQString(kTextCancelButton), QDialogButtonBox::RejectRole);
    // The role given to each button above decides which of these signals its click emits.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
