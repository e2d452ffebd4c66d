/*
 * Both routines step through columns L + k W/6 and choose odd or even k by row parity, in opposite
 * phase, so diamonds take the columns that the symbol row of the same number leaves empty.
 */
#include "common/rockfamilies.h"

void PaintRockSymbolRows(PatternCanvas& pc, const PatternBox& b, double symbolHeight,
                         std::span<const RockStroke> strokes) {
    const double W = b.W();
    const double s = W / 6, a = W / 80, u = W / 15, xmin = b.x1 - 0.001;
    const double L = b.L();
    const double h = symbolHeight;
    ForEachRow(
        b.depth1 + a / 2, 2 * a, [&](double y) { return y + h < b.depth2; },
        [&](double y, int row) {
            const bool rowA = row % 2 == 0;
            for (int k = rowA ? 1 : 2; k <= 5; k += 2) {
                const double x = L + k * s;
                // A symbol too far left is dropped whole, not clipped; the 0.001 in xmin keeps one
                // whose edge meets x1 despite rounding.
                if (!(x - u >= xmin)) continue;
                for (const RockStroke& st : strokes) {
                    pc.Line(x + st.dx1 * u, y + st.dy1 * h, x + st.dx2 * u, y + st.dy2 * h);
                }
            }
        });
}

void PaintGapDiamonds(PatternCanvas& pc, const PatternBox& b, double bottomMargin, double slack) {
    const double W = b.W();
    const double s = W / 6, a = W / 80, c = W / 26;
    const double L = b.L();
    ForEachRow(
        b.depth1 + a, 2 * a, [&](double y) { return y < b.depth2 - bottomMargin; },
        [&](double y, int row) {
            const bool rowA = row % 2 == 0;
            for (int k = rowA ? 2 : 1; k <= 5; k += 2) {
                const double x = L + k * s;
                // A larger slack lets diamonds nearer the left edge: with W = 260, c is 10, so
                // slack 4 needs x > x1 + 6.
                if (x > b.x1 + c - slack) pc.Diamond(x, y, c, c / 10);
            }
        });
}
