// A job's scratch folder lives in the suite's own folder under the temporary
// folder, and a start walks that folder only, never the temporary folder
// itself, which any number of other programs fill. The temporary folder is
// shared with other users: the suite's folder is trusted, and anything in it
// removed, only when it is this user's own private folder.

#include "common/scratchfolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "tests/support/stoppedsave.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// TMPDIR names `folder` while the object lives.
class TemporaryFolderIs {
public:
    explicit TemporaryFolderIs(const fs::path& folder) : previous_(std::getenv("TMPDIR")) {
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderIs() { ::setenv("TMPDIR", previous_.c_str(), 1); }

private:
    std::string previous_;
};

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

const std::string kSuite = "quarnlx-" + std::to_string(::geteuid());

TEST(ScratchFolder, LivesInTheSuitesPrivateFolderAndAStartWalksThatAlone) {
    TempDir temporary;
    const TemporaryFolderIs named(temporary.Path());
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getpid());
    // Another program's entry in the temporary folder with a name of ours is
    // not looked at.
    fs::create_directories(temporary.Path() / ("kolv-" + dead + "-Ab12Cd"));

    std::unique_ptr<ScratchFolder> first = ScratchFolder::Create("kolv");
    ASSERT_NE(first, nullptr);
    const fs::path suite = temporary.Path() / kSuite;
    EXPECT_EQ(first->Path().parent_path(), suite);
    EXPECT_EQ(first->Path().filename().string().rfind("kolv-" + alive + "-", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::lstat(suite.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    // Killed runs of this program go with its next start; those of running
    // processes and of other programs stay.
    const std::set<std::string> kept = {first->Path().filename().string(), "kolv-" + alive + "-Cd34Ef",
                                        "kolsek-" + dead + "-Ab12Cd", "kolv-notes"};
    for (const std::string& name : kept) fs::create_directories(suite / name);
    fs::create_directories(suite / ("kolv-" + dead + "-Ab12Cd/pages"));
    ScratchFolder::RemoveStale("kolv");
    EXPECT_EQ(Entries(suite), kept);
    EXPECT_EQ(Entries(temporary.Path()), (std::set<std::string>{kSuite, "kolv-" + dead + "-Ab12Cd"}));

    const fs::path made = first->Path();
    first.reset();
    EXPECT_FALSE(fs::exists(made));
}

// What has the suite's folder's name but is not this user's private folder
// is neither trusted nor cleared: a job's folder is then made in the
// temporary folder itself, privately as the system makes one there.
struct UntrustedCase {
    const char* name;
    void (*make)(const fs::path& suite, const fs::path& elsewhere);
};

class UntrustedSuiteFolder : public testing::TestWithParam<UntrustedCase> {};

TEST_P(UntrustedSuiteFolder, IsLeftAloneAndTheJobStillRuns) {
    TempDir temporary;
    TempDir elsewhere;
    const TemporaryFolderIs named(temporary.Path());
    const fs::path suite = temporary.Path() / kSuite;
    GetParam().make(suite, elsewhere.Path());
    const std::string stale = "kolv-" + std::to_string(EndedProcess()) + "-Ab12Cd";
    fs::create_directories(elsewhere.Path() / stale);
    if (fs::is_directory(suite) && !fs::is_symlink(suite)) fs::create_directories(suite / stale);

    EXPECT_EQ(ScratchFolder::SuiteFolder(temporary.Path()), fs::path());
    const std::unique_ptr<ScratchFolder> job = ScratchFolder::Create("kolv");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Path().parent_path(), temporary.Path());
    struct stat st {};
    ASSERT_EQ(::stat(job->Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ScratchFolder::RemoveStale("kolv");
    EXPECT_TRUE(fs::exists(elsewhere.Path() / stale));
    if (fs::is_directory(suite) && !fs::is_symlink(suite)) {
        EXPECT_TRUE(fs::exists(suite / stale));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UntrustedSuiteFolder,
    testing::Values(
        UntrustedCase{"a_link_to_another_folder",
                      [](const fs::path& suite, const fs::path& elsewhere) {
                          fs::permissions(elsewhere, fs::perms::owner_all, fs::perm_options::replace);
                          fs::create_directory_symlink(elsewhere, suite);
                      }},
        UntrustedCase{"another_users",
                      [](const fs::path& suite, const fs::path&) {
                          fs::create_directory(suite);
                          fs::permissions(suite, fs::perms::owner_all, fs::perm_options::replace);
                          ASSERT_EQ(::chown(suite.c_str(), 12345, 12345), 0);
                      }},
        UntrustedCase{"others_may_write_into_it",
                      [](const fs::path& suite, const fs::path&) {
                          fs::create_directory(suite);
                          fs::permissions(suite, fs::perms::all, fs::perm_options::replace);
                      }},
        UntrustedCase{"others_may_look_into_it",
                      [](const fs::path& suite, const fs::path&) {
                          fs::create_directory(suite);
                          fs::permissions(suite, fs::perms::owner_all | fs::perms::others_exec,
                                          fs::perm_options::replace);
                      }},
        UntrustedCase{"a_file",
                      [](const fs::path& suite, const fs::path&) {
                          std::ofstream(suite) << "not a folder";
                          fs::permissions(suite, fs::perms::owner_read | fs::perms::owner_write,
                                          fs::perm_options::replace);
                      }}),
    [](const testing::TestParamInfo<UntrustedCase>& info) { return std::string(info.param.name); });

}  // namespace
