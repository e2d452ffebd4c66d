#pragma once
// The about box: the program icon and the product line, with an OK button.

#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
