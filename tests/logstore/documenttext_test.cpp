// Documents read as CP932 text lines (logs of every line-based kind, style
// files), changed the ways files go wrong in users' hands: saved again as
// UTF-8, cut inside the last line, cut inside a two-byte character. Each is
// told, naming the file (and the line where the file is cut): read converted
// to what the whole file reads as, read as it stands, or refused with the
// open log left as it was; never read garbled or short without a word.

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/messagesink.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "logstore/stylefile.h"
#include "resources/readmessages.h"
#include "tests/support/damagedtext.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures";

// A document as a program opens it: true when it was read, `read` then what
// it was read as; refused, `read` is what the open one still holds.
using OpenDocument = std::function<bool(const fs::path&, std::string& read, MessageSink&)>;

struct DocumentKind {
    const char* name;
    fs::path file;
    OpenDocument open;
};

void PrintTo(const DocumentKind& kind, std::ostream* os) { *os << kind.name; }

// The editor's load path, into a log that is open already.
bool LoadLog(const fs::path& path, std::string& read, MessageSink& sink) {
    static const GeoNameDictionary dictionary;
    LogTables tables;
    LogLoadServices services{dictionary, {}};
    RecordingSink quiet;
    EXPECT_TRUE(LoadLogDocument(kFixtures / "full-log/log.kvw", tables, services, quiet).loaded);
    const bool loaded = LoadLogDocument(path, tables, services, sink).loaded;
    // The path is the file's, which the copies of one fixture do not share.
    tables.DisplayItemTable.At(0, 2).clear();
    read = SerializeLogFile(tables);
    return loaded;
}

// The style editor's open.
bool OpenStyle(const fs::path& path, std::string& read, MessageSink& sink) {
    StyleContent content;
    const bool opened = OpenStyleFile(path, {}, content, sink) == StyleOpenResult::Opened;
    read = SerializeStyleFile(content);
    return opened;
}

const DocumentKind kKinds[] = {
    {"Log", kFixtures / "full-log/log.kvw", LoadLog},
    {"OlderSoilLog", kFixtures / "older-soil-log-drilling-kept/log.jdw", LoadLog},
    {"OlderRockLog", kFixtures / "older-rock-log/log.gdw", LoadLog},
    {"BlockLog", kFixtures / "block-log/log.txt", LoadLog},
    {"CodedLog", kFixtures / "coded-log/log.txt", LoadLog},
    {"StyleFile", fs::path(KOLV_SHIPPED_DATA_DIR) / "Style03.kvs", OpenStyle},
    {"LogAsAStyle", kFixtures / "full-log/log.kvw", OpenStyle},
};

class DamagedDocument
    : public ::testing::TestWithParam<std::tuple<DocumentKind, TextDamage>> {};

TEST_P(DamagedDocument, IsToldByNameAndNeverReadGarbledOrShort) {
    const auto& [kind, damage] = GetParam();
    const std::string whole = ReadAll(kind.file);
    ASSERT_NE(Damaged(whole, TextDamage::CutInsideACharacter), whole) << "no two-byte character";
    TempDir dir;
    const std::string name = kind.file.filename().string();
    RecordingSink wholeSink;
    std::string wholeRead;
    ASSERT_TRUE(kind.open(dir.Write("whole/" + name, whole), wholeRead, wholeSink));
    std::string untouched;
    RecordingSink untouchedSink;
    // What the open document holds when nothing is read: the style's empty
    // tables, the log open before.
    kind.open(dir.Write("none/" + name, ""), untouched, untouchedSink);

    const std::string bytes = Damaged(whole, damage);
    const fs::path path = dir.Write("damaged/" + name, bytes);
    RecordingSink sink;
    std::string read;
    const bool opened = kind.open(path, read, sink);
    const std::string fileAndLine = FileAndLastLine(PathText(path), bytes);
    switch (damage) {
        case TextDamage::SavedAsUtf8: {
            ASSERT_TRUE(opened);
            EXPECT_EQ(read, wholeRead);
            ASSERT_FALSE(sink.messages.empty());
            EXPECT_EQ(sink.messages[0].id, kMessageReadFromUtf8);
            EXPECT_EQ(sink.messages[0].argument, PathText(path));
            std::vector<int> ids = sink.Ids();
            ids.erase(ids.begin());
            EXPECT_EQ(ids, wholeSink.Ids());
            break;
        }
        case TextDamage::CutInsideTheLastLine: {
            ASSERT_TRUE(opened);
            const auto told = std::find_if(sink.messages.begin(), sink.messages.end(),
                                           [](const Message& m) {
                                               return m.id == kMessageLastLineWithoutItsEnd;
                                           });
            ASSERT_NE(told, sink.messages.end());
            EXPECT_EQ(told->argument, fileAndLine);
            break;
        }
        case TextDamage::CutInsideACharacter:
            EXPECT_FALSE(opened);
            ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageCutInsideACharacter});
            EXPECT_EQ(sink.messages[0].argument, fileAndLine);
            EXPECT_EQ(read, untouched);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedDocument,
    ::testing::Combine(::testing::ValuesIn(kKinds),
                       ::testing::Values(TextDamage::SavedAsUtf8,
                                         TextDamage::CutInsideTheLastLine,
                                         TextDamage::CutInsideACharacter)),
    [](const auto& info) {
        std::ostringstream damage;
        PrintTo(std::get<1>(info.param), &damage);
        return std::string(std::get<0>(info.param).name) + "_" + damage.str();
    });

