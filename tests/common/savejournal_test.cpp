#include "common/savejournal.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/sha256.h"
#include "common/stalefiles.h"
#include "common/textfile.h"
#include "tests/support/accesslist.h"
#include "tests/support/groupshare.h"
#include "tests/support/longnames.h"
#include "tests/support/mountnamespace.h"
#include "tests/support/ordinaryuser.h"
#include "tests/support/statehome.h"
#include "tests/support/stoppedsave.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

std::string Lines(const char* word, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::string(word) + " " + std::to_string(i) + "\r\n";
    return text;
}

// The file before a save, the save's content (shorter, so that an overwrite
// stopped before its cut leaves the old tail) and a later save's; each of
// another length, so that a write of one is not taken for a write of another.
const std::string kOld = Lines("old line", 40);
const std::string kNew = Lines("NEW ROW", 25);
const std::string kLater = Lines("later", 33);

// The folders of records (one per file) in the state folder now.
std::vector<std::string> RecordFolders() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(SaveStateFolder(), ec)) {
        const std::string name = e.path().filename().string();
        if (name != "kept" && name != "temps") names.push_back(name);
    }
    return names;
}

// The names in `folder` that a save of the suite makes beside a file.
std::vector<std::string> SaveFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".qlx") != std::string::npos) names.push_back(name);
    }
    return names;
}

// Whether another process holds the record folder `name`, as a running save does.
bool SaveRunsOn(const std::string& name) {
    const int fd = ::open((SaveStateFolder() / name).c_str(), O_RDONLY | O_DIRECTORY);
    const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
    return held;
}

bool Marked(const fs::path& file) { return ::getxattr(file.c_str(), kSavingMark, nullptr, 0) >= 0; }

// Whether the file system of `folder` keeps the marks that tell other users
// of a half-written file (tmpfs before Linux 6.6 does not).
bool KeepsMarks(const fs::path& folder) {
    const fs::path probe = folder / "mark-probe";
    std::error_code ec;
    fs::create_directories(folder, ec);
    FILE* f = std::fopen(probe.c_str(), "w");
    if (!f) return false;
    std::fclose(f);
    const bool kept = ::setxattr(probe.c_str(), kSavingMark, "0", 1, 0) == 0;
    fs::remove(probe, ec);
    return kept;
}

// A file a/f.kvw that holds kOld, with two more hard links (a/h.kvw in its
// folder, b/g.kvw in another) and a symbolic link c/s.kvw to it, and a state
// folder of its own: any save of it overwrites it in place.
struct LinkedFile {
    TempDir dir;
    ScopedStateHome state{dir.Path() / "state"};
    fs::path file = dir.Write("a/f.kvw", kOld);

    LinkedFile() {
        fs::create_hard_link(file, dir.Path() / "a/h.kvw");
        fs::create_directories(dir.Path() / "b");
        fs::create_hard_link(file, dir.Path() / "b/g.kvw");
        fs::create_directories(dir.Path() / "c");
        fs::create_symlink(file, dir.Path() / "c/s.kvw");
    }
    fs::path Name(const char* name) const { return dir.Path() / name; }
};

// A shared folder (mode 1777, as a team's project folder) that a second
// user reaches, that user with a state folder of its own, and this user's
// state folder.
struct SharedFolder {
    SecondUserFolder dir;
    ScopedStateHome state{dir.Path() / "a-state"};
    fs::path shared = dir.Path() / "shared";
    OtherUser other{12345, 12345, dir.Path() / "b-state"};

    SharedFolder() {
        fs::create_directories(shared);
        ::chmod(shared.c_str(), 01777);
        fs::create_directories(other.stateHome);
        ::chmod(other.stateHome.c_str(), 0700);
        EXPECT_EQ(::chown(other.stateHome.c_str(), other.uid, other.gid), 0);
    }
    // A file of this user's in the shared folder.
    fs::path Mine(const char* name, const std::string& bytes, mode_t mode) const {
        const fs::path path = shared / name;
        WriteFileAtomically(path, bytes);
        ::chmod(path.c_str(), mode);
        return path;
    }
};

// A save of `bytes` stopped half way through its overwrite, which writes
// them in one call: the first half goes over the old bytes.
StopAt HalfWayThrough(const std::string& bytes) {
    return StopAt{__NR_write, bytes.size(), 0, static_cast<long>(bytes.size() / 2)};
}
const StopAt kHalfWay = HalfWayThrough(kNew);

// Sets the file's modification time an hour back, as a log last saved long
// ago: any write after it is seen, however close the two are in time.
void WrittenLongAgo(const fs::path& file) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Writes `bytes` into the file as a copy put over it does: the same file,
// emptied and written.
void CopyOver(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace

// ------------------------------------------- what an overwrite may leave

struct OverwriteCase {
    const char* name;
    std::string before;
    std::string after;
    std::string now;
    bool left;  // what an interrupted overwrite leaves
};

class LeftByOverwrite : public testing::TestWithParam<OverwriteCase> {};

TEST_P(LeftByOverwrite, IsTheOldTheNewOrTheNewsStartOverTheOld) {
    const OverwriteCase& c = GetParam();
    EXPECT_EQ(LeftByInterruptedOverwrite(c.now, c.before, c.after), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftByOverwrite,
    testing::Values(
        OverwriteCase{"not_begun", "old bytes here", "NEW", "old bytes here", true},
        OverwriteCase{"whole", "old bytes here", "NEW", "NEW", true},
        OverwriteCase{"stopped_in_the_first_bytes", "old bytes here", "NEW", "NEd bytes here", true},
        OverwriteCase{"stopped_before_the_cut", "old bytes here", "NEW", "NEW bytes here", true},
        OverwriteCase{"longer_new_stopped_past_the_old_end", "old", "NEW CONTENT", "NEW CON", true},
        OverwriteCase{"longer_new_stopped_within_the_old", "old bytes", "NEW CONTENT", "NEW bytes", true},
        OverwriteCase{"from_nothing", "", "NEW", "NE", true},
        OverwriteCase{"old_part_changed", "old bytes here", "NEW", "NEd bytes hers", false},
        OverwriteCase{"new_part_changed", "old bytes here", "NEW", "NEx bytes here", false},
        OverwriteCase{"new_start_and_changed_old", "old bytes here", "NEW CONTENT", "NEW CONTENT!!!", false},
        OverwriteCase{"longer_than_the_old_but_not_the_new", "old", "NEW", "NEWS", false},
        OverwriteCase{"shorter_than_the_old", "old bytes here", "NEW", "old bytes", false},
        OverwriteCase{"a_block_of_zeros", "old bytes here", "NEW", std::string("NEW\0\0\0\0s here", 14), false},
        OverwriteCase{"emptied", "old bytes here", "NEW", "", false},
        OverwriteCase{"another_content", "old bytes here", "NEW", "someone's own", false}),
    [](const testing::TestParamInfo<OverwriteCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------ saves killed on the way

// Where an in-place save is killed, what the file then holds, what the
// saving user's next open finds, and whether the file still carries the
// mark that tells other users.
enum class Left { Old, HalfNew, NewWithOldTail, New };

struct StopCase {
    const char* name;
    StopAt at;
    Left left;
    SaveLeftover own;
    bool marked;
};

std::string Holding(Left left) {
    switch (left) {
        case Left::Old: return kOld;
        case Left::HalfNew: return kNew.substr(0, kNew.size() / 2) + kOld.substr(kNew.size() / 2);
        case Left::NewWithOldTail: return kNew + kOld.substr(kNew.size());
        case Left::New: return kNew;
    }
    return {};
}

class InterruptedOverwrite : public testing::TestWithParam<StopCase> {};

// Through whichever name the save wrote (the file, or its symbolic link)
// and whichever name is opened next (a hard link in the same folder or in
// another, the symbolic link), the saving user's next open finishes the save
// when the kill left part of it, says so once, and leaves nothing behind.
TEST_P(InterruptedOverwrite, IsFinishedByItsUserThroughAnyName) {
    const StopCase& c = GetParam();
    const struct {
        const char* saved;
        const char* opened;
    } names[] = {{"a/f.kvw", "a/h.kvw"}, {"a/f.kvw", "b/g.kvw"}, {"c/s.kvw", "b/g.kvw"}, {"a/f.kvw", "c/s.kvw"}};
    for (const auto& n : names) {
        SCOPED_TRACE(std::string(n.saved) + " saved, " + n.opened + " opened");
        LinkedFile f;
        if (!StoppedAt(c.at, [&] { WriteFileAtomically(f.Name(n.saved), kNew); })) {
            GTEST_SKIP() << "this system cannot stop a process at that call";
        }
        ASSERT_EQ(ReadAll(f.file), Holding(c.left));
        if (KeepsMarks(f.dir.Path())) {
            EXPECT_EQ(Marked(f.file), c.marked);
        }

        const KilledSaveFound found = UseSaveLeftovers(f.Name(n.opened), true);
        EXPECT_EQ(found.what, c.own);
        EXPECT_EQ(ReadAll(f.file), c.own == SaveLeftover::Restored ? kNew : Holding(c.left));
        EXPECT_FALSE(Marked(f.file));
        EXPECT_EQ(UseSaveLeftovers(f.Name(n.saved), true).what, SaveLeftover::None) << "told once";
        EXPECT_TRUE(RecordFolders().empty());
        for (const char* folder : {"a", "b", "c"}) EXPECT_TRUE(SaveFilesIn(f.Name(folder)).empty()) << folder;
    }
}

// A second user's save of this user's file (mode 0666 in a shared folder,
// where the second user cannot give a new file this user's ownership, or in
// this user's folder of mode 0755, which takes no new file from the second
// user: either way it overwrites in place) killed on the way: the owner's
// open tells that the file may be half written while the mark stands and
// writes nothing; the second user's own open finishes the save as above.
TEST_P(InterruptedOverwrite, AnotherUsersSaveIsToldToTheOwnerAndFinishedByThatUser) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    const StopCase& c = GetParam();
    for (const mode_t folderMode : {01777, 0755}) {
        SCOPED_TRACE("a folder of mode " + std::to_string(folderMode));
        SharedFolder s;
        ::chmod(s.shared.c_str(), folderMode);
        const fs::path file = s.Mine("f.kvw", kOld, 0666);
        const bool stopped = StoppedAt(
            c.at, [&] { WriteFileAtomically(file, kNew); }, &s.other);
        if (!stopped && folderMode == 01777) {
            GTEST_SKIP() << "this system cannot stop a process at that call";
        }
        ASSERT_TRUE(stopped) << "the save never came to that call";
        ASSERT_EQ(ReadAll(file), Holding(c.left));
        const bool marks = KeepsMarks(s.shared);

        const KilledSaveFound seen = UseSaveLeftovers(file, true);
        EXPECT_EQ(seen.what, SaveLeftover::None);
        EXPECT_EQ(seen.halfWritten, c.marked && marks);
        if (seen.halfWritten) {
            EXPECT_EQ(seen.saver, 12345);
        }
        EXPECT_EQ(ReadAll(file), Holding(c.left)) << "the notice writes nothing";

        const int theirs =
            RunAs(&s.other, [&] { return static_cast<int>(UseSaveLeftovers(file, true).what); });
        EXPECT_EQ(theirs, static_cast<int>(c.own));
        EXPECT_EQ(ReadAll(file), c.own == SaveLeftover::Restored ? kNew : Holding(c.left));
        EXPECT_EQ(UseSaveLeftovers(file, true).what, SaveLeftover::None);
        EXPECT_TRUE(SaveFilesIn(s.shared).empty());
    }
}

#if defined(__NR_renameat)
constexpr long kRenameAt = __NR_renameat;
#else
constexpr long kRenameAt = __NR_renameat2;
#endif

INSTANTIATE_TEST_SUITE_P(
    KillPoints, InterruptedOverwrite,
    testing::Values(
        // The record is cut short: the file was never touched; the record goes.
        StopCase{"record_cut_short",
                 {__NR_write, 0, kOld.size() + kNew.size() + 1, 100},
                 Left::Old,
                 SaveLeftover::None,
                 false},
        // The record is whole, the file not yet marked nor touched: the save is
        // finished, as it was meant to be.
        StopCase{"record_whole_file_untouched",
                 {__NR_fsetxattr},
                 Left::Old,
                 SaveLeftover::Restored,
                 false},
        // Marked, but the record's name does not yet hold the change time the
        // mark gave the file: it cannot be told from a copy of the old file
        // put back, and is left as it is, the save's content kept aside.
        StopCase{"marked_record_not_named", {kRenameAt}, Left::Old, SaveLeftover::Changed, true},
        // Marked, the record named, nothing of the file overwritten yet.
        StopCase{"nothing_overwritten",
                 {__NR_write, kNew.size()},
                 Left::Old,
                 SaveLeftover::Restored,
                 true},
        StopCase{"half_overwritten", kHalfWay, Left::HalfNew, SaveLeftover::Restored, true},
        StopCase{
            "before_the_cut", {__NR_ftruncate}, Left::NewWithOldTail, SaveLeftover::Restored, true},
        // Written whole: nothing to tell; the record and the mark go.
        StopCase{"written_still_marked", {__NR_fremovexattr}, Left::New, SaveLeftover::None, true},
        StopCase{"unmarked_record_left", {__NR_unlinkat}, Left::New, SaveLeftover::None, false}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------- a later save is kept

// A save through a/f.kvw killed half way; the user then saves through b/g.kvw,
// another name of the file in another folder, after opening it there (which
// finished the killed save) or without: every name reads the later save, and
// the next open through a/f.kvw says nothing and writes nothing.
TEST(InterruptedSave, ALaterSaveThroughAnotherNameIsNeverOverwritten) {
    for (const bool openedFirst : {true, false}) {
        SCOPED_TRACE(openedFirst ? "opened through b/g.kvw first" : "saved without an open");
        LinkedFile f;
        if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); })) GTEST_SKIP() << "cannot stop a save";
        if (openedFirst) {
            EXPECT_EQ(UseSaveLeftovers(f.Name("b/g.kvw"), true).what, SaveLeftover::Restored);
        }
        ASSERT_TRUE(WriteFileAtomically(f.Name("b/g.kvw"), kLater));
        EXPECT_EQ(UseSaveLeftovers(f.Name("a/f.kvw"), true).what, SaveLeftover::None);
        std::string read;
        ASSERT_TRUE(ReadFileBytes(f.Name("a/f.kvw"), read));
        EXPECT_EQ(read, kLater);
        EXPECT_TRUE(RecordFolders().empty());
    }
}

// Two saves killed one after the other (the second through another name):
// the file gets the later one's content.
TEST(InterruptedSave, OfTwoKilledSavesTheLaterIsFinished) {
    LinkedFile f;
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    ASSERT_TRUE(StoppedAt(HalfWayThrough(kLater), [&] { WriteFileAtomically(f.Name("b/g.kvw"), kLater); }));
    EXPECT_EQ(UseSaveLeftovers(f.Name("a/h.kvw"), true).what, SaveLeftover::Restored);
    EXPECT_EQ(ReadAll(f.file), kLater);
    EXPECT_TRUE(RecordFolders().empty());
}

// This user's save of a shared log with two names killed half way, then a
// second user's save of it through its other name killed too: the file is
// half written by that user. This user's first open says so (the mark no
// record of this user's accounts for) beside what became of its own save
// (the file changed since: left as it is, the content kept), and so does
// every open until that user's own open finishes that save.
TEST(InterruptedSave, AnotherUsersKilledSaveAfterThisUsersIsToldAtTheFirstOpen) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SharedFolder s;
    if (!KeepsMarks(s.shared)) GTEST_SKIP() << "this file system keeps no marks on files";
    const fs::path file = s.Mine("f.kvw", kOld, 0666);
    fs::create_hard_link(file, s.shared / "g.kvw");
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    ASSERT_TRUE(
        StoppedAt(HalfWayThrough(kLater), [&] { WriteFileAtomically(s.shared / "g.kvw", kLater); }, &s.other));
    const std::string halfTheirs = ReadAll(file);

    const KilledSaveFound first = UseSaveLeftovers(file, true);
    EXPECT_EQ(first.what, SaveLeftover::Changed);
    EXPECT_EQ(ReadAll(first.kept), kNew);
    EXPECT_TRUE(first.halfWritten);
    EXPECT_EQ(first.saver, 12345);
    EXPECT_EQ(ReadAll(file), halfTheirs);
    const KilledSaveFound second = UseSaveLeftovers(file, true);
    EXPECT_EQ(second.what, SaveLeftover::None);
    EXPECT_TRUE(second.halfWritten);

    EXPECT_EQ(RunAs(&s.other, [&] { return static_cast<int>(UseSaveLeftovers(s.shared / "g.kvw", true).what); }),
              static_cast<int>(SaveLeftover::Restored));
    EXPECT_EQ(ReadAll(file), kLater);
    EXPECT_FALSE(UseSaveLeftovers(file, true).halfWritten);
}

