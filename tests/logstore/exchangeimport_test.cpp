#include "logstore/exchangeimport.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/exchangeelements.h"
#include "logstore/exchangenormalize.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "tests/support/realexchangefolder.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// UTF-8 text in a test compiled with CP932 literals.
std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

fs::path FixtureDir(const char* folder) {
    return fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures" / folder;
}

std::string Recode(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    iconv(cd, &in, &inLeft, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

struct Imported {
    LogTables t;
    RecordingSink sink;
    XmlReadError error;
    bool ok = false;
    int kind = 0;
};

void Import(Imported& r, const std::string& bytes, int kind = -1) {
    r.kind = kind < 0 ? DetectExchangeFileKind(bytes) : kind;
    r.ok = ImportExchangeXml(bytes, r.kind, r.t, r.sink, nullptr, &r.error);
}

// Every data table and title item, for comparing two imports.
std::vector<std::string> Dump(const LogTables& t) {
    std::vector<std::string> out;
    for (auto member : LogTables::DataTables()) {
        const RecordTable& table = t.*member;
        for (int row = 0; row <= table.RowBound(); ++row) {
            for (int f = 0; f <= table.FieldCount(); ++f) {
                if (!table.At(row, f).empty()) {
                    out.push_back(StrPrintf("%c %d %d ", table.Section(), row, f) +
                                  table.At(row, f));
                }
            }
        }
    }
    for (int i = 1; i <= 120; ++i) {
        if (!t.TitleItems[i].empty()) out.push_back(StrPrintf("Z %d ", i) + t.TitleItems[i]);
    }
    return out;
}

std::string Document(std::u8string_view body, std::u8string_view version = u8"3.00") {
    return U8(u8"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ボーリング情報 DTD_version=\"") +
           U8(version) + "\">\n" + U8(body) + U8(u8"</ボーリング情報>\n");
}

// ---------------------------------------------------------------------------
// The element table

TEST(ExchangeElementTable, HasEveryEntryAndOneEndPerGroup) {
    const auto& table = XmlElementTable();
    // 438 entries, the two colour-tone elements of version 1.10, the five
    // parts of its samples and the eight parts of its water levels and
    // drilling dates.
    ASSERT_EQ(table.size(), 453u);
    // Each group runs from its separator to exactly one end entry; the
    // geological age shares the group of the other in-situ tests.
    int groups = 0;
    int ends = 0;
    int endsInGroup = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].text == "dmy") {
            if (groups > 0) {
                EXPECT_GE(endsInGroup, 1) << "group before entry " << i;
            }
            ++groups;
            endsInGroup = 0;
        }
        if (table[i].code == -9) {
            ++ends;
            ++endsInGroup;
        }
    }
    EXPECT_EQ(groups, 47);
    EXPECT_EQ(ends, 48);
    for (int id : {1000, 1001, 1008, 1009, 1020, 1021, 1023, 1024, 1058, kXmlClassDataGroup}) {
        const int base = XmlGroupBase(id);
        ASSERT_GE(base, 0) << id;
        size_t i = base + 1;
        while (i < table.size() && table[i].code != -9 && table[i].text != "dmy") ++i;
        ASSERT_LT(i, table.size()) << id;
        EXPECT_EQ(table[i].code, -9) << "group " << id << " has no end entry";
    }
    EXPECT_EQ(table[XmlGroupBase(1021) + 1].text, "<地質時代>");
}

TEST(ExchangeElementTable, EveryNameIsCp932ThatRoundTrips) {
    for (const XmlElementEntry& e : XmlElementTable()) {
        const std::string name = XmlElementName(e.text);
        const std::string utf8 = Cp932ToUtf8(name);
        EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << utf8;
        int replaced = -1;
        EXPECT_EQ(Utf8ToCp932(utf8, &replaced), name);
        EXPECT_EQ(replaced, 0);
    }
}

TEST(ExchangeElementTable, TemplatesTakeTheClassName) {
    const auto& table = XmlElementTable();
    const int data = XmlGroupBase(kXmlClassDataGroup);
    EXPECT_EQ(XmlElementName(FillXmlTemplate(table[data + 2].text, "硬軟区分", 2, "_")),
              "硬軟区分_下端深度");
    EXPECT_EQ(XmlElementName(FillXmlTemplate(table[data + 3].text, "硬軟区分", 2, "_")),
              "硬軟区分_硬軟区分");
    const int judge = XmlGroupBase(kXmlRockJudgeTableGroup);
    EXPECT_EQ(XmlElementName(FillXmlTemplate(table[judge + 1].text, "岩級区分", 1, "-")),
              "岩級区分判定表_判定");
}

// ---------------------------------------------------------------------------
// Encodings and layouts

const char8_t kRecords[] =
    u8"<標題情報>\n"
    u8"<調査名>①Ⅰ調査 A&amp;B</調査名>\n"
    u8"<ボーリング名>No.1</ボーリング名>\n"
    u8"</標題情報>\n"
    u8"<コア情報>\n"
    u8"<岩石土区分>\n"
    u8"<岩石土区分_下端深度>1.90</岩石土区分_下端深度>\n"
    u8"<岩石土区分_岩石土名>細砂</岩石土区分_岩石土名>\n"
    u8"<岩石土区分_岩石土記号>FS</岩石土区分_岩石土記号>\n"
    u8"</岩石土区分>\n"
    u8"<岩石土区分>\n"
    u8"<岩石土区分_下端深度>3.55</岩石土区分_下端深度>\n"
    u8"<岩石土区分_岩石土名>有機質土</岩石土区分_岩石土名>\n"
    u8"<岩石土区分_岩石土記号>O</岩石土区分_岩石土記号>\n"
    u8"</岩石土区分>\n"
    u8"<観察記事>\n"
    u8"<観察記事_上端深度>0.00</観察記事_上端深度>\n"
    u8"<観察記事_下端深度>1.90</観察記事_下端深度>\n"
    u8"<観察記事_記事>細砂主体\\n含水中位</観察記事_記事>\n"
    u8"</観察記事>\n"
    u8"<標準貫入試験>\n"
    u8"<標準貫入試験_開始深度>1.15</標準貫入試験_開始深度>\n"
    u8"<標準貫入試験_0_10打撃回数>2</標準貫入試験_0_10打撃回数>\n"
    u8"<標準貫入試験_0_10貫入量>10</標準貫入試験_0_10貫入量>\n"
    u8"<標準貫入試験_合計打撃回数>6</標準貫入試験_合計打撃回数>\n"
    u8"<標準貫入試験_合計貫入量>30</標準貫入試験_合計貫入量>\n"
    u8"</標準貫入試験>\n"
    u8"</コア情報>\n";

TEST(ExchangeImport, OneElementALineImportsAsTheRecordsSay) {
    Imported r;
    Import(r, Document(kRecords));
    ASSERT_TRUE(r.ok) << r.error.detail;
    EXPECT_EQ(r.kind, 203);
    EXPECT_EQ(r.t.TitleItems[1], "①Ⅰ調査 A&B");
    EXPECT_EQ(r.t.TitleItems[5], "No.1");
    EXPECT_EQ(r.t.CountLayers(), 2);
    EXPECT_EQ(r.t.LayerTable.At(2, 1), "3.55");
    EXPECT_EQ(r.t.LayerTable.At(2, 2), "有機質土");
    EXPECT_EQ(r.t.LayerTable.At(2, 8), "O");
    EXPECT_EQ(r.t.LayerTable.At(2, 7), "471");
    EXPECT_EQ(r.t.LayerTable.At(2, 11), "・");
    EXPECT_EQ(r.t.ObservationTable.At(1, 4), "細砂主体\r\n含水中位");
    EXPECT_EQ(r.t.NValueTable.At(1, 2), "6/30");
    EXPECT_EQ(r.t.NValueTable.At(1, 3), "2/10");
    EXPECT_TRUE(r.t.NValueTable.At(1, 4).empty());
    EXPECT_TRUE(r.sink.messages.empty());
}

struct Layout {
    const char* name;
    std::string (*transform)(const std::string&);
};

std::string Replace(const std::string& text, const std::string& pattern, const std::string& with) {
    return std::regex_replace(text, std::regex(pattern), with);
}

const Layout kLayouts[] = {
    {"SeveralOnALine", [](const std::string& s) { return Replace(s, ">\n<", "><"); }},
    {"WrappedValues",
     [](const std::string& s) { return Replace(s, ">([^<>\n]+)</", ">\n        $1\n    </"); }},
    {"CrLfLines", [](const std::string& s) { return Replace(s, "\n", "\r\n"); }},
    {"CommentsAndInstructions",
     [](const std::string& s) {
         return Replace(s, ">\n<", "><!-- a <note> --><?app do?>\n<!---->\n<");
     }},
    {"CdataValues",
     [](const std::string& s) {
         return Replace(Replace(s, "A&amp;B", "A&B"), ">([^<>\n]+)</", "><![CDATA[$1]]></");
     }},
    {"CharacterReferences",
     [](const std::string& s) {
         return Replace(Replace(s, "A&amp;B", "A&#38;B"), U8(u8"細砂</"), "&#x7D30;&#30722;</");
     }},
    {"AttributesAndBlanksInTags",
     [](const std::string& s) {
         std::string t =
             Replace(s, "DTD_version=\"3.00\"", "xmlns:x='urn:x' DTD_version = '3.00' ");
         t = Replace(t, "(<[^/!?][^<>]*)>", "$1 >");
         return Replace(t, U8(u8"<標準貫入試験_0_10貫入量 >10</標準貫入試験_0_10貫入量>"),
                        U8(u8"<標準貫入試験_0_10貫入量 unit=\"cm\">10</標準貫入試験_0_10貫入量>"
                           u8"<標準貫入試験_10_20打撃回数/><標準貫入試験_10_20貫入量 />"));
     }},
};

class ExchangeLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(ExchangeLayout, GivesTheTablesOfOneElementALine) {
    Imported base;
    Import(base, Document(kRecords));
    ASSERT_TRUE(base.ok);
    const std::string variant = GetParam().transform(Document(kRecords));
    ASSERT_NE(variant, Document(kRecords));
    Imported other;
    Import(other, variant);
    ASSERT_TRUE(other.ok) << other.error.detail << " line " << other.error.line;
    EXPECT_EQ(other.kind, 203);
    EXPECT_EQ(Dump(other.t), Dump(base.t));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExchangeLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

struct Encoding {
    const char* name;
    std::string (*encode)(const std::string& utf8);
};

const Encoding kEncodings[] = {
    {"Utf8", [](const std::string& s) { return s; }},
    {"Utf8WithByteOrderMark", [](const std::string& s) { return "\xEF\xBB\xBF" + s; }},
    {"Utf8DeclaredShiftJis", [](const std::string& s) { return Replace(s, "UTF-8", "shift_jis"); }},
    {"ShiftJis",
     [](const std::string& s) { return Recode(Replace(s, "UTF-8", "Shift_JIS"), "CP932"); }},
    {"ShiftJisOtherSpelling",
     [](const std::string& s) { return Recode(Replace(s, "UTF-8", "x-sjis"), "CP932"); }},
    {"Utf16LittleEndian",
     [](const std::string& s) {
         return Recode("\xEF\xBB\xBF" + Replace(s, "UTF-8", "UTF-16"), "UTF-16LE");
     }},
    {"Utf16BigEndian",
     [](const std::string& s) {
         return Recode("\xEF\xBB\xBF" + Replace(s, "UTF-8", "UTF-16"), "UTF-16BE");
     }},
    {"Utf16WithoutByteOrderMark",
     [](const std::string& s) { return Recode(Replace(s, "UTF-8", "UTF-16"), "UTF-16LE"); }},
};

class ExchangeEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(ExchangeEncoding, IsReadWhateverItsDeclarationSays) {
    Imported base;
    Import(base, Document(kRecords));
    const std::string bytes = GetParam().encode(Document(kRecords));
    Imported other;
    Import(other, bytes);
    ASSERT_TRUE(other.ok) << other.error.detail;
    EXPECT_EQ(other.kind, 203);
    EXPECT_EQ(Dump(other.t), Dump(base.t));
    EXPECT_TRUE(other.sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Encodings, ExchangeEncoding, ::testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeImport, CharactersWithoutCp932FormBecomeGetaWithOneWarning) {
    Imported r;
    Import(
        r,
        Document(u8"<標題情報><調査名>𠮷野家🙂</調査名><ボーリング名>No😀</"
                 u8"ボーリング名></"
                 u8"標題情報>"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.TitleItems[1], "〓野家〓");
    ASSERT_EQ(r.sink.messages.size(), 1u);
    EXPECT_EQ(r.sink.messages[0].id, kMessageXmlUnmappable);
    EXPECT_EQ(r.sink.messages[0].argument, "3");
}

// ---------------------------------------------------------------------------
// Refused files

struct Refusal {
    const char* name;
    std::string bytes;
    int messageId;
    int line;  // 0: not checked
};

// `count` lines of `line`, each ended by a line feed.
std::string LinesOf(size_t count, const std::string& line) {
    std::string text;
    for (size_t k = 0; k < count; ++k) text += line + "\n";
    return text;
}

std::vector<Refusal> Refusals() {
    const std::string good = Document(kRecords);
    return {
        {"CutInsideATag", good.substr(0, good.find(U8(u8"<岩石土区分_岩石土記号>FS")) + 7),
         kMessageXmlCutShort, 0},
        {"CutAfterARecord", good.substr(0, good.find(U8(u8"<観察記事>"))), kMessageXmlCutShort, 0},
        {"MismatchedEndTag",
         Replace(good, U8(u8"</岩石土区分_岩石土名>"), U8(u8"</岩石土区分_岩石土記号>")),
         kMessageXmlMalformed, 10},
        // References that name nothing stay refused; only an "&" that begins
        // no reference at all is taken for text.
        {"UndefinedEntity", Replace(good, "A&amp;B", "A&b;B"), kMessageXmlMalformed, 4},
        {"CharacterReferenceToNul", Replace(good, "A&amp;B", "A&#0;B"), kMessageXmlMalformed, 4},
        {"BareAmpersandAndAMismatchedEndTag",
         Replace(Replace(good, "A&amp;B", "A&B"), U8(u8"</岩石土区分_岩石土名>"),
                 U8(u8"</岩石土区分_岩石土記号>")),
         kMessageXmlMalformed, 10},
        {"EntityDeclared",
         Replace(good, "<\\?xml[^>]*>\n",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaa\"><!ENTITY b "
                 "\"&a;&a;&a;\">]>\n"),
         kMessageXmlEntityDecl, 2},
        {"InvalidUtf8", Replace(good, "No.1", "No.\xFF"), kMessageXmlMalformed, 5},
        // Most files that declare Shift_JIS are UTF-8: one stray byte in one
        // is refused where the parser stopped, not where the same text read as
        // Shift_JIS stops making sense.
        {"StrayByteInUtf8DeclaredShiftJis",
         Replace(Replace(good, "UTF-8", "Shift_JIS"), "No.1", "No.\xFF"), kMessageXmlMalformed, 5},
        {"Empty", std::string(), kMessageXmlCutShort, 0},
        // A value no field holds makes a file that is no log: it is refused
        // where the value begins, whether it stands on one line or on many.
        {"ValueLongerThanALine", Replace(good, "A&amp;B", std::string(kLongestXmlText, 'x')),
         kMessageXmlTextTooLong, 4},
        {"ValueLongerThanALineOverManyLines",
         Replace(good, "A&amp;B", LinesOf(kLongestXmlText / 1000 + 1, std::string(999, 'x'))),
         kMessageXmlTextTooLong, 0},
    };
}

// A value as long as a value may be is read whole.
TEST(ExchangeImport, AValueAsLongAsALineMayBeIsRead) {
    const std::string value(kLongestXmlText, 'x');
    Imported r;
    Import(r, Replace(Document(kRecords), U8(u8"①Ⅰ調査 A&amp;B"), value));
    ASSERT_TRUE(r.ok) << r.error.detail;
    EXPECT_EQ(r.t.TitleItems[1], value);
    EXPECT_EQ(r.t.CountLayers(), 2);
}

class ExchangeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ExchangeRefusal, LeavesTheOpenLogAsItWas) {
    const Refusal& c = GetParam();
    LogTables t;
    t.LayerTable.At(1, 1) = "9.99";
    t.LayerTable.At(1, 2) = "前の地層";
    t.TitleItems[1] = "前の調査";
    const std::vector<std::string> before = Dump(t);
    RecordingSink sink;
    XmlReadError error;
    EXPECT_FALSE(ImportExchangeXml(c.bytes, 203, t, sink, nullptr, &error));
    EXPECT_EQ(Dump(t), before);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].id, c.messageId) << error.detail;
    if (c.line > 0) {
        EXPECT_EQ(error.line, c.line) << error.detail;
        EXPECT_EQ(sink.messages[0].argument.find(FormatInt(c.line)), 0u);
    }
    EXPECT_GE(error.column, c.bytes.empty() ? 0 : 1);
}

// A thread keeps its XML parsers for the documents that follow, whatever
// stopped the last one: the next file loads as it does on its own.
TEST_P(ExchangeRefusal, LeavesNothingForTheNextFile) {
    TempDir dir;
    const fs::path good = dir.Write("good.xml", Document(kRecords));
    const fs::path refused = dir.Write("refused.xml", GetParam().bytes);
    GeoNameDictionary dictionary;
    const LogLoadServices services{dictionary, {}};
    RecordingSink sink;
    LogTables alone;
    ASSERT_TRUE(LoadLogDocument(good, alone, services, sink).loaded);
    LogTables tables;
    EXPECT_FALSE(LoadLogDocument(refused, tables, services, sink).loaded);
    LogTables after;
    ASSERT_TRUE(LoadLogDocument(good, after, services, sink).loaded);
    EXPECT_EQ(Dump(after), Dump(alone));
}

