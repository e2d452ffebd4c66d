#include "logstore/startupfiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "logstore/stylenumbers.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "logstore/stylefile.h"
#include "resources/readmessages.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/damagedtext.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

TEST(ReadFormDefaults, FillsTheTitleLayoutItemsInFileOrder) {
    TempDir dir;
    std::vector<std::string> lines = {"first line is not read"};
    const int items[] = {88, 89, 90, 91, 93, 94, 95, 96, 81, 82, 83, 84, 85, 87, 86};
    for (int item : items) lines.push_back(StrPrintf("v%d", item));
    lines.push_back("a 17th line is ignored");
    const fs::path file = dir.Write("SyForm.ndx", CrLfText(lines));
    LogTables tables;
    tables.TitleItems[92] = "untouched";
    RecordingSink sink;
    EXPECT_TRUE(ReadFormDefaults(file, tables, sink));
    for (int item : items) EXPECT_EQ(tables.TitleItems[item], StrPrintf("v%d", item));
    EXPECT_EQ(tables.TitleItems[92], "untouched");
    EXPECT_EQ(tables.TitleItems[80], "");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ReadFormDefaults, ShortFileLeavesTheRest) {
    TempDir dir;
    const fs::path file = dir.Write("SyForm.ndx", CrLfText({"", "5", "30"}));
    LogTables tables;
    tables.TitleItems[90] = "45";
    RecordingSink sink;
    ReadFormDefaults(file, tables, sink);
    EXPECT_EQ(tables.TitleItems[88], "5");
    EXPECT_EQ(tables.TitleItems[89], "30");
    EXPECT_EQ(tables.TitleItems[90], "45");
}

TEST(StartupFiles, MissingFilesAreReportedAndChangeNothing) {
    TempDir dir;
    LogTables tables;
    tables.TitleItems[88] = "7";
    tables.DisplayItemTable.At(1, 1) = "1001 x";
    RecordingSink sink;
    EXPECT_FALSE(ReadFormDefaults(dir.Path() / "SyForm.ndx", tables, sink));
    InitialStyleReader reader;
    EXPECT_FALSE(reader.Read(dir.Path() / "SyInit.kvs", tables, sink));
    EXPECT_EQ(sink.Ids(), (std::vector<int>{32790, 32790}));
    EXPECT_EQ(sink.messages[1].argument, PathText(dir.Path() / "SyInit.kvs"));
    EXPECT_EQ(tables.TitleItems[88], "7");
    EXPECT_EQ(tables.DisplayItemTable.At(1, 1), "1001 x");
}

// 60 item lines fill rows 1 to 50; the 22nd header line and the 13th legend
// line are ignored.
TEST(InitialStyleReader, KeepsTheTableLimits) {
    std::vector<std::string> lines = {"$$_KVSTL1", "$$z_"};
    for (int i = 1; i <= 22; ++i) lines.push_back(StrPrintf("header %d", i));
    lines.push_back("$$X_");
    for (int i = 1; i <= 60; ++i) {
        std::string line = StrPrintf("%d item", 1000 + i);
        for (int f = 2; f <= 21; ++f) {
            // Heading lines (fields 5, 6, 9, 10, ...) stay within the heading grid.
            const bool headingLine = f >= 5 && f <= 18 && (f % 4 == 1 || f % 4 == 2);
            line += StrPrintf(",%d.%d", headingLine ? i % 13 : i, f);
        }
        lines.push_back(line);
    }
    lines.push_back("$$t_");
    for (int i = 1; i <= 13; ++i) lines.push_back(StrPrintf("L%d,,,,,,,,,x%d", i, i));
    lines.push_back("$$_");
    TempDir dir;
    const fs::path file = dir.Write("SyInit.kvs", CrLfText(lines));

    LogTables tables;
    RecordingSink sink;
    InitialStyleReader reader;
    ASSERT_TRUE(reader.Read(file, tables, sink));
    const RecordTable& items = tables.DisplayItemTable;
    EXPECT_EQ(items.At(0, 1), "header 1");
    EXPECT_EQ(items.At(0, 21), "header 21");
    EXPECT_EQ(items.At(0, 0), "");
    EXPECT_EQ(items.At(1, 1), "1001 item");
    EXPECT_EQ(items.At(1, 21), "1.21");
    EXPECT_EQ(items.At(50, 1), "1050 item");
    EXPECT_EQ(items.At(50, 2), "50.2");
    EXPECT_EQ(items.At(51, 1), "");
    EXPECT_EQ(tables.CountDisplayItems(), 50);
    EXPECT_EQ(tables.LegendNoteTable.At(12, 1), "L12");
    EXPECT_EQ(tables.LegendNoteTable.At(12, 10), "x12");
    EXPECT_EQ(tables.LegendNoteTable.At(13, 1), "");
    EXPECT_EQ(reader.Section(), '_');
    EXPECT_TRUE(sink.messages.empty());
}

