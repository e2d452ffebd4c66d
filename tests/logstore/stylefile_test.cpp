/*
 * Checks how a style (title texts, item rows and legend rows) goes to a file and comes back, and
 * which path names the style code proposes. Most tests work in memory: lines go through
 * ParseStyleLines into a StyleContent, or a StyleContent goes through SerializeStyleFile and is
 * split into lines again. The tests of OpenStyleFile write real files into a TempDir and collect
 * what the user would be told in a RecordingSink, so a result code and its message are checked
 * together. Row 0 of the item table holds the title texts, and rows from 1 on hold the items.
 */
#include "logstore/stylefile.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/savejournal.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/filekind.h"
#include "logstore/logfilewriter.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "resources/savemessages.h"
#include "tests/logstore/settingstestutil.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// Gives the form in which the parser stores an item's first field: filled with spaces to 24 bytes,
// never cut. "1001 a" has 6 bytes and gets 18 spaces. The count is in bytes, so a multi-byte
// character takes up more than one of the 24.
std::string Padded(std::string item) {
    item.resize(std::max<size_t>(item.size(), 24), ' ');
    return item;
}

// The content is taken by value, so the caller's own copy stays as it was. Passing a filled one
// shows which cells a parse replaces and which it leaves.
StyleContent Parsed(const std::vector<std::string>& lines, StyleContent content = {}) {
    ParseStyleLines(lines, content);
    return content;
}

}  // namespace

// Round trips: what is written reads back cell for cell.
struct StyleRoundTripCase {
    const char* name;
    void (*fill)(StyleContent&);
};

class StyleFileRoundTrip : public testing::TestWithParam<StyleRoundTripCase> {};

TEST_P(StyleFileRoundTrip, ReadsBackWhatWasWritten) {
    StyleContent saved;
    // These are set before the case's fill runs, so each case, even the one that fills nothing,
    // has a title and a path text to bring back.
    saved.items.At(0, 1) = "title";
    saved.items.At(0, 2) = "/data/style.kvs";
    GetParam().fill(saved);
    const std::string bytes = SerializeStyleFile(saved);
    const std::vector<std::string> lines = SplitLines(bytes);
    EXPECT_EQ(DetectFileKind(bytes), kFileStyle);
    StyleContent read = Parsed(lines);
    // A plain comparison of the tables would fail, because reading pads the first field of a used
    // row. An empty first field stays empty, and fields from 2 on must come back unchanged.
    for (int r = 1; r <= kStyleItemRows; ++r)
        for (int f = 1; f <= kStyleItemFields; ++f)
            EXPECT_EQ(read.items.At(r, f), f == 1 && !saved.items.At(r, 1).empty()
                                                ? Padded(saved.items.At(r, 1))
                                                : saved.items.At(r, f))
                << r << "," << f;
    EXPECT_EQ(read.items.At(0, 1), saved.items.At(0, 1));
    EXPECT_EQ(read.items.At(0, 2), saved.items.At(0, 2));
    EXPECT_TRUE(SameCells(read.legend, saved.legend));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleFileRoundTrip,
    testing::Values(
        StyleRoundTripCase{"FiftyItems",
                           [](StyleContent& c) {
                               // The text starts with a number because the parser skips item lines
                               // that do not. Each other cell holds its own row and field, such as
                               // "3.7", so a shifted cell shows up in the failure.
                               for (int r = 1; r <= 50; ++r) {
                                   c.items.At(r, 1) = StrPrintf("%d item", 1000 + r);
                                   for (int f = 2; f <= 21; ++f)
                                       c.items.At(r, f) = StrPrintf("%d.%d", r, f);
                               }
                           }},
        StyleRoundTripCase{"DollarsInsideHeadingText",
                           [](StyleContent& c) {
                               c.items.At(1, 1) = "1001 標尺";
                               // Both heading texts contain a section marker, and the one in row 2
                               // is nothing else. They stay data because the written lines begin
                               // with 1001 and 1002.
                               c.items.At(1, 3) = "深さ$$X_注";
                               c.items.At(2, 1) = "1002 標高";
                               c.items.At(2, 3) = "$$t_";
                           }},
        StyleRoundTripCase{"CommasInLegendLines",
                           [](StyleContent& c) {
                               c.items.At(1, 1) = "1001 標尺";
                               // If the commas inside these cells counted as separators, the first
                               // two cells would give four fields and "@2" would land in field 12
                               // instead of 10.
                               c.legend.At(1, 1) = "粒度,含水比";
                               c.legend.At(1, 2) = ",";
                               c.legend.At(1, 10) = "@2";
                               c.legend.At(12, 9) = "最後,の行";
                           }},
        StyleRoundTripCase{"EmptyStyle", [](StyleContent&) {}}),
    [](const testing::TestParamInfo<StyleRoundTripCase>& info) { return info.param.name; });

