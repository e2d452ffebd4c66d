#include "common/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, KeepsWholeLines) { EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    testing::Values(SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"lf", "a\nb\n", {"a", "b"}},
                    SplitCase{"no_final_newline", "a\r\nb", {"a", "b"}},
                    SplitCase{"empty", "", {}},
                    SplitCase{"blank_lines", "\r\n\r\nx", {"", "", "x"}},
                    SplitCase{"lone_cr_stays", "a\rb\r\n", {"a\rb"}},
                    SplitCase{"trail_byte_5c", "表\r\n", {"表"}},
                    SplitCase{"final_character_kept", "abc", {"abc"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(ReadTextLines, ReadsVeryLongLinesWhole) {
    TempDir dir;
    const std::string longLine(70000, 'z');
    const fs::path file = dir.Write("long.txt", "first\r\n" + longLine + "\r\nlast");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(file, lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "last");
}

TEST(ReadTextLines, MissingFileFailsAndLeavesLines) {
    TempDir dir;
    std::vector<std::string> lines = {"kept"};
    FileError error;
    EXPECT_FALSE(ReadTextLines(dir.Path() / "none.txt", lines, &error));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    EXPECT_FALSE(error.reason.empty());
}

TEST(WriteFileAtomically, ReplacesContentAndKeepsMode) {
    TempDir dir;
    const fs::path file = dir.Write("a.ndx", "old");
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomically(file, "new\r\n"));
    EXPECT_EQ(ReadAll(file), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomically, FailureLeavesTheOldFile) {
    if (::geteuid() == 0) {
        // root ignores folder permissions; use a folder that does not exist.
        TempDir dir;
        FileError error;
        EXPECT_FALSE(WriteFileAtomically(dir.Path() / "missing" / "x.ndx", "data", &error));
        EXPECT_FALSE(error.reason.empty());
        // And a target that is a folder: the write fails and the folder stays.
        fs::create_directory(dir.Path() / "target");
        EXPECT_FALSE(WriteFileAtomically(dir.Path() / "target", "data", &error));
        EXPECT_TRUE(fs::is_directory(dir.Path() / "target"));
        return;
    }
    TempDir dir;
    const fs::path file = dir.Write("locked/a.ndx", "old");
    ::chmod(file.parent_path().c_str(), 0500);
    FileError error;
    EXPECT_FALSE(WriteFileAtomically(file, "new", &error));
    ::chmod(file.parent_path().c_str(), 0700);
    EXPECT_EQ(ReadAll(file), "old");
}

// A file whose folder is unknown has an empty path: nothing is written, not
// even a temporary file in the current folder.
TEST(WriteFileAtomically, RefusesAnEmptyPath) {
    WorkingFolder cwd;
    FileError error;
    EXPECT_FALSE(WriteFileAtomically(fs::path(), "data", &error));
    EXPECT_FALSE(error.reason.empty());
    EXPECT_TRUE(cwd.Entries().empty());
}

TEST(ResolveNoCase, FindsMixedCaseNames) {
    TempDir dir;
    dir.Write("Sys.ndx", "x");
    dir.Write("Mst/ClmObj.mst", "y");
    EXPECT_EQ(ResolveNoCase(dir.Path(), "sys.NDX"), dir.Path() / "Sys.ndx");
    EXPECT_EQ(ResolveNoCase(dir.Path(), "mst/clmobj.mst"), dir.Path() / "Mst" / "ClmObj.mst");
    EXPECT_EQ(ResolveNoCase(dir.Path(), "New.ndx"), dir.Path() / "New.ndx");
}

TEST(ReadTextLines, AFolderIsNotAFile) {
    TempDir dir;
    std::vector<std::string> lines = {"kept"};
    FileError error;
    EXPECT_FALSE(ReadTextLines(dir.Path(), lines, &error));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

// A file is read once into memory of its size; one that holds more than its
// size said (a file still growing, or one of the kernel's, which says 0) is
// read again whole into more room.
TEST(ReadFileInto, ReadsTheWholeFileIntoTheRoomGiven) {
    TempDir dir;
    const std::string bytes(100000, 'x');
    const fs::path file = dir.Write("whole.txt", bytes);
    std::vector<size_t> asked;
    std::string room;
    size_t length = 0;
    auto give = [&](size_t n) {
        asked.push_back(n);
        room.assign(n, '\0');
        return room.data();
    };
    ASSERT_TRUE(ReadFileInto(file, give, length));
    EXPECT_EQ(asked, std::vector<size_t>{bytes.size() + 1});
    EXPECT_EQ(room.substr(0, length), bytes);

    asked.clear();
    ASSERT_TRUE(ReadFileInto("/proc/self/status", give, length));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_NE(room.substr(0, length).find("Pid:"), std::string::npos);

    EXPECT_FALSE(ReadFileInto(file, [](size_t) -> char* { return nullptr; }, length));
}
