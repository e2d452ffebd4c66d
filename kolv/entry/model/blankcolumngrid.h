#pragma once
// The grid of the blank-column dialog: up to 20 short remarks placed by depth
// in the blank column left of the groundwater-level column, each with an
// underline flag ("1" underline, "0" not). The depth is kept as typed when a
// row is added and when the rows are stored; the remark list comes from the
// phrase master Kjr.mst.

#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace blankid {
inline constexpr int kDepth = 1018;
inline constexpr int kUnderlineText = 1019;  // hidden: mirrors the check
inline constexpr int kRemark = 1173;
inline constexpr int kUnderline = 1044;
inline constexpr int kItemName = 1048;  // disabled, unused
}  // namespace blankid

GridSpec BlankColumnGridSpec();

class BlankColumnGrid : public ListGridEditor {
public:
    // `kjrMasterPath`: the remark master. A missing master leaves the list
    // empty without a message.
    BlankColumnGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                    std::filesystem::path kjrMasterPath);

    void OnControlClicked(int id) override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    void BeforeEnterNextRow() override { UpdateRowFromFields(); }
    std::string StoreDepthText(const std::string& cell) const override { return cell; }

private:
    std::filesystem::path kjrMasterPath_;
};
