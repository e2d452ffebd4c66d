#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/savejournal.h"
#include "common/textfile.h"
#include "logstore/exchangeimport.h"
#include "logstore/filekind.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logfilereader.h"
#include "logstore/logfilewriter.h"
#include "logstore/openfolderfile.h"
#include "logstore/programpaths.h"
#include "logstore/stylenumbers.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
#include "resources/strings.h"
#include "tests/support/accesslist.h"
#include "tests/support/endswithin.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/logsections.h"
#include "tests/support/logstyle.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/ordinaryuser.h"
#include "tests/support/statehome.h"
#include "tests/support/stoppedsave.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(KOLV_SOURCE_DIR) / "tests/logstore/fixtures";

// Empty unless the two texts differ; then names the first differing offset.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    return "first difference at byte " + std::to_string(i) + " (expected " +
           std::to_string(expected.size()) + " bytes, got " + std::to_string(actual.size()) + ")";
}

void ReadInto(LogTables& tables, const std::string& bytes,
              const GeoNameDictionary& dictionary = GeoNameDictionary()) {
    LogFileReader reader(tables, dictionary);
    for (const std::string& line : SplitLines(bytes)) reader.ReadLine(line);
}

// A log that is open when a load is tried: it must survive any failed load.
LogTables OpenLog() {
    LogTables tables;
    ReadInto(tables, ReadAll(kFixtures / "full-log/log.kvw"));
    return tables;
}

bool SameTables(LogTables a, LogTables b) {
    return SerializeLogFile(a) == SerializeLogFile(b) &&
           a.DisplayItemTable.At(0, 2) == b.DisplayItemTable.At(0, 2);
}

// The soil-name dictionary of the tests that need no names.
const GeoNameDictionary& NoNames() {
    static const GeoNameDictionary dictionary;
    return dictionary;
}

// The log text with the depth (the first field) of the first row that begins
// with `row` replaced by `depth`.
std::string WithDepth(std::string bytes, const std::string& row, const std::string& depth) {
    const size_t at = bytes.find("\r\n" + row);
    EXPECT_NE(at, std::string::npos) << row;
    if (at != std::string::npos) bytes.replace(at + 2, row.find(','), depth);
    return bytes;
}

LoadOutcome Load(const fs::path& path, LogTables& tables, RecordingSink& sink,
                 const GeoNameDictionary& dictionary = NoNames()) {
    return LoadLogDocument(path, tables, LogLoadServices{dictionary, {}}, sink);
}

// Loads `bytes` as a file named `name` into `tables` and returns the
// argument of the one message the load shows, which must be `id`.
std::string OnlyMessageOfLoad(const char* name, const std::string& bytes, int id,
                              LogTables& tables) {
    TempDir dir;
    RecordingSink sink;
    EXPECT_TRUE(Load(dir.Write(name, bytes), tables, sink).loaded);
    EXPECT_EQ(sink.Ids(), std::vector<int>{id});
    return sink.messages.empty() ? std::string() : sink.messages[0].argument;
}

}  // namespace

// ---------------------------------------------------------------- the format

TEST(LogFileWriter, EmptyLogMatchesTheGoldenFile) {
    LogTables tables;
    const std::string golden = ReadAll(kFixtures / "empty-log/log.kvw");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(FirstDifference(golden, SerializeLogFile(tables)), "");

    LogTables reread;
    ReadInto(reread, golden);
    for (auto member : LogTables::DataTables()) {
        EXPECT_EQ((reread.*member).CountPresent(), 0) << (reread.*member).Section();
    }
}

TEST(LogFileWriter, FullLogReadAndWrittenAgainIsByteIdentical) {
    const std::string original = ReadAll(kFixtures / "full-log/log.kvw");
    LogTables tables;
    ReadInto(tables, original);
    EXPECT_EQ(tables.CountLayers(), 200);
    EXPECT_EQ(tables.ObservationTable.CountPresent(), 200);
    EXPECT_EQ(tables.FreeNoteAreaHeight, 30);
    EXPECT_EQ(FirstDifference(original, SerializeLogFile(tables)), "");
}

// A file written by hand from the format, not by our writer: each row
// section holds one row whose field 1 is a depth of its own and whose other
// fields name the section's letter and the field ("N2"), so a table that reads
// another section's lines, or a writer that puts a table under another letter,
// shows at once.
struct HandWrittenRow {
    RecordTable LogTables::*table;
    char letter;
    const char* depth;
    int fields;
};

const HandWrittenRow kHandWrittenRows[] = {
    {&LogTables::MiniRamTable, 'c', "2.05", 4},      {&LogTables::SampleTable, 'E', "3.05", 6},
    {&LogTables::RelDensityTable, 'e', "3.15", 3},   {&LogTables::InsituTestTable, 'G', "3.25", 8},
    {&LogTables::HoleWallTable, 'H', "3.35", 7},     {&LogTables::EngClassTable, 'I', "3.45", 2},
    {&LogTables::DrillingTable, 'J', "3.55", 11},    {&LogTables::BlankColumnTable, 'k', "3.75", 3},
    {&LogTables::GeoAgeTable, 'N', "1.10", 3},       {&LogTables::RockBodyTable, 'n', "1.20", 3},
    {&LogTables::CoreMassTable, 'm', "3.85", 2},     {&LogTables::CoreRecoveryTable, 'O', "2.10", 4},
    {&LogTables::CoreRqdTable, 'o', "2.20", 4},      {&LogTables::LugeonTable, 'P', "3.95", 9},
    {&LogTables::LoggingResultTable, 'R', "4.05", 3}, {&LogTables::PropertyTable, 'S', "4.25", 9},
    {&LogTables::CasingTable, 'T', "4.35", 2},       {&LogTables::InstrumentTable, 'U', "4.45", 3},
    {&LogTables::FractureBandTable, 'V', "4.55", 4}, {&LogTables::FractureDegreeTable, 'v', "4.65", 3},
    {&LogTables::WaterLevelTable, 'W', "3.10", 8},   {&LogTables::DailyWaterLevelTable, 'w', "3.20", 8},
};

TEST(LogFileReader, HandWrittenFileFillsEachTableFromItsOwnSection) {
    LogTables t;
    ReadInto(t, ReadAll(kFixtures / "hand-written-log/log.kvw"));
    for (const HandWrittenRow& r : kHandWrittenRows) {
        const RecordTable& table = t.*r.table;
        SCOPED_TRACE(std::string("section ") + r.letter);
        EXPECT_EQ(table.CountPresent(), 1);
        EXPECT_EQ(table.At(1, 1), r.depth);
        for (int f = 2; f <= r.fields; ++f) {
            EXPECT_EQ(table.At(1, f), r.letter + std::to_string(f)) << "field " << f;
        }
    }

    // The sections with a layout of their own.
    EXPECT_EQ(t.DisplayItemTable.At(0, 1), "土質柱状図");
    EXPECT_EQ(t.DisplayItemTable.At(0, 4), "z4");
    EXPECT_EQ(t.DisplayItemTable.At(1, 1), "1001");
    EXPECT_EQ(t.DisplayItemTable.At(1, 21), "X21");
    EXPECT_EQ(t.TitleItems[1], "item 1");
    EXPECT_EQ(t.TitleItems[120], "item 120");
    EXPECT_EQ(t.TitleItems[53], "20.5");  // split from item 14
    EXPECT_EQ(t.TitleItems[54], "135");   // split from item 15
    EXPECT_EQ(t.CountLayers(), 2);
    EXPECT_EQ(t.LayerTable.At(1, 2), "砂質粘土");
    EXPECT_EQ(t.LayerTable.At(2, 1), "4.50");
    EXPECT_EQ(t.LayerTable.At(2, 11), "B11");
    EXPECT_EQ(t.NValueTable.At(1, 1), "1.15");
    EXPECT_EQ(t.NValueTable.At(1, 2), "30");
    EXPECT_EQ(t.NValueTable.At(1, 7), "C7");
    EXPECT_EQ(t.ObservationTable.At(1, 1), "3.65");
    EXPECT_EQ(t.ObservationTable.At(1, 3), "K3");
    EXPECT_EQ(t.ObservationTable.At(1, 4), "first note line\r\nsecond note line\r\n");
    EXPECT_EQ(t.ObservationTable.At(1, 5), "K5");
    EXPECT_EQ(t.LugeonTable.At(1, 10), "0.1,0.2,0.3,");
    EXPECT_EQ(t.LoggingDataTable.At(1, 1), "4.15");
    EXPECT_EQ(t.LoggingDataTable.At(1, 3), "10,20,30,");
    EXPECT_EQ(t.LegendNoteTable.At(1, 1), "t1");
    EXPECT_EQ(t.LegendNoteTable.At(1, 10), "t10");
    EXPECT_EQ(t.FreeNoteTable.At(0, 1), "F1");
    EXPECT_EQ(t.FreeNoteAreaHeight, 30);
    EXPECT_EQ(t.FreeNoteTable.At(1, 5), "free note");
}

TEST(LogFileWriter, HandWrittenFileWrittenBackByteForByte) {
    const std::string original = ReadAll(kFixtures / "hand-written-log/log.kvw");
    LogTables tables;
    ReadInto(tables, original);
    EXPECT_EQ(FirstDifference(original, SerializeLogFile(tables)), "");
}

TEST(LogFileReader, RowsBeyondTheBoundsAreDropped) {
    // One layer row more than the table holds, and a 121st title item.
    std::string bytes = ReadAll(kFixtures / "full-log/log.kvw");
    const std::string original = bytes;
    const size_t layers = bytes.find("$$C_\r\n");
    bytes.insert(layers, "201.00,砂,,,,,,,,,\r\n");
    const size_t items = bytes.find("$$A_\r\n");
    bytes.insert(items, "item 121\r\n");
    LogTables tables;
    ReadInto(tables, bytes);
    EXPECT_EQ(FirstDifference(original, SerializeLogFile(tables)), "");
}