// The initial style tells a column width the sheet cannot use, by its line.
TEST(InitialStyleReader, ColumnWidthsBeyondTheSheetAreToldByLine) {
    TempDir dir;
    const fs::path file =
        dir.Write("SyInit.kvs", CrLfText({"$$_KVSTL1", "$$X_", "1001 a,-5", "1002 b,6", "$$_"}));
    LogTables tables;
    RecordingSink sink;
    InitialStyleReader reader;
    ASSERT_TRUE(reader.Read(file, tables, sink));
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageStyleNumbersHeld});
    EXPECT_EQ(sink.messages[0].argument, "( " + PathText(file) + " )\n3 行目 2 番目 (幅 -5 → 0 mm)");
    EXPECT_EQ(tables.DisplayItemTable.At(1, 2), "-5");
}

// Lines wider than any fixed buffer are read whole, and a quoted comma stays
// inside its field.
TEST(InitialStyleReader, ReadsLongLinesWhole) {
    std::string heading;
    while (heading.size() < 1200) heading += "表層ソ";
    const std::string line = "1024 記事,90," + heading + ",\"4,HE\"";
    TempDir dir;
    const fs::path file = dir.Write("SyInit.kvs", CrLfText({"$$X_", line, "$$_"}));
    LogTables tables;
    RecordingSink sink;
    InitialStyleReader reader;
    ASSERT_TRUE(reader.Read(file, tables, sink));
    EXPECT_EQ(tables.DisplayItemTable.At(1, 3), heading);
    EXPECT_EQ(tables.DisplayItemTable.At(1, 4), "4,HE");
}

// The section letter carries over to the next file: lines before the first
// marker of a file belong to the section in which the previous file ended,
// a file not used (it lacks its end line) included, and with the counters
// from 0 they begin at the header row.
TEST(InitialStyleReader, SectionLetterLastsBetweenReads) {
    TempDir dir;
    LogTables tables;
    RecordingSink sink;
    InitialStyleReader reader;
    EXPECT_FALSE(reader.Read(dir.Write("a.kvs", CrLfText({"$$X_", "1001 a,10"})), tables, sink));
    EXPECT_EQ(reader.Section(), 'X');
    EXPECT_EQ(tables.DisplayItemTable.At(1, 1), "");
    EXPECT_TRUE(
        reader.Read(dir.Write("b.kvs", CrLfText({"1002 b,10", "1003 c,10", "$$_"})), tables, sink));
    EXPECT_EQ(reader.Section(), '_');
    EXPECT_EQ(tables.DisplayItemTable.At(0, 1), "1002 b");
    EXPECT_EQ(tables.DisplayItemTable.At(1, 1), "1003 c");
    EXPECT_FALSE(reader.Read(dir.Write("c.kvs", CrLfText({"1004 d,10", "$$_"})), tables, sink));
    EXPECT_EQ(reader.Section(), '_');
    EXPECT_EQ(tables.DisplayItemTable.At(1, 1), "1003 c");
    EXPECT_EQ(tables.DisplayItemTable.At(2, 1), "");
    EXPECT_EQ(sink.Ids(), (std::vector<int>{kMessageInitialStyleDamaged, kMessageInitialStyleDamaged}));
}

