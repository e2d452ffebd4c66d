#include "resources/strings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "resources/stringtable.h"

namespace {

// The expected texts are written as UTF-8 (u8 literals keep UTF-8 whatever
// the execution character set), so each check proves that the table holds the
// CP932 bytes of exactly these characters.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST(StringTable, SortedByIdWithOneTextPerProgram) {
    for (int i = 0; i < kStringTableSize; ++i) {
        const StringEntry& e = kStringTable[i];
        EXPECT_NE(e.programs, 0u) << e.id;
        EXPECT_EQ(e.programs & ~kForAllPrograms, 0u) << e.id;
        EXPECT_NE(e.text[0], '\0') << e.id;
        if (i == 0) continue;
        const StringEntry& before = kStringTable[i - 1];
        EXPECT_LE(before.id, e.id) << "out of order at " << e.id;
        // Entries of one id may follow each other, but never for the same program.
        for (int j = i - 1; j >= 0 && kStringTable[j].id == e.id; --j) {
            EXPECT_EQ(kStringTable[j].programs & e.programs, 0u) << "duplicate id " << e.id;
        }
    }
}

struct TextCase {
    const char* name;
    int id;
    Program program;
    const char8_t* expected;
};

class StringTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(StringTextTest, GivesTheProgramsOwnText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(Cp932ToUtf8(StringText(c.id, c.program)), Utf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringTextTest,
    testing::Values(
        TextCase{"SaveFailed", 4005, Program::Kolv, u8"保存できませんでした"},
        TextCase{"SaveFailedKolsek", 4005, Program::Kolsek, u8"保存できませんでした"},
        TextCase{"WrongExtension", 4007, Program::Kolv, u8"標準の拡張子ではありません"},
        TextCase{"KolsekBadNumber", 4007, Program::Kolsek, u8"数値が異常です"},
        TextCase{"CannotOpenKeepsTrailingBlank", 32793, Program::Kolv,
                 u8"本柱状図では開けません. "},
        TextCase{"KolvDtd", 4010, Program::Kolv, u8"DTDバージョンが不明または未対応です."},
        TextCase{"KolsekFileMissing", 4010, Program::Kolsek, u8"ファイルが見つかりません\n( %1 )"},
        TextCase{"KolmarkPitch", 4010, Program::Kolmark, u8"ラベル間隔がラベル幅より狭いです%1"},
        TextCase{"KolmarkNoData", 903, Program::Kolmark, u8"データが無い、または不正です."},
        TextCase{"KolvNoData", 903, Program::Kolv, u8"データが無い、または異常・不正です."},
        TextCase{"KolsekIdle", 57345, Program::Kolsek, u8"矢印←→キーで改ページ"},
        TextCase{"KolmarkIdle", 57345, Program::Kolmark,
                 u8"PageUp(RollUp), PageDown(RollDown) または↑↓ｷｰで改ページ"},
        TextCase{"FullWidthBlankAtEnd", 1202, Program::Kolv, u8"保存しますか　"},
        TextCase{"KolvHasNoLabelText", 4008, Program::Kolv, u8""}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(StringText, WithoutProgramIsKolv) {
    EXPECT_EQ(StringText(4010), StringText(4010, Program::Kolv));
    EXPECT_EQ(StringText(32790), StringText(32790, Program::Kolv));
    EXPECT_NE(StringText(32790), StringText(32790, Program::Kolsek));
}

TEST(FormatMessage, PutsTheArgumentInPlace) {
    // "ソ" is 0x83 0x5C in CP932: its trail byte is a backslash.
    const std::string path = Utf8ToCp932(Utf8(u8R"(C:\ソフト\B-1.kvw)"));
    EXPECT_EQ(Cp932ToUtf8(FormatMessage(32790, path)),
              Utf8(u8"ファイルが見つかりません\n( C:\\ソフト\\B-1.kvw )"));
    EXPECT_EQ(Cp932ToUtf8(FormatMessage(4010, path, Program::Kolsek)),
              Utf8(u8"ファイルが見つかりません\n( C:\\ソフト\\B-1.kvw )"));
    EXPECT_EQ(Cp932ToUtf8(FormatMessage(804, "2", "A\r\nB\r\n", Program::Kolmark)),
              Utf8(u8"旧バージョンからの追加データ数=[ 2 ]\nA\r\nB\r\n"));
}

TEST(FormatMessage, NeverExpandsMarkersInsideAnArgument) {
    EXPECT_EQ(Cp932ToUtf8(FormatMessage(804, "%2", "x", Program::Kolmark)),
              Utf8(u8"旧バージョンからの追加データ数=[ %2 ]\nx"));
    EXPECT_EQ(Cp932ToUtf8(FormatMessage(907, "%1")),
              Utf8(u8"上書きできません、同じ %1 がありません."));
}

TEST(FormatMessage, UnknownIdGivesItsNumber) {
    EXPECT_EQ(FormatMessage(12345), "12345");
    EXPECT_EQ(FormatMessage(4008, "x"), "4008");  // a Kolsek and Kolmark id only
    // A lone "%" or a marker without an argument is left as it stands.
    EXPECT_EQ(Cp932ToUtf8(FormatMessage(4013)),
              Utf8(u8"表土・盛土類の表示割合は50%にして下さい. "));
}
