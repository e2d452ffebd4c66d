#include "kolv/sheet/rangetextcolumns.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/painterhelpers.h"

namespace {

constexpr int kPropertyRows = 200;
constexpr int kBlankColumnRows = 20;

// A range column: rows of top, bottom and text, at most `rows` of them; the
// text placed through DrawItemText with the item's code when `itemCode` is
// not 0, else in the column's box by its placement code.
void DrawRangeColumn(SheetState& s, int row, const RecordTable& table, int rows, int itemCode) {
    if (!ColumnPainterRow(s, row)) return;
    const ColumnBox box = ColumnBoxOf(s, row);
    if (itemCode == 0) s.Device->SetTextAlign(box.flags | kAlignBottom);
    double p = 0;
    for (int r = 1; r <= std::min(rows, table.RowBound()); ++r) {
        if (IsNumericStart(table.At(r, 1)) < 1) break;
        if (IsNumericStart(table.At(r, 2)) < 1) continue;
        const double top = AtoF(table.At(r, 1));
        const double bottom = AtoF(table.At(r, 2));
        const double start = top <= p ? p : top;
        const std::string& text = table.At(r, 3);
        const double y =
            itemCode != 0
                ? DrawItemText(s, itemCode, row, start, 0, bottom, -1, s.CharWidth, s.CharHeight,
                               text)
                : DrawBoxText(s, box.left, box.right, box.x, start, 0, bottom, box.flags, box.code,
                              -1, s.CharWidth, s.CharHeight, text);
        BoxLeaderLine(s, box, top, start);
        BoxLeaderLine(s, box, bottom, y);
        p = y;
    }
}

// A line across the column of `row` at depth d, when that column is on the sheet.
void MarkAcross(SheetState& s, int row, double d) {
    if (!s.ColumnDrawable(row)) return;
    RuledLine(s, s.EdgeX(row), d, s.EdgeX(row + 1), d);
}

}  // namespace

void DrawGeoAgeColumn(SheetState& s, int row, int) {
    DrawRangeColumn(s, row, s.Tables->GeoAgeTable, 30, 1026);
}

void DrawRockBodyColumn(SheetState& s, int row, int) {
    DrawRangeColumn(s, row, s.Tables->RockBodyTable, 30, 1025);
}

void DrawFractureDegreeColumn(SheetState& s, int row, int) {
    DrawRangeColumn(s, row, s.Tables->FractureDegreeTable, 40, 0);
}

void DrawInstrumentColumn(SheetState& s, int row, int) {
    DrawRangeColumn(s, row, s.Tables->InstrumentTable, 20, 0);
}

void DrawBlankColumn(SheetState& s, int row, int) {
    if (!ColumnPainterRow(s, row)) return;
    const RecordTable& notes = s.Tables->BlankColumnTable;
    const ColumnBox box = ColumnBoxOf(s, row);
    double p = 0;
    for (int r = 1; r <= std::min(kBlankColumnRows, notes.RowBound()); ++r) {
        if (IsNumericStart(notes.At(r, 1)) < 1) break;
        const double d = AtoF(notes.At(r, 1));
        const double top = d <= p ? p : d;
        const double y =
            DrawItemText(s, 1023, row, top, 0, d, -1, s.CharWidth, s.CharHeight, notes.At(r, 2));
        if (AtoI(notes.At(r, 3)) == 1) BoxLeaderLine(s, box, d, top);
        p = y;
    }
}

void DrawRockPropertyColumn(SheetState& s, int row, int kind) {
    if (!ColumnPainterRow(s, row) || kind < 3 || kind > 8) return;
    const RecordTable& props = s.Tables->PropertyTable;
    const ColumnBox box = ColumnBoxOf(s, row);
    s.Device->SetTextAlign(box.flags | kAlignBottom);
    int n = 0;
    while (n < std::min(kPropertyRows, props.RowBound()) && IsNumericStart(props.At(n + 1, 1)) >= 1) {
        ++n;
        if (AtoI(props.At(n, 9)) & 1) {
            const double d = AtoF(props.At(n, 1));
            MarkAcross(s, s.ElevationRow, d);
            MarkAcross(s, s.DepthRow, d);
        }
    }
    const int leaderBit = 1 << kind;
    double p = 0;
    double end = 0;
    for (int r = 1; r <= n; ++r) {
        const double d = AtoF(props.At(r, 1));
        const std::string& t = props.At(r, kind);
        const bool leader = (AtoI(props.At(r, 9)) & leaderBit) != 0;
        if (!t.empty()) {
            end = DrawBoxText(s, box.left, box.right, box.x, p, 0, d, box.flags, box.code, -1,
                              s.CharWidth, s.CharHeight, t);
        } else if (leader) {
            end = p > d ? p : d;
        }
        if (leader) BoxLeaderLine(s, box, d, end);
        p = end;
    }
}
