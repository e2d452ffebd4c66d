#include "common/numtext.h"

#include <gtest/gtest.h>

#include <clocale>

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
