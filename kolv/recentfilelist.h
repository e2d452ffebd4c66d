#pragma once
// The recent-file list of the ﾌｧｲﾙ menu: the last four logs opened, newest
// first, kept with QSettings (organisation "QuarnLX", application "Kolv", in
// the user's XDG configuration folder) and written on every change, so that a
// crash loses nothing.

#include <QString>
#include <QStringList>

class RecentFileList {
public:
    explicit RecentFileList(int size = 4) : size_(size) {}

    void Load();
    // Puts `path` (made absolute) first; an entry of the same file moves up
    // instead of being listed twice; the oldest falls off the end.
    void Add(const QString& path);
    void Remove(int index);

    const QStringList& Files() const { return files_; }
    int Size() const { return size_; }

private:
    void Save() const;

    int size_;
    QStringList files_;
};