TEST(LogFileWriter, ObservationNotesAndListsAsTheFormatKeepsThem) {
    LogTables tables;
    tables.ObservationTable.At(1, 1) = "1.00";
    tables.ObservationTable.At(1, 4) = "a\r\nb";
    tables.ObservationTable.At(2, 1) = "2.00";
    tables.LugeonTable.At(1, 1) = "5.00";
    std::string values;
    for (int v = 1; v <= 82; ++v) values += std::to_string(v) + ",";
    tables.LugeonTable.At(1, 10) = values;
    tables.TitleItems[1] = "survey\r\n";

    const std::string bytes = SerializeLogFile(tables);
    EXPECT_EQ(tables.ObservationTable.At(1, 4), "a\r\nb\r\n");  // the note gains its line end
    EXPECT_NE(
        bytes.find("$$K_\r\n1.00\r\n\r\n\r\na\r\nb\r\n\x07\r\n\r\n2.00\r\n\r\n\r\n\r\n\x07\r\n"),
        std::string::npos);
    EXPECT_NE(bytes.find("$$Z_\r\nsurvey\r\n\r\n"), std::string::npos);

    LogTables reread;
    ReadInto(reread, bytes);
    EXPECT_EQ(reread.ObservationTable.At(1, 4), "a\r\nb\r\n");
    EXPECT_EQ(reread.ObservationTable.At(2, 4), "\r\n");
    EXPECT_EQ(reread.TitleItems[1], "survey");
    EXPECT_EQ(reread.LugeonTable.At(1, 10), values.substr(0, values.find("81,")));
}

TEST(LogFileReader, CompletesStoredPatternAndSymbolFromTheDictionary) {
    GeoNameDictionary dictionary;
    dictionary.Append(1, 1, GeoNameEntry{"砂", "S", 1100, 0});
    LogTables tables;
    ReadInto(tables, "$$A_\r\n1.00,砂,,,,,,,,,\r\n2.00,砂,,,1200.1,,,Sx,,,\r\n", dictionary);
    EXPECT_EQ(tables.LayerTable.At(1, 5), "1100.0");
    EXPECT_EQ(tables.LayerTable.At(1, 8), "S");
    EXPECT_EQ(tables.LayerTable.At(2, 5), "1200.1");
    EXPECT_EQ(tables.LayerTable.At(2, 8), "Sx");
}

// ------------------------------------------------- values that need protection

struct ProtectionCase {
    const char* name;
    std::function<std::string&(LogTables&)> field;
    std::string value;
    std::string readBack;
};

void PrintTo(const ProtectionCase& c, std::ostream* os) { *os << c.name; }

class LogFileProtection : public ::testing::TestWithParam<ProtectionCase> {};

TEST_P(LogFileProtection, SurvivesSaveAndReload) {
    const ProtectionCase& c = GetParam();
    LogTables tables = OpenLog();
    c.field(tables) = c.value;
    TempDir dir;
    const fs::path path = dir.Path() / "log.kvw";
    ASSERT_TRUE(WriteLogFile(path, tables));

    LogTables reread;
    RecordingSink sink;
    ASSERT_TRUE(Load(path, reread, sink).loaded) << ::testing::PrintToString(sink.Ids());
    EXPECT_EQ(c.field(reread), c.readBack);
    // Nothing around the value moved: the reloaded log writes the same file.
    const std::string first = ReadAll(path);
    reread.DisplayItemTable.At(0, 2) = tables.DisplayItemTable.At(0, 2);
    reread.TitleItems[60] = tables.TitleItems[60];
    EXPECT_EQ(FirstDifference(first, SerializeLogFile(reread)), "");
}

// 187 pieces of 16 bytes and 8 more: a field of exactly 3000 bytes.
const std::string kLongName = [] {
    std::string s;
    for (int i = 0; i < 187; ++i) s += "砂礫,玉石混じり;";
    return s + "12345678";
}();

INSTANTIATE_TEST_SUITE_P(
    Values, LogFileProtection,
    ::testing::Values(
        ProtectionCase{"LineOf3000BytesWithCommas",
                       [](LogTables& t) -> std::string& { return t.LayerTable.At(3, 2); },
                       kLongName, kLongName},
        ProtectionCase{"CommaInRowField",
                       [](LogTables& t) -> std::string& { return t.SampleTable.At(2, 5); },
                       "粒度,含水比,密度", "粒度,含水比,密度"},
        ProtectionCase{"QuoteBecomesFullWidth",
                       [](LogTables& t) -> std::string& { return t.LayerTable.At(4, 4); },
                       "\"暗灰\",褐", "＂暗灰＂,褐"},
        ProtectionCase{"DollarsInsideField",
                       [](LogTables& t) -> std::string& { return t.NValueTable.At(3, 7); },
                       "a$$C_b", "a$$C_b"},
        ProtectionCase{"DollarsStartingDisplayItem",
                       [](LogTables& t) -> std::string& { return t.DisplayItemTable.At(2, 1); },
                       "$$A_x", "＄＄A_x"},
        ProtectionCase{"DollarsStartingTitleItem",
                       [](LogTables& t) -> std::string& { return t.TitleItems[2]; }, "$$A_",
                       "＄＄A_"},
        ProtectionCase{"CommasAndQuotesInTitleItem",
                       [](LogTables& t) -> std::string& { return t.TitleItems[3]; }, "a,\"b\",c",
                       "a,\"b\",c"},
        ProtectionCase{"DollarsStartingNoteLine",
                       [](LogTables& t) -> std::string& { return t.ObservationTable.At(5, 4); },
                       "first\r\n$$S_ second\r\n", "first\r\n＄＄S_ second\r\n"},
        ProtectionCase{"LineBreakInTitleItem",
                       [](LogTables& t) -> std::string& { return t.TitleItems[4]; },
                       "line 1\r\nline 2", "line 1 line 2"},
        ProtectionCase{"LineBreakInStyleHeader",
                       [](LogTables& t) -> std::string& { return t.DisplayItemTable.At(0, 3); },
                       "a\nb", "a b"},
        ProtectionCase{"LineBreakInFreeNote",
                       [](LogTables& t) -> std::string& { return t.FreeNoteTable.At(2, 5); },
                       "a\r\nb,c", "a b,c"},
        ProtectionCase{"LineBreakInObservationDepth",
                       [](LogTables& t) -> std::string& { return t.ObservationTable.At(2, 3); },
                       "x\ry", "x y"},
        ProtectionCase{"NoteEndByteInNote",
                       [](LogTables& t) -> std::string& { return t.ObservationTable.At(6, 4); },
                       "a\x07"
                       "b\r\n",
                       "a b\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------- load path

struct RefusedCase {
    const char* name;
    std::function<fs::path(const TempDir&)> file;
    int message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedLoad : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLoad, LeavesTheOpenLogUnchanged) {
    TempDir dir;
    const fs::path path = GetParam().file(dir);
    LogTables tables = OpenLog();
    tables.FreeNoteAreaHeight = 77;
    const LogTables before = tables;
    RecordingSink sink;
    // A name that is no file could hold the open for ever.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        ASSERT_TRUE(EndsWithin(20, [&] { Load(path, tables, sink); }))
            << "the open waits on " << path;
    }
    EXPECT_FALSE(Load(path, tables, sink).loaded);
    EXPECT_EQ(sink.Ids(), std::vector<int>{GetParam().message});
    EXPECT_TRUE(SameTables(before, tables));
    EXPECT_EQ(tables.FreeNoteAreaHeight, 77);
}

// A path that cannot be read says why, by name, and the open log stays: a
// file without read permission (mode 000; root reads it anyway, so there the
// reader's failure is put in its place), and any other read failure.
struct ReadFailureCase {
    const char* name;
    int code;  // errno of the injected read failure; 0: the real reader on mode 000
    int message;
};

class ReadFailure : public ::testing::TestWithParam<ReadFailureCase> {};

TEST_P(ReadFailure, IsNamedAndLeavesTheOpenLogUnchanged) {
    const ReadFailureCase& c = GetParam();
    TempDir dir;
    const fs::path path = dir.Write("locked.kvw", ReadAll(kFixtures / "empty-log/log.kvw"));
    GeoNameDictionary dictionary;
    LogLoadServices services{dictionary, {}};
    if (c.code == 0) {
        fs::permissions(path, fs::perms::none);
        std::string probe;
        if (ReadFileBytes(path, probe)) GTEST_SKIP() << "mode 000 is readable here (root)";
    } else {
        services.readFile = [&c](const fs::path& p, std::string&, FileError* error) {
            *error = FileError{p.string(), "injected", c.code};
            return false;
        };
    }
    LogTables tables = OpenLog();
    const LogTables before = tables;
    RecordingSink sink;
    EXPECT_FALSE(LoadLogDocument(path, tables, services, sink).loaded);
    fs::permissions(path, fs::perms::owner_all);
    EXPECT_EQ(sink.Ids(), std::vector<int>{c.message});
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].argument.find("locked.kvw"), std::string::npos);
    EXPECT_TRUE(SameTables(before, tables));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailure,
    ::testing::Values(ReadFailureCase{"ModeZero", 0, kMessageOpenNoPermission},
                      ReadFailureCase{"PermissionDenied", EACCES, kMessageOpenNoPermission},
                      ReadFailureCase{"InputOutputError", EIO, kMessageOpenReadFailed},
                      ReadFailureCase{"Vanished", ENOENT, 32790}),
    [](const auto& info) { return std::string(info.param.name); });

// The empty log with two layers, the second ending at `depth`.
std::string LogWithLastLayerAt(const std::string& depth) {
    const std::string empty = ReadAll(kFixtures / "empty-log/log.kvw");
    std::string bytes = empty;
    const size_t layers = bytes.find("$$A_\r\n") + 6;
    bytes.insert(layers, "1.00,砂\r\n" + depth + ",粘土\r\n");
    return bytes;
}

std::string FullLogCut(size_t at) { return ReadAll(kFixtures / "full-log/log.kvw").substr(0, at); }

