#pragma once
// The logs a section embeds whose rows run backwards. The section draws each
// boring from the copy of its log that the section file holds, in the order
// of its rows, as the editor and the label program draw a log: a row
// shallower than the one before it is drawn wrong without failing, so the
// user is told where, as those programs tell it.

#include <string>
#include <vector>

// In the copy each boring block of a main work file (or of a section file
// split into one) embeds, the first row of each table that is shallower than
// the row before it, read as the drawing reads the blocks. One line each,
// "柱状図 ROW 行目 「NO.」 NAME n 行目 (depth < depth before)", ROW the boring
// table's row and NO. the boring's name; empty when every copy is in order.
std::string EmbeddedRowsOutOfDepthOrder(const std::vector<std::string>& mainLines);
