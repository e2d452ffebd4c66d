/*
 * Consumes Enter presses meant for a dialog's widgets and, in mode 1, moves the focus along the
 * focus chain. A filter on the application object passes the events it sees to EnterMovesFocus,
 * which decides alone and can also be called directly.
 */
#include "platform/enterfocus.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Seen before any widget of the dialog, so that a line edit or a combo box
// does not act on the Enter key first.
class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QDialog& dialog, int mode) : QObject(&dialog), dialog_(dialog), mode_(mode) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        return EnterMovesFocus(dialog_, watched, event, mode_);
    }

private:
    QDialog& dialog_;
    int mode_;
};

bool IsEnterPress(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

bool EnterMovesFocus(QDialog& dialog, QObject* receiver, QEvent* event, int mode) {
    if (mode < 1 || !IsEnterPress(event)) return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    // The application filter also sees events of other windows and of objects that are no widgets;
    // these pass on.
    if (widget == nullptr || widget->window() != &dialog) return false;
    if (mode == 1) {
        QWidget* next = widget->nextInFocusChain();
        // The chain is circular, so coming back to the widget means no other control can take the
        // focus.
        while (next != nullptr && next != widget &&
               (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
                !next->isVisibleTo(&dialog) || next->window() != &dialog)) {
            next = next->nextInFocusChain();
        }
        if (next != nullptr && next != widget) next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void InstallEnterMovesFocus(QDialog& dialog, int mode) {
    qApp->installEventFilter(new EnterKeyFilter(dialog, mode));
}
