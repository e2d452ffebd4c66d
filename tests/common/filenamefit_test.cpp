#include "common/filenamefit.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "tests/support/longnames.h"

namespace {

// A name and the room it must fit in, and what it keeps: its whole self
// where it fits, else a start of whole characters, the mark of the whole
// name and, where there is room for it, its extension.
struct FitCase {
    const char* name;
    std::string file;
    size_t room;
    std::string start;      // what is kept of its start
    std::string extension;  // kept after the mark
};

class FitFileNameTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitFileNameTest, KeepsWhatFitsOfTheName) {
    const FitCase& c = GetParam();
    const std::string fitted = FitFileName(c.file, c.room);
    EXPECT_LE(fitted.size(), c.room);
    if (c.file.size() <= c.room) {
        EXPECT_EQ(fitted, c.file);
        return;
    }
    ASSERT_EQ(fitted.size(), c.start.size() + 9 + c.extension.size()) << fitted;
    EXPECT_EQ(fitted.substr(0, c.start.size()), c.start);
    EXPECT_EQ(fitted[c.start.size()], '~');
    EXPECT_EQ(fitted.substr(c.start.size() + 1, 8).find_first_not_of("0123456789abcdef"),
              std::string::npos);
    EXPECT_EQ(fitted.substr(c.start.size() + 9), c.extension);
    if (c.file.find('\xE6') != std::string::npos) {
        EXPECT_EQ(TextCodingOf(fitted), TextCoding::Utf8) << fitted;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, FitFileNameTest,
    testing::Values(
        FitCase{"fits_exactly", std::string(241, 'k') + ".kvw", 245, "", ""},
        FitCase{"one_byte_too_long", std::string(242, 'k') + ".kvw", 245, std::string(232, 'k'),
                ".kvw"},
        // 241 - 9 - 4 = 228 bytes of start: 76 whole kanji, none cut.
        FitCase{"kanji_on_a_boundary", Pillars(82) + ".kvw", 241, Pillars(76), ".kvw"},
        // 229 bytes of start: the kanji cut at its first byte goes.
        FitCase{"kanji_cut_after_one_byte", Pillars(82) + ".kvw", 242, Pillars(76), ".kvw"},
        FitCase{"kanji_cut_after_two_bytes", Pillars(82) + ".kvw", 243, Pillars(76), ".kvw"},
        FitCase{"extension_too_long_to_keep", std::string(200, 'k') + "." + std::string(16, 'x'),
                100, std::string(91, 'k'), ""},
        FitCase{"extension_of_16_bytes_kept", std::string(200, 'k') + "." + std::string(15, 'x'),
                100, std::string(75, 'k'), "." + std::string(15, 'x')},
        FitCase{"room_for_the_mark_and_the_extension_alone", std::string(40, 'k') + ".kvw", 13, "",
                ".kvw"},
        FitCase{"no_room_for_the_extension", std::string(40, 'k') + ".kvw", 12, std::string(3, 'k'),
                ""},
        FitCase{"a_dot_at_its_start_is_no_extension", "." + std::string(40, 'k'), 20,
                "." + std::string(10, 'k'), ""}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Two names alike in all that is kept of them still give two names; the
// same name gives the same, so that a later save finds it.
TEST(FitFileName, TheMarkTellsNamesAlikeInTheirStartApart) {
    const std::string a = std::string(300, 'k') + "a.kvw";
    const std::string b = std::string(300, 'k') + "b.kvw";
    EXPECT_NE(FitFileName(a, 240), FitFileName(b, 240));
    EXPECT_EQ(FitFileName(a, 240), FitFileName(a, 240));
}

}  // namespace
