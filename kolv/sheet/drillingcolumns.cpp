#include "kolv/sheet/drillingcolumns.h"

#include <algorithm>
#include <string>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "kolv/sheet/depthgrids.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/textsclear.h"

namespace {

constexpr int kDrillingRows = 160;
constexpr int kHoleWallRows = 100;
constexpr int kHoleWallCoreTubeKind = 6;

// The leader bit of a field: DrillingTable's fields 2..9 own bits 1..128.
int DrillingLeaderBit(int field) { return 1 << (field - 2); }

// What one column of a table prints.
struct TextColumn {
    int field = 0;          // one text; 0 for a pair
    int pairMain = 0;       // the pair's fields
    int pairSecond = 0;
    int leaderBits = 0;     // any of these bits asks for the leader line
    int itemCode = 0;       // not 0: placed through DrawItemText with this code
    bool date = false;
};

struct ColumnRun {
    SheetState& s;
    int row;
    ColumnBox box;
    double p = 0;  // where the previous text of the column ended

    // Where the column writes a one-line text `width` mm wide: at its x,
    // but in the last column no further right than the ruler's ticks at the
    // column area's edge, which would run through its last figures (a date
    // centred in a narrow column); a text wider than the column is the
    // column's to wrap.
    double TextX(double width) const {
        const double reach = RightClearOfAreaEdgeTicks(s);
        const double right = box.flags == kAlignLeft    ? box.x + width
                             : box.flags == kAlignRight ? box.x
                                                        : box.x + width / 2;
        if (!(right > reach) || width > box.right - box.left) return box.x;
        // No nearer the left edge than a left-aligned text stands.
        return std::max(box.x - (right - reach), PlaceInInterval(kAlignLeft, box.left, box.right));
    }
    double TextX(std::string_view text) const {
        return TextX(s.Device->TextExtent(text).cx / s.Transform.HorizontalFactor);
    }

    // One row at depth d.
    void Row(const RecordTable& table, int r, double d, const TextColumn& c, int flags) {
        const bool leader = (flags & c.leaderBits) != 0;
        const double W = s.CharWidth;
        const double H = s.CharHeight;
        if (c.field == 0) {
            p = DrawBoxTextPair(s, box.left, box.right, box.x, p, 0, d, box.flags, box.code, -1, W,
                                H, table.At(r, c.pairMain), table.At(r, c.pairSecond), leader,
                                TextRoom{p});
            return;
        }
        const std::string& t = table.At(r, c.field);
        double y = 0;
        if (t.empty()) {
            if (!leader) return;
            y = std::max(d, p);
        } else if (c.date && s.Settings->DrillingDateFormat == 1 && t.find('/') != std::string::npos) {
            y = MonthOverDay(t, d);
        } else if (c.itemCode != 0) {
            y = DrawItemText(s, c.itemCode, row, p, 0, d, -1, W, H, t, TextRoom{p});
        } else {
            y = DrawBoxText(s, box.left, box.right, TextX(t), p, 0, d, box.flags, box.code, -1, W,
                            H, t, TextRoom{p});
        }
        if (leader) BoxLeaderLine(s, box, d, y);
        p = y;
    }

    // The month above the day, a short slanted line between them at the text;
    // below the text above it where they would meet (two dates at one depth).
    double MonthOverDay(const std::string& date, double d) {
        const double H = s.CharHeight;
        std::string month, day;
        TextBefore(month, date, "/");
        TextAfter(day, date, "/");
        if (DepthLess(d - 2 * H, p - kFiguresOverlap * H)) d = p + 2 * H;
        // The month and the day stand on one page together, with the line
        // between them.
        DrawWholeOnPage(s, d - 2 * H, d,
                        [&](double shift) { WriteMonthOverDay(month, day, d + shift); });
        return d;
    }

    void WriteMonthOverDay(const std::string& month, const std::string& day, double d) {
        const double W = s.CharWidth;
        const double H = s.CharHeight;
        const double x = std::min(TextX(month), TextX(day));
        s.Device->SetTextAlign(box.flags | kAlignBottom);
        WorldText(*s.Device, s.Transform, x, d - H, month);
        WorldText(*s.Device, s.Transform, x, d, day);
        double xa = x - 0.6 * W;
        double xb = x + 0.6 * W;
        if (box.flags == kAlignLeft) {
            xa = box.left;
            xb = box.left + 1.1 * W;
        } else if (box.flags == kAlignRight) {
            xa = box.right - 1.1 * W + (x - box.x);
            xb = box.right + (x - box.x);
        }
        xa = std::clamp(xa, box.left, box.right);
        xb = std::clamp(xb, box.left, box.right);
        RuledLine(s, xa, d - H, xb, d - 1.1 * H);
    }
};

void DrawTextColumn(SheetState& s, int row, const RecordTable& table, int rows, int flagsField,
                    const TextColumn& c) {
    if (!ColumnPainterRow(s, row)) return;
    ColumnRun run{s, row, ColumnBoxOf(s, row)};
    s.Device->SetTextAlign(run.box.flags | kAlignBottom);
    const TableNumbers& numbers = s.Numbers.For(table);
    for (int r = 1; r <= std::min(rows, table.RowBound()); ++r) {
        if (numbers.NumericStart(r, 1) < 1) break;
        run.Row(table, r, numbers.F(r, 1), c, numbers.I(r, flagsField));
    }
}

}  // namespace

void DrawDrillingColumn(SheetState& s, int row, int kind) {
    TextColumn c;
    if (kind == 9) {
        // Water fed over drilling water; the leader follows the water fed.
        c.pairMain = 7;
        c.pairSecond = 9;
        c.leaderBits = DrillingLeaderBit(7);
    } else if (kind >= 1 && kind <= 8) {
        c.field = kind + 1;
        c.leaderBits = DrillingLeaderBit(c.field);
        c.date = kind == 1;
    } else {
        return;
    }
    DrawTextColumn(s, row, s.Tables->DrillingTable, kDrillingRows, 10, c);
}

void DrawHoleWallColumn(SheetState& s, int row, int kind) {
    // HoleWallTable's leader bits: field 2 bit 2, 3 bit 4, 4 bit 8, 6 bit 32.
    auto bit = [](int field) { return 1 << (field - 1); };
    TextColumn c;
    if (kind == 1) {
        c.pairMain = 2;
        c.pairSecond = 3;
        c.leaderBits = bit(2) | bit(3);
    } else if (kind >= 2 && kind <= 4) {
        c.field = kind;
        c.leaderBits = bit(kind);
    } else if (kind == kHoleWallCoreTubeKind) {
        c.field = 6;
        c.leaderBits = bit(6);
        c.itemCode = 3804;
    } else {
        return;
    }
    DrawTextColumn(s, row, s.Tables->HoleWallTable, kHoleWallRows, 7, c);
}
