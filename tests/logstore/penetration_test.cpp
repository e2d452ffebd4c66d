/*
 * Checks how a text such as "50/15", blows before the slash and penetration after it, becomes a
 * blow count, a penetration and an N value. One table of texts runs through all three functions,
 * so their readings of a text must fit together. The plain tests at the end vary the limits and
 * defaults that the table holds fixed.
 */
#include "logstore/penetration.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SptCase {
    const char* name;
    const char* text;
    int blows;
    int penetration;
    double n;
};

class PenetrationTextTest : public testing::TestWithParam<SptCase> {};

TEST_P(PenetrationTextTest, ReadsBlowsPenetrationAndN) {
    const SptCase& c = GetParam();
    EXPECT_EQ(ParseBlowCount(c.text, 999), c.blows);
    EXPECT_EQ(ParsePenetration(c.text, 30), c.penetration);
    // N is blows * third argument / penetration; the second argument stands in for a penetration
    // the text lacks.
    EXPECT_NEAR(ComputeNValue(c.text, 30, 30), c.n, 1e-9);
}

// "50/12" gives 50 * 30 / 12 = 125; "500/1" would give 15000 but stops at 3999.99.
INSTANTIATE_TEST_SUITE_P(
    Texts, PenetrationTextTest,
    testing::Values(
        SptCase{"BareCount", "15", 15, 30, 15.0}, SptCase{"FifteenCm", "50/15", 50, 15, 100.0},
        SptCase{"TwelveCm", "50/12", 50, 12, 125.0}, SptCase{"Blanks", " 7 / 10", 7, 10, 21.0},
        SptCase{"ZeroPenetration", "50/0", 50, 0, 3999.99},
        SptCase{"NegativePenetration", "10/-5", 10, -5, 3999.99},
        SptCase{"AboveCeiling", "500/1", 500, 1, 3999.99},
        SptCase{"BlowCap", "1200", 999, 30, 999.0}, SptCase{"SlashFirst", "/10", 0, 10, 0.0},
        SptCase{"NotNumeric", "abc", 0, 30, 0.0}, SptCase{"EmptyAfterSlash", "10/", 10, 30, 10.0},
        SptCase{"UnitAfterSlash", "10/cm", 10, 30, 10.0},
        SptCase{"DecimalCount", "12.5/30", 12, 30, 12.0},
        SptCase{"PointPenetration", "10/.5", 10, 0, 3999.99},
        SptCase{"NotScaledToInteger", "10/7", 10, 7, 300.0 / 7.0}, SptCase{"Empty", "", 0, 30, 0.0},
        // The remark words are texts, not counts: the self-weight
        // word reads as no blows, so N is 0.
        SptCase{"SelfWeightWord", "自沈", 0, 30, 0.0},
        SptCase{"SelfWeightWithPenetration", "0/45", 0, 45, 0.0},
        SptCase{"RefusalWord", "貫入不能", 0, 30, 0.0}),
    [](const testing::TestParamInfo<SptCase>& info) { return std::string(info.param.name); });

TEST(ParseBlowCount, HonoursTheCallersMaximum) {
    // The maximum bounds the count from above only, so a negative count passes through unchanged.
    EXPECT_EQ(ParseBlowCount("60/20", 50), 50);
    EXPECT_EQ(ParseBlowCount("-3", 50), -3);
}

TEST(ComputeNValue, UsesTheGivenReferenceAndDefault) {
    // No penetration in the text, so 10 * 30 / 20 = 15.
    EXPECT_DOUBLE_EQ(ComputeNValue("10", 20, 30), 15.0);
    EXPECT_DOUBLE_EQ(ComputeNValue("10/10", 20, 60), 60.0);
}

}  // namespace
