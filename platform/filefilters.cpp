/*
 * Turns a bar-separated filter text into Qt name filters and sets them on a file dialog.
 */
#include "platform/filefilters.h"

#include <QFileDialog>

#include "platform/qtext.h"

QStringList NameFiltersOf(std::string_view filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes two parts at a time: "Text|*.txt;*.log|All|*.*||" gives "Text (*.txt *.log)" and "All
    // (*)". The bound i + 1 also drops a last name that has no part after it.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts.at(i).isEmpty(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (patterns.isEmpty()) break;
        for (QString& pattern : patterns) {
            if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
        }
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

void SetFileFilters(QFileDialog& dialog, std::string_view filter) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFiltersOf(filter));
}