// A whole file, in CP932 or saved as UTF-8, says nothing of its text; one
// saved as UTF-8 with a character that CP932 has no form for is refused,
// the line and the character named, rather than read with it replaced.
TEST(DocumentText, Utf8WithACharacterCp932LacksIsRefusedByLineAndCharacter) {
    std::string text = Cp932ToUtf8(ReadAll(kFixtures / "block-log/log.txt"));
    const size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
    text.insert(line3, "\xC3\xB1");  // ñ
    TempDir dir;
    const fs::path path = dir.Write("log.txt", text);
    RecordingSink sink;
    std::string read;
    EXPECT_FALSE(LoadLog(path, read, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageUtf8WithoutCp932Form});
    EXPECT_EQ(sink.messages[0].argument, "( " + PathText(path) + " )\n( 3 行目 U+00F1 )");
}

// An older log whose only text beyond ASCII is half-width kana, whose pairs
// are well-formed UTF-8 of other scripts (ﾚｷ Arabic, ﾎｱ Greek), and the same
// with other CP932 text of that kind in a layer name: read as the CP932 it
// is, and its copy saved as UTF-8 read converted and told.
struct Cp932ThatIsUtf8 {
    const char* name;
    std::string from;  // changed in the log to `to`; empty keeps it as it is
    std::string to;
    std::vector<int> told;  // of the CP932 file
};

void PrintTo(const Cp932ThatIsUtf8& c, std::ostream* os) { *os << c.name; }

// Whether `bytes` read as UTF-8 by glibc hold no byte that is not, the
// start of a character where they end aside.
bool IsUtf8UpToItsEnd(std::string bytes) {
    const iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string out(bytes.size() * 4, '\0');
    char* in = bytes.data();
    size_t inLeft = bytes.size();
    char* to = out.data();
    size_t toLeft = out.size();
    const bool read = iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1) ||
                      errno == EINVAL;
    iconv_close(cd);
    return read;
}

class Cp932ThatIsUtf8Log : public ::testing::TestWithParam<Cp932ThatIsUtf8> {};

TEST_P(Cp932ThatIsUtf8Log, IsReadAsCp932AndItsUtf8CopyConverted) {
    const auto& c = GetParam();
    std::string bytes = ReadAll(kFixtures / "older-log-in-half-width-kana/log.jdw");
    if (!c.from.empty()) bytes.replace(bytes.find(c.from), c.from.size(), c.to);
    ASSERT_TRUE(IsUtf8UpToItsEnd(bytes));
    TempDir dir;
    RecordingSink sink;
    std::string read;
    ASSERT_TRUE(LoadLog(dir.Write("cp932/log.jdw", bytes), read, sink));
    EXPECT_EQ(sink.Ids(), c.told);
    for (const std::string& text : {std::string("ﾚｷ"), std::string("ﾊｲ"), std::string("ﾎｱ"), c.to})
        EXPECT_NE(read.find(text), std::string::npos) << Cp932ToUtf8(text);

    RecordingSink utf8Sink;
    std::string utf8Read;
    ASSERT_TRUE(LoadLog(dir.Write("utf8/log.jdw", Cp932ToUtf8(bytes)), utf8Read, utf8Sink));
    EXPECT_EQ(utf8Read, read);
    std::vector<int> utf8Told{kMessageReadFromUtf8};
    utf8Told.insert(utf8Told.end(), c.told.begin(), c.told.end());
    EXPECT_EQ(utf8Sink.Ids(), utf8Told);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932ThatIsUtf8Log,
    ::testing::Values(
        Cp932ThatIsUtf8{"HalfWidthKana", "", "", {}},
        Cp932ThatIsUtf8{"HalfWidthKanaBeforeASign", "ﾏｻ", "ﾃ、ﾚ（", {}},
        Cp932ThatIsUtf8{"KanjiBeforeASign", "ﾏｻ", "篩、筐（", {}},
        Cp932ThatIsUtf8{"KanjiBeforeAKana", "ﾏｻ", "爛ｱ", {}},
        // A kana after the pairs ends the file: a whole character, the last
        // line without its end, not a UTF-8 character cut short.
        Cp932ThatIsUtf8{"EndingInAKana", "g8\r\n", "g8ﾚ", {kMessageLastLineWithoutItsEnd}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
