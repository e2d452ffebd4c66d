#pragma once
// The grid of the groundwater logging data dialog: up to 30 depths, each with
// a separator flag and 25 readings (before the measurement, right after it,
// and one per elapsed time), edited in place only. The reading columns are
// headed by the elapsed times listed in a comma-separated text; the dialog
// also edits the graph's scale minimum and maximum and the word written after
// the times (title items 73, 71, 72 and 70).

#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace gwdataid {
inline constexpr int kTimes = 1027;
inline constexpr int kPreset1 = 1183;
inline constexpr int kPreset2 = 1184;
inline constexpr int kApplyTimes = 1182;
inline constexpr int kScaleMin = 1173;
inline constexpr int kScaleMax = 1174;
inline constexpr int kTimeSuffix = 1175;
}  // namespace gwdataid

GridSpec GwLogDataGridSpec();

class GwLogDataGrid : public ListGridEditor {
public:
    GwLogDataGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    // The four settings, set before Load and read after OK.
    void SetSettings(std::string timeSuffix, std::string scaleMin, std::string scaleMax,
                     std::string times);
    const std::string& TimeSuffix() const { return Form().Text(gwdataid::kTimeSuffix); }
    const std::string& ScaleMin() const { return Form().Text(gwdataid::kScaleMin); }
    const std::string& ScaleMax() const { return Form().Text(gwdataid::kScaleMax); }
    const std::string& Times() const { return Form().Text(gwdataid::kTimes); }

    // The last column that Enter, Up and Down reach.
    int WalkColumns() const { return KeyCols(); }

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void SetCellFromEditor(int listRow, int listColumn, const std::string& text) override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    void ApplyTimes();
    void SetWalkEnd(int column);
};
