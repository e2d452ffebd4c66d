#pragma once
// The grid of the fracture band dialog: up to 40 fault fracture zones, each
// from a top to a bottom depth, with the zone's property (a standard kind or
// a free text) and six drawing options in AttributeFlags (field 4): bit 0 line
// at the top, bit 1 top depth shown, bit 2 line at the bottom, bit 3 bottom
// depth shown, bit 4 upper boundary line, bit 5 lower boundary line.

#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace fractureid {
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kZone = 1173;
inline constexpr int kTopLine = 1044;     // bit 0
inline constexpr int kTopShown = 1046;    // bit 1
inline constexpr int kBottomLine = 1075;  // bit 2
inline constexpr int kBottomShown = 1130; // bit 3
inline constexpr int kUpperLine = 1089;   // bit 4
inline constexpr int kLowerLine = 1088;   // bit 5
inline constexpr int kOptionIds[6] = {kTopLine,     kTopShown,  kBottomLine,
                                      kBottomShown, kUpperLine, kLowerLine};
}  // namespace fractureid

GridSpec FractureBandGridSpec();

// The kind of a zone property: -1 empty, 1..6 for a text holding the key
// character of a standard kind (tested in that order), 0 for a free text.
int ZoneKindIndex(const std::string& text);

class FractureBandGrid : public ListGridEditor {
public:
    FractureBandGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    int AttrValue() const { return attrValue_; }

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    int attrValue_ = 48;
};
