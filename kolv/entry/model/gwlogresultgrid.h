#pragma once
// The grid of the groundwater logging result dialog: up to 40 depth
// intervals, each with its top, its bottom and the judgement of the logging,
// and the logging method of the whole boring (title item 80) in three radios.

#include <string>

#include "listgrid/listgrideditor.h"

struct LogTables;

namespace gwresultid {
inline constexpr int kTop = 1018;
inline constexpr int kBottom = 1019;
inline constexpr int kResult = 1173;
inline constexpr int kMethodRadios[3] = {1071, 1072, 1073};
inline constexpr int kDataButton = 1182;  // hidden and disabled
}  // namespace gwresultid

GridSpec GwLogResultGridSpec();

class GwLogResultGrid : public ListGridEditor {
public:
    GwLogResultGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer);

    // 0, 1, 2 check that radio; any other value checks none.
    void SetMethod(int method);
    // The checked radio, -1 when none is.
    int Method() const;

    void OnControlClicked(int id) override;
    bool ValidateFields(int count, bool show) override;

protected:
    void AfterLoad() override;
    bool CheckDepthCells() override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;
};
