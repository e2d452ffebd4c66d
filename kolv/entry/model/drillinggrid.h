#pragma once
// The grid of the drilling-conditions dialog: up to 160 depths, each with the
// date, drilling speed, feed pressure, rotation, water pressure, water
// supplied and drained, and the drilling water, every value with an
// underline flag. The eight flags are one AttributeFlags number (field 10,
// bit 0 the date .. bit 7 the drilling water); the list shows each as "_"
// (set) or "." after its value and the number in the last column, which is
// what is stored and what sets the checks.

#include <filesystem>
#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace drillingid {
inline constexpr int kDepth = 1018;
inline constexpr int kValues[8] = {1019, 1020, 1021, 1022, 1024, 1025, 1026, 1027};  // date .. water
inline constexpr int kChecks[8] = {1046, 1089, 1088, 1090, 1049, 1050, 1075, 1130};  // bits 0..7
inline constexpr int kWater = 1027;
inline constexpr int kWaterPhrases = 1023;
inline constexpr int kAuto = 1182;
inline constexpr int kAllOn = 1183;
inline constexpr int kAllOff = 1184;
}  // namespace drillingid

GridSpec DrillingGridSpec();

// The marks of a stored flag number: its integer value (0 for a text that is
// no number), low eight bits only.
int DrillingFlags(const std::string& stored);

// The drilling water a phrase puts into its field: the text before its first
// blank (the whole text when it has none or starts with one).
std::string DrillingWaterWord(const std::string& phrase);

class DrillingGrid : public ListGridEditor {
public:
    // `skwMasterPath`: the drilling-water phrases; a missing master is
    // reported (32790). `pressureDecimals`: the feed and water pressures are
    // stored with this many decimals (0 as typed, above 4 in "%g" form).
    DrillingGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                 std::filesystem::path skwMasterPath, int pressureDecimals);

    void OnControlClicked(int id) override;
    void OnListBoxSelChange(int id, int index) override;
    void OnGridDblClk(int listRow, int listColumn) override;
    // The bulk buttons: flags from the presence of each value, all on, all off.
    void SetFlagsOfAllRows(int button);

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
    int CheckedFlags() const;
    void SetChecks(int flags);
    void SetRowFlags(int listRow, int flags);

    std::filesystem::path skwMasterPath_;
    int pressureDecimals_;
};