TEST(StyleFile, WritesTheSectionsInTheirOrder) {
    StyleContent content;
    content.items.At(0, 1) = "title";
    content.items.At(0, 3) = "line 3";
    content.items.At(1, 1) = "1001 x";
    content.items.At(1, 21) = "0";
    content.legend.At(2, 1) = "a";
    const std::vector<std::string> lines = SplitLines(SerializeStyleFile(content));
    // The 22 lines are the kind line, "$$z_", four title lines, "$$X_", one item, "$$t_", twelve
    // legend lines and "$$_". Unused item rows are not written, but empty legend rows are, so a
    // legend line's position gives its row.
    ASSERT_EQ(lines.size(), 1u + 1 + 4 + 1 + 1 + 1 + 12 + 1);
    EXPECT_EQ(lines[0], "$$_KVSTL1");
    EXPECT_EQ(lines[1], "$$z_");
    EXPECT_EQ(lines[2], "title");
    EXPECT_EQ(lines[4], "line 3");
    EXPECT_EQ(lines[6], "$$X_");
    // Twenty commas separate 21 fields. The first field is written as it stands in the table; the
    // padding to 24 bytes comes with reading.
    EXPECT_EQ(lines[7], "1001 x,,,,,,,,,,,,,,,,,,,,0");
    EXPECT_EQ(lines[8], "$$t_");
    EXPECT_EQ(lines[9], ",,,,,,,,,");
    EXPECT_EQ(lines[10], "a,,,,,,,,,");
    EXPECT_EQ(lines.back(), "$$_");
    // The split lines no longer show their line ends, so CR LF is looked for in the raw bytes. The
    // closing marker has one too.
    EXPECT_NE(SerializeStyleFile(content).find("$$_\r\n"), std::string::npos);
}

TEST(StyleFile, SkipsNonNumericItemLinesWithoutUsingARow) {
    // The item rows are counted by accepted lines: 1001 goes to row 1 and 1002 to row 2, though
    // they are the second and fourth lines of the section. The section may also end without a
    // "$$_" line.
    StyleContent c = Parsed({"$$_KVSTL1", "$$X_", "x,1", "1001 a,2", "abc,3", "1002 b,4"});
    EXPECT_EQ(c.items.At(1, 1), Padded("1001 a"));
    EXPECT_EQ(c.items.At(2, 1), Padded("1002 b"));
    EXPECT_EQ(c.items.At(2, 2), "4");
    EXPECT_EQ(c.items.At(3, 1), "");
}

TEST(StyleFile, KeepsOnlyTwelveLegendLinesAndFiftyItems) {
    std::vector<std::string> lines = {"$$_KVSTL1", "$$X_"};
    // Numbers 1051 to 1055 find no row and are dropped. Reading must still go on to the "$$t_"
    // section after them.
    for (int i = 1; i <= 55; ++i) lines.push_back(StrPrintf("%d", 1000 + i));
    lines.push_back("$$t_");
    for (int i = 1; i <= 14; ++i) lines.push_back(StrPrintf("line %d", i));
    lines.push_back("$$_");
    StyleContent c = Parsed(lines);
    EXPECT_EQ(c.items.At(50, 1), Padded("1050"));
    EXPECT_EQ(c.items.At(51, 1), "");
    EXPECT_EQ(c.legend.At(12, 1), "line 12");
    EXPECT_EQ(c.legend.At(13, 1), "");
}

