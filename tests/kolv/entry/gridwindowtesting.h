#pragma once
// Steps a user takes in a grid dialog that a view command runs modally:
// the steps are queued to run once the dialog shows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "logstore/recordtable.h"
#include "platform/griddialog.h"
#include "platform/qtext.h"

// Runs `steps` on the grid dialog once it runs modally.
inline void WhenShown(std::function<void(GridDialog&)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* dialog = dynamic_cast<GridDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}

// Types CP932 text into an edit or the edit of a combo box, as a user does:
// the control takes the focus first, so leaving it later reports.
inline void TypeInto(GridDialog& dialog, int id, const std::string& text) {
    QWidget* widget = dialog.Control(id);
    ASSERT_NE(widget, nullptr) << id;
    widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(ToQString(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(ToQString(text));
    } else {
        FAIL() << "no edit " << id;
    }
}

inline void ClickControl(GridDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    button->setFocus();
    button->click();
}

// Every cell of a table, row 0 and field 0 included, for comparing a table
// before and after a dialog byte for byte.
inline std::vector<std::string> TableCells(const RecordTable& table) {
    std::vector<std::string> cells;
    for (int r = 0; r <= table.RowBound() + 1; ++r) {
        for (int f = 0; f <= table.FieldCount(); ++f) cells.push_back(table.At(r, f));
    }
    return cells;
}
