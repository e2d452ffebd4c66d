#include "kolv/sheet/sptdetail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/crowdedtexts.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/layerboundaries.h"
#include "kolv/sheet/nvaluegraph.h"
#include "kolv/sheet/pagetexts.h"
#include "kolv/sheet/painterhelpers.h"
#include "kolv/sheet/textsclear.h"
#include "logstore/penetration.h"

namespace {

constexpr int kTestRows = 200;
constexpr int kMiniRamRows = 120;
constexpr int kMiniRamReferenceCm = 20;
constexpr int kMiniRamFullScale = 50;
// Above this an N value is the ceiling of a test that could not be scaled.
constexpr double kLargestShownN = 3100;
// The band of a test on the sheet, m: a test that took 1 cm still gets room
// for its texts, one of more than 90 cm does not run into the next test.
constexpr double kShortestBand = 0.03;
constexpr double kLongestBand = 0.9;
// The rising line between blows and penetration: 0.04 m over two characters.
constexpr double kRise = 0.04;
constexpr int kBodyFontSlot = 3;
// How far a line that leads to moved texts bends in from the column's edges
// (mm).
constexpr double kLeaderBend = 0.6;

// The penetrated band of a test.
struct Band {
    double top = 0;
    double bottom = 0;
    double middle = 0;
    double textLine = 0;  // where the blow texts stand
};

Band BandOf(double d, const PenetrationText& test, double h) {
    const double p = std::clamp(test.Penetration(kStandardPenetrationCm) / 100.0, kShortestBand,
                                kLongestBand);
    Band b;
    b.top = d;
    b.bottom = d + p;
    b.middle = d + p / 2;
    b.textLine = std::min(b.middle, b.bottom - h);
    return b;
}

// A test's texts (its depth, blows, penetration and N value) are drawn
// together and whole on the one page that holds the test's depth
// (PageTexts::Holds, the rule of every text of the sheet): a page break
// would otherwise cut the depth of a test at 26.85 m on a 27 m page in half,
// or leave its blows at the foot of one page and its N value at the head of
// the next. A text that would reach past that page's top or foot moves, as
// little as it must, to stand on it, clear of the test's own lines; the
// lines keep to their depths.
class TestTexts {
public:
    TestTexts(SheetState& s, double lineHeight)
        : s_(s), page_(s), h_(lineHeight), halfLine_(lineHeight / 2) {}

    // Where the texts of the test at depth d with `band` stand.
    struct Placement {
        bool here = false;    // the test's texts are drawn on this page
        double textLine = 0;  // between the blows and the penetration
        double middle = 0;    // of the N value
        LineLabel depth;      // the depth text, on its line or hanging from it
    };
    Placement Place(double d, const Band& band) const {
        Placement p;
        p.here = page_.Holds(d);
        const double T = s_.PageTop;
        const double B = s_.PageBottom;
        p.textLine = TextLineBelow(band, T);
        if (DepthGreater(p.textLine + h_, B)) p.textLine = B - h_;
        p.middle = std::clamp(band.middle, T + h_ / 2, std::max(T + h_ / 2, B - h_ / 2));
        // The depth stands on its line or hangs from it, as asked, unless
        // only the other side has room on the page.
        const bool above = s_.Settings->NValueDepthLabelPos == 0;
        const bool roomAbove = DepthAtLeast(d - h_, T);
        const bool roomBelow = DepthAtMost(d + h_, B);
        p.depth.depth = d;
        p.depth.line = d;
        p.depth.align =
            (above ? roomAbove || !roomBelow : !roomBelow && roomAbove) ? kAlignBottom : kAlignTop;
        return p;
    }

    // The text line of a test whose blows (standing on it) may not reach
    // above `ceiling` (the page's top, or the foot of the texts of the test
    // above): where it is, where they stay below it; else moved down clear
    // of the band's bottom line: astride it as the blows over the
    // penetration where the blows fit above it, else both below it.
    double TextLineBelow(const Band& band, double ceiling) const {
        if (!DepthLess(band.textLine - h_, ceiling)) return band.textLine;
        return DepthAtLeast(band.bottom - h_, ceiling) ? band.bottom
                                                        : std::max(ceiling, band.bottom) + h_;
    }

