#pragma once
// The pattern column of a boring (layers, boundaries, layer marks and
// fracture bands), the rock-class frame, and the section's pattern
// dispatcher, which draws the editor's pattern painters on the section
// transform with the section program's own painters for a few codes.

#include "common/drawdevice.h"
#include "kolsek/core/sectionpaint.h"
#include "logstore/recordtable.h"

// Draws one pattern element over the box (section coordinates) with the fill
// fraction, pen width (pixels), colour and the extra value of the mixed-soil
// mark. The two factors of `st` are swapped for the element and put back
// before this returns. 1 when the code is known, else 0.
int DrawSectionPatternElement(DrawDevice& dc, SectionTransform& st, int code, double x1, double y1,
                              double x2, double y2, double fill, int penWidth, DevColor color,
                              int extra);

// The pattern column of boring row `row` between xLeft and xRight.
void DrawBoringColumn(SectionPaint& p, double xLeft, double xRight, int row,
                      double groundElevation, int splitTopsoil);

// The rows one layer mark spans and the second name's pattern. `patternKind`
// 0 reads the line-pattern fields (12, 13), 1 the bitmap fields (5, 6).
struct LayerMarkRange {
    int firstRow = 0;
    int lastRow = 0;
    int markKind = 0;  // 0 no mark, 1 the mark alone, 2 the mark and a second pattern
    int secondPattern = 0;
};
LayerMarkRange FindLayerMarkRange(const RecordTable& layers, int layer, int maxRows,
                                  int patternKind, int splitTopsoil);

void DrawFractureBands(SectionPaint& p, double xLeft, double xRight, double groundElevation);

// The kind of a rock-class text: -1 empty, 0 "N" or "～" alone, 1 a plain
// class, 2 "A～", 3 "A～B", 4 "AN", 6 "ANB"; `a` and `b` the parts.
int RockClassKind(const std::string& text, std::string& a, std::string& b);
void DrawRockClassFrame(SectionPaint& p, double xLeft, double xRight, double groundElevation,
                        double textHeight, int vertical, int lineWidth);
void DrawRangeBracket(DrawDevice& dc, const SectionTransform& st, double x, double y,
                      int lineWidth);
void DrawStepLine(DrawDevice& dc, const SectionTransform& st, double x1, double x2, double yLeft,
                  double yMid, double yRight, double inset, int lineWidth);
