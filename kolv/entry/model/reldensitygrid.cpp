/*
 * Describes a grid of three columns over RelDensityTable, a depth and two class codes, and fills
 * the two pick lists after a load; the rest of the editing is left to ListGridEditor.
 */
#include "kolv/entry/model/reldensitygrid.h"

#include "logstore/logtables.h"
#include "resources/descriptivetexts.h"

GridSpec RelDensityGridSpec() {
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 200;
    gridSpec.columns = {{kRelDensityHeaders[0], 64},
                        {kRelDensityHeaders[1], 70},
                        {kRelDensityHeaders[2], 70}};
    // Fields pair with the columns by position, so both lists must keep the same order: depth,
    // density, consistency.
    gridSpec.fields = {
        {1, reldensityid::kDepth}, {1, reldensityid::kDensity}, {1, reldensityid::kConsistency}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    gridSpec.keyCols = 3;
    gridSpec.nFields = 3;
    gridSpec.storeFields = 3;
    return gridSpec;
}

RelDensityGrid::RelDensityGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer)
    : ListGridEditor(RelDensityGridSpec(), tables.RelDensityTable, sink, pointer) {}

void RelDensityGrid::AfterLoad() {
    // The empty entry clears a class.
    Form().entries[reldensityid::kDensity] = {"rd1", "rd2", "rd3", "rd4", "rd5", ""};
    Form().entries[reldensityid::kConsistency] = {"rc1", "rc2", "rc3", "rc4", "rc5", ""};
}

