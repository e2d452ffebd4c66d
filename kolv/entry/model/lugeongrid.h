#pragma once
// The grid of the Lugeon test dialog: up to 30 test sections, each with its
// top and bottom, the limit pressure and the Lugeon value with their marks
// ("or more" and parentheses, four bits of the attribute field 9), the start
// point of the Lugeon line, the scale maxima of its P-Q graph and the P-Q
// list of the measured points, which the P-Q data dialog edits.

#include <functional>
#include <string>

#include "listgrid/listgrideditor.h"
#include "kolv/entry/model/lugeonpqgrid.h"

struct LogTables;

namespace lugeonid {
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kLimitPressure = 1020;
inline constexpr int kLugeonValue = 1021;
inline constexpr int kStartP = 1022;
inline constexpr int kStartQ = 1024;
inline constexpr int kPMax = 1025;
inline constexpr int kQMax = 1026;
inline constexpr int kPqList = 1027;  // read-only
inline constexpr int kPqData = 1084;
inline constexpr int kLimitOrMore = 1044;   // bit 0
inline constexpr int kLimitBracket = 1046;  // bit 1
inline constexpr int kValueOrMore = 1075;   // bit 2
inline constexpr int kValueBracket = 1130;  // bit 3
}  // namespace lugeonid

GridSpec LugeonGridSpec();

class LugeonGrid : public ListGridEditor {
public:
    // Runs the P-Q data dialog on the test's texts; true with the new list
    // in `list` when it was closed with OK.
    using PqRunner = std::function<bool(const PqInput& input, std::string& list)>;

    LugeonGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer, PqRunner runPq);

    int AttrValue() const { return attrValue_; }
    int PqDataChanged() const { return pqDataChanged_; }

    void OnControlClicked(int id) override;
    void OnCancel() override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ClearFields() override;
    void ShowExtraColumn(int row, int column) override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    std::string ProposedCellText(int row, int column) const override;
    void AfterAdd() override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    void OnPqData();

    PqRunner runPq_;
    int attrValue_ = 0;
    int pqDataChanged_ = 0;
};
