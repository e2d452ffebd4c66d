#pragma once
// Relative density of sandy layers and consistency of clayey layers: as the
// user entered them (RelDensityTable, columns 1019, 1020 and, paired with the
// hardness of PropertyTable, 1042) or derived from the N values of the
// standard penetration tests inside each layer (1021 and 2021 relative
// density, 1022 and 2022 consistency, as codes or as words).

#include <string>

#include "kolv/sheet/sheetstate.h"

// The soil kind of a layer from its stored pattern number (such as 2301.1):
// the decimal digit, 1 sandy, 2 clayey, 3 both, anything else neither.
int SoilKindDigit(double patternNumber);

// The class of an N value: sand the highest class whose lower bound is at
// most N (0..4), clay the highest whose bound lies below N (0..5).
int SandClassOf(double n);
int ClayClassOf(double n);

// Words, codes and the number of text lines of the classes (index 0..5).
const char* RelDensityWord(int index);
const char* RelDensityCode(int index);
int RelDensityLines(int index);
const char* ConsistencyWord(int index);
const char* ConsistencyCode(int index);
int ConsistencyLines(int index);

// Derives the class changes of every named layer into `lists`: the tests of
// NValueTable are taken in depth order (each belongs to the layer whose
// bottom its mid depth does not pass; one on a boundary to the upper layer),
// and a label depth is kept per class change, `h` (m) above the deciding
// test, held inside its layer.
void DeriveDensityClasses(const LogTables& tables, double h, DensityClassLists& lists);
// The same, reading the tables' numbers from `numbers`.
void DeriveDensityClasses(const LogTables& tables, TableNumbersCache& numbers, double h,
                          DensityClassLists& lists);

// The DensityClasses step of the sheet: derives into the state with the
// character height of the qualification-label font.
void DensityClassesPainter(SheetState& s, int row, int mode);

// Columns 1021 (mode 0, codes) and 2021 (mode 1, words).
void DrawDerivedDensityColumn(SheetState& s, int row, int mode);
// Columns 1022 (mode 0, codes) and 2022 (mode 1, words).
void DrawDerivedConsistencyColumn(SheetState& s, int row, int mode);

// Columns 1019 (field 2, relative density) and 1020 (field 3, consistency)
// of RelDensityTable; other fields draw nothing.
void DrawRelDensityColumn(SheetState& s, int row, int field);

// Column 1042: the hardness of each property row with the consistency of the
// relative-density row less than 0.1 m away, then every relative-density row
// that found no property row on its own.
void DrawPropertyDensityColumn(SheetState& s, int row, int mode);
