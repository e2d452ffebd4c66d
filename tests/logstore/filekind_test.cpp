/*
 * Checks how a log file is recognised from its text and how the recognised kind is then named.
 * Recognition builds up from one line, classified by the key it holds, to a whole text whose
 * leading lines are tried in order with their line ends still attached. Naming starts from a
 * numeric kind and, for some kinds, also needs a title item or the style title out of LogTables.
 * Much of this is written as tables of cases run through parameterised tests, so a new rule often
 * needs only one more row. The tests share nothing but constant text, so their order does not
 * matter.
 */
#include "logstore/filekind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logstore/logtables.h"

namespace {

struct LineCase {
    // Becomes the suffix of the test name, so gtest needs it unique within the suite and made of
    // ASCII letters, digits or underscores.
    const char* name;
    std::string line;
    FileKindCode kind;
};

// Lengths are bytes, not characters. The blanks go behind the key, so the key stays at the front
// and only the length of the line varies; a line longer than the length would be cut.
std::string Padded(std::string line, size_t length) {
    line.resize(length, ' ');
    return line;
}

class DetectLineKindTest : public testing::TestWithParam<LineCase> {};

TEST_P(DetectLineKindTest, ClassifiesByTheFirstKeyFound) {
    EXPECT_EQ(DetectLineKind(GetParam().line), GetParam().kind);
}

// Stops right behind "DTD" so that each case can append its own version text. Used as it stands,
// it is a DTD line without a version, which classifies as kFileXmlOther.
const std::string kDtd = "<!DOCTYPE BED SYSTEM \"x.dtd\"><ボーリング情報 DTD";

// A DTD line with a version that is not recognised, such as 5.00, still counts as XML and gives
// kFileXmlOther, not kFileUnknown. Version 1.10 is covered with both quotes and apostrophes.
INSTANTIATE_TEST_SUITE_P(
    Keys, DetectLineKindTest,
    testing::Values(LineCase{"CurrentLog", "$$_KVQRN100\r\n", kFileLog},
                    LineCase{"Style", "$$_KVSTL1", kFileStyle},
                    LineCase{"OldSoil", "$$_JQUARN508", kFileOldSoilLog},
                    LineCase{"OldRock", "$$_PGQUARN5", kFileOldRockLog},
                    LineCase{"OldSlide", "$$_BQUARN1", kFileOldSlideLog},
                    LineCase{"OldHarbour", "$$_HQUARN1", kFileOldHarbourLog},
                    LineCase{"BlockLog", "xx RVM yy", kFileBlockLog},
                    LineCase{"CodedLog", "xx LXM yy", kFileCodedLog},
                    LineCase{"Xml400", kDtd + "_version=\"4.00\">", kFileXml400},
                    LineCase{"Xml300", kDtd + "_version=\"3.00\">", kFileXml300},
                    LineCase{"Xml210", kDtd + "_version=\"2.10\">", kFileXml210},
                    LineCase{"Xml201", kDtd + "_version=\"2.01\">", kFileXml201},
                    LineCase{"Xml200", kDtd + "_version=\"2.00\">", kFileXml200},
                    LineCase{"Xml110Quoted", kDtd + "_version=\"1.10\">", kFileXml110},
                    LineCase{"Xml110Apostrophes", kDtd + "_version='1.10'>", kFileXml110},
                    LineCase{"XmlUnknownVersion", kDtd + "_version=\"5.00\">", kFileXmlOther},
                    // The version must follow the key directly.
                    LineCase{"XmlVersionApart", kDtd + " _version=\"4.00\">", kFileXmlOther},
                    // Keys are tried in a fixed order, whatever else the line holds.
                    LineCase{"CurrentBeforeForeign", "RVM $$_KVQRN1", kFileLog},
                    LineCase{"XmlBeforeCurrent", "$$_KVQRN1 " + kDtd, kFileXmlOther},
                    LineCase{"BlockBeforeCoded", "LXM RVM", kFileBlockLog},
                    LineCase{"NoKey", "hello world", kFileUnknown},
                    // Length gates: 4..511 bytes.
                    LineCase{"ThreeBytes", "RVM", kFileUnknown},
                    LineCase{"FourBytes", "RVM\n", kFileBlockLog},
                    LineCase{"Length511", Padded("$$_KVQRN1", 511), kFileLog},
                    LineCase{"Length512", Padded("$$_KVQRN1", 512), kFileUnknown},
                    // A key byte that is the trail byte of a double-byte character does
                    // not count: the second byte of "コ" is "R", yet "コVM" holds no "RVM".
                    LineCase{"KeyAfterDoubleByte", "xxコVMxx", kFileUnknown}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(DetectFileKind, TriesTheFirstSevenLinesWithTheirLineEnds) {
    int at = 0;
    // "RVM" alone is three bytes, five with the CR LF the file has.
    EXPECT_EQ(DetectFileKind("\r\nRVM\r\n", &at), kFileBlockLog);
    EXPECT_EQ(at, 1);
    // A last line without a line end gets no extra bytes, so "RVM" stays at three and falls below
    // the minimum of four.
    EXPECT_EQ(DetectFileKind("\r\nRVM", &at), kFileUnknown);

    std::string text;
    for (int i = 0; i < 7; ++i) text += "comment\r\n";
    // Seven comment lines push the key to the eighth line, which is no longer tried; the index is
    // then -1.
    EXPECT_EQ(DetectFileKind(text + "$$_KVQRN100\r\n", &at), kFileUnknown);
    EXPECT_EQ(at, -1);
    // "comment" and its CR LF are nine bytes, so substr(9) drops exactly one line. Six remain, and
    // the key stands on the seventh and last line tried, index 6.
    EXPECT_EQ(DetectFileKind(text.substr(9) + "$$_KVQRN100\r\n", &at), kFileLog);
    EXPECT_EQ(at, 6);

    EXPECT_EQ(DetectFileKind("", &at), kFileUnknown);
    // Whole lines: a long line is never cut into pieces that are judged alone.
    EXPECT_EQ(DetectFileKind(std::string(3000, 'x') + "$$_KVQRN1\r\n"), kFileUnknown);
}

// The length rule counts the line end the file really has.
struct LineEndCase {
    const char* name;
    // Bytes before the line end. With CR LF, 509 + 2 = 511 is still accepted and 510 + 2 = 512 is
    // not; with LF alone the limit moves to 510 + 1 = 511.
    int textBytes;
    const char* lineEnd;
    FileKindCode kind;
};

class LineEndLength : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndLength, CountsTheFilesOwnLineEnd) {
    const LineEndCase& c = GetParam();
    // The line that follows holds no key, so a result other than kFileUnknown can only come from
    // the padded line.
    EXPECT_EQ(DetectFileKind(Padded("$$_KVQRN1", c.textBytes) + c.lineEnd + "next\r\n"), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndLength,
    testing::Values(LineEndCase{"Text509WithCrLf", 509, "\r\n", kFileLog},
                    LineEndCase{"Text510WithCrLf", 510, "\r\n", kFileUnknown},
                    LineEndCase{"Text510WithLf", 510, "\n", kFileLog},
                    LineEndCase{"Text511WithLf", 511, "\n", kFileUnknown}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

struct KindNameCase {
    const char* name;
    int kind;
    // Goes into TitleItems[57], the code that names exchange files. Its numbering depends on the
    // kind: 204 reads "12" as 土質_標準貫入, while 200 reads "2" as 岩盤柱状図.
    const char* item57;
    // Goes into DisplayItemTable.At(0, 1). Kind 510 is named by the keywords in this title, and 岩盤
    // wins when 土質 is there too.
    const char* styleTitle;
    const char* expected;
};

class LogKindNameTest : public testing::TestWithParam<KindNameCase> {};

TEST_P(LogKindNameTest, NamesTheLoadedLog) {
    LogTables t;
    t.TitleItems[57] = GetParam().item57;
    t.DisplayItemTable.At(0, 1) = GetParam().styleTitle;
    EXPECT_EQ(GetLogKindName(GetParam().kind, t), GetParam().expected);
}

// Kinds 2, 3, 480 and 500 get their names with both texts empty. Kinds 209 and 600 stay unknown
// although a usable code or keyword is given, which shows that the kind decides whether these
// texts count.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LogKindNameTest,
    testing::Values(KindNameCase{"SlideStandard", 510, "", "地すべりボーリング柱状図(標準貫入試験)",
                                 "5 地すべり_標準貫入"},
                    KindNameCase{"RockWins", 510, "", "岩盤と土質", "1 岩盤柱状図"},
                    KindNameCase{"SoilCore", 510, "", "土質ボーリング柱状図(オールコア)",
                                 "2 土質_オールコア"},
                    KindNameCase{"NoKeyword", 510, "", "柱状図", "0 不明"},
                    KindNameCase{"Xml400Code12", 204, "12", "", "3 土質_標準貫入"},
                    KindNameCase{"Xml400Empty", 204, "", "", "0 不明"},
                    KindNameCase{"Xml400Unknown", 204, "13", "", "0 不明"},
                    KindNameCase{"Slide490Code31", 490, "31", "", "4 地すべり_オールコア"},
                    KindNameCase{"Xml200Code2", 200, "2", "", "1 岩盤柱状図"},
                    KindNameCase{"Xml110Code3", 110, "3", "", "5 地すべり_標準貫入"},
                    KindNameCase{"Xml300NotNumeric", 203, "x1", "", "0 不明"},
                    KindNameCase{"BlockLog", 2, "", "", "3 土質_標準貫入"},
                    KindNameCase{"CodedLog", 3, "", "", "1 岩盤柱状図"},
                    KindNameCase{"OldRock", 480, "", "", "7 旧要領_岩盤標準貫入"},
                    KindNameCase{"OldSoil", 500, "", "", "6 旧要領_土質"},
                    KindNameCase{"Xml209", 209, "12", "", "0 不明"},
                    KindNameCase{"Harbour", 600, "", "岩盤", "0 不明"}),
    [](const testing::TestParamInfo<KindNameCase>& info) { return std::string(info.param.name); });

// Versions 200 and 201 share one tag. An exchange kind without a known version, 209, still gets a
// tag that says so, while kinds outside the exchange files get an empty string.
TEST(DtdVersionTag, TagsOnlyExchangeFiles) {
    EXPECT_EQ(DtdVersionTag(110), "BED0110");
    EXPECT_EQ(DtdVersionTag(200), "BED020X");
    EXPECT_EQ(DtdVersionTag(201), "BED020X");
    EXPECT_EQ(DtdVersionTag(202), "BED0210");
    EXPECT_EQ(DtdVersionTag(203), "BED0300");
    EXPECT_EQ(DtdVersionTag(204), "BED0400");
    EXPECT_EQ(DtdVersionTag(209), "BED不明");
    EXPECT_EQ(DtdVersionTag(510), "");
    EXPECT_EQ(DtdVersionTag(0), "");
}

// Index 8 is the last name, so 9 is the first one past the end; both 9 and a negative index fall
// back to the name of index 0.
TEST(LogKindName, OutOfRangeIndexIsUnknown) {
    EXPECT_EQ(LogKindName(9), "0 不明");
    EXPECT_EQ(LogKindName(-1), "0 不明");
    EXPECT_EQ(LogKindName(8), "8 旧要領_岩盤ルジオン");
}

}  // namespace
