#pragma once
// The five layer marks, which cross out or hatch a whole layer: drawn over
// the whole box x1..x2, depth1..depth2 (the fill fraction is not used), with
// c = W/6. The geology column draws them directly, without the dispatcher's
// clip: every line lies inside the box. A box less than 0.001 wide or high
// draws nothing.

#include "common/drawdevice.h"
#include "common/worldtransform.h"

// Both diagonals.
void PaintLayerMark10000(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double fill, int penWidth, DevColor color);
// The two rising diagonals of 10003 and the falling diagonal.
void PaintLayerMark10001(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double fill, int penWidth, DevColor color);
// The two rising diagonals of 10003 and two parallel falling diagonals.
void PaintLayerMark10002(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double fill, int penWidth, DevColor color);
// Two parallel rising diagonals, (x2 - c, depth1)-(x1, depth2) and
// (x2, depth1)-(x1 + c, depth2).
void PaintLayerMark10003(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double fill, int penWidth, DevColor color);
// The rising diagonal.
void PaintLayerMark10004(DrawDevice& dc, const WorldTransform& wt, double x1, double depth1,
                         double x2, double depth2, double fill, int penWidth, DevColor color);

// The mark 10000 + markIndex (0..4); nothing for any other index.
void PaintLayerMark(int markIndex, DrawDevice& dc, const WorldTransform& wt, double x1,
                    double depth1, double x2, double depth2, double fill, int penWidth,
                    DevColor color);
