#pragma once
// The grid of the in-situ test dialog: up to 100 tests, each over a depth
// range, with two notes (fillable from the phrase masters Gen and Ge2), a
// pattern, a cross-section symbol, a label position and five drawing options
// in AttributeFlags: bit 0 top depth line in the depth column, bit 2 top depth
// line in the note column, bit 4 bottom depth line in the depth column, bit 5
// bottom shown, bit 6 bottom depth line in the note column. A row is known by
// its top and bottom together.

#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace insituid {
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kNote1 = 1020;
inline constexpr int kNote2 = 1021;
inline constexpr int kNote1Phrases = 1023;  // master Gen
inline constexpr int kNote2Phrases = 1038;  // master Ge2
inline constexpr int kPattern = 1174;
inline constexpr int kSymbol = 1173;
inline constexpr int kTopDepthLine = 1044;     // bit 0
inline constexpr int kTopNoteLine = 1046;      // bit 2
inline constexpr int kBottomDepthLine = 1075;  // bit 4
inline constexpr int kBottomShown = 1089;      // bit 5
inline constexpr int kBottomNoteLine = 1130;   // bit 6
inline constexpr int kPositionRadios[3] = {1105, 1106, 1061};  // above, centre, below
}  // namespace insituid

GridSpec InsituTestGridSpec();

class InsituTestGrid : public ListGridEditor {
public:
    // `genMaster`, `ge2Master`: the phrase masters of note 1 and note 2.
    InsituTestGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                   std::filesystem::path genMaster, std::filesystem::path ge2Master);

    int AttrValue() const { return attrValue_; }
    int Position() const { return position_; }

    void OnControlClicked(int id) override;
    void OnComboEditChange(int id) override;
    void OnListBoxSelChange(int id, int index) override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ClearFields() override;
    void ShowExtraColumn(int row, int column) override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    void BeforeEnterNextRow() override { UpdateRowFromFields(); }
    void WriteFieldsToRow(int listRow) override;
    int FindKeyRow(int n) const override;
    bool AcceptDuplicate(bool show) override;
    std::string StoreDepthText(const std::string& cell) const override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    void SetPosition(int position);
    void ShowPatternItem(const std::string& cell);

    std::filesystem::path genMaster_;
    std::filesystem::path ge2Master_;
    int attrValue_ = 5;
    int position_ = 1;
    // Set when the fields were cleared: the next edit change of a combo is
    // the clearing's own and writes nothing.
    bool cleared_ = false;
    // The bottom field was empty: the row's bottom is its top as written.
    bool bottomFromTop_ = false;
};
