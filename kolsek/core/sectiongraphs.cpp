/*
 * Draws the measured values of a boring's log beside its column: N-like curves, core steps and
 * points, Lugeon bars, the Swedish sounding profile, and the sample and in-situ marks. Each
 * drawing function walks one record table of p.state.Logs from row 1 and turns a depth into a
 * section y by subtracting E. The graphs then place a value between the frame's zero line and its
 * far edge, and draw nothing when the frame's maximum g.v is not positive. What a blank field does
 * differs by graph: it may end the table, break the line or skip the row. The parsing and scale
 * functions in the middle hold no state and feed the curves.
 */
#include "kolsek/core/sectiongraphs.h"

#include <algorithm>
#include <cmath>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectioncolumn.h"
#include "kolsek/core/sectionprimitives.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/penetration.h"

namespace {

// Upper limit of what ParseNValue returns, and also its result for a penetration of zero or less,
// so such a test counts as far off the scale.
constexpr double kNValueMax = 2999.99;

double Num(const RecordTable& t, int row, int field) {
    return AtoFInRange(t.At(row, field), -1e7, 1e7, 0.0);
}

// Num alone cannot tell a blank field from a real 0, so the loops ask this first for the depths
// and values on which they stop or break.
bool Numeric(const RecordTable& t, int row, int field) {
    return IsNumericStart(t.At(row, field)) == 1;
}

// A curve: lines between consecutive points unless broken.
struct Curve {
    // False means that no point stands to join to: the next point is drawn without a line leading
    // to it.
    bool has = false;
    double x = 0;
    double y = 0;
};

// Where the figures of an N-like curve stand and how they are aligned.
void FigurePlace(const GraphFrame& g, int textPos, double& x, int& align) {
    // Positions 1 and 3 stand at the zero line, 2 and 4 at the far edge. With 1 and 2 the figures
    // run into the graph, with 3 and 4 away from it; a reversed frame mirrors the alignment.
    const double zero = g.Zero();
    const double far = g.reversed ? g.xLeft : g.xRight;
    x = (textPos == 2 || textPos == 4) ? far : zero;
    bool right;
    if (textPos == 1 || textPos == 4) {
        right = g.reversed;
    } else if (textPos == 2 || textPos == 3) {
        right = !g.reversed;
    } else {
        right = false;
    }
    // A frame without width has no inside or outside, so the direction of the frame alone decides
    // the alignment.
    if (std::fabs(g.Length()) < 0.01) right = g.reversed;
    align = right ? kAlignRight : kAlignLeft;
}

enum class NCurveKind { N, Nd, ConeNd };

// Common body of DrawGraphN, DrawGraphNd and DrawGraphConeNd. The kind picks the table, the break
// field, the penetration base and the depth at which a point is plotted; the first row without a
// numeric depth ends the curve.
void DrawNLikeCurve(SectionPaint& p, const GraphFrame& g, int textPos, int width, int logKind,
                    int plotPosition, NCurveKind kind, int alternate) {
    if (!(g.v > 0)) return;  // no maximum: no curve
    const SectionSystemSettings& sys = p.state.System;
    const RecordTable& t = kind == NCurveKind::N ? p.state.Logs.NValues : p.state.Logs.MiniRam;
    // Log kinds 300 and 302 share the N table but hold plain values: they are plotted at a depth
    // or between two depths, printed with one decimal, and their field 6 is not read as a break.
    const bool sounding = kind == NCurveKind::N && (logKind == 300 || logKind == 302);
    const DevColor color = p.SettingColor(sys.NValueColor);
    // Largest value drawn to scale, from the setting in steps of ten: a setting of 1 gives 60. It
    // is separate from g.v, which sets the scale itself.
    const double full = 50 + 10 * sys.NValueGraphMax;
    double figX = 0;
    int align = kAlignLeft;
    FigurePlace(g, textPos, figX, align);
    if (kind != NCurveKind::N) figX += align == kAlignRight ? -0.2 : 0.3;
    const int base = kind == NCurveKind::Nd ? 20 : kStandardPenetrationCm;
    const int breakField = kind == NCurveKind::N ? 6 : 4;
    Curve prev;
    double prevN = 0;
    double prevDepth = 0;
    for (int row = 1; row <= t.RowBound() && Numeric(t, row, 1); ++row) {
        const double depth = Num(t, row, 1);
        const std::string& text = t.At(row, 2);
        // A row without a value breaks the curve, yet its depth is kept, as the next sounding row
        // may be plotted midway from it.
        if (!Numeric(t, row, 2)) {
            prev.has = false;
            prevDepth = depth;
            continue;
        }
        if (!sounding && t.At(row, breakField) == "1") prev.has = false;
        double y;
        if (sounding) {
            // With plot position 1 the point lies midway between the last depth and this one:
            // depths 1.0 and 2.0 give 1.5. The first row counts from depth 0.
            y = (plotPosition == 1 ? (prevDepth + depth) / 2 : depth) - g.E;
        } else if (kind == NCurveKind::ConeNd) {
            y = depth - g.E;
        } else {
            // The point lies in the middle of the driven length; dividing centimetres by 200 gives
            // half of it in metres. A test at 1.15 driven 30 cm is plotted at 1.30.
            y = depth + ParsePenetration(text, base) / 200.0 - g.E;
        }
        prevDepth = depth;
        if (textPos != 0) {
            double x = figX;
            // Even rows put their figures a fifth of the frame width further right, giving two
            // staggered columns.
            if (kind == NCurveKind::ConeNd && alternate == 1 && row % 2 == 0) {
                x += 0.2 * (g.xRight - g.xLeft);
            }
            p.dc.SetTextAlign(align | kAlignTop);
            SectionText(p.dc, p.st, x, y - g.h3 / 2,
                        sounding ? StrPrintf("%.1f", Num(t, row, 2)) : NValueText(text));
        }
        // Must come after the figures: a frame without width still shows the values as text, but
        // no line or mark.
        if (std::fabs(g.Length()) < 0.01) continue;
        const double n = ParseNValue(text, kind == NCurveKind::Nd ? 20 : kStandardPenetrationCm);
        // Values over full scale are held at the full-scale position; DrawNMark gets the uncapped
        // n so that it can still tell them apart.
        const double x = g.Zero() + g.Length() * std::min(n, full) / g.v;
        if (prev.has) {
            // The line stops 0.02 short of an end that is over full scale, whichever way it runs:
            // two such points at y 5.15 and 6.15 are joined from 5.17 to 6.13.
            const double pull = y > prev.y ? 0.02 : -0.02;
            const double y1 = prev.y + (prevN > full ? pull : 0);
            const double y2 = y - (n > full ? pull : 0);
            SectionLine(p.dc, p.st, prev.x, y1, x, y2, kPenSolid, width, color);
        }
        DrawNMark(p, x, y, text, n, full, g.reversed, color);
        prev = Curve{true, x, y};
        prevN = n;
    }
}

}  // namespace

