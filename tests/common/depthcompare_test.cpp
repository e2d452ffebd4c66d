#include "common/depthcompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/numtext.h"

namespace {

// A difference of two depths as written in a file against a bound written the
// same way. Differences that are exact in decimal but not in binary must
// decide as exact arithmetic would, near the surface and deep down alike.
struct LengthCase {
    const char* top;
    const char* bottom;
    double bound;
    int expected;  // -1 shorter than the bound, 0 the same, 1 longer
};

class DepthLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(DepthLengths, DecideAsTheWrittenValues) {
    const LengthCase& c = GetParam();
    const double length = AtoF(c.bottom) - AtoF(c.top);
    EXPECT_EQ(SameDepth(length, c.bound), c.expected == 0);
    EXPECT_EQ(DepthLess(length, c.bound), c.expected < 0);
    EXPECT_EQ(DepthGreater(length, c.bound), c.expected > 0);
    EXPECT_EQ(DepthAtMost(length, c.bound), c.expected <= 0);
    EXPECT_EQ(DepthAtLeast(length, c.bound), c.expected >= 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, DepthLengths,
    ::testing::Values(
        // 4.4 - 4.0 is 0.40000000000000036 in binary, 1.4 - 1.0 is 0.39999999999999991
        LengthCase{"4.00", "4.40", 0.4, 0}, LengthCase{"1.00", "1.40", 0.4, 0},
        LengthCase{"0.00", "0.40", 0.4, 0}, LengthCase{"0.70", "0.80", 0.1, 0},
        LengthCase{"2.00", "2.60", 0.6, 0}, LengthCase{"12.30", "12.90", 0.6, 0},
        LengthCase{"99.55", "99.95", 0.4, 0}, LengthCase{"1234.56", "1234.96", 0.4, 0},
        LengthCase{"4.00", "4.41", 0.4, 1}, LengthCase{"4.00", "4.39", 0.4, -1},
        LengthCase{"1234.56", "1234.97", 0.4, 1}, LengthCase{"1234.56", "1234.95", 0.4, -1},
        // a thousandth, the finest a file writes, still decides
        LengthCase{"4.000", "4.401", 0.4, 1}, LengthCase{"4.000", "4.399", 0.4, -1},
        LengthCase{"-6.00", "0.00", 6.0, 0}, LengthCase{"5.00", "3.00", -2.0, 0}));

TEST(DepthCompare, NotANumberIsNeverDecidedEitherWay) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double other : {0.0, 0.4, -1.0}) {
        EXPECT_FALSE(SameDepth(nan, other));
        EXPECT_FALSE(DepthLess(nan, other));
        EXPECT_FALSE(DepthGreater(nan, other));
        EXPECT_FALSE(DepthAtMost(other, nan));
        EXPECT_FALSE(DepthAtLeast(other, nan));
    }
}

}  // namespace
