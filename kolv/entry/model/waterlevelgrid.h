#pragma once
// The grid of the water level dialog: up to 50 water levels (metres, negative
// below the ground surface), each with a date, a note and AttributeFlags
// (1 level shown, 2 date shown, 4 / 8 / 16 label position 0 / 1 / 2). The
// first column is a signed level, not a depth: a level typed without a sign
// lies below the surface and gets "-". Rows stay in list order, two buttons
// move them, and OK stores them in that order.

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace waterid {
inline constexpr int kLevel = 1018;
inline constexpr int kDate = 1019;
inline constexpr int kNote = 1173;
inline constexpr int kShowLevel = 1044;
inline constexpr int kShowDate = 1046;
inline constexpr int kMoveUp = 1171;
inline constexpr int kMoveDown = 1172;
}  // namespace waterid

GridSpec WaterLevelGridSpec();

class WaterLevelGrid : public ListGridEditor {
public:
    WaterLevelGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;
    void OnComboEditChange(int id) override;
    bool ValidateFields(int count, bool show) override;

    bool OnMoveRowUp();
    bool OnMoveRowDown();

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void ReadExtraFields() override;
    std::string FormatKeyText(double level) const override;
    void WriteFieldsToRow(int listRow) override;
    void SetCellFromEditor(int listRow, int listColumn, const std::string& text) override;
    void BeforeEnterNextRow() override;
    void AfterAdd() override;
    void ClearFields() override;
    void StoreRowsInListOrder() override;
    bool KeepsRowsAsRead() const override { return true; }

private:
    int position_ = 0;
    bool suppressComboChange_ = false;
};