// The first match wins, so the order matters: "Nd" also contains "N" and must be tested before it.
// A name with none of the parts gives 0.
int GraphKindFromText(std::string_view name) {
    const auto has = [&](const char* part) { return MbcsFind(name, part) != std::string::npos; };
    if (has("Nd")) return 5;
    if (has("N")) return 1;
    if (has("R")) return 2;
    if (has("最")) return 3;
    if (has("ル")) return 4;
    if (has("ス")) return 6;
    if (has("Ｎ")) return 1;
    if (has("Ｒ")) return 2;
    return 0;
}

// Scales the blow count to the base penetration: 50 blows over 20 cm with base 30 give 30 / 20 *
// 50 = 75.
double ParseNValue(std::string_view text, int base) {
    const int blows = ParseBlowCount(text, 999);
    const int pen = ParsePenetration(text, base);
    if (pen <= 0) return kNValueMax;
    return std::min(static_cast<double>(base) / pen * blows, kNValueMax);
}

// The part after the slash is multiplied by ten, so "50/12" becomes "50/120"; text without a slash
// is cut to its whole number. The range of 100000000 keeps that product within an int. Text that
// does not start as a number gives an empty string.
std::string NValueText(std::string_view text) {
    if (IsNumericStart(text) != 1) return std::string();
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return FormatInt(AtoI(text));
    return StrPrintf("%d/%d", AtoI(text.substr(0, slash)),
                     AtoIInRange(text.substr(slash + 1), -100000000, 100000000) * 10);
}

