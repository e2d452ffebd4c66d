/*
 * Keeps an in-memory list of paths in step with numbered settings keys: Load fills it from them,
 * while Add and a Remove within range change it and then have Save go through every slot.
 */
#include "platform/recentfilelist.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace {

std::unique_ptr<QSettings> Store(const QString& application) {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("QuarnLX"), application);
}

// Index 0 is stored as File1.
QString Key(int index) { return QStringLiteral("RecentFiles/File%1").arg(index + 1); }

}  // namespace

void RecentFileList::Load() {
    const auto settings = Store(application_);
    files_.clear();
    for (int i = 0; i < size_; ++i) {
        const QString path = settings->value(Key(i)).toString();
        // Blank and repeated entries are skipped, and later ones close up the gap.
        if (!path.isEmpty() && !files_.contains(path)) files_.append(path);
    }
}

void RecentFileList::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > size_) files_.removeLast();
    Save();
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= files_.size()) return;
    files_.removeAt(index);
    Save();
}

void RecentFileList::Save() const {
    const auto settings = Store(application_);
    for (int i = 0; i < size_; ++i) {
        if (i < files_.size()) {
            settings->setValue(Key(i), files_.at(i));
        } else {
            // A slot past the end is deleted, or the next Load would bring a dropped path back.
            settings->remove(Key(i));
        }
    }
}
