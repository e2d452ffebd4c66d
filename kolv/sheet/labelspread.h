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
