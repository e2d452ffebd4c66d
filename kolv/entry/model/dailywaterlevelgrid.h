#pragma once
// The grid of the daily water level dialog: up to 50 working days, each the
// depth drilled, the date, the water level before and after the day's work,
// a note, the casing bottom, the year and whether the level is drawn dashed.
// Depths are stored as they stand in the list; the year list is built around
// the current year, which also fills the year of every new row.

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace dailyid {
inline constexpr int kDepth = 1018;
inline constexpr int kDate = 1019;
inline constexpr int kBefore = 1020;
inline constexpr int kAfter = 1021;
inline constexpr int kCasing = 1022;
inline constexpr int kNote = 1173;
inline constexpr int kYear = 1174;
inline constexpr int kDashed = 1044;
}  // namespace dailyid

GridSpec DailyWaterLevelGridSpec();

class DailyWaterLevelGrid : public ListGridEditor {
public:
    DailyWaterLevelGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    // The year of the clock, read when the grid is made; tests set their own.
    void SetCurrentYear(int year) { currentYear_ = year; }

    void OnControlClicked(int id) override;
    void OnComboEditChange(int id) override;

protected:
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void ReadExtraFields() override;
    void SetCellFromEditor(int listRow, int listColumn, const std::string& text) override;
    void BeforeEnterNextRow() override;
    void AfterAdd() override;
    std::string StoreDepthText(const std::string& cell) const override;
    std::string WarningDepthText(const std::string& cell) const override;

private:
    std::string YearText() const;

    int currentYear_;
};
