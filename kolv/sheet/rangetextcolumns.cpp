#include "kolv/sheet/rangetextcolumns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfit.h"
#include "common/textplace.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/labelspread.h"
#include "kolv/sheet/pagetexts.h"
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
    const TableNumbers& numbers = s.Numbers.For(table);
    double p = 0;
    for (int r = 1; r <= std::min(rows, table.RowBound()); ++r) {
        if (numbers.NumericStart(r, 1) < 1) break;
        if (numbers.NumericStart(r, 2) < 1) continue;
        const double top = numbers.F(r, 1);
        const double bottom = numbers.F(r, 2);
        const double start = top <= p ? p : top;
        const std::string& text = table.At(r, 3);
        // At a page's edge a text moves no higher than where the text above
        // it ended.
        const TextRoom room{p};
        const double y =
            itemCode != 0 ? DrawItemText(s, itemCode, row, start, 0, bottom, -1, s.CharWidth,
                                         s.CharHeight, text, room)
                          : DrawBoxText(s, box.left, box.right, box.x, start, 0, bottom, box.flags,
                                        box.code, -1, s.CharWidth, s.CharHeight, text, room);
        BoxLeaderLine(s, box, top, start);
        BoxLeaderLine(s, box, bottom, y);
        p = y;
    }
}

// Where DrawBoxText puts the top of a one-line text of height h in the
// interval top..bottom, for the placement codes that write one line;
// false for the others (vertical and wrapped texts).
bool OneLineTextTop(int code, double top, double bottom, double h, double& textTop) {
    switch (code) {
        case 0:
        case 99:
        case 1:
        case 2:
        case 3:
            textTop = bottom - h;
            return true;
        case 4:
        case 5:
        case 6:
            textTop = DepthLess(bottom - top, h) ? top : (top + bottom) / 2 - h / 2;
            return true;
        case 7:
        case 8:
        case 9:
            textTop = top;
            return true;
        default:
            return false;
    }
}

// A row of a rock-property column that writes a text or draws a line.
struct PropertyCell {
    double top = 0;     // where its interval begins
    double bottom = 0;  // the row's depth
    const std::string* text = nullptr;
    bool line = false;
    TextFit fit;         // the text's type and lines within the column's width
    double height = 0;   // of its lines, m
    double textTop = 0;  // where the text would stand in its interval
    double placed = 0;   // where it stands
    bool elsewhere = false;  // cut by the page's edge and written on the page across it
    int row = 0;             // of the property table, from 1
};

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
    const TableNumbers& noteNumbers = s.Numbers.For(notes);
    const ColumnBox box = ColumnBoxOf(s, row);
    double p = 0;
    for (int r = 1; r <= std::min(kBlankColumnRows, notes.RowBound()); ++r) {
        if (noteNumbers.NumericStart(r, 1) < 1) break;
        const double d = noteNumbers.F(r, 1);
        const double top = d <= p ? p : d;
        const double y = DrawItemText(s, 1023, row, top, 0, d, -1, s.CharWidth, s.CharHeight,
                                      notes.At(r, 2), TextRoom{p});
        if (noteNumbers.I(r, 3) == 1) BoxLeaderLine(s, box, d, top);
        p = y;
    }
}

