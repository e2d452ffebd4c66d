// A fuzz replay removes at its start the scratch folders that killed runs
// left behind (in the present form, in the suite's folder, and in the form
// of earlier builds), keeps those of running processes and of others, and
// leaves none of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "common/scratchfolder.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// The id of a process that has ended.
std::string EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::to_string(child);
}

TEST(FuzzScratchFolders, AKilledRunsFoldersGoWithTheNextStart) {
    TempDir temporary;
    const std::string dead = EndedProcess();
    const std::string alive = std::to_string(::getpid());
    const fs::path suite = ScratchFolder::SuiteFolder(temporary.Path());
    ASSERT_FALSE(suite.empty());
    const std::string suiteName = suite.filename().string();
    const std::set<std::string> kept = {"kolv-fuzz-" + alive, suiteName + "/kolv-fuzz-" + alive + "-Ab12Cd",
                                        "kolv-fuzz-notes", suiteName + "/kolv-" + dead + "-Ab12Cd"};
    for (const std::string& name : kept) fs::create_directories(temporary.Path() / name);
    temporary.Write("kolv-fuzz-" + dead + "/Font1.ndx", "left by a run of an earlier build");
    temporary.Write(suiteName + "/kolv-fuzz-" + dead + "-Ab12Cd/Font1.ndx", "left by a killed run");

    const TempDir inputs;
    const fs::path input = inputs.Write("Font1.ndx", "9\r\nIPAMincho\r\n");
    const std::string command = "TMPDIR='" + temporary.Path().string() + "' '" KOLV_BINARY_DIR
                                "/fuzz/fuzz_replay_settings_and_fonts' '" + input.string() + "' > /dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(temporary.Path())) {
        if (entry.path() != suite) left.insert(entry.path().filename().string());
    }
    for (const auto& entry : fs::directory_iterator(suite)) left.insert(suiteName + "/" + entry.path().filename().string());
    EXPECT_EQ(left, kept);
}

}  // namespace
