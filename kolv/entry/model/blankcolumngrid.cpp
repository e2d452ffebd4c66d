#include "kolv/entry/model/blankcolumngrid.h"

#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/phrasemaster.h"
#include "resources/descriptivetexts.h"

namespace {

constexpr int kRows = 20;
// A shorter master gets an empty entry after its phrases, to clear a remark.
constexpr int kFewPhrases = 10;

}  // namespace

GridSpec BlankColumnGridSpec() {
    GridSpec gridSpec;
    gridSpec.maxRows = kRows;
    gridSpec.columns = {{kBlankColumnHeaders[0], 48},
                        {kBlankColumnHeaders[1], 66},
                        {kBlankColumnHeaders[2], 38}};
    gridSpec.fields = {{1, blankid::kDepth}, {1, blankid::kRemark}, {0, blankid::kUnderlineText}};
    gridSpec.columns[0].widest = kWidestDepth;
    gridSpec.columns[2].widest = kWidestFlag;
    gridSpec.keyCols = 2;  // Enter walks depth and remark; the flag only by double-click
    gridSpec.nFields = 3;
    gridSpec.storeFields = 3;
    gridSpec.addFormatsDepth = false;
    gridSpec.scrollsToLastRow = false;
    return gridSpec;
}

BlankColumnGrid::BlankColumnGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                                 std::filesystem::path kjrMasterPath)
    : ListGridEditor(BlankColumnGridSpec(), tables.BlankColumnTable, sink, pointer),
      kjrMasterPath_(std::move(kjrMasterPath)) {}

void BlankColumnGrid::LoadRow(int row) {
    ListGridEditor::LoadRow(row);
    // A row without an underline value is underlined. Only the list says so:
    // the table takes it with the other rows on OK, and Cancel leaves the log
    // exactly as it was.
    if (!StartsWithNumber(Table().At(row, 3))) SetListCellText(List(), row - 1, 2, "1");
}

void BlankColumnGrid::AfterLoad() {
    ResetChecks();
    std::vector<PhraseLine> lines;
    std::vector<std::string> remarks;
    if (ReadPhraseMaster(kjrMasterPath_, lines, nullptr)) {
        for (PhraseLine& line : lines) remarks.push_back(std::move(line.phrase));
        if (static_cast<int>(remarks.size()) < kFewPhrases) remarks.emplace_back();
    }
    Form().entries[blankid::kRemark] = std::move(remarks);
    Form().Enable(blankid::kItemName, false);
    Form().hidden[blankid::kUnderlineText] = true;
}

void BlankColumnGrid::ResetChecks() { Form().SetChecked(blankid::kUnderline, 1); }

void BlankColumnGrid::AfterShowRow(int row, int column) {
    if (column != 0 && column != 1 && column != 3) return;
    const std::string& flag = Cell(row - 1, 2);
    if (StartsWithNumber(flag)) {
        Form().SetChecked(blankid::kUnderline, AtoI(flag) > 0 ? 1 : 0);
    } else if (column == 1) {
        // A row begun by typing its depth in the list takes the current check.
        SetListCellText(List(), row - 1, 2, FormatInt(Form().Checked(blankid::kUnderline)));
    }
}

void BlankColumnGrid::ReadExtraFields() {
    State().fieldText[3] = FormatInt(Form().Checked(blankid::kUnderline));
}

void BlankColumnGrid::OnControlClicked(int id) {
    if (id == blankid::kUnderline) {
        OnOptionCheck();
        return;
    }
    ListGridEditor::OnControlClicked(id);
}
