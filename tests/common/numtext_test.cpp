#include "common/numtext.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

// Fields are read in place for speed; they must still read as the C library
// reads them, prefix rules, rounding and all.
TEST(NumText, ReadsNumbersAsTheCLibraryDoes) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::vector<std::string> texts = {
        "",       "-",        ".",      "-.",       "+3",      " \t\r\n7.5", "-.5",
        "0x1A",   "-0x10",    "0X1p3",  "1e",       "1e+",     "1.5e3",      "-1.5E-3",
        "12abc",  "5.05m",    "-0",     "00012.50", "1e400",   "-1e400",     "1e-400",
        "4.9e-324", "2.675",  "0.1",    "9223372036854775807", "9223372036854775808",
        "-9223372036854775809", "inf",  "-nan",     "1.5\x81\x40", "\x82\x50",
        "99999999999999999999999.5",
    };
    // Depths, N-values and codes as the tables hold them, and digits beyond
    // what a double holds.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int whole = static_cast<int>(seed % 100000);
        const int decimals = static_cast<int>((seed >> 8) % 20);
        std::string t = (seed & 0x10000) ? "-" : "";
        t += std::to_string(whole);
        if (decimals > 0) {
            t += '.';
            for (int d = 0; d < decimals; ++d) t += static_cast<char>('0' + (seed >> (d % 24)) % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const double expectedF = strtod_l(t.c_str(), nullptr, c);
        const double gotF = AtoF(t);
        if (std::isnan(expectedF)) {
            EXPECT_TRUE(std::isnan(gotF)) << t;
        } else {
            EXPECT_EQ(gotF, expectedF) << t;  // the same double, bit for bit
            EXPECT_EQ(std::signbit(gotF), std::signbit(expectedF)) << t;
        }
        EXPECT_EQ(AtoL(t), strtol_l(t.c_str(), nullptr, 10, c)) << t;
    }
    freelocale(c);
}

TEST(FormatInt, WritesTheDecimalDigitsWithTheirSign) {
    const std::pair<long, const char*> cases[] = {
        {0, "0"}, {471, "471"}, {-1, "-1"}, {-2147483648L, "-2147483648"},
        {LONG_MAX, "9223372036854775807"}, {LONG_MIN, "-9223372036854775808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatInt(value), text) << value;
}

// Padded as "%*ld" pads: blanks before the sign, nothing cut from a longer number.
TEST(FormatInt, PadsToAWidthAsAFormattedPrintDoes) {
    const std::pair<long, int> cases[] = {{7, 3}, {-7, 3}, {42, 2}, {300, 2}, {-300, 4},
                                          {0, 0},  {LONG_MIN, 25}};
    for (const auto& [value, width] : cases) {
        EXPECT_EQ(FormatInt(value, width), StrPrintf("%*ld", width, value)) << value << " " << width;
    }
}
