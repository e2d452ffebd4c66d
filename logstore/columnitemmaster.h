#pragma once
// The column items a log style can show, read from the column-item master
// (Mst/ClmObj.mst): one line of 21 comma-separated fields per item, the same
// fields as a display row, which the style editor copies as an item's defaults.

#include <array>
#include <filesystem>
#include <string>

class MessageSink;

struct ColumnHeadingDef {
    std::string text;
    std::string alignment;  // AlignmentCode text; its leading integer counts ("1  HL")
    double startLine = 0;   // lines 1..12 of the heading area; fractions allowed
    double endLine = 0;
};

struct ColumnItemDef {
    std::string itemText;  // the item code, a blank and the item name
    double width = 0;      // mm
    std::array<ColumnHeadingDef, 4> headings;
    std::string fixedText;  // "99_" once loaded; the master's field 19 is not read
    std::string placement;  // DataPlacementCode text ("22 Wb_Mid")
    std::string groupCount;

    // The leading integer of the item text.
    int Code() const;
};

struct ColumnItemDefs {
    static constexpr int kMaxRecords = 98;
    // Records 1..98 in master order; record 0 holds nothing.
    std::array<ColumnItemDef, kMaxRecords + 1> records;
};

// Loads the master at `path` into `defs`, record 1 on. A line whose leading
// integer is -1 ends the master; empty lines are skipped; records past the
// 98th are dropped. Unless a line holding "$$2" comes before the third record,
// the two items of the density and consistency classes computed from N values
// (2021, 2022) are inserted after item 1004 (2022 after 2021). Records are
// not emptied first: records after the last one loaded keep their contents.
// A missing file gives message 32790 with the path, changes nothing and
// returns false.
bool LoadColumnItemMaster(ColumnItemDefs& defs, const std::filesystem::path& path,
                          MessageSink& sink);
