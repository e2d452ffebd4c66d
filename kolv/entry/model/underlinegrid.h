#pragma once
// The common ground of the grids whose rows are texts by depth, each with an
// underline flag for the log: the rock and core property grid and the
// hole-wall grid. The last column holds the AttributeFlags as a number and is
// what is stored and what sets the checks when a row is shown; the narrow
// mark columns beside the texts only show its bits. A bit without a check is
// kept from the row last shown. Phrase lists under the text fields fill them
// from the masters.

#include <filesystem>
#include <string>
#include <vector>

#include "listgrid/listgrideditor.h"

struct UnderlineMark {
    int column;          // list column (1-based) that shows the bit
    int bit;             // bit value
    int checkId;         // the check of the bit, 0 when none
    const char* set;     // the mark of a set bit
    const char* unset;   // and of a clear one
};

struct UnderlinePhraseList {
    int listId;         // the list box
    int editId;         // the field it fills
    bool firstWordOnly; // the entry up to its first blank
};

struct UnderlineLayout {
    std::vector<int> textColumns;       // list columns of stored fields 1..n-1, depth first
    int flagsColumn = 0;                // list column of the stored flags (field n)
    std::vector<UnderlineMark> marks;
    int rememberedBits = 0;             // bits that have no check
    int defaultFlags = 0;               // the flags of a new row
    std::vector<UnderlinePhraseList> phraseLists;
};

// The widest values of the layout's mark columns and of its flags column,
// which holds every bit at most.
void SetUnderlineWidest(GridSpec& gridSpec, const UnderlineLayout& layout);

class UnderlineGrid : public ListGridEditor {
public:
    // `masterPaths`: the phrase master of each of layout.phraseLists, in order.
    UnderlineGrid(GridSpec gridSpec, UnderlineLayout layout, RecordTable& table,
                  MessageSink& sink, PointerCounter& pointer,
                  std::vector<std::filesystem::path> masterPaths);

    void OnControlClicked(int id) override;
    void OnListBoxSelChange(int id, int index) override;

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void ReadExtraFields() override;
    void SetCellFromEditor(int listRow, int listColumn, const std::string& text) override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

    const UnderlineLayout& Layout() const { return layout_; }
    // The mark of `mark` for a flag value.
    static std::string MarkOf(const UnderlineMark& mark, int flags);
    // The list rows from the first while their depth is a number.
    int RowsWithDepth() const;

private:
    void SetChecks(int flags);
    int FlagsFromChecks() const;

    UnderlineLayout layout_;
    std::vector<std::filesystem::path> masterPaths_;
    int remembered_ = 0;
};
