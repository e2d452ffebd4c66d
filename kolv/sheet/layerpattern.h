#pragma once
// Filling a layer of the geology column with its pattern: a vector pattern
// or a bitmap tile, split between the layer's two names, composed of a base
// and overlays, or a layer mark that crosses out a group of layers.
//
// LayerTable fields read: 1 bottom depth, 2 main name, 3 auxiliary name, 5
// and 6 the bitmap pattern numbers of the two names, 9 the split ratio in
// percent, 11 the text after the auxiliary name, 12 and 13 the vector
// pattern numbers. Pattern numbers are texts such as "1200.0"; the integer
// part selects the pattern.

#include "kolv/sheet/sheetstate.h"

// Fills layer `layerRow` in the column of display row `row`, between `top`
// and `top + height` (m), over `columnWidth` mm from the column's left edge.
// Returns 1 when the layer has a pattern number of a kind that was tried,
// else 0. With `row` 0 nothing is drawn and only that answer is given.
// The vertical line between two parts is drawn, except in an alternation
// ("互層") while title item 50 is below 1; `divider` (bit 4 of the layer's
// flags) does not change that. `penWidth` is the pattern pen in pixels. The device's clip
// is removed on return.
int FillLayerPattern(SheetState& s, int row, int layerRow, int divider, int penWidth, double bottom,
                     double top, double height, double pageTop, double columnWidth);

// The group of layers a layer mark spans (see the .cpp). Sets `first` (the
// row whose bottom is the group's top, 0 for the surface), `last` and `kind`
// (0 no mark, 1 the mark alone, 2 the mark beside the auxiliary pattern) and
// returns that auxiliary pattern number (0 when none). With `useBitmap` the
// bitmap pattern fields 5 and 6 are read, else the vector fields 12 and 13.
long GetLayerGroupExtent(const LogTables& tables, int layerRow, int lastRow, int& first, int& last,
                         int& kind, bool useBitmap);
// The same with the layer table's numbers and title item 49 (1: the group
// starts at the nearest named layer above) read already.
long LayerGroupExtent(const LogTables& tables, const TableNumbers& layers, int nearestNamedOption,
                      int layerRow, int lastRow, int& first, int& last, int& kind, bool useBitmap);

// Layer mark 10000 + `markIndex` (0..4) over the box. For group kind 2 a
// vertical line at `ratio` of the width parts the box and the mark fills the
// left part only. The mark is black with `monochrome` 1, else in the colour
// of its pattern number.
void DrawLayerMark(SheetState& s, double left, double top, double right, double bottom,
                   int markIndex, int groupKind, double ratio, int penWidth, int monochrome);

// The folder of the pattern bitmaps: PatternBitmapFolder, with "01" added
// for the black-and-white set.
std::filesystem::path PatternBitmapFolderPath(const SystemSettings& settings);