// The empty log whose first title item (line 9 of the file) is `item`.
std::string LogWithFirstTitleItem(const std::string& item) {
    std::string bytes = ReadAll(kFixtures / "empty-log/log.kvw");
    bytes.insert(bytes.find("$$Z_\r\n") + 6, item);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLoad,
    ::testing::Values(
        RefusedCase{"Missing", [](const TempDir& d) { return d.Path() / "none.kvw"; }, 32790},
        RefusedCase{"Folder", [](const TempDir& d) { return d.Path(); }, kMessageOpenFolder},
        // No regular file: the open would wait for a writer, or read for ever.
        RefusedCase{"Fifo", [](const TempDir& d) { return MakeFifo(d.Path() / "x.kvw"); },
                    kMessageNotARegularFile},
        RefusedCase{"Socket", [](const TempDir& d) { return MakeSocket(d.Path() / "x.kvw"); },
                    kMessageNotARegularFile},
        RefusedCase{"EndlessDevice", [](const TempDir&) { return fs::path("/dev/zero"); },
                    kMessageNotARegularFile},
        // Far beyond any log: refused by its size, unread.
        RefusedCase{"LargerThanAnyLog",
                    [](const TempDir& d) {
                        const fs::path path = d.Write("huge.kvw", LogWithFirstTitleItem(""));
                        fs::resize_file(path, kLargestTextFile + 1);
                        return path;
                    },
                    kMessageFileTooLarge},
        RefusedCase{"LineLongerThanAnyRow",
                    [](const TempDir& d) {
                        return d.Write("long.kvw", LogWithFirstTitleItem(
                                                       std::string(kLongestTextLine + 1, 'x')));
                    },
                    kMessageLineTooLong},
        RefusedCase{"Empty", [](const TempDir& d) { return d.Write("e.kvw", ""); }, 32793},
        RefusedCase{"UnknownKind",
                    [](const TempDir& d) { return d.Write("a.txt", "hello\r\nworld\r\n"); }, 32793},
        RefusedCase{"KeyAfterTheSeventhLine",
                    [](const TempDir& d) {
                        return d.Write("late.kvw", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n$$_KVQRN100\r\n");
                    },
                    32793},
        RefusedCase{"StyleFile",
                    [](const TempDir& d) {
                        return d.Write("s.kvs",
                                       "$$_KVSTL100\r\n$$z_\r\nstyle\r\n$$X_\r\n1010 a,10\r\n");
                    },
                    32793},
        RefusedCase{"CutInTheLayers",
                    [](const TempDir& d) { return d.Write("cut.kvw", FullLogCut(10000)); },
                    kMessageLogFileDamaged},
        RefusedCase{"CutBeforeTheFreeNotes",
                    [](const TempDir& d) {
                        const std::string all = ReadAll(kFixtures / "full-log/log.kvw");
                        return d.Write("cut.kvw", all.substr(0, all.find("$$F_")));
                    },
                    kMessageLogFileDamaged},
        RefusedCase{"TailOfZeros",
                    [](const TempDir& d) {
                        std::string bytes = FullLogCut(40000);
                        bytes.append(4096, '\0');
                        bytes += "$$F_\r\n,,,,,\r\n";
                        return d.Write("zeros.kvw", bytes);
                    },
                    kMessageLogFileDamaged},
        // A depth beyond any page count would print one empty page and say
        // that all went well.
        RefusedCase{"LayerDepthBeyondDouble",
                    [](const TempDir& d) { return d.Write("d.kvw", LogWithLastLayerAt("1e300")); },
                    kMessageLayerDepthOutOfRange},
        RefusedCase{
            "LayerDepthBeyondAnyBoring",
            [](const TempDir& d) { return d.Write("d.kvw", LogWithLastLayerAt("20000.01")); },
            kMessageLayerDepthOutOfRange},
        RefusedCase{"LayerDepthInfinite",
                    [](const TempDir& d) { return d.Write("d.kvw", LogWithLastLayerAt("+inf")); },
                    kMessageLayerDepthOutOfRange},
        RefusedCase{"LayerDepthOfFourThousandDigits",
                    [](const TempDir& d) {
                        return d.Write("d.kvw", LogWithLastLayerAt(std::string(4000, '7')));
                    },
                    kMessageLayerDepthOutOfRange}),
    [](const auto& info) { return std::string(info.param.name); });

// A line as long as a line may be loads whole; one byte more refuses the
// file, naming it and the line. An exchange file is not read by lines: a
// line of any length in it is no refusal.
TEST(LoadLogDocument, TheLongestLineIsOneALogMayHold) {
    TempDir dir;
    LogTables tables;
    RecordingSink sink;
    const std::string longest(kLongestTextLine, 'x');
    EXPECT_TRUE(
        Load(dir.Write("longest.kvw", LogWithFirstTitleItem(longest)), tables, sink).loaded);
    EXPECT_EQ(tables.TitleItems[1], longest);
    EXPECT_TRUE(sink.messages.empty());

    const fs::path longer = dir.Write("longer.kvw", LogWithFirstTitleItem(longest + "x"));
    EXPECT_FALSE(Load(longer, tables, sink).loaded);
    EXPECT_EQ(tables.TitleItems[1], longest);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageLineTooLong});
    EXPECT_EQ(sink.messages[0].argument, "( " + longer.string() + " )\n( 9 行目 )");

    const fs::path real = kFixtures / "exchange-real/BOREHOLE_FUKUI_BED10418000011791.xml";
    std::string xml = ReadAll(real);
    xml.insert(xml.find('\n') + 1, "<!-- " + longest + " -->\r\n");
    LogTables fromReal;
    LogTables fromLong;
    RecordingSink realSink;
    RecordingSink longSink;
    ASSERT_TRUE(Load(real, fromReal, realSink).loaded);
    ASSERT_TRUE(Load(dir.Write("long-comment.xml", xml), fromLong, longSink).loaded);
    EXPECT_GT(fromLong.CountLayers(), 0);
    EXPECT_EQ(fromLong.CountLayers(), fromReal.CountLayers());
    EXPECT_EQ(longSink.Ids(), realSink.Ids());
}

TEST(LoadLogDocument, DeepButPlausibleLayerLoadsAndTheMessageCutsAHugeDepth) {
    TempDir dir;
    LogTables tables;
    RecordingSink sink;
    EXPECT_TRUE(Load(dir.Write("deep.kvw", LogWithLastLayerAt("20000.00")), tables, sink).loaded);
    EXPECT_EQ(tables.LayerTable.At(2, 1), "20000.00");

    EXPECT_FALSE(
        Load(dir.Write("huge.kvw", LogWithLastLayerAt(std::string(4000, '7'))), tables, sink).loaded);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].argument, std::string(24, '7') + "...");
}

TEST(LoadLogDocument, LogFileReplacesTablesStyleAndLegendNotes) {
    TempDir dir;
    const fs::path path =
        dir.Write("sub/B-2.kvw", "\r\n" + ReadAll(kFixtures / "empty-log/log.kvw"));
    LogTables tables = OpenLog();
    tables.TitleItems[102] = "BED0400";
    RecordingSink sink;
    const LoadOutcome outcome = Load(path, tables, sink);
    EXPECT_TRUE(outcome.loaded);  // a blank line before the key line is skipped
    EXPECT_EQ(outcome.kind, kFileLog);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(tables.CountLayers(), 0);
    EXPECT_EQ(tables.CountDisplayItems(), 0);
    EXPECT_EQ(tables.LegendNoteTable.At(1, 1), "");
    EXPECT_EQ(tables.DisplayItemTable.At(0, 2), path.string());
    EXPECT_EQ(tables.TitleItems[102], "");
    EXPECT_EQ(tables.TitleItems[60], LogKindName(0));
}

// A file of any kind but the log file carries no style: it is loaded into
// the style and legend notes in use, and keeps the free-note area height.
struct KeptStyleCase {
    const char* name;
    const char* fileName;
    std::string text;  // empty: the fixture of that name
    int kind;
};

class LoadKeepsTheStyle : public testing::TestWithParam<KeptStyleCase> {};

TEST_P(LoadKeepsTheStyle, OfTheLogOpenBefore) {
    const KeptStyleCase& c = GetParam();
    TempDir dir;
    const fs::path path = c.text.empty() ? kFixtures / c.fileName : dir.Write(c.fileName, c.text);
    LogTables tables = OpenLog();
    tables.FreeNoteAreaHeight = 45;
    const LogTables before = tables;
    ASSERT_GT(before.CountDisplayItems(), 0);
    ASSERT_FALSE(before.LegendNoteTable.At(1, 1).empty());
    RecordingSink sink;
    const LoadOutcome outcome = Load(path, tables, sink);
    ASSERT_TRUE(outcome.loaded) << ::testing::PrintToString(sink.Ids());
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(StyleLines(tables), StyleLines(before));
    EXPECT_EQ(tables.DisplayItemTable.At(0, 2), path.string());
    EXPECT_EQ(tables.FreeNoteAreaHeight, 45);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindButTheLogFile, LoadKeepsTheStyle,
    testing::Values(KeptStyleCase{"OlderSoil", "old.jdw",
                                  "$$_JQUARN500\r\n$$Z_\r\n\r\n\r\n\r\n\r\nB-5\r\n", 500},
                    KeptStyleCase{"OlderRock", "old.gdw",
                                  "$$_PGQUARN500\r\n$$Z_\r\n\r\n\r\n\r\n\r\nB-5\r\n", 480},
                    KeptStyleCase{"OlderSlide", "old.bdw",
                                  "$$_BQUARN100\r\n$$Z_\r\n\r\n\r\n\r\n\r\nB-5\r\n", 490},
                    KeptStyleCase{"OlderHarbour", "old.hdw",
                                  "$$_HQUARN100\r\n$$Z_\r\n\r\n\r\n\r\n\r\nB-5\r\n", 600},
                    KeptStyleCase{"Exchange", "exchange-versions/v400.xml", "", kFileXml400},
                    KeptStyleCase{"BlockLog", "block-log/log.txt", "", kFileBlockLog},
                    KeptStyleCase{"CodedLog", "coded-log/log.txt", "", kFileCodedLog}),
    [](const testing::TestParamInfo<KeptStyleCase>& info) { return std::string(info.param.name); });

