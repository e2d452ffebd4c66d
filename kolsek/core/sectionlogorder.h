#pragma once
// What the logs a section embeds hold that the drawing takes wrongly or not
// at all. The section draws each boring from the copy of its log that the
// section file holds, in the order of its rows, as the editor and the label
// program draw a log: a row shallower than the one before it is drawn wrong
// without failing, and a row beyond its table's bound is not drawn, so the
// user is told where, as those programs tell it.

#include <string>
#include <vector>

struct EmbeddedCopyFaults {
    // In each copy, each table that could not take every row of it: one
    // line each, "柱状図 ROW 行目 「NO.」 NAME n 行 ( 上限 m 行 )".
    std::string rowsLeftOut;
    // In each copy, the first row of each table that is shallower than the
    // row before it: one line each, "柱状図 ROW 行目 「NO.」 NAME n 行目 (depth
    // < depth before)".
    std::string rowsOutOfOrder;
};

// The faults of the copies the boring blocks of a main work file (or of a
// section file split into one) embed, read as the drawing reads the blocks;
// ROW is the boring table's row and NO. the boring's name. Both texts are
// empty when every copy is whole and in order.
EmbeddedCopyFaults FindEmbeddedCopyFaults(const std::vector<std::string>& mainLines);
