// Texts whole on one page: a text that a page's top or foot would cut stands
// whole on one of the two pages that meet there; a text in a depth interval
// in the part of its interval a page shows; a depth label on the side of
// its line that the page has room on.
#include "kolv/sheet/pagetexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/depthcompare.h"
#include "common/numtext.h"
#include "common/textplace.h"
#include "common/worldprimitives.h"
#include "kolv/sheet/casinginsitu.h"
#include "kolv/sheet/drillingcolumns.h"
#include "kolv/sheet/itemtext.h"
#include "kolv/sheet/observationcolumn.h"
#include "kolv/sheet/textcolumns.h"
#include "tests/kolv/sheet/sheettestutil.h"

namespace {

// Pages of 20 m, lines of 0.3 m (the font is as high as the character
// height): page 1 from 0 to 20 m, page 2 from 20 to 40 m.
struct TwoPages : SheetFixture {
    TwoPages() { device.SelectFont(FontSpec{30, 0, "font", false}); }

    // The cells of the texts that `paint` writes on the page from `top` and
    // that meet its data area.
    template <class Paint>
    std::vector<TextCell> OnPage(double top, Paint&& paint) {
        device.Clear();
        SetPage(top);
        ClipToWorldRect(device, s.Transform, 0, top, 100, top + settings.DepthPerPage);
        paint();
        device.ResetClip();
        return CellsMeeting(device.Records(), Py(top), Py(top + settings.DepthPerPage));
    }

    // Where the first cell of `cells` stands (m), or nothing; each cell whole
    // on the page from `top`.
    std::optional<double> Where(const std::vector<TextCell>& cells, double top) const {
        for (const TextCell& c : cells) {
            EXPECT_GE(c.top, Py(top) - 1) << c.text;
            EXPECT_LE(c.bottom, Py(top + settings.DepthPerPage) + 1) << c.text;
        }
        if (cells.empty()) return std::nullopt;
        return s.Transform.DeviceToDepth(cells.front().top);
    }

    // Where the first text that `paint` writes stands on each page: page 1
    // at `page1` (m) and page 2 at `page2`, or not on that page at all.
    template <class Paint>
    void ExpectOnPages(Paint&& paint, std::optional<double> page1, std::optional<double> page2) {
        const std::optional<double> on1 = Where(OnPage(0, paint), 0);
        const std::optional<double> on2 = Where(OnPage(20, paint), 20);
        ASSERT_EQ(on1.has_value(), page1.has_value());
        ASSERT_EQ(on2.has_value(), page2.has_value());
        if (on1) {
            EXPECT_NEAR(*on1, *page1, 0.011);
        }
        if (on2) {
            EXPECT_NEAR(*on2, *page2, 0.011);
        }
    }