// "$$" inside a heading text does not open a section.
TEST(InitialStyleReader, MarkersOnlyAtTheStartOfALine) {
    TempDir dir;
    const fs::path file = dir.Write(
        "SyInit.kvs", CrLfText({"$$_KVSTL1", "$$X_", "1001 a,5,x$$t_y", "1002 b,6", "$$_"}));
    LogTables tables;
    RecordingSink sink;
    InitialStyleReader reader;
    ASSERT_TRUE(reader.Read(file, tables, sink));
    EXPECT_EQ(tables.DisplayItemTable.At(1, 3), "x$$t_y");
    EXPECT_EQ(tables.DisplayItemTable.At(2, 1), "1002 b");
    EXPECT_EQ(tables.LegendNoteTable.At(1, 1), "");
}

// The shipped initial style damaged: read only when whole, so that no log is
// drawn without its columns, or with half of them, as if the style were
// sound. Saved again as UTF-8 it reads as the whole file, told, and with
// blank lines after its end line (as an editor may leave it) as it is;
// empty, without a display item, cut inside its last line (its end line
// "$$_" gone) or inside a character it is told by name and changes nothing.
struct DamagedStyleCase {
    const char* name;
    std::function<std::string(const std::string&)> damage;
    std::vector<int> ids;
};

class DamagedInitialStyle : public testing::TestWithParam<DamagedStyleCase> {};

TEST_P(DamagedInitialStyle, IsReadOnlyWhole) {
    const std::string whole = ReadAll(fs::path(KOLV_SHIPPED_DATA_DIR) / "SyInit.kvs");
    TempDir dir;
    LogTables expected;
    RecordingSink quiet;
    ASSERT_TRUE(InitialStyleReader().Read(dir.Write("whole.kvs", whole), expected, quiet));
    ASSERT_TRUE(quiet.messages.empty());

    const fs::path path = dir.Write("SyInit.kvs", GetParam().damage(whole));
    LogTables tables;
    tables.LegendNoteTable.At(1, 1) = "kept";
    const LogTables before = tables;
    RecordingSink sink;
    const bool read = InitialStyleReader().Read(path, tables, sink);
    EXPECT_EQ(sink.Ids(), GetParam().ids);
    if (!sink.messages.empty()) {
        EXPECT_NE(sink.messages[0].argument.find(PathText(path)), std::string::npos);
    }
    const LogTables& now = read ? expected : before;
    EXPECT_EQ(read, GetParam().ids.empty() || GetParam().ids[0] == kMessageReadFromUtf8);
    EXPECT_TRUE(SameCells(tables.DisplayItemTable, now.DisplayItemTable));
    EXPECT_TRUE(SameCells(tables.LegendNoteTable, now.LegendNoteTable));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedInitialStyle,
    testing::Values(
        DamagedStyleCase{"SavedAsUtf8",
                         [](const std::string& s) { return Damaged(s, TextDamage::SavedAsUtf8); },
                         {kMessageReadFromUtf8}},
        DamagedStyleCase{"BlankLinesAfterItsEnd",
                         [](const std::string& s) { return s + "\r\n\r\n"; }, {}},
        DamagedStyleCase{"CutInsideTheLastLine",
                         [](const std::string& s) {
                             return Damaged(s, TextDamage::CutInsideTheLastLine);
                         },
                         {kMessageInitialStyleDamaged}},
        DamagedStyleCase{"CutInsideACharacter",
                         [](const std::string& s) {
                             return Damaged(s, TextDamage::CutInsideACharacter);
                         },
                         {kMessageCutInsideACharacter}},
        DamagedStyleCase{"CutAtALineEnd",
                         [](const std::string& s) { return s.substr(0, s.find("$$t_")); },
                         {kMessageInitialStyleDamaged}},
        DamagedStyleCase{"Empty", [](const std::string&) { return std::string(); },
                         {kMessageInitialStyleDamaged}},
        DamagedStyleCase{"WithoutDisplayItems",
                         [](const std::string&) {
                             return CrLfText({"$$_KVSTL1", "$$z_", "title", "$$X_", "$$t_", "$$_"});
                         },
                         {kMessageInitialStyleDamaged}}),
    [](const auto& info) { return std::string(info.param.name); });
