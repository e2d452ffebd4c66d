/*
 * Shows the help text as a list and lets the user open the file itself. The constructor builds the
 * box and fills the list once; opening goes through a replaceable function, and failures are
 * reported to the message sink, which must outlive the dialog.
 */
#include "kolv/helpdlg.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "kolv/helpentries.h"
#include "platform/qtext.h"
#include "resources/menus.h"
#include "resources/shellmessages.h"

CHelpDlg::CHelpDlg(const std::filesystem::path& helpFile, MessageSink& sink, QWidget* parent,
                   UrlOpener opener)
    : QDialog(parent),
      helpFile_(helpFile),
      sink_(sink),
      opener_(opener ? std::move(opener)
                     : UrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })),
      list_(new QListWidget(this)) {
    setWindowTitle(ToQString(HelpDialogTitle()));
    list_->setObjectName(QStringLiteral("helpList1173"));
    // The list of the box is 378 by 288 dialog units, about 570 by 470 pixels.
    list_->setMinimumSize(570, 470);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    QPushButton* open =
        buttons->addButton(ToQString(HelpOpenButtonText()), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("openButton1182"));
    // Buttons in a dialog are auto-default unless told otherwise. Without this, Enter would open
    // the file while this button has the focus, instead of pressing OK.
    open->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // A button with ActionRole does not trigger accepted, so it needs its own connection and
    // leaves the box open.
    connect(open, &QPushButton::clicked, this, [this] { OnOpenHelpFile(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);

    for (const std::string& entry : ReadHelpEntries(helpFile_, sink_)) {
        list_->addItem(ToQString(entry));
    }
}

void CHelpDlg::OnOpenHelpFile() {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(helpFile_.string()));
    if (!opener_(url)) sink_.Show(msg::kCannotRun);
}
