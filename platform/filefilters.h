#pragma once
// File-type filters of the open and save dialogs. The program states its
// filters as one text "name|patterns|name|patterns||" (patterns separated by
// ";"); Qt wants one name filter per type.

#include <QStringList>
#include <string_view>

class QFileDialog;

// Every "name|patterns" pair of `filter` (CP932), in order, as a Qt name filter
// "name (patterns)". The name keeps whatever it holds, brackets included:
// Qt reads the details from the last bracket pair, the one added here. "*.*"
// means every file, as it does in the program's own world, so it becomes "*".
// Reading stops at the empty name of the closing "||" and at a name without
// patterns.
QStringList NameFiltersOf(std::string_view filter);

// Gives `dialog` the filters of `filter`, showing only their names. The dialog
// is Qt's own: a desktop's native dialog may show fewer of the filters than
// it is given, and the user must be offered every one.
void SetFileFilters(QFileDialog& dialog, std::string_view filter);
