#pragma once
// The multi-line survey-name field of the label data dialogs: its lines are
// the lines of the label header, kept joined by CR LF, and Enter in it always
// starts a new line, whatever the Enter-key option says.

#include <string>

class QEvent;
class QObject;
class QPlainTextEdit;
class QWidget;

QPlainTextEdit* MakeSurveyEdit(QWidget* parent, const std::string& crlfText);
std::string SurveyText(const QPlainTextEdit* edit);
// True for an Enter key press meant for `edit`: the dialog leaves it to the edit.
bool IsEnterInSurvey(const QObject* watched, const QEvent* event, const QPlainTextEdit* edit);
