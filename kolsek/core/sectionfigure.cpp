/*
 * Works out how much room the figure takes, in section coordinates, and moves the elevation rulers
 * clear of the borings. LayOutFrameRow and LayOutFlag place one boring's frames and flag;
 * BoringCover turns these into a box, and BoringPart adds what a drawing measured for that row.
 * PlaceRulers tests each ruler against those boxes, and its result must be at hand before
 * FigureParts and FigureCover gather the whole figure. The state is only read, and row numbers
 * index the boring table, the measured boxes and the ruler places alike.
 */
#include "kolsek/core/sectionfigure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/numtext.h"
#include "common/text.h"
#include "kolsek/core/sectionblocks.h"
#include "kolsek/core/sectionnumbers.h"
#include "kolsek/core/sectionruler.h"
#include "logstore/recorddepths.h"

namespace {

// Section x units the ruler's ticks reach and its labels stand off the line.
constexpr double kTickLength = 0.5;
constexpr double kLeftLabelGap = 0.8;
constexpr double kRightLabelGap = 0.9;
// The paper a moved ruler leaves between itself and the boring beside it.
constexpr double kRulerClearanceMm = 1.0;
// Characters of an in-situ test's symbol, written beside its frame.
constexpr double kInsituSymbolEms = 2.0;
constexpr double kMmPerPoint = 25.4 / 72;

// The height of a font slot on the paper in mm.
double SlotMm(const SectionState& state, int slot) { return state.Fonts[slot].Size * kMmPerPoint; }

// The width of a text in a font slot on the paper in mm: half an em a byte.
double TextMm(const SectionState& state, int slot, const std::string& text) {
    // An estimate that needs no device: "120" at 10 points is 3 * 0.5 * 3.53, about 5.3 mm. A
    // two-byte character counts as a full em.
    return 0.5 * static_cast<double>(text.size()) * SlotMm(state, slot);
}

// A text written from (x, y) along the angle (degrees counter-clockwise, as
// the device turns its fonts), bottom-aligned: left-aligned it runs forward
// from the point, right-aligned it ends there.
void AddTurnedText(SectionBox& box, const SectionTransform& st, double x, double y,
                   double lengthMm, double heightMm, double radians, bool rightAligned) {
    // On paper, with y downwards: along the text and towards its top.
    const double ax = std::cos(radians);
    const double ay = -std::sin(radians);
    const double ux = -std::sin(radians);
    const double uy = -std::cos(radians);
    const double from = rightAligned ? -lengthMm : 0.0;
    const double to = rightAligned ? 0.0 : lengthMm;
    // All four corners are added because, once turned, any of them may be the outermost.
    for (const double along : {from, to}) {
        for (const double up : {0.0, heightMm}) {
            box.Add(x + st.PaperMmToSectionX(along * ax + up * ux),
                    y + st.PaperMmToSectionY(along * ay + up * uy));
        }
    }
}

// The labels of a ruler, top to bottom: its elevation and the text.
std::vector<std::pair<double, std::string>> RulerLabels(const SectionSettingsLine& line) {
    std::vector<std::pair<double, std::string>> labels;
    int step = line.RulerStep;
    if (line.RulerTop < line.RulerBottom) step = -step;
    for (int k = 0; k < kRulerTickLimit; ++k) {
        const double elevation = line.RulerTop - static_cast<double>(k) * step;
        // The bottom itself still gets a label: top 100, bottom 80 and step 5 give 100, 95, 90, 85
        // and 80, as far as kRulerTickLimit allows.
        if (-elevation > -line.RulerBottom) break;
        labels.emplace_back(elevation, StrPrintf("%2d", static_cast<int>(elevation)));
        // A step of 0 would repeat the same elevation up to the limit, so one label is enough.
        if (step == 0) break;
    }
    return labels;
}

// The box a ruler covers when it stands at x: its line or lines, title, ticks and labels. Row 0
// has its labels on the left and other rows on the right, so a ruler grows away from the section.
SectionBox RulerCover(const SectionState& state, const SectionSettingsLine& line,
                      const std::vector<std::pair<double, std::string>>& labels, int row,
                      double x, const SectionTransform& st) {
    const SectionSystemSettings& sys = state.System;
    double xs = x;
    if (sys.RulerDoubleLine == 1) {
        // The second line stands 1.2 mm further out, and ticks and labels count from it. Adding x
        // at the top and xs at the bottom takes both lines in.
        xs = row == 0 ? x - st.PaperMmToSectionX(1.2) : x + st.PaperMmToSectionX(1.2);
    }
    const double h2 = st.PaperMmToSectionY(SlotMm(state, 2));
    SectionBox box;
    box.Add(x, -line.RulerTop);
    box.Add(xs, -line.RulerBottom);
    const double title = st.PaperMmToSectionX(TextMm(state, 2, line.RulerTitle));
    if (title > 0) {
        // The title is centred on the first line and takes the band from one to two text heights
        // above the ruler's top.
        box.Add(x - title / 2, -line.RulerTop - 2 * h2);
        box.Add(x + title / 2, -line.RulerTop - h2);
    }
    for (const auto& [elevation, label] : labels) {
        const double w = st.PaperMmToSectionX(TextMm(state, 2, label));
        const double y = -elevation;
        if (row == 0) {
            box.Add(xs - kTickLength, y);
            box.Add(xs - kLeftLabelGap - w, y - h2 / 2);
            box.Add(xs - kLeftLabelGap, y + h2 / 2);
        } else {
            box.Add(xs + kTickLength, y);
            box.Add(xs + kRightLabelGap, y - h2 / 2);
            box.Add(xs + kRightLabelGap + w, y + h2 / 2);
        }
    }
    return box;
}

}  // namespace

