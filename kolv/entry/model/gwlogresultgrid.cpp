/*
 * Keeps a list of depth intervals, each with a top, a bottom and a judgement, and one logging
 * method for the whole list. ListGridEditor does the general editing; the code here adds the
 * result choices, the demand for a bottom depth and the mapping of cells to table fields. The
 * bottom is checked on the entry fields by ValidateFields and on the list cells by
 * CheckDepthCells. The method is not part of a row: it lives in the three radios.
 */
#include "kolv/entry/model/gwlogresultgrid.h"

#include <iterator>

#include "common/messagesink.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/testdialogtexts.h"

namespace {

constexpr int kMsgNoData = 903;

}  // namespace

GridSpec GwLogResultGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 40;
    gridSpec.columns = {{kGwLogResultHeaders[0], 56},
                        {kGwLogResultHeaders[1], 56},
                        {kGwLogResultHeaders[2], 120}};
    gridSpec.fields = {{1, gwresultid::kTop}, {1, gwresultid::kBottom}, {2, gwresultid::kResult}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.columns[1].widest = kWidestKeptDepth;
    gridSpec.columns[2].widest = WidestOf(kGwLogResults);
    gridSpec.keyCols = 3;
    gridSpec.nFields = 3;
    gridSpec.storeFields = 3;
    return gridSpec;
}

GwLogResultGrid::GwLogResultGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(GwLogResultGridSpec(), tables.LoggingResultTable, sink, pointer) {}

void GwLogResultGrid::SetMethod(int method) {
    for (int m = 0; m < 3; ++m) Form().SetChecked(gwresultid::kMethodRadios[m], m == method ? 1 : 0);
}

// No member stands behind this: the radios are the state. Should several be checked, the lowest
// index wins.
int GwLogResultGrid::Method() const {
    for (int m = 0; m < 3; ++m) {
        if (Form().Checked(gwresultid::kMethodRadios[m])) return m;
    }
    return -1;
}

void GwLogResultGrid::AfterLoad() {
    Form().entries[gwresultid::kResult] =
        std::vector<std::string>(std::begin(kGwLogResults), std::end(kGwLogResults));
    Form().hidden[gwresultid::kDataButton] = true;
    Form().Enable(gwresultid::kDataButton, false);
}

void GwLogResultGrid::OnControlClicked(int id) {
    for (int radio : gwresultid::kMethodRadios) {
        if (id == radio) {
            // The radio ids are consecutive, so the distance from the first is the method: 1073 -
            // 1071 = 2.
            SetMethod(radio - gwresultid::kMethodRadios[0]);
            return;
        }
    }
    if (id == gwresultid::kDataButton) return;
    ListGridEditor::OnControlClicked(id);
}

bool GwLogResultGrid::ValidateFields(int count, bool show) {
    if (!ListGridEditor::ValidateFields(count, show)) return false;
    // An interval without a bottom would be stored as ending at 0.00 and end
    // the result column at that row: the bottom is asked for.
    if (!StartsWithNumber(State().fieldText[2])) {
        if (show) Sink().Show(kMsgNoData);
        return false;
    }
    return true;
}

bool GwLogResultGrid::CheckDepthCells() {
    if (!ListGridEditor::CheckDepthCells()) return false;
    const int n = CountFilledRows();
    for (int row = 0; row < n; ++row) {
        // Passed over are rows with an empty top, with a numeric bottom, or reported by
        // RowKeptAsRead; the first other row stops the check and is selected for the user.
        if (Cell(row, 0).empty() || StartsWithNumber(Cell(row, 1)) || RowKeptAsRead(row)) continue;
        Sink().Show(kMsgNoData);
        List().SetSelected(row, true);
        List().SetFocused(row);
        Form().focusRequest = gridid::kList;
        return false;
    }
    return true;
}

void GwLogResultGrid::StoreRow(int k, const std::vector<std::string>& cells,
                               const std::string& depthText) {
    Table().At(k, 1) = depthText;
    // Cells count from 0 and table fields from 1. The top arrives already formatted, but the
    // bottom has to be formatted here.
    Table().At(k, 2) = StoreDepthText(cells[1]);
    Table().At(k, 3) = cells[2];
}