INSTANTIATE_TEST_SUITE_P(Faults, ExchangeRefusal, ::testing::ValuesIn(Refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeImport, BareAmpersandIsReadAsTextWithOneWarningSayingWhere) {
    const std::string good = Document(kRecords);
    Imported expected;
    Import(expected, good);
    ASSERT_TRUE(expected.ok);

    // A survey name typed as it is written, a comment, and an "&amp;" in a
    // CDATA section, which is text as it stands and must stay so.
    const std::string bare =
        Replace(Replace(good, "A&amp;B", "A&B"), U8(u8"<ボーリング名>No.1</ボーリング名>"),
                U8(u8"<!-- R&D --><ボーリング名><![CDATA[No&amp;1]]> & 2</ボーリング名>"));
    Imported r;
    Import(r, bare);
    ASSERT_TRUE(r.ok) << r.error.detail;
    EXPECT_EQ(r.t.TitleItems[1], "①Ⅰ調査 A&B");
    EXPECT_EQ(r.t.TitleItems[5], "No&amp;1 & 2");
    EXPECT_EQ(r.t.CountLayers(), 2);
    EXPECT_EQ(r.t.LayerTable.At(2, 2), expected.t.LayerTable.At(2, 2));
    ASSERT_EQ(r.sink.messages.size(), 1u);
    EXPECT_EQ(r.sink.messages[0].id, kMessageXmlBareAmpersand);
    EXPECT_EQ(r.sink.messages[0].argument, "4行目 12文字目");
}

// ---------------------------------------------------------------------------
// Detection

TEST(ExchangeDetection, KnowsTheVersionWhateverTheLayout) {
    struct Case {
        std::string bytes;
        int kind;
    } cases[] = {
        {Document(u8"", u8"1.10"), 110},
        {Document(u8"", u8"2.00"), 200},
        {Document(u8"", u8"2.01"), 201},
        {Document(u8"", u8"2.10"), 202},
        {Document(u8"", u8"4.00"), 204},
        {Document(u8"", u8"9.99"), 209},
        {U8(u8"<ボーリング情報 a=\"1\"\n   DTD_version='3.00'>") + std::string(30000, ' ') +
             U8(u8"</ボーリング情報>"),
         203},
        {U8(u8"<ボーリング情報></ボーリング情報>"), 209},
        // A broken prolog still shows an exchange file, so that its import
        // can say where the fault is.
        {U8(u8"<?xml version=\"1.0\"?><!DOCTYPE <ボーリング情報 DTD_version=\"2.10\">"), 202},
        {U8(u8"<?xml version=\"1.0\"?><other DTD_version=\"3.00\"/>"), 0},
        {"$$_KVQRN100\r\n", 0},
        {std::string(), 0},
        // The first element is looked for in the head of a long file; one
        // that stands beyond the head is found in the whole file, also when
        // the head ends inside a character.
        {Document(std::u8string(50000, u8'x')), 203},
        {"<!-- " + std::string(8186, 'x') + U8(u8"日本") + std::string(20000, 'y') + " -->" +
             Document(u8"", u8"2.10").substr(39),
         202},
        {U8(u8"<?xml version=\"1.0\"?><other>") + std::string(50000, 'z') + "</other>", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectExchangeFileKind(c.bytes), c.kind) << c.bytes.substr(0, 80);
    }
}

// ---------------------------------------------------------------------------
// Versions

struct VersionCase {
    const char* file;
    int kind;
};

class ExchangeVersion : public ::testing::TestWithParam<VersionCase> {
protected:
    void SetUp() override {
        const std::string bytes = ReadAll(FixtureDir("exchange-versions") / GetParam().file);
        ASSERT_FALSE(bytes.empty());
        Import(r, bytes);
        ASSERT_TRUE(r.ok) << r.error.detail;
        NormalizeExchangeTables(r.kind, r.t);
    }
    Imported r;
};

TEST_P(ExchangeVersion, IsDetectedAndImported) {
    EXPECT_EQ(r.kind, GetParam().kind);
    EXPECT_FALSE(r.t.TitleItems[1].empty());
    EXPECT_GE(r.t.CountLayers(), 1);
    EXPECT_EQ(r.t.WaterLevelTable.At(1, 4), "7");
}

INSTANTIATE_TEST_SUITE_P(
    Versions, ExchangeVersion,
    ::testing::Values(VersionCase{"v110.xml", 110}, VersionCase{"v200.xml", 200},
                      VersionCase{"v201.xml", 201}, VersionCase{"v210.xml", 202},
                      VersionCase{"v300.xml", 203}, VersionCase{"v400.xml", 204},
                      VersionCase{"vunknown.xml", 209}),
    [](const auto& info) { return StrPrintf("Kind%d", info.param.kind); });

Imported ImportFixture(const char* file) {
    Imported r;
    Import(r, ReadAll(FixtureDir("exchange-versions") / file));
    NormalizeExchangeTables(r.kind, r.t);
    return r;
}

TEST(ExchangeVersions, Version110KeepsSeparatePeriodItemsAndCodedWaterLevels) {
    Imported r = ImportFixture("v110.xml");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.TitleItems[6], "2001");
    EXPECT_EQ(r.t.TitleItems[7], "4");
    EXPECT_EQ(r.t.TitleItems[8], "9");
    EXPECT_EQ(r.t.TitleItems[37], "12.00");
    EXPECT_EQ(r.t.TitleItems[21], "半自動");
    EXPECT_EQ(r.t.LayerTable.At(2, 2), "粘土");
    EXPECT_EQ(r.t.LayerTable.At(2, 3), "砂");
    // The colour tone of version 1.10 is its 色調_状態; its code is not kept.
    EXPECT_EQ(r.t.LayerTable.At(1, 4), "暗灰");
    EXPECT_EQ(r.t.LayerTable.At(2, 4), "黄褐");
    EXPECT_EQ(AtoI(r.t.LayerTable.At(1, 7)) & 32, 32);
    // Its samples are 採取試料, not 試料採取 as in the later versions.
    EXPECT_EQ(r.t.SampleTable.At(1, 1), "2.00");
    EXPECT_EQ(r.t.SampleTable.At(1, 2), "2.80");
    EXPECT_EQ(r.t.SampleTable.At(1, 3), "T001");
    EXPECT_EQ(r.t.SampleTable.At(1, 4), "T");
    EXPECT_EQ(r.t.SampleTable.At(2, 1), "3.00");
    EXPECT_EQ(r.t.SampleTable.At(2, 3), "T002");
    EXPECT_EQ(r.t.SampleTable.At(2, 4), "A");
    EXPECT_FALSE(r.t.SampleTable.IsPresent(3));
    EXPECT_EQ(r.t.WaterLevelTable.At(1, 1), "-2.30");
    EXPECT_EQ(r.t.WaterLevelTable.At(1, 2), "04/10");
    EXPECT_EQ(r.t.WaterLevelTable.At(1, 3), "泥水位無し");
    EXPECT_TRUE(r.t.DailyWaterLevelTable.At(1, 1).empty());
    EXPECT_EQ(r.t.DrillingTable.At(1, 1), "5.00");
    EXPECT_EQ(r.t.DrillingTable.At(1, 2), "04/09");
    EXPECT_EQ(r.t.DrillingTable.At(1, 11), "1");
}

TEST(ExchangeVersions, Version110DatesInSeparateElementsAndKindAsText) {
    Imported r = ImportFixture("v110.xml");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.WaterLevelTable.At(2, 1), "-0.65");
    EXPECT_EQ(r.t.WaterLevelTable.At(2, 2), "04/11");
    EXPECT_EQ(r.t.WaterLevelTable.At(2, 3), "被圧");
    EXPECT_EQ(r.t.DrillingTable.At(2, 1), "12.00");
    EXPECT_EQ(r.t.DrillingTable.At(2, 2), "04/12");
    EXPECT_EQ(r.t.DrillingTable.At(2, 11), "1");
}

TEST(ExchangeVersions, WaterLevelsByCodeOrByNote) {
    struct Case {
        const char* file;
        const char* kindText;
        bool daily;
    } cases[] = {{"v200.xml", "清水位", false},  {"v201.xml", "初期水位", true},
                 {"v210.xml", "初期水位", true}, {"v300.xml", "清水位", false},
                 {"v400.xml", "初期水位", true}, {"vunknown.xml", "初期水位", true}};
    for (const Case& c : cases) {
        Imported r = ImportFixture(c.file);
        ASSERT_TRUE(r.ok) << c.file;
        EXPECT_EQ(r.t.WaterLevelTable.At(1, 3), c.kindText) << c.file;
        EXPECT_EQ(r.t.DailyWaterLevelTable.IsPresent(1), c.daily) << c.file;
        if (c.daily) {
            EXPECT_EQ(r.t.DailyWaterLevelTable.At(1, 3), r.t.WaterLevelTable.At(1, 1));
            EXPECT_EQ(r.t.DailyWaterLevelTable.At(1, 5), c.kindText);
        }
    }
}

TEST(ExchangeVersions, PeriodIsSplitFromVersion200On) {
    Imported r = ImportFixture("v200.xml");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.TitleItems[6], "2005");
    EXPECT_EQ(r.t.TitleItems[7], "06");
    EXPECT_EQ(r.t.TitleItems[8], "15");
    EXPECT_EQ(r.t.TitleItems[9], "2005");
    EXPECT_EQ(r.t.TitleItems[10], "07");
    EXPECT_EQ(r.t.TitleItems[11], "01");
}

TEST(ExchangeVersions, Version400PenetrationIsPer100Millimetres) {
    Imported r = ImportFixture("v400.xml");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.NValueTable.At(1, 1), "1.15");
    EXPECT_EQ(r.t.NValueTable.At(1, 2), "55/27");
    EXPECT_EQ(r.t.NValueTable.At(1, 3), "2/10");
    EXPECT_EQ(r.t.NValueTable.At(1, 5), "50/7");
    EXPECT_EQ(r.t.LayerTable.At(1, 2), "シルト");
    EXPECT_EQ(r.t.DrillingTable.At(1, 10), "1");
    // The load test is written at its own closing tag.
    EXPECT_EQ(r.t.InsituTestTable.At(1, 1), "4.50");
    EXPECT_EQ(r.t.InsituTestTable.At(1, 3), "孔内載荷試験");
    EXPECT_EQ(r.t.InsituTestTable.At(1, 4), "12.5");
}

