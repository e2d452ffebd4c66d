#pragma once
// The grid of the sample dialog: up to 200 samples, each a top and bottom
// depth, a sample number, a sampling method code, the laboratory tests and
// AttributeFlags (1 disturbed, 2 test line at the top depth, 4 at the bottom).
// Columns 5, 7 and 8 only show the flags; column 9 holds them and is what is
// stored. A button copies the depths of the penetration tests into new rows.

#include <filesystem>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace sampleid {
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kNumber = 1020;
inline constexpr int kTests = 1021;
inline constexpr int kMethod = 1173;
inline constexpr int kTestList = 1037;
inline constexpr int kUndisturbed = 1059;
inline constexpr int kDisturbed = 1060;
inline constexpr int kTopLine = 1044;
inline constexpr int kBottomLine = 1046;
inline constexpr int kCopyNValueDepths = 1183;
}  // namespace sampleid

GridSpec SampleGridSpec();

class SampleGrid : public ListGridEditor {
public:
    // `sitMasterPath`: the laboratory test master that fills the test list.
    SampleGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
               std::filesystem::path sitMasterPath);

    void OnControlClicked(int id) override;
    void OnListBoxSelChange(int id, int index) override;
    bool ValidateFields(int count, bool show) override;

    // Appends a row for every penetration test depth after the filled rows.
    void CopyNValueDepths();

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void ReadExtraFields() override;
    void BeforeUpdateRow(int listRow) override;
    void WriteFieldsToRow(int listRow) override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    const RecordTable& nValues_;
    std::filesystem::path sitMasterPath_;
    int disturbed_ = 0;
    // Set while the fields update the current row, which keeps the bottom
    // depth as typed; add and overwrite write it "%.2f".
    bool updatingRow_ = false;
};
