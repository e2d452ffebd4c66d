#pragma once
// The about box of each program: the program icon and its product line (CP932,
// from resources/), with an OK button.

#include <QDialog>
#include <string_view>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(std::string_view productLine, QWidget* parent = nullptr);
};