// After this user's save of a log was killed half way, the old bytes are
// written back through another of its names (`writeBack`): that later write
// is kept. The open leaves the file as it is and keeps the killed save's
// content aside, once.
void ExpectOldBytesWrittenBackKept(const fs::path& file, const std::function<void()>& writeBack) {
    WrittenLongAgo(file);
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    writeBack();
    ASSERT_EQ(ReadAll(file), kOld);
    const KilledSaveFound found = UseSaveLeftovers(file, true);
    EXPECT_EQ(found.what, SaveLeftover::Changed);
    EXPECT_EQ(ReadAll(found.kept), kNew);
    EXPECT_FALSE(found.halfWritten);
    EXPECT_EQ(ReadAll(file), kOld);
    EXPECT_EQ(UseSaveLeftovers(file, true).what, SaveLeftover::None);
    EXPECT_EQ(ReadAll(file), kOld);
}

TEST(InterruptedSave, OldBytesCopiedBackAfterAKillAreKept) {
    LinkedFile f;
    ExpectOldBytesWrittenBackKept(f.file, [&] { CopyOver(f.Name("b/g.kvw"), kOld); });
}

TEST(InterruptedSave, OldBytesAnotherUserSavedAfterAKillAreKept) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SharedFolder s;
    const fs::path file = s.Mine("f.kvw", kOld, 0666);
    fs::create_hard_link(file, s.shared / "g.kvw");
    // The second user saves the log as they had it open, before this user's edit.
    ExpectOldBytesWrittenBackKept(file, [&] {
        ASSERT_EQ(RunAs(&s.other, [&] { return WriteFileAtomically(s.shared / "g.kvw", kOld) ? 0 : 1; }), 0);
    });
}

// A copy of the old file put back after a save of it was killed, with the
// tools people restore with: each gives the file the old bytes and the old
// modification time, over the same file (cp -p, tar --overwrite, rsync
// --inplace) or as a new file under that name (tar, rsync). `command` puts
// the copy `backup` (its folder also holds `backup`.tar) over `file`. (rsync
// is told to ignore the times: a file that a kill left untouched has the
// copy's size and time, and rsync would write nothing over it.)
struct RestoreCase {
    const char* name;
    const char* tool;  // the program the restore needs
    std::string (*command)(const fs::path& backup, const fs::path& file);
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class RestoredAfterAKill : public testing::TestWithParam<RestoreCase> {};

// Whether `program` is on the PATH.
bool HasProgram(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits until the system clock that stamps files has moved past the file's
// change time, so that any change after this one stamps it anew (without
// it, a change within the same tick of a coarse clock would keep the time).
void ClockPassesChangeTimeOf(const fs::path& file) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    for (int wait = 0; wait < 1000; ++wait) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > st.st_ctim.tv_sec ||
            (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec > st.st_ctim.tv_nsec)) {
            return;
        }
        ::usleep(1000);
    }
}

