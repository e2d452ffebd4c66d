#pragma once
// The viewer-open dialog (template 166): the label program's own file
// chooser. It lists the files of a folder that match a pattern, previews the
// survey name, boring name and memo of the selected file, and closes with OK
// only for a file the load path reads.

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;

class CViewerOpenDlg : public QDialog {
public:
    // `folder` and `pattern` as the last-folder file keeps them.
    CViewerOpenDlg(const std::string& folder, const std::string& pattern, int enterKeyMode,
                   QWidget* parent = nullptr);

    // After OK: what the command reads back.
    std::string Folder() const;
    std::string Pattern() const;
    std::string ChosenPath() const { return chosenPath_; }
    int Code() const { return code_; }

    void OnFileTypeChosen(int index);
    void OnFolderEdited();
    void Refresh();
    void OnFileSelected();
    void accept() override;

    QLineEdit* FolderEdit() const { return folder_; }
    QLineEdit* PatternEdit() const { return pattern_; }
    QComboBox* FileTypes() const { return types_; }
    QListWidget* Files() const { return files_; }
    QLineEdit* Preview(int id) const;  // 1018, 1019, 1020, 1021, 1022

private:
    QLineEdit* folder_;
    QLineEdit* pattern_;
    QComboBox* types_;
    QListWidget* files_;
    QLineEdit* survey_;
    QLineEdit* boring_;
    QLineEdit* memo_;
    QLineEdit* path_;
    QLineEdit* code_text_;
    std::string folderInUse_;
    std::string patternInUse_;
    std::string chosenPath_;
    int code_ = 0;
};