// Returns a share of the frame width: linear up to 200, where it reaches d, then logarithmic. The
// two parts meet at 200 because log(200 - 100) - log(100) is 0. Position 1 is reached at m + 100,
// so at 500 for m = 400. A larger value gives more than 1, which the caller has to handle.
double SwedishScalePosition(double value, int m) {
    const double d = m == 200 ? 0.76 : m == 400 ? 0.6135 : m == 800 ? 0.514 : 0.0;
    if (value <= 0.01) return 0;
    if (value <= 200) return value / 200 * d;
    // An m other than 200, 400 or 800 has no scale and gives 0 for all values; returning here also
    // keeps such an m out of the logarithm below.
    if (d == 0) return 0;
    return d + (std::log(value - 100) - std::log(100.0)) / (std::log(m) - std::log(100.0)) * (1 - d);
}

// Maps a frame maximum to one SwedishScalePosition has a scale for; anything but the three exact
// values falls back to 800.
int SwedishScaleMaximum(double m) {
    if (m == 200 || m == 400 || m == 800) return static_cast<int>(m);
    return 800;
}

// Draws the mark of one point. With an overflow symbol other than 1 or 2 it is a plain disc;
// otherwise values outside the scale get strokes, and symbol 2 adds the disc to them.
void DrawNMark(SectionPaint& p, double x, double y, std::string_view testText, double n,
               double fullScale, bool reversed, DevColor color) {
    const SectionSystemSettings& sys = p.state.System;
    const int s = sys.NValueOverflowSymbol;
    const double radius = p.st.PaperMmToSectionY(AtoFInRange(sys.NValueCircleRadius, 0, 100, 0.4));
    const auto disc = [&] { SectionDisc(p.dc, p.st, x, y, radius, kPenSolid, 2, color, color); };
    // A value of 0 whose penetration is under 30 is marked with a disc like an ordinary value, not
    // with the stroke for zero.
    const bool selfWeight = n == 0 && ParsePenetration(testText, 30) < 30;
    if (s != 1 && s != 2) {
        disc();
        return;
    }
    if ((n > 0 && n <= fullScale) || selfWeight) {
        disc();
        return;
    }
    const int width = sys.NValuePlotWidth;
    // Sign of the x direction from the point back to the zero line; a reversed frame has its zero
    // on the right.
    const double toZero = reversed ? 1 : -1;
    // Over full scale, two strokes run from the point back towards zero, the shorter one slanting
    // upwards, like half an arrowhead. A zero value gets a single stroke into the graph instead.
    if (n > fullScale) {
        SectionLine(p.dc, p.st, x, y, x + toZero * p.st.PaperMmToSectionX(2.6), y, kPenSolid,
                    width, color);
        SectionLine(p.dc, p.st, x, y, x + toZero * p.st.PaperMmToSectionX(1.6),
                    y - p.st.PaperMmToSectionY(0.4), kPenSolid, width, color);
    } else {
        SectionLine(p.dc, p.st, x, y, x - toZero * p.st.PaperMmToSectionX(2.3), y, kPenSolid,
                    width, color);
    }
    if (s == 2) disc();
}

// The log kind and plot position matter to this kind alone; the two functions below pass 0 for
// both.
void DrawGraphN(SectionPaint& p, const GraphFrame& g, int textPos, int width, int logKind,
                int plotPosition) {
    DrawNLikeCurve(p, g, textPos, width, logKind, plotPosition, NCurveKind::N, 0);
}

void DrawGraphNd(SectionPaint& p, const GraphFrame& g, int textPos, int width) {
    DrawNLikeCurve(p, g, textPos, width, 0, 0, NCurveKind::Nd, 0);
}

void DrawGraphConeNd(SectionPaint& p, const GraphFrame& g, int textPos, int width, int alternate) {
    DrawNLikeCurve(p, g, textPos, width, 0, 0, NCurveKind::ConeNd, alternate);
}

