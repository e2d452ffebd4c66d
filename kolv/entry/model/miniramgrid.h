#pragma once
// The grid of the mini-ram sounding dialog: up to 120 rows of depth, Nd value
// (a blow count, optionally "/" and the penetration in cm), a further value in
// a 5 px column and a graph-break flag. The rows are stored with their cells
// as they stand: depths entered through the fields are already "%.2f", a depth
// typed in place keeps its typed form.

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace miniramid {
inline constexpr int kDepth = 1018;
inline constexpr int kNd = 1019;
inline constexpr int kThird = 1020;  // hidden and disabled
inline constexpr int kGraphBreak = 1044;
inline constexpr int kStep02 = 1014;
inline constexpr int kStepNone = 1017;
inline constexpr int kGraphHide = 1074;
inline constexpr int kGraphShow = 1078;
}  // namespace miniramid

GridSpec MiniRamGridSpec();

class MiniRamGrid : public ListGridEditor {
public:
    MiniRamGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    // Whether the sheet draws the sounding as a graph (title item 99):
    // 0 hide, 1 show, -1 none selected.
    int GraphDisplay() const;
    void SetGraphDisplay(int value);
    double AutoDepthStep() const { return step_; }

    void OnControlClicked(int id) override;

protected:
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void ReadExtraFields() override;
    bool AutoDepthOn() const override { return step_ > 0; }
    double DepthStep() const override { return step_; }
    std::string StoreDepthText(const std::string& cell) const override { return cell; }
    std::string WarningDepthText(const std::string& cell) const override {
        return DepthText2(cell);
    }

private:
    double step_ = 0.2;
    int graphBreak_ = 0;
};
