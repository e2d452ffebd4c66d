/*
 * Checks how the written name of a layer becomes a pattern number, a class digit and a symbol. A
 * fixture loads a small master into both pattern sets; a table of cases then runs single names
 * through ComposeLayerName, and other tests call the matching and the compound guard on their own.
 * On layer tables, ComputeLayerPatterns rewrites the derived fields 12 to 14, while
 * CompleteLayerRow only supplies what is missing in fields 5 and 8. The last test composes names
 * with the shipped master, so that its data and the composing rules are tried together.
 */
#include "logstore/layernames.h"

#include <gtest/gtest.h>

#include <string>

#include "common/messagesink.h"
#include "logstore/logtables.h"
#include "tests/support/tempdir.h"

namespace {

// Set 0 and set 1 differ so that the tests see which one was used.
const char kMaster[] =
    "[第1群 主名称], ,660,\r\n"
    "砂,S,1100.1,1101.1,\r\n"
    "砂岩,Ss,1105.0,1106.0,\r\n"
    "泥岩,Ms,1310.0,1311.0,\r\n"
    "粘土,C,600.2,601.2,\r\n"
    "頁岩,Sh,4300.0,4300.0,\r\n"
    "砂質頁岩,Ssh,4600.0,4600.0,\r\n"
    "互層岩,Alt,700.0,700.0,\r\n"
    "盛土,B,10000.0,10000.0,\r\n"
    "無番号,N,,,\r\n"
    "[第2群 混じり]\r\n"
    "礫混じり,g,20.0,20.0,\r\n"
    "[第3群 質]\r\n"
    "シルト質,m,30.0,30.0,\r\n"
    "砂質,s,40.0,40.0,\r\n"
    "[終了]\r\n";

// Gives each test a dictionary of its own with the small master in both sets. A failed load in
// SetUp is fatal, so the test body does not run on an empty dictionary.
class LayerNamesTest : public testing::Test {
protected:
    void SetUp() override {
        const auto path = dir_.Write("WdtvKolv.mst", kMaster);
        RecordingSink sink;
        ASSERT_TRUE(LoadGeoNameMaster(dict_, path, 0, sink));
        ASSERT_TRUE(LoadGeoNameMaster(dict_, path, 1, sink));
    }
    TempDir dir_;
    GeoNameDictionary dict_;
};

// One layer name and what must come of it. The field name becomes part of the test's name, so it
// has to be unique and made of letters and digits.
struct ComposeCase {
    const char* name;
    const char* layerName;
    // The stored pattern, empty for none. Sign and decimals are dropped from the number it gives:
    // "-7.5" becomes 7.
    const char* patternText;
    long pattern;
    // Comes from the main name; an alternation combines both of its names, so 1 of 砂 and 2 of 粘土
    // give 3.
    int classDigit;
    // The main symbol comes first, then the quality's, then the mixture's: 礫混じりシルト質砂 gives "Smg".
    // A mixture word the dictionary lacks leaves a "-".
    const char* symbol;
};

// Joins the fixture to the parameter, so that a case can use both dict_ and GetParam.
class ComposeLayerNameTest : public LayerNamesTest,
                             public testing::WithParamInterface<ComposeCase> {};

TEST_P(ComposeLayerNameTest, ComposesPatternClassAndSymbol) {
    const ComposeCase& c = GetParam();
    const LayerPattern p = ComposeLayerName(dict_, c.layerName, c.patternText, 0);
    EXPECT_EQ(p.pattern, c.pattern);
    EXPECT_EQ(p.classDigit, c.classDigit);
    EXPECT_EQ(p.symbol, c.symbol);
}

// The parts of a name add up: 礫混じりシルト質砂 is 1100 + 20 + 30 = 1150. An alternation is 90000 plus the
// first name's pattern cut to hundreds plus the second's hundreds as a count: 砂岩 (1105) and 泥岩
// (1310) give 90000 + 1100 + 13. A layer mark takes no additions: 礫混じり盛土 stays 10000, and only its
// symbol grows. As the first name of an alternation a mark stands alone; as the second it adds
// nothing to the number.
INSTANTIATE_TEST_SUITE_P(
    Names, ComposeLayerNameTest,
    testing::Values(
        ComposeCase{"ExactName", "砂", "", 1100, 1, "S"},
        // An exact name answers at once, even holding "互層".
        ComposeCase{"ExactNameWithAlternationWord", "互層岩", "", 700, 0, "Alt"},
        ComposeCase{"ExactMarkName", "盛土", "", 10000, 0, "B"},
        ComposeCase{"ExactNameWithoutPattern", "無番号", "", 0, 0, "N"},
        ComposeCase{"AlternationWide", "砂岩・泥岩互層", "", 90000 + 1100 + 13, 0, "Ss/Ms"},
        ComposeCase{"AlternationNarrow", "砂岩･泥岩互層", "", 90000 + 1100 + 13, 0, "Ss/Ms"},
        ComposeCase{"AlternationClasses", "砂・粘土互層", "", 90000 + 1100 + 6, 3, "S/C"},
        ComposeCase{"AlternationOneClass", "砂岩・粘土互層", "", 90000 + 1100 + 6, 2, "Ss/C"},
        ComposeCase{"AlternationWithMark", "砂岩・盛土互層", "", 90000 + 1100, 0, "Ss/B"},
        ComposeCase{"AlternationMarkFirst", "盛土・砂岩互層", "", 10000, 0, "B/Ss"},
        ComposeCase{"AlternationSeparatorFirst", "・泥岩互層", "", 90000 + 1300 + 13, 0, "Ms/Ms"},
        ComposeCase{"AlternationNoSeparator", "砂岩泥岩互層", "", 90000, 0, ""},
        ComposeCase{"Mixture", "礫混じり砂", "", 1120, 1, "Sg"},
        ComposeCase{"MixtureShortForm", "礫混り砂", "", 1120, 1, "Sg"},
        ComposeCase{"UnknownMixture", "貝殻混じり砂", "", 1100, 1, "S-"},
        ComposeCase{"Quality", "シルト質砂", "", 1130, 1, "Sm"},
        ComposeCase{"MixtureAndQuality", "礫混じりシルト質砂", "", 1150, 1, "Smg"},
        ComposeCase{"MixtureOnMark", "礫混じり盛土", "", 10000, 0, "Bg"},
        ComposeCase{"QualityOnMark", "シルト質砂（盛土）", "", 10000, 0, "Bm"},
        ComposeCase{"LongestNameWins", "褐色砂岩", "", 1105, 0, "Ss"},
        ComposeCase{"UnknownName", "不明な土", "", 0, 0, ""},
        // The compound guard keeps 砂質 of 砂質頁岩 from being a quality word.
        ComposeCase{"CompoundExact", "砂質頁岩", "", 4600, 0, "Ssh"},
        ComposeCase{"CompoundInName", "褐色砂質頁岩", "", 4600, 0, "Ssh"},
        ComposeCase{"QualityBeforeCompound", "シルト質砂質頁岩", "", 4630, 0, "Sshm"},
        // A stored pattern overrides the number only.
        ComposeCase{"StoredPattern", "砂", "1200.1", 1200, 1, "S"},
        ComposeCase{"StoredPatternNegative", "砂", "-7.5", 7, 1, "S"},
        ComposeCase{"StoredPatternZero", "礫混じり砂", "0", 0, 1, "Sg"},
        ComposeCase{"StoredPatternNotNumeric", "砂", "abc", 1100, 1, "S"},
        // A damaged field: no number counts as none, a huge one is held.
        ComposeCase{"StoredPatternNan", "砂", "nan", 1100, 1, "S"},
        ComposeCase{"StoredPatternMinusNan", "砂", "-nan", 1100, 1, "S"},
        ComposeCase{"StoredPatternHuge", "砂", "-1e999", 2000000000, 1, "S"}),
    [](const testing::TestParamInfo<ComposeCase>& info) { return std::string(info.param.name); });

TEST_F(LayerNamesTest, TheSetChoosesThePatterns) {
    EXPECT_EQ(ComposeLayerName(dict_, "砂", "", 1).pattern, 1101);
    // Set 1 has 1106 and 1311 here, but an alternation keeps only the hundreds, so the sum equals
    // that of set 0.
    EXPECT_EQ(ComposeLayerName(dict_, "砂岩・泥岩互層", "", 1).pattern, 90000 + 1100 + 13);
}

TEST_F(LayerNamesTest, MatchLongestGeoNameGivesTheRest) {
    // Both 砂 and 砂岩 occur in this name; the longer one is taken and cut out, which leaves 褐色.
    const GeoNameMatch m = MatchLongestGeoName(dict_, "褐色砂岩", 0);
    EXPECT_EQ(m.pattern, 1105);
    EXPECT_EQ(m.symbol, "Ss");
    EXPECT_EQ(m.rest, "褐色");
    // Without a match the pattern is 0 and the whole text comes back as the rest.
    const GeoNameMatch none = MatchLongestGeoName(dict_, "褐色", 0);
    EXPECT_EQ(none.pattern, 0);
    EXPECT_EQ(none.rest, "褐色");
}

TEST_F(LayerNamesTest, NormalizeRockNameCutsBeforeTheCompound) {
    // 砂質頁岩 is itself an entry, so the name is cut before it and the symbol is that of the
    // compound.
    const RockNamePrefix p = NormalizeRockName(dict_, "褐色砂質頁岩", 0);
    EXPECT_EQ(p.prefix, "褐色");
    EXPECT_EQ(p.symbol, "Ssh");
    // 砂質土 is a compound the dictionary does not know: no guard.
    const RockNamePrefix q = NormalizeRockName(dict_, "砂質土", 0);
    EXPECT_EQ(q.prefix, "砂質土");
    EXPECT_EQ(q.symbol, "");
}

TEST_F(LayerNamesTest, ComputeLayerPatternsFillsTheDerivedFields) {
    LogTables t;
    RecordTable& a = t.LayerTable;
    a.At(1, 1) = "1.00";
    a.At(1, 2) = "礫混じり砂";
    a.At(1, 3) = "粘土";
    a.At(1, 5) = "9999.1";  // a stored pattern does not reach the derived fields
    a.At(2, 1) = "2.00";
    a.At(2, 3) = "砂岩";
    // Old derived values must go: this row has no first name, so fields 12 and 14 are emptied.
    a.At(2, 12) = "old";
    a.At(2, 14) = "old";
    a.At(3, 1) = "";  // ends the layers
    a.At(4, 1) = "4.00";
    a.At(4, 2) = "砂";
    ComputeLayerPatterns(t, dict_);
    // The number and the class are joined by a point. The values are those of set 0: 1100 + 20
    // with class 1, where set 1 would start from 1101.
    EXPECT_EQ(a.At(1, 12), "1120.1");
    EXPECT_EQ(a.At(1, 13), "600.2");
    EXPECT_EQ(a.At(1, 14), "Sg");
    EXPECT_EQ(a.At(2, 12), "");
    EXPECT_EQ(a.At(2, 13), "1105.0");
    // The symbol follows the first name only, so 砂岩 as the second name leaves it empty.
    EXPECT_EQ(a.At(2, 14), "");
    // Row 4 has a depth and a name, but the empty depth of row 3 ended the work before it.
    EXPECT_EQ(a.At(4, 12), "");
}

// A name met again, first or second, gets what it got the first time.
TEST_F(LayerNamesTest, ANameMetAgainGetsTheSamePatternAndSymbol) {
    LogTables t;
    RecordTable& a = t.LayerTable;
    // 砂 is met first as a first name and 粘土 as a second one; row 2 swaps them, so each name must
    // give the same in either place.
    const char* rows[][2] = {{"砂", "粘土"}, {"粘土", "砂"}, {"砂", ""}, {"", "粘土"}};
    for (int row = 1; row <= 4; ++row) {
        // Each row needs a depth, as an empty one would end the layers.
        a.At(row, 1) = std::to_string(row) + ".00";
        a.At(row, 2) = rows[row - 1][0];
        a.At(row, 3) = rows[row - 1][1];
    }
    ComputeLayerPatterns(t, dict_);
    const char* expected[][3] = {{"1100.1", "600.2", "S"},
                                 {"600.2", "1100.1", "C"},
                                 {"1100.1", "", "S"},
                                 {"", "600.2", ""}};
    for (int row = 1; row <= 4; ++row) {
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(a.At(row, 12 + f), expected[row - 1][f]) << row << "/" << 12 + f;
        }
    }
}

