#include "common/numtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "common/text.h"

namespace {

void ExpectLocaleFree() {
    EXPECT_EQ(StrPrintf("%.2f", 1.5), "1.50");
    EXPECT_EQ(StrPrintf("%+.2f", -2.345), "-2.35");
    EXPECT_EQ(StrPrintf("%g", 0.5), "0.5");
    EXPECT_EQ(StrPrintf("%ld.%d", 120L, 3), "120.3");
    EXPECT_EQ(FormatFixed(12.345, 1), "12.3");
    EXPECT_EQ(FormatG(1e-5), "1e-05");
    EXPECT_DOUBLE_EQ(AtoF("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(AtoF("  -2.25m"), -2.25);
    EXPECT_EQ(AtoI(" 42abc"), 42);
    EXPECT_EQ(AtoI("abc"), 0);
    EXPECT_EQ(AtoI("99999999999"), 2147483647);
    EXPECT_EQ(StrToLAuto("0x808080"), 0x808080);
    EXPECT_EQ(FormatDecimals("1.5～2", 2), "1.50～2.00");
}

}  // namespace

TEST(NumText, FormatsAndParsesInTheCLocale) { ExpectLocaleFree(); }

// Qt sets the user's locale at start; a German locale must not turn "1.5"
// into "1,5" anywhere. This test fails, not skips, without the locale: the
// README's set-up generates it.
TEST(NumText, IgnoresAGermanLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing; run the README's set-up";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5");  // the locale is really in force
    ExpectLocaleFree();
    std::setlocale(LC_ALL, saved.c_str());
}

struct RangeCase {
    const char* text;
    double expected;
};

// Texts that strtod reads as no finite number, or as one beyond double, give
// the fallback; finite values are held to the range.
TEST(NumText, CheckedDoubleHoldsToTheRange) {
    const std::string thousandsOfDigits = std::string(4000, '9');
    const RangeCase cases[] = {
        {"12.5", 12.5},  {"-3", 0.0},      {"1e300", 100.0},  {"nan", -1.0},
        {"-nan", -1.0},  {"inf", -1.0},    {"+inf", -1.0},    {"1e999", -1.0},
        {"abc", 0.0},    {thousandsOfDigits.c_str(), -1.0},
    };
    for (const RangeCase& c : cases) {
        EXPECT_DOUBLE_EQ(AtoFInRange(c.text, 0.0, 100.0, -1.0), c.expected) << c.text;
    }
}

TEST(NumText, CheckedIntegersHoldToTheRange) {
    EXPECT_EQ(AtoIInRange("2147483648", 0, 50), 50);
    EXPECT_EQ(AtoIInRange("-99999999999999999999", -5, 5), -5);
    EXPECT_EQ(AtoIInRange("7", 0, 50), 7);
    EXPECT_EQ(AtoLInRange("9223372036854775808", 0, 1000), 1000);
    EXPECT_EQ(ClampToLong(1e300, -10, 10, 0), 10);
    EXPECT_EQ(ClampToLong(-1e300, -10, 10, 0), -10);
    EXPECT_EQ(ClampToLong(std::nan(""), -10, 10, 3), 3);
    EXPECT_EQ(ClampToLong(4.9, -10, 10, 0), 4);
}
