// A print job killed half-way leaves its private folders (work files, the
// pages drawn so far) in the suite's folder under the temporary folder; the
// next start of the same program removes them, and a job that ends leaves
// nothing behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <set>
#include <string>

#include "common/savejournal.h"
#include "common/scratchfolder.h"
#include "tests/platform/headlessrun.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

struct JobCase {
    const char* name;
    const char* program;
    const char* input;  // the file of a job, within the sources
};

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

QProcessEnvironment JobEnvironment(const fs::path& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), Q(root / "tmp"));
    // Qt makes its runtime folder in the temporary folder when none is set.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Q(root / "runtime"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(root / "config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Q(root / "share"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), Q(root / "state"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

class KilledJobTest : public testing::TestWithParam<JobCase> {};

TEST_P(KilledJobTest, TheNextStartLeavesNothingBehind) {
    const JobCase& c = GetParam();
    TestApp();
    TempDir root;
    fs::create_directories(root.Path() / "tmp");
    fs::create_directories(root.Path() / "runtime");
    fs::permissions(root.Path() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const QString program = QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(c.program);

    // The PDF has a second name, so the job overwrites it in place, and this
    // test holds a save of that file: the job waits at its end, after it
    // made its folders and drew its pages, until it is killed.
    const fs::path suite = ScratchFolder::SuiteFolder(root.Path() / "tmp");
    ASSERT_FALSE(suite.empty());
    const fs::path killedPdf = root.Path() / "killed.pdf";
    const std::string old = "not yet printed";
    root.Write("killed.pdf", old);
    fs::create_hard_link(killedPdf, root.Path() / "killed-too.pdf");
    ASSERT_EQ(::setenv("XDG_STATE_HOME", (root.Path() / "state").c_str(), 1), 0);
    const int held = ::open(killedPdf.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    {
        const InPlaceSaveRecord running(held, killedPdf);
        QProcess killed;
        killed.setProcessEnvironment(JobEnvironment(root.Path()));
        killed.start(program, {QStringLiteral("--pdf"), Q(killedPdf),
                               QStringLiteral(KOLV_SOURCE_DIR "/") + QString::fromUtf8(c.input)});
        ASSERT_TRUE(killed.waitForStarted());
        QDeadlineTimer deadline(60000);
        while (Entries(suite).empty() && !deadline.hasExpired()) QThread::msleep(20);
        // Give a second folder (the section's work files) the time to appear.
        QThread::msleep(300);
        EXPECT_EQ(killed.state(), QProcess::Running)
            << "the job did not wait for the save of its PDF";
        killed.kill();
        killed.waitForFinished();
    }
    ::close(held);
    ::unsetenv("XDG_STATE_HOME");
    const std::set<std::string> left = Entries(suite);
    ASSERT_FALSE(left.empty()) << "the killed job left nothing to clean";
    for (const std::string& name : left) EXPECT_EQ(name.rfind(std::string(c.program) + "-", 0), 0u) << name;

    // Another program's folders and a folder of a process still running stay.
    const std::string alive = std::string(c.program) + "-" + std::to_string(::getpid()) + "-Ab12Cd";
    fs::create_directories(suite / alive);
    fs::create_directories(suite / "other-1-Ab12Cd");

    QProcess next;
    next.setProcessEnvironment(JobEnvironment(root.Path()));
    next.start(program, {QStringLiteral("--pdf"), Q(root.Path() / "out.pdf"),
                         QStringLiteral(KOLV_SOURCE_DIR "/") + QString::fromUtf8(c.input)});
    ASSERT_TRUE(next.waitForFinished(120000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_GT(PdfPages(root.Path() / "out.pdf"), 0);
    EXPECT_EQ(Entries(suite), (std::set<std::string>{alive, "other-1-Ab12Cd"}));
    EXPECT_EQ(Entries(root.Path() / "tmp"), std::set<std::string>{suite.filename().string()});
    EXPECT_EQ(ReadAll(killedPdf), old);
}

INSTANTIATE_TEST_SUITE_P(Programs, KilledJobTest,
                         testing::Values(JobCase{"editor", "kolv", "samples/sample.kvw"},
                                         JobCase{"section", "kolsek", "samples/sample.ksw"},
                                         JobCase{"labels", "kolmark", "samples/sample.kvw"}),
                         [](const testing::TestParamInfo<JobCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