// A file without item lines leaves the list as it was, but gives its title,
// path text and legend.
TEST(StyleFile, EmptyItemSectionKeepsTheItems) {
    StyleContent before;
    before.items.At(1, 1) = "1001 kept";
    before.items.At(0, 1) = "old title";
    // The title texts share a table with the items, so keeping the items must not keep row 0 as
    // well. The four lines after "$$z_" are its fields 1 to 4.
    StyleContent c =
        Parsed({"$$_KVSTL1", "$$z_", "new title", "new path", "", "", "$$X_", "$$t_", "L1", "$$_"},
               before);
    EXPECT_EQ(c.items.At(1, 1), "1001 kept");
    EXPECT_EQ(c.items.At(0, 1), "new title");
    EXPECT_EQ(c.items.At(0, 2), "new path");
    EXPECT_EQ(c.legend.At(1, 1), "L1");
}

// Marker lines start with "$$": text further in a line is data.
TEST(StyleFile, MarkersOnlyAtTheStartOfALine) {
    // Were "$$t_" taken as a marker here, the heading would be cut short and "1002 b" would be
    // read as a legend line instead of item row 2.
    StyleContent c = Parsed({"$$_KVSTL1", "$$X_", "1001 a,w,ab$$t_cd", "1002 b", "$$_"});
    EXPECT_EQ(c.items.At(1, 3), "ab$$t_cd");
    EXPECT_EQ(c.items.At(2, 1), Padded("1002 b"));
}

// A log file opened as a style gives its style sections and nothing of its data.
TEST(StyleFile, OpensTheStylePartOfALogFile) {
    LogTables log;
    log.DisplayItemTable.At(0, 1) = "log title";
    log.DisplayItemTable.At(1, 1) = "1001 標尺";
    log.DisplayItemTable.At(1, 2) = "10";
    log.LegendNoteTable.At(3, 1) = "legend";
    log.LayerTable.At(1, 1) = "1.00";
    log.LayerTable.At(1, 2) = "粘土";
    TempDir dir;
    const fs::path file = dir.Write("a.kvw", SerializeLogFile(log));
    StyleContent content;
    RecordingSink sink;
    // The empty second argument means that no legend defaults are loaded first, so the legend
    // checked below comes from the log file alone.
    EXPECT_EQ(OpenStyleFile(file, {}, content, sink), StyleOpenResult::Opened);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(content.items.At(0, 1), "log title");
    EXPECT_EQ(content.items.At(1, 1), Padded("1001 標尺"));
    EXPECT_EQ(content.items.At(1, 2), "10");
    EXPECT_EQ(content.legend.At(3, 1), "legend");
}

// A column width or heading line the sheet cannot use is told by the line
// of the file it stands on (a skipped line counted too) and field, each on a
// line of one message, and kept as the file gives it; a heading line of 0,
// which the style editor takes, is not told.
TEST(StyleFile, StyleNumbersBeyondTheSheetAreToldByLineAndField) {
    TempDir dir;
    const fs::path file = dir.Write(
        "a.kvs", CrLfText({"$$_KVSTL1", "$$z_", "title", "$$X_", "x", "1001 a,10", "1002 b,1e23",
                           "1003 c,5,t,2,0,14", "1004 d,5,t,2,-1,12", "$$_"}));
    StyleContent content;
    RecordingSink sink;
    EXPECT_EQ(OpenStyleFile(file, {}, content, sink), StyleOpenResult::Opened);
    ASSERT_EQ(sink.Ids(), std::vector<int>{kMessageStyleNumbersHeld});
    EXPECT_EQ(sink.messages[0].argument, "( " + PathText(file) +
                                             " )\n7 行目 2 番目 (幅 1e23 → 354 mm)"
                                             "\n8 行目 6 番目 (見出し行 14 → 13)"
                                             "\n9 行目 5 番目 (見出し行 -1 → 1)");
    EXPECT_EQ(content.items.At(2, 2), "1e23");
    EXPECT_EQ(content.items.At(3, 6), "14");
}

