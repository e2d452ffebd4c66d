#pragma once
// The help box: Help.txt of the data folder listed line by line, and a button
// that opens the file with the desktop's default application for printing.

#include <QDialog>
#include <QUrl>
#include <filesystem>
#include <functional>

class MessageSink;
class QListWidget;

class CHelpDlg : public QDialog {
public:
    // Asks the desktop to open a URL; false when it could not.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Lists `helpFile` (Help.txt of the data folder) at once (a missing file is reported
    // through `sink` and leaves the list empty). `opener` defaults to
    // QDesktopServices::openUrl.
    CHelpDlg(const std::filesystem::path& helpFile, MessageSink& sink, QWidget* parent = nullptr,
             UrlOpener opener = UrlOpener());

    QListWidget* List() const { return list_; }

    // Button 1182: opens Help.txt through a file URL, never a command line, so
    // that no part of the path can become a command; message 4032 on failure.
    void OnOpenHelpFile();

private:
    std::filesystem::path helpFile_;
    MessageSink& sink_;
    UrlOpener opener_;
    QListWidget* list_;
};