void DrawRockPropertyColumn(SheetState& s, int row, int kind) {
    if (!ColumnPainterRow(s, row) || kind < 3 || kind > 8) return;
    const RecordTable& props = s.Tables->PropertyTable;
    const TableNumbers& propertyNumbers = s.Numbers.For(props);
    const ColumnBox box = ColumnBoxOf(s, row);
    s.Device->SetTextAlign(box.flags | kAlignBottom);
    int n = 0;
    while (n < std::min(kPropertyRows, props.RowBound()) &&
           propertyNumbers.NumericStart(n + 1, 1) >= 1) {
        ++n;
    }
    const int leaderBit = 1 << kind;
    double probe = 0;
    if (!OneLineTextTop(box.code, 0, 1, 1, probe)) {
        double p = 0;
        double end = 0;
        for (int r = 1; r <= n; ++r) {
            const double d = propertyNumbers.F(r, 1);
            const std::string& t = props.At(r, kind);
            const bool leader = (propertyNumbers.I(r, 9) & leaderBit) != 0;
            if (!t.empty()) {
                end = DrawBoxText(s, box.left, box.right, box.x, p, 0, d, box.flags, box.code, -1,
                                  s.CharWidth, s.CharHeight, t, TextRoom{p});
            } else if (leader) {
                end = p > d ? p : d;
            }
            if (leader) BoxLeaderLine(s, box, d, end);
            p = end;
        }
        return;
    }

    // One line of text per interval: each row's text belongs to the interval
    // from where the previous text or line ended down to the row's depth.
    // A text wider than the column is fitted to it (smaller type, then two
    // lines) rather than run into the next column. Where intervals are
    // shorter than the texts are high, the texts of this page move apart
    // along the depth so that none overprints another, and a row's line
    // bends to run between its text and the next.
    DrawDevice& dc = *s.Device;
    const FontSpec columnType = dc.Font();
    const double room = box.right - box.left - 2 * 0.2;
    std::vector<PropertyCell> cells;
    double p = 0;
    for (int r = 1; r <= n; ++r) {
        PropertyCell c;
        c.row = r;
        c.bottom = propertyNumbers.F(r, 1);
        c.text = &props.At(r, kind);
        c.line = (propertyNumbers.I(r, 9) & leaderBit) != 0;
        if (c.text->empty() && !c.line) continue;
        c.top = p;
        p = c.text->empty() ? std::max(p, c.bottom) : c.bottom;
        if (!c.text->empty()) {
            c.fit = FitToWidth(dc, s.Transform, room, *c.text, kSmallestColumnType);
            c.height = c.fit.Lines() * s.CharHeight * c.fit.scale;
            OneLineTextTop(box.code, c.top, c.bottom, c.height, c.textTop);
        }
        c.placed = c.textTop;
        cells.push_back(c);
    }
    const double T = s.PageTop;
    const double B = s.PageTop + s.DepthPerPage();
    std::vector<DepthLabel> wanted;
    std::vector<PropertyCell*> onPage;
    // A text that an edge of the page cuts is written on one of the two
    // pages that meet there, whole; the other leaves it out.
    for (PropertyCell& c : cells) {
        if (c.text->empty() || c.textTop + c.height <= T || c.textTop >= B) continue;
        const PageEdge edge(s, c.textTop, c.textTop + c.height);
        if (!edge.Move(edge.RowsOf(c.textTop, c.textTop + c.height))) {
            c.elsewhere = true;
            continue;
        }
        wanted.push_back({c.textTop, c.height});
        onPage.push_back(&c);
    }
    const std::vector<double> tops = SpreadAlongDepth(wanted, T, B);
    for (size_t k = 0; k < onPage.size(); ++k) onPage[k]->placed = tops[k];
    // The page's texts need more room than it has: those spread past its
    // foot stand on no page.
    for (const PropertyCell* c : onPage) {
        if (DepthGreater(c->placed + c->height, B)) {
            TellCrowdedTexts(s, row, c->row, c->bottom);
            break;
        }
    }

    auto write = [&](const PropertyCell& c) {
        const bool moved = !SameDepth(c.placed, c.textTop);
        if (c.fit.scale == 1.0) {
            DrawBoxText(s, box.left, box.right, box.x, moved ? c.placed : c.top, 0,
                        moved ? c.placed + c.height : c.bottom, box.flags, box.code, -1,
                        s.CharWidth, s.CharHeight, *c.text);
            return;
        }
        // Each line in an interval of its own height, so that the
        // placement code puts it exactly where the fit laid it.
        const double w = s.CharWidth * c.fit.scale;
        const double h = s.CharHeight * c.fit.scale;
        SelectScaledFont(dc, columnType, c.fit.scale);
        DrawBoxText(s, box.left, box.right, box.x, c.placed, 0, c.placed + h, box.flags, box.code,
                    -1, w, h, c.fit.first);
        if (c.fit.TwoLines()) {
            DrawBoxText(s, box.left, box.right, box.x, c.placed + h, 0, c.placed + 2 * h, box.flags,
                        box.code, -1, w, h, c.fit.second);
        }
        dc.SelectFont(columnType);
    };
    double textAbove = -1e9;  // foot of the last text written
    for (size_t i = 0; i < cells.size(); ++i) {
        const PropertyCell& c = cells[i];
        if (!c.text->empty()) {
            if (!c.elsewhere) write(c);
            textAbove = c.placed + c.height;
        }
        if (!c.line) continue;
        double y = std::max(c.bottom, textAbove);
        for (size_t k = i + 1; k < cells.size(); ++k) {
            if (cells[k].text->empty()) continue;
            y = std::min(y, cells[k].placed);
            break;
        }
        BoxLeaderLine(s, box, c.bottom, y);
    }
}
