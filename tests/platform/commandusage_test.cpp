// The usage of the three programs' command lines: --help prints it and ends
// without a window, a command line of no known form prints it as an error.

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/headlessrun.h"
#include "tests/support/tempdir.h"

namespace {

struct UsageCase {
    const char* program;
    const char* usage;  // what --help prints, whole
};

class CommandUsage : public ::testing::TestWithParam<UsageCase> {};

ProgramRun RunProgram(const UsageCase& c, const QStringList& arguments, const TempDir& home) {
    return RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(c.program),
                       arguments, home.Path());
}

// No screen is there (headlessrun.h): a program that opened its window would
// not end with 0.
TEST_P(CommandUsage, HelpPrintsTheUsageAndEndsWithoutAWindow) {
    const UsageCase& c = GetParam();
    TempDir home;
    const ProgramRun run = RunProgram(c, {QStringLiteral("--help")}, home);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, c.usage);
    // The standard error may carry Qt's own notes on the environment.
    EXPECT_EQ(run.errors.find("usage"), std::string::npos) << run.errors;
}

TEST_P(CommandUsage, APrintFormWithoutItsFilePrintsTheUsageAsAnError) {
    const UsageCase& c = GetParam();
    TempDir home;
    const ProgramRun run = RunProgram(c, {QStringLiteral("--pdf"), QStringLiteral("out.pdf")}, home);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(c.usage), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CommandUsage,
    ::testing::Values(UsageCase{"kolv",
                                "usage: kolv [FILE]\n"
                                "       kolv --print FILE\n"
                                "       kolv --pdf OUT.pdf FILE\n"
                                "       kolv --help\n"},
                      UsageCase{"kolsek",
                                "usage: kolsek [SECTION.ksw]\n"
                                "       kolsek --print SECTION.ksw\n"
                                "       kolsek --pdf OUT.pdf SECTION.ksw\n"
                                "       kolsek --help\n"},
                      UsageCase{"kolmark",
                                "usage: kolmark [LOG]\n"
                                "       kolmark --print [--box] LOG\n"
                                "       kolmark --pdf OUT.pdf [--box] LOG\n"
                                "       kolmark --help\n"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.program); });

}  // namespace
