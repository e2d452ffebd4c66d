#pragma once
// The grid of the core recovery dialog: per depth the recovery rate in %, the
// position of the value's label beside the plotted symbol (field 3, "0 上",
// "1 横" or "2 下") and three drawing options in AttributeFlags (field 4):
// bit 0 auto depth (+1 m for the next row), bit 1 plot at the depth
// position, bit 2 do not join to the previous depth.

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace corerecid {
inline constexpr int kDepth = 1018;
inline constexpr int kRate = 1019;
inline constexpr int kAutoDepth = 1044;    // bit 0
inline constexpr int kPlotAtDepth = 1046;  // bit 1
inline constexpr int kNoJoin = 1075;       // bit 2
inline constexpr int kAllAtRightEdge = 1130;
}  // namespace corerecid

GridSpec CoreRecoveryGridSpec();

class CoreRecoveryGrid : public ListGridEditor {
public:
    CoreRecoveryGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    // The dialog-wide option "all values at the right edge inside the graph"
    // (check 1130, title item 97), exchanged by the view.
    int ValuesAtRightEdge() const { return Form().Checked(corerecid::kAllAtRightEdge); }
    void SetValuesAtRightEdge(int value) { Form().SetChecked(corerecid::kAllAtRightEdge, value); }

    int Position() const { return position_; }
    int AttrValue() const { return attrValue_; }

    void OnControlClicked(int id) override;

protected:
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    bool AutoDepthOn() const override { return bits_[0] == 1; }
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    void ReadOptionChecks();
    void SetOptionChecks();
    void EnablePositionRadios();

    int position_ = 2;
    int bits_[3] = {1, 0, 0};
    int attrValue_ = 1;
};
