#pragma once
// Colour values as the devices, settings and masters keep them (0x00BBGGRR)
// and Qt colours.

#include <QColor>

class QWidget;

QColor QColorOfValue(long value);
long ValueOfQColor(const QColor& color);

// The colour dialog started on `color`; true, with `color` set, when the user
// chose one.
bool AskColor(QColor& color, QWidget* parent);
