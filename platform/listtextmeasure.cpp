/*
 * Builds the two functions that column fitting calls, one asking the header for a section's size
 * and one asking the style for a cell's.
 */
#include "platform/listtextmeasure.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "platform/qtext.h"

ListTextMeasure ViewTextMeasure(const QTableView& view) {
    // The functions keep this pointer and read the view at each call, so a later font change
    // counts.
    const QTableView* shown = &view;
    return ListTextMeasure{
        [shown](int column) { return shown->horizontalHeader()->sectionSizeHint(column); },
        [shown](const std::string& text) {
            // As the view's delegate sizes a cell that shows the text.
            QStyleOptionViewItem option;
            option.initFrom(shown);
            option.font = shown->font();
            option.fontMetrics = shown->fontMetrics();
            // Without this flag the style leaves the text out of the size.
            option.features = QStyleOptionViewItem::HasDisplay;
            option.text = ToQString(text);
            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.textElideMode = shown->textElideMode();
            option.widget = shown;
            const int grid = shown->showGrid() ? 1 : 0;  // the grid line takes a pixel
            // An item 90 px wide measures 91 with the grid shown.
            return shown->style()
                       ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), shown)
                       .width() +
                   grid;
        }};
}