// Draws a step line: a horizontal stroke at the top of each interval, then a vertical one down to
// its bottom. A row without a value in field 3 interrupts it.
void DrawGraphRqd(SectionPaint& p, const GraphFrame& g, int showValues, int width) {
    if (!(g.v > 0)) return;
    const RecordTable& t = p.state.Logs.CoreRqd;
    const DevColor color = p.SettingColor(p.state.System.RqdColor);
    bool has = false;
    double prevX = 0;
    double prevBottom = 0;
    for (int row = 1; row <= t.RowBound() && Numeric(t, row, 1); ++row) {
        const double bottom = Num(t, row, 1) - g.E;
        // A row stores just its lower depth, so the row above supplies the top; the first row is
        // taken to be 1 long.
        const double top = row == 1 ? bottom - 1 : Num(t, row - 1, 1) - g.E;
        if (!Numeric(t, row, 3)) {
            has = false;
            continue;
        }
        const double rqd = Num(t, row, 3);
        const int flags = AtoI(t.At(row, 4));
        const double x = g.Zero() + rqd * g.Length() / g.v;
        if (!has) {
            // At the start of a run, flag 8 draws the top edge from the zero line; without it the
            // stroke has no length. Flag 16 below closes the bottom edge in the same way.
            prevX = (flags & 8) ? g.Zero() : x;
            prevBottom = top;
        }
        SectionLine(p.dc, p.st, prevX, prevBottom, x, prevBottom, kPenSolid, width, color);
        SectionLine(p.dc, p.st, x, prevBottom, x, bottom, kPenSolid, width, color);
        if (flags & 16) SectionLine(p.dc, p.st, g.Zero(), bottom, x, bottom, kPenSolid, width, color);
        if (showValues) {
            // Beyond 80 the figure is aligned to run back towards zero, so that it does not leave
            // the frame at the far edge.
            const bool right = g.reversed ? rqd <= 80 : rqd > 80;
            p.dc.SetTextAlign((right ? kAlignRight : kAlignLeft) | kAlignBaseline);
            SectionText(p.dc, p.st, x, (top + bottom) / 2, StrPrintf("〔%d〕", AtoI(t.At(row, 3))));
        }
        has = true;
        prevX = x;
        prevBottom = bottom;
    }
}

void DrawGraphCoreLength(SectionPaint& p, const GraphFrame& g, int showValues, int width) {
    if (!(g.v > 0)) return;
    const RecordTable& t = p.state.Logs.CoreRqd;
    const DevColor color = p.SettingColor(p.state.System.CoreLengthColor);
    Curve prev;
    for (int row = 1; row <= t.RowBound() && Numeric(t, row, 1); ++row) {
        const double depth = Num(t, row, 1);
        const int flags = AtoI(t.At(row, 4));
        if (!Numeric(t, row, 2)) {
            prev.has = false;
            continue;
        }
        const double previousDepth = row == 1 ? depth - 1 : Num(t, row - 1, 1);
        // Flag 2 plots the value at the row's own depth, otherwise midway from the depth above:
        // rows at 2.0 and 3.0 give 2.5.
        const double y = (flags & 2) ? depth - g.E : (previousDepth + depth) / 2 - g.E;
        const double length = Num(t, row, 2);
        const double x = g.Zero() + length * g.Length() / g.v;
        // Flag 4 separates this point from the one before; the point itself is still drawn and
        // starts the next stretch.
        if (flags & 4) prev.has = false;
        if (prev.has) SectionLine(p.dc, p.st, prev.x, prev.y, x, y, kPenSolid, width, color);
        SectionDisc(p.dc, p.st, x, y, 0.05, kPenSolid, 1, color, color);
        if (showValues) {
            p.dc.SetTextAlign((g.reversed ? kAlignLeft : kAlignRight) | kAlignBottom);
            SectionText(p.dc, p.st, x, y, FormatInt(AtoI(t.At(row, 2))));
        }
        prev = Curve{true, x, y};
    }
}

