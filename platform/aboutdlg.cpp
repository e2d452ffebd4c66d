/*
 * Builds a small modal-style box of an icon beside one line of product text above an OK button,
 * all in the constructor, with Qt's parent ownership freeing every widget and layout along with
 * the dialog.
 */
#include "platform/aboutdlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qtext.h"
#include "resources/menus.h"

CAboutDlg::CAboutDlg(std::string_view productLine, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString(AboutDialogTitle()));
    auto* icon = new QLabel(this);
    // An application without a window icon gets the style's desktop icon, so the label is not left
    // blank.
    const QIcon appIcon = QApplication::windowIcon().isNull()
                              ? style()->standardIcon(QStyle::SP_DesktopIcon)
                              : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(32, 32));
    auto* product = new QLabel(ToQString(productLine), this);
    product->setObjectName(QStringLiteral("productLine"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Created without a parent; addLayout below hands it to the dialog's layout, which then owns
    // it.
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // Stretch 1 gives the text any extra width, while the icon keeps its own.
    row->addWidget(product, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