TEST(ExchangeVersions, UnknownVersionUsesThe10CentimetreGroup) {
    Imported r = ImportFixture("vunknown.xml");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.NValueTable.At(1, 1), "1.15");
    EXPECT_TRUE(r.t.NValueTable.At(1, 3).empty());
}

// ---------------------------------------------------------------------------
// Mended faults of the record handling

TEST(ExchangeMend, NoValueCarriesIntoTheNextRecordOrFile) {
    const std::string doc = Document(
        u8"<コア情報><工学的地質区分名現場土質名>"
        u8"<工学的地質区分名現場土質名_下端深度>1.0</工学的地質区分名現場土質名_下端深度>"
        u8"<工学的地質区分名現場土質名_工学的地質区分名現場土質名>砂</"
        u8"工学的地質区分名現場土質名_工学的地質区分名現場土質名>"
        u8"<工学的地質区分名現場土質名_工学的地質区分名現場土質名記号>S</"
        u8"工学的地質区分名現場土質名_工学的地質区分名現場土質名記号>"
        u8"</工学的地質区分名現場土質名><工学的地質区分名現場土質名>"
        u8"<工学的地質区分名現場土質名_下端深度>2.0</工学的地質区分名現場土質名_下端深度>"
        u8"<工学的地質区分名現場土質名_工学的地質区分名現場土質名>礫</"
        u8"工学的地質区分名現場土質名_工学的地質区分名現場土質名>"
        u8"</工学的地質区分名現場土質名></コア情報>",
        u8"4.00");
    Imported r;
    Import(r, doc);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.LayerTable.At(1, 8), "S");
    EXPECT_TRUE(r.t.LayerTable.At(2, 8).empty());
    // A second file read afterwards starts with nothing of the first.
    Imported again;
    Import(
        again,
        Replace(doc, U8(u8"<工学的地質区分名現場土質名_工学的地質区分名現場土質名記号>S</[^>]*>"),
                ""));
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.t.LayerTable.At(1, 8).empty());
}

TEST(ExchangeMend, ARecordClosedEarlyIsWrittenOnce) {
    Imported r;
    Import(r, Document(u8"<コア情報><色調><色調_下端深度>1.0</色調_下端深度>"
                       u8"<色調_不明>x</色調_不明><色調_色調名>暗灰</色調_色調名></色調>"
                       u8"<地層岩体区分><地層岩体区分_上端深度>0</地層岩体区分_上端深度>"
                       u8"<地層岩体区分_不明/><地層岩体区分_下端深度>2</地層岩体区分_下端深度>"
                       u8"<地層岩体区分_地層岩体名>沖積層</地層岩体区分_地層岩体名></地層岩体区分>"
                       u8"</コア情報>"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.CountLayers(), 1);
    EXPECT_TRUE(r.t.LayerTable.At(1, 4).empty());
    EXPECT_EQ(r.t.RockBodyTable.CountPresent(), 1);
    EXPECT_EQ(r.t.RockBodyTable.At(1, 1), "0");
}

TEST(ExchangeMend, LoadTestEndingWithItsModulusIsWritten) {
    Imported r;
    Import(r, Document(u8"<コア情報><孔内水平載荷試験>"
                       u8"<孔内水平載荷試験_試験深度>3.0</孔内水平載荷試験_試験深度>"
                       u8"<孔内水平載荷試験_変形係数>8.1</孔内水平載荷試験_変形係数>"
                       u8"</孔内水平載荷試験><その他原位置試験>"
                       u8"<その他原位置試験_試験名>PS検層</その他原位置試験_試験名>"
                       u8"<その他原位置試験_上端深度>0</その他原位置試験_上端深度>"
                       u8"<その他原位置試験_下端深度>9</その他原位置試験_下端深度>"
                       u8"</その他原位置試験></コア情報>"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.InsituTestTable.At(1, 1), "3.0");
    EXPECT_EQ(r.t.InsituTestTable.At(1, 4), "8.1");
    EXPECT_EQ(r.t.InsituTestTable.At(2, 3), "PS検層");
    EXPECT_EQ(r.t.InsituTestTable.At(2, 8), "7");
}

// The file lists its load tests and its other in-situ tests in groups of
// their own; the log keeps them in the order of their depths, each row whole,
// and tests of one depth in the order of the file.
TEST(ExchangeMend, InsituTestsStandInTheOrderOfTheirDepths) {
    Imported r;
    Import(r, Document(u8"<コア情報><孔内水平載荷試験>"
                       u8"<孔内水平載荷試験_試験深度>12.50</孔内水平載荷試験_試験深度>"
                       u8"<孔内水平載荷試験_変形係数>8.1</孔内水平載荷試験_変形係数>"
                       u8"</孔内水平載荷試験><その他原位置試験>"
                       u8"<その他原位置試験_試験名>平板載荷試験</その他原位置試験_試験名>"
                       u8"<その他原位置試験_上端深度>8.20</その他原位置試験_上端深度>"
                       u8"<その他原位置試験_下端深度>9.20</その他原位置試験_下端深度>"
                       u8"<その他原位置試験_試験結果>Eb=4098</その他原位置試験_試験結果>"
                       u8"</その他原位置試験><その他原位置試験>"
                       u8"<その他原位置試験_試験名>ベーンせん断試験</その他原位置試験_試験名>"
                       u8"<その他原位置試験_上端深度>12.5</その他原位置試験_上端深度>"
                       u8"<その他原位置試験_下端深度>13.0</その他原位置試験_下端深度>"
                       u8"</その他原位置試験></コア情報>"));
    ASSERT_TRUE(r.ok);
    NormalizeExchangeTables(r.kind, r.t);
    const RecordTable& g = r.t.InsituTestTable;
    const std::vector<std::vector<std::string>> expected = {
        {"8.20", "9.20", "平板載荷試験", "Eb=4098", "7"},
        {"12.50", "12.50", "孔内載荷試験", "8.1", "7"},
        {"12.5", "13.0", "ベーンせん断試験", "", "7"},
    };
    ASSERT_EQ(g.CountPresent(), 3);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ((std::vector<std::string>{g.At(row, 1), g.At(row, 2), g.At(row, 3), g.At(row, 4),
                                            g.At(row, 8)}),
                  expected[static_cast<size_t>(row - 1)])
            << "row " << row;
    }
}

// Whichever row stands out of depth order, the first, one in the middle or
// only the last, the tests are put in the order of their top depths, each
// row whole; tests of one depth keep the order of the file, and rows already
// in order stay as they are.
struct InsituOrderCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;  // top depth, test name
    std::vector<const char*> sorted;                        // the names in the log's order
};

class ExchangeInsituOrder : public ::testing::TestWithParam<InsituOrderCase> {};

