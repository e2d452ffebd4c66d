#include "common/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(Sign, Values) {
    EXPECT_EQ(Sign(0), 0);
    EXPECT_EQ(Sign(-7), -1);
    EXPECT_EQ(Sign(3), 1);
}

struct NumericCase {
    const char* text;
    int expected;
};

class IsNumericStartTest : public testing::TestWithParam<NumericCase> {};

TEST_P(IsNumericStartTest, ClassifiesFirstByte) {
    EXPECT_EQ(IsNumericStart(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, IsNumericStartTest,
                         testing::Values(NumericCase{"  12", 1}, NumericCase{"", -1},
                                         NumericCase{"   ", -1}, NumericCase{"-", 1},
                                         NumericCase{"!5", 0}, NumericCase{"１２", 0},
                                         NumericCase{"\t.5", 1}, NumericCase{"+abc", 1},
                                         NumericCase{"\r\n\v\f-1.5", 1},
                                         NumericCase{"　1", 0}));  // full-width blank is no space

struct CsvCase {
    const char* text;
    int field;
    int result;
    const char* out;
};

class GetCsvFieldTest : public testing::TestWithParam<CsvCase> {};

TEST_P(GetCsvFieldTest, SplitsLikeTheFiles) {
    const CsvCase& c = GetParam();
    std::string out = "stale";
    EXPECT_EQ(GetCsvField(out, c.text, c.field), c.result) << c.text << " field " << c.field;
    EXPECT_EQ(out, c.out) << c.text << " field " << c.field;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetCsvFieldTest,
    testing::Values(CsvCase{"\"a,b\",c", 1, 1, "a,b"}, CsvCase{"\"a,b\",c", 2, 1, "c"},
                    CsvCase{"\"x\"\"y\"z", 1, 1, "xyz"}, CsvCase{"a,b\nc,d", 2, 1, "b"},
                    CsvCase{"a,b\nc,d", 3, 0, ""}, CsvCase{"a,b\r\n", 2, 1, "b\r"},
                    CsvCase{"a,b", 0, 0, ""}, CsvCase{"a,b", -1, 0, ""}, CsvCase{"", 1, -1, ""},
                    CsvCase{"a,,b", 2, 1, ""}, CsvCase{",a", 1, 1, ""}, CsvCase{",a", 2, 1, "a"},
                    CsvCase{"a,b,", 2, 1, "b"}, CsvCase{"a,b,", 3, 0, ""},
                    // Trail bytes that look like ASCII delimiters never split a field.
                    CsvCase{"表,ソ", 1, 1, "表"}, CsvCase{"表,ソ", 2, 1, "ソ"},
                    CsvCase{"ｱｲ,ｳ", 2, 1, "ｳ"},
                    // A lead byte cut off from its trail byte does not swallow the
                    // delimiter behind it, and nothing behind a line feed is read.
                    CsvCase{"ab\x82,cd", 1, 1, "ab\x82"}, CsvCase{"ab\x82,cd", 2, 1, "cd"},
                    CsvCase{"\x82\ncd,e", 2, 0, ""}, CsvCase{"\"\x82\",x", 2, 1, "x"}));

TEST(GetCsvField, HasNoLengthLimit) {
    const std::string longField(100000, 'x');
    const std::string line = longField + ",tail";
    std::string out;
    EXPECT_EQ(GetCsvField(out, line, 1), 1);
    EXPECT_EQ(out, longField);
    EXPECT_EQ(GetCsvField(out, line, 2), 1);
    EXPECT_EQ(out, "tail");
}

TEST(NextCsvField, ReturnsConsumedBytes) {
    std::string out;
    EXPECT_EQ(NextCsvField(out, "ab,cd"), 3);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(NextCsvField(out, "cd"), 0);
    EXPECT_EQ(out, "cd");
}

TEST(FloorToStep, Cases) {
    EXPECT_EQ(FloorToStep(0.3, 1), 0);
    EXPECT_EQ(FloorToStep(2.9999999999, 1), 3);
    EXPECT_EQ(FloorToStep(-0.5, 1), -1);
    EXPECT_EQ(FloorToStep(25.0, 10), 20);
    EXPECT_EQ(FloorToStep(25.0, 0), 0);
}

// The whole-number form gives what the floating form gives, for every
// number around the pattern codes and at and past the ends of int.
TEST(WholeDigitGroup, IsDigitGroupOfTheNumber) {
    auto expectSame = [](long value) {
        for (int place : {1, 10, 100, 1000, 10000}) {
            ASSERT_EQ(WholeDigitGroup(value, place), DigitGroup(static_cast<double>(value), place))
                << value << " at " << place;
        }
    };
    for (long value = -250000; value <= 250000; ++value) expectSame(value);
    for (long step : {1L, 9L, 10L, 99999L, 100000L, 123457L}) {
        for (long value : {long{INT_MIN}, long{INT_MAX}}) {
            expectSame(value - step);
            expectSame(value + step);
        }
    }
    for (long value = INT_MIN; value < INT_MAX - 9876543L; value += 9876543L) expectSame(value);
    expectSame(LONG_MIN);
    expectSame(LONG_MAX);
}

TEST(DigitAtPlace, Cases) {
    EXPECT_EQ(DigitAtPlace(20153, 100), 100);
    EXPECT_EQ(DigitAtPlace(20153, 10), 50);
    EXPECT_EQ(DigitAtPlace(20153, 10000), 20000);
    EXPECT_EQ(DigitAtPlace(20153, 1), 3);
    EXPECT_EQ(DigitAtPlace(20153, 1000), 0);
    EXPECT_EQ(DigitAtPlace(20153, 5), 0);
    for (int place : {1, 10, 100, 1000, 10000}) {
        EXPECT_EQ(DigitAtPlace(0, place), 0);
        EXPECT_EQ(DigitAtPlace(100000, place), 0);
    }
}

TEST(DigitGroup, PatternCodeGroups) {
    EXPECT_EQ(DigitGroup(20100, 100), 100);
    EXPECT_EQ(DigitGroup(6430, 10), 30);
}

TEST(ReplaceAll, Cases) {
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("", "a", "b"), "");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("a,b,c", ",", ",,"), "a,,b,,c");
    // "\" (0x5C) is the trail byte of 表: only a real backslash is replaced.
    EXPECT_EQ(ReplaceAll("表\\", "\\", "/"), "表/");
    // "[" (0x5B) is the trail byte of ゼ (0x83 0x5B); "{" (0x7B) that of ボ.
    EXPECT_EQ(ReplaceAll("ゼ[ボ{", "[", "("), "ゼ(ボ{");
    EXPECT_EQ(ReplaceAll("ゼ[ボ{", "{", "("), "ゼ[ボ(");
}

