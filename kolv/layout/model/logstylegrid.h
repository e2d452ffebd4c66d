#pragma once
// The grid of the log style editor: one row per display item (the columns of
// the sheet), identified by its item code, stored in list order. The editor
// works on a staged copy of the style; nothing reaches the log before OK.

#include "listgrid/listgrideditor.h"
#include "logstore/stylefile.h"

struct ColumnItemDefs;

namespace styleid {
inline constexpr int kItem = 1096;
inline constexpr int kWidth = 1022;
inline constexpr int kHeading1 = 1018;
inline constexpr int kGroupCount = 1133;
inline constexpr int kTitle = 1017;
inline constexpr int kPath = 1104;
inline constexpr int kItemList = 1023;
inline constexpr int kWidthTotal = 1025;
inline constexpr int kLegendMarker = 1024;
inline constexpr int kExamples = 1199;
inline constexpr int kOpenExample = 1168;
inline constexpr int kSumWidths = 1188;
inline constexpr int kDistribute = 1189;
inline constexpr int kUp = 1171;
inline constexpr int kDown = 1172;
inline constexpr int kInsert1 = 1182;  // ..1185
inline constexpr int kAlign1 = 1173;   // ..1176
inline constexpr int kPlacement = 1177;
inline constexpr int kFixedText = 1206;
inline constexpr int kEnd1 = 1139;     // ..1142
}  // namespace styleid

// The grid of the editor; its item column keeps room for every item that
// `master` offers.
GridSpec LogStyleGridSpec(const ColumnItemDefs& master);

class LogStyleGrid : public ListGridEditor {
public:
    // `staged` is the style being edited (its display items are the grid's
    // table); `areaWidthMm` the width the width spread aims at.
    LogStyleGrid(StyleContent& staged, const ColumnItemDefs& master, double areaWidthMm,
                 MessageSink& sink, PointerCounter& pointer);

    void OnControlClicked(int id) override;
    void OnControlKillFocus(int id) override;
    void OnComboSelChange(int id, int index) override;

    // An item chosen in the list of column items (index 0..): its defaults
    // go into the fields.
    void ShowItemDefaults(int index);

    // Takes a style read from a file into the list, the title and the path
    // text; the legend goes into the staged style.
    void TakeStyle(const StyleContent& read);
    // The list as a style, for parsing a file over it (a file without
    // display items then leaves the list as it was).
    StyleContent ListAsStyle() const;
    // Before a style file is written: 912 with an empty list, then the two
    // checks; on success the list is copied into the staged display items
    // with the title and `pathText` in row 0, and true returned.
    bool PrepareStyleForFile(const std::string& pathText);

    StyleContent& Staged() { return staged_; }

protected:
    void AfterLoad() override;
    bool ValidateFields(int count, bool show) override;
    std::string FormatKeyText(double depth) const override;
    bool CheckDepthCells() override;
    void StoreRowsInListOrder() override;
    void AfterAdd() override;

private:
    // The first filled row whose code equals `code`, 1-based; 0 when none.
    int FindCode(int code) const;
    void SumWidths();

    StyleContent& staged_;
    const ColumnItemDefs& master_;
    double areaWidthMm_;
};