TEST(LoadLogDocument, UnknownDtdVersionWarnsAndGoesOnWhenItCanBeImported) {
    TempDir dir;
    const fs::path path = dir.Write(
        "x.xml",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<ボーリング情報 DTD_version=\"5.00\">"
        "<標題情報><ボーリング名>imported</ボーリング名></標題情報></ボーリング情報>\r\n");
    GeoNameDictionary dictionary;
    LogLoadServices services{dictionary, {}};
    LogTables tables = OpenLog();
    RecordingSink sink;
    const LoadOutcome outcome = LoadLogDocument(path, tables, services, sink);
    EXPECT_TRUE(outcome.loaded);
    EXPECT_EQ(outcome.kind, kFileXmlOther);
    EXPECT_EQ(sink.Ids(), std::vector<int>{4010});
    EXPECT_EQ(tables.TitleItems[5], "imported");
    EXPECT_EQ(tables.TitleItems[102], DtdVersionTag(kFileXmlOther));
}

// A message shown while a file of another kind loads may repaint the window
// from the open log: at every message the open log is still whole, style and
// legend notes included, and afterwards it keeps that style and those notes.
TEST(LoadLogDocument, MessagesDuringAnImportSeeTheOpenLogWhole) {
    TempDir dir;
    // Version 5.00 warns before the import; bytes that are no CP932
    // character make the import warn before the tables are replaced.
    const fs::path path = dir.Write(
        "x.xml",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<ボーリング情報 DTD_version=\"5.00\">"
        "<標題情報><ボーリング名>imported\x85\x40</ボーリング名></標題情報></ボーリング情報>\r\n");
    class CheckingSink : public RecordingSink {
    public:
        CheckingSink(const LogTables& open, const LogTables& before) : open_(open), before_(before) {}
        using RecordingSink::Show;
        MessageAnswer Show(const Message& message) override {
            whole.push_back(SameTables(open_, before_));
            return RecordingSink::Show(message);
        }
        std::vector<bool> whole;

    private:
        const LogTables& open_;
        const LogTables& before_;
    };
    LogTables tables = OpenLog();
    const LogTables before = tables;
    CheckingSink sink(tables, before);
    GeoNameDictionary dictionary;
    ASSERT_TRUE(LoadLogDocument(path, tables, LogLoadServices{dictionary, {}}, sink).loaded);
    ASSERT_EQ(sink.Ids(), (std::vector<int>{4010, kMessageXmlUnmappable}));
    EXPECT_EQ(sink.whole, (std::vector<bool>{true, true}));
    EXPECT_EQ(tables.TitleItems[5], "imported\x81\xAC");
    EXPECT_GT(before.CountDisplayItems(), 0);
    EXPECT_EQ(StyleLines(tables), StyleLines(before));
    EXPECT_EQ(tables.DisplayItemTable.At(0, 2), path.string());
}

// ---------------------------------------------------------------------- save

// A failed save names the file and the reason, keeps the old file and the
// document's path.
struct FailedSaveCase {
    const char* name;
    std::string fileName;
    rlim_t sizeLimit;  // 0: none
    std::string reason;
};

class FailedSaveTest : public testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSaveTest, NamesTheFileAndWhy) {
    const FailedSaveCase& c = GetParam();
    TempDir dir;
    const bool nameFits = c.fileName.size() <= 255;
    const fs::path path =
        nameFits ? dir.Write(c.fileName, "old bytes\r\n") : dir.Path() / c.fileName;
    LogTables tables = OpenLog();
    const std::string pathBefore = tables.DisplayItemTable.At(0, 2);
    RecordingSink sink;
    const bool saved = c.sizeLimit == 0 ? SaveLogDocument(path, tables, NoNames(), sink)
                                        : WithFileSizeLimit(c.sizeLimit, [&] {
                                              return SaveLogDocument(path, tables, NoNames(), sink);
                                          });
    EXPECT_FALSE(saved);
    ASSERT_EQ(sink.Ids(), std::vector<int>{61921});
    EXPECT_EQ(sink.messages[0].argument, "( " + path.string() + " )\n" + c.reason);
    if (nameFits) {
        EXPECT_EQ(ReadAll(path), "old bytes\r\n");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
              nameFits ? 1 : 0);
    EXPECT_EQ(tables.DisplayItemTable.At(0, 2), pathBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaveTest,
    testing::Values(
        // Longer than any file name may be: there is no old file, and the
        // save fails, also for root, leaving nothing behind.
        FailedSaveCase{"name_too_long", std::string(252, 'a') + ".kvw", 0, "File name too long"},
        FailedSaveCase{"file_too_large", "a.kvw", 1024, "ファイルが大きすぎます"}),
    [](const testing::TestParamInfo<FailedSaveCase>& info) { return std::string(info.param.name); });

// A log that would hold a line its open refuses is not written: the save
// says which line, and the file keeps what it held. At the bound it is
// written and opens again.
TEST(SaveLogDocument, WritesNoLineItsOpenWouldRefuse) {
    TempDir dir;
    const fs::path path = dir.Write("a.kvw", "old bytes\r\n");
    LogTables tables;
    tables.TitleItems[1] = std::string(kLongestTextLine + 1, 'x');
    RecordingSink sink;
    EXPECT_FALSE(SaveLogDocument(path, tables, NoNames(), sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{61921});
    EXPECT_EQ(sink.messages[0].argument,
              "( " + path.string() + " )\n9 行目が長すぎて、保存すると開けないファイルになります");
    EXPECT_EQ(ReadAll(path), "old bytes\r\n");

    tables.TitleItems[1].pop_back();
    ASSERT_TRUE(SaveLogDocument(path, tables, NoNames(), sink));
    LogTables reopened;
    ASSERT_TRUE(Load(path, reopened, sink).loaded);
    EXPECT_EQ(reopened.TitleItems[1], tables.TitleItems[1]);
    EXPECT_EQ(sink.Ids(), std::vector<int>{61921});
}

// --------------------------------------------------- rows after a bad depth

struct BadDepthCase {
    const char* name;
    std::string marker;
    std::string row;       // the start of the row whose depth is replaced
    std::string depth;     // what replaces it
    std::string where;     // the table and row the warning names
    RecordTable LogTables::*table;
    int countAfter;        // the rows of that table the drawing counts
};

class BadDepthTest : public testing::TestWithParam<BadDepthCase> {};

TEST_P(BadDepthTest, LoadWarnsAndSaveKeepsTheRowsAfterIt) {
    const BadDepthCase& c = GetParam();
    const std::string bytes = WithDepth(ReadAll(kFixtures / "full-log/log.kvw"), c.row, c.depth);
    TempDir dir;
    const fs::path path = dir.Write("bad.kvw", bytes);

    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(Load(path, tables, sink).loaded);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRowsAfterNonNumericDepth});
    EXPECT_EQ(sink.messages[0].argument, c.where);
    EXPECT_EQ((tables.*c.table).CountPresent(), c.countAfter);

