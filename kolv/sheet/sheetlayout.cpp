#include "kolv/sheet/sheetlayout.h"

#include "common/numtext.h"
#include "common/text.h"
#include "kolv/sheet/sheetstate.h"

int FindDisplayItem(const RecordTable& style, int code) {
    for (int r = 1; r <= kMaxDisplayRows; ++r) {
        if (AtoI(style.At(r, 1)) == code) return r;
    }
    return 0;
}

int LayoutColumnPositions(const RecordTable& style, std::array<double, 61>& edges) {
    edges.fill(0.0);
    edges[1] = 5.0;
    int n = 0;
    for (int r = 1; r <= kMaxDisplayRows; ++r) {
        const std::string& width = style.At(r, 2);
        if (IsNumericStart(width) <= 0) break;
        edges[r + 1] = edges[r] + AtoF(width);
        ++n;
    }
    return n;
}

int HasTurnedHeadings(const RecordTable& style, int n, int c1, int c2, int c3) {
    auto isTurned = [&](int code) { return code == c1 || code == c2 || code == c3; };
    int result = FindDisplayItem(style, 3104) > 0 ? 1 : 0;
    bool placementTurned = false;
    for (int r = 1; r <= n && r <= kMaxDisplayRows; ++r) {
        for (int field : {4, 8, 12, 16}) {
            if (isTurned(AtoI(style.At(r, field)))) result = 1;
        }
        // A turned data placement is noted, but only the headings decide.
        if (isTurned(AtoI(style.At(r, 20)))) placementTurned = true;
        if (result == 1 && placementTurned) break;
    }
    return result;
}

int HasPropertyColumns(const RecordTable& style) {
    for (int code = 1031; code <= 1036; ++code) {
        if (FindDisplayItem(style, code) > 0) return 1;
    }
    return 0;
}