// A style file that a save began to overwrite and did not finish (its mark
// still on it, no record of this user's for it) is opened as it is, and the
// open says that it may be half written and whose save it was: another
// user's, or this user's own whose record is not there.
TEST(StyleFile, AStyleASaveLeftHalfWrittenIsToldOnOpen) {
    // The mark holds the saver's user id in decimal, so the process's own effective id stands for
    // a save by this user.
    const std::string own = std::to_string(::geteuid());
    const struct {
        std::string saver;
        int told;
    } cases[] = {{"12345", kMessageMaybeHalfWritten}, {own, kMessageOwnSaveHalfWritten}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saver);
        // Each case gets a new folder and file, so a mark set for one saver cannot carry over to
        // the next.
        TempDir dir;
        const fs::path file = dir.Write(
            "a.kvs", CrLfText({"$$_KVSTL1", "$$z_", "title", "$$X_", "x", "1001 a,10", "$$_"}));
        // The mark is an extended attribute, which some file systems do not support. The skip
        // leaves the whole test, not just this case.
        if (::setxattr(file.c_str(), kSavingMark, c.saver.data(), c.saver.size(), 0) != 0) {
            GTEST_SKIP() << "this file system keeps no marks on files";
        }
        StyleContent content;
        RecordingSink sink;
        EXPECT_EQ(OpenStyleFile(file, {}, content, sink), StyleOpenResult::Opened);
        ASSERT_EQ(sink.Ids(), std::vector<int>{c.told});
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the text and leaves the rest open.
        EXPECT_EQ(sink.messages[0].argument.rfind("( " + PathText(file) + " )\n", 0), 0u);
        EXPECT_EQ(content.items.At(1, 2), "10");
    }
}

TEST(StyleFile, RefusesMissingAndForeignFilesWithoutChange) {
    TempDir dir;
    StyleContent content;
    content.items.At(1, 1) = "1001 kept";
    const StyleContent before = content;
    RecordingSink sink;
    EXPECT_EQ(OpenStyleFile(dir.Path() / "none.kvs", {}, content, sink), StyleOpenResult::NotFound);
    // The file has an item section but not the kind line at its top. It must be refused before
    // "1001 x" can replace the kept item.
    const fs::path other = dir.Write("b.txt", CrLfText({"hello", "$$X_", "1001 x"}));
    EXPECT_EQ(OpenStyleFile(other, {}, content, sink), StyleOpenResult::WrongKind);
    EXPECT_EQ(sink.Ids(), (std::vector<int>{32790, 915}));
    EXPECT_EQ(sink.messages[0].argument, PathText(dir.Path() / "none.kvs"));
    EXPECT_TRUE(SameCells(content.items, before.items));
}

