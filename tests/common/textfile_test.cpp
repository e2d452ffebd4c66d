#include "common/textfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "common/stalefiles.h"
#include "tests/support/accesslist.h"
#include "tests/support/endswithin.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/longnames.h"
#include "tests/support/mountnamespace.h"
#include "tests/support/nonregularfiles.h"
#include "tests/support/ordinaryuser.h"
#include "tests/support/stoppedsave.h"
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
    ::chmod(file.c_str(), 0400);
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

// A save of `bytes` over `file` made without root's power to write what the
// file's permissions forbid, as every other user saves: `error` is left
// empty when it was written.
FileError SaveAsOrdinaryUser(const fs::path& file, const std::string& bytes = "new") {
    return AsOrdinaryUser([&] {
        FileError error;
        WriteFileAtomically(file, bytes, &error);
        return error;
    });
}

// A read-only file keeps its content and nothing is left beside it, although
// a new file could take its name in its writable folder; in a read-only
// folder it is refused for itself, not for its folder. A file that may be
// written in a folder that takes no new file is overwritten in place (on
// record in the user's state folder), and keeps its mode; where the
// overwrite cannot be recorded (a file-size limit that the record, holding
// the old and new content, passes) it keeps its content, the folder and why
// no record was kept named.
struct ReadOnlyCase {
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
    int code;  // 0: written
    bool folderNamed = false;
    size_t sizeLimit = 0;  // none
};

class ReadOnlyTargetTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyTargetTest, IsWrittenOnlyWhereTheFileMayBeWritten) {
    const ReadOnlyCase& c = GetParam();
    TempDir dir;
    const std::string bytes = c.sizeLimit ? std::string(64 * 1024, 'x') : std::string("new");
    const fs::path file = dir.Write("folder/log.kvw", "old");
    ::chmod(file.c_str(), c.fileMode);
    ::chmod(file.parent_path().c_str(), c.folderMode);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const FileError error =
        c.sizeLimit
            ? WithFileSizeLimit(c.sizeLimit, [&] { return SaveAsOrdinaryUser(file, bytes); })
            : SaveAsOrdinaryUser(file, bytes);
    ::chmod(file.parent_path().c_str(), 0700);
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.folder, c.folderNamed ? file.parent_path().string() : "");
    EXPECT_EQ(ReadAll(file), c.code == 0 ? bytes : "old");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, c.fileMode);
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        entries.push_back(e.path().filename().string());
    }
    EXPECT_EQ(entries, std::vector<std::string>{"log.kvw"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyTargetTest,
    testing::Values(ReadOnlyCase{"read_only_file", 0444, 0700, EACCES},
                    ReadOnlyCase{"read_only_file_in_a_read_only_folder", 0444, 0500, EACCES},
                    ReadOnlyCase{"file_in_a_read_only_folder", 0640, 0500, 0},
                    ReadOnlyCase{"file_in_a_folder_others_may_enter", 0644, 0555, 0},
                    ReadOnlyCase{"file_in_a_read_only_folder_no_record", 0640, 0500, kNoSaveRecord,
                                 true, 4096}),
    [](const testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

// A folder that takes no new file whatever its permissions say (an immutable
// folder refuses even root) still lets a file that may be written be saved
// in place; a folder whose disk has no room for a new file is told as full,
// not as one without permission, and the file keeps its content. Each lays
// out folder/log.kvw holding "old" in a child with a mount namespace of its
// own, and undoes what would keep the test's folder from being removed.
struct NoNewFileCase {
    const char* name;
    std::function<bool(const fs::path& file)> layOut;  // false where this system cannot
    std::function<void(const fs::path& file)> undo;
    int code;  // 0: written
};

class FolderTakingNoNewFile : public testing::TestWithParam<NoNewFileCase> {};

TEST_P(FolderTakingNoNewFile, IsSavedInPlaceUnlessItIsFull) {
    const NoNewFileCase& c = GetParam();
    if (!CanMakeMountNamespace()) GTEST_SKIP() << "needs root to mount";
    TempDir dir;
    const fs::path file = dir.Path() / "folder/log.kvw";
    fs::create_directories(file.parent_path());
    const int result = RunInMountNamespace([&] {
        if (!c.layOut(file)) return 10;
        struct stat before {};
        ::stat(file.c_str(), &before);
        FileError error;
        const bool saved = WriteFileAtomically(file, "new", &error);
        struct stat after {};
        ::stat(file.c_str(), &after);
        const std::string now = ReadAll(file);
        c.undo(file);
        if (saved != (c.code == 0) || error.code != c.code || !error.folder.empty()) return 1;
        if (after.st_ino != before.st_ino) return 2;
        return now == (c.code == 0 ? "new" : "old") ? 0 : 3;
    });
    if (result == 10) GTEST_SKIP() << "this system cannot make such a folder";
    EXPECT_EQ(result, 0);
}

// Sets or clears the immutable flag of the folder `folder`.
bool Immutable(const fs::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return set;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderTakingNoNewFile,
    testing::Values(NoNewFileCase{
                        "immutable",
                        [](const fs::path& file) {
                            std::ofstream(file) << "old";
                            return Immutable(file.parent_path(), true);
                        },
                        [](const fs::path& file) { Immutable(file.parent_path(), false); }, 0},
                    // Room for the folder and the file alone.
                    NoNewFileCase{"no_room_for_a_new_file",
                                  [](const fs::path& file) {
                                      if (::mount("tmpfs", file.parent_path().c_str(), "tmpfs", 0,
                                                  "nr_inodes=2,mode=0700") != 0) {
                                          return false;
                                      }
                                      std::ofstream(file) << "old";
                                      return ReadAll(file) == "old";
                                  },
                                  [](const fs::path&) {}, ENOSPC}),
    [](const testing::TestParamInfo<NoNewFileCase>& info) { return std::string(info.param.name); });

// A name that cannot be written is refused alike before a dialog accepts it
// and by the save itself, with the same reason; when the folder refused, the
// error names it.
struct UnwritableCase {
    const char* name;
    const char* saved;                        // within the test's folder
    std::function<void(const fs::path&)> layOut;
    int code;                                 // 0: it can be written
    const char* folder;                       // the folder named, within the test's folder
};

class UnwritableName : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableName, IsRefusedBeforeAndAtTheSaveAlike) {
    const UnwritableCase& c = GetParam();
    TempDir dir;
    c.layOut(dir.Path());
    const fs::path saved = dir.Path() / c.saved;
    const std::string folder = *c.folder == '\0' ? std::string() : (dir.Path() / c.folder).string();
    FileError before;
    FileError at;
    const bool can = AsOrdinaryUser([&] { return CanWriteFile(saved, &before); });
    const bool wrote = AsOrdinaryUser([&] { return WriteFileAtomically(saved, "new", &at); });
    for (const char* locked : {"locked", "locked/a.kvw"}) ::chmod((dir.Path() / locked).c_str(), 0700);
    EXPECT_EQ(can, c.code == 0);
    EXPECT_EQ(wrote, c.code == 0);
    for (const FileError* error : {&before, &at}) {
        if (c.code == 0) continue;
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->path, saved.string());
        EXPECT_EQ(error->folder, folder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableName,
    testing::Values(
        UnwritableCase{"missing_folder", "missing/a.kvw", [](const fs::path&) {}, ENOENT,
                       "missing"},
        UnwritableCase{"folder_without_permission", "locked/a.kvw",
                       [](const fs::path& r) {
                           fs::create_directory(r / "locked");
                           ::chmod((r / "locked").c_str(), 0500);
                       },
                       EACCES, "locked"},
        UnwritableCase{"file_where_the_folder_would_be", "plain/a.kvw",
                       [](const fs::path& r) { std::ofstream(r / "plain") << "x"; }, ENOTDIR,
                       "plain"},
        UnwritableCase{"folder_in_its_place", "a.kvw",
                       [](const fs::path& r) { fs::create_directory(r / "a.kvw"); }, EISDIR, ""},
        UnwritableCase{"read_only_file", "locked/a.kvw",
                       [](const fs::path& r) {
                           fs::create_directory(r / "locked");
                           std::ofstream(r / "locked/a.kvw") << "old";
                           ::chmod((r / "locked/a.kvw").c_str(), 0444);
                       },
                       EACCES, ""},
        UnwritableCase{"file_it_may_write_in_a_folder_without_permission", "locked/a.kvw",
                       [](const fs::path& r) {
                           fs::create_directory(r / "locked");
                           std::ofstream(r / "locked/a.kvw") << "old";
                           ::chmod((r / "locked").c_str(), 0500);
                       },
                       0, ""},
        UnwritableCase{"fifo_in_its_place", "a.kvw",
                       [](const fs::path& r) { MakeFifo(r / "a.kvw"); }, kNotARegularFile, ""},
        UnwritableCase{"socket_in_its_place", "a.kvw",
                       [](const fs::path& r) { MakeSocket(r / "a.kvw"); }, kNotARegularFile, ""},
        UnwritableCase{"link_to_a_fifo", "link.kvw",
                       [](const fs::path& r) {
                           MakeFifo(r / "a.kvw");
                           fs::create_symlink("a.kvw", r / "link.kvw");
                       },
                       kNotARegularFile, ""},
        UnwritableCase{"new_file", "a.kvw", [](const fs::path&) {}, 0, ""},
        UnwritableCase{"existing_file_through_a_link", "link.kvw",
                       [](const fs::path& r) {
                           std::ofstream(r / "a.kvw") << "old";
                           fs::create_symlink("a.kvw", r / "link.kvw");
                       },
                       0, ""}),
    [](const testing::TestParamInfo<UnwritableCase>& info) {
        return std::string(info.param.name);
    });

// Saving through links and for other owners. Each case lays out files in a
// fresh folder and names the path that is saved; after the save of "new" the
// file the user meant holds it, every name of it sees it, links stay links,
// and the file keeps its owner, group and mode.
struct LinkCase {
    const char* name;
    std::function<fs::path(const fs::path&)> layOut;  // returns the path saved
    const char* meant;                                // the file that must hold "new"
    std::vector<const char*> links;                   // names that must stay symbolic links
    std::vector<const char*> alsoNew;                 // other names that must see "new"
    bool rootOnly = false;
};

class WriteThroughLinksTest : public testing::TestWithParam<LinkCase> {};

TEST_P(WriteThroughLinksTest, TheMeantFileGetsTheContent) {
    const LinkCase& c = GetParam();
    if (c.rootOnly && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    TempDir dir;
    const fs::path saved = c.layOut(dir.Path());
    const fs::path meant = dir.Path() / c.meant;
    struct stat before {};
    const bool existed = ::stat(meant.c_str(), &before) == 0;

    FileError error;
    ASSERT_TRUE(WriteFileAtomically(saved, "new", &error)) << error.reason;

    EXPECT_EQ(ReadAll(meant), "new");
    for (const char* link : c.links) EXPECT_TRUE(fs::is_symlink(dir.Path() / link)) << link;
    for (const char* other : c.alsoNew) EXPECT_EQ(ReadAll(dir.Path() / other), "new") << other;
    struct stat after {};
    ASSERT_EQ(::stat(meant.c_str(), &after), 0);
    if (existed) {
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }
    // Nothing of the save is left beside any file.
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) {
        EXPECT_EQ(e.path().filename().string().find(".qlx"), std::string::npos) << e.path();
    }
}

fs::path Made(const fs::path& root, const char* name, const char* content, mode_t mode = 0640) {
    const fs::path file = root / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    ::chmod(file.c_str(), mode);
    return file;
}

fs::path Linked(const fs::path& root, const char* name, const char* to) {
    const fs::path link = root / name;
    fs::create_directories(link.parent_path());
    fs::create_symlink(to, link);
    return link;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteThroughLinksTest,
    testing::Values(
        LinkCase{"plain_file_keeps_mode",
                 [](const fs::path& r) { return Made(r, "a.kvw", "old", 0604); }, "a.kvw", {}, {}},
        LinkCase{"absolute_symlink",
                 [](const fs::path& r) {
                     Made(r, "real/a.kvw", "old");
                     return Linked(r, "view/a.kvw", (r / "real/a.kvw").c_str());
                 },
                 "real/a.kvw", {"view/a.kvw"}, {}},
        LinkCase{"relative_symlink",
                 [](const fs::path& r) {
                     Made(r, "real/a.kvw", "old");
                     return Linked(r, "view/a.kvw", "../real/a.kvw");
                 },
                 "real/a.kvw", {"view/a.kvw"}, {}},
        LinkCase{"chain_of_links",
                 [](const fs::path& r) {
                     Made(r, "real/a.kvw", "old");
                     Linked(r, "mid/a.kvw", "../real/a.kvw");
                     return Linked(r, "view/a.kvw", "../mid/a.kvw");
                 },
                 "real/a.kvw", {"view/a.kvw", "mid/a.kvw"}, {}},
        LinkCase{"dangling_link_creates_its_file",
                 [](const fs::path& r) {
                     fs::create_directories(r / "real");
                     return Linked(r, "a.kvw", "real/b.kvw");
                 },
                 "real/b.kvw", {"a.kvw"}, {}},
        LinkCase{"hard_links_all_see_it",
                 [](const fs::path& r) {
                     const fs::path a = Made(r, "a.kvw", "old and longer");
                     fs::create_directories(r / "other");
                     fs::create_hard_link(a, r / "other/b.kvw");
                     return a;
                 },
                 "a.kvw", {}, {"other/b.kvw"}},
        LinkCase{"symlink_to_hard_linked_file",
                 [](const fs::path& r) {
                     const fs::path a = Made(r, "a.kvw", "old");
                     fs::create_hard_link(a, r / "b.kvw");
                     return Linked(r, "c.kvw", "a.kvw");
                 },
                 "a.kvw", {"c.kvw"}, {"b.kvw"}},
        LinkCase{"other_owner_and_group_kept",
                 [](const fs::path& r) {
                     const fs::path a = Made(r, "a.kvw", "old", 0620);
                     EXPECT_EQ(::chown(a.c_str(), 12345, 23456), 0);
                     return a;
                 },
                 "a.kvw", {}, {}, true},
        LinkCase{"other_owner_through_link",
                 [](const fs::path& r) {
                     const fs::path a = Made(r, "real/a.kvw", "old", 0600);
                     EXPECT_EQ(::chown(a.c_str(), 12345, 12345), 0);
                     return Linked(r, "a.kvw", "real/a.kvw");
                 },
                 "real/a.kvw", {"a.kvw"}, {}, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(WriteFileAtomically, HardLinkedFileStaysOneFile) {
    TempDir dir;
    const fs::path a = dir.Write("a.kvw", "old");
    fs::create_hard_link(a, dir.Path() / "b.kvw");
    struct stat before {};
    ASSERT_EQ(::stat(a.c_str(), &before), 0);
    ASSERT_TRUE(WriteFileAtomically(a, "new"));
    struct stat after {};
    ASSERT_EQ(::stat(a.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
}

TEST(WriteFileAtomically, LinkLoopFailsAndChangesNothing) {
    TempDir dir;
    fs::create_symlink("b.kvw", dir.Path() / "a.kvw");
    fs::create_symlink("a.kvw", dir.Path() / "b.kvw");
    FileError error;
    EXPECT_FALSE(WriteFileAtomically(dir.Path() / "a.kvw", "new", &error));
    EXPECT_EQ(error.code, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "a.kvw"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "b.kvw"));
}

TEST(WriteFileAtomically, FailedWriteThroughLinksKeepsOldContent) {
    // The file-size limit makes the write fail, for root too.
    TempDir dir;
    const fs::path a = dir.Write("a.kvw", "old");
    fs::create_hard_link(a, dir.Path() / "b.kvw");
    fs::create_symlink("a.kvw", dir.Path() / "c.kvw");
    const std::string big(64 * 1024, 'x');
    for (const char* name : {"a.kvw", "c.kvw"}) {
        FileError error;
        EXPECT_FALSE(WithFileSizeLimit(4096, [&] { return WriteFileAtomically(dir.Path() / name, big, &error); }));
        EXPECT_EQ(error.code, EFBIG);
    }
    EXPECT_EQ(ReadAll(a), "old");
    EXPECT_EQ(ReadAll(dir.Path() / "b.kvw"), "old");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "c.kvw"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 3);
}

// By name, only this user's own temporary files of killed saves go: a
// live save's (its process runs, or it holds the file locked), another
// program's, a user's own file, one named for another user, and anything
// named as an older kind of leftover stay. A file that cannot be opened
// (mode 0) cannot say whether a save holds it: it goes only where the name
// says that its process is gone. Files that let their owner only write or
// only read are opened all the same.
TEST(RemoveStaleSaveFiles, RemovesOnlyTheKilledSavesOfThisSuite) {
    TempDir dir;
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getpid());
    const std::string user = std::to_string(::geteuid());
    dir.Write("a.kvw", "old");
    dir.Write(".a.kvw.qlx-" + dead + "-Ab12Cd", "cut short");
    dir.Write("Mst/.m.mst.qlx-" + dead + "-Ab12Cd", "cut short");
    dir.Write(".e.kvw.qlx-u" + user + "-0", "cut short");
    dir.Write(".b.kvw.qlx-" + alive + "-Ab12Cd", "being written");
    const fs::path heldSlot = dir.Write(".f.kvw.qlx-u" + user + "-1", "being written");
    const fs::path heldNamed = dir.Write(".g.kvw.qlx-" + dead + "-Ab12Cd", "being written elsewhere");
    dir.Write(".h.kvw.qlx-u" + std::to_string(::geteuid() + 1) + "-0", "named for another user");
    dir.Write(".c.kvw.qlxnew-" + dead + "-Ab12Cd", "whole new content of a file now gone");
    dir.Write(".a.kvw.Ab12Cd", "another program's");
    dir.Write("a.kvw.qlx-" + dead + "-Ab12Cd", "not hidden: a user's");
    const fs::path others = dir.Write(".d.kvw.qlx-" + dead + "-Ab12Cd", "another user's");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(others.c_str(), 12345, 12345), 0);
    }
    const struct {
        const char* name;
        mode_t mode;
    } modes[] = {{".k.kvw.qlx-u", 0}, {".l.kvw.qlx-", 0}, {".m.kvw.qlx-u", 0200}, {".n.kvw.qlx-u", 0400}};
    for (const auto& m : modes) {
        const std::string end = m.name[std::strlen(m.name) - 1] == 'u' ? user + "-0" : dead + "-Ab12Cd";
        const fs::path path = dir.Write(m.name + end, "cut short");
        ASSERT_EQ(::chmod(path.c_str(), m.mode), 0);
    }
    // Held as a save that runs holds its file (one of another process
    // namespace, for the name with a process in it).
    std::vector<int> held;
    for (const fs::path& path : {heldSlot, heldNamed}) {
        held.push_back(::open(path.c_str(), O_RDWR));
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }

    AsOrdinaryUser([&] {
        RemoveStaleSaveFiles(dir.Path(), true);
        return 0;
    });
    for (const int fd : held) ::close(fd);
    // Named for another user, though this user's own: not a file of this user's saves.
    EXPECT_FALSE(RemoveKilledSaveTemporary(dir.Path() / (".h.kvw.qlx-u" + std::to_string(::geteuid() + 1) + "-0")));

    std::set<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(dir.Path())) {
        if (e.is_regular_file()) left.insert(e.path().lexically_relative(dir.Path()).string());
    }
    std::set<std::string> expected = {"a.kvw",
                                      ".b.kvw.qlx-" + alive + "-Ab12Cd",
                                      heldSlot.filename().string(),
                                      heldNamed.filename().string(),
                                      ".h.kvw.qlx-u" + std::to_string(::geteuid() + 1) + "-0",
                                      ".k.kvw.qlx-u" + user + "-0",
                                      ".c.kvw.qlxnew-" + dead + "-Ab12Cd",
                                      ".a.kvw.Ab12Cd",
                                      "a.kvw.qlx-" + dead + "-Ab12Cd"};
    if (::geteuid() == 0) expected.insert(".d.kvw.qlx-" + dead + "-Ab12Cd");
    EXPECT_EQ(left, expected);
}

// A save stopped between its write and its truncate leaves the new content
// and the old file's tail under every name, and the whole new content beside
// it: any read of the file first gives it the whole content.
TEST(ReadFileBytes, AFileASaveWasStoppedInIsReadWhole) {
    TempDir dir;
    const fs::path file = dir.Write("a.kvw", "old line one\r\nold line two\r\n");
    fs::create_hard_link(file, dir.Path() / "b.kvw");
    if (!KilledAtTruncate([&] { WriteFileAtomically(file, "new\r\n"); })) {
        GTEST_SKIP() << "this system cannot stop a process at its truncate";
    }
    ASSERT_EQ(ReadAll(file), "new\r\nine one\r\nold line two\r\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir.Path() / "b.kvw", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"new"});
    EXPECT_EQ(ReadAll(file), "new\r\n");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.Path())) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.kvw", "b.kvw"}));
}

// Both readers put right first what a killed save left, whichever name they
// read, unless their caller says it has just done so.
TEST(ReadFileInto, ReadsWhatAKilledSaveLeftWholeUnlessItsCallerHasSeenToIt) {
    const struct {
        KilledSaves killedSaves;
        const char* read;
    } cases[] = {{KilledSaves::UseFirst, "new\r\n"}, {KilledSaves::UsedAlready, "new\r\nine one\r\nold line two\r\n"}};
    for (const auto& c : cases) {
        for (const bool into : {false, true}) {
            SCOPED_TRACE(std::string(c.read) + (into ? " ReadFileInto" : " ReadFileBytes"));
            TempDir dir;
            const fs::path file = dir.Write("a.kvw", "old line one\r\nold line two\r\n");
            fs::create_hard_link(file, dir.Path() / "b.kvw");
            if (!KilledAtTruncate([&] { WriteFileAtomically(file, "new\r\n"); })) {
                GTEST_SKIP() << "this system cannot stop a process at its truncate";
            }
            std::string bytes;
            if (into) {
                size_t length = 0;
                ASSERT_TRUE(ReadFileInto(
                    dir.Path() / "b.kvw",
                    [&bytes](size_t n) {
                        bytes.resize(n);
                        return bytes.data();
                    },
                    length, nullptr, c.killedSaves));
                bytes.resize(length);
            } else {
                ASSERT_TRUE(ReadFileBytes(dir.Path() / "b.kvw", bytes, nullptr, c.killedSaves));
            }
            EXPECT_EQ(bytes, c.read);
            // Finished by the next read that looks, whichever it is.
            ASSERT_TRUE(ReadFileBytes(file, bytes));
            EXPECT_EQ(bytes, "new\r\n");
        }
    }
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

// A name that is no regular file is refused at once by every read, naming
// it: a FIFO nobody writes to would hold the open for ever, a device could
// feed the read for ever, a socket cannot be read at all.
struct SpecialCase {
    const char* name;
    std::function<fs::path(const fs::path&)> make;  // in the test's folder
    int code;
};

class NotARegularFile : public testing::TestWithParam<SpecialCase> {};

TEST_P(NotARegularFile, IsRefusedWithoutWaiting) {
    TempDir dir;
    const fs::path path = GetParam().make(dir.Path());
    std::vector<std::string> lines = {"kept"};
    std::string bytes = "kept";
    bool roomAsked = false;
    FileError errors[3];
    bool read[3] = {true, true, true};
    auto readAll = [&] {
        size_t length = 0;
        read[0] = ReadFileBytes(path, bytes, &errors[0]);
        read[1] = ReadTextLines(path, lines, &errors[1]);
        read[2] = ReadFileInto(
            path,
            [&](size_t n) -> char* {
                roomAsked = true;
                bytes.resize(n);
                return bytes.data();
            },
            length, &errors[2]);
    };
    ASSERT_TRUE(EndsWithin(10, readAll)) << "a read waits on " << path;
    readAll();
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(read[k]) << k;
        EXPECT_EQ(errors[k].code, GetParam().code) << k;
        EXPECT_EQ(errors[k].path, path.string()) << k;
        EXPECT_FALSE(errors[k].reason.empty()) << k;
    }
    EXPECT_FALSE(roomAsked);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotARegularFile,
    testing::Values(SpecialCase{"fifo", [](const fs::path& r) { return MakeFifo(r / "x.kvw"); },
                                kNotARegularFile},
                    SpecialCase{"socket", [](const fs::path& r) { return MakeSocket(r / "x.kvw"); },
                                kNotARegularFile},
                    SpecialCase{"endless_device",
                                [](const fs::path&) { return fs::path("/dev/zero"); },
                                kNotARegularFile},
                    SpecialCase{"empty_device",
                                [](const fs::path&) { return fs::path("/dev/null"); },
                                kNotARegularFile},
                    SpecialCase{"link_to_a_fifo",
                                [](const fs::path& r) {
                                    MakeFifo(r / "x.kvw");
                                    fs::create_symlink("x.kvw", r / "link.kvw");
                                    return r / "link.kvw";
                                },
                                kNotARegularFile},
                    SpecialCase{"folder", [](const fs::path& r) { return r; }, EISDIR}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

// A regular file opened through OpenRegularFile reads and writes as usual:
// the open's not waiting is not left on the descriptor.
TEST(OpenRegularFile, GivesAnOrdinaryDescriptor) {
    TempDir dir;
    const fs::path file = dir.Write("a.txt", "abc");
    struct stat st {};
    const int fd = OpenRegularFile(file, O_RDWR, nullptr, &st);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(st.st_size, 3);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    ::close(fd);
}

struct LongLineCase {
    const char* name;
    std::string text;
    size_t longest;
    size_t line;  // the first line longer than `longest`, 0 for none
};

class FirstLineLongerThanTest : public testing::TestWithParam<LongLineCase> {};

TEST_P(FirstLineLongerThanTest, CountsLinesAsSplitLinesCutsThem) {
    EXPECT_EQ(FirstLineLongerThan(GetParam().text, GetParam().longest), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLineLongerThanTest,
    testing::Values(LongLineCase{"empty", "", 0, 0},
                    LongLineCase{"as_long_as_allowed", "abc", 3, 0},
                    LongLineCase{"one_byte_more", "abcd", 3, 1},
                    LongLineCase{"line_end_not_counted", "abc\r\nabc\n", 3, 0},
                    LongLineCase{"lone_cr_counted", "ab\r\nabc\r", 3, 2},
                    LongLineCase{"last_line_without_end", "a\nb\n\nabcd", 3, 4},
                    LongLineCase{"first_of_two", "a\nabcd\nabcde\n", 3, 2},
                    LongLineCase{"crlf_line_as_long_as_allowed_then_longer", "abc\r\nabcd", 3, 2},
                    LongLineCase{"short_lines_then_a_long_one", "a\nb\nc\nabcd\n", 3, 4},
                    LongLineCase{"short_line_end_early_in_the_window", "ab\nabcd", 3, 2},
                    LongLineCase{"many_short_lines", "a\nb\nc\nd\ne\nf\nabc", 3, 0}),
    [](const testing::TestParamInfo<LongLineCase>& info) { return std::string(info.param.name); });

// A text file larger than any the suite reads is refused by its size alone,
// before anything is read; so is a file that grows beyond the size a read
// may take while it is read.
TEST(ReadFileInto, ReadsNoMoreThanItMayAndSaysSo) {
    TempDir dir;
    const fs::path file = dir.Write("a.txt", std::string(100, 'x'));
    std::string room;
    bool roomAsked = false;
    auto give = [&](size_t n) {
        roomAsked = true;
        room.assign(n, '\0');
        return room.data();
    };
    size_t length = 0;
    FileError error;
    EXPECT_TRUE(ReadFileInto(file, give, length, &error, KilledSaves::UseFirst, 100));
    EXPECT_EQ(length, 100u);

    roomAsked = false;
    EXPECT_FALSE(ReadFileInto(file, give, length, &error, KilledSaves::UseFirst, 99));
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_FALSE(roomAsked);

    // The kernel's files say they hold nothing and grow when read.
    EXPECT_FALSE(
        ReadFileInto("/proc/self/status", give, length, &error, KilledSaves::UseFirst, 16));
    EXPECT_EQ(error.code, EFBIG);

    // A file of holes costs nothing to make at the limit's size.
    const fs::path huge = dir.Write("huge.kvw", "");
    fs::resize_file(huge, kLargestTextFile + 1);
    std::vector<std::string> lines;
    EXPECT_FALSE(ReadTextLines(huge, lines, &error));
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_EQ(error.line, 0u);
    EXPECT_TRUE(lines.empty());
}

// What a log or section save would write is held to what their opens read:
// the longest line, the largest file.
TEST(FitsTextFileBounds, AtTheBoundsAndJustBeyond) {
    const std::string longest(kLongestTextLine, 'x');
    FileError error;
    EXPECT_TRUE(FitsTextFileBounds("a.kvw", "$$_KVQRN100\r\n" + longest + "\r\n", &error));
    EXPECT_FALSE(FitsTextFileBounds("a.kvw", "$$_KVQRN100\r\n" + longest + "x\r\n", &error));
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_EQ(error.line, 2u);
    EXPECT_EQ(error.path, "a.kvw");
    // Pages never touched cost nothing: the size alone decides.
    void* pages = ::mmap(nullptr, kLargestTextFile + 1, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    EXPECT_FALSE(FitsTextFileBounds(
        "a.kvw", std::string_view(static_cast<const char*>(pages), kLargestTextFile + 1), &error));
    ::munmap(pages, kLargestTextFile + 1);
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_EQ(error.line, 0u);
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

// ------------------------------------------------------------ long names

// A name as long as a folder takes, or nearly: the temporary file's name,
// which adds to it, must be shortened, between two characters where the
// name is kanji.
struct LongNameCase {
    const char* name;
    std::string file;
};
void PrintTo(const LongNameCase& c, std::ostream* os) { *os << c.name; }

class LongFileName : public testing::TestWithParam<std::tuple<LongNameCase, bool>> {};

TEST_P(LongFileName, IsSavedOverAnOldFileAndNew) {
    const auto& [c, existing] = GetParam();
    TempDir dir;
    const fs::path file = dir.Path() / c.file;
    if (existing) dir.Write(c.file, "old\r\n");
    FileError error;
    ASSERT_TRUE(WriteFileAtomically(file, "new\r\n", &error)) << error.reason;
    EXPECT_EQ(ReadAll(file), "new\r\n");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{c.file});
}

INSTANTIATE_TEST_SUITE_P(
    Names, LongFileName,
    testing::Combine(
        testing::Values(LongNameCase{"kanji_250_bytes", LongLogName()},
                        LongNameCase{"kanji_247_bytes", Pillars(81) + ".kvw"},
                        LongNameCase{"a_letter_and_kanji_248_bytes", "a" + Pillars(81) + ".kvw"},
                        LongNameCase{"letters_255_bytes", std::string(251, 'k') + ".kvw"},
                        LongNameCase{"letters_243_bytes", std::string(239, 'k') + ".kvw"}),
        testing::Bool()),
    [](const testing::TestParamInfo<LongFileName::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_over_an_old_file" : "_new");
    });

// ------------------------------------------------ attributes of the file

// The group and others of a file that an access list lets another user
// write, and the mode it must keep once the list is lost: its group bits
// stand for the list's mask, and become what the list gave the group.
struct ModeCase {
    const char* name;
    std::string list;
    unsigned mode;
    unsigned expected;
};

class AccessListLost : public testing::TestWithParam<ModeCase> {};

TEST_P(AccessListLost, GivesTheGroupNoMoreThanTheListDid) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(ModeWithoutAccessList(c.mode, c.list), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AccessListLost,
    testing::Values(ModeCase{"group_reads_mask_writes", kMikaMayWrite, 0660, 0640},
                    ModeCase{"set_group_id_kept", kMikaMayWrite, 02660, 02640},
                    ModeCase{"mask_narrower_than_the_group",
                             AccessList({{AccessEntry::Owner, 6},
                                         {AccessEntry::Group, 6},
                                         {AccessEntry::NamedGroup, 6, 12400},
                                         {AccessEntry::Mask, 4},
                                         {AccessEntry::Others, 4}}),
                             0644, 0644},
                    ModeCase{"group_without_rights",
                             AccessList({{AccessEntry::Owner, 6},
                                         {AccessEntry::Group, 0},
                                         {AccessEntry::User, 7, 12346},
                                         {AccessEntry::Mask, 7},
                                         {AccessEntry::Others, 0}}),
                             0670, 0600},
                    ModeCase{"without_a_mask",
                             AccessList({{AccessEntry::Owner, 6},
                                         {AccessEntry::Group, 4},
                                         {AccessEntry::Others, 4}}),
                             0644, 0644},
                    ModeCase{"unknown_version", "\x03" + kMikaMayWrite.substr(1), 0664, 0604},
                    ModeCase{"cut_in_its_last_entry",
                             kMikaMayWrite.substr(0, kMikaMayWrite.size() - 4), 0664, 0604}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// A log that its access list lets another user write, with an attribute of
// its own (a desktop's note of where it came from) and the mark that another
// user's save was killed on it: the saved log is a new file with the same
// list, so that the group reads it as before while the list's user may
// still write it; its attribute is kept, and the mark, no part of the
// file, is not.
TEST(WriteFileAtomically, TheNewFileHasTheOldFilesAccessListAndAttributes) {
    TempDir dir;
    const fs::path file = dir.Write("a.kvw", "old\r\n");
    ::chmod(file.c_str(), 0640);
    if (!SetAccessList(file, kMikaMayWrite))
        GTEST_SKIP() << "this file system keeps no access lists";
    if (::setxattr(file.c_str(), "user.xdg.origin.url", "file:///a", 9, 0) != 0 ||
        ::setxattr(file.c_str(), kSavingMark, "12346", 5, 0) != 0) {
        GTEST_SKIP() << "this file system keeps no attributes of users";
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_EQ(before.st_mode & 07777, 0660u);
    ReplacedInstead replaced;
    ASSERT_TRUE(WriteFileAtomically(file, "new\r\n", nullptr, &replaced));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(ReadAll(file), "new\r\n");
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_FALSE(replaced.replaced);
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(AttributeOf(file, kAccessListAttribute), kMikaMayWrite);
    EXPECT_EQ(AttributeOf(file, "user.xdg.origin.url"), "file:///a");
    EXPECT_EQ(AttributeOf(file, kSavingMark), "(none)");
}
