/*
 * Copies state between bound widgets and a FormState, choosing by widget type what is copied. Bind
 * fills two maps, one from id to widget for Pull and Push, one from widget to id for IdOf;
 * BindRadio also records the button group that Push needs. Push writes a text only where it
 * differs from the widget's, so an unchanged field keeps its cursor and selection.
 */
#include "platform/formbinding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/qtext.h"

void FormBinding::Bind(int id, QWidget* widget) {
    controls_[id] = widget;
    ids_[widget] = id;
}

void FormBinding::BindRadio(int id, QWidget* radio, QButtonGroup* group) {
    Bind(id, radio);
    radioGroups_[id] = group;
}

QWidget* FormBinding::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// The pointer is only compared, not followed, so the result for a null focus widget is 0 too.
int FormBinding::IdOf(const QObject* object) const {
    const auto it = ids_.find(object);
    return it == ids_.end() ? 0 : it->second;
}

// List boxes and labels match no branch here: their state goes from form to widget only.
void FormBinding::Pull(FormState& form, const std::set<int>& leftAlone) const {
    for (const auto& [id, widget] : controls_) {
        if (leftAlone.count(id)) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            form.SetText(id, FromQString(edit->text()));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            form.SetText(id, FromQString(combo->currentText()));
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
            // The form holds line ends as CR LF, the widget as LF: "a", LF, "b" is stored as "a",
            // CR LF, "b", and Push turns it back before comparing.
            form.SetText(id, FromQString(text->toPlainText().replace(QLatin1Char('\n'),
                                                                      QStringLiteral("\r\n"))));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->isCheckable()) form.SetChecked(id, button->isChecked() ? 1 : 0);
        }
    }
}

void FormBinding::Push(const FormState& form, const std::set<int>& leftAlone) const {
    for (const auto& [id, widget] : controls_) {
        if (leftAlone.count(id)) continue;
        // Lasts to the end of this pass of the loop, so the refill, the text and the check below
        // do not emit the widget's own change signals.
        const QSignalBlocker blocker(widget);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QString text = ToQString(form.Text(id));
            if (edit->text() != text) edit->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const auto entries = form.entries.find(id);
            if (entries != form.entries.end() &&
                combo->count() != static_cast<int>(entries->second.size())) {
                combo->clear();
                for (const std::string& entry : entries->second) combo->addItem(ToQString(entry));
            }
            // Comes after the refill, because clearing the list can change the current text and
            // findText needs the new entries. A text not among them gives index -1, which leaves a
            // combo that is not editable with no selection.
            const QString text = ToQString(form.Text(id));
            if (combo->currentText() != text) {
                if (combo->isEditable())
                    combo->setEditText(text);
                else
                    combo->setCurrentIndex(combo->findText(text));
            }
        } else if (auto* textEdit = qobject_cast<QPlainTextEdit*>(widget)) {
            QString text = ToQString(form.Text(id));
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (textEdit->toPlainText() != text) {
                textEdit->setPlainText(text);
                // setPlainText puts the cursor at the start; typing should go on at the end.
                textEdit->moveCursor(QTextCursor::End);
            }
        } else if (auto* box = qobject_cast<QListWidget*>(widget)) {
            const auto entries = form.entries.find(id);
            if (entries != form.entries.end() &&
                box->count() != static_cast<int>(entries->second.size())) {
                box->clear();
                for (const std::string& entry : entries->second) box->addItem(ToQString(entry));
            }
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label without a text in the form keeps the caption it was created with.
            if (form.texts.count(id)) label->setText(ToQString(form.Text(id)));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->isCheckable() && form.checks.count(id)) {
                const auto group = radioGroups_.find(id);
                // An exclusive group does not let its checked radio be unchecked, and checking one
                // unchecks another. With that off, each radio takes just its own state from the
                // form, whatever the order of the ids.
                if (group != radioGroups_.end()) group->second->setExclusive(false);
                button->setChecked(form.Checked(id) != 0);
                if (group != radioGroups_.end()) group->second->setExclusive(true);
            }
        }
        widget->setEnabled(form.Enabled(id));
        // Visibility changes only for ids the form has an entry for, while the enabled state is
        // set for every id not left alone.
        const auto hidden = form.hidden.find(id);
        if (hidden != form.hidden.end()) widget->setVisible(!hidden->second);
    }
}