// Killed before a byte was overwritten or half way through, then restored:
// the restore is kept, whatever tool wrote it. Where it wrote over the same
// file the open leaves it as it is and keeps the killed save's content
// aside, once; where it made a new file the killed save's record is not
// that file's. Nothing the restore wrote is overwritten.
TEST_P(RestoredAfterAKill, IsKeptAndTheKilledContentWithIt) {
    const RestoreCase& c = GetParam();
    if (!HasProgram(c.tool)) GTEST_SKIP() << c.tool << " is not installed";
    for (const StopAt& at : {StopAt{__NR_write, kNew.size()}, kHalfWay}) {
        SCOPED_TRACE(at.partial < 0 ? "killed before a byte was overwritten" : "killed half way");
        LinkedFile f;
        WrittenLongAgo(f.file);
        const fs::path backup = f.Name("backup/f.kvw");
        fs::create_directories(backup.parent_path());
        ASSERT_EQ(std::system(("cp -p " + Quoted(f.file) + " " + Quoted(backup) + " && tar -C " +
                               Quoted(backup.parent_path()) + " -cf " +
                               Quoted(backup.string() + ".tar") + " f.kvw")
                                  .c_str()),
                  0);
        if (!StoppedAt(at, [&] { WriteFileAtomically(f.file, kNew); }))
            GTEST_SKIP() << "cannot stop a save";
        ClockPassesChangeTimeOf(f.file);
        struct stat killed {};
        ASSERT_EQ(::stat(f.file.c_str(), &killed), 0);
        ASSERT_EQ(std::system(c.command(backup, f.file).c_str()), 0);
        struct stat restored {};
        ASSERT_EQ(::stat(f.file.c_str(), &restored), 0);
        ASSERT_EQ(ReadAll(f.file), kOld);
        struct stat original {};
        ASSERT_EQ(::stat(backup.c_str(), &original), 0);
        ASSERT_EQ(restored.st_mtim.tv_sec, original.st_mtim.tv_sec)
            << "the restore sets the old time back";

        const KilledSaveFound found = UseSaveLeftovers(f.file, true);
        EXPECT_NE(found.what, SaveLeftover::Restored);
        EXPECT_FALSE(found.halfWritten);
        EXPECT_EQ(ReadAll(f.file), kOld);
        if (restored.st_ino == killed.st_ino) {
            EXPECT_EQ(found.what, SaveLeftover::Changed);
            EXPECT_EQ(ReadAll(found.kept), kNew);
            EXPECT_TRUE(RecordFolders().empty());
        }
        EXPECT_EQ(UseSaveLeftovers(f.file, true).what, SaveLeftover::None);
        EXPECT_EQ(ReadAll(f.file), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RestoredAfterAKill,
    testing::Values(RestoreCase{"cp_p", "cp",
                                [](const fs::path& backup, const fs::path& file) {
                                    return "cp -p " + Quoted(backup) + " " + Quoted(file);
                                }},
                    RestoreCase{"tar_overwrite", "tar",
                                [](const fs::path& backup, const fs::path& file) {
                                    return "tar -C " + Quoted(file.parent_path()) +
                                           " --overwrite -xf " + Quoted(backup.string() + ".tar");
                                }},
                    RestoreCase{"tar", "tar",
                                [](const fs::path& backup, const fs::path& file) {
                                    return "tar -C " + Quoted(file.parent_path()) + " -xf " +
                                           Quoted(backup.string() + ".tar");
                                }},
                    RestoreCase{"rsync_inplace", "rsync",
                                [](const fs::path& backup, const fs::path& file) {
                                    return "rsync -a --ignore-times --inplace " + Quoted(backup) +
                                           " " + Quoted(file);
                                }},
                    RestoreCase{"rsync", "rsync",
                                [](const fs::path& backup, const fs::path& file) {
                                    return "rsync -a --ignore-times " + Quoted(backup) + " " +
                                           Quoted(file);
                                }}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// rsync's quick check (the same size and modification time) takes a file
// that a save killed before its first byte left untouched for the copy it
// is given, and writes nothing: nothing was put back, the file is as the
// kill left it, and the next open finishes the killed save and says so.
// (Killed later, the file's time is another, and rsync writes the copy,
// which is kept: RestoredAfterAKill.)
TEST(InterruptedSave, ARestoreThatWritesNothingLeavesTheKilledSaveToBeFinished) {
    if (!HasProgram("rsync")) GTEST_SKIP() << "rsync is not installed";
    for (const char* options : {"-a", "-a --inplace"}) {
        SCOPED_TRACE(options);
        LinkedFile f;
        WrittenLongAgo(f.file);
        const fs::path backup = f.Name("backup/f.kvw");
        fs::create_directories(backup.parent_path());
        ASSERT_EQ(std::system(("cp -p " + Quoted(f.file) + " " + Quoted(backup)).c_str()), 0);
        if (!StoppedAt({__NR_write, kNew.size()}, [&] { WriteFileAtomically(f.file, kNew); }))
            GTEST_SKIP() << "cannot stop a save";
        ClockPassesChangeTimeOf(f.file);
        struct stat killed {};
        ASSERT_EQ(::stat(f.file.c_str(), &killed), 0);
        ASSERT_EQ(std::system(("rsync " + std::string(options) + " " + Quoted(backup) + " " +
                               Quoted(f.file))
                                  .c_str()),
                  0);
        struct stat after {};
        ASSERT_EQ(::stat(f.file.c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, killed.st_ino);
        ASSERT_EQ(after.st_ctim.tv_nsec, killed.st_ctim.tv_nsec) << "rsync wrote nothing";
        EXPECT_EQ(UseSaveLeftovers(f.file, true).what, SaveLeftover::Restored);
        EXPECT_EQ(ReadAll(f.Name("b/g.kvw")), kNew);
    }
}

// A save whose new content begins as the old one did, killed while it wrote,
// or killed before it wrote and then the open that finished it killed while
// it wrote: each writes from the first byte that differs, so the file it
// leaves is never the old one with a new modification time (a later write),
// and the next open finishes the save.
TEST(InterruptedSave, ASaveThatKeepsTheOldStartIsFinished) {
    const std::string edited = kOld.substr(0, kOld.size() / 2) + Lines("EDITED ROW", 10);
    // The first write no longer than the new content (the record, written
    // before it, is longer), stopped after its first 10 bytes.
    const StopAt firstBytes{__NR_write, 0, 1, 10, edited.size()};
    for (const bool finishKilled : {false, true}) {
        SCOPED_TRACE(finishKilled ? "the open that finished it killed" : "the save killed");
        LinkedFile f;
        WrittenLongAgo(f.file);
        const StopAt saveStop = finishKilled ? StopAt{__NR_fsetxattr} : firstBytes;
        if (!StoppedAt(saveStop, [&] { WriteFileAtomically(f.file, edited); })) GTEST_SKIP() << "cannot stop a save";
        if (finishKilled) {
            ASSERT_EQ(ReadAll(f.file), kOld);
            ASSERT_TRUE(StoppedAt(firstBytes, [&] { UseSaveLeftovers(f.Name("b/g.kvw"), true); }));
        }
        EXPECT_NE(ReadAll(f.file), kOld);
        EXPECT_EQ(UseSaveLeftovers(f.Name("b/g.kvw"), true).what, SaveLeftover::Restored);
        EXPECT_EQ(ReadAll(f.file), edited);
    }
}

// The record of a save of /tmp/.../f.kvw from kOld to kNew, as saves wrote
// it before records held the file's modification time: a record that a
// save killed before an update may have left on disk.
std::string FirstFormRecord() {
    return ReadAll(fs::path(KOLV_SOURCE_DIR) / "tests/common/fixtures/killed-save-first-form/record");
}

// `record` with the line "NAME VALUE" set to `value`.
std::string WithField(std::string record, const std::string& name, const std::string& value) {
    const size_t at = record.find("\n" + name + " ") + 1;
    const size_t end = record.find('\n', at);
    return record.replace(at, end - at, name + " " + value);
}

// `record` made for `file`: its device, inode and birth time, and its
// modification time when the record has that field, with the sum anew.
std::string MadeFor(const fs::path& file, std::string record) {
    struct statx x {};
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &x) != 0) return {};
    const long long born =
        (x.stx_mask & STATX_BTIME) != 0
            ? static_cast<long long>(x.stx_btime.tv_sec) * 1000000000LL + x.stx_btime.tv_nsec
            : 0;
    record = WithField(record, "device", std::to_string(makedev(x.stx_dev_major, x.stx_dev_minor)));
    record = WithField(record, "inode", std::to_string(x.stx_ino));
    record = WithField(record, "born", std::to_string(born));
    if (record.find("\nmodified ") != std::string::npos) {
        record =
            WithField(record, "modified",
                      std::to_string(static_cast<long long>(x.stx_mtime.tv_sec) * 1000000000LL +
                                     x.stx_mtime.tv_nsec));
    }
    const size_t sum = record.rfind("sum ");
    return record.substr(0, sum) + "sum " + Sha256Hex(record.substr(0, sum)) + "\n";
}

// Puts `record` in the state folder as a record of `file`'s saves.
void PutRecord(const fs::path& file, const std::string& record) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const fs::path folder = SaveStateFolder() / (std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino));
    fs::create_directories(folder);
    for (fs::path f = folder; f != SaveStateFolder().parent_path(); f = f.parent_path()) ::chmod(f.c_str(), 0700);
    std::ofstream(folder / "save-1-0", std::ios::binary) << record;
}

// Such a record still verifies (the same bytes hashed, the same digest
// written): when its file is gone, its content is kept aside, and one made
// for this very file finishes its save (it cannot tell a later write of the
// old bytes, so those count as not yet overwritten, as they did).
TEST(InterruptedSave, ARecordOfTheFirstFormIsStillUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "the record is root's";
    const std::string record = FirstFormRecord();
    ASSERT_EQ(record.rfind("QuarnLX interrupted save 1\n", 0), 0u);
    {
        SCOPED_TRACE("its file is gone");
        LinkedFile f;
        PutRecord(f.file, record);
        EXPECT_EQ(UseSaveLeftovers(f.file, true).what, SaveLeftover::None);
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(SaveStateFolder() / "kept")) {
            EXPECT_NE(e.path().filename().string().find("f.kvw"), std::string::npos);
            kept.push_back(ReadAll(e.path()));
        }
        EXPECT_EQ(kept, std::vector<std::string>{kNew});
        EXPECT_TRUE(RecordFolders().empty());
        EXPECT_EQ(ReadAll(f.file), kOld);
    }
    {
        SCOPED_TRACE("made for this file");
        LinkedFile f;
        WrittenLongAgo(f.file);
        PutRecord(f.file, MadeFor(f.file, record));
        EXPECT_EQ(UseSaveLeftovers(f.Name("b/g.kvw"), true).what, SaveLeftover::Restored);
        EXPECT_EQ(ReadAll(f.file), kNew);
        EXPECT_TRUE(RecordFolders().empty());
    }
}

// A record of the second form (the modification time, without the change
// time), as saves wrote it before records held the change time, still tells
// a later write by the modification time alone: its save is finished while
// the file holds the old bytes with the record's modification time (a copy
// put back with its time cannot be told), and the file is left as it is,
// the content kept aside, once that time moved.
TEST(InterruptedSave, ARecordOfTheSecondFormTellsByTheModificationTime) {
    if (::geteuid() != 0) GTEST_SKIP() << "the record is root's";
    const std::string record =
        ReadAll(fs::path(KOLV_SOURCE_DIR) / "tests/common/fixtures/killed-save-second-form/record");
    ASSERT_EQ(record.rfind("QuarnLX interrupted save 2\n", 0), 0u);
    for (const bool writtenSince : {false, true}) {
        SCOPED_TRACE(writtenSince ? "written since" : "not written since");
        LinkedFile f;
        WrittenLongAgo(f.file);
        PutRecord(f.file, MadeFor(f.file, record));
        if (writtenSince) CopyOver(f.Name("b/g.kvw"), kOld);
        const KilledSaveFound found = UseSaveLeftovers(f.Name("b/g.kvw"), true);
        EXPECT_EQ(found.what, writtenSince ? SaveLeftover::Changed : SaveLeftover::Restored);
        EXPECT_EQ(ReadAll(f.file), writtenSince ? kOld : kNew);
        EXPECT_TRUE(RecordFolders().empty());
    }
}

// A file that another user saved whole after this user's save of it was
// killed: it stays as that user saved it, and this user is told once where
// the killed save's content is kept.
TEST(InterruptedSave, AFileChangedSinceIsLeftAndTheKilledContentKept) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SharedFolder s;
    const fs::path file = s.Mine("f.kvw", kOld, 0666);
    fs::create_hard_link(file, s.shared / "g.kvw");
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    ASSERT_EQ(RunAs(&s.other, [&] { return WriteFileAtomically(s.shared / "g.kvw", kLater) ? 0 : 1; }), 0);
    ASSERT_EQ(ReadAll(file), kLater);

    const KilledSaveFound found = UseSaveLeftovers(file, true);
    EXPECT_EQ(found.what, SaveLeftover::Changed);
    EXPECT_EQ(ReadAll(found.kept), kNew);
    EXPECT_EQ(found.kept.parent_path(), SaveStateFolder() / "kept");
    EXPECT_NE(found.kept.filename().string().find("f.kvw"), std::string::npos);
    EXPECT_EQ(ReadAll(file), kLater);
    EXPECT_EQ(UseSaveLeftovers(file, true).what, SaveLeftover::None);
    EXPECT_TRUE(RecordFolders().empty());
}

