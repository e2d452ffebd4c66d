#include "kolsek/core/sectionruler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The borings of the bundled sample section: B-1 at 10 m from 512.35 m down
// 30 m, B-2 at 35 m from 509.80 m down 30 m, SW-1 at 60 m from 510.90 m down
// 6 m, between the rulers at 0 and 70 m.
BoringTable SampleBorings() {
    BoringTable b;
    const struct {
        int row;
        const char* distance;
        const char* log;
        const char* elevation;
        const char* depth;
    } rows[] = {{0, "0", "", "", ""},
                {1, "10.00", "sample.kvw", "512.35", "30.00"},
                {2, "35.00", "sample2.kvw", "509.80", "30.00"},
                {3, "60.00", "sample.sdw", "510.90", "6.00"},
                {4, "70.00", "", "", ""}};
    for (const auto& r : rows) {
        b.At(r.row, 1) = r.distance;
        b.At(r.row, 2) = r.log;
        b.At(r.row, 7) = r.elevation;
        b.At(r.row, 8) = r.depth;
    }
    return b;
}

// A ruler's ticks and elevation lines stop after 201 from its top; that is
// told only when a tick left out would stand by a boring (the borings span
// 512.35 m to 479.80 m), on both sides of each edge.
TEST(RulerStops, ToldWhenATickLeftOutStandsByABoring) {
    const struct {
        const char* name;
        int top, bottom, step;
        const char* told;  // the ticks' last elevation; null when not told
    } cases[] = {
        // The sample: ticks 512 to 312 of 512 to 0, the rest below the borings.
        {"the sample's ruler", 512, 0, 1, nullptr},
        {"a top typed a thousand times too high", 512000, 0, 1, "511800"},
        {"201 ticks, none left out", 200, 0, 1, nullptr},
        {"the first tick left out just below the borings", 680, 0, 1, nullptr},
        {"the first tick left out by the lowest bottom", 681, 0, 1, "481"},
        {"steps of 100: 400 left out, below the borings", 20500, 0, 100, nullptr},
        {"steps of 100: 500 left out, by the borings", 20600, 0, 100, "600"},
        {"steps of 100: 513 left out above the borings, 413 below", 20613, 0, 100, nullptr},
        {"no step", 512000, 0, 0, nullptr},
        {"a ruler that ends above the borings", 512000, 511000, 1, nullptr},
    };
    const BoringTable borings = SampleBorings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionSettingsLine line;
        line.RulerTop = c.top;
        line.RulerBottom = c.bottom;
        line.RulerStep = c.step;
        const std::string told = RulerStopsAboveBorings(line, borings);
        if (!c.told) {
            EXPECT_EQ(told, "");
            continue;
        }
        EXPECT_EQ(told, "標尺 " + std::to_string(c.top) + " m から " + std::to_string(c.bottom) +
                            " m まで " + std::to_string(c.step) + " m きざみ: 目盛りと標高線は " +
                            c.told + " m まで (柱状図は 512.35 m から 479.80 m)");
    }
}

// A boring's bottom at a whole metre is a place a tick stands by: B-2 drawn
// 29.80 m deep ends at 480.00 m, the first tick a ruler from 681 m leaves
// out; from 680 m the first left out is 479 m, below every boring. The
// bottom is the depth as the boring is drawn (BoringDepthAsDrawn): a depth
// typed 5000.00 and drawn 30.00 m deep sets no tick the ruler stops short of.
TEST(RulerStops, ABoringsBottomAsItIsDrawnStandsByTheTicks) {
    const struct {
        const char* name;
        int top;
        std::vector<double> drawn;  // depths as drawn, by row
        const char* typed;          // B-2's depth as its row holds it
        const char* told;           // the message after the ruler's values; null when not told
    } cases[] = {
        {"the first tick left out at the bottom", 681, {0, 30.00, 29.80, 6.00}, "29.80",
         "目盛りと標高線は 481 m まで (柱状図は 512.35 m から 480.00 m)"},
        {"the first tick left out below it", 680, {0, 30.00, 29.80, 6.00}, "29.80", nullptr},
        {"a depth typed 5000.00, drawn as its log reaches", 512, {0, 30.00, 30.00, 6.00},
         "5000.00", nullptr},
        {"the same depth drawn as typed", 512, {}, "5000.00",
         "目盛りと標高線は 312 m まで (柱状図は 512.35 m から -4490.20 m)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoringTable borings = SampleBorings();
        borings.At(2, 8) = c.typed;
        SectionSettingsLine line;
        line.RulerTop = c.top;
        line.RulerBottom = c.top == 512 ? -5000 : 0;
        line.RulerStep = 1;
        const std::string told = RulerStopsAboveBorings(line, borings, c.drawn);
        if (!c.told) {
            EXPECT_EQ(told, "");
            continue;
        }
        EXPECT_EQ(told.substr(told.find(": ") + 2), c.told);
    }
}

// Without a boring placed in the figure there is nothing the ticks could
// fail to reach: rulers alone, or a boring whose distance is beyond reason.
TEST(RulerStops, NotToldWithoutABoringInTheFigure) {
    SectionSettingsLine line;
    line.RulerTop = 512000;
    line.RulerBottom = 0;
    BoringTable rulers = SampleBorings();
    for (int row = 1; row <= 3; ++row) rulers.At(row, 2).clear();
    EXPECT_EQ(RulerStopsAboveBorings(line, rulers), "");
    BoringTable far = SampleBorings();
    for (int row = 2; row <= 3; ++row) far.At(row, 2).clear();
    far.At(1, 1) = "1e8";
    EXPECT_EQ(RulerStopsAboveBorings(line, far), "");
}

}  // namespace
