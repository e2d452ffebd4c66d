/*
 * Describes the rock and core property rows to UnderlineGrid as eighteen columns with a flags
 * layout, and adds the three buttons that rewrite the marks in bulk. Loading, showing and storing
 * a row run in the base class from the layout built here. The bulk methods write the list cells
 * directly, so they must set the mark columns and the flags column together: the marks are what
 * the user sees, the flags are what is stored.
 */
#include "kolv/entry/model/rockpropertygrid.h"

#include "common/numtext.h"
#include "logstore/logtables.h"
#include "resources/layerdialogtexts.h"

namespace {

constexpr int kColumns = 18;
constexpr int kFlagsColumn = 18;
constexpr int kShownColumn = 3;
// The sum of the nine mark bits, 1 + 2 + 4 + ... + 256 = 511.
constexpr int kAllFlags = 511;

UnderlineLayout RockPropertyLayout() {
    using namespace rockid;
    UnderlineLayout layout;
    // Stored field f sits in the f-th column named here, so the order is that of the record:
    // depth, the hidden old field, then the six texts.
    layout.textColumns = {1, 4, 6, 8, 10, 12, 14, 16};
    layout.flagsColumn = kFlagsColumn;
    layout.marks = {{2, 1, kDepthUnderline, "_", " "},
                    {kShownColumn, 2, kDepthShown, "o", " "},
                    {5, 4, 0, "_", " "}};
    // Each mark stands just right of its text: i = 0 gives column 7 and bit 8 for the text in
    // column 6, i = 5 gives column 17 and bit 256 for column 16.
    for (int i = 0; i < 6; ++i) layout.marks.push_back({7 + 2 * i, 8 << i, kTextUnderlines[i], "_", " "});
    // The mark of bit 4 has check id 0, so its state cannot be read back from the form and has to
    // be remembered.
    layout.rememberedBits = 4;
    layout.defaultFlags = kAllFlags;
    const int edits[6] = {kHardness, kCoreShape, kCracks, kWeathering, kAlteration, kRockClass};
    for (int i = 0; i < 6; ++i) layout.phraseLists.push_back({kPhraseLists[i], edits[i], false});
    return layout;
}

}  // namespace

GridSpec RockPropertyGridSpec() {
    using namespace rockid;
    GridSpec gridSpec;
    gridSpec.storeKeepsThreeDecimals = true;
    gridSpec.maxRows = 200;
    const int widths[kColumns] = {54, 16, 16, 1, 1, 58, 16, 58, 16, 58, 16, 58, 16, 58, 16, 58, 20, 38};
    for (int k = 0; k < kColumns; ++k) {
        gridSpec.columns.push_back({kRockPropertyHeaders[k], widths[k]});
    }
    gridSpec.fields = {{1, kDepth},      {0, 0},           {0, 0}, {0, kOldField}, {0, 0},
                       {1, kHardness},   {0, 0},           {1, kCoreShape}, {0, 0},
                       {1, kCracks},     {0, 0},           {1, kWeathering}, {0, 0},
                       {1, kAlteration}, {0, 0},           {2, kRockClass}, {0, 0}, {2, 0}};
    gridSpec.columns[0].widest = kWidestKeptDepth;
    // Must follow the loop above, because it looks the mark columns up by number and throws when
    // they do not exist yet.
    SetUnderlineWidest(gridSpec, RockPropertyLayout());
    gridSpec.keyCols = kColumns;
    gridSpec.nFields = kColumns;
    // Eight texts and the flags; the nine mark columns are not stored, as they are derived from
    // the flags.
    gridSpec.storeFields = 9;
    return gridSpec;
}

RockPropertyGrid::RockPropertyGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                                   std::vector<std::filesystem::path> masterPaths)
    : UnderlineGrid(RockPropertyGridSpec(), RockPropertyLayout(), tables.PropertyTable, sink,
                    pointer, std::move(masterPaths)) {}

void RockPropertyGrid::OnControlClicked(int id) {
    switch (id) {
        case rockid::kAuto:
            UnderlineAutomatically();
            return;
        case rockid::kAllOn:
            UnderlineAll(true);
            return;
        case rockid::kAllOff:
            UnderlineAll(false);
            return;
        default:
            UnderlineGrid::OnControlClicked(id);
    }
}

void RockPropertyGrid::UnderlineAutomatically() {
    const int rows = RowsWithDepth();
    for (int row = 0; row < rows; ++row) {
        // The depth is always there, so it is underlined and shown.
        int flags = 3;
        for (const UnderlineMark& mark : Layout().marks) {
            if (mark.column == kShownColumn) continue;
            // Zero-based, column - 2 is the cell left of the mark, which holds its text. The shown
            // mark is skipped above because its left neighbour is another mark.
            const bool filled = !Cell(row, mark.column - 2).empty();
            SetListCellText(List(), row, mark.column - 1, filled ? "_" : " ");
            // Bits 1 and 2 are already in the starting 3, so adding the depth's bit again would
            // spoil the sum. A row with only hardness filled gets 3 + 8 = 11.
            if (filled && mark.bit >= 4) flags += mark.bit;
        }
        SetListCellText(List(), row, kShownColumn - 1, "o");
        SetListCellText(List(), row, kFlagsColumn - 1, FormatInt(flags));
    }
    if (rows > 0) State().modified = 1;
}

void RockPropertyGrid::UnderlineAll(bool on) {
    const int rows = RowsWithDepth();
    const int flags = on ? kAllFlags : 0;
    for (int row = 0; row < rows; ++row) {
        // Unlike the automatic marks this ignores whether a text is filled, and switching off also
        // hides the depth.
        for (const UnderlineMark& mark : Layout().marks) {
            SetListCellText(List(), row, mark.column - 1, MarkOf(mark, flags));
        }
        SetListCellText(List(), row, kFlagsColumn - 1, FormatInt(flags));
    }
    if (rows > 0) State().modified = 1;
}