struct MidCase {
    const char* text;
    int start;
    int count;
    int result;
    const char* out;
};

class MbcsMidTest : public testing::TestWithParam<MidCase> {};

TEST_P(MbcsMidTest, NeverSplitsACharacter) {
    const MidCase& c = GetParam();
    std::string out = "stale";
    EXPECT_EQ(MbcsMid(out, c.text, c.start, c.count), c.result);
    EXPECT_EQ(out, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MbcsMidTest,
    testing::Values(MidCase{"あいう", 2, 2, 0, "  "}, MidCase{"あいう", 3, 2, 0, "い"},
                    MidCase{"あいう", 7, 1, 1, ""}, MidCase{"あいう", 1, 0, 1, ""},
                    MidCase{"abc", 2, 5, 0, "bc"}, MidCase{"abc", 4, 1, 1, ""},
                    MidCase{"abc", 0, 2, 0, "ab"},     // a start below 1 counts as 1
                    MidCase{"abc", -5, 2, 0, "ab"},
                    MidCase{"ｱｲｳ", 2, 1, 0, "ｲ"},       // half-width katakana: one byte each
                    MidCase{"ab\x82", 3, 1, 0, " "},  // lone lead byte at the end
                    MidCase{"ab\x82", 1, 3, 0, "ab "}));

TEST(MbcsMid, ReachesAtMost201Bytes) {
    const std::string text(300, 'x');
    std::string out;
    EXPECT_EQ(MbcsMid(out, text, 1, 250), 0);
    EXPECT_EQ(out.size(), 200u);
    EXPECT_EQ(MbcsMid(out, text, 201, 1), 0);
    EXPECT_EQ(out, "x");  // byte 201 is kept by a range that ends one beyond 200
    EXPECT_EQ(MbcsMid(out, text, 250, 1), 0);
    EXPECT_EQ(out, "");
}

TEST(MbcsCharCount, Cases) {
    EXPECT_EQ(MbcsCharCount("aあb"), 3);
    EXPECT_EQ(MbcsCharCount("ｱｲｳ"), 3);
    EXPECT_EQ(MbcsCharCount("あ\x82"), 2);
    EXPECT_EQ(MbcsCharCount(""), 0);
}

// A value in a message: whole characters up to the limit, then "...".
TEST(TextForMessage, CutsAfterTheLimitInWholeCharacters) {
    EXPECT_EQ(TextForMessage(std::string(24, '9')), std::string(24, '9'));
    EXPECT_EQ(TextForMessage(std::string(25, '9')), std::string(24, '9') + "...");
    EXPECT_EQ(TextForMessage("表表表表", 3), "表表表...");
    EXPECT_EQ(TextForMessage(""), "");
}

TEST(MbcsMidChars, Cases) {
    EXPECT_EQ(MbcsMidChars("aあb", 2, 1), "あ");
    EXPECT_EQ(MbcsMidChars("aあb", 1, 10), "aあb");
    EXPECT_EQ(MbcsMidChars("aあb", 3, 0), "");
    EXPECT_EQ(MbcsMidChars("①Ⅰ表", 2, 2), "Ⅰ表");
}

TEST(TextBeforeAfter, Cases) {
    std::string out;
    EXPECT_EQ(TextBefore(out, "10.5m", "."), 3);
    EXPECT_EQ(out, "10");
    EXPECT_EQ(TextBefore(out, ".5", "."), 1);
    EXPECT_EQ(out, ".5");
    EXPECT_EQ(TextBefore(out, "abc", ","), 0);
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(TextAfter(out, "10.5m", "."), 3);
    EXPECT_EQ(out, "5m");
    EXPECT_EQ(TextAfter(out, "abc", ","), 0);
    EXPECT_EQ(out, "");
    // The trail byte 0x5C of 表 is not the delimiter "\".
    EXPECT_EQ(TextBefore(out, "表\\x", "\\"), 3);
    EXPECT_EQ(out, "表");
    EXPECT_EQ(TextAfter(out, "表x", "\\"), 0);
}

struct DecimalsCase {
    const char* text;
    int decimals;
    const char* expected;
};

class FormatDecimalsTest : public testing::TestWithParam<DecimalsCase> {};

TEST_P(FormatDecimalsTest, Formats) {
    EXPECT_EQ(FormatDecimals(GetParam().text, GetParam().decimals), GetParam().expected)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDecimalsTest,
    testing::Values(DecimalsCase{"1～3", 2, "1.00～3.00"}, DecimalsCase{"～3", 2, "～3.00"},
                    DecimalsCase{"1～", 2, "1.00～"}, DecimalsCase{"a～3", 2, "～3.00"},
                    DecimalsCase{"1～b", 2, "1.00～b"}, DecimalsCase{"5.5m", 2, "5.50"},
                    DecimalsCase{"abc", 2, "abc"}, DecimalsCase{"", 2, ""},
                    DecimalsCase{"1.234", 0, "1.234"}, DecimalsCase{"1.25", 1, "1.2"},
                    DecimalsCase{"2.5", 4, "2.5000"}, DecimalsCase{"2.5", 5, "2.5"}));

TEST(DegreesToRadians, Cases) {
    EXPECT_NEAR(DegreesToRadians(90), 1.570795, 1e-12);
    EXPECT_NEAR(DegreesToRadians(-90), 4.712385, 1e-12);
    EXPECT_DOUBLE_EQ(DegreesToRadians(-90), DegreesToRadians(270));
    EXPECT_DOUBLE_EQ(DegreesToRadians(360), 0.0);
    EXPECT_NEAR(DegreesToRadians(720.5), DegreesToRadians(0.5), 1e-12);
}

// A key matches only where a character starts: bytes of the key that stand
// across two characters (the trail byte of one and the lead byte of the
// next) are no match, also when a real match follows them.
TEST(MbcsFind, MatchesOnlyAtCharacterStarts) {
    // "ア" is 0x83 0x41 and "A" 0x41: in "アA" the bytes "A" stand at 1 and 2.
    struct Case {
        const char* text;
        const char* find;
        size_t from;
        size_t expected;
    } cases[] = {
        {"\x83\x41", "A", 0, std::string_view::npos},   // only inside a character
        {"\x83\x41" "A", "A", 0, 2},                    // after the character
        {"\x83\x41" "A", "\x41\x41", 0, std::string_view::npos},
        {"ab\x83\x41", "\x83\x41", 0, 2},
        {"ab\x83\x41", "\x83\x41", 3, std::string_view::npos},
        {"abc", "", 1, 1},
        {"abc", "c", 4, std::string_view::npos},
        {"abc", "x", 0, std::string_view::npos},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MbcsFind(c.text, c.find, c.from), c.expected) << c.text << " / " << c.find;
    }
}

// A file cut after the lead byte of a two-byte character, and only such a
// file, ends inside a character; trail bytes that are lead bytes too count
// as trail bytes.
TEST(EndsInsideACharacter, Cases) {
    EXPECT_FALSE(EndsInsideACharacter(""));
    EXPECT_FALSE(EndsInsideACharacter("表土\r\n"));
    EXPECT_FALSE(EndsInsideACharacter("a\r\n表"));
    EXPECT_TRUE(EndsInsideACharacter("a\r\n表\x93"));
    EXPECT_FALSE(EndsInsideACharacter("\x81\x81"));  // one character, its trail a lead byte
    EXPECT_TRUE(EndsInsideACharacter("\x81\x81\x81"));
    EXPECT_FALSE(EndsInsideACharacter("ｱ"));  // half-width kana: one byte
    EXPECT_TRUE(EndsInsideACharacter("\x82\r\n\x82"));
}
