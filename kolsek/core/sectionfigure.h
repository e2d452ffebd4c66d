#pragma once
// Where the parts of the section figure stand, apart from any device: each
// boring's frame row and flag texts, the part of the section a boring covers
// with its frames, captions, flag and marks, and the place of each elevation
// ruler, moved clear of the borings that stand where its texts would go.
//
// Texts are taken by their size in points, half an em a byte (the section's
// faces are of fixed pitch: a full-width character is two bytes and one em),
// so the screen and every print place the rulers alike and a print plan knows
// where the figure begins and ends before anything is drawn.

#include <array>
#include <string>
#include <vector>

#include "kolsek/core/sectiontables.h"
#include "kolsek/core/sectiontransform.h"

// A number of the boring table or the settings as the drawing reads it: held
// to +-10,000 km so that section x (tenths of a metre) stays finite and sums
// of it stay exact enough.
double SectionNumber(const std::string& text);

// Whether the boring of `row` shows its water mark: a level written as a
// number that a boring can reach. One no boring reaches (1e300) is told when
// the file opens and stands on no page, so that it neither draws a mark far
// off the figure nor stretches the print to its page bound.
bool ShowsWaterMark(const BoringTable& b, int row);

// A rectangle of the section in section coordinates (x in tenths of a metre,
// y the negated elevation in metres); empty until a point is added.
struct SectionBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty = true;

    void Add(double x, double y);
    void Add(const SectionBox& other);
    // True when the two share more than an edge.
    bool Overlaps(const SectionBox& other) const;
    // True when it lies within `outer` widened by `acrossX` x units either
    // side and `down` m above and below.
    bool Within(const SectionBox& outer, double acrossX, double down) const;
};

// The frame kind of a frame name: 1 pattern column, 2 rock class, 3 graph 1,
// 4 graph 2, 0 none.
int FrameKindFromText(const std::string& name);

// What the sketch draws on every page, part by part, in section
// coordinates: each placed note's text and each layer through the placed
// points of its outline.
struct SketchNoteReach {
    int note = 0;  // 1..50
    SectionBox box;
};
struct SketchLayerReach {
    int layer = 0;  // its row of the sketch layers
    SectionBox box;
    std::vector<SketchPoint> points;  // its outline's placed points in order
    std::vector<int> numbers;         // their numbers, 1..200
};
struct SketchReach {
    SectionBox all;
    std::vector<SketchNoteReach> notes;
    std::vector<SketchLayerReach> layers;
};

// A boring's frames in section x: the pattern column and the rock-class
// frame touch, a gap lies before every other frame, and the edge that the
// flag position names stands on the boring's distance. A kind not placed has
// both edges where the frame row begins.
struct FrameRow {
    std::array<bool, 5> placed{};
    std::array<double, 5> xl{};
    std::array<double, 5> xr{};
    int firstKind = 0;
    int lastKind = 0;

    // The edge a mark position names (0 left of the column, 1 right of it,
    // 2 and 3 the rock-class frame, 4 to 7 the graphs), the sides swapped for
    // a reversed flag.
    double MarkEdge(int code, bool reversedFlag) const;
    // Whether that edge is a left edge.
    static bool MarkOnLeft(int code, bool reversedFlag);
    // The x of the water-level mark: beside the column or the rock-class
    // frame by the code's integer, its tenths of a mm after the dot away
    // from the frame (sides swapped for a reversed flag), or that per cent of
    // a graph's width from its zero side.
    double WaterMarkX(const BoringTable& borings, int row, bool reversedFlag,
                      const SectionTransform& st) const;
};
FrameRow LayOutFrameRow(const BoringTable& borings, int row, const SectionSystemSettings& system,
                        const SectionTransform& st);

// A boring's flag: a pole up from the ground at the boring's distance, a line
// at the flag angle (to the left when reversed), and three texts turned by
// the angle (360 less it when reversed), each bottom-aligned, left-aligned
// or right-aligned when reversed, top to bottom: its number, its datum and
// elevation, its depth.
struct Flag {
    bool reversed = false;
    int angle = 0;        // degrees the texts turn by
    double x = 0;         // the pole
    double top = 0;       // the pole's foot (the ground) and its top
    double poleTop = 0;
    double endX = 0;      // the far end of the flag line
    double endY = 0;
    std::array<std::string, 3> texts;
    std::array<double, 3> textX{};
    std::array<double, 3> textY{};
};
Flag LayOutFlag(const BoringTable& borings, int row, const SectionSystemSettings& system,
                const SectionTransform& st);

// What a boring's frames, graph captions, flag with its texts and marks cover
// (the water-level mark only when `withWaterMark`: a level stands where it
// was typed, which may be far from the boring).
SectionBox BoringCover(const SectionState& state, int row, const SectionTransform& st,
                       bool withWaterMark = true);

// What a boring takes in the figure: its cover, and what its drawing was
// measured to reach (`drawn`, by row of the boring table: the figures of its
// curves written outside a graph and whatever else it draws; a row it does
// not hold, or an empty box, adds nothing); its water mark only with
// `withWaterMark`.
SectionBox BoringPart(const SectionState& state, int row, const SectionTransform& st,
                      const std::vector<SectionBox>& drawn, bool withWaterMark = true);

// What of each boring's drawing stands with it, by row of the boring table:
// the pieces of its drawing (`pieces`, by row, as the drawing measures them)
// that lie within a page of its cover (BoringCover without the water mark)
// across and down, as the settings line's page spans give it. A piece
// further off (a water mark whose level or code was mistyped, an N value's
// row typed ten times too deep) is printed on pages of its own, so it
// moves no ruler. An empty box for a ruler or a row that takes no place.
std::vector<SectionBox> DrawingWithEachBoring(const SectionState& state,
                                              const SectionSettingsLine& line,
                                              const SectionTransform& st,
                                              const std::vector<std::vector<SectionBox>>& pieces);

// Where an elevation ruler (a row without a log) is drawn. A ruler whose
// line, labels or title would stand on a boring moves beside it, away from
// the side its labels are written on (row 0 to the left, the others to the
// right), a clearance of 1 mm on the paper from it.
struct RulerPlace {
    double x = 0;        // section x of its line
    bool moved = false;  // moved clear of a boring
    SectionBox cover;    // its line, ticks, labels and title
};
// The places of rows 0..kBoringLastRow; rows with a log get their distance
// and an empty cover. The borings take their cover without the water mark
// and what `drawn` gives them (DrawingWithEachBoring: their drawing as it
// stands with them, the water mark included; a mark mistyped far off moves
// no ruler); a boring that takes no place in the figure (BoringRowPlaced)
// moves no ruler.
std::vector<RulerPlace> PlaceRulers(const SectionState& state, const SectionSettingsLine& line,
                                    const SectionTransform& st,
                                    const std::vector<SectionBox>& drawn = {});

// The parts of the figure of rows 0..last that take a place in it: each
// boring's part (BoringPart) and the cover of each ruler moved beside them
// (`rulers` as PlaceRulers places them); without a boring, its rulers'.
std::vector<SectionBox> FigureParts(const SectionState& state,
                                    const std::vector<RulerPlace>& rulers, int last,
                                    const SectionTransform& st,
                                    const std::vector<SectionBox>& drawn = {});
// What those parts cover together. Empty when no row is placed.
SectionBox FigureCover(const SectionState& state, const std::vector<RulerPlace>& rulers, int last,
                       const SectionTransform& st, const std::vector<SectionBox>& drawn = {});
