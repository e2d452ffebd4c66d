// The Enter key of the form dialogs by the Enter-key option.

#include "platform/enterfocus.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "tests/platform/qtapp.h"

namespace {

// A dialog with two line edits above OK and Cancel. `dialog` is declared first because the
// initialisers of both edits take its address as their parent, which also deletes them.
struct FormDialog {
    QDialog dialog;
    QLineEdit* first = new QLineEdit(&dialog);
    QLineEdit* second = new QLineEdit(&dialog);
    FormDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(first);
        layout->addWidget(second);
        // Built without a parent; adding it to the dialog's layout below hands it to the dialog.
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
    }
};

}  // namespace

// Keys other than Enter, and widgets of other windows, are left alone.
TEST(EnterMovesFocus, OnlyTheEnterKeyOfItsOwnDialog) {
    // Qt widgets need the application object to exist before the first one is constructed.
    TestApp();
    FormDialog form;
    QDialog other;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(EnterMovesFocus(form.dialog, form.first, &enter, 2));
    EXPECT_FALSE(EnterMovesFocus(form.dialog, form.first, &letter, 2));
    // Same widget and key as the first check, so the 0 alone turns the answer to false.
    EXPECT_FALSE(EnterMovesFocus(form.dialog, form.first, &enter, 0));
    EXPECT_FALSE(EnterMovesFocus(form.dialog, &other, &enter, 1));
}