// A read that tells no one (a settings file, a work file) finishes a killed
// save, but leaves a record whose file changed since for the open that
// tells.
TEST(InterruptedSave, AReadThatTellsNoOneOnlyFinishes) {
    LinkedFile f;
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    std::string read;
    ASSERT_TRUE(ReadFileBytes(f.Name("b/g.kvw"), read));
    EXPECT_EQ(read, kNew);

    ASSERT_TRUE(StoppedAt(HalfWayThrough(kLater), [&] { WriteFileAtomically(f.file, kLater); }));
    f.dir.Write("a/f.kvw", "changed by hand");
    ASSERT_TRUE(ReadFileBytes(f.file, read));
    EXPECT_EQ(read, "changed by hand");
    EXPECT_EQ(RecordFolders().size(), 1u);
    const KilledSaveFound found = UseSaveLeftovers(f.file, true);
    EXPECT_EQ(found.what, SaveLeftover::Changed);
    EXPECT_EQ(ReadAll(found.kept), kLater);
}

// A file that cannot be written now keeps the killed save's content aside
// (one copy, however often it is opened) and is finished once it can be.
TEST(InterruptedSave, AFileThatCannotBeWrittenIsFinishedOnceItCanBe) {
    LinkedFile f;
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    ::chmod(f.file.c_str(), 0444);
    for (int open = 0; open < 2; ++open) {
        const KilledSaveFound found = AsOrdinaryUser([&] { return UseSaveLeftovers(f.Name("b/g.kvw"), true); });
        EXPECT_EQ(found.what, SaveLeftover::Kept);
        EXPECT_FALSE(found.halfWritten) << "the record that stays accounts for the mark";
        EXPECT_EQ(ReadAll(found.kept), kNew);
        EXPECT_EQ(ReadAll(f.file), Holding(Left::HalfNew));
    }
    size_t kept = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(SaveStateFolder() / "kept")) ++kept;
    EXPECT_EQ(kept, 1u);
    ::chmod(f.file.c_str(), 0644);
    EXPECT_EQ(UseSaveLeftovers(f.file, true).what, SaveLeftover::Restored);
    EXPECT_EQ(ReadAll(f.file), kNew);
}

// While a save of the file by this user runs (it holds the file's record
// folder), an open writes nothing; once it ends, the open may finish.
TEST(InterruptedSave, AnOpenLeavesTheFileToASaveThatRuns) {
    LinkedFile f;
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    const std::vector<std::string> records = RecordFolders();
    ASSERT_EQ(records.size(), 1u);
    const int held = ::open((SaveStateFolder() / records[0]).c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The running save: another process that holds the folder.
        ::flock(held, LOCK_EX);
        ::pause();
        ::_exit(0);
    }
    ::close(held);
    for (int wait = 0; wait < 200 && !SaveRunsOn(records[0]); ++wait) ::usleep(5000);
    EXPECT_EQ(UseSaveLeftovers(f.Name("b/g.kvw"), true).what, SaveLeftover::None);
    EXPECT_EQ(ReadAll(f.file), Holding(Left::HalfNew));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(UseSaveLeftovers(f.Name("b/g.kvw"), true).what, SaveLeftover::Restored);
    EXPECT_EQ(ReadAll(f.file), kNew);
}

// A save that replaces the file (its other names gone, a rename puts a new
// file in its place) ends what was left of a killed save of the old file:
// its content is kept aside and the record goes.
TEST(InterruptedSave, ASaveThatReplacesTheFileKeepsTheKilledContentAside) {
    LinkedFile f;
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    for (const char* other : {"a/h.kvw", "b/g.kvw"}) fs::remove(f.Name(other));
    ASSERT_TRUE(WriteFileAtomically(f.file, kLater));
    EXPECT_EQ(ReadAll(f.file), kLater);
    EXPECT_TRUE(RecordFolders().empty());
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(SaveStateFolder() / "kept")) kept.push_back(ReadAll(e.path()));
    EXPECT_EQ(kept, std::vector<std::string>{kNew});
}

// --------------------------------------- nothing anyone else writes is used

// In a shared folder a second user writes files named as killed saves'
// leftovers of this user's files (a private note, a log, a linked log, and
// one of the second user's own logs), with process ids that do not run. This
// user's saves, opens and start-up clearing in that folder never write them
// over anything, and leave the second user's files where they are.
TEST(InterruptedSave, NothingAnotherUserPlantsIsEverWrittenOverAFile) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    SharedFolder s;
    const fs::path notes = s.Mine("notes.txt", "my own notes", 0600);
    s.Mine("log.kvw", kOld, 0644);
    fs::create_hard_link(s.Mine("linked.kvw", kOld, 0644), s.shared / "linked2.kvw");
    const fs::path theirs = s.shared / "b.kvw";
    ASSERT_EQ(RunAs(&s.other, [&] { return WriteFileAtomically(theirs, kOld) ? 0 : 1; }), 0);
    const std::string dead = std::to_string(EndedProcess());
    const std::vector<std::string> planted = {
        ".notes.txt.qlxnew-99997-CCCCCC",     ".notes.txt.qlxnew-" + dead + "-CCCCCC",
        ".log.kvw.qlxnew-" + dead + "-AAAAAA", ".linked.kvw.qlxnew-" + dead + "-AAAAAA",
        ".b.kvw.qlxnew-" + dead + "-AAAAAA",   ".notes.txt.qlx-" + dead + "-BBBBBB",
    };
    ASSERT_EQ(RunAs(&s.other,
                    [&] {
                        for (const std::string& name : planted) {
                            if (!WriteFileAtomically(s.shared / name, "planted")) return 1;
                        }
                        return 0;
                    }),
              0);

    ASSERT_TRUE(WriteFileAtomically(s.shared / "log.kvw", kNew));
    ASSERT_TRUE(WriteFileAtomically(s.shared / "linked.kvw", kNew));
    for (const char* name : {"b.kvw", "linked2.kvw", "log.kvw", "notes.txt"}) {
        EXPECT_EQ(UseSaveLeftovers(s.shared / name, true).what, SaveLeftover::None) << name;
        std::string read;
        EXPECT_TRUE(ReadFileBytes(s.shared / name, read)) << name;
    }
    RemoveStaleSaveFiles(s.shared, true);

    EXPECT_EQ(ReadAll(notes), "my own notes");
    struct stat st {};
    ASSERT_EQ(::stat(notes.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadAll(theirs), kOld);
    EXPECT_EQ(ReadAll(s.shared / "linked2.kvw"), kNew);
    for (const std::string& name : planted) EXPECT_EQ(ReadAll(s.shared / name), "planted") << name;
}

// A record counts only in this user's private state folder, as this user's
// own, for the very file it was made for. A half-written file whose record
// cannot be trusted is told of (its mark is this user's) and left as it is.
struct TamperCase {
    const char* name;
    const char* how;
    bool root;  // gives a file away: only root can
    RecordTrouble::Kind ownRecord;  // why this user's own record cannot be used
};

class UntrustedRecord : public testing::TestWithParam<TamperCase> {};

TEST_P(UntrustedRecord, IsNeverApplied) {
    const TamperCase& c = GetParam();
    if (c.root && !CanActAsOtherUser()) GTEST_SKIP() << "needs root to give a file to another user";
    LinkedFile f;
    const fs::path other = f.dir.Write("d/other.kvw", kOld);
    fs::create_hard_link(other, f.Name("d/other2.kvw"));
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    const fs::path state = SaveStateFolder();
    const std::vector<std::string> records = RecordFolders();
    ASSERT_EQ(records.size(), 1u);
    const fs::path folder = state / records[0];
    const std::string how = c.how;
    if (how == "folder_open_to_all") {
        // Anyone could have written what is in it (simulated: the user made it so).
        ::chmod(state.c_str(), 0777);
    } else if (how == "folder_of_another_user") {
        // Simulated second user: root gives the folder away.
        ASSERT_EQ(::chown(state.c_str(), 12345, 12345), 0);
    } else if (how == "record_of_another_user") {
        // Simulated second user: in a folder nobody else may write, only root
        // can put another user's file.
        for (const auto& e : fs::directory_iterator(folder)) ASSERT_EQ(::chown(e.path().c_str(), 12345, 12345), 0);
    } else if (how == "record_garbled") {
        // As a crash may leave a record that was never flushed whole: one
        // byte of its new content differs from what its sum says.
        for (const auto& e : fs::directory_iterator(folder)) {
            std::string bytes = ReadAll(e.path());
            bytes[bytes.find("NEW ROW 3")] = 'X';
            f.dir.Write(e.path().lexically_relative(f.dir.Path()).string(), bytes);
        }
    } else if (how == "record_moved_to_another_file") {
        struct stat st {};
        ASSERT_EQ(::stat(other.c_str(), &st), 0);
        fs::rename(folder, state / (std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino)));
    }
    const KilledSaveFound onOther = UseSaveLeftovers(other, true);
    EXPECT_EQ(onOther.what, SaveLeftover::None);
    EXPECT_EQ(ReadAll(other), kOld);
    const KilledSaveFound onFile = UseSaveLeftovers(f.Name("b/g.kvw"), true);
    EXPECT_EQ(onFile.what, SaveLeftover::None);
    EXPECT_EQ(onFile.halfWritten, KeepsMarks(f.dir.Path()));
    if (onFile.halfWritten) {
        // This user's own save, whose record cannot be used: told so, and why.
        EXPECT_EQ(onFile.saver, static_cast<long>(::geteuid()));
        EXPECT_EQ(onFile.ownRecord.kind, c.ownRecord);
        if (c.ownRecord != RecordTrouble::None) {
            EXPECT_EQ(onFile.ownRecord.folder, state);
        }
    }
    EXPECT_EQ(ReadAll(f.file), Holding(Left::HalfNew));
    ::chmod(state.c_str(), 0700);
    ::chown(state.c_str(), ::geteuid(), ::getegid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UntrustedRecord,
    testing::Values(
        TamperCase{"folder_open_to_all", "folder_open_to_all", false,
                   RecordTrouble::OthersMayWrite},
        TamperCase{"folder_of_another_user", "folder_of_another_user", true, RecordTrouble::NotOwn},
        TamperCase{"record_of_another_user", "record_of_another_user", true, RecordTrouble::None},
        TamperCase{"record_garbled", "record_garbled", false, RecordTrouble::None},
        TamperCase{"record_moved_to_another_file", "record_moved_to_another_file", false,
                   RecordTrouble::None}),
    [](const testing::TestParamInfo<TamperCase>& info) { return std::string(info.param.name); });

