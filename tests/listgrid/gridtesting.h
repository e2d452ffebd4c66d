#pragma once
// Shared set-up of the grid model tests: a log's tables, a sink that records
// every message (answering questions with `answer`), a pointer counter, and
// small steps a user takes (type into fields, press a button).

#include <initializer_list>
#include <string>
#include <utility>

#include "common/messagesink.h"
#include "listgrid/listgrideditor.h"
#include "logstore/logtables.h"
#include "logstore/recordtable.h"

struct GridWorld {
    explicit GridWorld(MessageAnswer answer = MessageAnswer::Yes) : sink(answer) {}
    LogTables tables;
    RecordingSink sink;
    MemoryPointerCounter pointer;
};

inline void Type(ListGridEditor& grid, std::initializer_list<std::pair<int, std::string>> fields) {
    for (const auto& [id, text] : fields) grid.Form().SetText(id, text);
}

// Types the fields and presses add.
inline void AddRow(ListGridEditor& grid,
                   std::initializer_list<std::pair<int, std::string>> fields) {
    Type(grid, fields);
    grid.OnControlClicked(gridid::kAdd);
}

// Opens the cell (list coordinates) by double-click, types `text` into it.
inline void EditCell(ListGridEditor& grid, int listRow, int listColumn, const std::string& text) {
    grid.OnGridDblClk(listRow, listColumn);
    grid.Editor().text = text;
}

// Clicks a list row (the list selects it, then reports the click).
inline void ClickRow(ListGridEditor& grid, int listRow) {
    grid.List().SetSelected(listRow, true);
    grid.OnGridClick();
}

// Every cell of a table, rows 0..bound+1 and fields 0..count, for comparing
// a table before and after a dialog byte for byte.
inline std::string TableBytes(const RecordTable& table) {
    std::string bytes;
    for (int r = 0; r <= table.RowBound() + 1; ++r) {
        for (int f = 0; f <= table.FieldCount(); ++f) bytes += table.At(r, f) + '\x1f';
        bytes += '\x1e';
    }
    return bytes;
}
