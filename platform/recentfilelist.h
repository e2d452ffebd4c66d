#pragma once
// The recent-file list of a program's file menu: the last files opened, newest
// first, kept with QSettings (organisation "QuarnLX", the program's own
// application name, in the user's XDG configuration folder) and written on
// every change, so that a crash loses nothing.

#include <QString>
#include <QStringList>
#include <utility>

class RecentFileList {
public:
    // `application` names the program's settings ("Kolv", "Kolsek", "Kolmark").
    explicit RecentFileList(QString application = QStringLiteral("Kolv"), int size = 4)
        : application_(std::move(application)), size_(size) {}

    void Load();
    // Puts `path` (made absolute) first; an entry of the same file moves up
    // instead of being listed twice; the oldest falls off the end.
    void Add(const QString& path);
    void Remove(int index);

    const QStringList& Files() const { return files_; }
    int Size() const { return size_; }

private:
    void Save() const;

    QString application_;
    int size_;
    QStringList files_;
};