    ASSERT_TRUE(SaveLogDocument(path, tables, NoNames(), sink));
    EXPECT_EQ(SectionLines(ReadAll(path), c.marker), SectionLines(bytes, c.marker));
    // The deepest layer (item 45) and the end of the last test (item 46) come
    // from every row that holds a number, not only from those before the gap.
    EXPECT_EQ(SectionLines(ReadAll(path), "$$Z_"), SectionLines(bytes, "$$Z_"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDepthTest,
    testing::Values(BadDepthCase{"third_layer", "$$A_", "3.00,砂岩", "abc", "地質 色調 3 行目 (abc)",
                                 &LogTables::LayerTable, 2},
                    BadDepthCase{"first_test", "$$C_", "0.15,1,", "x", "Ｎ値 1 行目 (x)",
                                 &LogTables::NValueTable, 0},
                    BadDepthCase{"empty_depth", "$$A_", "2.00,シルト", "", "地質 色調 2 行目 ()",
                                 &LogTables::LayerTable, 1},
                    // No row follows the last one, and it is not drawn all the same.
                    BadDepthCase{"last_core_recovery", "$$O_", "200.00,50,", "abc",
                                 "コア 採取率 200 行目 (abc)", &LogTables::CoreRecoveryTable, 199}),
    [](const testing::TestParamInfo<BadDepthCase>& info) { return std::string(info.param.name); });

// A row after the last one with a depth goes back to the file as it was
// read, also when its only value is its last field or its list of values.
struct TrailingRowCase {
    const char* name;
    std::string marker;
    std::vector<std::string> rows;
};

class TrailingRow : public testing::TestWithParam<TrailingRowCase> {};

TEST_P(TrailingRow, IsSavedAsRead) {
    const TrailingRowCase& c = GetParam();
    std::string bytes = ReadAll(kFixtures / "empty-log/log.kvw");
    std::string rows;
    for (const std::string& row : c.rows) rows += row + "\r\n";
    bytes.insert(bytes.find(c.marker + "\r\n") + c.marker.size() + 2, rows);
    TempDir dir;
    const fs::path path = dir.Write("trailing.kvw", bytes);
    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(Load(path, tables, sink).loaded);
    EXPECT_EQ(SectionLines(SerializeLogFile(tables), c.marker), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrailingRow,
                         testing::Values(
                             TrailingRowCase{
                                 "WaterLevelLastField", "$$W_", {"-1.00,5/1,,7,,,,", ",,,,,,,1"}},
                             TrailingRowCase{"LayerLastField", "$$A_", {",,,,,,,,,,後"}},
                             TrailingRowCase{"LoggingReadings", "$$r_", {"1.00,0,5,6,", ",,7,8,"}},
                             TrailingRowCase{"LugeonValues", "$$P_", {",,,,,,,,,1,2,"}}),
                         [](const testing::TestParamInfo<TrailingRowCase>& info) {
                             return std::string(info.param.name);
                         });

// A table takes so many rows: a log file with more loads without them and
// says which table lost how many (a note of several lines is one row).
TEST(LoadLogDocument, RowsBeyondATablesBoundAreCountedByTable) {
    std::string bytes = ReadAll(kFixtures / "full-log/log.kvw");
    std::string layers;
    for (int i = 0; i < 201; ++i) layers += "300.00,砂,,,,,,,,,\r\n";
    bytes.insert(bytes.find("$$C_\r\n"), layers);
    const std::string note = "1.00\r\n2.00\r\n\r\n一行目\r\n二行目\r\n\x07\r\n1\r\n";
    bytes.insert(bytes.find("$$k_\r\n"), note + note + note);
    TempDir dir;
    const fs::path path = dir.Write("long.kvw", bytes);
    LogTables tables;
    RecordingSink sink;
    const LoadOutcome outcome = Load(path, tables, sink);
    ASSERT_TRUE(outcome.loaded);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRowsLeftOut});
    EXPECT_EQ(sink.messages[0].argument,
              "地質 色調 201 行 ( 上限 200 行 )\n記事 3 行 ( 上限 200 行 )");
    // The document keeps what was left out, to ask before a save loses it.
    EXPECT_EQ(outcome.rowsLeftOut, sink.messages[0].argument);
    EXPECT_EQ(tables.CountLayers(), 200);
}

// A boring with 53 water levels, of which the table keeps 50: a log file
// (61302) and an exchange file (61455) alike name the table and the rows it
// left out, on the lines after the message's own first line.
struct OverTheBoundCase {
    const char* file;
    int message;
    const char* firstLine;
};

class TableOverItsBound : public testing::TestWithParam<OverTheBoundCase> {};

TEST_P(TableOverItsBound, NamesTheTableAndTheRowsLeftOut) {
    const OverTheBoundCase& c = GetParam();
    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(Load(kFixtures / "water-levels-over-the-bound" / c.file, tables, sink).loaded);
    ASSERT_EQ(sink.Ids(), std::vector<int>{c.message});
    EXPECT_EQ(FormatMessage(c.message, sink.messages[0].argument),
              std::string(c.firstLine) + "\n水位 3 行 ( 上限 50 行 )");
    EXPECT_EQ(tables.WaterLevelTable.CountPresent(), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TableOverItsBound,
    testing::Values(
        OverTheBoundCase{"log.kvw", kMessageRowsLeftOut,
                         "行数や値の数が上限を超えたため、読み込まなかったデータがあります"},
        OverTheBoundCase{"exchange.xml", kMessageXmlOverflow,
                         "データ数が上限を超えたため、一部のデータを読み込みませんでした"}),
    [](const testing::TestParamInfo<OverTheBoundCase>& info) {
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

// A Lugeon test with 41 P-Q pairs (82 values) and one with 81 values, and a
// logging depth with 27 readings: the lists keep 80 and 25 values, and the
// load names each list with the values it left out, in the message and form
// of the rows, as a log file, an older log and a coded log alike bring them.
// The document keeps the lines, so a save over the file asks first.
struct ValuesOverTheBoundCase {
    const char* file;
    const char* leftOut;   // the argument of 61302
    int loggingReadings;   // kept at the first logging depth
};

class ValueListOverItsBound : public testing::TestWithParam<ValuesOverTheBoundCase> {};

TEST_P(ValueListOverItsBound, NamesTheListAndTheValuesLeftOut) {
    const ValuesOverTheBoundCase& c = GetParam();
    LogTables tables;
    RecordingSink sink;
    const LoadOutcome outcome =
        Load(kFixtures / "value-lists-over-their-bounds" / c.file, tables, sink);
    ASSERT_TRUE(outcome.loaded);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRowsLeftOut});
    EXPECT_EQ(sink.messages[0].argument, c.leftOut);
    EXPECT_EQ(outcome.rowsLeftOut, c.leftOut);
    const std::string& pq = tables.LugeonTable.At(1, 10);
    EXPECT_EQ(std::count(pq.begin(), pq.end(), ','), 80);
    EXPECT_TRUE(pq.ends_with(",2.00,60.0,")) << pq;
    const std::string& readings = tables.LoggingDataTable.At(1, 3);
    EXPECT_EQ(std::count(readings.begin(), readings.end(), ','), c.loggingReadings);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ValueListOverItsBound,
    testing::Values(
        ValuesOverTheBoundCase{"log.kvw",
                               "ルジオン P-Q 値 3 個 ( 1 試験 上限 80 個 )\n"
                               "測定データ 測定値 2 個 ( 1 深度 上限 25 個 )",
                               25},
        ValuesOverTheBoundCase{"log.jdw",
                               "ルジオン P-Q 値 3 個 ( 1 試験 上限 80 個 )\n"
                               "測定データ 測定値 2 個 ( 1 深度 上限 25 個 )",
                               25},
        // The coded format has no logging; its P-Q records come a pair each.
        ValuesOverTheBoundCase{"log.txt", "ルジオン P-Q 値 2 個 ( 1 試験 上限 80 個 )", 0}),
    [](const testing::TestParamInfo<ValuesOverTheBoundCase>& info) {
        const std::string file = info.param.file;
        return file.substr(file.find('.') + 1);
    });

// A save over the file whose rows the log could not all hold asks first,
// whatever name reaches that file; another file loses nothing.
struct LosingSaveCase {
    const char* name;
    std::function<fs::path(const fs::path& read)> target;
    bool asks;
};

class LosingSave : public testing::TestWithParam<LosingSaveCase> {};

TEST_P(LosingSave, AsksOnlyOverTheFileRead) {
    const LosingSaveCase& c = GetParam();
    TempDir dir;
    const fs::path read = dir.Write("long.kvw", "rows");
    const fs::path target = c.target(read);
    RowsNotHeld rows;
    rows.Loaded(read, "地質 色調 201 行 ( 上限 200 行 )");
    const std::pair<MessageAnswer, LosingSaveAnswer> answers[] = {
        {MessageAnswer::Yes, LosingSaveAnswer::Write},
        {MessageAnswer::No, LosingSaveAnswer::SaveAs},
        {MessageAnswer::Cancel, LosingSaveAnswer::Cancel}};
    for (const auto& [answer, meaning] : answers) {
        RecordingSink sink(answer);
        EXPECT_EQ(rows.ConfirmSave(target, sink), c.asks ? meaning : LosingSaveAnswer::Write);
        if (!c.asks) {
            EXPECT_TRUE(sink.messages.empty());
            continue;
        }
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSaveLosesRows});
        EXPECT_EQ(sink.messages[0].argument,
                  "( " + read.string() + " )\n地質 色調 201 行 ( 上限 200 行 )");
        EXPECT_EQ(sink.messages[0].buttons, MessageButtons::YesNoCancel);
    }
    // A save that wrote another file leaves the question; one that wrote
    // this file ends it.
    rows.Saved(dir.Write("other.kvw", "x"));
    RecordingSink sink(MessageAnswer::Yes);
    EXPECT_EQ(rows.ConfirmSave(read, sink), LosingSaveAnswer::Write);
    EXPECT_EQ(sink.messages.size(), 1u);
    rows.Saved(target);
    EXPECT_EQ(rows.Empty(), c.asks);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LosingSave,
    testing::Values(
        LosingSaveCase{"same_name", [](const fs::path& read) { return read; }, true},
        LosingSaveCase{"hard_link",
                       [](const fs::path& read) {
                           fs::create_hard_link(read, read.parent_path() / "b.kvw");
                           return read.parent_path() / "b.kvw";
                       },
                       true},
        LosingSaveCase{"symbolic_link",
                       [](const fs::path& read) {
                           fs::create_symlink(read.filename(), read.parent_path() / "c.kvw");
                           return read.parent_path() / "c.kvw";
                       },
                       true},
        LosingSaveCase{"another_file",
                       [](const fs::path& read) {
                           std::ofstream(read.parent_path() / "d.kvw") << "d";
                           return read.parent_path() / "d.kvw";
                       },
                       false},
        LosingSaveCase{"a_new_name", [](const fs::path& read) { return read.parent_path() / "new.kvw"; },
                       false}),
    [](const testing::TestParamInfo<LosingSaveCase>& info) { return std::string(info.param.name); });

TEST(RowsNotHeld, ALogThatHoldsTheWholeFileNeverAsks) {
    TempDir dir;
    const fs::path read = dir.Write("a.kvw", "rows");
    RowsNotHeld rows;
    rows.Loaded(read, "");
    RecordingSink sink;
    EXPECT_EQ(rows.ConfirmSave(read, sink), LosingSaveAnswer::Write);
    rows.Loaded(read, "地質 色調 1 行 ( 上限 200 行 )");
    rows.Forget();
    EXPECT_EQ(rows.ConfirmSave(read, sink), LosingSaveAnswer::Write);
    EXPECT_TRUE(sink.messages.empty());
}

// ------------------------------------------------- a save stopped half way

// A save of a hard-linked log stopped between its write and its truncate
// leaves its new content and the old file's tail under every name, and its
// record in the user's state folder; the next load, through any name (the
// one the save wrote through, a hard link in the same folder or in another,
// a symbolic link), gives the file that content and says so, rather than
// reading the old tail as rows of the log.
struct StoppedSave {
    TempDir dir;
    fs::path path = dir.Write("log.kvw", ReadAll(kFixtures / "full-log/log.kvw"));
    LogTables saved;
    bool stopped = false;

    StoppedSave() {
        fs::create_hard_link(path, dir.Path() / "link.kvw");
        fs::create_directories(dir.Path() / "other");
        fs::create_hard_link(path, dir.Path() / "other/link.kvw");
        fs::create_symlink(path, dir.Path() / "other/symlink.kvw");
        ReadInto(saved, ReadAll(kFixtures / "empty-log/log.kvw"));
        saved.TitleItems[1] = "saved";
        stopped = KilledAtTruncate([this] {
            RecordingSink sink;
            SaveLogDocument(path, saved, NoNames(), sink);
        });
    }
};

