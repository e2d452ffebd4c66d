#pragma once
// Colour values as the devices, settings and masters keep them (0x00BBGGRR)
// and Qt colours.

#include <QColor>

QColor QColorOfValue(long value);
long ValueOfQColor(const QColor& color);
