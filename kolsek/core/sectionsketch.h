#pragma once
// The sketch over the borings (sketch layers through numbered points) and the
// edit overlay: the markers of the title notes or points while a sketch
// editor has put the view into an editing mode, and the cross that follows
// the pointer while a note or point is dragged.

#include <string_view>
#include <vector>

#include "common/drawdevice.h"
#include "kolsek/core/sectiontables.h"
#include "kolsek/core/sectiontransform.h"

// The brush hatch (DrawDevice's kHatch..., kHatchSolid) of a layer's hatch
// code 0..6; any other code is the horizontal hatch.
int SketchLayerHatch(int code);

// The placed points (both coordinates set) that a layer's outline names
// ("3,4,12," : numbers 1..200 in list order, the first other number ends the
// list), in section coordinates.
std::vector<SketchPoint> OutlineSectionPoints(const SectionState& state, std::string_view outline);
// Their numbers, in the same order.
std::vector<int> OutlinePointNumbers(const SectionState& state, std::string_view outline);

// The rows 1..n of the present layers: the first row whose No. is no number
// or not positive ends them.
int PresentSketchLayers(const SketchLayerTable& layers);

// Whether the layer of row `row` is a filled polygon (a hatch code and a
// line setting other than 1); else it is an open line.
bool SketchLayerFilled(const SketchLayerTable& layers, int row);

// The layer of row `row`: an open line through its outline's placed points
// (line setting 1, or no hatch code), else a polygon through them filled
// with its hatch, in its colour.
void DrawSketchLayer(DrawDevice& dc, const SectionTransform& st, const SectionState& state,
                     int row);
// The present layers in row order, stopping at the first row whose No. is no
// number or not positive.
void DrawSketchLayers(DrawDevice& dc, const SectionTransform& st, const SectionState& state);

// The markers of `mode` (MouseEditMode) with `chosenPoint` (CurrentPointNo)
// marked; point numbers in the font and colour the device holds.
void DrawEditMarkers(DrawDevice& dc, const SectionTransform& st, const SectionState& state,
                     int mode, int chosenPoint);

// The grey cross 1 mm wide and high at the drag position (x, y), when there
// is one (both at least -9999).
void DrawDragCross(DrawDevice& dc, const SectionTransform& st, double x, double y);
// The device pixels that the cross at (x, y) may touch, pen included; an
// empty rectangle when the position is empty.
DevRect DragCrossDeviceRect(const SectionTransform& st, double x, double y);
