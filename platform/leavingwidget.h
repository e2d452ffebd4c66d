#pragma once
// A widget that reports when the keyboard focus leaves it, for the dialogs
// whose rules act when the user leaves a field (range checks, cell edits).

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <functional>

template <class Base>
class LeavingWidget : public Base {
public:
    using Base::Base;
    std::function<void()> onLeave;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        if (onLeave) onLeave();
    }
};

using LeavingEdit = LeavingWidget<QLineEdit>;
using LeavingCombo = LeavingWidget<QComboBox>;
