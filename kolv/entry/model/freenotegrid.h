#pragma once
// The grid of the free-note dialog: up to 25 short texts printed in the
// free-note area below the log, each on one page (0: every page) at X and Y
// mm from the area's top-left corner, and the area's height (header row).
// Only cells are edited; OK stores the notes ordered by page, then by X.

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace freenoteid {
inline constexpr int kAreaHeight = 1061;
inline constexpr int kFocusAfterDelete = 1018;
}  // namespace freenoteid

GridSpec FreeNoteGridSpec();

class FreeNoteGrid : public ListGridEditor {
public:
    FreeNoteGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

protected:
    void AfterLoad() override;
    std::string NextDepthText(int row, int mode) const override { return std::string(); }
    void StoreRowsInListOrder() override;
    bool CheckDepthCells() override { return true; }
    bool KeepsRowsAsRead() const override { return true; }
};
