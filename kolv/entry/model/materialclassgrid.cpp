/*
 * Edits one of two depth-and-value tables through the same grid. The mode given to the constructor
 * picks the table, row limit, headers and labels, and stays fixed afterwards. In mode 0 a value
 * can also be picked from the class list, and missing layer bottoms can be appended from the layer
 * table, which is only read.
 */
#include "kolv/entry/model/materialclassgrid.h"

#include <cmath>

#include "common/depthcompare.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/logtables.h"
#include "logstore/phrasemaster.h"
#include "resources/descriptivetexts.h"

namespace {

constexpr int kClassRows = 25;
constexpr int kMassRows = 100;
constexpr int kLayerRows = 200;
constexpr int kMsgNoMoreData = 4001;  // "これ以上データを扱えません"

}  // namespace

// The result also serves as an index into kMaterialClassModes, so a raw mode such as 2 or -1 has
// to pass through here first.
int MaterialClassModeOf(int mode) { return mode == 1 ? 1 : 0; }

GridSpec MaterialClassGridSpec(int mode) {
    const int m = MaterialClassModeOf(mode);
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = m == 1 ? kMassRows : kClassRows;
    gridSpec.columns = {{kMaterialClassTexts.depthHeader, 60},
                        {kMaterialClassModes[m].valueHeader, 100}};
    gridSpec.fields = {{1, materialid::kDepth}, {1, materialid::kValue}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.keyCols = 2;
    gridSpec.nFields = 2;
    gridSpec.storeFields = 2;
    return gridSpec;
}

// The base is constructed before mode_, so its arguments normalise the raw mode themselves. Both
// tables are held by reference and must outlive the grid.
MaterialClassGrid::MaterialClassGrid(int mode, LogTables& tables, MessageSink& sink,
                                     PointerCounter& pointer, std::filesystem::path zbnMasterPath)
    : ListGridEditor(MaterialClassGridSpec(mode),
                     MaterialClassModeOf(mode) == 1 ? tables.CoreMassTable : tables.EngClassTable,
                     sink, pointer),
      mode_(MaterialClassModeOf(mode)),
      layers_(tables.LayerTable),
      zbnMasterPath_(std::move(zbnMasterPath)) {}

const char* MaterialClassGrid::Caption() const { return kMaterialClassModes[mode_].caption; }

void MaterialClassGrid::AfterLoad() {
    Form().SetText(materialid::kMode, FormatInt(mode_));
    Form().hidden[materialid::kMode] = true;
    Form().SetText(materialid::kValueLabel, kMaterialClassModes[mode_].valueLabel);
    Form().hidden[materialid::kClassList] = mode_ == 1;
    Form().hidden[materialid::kCopyLayerDepths] = mode_ == 1;
    Form().entries[materialid::kClassList] =
        mode_ == 1 ? std::vector<std::string>() : PhraseListEntries(zbnMasterPath_, 2, nullptr);
}

void MaterialClassGrid::OnControlClicked(int id) {
    if (id == materialid::kCopyLayerDepths) {
        CopyLayerDepths();
        return;
    }
    ListGridEditor::OnControlClicked(id);
}

void MaterialClassGrid::OnListBoxSelChange(int id, int index) {
    if (id != materialid::kClassList) return;
    const std::vector<std::string>& entries = Form().entries[id];
    // Keeps an index outside the entries, such as -1 for no selection, from reading past the list.
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    Form().SetText(materialid::kValue, entries[index]);
    // Setting the text alone is not a user edit; this handles the pick as if the user had left the
    // value field.
    OnControlKillFocus(materialid::kValue);
}

void MaterialClassGrid::CopyLayerDepths() {
    const int limit = ListSpec().maxRows;
    int filled = CountFilledRows();
    if (filled >= limit) {
        Sink().Show(kMsgNoMoreData);
        return;
    }
    // Only rows present before the copy are searched for duplicates; rows appended below are not
    // compared.
    const int listedBefore = filled;
    // The first layer row whose bottom is no number ends the layers, while an unnamed layer is
    // merely skipped.
    for (int k = 1; k <= kLayerRows && StartsWithNumber(layers_.At(k, 1)); ++k) {
        if (layers_.At(k, 2).empty()) continue;  // a layer without a name
        // Rows appended so far stay. With 24 of 25 rows filled and two new bottoms, the first goes
        // to index 24 and the second brings the message.
        if (filled >= limit) {
            Sink().Show(kMsgNoMoreData);
            break;
        }
        const std::string& bottom = layers_.At(k, 1);
        bool listed = false;
        for (int row = 0; row < listedBefore; ++row) {
            const std::string& depth = Cell(row, 0);
            if (!StartsWithNumber(depth)) break;
            // Compared as numbers, so "2.5" and "2.50" are the same depth.
            if (SameDepth(AtoF(depth), AtoF(bottom))) {
                listed = true;
                break;
            }
        }
        if (listed) continue;
        // The count of filled rows is also the 0-based index of the next free one. The value is
        // left blank for the user to enter.
        SetListCellText(List(), filled, 0, bottom);
        SetListCellText(List(), filled, 1, std::string());
        ++filled;
        ScrollDownToShow(filled - 1);
        State().modified = 1;
    }
    Form().focusRequest = materialid::kDepth;
}

