// The log as the labels read it: every kind through the one load path,
// refusals in the label program's words, and what a load and File New clear.

#include "kolmark/core/labellog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/savejournal.h"
#include "common/textfile.h"
#include "kolmark/core/jarrows.h"
#include "kolmark/core/labelsettings.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
#include "resources/strings.h"
#include "tests/support/damagedtext.h"
#include "tests/support/endswithin.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/stoppedsave.h"
#include "tests/support/tempdir.h"

namespace {

const std::filesystem::path kSample = KOLV_SOURCE_DIR "/samples/sample.kvw";

// A small current log: two layers, two tests, title items 1, 5, 6, 7, 39.
std::string SmallLog(std::string_view firstLine = "$$_KVQRN100") {
    std::string text;
    AppendLine(text, firstLine);
    AppendLine(text, "$$A_");
    AppendLine(text, "2.00,表土,,,100.0,,,,,,");
    AppendLine(text, "6.00,砂,,,200.0,,,,,,");
    AppendLine(text, "$$C_");
    AppendLine(text, "1.15,4,,,,,");
    AppendLine(text, "5.15,50/15,,,,,");
    AppendLine(text, "$$Z_");
    for (int i = 1; i <= 50; ++i) {
        AppendLine(text, i == 1 ? "調査" : i == 5 ? "B-2" : i == 6 ? "6" : i == 7 ? "5"
                         : i == 39 ? "業者" : "");
    }
    // The writer always ends with the free-note header; without it the file
    // counts as cut short.
    AppendLine(text, "$$F_");
    AppendLine(text, ",,,,,");
    return text;
}

TEST(LabelLog, TheSampleLoadsWithItsTestsLayersAndCompany) {
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(kSample, doc, settings, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_GT(CountLabelTests(doc.Log), 10);
    EXPECT_GT(CountLabelLayers(doc.Log), 3);
    EXPECT_EQ(doc.Log.TitleItems[kItemBoringName], "B-1");
    EXPECT_EQ(settings.CompanyName, doc.Log.TitleItems[kItemCompany]);
    EXPECT_EQ(doc.Jar.Count, 0);
    EXPECT_EQ(doc.Box.Count, 2);
}

// Tests and layers that run backwards would be labelled from the wrong
// layers without a word, a depth no boring reaches stands nowhere, and rows
// beyond a table's bound are not in the log: the load tells which rows, as
// the editor does.
TEST(LabelLog, RowsReadWronglyAreTold) {
    const struct {
        const char* fixture;
        const char* what;
        const char* row;
    } cases[] = {
        {"depths-run-backwards", "深度が前の行より浅い行があります", "Ｎ値 2 行目 (28.15 < 29.15)"},
        {"absurd-depths", "深度が扱える範囲を超えている行があります", "水位 1 行目 (1e300)"},
        {"water-levels-over-the-bound", "上限を超えたため", "水位 3 行 ( 上限 50 行 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::filesystem::path log =
            std::filesystem::path(KOLV_SOURCE_DIR "/tests/logstore/fixtures") / c.fixture / "log.kvw";
        LabelDocument doc;
        LabelSettings settings;
        RecordingSink sink;
        ASSERT_TRUE(LoadLabelLog(log, doc, settings, sink));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_NE(sink.messages[0].text.find(c.what), std::string::npos);
        EXPECT_NE(sink.messages[0].text.find(c.row), std::string::npos);
    }
}

// The labels draw no log sheet: a style width the sheet holds to its range,
// which the editor tells, is nothing to the label program's user.
TEST(LabelLog, AStyleWidthBeyondTheSheetIsNotTold) {
    std::string text = SmallLog();
    text.insert(text.find("$$A_"), "$$X_\r\n1001 標尺,1e23\r\n");
    TempDir dir;
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(dir.Write("a.kvw", text), doc, settings, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(CountLabelTests(doc.Log), 2);
}

// A log that a save stopped between its write and its truncate left half
// written is read with that save's whole content, and the user is told,
// whichever of its names is opened (a hard link beside it or in another
// folder, a symbolic link).
TEST(LabelLog, ALogASaveWasStoppedInIsReadWholeAndSaysSo) {
    for (const char* name : {"a.kvw", "link.kvw", "other/link.kvw", "other/symlink.kvw"}) {
        SCOPED_TRACE(name);
        TempDir temp;
        std::string sample;
        ASSERT_TRUE(ReadFileBytes(kSample, sample));
        const auto path = temp.Write("a.kvw", sample);
        std::filesystem::create_hard_link(path, temp.Path() / "link.kvw");
        std::filesystem::create_directories(temp.Path() / "other");
        std::filesystem::create_hard_link(path, temp.Path() / "other/link.kvw");
        std::filesystem::create_symlink(path, temp.Path() / "other/symlink.kvw");
        const std::string whole = SmallLog();
        if (!KilledAtTruncate([&] { WriteFileAtomically(path, whole); })) {
            GTEST_SKIP() << "this system cannot stop a process at its truncate";
        }
        const auto opened = temp.Path() / name;
        LabelDocument doc;
        LabelSettings settings;
        RecordingSink sink;
        ASSERT_TRUE(LoadLabelLog(opened, doc, settings, sink));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, FormatMessage(kMessageSaveLeftoverRestored, opened.string()));
        EXPECT_EQ(doc.Log.TitleItems[kItemBoringName], "B-2");
        EXPECT_EQ(ReadAll(path), whole);
    }
}

// A log that another user's save left half written (this user's log, mode
// 0666, which that user overwrote in place and was killed): the label
// program's open looks for what killed saves left once, before its read,
// and so says once that the log may be half written.
TEST(LabelLog, ALogAnotherUsersSaveLeftHalfWrittenIsToldOnce) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SecondUserFolder dir;
    const std::filesystem::path shared = dir.Path() / "shared";
    std::filesystem::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    const std::filesystem::path path = shared / "log.kvw";
    // A longer log than the one the second user saves: the save killed
    // before its cut leaves the old tail behind the new content.
    std::string longer = SmallLog();
    longer.insert(longer.find("$$C_"), "8.00,粘土,,,300.0,,,,,,\r\n");
    ASSERT_TRUE(WriteFileAtomically(path, longer));
    ::chmod(path.c_str(), 0666);
    OtherUser other{12345, 12345, dir.Path() / "other-state"};
    std::filesystem::create_directories(other.stateHome);
    ::chmod(other.stateHome.c_str(), 0700);
    ASSERT_EQ(::chown(other.stateHome.c_str(), other.uid, other.gid), 0);
    if (!StoppedAt({__NR_ftruncate}, [&] { WriteFileAtomically(path, SmallLog()); }, &other)) {
        GTEST_SKIP() << "this system cannot stop a process at its truncate";
    }
    if (::getxattr(path.c_str(), kSavingMark, nullptr, 0) < 0) GTEST_SKIP() << "this file system keeps no marks";
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(path, doc, settings, sink));
    // The label program shows the editor's words for it.
    const std::string notice = FormatMessage(kMessageMaybeHalfWritten, "", Program::Kolv);
    EXPECT_EQ(std::count_if(sink.messages.begin(), sink.messages.end(),
                            [&](const auto& m) { return m.text.rfind(notice, 0) == 0; }),
              1);
}

TEST(LabelLog, ALoadEmptiesTheLabelDataAndTakesTheCompanyEvenEmpty) {
    TempDir temp;
    std::string log = SmallLog();
    log.replace(log.find("業者"), 4, "");
    const auto path = temp.Write("a.kvw", log);
    LabelDocument doc;
    doc.JarRows.Rows[3][kJarSoilName] = "old";
    doc.Jar.Count = 3;
    doc.BoxBorings[1] = "old";
    doc.Box.Count = 5;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(path, doc, settings, sink));
    EXPECT_EQ(doc.JarRows.LastFilledRow(), 0);
    EXPECT_EQ(doc.Jar.Count, 0);
    EXPECT_EQ(doc.BoxBorings[1], "");
    EXPECT_EQ(doc.Box.Count, 2);
    EXPECT_EQ(settings.CompanyName, "");
    doc.RefreshLabelTexts();
    EXPECT_EQ(doc.Jar.DateText, "6年5月");
    EXPECT_EQ(doc.Box.DateText, "6年5月");
    EXPECT_EQ(doc.Jar.BoringName, "B-2");
}