// Whose the folders from XDG_STATE_HOME down are, and who may write them,
// with this user's state folder kept in a shared folder (mode 1777) that a
// second user writes too. Whoever may write one of them could move this
// user's records away and back, so that an open would miss them and say the
// wrong thing: only a chain of folders of this user's (or root's) that
// nobody else may write is trusted, reached from XDG_STATE_HOME through a
// symbolic link only where that link is this user's (or root's) too. Where
// it is not, nothing is made or written there, and a save that would have
// overwritten the file in place replaces it instead: a kill leaves the old
// file whole, and its other name keeps the old content.
struct StateChainCase {
    const char* name;
    RecordTrouble::Kind why;  // None: trusted
};

class StateFolderChain : public testing::TestWithParam<StateChainCase> {};

TEST_P(StateFolderChain, IsTrustedOnlyWhenNobodyElseMayWriteIt) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    const StateChainCase& c = GetParam();
    SharedFolder s;
    const std::string how = c.name;
    fs::path home = s.shared / "mine";
    auto makeFolder = [](const fs::path& folder, mode_t mode) {
        fs::create_directory(folder);
        ::chmod(folder.c_str(), mode);
    };
    if (how == "home_anyone_may_write_suite_folder_made_by_another_user") {
        home = s.shared;
        ASSERT_EQ(RunAs(&s.other, [&] { return ::mkdir((home / "QuarnLX").c_str(), 0777) == 0 &&
                                                       ::chmod((home / "QuarnLX").c_str(), 0777) == 0 ? 0 : 1; }),
                  0);
    } else if (how == "home_anyone_may_write_even_sticky") {
        home = s.shared;
        makeFolder(home / "QuarnLX", 0700);
    } else if (how == "home_own_in_a_folder_anyone_may_write") {
        makeFolder(home, 0700);
    } else if (how == "folders_anyone_may_read") {
        makeFolder(home, 0755);
        makeFolder(home / "QuarnLX", 0755);
    } else if (how == "home_a_group_not_only_this_users_may_write") {
        // A group the machine's database does not know: not known to be this
        // user's alone (PrivateGroupStateFolder below has groups that are).
        makeFolder(home, 0770);
        ASSERT_EQ(::chown(home.c_str(), static_cast<uid_t>(-1), s.other.gid), 0);
    } else if (how == "home_a_link_of_this_users") {
        makeFolder(s.shared / "kept-here", 0700);
        fs::create_symlink("kept-here", home);
    } else if (how == "home_a_link_of_another_user") {
        makeFolder(s.shared / "kept-here", 0700);
        fs::create_symlink("kept-here", home);
        ASSERT_EQ(::lchown(home.c_str(), s.other.uid, s.other.gid), 0);
    } else if (how == "home_a_link_to_a_folder_anyone_may_write") {
        fs::create_symlink(s.shared, home);
    } else if (how == "suite_folder_a_link") {
        makeFolder(home, 0700);
        makeFolder(home / "elsewhere", 0700);
        fs::create_symlink("elsewhere", home / "QuarnLX");
    } else if (how == "suite_folder_of_another_user") {
        makeFolder(home, 0700);
        makeFolder(home / "QuarnLX", 0755);
        ASSERT_EQ(::chown((home / "QuarnLX").c_str(), s.other.uid, s.other.gid), 0);
    } else if (how == "suite_folder_anyone_may_write") {
        makeFolder(home, 0700);
        makeFolder(home / "QuarnLX", 0777);
    }
    ScopedStateHome state(home);
    const fs::path file = s.Mine("f.kvw", kOld, 0644);
    fs::create_hard_link(file, s.shared / "g.kvw");
    if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(file, kNew); })) GTEST_SKIP() << "cannot stop a save";

    const KilledSaveFound found = UseSaveLeftovers(s.shared / "g.kvw", true);
    if (c.why == RecordTrouble::None) {
        EXPECT_EQ(found.what, SaveLeftover::Restored);
        EXPECT_EQ(ReadAll(file), kNew);
        EXPECT_EQ(StateFolderTrouble().kind, RecordTrouble::None);
    } else {
        EXPECT_EQ(found.what, SaveLeftover::None);
        EXPECT_FALSE(found.halfWritten);
        EXPECT_EQ(ReadAll(file), kOld);
        EXPECT_EQ(StateFolderTrouble().kind, c.why);
        EXPECT_FALSE(fs::exists(SaveStateFolder())) << "nothing made where it may not be trusted";
        // The save replaces the file: its other name keeps the old content.
        ReplacedInstead replaced;
        ASSERT_TRUE(WriteFileAtomically(s.shared / "g.kvw", kLater, nullptr, &replaced));
        EXPECT_TRUE(replaced.replaced);
        EXPECT_EQ(replaced.otherNames, 1u);
        EXPECT_EQ(replaced.why.kind, c.why);
        EXPECT_EQ(ReadAll(s.shared / "g.kvw"), kLater);
        EXPECT_EQ(ReadAll(file), kOld);
        EXPECT_FALSE(fs::exists(SaveStateFolder()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateFolderChain,
    testing::Values(
        StateChainCase{"home_anyone_may_write_suite_folder_made_by_another_user",
                       RecordTrouble::OthersMayWrite},
        StateChainCase{"home_anyone_may_write_even_sticky", RecordTrouble::OthersMayWrite},
        StateChainCase{"home_own_in_a_folder_anyone_may_write", RecordTrouble::None},
        StateChainCase{"folders_anyone_may_read", RecordTrouble::None},
        StateChainCase{"home_a_group_not_only_this_users_may_write", RecordTrouble::OthersMayWrite},
        StateChainCase{"home_a_link_of_this_users", RecordTrouble::None},
        StateChainCase{"home_a_link_of_another_user", RecordTrouble::NotOwn},
        StateChainCase{"home_a_link_to_a_folder_anyone_may_write", RecordTrouble::OthersMayWrite},
        StateChainCase{"suite_folder_a_link", RecordTrouble::Link},
        StateChainCase{"suite_folder_of_another_user", RecordTrouble::NotOwn},
        StateChainCase{"suite_folder_anyone_may_write", RecordTrouble::OthersMayWrite}),
    [](const testing::TestParamInfo<StateChainCase>& info) {
        return std::string(info.param.name);
    });

// ------------------------------ a state folder the user's own group may write

// A desktop that ships umask 002 gives each user a group of their own name
// that nobody else is in, and a ~/.local/state that the group may write
// (775). Such a folder is as private as one only the user may write: a save
// of a linked log is recorded there, and when it is killed half way the
// user's next open finishes it. A group that anyone else is in or has as
// their own, one the databases do not know, or a folder whose access list
// lets another user write, is somebody else's: nothing is recorded, and the
// save replaces the log instead, so that the kill leaves it whole. The users
// are real: the test's own user and group files, bound over the machine's
// in a mount namespace of the test's own; kenji (12345) saves, with his
// groups and umask 002; mika (12346) is the second user.
struct GroupCase {
    const char* name;
    const char* passwd;  // rows besides root's
    const char* group;   // rows besides root's
    bool accessList;     // the state folder's access list lets mika write it too
    bool trusted;
};

constexpr char kUsers[] =
    "kenji:x:12345:12345::/nonexistent:/bin/sh\nmika:x:12346:12346::/nonexistent:/bin/sh\n";
constexpr char kOwnGroups[] = "kenji:x:12345:\nmika:x:12346:\n";

class PrivateGroupStateFolder : public testing::TestWithParam<GroupCase> {};

// "user::rwx user:12346:rwx group::rwx mask::rwx other::r-x".
std::string AccessListLettingMikaWrite() {
    return AccessList({{AccessEntry::Owner, 7},
                       {AccessEntry::User, 7, 12346},
                       {AccessEntry::Group, 7},
                       {AccessEntry::Mask, 7},
                       {AccessEntry::Others, 5}});
}

TEST_P(PrivateGroupStateFolder, IsTrustedWhenNobodyElseIsInTheGroup) {
    const GroupCase& c = GetParam();
    if (!CanActAsOtherUser() || !CanMakeMountNamespace())
        GTEST_SKIP() << "needs root to mount and change user";
    SecondUserFolder dir;
    const fs::path home = dir.Path() / "kenji";
    const fs::path state = home / ".local/state";
    fs::create_directories(state);
    fs::create_directories(home / "logs");
    const fs::path file = home / "logs/f.kvw";
    const fs::path link = home / "logs/g.kvw";
    ASSERT_TRUE(WriteFileAtomically(file, kOld));
    fs::create_hard_link(file, link);
    for (const fs::path& p : {home, home / ".local", state, home / "logs", file}) {
        ASSERT_EQ(::chown(p.c_str(), 12345, 12345), 0);
        ::chmod(p.c_str(), p == file ? 0664 : p == home ? 0755 : 0775);
    }
    if (c.accessList) {
        if (!SetAccessList(state, AccessListLettingMikaWrite())) {
            GTEST_SKIP() << "this file system keeps no access lists";
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat(state.c_str(), &st), 0);
    ASSERT_EQ(st.st_mode & 0777, 0775u);

    // What went wrong, by the number the child ends with.
    const char* const failures[] = {"",
                                    "could not become kenji",
                                    "the save could not be stopped",
                                    "the killed save was not finished",
                                    "the file does not hold the finished save",
                                    "the open told something",
                                    "the kill left something other than the old file",
                                    "the save did not replace the file",
                                    "the other name does not keep the old content"};
    const int failed = RunWithUserDatabase(
        dir.Path(), std::string("root:x:0:0:root:/root:/bin/sh\n") + c.passwd,
        std::string("root:x:0:\n") + c.group, [&] {
            if (::initgroups("kenji", 12345) != 0 || ::setresgid(12345, 12345, 12345) != 0 ||
                ::setresuid(12345, 12345, 12345) != 0) {
                return 1;
            }
            ::umask(002);
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(file, kNew); })) return 2;
            const KilledSaveFound found = UseSaveLeftovers(link, true);
            if (c.trusted) {
                if (found.what != SaveLeftover::Restored) return 3;
                if (ReadAll(file) != kNew || ReadAll(link) != kNew) return 4;
                return 0;
            }
            if (found.what != SaveLeftover::None || found.halfWritten) return 5;
            if (ReadAll(file) != kOld || ReadAll(link) != kOld) return 6;
            ReplacedInstead replaced;
            if (!WriteFileAtomically(file, kNew, nullptr, &replaced) || !replaced.replaced ||
                replaced.why.kind != RecordTrouble::OthersMayWrite ||
                replaced.why.folder != state) {
                return 7;
            }
            return ReadAll(file) == kNew && ReadAll(link) == kOld ? 0 : 8;
        });
    ASSERT_GE(failed, 0) << "the test's user database could not be put in place";
    ASSERT_LT(static_cast<size_t>(failed), std::size(failures));
    EXPECT_EQ(failed, 0) << failures[failed];
}

