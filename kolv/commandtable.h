#pragma once
// Which commands of the menu and the tool bar have their code. A command that
// is not listed here is shown disabled; when its dialog or function lands, one
// line in commandtable.cpp enables it.

bool IsCommandEnabled(int id);