// An exchange file the editor imports; the labels read only the suite's own
// log kinds.
constexpr const char* kExchangeXml =
    "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
    "<!DOCTYPE ボーリング情報 SYSTEM \"BED0400.DTD\">\r\n"
    "<ボーリング情報 DTD_version=\"4.00\">\r\n<標題情報><調査基本情報>"
    "<調査名>X</調査名></調査基本情報></標題情報>\r\n</ボーリング情報>\r\n";

struct RefusalCase {
    const char* name;
    const char* file;      // written to the folder unless empty
    const char* content;
    int message;
};

class LabelLogRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(LabelLogRefusal, LeavesLogLabelsAndCompanyAsTheyWere) {
    const RefusalCase& c = GetParam();
    TempDir temp;
    const auto path = *c.file ? temp.Write(c.file, c.content) : temp.Path() / "missing.kvw";
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(temp.Write("good.kvw", SmallLog()), doc, settings, sink));
    doc.Jar.Count = 2;
    doc.JarRows.Rows[1][kJarSamplingDepth] = "1.15m";
    settings.CompanyName = "kept";
    sink.messages.clear();
    EXPECT_FALSE(LoadLabelLog(path, doc, settings, sink));
    EXPECT_EQ(sink.Ids(), std::vector<int>{c.message});
    EXPECT_EQ(doc.Log.TitleItems[kItemBoringName], "B-2");
    EXPECT_EQ(doc.Jar.Count, 2);
    EXPECT_EQ(doc.JarRows.Rows[1][kJarSamplingDepth], "1.15m");
    EXPECT_EQ(settings.CompanyName, "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLogRefusal,
    testing::Values(RefusalCase{"Missing", "", "", 32790},
                    RefusalCase{"Junk", "junk.kvw", "\x01\x02 not a log at all\r\n", 32792},
                    RefusalCase{"Empty", "empty.kvw", "", 32792},
                    RefusalCase{"StyleFile", "s.kvs", "$$_KVSTL100\r\n", 32792},
                    RefusalCase{"ExchangeXml", "x.xml", kExchangeXml, 32792},
                    RefusalCase{"ForeignBlockLog", "f.txt", "RVM\r\n", 32792},
                    RefusalCase{"KeyInAThirtyTwoByteLine", "long.kvw",
                                "$$_KVQRN100                     \r\n$$Z_\r\nx\r\n$$F_\r\n",
                                32792}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A name that is no file (a FIFO nobody writes to would hold the open for
// ever) or a log with a line no row fills is refused at once, with the
// editor's words and the file's name, and the labels stay.
TEST(LabelLog, ANameThatIsNoFileOrALineNoRowFillsIsNamed) {
    TempDir temp;
    std::string longLog = SmallLog();
    longLog.insert(longLog.find("\r\n") + 2, std::string(kLongestTextLine + 1, 'x') + "\r\n");
    const struct {
        std::filesystem::path path;
        std::string argument;
        int message;
    } cases[] = {
        {MakeFifo(temp.Path() / "fifo.kvw"), (temp.Path() / "fifo.kvw").string(),
         kMessageNotARegularFile},
        {"/dev/zero", "/dev/zero", kMessageNotARegularFile},
        {temp.Write("long.kvw", longLog),
         "( " + (temp.Path() / "long.kvw").string() + " )\n( 2 行目 )", kMessageLineTooLong}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LabelDocument doc;
        LabelSettings settings;
        RecordingSink sink;
        ASSERT_TRUE(LoadLabelLog(temp.Write("good.kvw", SmallLog()), doc, settings, sink));
        sink.messages.clear();
        ASSERT_TRUE(EndsWithin(20, [&] { LoadLabelLog(c.path, doc, settings, sink); }));
        EXPECT_FALSE(LoadLabelLog(c.path, doc, settings, sink));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, FormatMessage(c.message, c.argument, Program::Kolv));
        EXPECT_EQ(doc.Log.TitleItems[kItemBoringName], "B-2");
    }
}

// The sample log saved again as UTF-8 gives the labels the sample gives,
// told in the label program's words, which speak of no save; cut inside its
// last line it is read as it stands, and cut inside a character refused,
// each told by the line in the editor's words; the labels stay.
class DamagedLabelLog : public testing::TestWithParam<TextDamage> {};

TEST_P(DamagedLabelLog, IsToldByNameAndNeverReadGarbledOrShort) {
    TempDir temp;
    LabelDocument whole;
    LabelSettings settings;
    RecordingSink quiet;
    ASSERT_TRUE(LoadLabelLog(kSample, whole, settings, quiet));
    LabelDocument doc;
    ASSERT_TRUE(LoadLabelLog(temp.Write("good.kvw", SmallLog()), doc, settings, quiet));

    const std::string bytes = Damaged(ReadAll(kSample), GetParam());
    const std::filesystem::path path = temp.Write("damaged.kvw", bytes);
    const std::string fileAndLine = FileAndLastLine(path.string(), bytes);
    RecordingSink sink;
    const bool loaded = LoadLabelLog(path, doc, settings, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    switch (GetParam()) {
        case TextDamage::SavedAsUtf8:
            ASSERT_TRUE(loaded);
            EXPECT_EQ(sink.messages[0].id, kMessageReadFromUtf8);
            EXPECT_EQ(sink.messages[0].argument, path.string());
            EXPECT_EQ(FormatMessage(kMessageReadFromUtf8, "", Program::Kolmark).find("書き込みます"),
                      std::string::npos);
            for (int item = 1; item <= kLabelTitleItemCount; ++item) {
                EXPECT_EQ(doc.Log.TitleItems[item], whole.Log.TitleItems[item]) << item;
            }
            EXPECT_EQ(doc.Log.Layers.At(2, 2), whole.Log.Layers.At(2, 2));
            break;
        case TextDamage::CutInsideTheLastLine:
            EXPECT_TRUE(loaded);
            EXPECT_EQ(sink.messages[0].text,
                      FormatMessage(kMessageLastLineWithoutItsEnd, fileAndLine, Program::Kolv));
            break;
        case TextDamage::CutInsideACharacter:
            EXPECT_FALSE(loaded);
            EXPECT_EQ(sink.messages[0].text,
                      FormatMessage(kMessageCutInsideACharacter, fileAndLine, Program::Kolv));
            EXPECT_EQ(doc.Log.TitleItems[kItemBoringName], "B-2");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedLabelLog,
                         testing::Values(TextDamage::SavedAsUtf8,
                                         TextDamage::CutInsideTheLastLine,
                                         TextDamage::CutInsideACharacter));

TEST(LabelLog, AFirstLineOfThirtyCharactersIsMeasuredWithoutItsLineEnd) {
    TempDir temp;
    const auto path = temp.Write("a.kvw", SmallLog("$$_KVQRN100" + std::string(19, ' ')));
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    EXPECT_TRUE(LoadLabelLog(path, doc, settings, sink));
}

TEST(LabelLog, TheFirstLineGivesTheFormatCode) {
    struct Case {
        std::string line;
        int code;
    };
    const Case cases[] = {
        {"$$_KVQRN100", 510},
        {"$$_JQUARN5", 500},
        {"$$_PGQUARN5", 501},
        {"$$_HQUARN1", 600},
        {"$$_BQUARN1", 700},
        {"  $$_BQUARN1 x", 700},                      // a key anywhere in the line
        {"$$_KVQRN100" + std::string(20, ' '), 510},  // 31 bytes
        {"$$_KVQRN100" + std::string(21, ' '), 0},    // 32 bytes
        {"$$_KVSTL100", 0},                           // a style file
        {"RVM", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyLabelFirstLine(c.line), c.code) << c.line;
    EXPECT_EQ(ClassifyLabelFile("$$_KVQRN100\r\n$$A_\r\n"), 510);
    EXPECT_EQ(ClassifyLabelFile("x\n$$_KVQRN100\n"), 0);
}

TEST(LabelLog, TheLabelDatePrintsTheEraAndNothingForAnEmptyDate) {
    struct Case {
        const char* era;
        const char* year;
        const char* month;
        const char* text;
    };
    for (const Case& c : {Case{"令和", "7", "6", "令和7年6月"}, Case{"", "2025", "6", "2025年6月"},
                          Case{"令和", "7", "", "令和7年"}, Case{"令和", "", "6", "6月"},
                          Case{"令和", "", "", ""}, Case{"", "", "", ""}}) {
        EXPECT_EQ(LabelDateText(c.era, c.year, c.month), c.text) << c.era << c.year << c.month;
    }
    LabelDocument doc;
    doc.Log.TitleItems[kItemEra] = "令和";
    doc.Log.TitleItems[kItemStartYear] = "7";
    doc.Log.TitleItems[kItemStartMonth] = "6";
    doc.RefreshLabelTexts();
    EXPECT_EQ(doc.Jar.DateText, "令和7年6月");
    EXPECT_EQ(doc.Box.DateText, "令和7年6月");
}

TEST(LabelLog, MarkersCountOnlyAtTheStartOfALine) {
    TempDir temp;
    std::string log = SmallLog();
    log.replace(log.find("6.00,砂"), 7, "6.00,砂$$Z_");
    const auto path = temp.Write("a.kvw", log);
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(path, doc, settings, sink));
    EXPECT_EQ(CountLabelLayers(doc.Log), 2);
    EXPECT_EQ(CountLabelTests(doc.Log), 2);
}

TEST(LabelLog, ALongLineStaysOneRow) {
    TempDir temp;
    std::string log = SmallLog();
    log.replace(log.find("表土"), 4, std::string(3000, 'x'));
    const auto path = temp.Write("a.kvw", log);
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(path, doc, settings, sink));
    EXPECT_EQ(CountLabelLayers(doc.Log), 2);
    EXPECT_EQ(doc.Log.Layers.At(1, 2).size(), 3000u);
    EXPECT_EQ(doc.Log.Layers.At(2, 2), "砂");
}

TEST(LabelLog, FileNewClearsWithBoxCountTwoAndJarCountZero) {
    LabelDocument doc;
    LabelSettings settings;
    RecordingSink sink;
    ASSERT_TRUE(LoadLabelLog(kSample, doc, settings, sink));
    doc.Jar.Count = 7;
    doc.Box.Count = 9;
    doc.Clear();
    EXPECT_EQ(doc.Jar.Count, 0);
    EXPECT_EQ(doc.Box.Count, 2);
    EXPECT_EQ(CountLabelTests(doc.Log), 0);
    EXPECT_EQ(doc.Log.TitleItems[kItemSurveyName], "");
}

}  // namespace
