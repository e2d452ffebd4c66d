// The shared test main leaves nothing in the temporary folder, however its
// run ends: it runs this program once more (one of the cases below that
// the suite itself skips) under a temporary folder of the test's own and
// looks what is left there.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

// The runs looked at: each makes a folder of its own as tests do.
TEST(TestMainRun, DISABLED_Passes) {
    TempDir made;
    made.Write("a.txt", "a");
}
TEST(TestMainRun, DISABLED_Fails) {
    TempDir made;
    made.Write("a.txt", "a");
    ADD_FAILURE() << "as asked";
}
TEST(TestMainRun, DISABLED_CallsExit) {
    TempDir made;
    made.Write("a.txt", "a");
    std::exit(3);
}

struct RunCase {
    const char* name;
    int status;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class TestMainTest : public testing::TestWithParam<RunCase> {};

TEST_P(TestMainTest, LeavesNothingInTheTemporaryFolder) {
    const RunCase& c = GetParam();
    TempDir temporary;
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string command = "TMPDIR='" + temporary.Path().string() + "' '" + self.string() +
                                "' --gtest_also_run_disabled_tests --gtest_filter=TestMainRun.DISABLED_" +
                                c.name + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    for (const auto& entry : fs::directory_iterator(temporary.Path())) {
        ADD_FAILURE() << "left behind: " << entry.path().filename().string();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TestMainTest,
                         testing::Values(RunCase{"Passes", 0}, RunCase{"Fails", 1}, RunCase{"CallsExit", 3}),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