    // Where the text that starts with `text` stands on the page from `top`
    // (m), -1 when the page does not show it.
    template <class Paint>
    double Find(double top, const char* text, Paint&& paint) {
        for (const TextCell& cell : OnPage(top, paint)) {
            if (cell.text.rfind(text, 0) == 0) return *Where({cell}, top);
        }
        return -1;
    }
};

// A text placed in an interval that runs over the break at 20 m, on each of
// the two pages: where it stands (the top of its first line), or nothing.
struct IntervalCase {
    const char* name;
    double top;
    double bottom;
    int code;
    const char* text;
    std::optional<double> page1;
    std::optional<double> page2;
    double movedDown = 0;  // m, by the page that takes it, from where it stands in the interval
};

class IntervalOverTheBreak : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalOverTheBreak, StandsWholeInThePartOfItsIntervalEachPageShows) {
    const IntervalCase& c = GetParam();
    TwoPages f;
    const int flags = TextAlignForPlacement(c.code, 0);
    const double x = PlaceInInterval(flags, 5, 25);
    std::vector<double> next;  // what the column reads from the placement, on each page
    auto paint = [&] {
        next.push_back(
            DrawBoxText(f.s, 5, 25, x, c.top, 0, c.bottom, flags, c.code, -1, 2.0, 0.3, c.text));
    };
    f.ExpectOnPages(paint, c.page1, c.page2);
    // The same on every page: what the placement in the whole interval
    // reads, and as much more as the page that takes the text moved it down,
    // so that the texts after it in its column follow it.
    ASSERT_EQ(next.size(), 2u);
    EXPECT_DOUBLE_EQ(next[0], next[1]);
    const MeasuringScope measuring(f.s);
    EXPECT_NEAR(
        next[0],
        PlaceBoxText(f.s, 5, 25, x, c.top, 0, c.bottom, flags, c.code, -1, 2.0, 0.3, c.text) +
            c.movedDown,
        0.011);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntervalOverTheBreak,
    ::testing::Values(
        // Centred at 20 m in a layer of 10 to 30 m: in the middle of each part.
        IntervalCase{"a_long_layer_on_both_pages", 10, 30, 5, "AB", 14.85, 24.85},
        // Written downwards, two lines, in the middle of each part.
        IntervalCase{"downwards_on_both_pages", 10, 30, 12, "AB", 14.7, 24.7},
        // Only the part above the break holds the line.
        IntervalCase{"only_the_part_above_holds_it", 19.55, 20.25, 5, "AB", 19.625, std::nullopt},
        // Hanging from the top of 19.8 m, most of it above the break: only
        // the part below holds it, so page 1 leaves it to page 2.
        IntervalCase{"only_the_part_below_holds_it", 19.8, 20.5, 7, "AB", std::nullopt, 20.0},
        // Neither part holds two lines: the page that holds most of them,
        // the text moved as little as it must: down from 19.81 m, and the
        // texts after it in its column follow it.
        IntervalCase{"neither_part_most_below", 19.75, 20.25, 12, "AB", std::nullopt, 20.0, 0.19},
        IntervalCase{"neither_part_most_above", 19.6, 20.1, 11, "AB", 19.4, std::nullopt},
        // Well inside a page, as placed, on that page only.
        IntervalCase{"inside_page_one", 15, 18, 5, "AB", 16.35, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A text standing on the line of its depth or hanging from it: where the
// break would cut it, on the page that holds its depth, on the side of its
// line that page has room on; as placed where that stands whole.
struct LabelCase {
    const char* name;
    double depth;
    int align;
    std::optional<double> page1;
    std::optional<double> page2;
};

class LabelOverTheBreak : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelOverTheBreak, TakesTheSideOfItsLineThePageHasRoomOn) {
    const LabelCase& c = GetParam();
    TwoPages f;
    auto paint = [&] {
        DrawBoxText(f.s, 5, 25, 5.2, c.depth, c.depth, c.depth, kAlignLeft, 0, c.align, 2.0, 0.3,
                    "20.10");
    };
    f.ExpectOnPages(paint, c.page1, c.page2);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelOverTheBreak,
    ::testing::Values(
        LabelCase{"standing_below_the_break_hangs", 20.1, kAlignBottom, std::nullopt, 20.1},
        LabelCase{"hanging_above_the_break_stands", 19.9, kAlignTop, 19.6, std::nullopt},
        LabelCase{"astride_the_break_hangs_below_it", 20.0, kAlignBaseline, std::nullopt, 20.0},
        LabelCase{"standing_on_the_break", 20.0, kAlignBottom, 19.7, std::nullopt},
        LabelCase{"hanging_from_the_break", 20.0, kAlignTop, std::nullopt, 20.0},
        // Above the page from the surface (a depth above the collar): it
        // hangs at the top of that page, also from well above it (a level
        // 1.5 m above the ground, more than two lines above the page).
        LabelCase{"above_the_first_page", -0.5, kAlignBottom, 0.0, std::nullopt},
        LabelCase{"far_above_the_first_page", -1.5, kAlignBottom, 0.0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Where pages overlap (18 m from one page's top to the next: page 2 from 18
// to 38 m), a text that the top of page 2 cuts is shown whole by page 1,
// and one that the foot of page 1 cuts by page 2: the page that would cut
// it leaves it out.
TEST(OverlappingPages, APageLeavesOutWhatTheOtherShowsWhole) {
    TwoPages f;
    f.settings.PageOverlap = 2;
    for (const auto& [depth, align, onPage] :
         {std::tuple{18.1, kAlignBottom, 1}, std::tuple{19.9, kAlignTop, 2}}) {
        SCOPED_TRACE(depth);
        auto paint = [&, depth = depth, align = align] {
            DrawBoxText(f.s, 5, 25, 5.2, depth, depth, depth, kAlignLeft, 0, align, 2.0, 0.3, "X");
        };
        EXPECT_EQ(f.Where(f.OnPage(0, paint), 0).has_value(), onPage == 1);
        EXPECT_EQ(f.Where(f.OnPage(18, paint), 18).has_value(), onPage == 2);
    }
}

// Colour tones wrapped from the top of their intervals, in a column of
// 8 mm: a two-line tone that neither page's part of its interval holds
// stands on the page that holds most of it, unless moving it there would run
// it into the tone above it; then it stands on the other page.
struct RoomCase {
    const char* name;
    std::vector<const char*> bottoms;  // of "aa" (one line), "bb" (one line), "cccc dddd"
    double page1;                      // where "cccc dddd" stands, < 0: not on page 1
    double page2;
    double pagesReach = 30;  // 19.95: page 1 is the last, no page follows it
};

class ToneOverTheBreak : public ::testing::TestWithParam<RoomCase> {};

TEST_P(ToneOverTheBreak, MovesOnlyWithinTheRoomItsNeighboursLeave) {
    const RoomCase& c = GetParam();
    TwoPages f;
    const int row = f.AddColumn(1015, 8, 21);
    RecordTable& layers = f.tables.LayerTable;
    const char* const tones[] = {"aa", "bb", "cccc dddd"};
    for (int r = 1; r <= 3; ++r) {
        layers.At(r, 1) = c.bottoms[r - 1];
        layers.At(r, 4) = tones[r - 1];
        layers.At(r, 7) = "32";
    }
    f.s.PagedDepth = c.pagesReach;
    auto paint = [&] { DrawColourToneColumn(f.s, row, 0); };
    EXPECT_NEAR(f.Find(0, "cccc", paint), c.page1, 0.011);
    EXPECT_NEAR(f.Find(20, "cccc", paint), c.page2, 0.011);
    // No tone over another: cells meet by the two rows a text may reach
    // into its neighbours' room at most, and the row its depth lands on.
    for (const double top : {0.0, 20.0}) {
        const std::vector<TextCell> cells = f.OnPage(top, paint);
        for (size_t i = 1; i < cells.size(); ++i) {
            EXPECT_LE(cells[i - 1].bottom, cells[i].top + 3)
                << cells[i - 1].text << " over " << cells[i].text << " on the page from " << top;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tones, ToneOverTheBreak,
                         ::testing::Values(
                             // "bb" at the top of 18.00..19.55, the tone from 19.55 to 20.15:
                             // room above it.
                             RoomCase{"room_above", {"18.00", "19.55", "20.10"}, 19.4, -1},
                             // "bb" fills 19.25..19.55: the tone goes down to the top of page 2.
                             RoomCase{"no_room_above", {"19.25", "19.55", "20.10"}, -1, 20.0},
                             // Two rows past the foot: up by them against "bb", whose cell it then
                             // meets by those rows (its depths land on whole rows).
                             RoomCase{
                                 "a_hair_past_the_foot", {"19.12", "19.42", "20.02"}, 19.4, -1},
                             // No page follows page 1: the tone stands on it, ending on its
                             // foot, whether "bb" leaves it the room or, moving up, makes it.
                             RoomCase{"room_above_no_page_below",
                                      {"18.00", "19.55", "20.10"},
                                      19.4,
                                      -1,
                                      19.95},
                             RoomCase{"no_room_above_no_page_below",
                                      {"19.25", "19.55", "20.10"},
                                      19.4,
                                      -1,
                                      19.95}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where pages overlap (18 m a step), the paging's step puts a foot at 2 m,
// inside the page from the surface: the foot of a page above the surface,
// which does not exist. Tones pushed down past it from the surface and a
// note over it stand as they do where pages do not overlap: one below the
// other, the note at its depth; and where the last tone runs past the log's
// last depth (2.60 m), the tones make room for it up to the page's top.
TEST(OverlappingPages, TextsNearTheSurfaceStandAsWithoutOverlap) {
    for (const auto& [last, tone] : {std::pair{"10.00", "mm"}, std::pair{"2.60", "mm nn"}}) {
        SCOPED_TRACE(last);
        std::vector<std::vector<std::pair<std::string, double>>> shown;
        for (const int overlap : {0, 2}) {
            TwoPages f;
            f.settings.PageOverlap = overlap;
            const int tones = f.AddColumn(1015, 8, 21);
            const int notes = f.AddColumn(1024, 40);
            const char* const bottoms[] = {"0.50", "1.00", "1.50", "2.00", last};
            const char* const texts[] = {"aa bb cc", "dd ee ff", "gg hh ii", "jj kk ll", tone};
            for (int r = 1; r <= 5; ++r) {
                f.tables.LayerTable.At(r, 1) = bottoms[r - 1];
                f.tables.LayerTable.At(r, 4) = texts[r - 1];
                f.tables.LayerTable.At(r, 7) = "32";
            }
            f.s.DeepestDepth = AtoF(last);
            RecordTable& note = f.tables.ObservationTable;
            note.At(1, 1) = "1.90";
            note.At(1, 2) = "3.00";
            note.At(1, 4) = "first\r\nsecond";
            note.At(1, 5) = "0";
            const std::vector<TextCell> cells = f.OnPage(0, [&] {
                DrawColourToneColumn(f.s, tones, 0);
                DrawObservationColumn(f.s, notes, 0);
            });
            shown.emplace_back();
            for (const TextCell& c : cells) {
                shown.back().emplace_back(c.text, f.s.Transform.DeviceToDepth(c.top));
            }
        }
        ASSERT_GE(shown[0].size(), 11u);
        ASSERT_EQ(shown[1].size(), shown[0].size());
        for (size_t i = 0; i < shown[0].size(); ++i) {
            EXPECT_EQ(shown[1][i].first, shown[0][i].first);
            EXPECT_NEAR(shown[1][i].second, shown[0][i].second, 0.011) << shown[0][i].first;
        }
        // Where pages do not overlap: the first tone from the surface, the
        // note at its depth.
        EXPECT_NEAR(shown[0][0].second, 0.01, 0.011);
        EXPECT_NEAR(shown[0][shown[0].size() - 2].second, 1.91, 0.011);  // "first"
    }
}

// Observation notes follow each other down the column. A note that the
// break would cut moves whole to one page, up where most of it stands above
// the break and the note above leaves it room, else down; the notes after
// it follow it, and its underline bends down to where it ends where it ends
// below its bottom depth.
struct NoteCase {
    const char* name;
    const char* above;  // bottom depth of a one-line note from 19.00 m, or none
    const char* top;
    double page1;  // where the note's first line stands, < 0: not on page 1
    double page2;
    double next;       // where the next note starts
    double underline;  // where the underline runs between the column's edges
};

class NoteOverTheBreak : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteOverTheBreak, MovesWholeAndTheNotesAfterItFollow) {
    const NoteCase& c = GetParam();
    TwoPages f;
    const int row = f.AddColumn(1024, 40);
    RecordTable& notes = f.tables.ObservationTable;
    int r = 0;
    auto note = [&](const char* top, const char* bottom, const char* text, const char* line) {
        ++r;
        notes.At(r, 1) = top;
        notes.At(r, 2) = bottom;
        notes.At(r, 4) = text;
        notes.At(r, 5) = line;
    };
    if (c.above) note("19.00", c.above, "above", "0");
    note(c.top, "20.10", "first line\r\nsecond line", "1");
    note("20.20", "22.00", "next note", "0");
    auto paint = [&] { DrawObservationColumn(f.s, row, 0); };
    EXPECT_NEAR(f.Find(0, "first", paint), c.page1, 0.011);
    EXPECT_NEAR(f.Find(20, "first", paint), c.page2, 0.011);
    EXPECT_NEAR(f.Find(20, "next", paint), c.next, 0.011);
    const bool bent = !SameDepth(c.underline, 20.1);
    EXPECT_EQ(f.CountLines(f.Px(bent ? 6 : 5), f.Py(c.underline), f.Px(bent ? 44 : 45),
                           f.Py(c.underline)),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, NoteOverTheBreak,
    ::testing::Values(NoteCase{"most_above_the_break", nullptr, "19.60", 19.4, -1, 20.2, 20.1},
                      NoteCase{"most_above_but_no_room", "19.50", "19.60", -1, 20.0, 20.63, 20.6},
                      NoteCase{"most_below_the_break", nullptr, "19.80", -1, 20.0, 20.63, 20.6}),
    [](const auto& info) { return std::string(info.param.name); });

// The last printed page has no page after it: a text its foot would cut
// stands on it, ending on the foot, where the rule would otherwise give it to
// the page below, as it still does when a page follows (the pages reaching
// 30 m). Page 1 is the last where the pages reach 19.95 m.
struct LastFootCase {
    const char* name;
    double pagesReach;
    std::optional<double> page1;  // where the text's first line stands
    std::optional<double> page2;
};

class TextAtTheLastFoot : public ::testing::TestWithParam<LastFootCase> {};

TEST_P(TextAtTheLastFoot, StandsOnAPrintedPage) {
    const LastFootCase& c = GetParam();
    // A wrapped text hanging from 19.85 m, two lines, most of it below the
    // foot; a text of its own hanging from 19.95 m; an in-situ test's note
    // from 19.90 to 19.95 m, written from its top.
    struct Text {
        const char* name;
        std::function<void(TwoPages&)> paint;
    };
    const Text texts[] = {
        {"wrapped",
         [](TwoPages& f) {
             DrawBoxText(f.s, 5, 9, 5.2, 19.85, 0, 19.9, kAlignLeft, 21, -1, 2.0, 0.3, "AB CD");
         }},
        {"own",
         [](TwoPages& f) {
             f.device.SetTextAlign(kAlignLeft | kAlignTop);
             WorldTextOnPage(f.s, 5.2, 19.95, "EF");
         }},
        {"insitu",
         [](TwoPages& f) {
             const int row = f.AddColumn(3204, 20, 21);
             f.tables.InsituTestTable.At(1, 1) = "19.90";
             f.tables.InsituTestTable.At(1, 2) = "19.95";
             f.tables.InsituTestTable.At(1, 3) = "GH";
             DrawInsituColumn(f.s, row, 1);
         }},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        TwoPages f;
        f.s.PagedDepth = c.pagesReach;
        const double firstLine = std::string(t.name) == "wrapped" ? 19.4 : 19.7;
        const std::optional<double> page1 = c.page1 ? std::optional(firstLine) : std::nullopt;
        f.ExpectOnPages([&] { t.paint(f); }, page1, c.page2);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, TextAtTheLastFoot,
                         ::testing::Values(LastFootCase{"page_one_is_the_last", 19.95, 19.4,
                                                        std::nullopt},
                                           LastFootCase{"a_page_follows", 30.0, std::nullopt,
                                                        20.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A note taller than a page (80 lines of 0.3 m from 0.40 m) goes on from
// the top of the next page where a page's foot would cut one of its lines:
// each line stands whole on exactly one page, in order, none lost.
TEST(PageTexts, ANoteTallerThanAPageIsCutBetweenItsLines) {
    TwoPages f;
    const int row = f.AddColumn(1024, 40);
    std::string note;
    for (int k = 0; k < 80; ++k) note += "L" + std::to_string(k) + "\r\n";
    f.tables.ObservationTable.At(1, 1) = "0.40";
    f.tables.ObservationTable.At(1, 2) = "30.00";
    f.tables.ObservationTable.At(1, 4) = note;
    f.tables.ObservationTable.At(1, 5) = "0";
    auto paint = [&] { DrawObservationColumn(f.s, row, 0); };
    std::vector<std::string> shown;
    std::vector<double> tops;
    for (const double top : {0.0, 20.0}) {
        for (const TextCell& cell : f.OnPage(top, paint)) {
            shown.push_back(cell.text);
            tops.push_back(*f.Where({cell}, top));
        }
    }
    ASSERT_EQ(shown.size(), 80u);
    for (int k = 0; k < 80; ++k) EXPECT_EQ(shown[k], "L" + std::to_string(k));
    // The 66th line would stand from 0.40 + 65 x 0.3 = 19.90 m, across the
    // foot: it starts page 2, and the lines after it keep their pitch.
    EXPECT_NEAR(tops[64], 19.6, 0.011);
    EXPECT_NEAR(tops[65], 20.0, 0.011);
    EXPECT_NEAR(tops[79], 24.2, 0.011);
}

// On a device whose rows do not fall on whole centimetres (0.973 rows a
// centimetre), the two pages that meet at the break decide alike for texts
// at every depth around it: each text stands whole on exactly one of them,
// a label as well as a text of its own; none is lost and none shown twice.
TEST(PageTexts, BothPagesDecideAlikeWhereverTheRowsFall) {
    TwoPages f;
    f.s.Transform.VerticalFactor = 97.3;
    auto pagesShowing = [&](const auto& paint) {
        int pages = 0;
        for (const double top : {0.0, 20.0}) {
            for (const TextCell& c : f.OnPage(top, paint)) {
                EXPECT_GE(c.top, f.Py(top) - 1) << c.text << " cut by the top";
                EXPECT_LE(c.bottom, f.Py(top + 20) + 1) << c.text << " cut by the foot";
                ++pages;
            }
        }
        return pages;
    };
    for (int k = 0; k <= 100; ++k) {
        const double d = 19.4 + 0.012 * k;
        SCOPED_TRACE(d);
        for (const int align : {kAlignTop, kAlignBottom, kAlignBaseline}) {
            EXPECT_EQ(pagesShowing([&] {
                          DrawBoxText(f.s, 5, 25, 5.2, d, d, d, kAlignLeft, 0, align, 2.0, 0.3,
                                      "L");
                      }),
                      1)
                << "label aligned " << align;
        }
        EXPECT_EQ(pagesShowing([&] { WorldTextOnPage(f.s, 5.2, d, "T"); }), 1);
    }
}

// A text taller than a page cannot stand whole on any: each page shows it
// where it stands, the part of it that page holds.
TEST(PageTexts, ATextTallerThanAPageStandsWhereItIsOnEachPage) {
    TwoPages f;
    f.settings.DepthPerPage = 1;
    // Five words, each on a line of its own, from 0.50 to 2.00 m.
    auto paint = [&] {
        DrawBoxText(f.s, 5, 8, 5.2, 0.5, 0, 0.6, kAlignLeft, 21, -1, 2.0, 0.3, "aa bb cc dd ee");
    };
    for (const double top : {0.0, 1.0}) {
        SCOPED_TRACE(top);
        f.OnPage(top, paint);
        const std::vector<TextCell> lines = TextCells(f.device.Records());
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_NEAR(lines.front().top, f.Py(0.5), 1);  // a text in a box stands a row inside
    }
}

// Texts that columns write at depths of their own: a drilling date, the
// month over the day standing on the date's depth, moves whole onto the page
// that holds most of it; the plain-pipe text of a casing section over the
// break stands in the middle of each page's part of the section.
TEST(PageTexts, ADrillingDateMovesWholeOntoOnePage) {
    TwoPages f;
    const int row = f.AddColumn(3801, 10, 1);
    f.settings.DrillingDateFormat = 1;
    f.tables.DrillingTable.At(1, 1) = "20.10";
    f.tables.DrillingTable.At(1, 2) = "4/12";
    auto paint = [&] { DrawDrillingColumn(f.s, row, 1); };
    // 19.50 to 20.10 as it stands: up by 0.10 m.
    EXPECT_NEAR(f.Find(0, "4", paint), 19.4, 0.011);
    EXPECT_NEAR(f.Find(0, "12", paint), 19.7, 0.011);
    EXPECT_EQ(f.Find(20, "4", paint), -1);
    EXPECT_EQ(f.Find(20, "12", paint), -1);
}

TEST(PageTexts, APlainPipeSectionOverTheBreakHasItsTextOnBothPages) {
    TwoPages f;
    const int row = f.AddColumn(2052, 10);
    f.tables.TitleItems.at(101) = "1";
    f.tables.CasingTable.At(1, 1) = "19.00";
    f.tables.CasingTable.At(1, 2) = "その他";
    f.tables.CasingTable.At(2, 1) = "21.00";
    f.tables.CasingTable.At(2, 2) = "無孔区間";
    auto paint = [&] { DrawCasingColumn(f.s, row, 0); };
    EXPECT_NEAR(f.Find(0, "無孔", paint), 19.35, 0.011);
    EXPECT_NEAR(f.Find(20, "無孔", paint), 20.35, 0.011);
}

// A screen that shows part of a page shows there what the page shows: a
// layer's tone placed in the part of its layer on this page stands in sight
// of a window that does not reach the break where the tone would stand.
TEST(PageTextsOnAScreen, AWindowShowsATextPlacedInThePartOfItsInterval) {
    TwoPages f;
    const int row = f.AddColumn(1015, 20, 5);
    f.tables.LayerTable.At(1, 1) = "10.00";
    f.tables.LayerTable.At(1, 4) = "aa";
    f.tables.LayerTable.At(2, 1) = "30.00";
    f.tables.LayerTable.At(2, 4) = "bb";
    ClipToWorldRect(f.device, f.s.Transform, 0, 0, 100, 20);
    const WindowDrawing drawing =
        DrawWholeAndInWindow(f, f.Py(13), f.Py(17), [&] { DrawColourToneColumn(f.s, row, 0); });
    ExpectWindowShowsWhatTheSheetShows(drawing);
    EXPECT_EQ(CellsMeeting(drawing.shown, f.Py(13), f.Py(17)).size(), 1u);
}

}  // namespace
