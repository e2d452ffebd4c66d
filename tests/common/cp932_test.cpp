#include "common/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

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

namespace {

// iconv's own conversion of UTF-8 text to CP932, each character it cannot
// convert written as 〓: what Utf8ToCp932 must give, character for character.
std::string ConvertedByIconv(const std::string& utf8, int& replaced) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out;
    replaced = 0;
    char* src = const_cast<char*>(utf8.data());
    size_t left = utf8.size();
    while (left > 0) {
        char buffer[4096];
        char* dst = buffer;
        size_t room = sizeof buffer;
        const size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc == static_cast<size_t>(-1) && errno == EILSEQ) {
            const auto lead = static_cast<unsigned char>(*src);
            const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            src += n;
            left -= n;
            out.append("\x81\xAC");
            ++replaced;
        }
    }
    iconv_close(cd);
    return out;
}

void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | cp >> 6));
    } else {
        out.push_back(static_cast<char>(0xE0 | cp >> 12));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

}  // namespace

// Every character of the BMP, met for the first time and again, converts as
// iconv converts it, with the same count of characters that have no code.
TEST(Cp932, EveryBmpCharacterConvertsAsIconvConvertsIt) {
    std::string all = "a";
    for (unsigned cp = 0x80; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        AppendUtf8(all, cp);
        if (cp % 64 == 0) all.push_back('\n');
    }
    int expectedReplaced = 0;
    const std::string expected = ConvertedByIconv(all, expectedReplaced);
    ASSERT_GT(expectedReplaced, 1000);
    for (int pass = 0; pass < 2; ++pass) {
        int replaced = 0;
        EXPECT_EQ(Utf8ToCp932(all, &replaced), expected) << "pass " << pass;
        EXPECT_EQ(replaced, expectedReplaced) << "pass " << pass;
    }
    // A character beyond the BMP has no CP932 code either.
    int replaced = 0;
    EXPECT_EQ(Utf8ToCp932("\xE8\xA1\xA8\xF0\x9F\x98\x80x", &replaced), "\x95\x5C\x81\xACx");
    EXPECT_EQ(replaced, 1);
}

// The coding of a file read as CP932 text: UTF-8 only where the bytes are
// well-formed UTF-8 holding Japanese text (kana, kanji, CJK punctuation,
// full-width forms, a character beyond the BMP) or beginning with a byte
// order mark. CP932 text that is well-formed UTF-8 of other characters
// (half-width kana pairs as Greek or Arabic, a rare kanji before a sign as
// a character of another script), ASCII alone, overlong forms and
// surrogates are read as CP932.
struct CodingCase {
    const char* name;
    std::string bytes;
    TextCoding coding;
};

void PrintTo(const CodingCase& c, std::ostream* os) { *os << c.name; }

class TextCodingTest : public ::testing::TestWithParam<CodingCase> {};

TEST_P(TextCodingTest, TellsUtf8FromCp932) {
    EXPECT_EQ(TextCodingOf(GetParam().bytes), GetParam().coding);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCodingTest,
    ::testing::Values(
        CodingCase{"Empty", "", TextCoding::Cp932},
        CodingCase{"Ascii", "$$_KVQRN100\r\n1.00,a\r\n", TextCoding::Cp932},
        CodingCase{"Cp932Kanji", "1.00,表土\r\n", TextCoding::Cp932},
        // CP932 text that is well-formed UTF-8 of no Japanese character.
        CodingCase{"Cp932HalfWidthKanaAsArabic", "1.00,ﾚｷ\r\n", TextCoding::Cp932},
        CodingCase{"Cp932HalfWidthKanaAsGreek", "1.00,ﾎｱ,ﾏｻ,ﾊｲ\r\n", TextCoding::Cp932},
        CodingCase{"Cp932HalfWidthKanaBeforeASign", "ﾃ、ﾚ（", TextCoding::Cp932},
        CodingCase{"Cp932KanjiBeforeASignAsARadical", "篩、筐（", TextCoding::Cp932},
        CodingCase{"Cp932KanjiBeforeAKanaAsAnotherScript", "爛ｱ燿、", TextCoding::Cp932},
        CodingCase{"Cp932UserDefinedBeforeASign", "\xF1\x80÷", TextCoding::Cp932},
        // Half-width kana paired as UTF-8 and one more at the end: the
        // last is a whole kana, not a character cut short.
        CodingCase{"Cp932HalfWidthKanaPairsThenOneAtTheEnd", "ﾎｱﾚ", TextCoding::Cp932},
        CodingCase{"Cp932CutAfterAsciiAndALead", "ab\xE8", TextCoding::Cp932},
        CodingCase{"Utf8Kanji", "1.00,\xE8\xA1\xA8\xE5\x9C\x9F\r\n", TextCoding::Utf8},
        CodingCase{"Utf8HalfWidthKana", "1.00,\xEF\xBE\x9A\xEF\xBD\xB7\r\n", TextCoding::Utf8},
        CodingCase{"Utf8CjkPunctuation", "\xE3\x80\x8C\xE3\x80\x8D", TextCoding::Utf8},
        CodingCase{"Utf8IdeographicSpace", "a\xE3\x80\x80" "b", TextCoding::Utf8},
        CodingCase{"Utf8KanjiOfExtensionA", "\xE4\xB6\xB5", TextCoding::Utf8},
        CodingCase{"Utf8CompatibilityKanji", "\xEF\xA8\x91", TextCoding::Utf8},
        CodingCase{"Utf8KanjiNearTheEndOfItsBlock", "\xE9\xBE\x8D", TextCoding::Utf8},
        // Japanese text beside characters that alone would be no evidence.
        CodingCase{"Utf8GreekThenKana", "\xCE\xB1\xE3\x81\x82", TextCoding::Utf8},
        CodingCase{"Utf8WithAMark", "\xEF\xBB\xBF$$_KVQRN100\r\n", TextCoding::Utf8},
        CodingCase{"Utf8BeyondTheBmp", "\xF0\x9F\x98\x80", TextCoding::Utf8},
        CodingCase{"Utf8KanjiBeyondTheBmp", "\xF0\xA0\xAE\xB7", TextCoding::Utf8},
        CodingCase{"Utf8CutInItsLastCharacter", "\xE8\xA1\xA8\xE5\x9C", TextCoding::Utf8CutShort},
        CodingCase{"Utf8CutShortThenMore", "\xE8\xA1\xA8\xE5\x9C" "a", TextCoding::Cp932},
        CodingCase{"Overlong", "\xC0\xAF\xE8\xA1\xA8", TextCoding::Cp932},
        CodingCase{"OverlongOfThreeBytes", "\xE0\x80\xAF\xE8\xA1\xA8", TextCoding::Cp932},
        CodingCase{"Surrogate", "\xED\xA0\x80", TextCoding::Cp932},
        CodingCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", TextCoding::Cp932}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8TextToCp932, DropsTheMarkAndRefusesACharacterWithoutACp932Form) {
    std::string out;
    EXPECT_TRUE(Utf8TextToCp932("\xEF\xBB\xBF\xE8\xA1\xA8\xE2\x91\xA0\r\n", out));
    EXPECT_EQ(out, "表①\r\n");
    size_t at = 0;
    // 〓 is a character of its own, not one put in the place of another.
    EXPECT_TRUE(Utf8TextToCp932("\xE3\x80\x93", out, &at));
    EXPECT_EQ(out, "〓");
    EXPECT_FALSE(Utf8TextToCp932("ab\r\n\xE8\xA1\xA8\xC3\xB1\xC3\xA9", out, &at));
    EXPECT_EQ(at, 7u);
    EXPECT_EQ(out, "");
}
