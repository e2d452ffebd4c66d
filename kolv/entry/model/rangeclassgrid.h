#pragma once
// The grid of the depth-range class dialog: one dialog for four tables of
// depth ranges (top, bottom) each with one class text, chosen by a mode:
// 0 geological age (30 rows), 1 rock body (30), 2 fracture degree (40),
// 3 measuring instruments (20). Any other mode works as 0. The class list
// comes from the mode's phrase master; an option proposes the bottom of the
// range just added as the next top.

#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;
struct ProgramPaths;

namespace rangeclassid {
inline constexpr int kMode = 1003;  // hidden
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kClass = 1173;
inline constexpr int kClassLabel = 1081;
inline constexpr int kCopyBottom = 1044;
}  // namespace rangeclassid

struct RangeClassMode {
    RecordTable LogTables::*table;
    int rows;
    const char* masterStem;
};

// The mode as the dialog runs it (anything but 1..3 is 0) and what it selects.
int RangeClassModeOf(int mode);
const RangeClassMode& RangeClassModeInfo(int mode);

GridSpec RangeClassGridSpec(int mode);

class RangeClassGrid : public ListGridEditor {
public:
    // `masterPath`: the phrase master of the mode (RangeClassModeInfo().masterStem).
    RangeClassGrid(int mode, LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                   std::filesystem::path masterPath);

    int Mode() const { return mode_; }
    const char* Caption() const;

    std::string NextDepthText(int row, int mode) const override;

protected:
    void AfterLoad() override;
    bool AutoDepthOn() const override { return Form().Checked(rangeclassid::kCopyBottom) != 0; }
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    int mode_;
    std::filesystem::path masterPath_;
};

// The bottom depth as stored: "%.2f" only for a text with a "." followed by
// at most two characters, otherwise as typed (12 stays 12, 5.1 becomes 5.10).
std::string RangeBottomText(const std::string& cell);
