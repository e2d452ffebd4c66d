#pragma once
// The set-up dialog (template 183): the data folder that the location file
// names. On Linux the folder is one absolute path; there is no drive letter.

#include <QDialog>
#include <filesystem>

class MessageSink;
class QLineEdit;

// True when `folder` may be written to the location file: an absolute path
// below the root folder. An empty or relative path may not.
bool IsUsableDataFolder(const std::filesystem::path& folder);

class CSetupDlg : public QDialog {
public:
    // `defaultFolder` is what "standard settings" puts into the edit.
    CSetupDlg(std::filesystem::path defaultFolder, MessageSink& sink, QWidget* parent = nullptr);

    // Set before the dialog runs, read back after OK.
    std::filesystem::path folder;

    void OnInitDialog();
    int exec() override;
    void accept() override;
    // The "standard settings" button: the default data folder into the edit.
    void OnStandard();

    QLineEdit* FolderEdit() const { return folderEdit_; }

private:
    std::filesystem::path defaultFolder_;
    MessageSink& sink_;
    QLineEdit* folderEdit_ = nullptr;
};
