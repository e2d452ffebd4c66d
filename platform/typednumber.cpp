/*
 * Reads a number from an edit field, ignoring blanks around it; text that does not parse gives
 * kNotANumber, or NaN for a double.
 */
#include "platform/typednumber.h"

#include <QLineEdit>
#include <limits>

#include "common/fieldrange.h"

int TypedWholeNumber(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : kNotANumber;
}

double TypedNumber(const QLineEdit* edit) {
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}
