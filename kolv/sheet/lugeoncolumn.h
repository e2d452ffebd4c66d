#pragma once
// The Lugeon columns: limit pressure and Lugeon value as texts (3401, mode
// 1), the Lugeon value alone (3402, mode 2), and the P-Q graph drawn inside
// each test section (3403, mode 3): pressure P runs up the section from 0 at
// its bottom, flow Q across the column from its left edge.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kolv/sheet/sheetstate.h"

void DrawLugeonColumn(SheetState& s, int row, int mode);

// The depth of pressure P on an axis from 0 at `bottom` to `pMax` at `top`;
// 0.0 when pMax is below 0.1 or the result lies outside -100 .. 9999.9.
double LugeonAxisDepth(double p, double top, double bottom, double pMax);
// The x offset (mm) of flow Q on an axis of width `width` for 0 .. qMax; 0.0
// when qMax is below 0.1 or the result lies outside -100 .. 9999.9.
double LugeonAxisOffset(double q, double qMax, double width);

// The same, but no value at all where the functions above fall back to 0.0,
// so that a point beyond its scale is left out instead of drawn at depth 0
// or on the left edge.
std::optional<double> LugeonDepthOf(double p, double top, double bottom, double pMax);
std::optional<double> LugeonOffsetOf(double q, double qMax, double width);

struct PqPoint {
    double p = 0;
    double q = 0;
};
// Up to 40 pairs P, Q of a comma-separated list, up to the first pair with a
// value that is not a number; a final comma changes nothing.
std::vector<PqPoint> ReadPqList(std::string_view list);
// The same, from the parsed fields of the list in cell (row, field).
std::vector<PqPoint> ReadPqList(const TableNumbers& numbers, int row, int field);
// Index (from 0) of the first point with the largest P; a P of -99.9 or less
// never is the peak. -1 when there is none.
int PqPeakIndex(const std::vector<PqPoint>& points);

// The text of mode 1: the value, "以上" (at least) after it with `atLeast`,
// in parentheses with `parenthesised`, then put in place of the "%s" of
// `format` (a format without it gives the text alone).
std::string LugeonValueText(std::string_view value, bool atLeast, bool parenthesised,
                            std::string_view format);
