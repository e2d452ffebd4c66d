/*
 * Packs and unpacks colour numbers with red in the lowest byte, and lets the user pick a colour.
 */
#include "platform/colorvalue.h"

#include <QColorDialog>

QColor QColorOfValue(long value) {
    // 0x00FF8000 gives red 0, green 128, blue 255; higher bits are dropped.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

long ValueOfQColor(const QColor& color) {
    return static_cast<long>(color.red()) | (static_cast<long>(color.green()) << 8) |
           (static_cast<long>(color.blue()) << 16);
}

bool AskColor(QColor& color, QWidget* parent) {
    const QColor picked = QColorDialog::getColor(color, parent);
    if (!picked.isValid()) return false;
    color = picked;
    return true;
}
