#pragma once
// The Enter key in the form dialogs (dialogs without a grid) of the three
// programs, by the user's Enter-key option:
//   0  Enter presses the dialog's default button (OK), as Qt does anyway;
//   1  Enter moves the focus to the next control in tab order;
//   2  Enter does nothing (only the OK button confirms).
// The grid dialogs apply the same option through their own key handling.

class QDialog;
class QEvent;
class QObject;

// Handles one event that a widget of `dialog` is about to receive: with mode 1
// or 2 an Enter key press is consumed (mode 1 after moving the focus on) and
// true returned; every other event, and every event in mode 0, is left to the
// dialog's own handling (false).
bool EnterMovesFocus(QDialog& dialog, QObject* receiver, QEvent* event, int mode);

// Applies EnterMovesFocus to every key press meant for a widget of `dialog`
// for as long as the dialog lives.
void InstallEnterMovesFocus(QDialog& dialog, int mode);
