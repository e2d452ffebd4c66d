/*
 * Converts the survey name between its stored line ends and the plain newlines of a three-line
 * edit field, and recognises Enter pressed in that field.
 */
#include "kolmark/surveyedit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "common/text.h"
#include "logstore/logtables.h"
#include "platform/qtext.h"

QPlainTextEdit* MakeSurveyEdit(QWidget* parent, const std::string& crlfText) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
    edit->setPlainText(ToQString(ReplaceAll(crlfText, kLineEnd, "\n")));
    return edit;
}

std::string SurveyText(const QPlainTextEdit* edit) {
    return ReplaceAll(FromQString(edit->toPlainText()), "\n", kLineEnd);
}

bool IsEnterInSurvey(const QObject* watched, const QEvent* event, const QPlainTextEdit* edit) {
    // The type is tested before the cast, since only a key event may be read as one. Return and
    // keypad Enter both count.
    if (watched != edit || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
