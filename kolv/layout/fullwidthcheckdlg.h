#pragma once
// Lists where the open log holds full-width alphanumerics; changes nothing.

#include <QDialog>

struct LogTables;
class QPlainTextEdit;

class CFullWidthCheckDlg : public QDialog {
public:
    explicit CFullWidthCheckDlg(const LogTables& tables, QWidget* parent = nullptr);

    // Builds the report again ("検査"); also run when the dialog opens.
    void CheckFullWidthText();
    QPlainTextEdit* ReportEdit() const { return report_; }

private:
    const LogTables& tables_;
    QPlainTextEdit* report_ = nullptr;
};
