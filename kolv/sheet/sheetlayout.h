#pragma once
// The column layout of the log sheet from the log style (DisplayItemTable):
// which display row holds an item, where the column borders lie, and whether
// a turned pass of the column headings is needed.

#include <array>
#include <string>
#include <string_view>

#include "logstore/recordtable.h"
#include "logstore/tablenumbers.h"

// The title block spans sheet x 5 to this (mm), whatever the columns' width.
inline constexpr double kTitleBlockRightMm = 275.0;

// The item name of a display row's field 1 (`itemText`), without the
// leading code and the blanks around it; the whole text where it has no name.
std::string DisplayItemName(std::string_view itemText);

// The first display row 1..50 whose field 1, read as an integer (the code
// before the item name), equals `code`; 0 when there is none.
int FindDisplayItem(const RecordTable& style, int code);

// Fills edges[1..60]: [1] = 5.0 mm, then each row's width (field 2, mm, held
// to 0..kWidestColumnMm by DrawnColumnWidth) added to the previous border,
// from row 1 while the width starts numerically; the first row without a
// width ends the layout. Returns the number of rows laid out (0..50); edges
// past them are 0.
int LayoutColumnPositions(const RecordTable& style, std::array<double, 61>& edges);

// 1 when item 3104 is in the style or a heading text of rows 1..n has the
// alignment code c1, c2 or c3 (the turned heading codes); else 0.
int HasTurnedHeadings(const RecordTable& style, int n, int c1, int c2, int c3);

// 1 when one of the rock-property columns 1031..1036 is in the style.
int HasPropertyColumns(const RecordTable& style);

// The same four read from the style's parsed numbers, as the sheet does.
int FindDisplayItem(const TableNumbers& style, int code);
int LayoutColumnPositions(const TableNumbers& style, std::array<double, 61>& edges);
int HasTurnedHeadings(const TableNumbers& style, int n, int c1, int c2, int c3);
int HasPropertyColumns(const TableNumbers& style);
