#pragma once
// The recent files of a program's file menu, as every program of the suite
// lists them: in the file menu itself, where its entry 57616 "最新のﾌｧｲﾙ"
// stands, one entry a file, "&1 path" newest first (an "&" of a path shown as
// it is). The placeholder entry shows, disabled, while the list is empty.
//
// Choosing an entry opens its file through the program; a file that does not
// open (the program has said why) leaves the list, one the user chose not to
// open stays.

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class RecentFileList;

class RecentFilesMenu {
public:
    enum class Outcome { Opened, Declined, Failed };
    // Opens a listed file: the program's question on unsaved changes, then its load.
    using Opener = std::function<Outcome(const QString& path)>;

    // `list` and the menu must outlive this object.
    RecentFilesMenu(RecentFileList& list, Opener open) : list_(list), open_(std::move(open)) {}

    // The list stands in `menu` before `placeholder`, which the menu holds.
    void Attach(QMenu* menu, QAction* placeholder);
    // Lists the files anew, after the list changed.
    void Refresh();
    // What choosing the entry of `path` does; true when the file opened.
    // `path` is a copy: the list, and the entry that named it, change meanwhile.
    bool Open(QString path);

private:
    RecentFileList& list_;
    Opener open_;
    QMenu* menu_ = nullptr;
    QAction* placeholder_ = nullptr;
    std::vector<QAction*> entries_;
};
