#pragma once
// Spreading labels along the depth so that none overprints another: the
// layer boundary labels and the water levels, whose texts stand where their
// depths are and so run into each other where depths lie close together.

#include <vector>

// One label: where its top would stand (m of depth) and how deep it is (m).
struct DepthLabel {
    double top = 0;
    double height = 0;
};

// The tops at which the labels stand, in the order given. The labels keep
// their order by wanted top; where they would overlap, the run of labels that
// meet is laid end to end and centred on where its labels want to be, so
// each moves as little as the others. Every label stays within areaTop ..
// areaBottom while the run fits there; a run longer than the area starts at
// areaTop. A label that overlaps nothing stays where it is.
std::vector<double> SpreadAlongDepth(const std::vector<DepthLabel>& labels, double areaTop,
                                     double areaBottom);

// A stretch of depth no label may reach into (m), such as a mark that stands
// in the labels' column. A mark `kept` clear is one no label may stand over
// in SpreadByMarks, whatever keeping off it costs.
struct DepthSpan {
    double top = 0;
    double bottom = 0;
    bool kept = false;
};

// The tops at which the labels stand, in the order given, with no label
// reaching into any of `keepClear`: the labels stand one below the other in
// the order given, each stretch of the area between two of `keepClear` takes
// a run of them, spread within it as SpreadAlongDepth spreads them, and the
// runs are chosen so that the labels move as little as they can (the sum of
// the lengths of their moves). A label that overlaps nothing where it wants
// to be stays there. Empty when the labels do not fit between `keepClear`
// within areaTop .. areaBottom.
std::vector<double> SpreadClearOf(const std::vector<DepthLabel>& labels,
                                  std::vector<DepthSpan> keepClear, double areaTop,
                                  double areaBottom);

// As SpreadClearOf, but a run of labels may also stand over some of `marks`
// (those not `kept` clear) where keeping off them would move the labels too
// far: each mark a label reaches into adds `markCost` (m) to the sum of the
// lengths of the moves, and the layout of least cost is taken; one run of
// labels stands over eight marks at most. Labels that find no such layout
// within areaTop .. areaBottom (too many for the area, or for the room the
// kept marks leave them) give an empty result. Fifty labels among fifty
// marks 0.3 m apart take about 30 million instructions.
std::vector<double> SpreadByMarks(const std::vector<DepthLabel>& labels,
                                  std::vector<DepthSpan> marks, double areaTop, double areaBottom,
                                  double markCost);
