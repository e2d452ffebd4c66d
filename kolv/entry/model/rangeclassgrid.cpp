/*
 * One grid serves four tables of top, bottom and class, and the mode number chooses the table, its
 * row limit and its texts. Every use of the mode as an index goes through RangeClassModeOf or the
 * mode_ it produced. The base editor is given the log's table itself, so StoreRow writes straight
 * into the log.
 */
#include "kolv/entry/model/rangeclassgrid.h"

#include "common/numtext.h"
#include "logstore/logtables.h"
#include "logstore/phrasemaster.h"
#include "resources/descriptivetexts.h"

namespace {

// The order must match kRangeClassModes, which is indexed with the same mode number.
const RangeClassMode kModes[4] = {
    {&LogTables::GeoAgeTable, 30, "Jid"},
    {&LogTables::RockBodyTable, 30, "Jso"},
    {&LogTables::FractureDegreeTable, 40, "Hsd"},
    {&LogTables::InstrumentTable, 20, "Kei"},
};

}  // namespace

// Any number outside 1..3, such as -1 or 7, becomes mode 0, which keeps the index within the four
// entries.
int RangeClassModeOf(int mode) { return mode >= 1 && mode <= 3 ? mode : 0; }

const RangeClassMode& RangeClassModeInfo(int mode) { return kModes[RangeClassModeOf(mode)]; }

GridSpec RangeClassGridSpec(int mode) {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = RangeClassModeInfo(mode).rows;
    gridSpec.columns = {{kRangeClassHeaders[0], 52},
                        {kRangeClassHeaders[1], 52},
                        {kRangeClassModes[RangeClassModeOf(mode)].classHeader, 120}};
    gridSpec.fields = {{1, rangeclassid::kTop}, {1, rangeclassid::kBottom}, {1, rangeclassid::kClass}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.columns[1].widest = kWidestKeptDepth;
    gridSpec.keyCols = 3;
    gridSpec.nFields = 3;
    gridSpec.storeFields = 3;
    gridSpec.proposesDepth = true;
    gridSpec.afterDepthFieldId = rangeclassid::kBottom;
    return gridSpec;
}

// Fills up to two decimals but never rounds finer input: "3.5" becomes "3.50", while "3.125" and
// "3" without a point are returned unchanged.
std::string RangeBottomText(const std::string& cell) {
    const size_t dot = cell.find('.');
    if (dot != std::string::npos && cell.size() - dot - 1 <= 2) return DepthText2(cell);
    return cell;
}

// The base is built before mode_ exists, so the spec and the table are chosen from the parameter.
RangeClassGrid::RangeClassGrid(int mode, LogTables& tables, MessageSink& sink,
                               PointerCounter& pointer, std::filesystem::path masterPath)
    : ListGridEditor(RangeClassGridSpec(mode), tables.*(RangeClassModeInfo(mode).table), sink,
                     pointer),
      mode_(RangeClassModeOf(mode)),
      masterPath_(std::move(masterPath)) {}

const char* RangeClassGrid::Caption() const { return kRangeClassModes[mode_].caption; }

void RangeClassGrid::AfterLoad() {
    Form().SetText(rangeclassid::kMode, FormatInt(mode_));
    Form().hidden[rangeclassid::kMode] = true;
    Form().SetText(rangeclassid::kClassLabel, kRangeClassModes[mode_].classLabel);
    Form().SetChecked(rangeclassid::kCopyBottom, 1);
    Form().entries[rangeclassid::kClass] = PhraseListEntries(masterPath_, 1, &Sink());
}

// The bottom depth of the row before `row`, as it stands: after an add the
// row just added, in a cell edit the row current when the edit opened.
std::string RangeClassGrid::NextDepthText(int row, int mode) const {
    // Row 4 takes the bottom of list row 2, the third range. The first row, or depth proposals
    // switched off, gives an empty text.
    if (mode != 1 || row - 1 < 1 || !AutoDepthOn()) return std::string();
    return Cell(row - 2, 1);
}

// k and the table fields count from 1, the cells from 0. Only the bottom is reformatted here.
void RangeClassGrid::StoreRow(int k, const std::vector<std::string>& cells,
                              const std::string& depthText) {
    Table().At(k, 1) = depthText;
    Table().At(k, 2) = RangeBottomText(cells[1]);
    Table().At(k, 3) = cells[2];
}
