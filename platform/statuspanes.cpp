#include "platform/statuspanes.h"

#include <QLabel>
#include <QStatusBar>

#include "platform/qtext.h"
#include "resources/menus.h"

std::vector<QLabel*> AddStatusPanes(QStatusBar& bar, const QString& idleText) {
    std::vector<QLabel*> panes;
    for (const int id : StatusBarPanes()) {
        auto* pane = new QLabel(&bar);
        if (id == 0) {
            // A pane of its own, not a temporary message, so that the status
            // tips of the menus do not wipe it.
            pane->setObjectName(QStringLiteral("messagePane"));
            pane->setText(idleText);
            bar.addWidget(pane, 1);
        } else {
            // The lock indicators keep their width; Qt cannot read the lock
            // keys' state on every platform, so the panes show no false state.
            const QString text = StringQ(id);
            pane->setObjectName(QStringLiteral("pane%1").arg(id));
            pane->setAccessibleName(text);
            pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
            bar.addPermanentWidget(pane);
        }
        panes.push_back(pane);
    }
    return panes;
}