TEST(LoadLogDocument, ALogASaveWasStoppedInGetsTheWholeSaveAndSaysSo) {
    for (const char* name : {"log.kvw", "link.kvw", "other/link.kvw", "other/symlink.kvw"}) {
        SCOPED_TRACE(name);
        StoppedSave save;
        if (!save.stopped) GTEST_SKIP() << "this system cannot stop a process at its truncate";
        const fs::path opened = save.dir.Path() / name;
        const std::string whole = SerializeLogFile(save.saved);
        ASSERT_NE(ReadAll(save.path), whole);
        ASSERT_EQ(ReadAll(save.path).substr(0, whole.size()), whole);

        LogTables tables = OpenLog();
        RecordingSink sink;
        ASSERT_TRUE(Load(opened, tables, sink).loaded);
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSaveLeftoverRestored});
        EXPECT_EQ(sink.messages[0].argument, opened.string());
        // The log is the one that save wrote, as if it had ended.
        LogTables expected;
        RecordingSink quiet;
        ASSERT_TRUE(Load(save.dir.Write("expected.kvw", whole), expected, quiet).loaded);
        expected.DisplayItemTable.At(0, 2) = tables.DisplayItemTable.At(0, 2);
        EXPECT_EQ(SerializeLogFile(tables), SerializeLogFile(expected));
        EXPECT_EQ(ReadAll(save.path), whole);
        EXPECT_EQ(ReadAll(save.dir.Path() / "link.kvw"), whole);
        for (const auto& e : fs::recursive_directory_iterator(save.dir.Path())) {
            EXPECT_EQ(e.path().filename().string().find(".qlx"), std::string::npos) << e.path();
        }
    }
}

// This user's log (the full log, mode 0666) in a shared folder (mode 1777)
// that a second user reaches, that user with a state folder of its own.
struct SharedLog {
    SecondUserFolder dir;
    fs::path shared = dir.Path() / "shared";
    fs::path path = shared / "log.kvw";
    OtherUser other{12345, 12345, dir.Path() / "other-state"};

    SharedLog() {
        fs::create_directories(shared);
        ::chmod(shared.c_str(), 01777);
        EXPECT_TRUE(WriteFileAtomically(path, ReadAll(kFixtures / "full-log/log.kvw")));
        ::chmod(path.c_str(), 0666);
        fs::create_directories(other.stateHome);
        EXPECT_EQ(::chown(other.stateHome.c_str(), other.uid, other.gid), 0);
    }
};

// The editor's save of the empty log with title item 1 `title` to `file`
// (shorter than the full log, so it overwrites in place, as `user` or this
// user), stopped before its cut. False when it could not be stopped there.
bool SaveStoppedBeforeTheCut(const fs::path& file, const char* title, const OtherUser* user) {
    return StoppedAt({__NR_ftruncate}, [&] {
        LogTables log;
        ReadInto(log, ReadAll(kFixtures / "empty-log/log.kvw"));
        log.TitleItems[1] = title;
        RecordingSink sink;
        SaveLogDocument(file, log, NoNames(), sink);
    }, user);
}

bool Marked(const fs::path& file) { return ::getxattr(file.c_str(), "user.quarnlx.saving", nullptr, 0) >= 0; }

// A log that another user's save left half written (this user's log, which
// that user overwrote in place and was killed): the owner's load says that
// it may be half written, and reads the file as it is. Only the user whose
// save it was can finish it.
TEST(LoadLogDocument, ALogAnotherUsersSaveLeftHalfWrittenIsToldAndReadAsItIs) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SharedLog s;
    if (!SaveStoppedBeforeTheCut(s.path, "", &s.other)) {
        GTEST_SKIP() << "this system cannot stop a process at its truncate";
    }
    if (!Marked(s.path)) GTEST_SKIP() << "this file system keeps no marks on files";
    const std::string half = ReadAll(s.path);
    LogTables tables = OpenLog();
    RecordingSink sink;
    ASSERT_TRUE(Load(s.path, tables, sink).loaded);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages[0].id, kMessageMaybeHalfWritten);
    EXPECT_EQ(sink.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(sink.messages[0].argument.rfind("( " + s.path.string() + " )\n", 0), 0u);
    EXPECT_NE(sink.messages[0].argument.find("12345"), std::string::npos);
    EXPECT_EQ(ReadAll(s.path), half);
}

// This user's save of a shared log with two names killed on the way, then a
// second user's save of it through its other name killed too: the first
// load says both what became of this user's save (the file changed since:
// left as it is, the save's content kept) and that the file may be half
// written by that user, and reads the file as it is.
TEST(LoadLogDocument, TwoKilledSavesOfASharedLogAreBothToldAtTheFirstLoad) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SharedLog s;
    fs::create_hard_link(s.path, s.shared / "link.kvw");
    if (!SaveStoppedBeforeTheCut(s.path, "mine", nullptr)) {
        GTEST_SKIP() << "this system cannot stop a process at its truncate";
    }
    ASSERT_TRUE(SaveStoppedBeforeTheCut(s.shared / "link.kvw", "theirs", &s.other));
    if (!Marked(s.path)) GTEST_SKIP() << "this file system keeps no marks on files";
    const std::string half = ReadAll(s.path);
    LogTables tables = OpenLog();
    RecordingSink sink;
    ASSERT_TRUE(Load(s.path, tables, sink).loaded);
    // (What the other user's half file holds is told after these, as any log's.)
    const std::vector<int> told = sink.Ids();
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(std::vector<int>(told.begin(), told.begin() + 2),
              (std::vector<int>{kMessageSaveLeftoverChanged, kMessageMaybeHalfWritten}));
    EXPECT_NE(sink.messages[1].argument.find("12345"), std::string::npos);
    EXPECT_EQ(ReadAll(s.path), half);
}

// What lies beside a log is never read for it: files named as killed saves'
// leftovers and temporary files beside a log, linked or not, stay as they
// are through its open and its save, and nothing they hold is written.
TEST(LoadLogDocument, NothingBesideALogIsReadForIt) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "with another name" : "alone");
        TempDir dir;
        const fs::path path = dir.Write("a.kvw", ReadAll(kFixtures / "empty-log/log.kvw"));
        if (linked) fs::create_hard_link(path, dir.Path() / "other.kvw");
        const std::string dead = std::to_string(EndedProcess());
        const fs::path temp = dir.Write(".b.kvw.qlx-" + dead + "-Ab12Cd", "cut");
        const fs::path leftover = dir.Write(".a.kvw.qlxnew-" + dead + "-Ab12Cd", "not a log");
        LogTables tables;
        RecordingSink sink;
        ASSERT_TRUE(Load(path, tables, sink).loaded);
        EXPECT_TRUE(sink.messages.empty());
        ASSERT_TRUE(SaveLogDocument(path, tables, NoNames(), sink));
        EXPECT_EQ(ReadAll(temp), "cut");
        EXPECT_EQ(ReadAll(leftover), "not a log");
        EXPECT_NE(ReadAll(path), "not a log");
    }
}

// A file that cannot be given the whole content (read-only now) is opened
// only when the user says so (a run without a user answers Cancel); the
// content stays beside it.
TEST(LoadLogDocument, ALogThatCannotBeGivenTheWholeSaveAsksFirst) {
    StoppedSave save;
    if (!save.stopped) GTEST_SKIP() << "this system cannot stop a process at its truncate";
    const std::string half = ReadAll(save.path);
    fs::permissions(save.path, fs::perms::owner_read | fs::perms::group_read);
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes}) {
        LogTables tables = OpenLog();
        const LogTables before = tables;
        RecordingSink sink(answer);
        const bool loaded = AsOrdinaryUser([&] { return Load(save.path, tables, sink).loaded; });
        EXPECT_EQ(loaded, answer == MessageAnswer::Yes);
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages[0].id, kMessageSaveLeftoverKept);
        EXPECT_EQ(sink.messages[0].buttons, MessageButtons::YesNo);
        const std::string& argument = sink.messages[0].argument;
        ASSERT_EQ(argument.rfind("( " + save.path.string() + " )\n( ", 0), 0u) << argument;
        // The second file keeps the whole save, in the user's state folder.
        const std::string kept = argument.substr(argument.find("\n( ") + 3, argument.size() - argument.find("\n( ") - 5);
        EXPECT_EQ(ReadAll(kept), SerializeLogFile(save.saved));
        if (answer != MessageAnswer::Yes) {
            EXPECT_TRUE(SameTables(before, tables));
        }
        EXPECT_EQ(ReadAll(save.path), half);
    }
    fs::permissions(save.path, fs::perms::owner_all);
}

// This user's own save of a linked log killed half way, its record then
// beyond use: the state folder made one that others may write, or gone.
// The load says that the log may be half written by this user's own save
// and why that save cannot be finished (61039), not that only its saver
// can finish it (61038), and reads the file as it is.
TEST(LoadLogDocument, AnOwnKilledSaveWhoseRecordCannotBeUsedIsToldAsOwn) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "the state folder gone" : "the state folder open to all");
        TempDir home;
        ScopedStateHome state(home.Path() / "state");
        StoppedSave save;
        if (!save.stopped) GTEST_SKIP() << "this system cannot stop a process at its truncate";
        if (!Marked(save.path)) GTEST_SKIP() << "this file system keeps no marks on files";
        const std::string half = ReadAll(save.path);
        if (gone) {
            fs::remove_all(SaveStateFolder());
        } else {
            ::chmod(SaveStateFolder().c_str(), 0777);
        }
        LogTables tables = OpenLog();
        RecordingSink sink;
        ASSERT_TRUE(Load(save.path, tables, sink).loaded);
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages[0].id, kMessageOwnSaveHalfWritten);
        EXPECT_EQ(sink.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(sink.messages[0].argument,
                  "( " + save.path.string() + " )\n" +
                      (gone ? std::string("保存の記録が見つかりません")
                            : "保存の記録を置くフォルダ ( " + SaveStateFolder().string() +
                                  " ) は、ほかの人も書き込めます"));
        EXPECT_EQ(ReadAll(save.path), half);
        ::chmod(SaveStateFolder().c_str(), 0700);
    }
}

