/*
 * Picks one local path from dropped data; a null pointer counts as no URLs.
 */
#include "platform/droppedfile.h"

#include <QMimeData>
#include <QUrl>

QString FirstLocalFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) return QString();
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return QString();
}