    // For as long as it lives, widens the clip in force by half a line past
    // the page's top and foot when the text from depth `top` to `bottom`
    // comes within half a line of either (its font's cell may be taller than
    // the character height); a text well within the page keeps the clip as
    // it is, so the clip changes only at a break (a PDF writes each change).
    class Widened {
    public:
        Widened(const TestTexts& p, double top, double bottom) : dc_(*p.s_.Device) {
            const bool pastTop = !p.page_.FirstPage() && DepthLess(top - p.halfLine_, p.s_.PageTop);
            const bool pastFoot = DepthGreater(bottom + p.halfLine_, p.s_.PageBottom);
            if (!dc_.HasClip() || (!pastTop && !pastFoot)) return;
            saved_ = dc_.ClipRect();
            const WorldTransform& wt = p.s_.Transform;
            DevRect widened = *saved_;
            if (pastTop) {
                widened.top = std::min(widened.top, wt.DepthToDevice(p.s_.PageTop - p.halfLine_));
            }
            if (pastFoot) {
                widened.bottom =
                    std::max(widened.bottom, wt.DepthToDevice(p.s_.PageBottom + p.halfLine_));
            }
            dc_.ResetClip();
            dc_.IntersectClip(widened);
        }
        ~Widened() {
            if (!saved_) return;
            dc_.ResetClip();
            dc_.IntersectClip(*saved_);
        }
        Widened(const Widened&) = delete;
        Widened& operator=(const Widened&) = delete;

