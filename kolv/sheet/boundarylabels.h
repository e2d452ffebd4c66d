#pragma once
// The lines and texts that mark depths in a column: the layer boundaries,
// and in the depth and elevation columns also the rock-property rows and
// the fracture bands, each text on the foot it was spread to. Placed once
// per drawing for each kind of column text and kept in SheetState, since
// every column of boundaries and each of the depth-mark painters asks for
// the same placement.

#include <map>
#include <vector>

// What a line or text in the depth and elevation columns marks.
enum class DepthMark {
    LayerBoundary,  // LayerTable field 7: bit 0 (1) a line, bit 6 (64) the texts
    Property,       // PropertyTable field 9: bit 0 (1) a line, bit 1 (2) the texts
    FractureBand,   // FractureBandTable field 4: bits 0, 1 at the top, bits 2, 3 at the bottom
};

struct BoundaryLabel {
    double depth = 0;
    int line = 0;       // a line across the column at the depth
    bool text = false;  // a text on this depth in this column
    DepthMark source = DepthMark::LayerBoundary;
    double foot = 0;       // where the text stands: the depth unless it had to move
    double thickness = 0;  // of the layer that ends at the depth, for the thickness texts
    int row = 0;           // of the layer table, from 1, for a layer boundary
};

// The placed labels by the text they carry: the column mode (1 elevation,
// 2 depth, 6 thickness) where the column has texts, 0 for lines only.
using PlacedBoundaryLabels = std::map<int, std::vector<BoundaryLabel>>;
