#include "common/cp932.h"

#include <gtest/gtest.h>

// This file is compiled with CP932 literals; UTF-8 bytes are written as escapes.

TEST(Cp932, ExtensionCharactersRoundTrip) {
    // ① (NEC row 13) and Ⅰ, 髙 (IBM extension), ～ and the half-width ｱ.
    const std::string cp932 = "①Ⅰ表ｱ～髙";
    EXPECT_EQ(cp932, "\x87\x40\x87\x54\x95\x5C\xB1\x81\x60\xFB\xFC");
    const std::string utf8 = Cp932ToUtf8(cp932);
    EXPECT_EQ(utf8,
              "\xE2\x91\xA0\xE2\x85\xA0\xE8\xA1\xA8\xEF\xBD\xB1\xEF\xBD\x9E\xE9\xAB\x99");
    EXPECT_EQ(Utf8ToCp932(utf8), cp932);
}

TEST(Cp932, DamagedInputIsReplacedNotDropped) {
    EXPECT_EQ(Cp932ToUtf8("a\x82"), "a\xEF\xBF\xBD");  // lone lead byte at the end
    int replaced = 0;
    // U+00E9 (é) has no CP932 code; a stray 0xFF is no UTF-8.
    EXPECT_EQ(Utf8ToCp932("x\xC3\xA9y\xFFz", &replaced), "x〓y〓z");
    EXPECT_EQ(replaced, 2);
}

TEST(Cp932, AsciiIsUnchanged) {
    const std::string ascii = "C:\\data\\a~b,1.5\r\n";
    EXPECT_EQ(Cp932ToUtf8(ascii), ascii);
    EXPECT_EQ(Utf8ToCp932(ascii), ascii);
}
