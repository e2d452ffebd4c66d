#pragma once
// The label program's form dialogs: the item names of jar labels (template
// 135) and box labels (136), the company name (134) and the help list (148).
// Each takes its values in, shows them, and hands them back after OK; Enter
// moves the focus by the user's Enter-key option.

#include <QDialog>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <map>

#include "kolmark/core/labelforms.h"

class MessageSink;
class QComboBox;
class QLineEdit;
class QSpinBox;

class CJarItemNameDlg : public QDialog {
public:
    CJarItemNameDlg(const JarItemNameValues& values, int enterKeyMode, QWidget* parent = nullptr);
    JarItemNameValues Values() const;
    // "標準の設定": the standard values into the controls only.
    void OnStandard();
    // The control of a dialog id (1017, 1041, ..., 1051).
    QWidget* Control(int id) const { return controls_.at(id); }

private:
    void Show(const JarItemNameValues& values);
    std::map<int, QWidget*> controls_;
};

class CBoxItemNameDlg : public QDialog {
public:
    // `sheetWidth`: the printed width of the box sheet in use, shown only.
    CBoxItemNameDlg(const BoxItemNameValues& values, int sheetWidth, int enterKeyMode,
                    QWidget* parent = nullptr);
    BoxItemNameValues Values() const;
    void OnStandard();
    QWidget* Control(int id) const { return controls_.at(id); }

private:
    void Show(const BoxItemNameValues& values);
    std::map<int, QWidget*> controls_;
};

class CCompanyNameDlg : public QDialog {
public:
    CCompanyNameDlg(const std::string& companyName, int enterKeyMode, QWidget* parent = nullptr);
    std::string CompanyName() const;
    QLineEdit* NameEdit() const { return name_; }

private:
    QLineEdit* name_;
};

// The lines of HelpM.txt in a list under the file's path; "開いて印刷" hands
// the file to the desktop's application for text (4032 when none starts).
class CLabelHelpDlg : public QDialog {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    // A missing file shows 32790 with its path; the list stays empty.
    CLabelHelpDlg(const std::filesystem::path& helpFile, MessageSink& sink,
                  QWidget* parent = nullptr, UrlOpener opener = UrlOpener());
    QLineEdit* PathEdit() const { return path_; }
    QComboBox* Lines() const { return lines_; }
    void OnOpenHelpFile();

private:
    std::filesystem::path helpFile_;
    MessageSink& sink_;
    UrlOpener opener_;
    QLineEdit* path_;
    QComboBox* lines_;
};
