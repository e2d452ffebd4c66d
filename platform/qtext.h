#pragma once
// The only place where program text (CP932 bytes) and Qt strings meet.

#include <QString>
#include <string>
#include <string_view>

// CP932 bytes to a Qt string.
QString ToQString(std::string_view cp932);

// A Qt string to CP932 bytes; characters CP932 cannot hold become "〓".
std::string FromQString(const QString& text);

// A string-table text (resources/strings.h) as a Qt string.
QString StringQ(int id);