// Without a state folder that may be trusted, the editor's save of a log
// with other names replaces the file rather than overwriting it where a
// kill would leave it half written, and says what that changed: the other
// names keep the old log; and why no record was kept.
TEST(SaveLogDocument, ALinkedLogSavedWithoutARecordSaysItWasReplaced) {
    TempDir home;
    ScopedStateHome state(home.Path() / "state");
    fs::create_directories(SaveStateFolder());
    ::chmod(SaveStateFolder().c_str(), 0777);
    TempDir dir;
    const std::string old = ReadAll(kFixtures / "full-log/log.kvw");
    const fs::path path = dir.Write("log.kvw", old);
    fs::create_hard_link(path, dir.Path() / "link.kvw");
    fs::create_hard_link(path, dir.Path() / "link2.kvw");
    LogTables log;
    ReadInto(log, ReadAll(kFixtures / "empty-log/log.kvw"));
    log.TitleItems[1] = "saved";
    RecordingSink sink;
    ASSERT_TRUE(SaveLogDocument(path, log, NoNames(), sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageSavedByReplacing});
    EXPECT_EQ(sink.messages[0].argument,
              "( " + path.string() +
                  " )\nこのファイルのほかの名前 (ハードリンク 2 個) は前の内容のままです"
                  "\n保存の記録を置くフォルダ ( " +
                  SaveStateFolder().string() + " ) は、ほかの人も書き込めます");
    EXPECT_NE(ReadAll(path).find("$$Z_\r\nsaved\r\n"), std::string::npos);
    EXPECT_EQ(ReadAll(dir.Path() / "link.kvw"), old);
    ::chmod(SaveStateFolder().c_str(), 0700);
}

// A second user's save of this user's log, which lets that user write it,
// through the editor's save: in a shared folder (mode 1777, where only a
// file's owner may replace it) or in this user's folder of mode 0755 (which
// takes no new file from that user). Without a state folder that user may
// trust it is refused, naming why (and the folder that takes no new file),
// and the log keeps its content; in this user's folder with a record it is
// overwritten in place, says nothing, and keeps its owner, mode and access
// list.
struct OtherUsersSaveCase {
    const char* name;
    mode_t folderMode;
    bool accessList;  // the log (mode 0600) lets the second user write it through its list
    bool recorded;    // the second user's state folder may take a record
    // The reason 61921 gives after the log, from the shared folder and the
    // second user's state folder; "" where the log is saved.
    std::function<std::string(const fs::path&, const fs::path&)> reason;
};

class OtherUsersLogSave : public testing::TestWithParam<OtherUsersSaveCase> {};

// "user::rw- user:12345:rw- group::--- mask::rw- other::---"
const std::string kSecondUserMayWrite = AccessList({{AccessEntry::Owner, 6},
                                                    {AccessEntry::User, 6, 12345},
                                                    {AccessEntry::Group, 0},
                                                    {AccessEntry::Mask, 6},
                                                    {AccessEntry::Others, 0}});

std::string OthersMayWriteTheRecord(const fs::path& state) {
    return "保存の記録を置くフォルダ ( " + state.string() + " ) は、ほかの人も書き込めます";
}

TEST_P(OtherUsersLogSave, IsWrittenInPlaceOrRefusedSayingWhy) {
    const OtherUsersSaveCase& c = GetParam();
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SharedLog s;
    ::chmod(s.shared.c_str(), c.folderMode);
    if (c.accessList) {
        ::chmod(s.path.c_str(), 0600);
        if (!SetAccessList(s.path, kSecondUserMayWrite))
            GTEST_SKIP() << "this file system keeps no access lists";
    }
    ::chmod(s.other.stateHome.c_str(), c.recorded ? 0700 : 0777);
    struct stat before {};
    ASSERT_EQ(::stat(s.path.c_str(), &before), 0);
    const std::string old = ReadAll(s.path);
    LogTables log;
    ReadInto(log, ReadAll(kFixtures / "empty-log/log.kvw"));
    LogTables copy = log;
    const std::string saved = SerializeLogFile(copy);
    const std::string reason = c.reason(s.shared, s.other.stateHome);
    const int result = RunAs(&s.other, [&] {
        RecordingSink sink;
        if (SaveLogDocument(s.path, log, NoNames(), sink) != reason.empty()) return 1;
        if (reason.empty()) return sink.messages.empty() ? 0 : 2;
        if (sink.Ids() != std::vector<int>{kMessageSaveFailedBecause}) return 3;
        return sink.messages[0].argument == "( " + s.path.string() + " )\n" + reason ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAll(s.path), reason.empty() ? saved : old);
    struct stat after {};
    ASSERT_EQ(::stat(s.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(AttributeOf(s.path, kAccessListAttribute),
              c.accessList ? kSecondUserMayWrite : "(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, OtherUsersLogSave,
    testing::Values(
        OtherUsersSaveCase{
            "shared_folder_no_record", 01777, false, false,
            [](const fs::path&, const fs::path& state) {
                return "ほかのユーザーのファイルで置き換えられず、途中で止まったときに続きを"
                       "書き戻すための記録も残せないため、書き換えませんでした. "
                       "別の名前で保存してください: " +
                       OthersMayWriteTheRecord(state);
            }},
        OtherUsersSaveCase{"owners_folder", 0755, true, true,
                           [](const fs::path&, const fs::path&) { return std::string(); }},
        OtherUsersSaveCase{
            "owners_folder_no_record", 0755, true, false,
            [](const fs::path& folder, const fs::path& state) {
                return "フォルダ ( " + folder.string() +
                       " ) に書き込む権限がなく、途中で止まったときに続きを書き戻すた"
                       "めの記録も残せないため、書き換えませんでした. "
                       "別のフォルダに保存してください: " +
                       OthersMayWriteTheRecord(state);
            }}),
    [](const testing::TestParamInfo<OtherUsersSaveCase>& info) {
        return std::string(info.param.name);
    });

// An older log's section that overflows names the table that lost rows and
// the rows the section holds: the logging sections give their first line to
// the measuring times or the method, so they hold one row fewer than their
// tables; the age section fills two tables and names the first.
struct OlderOverflowCase {
    const char* name;
    std::string section;    // the marker line
    std::string firstLine;  // a line before the rows, or empty
    int rows;               // data rows in the file
    std::string message;    // the argument of 61302
};

class OlderOverflow : public testing::TestWithParam<OlderOverflowCase> {};

TEST_P(OlderOverflow, NamesTheTableAndTheBoundThatHolds) {
    const OlderOverflowCase& c = GetParam();
    std::string bytes = "$$_JQUARN500\r\n" + c.section + "\r\n";
    if (!c.firstLine.empty()) bytes += c.firstLine + "\r\n";
    for (int i = 1; i <= c.rows; ++i) bytes += std::to_string(i) + ".00,1,2\r\n";
    LogTables tables;
    EXPECT_EQ(OnlyMessageOfLoad("long.jdw", bytes, kMessageRowsLeftOut, tables), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, OlderOverflow,
    testing::Values(
        OlderOverflowCase{"LoggingData", "$$Q_", "1,2,3", 30, "測定データ 1 行 ( 上限 29 行 )"},
        OlderOverflowCase{"LoggingResults", "$$R_", "method", 41, "地下水検層 2 行 ( 上限 39 行 )"},
        OlderOverflowCase{"AgeAndRockBody", "$$N_", "", 31, "地質時代 1 行 ( 上限 30 行 )"},
        OlderOverflowCase{"Drilling", "$$B_", "", 161, "削孔状況 1 行 ( 上限 160 行 )"},
        OlderOverflowCase{"BlankColumn", "$$r_", "", 22, "空欄 2 行 ( 上限 20 行 )"},
        OlderOverflowCase{"WaterLevels", "$$W_", "", 51, "水位 1 行 ( 上限 50 行 )"}),
    [](const testing::TestParamInfo<OlderOverflowCase>& info) {
        return std::string(info.param.name);
    });

// A table of one row whose depth is no number draws nothing of it: told too.
TEST(LoadLogDocument, ANonNumericDepthInATablesOnlyRowIsTold) {
    const struct {
        std::string row;
        std::string where;
    } cases[] = {{"2.05,c2,", "その他試験 1 行目 (?)"}, {"4.35,T2", "保孔管 1 行目 (?)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TempDir dir;
        const fs::path path =
            dir.Write("only.kvw", WithDepth(ReadAll(kFixtures / "hand-written-log/log.kvw"), c.row, "?"));
        LogTables tables;
        RecordingSink sink;
        ASSERT_TRUE(Load(path, tables, sink).loaded);
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageRowsAfterNonNumericDepth});
        EXPECT_EQ(sink.messages[0].argument, c.where);
    }
}

// Rows of a table kept by depth that run backwards are loaded as read and
// told, the first such row of each table with both depths. Equal depths are
// in order; the water levels (kept as entered), the daily water levels (by
// day) and the free notes (by page) stand in no depth order.
TEST(LoadLogDocument, RowsOutOfDepthOrderAreToldAndKeptAsRead) {
    const fs::path path = kFixtures / "depths-run-backwards/log.kvw";
    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(Load(path, tables, sink).loaded);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageDepthsOutOfOrder});
    EXPECT_EQ(sink.messages[0].argument, "( " + path.string() +
                                             " )\n地質 色調 2 行目 (27.35 < 30.00)\n"
                                             "Ｎ値 2 行目 (28.15 < 29.15)");
    EXPECT_EQ(tables.LayerTable.At(1, 1), "30.00");
    EXPECT_EQ(tables.LayerTable.At(12, 1), "1.20");
    EXPECT_EQ(tables.NValueTable.At(29, 1), "1.15");
    EXPECT_EQ(tables.WaterLevelTable.At(2, 1), "-1.10");
}

// A water level and a core recovery at 1e300 m stand on no page: the load
// tells them, as it tells depths that are no number, and keeps them as read.
TEST(LoadLogDocument, DepthsNoBoringReachesAreToldAndKeptAsRead) {
    const fs::path path = kFixtures / "absurd-depths/log.kvw";
    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(Load(path, tables, sink).loaded);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageAbsurdDepths});
    EXPECT_EQ(sink.messages[0].argument,
              "( " + path.string() + " )\n水位 1 行目 (1e300)\nコア 採取率 2 行目 (1e300)");
    EXPECT_EQ(tables.WaterLevelTable.At(1, 1), "1e300");
    EXPECT_EQ(tables.CoreRecoveryTable.At(2, 1), "1e300");
}

