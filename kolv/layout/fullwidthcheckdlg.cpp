/*
 * Shows a read-only report computed from the log tables, which are held by const reference and
 * must outlive the dialog. The report is built once on opening and again at each press of the
 * check button, replacing the earlier text.
 */
#include "kolv/layout/fullwidthcheckdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kolv/layout/model/fullwidthcheck.h"
#include "platform/qtext.h"
#include "resources/dialogtexts.h"
#include "resources/layouttexts.h"

CFullWidthCheckDlg::CFullWidthCheckDlg(const LogTables& tables, QWidget* parent)
    : QDialog(parent), tables_(tables) {
    const FullWidthCheckTexts& t = kFullWidthCheckTexts;
    setObjectName(QStringLiteral("CFullWidthCheckDlg"));
    setWindowTitle(ToQString(t.caption));
    report_ = new QPlainTextEdit(this);
    report_->setReadOnly(true);
    report_->setMinimumSize(520, 360);

    auto* buttons = new QDialogButtonBox(this);
    auto* check = buttons->addButton(ToQString(t.checkButton), QDialogButtonBox::ActionRole);
    // With auto-default off here and OK as the default button, Enter closes the dialog instead of
    // checking again.
    check->setAutoDefault(false);
    connect(check, &QPushButton::clicked, this, [this] { CheckFullWidthText(); });
    buttons->addButton(ToQString(kTextOkButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (const char* line : {t.checkedLine1, t.checkedLine2, t.checkedLine3})
        layout->addWidget(new QLabel(ToQString(line), this));
    layout->addWidget(report_);
    layout->addWidget(buttons);
    // Comes last because it writes into report_, which must exist by then.
    CheckFullWidthText();
}

void CFullWidthCheckDlg::CheckFullWidthText() {
    // The report's lines end in CR LF; the edit wants LF alone.
    QString text = ToQString(FullWidthReport(tables_));
    text.remove(QLatin1Char('\r'));
    report_->setPlainText(text);
}
