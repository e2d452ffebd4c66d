#pragma once
// The sheet-size dialog without a window: the registered label sheets of one
// kind (jar or box) in a list of 25 rows, and nine field controls that always
// hold the sheet in use. A click on a registered sheet puts it into the
// fields; OK stores the list in list order and the fields as the sheet in
// use, and writes the kind's sheet file. Sheets of the program's older
// version can be taken over from its data folder.

#include <filesystem>
#include <string>
#include <vector>

#include "listgrid/listgrideditor.h"
#include "kolmark/core/labelsheets.h"
#include "logstore/recordtable.h"

class LabelSetup;

namespace sheetid {
inline constexpr int kName = 1011;
inline constexpr int kTopMargin = 1000;
inline constexpr int kLeftMargin = 999;
inline constexpr int kVerticalPitch = 1005;
inline constexpr int kHorizontalPitch = 1006;
inline constexpr int kHeight = 1007;
inline constexpr int kWidth = 1008;
inline constexpr int kRows = 1003;
inline constexpr int kColumns = 1002;
inline constexpr int kTotal = 1004;
inline constexpr int kInstruction = 1052;
inline constexpr int kUp = 1053;
inline constexpr int kDown = 1054;
inline constexpr int kImportOld = 1034;
}  // namespace sheetid

inline constexpr int kRegisteredSheetCount = kSheetRowCount - 1;  // rows 1..25

GridSpec SheetSizeGridSpec();

// The field controls of fields 1..9, in field order.
const std::vector<int>& SheetFieldIds();

// The labels-per-page text: rows x columns as "%d", "エラー" when either is
// above 100.
std::string SheetTotalText(const std::string& rows, const std::string& columns);

// The sheet file of the older version: the path with every "Kolmark1"
// replaced by "Jqrn7"; a path without it names the same file.
std::filesystem::path OlderSheetPath(const std::filesystem::path& sheetPath);

class SheetSizeGrid : public ListGridEditor {
public:
    SheetSizeGrid(LabelSetup& setup, LabelKind mode, MessageSink& sink, PointerCounter& pointer);

    LabelKind Mode() const { return mode_; }

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;
    bool ValidateFields(int count, bool show) override;

    // Button 1034: the older version's sheets that are not yet registered
    // go into the list; 803 when none, else 804 with the count and names.
    void ImportOldSheets();

protected:
    bool RowHoldsData(int row) const override { return !rows_.At(row, kSheetName).empty(); }
    void AfterLoad() override;
    void AfterOpen() override;
    void AfterShowRow(int row, int column) override;
    bool CheckDepthCells() override { return true; }
    void StoreRowsInListOrder() override;
    const char* KeyWord() const override;
    int FindKeyRow(int n) const override;
    void ClearFields() override;

private:
    void RefreshTotal();
    int NamedRows() const;
    int FindName(const std::string& name) const;

    LabelSetup& setup_;
    LabelKind mode_;
    RecordTable rows_{'M', kRegisteredSheetCount, kSheetFieldCount};
    std::filesystem::path olderPath_;
    int inUseRow_ = 0;  // the registered row named as the sheet in use (1-based)
};
