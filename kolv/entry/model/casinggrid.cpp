/*
 * Gives the shared list editor a two-column layout and, when a row is written to the table, cuts
 * the chosen kind down to its leading word.
 */
#include "kolv/entry/model/casinggrid.h"

#include "common/text.h"
#include "logstore/logtables.h"
#include "resources/testdialogtexts.h"

GridSpec CasingGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 30;
    gridSpec.columns = {{kCasingHeaders[0], 60}, {kCasingHeaders[1], 150}};
    gridSpec.fields = {{1, casingid::kDepth}, {2, casingid::kKind}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.keyCols = 2;
    gridSpec.nFields = 2;
    gridSpec.storeFields = 2;
    return gridSpec;
}

std::string CasingKindText(const std::string& text) {
    std::string before;
    TextBefore(before, text, "　");
    return before;
}

CasingGrid::CasingGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(CasingGridSpec(), tables.CasingTable, sink, pointer) {}

void CasingGrid::AfterLoad() {
    // The choices must be in the form's entries before the user opens the list; they are the long
    // descriptive items, not the short words the table holds.
    Form().entries[casingid::kKind] =
        std::vector<std::string>(std::begin(kCasingKinds), std::end(kCasingKinds));
    Form().hidden[casingid::kSpare] = true;
    Form().Enable(casingid::kSpare, false);
}

void CasingGrid::OnControlClicked(int id) {
    if (id == casingid::kShowBlindText) return;  // dialog-wide, read on OK only
    ListGridEditor::OnControlClicked(id);
}

void CasingGrid::StoreRow(int k, const std::vector<std::string>& cells,
                          const std::string& depthText) {
    Table().At(k, 1) = depthText;
    // Cutting here is repeatable: a word that was already cut has no full-width space left, so
    // storing it again gives the same text.
    Table().At(k, 2) = CasingKindText(cells[1]);
}
