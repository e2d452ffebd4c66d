#pragma once
// Which commands of the section window's menu and tool bar have their code. A
// command that is not listed is shown disabled; when its dialog or function
// lands, one line in sekcommandtable.cpp enables it.

bool IsSectionCommandEnabled(int id);
