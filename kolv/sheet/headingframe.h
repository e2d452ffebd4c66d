#pragma once
// The ruled box of the heading area (outer frame, column borders, the boxes
// over the column groups with their underlined group titles, the quarters of
// the blow-count column) and the scale numbers under the headings of the
// graph columns (N value, core recovery and length, the logarithmic scale of
// groundwater logging).
//
// y in title units (HeadingRowY[0] is the top of the heading area,
// HeadingRowY[12] = 0 the top of the log), x in mm.

#include <string>
#include <vector>

#include "kolv/sheet/sheetstate.h"

// The y of a heading-area row setting (GroupTitleUnderlineRow and the two
// groundwater-logging title rows): setting 0 is the top line of the area,
// settings from 12 on the top of the log.
double HeadingSettingY(const SheetState& s, int setting);

// Frame, borders and group boxes of the heading area.
void DrawHeadingFrame(SheetState& s);

// Scale numbers of the columns 3101, 2301, 2302 and 3501, standing on the top
// of the log.
void DrawGraphScales(SheetState& s);

// One label of a logarithmic scale: where it stands (log10 of its value) and
// what it reads.
struct LogScaleLabel {
    double position = 0;
    std::string text;
};

// The labels strictly between a and b (taken as absolute values, in either
// order): the mantissas 1, 2, 5 of each decade, or 1 to 9 with `nine`. None
// when the lower end is below 0.000001.
std::vector<LogScaleLabel> LogScaleLabels(double a, double b, bool nine);

// The labels of LogScaleLabels with the value a at xa and b at xb, each
// standing on y (bottom, centred).
void DrawLogScaleLabels(SheetState& s, double xa, double xb, double y, double a, double b,
                        bool nine);

// The two as painters of the sheet master.
void HeadingFramePainter(SheetState& s, int row, int mode);
void GraphScalesPainter(SheetState& s, int row, int mode);
