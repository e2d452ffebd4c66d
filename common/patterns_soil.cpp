// Pattern codes 1 to 900: gravel, sand, silt and clay patterns, dots,
// hatchings and wavy lines.

#include <algorithm>

#include "common/patternfamilies.h"
#include "common/patterntables.h"

namespace {

// Codes 1 to 8 lay their elements out in slanted rows: each row starts at its
// right end and steps left and down, and the rows repeat every 0.13 W. The
// flag moves the first row down (k in units of W/60); codes 4, 5 and 6 start
// higher than the others.
enum class SlantStart { Normal, High };

// A set flag adds 3.75 units in both cases, which is W/16, or 0.0625 W. That is a little under
// half the 0.13 W between rows, so flagged rows fall about midway between unflagged ones. With the
// flag clear, High puts the first row on depth1 itself, while Normal leaves W/120 above it, enough
// for the circles of Paint1 with their radius of W/130.
double FirstSlantedRow(const PatternBox& b, SlantStart start) {
    double k;
    if (start == SlantStart::High) {
        k = b.flag != 0 ? 3.75 : 0.0;
    } else {
        k = b.flag != 0 ? 4.25 : 0.5;
    }
    return b.depth1 + k * b.W() / 60;
}

// `bottom` is compared with the right end of a row only. The elements further left lie deeper, so
// a row that passes here can still cross the limit, and the painters have to test each element
// again.
template <class Body>
void ForEachSlantedRow(const PatternBox& b, SlantStart start, double bottom, Body body) {
    ForEachRow(
        FirstSlantedRow(b, start), 0.13 * b.W(), [&](double y) { return y <= bottom; },
        [&](double y, int) { body(y); });
}

// Elements i = 0, 1, ... at (x0 - i col, y0 + i dy), at most `count` of them,
// for as long as keep(x, y) holds.
template <class Keep, class Body>
void StepDownLeft(double x0, double col, double y0, double dy, int count, Keep keep, Body body) {
    // The first element that fails `keep` ends the row, so `keep` may only hold conditions that
    // stay false once they are false, such as being too deep or too far left. Tests that a later
    // element could pass again belong in `body`. Positions come from i and not from a running sum,
    // so rounding errors don't add up along the row.
    for (int i = 0; i < count; ++i) {
        const double x = x0 - i * col;
        const double y = y0 + i * dy;
        if (!keep(x, y)) return;
        body(x, y);
    }
}

// The line that falls from (R, y) to the box's left edge 0.1 fill W lower, or,
// when that end lies below depth2, ends on depth2 at the same slope.
void FallingLine(PatternCanvas& pc, const PatternBox& b, double y) {
    // The line falls 1 in 10: 0.1 fill W down over a width of fill W. That is why the cut version
    // multiplies the depth still left by 10 to get its length across: with 0.3 left above depth2
    // it ends 3 to the left of R.
    const double R = b.R();
    const double drop = 0.1 * b.fill * b.W();
    if (y + drop > b.depth2) {
        pc.Line(R, y, R - 10 * std::max(b.depth2 - y, 0.0), b.depth2);
    } else {
        pc.Line(R, y, b.x1, y + drop);
    }
}

// The end of a stroke that runs `length` down from y, cut at depth2.
double StrokeEnd(const PatternBox& b, double y, double length) {
    // The result is never above y: if y already lies below depth2 the stroke shrinks to nothing
    // instead of running upwards. With y = 9.9, a length of 0.3 and depth2 = 10 the stroke ends at
    // 10.
    if (y + length > b.depth2) return y + std::max(b.depth2 - y, 0.0);
    return y + length;
}

// Six circles W/6 apart, from R - W/12 to R - 11 W/12. The last one lies 5 dy = W/12 below the
// first, less than the 0.13 W to the next row, so rows don't run into each other. `bottom` is
// raised by the radius to keep the lowest circle whole.
void Paint1(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60, p = W / 130, bottom = b.depth2 - p;
    ForEachSlantedRow(b, SlantStart::Normal, bottom, [&](double row) {
        StepDownLeft(
            b.R() - col / 2, col, row, dy, 6, [&](double, double y) { return y <= bottom; },
            [&](double x, double y) {
                // The margin across, W/13, is ten times p, the same ratio as col to dy. This test
                // skips single circles and doesn't end the row.
                if (b.Reaches(x, b.x1 + W / 13)) pc.Circle(x, y, p);
            });
    });
}

// Here the row ends at L and not after a fixed count, while the test against x1 inside decides
// what is drawn when the box is narrower.
void Paint2(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60, p = W / 160, bottom = b.depth2 - p;
    ForEachSlantedRow(b, SlantStart::Normal, bottom, [&](double row) {
        StepDownLeft(
            b.R() - col / 2, col, row, dy, kMaxPatternSteps,
            [&](double x, double y) { return b.Beyond(x, b.L()) && y < bottom; },
            [&](double x, double y) {
                if (b.Reaches(x, b.x1 + W / 16)) {
                    pc.Circle(x, y, p);
                    // Both half axes are 0.6 of the W/16 and p used for the circle, so the diamond
                    // keeps the circle's proportions and sits inside it.
                    pc.Diamond(x, y, 0.6 * W / 16, 0.6 * p);
                }
            });
    });
}

// The diamonds are W/12 wide in columns of W/8, which leaves W/24 between neighbours. Starting
// W/16 left of R keeps the right tip of the first one W/48 inside the box, and `bottom` leaves
// room for the lower tip.
void Paint3(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 8, dy = W / 80, hw = W / 24, hh = W / 240, bottom = b.depth2 - hh;
    ForEachSlantedRow(b, SlantStart::Normal, bottom, [&](double row) {
        StepDownLeft(
            b.R() - W / 16, col, row, dy, kMaxPatternSteps,
            [&](double x, double y) { return b.Beyond(x, b.L()) && y < bottom; },
            [&](double x, double y) {
                if (b.Reaches(x, b.x1 + W / 24)) pc.Diamond(x, y, hw, hh);
            });
    });
}

// A dashed form of the falling lines of Paint5: same start, same slope, but each step of W/6 draws
// only its first 0.7 and leaves the rest as a gap.
void Paint4(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60;
    ForEachSlantedRow(b, SlantStart::High, b.depth2, [&](double row) {
        StepDownLeft(
            b.R(), col, row, dy, 6, [&](double, double y) { return y <= b.depth2; },
            [&](double x, double y) {
                double endX = x - 0.7 * col;
                double endY = y + 0.7 * dy;
                if (endY > b.depth2) {
                    // Only m of depth is left, so the dash is shortened to m down and 10 m across,
                    // which keeps the slope of 0.7 col to 0.7 dy.
                    const double m = std::max(b.depth2 - y, 0.0);
                    endX = x - 10 * m;
                    endY = y + m;
                }
                // The test comes after the cut because it looks at the left end actually drawn. A
                // dash shortened at depth2 can pass where its full length would not.
                if (b.Reaches(endX, b.x1)) pc.Line(x, y, endX, endY);
            });
    });
}

// `bottom` is depth2 without a margin, since FallingLine cuts the line there itself.
void Paint5(PatternCanvas& pc, const PatternBox& b) {
    ForEachSlantedRow(b, SlantStart::High, b.depth2, [&](double row) { FallingLine(pc, b, row); });
}

// Pairs of upright strokes W/11 apart, one pair per column. A stroke is 0.75 dy long, so it ends
// above the depth at which the next pair to the left begins.
void Paint6(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60, g = W / 22;
    ForEachSlantedRow(b, SlantStart::High, b.depth2, [&](double row) {
        StepDownLeft(
            b.R() - col / 2, col, row, dy, 6, [&](double, double y) { return y <= b.depth2; },
            [&](double x, double y) {
                if (!b.Reaches(x, b.x1)) return;
                const double end = StrokeEnd(b, y, 0.75 * dy);
                pc.Line(x - g, y, x - g, end);
                pc.Line(x + g, y, x + g, end);
            });
    });
}

// One column is 4 a wide: a crest around x and a trough around x + 2 a, each reaching a to both
// sides. The first crest stands at R - 3 a and its trough at R - a, so the wave begins exactly at
// R, and each further wave joins on dy lower.
void Paint7(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60, a = W / 24, h = W / 300;
    ForEachSlantedRow(b, SlantStart::Normal, b.depth2, [&](double row) {
        // All six elements are looked at; each half of the wave has its own test.
        StepDownLeft(
            b.R() - col + a, col, row, dy, 6, [](double, double) { return true; },
            [&](double x, double y) {
                if (y <= b.depth2 && b.Reaches(x, b.x1 + a)) pc.Chevron(x, y, a, y - h);
                const double trough = x + 2 * a;
                // The trough dips h below y, so it needs h more room above depth2 than the crest,
                // which rises from y.
                if (y <= b.depth2 - h && b.Reaches(trough, b.x1 + a))
                    pc.Chevron(trough, y, a, y + h);
            });
    });
}

// The diamond's centre is placed so that its lower tip meets the bottom of the ellipse. With W =
// 260, ry is 2.6 and c/10 is 1: the centre lies 1.6 below y and the tip 2.6 below it.
void Paint8(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60, c = W / 26, rx = W / 14, ry = W / 100;
    const double bottom = b.depth2 - ry;
    ForEachSlantedRow(b, SlantStart::Normal, bottom, [&](double row) {
        StepDownLeft(
            b.R() - col / 2, col, row, dy, 6, [&](double, double y) { return y <= bottom; },
            [&](double x, double y) {
                if (!b.Reaches(x, b.x1 + c)) return;
                pc.Ellipse(x, y, rx, ry);
                pc.Diamond(x, y + ry - c / 10, c, c / 10);
            });
    });
}

// Codes 10, 20 and 50 walk left and down in short steps; a walk that has
// gone far enough left starts again at the right, one row step (0.13 W)
// below where the previous walk started. `stepWalk(x0, y, i)` draws step i
// and returns the x that decides the restart; `restart(x)` says whether the
// walk restarts after that step.
template <class Step, class Restart>
void WalkRows(const PatternBox& b, double firstY, double dy, double bottom, Step stepWalk,
              Restart restart) {
    const double rowStep = 0.13 * b.W();
    int row = 0;
    int i = 0;
    // n counts the steps of all rows together, so the walk ends even if `restart` never returns
    // true.
    for (int n = 0; n < kMaxPatternSteps; ++n) {
        const double y = firstY + row * rowStep + i * dy;
        // The first step below `bottom` ends the whole pattern, not just its row. Written as a
        // negation, the test also stops when y is not a number.
        if (!(y <= bottom)) return;
        const double x = stepWalk(y, i);
        // i must go up before the restart test. The other way round, a new row would begin at step
        // 1 and miss its right end.
        ++i;
        if (restart(x)) {
            ++row;
            i = 0;
        }
    }
}

// Each step draws three diamonds at one depth, 2 s apart, so a column is met three times: the one
// reached first at step 0 gets its second diamond at step 2 and its third at step 4, each s/5
// deeper. The result is three parallel slanted chains.
void Paint10(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 11, h = W / 24;
    const double x0 = b.R() - s / 2;
    WalkRows(
        b, b.depth1 + W / 80, s / 10, b.depth2 - h / 10,
        [&](double y, int i) {
            const double x = x0 - i * s;
            for (int j = 0; j < 3; ++j) {
                const double xj = x + 2 * j * s;
                if (b.Beyond(xj, b.x1 + h) && b.Beyond(b.R(), xj)) pc.Diamond(xj, y, h, h / 10);
            }
            // The value returned is the x of the next step. The walk goes on to 4 s left of L
            // because the third diamond stands 4 s right of x and still falls in the box there.
            return x - s;
        },
        [&](double next) { return b.Beyond(b.L() - 4 * s, next); });
}

// Three parallel dashed lines dy apart, made as in Paint10 but with neighbours one column apart,
// so the walk only has to go 2 d past L.
void Paint20(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double d = W / 8, dy = W / 80;
    WalkRows(
        b, b.depth1 + dy, dy, b.depth2,
        [&](double y, int i) {
            const double x0 = b.R() - i * d;
            for (int j = 0; j < 3; ++j) {
                const double x = x0 + j * d;
                // Strokes that would cross depth2 are left out, not cut.
                if (y + 0.75 * dy <= b.depth2 && b.Beyond(x - 0.75 * d, b.x1) &&
                    x <= b.R() + 0.001) {
                    pc.Line(x, y, x - 0.75 * d, y + 0.75 * dy);
                }
            }
            // With R - L = 8 d, step 9 returns L - 2 d, which is not yet far enough, and step 10
            // returns L - 3 d and restarts. These eleven steps fall 10 dy = 0.125 W, just short of
            // the 0.13 W to the next row.
            return x0 - d;
        },
        [&](double next) { return next <= b.L() - 2 * d - 0.001; });
}

// Bands of three falling lines: the lines are W/80 apart, so a band takes 0.025 W of each 0.13 W
// and the rest stays empty.
void Paint30(PatternCanvas& pc, const PatternBox& b) {
    const double a = b.W() / 80;
    ForEachRow(
        b.depth1 + a, 0.13 * b.W(), [&](double y) { return y <= b.depth2; },
        [&](double block, int) {
            for (int j = 0; j < 3; ++j) FallingLine(pc, b, block + j * a);
        });
}

// A column is 6 u wide. Each step draws one pair of strokes at u and 4 u and another at 8 u and 11
// u, which lies over the column to the right, so the pairs of successive steps interleave.
void Paint40(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60, u = W / 36;
    const double R = b.R();
    ForEachRow(
        b.depth1 + dy, 0.13 * W, [&](double y) { return y <= b.depth2; },
        [&](double block, int) {
            // x0 may go a whole column left of x1, because the second pair stands 8 u to its right
            // and can still lie inside the box.
            StepDownLeft(
                R - col, col, block, dy, kMaxPatternSteps,
                [&](double x0, double y) { return y <= b.depth2 && x0 >= b.x1 - col - 0.001; },
                [&](double x0, double y) {
                    const double end = StrokeEnd(b, y, 0.75 * dy);
                    if (b.Reaches(x0 + u, b.x1) && b.Beyond(R, x0 + 4 * u)) {
                        pc.Line(x0 + u, y, x0 + u, end);
                        pc.Line(x0 + 4 * u, y, x0 + 4 * u, end);
                    }
                    // At the first step x0 is R - 6 u, so this pair would start at R + 2 u and is
                    // left out.
                    if (b.Reaches(x0 + 8 * u, b.x1) && b.Beyond(R, x0 + 11 * u)) {
                        pc.Line(x0 + 8 * u, y, x0 + 8 * u, end);
                        pc.Line(x0 + 11 * u, y, x0 + 11 * u, end);
                    }
                });
        });
}

void Paint50(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double col = W / 6, dy = W / 60, a = W / 30, h = W / 360;
    const double R = b.R();
    WalkRows(
        b, b.depth1 + 1.3 * dy, 0.9 * dy, b.depth2,
        [&](double y, int i) {
            const double x0 = R - col - i * col;
            double x = x0;
            for (int k = 1; k <= 3; ++k) {
                if (y <= b.depth2 && b.Reaches(x + a, b.x1) && b.Reaches(R, x + a))
                    pc.Chevron(x + k * a, y, a, y - h);
                if (y <= b.depth2 - h && b.Reaches(x + 3 * a, b.x1) && b.Reaches(R, x + 4 * a)) {
                    pc.Chevron(x + (k + 2) * a, y, a, y + h);
                }
                // x moves on by 0.9 col = 4.5 a and k adds another a, so crests stand 5.5 a apart,
                // at x0 + a, x0 + 6.5 a and x0 + 12 a, each with its trough 2 a further right.
                x += 0.9 * col;
            }
            // The restart is measured from x1, not from L as in Paint10 and Paint20, so a narrower
            // box takes fewer steps per row. The row depths don't change, since they depend on the
            // row number alone.
            return x0 - col;
        },
        [&](double next) { return b.Beyond(b.x1 - 4 * col, next); });
}

void Paint100(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double p = W / 100;
    const double L = b.L();
    ForEachRow(
        b.depth1 + W / 80, W / 40, [&](double y) { return y < b.depth2; },
        [&](double y, int row) {
            // Even rows have circles at 2/9 and 6/9 of the width, odd rows at 4/9 and 8/9, so each
            // row fills the gaps of the one before.
            const double first = row % 2 == 0 ? 2 : 4;
            for (double ninths : {first, first + 4}) {
                const double x = L + ninths * W / 9;
                if (!b.Beyond(x, b.x1)) continue;
                // The centre is still above depth2 here, so a circle that would cross it is
                // replaced by the half that fits.
                if (y + p > b.depth2) {
                    pc.UpperHalf(x, y, p, W / 10);
                } else {
                    pc.Circle(x, y, p);
                }
            }
        });
}

void Paint200(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRows(pc, b, 8, 8, 2, 2, 13, 4, 0);
}

void Paint300(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRowsStaggered(pc, b, 6, 8, 2, 1, 24, 1, 3, 2);
}

void Paint400(PatternCanvas& pc, const PatternBox& b) {
    PaintSymbolRows(pc, b, 8, 6, 2, 1, 24, 4, 1);
}

// Dashes of 3/15 W start every 4/15 W. The fourth starts at 12/15 W and so ends exactly at the
// full width, with gaps of W/15 between them.
void Paint500(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double a = W / 80;
    ForEachRow(
        b.depth1 + a, 2 * a, [&](double y) { return y < b.depth2; },
        [&](double y, int) {
            for (int k = 0; k < 4; ++k) {
                const double x = b.L() + 4 * k * W / 15;
                if (x >= b.x1 - 0.001) pc.Line(x, y, x + W / 5, y);
            }
        });
}

void Paint600(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    ForEachRow(
        b.depth1 + W / 80, W / 40, [&](double y) { return y < b.depth2; },
        [&](double y, int) { pc.Line(b.x1, y, b.R(), y); });
}

// Strokes take 0.7 of the row height and stand in pairs at 1 and 2, 4 and 5, 7 and 8 ninths of the
// width. The row limit already subtracts n, so no stroke needs cutting.
void Paint700(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 9, n = 0.7 * W / 40;
    ForEachRow(
        b.depth1, W / 40, [&](double y) { return y < b.depth2 - n; },
        [&](double y, int) {
            for (int k = 0; k < 3; ++k) {
                const double xa = b.L() + s + 3 * k * s;
                if (b.Beyond(xa, b.x1)) pc.Line(xa, y, xa, y + n);
                if (b.Beyond(xa + s, b.x1)) pc.Line(xa + s, y, xa + s, y + n);
            }
        });
}

// Upper halves at 1, 5 and 9 tenths and lower halves at 3 and 7 tenths alternate along one base
// line as a wave. The upper ones come first, because they rise from y and still fit in a last row
// that has no room for the lower ones.
void Paint800(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double a = W / 10, p = 0.011 * W;
    const double L = b.L();
    ForEachRow(
        b.depth1 + 2 * p, W / 40, [&](double y) { return y < b.depth2; },
        [&](double y, int) {
            for (int k = 0; k < 3; ++k) {
                const double x = L + a + 4 * k * a;
                if (b.Beyond(x, b.x1)) pc.UpperHalf(x, y, p, a);
            }
            // A row too close to depth2 for the lower halves ends the pattern.
            if (y > b.depth2 - p) return false;
            for (int k = 0; k < 2; ++k) {
                const double x = L + 3 * a + 4 * k * a;
                if (b.Beyond(x, b.x1)) pc.LowerHalf(x, y, p, a);
            }
            return true;
        });
}

// Marks with three arms at 1/6, 3/6 and 5/6 of the width: two arms rise by h, 0.3 s to the left
// and 0.7 s to the right, and one drops by h, which is why rows end h above depth2.
void Paint900(PatternCanvas& pc, const PatternBox& b) {
    const double W = b.W();
    const double s = W / 6, a = W / 80, h = a / 2;
    ForEachRow(
        b.depth1 + a, 2 * a, [&](double y) { return y < b.depth2 - h; },
        [&](double y, int) {
            for (int k = 0; k < 3; ++k) {
                const double x = b.L() + s + 2 * k * s;
                // The short arm reaches 0.3 s to the left; it is drawn when
                // all of it lies in the box, like the other two arms.
                if (x - 0.3 * s > b.x1 - 0.001) pc.Line(x, y, x - 0.3 * s, y - h);
                // Neither of these arms goes left of x, so testing x is enough. On the right, the
                // last mark ends at 5.7 s, inside the 6 s of the width.
                if (x >= b.x1 - 0.001) {
                    pc.Line(x, y, x + 0.7 * s, y - h);
                    pc.Line(x, y, x, y + h);
                }
            }
        });
}

const PatternEntry kSoilPatterns[] = {
    {1, Paint1},     {2, Paint2},     {3, Paint3},     {4, Paint4},     {5, Paint5},
    {6, Paint6},     {7, Paint7},     {8, Paint8},     {10, Paint10},   {20, Paint20},
    {30, Paint30},   {40, Paint40},   {50, Paint50},   {100, Paint100}, {200, Paint200},
    {300, Paint300}, {400, Paint400}, {500, Paint500}, {600, Paint600}, {700, Paint700},
    {800, Paint800}, {900, Paint900},
};

}  // namespace

// The span only points at the table, which is a namespace constant and so lives as long as the
// program.
std::span<const PatternEntry> SoilPatternEntries() { return kSoilPatterns; }
