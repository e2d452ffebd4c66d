#pragma once
// The status bar of every program's main window: the message pane with the
// program's idle text, then the indicator panes of kana, caps, num and
// scroll lock, in the order of StatusBarPanes (resources/menus.h).

#include <QString>
#include <vector>

class QLabel;
class QStatusBar;

// Adds the panes to `bar`; returns them in order, the message pane (named
// "messagePane") first.
std::vector<QLabel*> AddStatusPanes(QStatusBar& bar, const QString& idleText);