// Draws one bar per test interval, with its side on the zero line left open. Unlike the core
// graphs, a row lacking a numeric top, bottom or value ends the graph rather than leaving a gap.
void DrawGraphLugeon(SectionPaint& p, const GraphFrame& g, int valueMode, int width) {
    if (!(g.v > 0)) return;
    const RecordTable& t = p.state.Logs.Lugeon;
    const DevColor color = p.SettingColor(p.state.System.LugeonColor);
    const int startAlign = g.reversed ? kAlignRight : kAlignLeft;
    for (int row = 1; row <= t.RowBound(); ++row) {
        if (!Numeric(t, row, 1) || !Numeric(t, row, 2)) break;
        if (!Numeric(t, row, 4)) break;
        const double top = Num(t, row, 1) - g.E;
        const double bottom = Num(t, row, 2) - g.E;
        const double value = Num(t, row, 4);
        const double x = g.Zero() + value * g.Length() / g.v;
        SectionLine(p.dc, p.st, g.Zero(), top, x, top, kPenSolid, width, color);
        SectionLine(p.dc, p.st, x, top, x, bottom, kPenSolid, width, color);
        SectionLine(p.dc, p.st, g.Zero(), bottom, x, bottom, kPenSolid, width, color);
        if (valueMode == 0) continue;
        int align = startAlign;
        // Mode 2 turns the figure back towards zero for values above 40; the other non-zero modes
        // keep it running away from zero.
        if (valueMode == 2) {
            const bool right = g.reversed ? value <= 40 : value > 40;
            align = right ? kAlignRight : kAlignLeft;
        }
        std::string text = t.At(row, 4);
        // Bit 4 of field 9 marks the value as a lower limit: "20" is shown as "20以上" or ">20",
        // depending on the setting.
        if (AtoI(t.At(row, 9)) & 4) {
            text = p.state.System.OverMaxLabel == 1 ? text + "以上" : ">" + text;
        }
        p.dc.SetTextAlign(align | kAlignBaseline);
        SectionText(p.dc, p.st, x, (top + bottom) / 2, text);
    }
}

// Draws a step profile in which each row's value holds from the last depth reached down to its
// own. Load (field 4) and turns (field 5) are joined into one value for the scale.
void DrawGraphSwedish(SectionPaint& p, const GraphFrame& g, int overMaxMode, int invalidMode,
                      int width) {
    if (!(g.v > 0)) return;
    const RecordTable& t = p.state.Logs.NValues;
    const DevColor color = p.SettingColor(p.state.System.SwedishColor);
    const int m = SwedishScaleMaximum(g.v);
    const double zero = g.Zero();
    const double far = g.reversed ? g.xLeft : g.xRight;
    bool has = false;
    double prevX = 0;
    // The first interval starts at depth 0.
    double prevY = -g.E;
    for (int row = 1; row <= t.RowBound(); ++row) {
        if (t.At(row, 1).empty() && t.At(row, 4).empty()) break;
        // A row without depth and turns is passed over and leaves the line whole; one with turns
        // but no depth breaks it.
        if (!Numeric(t, row, 1) && !Numeric(t, row, 5)) continue;
        if (!Numeric(t, row, 1)) {
            has = false;
            continue;
        }
        const double y = Num(t, row, 1) - g.E;
        if (!Numeric(t, row, 4)) {
            has = false;
            // With an invalid mode of 1 or more the next interval starts at this row's depth,
            // leaving a gap; with 0 it starts at the last valid depth and so covers this row too.
            if (invalidMode >= 1) prevY = y;
            continue;
        }
        // Field 4 counts a hundredfold: 1 in field 4 and 60 in field 5 give 160, which for m = 400
        // lies at 160 / 200 * 0.6135 = 0.4908.
        double pos = SwedishScalePosition(100 * Num(t, row, 4) + Num(t, row, 5), m);
        // The small margin keeps rounding at exactly full scale from counting as over. Mode 0 lets
        // the line run past the frame, mode 1 clips it, and modes 2 and 3 also write a sign.
        if (overMaxMode != 0 && pos > 1.00001) {
            pos = 1;
            const char* sign = overMaxMode == 2 ? ">" : overMaxMode == 3 ? "→" : nullptr;
            if (sign) {
                p.dc.SetTextAlign(kAlignRight | kAlignTop);
                SectionText(p.dc, p.st, LinearMap(pos, 0, 1, zero, far), (prevY + y) / 2 - g.h3 / 2,
                            sign);
            }
        }
        const double x = LinearMap(pos, 0, 1, zero, far);
        // After a break the step starts at its own x, so the horizontal stroke has no length.
        if (!has) prevX = x;
        SectionLine(p.dc, p.st, prevX, prevY, x, prevY, kPenSolid, width, color);
        SectionLine(p.dc, p.st, x, prevY, x, y, kPenSolid, width, color);
        const int flags = AtoI(t.At(row, 6));
        if (flags & 1) SectionLine(p.dc, p.st, zero, prevY, x, prevY, kPenSolid, width, color);
        if (flags & 2) SectionLine(p.dc, p.st, zero, y, x, y, kPenSolid, width, color);
        has = true;
        prevX = x;
        prevY = y;
    }
}