    private:
        DrawDevice& dc_;
        std::optional<DevRect> saved_;  // the clip to put back, when widened
    };

private:
    SheetState& s_;
    PageTexts page_;
    double h_;
    double halfLine_;
};

// The depths a test's texts take in mode 1 (an N value: a line round the
// middle of its band) and in modes 3 and 6 (blows over penetration: a line
// either side of the text line).
std::pair<double, double> BlockSpan(const TestTexts::Placement& at, int mode, double h) {
    if (mode == 1) return {at.middle - h / 2, at.middle + h / 2};
    return {at.textLine - h, at.textLine + h};
}

// The texts of the column's tests on this page, in the order of their
// depths, kept clear of each other (KeepTextsClear, kolv/sheet/textsclear.h):
// an N value moves as a line; blows and penetration pushed down stand as
// TestTexts::TextLineBelow moves them from the page's top, clear of their
// band's line; depths stand on their lines (KeepLabelsClear). No texts start
// above `ceiling`, where a line of a test that this page does not hold runs
// across the column. Where they need more room than the page has, they stand
// where the page placed them, and the first test whose texts then stand over
// another's or off the page is returned.
std::optional<size_t> KeepTestTextsClear(std::vector<TestTexts::Placement*> tests,
                                         const std::vector<Band>& bands, int mode,
                                         const TestTexts& page, double h, double top, double foot,
                                         double ceiling) {
    if (tests.empty()) return std::nullopt;
    if (mode == 2) {
        std::vector<LineLabel*> labels;
        for (TestTexts::Placement* t : tests) labels.push_back(&t->depth);
        // The depths stand on their lines or hang from them, never astride.
        return KeepLabelsClear(labels, h, 0, top, foot);
    }
    std::vector<TestTexts::Placement> placed;
    for (const TestTexts::Placement* t : tests) placed.push_back(*t);
    auto span = [&](size_t k) { return BlockSpan(*tests[k], mode, h); };
    auto startAt = [&](size_t k, double depth) {
        if (mode == 1) {
            tests[k]->middle = depth + h / 2;
        } else {
            tests[k]->textLine = page.TextLineBelow(bands[k], depth);
        }
    };
    auto endAt = [&](size_t k, double depth) {
        if (mode == 1) {
            tests[k]->middle = depth - h / 2;
        } else {
            tests[k]->textLine = depth - h;
        }
    };
    if (KeepTextsClear(tests.size(), span, startAt, endAt, ceiling, top, foot, kFiguresOverlap * h)) {
        return std::nullopt;
    }
    for (size_t k = 0; k < tests.size(); ++k) *tests[k] = placed[k];
    return FirstTextNotClear(tests.size(), span, std::max(top, ceiling), foot, kFiguresOverlap * h);
}

// Where the line under a test's blows and penetration runs (3104): at the
// band's bottom, or, where the texts moved off their place beside it, from
// the band's bottom at the column's edges to the edge of the texts nearest
// it (their top, the line between blows and penetration, or their foot).
double BandLineDepth(const Band& band, double textLine, double h) {
    if (SameDepth(textLine, band.textLine)) return band.bottom;
    double nearest = textLine;
    for (const double edge : {textLine - h, textLine + h}) {
        if (std::fabs(edge - band.bottom) < std::fabs(nearest - band.bottom)) nearest = edge;
    }
    return nearest;
}

// Placement code 4, 5 or 6 (vertically centred) for horizontal alignment flags.
int CentredPlacement(int flags) {
    if (flags == kAlignCenter) return 5;
    if (flags == kAlignRight) return 6;
    return 4;
}

void Ruled(SheetState& s, double x1, double x2, double depth) {
    WorldLine(*s.Device, s.Transform, x1, depth, x2, depth, kPenSolid, s.Settings->RuledLineWidth,
              0);
}

// Blows standing on the text line, the rising line and the penetration
// hanging below it, in the box left..right, on the page that TestTexts::Place
// gave the test (the text line moved with the test's texts).
// `withPenetration`: the line and the penetration text are drawn.
void DrawBlowsOverPenetration(SheetState& s, const TestTexts& page, double left, double right,
                              int flags, double textLine, const BlowTexts& texts,
                              bool withPenetration) {
    const double w = s.CharWidth;
    const double h = s.CharHeight;
    const double x = PlaceInInterval(flags, left, right);
    {
        const TestTexts::Widened widened(page, textLine - h, textLine);
        DrawBoxText(s, left, right, x, textLine, textLine, textLine, flags, 0, kAlignBottom, w, h,
                    texts.Blows);
    }
    if (!withPenetration) return;
    const double length = 2 * w;
    double start = flags == kAlignRight ? right - length : flags == kAlignCenter ? x - w : left;
    start = std::max(left, std::min(start, right - length));
    const double end = std::min(start + length, right);
    const DevColor colour = s.Fonts ? static_cast<DevColor>((*s.Fonts)[kBodyFontSlot].Color) : 0;
    WorldLine(*s.Device, s.Transform, start, textLine, end, textLine - kRise, kPenSolid,
              s.Settings->RuledLineWidth, colour);
    const TestTexts::Widened widened(page, textLine, textLine + h);
    DrawBoxText(s, left, right, x, textLine, textLine, textLine, flags, 0, kAlignTop, w, h,
                texts.PenetrationMm);
}

// SplitBlowText of `text`, whose numbers are read already: `numeric` is
// whether it starts with a number, `test` what ReadPenetrationText finds.
BlowTexts BlowTextsOf(std::string_view text, bool numeric, const PenetrationText& test) {
    BlowTexts t;
    t.Numeric = numeric;
    if (!t.Numeric) {
        // Three bytes as the column has room for, a character cut in two
        // becoming a blank.
        MbcsMid(t.Blows, text, 1, 3);
        return t;
    }
    // A text that starts with a number has no "/" before its count: the
    // count before the first "/" is the test's blow count.
    const size_t slash = text.find('/');
    t.HasSlash = slash != std::string_view::npos;
    if (!t.HasSlash) {
        t.Blows = FormatInt(test.blows, 3);
        t.PenetrationMm = "300";
        return t;
    }
    t.Blows = slash == 0 ? "0" : FormatInt(test.blows, 3);
    // In millimetres the penetration of a log's text may pass int.
    t.PenetrationMm = FormatInt(10L * test.Penetration(kStandardPenetrationCm), 2);
    return t;
}

BlowTexts BlowTextsOfCell(const RecordTable& table, const TableNumbers& numbers, int row,
                          int field) {
    return BlowTextsOf(table.At(row, field), numbers.IsNumber(row, field),
                       numbers.Penetration(row, field));
}

}  // namespace