TEST_P(ExchangeInsituOrder, FollowsTheTopDepths) {
    const InsituOrderCase& c = GetParam();
    LogTables t;
    RecordTable& tests = t.InsituTestTable;
    int r = 0;
    for (const auto& [top, name] : c.rows) {
        ++r;
        tests.At(r, 1) = top;
        tests.At(r, 2) = std::string(top) + "5";  // half a metre of test below a top of "x.0"
        tests.At(r, 3) = name;
        tests.At(r, 8) = "7";
    }
    NormalizeExchangeTables(204, t);
    ASSERT_EQ(tests.CountPresent(), static_cast<int>(c.sorted.size()));
    for (size_t i = 0; i < c.sorted.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(tests.At(row, 3), c.sorted[i]) << "row " << row;
        EXPECT_EQ(tests.At(row, 2), tests.At(row, 1) + "5") << "row " << row << " not whole";
        EXPECT_EQ(tests.At(row, 8), "7") << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExchangeInsituOrder,
    ::testing::Values(
        InsituOrderCase{"only_the_last_shallower",
                        {{"1.0", "A"}, {"2.0", "B"}, {"3.0", "C"}, {"0.5", "D"}},
                        {"D", "A", "B", "C"}},
        InsituOrderCase{"two_rows_the_second_shallower", {{"2.0", "A"}, {"1.0", "B"}}, {"B", "A"}},
        InsituOrderCase{"the_first_deeper", {{"4.0", "A"}, {"1.0", "B"}, {"2.0", "C"}},
                        {"B", "C", "A"}},
        InsituOrderCase{"one_in_the_middle",
                        {{"1.0", "A"}, {"5.0", "B"}, {"2.0", "C"}, {"6.0", "D"}},
                        {"A", "C", "B", "D"}},
        InsituOrderCase{"one_depth_twice_after_a_deeper",
                        {{"3.0", "A"}, {"1.0", "B"}, {"1.0", "C"}},
                        {"B", "C", "A"}},
        InsituOrderCase{"in_order", {{"1.0", "A"}, {"2.0", "B"}, {"2.0", "C"}}, {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeMend, AGroupThatComesAgainContinuesAfterThePresentRows) {
    std::u8string body = u8"<コア情報>";
    for (const char8_t* depth : {u8"1.0", u8"2.0"}) {
        body += u8"<岩石土区分><岩石土区分_下端深度>";
        body += depth;
        body +=
            u8"</岩石土区分_下端深度><岩石土区分_岩石土名>砂</岩石土区分_岩石土名></岩石土区分>";
        body += u8"<色調><色調_下端深度>";
        body += depth;
        body += u8"</色調_下端深度><色調_色調名>灰</色調_色調名></色調>";
    }
    body += u8"</コア情報>";
    Imported r;
    Import(r, Document(body));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.t.CountLayers(), 2);
    EXPECT_EQ(r.t.LayerTable.At(1, 1), "1.0");
    EXPECT_EQ(r.t.LayerTable.At(2, 1), "2.0");
    EXPECT_EQ(r.t.LayerTable.At(2, 4), "灰");
    EXPECT_EQ(r.t.LayerTable.At(2, 7), "503");  // 471 | 32
}

// Version 4.00 penetrations in millimetres: the first 100 mm and the total,
// as the elements hold them ("" for an empty element), and N-value fields 2
// and 3 as imported. A penetration that is not given, or is no finite
// number, stays empty rather than becoming a zero penetration; one beyond
// nine digits of centimetres is held there.
struct PenetrationCase {
    const char8_t* first;
    const char8_t* total;
    const char* field2;
    const char* field3;
};

TEST(ExchangeMend, PenetrationsOfVersion400AreNumbersOrEmpty) {
    const PenetrationCase cases[] = {
        {u8"", u8"50", "10/5", "10/"},
        {u8"1e300", u8"nan", "10/", "10/999999999"},
    };
    for (const PenetrationCase& c : cases) {
        const auto element = [](std::u8string_view name, std::u8string_view value) {
            return value.empty() ? u8"<" + std::u8string(name) + u8"/>"
                                 : u8"<" + std::u8string(name) + u8">" + std::u8string(value) +
                                       u8"</" + std::u8string(name) + u8">";
        };
        Imported r;
        Import(r, Document(u8"<コア情報><標準貫入試験>"
                           u8"<標準貫入試験_開始深度>2.15</標準貫入試験_開始深度>"
                           u8"<標準貫入試験_0_100打撃回数>10</標準貫入試験_0_100打撃回数>" +
                               element(u8"標準貫入試験_0_100貫入量", c.first) +
                               u8"<標準貫入試験_合計打撃回数>10</標準貫入試験_合計打撃回数>" +
                               element(u8"標準貫入試験_合計貫入量", c.total) +
                               u8"</標準貫入試験></コア情報>",
                           u8"4.00"));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.t.NValueTable.At(1, 2), c.field2) << c.field3;
        EXPECT_EQ(r.t.NValueTable.At(1, 3), c.field3);
        EXPECT_TRUE(r.t.NValueTable.At(1, 4).empty());
        EXPECT_TRUE(r.t.NValueTable.At(1, 5).empty());
    }
}

TEST(ExchangeMend, ValueListsAreCappedWithAWarning) {
    std::u8string body =
        u8"<コア情報><ルジオン試験><ルジオン試験_試験番号>1</ルジオン試験_試験番号>"
        u8"<ルジオン試験_上端深度>5</ルジオン試験_上端深度></ルジオン試験>";
    for (int i = 0; i < 45; ++i) {
        body +=
            u8"<ルジオン試験詳細データ><ルジオン試験詳細データ_試験番号>1</"
            u8"ルジオン試験詳細データ_試験番号>"
            u8"<ルジオン試験詳細データ_注入圧力>0.1</ルジオン試験詳細データ_注入圧力>"
            u8"<ルジオン試験詳細データ_注入量>2</ルジオン試験詳細データ_注入量></"
            u8"ルジオン試験詳細データ>";
    }
    body += u8"<トレーサーによる地下水流動層検層>";
    for (int i = 0; i < 30; ++i) {
        body +=
            u8"<トレーサーによる地下水流動層検層_測定時間>5</"
            u8"トレーサーによる地下水流動層検層_測定時間>";
    }
    body +=
        u8"</トレーサーによる地下水流動層検層><トレーサーによる地下水流動層検層詳細データ>"
        u8"<トレーサーによる地下水流動層検層詳細データ_測定深度>3</"
        u8"トレーサーによる地下水流動層検層詳細データ_測定深度>";
    for (int i = 0; i < 30; ++i) {
        body +=
            u8"<トレーサーによる地下水流動層検層詳細データ_比抵抗値>7</"
            u8"トレーサーによる地下水流動層検層詳細データ_比抵抗値>";
    }
    body += u8"</トレーサーによる地下水流動層検層詳細データ></コア情報>";
    Imported r;
    Import(r, Document(body));
    ASSERT_TRUE(r.ok);
    auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), ','); };
    EXPECT_EQ(count(r.t.LugeonTable.At(1, 10)), 80);
    EXPECT_EQ(count(r.t.TitleItems[73]), 25);
    EXPECT_EQ(count(r.t.LoggingDataTable.At(1, 3)), 25);
    ASSERT_EQ(r.sink.Ids(), std::vector<int>{kMessageXmlOverflow});
    EXPECT_EQ(r.sink.messages[0].argument,
              "ルジオン P-Q 値 10 個 ( 1 試験 上限 80 個 )\n"
              "測定データ 測定時間 5 個 ( 上限 25 個 )\n"
              "測定データ 測定値 5 個 ( 1 深度 上限 25 個 )");
}

// A version 1.10 file with one layer more than the layer table holds.
std::string LayersBeyondTheBound() {
    std::u8string body = u8"<コア情報>";
    for (int i = 1; i <= 201; ++i) {
        const std::string depth = FormatInt(i);
        body += u8"<地質区分><地質区分_深度>" + std::u8string(depth.begin(), depth.end()) +
                u8"</地質区分_深度></地質区分>";
    }
    body += u8"</コア情報>";
    return Document(body, u8"1.10");
}

TEST(ExchangeMend, RowsBeyondTheBoundAreDroppedWithAWarning) {
    Imported r;
    Import(r, LayersBeyondTheBound());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.CountLayers(), 200);
    EXPECT_EQ(r.t.LayerTable.At(200, 1), "200");
    ASSERT_EQ(r.sink.Ids(), std::vector<int>{kMessageXmlOverflow});
    EXPECT_EQ(r.sink.messages[0].argument, "地質 色調 1 行 ( 上限 200 行 )");
}

// Rows merged by depth: a depth that a full table cannot take is one row left
// out, however many of the file's records come for it.
TEST(ExchangeMend, MergedRowsBeyondTheBoundAreCountedByDepth) {
    std::u8string body = u8"<コア情報>";
    auto rqd = [&body](int depth) {
        const std::string text = FormatInt(depth);
        body += u8"<RQD><RQD_下端深度>" + std::u8string(text.begin(), text.end()) +
                u8"</RQD_下端深度><RQD_RQD>50</RQD_RQD></RQD>";
    };
    for (int depth = 1; depth <= 202; ++depth) rqd(depth);
    rqd(202);
    rqd(201);
    rqd(5);  // merged into its row
    body += u8"</コア情報>";
    Imported r;
    Import(r, Document(body));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.CoreRqdTable.CountPresent(), 200);
    ASSERT_EQ(r.sink.Ids(), std::vector<int>{kMessageXmlOverflow});
    EXPECT_EQ(r.sink.messages[0].argument, "コア 最大長,RQD 2 行 ( 上限 200 行 )");
}

