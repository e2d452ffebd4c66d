#include "logstore/settinglines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct IntCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    std::string text;
    LineRead how;
    // 0 lets the number through as it is (12 stays 12); 1000 holds it on both sides, so -5000
    // gives -1000.
    int limit;
    int expected;
};

class SettingLineInt : public testing::TestWithParam<IntCase> {};

TEST_P(SettingLineInt, ReadsAsTheLineSays) {
    const IntCase& c = GetParam();
    const std::vector<std::string> lines = {"500", c.text};
    // No case that stores a value expects 7, so a 7 afterwards shows that the line was not read.
    int value = 7;
    SettingLinesReader(lines, c.limit)(1, value, c.how);
    EXPECT_EQ(value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingLineInt,
    testing::Values(IntCase{"Number", "12", LineRead::Value, 0, 12},
                    IntCase{"NumberWithText", " 3 mm", LineRead::Value, 0, 3},
                    IntCase{"TextIsZero", "abc", LineRead::Value, 0, 0},
                    IntCase{"EmptyIsZero", "", LineRead::Value, 0, 0},
                    IntCase{"TextIsOne", "abc", LineRead::OneWhenNotNumeric, 0, 1},
                    IntCase{"EmptyIsOne", "", LineRead::OneWhenNotNumeric, 0, 1},
                    IntCase{"NumberStays", "2", LineRead::OneWhenNotNumeric, 0, 2},
                    IntCase{"OnlyEmptyIsOne", "", LineRead::OneWhenEmpty, 0, 1},
                    IntCase{"TextIsStillZero", "abc", LineRead::OneWhenEmpty, 0, 0},
                    IntCase{"NeverRead", "5", LineRead::Never, 0, 7},
                    IntCase{"HeldToTheLimit", "99999999999", LineRead::Value, 1000, 1000},
                    IntCase{"NegativeHeld", "-5000", LineRead::Value, 1000, -1000}),
    [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

// Lines the file lacks leave the members alone; a text line is taken whole.
TEST(SettingLines, MissingLinesKeepTheirValues) {
    const std::vector<std::string> lines = {"500", "a, b ,c"};
    SettingLinesReader reader(lines);
    std::string text = "old";
    double number = 2.5;
    reader(1, text);
    reader(2, number);
    EXPECT_EQ(text, "a, b ,c");
    EXPECT_EQ(number, 2.5);
}

// What the writer writes, the reader reads back on the same lines; numbers
// are written in the form asked for, fixed lines as given.
TEST(SettingLines, WriterAndReaderMeetOnTheSameLines) {
    SettingLinesWriter shortest(6);
    shortest(1, 42);
    shortest(2, 1.25);
    shortest(3, std::string("text"));
    shortest.Set(5, "0");
    EXPECT_EQ(shortest.Text(), "500\r\n42\r\n1.25\r\ntext\r\n\r\n0\r\n");
    SettingLinesWriter fixed(3, 1);
    fixed(1, 1.5);
    fixed(2, 7.0);
    EXPECT_EQ(fixed.Text(), "500\r\n1.5\r\n7.0\r\n");
    const std::vector<std::string> lines = {"500", "42", "1.25", "text"};
    int i = 0;
    double d = 0;
    std::string s;
    SettingLinesReader reader(lines);
    reader(1, i);
    reader(2, d);
    reader(3, s);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(d, 1.25);
    EXPECT_EQ(s, "text");
}

}  // namespace
