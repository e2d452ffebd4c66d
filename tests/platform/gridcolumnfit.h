#pragma once
// Whether a grid dialog's list shows its texts whole: every column at the
// width the model gives it, every heading within its column as the header
// sizes it, and the widest value of every column's field within its cell as
// the list sizes a cell that shows it.

#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <string>
#include <vector>

#include "platform/griddialog.h"
#include "platform/qtext.h"

// The texts the shown dialog's list would cut (UTF-8), each with its column; empty
// when every text shows whole. The first row's cells are used for the
// values and given back their texts.
inline std::vector<std::string> TextsCutInList(GridDialog& dialog) {
    QTableView* view = dialog.ListView();
    ListControl& list = dialog.Model().List();
    std::vector<std::string> cut;
    for (int c = 0; c < list.ColumnCount(); ++c) {
        const ListColumn& column = list.Column(c);
        const std::string name = std::to_string(c) + " " + ToQString(column.header).toStdString();
        const int width = view->columnWidth(c);
        // A column the dialog keeps narrow stays so: the columns after it
        // stand where the list and its cell editor place them.
        if (width != column.widthPx) {
            cut.push_back(name + " shown " + std::to_string(width) + " px, not " +
                          std::to_string(column.widthPx));
        }
        if (column.widthPx <= kHiddenColumnPx) continue;
        if (view->horizontalHeader()->sectionSizeHint(c) > width) cut.push_back(name);
        if (list.ItemCount() == 0) continue;
        const std::string kept = list.ItemText(0, c);
        size_t from = 0;
        while (from < column.widest.size()) {
            const size_t end = std::min(column.widest.find('\n', from), column.widest.size());
            list.SetItemText(0, c, column.widest.substr(from, end - from));
            // The list sizes a column by the rows it shows: the others empty.
            std::vector<std::string> others;
            for (int r = 1; r < list.ItemCount(); ++r) {
                others.push_back(list.ItemText(r, c));
                list.SetItemText(r, c, std::string());
            }
            if (static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c) > width) {
                cut.push_back(name + ": " +
                              ToQString(column.widest.substr(from, end - from)).toStdString());
            }
            for (int r = 1; r < list.ItemCount(); ++r) list.SetItemText(r, c, others[r - 1]);
            from = end + 1;
        }
        list.SetItemText(0, c, kept);
    }
    return cut;
}

// The same for a table widget of a dialog that is no grid dialog: its
// headings, and in each column the candidates of `widest` (UTF-8, one list a
// column), put in turn into its first cell beside the values it shows.
inline std::vector<std::string> TextsCutInTable(QTableWidget& table,
                                                const std::vector<QStringList>& widest) {
    std::vector<std::string> cut;
    for (int c = 0; c < table.columnCount(); ++c) {
        const int width = table.columnWidth(c);
        const std::string name =
            std::to_string(c) + " " + table.horizontalHeaderItem(c)->text().toStdString();
        if (table.horizontalHeader()->sectionSizeHint(c) > width) cut.push_back(name);
        if (c >= static_cast<int>(widest.size()) || table.rowCount() == 0) continue;
        if (table.item(0, c) == nullptr) table.setItem(0, c, new QTableWidgetItem);
        const QString kept = table.item(0, c)->text();
        for (const QString& text : widest[c]) {
            table.item(0, c)->setText(text);
            if (static_cast<QAbstractItemView&>(table).sizeHintForColumn(c) > width) {
                cut.push_back(name + ": " + text.toStdString());
            }
        }
        table.item(0, c)->setText(kept);
    }
    return cut;
}