void DrawSampleMarks(SectionPaint& p, double x1, double x2, double E, int logKind) {
    const RecordTable& t = p.state.Logs.Samples;
    const SectionSystemSettings& sys = p.state.System;
    for (int row = 1; row <= t.RowBound(); ++row) {
        if (!Numeric(t, row, 1) || !Numeric(t, row, 2)) break;
        bool disturbed;
        // Where the disturbed flag is stored depends on the log kind. In kind 510 just the lowest
        // bit counts, so a 2 in field 6 means undisturbed there but disturbed in kind 500.
        if (logKind == 510) {
            disturbed = (AtoI(t.At(row, 6)) & 1) != 0;
        } else if (logKind == 500) {
            disturbed = AtoI(t.At(row, 6)) != 0;
        } else {
            disturbed = AtoI(t.At(row, 5)) != 0;
        }
        const int mark = disturbed ? sys.DisturbedSampleMark : sys.UndisturbedSampleMark;
        const double top = Num(t, row, 1) - E;
        const double bottom = Num(t, row, 2) - E;
        // Mark 0 is an outline and 1 a filled box; with any other setting the sample gets no mark.
        if (mark == 0) {
            SectionRectOutline(p.dc, p.st, x1, top, x2, bottom, kPenSolid, sys.BoundaryLineWidth,
                               kSectionBlack);
        } else if (mark == 1) {
            SectionFilledRect(p.dc, p.st, x1, top, x2, bottom, kSectionBlack);
        }
    }
}

void DrawInsituMarks(SectionPaint& p, double xEdge, double xText, double xStrip1, double xStrip2,
                     double E, double h5, int alignment, int logKind) {
    const RecordTable& t = p.state.Logs.Insitu;
    const SectionSystemSettings& sys = p.state.System;
    // Field numbers of the table for the given log kind. A rangeField left at 0 means the kind has
    // no range, so no pattern strip is drawn; an unlisted kind draws nothing at all.
    int bottomField = 0;
    int rangeField = 0;
    int symbolField = 0;
    int positionField = 0;
    int flagsField = 0;
    switch (logKind) {
        case 480:
        case 490:
            bottomField = 2, symbolField = 4, positionField = 5, flagsField = 6;
            break;
        case 500:
            bottomField = 7, rangeField = 8, symbolField = 5, positionField = 6, flagsField = 4;
            break;
        case 510:
            bottomField = 2, rangeField = 5, symbolField = 6, positionField = 7, flagsField = 8;
            break;
        default:
            return;
    }
    const int patternPen = SectionPatternPenWidth(sys);
    for (int row = 1; row <= t.RowBound() && Numeric(t, row, 1); ++row) {
        const double y = Num(t, row, 1) - E;
        if (AtoI(t.At(row, flagsField)) & 1) {
            SectionLine(p.dc, p.st, xEdge, y, xText, y, kPenSolid, sys.BoundaryLineWidth, 0);
        }
        // Position 0 sets the symbol above the depth line, 1 centres it by moving up half the text
        // height, and other values hang it below.
        const int position = AtoI(t.At(row, positionField));
        double offset = 0;
        int vertical = kAlignTop;
        if (position == 0) {
            vertical = kAlignBottom;
        } else if (position == 1) {
            offset = h5 / 2;
        }
        p.dc.SetTextAlign(alignment | vertical);
        SectionText(p.dc, p.st, xEdge, y - offset, t.At(row, symbolField));
        if (sys.InsituPatternRange < 1 || rangeField == 0) continue;
        const int range = AtoI(t.At(row, rangeField));
        if (!Numeric(t, row, bottomField)) continue;
        const double bottom = Num(t, row, bottomField) - E;
        // Spans of 0.001 or less, including those whose bottom lies above their top, get no strip,
        // nor do range values outside 1 to 3.
        if (DepthAtMost(bottom - y, 0.001) || range < 1 || range > 3) continue;
        SectionRectOutline(p.dc, p.st, xStrip1, y, xStrip2, bottom, kPenSolid, sys.FrameLineWidth,
                           kSectionBlack);
        // The strip edges may come in either order, so they are sorted to hand the pattern its
        // left edge first.
        DrawSectionPatternElement(p.dc, p.st, 20003, std::min(xStrip1, xStrip2), y,
                                  std::max(xStrip1, xStrip2), bottom, 1, patternPen, kSectionBlack,
                                  0);
    }
}