TEST_F(LayerNamesTest, ReadersCompleteMissingPatternAndSymbol) {
    LogTables t;
    RecordTable& a = t.LayerTable;
    // No depths are set: CompleteLayerRow works on the row it is given and does not need one.
    a.At(1, 2) = "砂";
    a.At(1, 5) = "1200.1";  // numeric: kept, yet the symbol is still supplied
    a.At(2, 2) = "シルト質砂";
    a.At(2, 8) = "X";  // an entered symbol stays
    a.At(3, 2) = "";
    a.At(3, 5) = "";
    const LayerNameComposer compose = StoredPatternComposer(dict_);
    for (int row = 1; row <= 3; ++row) CompleteLayerRow(a, row, compose);
    EXPECT_EQ(a.At(1, 5), "1200.1");
    EXPECT_EQ(a.At(1, 8), "S");
    // Set 1 gives 1101 for 砂 and 30 for シルト質, so 1131; set 0 would give 1130.
    EXPECT_EQ(a.At(2, 5), "1131.1");  // the bitmap set
    EXPECT_EQ(a.At(2, 8), "X");
    // A row without a name stays empty rather than getting a pattern of zero.
    EXPECT_EQ(a.At(3, 5), "");
    EXPECT_EQ(a.At(3, 8), "");
}

