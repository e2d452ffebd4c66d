#pragma once
// The list of the layer sketch editor: the 20 sketch layers of the section,
// each an outline of sketch point numbers with a fill colour, a hatch and
// whether the outline line is drawn. The rows are numbered 1 to 20 and never
// added or removed; one button writes the fields into the row of the shown
// number. The list shows the first 50 characters of an outline and keeps the
// whole text beside the row. Every store renumbers the layers in list order,
// so moving a row up or down changes which layer it is.
//
// The outline can be built by clicking points on the figure while its edit
// has the focus (the view appends to SectionState::LayerOutlineText). OK
// writes the sketch work file; Cancel reads it again, undoing every change
// of points and layers since.

#include <functional>
#include <string>
#include <vector>

#include "listgrid/listgrideditor.h"
#include "kolsek/core/sectiontables.h"

namespace layerid {
inline constexpr int kList = 1023;
inline constexpr int kNo = 1004;        // read-only
inline constexpr int kOutline = 1032;
inline constexpr int kColour = 1034;
inline constexpr int kHatch = 1026;     // drop-down list
inline constexpr int kLineText = 1036;  // hidden, the check's "1"/"0"
inline constexpr int kLine = 1043;      // check
inline constexpr int kWrite = 1040;
inline constexpr int kDelete = 1031;
inline constexpr int kChooseColour = 1041;
inline constexpr int kRefresh = 1045;
inline constexpr int kUp = 1046;
inline constexpr int kDown = 1047;
}  // namespace layerid

// The characters of an outline the list shows.
inline constexpr size_t kShownOutlineChars = 50;

GridSpec LayerSketchGridSpec();

// The hatch combo's entries; the chosen entry's whole text is stored.
extern const char* const kHatchEntries[7];

class LayerSketchGrid : public ListGridEditor {
public:
    LayerSketchGrid(SectionState& state, MessageSink& sink, PointerCounter& pointer);

    // Called after every change of the drawn layers (the view repaints).
    void SetChangedNotice(std::function<void()> notice) { changed_ = std::move(notice); }

    // The outline the clicks on the figure built, into the outline edit.
    void ShowOutlineText();
    // The colour dialog's choice.
    void OnColourChosen(long value);
    // The value the colour edit is drawn in.
    long CurrentColour() const { return colour_; }
    // The whole outline of list row `listRow`.
    const std::string& Outline(int listRow) const { return outlines_.at(listRow); }

    // "図 更新": stores the list and repaints.
    void UpdateFigure();

    void OnGridDblClk(int listRow, int listColumn) override;
    void OnControlClicked(int id) override;
    void OnControlSetFocus(int id) override;
    void OnControlKillFocus(int id) override;
    bool ValidateFields(int count, bool show) override;
    void OnCancel() override;
    // The pointer over the window: an idle view repaints everything once.
    void OnPointerOverWindow();

protected:
    bool RowHoldsData(int row) const override;
    void LoadRow(int row) override;
    void AfterLoad() override;
    void AfterShowRow(int row, int column) override;
    void ReadExtraFields() override;
    void WriteFieldsToRow(int listRow) override;
    int FindKeyRow(int n) const override;
    const char* KeyWord() const override;
    void StoreRowsInListOrder() override;
    void ClearFields() override;

private:
    void OnWrite();
    void OnDelete();
    void OnMove(int delta);
    void LiveUpdate();
    // Stores the rows as layers 1..; returns the report of equal numbers.
    std::string StoreLayers();
    void Changed() {
        if (changed_) changed_();
    }

    SectionState& state_;
    std::function<void()> changed_;
    std::vector<std::string> outlines_;
    long colour_ = 0;
    bool deleteConfirmed_ = false;
};
