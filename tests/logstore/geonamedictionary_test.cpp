/*
 * Checks how the text of a soil-name master becomes the numbered entries and group ranges of a
 * GeoNameDictionary. The loader tests write a small master to a temporary folder, load it into
 * pattern set 0 or 1 and read it back through GroupRange and Entry, while a RecordingSink collects
 * the messages. One load fills one set, so a test that needs both loads the same file twice. The
 * two text helpers are called directly, and the last test holds the shipped master to patterns
 * that a painter draws.
 */
#include "logstore/geonamedictionary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "tests/support/tempdir.h"

namespace {

// Three groups, a heading line before them that carries no names, an entry
// without patterns and a line after the end marker.
const char kSmallMaster[] =
    "ignored,x,1.0,1.0,\r\n"
    "[第1群 主名称], ,660,\r\n"
    "砂,S,1100.1,1203.2,\r\n"
    "粘土,C,600.2,601,\r\n"
    "名無し,N,,,\r\n"
    "[第2群 混じり]\r\n"
    "礫混じり,g,20.0,2.0,\r\n"
    "[第3群 質]\r\n"
    "シルト質,m,30.0,30.0,\r\n"
    "[第4群]\r\n"
    "余分,z,1.0,1.0,\r\n"
    "[終了]\r\n"
    "後,y,1.0,1.0,\r\n";

TEST(LoadGeoNameMaster, ReadsGroupsAndBothPatternSets) {
    TempDir dir;
    const auto path = dir.Write("WdtvKolv.mst", kSmallMaster);
    GeoNameDictionary d;
    RecordingSink sink;
    ASSERT_TRUE(LoadGeoNameMaster(d, path, 0, sink));
    ASSERT_TRUE(LoadGeoNameMaster(d, path, 1, sink));
    EXPECT_TRUE(sink.messages.empty());

    // Entry numbers run on through the groups and heading lines take none: 砂, 粘土 and 名無し are 1 to
    // 3, 礫混じり is 4 and シルト質 5. The names and ranges do not depend on the set.
    for (int set = 0; set <= 1; ++set) {
        EXPECT_EQ(d.GroupRange(set, 1).first, 1);
        EXPECT_EQ(d.GroupRange(set, 1).last, 3);
        EXPECT_EQ(d.GroupRange(set, 2).first, 4);
        EXPECT_EQ(d.GroupRange(set, 2).last, 4);
        EXPECT_EQ(d.GroupRange(set, 3).first, 5);
        EXPECT_EQ(d.GroupRange(set, 3).last, 5);
        EXPECT_EQ(d.Entry(set, 1).name, "砂");
        EXPECT_EQ(d.Entry(set, 1).symbol, "S");
    }
    // Set 0 reads field 3, set 1 field 4.
    EXPECT_EQ(d.Entry(0, 1).pattern, 1100);
    // "1100.1" is split at its point: 1100 is the pattern and the first decimal, 1, the class.
    EXPECT_EQ(d.Entry(0, 1).classDigit, 1);
    EXPECT_EQ(d.Entry(1, 1).pattern, 1203);
    EXPECT_EQ(d.Entry(1, 1).classDigit, 2);
    EXPECT_EQ(d.Entry(1, 2).pattern, 601);
    // "601" has no decimal, so the class is 0, although the same name has class 2 in set 0
    // ("600.2").
    EXPECT_EQ(d.Entry(1, 2).classDigit, 0);
    // No pattern: -1 and class 0.
    EXPECT_EQ(d.Entry(0, 3).pattern, -1);
    // The entry without a pattern still takes its number, which is why the first group ends at 3.
    EXPECT_EQ(d.Entry(0, 3).classDigit, 0);
    // The fourth group and everything after the end marker are not entries.
    EXPECT_EQ(d.Entry(0, 6).name, "");
}

TEST(LoadGeoNameMaster, KeepsAtMost256Names) {
    std::string master = "[第1群]\r\n";
    // 44 names more than fit: 257 to 300 are dropped, yet the load succeeds.
    for (int i = 1; i <= 300; ++i) master += "名" + std::to_string(i) + ",s,100.0,100.0,\r\n";
    master += "[第2群]\r\n礫混じり,g,2.0,2.0,\r\n[終了]\r\n";
    TempDir dir;
    GeoNameDictionary d;
    RecordingSink sink;
    ASSERT_TRUE(LoadGeoNameMaster(d, dir.Write("m.mst", master), 0, sink));
    EXPECT_EQ(d.GroupRange(0, 1).first, 1);
    EXPECT_EQ(d.GroupRange(0, 1).last, 256);
    EXPECT_EQ(d.Entry(0, 256).name, "名256");
    EXPECT_EQ(d.GroupRange(0, 2).first, 0);  // no room left: mixture words are never found
    // A group without entries has the range 0 to 0, as entries count from 1.
    EXPECT_EQ(d.GroupRange(0, 2).last, 0);
}

TEST(LoadGeoNameMaster, AMissingMasterEmptiesTheSetAndSaysSo) {
    TempDir dir;
    GeoNameDictionary d;
    RecordingSink sink;
    // The set is filled first, otherwise the empty ranges below would prove nothing.
    ASSERT_TRUE(LoadGeoNameMaster(d, dir.Write("m.mst", kSmallMaster), 0, sink));
    EXPECT_FALSE(LoadGeoNameMaster(d, dir.Path() / "none.mst", 0, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{32790});
    EXPECT_NE(sink.messages[0].argument.find("none.mst"), std::string::npos);
    EXPECT_EQ(d.GroupRange(0, 1).first, 0);
    EXPECT_EQ(d.GroupRange(0, 1).last, 0);
}

TEST(LoadGeoNameMaster, OtherSetsAreIgnored) {
    TempDir dir;
    GeoNameDictionary d;
    RecordingSink sink;
    // There are only the sets 0 and 1. Another number fails without a message, unlike a missing
    // file.
    EXPECT_FALSE(LoadGeoNameMaster(d, dir.Write("m.mst", kSmallMaster), 2, sink));
    EXPECT_EQ(d.GroupRange(0, 1).first, 0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(LoadGeoNameMaster, TheLastLineKeepsItsLastCharacter) {
    // A master whose last line has no line end loses nothing of it.
    TempDir dir;
    GeoNameDictionary d;
    RecordingSink sink;
    ASSERT_TRUE(LoadGeoNameMaster(d, dir.Write("m.mst", "[第1群]\r\n砂,S,200.1,200.1"), 1, sink));
    EXPECT_EQ(d.Entry(1, 1).pattern, 200);
    // Only the class shows a lost character: "200." would still give the pattern 200, but class 0.
    EXPECT_EQ(d.Entry(1, 1).classDigit, 1);
}

TEST(LoadGeoNameMaster, PatternNumbersBeyondIntAreHeldAtItsEnds) {
    // A layer's pattern adds up to three of them.
    TempDir dir;
    GeoNameDictionary d;
    RecordingSink sink;
    // Fields 3 and 4 have opposite signs, so that loading one file into both sets tries both ends
    // of int.
    const auto path = dir.Write(
        "m.mst", "[第1群]\r\n砂,S,99999999999999999999,-99999999999999999999,\r\n[終了]\r\n");
    ASSERT_TRUE(LoadGeoNameMaster(d, path, 0, sink));
    ASSERT_TRUE(LoadGeoNameMaster(d, path, 1, sink));
    EXPECT_EQ(d.Entry(0, 1).pattern, 2147483647);
    EXPECT_EQ(d.Entry(1, 1).pattern, -2147483648L);
}

TEST(PatternClassDigit, IsTheFirstDecimal) {
    EXPECT_EQ(PatternClassDigit("1203.2"), 2);
    EXPECT_EQ(PatternClassDigit("1203"), 0);
    EXPECT_EQ(PatternClassDigit(""), 0);
    EXPECT_EQ(PatternClassDigit("101.3"), 3);
    // An overflowing number and a NaN have no decimal to take, so they count as class 0.
    EXPECT_EQ(PatternClassDigit("1e999"), 0);
    EXPECT_EQ(PatternClassDigit("nan"), 0);
}

TEST(TextBeforeDelimiter, CutsBeforeTheFirstOccurrence) {
    std::string out = "old";
    // The result counts bytes: four characters of two bytes each stand before the delimiter, hence
    // 8.
    EXPECT_EQ(TextBeforeDelimiter(out, "砂岩泥岩互層", "互層"), 8);
    EXPECT_EQ(out, "砂岩泥岩");
    // A delimiter at the very start gives 0 and an empty text, which only the result tells apart
    // from a missing one (-1).
    EXPECT_EQ(TextBeforeDelimiter(out, "互層", "互層"), 0);
    EXPECT_EQ(out, "");
    // Filled again, so that the next call shows that the text is emptied also when nothing is
    // found.
    out = "old";
    EXPECT_EQ(TextBeforeDelimiter(out, "砂岩", "互層"), -1);
    EXPECT_EQ(out, "");
}

// The hundreds and thousands that have a vector painter; quality tens 10..50
// and mixture units 1..8 have one too.
const std::set<long> kPainterBases = {
    10,   20,   30,   40,   50,   100,  200,  300,  400,  500,  600,  700,  800,  900,  1100, 1200,
    1300, 1400, 1500, 1600, 1700, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900, 3000, 3100,
    3300, 3400, 3500, 3600, 3800, 4100, 4200, 4300, 4400, 4500, 4600, 4700, 4800, 4900, 5000, 5100,
    5200, 6100, 6200, 6300, 6400, 6800, 6900, 8100, 8200, 8300, 8400, 8500, 8600, 8700};

TEST(ShippedSoilNameMaster, LoadsWithAllThreeGroups) {
    GeoNameDictionary d;
    RecordingSink sink;
    const std::filesystem::path path =
        std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
    ASSERT_TRUE(LoadGeoNameMaster(d, path, 0, sink));
    ASSERT_TRUE(LoadGeoNameMaster(d, path, 1, sink));
    EXPECT_TRUE(sink.messages.empty());
    for (int set = 0; set <= 1; ++set) {
        for (int g = 1; g <= 3; ++g) {
            const GeoNameDictionary::Group range = d.GroupRange(set, g);
            // This must stop the test: an empty group's range of 0 to 0 would send the loop to
            // entry 0, which is no name.
            ASSERT_GT(range.first, 0) << "group " << g;
            for (int e = range.first; e <= range.last; ++e) {
                const GeoNameEntry& entry = d.Entry(set, e);
                // The editor's rules: mixture words count in units, quality
                // words in tens, main names in hundreds or are layer marks.
                // Each part must also be a pattern that a painter draws.
                const long p = entry.pattern;
                if (g == 2) {
                    EXPECT_TRUE(p >= 1 && p <= 8) << entry.name;
                } else if (g == 3) {
                    EXPECT_TRUE(p % 10 == 0 && p >= 10 && p <= 50) << entry.name;
                } else if (p >= 10000) {
                    EXPECT_LE(p, 10004) << entry.name;
                } else {
                    // A main pattern is taken apart by digits: 1234 would need painters for 1200
                    // and 30, and a unit of at most 8. A main name without a pattern (-1) fails
                    // here, since its base comes out as 0, which is not in the set.
                    EXPECT_EQ(kPainterBases.count(p - p % 100), 1u) << entry.name;
                    const long tens = p % 100 - p % 10;
                    EXPECT_TRUE(tens == 0 || kPainterBases.count(tens) == 1) << entry.name;
                    EXPECT_LE(p % 10, 8) << entry.name;
                }
                EXPECT_FALSE(entry.symbol.empty()) << entry.name;
            }
        }
    }
    // The topsoil and fill codes are all there.
    std::vector<long> marks;
    for (int e = d.GroupRange(0, 1).first; e <= d.GroupRange(0, 1).last; ++e) {
        if (d.Entry(0, e).pattern >= 10000) marks.push_back(d.Entry(0, e).pattern);
    }
    // Comparing the whole list also fixes the order of the marks in the master and lets each stand
    // there only once.
    EXPECT_EQ(marks, (std::vector<long>{10000, 10001, 10002, 10003, 10004}));
}

}  // namespace
