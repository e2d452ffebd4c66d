/*
 * Fills a file menu from the recent list, rebuilding all its entries on each Refresh; a triggered
 * entry goes through Open, which drops a path that failed to open and then refreshes.
 */
#include "platform/recentfilesmenu.h"

#include <QAction>
#include <QMenu>

#include "platform/recentfilelist.h"
#include "resources/menus.h"

void RecentFilesMenu::Attach(QMenu* menu, QAction* placeholder) {
    menu_ = menu;
    placeholder_ = placeholder;
    Refresh();
}

void RecentFilesMenu::Refresh() {
    if (menu_ == nullptr || placeholder_ == nullptr) return;
    // An entry may be the one whose choice led here: it goes when the event
    // loop comes back, not while its signal runs.
    for (QAction* action : entries_) {
        menu_->removeAction(action);
        action->deleteLater();
    }
    entries_.clear();
    const QStringList& files = list_.Files();
    placeholder_->setVisible(files.isEmpty());
    placeholder_->setEnabled(false);
    for (int i = 0; i < files.size(); ++i) {
        QString shown = files.at(i);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is substituted last, so a "%1" within it stays as text.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), menu_);
        action->setData(cmd::kFileMru1 + i);
        const QString path = files.at(i);
        QObject::connect(action, &QAction::triggered, menu_, [this, path] { Open(path); });
        // Each goes in right before the placeholder, so the entries keep the list's order.
        menu_->insertAction(placeholder_, action);
        entries_.push_back(action);
    }
}

bool RecentFilesMenu::Open(QString path) {
    switch (open_(path)) {
        case Outcome::Opened:
            return true;
        case Outcome::Declined:
            return false;
        case Outcome::Failed:
            break;
    }
    // Looked up only now, since the opener may have changed the list; a path no longer there
    // removes nothing.
    const qsizetype index = list_.Files().indexOf(path);
    if (index >= 0) list_.Remove(static_cast<int>(index));
    Refresh();
    return false;
}
