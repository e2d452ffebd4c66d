/*
 * Describes a twelve-column list by depth in which five of the texts have an underline mark, and
 * hands the description to UnderlineGrid, which does the editing. GridSpec gives the widths and
 * entry fields, UnderlineLayout the roles of the columns. Both refer to the same column order, so
 * a moved column must be changed in both.
 */
#include "kolv/entry/model/holeprotectgrid.h"

#include "logstore/logtables.h"
#include "resources/layerdialogtexts.h"

namespace {

constexpr int kColumns = 12;

UnderlineLayout HoleProtectLayout() {
    using namespace holeid;
    UnderlineLayout layout;
    layout.textColumns = {1, 2, 4, 6, 8, 10};
    layout.flagsColumn = 12;
    layout.marks = {{3, 2, kDiameterUnderline, "_", "."},
                    {5, 4, kKindUnderline, "_", "."},
                    {7, 8, kReasonUnderline, "_", "."},
                    {9, 16, kWaterUnderline, "_", "."},
                    {11, 32, kTubeUnderline, "_", "."}};
    layout.rememberedBits = 1;
    // 62 = 2 + 4 + 8 + 16 + 32: all five underline bits set, bit 1 clear.
    layout.defaultFlags = 62;
    // The water list stays empty; the three others fill their fields with the code.
    layout.phraseLists = {{kKindList, kKind, true}, {kReasonList, kReason, true},
                          {kTubeList, kTube, true}, {kWaterList, kWater, true}};
    return layout;
}

}  // namespace

GridSpec HoleProtectGridSpec() {
    using namespace holeid;
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 100;
    const int widths[kColumns] = {60, 60, 18, 96, 18, 96, 16, 1, 1, 132, 16, 36};
    // Headers and widths are read side by side, so each needs an entry for all kColumns columns.
    for (int k = 0; k < kColumns; ++k) {
        gridSpec.columns.push_back({kHoleProtectHeaders[k], widths[k]});
    }
    gridSpec.fields = {{1, kDepth}, {1, kDiameter}, {0, 0}, {1, kKind},  {0, 0}, {1, kReason},
                       {0, 0},      {1, kWater},    {0, 0}, {1, kTube},  {0, 0}, {2, 0}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    SetUnderlineWidest(gridSpec, HoleProtectLayout());
    gridSpec.keyCols = kColumns;
    gridSpec.nFields = kColumns;
    // The depth, the five texts and the flags make seven; the five mark columns repeat bits of the
    // flags and need no field of their own.
    gridSpec.storeFields = 7;
    return gridSpec;
}

HoleProtectGrid::HoleProtectGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                                 std::vector<std::filesystem::path> masterPaths)
    : UnderlineGrid(HoleProtectGridSpec(), HoleProtectLayout(), tables.HoleWallTable, sink,
                    pointer, std::move(masterPaths)) {}