INSTANTIATE_TEST_SUITE_P(
    Groups, PrivateGroupStateFolder,
    testing::Values(
        GroupCase{"own_group", kUsers, kOwnGroups, false, true},
        GroupCase{"own_group_naming_its_user", kUsers, "kenji:x:12345:kenji\nmika:x:12346:\n",
                  false, true},
        GroupCase{"group_with_a_second_member", kUsers, "kenji:x:12345:mika\nmika:x:12346:\n",
                  false, false},
        GroupCase{
            "group_that_is_another_users_own",
            "kenji:x:12345:12345::/nonexistent:/bin/sh\nmika:x:12346:12345::/nonexistent:/bin/sh\n",
            "kenji:x:12345:\n", false, false},
        GroupCase{"group_the_databases_do_not_know", kUsers, "mika:x:12346:\n", false, false},
        // Nobody's group: no member, and kenji's own is another.
        GroupCase{
            "group_of_nobody",
            "kenji:x:12345:12399::/nonexistent:/bin/sh\nmika:x:12346:12346::/nonexistent:/bin/sh\n",
            "kenji:x:12345:\nmika:x:12346:\nkenji-own:x:12399:\n", false, false},
        GroupCase{"own_group_but_an_access_list_for_another_user", kUsers, kOwnGroups, true,
                  false}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------ saves that keep no record

// Where no record can be kept, a save of a linked log killed anywhere on
// its way leaves every name with the old content whole (the new content is
// written beside the file and put in its place in one step), nothing is
// marked, and the next open tells nothing.
TEST(SaveWithoutARecord, AKillLeavesEveryNameWhole) {
    const struct {
        const char* name;
        StopAt at;
    } points[] = {{"half written", kHalfWay},
                  {"before its flush", {__NR_fsync}},
                  {"at its rename", {__NR_rename}}};
    for (const auto& point : points) {
        SCOPED_TRACE(point.name);
        LinkedFile f;
        fs::create_directories(SaveStateFolder());
        ::chmod(SaveStateFolder().c_str(), 0777);
        if (!StoppedAt(point.at, [&] { WriteFileAtomically(f.file, kNew); }))
            GTEST_SKIP() << "cannot stop a save";
        for (const char* name : {"a/f.kvw", "a/h.kvw", "b/g.kvw", "c/s.kvw"}) {
            EXPECT_EQ(ReadAll(f.Name(name)), kOld) << name;
            const KilledSaveFound found = UseSaveLeftovers(f.Name(name), true);
            EXPECT_EQ(found.what, SaveLeftover::None) << name;
            EXPECT_FALSE(found.halfWritten) << name;
        }
        EXPECT_FALSE(Marked(f.file));
    }
}

// Where the file is another user's and its folder lets only a file's owner
// replace it (the sticky bit of a shared folder), or takes no new file from
// the saver at all (its owner's folder of mode 0755, though the file lets the
// saver write it), a save that can keep no record is refused, saying why (and
// naming the folder that takes no new file), alike before a dialog accepts
// the name; and the file keeps its content. Where the folder lets anyone
// replace it, the save replaces it and says that the file is now the saver's.
TEST(SaveWithoutARecord, OfAnotherUsersFileIsRefusedWhereItCannotBeReplaced) {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
    const struct {
        const char* name;
        mode_t folderMode;
        bool refused;
        bool folderNamed;
    } folders[] = {{"a folder with the sticky bit", 01777, true, false},
                   {"a folder anyone may write", 0777, false, false},
                   {"a folder only its owner may write", 0755, true, true}};
    for (const auto& f : folders) {
        SCOPED_TRACE(f.name);
        SharedFolder s;
        ::chmod(s.shared.c_str(), f.folderMode);
        // Its set-group-id bit stays with its owner's file: the second user's
        // new file is without it.
        const fs::path file = s.Mine("f.kvw", kOld, 02666);
        // The second user's state folder is one anyone may write: nothing is
        // recorded there.
        ::chmod(s.other.stateHome.c_str(), 0777);
        const std::string folder = f.folderNamed ? s.shared.string() : "";
        const int result = RunAs(&s.other, [&] {
            FileError before;
            const bool can = CanWriteFile(file, &before);
            FileError error;
            ReplacedInstead replaced;
            const bool saved = WriteFileAtomically(file, kNew, &error, &replaced);
            if (f.refused) {
                const auto told = [&](const FileError& e) {
                    return e.code == kNoSaveRecord &&
                           e.record.kind == RecordTrouble::OthersMayWrite &&
                           e.record.folder == s.other.stateHome && e.path == file.string() &&
                           e.folder == folder;
                };
                if (saved || !told(error)) return 1;
                // Only a folder that takes no new file tells before the save.
                return f.folderNamed && (can || !told(before)) ? 3 : 0;
            }
            return saved && replaced.replaced && replaced.otherNames == 0 &&
                           replaced.formerOwner == 0 && replaced.formerGroup == 0
                       ? 0
                       : 2;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadAll(file), f.refused ? kOld : kNew);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, f.refused ? 0u : s.other.uid);
        EXPECT_EQ(st.st_mode & 07777, f.refused ? 02666u : 0666u);
        EXPECT_TRUE(SaveFilesIn(s.shared).empty());
    }
}

// A state folder that cannot take the record (read-only to the user, or on
// a full disk) is as good as none: the save replaces the linked log and
// says why no record was kept.
TEST(SaveWithoutARecord, AStateFolderThatCannotTakeTheRecordIsNamed) {
    {
        SCOPED_TRACE("read-only");
        LinkedFile f;
        fs::create_directories(SaveStateFolder());
        ::chmod(SaveStateFolder().c_str(), 0500);
        ReplacedInstead replaced;
        const bool saved =
            AsOrdinaryUser([&] { return WriteFileAtomically(f.file, kNew, nullptr, &replaced); });
        ::chmod(SaveStateFolder().c_str(), 0700);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(replaced.replaced);
        EXPECT_EQ(replaced.why.kind, RecordTrouble::Failed);
        EXPECT_EQ(replaced.why.code, EACCES);
        EXPECT_EQ(ReadAll(f.file), kNew);
        EXPECT_EQ(ReadAll(f.Name("b/g.kvw")), kOld);
    }
    if (!CanMakeMountNamespace()) return;
    SCOPED_TRACE("full");
    LinkedFile f;
    // A log far larger than the disk the state folder lies on.
    const std::string large = Lines("a long row of the log, written out", 4000);
    ASSERT_TRUE(WriteFileAtomically(f.file, large));
    const fs::path state = SaveStateFolder().parent_path().parent_path();
    const int failed = RunInMountNamespace([&] {
        if (::mount("tmpfs", state.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) return 1;
        ReplacedInstead replaced;
        if (!WriteFileAtomically(f.file, kNew, nullptr, &replaced)) return 2;
        if (!replaced.replaced || replaced.why.kind != RecordTrouble::Failed) return 3;
        return replaced.why.code == ENOSPC ? 0 : 4;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ReadAll(f.file), kNew);
    EXPECT_EQ(ReadAll(f.Name("b/g.kvw")), large);
}

// ---------------------------------------------------------- group shares

constexpr gid_t kKenjis = GroupShare::kKenjiGroup;
constexpr gid_t kMikas = GroupShare::kMikaGroup;
constexpr gid_t kShares = GroupShare::kShareGroup;

// An attribute that only a privileged process may set (a security module's
// label), which root puts on a log and kenji cannot give a new file.
constexpr char kPrivilegedAttribute[] = "security.kolvtest";
// One that a file's owner sets, as a desktop notes where a file came from.
constexpr char kOwnAttribute[] = "user.kolvtest.origin";

// kenji's save of a log in the share (GroupShare), or mika's of kenji's log
// in his folder of mode 0755, and what the log has after it: its group and
// mode (its owner is kenji's), whether it is the same file, and what the save
// reports of a replace, or why it was refused.
struct ShareSaveCase {
    const char* name;
    uid_t owner = GroupShare::kKenji;  // the log's before the save
    gid_t group = kKenjis;
    mode_t mode = 0664;
    bool linked = false;     // with a second name (a file that stays the same file)
    bool recorded = true;  // the saver's state folder may take a record (else others may write it)
    bool setGroupId = true;  // the folder gives its new files its group (else mode 0775 alone)
    bool byMika = false;     // mika saves, the share made kenji's own folder of mode 0755
    bool accessList = false;  // with kMikaMayWrite: its mode's group bits are then its mask
    bool privileged = false;  // with kPrivilegedAttribute
    gid_t after = kKenjis;
    mode_t modeAfter = 0664;
    bool sameFile = false;  // overwritten in place, not a new file under its name
    bool replaced = false;  // reported as replaced instead of overwritten
    long formerOwner = -1;
    long formerGroup = -1;
    long newGroup = -1;
    const char* lost = "";  // the attributes reported lost
    int refused = 0;        // the error code of a save refused: the log keeps its content
};

class GroupShareSave : public testing::TestWithParam<ShareSaveCase> {};

// New files in the share take the share's group; a save keeps the log's
// own wherever kenji may give it (a group he is in), on the rename path and
// on the replace path. Where he may not (mika's private group), the log is
// overwritten in place on record and keeps it, or, with no record,
// replaced, reporting the group it had and the one the new log has, which
// keeps no set-group-id bit of another group.
//
// The log's access list is kenji's to give the new log: the log keeps it,
// so that mika may still write it while its group may still only read it.
// An attribute he cannot give keeps the log the same file, overwritten in
// place on record, or, with no record, replaced, the save naming the
// attribute the new log lacks.
//
// kenji's folder of mode 0755 takes no new file from mika: where the log's
// access list or its group bits let her write it, her save overwrites it in
// place on record, and the log keeps all it had; with no record, or where
// she may not write the log, it is refused, naming the folder only where
// the folder was in the way.
TEST_P(GroupShareSave, KeepsTheLogsGroupWhereThisUserMayGiveIt) {
    const ShareSaveCase& c = GetParam();
    if (!CanUseGroupShare()) GTEST_SKIP() << "needs root to mount and change user";
    GroupShare s;
    if (!c.setGroupId) ::chmod(s.share.c_str(), 0775);
    if (c.byMika) {
        ASSERT_EQ(::chown(s.share.c_str(), GroupShare::kKenji, kKenjis), 0);
        ASSERT_EQ(::chmod(s.share.c_str(), 0755), 0);
    }
    const fs::path file = s.File("f.kvw", kOld, c.owner, c.group, c.mode);
    if (c.linked) fs::create_hard_link(file, s.share / "g.kvw");
    if (c.accessList && !SetAccessList(file, kMikaMayWrite))
        GTEST_SKIP() << "this file system keeps no access lists";
    if (c.privileged && ::setxattr(file.c_str(), kPrivilegedAttribute, "x", 1, 0) != 0) {
        GTEST_SKIP() << "this file system keeps no attributes of security modules";
    }
    // An attribute any owner may give: every save keeps it.
    if (::setxattr(file.c_str(), kOwnAttribute, "site 3", 6, 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    if (!c.recorded) ::chmod((c.byMika ? s.mikaState : s.kenjiState).c_str(), 0777);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const auto save = [&] {
        ReplacedInstead replaced;
        FileError error;
        if (!WriteFileAtomically(file, kNew, &error, &replaced)) {
            s.Leave("report", "refused " + std::to_string(error.code) + " " + error.folder);
            return 0;
        }
        std::string lost;
        for (const std::string& name : replaced.lostAttributes)
            lost += (lost.empty() ? "" : ",") + name;
        s.Leave("report", std::to_string(replaced.replaced) + " " +
                              std::to_string(replaced.formerGroup) + " " +
                              std::to_string(replaced.group) + " " +
                              std::to_string(replaced.formerOwner) + " " + lost);
        return 0;
    };
    ASSERT_EQ(c.byMika ? s.AsMika(save) : s.AsKenji(save), 0);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(ReadAll(file), c.refused ? kOld : kNew);
    EXPECT_EQ(after.st_gid, c.after);
    EXPECT_EQ(after.st_uid, GroupShare::kKenji);
    EXPECT_EQ(after.st_mode & 07777, c.modeAfter);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
    const std::string folder = c.refused == kNoSaveRecord ? s.share.string() : "";
    EXPECT_EQ(s.Left("report"), c.refused ? "refused " + std::to_string(c.refused) + " " + folder
                                          : std::to_string(c.replaced) + " " +
                                                std::to_string(c.formerGroup) + " " +
                                                std::to_string(c.newGroup) + " " +
                                                std::to_string(c.formerOwner) + " " + c.lost);
    EXPECT_EQ(AttributeOf(file, kAccessListAttribute), c.accessList ? kMikaMayWrite : "(none)");
    EXPECT_EQ(AttributeOf(file, kPrivilegedAttribute), c.privileged && c.sameFile ? "x" : "(none)");
    EXPECT_EQ(AttributeOf(file, kOwnAttribute), "site 3");
    EXPECT_TRUE(SaveFilesIn(s.share).empty());
    if (c.accessList) {
        EXPECT_EQ(s.AsMika([&] {
            const int fd = ::open(file.c_str(), O_RDWR);
            if (fd >= 0) ::close(fd);
            return fd >= 0 ? 0 : 1;
        }),
                  0)
            << "mika may no longer write the log";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Logs, GroupShareSave,
    testing::Values(
        ShareSaveCase{.name = "own_group"},
        ShareSaveCase{.name = "own_group_no_record", .recorded = false},
        ShareSaveCase{.name = "own_group_linked", .linked = true, .sameFile = true},
        ShareSaveCase{.name = "own_group_linked_no_record",
                      .mode = 02664,
                      .linked = true,
                      .recorded = false,
                      .modeAfter = 02664,
                      .replaced = true},
        ShareSaveCase{.name = "the_shares_group", .group = kShares, .after = kShares},
        ShareSaveCase{.name = "a_group_he_is_not_in", .group = kMikas, .after = kMikas, .sameFile = true},
        ShareSaveCase{.name = "a_group_he_is_not_in_no_record",
                      .group = kMikas,
                      .mode = 02664,
                      .recorded = false,
                      .after = kShares,
                      .replaced = true,
                      .formerGroup = kMikas,
                      .newGroup = kShares},
        // Where new files take his own group, mika's log keeps the share's.
        ShareSaveCase{.name = "mikas_log_no_record_in_a_folder_without_set_group_id",
                      .owner = GroupShare::kMika,
                      .group = kShares,
                      .recorded = false,
                      .setGroupId = false,
                      .after = kShares,
                      .replaced = true,
                      .formerOwner = GroupShare::kMika},
        ShareSaveCase{.name = "access_list", .mode = 0640, .accessList = true, .modeAfter = 0660},
        ShareSaveCase{.name = "access_list_no_record",
                      .mode = 0640,
                      .recorded = false,
                      .accessList = true,
                      .modeAfter = 0660},
        ShareSaveCase{.name = "attribute_he_cannot_give", .privileged = true, .sameFile = true},
        ShareSaveCase{.name = "attribute_he_cannot_give_and_access_list_no_record",
                      .mode = 0640,
                      .recorded = false,
                      .accessList = true,
                      .privileged = true,
                      .modeAfter = 0660,
                      .replaced = true,
                      .lost = kPrivilegedAttribute},
        // mika's saves of kenji's log in his folder of mode 0755.
        ShareSaveCase{.name = "mika_through_its_access_list",
                      .mode = 0640,
                      .byMika = true,
                      .accessList = true,
                      .modeAfter = 0660,
                      .sameFile = true},
        ShareSaveCase{.name = "mika_through_its_group",
                      .group = kShares,
                      .byMika = true,
                      .after = kShares,
                      .sameFile = true},
        ShareSaveCase{.name = "mika_through_its_access_list_no_record",
                      .mode = 0640,
                      .recorded = false,
                      .byMika = true,
                      .accessList = true,
                      .modeAfter = 0660,
                      .sameFile = true,
                      .refused = kNoSaveRecord},
        ShareSaveCase{.name = "mika_may_not_write_it",
                      .mode = 0644,
                      .byMika = true,
                      .modeAfter = 0644,
                      .sameFile = true,
                      .refused = EACCES}),
    [](const testing::TestParamInfo<ShareSaveCase>& info) { return std::string(info.param.name); });

// kenji's save of a log with an attribute he cannot give a new file
// (kPrivilegedAttribute), killed half way through its overwrite in place:
// his next open finishes it from the record, and the log keeps the
// attribute.
TEST(InterruptedSave, OfALogWithAnAttributeNoNewFileCanHaveIsFinished) {
    if (!CanUseGroupShare()) GTEST_SKIP() << "needs root to mount and change user";
    GroupShare s;
    const fs::path file = s.File("f.kvw", kOld, GroupShare::kKenji, kKenjis, 0640);
    if (::setxattr(file.c_str(), kPrivilegedAttribute, "x", 1, 0) != 0) {
        GTEST_SKIP() << "this file system keeps no attributes of security modules";
    }
    const int failed = s.AsKenji([&] {
        if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(file, kNew); })) return 2;
        if (ReadAll(file) == kOld || ReadAll(file) == kNew) return 3;
        if (UseSaveLeftovers(file, true).what != SaveLeftover::Restored) return 4;
        return ReadAll(file) == kNew ? 0 : 5;
    });
    if (failed == 2) GTEST_SKIP() << "cannot stop a save";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(AttributeOf(file, kPrivilegedAttribute), "x");
}

// kenji's record folder (QuarnLX/saves in his own state folder) of a group
// and mode, and what keeps it from taking records: what others may do
// through it. The bits of his own private group are his own.
struct RecordFolderCase {
    const char* name;
    gid_t group;
    mode_t mode;
    RecordTrouble::Kind trouble;
};

class KenjisRecordFolder : public testing::TestWithParam<RecordFolderCase> {};

TEST_P(KenjisRecordFolder, IsToldByWhatOthersMayDoThroughIt) {
    const RecordFolderCase& c = GetParam();
    if (!CanUseGroupShare()) GTEST_SKIP() << "needs root to mount and change user";
    GroupShare s;
    const fs::path saves = s.kenjiState / "QuarnLX/saves";
    fs::create_directories(saves);
    ASSERT_EQ(::chown(saves.parent_path().c_str(), GroupShare::kKenji, kKenjis), 0);
    ASSERT_EQ(::chmod(saves.parent_path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(saves.c_str(), GroupShare::kKenji, c.group), 0);
    ASSERT_EQ(::chmod(saves.c_str(), c.mode), 0);
    const int kind = s.AsKenji([&] {
        const RecordTrouble trouble = StateFolderTrouble();
        s.Leave("folder", trouble.folder.string());
        return static_cast<int>(trouble.kind);
    });
    EXPECT_EQ(kind, static_cast<int>(c.trouble));
    if (c.trouble != RecordTrouble::None) {
        EXPECT_EQ(s.Left("folder"), saves.string());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KenjisRecordFolder,
    testing::Values(
        RecordFolderCase{"own_group_may_write", kKenjis, 0770, RecordTrouble::None},
        RecordFolderCase{"own_group_may_write_others_may_enter", kKenjis, 0775,
                         RecordTrouble::OthersMayEnter},
        RecordFolderCase{"others_may_write", kKenjis, 0777, RecordTrouble::OthersMayWrite},
        RecordFolderCase{"the_share_may_enter", kShares, 0750, RecordTrouble::OthersMayEnter},
        RecordFolderCase{"the_share_may_write", kShares, 0770, RecordTrouble::OthersMayWrite},
        RecordFolderCase{"the_share_may_write_others_may_enter", kShares, 0775,
                         RecordTrouble::OthersMayWrite}),
    [](const testing::TestParamInfo<RecordFolderCase>& info) { return std::string(info.param.name); });

// ----------------------------------------------- new files of killed saves

// A save killed while it writes its new file beside the log, with no state
// folder that could name that file (here one that others may write), on the
// replace path (a linked log) or on the rename path (a log alone): the log
// is whole, and this user's next open or save of the log, through any of
// its names, removes the new file.
TEST(SaveWithoutARecord, TheNewFileOfAKilledSaveGoesWithTheNextOpenOrSave) {
    const struct {
        const char* through;
        bool save;
    } nexts[] = {{"a/f.kvw", false}, {"c/s.kvw", false}, {"a/f.kvw", true}, {"c/s.kvw", true}};
    for (const bool linked : {true, false}) {
        for (const auto& next : nexts) {
            SCOPED_TRACE(std::string(linked ? "replace path, " : "rename path, ") +
                         (next.save ? "saved through " : "opened through ") + next.through);
            LinkedFile f;
            if (!linked) {
                fs::remove(f.Name("a/h.kvw"));
                fs::remove(f.Name("b/g.kvw"));
            }
            fs::create_directories(SaveStateFolder());
            ::chmod(SaveStateFolder().c_str(), 0777);
            if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(f.file, kNew); }))
                GTEST_SKIP() << "cannot stop a save";
            ASSERT_EQ(SaveFilesIn(f.Name("a")).size(), 1u);
            ASSERT_EQ(ReadAll(f.file), kOld);
            if (next.save) {
                ASSERT_TRUE(WriteFileAtomically(f.Name(next.through), kLater));
                EXPECT_EQ(ReadAll(f.Name(next.through)), kLater);
            } else {
                EXPECT_EQ(UseSaveLeftovers(f.Name(next.through), true).what, SaveLeftover::None);
            }
            EXPECT_TRUE(SaveFilesIn(f.Name("a")).empty());
        }
    }
}

// What stays beside a log whatever opens or saves it: the new file of a
// save that still runs (waiting at its write), until that save is killed;
// and another user's, which is that user's to remove, as is a file of that
// user's under this user's name.
TEST(SaveWithoutARecord, TheNewFileOfASaveThatRunsOrOfAnotherUserStays) {
    // A log's name as long as a folder allows makes the new file's name
    // shorter than the log's: it is still found by it.
    for (const std::string& name : {std::string("f.kvw"), LongLogName()}) {
        SCOPED_TRACE("a save that runs, of " + name);
        TempDir dir;
        ScopedStateHome state(dir.Path() / "state");
        fs::create_directories(SaveStateFolder());
        ::chmod(SaveStateFolder().c_str(), 0777);
        const fs::path file = dir.Write("a/" + name, kOld);
        HeldSave running(StopAt{__NR_write, kNew.size()}, [&] { WriteFileAtomically(file, kNew); });
        if (!running.Held()) GTEST_SKIP() << "cannot hold a save";
        const std::vector<std::string> its = SaveFilesIn(dir.Path() / "a");
        ASSERT_EQ(its.size(), 1u);
        UseSaveLeftovers(file, true);
        ASSERT_TRUE(WriteFileAtomically(file, kLater));
        RemoveStaleSaveFiles(dir.Path(), true);
        EXPECT_EQ(SaveFilesIn(dir.Path() / "a"), its);
        EXPECT_EQ(ReadAll(file), kLater);
        running.Kill();
        UseSaveLeftovers(file, true);
        EXPECT_TRUE(SaveFilesIn(dir.Path() / "a").empty());
    }
    if (!CanActAsOtherUser()) return;
    SCOPED_TRACE("another user's");
    SharedFolder s;
    ::chmod(s.other.stateHome.c_str(), 0777);
    const fs::path theirs = s.shared / "b.kvw";
    ASSERT_EQ(RunAs(&s.other, [&] { return WriteFileAtomically(theirs, kOld) ? 0 : 1; }), 0);
    ::chmod(theirs.c_str(), 0666);
    ASSERT_TRUE(StoppedAt(kHalfWay, [&] { WriteFileAtomically(theirs, kNew); }, &s.other));
    ASSERT_EQ(SaveFilesIn(s.shared).size(), 1u);
    // A file of theirs under the name this user's save would give its own.
    const fs::path named = s.shared / (".b.kvw.qlx-u" + std::to_string(::geteuid()) + "-1");
    std::ofstream(named) << "theirs";
    ASSERT_EQ(::chown(named.c_str(), s.other.uid, s.other.gid), 0);
    UseSaveLeftovers(theirs, true);
    ASSERT_TRUE(WriteFileAtomically(s.shared / "mine.kvw", kNew));
    EXPECT_EQ(SaveFilesIn(s.shared).size(), 2u);
    ASSERT_EQ(RunAs(&s.other, [&] { return UseSaveLeftovers(theirs, true).what == SaveLeftover::None ? 0 : 1; }),
              0);
    EXPECT_EQ(SaveFilesIn(s.shared), std::vector<std::string>{named.filename().string()});
}

// A killed save's record names its new file, whose name a save that runs
// has taken again since: that save's file stays.
TEST(InterruptedSave, ATemporaryNameTakenAgainByASaveThatRunsStays) {
    TempDir dir;
    ScopedStateHome state(dir.Path() / "state");
    const fs::path file = dir.Write("a/f.kvw", kOld);
    HeldSave running(StopAt{__NR_write, kNew.size()}, [&] { WriteFileAtomically(file, kNew); });
    if (!running.Held()) GTEST_SKIP() << "cannot hold a save";
    const std::vector<std::string> its = SaveFilesIn(dir.Path() / "a");
    ASSERT_EQ(its.size(), 1u);
    dir.Write(fs::path("state/QuarnLX/saves/temps/tmp-" + std::to_string(EndedProcess()) + "-0").string(),
              (dir.Path() / "a" / its[0]).string() + "\n");
    RemoveKilledSavesTemporaries();
    EXPECT_EQ(SaveFilesIn(dir.Path() / "a"), its);
}

// ------------------------------------------------------- temporary files

// A save killed before its rename leaves its temporary file beside the file:
// this user's next save, of any file in any folder, removes it without a
// look through that folder. A second user's is left to that user, whose own
// next save removes it.
TEST(InterruptedSave, TheTemporaryOfAKilledSaveGoesWithTheNextSaveAnywhere) {
    TempDir dir;
    ScopedStateHome state(dir.Path() / "state");
    const fs::path file = dir.Write("a/f.kvw", kOld);
    if (!StoppedAt({__NR_rename}, [&] { WriteFileAtomically(file, kNew); })) GTEST_SKIP() << "cannot stop a save";
    EXPECT_EQ(SaveFilesIn(dir.Path() / "a").size(), 1u);
    EXPECT_EQ(ReadAll(file), kOld);
    fs::create_directories(dir.Path() / "elsewhere");
    ASSERT_TRUE(WriteFileAtomically(dir.Path() / "elsewhere/x.ndx", "x"));
    EXPECT_TRUE(SaveFilesIn(dir.Path() / "a").empty());
    EXPECT_TRUE(fs::is_empty(SaveStateFolder() / "temps"));

    if (!CanActAsOtherUser()) return;
    SharedFolder s;
    const fs::path theirs = s.shared / "b.kvw";
    ASSERT_EQ(RunAs(&s.other, [&] { return WriteFileAtomically(theirs, kOld) ? 0 : 1; }), 0);
    ASSERT_TRUE(StoppedAt({__NR_rename}, [&] { WriteFileAtomically(theirs, kNew); }, &s.other));
    ASSERT_EQ(SaveFilesIn(s.shared).size(), 1u);
    ASSERT_TRUE(WriteFileAtomically(s.shared / "mine.kvw", kNew));
    RemoveStaleSaveFiles(s.shared, true);
    EXPECT_EQ(SaveFilesIn(s.shared).size(), 1u) << "another user's is that user's to remove";
    ASSERT_EQ(RunAs(&s.other, [&] { return WriteFileAtomically(s.other.stateHome / "y.ndx", "y") ? 0 : 1; }), 0);
    EXPECT_TRUE(SaveFilesIn(s.shared).empty());
}

// The new file of a save of a log whose name is as long as a folder allows,
// killed before its rename, where no state folder names it (one that others
// may write): its name is whole characters, and it goes with the next open,
// found by that name.
TEST(SaveWithoutARecord, TheNewFileOfALongNamesKilledSaveIsFoundByItsName) {
    TempDir dir;
    ScopedStateHome state(dir.Path() / "state");
    fs::create_directories(SaveStateFolder());
    ::chmod(SaveStateFolder().c_str(), 0777);
    const fs::path file = dir.Write("a/" + LongLogName(), kOld);
    if (!StoppedAt({__NR_rename}, [&] { WriteFileAtomically(file, kNew); }))
        GTEST_SKIP() << "cannot stop a save";
    const std::vector<std::string> left = SaveFilesIn(dir.Path() / "a");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(TextCodingOf(left[0]), TextCoding::Utf8) << left[0];
    EXPECT_EQ(ReadAll(file), kOld);
    UseSaveLeftovers(file, true);
    EXPECT_TRUE(SaveFilesIn(dir.Path() / "a").empty());
}

// A killed save of a linked log with a name as long as a folder allows
// (kanji, or 255 letters), then a save that replaces the log: the killed
// save's content is kept aside under a name that fits, which still ends as
// the log's, and its record goes.
TEST(InterruptedSave, TheKilledContentOfALongNamesSaveIsKeptAside) {
    for (const std::string& name : {LongLogName(), std::string(251, 'k') + ".kvw"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        ScopedStateHome state(dir.Path() / "state");
        const fs::path file = dir.Write("a/" + name, kOld);
        fs::create_hard_link(file, dir.Path() / "a/h.kvw");
        if (!StoppedAt(kHalfWay, [&] { WriteFileAtomically(file, kNew); }))
            GTEST_SKIP() << "cannot stop a save";
        fs::remove(dir.Path() / "a/h.kvw");
        ASSERT_TRUE(WriteFileAtomically(file, kLater));
        EXPECT_EQ(ReadAll(file), kLater);
        EXPECT_TRUE(RecordFolders().empty());
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(SaveStateFolder() / "kept")) {
            const std::string keptName = e.path().filename().string();
            EXPECT_EQ(keptName.substr(keptName.size() - 4), ".kvw");
            kept.push_back(ReadAll(e.path()));
        }
        EXPECT_EQ(kept, std::vector<std::string>{kNew});
    }
}

// A record of a temporary file whose process runs is a save's that has not
// yet taken hold of it (or one of another process namespace's): the file
// stays.
TEST(InterruptedSave, TheTemporaryOfASaveThatRunsStays) {
    TempDir dir;
    ScopedStateHome state(dir.Path() / "state");
    fs::create_directories(SaveStateFolder() / "temps");
    for (const fs::path& folder : {SaveStateFolder(), SaveStateFolder() / "temps"}) ::chmod(folder.c_str(), 0700);
    // The save's record and its file, both named after its process.
    auto layOut = [&](long process) {
        const fs::path temp = dir.Write(".f.kvw.qlx-" + std::to_string(process) + "-Ab12Cd", "being written");
        dir.Write(fs::path("state/QuarnLX/saves/temps/tmp-" + std::to_string(process) + "-999").string(),
                  temp.string() + "\n");
        return temp;
    };
    const fs::path running = layOut(::getpid());
    RemoveKilledSavesTemporaries();
    EXPECT_TRUE(fs::exists(running));
    // Once its process is gone, it goes.
    fs::remove(SaveStateFolder() / "temps" / ("tmp-" + std::to_string(::getpid()) + "-999"));
    const fs::path killed = layOut(EndedProcess());
    RemoveKilledSavesTemporaries();
    EXPECT_FALSE(fs::exists(killed));
}

// Without a state folder it may trust (here one that others may write), a
// save of a file with other names records nothing there and does not
// overwrite the file: it replaces it, and says so (the other names keep the
// old content). The new file keeps the owner, group and mode this process
// may give it (root: another user's too).
TEST(InterruptedSave, AnUntrustedStateFolderTakesNoRecord) {
    for (const bool anotherUsers : {false, true}) {
        SCOPED_TRACE(anotherUsers ? "another user's file, saved by root" : "this user's file");
        if (anotherUsers && !CanActAsOtherUser()) continue;
        LinkedFile f;
        ::chmod(f.file.c_str(), 0640);
        if (anotherUsers) {
            ASSERT_EQ(::chown(f.file.c_str(), 12345, 12345), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(f.file.c_str(), &before), 0);
        fs::create_directories(SaveStateFolder());
        ::chmod(SaveStateFolder().c_str(), 0777);
        ReplacedInstead replaced;
        ASSERT_TRUE(WriteFileAtomically(f.Name("b/g.kvw"), kNew, nullptr, &replaced));
        EXPECT_EQ(ReadAll(f.Name("b/g.kvw")), kNew);
        EXPECT_EQ(ReadAll(f.file), kOld);
        EXPECT_TRUE(replaced.replaced);
        EXPECT_EQ(replaced.otherNames, 2u);
        EXPECT_EQ(replaced.formerOwner, -1);
        EXPECT_EQ(replaced.formerGroup, -1);
        EXPECT_EQ(replaced.why.kind, RecordTrouble::OthersMayWrite);
        EXPECT_EQ(replaced.why.folder, SaveStateFolder());
        struct stat after {};
        ASSERT_EQ(::stat(f.Name("b/g.kvw").c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_TRUE(RecordFolders().empty());
        EXPECT_FALSE(Marked(f.file));
        EXPECT_FALSE(Marked(f.Name("b/g.kvw")));
        // The same bytes again write nothing a kill could cut: the file stays
        // the file its other name is.
        ASSERT_TRUE(WriteFileAtomically(f.file, kOld, nullptr, &replaced));
        EXPECT_FALSE(replaced.replaced);
        ASSERT_EQ(::stat(f.file.c_str(), &after), 0);
        EXPECT_EQ(after.st_nlink, 2u);
    }
}