double SectionNumber(const std::string& text) { return AtoFInRange(text, -1e7, 1e7, 0.0); }

bool ShowsWaterMark(const BoringTable& b, int row) {
    return IsNumericStart(b.At(row, 5)) == 1 && !IsAbsurdDepth(AtoF(b.At(row, 5)));
}

// The first point sets all four edges; otherwise the box would stretch to its default coordinates.
void SectionBox::Add(double x, double y) {
    if (empty) {
        left = right = x;
        top = bottom = y;
        empty = false;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

void SectionBox::Add(const SectionBox& other) {
    // An empty box has no real edges, so adding them would pull in a false point.
    if (other.empty) return;
    Add(other.left, other.top);
    Add(other.right, other.bottom);
}

bool SectionBox::Overlaps(const SectionBox& other) const {
    // The comparisons are strict: boxes that just touch don't overlap. PlaceRulers relies on this,
    // as a moved ruler ends exactly at its clearance.
    return !empty && !other.empty && left < other.right && other.left < right &&
           top < other.bottom && other.top < bottom;
}

bool SectionBox::Within(const SectionBox& outer, double acrossX, double down) const {
    return left >= outer.left - acrossX && right <= outer.right + acrossX &&
           top >= outer.top - down && bottom <= outer.bottom + down;
}

int FrameKindFromText(const std::string& name) {
    // The signs are tried in this order and the first found wins, so a text with both "柱" and "１"
    // gives 1. A result of 0 ends the row in LayOutFrameRow.
    for (const auto& [sign, kind] : {std::pair{"柱", 1}, {"岩", 2}, {"１", 3}, {"２", 4}}) {
        if (MbcsFind(name, sign) != std::string::npos) return kind;
    }
    return 0;
}

// Codes 0 to 7 name the edges of kinds 1 to 4, even for left and odd for right: 5 is the right
// edge of kind 3. A reversed flag flips the lowest bit, so 5 becomes 4, the left edge of the same
// frame. Callers check the range first, since the code indexes the edge arrays.
double FrameRow::MarkEdge(int code, bool reversedFlag) const {
    if (reversedFlag) code ^= 1;
    const int kind = code / 2 + 1;
    return (code % 2 == 0) ? xl[kind] : xr[kind];
}

bool FrameRow::MarkOnLeft(int code, bool reversedFlag) {
    return ((reversedFlag ? code ^ 1 : code) % 2) == 0;
}

double FrameRow::WaterMarkX(const BoringTable& b, int row, bool reversedFlag,
                            const SectionTransform& st) const {
    const std::string& code = b.At(row, 4);
    std::string after;
    TextAfter(after, code, ".");
    // The digits after the dot are a whole number with two uses: tenths of a millimetre off an
    // edge, or a percentage of a graph's width. "2.15" lies 1.5 mm left of frame 2; "4.30" lies 30
    // % into frame 3.
    const int S = AtoI(after);
    const double off = st.PaperMmToSectionX(S * 0.1);
    int k = AtoI(code);
    // Only the edge codes have a mirrored partner; 4 and 5 name a graph and keep their meaning on
    // a reversed flag.
    if (reversedFlag && k >= 0 && k <= 3) k ^= 1;
    switch (k) {
        case 1: return xr[1] + off;
        case 2: return xl[2] - off;
        case 3: return xr[2] + off;
        case 4:
        case 5: {
            const int frame = k == 4 ? 3 : 4;
            const bool rev = AtoI(b.At(row, frame == 3 ? 18 : 36)) != 0;
            const double w = xr[frame] - xl[frame];
            // A nonzero direction field measures the share from the graph's right edge instead of
            // its left.
            return rev ? xr[frame] - w * S / 100 : xl[frame] + w * S / 100;
        }
        default: return xl[1] - off;
    }
}

FrameRow LayOutFrameRow(const BoringTable& b, int row, const SectionSystemSettings& sys,
                        const SectionTransform& st) {
    // Indexed by frame kind, not by position in the row; index 0 is a filler because kind 0 means
    // no frame.
    const std::array<double, 5> widths{0, 7.4, sys.RockClassWidthMm, sys.Graph1WidthMm,
                                       sys.Graph2WidthMm};
    std::array<double, 5> left{};
    std::array<double, 5> right{};
    FrameRow frames;
    double cursor = 0;
    int previous = 0;
    for (int pos = 1; pos <= 4; ++pos) {
        const int kind = FrameKindFromText(b.At(row, 9 + pos));
        // The first field without a known sign ends the row, so frames named after a gap are not
        // placed.
        if (kind == 0) break;
        // Kinds 1 and 2 share an edge when they are neighbours, in either order; otherwise a gap
        // comes before the frame, the first included. With a gap of 5 mm, kind 1 takes 5 to 12.4,
        // a kind 2 of 4 mm goes on to 16.4, and a graph starts at 21.4.
        const bool touch = (kind == 1 && previous == 2) || (kind == 2 && previous == 1);
        if (!touch) cursor += sys.GraphGapMm;
        left[kind] = cursor;
        cursor += widths[kind];
        right[kind] = cursor;
        frames.placed[kind] = true;
        if (frames.firstKind == 0) frames.firstKind = kind;
        frames.lastKind = kind;
        previous = kind;
    }
    const int flagPos = AtoI(b.At(row, 14));
    // The edge named in field 14 is the one that stands on the boring's distance. In the row
    // above, code 1 picks 12.4 mm, so the graph starts 9 mm to the right of the boring. A code
    // outside 0 to 7 falls back to the left edge of kind 1.
    double reference = left[1];
    if (flagPos >= 0 && flagPos <= 7) {
        const int kind = flagPos / 2 + 1;
        reference = flagPos % 2 == 0 ? left[kind] : right[kind];
    }
    const double XB = 10 * SectionNumber(b.At(row, 1));
    for (int k = 1; k <= 4; ++k) {
        // Kinds that were not placed get coordinates too, with no width, so `placed` must be asked
        // before an edge is taken for a frame.
        frames.xl[k] = XB + st.PaperMmToSectionX(left[k] - reference);
        frames.xr[k] = XB + st.PaperMmToSectionX(right[k] - reference);
    }
    return frames;
}

Flag LayOutFlag(const BoringTable& b, int row, const SectionSystemSettings& sys,
                const SectionTransform& st) {
    Flag flag;
    flag.reversed = AtoI(b.At(row, 15)) != 0;
    // A reversed flag turns its texts the other way: 60 degrees becomes 300.
    flag.angle = flag.reversed ? 360 - sys.FlagAngle : sys.FlagAngle;
    const double radians = flag.angle * 3.14159 / 180;
    // The lines step down across the turned texts: to the right of the pole,
    // or to its left on a reversed flag, whose texts end at the pole.
    const double c = std::cos(radians);
    const double sn = std::sin(radians);
    flag.x = 10 * SectionNumber(b.At(row, 1));
    const double E = SectionNumber(b.At(row, 7));
    flag.top = -E;
    flag.poleTop = flag.top - st.PaperMmToSectionY(sys.FlagHeight);
    // The line keeps the flag angle whichever way it points.
    const double flagRadians = sys.FlagAngle * 3.14159 / 180;
    const double dx = st.PaperMmToSectionX(sys.FlagLength * std::cos(flagRadians));
    // The flag's line is mirrored about the pole: its height stays the same and only the sideways
    // reach changes sign.
    flag.endX = flag.reversed ? flag.x - dx : flag.x + dx;
    flag.endY = flag.poleTop - st.PaperMmToSectionY(sys.FlagLength * std::sin(flagRadians));
    const std::string blank = "　";
    const std::string datum = b.At(row, 6).empty() ? blank : b.At(row, 6);
    flag.texts = {
        (sys.FlagShowNo != 0 ? " No." + b.At(row, 3) : " " + b.At(row, 3)) + blank,
        StrPrintf(" %s%s%5.2fm", datum.c_str(), sys.FlagSeparator.c_str(), E) + blank,
        StrPrintf(" Ｄep%s%5.2fm", sys.FlagSeparator.c_str(), SectionNumber(b.At(row, 8))) +
            blank};
    const double offsets[] = {0, 4, 7};
    for (int line = 0; line < 3; ++line) {
        // Moves each line at right angles to the text. At 60 degrees the 4 mm line lies 3.46 mm
        // right of the pole and 2 mm down; at 300 degrees the sine is negative and the line goes
        // left by as much.
        flag.textX[line] = flag.x + st.PaperMmToSectionX(offsets[line]) * sn;
        flag.textY[line] = flag.poleTop + st.PaperMmToSectionY(offsets[line]) * c;
    }
    return flag;
}

SectionBox BoringCover(const SectionState& state, int row, const SectionTransform& st,
                       bool withWaterMark) {
    const BoringTable& b = state.Borings;
    const SectionSystemSettings& sys = state.System;
    const double XB = 10 * SectionNumber(b.At(row, 1));
    const double E = SectionNumber(b.At(row, 7));
    const double top = -E;
    // Depth less elevation gives y: a boring 20 m deep from 50 m reaches from y -50 down to -30.
    const double bottom = BoringDepthAsDrawn(state, row) - E;
    const FrameRow frames = LayOutFrameRow(b, row, sys, st);
    const double h2 = st.PaperMmToSectionY(SlotMm(state, 2));
    const double h4 = st.PaperMmToSectionY(SlotMm(state, 4));
    const double em4 = st.PaperMmToSectionX(SlotMm(state, 4));
    const double em5 = st.PaperMmToSectionX(SlotMm(state, 5));

    SectionBox box;
    box.Add(XB, top);
    box.Add(XB, bottom);
    for (int k = 1; k <= 4; ++k) {
        if (!frames.placed[k]) continue;
        box.Add(frames.xl[k], top);
        box.Add(frames.xr[k], bottom);
        // Only kinds 3 and 4 are graphs with titles and scale figures above them.
        if (k < 3) continue;
        // The scale titles above the graph and its scale figures.
        const int base = k == 3 ? 27 : 45;
        for (const int field : {base + 1, base + 5}) {
            const double w = st.PaperMmToSectionX(TextMm(state, 2, b.At(row, field)));
            // A title starts at the graph's left edge and may be wider than the graph, so its own
            // width decides how far right the box reaches.
            box.Add(frames.xl[k] + w, top - 2 * h4 - 2 * h2);
        }
        box.Add(frames.xl[k] - em4, top - h2 - 2 * h4);
        box.Add(frames.xr[k] + em4, top);
    }

    // The flag: its pole, its line and its three texts.
    const Flag flag = LayOutFlag(b, row, sys, st);
    const bool reversed = flag.reversed;
    box.Add(flag.x, flag.poleTop);
    box.Add(flag.endX, flag.endY);
    for (int line = 0; line < 3; ++line) {
        AddTurnedText(box, st, flag.textX[line], flag.textY[line],
                      TextMm(state, 2, flag.texts[line]), SlotMm(state, 2),
                      flag.angle * 3.14159 / 180, reversed);
    }

    // The sample and in-situ marks beside the edges their codes name.
    const double g16 = st.PaperMmToSectionX(0.16 * sys.GraphGapMm);
    const double g70 = st.PaperMmToSectionX(0.7 * sys.GraphGapMm);
    const int samplePos = AtoI(b.At(row, 16));
    // A code outside 0 to 7 names no edge, so no mark is added and MarkEdge is not asked.
    if (samplePos >= 0 && samplePos <= 7) {
        const double edge = frames.MarkEdge(samplePos, reversed);
        const double side = FrameRow::MarkOnLeft(samplePos, reversed) ? -1 : 1;
        // Only the sideways reach is added: the ground level passed as y is already in the box.
        box.Add(edge + side * (g16 + g70), top);
    }
    const int insituPos = AtoI(b.At(row, 17));
    if (insituPos >= 0 && insituPos <= 7) {
        const double edge = frames.MarkEdge(insituPos, reversed);
        const double side = FrameRow::MarkOnLeft(insituPos, reversed) ? -1 : 1;
        // The symbol's two ems can reach further than the mark's frame, so the larger of the two
        // counts.
        box.Add(edge + side * std::max(g16 + g70, kInsituSymbolEms * em5), top);
    }
    if (withWaterMark && ShowsWaterMark(b, row)) {
        // The widest line of the water-level mark reaches 1.6 mm either side.
        const double x = frames.WaterMarkX(b, row, reversed, st);
        // The level is signed from the ground: -3 at an elevation of 50 m gives y -47, which is 3
        // m below the top.
        const double y = -SectionNumber(b.At(row, 5)) - E;
        box.Add(x - st.PaperMmToSectionX(1.6), y - st.PaperMmToSectionY(1.4));
        box.Add(x + st.PaperMmToSectionX(1.6), y + st.PaperMmToSectionY(0.8));
    }
    return box;
}

SectionBox BoringPart(const SectionState& state, int row, const SectionTransform& st,
                      const std::vector<SectionBox>& drawn, bool withWaterMark) {
    SectionBox part = BoringCover(state, row, st, withWaterMark);
    // `drawn` may be empty or shorter than the table; the computed cover then stands alone.
    if (row >= 0 && row < static_cast<int>(drawn.size())) part.Add(drawn[row]);
    return part;
}

std::vector<SectionBox> DrawingWithEachBoring(const SectionState& state,
                                              const SectionSettingsLine& line,
                                              const SectionTransform& st,
                                              const std::vector<std::vector<SectionBox>>& pieces) {
    const BoringTable& b = state.Borings;
    // Without page spans yet (no paper asked), every piece stands with it.
    constexpr double kAnywhere = std::numeric_limits<double>::infinity();
    // Metres of distance become x units by the factor of ten; the depth span is already in y
    // units.
    const double acrossX = line.DistancePerPage > 0 ? 10.0 * line.DistancePerPage : kAnywhere;
    const double down = line.DepthPerPage > 0 ? line.DepthPerPage : kAnywhere;
    std::vector<SectionBox> with(pieces.size());
    for (size_t n = 0; n < pieces.size(); ++n) {
        const int row = static_cast<int>(n);
        // Rows without a placed log keep an empty box, so the result has the same row numbers as
        // `pieces`.
        if (!b.HasLog(row) || !BoringRowPlaced(b, row)) continue;
        const SectionBox cover = BoringCover(state, row, st, false);
        for (const SectionBox& piece : pieces[n]) {
            // Each piece is measured against the computed cover, not the growing result. The order
            // of the pieces therefore makes no difference, and a far piece can't be reached
            // through a chain of nearer ones.
            if (!piece.empty && piece.Within(cover, acrossX, down)) with[n].Add(piece);
        }
    }
    return with;
}

std::vector<RulerPlace> PlaceRulers(const SectionState& state, const SectionSettingsLine& line,
                                    const SectionTransform& st,
                                    const std::vector<SectionBox>& drawn) {
    const BoringTable& b = state.Borings;
    std::vector<RulerPlace> places(kBoringLastRow + 1);
    std::vector<SectionBox> borings;
    for (int row = 0; row <= kBoringLastRow; ++row) {
        // Every row gets its own distance first, so an index is valid for borings too; only rows
        // without a log are moved below.
        places[row].x = 10 * SectionNumber(b.At(row, 1));
        if (b.HasLog(row) && BoringRowPlaced(b, row)) {
            // The water mark stands where its level and code put it, which
            // the drawing measured; what it measured far off moves no ruler.
            borings.push_back(BoringPart(state, row, st, drawn, false));
        }
    }
    const std::vector<std::pair<double, std::string>> labels = RulerLabels(line);
    const double clearance = st.PaperMmToSectionX(kRulerClearanceMm);
    const int last = LastBoringRow(b);
    for (int row = 0; row <= last; ++row) {
        if (b.HasLog(row)) continue;
        RulerPlace& place = places[row];
        // Each move passes a boring, so there are no more moves than borings.
        for (size_t move = 0; move <= borings.size(); ++move) {
            place.cover = RulerCover(state, line, labels, row, place.x, st);
            // Widened by the clearance for the test only; place.cover keeps the ruler's true size.
            SectionBox near = place.cover;
            near.left -= clearance;
            near.right += clearance;
            bool hit = false;
            double beyond = 0;
            for (const SectionBox& boring : borings) {
                if (!boring.Overlaps(near)) continue;
                const double edge = row == 0 ? boring.left - clearance : boring.right + clearance;
                // Among all borings hit, the outermost edge counts: the leftmost for row 0, the
                // rightmost for the others. The ruler thus clears them all in one move, though it
                // may meet another boring there and go round again.
                beyond = !hit ? edge : row == 0 ? std::min(beyond, edge) : std::max(beyond, edge);
                hit = true;
            }
            if (!hit) break;
            // Shifts by the distance from the ruler's inner side to that edge. For row 0 with its
            // cover ending at 105, a boring starting at 100 and a clearance of 2, the edge is 98
            // and the ruler moves 7 to the left.
            place.x += beyond - (row == 0 ? place.cover.right : place.cover.left);
            place.moved = true;
        }
        // Taken again because the loop can also end by its count, right after a move, when the
        // cover would still show the old place.
        place.cover = RulerCover(state, line, labels, row, place.x, st);
    }
    return places;
}

std::vector<SectionBox> FigureParts(const SectionState& state,
                                    const std::vector<RulerPlace>& rulers, int last,
                                    const SectionTransform& st,
                                    const std::vector<SectionBox>& drawn) {
    const BoringTable& borings = state.Borings;
    // Keeps the ruler index below within the places given, whatever `last` asks for.
    last = std::min(last, static_cast<int>(rulers.size()) - 1);
    std::vector<SectionBox> parts;
    for (int row = 0; row <= last; ++row) {
        if (borings.HasLog(row) && BoringRowPlaced(borings, row)) {
            parts.push_back(BoringPart(state, row, st, drawn));
        }
    }
    // Borings go in first because the rulers depend on whether there are any. Beside borings only
    // a moved ruler counts as a part; without them every placed ruler does, so the figure still
    // has an extent.
    const bool anyBoring = !parts.empty();
    for (int row = 0; row <= last; ++row) {
        if (!BoringRowPlaced(borings, row)) continue;
        if (!borings.HasLog(row) && (!anyBoring || rulers[row].moved)) {
            parts.push_back(rulers[row].cover);
        }
    }
    return parts;
}

SectionBox FigureCover(const SectionState& state, const std::vector<RulerPlace>& rulers, int last,
                       const SectionTransform& st, const std::vector<SectionBox>& drawn) {
    // Stays empty when no row is placed, so callers should ask `empty` before using the edges.
    SectionBox figure;
    for (const SectionBox& part : FigureParts(state, rulers, last, st, drawn)) figure.Add(part);
    return figure;
}