// The legend defaults give rows 1..6 and stop at an empty line; the file's
// own legend lines then follow over them.
TEST(StyleFile, LegendDefaultsFillTheFirstSixRecords) {
    TempDir dir;
    // Seven lines are given for six rows: "G1" must not reach row 7, which already holds "seven".
    const fs::path defaults =
        dir.Write("ClmObh.mst", CrLfText({"A1,A2,,,,,,,,@2", "B1", "C1", "D1", "E1", "F1", "G1"}));
    RecordTable legend('t', 12, 10);
    legend.At(7, 1) = "seven";
    ASSERT_TRUE(LoadLegendDefaults(defaults, legend));
    EXPECT_EQ(legend.At(1, 2), "A2");
    EXPECT_EQ(legend.At(1, 10), "@2");
    EXPECT_EQ(legend.At(6, 1), "F1");
    EXPECT_EQ(legend.At(7, 1), "seven");

    // Reading ends at the empty line, so "Z" is not used. Rows 2 and 3 still hold "B1" and "C1"
    // from the first load, since loading does not clear the table.
    const fs::path shortFile = dir.Write("short.mst", CrLfText({"X", "", "Z"}));
    ASSERT_TRUE(LoadLegendDefaults(shortFile, legend));
    EXPECT_EQ(legend.At(1, 1), "X");
    EXPECT_EQ(legend.At(2, 1), "B1");
    EXPECT_EQ(legend.At(3, 1), "C1");
    EXPECT_FALSE(LoadLegendDefaults(dir.Path() / "missing.mst", legend));

    const fs::path style = dir.Write(
        "s.kvs", CrLfText({"$$_KVSTL1", "$$z_", "", "", "", "", "$$X_", "$$t_", "own", "$$_"}));
    StyleContent content;
    RecordingSink sink;
    ASSERT_EQ(OpenStyleFile(style, defaults, content, sink), StyleOpenResult::Opened);
    // The order matters here: defaults loaded after the file would put "A1" over "own". Row 2
    // shows that a default stays where the file has no legend line.
    EXPECT_EQ(content.legend.At(1, 1), "own");
    EXPECT_EQ(content.legend.At(2, 1), "B1");
}

// The endings of log files are replaced in either letter case, and other names are returned
// unchanged. The text "* 3 example" gives no proposal.
TEST(StyleFile, ProposedNames) {
    const struct {
        const char* text;
        const char* proposed;
    } cases[] = {
        {"/d/log.kvw", "/d/log.kvs"},  {"/d/LOG.KVW", "/d/LOG.kvs"}, {"/d/old.JdW", "/d/old.kvs"},
        {"* 3 example", ""},           {".kvw", ".kvw"},             {"/d/s.kvs", "/d/s.kvs"},
        {"/d/other.txt", "/d/other.txt"},
        // Five characters are a name and its ending; four are the ending alone.
        {"a.kvw", "a.kvs"},            {"a.JDW", "a.kvs"},           {".jdw", ".jdw"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProposedStyleFileName(c.text), c.proposed) << c.text;
}

// A ".kvs" ending is kept in the case it was typed, and a missing ending or a lone dot becomes
// ".kvs". Another ending gives an empty path, which a caller must check before saving.
TEST(StyleFile, SavePathExtensions) {
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"/d/a.kvs", "/d/a.kvs"}, {"/d/a.KVS", "/d/a.KVS"}, {"/d/a", "/d/a.kvs"},
        {"/d/a.", "/d/a.kvs"},    {"/d/a.txt", ""},         {"/d/a.kvw", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StyleSavePath(c.chosen).string(), c.path) << c.chosen;
}

TEST(StyleFile, ExampleNumbers) {
    TempDir dir;
    const std::vector<std::string> names = ExampleStyleNames();
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(ExampleStylePath(dir.Path(), names[0]), dir.Path() / "Style01.kvs");
    // The separator at index 5 takes up a place in the list, so index 0 gives file 01 but index 8
    // gives file 08. The file number is not simply the index plus one.
    EXPECT_EQ(ExampleStylePath(dir.Path(), names[8]), dir.Path() / "Style08.kvs");
    EXPECT_TRUE(ExampleStylePath(dir.Path(), names[5]).empty());  // the separator
    EXPECT_TRUE(ExampleStylePath(dir.Path(), "").empty());
    EXPECT_TRUE(ExampleStylePath(dir.Path(), "9 x").empty());
}

TEST(StyleFile, LastFolderFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "FileU.ndx";
    // A file that does not exist yet reads as an empty folder, not as an error.
    EXPECT_EQ(ReadLastStyleFolder(file), "");
    ASSERT_TRUE(WriteLastStyleFile(file, "/some/folder/s.kvs"));
    // The path is split into a folder line and a name line, and reading gives back the first of
    // them.
    EXPECT_EQ(ReadAll(file), "/some/folder\r\ns.kvs\r\n");
    EXPECT_EQ(ReadLastStyleFolder(file), "/some/folder");
}
