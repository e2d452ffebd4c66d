// What the print forms of the three programs say when they cannot do all
// that was asked: a PDF that cannot be put where the user asked names the file
// and why, as a save does; a log with more rows than its tables take prints
// and says which table lost how many.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "common/cp932.h"
#include "common/textfile.h"
#include "logstore/logdocument.h"
#include "resources/savemessages.h"
#include "resources/strings.h"
#include "tests/platform/headlessrun.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The first line of a message's text as the programs print it (UTF-8).
std::string FirstLine(int id) {
    const std::string text = Cp932ToUtf8(StringText(id, Program::Kolv));
    return text.substr(0, text.find('\n'));
}

struct FailureCase {
    const char* name;
    const char* program;
    const char* input;  // within the sources
    const char* target;  // within the test's folder
    bool folderInPlace;  // a folder stands where the file would go
    int code;            // the reason's errno
};

class PrintFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrintFailure, SaysWhyTheFileCouldNotBeWritten) {
    const FailureCase& c = GetParam();
    TempDir dir;
    const fs::path target = dir.Path() / c.target;
    if (c.folderInPlace) fs::create_directories(target);
    const ProgramRun run =
        RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(c.program),
                    {QStringLiteral("--pdf"), Q(target), Q(fs::path(KOLV_SOURCE_DIR) / c.input)},
                    dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    const std::string folder = c.folderInPlace ? std::string() : target.parent_path().string();
    const std::string why = Cp932ToUtf8(SaveFailureText(FileError{target.string(), "", c.code, folder}));
    EXPECT_NE(run.errors.find(why), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, PrintFailure,
    ::testing::Values(
        FailureCase{"kolv_missing_folder", "kolv", "samples/sample.kvw", "missing/out.pdf", false, ENOENT},
        FailureCase{"kolv_folder_in_place", "kolv", "samples/sample.kvw", "out.pdf", true, EISDIR},
        FailureCase{"kolsek_missing_folder", "kolsek", "samples/sample.ksw", "missing/out.pdf", false, ENOENT},
        FailureCase{"kolmark_folder_in_place", "kolmark", "samples/sample.kvw", "out.pdf", true, EISDIR}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// What the system says when this process makes a new file in `folder`.
int WhyAFileCannotBeMadeIn(const fs::path& folder) {
    const int fd = ::open((folder / "quarnlx-probe.pdf").c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink((folder / "quarnlx-probe.pdf").c_str());
        return 0;
    }
    return errno;
}

// /proc is there, and takes no new file from anyone, root included (whose
// new file it answers with "no such file"): each program's print form tells
// the folder as one it cannot write, with the reason, never as missing.
class FolderThatTakesNoFile : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(FolderThatTakesNoFile, IsToldAsOneThatCannotBeWritten) {
    const auto& [program, input] = GetParam();
    const fs::path folder = "/proc";
    const int code = WhyAFileCannotBeMadeIn(folder);
    ASSERT_NE(code, 0);
    TempDir dir;
    const fs::path target = folder / "out.pdf";
    const ProgramRun run =
        RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/") + QString::fromUtf8(program),
                    {QStringLiteral("--pdf"), Q(target), Q(fs::path(KOLV_SOURCE_DIR) / input)},
                    dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    const std::string why =
        Cp932ToUtf8(SaveFailureText(FileError{target.string(), "", code, folder.string()}));
    EXPECT_NE(run.errors.find(why), std::string::npos) << run.errors;
    // The words of a missing folder, as a folder that is not there is told.
    const fs::path gone = dir.Path() / "gone";
    const std::string missing = Cp932ToUtf8(SaveFailureReason(FileError{"", "", ENOENT, gone.string()}));
    EXPECT_EQ(run.errors.find(missing.substr(0, missing.find(" ( "))), std::string::npos)
        << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Programs, FolderThatTakesNoFile,
                         ::testing::Values(std::make_pair("kolv", "samples/sample.kvw"),
                                           std::make_pair("kolsek", "samples/sample.ksw"),
                                           std::make_pair("kolmark", "samples/sample.kvw")),
                         [](const auto& info) { return std::string(info.param.first); });

// A log of 401 layer rows: the table takes 200, the pages are printed and
// the rest is named on the command line.
TEST(LongLog, PrintsAndSaysWhichTableLostHowManyRows) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(fs::path(KOLV_SOURCE_DIR) / "samples/sample.kvw", bytes));
    const size_t layers = bytes.find("$$A_\r\n") + 6;
    const std::string row = bytes.substr(layers, bytes.find("\r\n", layers) + 2 - layers);
    std::string rows;
    for (int i = 0; i < 401; ++i) rows += row;
    bytes.replace(layers, bytes.find("$$", layers) - layers, rows);
    TempDir dir;
    const fs::path log = dir.Write("long.kvw", bytes);
    const fs::path pdf = dir.Path() / "long.pdf";
    const ProgramRun run = RunHeadless(QStringLiteral(KOLV_BINARY_DIR "/bin/kolv"),
                                       {QStringLiteral("--pdf"), Q(pdf), Q(log)}, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_NE(run.errors.find(FirstLine(kMessageRowsLeftOut)), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(" 201 "), std::string::npos) << run.errors;
}

}  // namespace
