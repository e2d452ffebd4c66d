#pragma once
// The sample columns (SampleTable: the sampled interval 3301, the sample
// number 3302, the sampling method 3303, the laboratory tests 1043) and the
// water-level column (WaterLevelTable, item 1027) with its mark.

#include "kolv/sheet/sheetstate.h"

// Kind 1 the interval with its depths, 2 the sample number, 3 the method in
// a circle, 4 the laboratory tests. The texts of samples close together
// stand clear of each other, a moved depth's line bending to it.
void DrawSampleColumn(SheetState& s, int row, int kind);

// Mark, level, date and note of each water level, on the page that holds the
// level (a level at a page's foot on that page); levels above the collar
// stand at the top of the data area of the page from the surface, and those
// more than 6 m above it are left out. Texts of levels close together stand
// as near their marks as the other texts allow, off the marks where that
// moves them little; a mark a text stands over steps aside clear of the
// texts, and where the column leaves it no room the texts keep off it, so
// that every mark stays at its level and none stands on a text. A text
// moved off its mark leads back to it, the texts then keeping clear of where
// those lines run. Texts a page has no room for go on at the next page's
// top, each level whole with its date, and lead up to that page's top.
void DrawWaterLevelColumn(SheetState& s, int row, int mode);

// A triangle standing on its point at the level, 0.16 m high, 1.6 mm wide.
void DrawWaterTriangle(SheetState& s, double x, double depth);
// The triangle and three shrinking lines under it.
void DrawWaterLevelMark(SheetState& s, double x, double depth);

// The quarter point of a column: a quarter of the way in from the side the
// text is aligned to, the text x itself for centred text.
double QuarterPoint(int alignFlags, double left, double right, double x);
