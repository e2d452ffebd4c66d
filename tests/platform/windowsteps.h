#pragma once
// Steps of the window tests: a user's typing and clicks in a modal
// dialog once its event loop runs, and in the grid dialogs' controls.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/griddialog.h"

// Runs `steps` on the modal dialog of type Dialog as soon as it is shown.
template <typename Dialog>
void WhenModal(std::function<void(Dialog&)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}

inline void TypeInto(GridDialog& dialog, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
}

inline void Press(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// The texts of the labels in `window` that carry a keyboard shortcut ("&X")
// but have no field to take it to, so that the "&" would show as it is.
inline QStringList LabelsWithoutBuddy(const QWidget& window) {
    QStringList found;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        QString text = label->text();
        text.replace(QStringLiteral("&&"), QString());
        if (text.contains(QLatin1Char('&')) && label->buddy() == nullptr) found << label->text();
    }
    return found;
}
