#include "kolv/entry/model/freenotegrid.h"

#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/testdialogtexts.h"

GridSpec FreeNoteGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = 25;
    const int widths[5] = {50, 50, 1, 50, 384};
    for (int k = 0; k < 5; ++k) gridSpec.columns.push_back({kFreeNoteHeaders[k], widths[k]});
    // No field controls: the cells are the only place the notes are edited.
    gridSpec.fields = {{1, 0}, {1, 0}, {0, 0}, {1, 0}, {2, 0}};
    gridSpec.keyCols = 5;
    gridSpec.nFields = 5;
    gridSpec.storeFields = 5;
    gridSpec.depthFieldId = freenoteid::kFocusAfterDelete;
    gridSpec.hasFieldButtons = false;
    gridSpec.storeOrder = StoreOrder::ListOrder;
    return gridSpec;
}

FreeNoteGrid::FreeNoteGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(FreeNoteGridSpec(), tables.FreeNoteTable, sink, pointer) {}

void FreeNoteGrid::AfterLoad() {
    Form().SetText(freenoteid::kAreaHeight, Table().At(0, 2));
}

void FreeNoteGrid::StoreRowsInListOrder() {
    RecordTable& table = Table();
    const int n = CountFilledRows();
    const std::string& area = Form().Text(freenoteid::kAreaHeight);
    // A warning only: the height is stored as typed.
    if (n > 0 && IsNumericStart(area) != 1) Sink().ShowText(kFreeNoteTexts.badArea);
    // The notes with a page, by page and then X; a note without a page is
    // dropped, a note kept as read stays after the note it followed.
    std::vector<int> rows;
    for (int row = 0; row < n; ++row) {
        if (!RowKeptAsRead(row) && !Cell(row, 0).empty()) rows.push_back(row);
    }
    std::vector<int> order;
    while (!rows.empty()) {
        int page = AtoI(Cell(rows[0], 0));
        for (int row : rows) page = std::min(page, AtoI(Cell(row, 0)));
        // The first of the smallest X on that page, so equal positions keep list order.
        size_t m = rows.size();
        double minX = 0.0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (AtoI(Cell(rows[i], 0)) != page) continue;
            const double x = AtoF(Cell(rows[i], 1));
            if (m == rows.size() || x < minX) {
                m = i;
                minX = x;
            }
        }
        order.push_back(rows[m]);
        rows.erase(rows.begin() + static_cast<long>(m));
    }
    int k = 0;
    for (int row : WithRowsAsRead(order, n)) {
        if (++k > ListSpec().maxRows) break;
        if (RowKeptAsRead(row)) {
            StoreRowAsRead(k, row);
            continue;
        }
        for (int f = 1; f <= 4; ++f) table.At(k, f) = Cell(row, f - 1);
        // The table is saved comma-separated: a comma in a note becomes a full-width one.
        table.At(k, 5) = ReplaceAll(Cell(row, 4), ",", "，");
    }
    table.At(0, 1) = "0";
    table.At(0, 2) = area;
    for (int r = k + 1; r <= ListSpec().maxRows; ++r) {
        for (int f = 1; f <= 5; ++f) table.At(r, f).clear();
    }
}
