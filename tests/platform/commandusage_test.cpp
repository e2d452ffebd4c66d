// The usage of the three programs' command lines: --help prints it and ends
// without a window, a command line of no known form prints it as an error.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/headlessrun.h"
#include "tests/support/tempdir.h"

namespace {

struct UsageCase {
    const char* program;
    const char* usage;   // what --help prints, whole
    const char* file;    // a file it opens (need not be there)
    const char* sample;  // a file of samples/ it prints
};

class CommandUsage : public ::testing::TestWithParam<UsageCase> {};

// Run in `home`, which holds its configuration and data folders.
ProgramRun RunProgram(const UsageCase& c, const QStringList& arguments, const TempDir& home) {
    return RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(c.program),
                       arguments, home.Path(), home.Path());
}

// No screen is there (headlessrun.h): a program that opened its window would
// not end with 0.
TEST_P(CommandUsage, HelpPrintsTheUsageAndEndsWithoutAWindow) {
    const UsageCase& c = GetParam();
    TempDir home;
    const ProgramRun run = RunProgram(c, {QStringLiteral("--help")}, home);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, c.usage);
    // Qt is not started: not even its notes on the environment are written.
    EXPECT_EQ(run.errors, "");
}

// A print form without its file, an unknown option or a surplus argument
// names no form: the usage goes to the standard error and the program ends
// with 2, before any window (none could open here).
TEST_P(CommandUsage, AWrongCommandLinePrintsTheUsageAsAnError) {
    const UsageCase& c = GetParam();
    TempDir home;
    const QString file = QString::fromUtf8(c.file);
    const QStringList lines[] = {{QStringLiteral("--pdf"), QStringLiteral("out.pdf")},
                                 {QStringLiteral("--bogus")},
                                 {QStringLiteral("-x")},
                                 {file, QStringLiteral("--bogus")},
                                 {file, file},
                                 {QStringLiteral("--print"), QStringLiteral("-x"), file},
                                 {QStringLiteral("--pdf"), QStringLiteral("out.pdf"), file, file},
                                 {QStringLiteral("--help"), QStringLiteral("--bogus")}};
    for (const QStringList& arguments : lines) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = RunProgram(c, arguments, home);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, c.usage);
        EXPECT_EQ(run.output, "");
    }
}

// A file whose name starts with "-" is printed when named after "--" or as
// ./NAME, and written so too: Qt reads none of them as an option of its own
// ("-platform NAME" would choose a platform plugin).
TEST_P(CommandUsage, AFileNamedLikeAnOptionIsReadAfterTheEndOfOptions) {
    const UsageCase& c = GetParam();
    TempDir home;
    const std::string name = std::string("-") + c.sample;
    std::filesystem::copy_file(std::filesystem::path(KOLV_SOURCE_DIR "/samples") / c.sample,
                               home.Path() / name);
    const QString file = QString::fromStdString(name);
    const QString pdf = QStringLiteral("--pdf");
    const QString end = QStringLiteral("--");
    const struct {
        QStringList arguments;
        const char* written;
    } lines[] = {{{pdf, QStringLiteral("a.pdf"), end, file}, "a.pdf"},
                 {{pdf, QStringLiteral("b.pdf"), QStringLiteral("./") + file}, "b.pdf"},
                 {{pdf, end, QStringLiteral("-platform"), file}, "-platform"}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = RunProgram(c, line.arguments, home);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_GE(PdfPages(home.Path() / line.written), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandUsage,
                         ::testing::Values(UsageCase{"kolv",
                                                     "usage: kolv [FILE]\n"
                                                     "       kolv --print FILE\n"
                                                     "       kolv --pdf OUT.pdf FILE\n"
                                                     "       kolv --help\n",
                                                     "a.kvw", "sample.kvw"},
                                           UsageCase{"kolsek",
                                                     "usage: kolsek [SECTION.ksw]\n"
                                                     "       kolsek --print SECTION.ksw\n"
                                                     "       kolsek --pdf OUT.pdf SECTION.ksw\n"
                                                     "       kolsek --help\n",
                                                     "a.ksw", "sample.ksw"},
                                           UsageCase{"kolmark",
                                                     "usage: kolmark [LOG]\n"
                                                     "       kolmark --print [--box] LOG\n"
                                                     "       kolmark --pdf OUT.pdf [--box] LOG\n"
                                                     "       kolmark --help\n",
                                                     "a.kvw", "sample.kvw"}),
                         [](const ::testing::TestParamInfo<UsageCase>& info) {
                             return std::string(info.param.program);
                         });

}  // namespace