// Periods the import splits into year, month and day items (6 to 8 the start,
// 9 to 11 the end). Separate year, month and day elements and a date of one-
// digit parts keep their parts. Many exchange files give the end of the
// survey as year and month alone and leave its start empty: the month must
// reach the sheet, which leaves a day of "00" out ("2001年3月"), and the empty
// start stays empty.
TEST(ExchangeMend, PeriodKeepsEveryPartItHolds) {
    struct Case {
        const char8_t* header;
        const char8_t* version;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {u8"<調査期間_開始年>2005</調査期間_開始年><調査期間_開始月>6</調査期間_開始月>"
         u8"<調査期間_開始日>1</調査期間_開始日>"
         u8"<調査期間_終了年月日>2005-7-3</調査期間_終了年月日>",
         u8"2.00", {"2005", "6", "1", "2005", "7", "3"}},
        {u8"<調査期間><調査期間_開始年月日></調査期間_開始年月日>"
         u8"<調査期間_終了年月日>2001-03</調査期間_終了年月日></調査期間>",
         u8"3.00", {"", "", "", "2001", "03", "00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.header));
        Imported r;
        Import(r, Document(std::u8string(u8"<標題情報>") + c.header + u8"</標題情報>", c.version));
        ASSERT_TRUE(r.ok);
        NormalizeExchangeTables(r.kind, r.t);
        const std::vector<std::string> items(r.t.TitleItems.begin() + 6,
                                             r.t.TitleItems.begin() + 12);
        EXPECT_EQ(items, c.items);
    }
}

// ---------------------------------------------------------------------------
// Property classes

TEST(ExchangeImport, ClassCodesAreTranslatedByTheirJudgementTable) {
    Imported r;
    Import(r,
           Document(u8"<コア情報><硬軟区分判定表><硬軟区分判定表_コード>013</硬軟区分判定表_コード>"
                    u8"<硬軟区分判定表_記号>C</硬軟区分判定表_記号><硬軟区分判定表_区分>中硬</"
                    u8"硬軟区分判定表_区分>"
                    u8"</硬軟区分判定表><硬軟区分><硬軟区分_下端深度>1.95</硬軟区分_下端深度>"
                    u8"<硬軟区分_硬軟区分>13</硬軟区分_硬軟区分></硬軟区分>"
                    u8"<風化区分><風化区分_下端深度>1.950</"
                    u8"風化区分_下端深度><風化区分_風化区分>052</風化区分_風化区分></風化区分>"
                    u8"<岩級区分判定表><岩級区分判定表_項目名>色調</岩級区分判定表_項目名>"
                    u8"<岩級区分判定表_判定><岩級区分判定表_コード>930</岩級区分判定表_コード>"
                    u8"<岩級区分判定表_記号>D</岩級区分判定表_記号><岩級区分判定表_説明>黄褐</"
                    u8"岩級区分判定表_説明>"
                    u8"</岩級区分判定表_判定></岩級区分判定表>"
                    u8"<岩級区分><岩級区分_下端深度>1.95</"
                    u8"岩級区分_下端深度><岩級区分_岩級区分>930</岩級区分_岩級区分></岩級区分>"
                    u8"<RQD><RQD_下端深度>1</RQD_下端深度></RQD></コア情報>"));
    ASSERT_TRUE(r.ok);
    NormalizeExchangeTables(r.kind, r.t);
    const RecordTable& s = r.t.PropertyTable;
    EXPECT_EQ(s.CountPresent(), 1);
    EXPECT_EQ(s.At(1, 3), "C");
    EXPECT_EQ(s.At(1, 6), "w2");
    EXPECT_EQ(s.At(1, 8), "D");
    EXPECT_EQ(s.At(1, 9), FormatInt((8 + 3) | 64 | 256));
    EXPECT_TRUE(r.sink.messages.empty());
}

// The fracture degree takes its symbols from the judgement table before it;
// a code the table does not list stays as it is.
TEST(ExchangeImport, FractureDegreesAreTranslatedByTheirJudgementTable) {
    Imported r;
    Import(r, Document(u8"<コア情報><破砕度判定表_判定><破砕度判定表_コード>1</破砕度判定表_コード>"
                       u8"<破砕度判定表_記号>a</破砕度判定表_記号></破砕度判定表_判定>"
                       u8"<破砕度判定表_判定><破砕度判定表_コード>2</破砕度判定表_コード>"
                       u8"<破砕度判定表_記号>b</破砕度判定表_記号></破砕度判定表_判定>"
                       u8"<破砕度><破砕度_上端深度>0.00</破砕度_上端深度>"
                       u8"<破砕度_下端深度>1.00</破砕度_下端深度>"
                       u8"<破砕度_破砕度>02</破砕度_破砕度></破砕度>"
                       u8"<破砕度><破砕度_上端深度>1.00</破砕度_上端深度>"
                       u8"<破砕度_下端深度>2.00</破砕度_下端深度>"
                       u8"<破砕度_破砕度>7</破砕度_破砕度></破砕度></コア情報>"));
    ASSERT_TRUE(r.ok);
    const RecordTable& v = r.t.FractureDegreeTable;
    ASSERT_EQ(v.CountPresent(), 2);
    EXPECT_EQ((std::vector<std::string>{v.At(1, 1), v.At(1, 2), v.At(1, 3)}),
              (std::vector<std::string>{"0.00", "1.00", "b"}));
    EXPECT_EQ(v.At(2, 3), "7");
}

TEST(ExchangeImport, RockClassWithoutItsJudgementTableWarnsAtTheEnd) {
    Imported r;
    Import(r, Document(u8"<コア情報><岩級区分><岩級区分_下端深度>1.95</岩級区分_下端深度>"
                       u8"<岩級区分_岩級区分>930</岩級区分_岩級区分></岩級区分></コア情報>"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.PropertyTable.At(1, 8), "930");
    EXPECT_EQ(r.sink.Ids(), std::vector<int>{4019});
}

// Class data of other classes without their judgement tables warn only
// once the class has changed 500 times.
TEST(ExchangeImport, OtherClassesWithoutJudgementTablesWarnAfterFiveHundredChanges) {
    for (const int changes : {499, 500}) {
        std::u8string body = u8"<コア情報>";
        for (int k = 0; k < changes; ++k) {
            body += k % 2 == 0 ? u8"<硬軟区分><硬軟区分_下端深度>1.00</硬軟区分_下端深度>"
                                 u8"<硬軟区分_硬軟区分>13</硬軟区分_硬軟区分></硬軟区分>"
                               : u8"<風化区分><風化区分_下端深度>1.00</風化区分_下端深度>"
                                 u8"<風化区分_風化区分>052</風化区分_風化区分></風化区分>";
        }
        body += u8"</コア情報>";
        Imported r;
        Import(r, Document(body));
        ASSERT_TRUE(r.ok) << changes;
        EXPECT_EQ(r.t.PropertyTable.CountPresent(), 1) << changes;
        const std::vector<int> ids = r.sink.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 4019), changes >= 500 ? 1 : 0) << changes;
    }
}

// The detail data of a Lugeon test find their test in any of the 30 rows.
TEST(ExchangeImport, LugeonDetailsReachTheThirtiethTest) {
    std::u8string body = u8"<コア情報>";
    for (int k = 1; k <= 30; ++k) {
        const std::string n = std::to_string(k);
        const std::u8string number(n.begin(), n.end());
        body += u8"<ルジオン試験><ルジオン試験_試験番号>" + number + u8"</ルジオン試験_試験番号>"
                u8"<ルジオン試験_上端深度>" + number + u8".00</ルジオン試験_上端深度>"
                u8"<ルジオン試験_下端深度>" + number + u8".50</ルジオン試験_下端深度></ルジオン試験>";
    }
    body += u8"<ルジオン試験詳細データ><ルジオン試験詳細データ_試験番号>0030</ルジオン試験詳細データ_試験番号>"
            u8"<ルジオン試験詳細データ_有効圧力>0.200</ルジオン試験詳細データ_有効圧力>"
            u8"<ルジオン試験詳細データ_注入量>3.30</ルジオン試験詳細データ_注入量>"
            u8"</ルジオン試験詳細データ></コア情報>";
    Imported r;
    Import(r, Document(body));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.LugeonTable.At(30, 1), "30.00");
    EXPECT_EQ(r.t.LugeonTable.At(30, 10), "0.200,3.30,");
}

