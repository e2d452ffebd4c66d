/*
 * Lets the user edit the data folder as text and hands it back in `folder`. exec() shows the
 * current folder, the standard button changes only the text, and accept() turns the text into a
 * path. IsUsableDataFolder is a separate test that the dialog does not run itself.
 */
#include "kolv/layout/setupdlg.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "platform/leavingwidget.h"
#include "platform/okcancel.h"
#include "platform/qtext.h"
#include "resources/setuptexts.h"

namespace {

constexpr int kNoData = 32778;  // "データがありません"

// Paths are shown and taken in the file system's own encoding.
QString PathToQ(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path PathFromQ(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

}  // namespace

// relative_path() is what remains after the root: "/" leaves nothing and is refused, "/data"
// leaves "data" and passes, and plain "data" already fails as not absolute.
bool IsUsableDataFolder(const std::filesystem::path& folder) {
    return folder.is_absolute() && folder.relative_path() != std::filesystem::path();
}

CSetupDlg::CSetupDlg(std::filesystem::path defaultFolder, MessageSink& sink, QWidget* parent)
    : QDialog(parent), defaultFolder_(std::move(defaultFolder)), sink_(sink) {
    const SetupTexts& t = kSetupTexts;
    setObjectName(QStringLiteral("CSetupDlg"));
    setWindowTitle(ToQString(t.caption));

    auto* edit = new LeavingEdit(this);
    // Text of one character or less after trimming, such as "/" or an empty edit, brings up the
    // message. The handler changes neither the text nor `folder`.
    edit->onLeave = [this] {
        if (folderEdit_->text().trimmed().size() <= 1) sink_.Show(kNoData);
    };
    folderEdit_ = edit;
    folderEdit_->setMinimumWidth(360);
    auto* standard = new QPushButton(ToQString(t.standard), this);
    // Keeps Enter from pressing this button and replacing a typed path.
    standard->setAutoDefault(false);
    connect(standard, &QPushButton::clicked, this, [this] { OnStandard(); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ToQString(t.folderLabel), this));
    row->addWidget(folderEdit_);

    auto* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString(t.placeLabel), this));
    layout->addLayout(row);
    layout->addWidget(standard);
    layout->addWidget(buttons);
}

void CSetupDlg::OnInitDialog() { folderEdit_->setText(PathToQ(folder)); }

int CSetupDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

// `folder` stays untouched until OK, so Cancel still undoes this.
void CSetupDlg::OnStandard() { folderEdit_->setText(PathToQ(defaultFolder_)); }

void CSetupDlg::accept() {
    // Blanks around the path are dropped before it is converted.
    folder = PathFromQ(folderEdit_->text().trimmed());
    QDialog::accept();
}
