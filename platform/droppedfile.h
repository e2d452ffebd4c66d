#pragma once
// The file a user dropped on a program's window.

#include <QString>

class QMimeData;

// The first local file among the dropped URLs; empty when there is none
// (a remote URL, or text).
QString FirstLocalFile(const QMimeData* mime);