// Colour tones join the layer whose bottom lies within a millimetre of
// theirs; one further off is a row of its own.
TEST(ExchangeImport, ColourTonesJoinALayerWithinAMillimetre) {
    Imported r;
    Import(r, Document(u8"<コア情報>"
                       u8"<岩石土区分><岩石土区分_下端深度>1.90</岩石土区分_下端深度>"
                       u8"<岩石土区分_岩石土名>細砂</岩石土区分_岩石土名></岩石土区分>"
                       u8"<岩石土区分><岩石土区分_下端深度>3.55</岩石土区分_下端深度>"
                       u8"<岩石土区分_岩石土名>粘土</岩石土区分_岩石土名></岩石土区分>"
                       u8"<色調><色調_下端深度>1.9005</色調_下端深度><色調_色調名>灰</色調_色調名></色調>"
                       u8"<色調><色調_下端深度>3.5515</色調_下端深度><色調_色調名>暗灰</色調_色調名></色調>"
                       u8"</コア情報>"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.t.LayerTable.At(1, 4), "灰");
    EXPECT_EQ(r.t.LayerTable.At(2, 4), "");
    EXPECT_EQ(r.t.LayerTable.At(3, 1), "3.5515");
    EXPECT_EQ(r.t.LayerTable.At(3, 4), "暗灰");
}

// A record that lacks the value its group needs writes no row: a Lugeon test
// without its number (which its detail data are found by), an RQD that is no
// number, a classification without its symbol. The same record with the
// value writes one row.
struct NeededValueCase {
    const char* name;
    const char8_t* record;  // "{}" stands for the value
    const char8_t* value;
    const char8_t* lacking;
    RecordTable LogTables::*table;
};

const NeededValueCase kNeededValueCases[] = {
    {"lugeon_test_number",
     u8"<ルジオン試験><ルジオン試験_試験番号>{}</ルジオン試験_試験番号>"
     u8"<ルジオン試験_上端深度>1.00</ルジオン試験_上端深度>"
     u8"<ルジオン試験_下端深度>2.00</ルジオン試験_下端深度></ルジオン試験>",
     u8"1", u8"A", &LogTables::LugeonTable},
    {"rqd_value", u8"<RQD><RQD_下端深度>1.00</RQD_下端深度><RQD_RQD>{}</RQD_RQD></RQD>", u8"85",
     u8"x", &LogTables::CoreRqdTable},
    {"classification_symbol",
     u8"<地盤材料の工学的分類><地盤分類_下端深度>1.00</地盤分類_下端深度>"
     u8"<地盤分類_工学的分類記号>{}</地盤分類_工学的分類記号></地盤材料の工学的分類>",
     u8"S", u8"", &LogTables::EngClassTable},
};

class ExchangeNeededValue : public ::testing::TestWithParam<NeededValueCase> {};

TEST_P(ExchangeNeededValue, WritesARowOnlyWithTheValue) {
    const NeededValueCase& c = GetParam();
    for (const bool given : {true, false}) {
        std::u8string record = c.record;
        record.replace(record.find(u8"{}"), 2, given ? c.value : c.lacking);
        Imported r;
        Import(r, Document(u8"<コア情報>" + record + u8"</コア情報>"));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ((r.t.*c.table).CountPresent(), given ? 1 : 0) << (given ? "given" : "lacking");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeNeededValue, ::testing::ValuesIn(kNeededValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Real files, each checked against counts taken from the file by a plain
// text walk that knows nothing of the importer.

struct XmlFacts {
    std::vector<double> layers;   // bottom depths of the layer records
    std::vector<double> bottoms;  // and of the colour tones that match no layer
    int penetrationTests = 0;
    std::vector<std::string> totals;  // 合計打撃回数 of each test
};

std::vector<std::string> ValuesOf(const std::string& text, const std::string& name) {
    std::vector<std::string> out;
    const std::regex re("<" + name + "\\s*>\\s*([^<]*?)\\s*</" + name + "\\s*>|<" + name +
                        "\\s*/>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        out.push_back((*it)[1].str());
    }
    return out;
}

int CountOpenings(const std::string& text, const std::string& name) {
    const std::regex re("<" + name + "\\s*>");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

XmlFacts Walk(const std::string& utf8) {
    XmlFacts f;
    static const char8_t* const kLayer[][2] = {
        {u8"工学的地質区分名現場土質名", u8"工学的地質区分名現場土質名_下端深度"},
        {u8"岩石土区分", u8"岩石土区分_下端深度"},
        {u8"土質岩種区分", u8"土質岩種区分_下端深度"},
        {u8"地質区分", u8"地質区分_深度"}};
    for (const auto& layer : kLayer) {
        for (const std::string& v : ValuesOf(utf8, U8(layer[1]))) f.layers.push_back(AtoF(v));
        EXPECT_EQ(CountOpenings(utf8, U8(layer[0])),
                  static_cast<int>(ValuesOf(utf8, U8(layer[1])).size()));
    }
    f.bottoms = f.layers;
    for (const std::string& v : ValuesOf(utf8, U8(u8"色調_下端深度"))) {
        const double d = AtoF(v);
        if (std::none_of(f.bottoms.begin(), f.bottoms.end(),
                         [d](double b) { return std::fabs(b - d) <= 0.001; })) {
            f.bottoms.push_back(d);
        }
    }
    std::sort(f.layers.begin(), f.layers.end());
    std::sort(f.bottoms.begin(), f.bottoms.end());
    f.penetrationTests = CountOpenings(utf8, U8(u8"標準貫入試験"));
    f.totals = ValuesOf(utf8, U8(u8"標準貫入試験_合計打撃回数"));
    return f;
}

class ExchangeRealFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ExchangeRealFile, ImportsEveryLayerAndTest) {
    const std::string bytes = ReadAll(FixtureDir("exchange-real") / GetParam());
    ASSERT_FALSE(bytes.empty());
    const XmlFacts facts = Walk(bytes);  // every real file is UTF-8
    Imported r;
    Import(r, bytes);
    ASSERT_TRUE(r.ok) << r.error.detail << " line " << r.error.line;
    EXPECT_TRUE(r.kind == 202 || r.kind == 203 || r.kind == 204) << r.kind;
    NormalizeExchangeTables(r.kind, r.t);

    // Layers in depth order; a colour tone at a depth no layer has stands as
    // a row of its own, without a name.
    ASSERT_EQ(r.t.CountLayers(), static_cast<int>(facts.bottoms.size()));
    std::vector<double> named;
    for (int row = 1; row <= r.t.CountLayers(); ++row) {
        EXPECT_NEAR(AtoF(r.t.LayerTable.At(row, 1)), facts.bottoms[row - 1], 1e-9) << row;
        if (!r.t.LayerTable.At(row, 2).empty()) named.push_back(AtoF(r.t.LayerTable.At(row, 1)));
    }
    EXPECT_EQ(named, facts.layers);
    ASSERT_EQ(r.t.CountNValues(), facts.penetrationTests);
    ASSERT_EQ(static_cast<int>(facts.totals.size()), facts.penetrationTests);
    for (int row = 1; row <= r.t.CountNValues(); ++row) {
        std::string blows;
        TextBefore(blows, r.t.NValueTable.At(row, 2), "/");
        EXPECT_EQ(blows, facts.totals[row - 1]) << row;
    }
    for (const Message& m : r.sink.messages) EXPECT_NE(m.id, kMessageXmlUnmappable);
}

// The whole way of a real file: opened by the load path, saved as a log,
// and that log opened again; the layers and N values survive as imported.
TEST_P(ExchangeRealFile, OpensAndSavesAsALog) {
    const fs::path source = FixtureDir("exchange-real") / GetParam();
    GeoNameDictionary dictionary;
    const LogLoadServices services{dictionary, {}};
    LogTables opened;
    RecordingSink sink;
    const LoadOutcome outcome = LoadLogDocument(source, opened, services, sink);
    ASSERT_TRUE(outcome.loaded);
    EXPECT_EQ(outcome.kind, DetectExchangeFileKind(ReadAll(source)));
    EXPECT_FALSE(opened.TitleItems[102].empty());

    TempDir dir;
    const fs::path saved = dir.Path() / "log.kvw";
    ASSERT_TRUE(SaveLogDocument(saved, opened, dictionary, sink));
    LogTables reread;
    ASSERT_TRUE(LoadLogDocument(saved, reread, services, sink).loaded);
    ASSERT_EQ(reread.CountLayers(), opened.CountLayers());
    for (int row = 1; row <= opened.CountLayers(); ++row) {
        for (int f : {1, 2, 3, 4}) {
            EXPECT_EQ(reread.LayerTable.At(row, f), opened.LayerTable.At(row, f)) << row;
        }
        // The log reader gives a layer without a symbol the one its name composes.
        if (!opened.LayerTable.At(row, 8).empty()) {
            EXPECT_EQ(reread.LayerTable.At(row, 8), opened.LayerTable.At(row, 8)) << row;
        }
    }
    ASSERT_EQ(reread.CountNValues(), opened.CountNValues());
    for (int row = 1; row <= opened.CountNValues(); ++row) {
        for (int f = 1; f <= 5; ++f) {
            EXPECT_EQ(reread.NValueTable.At(row, f), opened.NValueTable.At(row, f)) << row;
        }
    }
    EXPECT_EQ(reread.TitleItems[1], opened.TitleItems[1]);
}

// Where single values of real files end up, each checked by reading the
// file and applying the rules of its group by hand. A source that starts
// with "<" is a document of its own, for the groups whose values no real
// file holds (fault zones, Lugeon details, weathering code 56).
struct TargetCase {
    const char* source;
    RecordTable LogTables::*table;
    int row;      // 0: the row whose depth (field 1) is `depth`
    double depth;
    int field;
    const char* value;
};

const char* const kFaultZone =
    "<断層破砕帯区分><断層破砕帯区分_上端深度>12.30</断層破砕帯区分_上端深度>"
    "<断層破砕帯区分_下端深度>12.85</断層破砕帯区分_下端深度>"
    "<断層破砕帯区分_性状コード>2</断層破砕帯区分_性状コード></断層破砕帯区分>";
const char* const kLugeon =
    "<ルジオン試験><ルジオン試験_試験番号>1</ルジオン試験_試験番号>"
    "<ルジオン試験_上端深度>10.00</ルジオン試験_上端深度>"
    "<ルジオン試験_下端深度>15.00</ルジオン試験_下端深度></ルジオン試験>"
    "<ルジオン試験詳細データ><ルジオン試験詳細データ_試験番号>0001</ルジオン試験詳細データ_試験番号>"
    "<ルジオン試験詳細データ_有効圧力>0.200</ルジオン試験詳細データ_有効圧力>"
    "<ルジオン試験詳細データ_注入量>3.30</ルジオン試験詳細データ_注入量></ルジオン試験詳細データ>"
    "<ルジオン試験詳細データ><ルジオン試験詳細データ_試験番号>0001</ルジオン試験詳細データ_試験番号>"
    "<ルジオン試験詳細データ_有効圧力>0.400</ルジオン試験詳細データ_有効圧力>"
    "<ルジオン試験詳細データ_注入量>5.50</ルジオン試験詳細データ_注入量></ルジオン試験詳細データ>";
const char* const kWeathering56 =
    "<風化区分><風化区分_下端深度>3.00</風化区分_下端深度>"
    "<風化区分_風化区分>56</風化区分_風化区分></風化区分>";

const char* const kFile3Water = "BOREHOLE_FUKUI_18000231451203601-BED0007.xml";
const char* const kFile4Water = "BOREHOLE_FUKUI_VER4_18000230752000021-BED0002.xml";
const char* const kFileRqd = "BOREHOLE_FUKUI_BED10418000011791.xml";
const char* const kFileCasing = "KKRDB_BEDKK038670540400060001.xml";
const char* const kFileDensity210 = "BOREHOLE_K-NET_BED10118000010004.xml";

const TargetCase kTargetCases[] = {
    // 1034 at 2.00 m: pressure 0.0, feed 0, drainage 4, water code 9.
    {kFile3Water, &LogTables::DrillingTable, 0, 2.0, 6, "0.0"},
    {kFile3Water, &LogTables::DrillingTable, 0, 2.0, 7, "0"},
    {kFile3Water, &LogTables::DrillingTable, 0, 2.0, 8, "4"},
    {kFile3Water, &LogTables::DrillingTable, 0, 2.0, 9, "w9"},
    // 1024 (version 3.00): 1.62 m on 2013-05-16.
    {kFile3Water, &LogTables::WaterLevelTable, 1, 0, 1, "-1.62"},
    {kFile3Water, &LogTables::WaterLevelTable, 1, 0, 2, "05/16"},
    {kFile3Water, &LogTables::WaterLevelTable, 1, 0, 4, "7"},
    // 1023 (version 4.00): 5.64 m on 2020-05-27, into both water tables.
    {kFile4Water, &LogTables::WaterLevelTable, 1, 0, 1, "-5.64"},
    {kFile4Water, &LogTables::WaterLevelTable, 1, 0, 2, "05/27"},
    {kFile4Water, &LogTables::WaterLevelTable, 1, 0, 4, "7"},
    {kFile4Water, &LogTables::DailyWaterLevelTable, 1, 0, 1, "5.64"},
    {kFile4Water, &LogTables::DailyWaterLevelTable, 1, 0, 2, "05/27"},
    {kFile4Water, &LogTables::DailyWaterLevelTable, 1, 0, 3, "-5.64"},
    {kFile4Water, &LogTables::DailyWaterLevelTable, 1, 0, 7, "2020"},
    // 1036 and 1037 merged by depth: seven rows 1.95 .. 8.00, RQD 0 .. 100;
    // the first row with an RQD is marked 8, the last 16.
    {kFileRqd, &LogTables::CoreRqdTable, 1, 0, 1, "1.95"},
    {kFileRqd, &LogTables::CoreRqdTable, 1, 0, 3, "0"},
    {kFileRqd, &LogTables::CoreRqdTable, 1, 0, 4, "40"},
    {kFileRqd, &LogTables::CoreRqdTable, 7, 0, 1, "8.00"},
    {kFileRqd, &LogTables::CoreRqdTable, 7, 0, 2, "30"},
    {kFileRqd, &LogTables::CoreRqdTable, 7, 0, 3, "100"},
    {kFileRqd, &LogTables::CoreRqdTable, 7, 0, 4, "48"},
    // 1053: casing from 0.00 m, kind code 1.
    {kFileCasing, &LogTables::CasingTable, 1, 0, 1, "0.00"},
    {kFileCasing, &LogTables::CasingTable, 1, 0, 2, "保孔管なし"},
    // 1027: property code 2.
    {kFaultZone, &LogTables::FractureBandTable, 1, 0, 1, "12.30"},
    {kFaultZone, &LogTables::FractureBandTable, 1, 0, 2, "12.85"},
    {kFaultZone, &LogTables::FractureBandTable, 1, 0, 3, "マイロ"},
    {kFaultZone, &LogTables::FractureBandTable, 1, 0, 4, "48"},
    // 1010 and 1011: pressure before flow, pair by pair, by test number.
    {kLugeon, &LogTables::LugeonTable, 1, 0, 1, "10.00"},
    {kLugeon, &LogTables::LugeonTable, 1, 0, 10, "0.200,3.30,0.400,5.50,"},
    // Relative density and consistency of DTD 2.10, 3.00 and 4.00: the older
    // files' one-digit codes (2.10: 3 中ぐらい; 3.00: density 1, consistency
    // 3 = 硬い at 10.50 m) and the 4.00 codes in tens.
    {kFileDensity210, &LogTables::RelDensityTable, 0, 3.3, 2, "rd3"},
    {kFileCasing, &LogTables::RelDensityTable, 0, 2.8, 2, "rd1"},
    {kFileCasing, &LogTables::RelDensityTable, 0, 10.5, 3, "rc4"},
    {kFileCasing, &LogTables::RelDensityTable, 0, 10.5, 2, ""},
    {kFile4Water, &LogTables::RelDensityTable, 0, 2.05, 3, "rc2"},
    {kFile4Water, &LogTables::RelDensityTable, 0, 6.95, 2, "rd3"},
    // Weathering code 56, no judgement table.
    {kWeathering56, &LogTables::PropertyTable, 1, 0, 6, "w6"},
};

TEST(ExchangeImport, ValuesOfRealFilesLandInTheirTargets) {
    for (const TargetCase& c : kTargetCases) {
        const bool document = c.source[0] == '<';
        SCOPED_TRACE(document ? Cp932ToUtf8(c.source).substr(0, 40) : std::string(c.source));
        Imported r;
        if (document) {
            const std::string body = Cp932ToUtf8(c.source);
            Import(r, Document(std::u8string_view(reinterpret_cast<const char8_t*>(body.data()),
                                                  body.size())));
        } else {
            Import(r, ReadAll(FixtureDir("exchange-real") / c.source));
        }
        ASSERT_TRUE(r.ok) << r.error.detail;
        NormalizeExchangeTables(r.kind, r.t);
        const RecordTable& table = r.t.*c.table;
        int row = c.row;
        for (int k = 1; row == 0 && k <= table.RowBound() && table.IsPresent(k); ++k) {
            if (std::fabs(AtoF(table.At(k, 1)) - c.depth) < 1e-9) row = k;
        }
        ASSERT_GT(row, 0) << "no row at " << c.depth;
        EXPECT_EQ(table.At(row, c.field), c.value)
            << table.Section() << " row " << row << " field " << c.field;
    }
}

// The import tells its own cut: the load path adds no count of rows to it.
TEST(ExchangeLoadPath, RowsBeyondTheBoundAreToldOnce) {
    TempDir dir;
    const fs::path path = dir.Write("long.xml", LayersBeyondTheBound());
    GeoNameDictionary dictionary;
    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(LoadLogDocument(path, tables, LogLoadServices{dictionary, {}}, sink).loaded);
    EXPECT_EQ(tables.CountLayers(), 200);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageXmlOverflow});
    EXPECT_EQ(sink.messages[0].argument, "地質 色調 1 行 ( 上限 200 行 )");
}

TEST(ExchangeLoadPath, MalformedFileLeavesTheOpenLogAndSaysWhere) {
    TempDir dir;
    const std::string good = Document(kRecords);
    const fs::path path = dir.Write("cut.xml", good.substr(0, good.size() / 2));
    GeoNameDictionary dictionary;
    const LogLoadServices services{dictionary, {}};
    LogTables tables;
    tables.LayerTable.At(1, 1) = "9.99";
    tables.TitleItems[1] = "前の調査";
    const std::vector<std::string> before = Dump(tables);
    RecordingSink sink;
    EXPECT_FALSE(LoadLogDocument(path, tables, services, sink).loaded);
    EXPECT_EQ(Dump(tables), before);
    EXPECT_EQ(sink.Ids(), std::vector<int>{kMessageXmlCutShort});
}

std::vector<std::string> RealFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(FixtureDir("exchange-real"))) {
        if (e.path().extension() == ".xml") names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A digest (64-bit FNV-1a, hexadecimal) of what the load path makes of a
// file: its kind, every table and title item, and the messages it showed.
std::string LoadDigest(const fs::path& path, const GeoNameDictionary& dictionary) {
    const LogLoadServices services{dictionary, {}};
    LogTables tables;
    RecordingSink sink;
    const LoadOutcome outcome = LoadLogDocument(path, tables, services, sink);
    std::vector<std::string> parts = Dump(tables);
    parts.push_back(StrPrintf("loaded %d kind %d", outcome.loaded ? 1 : 0, outcome.kind));
    for (const Message& m : sink.messages) parts.push_back(StrPrintf("message %d ", m.id) + m.argument);
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::string& part : parts) {
        for (const char c : part + '\n') {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
    }
    return StrPrintf("%016llx", static_cast<unsigned long long>(hash));
}

// Every real file, the kept ones and those of the shared data folder when it
// is there, loads exactly as recorded in exchange-real-digests.txt ("NAME
// DIGEST" lines): a change in what the load path makes of any of them fails
// here with the digests it makes now.
TEST(ExchangeLoadPath, RealFilesLoadAsRecorded) {
    std::map<std::string, std::string> recorded;
    std::ifstream in(FixtureDir("exchange-real-digests.txt"));
    for (std::string name, digest; in >> name >> digest;) recorded[name] = digest;
    for (const std::string& kept : RealFiles()) EXPECT_TRUE(recorded.count(kept)) << kept;

    GeoNameDictionary dictionary;
    RecordingSink masterSink;
    const fs::path master = fs::path(KOLV_SHIPPED_DATA_DIR) / "WdtvKolv.mst";
    ASSERT_TRUE(LoadGeoNameMaster(dictionary, master, 0, masterSink));
    ASSERT_TRUE(LoadGeoNameMaster(dictionary, master, 1, masterSink));
    const fs::path shared = RealExchangeFolder();
    std::string changed;
    for (const auto& [name, digest] : recorded) {
        std::error_code ec;
        fs::path path = FixtureDir("exchange-real") / name;
        if (!fs::is_regular_file(path, ec)) path = shared.empty() ? fs::path() : shared / name;
        if (path.empty() || !fs::is_regular_file(path, ec)) continue;
        const std::string now = LoadDigest(path, dictionary);
        if (now != digest) changed += name + " " + now + "\n";
    }
    EXPECT_TRUE(changed.empty()) << "loaded differently:\n" << changed;
}

INSTANTIATE_TEST_SUITE_P(Real, ExchangeRealFile, ::testing::ValuesIn(RealFiles()),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             for (char& c : name) {
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