TEST(ShippedMasterNames, ALogFromNothingGetsSensibleNames) {
    GeoNameDictionary d;
    RecordingSink sink;
    const auto path = std::filesystem::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
    ASSERT_TRUE(LoadGeoNameMaster(d, path, 0, sink));
    struct Case {
        const char* name;
        long pattern;
        const char* symbol;
    } cases[] = {
        {"粘土", 600, "C"},
        {"砂", 200, "S"},
        {"礫混じり砂", 201, "S-G"},
        {"砂質粘土", 620, "CS"},
        {"礫まじり砂質粘土", 621, "CS-G"},
        {"シルト質砂", 230, "SM"},
        {"火山灰質粘性土", 1500, "V"},
        {"褐色有機質土", 800, "O"},
        {"花崗岩", 2100, "Gr"},
        {"砂岩・泥岩互層", 90000 + 1400 + 47, "Ss/Ms"},
        {"盛土", 10000, "B"},
        {"表土", 10002, "Ts"},
        {"シルト質砂（埋土）", 10001, "FM"},
        {"シルト混じり砂（埋土）", 10001, "F-M"},
    };
    // The shipped parts add up in the same way: 礫まじり砂質粘土 is 600 + 20 + 1 = 621. A name with 埋土 in
    // brackets takes that mark's 10001 whole, and its quality or mixture word shows only in the
    // symbol.
    for (const Case& c : cases) {
        const LayerPattern p = ComposeLayerName(d, c.name, "", 0);
        EXPECT_EQ(p.pattern, c.pattern) << c.name;
        EXPECT_EQ(p.symbol, c.symbol) << c.name;
    }
}

}  // namespace
