#include "logstore/foreignfields.h"

#include <gtest/gtest.h>

#include <string>

#include "logstore/logtables.h"

namespace {

struct BlankFieldCase {
    const char* text;
    int n;
    const char* field;
    int result;
};

TEST(SplitBlankField, ReadsRunsOfBlanksUpToALineFeed) {
    const BlankFieldCase cases[] = {
        {"1.50   砂   褐", 1, "1.50", 1},
        {"1.50   砂   褐", 2, "砂", 1},
        {"1.50   砂   褐", 3, "褐", 1},
        {"1.50   砂   褐", 4, "", 0},
        {"   lead", 1, "lead", 1},
        {"a\nb", 2, "", 0},
        {"a\tb", 1, "a\tb", 1},  // only blanks separate
        {"    ", 1, "", 0},
        {"", 1, "", -1},
        {"x", 0, "", 0},
    };
    for (const BlankFieldCase& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(SplitBlankField(out, c.text, c.n), c.result) << c.text << " #" << c.n;
        EXPECT_EQ(out, c.field) << c.text << " #" << c.n;
    }
}

TEST(ForeignConventions, MissingValuesAndTextFields) {
    const std::pair<const char*, const char*> minusOne[] = {
        {"-1", ""}, {"-1.0", ""}, {"-1abc", ""}, {"-10", "-10"}, {"-", "-"}, {"1", "1"},
        {"", ""},   {"5", "5"},
    };
    for (const auto& [text, expected] : minusOne) EXPECT_EQ(MinusOneToEmpty(text), expected) << text;

    const std::pair<const char*, const char*> text[] = {
        {"@", ""},         {"", ""},   {"@@", "@@"}, {"a_b_c", "a b c"},
        {"神_社", "神 社"},  // the trail byte of 神 is "_": only the real one becomes a blank
        {"-1", "-1"},
    };
    for (const auto& [in, expected] : text) EXPECT_EQ(FieldToText(in), expected) << in;
}

TEST(FormatBlowCount, AddsTheThreeStepsOfTenCentimetres) {
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        const char* expected;
    };
    const Case cases[] = {
        {"3", "4", "5", "12"},          // three full steps: blows alone
        {"5", "", "", " 5/10"},         // one step: two columns wide, then the penetration
        {"", "", "", ""},               // no step at all
        {"abc", "", "", ""},            // nothing that starts numerically
        {"30/7", "", "", "30/7"},
        {"10/", "5", "5", "20/20"},     // a penetration that is no number adds nothing
        {"500", "500", "1", "999"},     // held to 999
        {"-20", "1", "1", "-9"},        // and to -9
        {"3/5", "4/5", "5/5", "12/15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatBlowCount(c.a, c.b, c.c), c.expected) << c.a << "," << c.b << "," << c.c;
    }
    EXPECT_EQ(BlowsWithPenetration("30", "7"), "30/7");
    EXPECT_EQ(BlowsWithPenetration("3", "10"), "3");
    EXPECT_EQ(BlowsWithPenetration("-1", "-1"), "");
}

TEST(CountObservationRows, CountsRowsFromOneWhileTheFieldIsNumeric) {
    LogTables t;
    EXPECT_EQ(CountObservationRows(t, 1), 0);
    for (int r = 1; r <= 200; ++r) t.ObservationTable.At(r, 1) = "1.0";
    EXPECT_EQ(CountObservationRows(t, 1), 200);
    t.ObservationTable.At(3, 1) = "note";
    EXPECT_EQ(CountObservationRows(t, 1), 2);
    t.ObservationTable.At(1, 2) = "2.0";
    EXPECT_EQ(CountObservationRows(t, 2), 1);
}

struct SplitCase {
    const char* name;
    const char* first;
    const char* second;
    const char* separator;
    bool alternation;
};

TEST(SplitLayerName, UsesTheFirstSeparatorOfTheListOverWholeCharacters) {
    const SplitCase cases[] = {
        {"砂岩・泥岩互層", "砂岩", "泥岩", "・", true},
        {"砂(礫混じり)", "砂", "礫混じり", "(", false},  // ")" comes back behind the name
        {"砂（礫混じり）", "砂", "礫混じり", "（", false},
        {"砂岩（泥岩）･風化", "砂岩（泥岩）", "風化", "･", false},  // "･" before "（" in the list
        {"泥岩、砂岩", "泥岩", "砂岩", "、", false},
        {"砂岩･互層", "砂岩", "互層", "･", true},  // a name that begins with 互層 stays whole
        {"･砂", "･砂", "砂", "･", false},          // a leading separator keeps the name whole
        {"砂･", "砂", "", "", false},              // nothing behind the separator
        {"泥岩互層", "泥岩互層", "", "", false},
        {"磁鉄鉱", "磁鉄鉱", "", "", false},        // the trail byte of 磁 is that of "･"
        {"研究", "研究", "", "", false},            // the trail byte of 研 is that of "､"
        {"磁鉄鉱･研究", "磁鉄鉱", "研究", "･", false},
    };
    for (const SplitCase& c : cases) {
        RecordTable layers('A', 200, 14, 11);
        layers.At(1, 2) = c.name;
        EXPECT_EQ(SplitLayerName(layers, 1), c.alternation) << c.name;
        EXPECT_EQ(layers.At(1, 2), c.first) << c.name;
        EXPECT_EQ(layers.At(1, 3), c.second) << c.name;
        EXPECT_EQ(layers.At(1, 11), c.separator) << c.name;
    }
}

TEST(SplitElevationText, CutsAtTheFirstDigit) {
    const ElevationParts tp = SplitElevationText("T.P.12.50");
    EXPECT_EQ(tp.kind, "T.P.");
    EXPECT_EQ(tp.elevation, "12.50");
    EXPECT_TRUE(tp.hasDigit);
    const ElevationParts none = SplitElevationText("不明");
    EXPECT_EQ(none.kind, "不明");
    EXPECT_EQ(none.elevation, "");
    EXPECT_FALSE(none.hasDigit);
}

}  // namespace