std::string NValueText(double n) {
    if (n > kLargestShownN) return "-";
    const double whole = std::round(n);
    if (std::fabs(n - whole) < 0.001) return FormatInt(static_cast<int>(whole), 2);
    return StrPrintf("%.1f", n);
}

BlowTexts SplitBlowText(std::string_view text) {
    return BlowTextsOf(text, IsNumericStart(text) >= 1, ReadPenetrationText(text));
}

namespace {

// DrawSptDetailColumn with the bounds read already.
void DrawSptDetails(SheetState& s, int row, int mode, const CellNumber& lower,
                    const CellNumber& upper) {
    if (mode < 1 || mode > 6 || !s.ColumnDrawable(row)) return;
    DrawDevice& dc = *s.Device;
    const RecordTable& tests = s.Tables->NValueTable;
    const TableNumbers& numbers = s.Numbers.For(tests);
    const double x1 = s.EdgeX(row);
    const double x2 = s.EdgeX(row + 1);
    const int flags = StyleTextAlign(s, row, 0);
    const double x = PlaceInInterval(flags, x1, x2);
    const int placement = s.Numbers.For(s.Style()).I(row, 20);
    const double quarter = (x2 - x1) / 4;
    const bool hasLower = lower.numericStart >= 1;
    const double lowerDepth = lower.f;
    const double upperDepth = upper.f;
    const double w = s.CharWidth;
    const double h = s.CharHeight;
    const int rows = std::min(kTestRows, tests.RowBound());
    const double line = s.TextLineHeight();
    const TestTexts pageTexts(s, h);
    // The texts of modes 1 to 3 and 6 are placed on their test's page here;
    // those of modes 4 and 5 follow the column's placement code.
    std::optional<PlacedTextsScope> placed;
    if (mode != 4 && mode != 5) placed.emplace(s);

    // The tests of the column, each with where its texts stand on this page.
    struct Test {
        int row = 0;
        double depth = 0;
        PenetrationText penetration;
        Band band;
        TestTexts::Placement at;
    };
    std::vector<Test> drawn;
    for (int r = 1; r <= rows && numbers.NumericStart(r, 1) >= 1; ++r) {
        if (numbers.NumericStart(r, 2) < 1) continue;
        const double d = numbers.F(r, 1);
        if ((hasLower && d < lowerDepth) || d > upperDepth) continue;
        Test t;
        t.row = r;
        t.depth = d;
        t.penetration = numbers.Penetration(r, 2);
        t.band = BandOf(d, t.penetration, h);
        t.at = pageTexts.Place(d, t.band);
        drawn.push_back(t);
    }
    // The texts of modes 1, 2, 3 and 6 keep clear of their neighbours'
    // (modes 4 and 5 keep to their bands).
    const bool depthTexts = mode == 2 && (s.Settings->NValueDepthLabelPos == 0 ||
                                          s.Settings->NValueDepthLabelPos == 1);
    if (mode == 1 || mode == 3 || mode == 6 || depthTexts) {
        std::vector<Test*> here;
        // The band lines of tests of the page above that end on this page
        // run across the column (3104): the texts here stand below them.
        double ceiling = -std::numeric_limits<double>::infinity();
        for (Test& t : drawn) {
            if (t.at.here) {
                here.push_back(&t);
            } else if (mode == 3 && DepthLess(t.depth, s.PageTop) &&
                       DepthLess(t.band.bottom, s.PageBottom)) {
                ceiling = std::max(ceiling, t.band.bottom);
            }
        }
        std::stable_sort(here.begin(), here.end(),
                         [](const Test* a, const Test* b) { return a->depth < b->depth; });
        std::vector<TestTexts::Placement*> placements;
        std::vector<Band> bands;
        for (Test* t : here) {
            placements.push_back(&t->at);
            bands.push_back(t->band);
        }
        const std::optional<size_t> caught = KeepTestTextsClear(
            placements, bands, mode, pageTexts, h, s.PageTop, s.PageBottom, ceiling);
        if (caught && *caught < here.size()) {
            TellCrowdedTexts(s, row, here[*caught]->row, here[*caught]->depth);
        }
    }

    // The penetrations of modes 4 and 5 follow each other down the column,
    // as chained texts do: one that would run into the one above it moves
    // down clear of it, its interval and its line with it.
    std::vector<double> pushed(drawn.size(), 0.0);
    if (mode == 4 || mode == 5) {
        std::vector<size_t> order;
        std::vector<std::pair<double, double>> spans;
        for (size_t k = 0; k < drawn.size(); ++k) {
            if (drawn[k].penetration.BlowCount(9999) != (mode == 4 ? 0 : 50)) continue;
            const Band& band = drawn[k].band;
            const TextDepths depths = BoxTextDepths(
                s, x1, x2, band.textLine - h, band.bottom, band.bottom, placement, -1, h,
                BlowTextsOfCell(tests, numbers, drawn[k].row, 2).PenetrationMm);
            if (!depths.written) continue;
            order.push_back(k);
            spans.push_back({depths.top, depths.bottom});
        }
        std::vector<size_t> byDepth(order.size());
        for (size_t i = 0; i < byDepth.size(); ++i) byDepth[i] = i;
        std::stable_sort(byDepth.begin(), byDepth.end(), [&](size_t a, size_t b) {
            return drawn[order[a]].depth < drawn[order[b]].depth;
        });
        auto moveTo = [&](size_t i, double top) {
            const size_t k = byDepth[i];
            pushed[order[k]] += top - spans[k].first;
            spans[k] = {top, top + spans[k].second - spans[k].first};
        };
        constexpr double kNoEdge = std::numeric_limits<double>::infinity();
        KeepTextsClear(
            byDepth.size(), [&](size_t i) { return spans[byDepth[i]]; }, moveTo,
            [&](size_t i, double bottom) {
                moveTo(i, bottom - (spans[byDepth[i]].second - spans[byDepth[i]].first));
            },
            -kNoEdge, -kNoEdge, kNoEdge, kFiguresOverlap * h);
    }

    for (size_t k = 0; k < drawn.size(); ++k) {
        const Test& test = drawn[k];
        const int r = test.row;
        const PenetrationText& nTest = test.penetration;
        const double d = test.depth;
        // A test's band and the lines of text on it (which may stand up to
        // two lines above a short band) stay within this reach of the band,
        // and of where they were moved clear of other tests' texts; the
        // texts of modes 4 and 5 follow the column's placement code and are
        // always drawn.
        if (mode != 4 && mode != 5) {
            double top = d;
            double bottom = d + kLongestBand;
            if (test.at.here) {
                const auto [textTop, textBottom] =
                    mode == 2 ? LabelSpan(test.at.depth, h, 0) : BlockSpan(test.at, mode, h);
                top = std::min(top, textTop);
                bottom = std::max(bottom, textBottom);
            }
            if (s.OutOfSight(top, bottom, 3 * line + kRise)) continue;
        }
        // A test whose texts stand on another page draws only its lines
        // here, which the page's clip hides where the band lies beyond it.
        if (mode != 4 && mode != 5 && !test.at.here &&
            s.ClipHides(d, d + kLongestBand, 3 * line + kRise)) {
            continue;
        }
        const Band& band = test.band;
        const TestTexts::Placement& at = test.at;
        const double textLine = at.textLine;
        switch (mode) {
            case 1: {
                if (!at.here) break;
                const double middle = at.middle;
                const TestTexts::Widened widened(pageTexts, middle - h / 2, middle + h / 2);
                const double n = nTest.NValue(kStandardPenetrationCm, kStandardPenetrationCm);
                DrawBoxText(s, x1, x2, x, middle - h / 2, middle, middle + h / 2, flags,
                            CentredPlacement(flags), -1, w, h, NValueText(n));
                break;
            }
            case 2: {
                // A depth moved clear of another's has its line bend to it.
                const double line = at.here && depthTexts ? at.depth.line : d;
                DrawLeaderLine(s, x1, x2, d, line, d, kLeaderBend, s.Settings->RuledLineWidth);
                std::string text;
                if (at.here && depthTexts &&
                    FormatDepthOrElevation(text, d, s.CollarElevation, s.Angle, 0, 5, 2, 0)) {
                    const auto [top, bottom] = LabelSpan(at.depth, h, 0);
                    const TestTexts::Widened widened(pageTexts, top, bottom);
                    dc.SetTextAlign(flags | at.depth.align);
                    WorldText(dc, s.Transform, x, line, text);
                }
                break;
            }
            case 3:
                // The three 10-cm steps stand under their quarter headings
                // (0-100, 100-200, 200-300 mm), the N text in the last
                // quarter under the heading of the blow count.
                for (int q = 0; q < 4; ++q) {
                    const bool isN = q == 3;
                    const BlowTexts texts = BlowTextsOfCell(tests, numbers, r, isN ? 2 : q + 3);
                    // The N text always shows its penetration, 300 mm when
                    // the full length was driven; a step only when it stopped.
                    const bool below = texts.Numeric && (isN || texts.HasSlash);
                    if (!at.here) continue;
                    DrawBlowsOverPenetration(s, pageTexts, x1 + q * quarter, x1 + (q + 1) * quarter,
                                             flags, textLine, texts, below);
                }
                if (at.here) {
                    DrawLeaderLine(s, x1, x2, band.bottom, BandLineDepth(band, textLine, h),
                                   band.bottom, kLeaderBend, s.Settings->RuledLineWidth);
                } else {
                    Ruled(s, x1, x2, band.bottom);
                }
                break;
            case 4:
            case 5: {
                const int blows = nTest.BlowCount(9999);
                if (blows != (mode == 4 ? 0 : 50)) break;
                const BlowTexts texts = BlowTextsOfCell(tests, numbers, r, 2);
                const double by = pushed[k];
                DrawBoxText(s, x1, x2, x, band.textLine - h + by, band.bottom + by,
                            band.bottom + by, flags, placement, -1, w, h, texts.PenetrationMm);
                if (by == 0) {
                    Ruled(s, x1, x2, band.bottom);
                } else {
                    DrawLeaderLine(s, x1, x2, band.bottom, band.bottom + by, band.bottom,
                                   kLeaderBend, s.Settings->RuledLineWidth);
                }
                break;
            }
            case 6:
                if (!at.here) break;
                DrawBlowsOverPenetration(s, pageTexts, x1, x2, flags, textLine,
                                         BlowTextsOfCell(tests, numbers, r, 2), true);
                break;
            default:
                break;
        }
    }
}

}  // namespace

void DrawSptDetailColumn(SheetState& s, int row, int mode, std::string_view lower,
                         std::string_view upper) {
    DrawSptDetails(s, row, mode, ReadCellNumber(lower), ReadCellNumber(upper));
}

void SptDetailPainter(SheetState& s, int row, int mode) {
    static const CellNumber kNoLowerBound = ReadCellNumber("-9999");
    static const CellNumber kNoUpperBound = ReadCellNumber("99999");
    DrawSptDetails(s, row, mode, mode <= 3 ? s.TitleNumber(100) : kNoLowerBound, kNoUpperBound);
}

void DrawMiniRamGraph(SheetState& s, int row, int) {
    DrawPenetrationGraph(s, row,
                         {&s.Tables->MiniRamTable, kMiniRamRows, kMiniRamFullScale,
                          kMiniRamReferenceCm, 4, 0});
}