// A column width or heading line of the log's style that the sheet cannot
// use (a width typed as 99999999999999999999999 once ran the sheet for ever)
// is told by its line and field with the number drawn in its place; a field
// that starts no number ("nan") is none, untold: a width so ends the layout,
// a heading line stands at the top line, as they always have. Lines count
// from the file's first line, those before its key line included.
TEST(LoadLogDocument, StyleNumbersBeyondTheSheetAreToldByLineAndField) {
    const struct {
        const char* name;
        int line;           // the sample's style line (8 the ruler, 18 the water levels)
        int field;          // 2 the width, 5 and 6 the first heading text's lines
        const char* value;  // what the field becomes
        const char* told;   // the message's line, or empty
        bool lineBefore = false;  // a line stands before the key line
    } cases[] = {
        {"far_beyond", 8, 2, "1e23", "8 行目 2 番目 (幅 1e23 → 354 mm)"},
        {"negative", 18, 2, "-1e23", "18 行目 2 番目 (幅 -1e23 → 0 mm)"},
        {"signed_nan", 8, 2, "+nan", "8 行目 2 番目 (幅 +nan → 0 mm)"},
        {"infinite", 12, 2, "1e999", "12 行目 2 番目 (幅 1e999 → 354 mm)"},
        {"the_widest", 8, 2, "354", ""},
        {"nan", 8, 2, "nan", ""},
        {"after_a_line_before_the_key", 8, 2, "354.5", "9 行目 2 番目 (幅 354.5 → 354 mm)", true},
        {"heading_below_the_log_top", 8, 6, "1e23", "8 行目 6 番目 (見出し行 1e23 → 13)"},
        {"heading_above_the_area", 8, 5, "-1e23", "8 行目 5 番目 (見出し行 -1e23 → 1)"},
        {"heading_signed_nan", 18, 6, "+nan", "18 行目 6 番目 (見出し行 +nan → 1)"},
        {"heading_at_the_log_top", 8, 6, "13", ""},
        {"heading_no_number", 8, 5, "nan", ""},
        // The ruler's third heading text is hidden (alignment -1): its lines
        // are not drawn.
        {"hidden_heading", 8, 13, "1e23", ""},
    };
    const std::string sample = ReadAll(fs::path(KOLV_SOURCE_DIR) / "samples/sample.kvw");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = SplitLines(sample);
        std::vector<std::string> fields = SplitCsvFields(lines[c.line - 1]);
        fields[c.field - 1] = c.value;
        std::string line;
        for (size_t f = 0; f < fields.size(); ++f) {
            if (f > 0) line += ',';
            line += fields[f];
        }
        lines[c.line - 1] = line;
        if (c.lineBefore) lines.insert(lines.begin(), "ABC");
        std::string bytes;
        for (const std::string& l : lines) bytes += l + "\r\n";
        TempDir dir;
        const fs::path path = dir.Write("log.kvw", bytes);
        LogTables tables;
        RecordingSink sink;
        ASSERT_TRUE(Load(path, tables, sink).loaded);
        if (*c.told == 0) {
            EXPECT_TRUE(sink.messages.empty());
            continue;
        }
        ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageStyleNumbersHeld});
        EXPECT_EQ(sink.messages[0].argument, "( " + PathText(path) + " )\n" + c.told);
        // The file's text stays as it was, so a save writes it back.
        EXPECT_EQ(tables.DisplayItemTable.At(c.line - 7, c.field), c.value);
    }
}

TEST(LoadLogDocument, RowsOutOfDepthOrderByTable) {
    const struct {
        const char* name;
        std::string row;      // the start of the row whose depth is replaced
        std::string depth;    // what replaces it
        std::string told;     // the line that names it, or empty
    } cases[] = {
        {"equal_depths_are_in_order", "2.00,シルト", "1.00", ""},
        {"a_top_depth_back", "10.00,15.00,新第三紀", "4.99", "地質時代 3 行目 (4.99 < 5.00)"},
        {"the_last_row_back", "200.00,0,0,16", "150.00", "コア 最大長,RQD 200 行目 (150.00 < 199.00)"},
        {"last_row_of_a_range", "95.00,100.00,傾斜計", "89.00", "計測機器 20 行目 (89.00 < 90.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path =
            dir.Write("order.kvw", WithDepth(ReadAll(kFixtures / "full-log/log.kvw"), c.row, c.depth));
        LogTables tables;
        RecordingSink sink;
        ASSERT_TRUE(Load(path, tables, sink).loaded);
        if (c.told.empty()) {
            EXPECT_TRUE(sink.Ids().empty());
        } else {
            ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageDepthsOutOfOrder});
            EXPECT_EQ(sink.messages[0].argument, "( " + path.string() + " )\n" + c.told);
        }
    }
}

// A copy of a log's table (the section program keeps its own) is judged by
// its section letter as the editor judges the log's: the water levels, kept
// as entered, stand in no depth order.
TEST(LoadLogDocument, ARowOutOfDepthOrderByTheTablesSectionLetter) {
    RecordTable layers{'A', 250, 14, 11};
    RecordTable water{'W', 50, 4};
    for (RecordTable* table : {&layers, &water}) {
        table->At(1, 1) = "1.00";
        table->At(2, 1) = "3.50";
        table->At(3, 1) = "2.00";
    }
    EXPECT_EQ(RowOutOfDepthOrder(layers), "地質 色調 3 行目 (2.00 < 3.50)");
    EXPECT_EQ(RowOutOfDepthOrder(water), "");
}

TEST(LoadLogDocument, ALogWithoutAGapSaysNothing) {
    LogTables tables;
    RecordingSink sink;
    ASSERT_TRUE(Load(kFixtures / "full-log/log.kvw", tables, sink).loaded);
    EXPECT_TRUE(sink.Ids().empty());
}

TEST(SaveLogDocument, SavedLogLoadsBackAndRecordsItsPath) {
    TempDir dir;
    LogTables tables = OpenLog();
    const fs::path path = dir.Path() / "saved.kvw";
    RecordingSink sink;
    ASSERT_TRUE(SaveLogDocument(path, tables, NoNames(), sink));
    EXPECT_EQ(tables.DisplayItemTable.At(0, 2), path.string());
    EXPECT_EQ(ReadAll(path), ReadAll(kFixtures / "full-log/log.kvw"));
}

struct RouteCase {
    const char* name;
    const char* path;
    SaveRoute route;
    bool warns;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class SaveCommandRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(SaveCommandRoute, FollowsTheFileNamesOwnExtension) {
    RecordingSink sink;
    EXPECT_EQ(RouteSaveCommand(GetParam().path, sink), GetParam().route);
    EXPECT_EQ(sink.Ids(), GetParam().warns ? std::vector<int>{4007} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveCommandRoute,
    ::testing::Values(RouteCase{"NoPath", "", SaveRoute::SaveAs, false},
                      RouteCase{"Kvw", "/logs/B-1.kvw", SaveRoute::Write, false},
                      RouteCase{"UpperCase", "/logs/B-1.KVW", SaveRoute::Write, false},
                      RouteCase{"FolderWithDot", "/logs/data.old/B-1.kvw", SaveRoute::Write, false},
                      RouteCase{"TwoDotsInName", "/logs/a.b.kvw", SaveRoute::Write, false},
                      RouteCase{"EndsWithDot", "/logs/B-1.", SaveRoute::SaveAs, false},
                      RouteCase{"OneCharacterSuffix", "/logs/B-1.k", SaveRoute::SaveAs, false},
                      RouteCase{"OtherSuffix", "/logs/B-1.jdw", SaveRoute::SaveAs, true},
                      RouteCase{"NoSuffixUnderDottedFolder", "/logs/data.old/B-1",
                                SaveRoute::SaveAs, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveLogDocumentAs, CompletesTheNameOrRefusesIt) {
    struct Case {
        const char* chosen;
        const char* written;  // empty: nothing written
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"log", "log.kvw", {}},     {"log.", "log.kvw", {}}, {"log.KVW", "log.KVW", {}},
        {"a.b.kvw", "a.b.kvw", {}}, {"log.txt", "", {4007}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        LogTables tables;
        tables.TitleItems[102] = "BED0400";
        RecordingSink sink;
        const fs::path written = SaveLogDocumentAs(dir.Path() / c.chosen, tables, NoNames(), sink);
        const std::string expected = *c.written ? (dir.Path() / c.written).string() : "";
        EXPECT_EQ(written.string(), expected) << c.chosen;
        EXPECT_EQ(sink.Ids(), c.messages) << c.chosen;
        const fs::path target = *c.written ? written : dir.Path() / c.chosen;
        EXPECT_EQ(fs::exists(target), *c.written != '\0') << c.chosen;
        EXPECT_EQ(tables.TitleItems[102], "") << c.chosen;
    }
    LogTables tables;
    tables.TitleItems[102] = "BED0400";
    CancelSaveAs(tables);
    EXPECT_EQ(tables.TitleItems[102], "");
}

TEST(ProposeSaveAsPath, ImportedNamesBecomeLogNames) {
    EXPECT_EQ(ProposeSaveAsPath("/x/a.XML"), fs::path("/x/a.kvw"));
    EXPECT_EQ(ProposeSaveAsPath("/x/a.jdw"), fs::path("/x/a.kvw"));
    EXPECT_EQ(ProposeSaveAsPath("/x/a.GdW"), fs::path("/x/a.kvw"));
    EXPECT_EQ(ProposeSaveAsPath("/x/a.hdw"), fs::path("/x/a.hdw"));
    // Five characters are the shortest path that is renamed; four are only
    // the extension.
    EXPECT_EQ(ProposeSaveAsPath("a.xml"), fs::path("a.kvw"));
    EXPECT_EQ(ProposeSaveAsPath(".xml"), fs::path(".xml"));
}

TEST(OpenFolderFile, RemembersTheFolderOfTheLastOpenedLog) {
    TempDir dir;
    const fs::path file = dir.Path() / "FileV.ndx";
    EXPECT_EQ(ReadOpenFolderFile(file).folder, fs::path());
    const fs::path opened = dir.Path() / reinterpret_cast<const char*>(u8"調査 2023") / "B-1.kvw";
    ASSERT_TRUE(WriteOpenFolderFile(file, opened));
    const LastOpenedFile last = ReadOpenFolderFile(file);
    EXPECT_EQ(last.folder, opened.parent_path());
    EXPECT_EQ(last.name, fs::path("B-1.kvw"));
    EXPECT_EQ(ReadAll(file).substr(ReadAll(file).size() - 9), "B-1.kvw\r\n");
}
