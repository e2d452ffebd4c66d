#pragma once
// The grid of the core length and RQD dialog: per depth the maximum core
// length in cm and the RQD in %, with six drawing options in AttributeFlags
// (field 4): bit 0 auto depth, 1 plot at the depth position, 2 do not join
// to the previous depth, 3 line back to 0 at the top, 4 at the bottom, 5 show
// the value. The list shows bits 3 to 5 as marks in columns 4 to 6; only the
// number in column 7 is stored, and the marks are rebuilt from it.

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace corerqdid {
inline constexpr int kDepth = 1018;
inline constexpr int kLength = 1078;
inline constexpr int kRqd = 1079;
inline constexpr int kAutoDepth = 1044;       // bit 0
inline constexpr int kPlotAtDepth = 1046;     // bit 1
inline constexpr int kNoJoin = 1075;          // bit 2
inline constexpr int kLineBackTop = 1130;     // bit 3
inline constexpr int kLineBackBottom = 1089;  // bit 4
inline constexpr int kShowValue = 1088;       // bit 5, hidden and disabled
inline constexpr int kPlaceAuto = 1071;
inline constexpr int kPlaceFixed = 1072;
}  // namespace corerqdid

GridSpec CoreRqdGridSpec();

// The marks of columns 4 to 6 for an attribute value.
std::string RqdMark(int attrValue, int bit);

class CoreRqdGrid : public ListGridEditor {
public:
    CoreRqdGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    // The dialog-wide value placement (radios 1071/1072, title item 98):
    // the index of the checked radio, -1 when none.
    int ValuePlacement() const;
    void SetValuePlacement(int value);

    int AttrValue() const { return attrValue_; }
    void OnControlClicked(int id) override;

protected:
    void LoadRow(int row) override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    bool AutoDepthOn() const override { return (attrValue_ & 1) == 1; }
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    void ReadOptionChecks();
    void SetOptionChecks();

    int attrValue_ = 33;
};
